// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/ProfileButtons.h"

#include "core/fleet/FleetPaths.h"
#include "core/fleet/FleetProfiles.h"
#include "gui/fleet/ProfilesDialog.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace hx {

// Puts two buttons under each other and carries out their clicks. Saving asks for a name, collects
// the folders of the active aircraft and stores them as a profile of the current simulator folder.
// Applying hands over to a ProfilesDialog, which does the rest itself. The main window, the folder
// paths and the status bar come from the host, which is kept by reference and must outlive this
// widget.
ProfileButtons::ProfileButtons(PageContext &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    btnSaveProfile = new QPushButton(tr("Save profile…"), this);
    btnSaveProfile->setObjectName(QStringLiteral("btnSaveProfile"));
    btnSaveProfile->setToolTip(tr("Keep the active aircraft under a name,\nto come back to them later."));
    btnApplyProfile = new QPushButton(tr("Apply profile…"), this);
    btnApplyProfile->setObjectName(QStringLiteral("btnApplyProfile"));
    btnApplyProfile->setToolTip(tr("Switch the fleet to a saved profile:\nthe aircraft it holds active, the "
                                   "others disabled."));
    // The page is narrow: one button a line.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(btnSaveProfile);
    layout->addWidget(btnApplyProfile);
    connect(btnSaveProfile, &QPushButton::clicked, this, &ProfileButtons::saveProfile);
    connect(btnApplyProfile, &QPushButton::clicked, this, &ProfileButtons::openProfiles);
}

// A cancelled name prompt ends it before anything is read. File errors raised by the steps after
// that go through reportFileFailure.
void ProfileButtons::saveProfile()
{
    QWidget *parent = m_host.mainWindow();
    const std::optional<QString> name = ui::askText(parent, tr("Save the active aircraft as the profile:"));
    if (!name)
        return;
    ui::reportFileFailure(parent, [&] {
        // The active aircraft folders as applying sees them, an aircraft the scan had to leave out
        // included: applying the profile right after saving it then moves nothing.
        QStringList folders;
        {
            // The busy cursor lives only for this block, so it is gone before the question below
            // may open.
            BusyCursor busy(parent);
            folders = activeAircraftFolders(m_host.fleetPaths());
        }
        FleetProfiles profiles(m_host.fleetPaths().simulatorFolder);
        const std::optional<FleetProfile> existing = profiles.find(*name);
        // A blank name skips the question and goes on to save, whose outcome decides what the user
        // is told.
        if (existing && !name->trimmed().isEmpty() &&
            ui::askQuestion(parent,
                            tr("A fleet profile named \"%1\" exists already (%2 aircraft). Replace it?")
                                .arg(existing->name)
                                .arg(existing->folders.size()),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        // The last argument is true when a profile of that name was found; for a name that is not
        // blank, the user has then agreed to replace it.
        const Outcome saved = profiles.save(*name, folders, existing.has_value());
        if (!saved.isDone()) {
            ui::showWarning(parent, saved.message);
            return;
        }
        m_host.showStatus(
            tr("Profile \"%1\" saved: %2 active aircraft.").arg(name->trimmed()).arg(folders.size()));
    });
}

void ProfileButtons::openProfiles()
{
    // One window at a time: a second click brings the open one forward.
    if (auto *open = m_host.mainWindow()->findChild<ProfilesDialog *>(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new ProfilesDialog(m_host, m_host.mainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The list is filled before the window shows; open returns at once, and the dialog deletes
    // itself when closed.
    dialog->refill();
    dialog->open();
}

} // namespace hx
