// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/ProfilesDialog.h"

#include "core/fleet/FleetPaths.h"
#include "core/fleet/FleetProfiles.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hx {

namespace {

// Runs the window that lists the saved profiles and applies, renames or deletes the chosen one.
// The current item of the list is the only record of the choice: followChoice enables the buttons
// by it, and chosenName hands its name to the three handlers, which go back to the stored profiles
// with it. Applying makes a plan, asks, moves the aircraft, rescans the fleet and closes the
// window. Renaming and deleting refill the list and leave the window open.
constexpr int kNameRole = Qt::UserRole;

// One block of the details text: the heading, then a folder a line. "To enable:" with folders A
// and B gives three lines; no folders give an empty string, which applyChosen leaves out, so no
// heading stands alone.
QString listed(const QString &heading, const QStringList &folders)
{
    if (folders.isEmpty())
        return {};
    return heading + QStringLiteral("\r\n") + folders.join(QStringLiteral("\r\n"));
}

} // namespace

ProfilesDialog::ProfilesDialog(PageContext &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("dlgProfiles"));
    setWindowTitle(tr("Fleet profiles"));
    lstProfiles = new QListWidget(this);
    lstProfiles->setObjectName(QStringLiteral("lstProfiles"));
    btnProfileApply = new QPushButton(tr("&Apply"), this);
    btnProfileApply->setObjectName(QStringLiteral("btnProfileApply"));
    btnProfileRename = new QPushButton(tr("&Rename…"), this);
    btnProfileRename->setObjectName(QStringLiteral("btnProfileRename"));
    btnProfileDelete = new QPushButton(tr("&Delete"), this);
    btnProfileDelete->setObjectName(QStringLiteral("btnProfileDelete"));
    btnProfileClose = new QPushButton(tr("Close"), this);
    btnProfileClose->setObjectName(QStringLiteral("btnProfileClose"));
    // Enter in the list must not apply a profile by accident: no button is the default.
    for (QPushButton *button : {btnProfileApply, btnProfileRename, btnProfileDelete, btnProfileClose})
        button->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnProfileApply);
    buttons->addWidget(btnProfileRename);
    buttons->addWidget(btnProfileDelete);
    buttons->addStretch();
    buttons->addWidget(btnProfileClose);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lstProfiles, 1);
    layout->addLayout(buttons);
    resize(420, 280);

    connect(lstProfiles, &QListWidget::currentRowChanged, this, &ProfilesDialog::followChoice);
    connect(btnProfileApply, &QPushButton::clicked, this, &ProfilesDialog::applyChosen);
    connect(btnProfileRename, &QPushButton::clicked, this, &ProfilesDialog::renameChosen);
    connect(btnProfileDelete, &QPushButton::clicked, this, &ProfilesDialog::deleteChosen);
    connect(btnProfileClose, &QPushButton::clicked, this, &QDialog::reject);
    // The list is still empty here, so the three buttons that need a profile start disabled until
    // refill finds one.
    followChoice();
}

// Reads the profiles anew and makes the one named `current` the chosen one, whatever its case; if
// none matches, the first. The list is cleared before the read, so a failed read leaves it empty
// rather than showing old entries.
void ProfilesDialog::refill(const QString &current)
{
    lstProfiles->clear();
    ui::reportFileFailure(this, [&] {
        for (const FleetProfile &profile : FleetProfiles(m_host.fleetPaths().simulatorFolder).list()) {
            auto *item = new QListWidgetItem(
                tr("%1 (%2 aircraft)").arg(profile.name).arg(profile.folders.size()), lstProfiles);
            // The label also carries the aircraft count, as in "Summer (12 aircraft)", so the bare
            // name is kept beside it for looking the profile up.
            item->setData(kNameRole, profile.name);
            if (profile.name.compare(current, Qt::CaseInsensitive) == 0)
                lstProfiles->setCurrentItem(item);
        }
    });
    if (!lstProfiles->currentItem() && lstProfiles->count() > 0)
        lstProfiles->setCurrentRow(0);
    // Called directly as well, so the buttons are right even when the current row did not change,
    // as with a list that stays empty.
    followChoice();
}

// An empty string means that nothing is chosen; the handlers return on it.
QString ProfilesDialog::chosenName() const
{
    const QListWidgetItem *item = lstProfiles->currentItem();
    return item ? item->data(kNameRole).toString() : QString();
}

void ProfilesDialog::followChoice()
{
    const bool chosen = lstProfiles->currentItem() != nullptr;
    btnProfileApply->setEnabled(chosen);
    btnProfileRename->setEnabled(chosen);
    btnProfileDelete->setEnabled(chosen);
}

// Nothing moves until the user has said Yes to the plan. A file error, a vanished profile, an
// empty plan or a No leaves the window open, so another profile can be chosen.
void ProfilesDialog::applyChosen()
{
    const QString name = chosenName();
    if (name.isEmpty())
        return;
    const FleetPaths &paths = m_host.fleetPaths();
    ProfilePlan plan;
    // Tells a finished plan from a profile that was gone: in both cases the work below ends
    // without a file error.
    bool planned = false;
    if (!ui::reportFileFailure(this, [&] {
            // The profile is looked up again because it may have been removed since the list was
            // filled; refill then drops it from the list.
            const std::optional<FleetProfile> profile = FleetProfiles(paths.simulatorFolder).find(name);
            if (!profile) {
                ui::showWarning(this, tr("There is no fleet profile \"%1\" any more.").arg(name));
                refill();
                return;
            }
            BusyCursor busy(m_host.mainWindow());
            plan = planApply(paths, *profile);
            planned = true;
        }))
        return;
    if (!planned)
        return;
    const QString warnings = profilePlanWarnings(plan);
    // Even with nothing to move, the plan's warnings go along as the details of the message.
    if (!plan.hasMoves()) {
        ui::messageBoxes().show(
            this, {ui::MessageKind::Information, QApplication::applicationDisplayName(),
                   tr("Nothing to do: the fleet is already as the profile \"%1\" has it.").arg(name),
                   QMessageBox::Ok, QMessageBox::NoButton, warnings});
        return;
    }
    // With 3 to disable, 2 to enable and 1 missing folder this reads "3 aircraft will be disabled,
    // 2 enabled; 1 folder of the profile no longer exists." No missing folders take the plural
    // form with 0.
    QString text = tr("%1 aircraft will be disabled, %2 enabled; %3.")
                       .arg(plan.toDisable.size())
                       .arg(plan.toEnable.size())
                       .arg(plan.missing.size() == 1
                                ? tr("1 folder of the profile no longer exists")
                                : tr("%1 folders of the profile no longer exist").arg(plan.missing.size()));
    if (!plan.blocked.isEmpty() || !plan.disabledNamesakes.isEmpty() || !plan.dependants.isEmpty())
        text += QStringLiteral("\r\n\r\n") + tr("Some aircraft need a look first: see the list below.");
    text += QStringLiteral("\r\n\r\n") + tr("Apply the profile \"%1\"?").arg(name);
    QStringList details;
    for (const QString &part :
         {warnings, listed(tr("To disable:"), plan.toDisable), listed(tr("To enable:"), plan.toEnable)}) {
        if (!part.isEmpty())
            details.append(part);
    }
    // No is the default button, so a stray Enter moves no aircraft.
    const QMessageBox::StandardButton answer =
        ui::messageBoxes().show(this, {ui::MessageKind::Question, QApplication::applicationDisplayName(),
                                       text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                       details.join(QStringLiteral("\r\n\r\n"))});
    if (answer != QMessageBox::Yes)
        return;

    ProfileApplied applied;
    {
        BusyCursor busy(m_host.mainWindow());
        // The return on a file error skips the rescan below, so a rescan is handed over together
        // with the work: some folders may have moved before the error.
        if (!ui::reportFileFailure(
                this, [&] { applied = applyProfile(paths, plan); }, [this] { m_host.rescanFleet(); }))
            return;
        // One scan for the whole switch: the grids then show every folder where it now is.
        m_host.rescanFleet();
    }
    // Failures noted in the result, unlike file errors, come here after the rescan, so the grids
    // are up to date behind the warning. The window closes in either case.
    if (applied.failed())
        ui::showWarning(this, applied.failureText());
    else
        m_host.showStatus(tr("Profile \"%1\" applied: %2 aircraft disabled, %3 enabled.")
                              .arg(name)
                              .arg(applied.disabled.moved.size())
                              .arg(applied.enabled.moved.size()));
    accept();
}

// A cancelled prompt or an unchanged name ends it without touching the stored profiles. A change
// of case alone, "summer" to "Summer", counts as a new name.
void ProfilesDialog::renameChosen()
{
    const QString name = chosenName();
    if (name.isEmpty())
        return;
    const std::optional<QString> newName =
        ui::askText(this, tr("New name of the profile \"%1\":").arg(name), name);
    if (!newName || *newName == name)
        return;
    ui::reportFileFailure(this, [&] {
        const Outcome renamed = FleetProfiles(m_host.fleetPaths().simulatorFolder).rename(name, *newName);
        if (!renamed.isDone())
            ui::showWarning(this, renamed.message);
        // The renamed profile stays chosen, looked for without the spaces typed around it; after a
        // refusal the old name does.
        refill(renamed.isDone() ? newName->trimmed() : name);
    });
}

void ProfilesDialog::deleteChosen()
{
    const QString name = chosenName();
    if (name.isEmpty())
        return;
    if (ui::askQuestion(this,
                        tr("Delete the fleet profile \"%1\"? The aircraft stay where they are.").arg(name),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::reportFileFailure(this, [&] {
        const Outcome removed = FleetProfiles(m_host.fleetPaths().simulatorFolder).remove(name);
        if (!removed.isDone())
            ui::showWarning(this, removed.message);
        // Refilled whether or not the removal was done, so the list shows what is stored now; the
        // choice falls back to the first profile.
        refill();
    });
}

} // namespace hx
