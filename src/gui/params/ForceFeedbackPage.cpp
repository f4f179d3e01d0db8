// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/ForceFeedbackPage.h"

#include "core/fleet/Catalogue.h"
#include "gui/params/ParamEditor.h"
#include "gui/params/ParamPageLayout.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hx::params {

namespace {

// The filter's item that lists the aircraft without the section.
constexpr int kMissingSectionFilter = 1;

// The crash "Magnitude2" dial carries a shorter pointer.
constexpr int kShortPointerPanel = 23;
constexpr int kShortPointer = 40;

} // namespace

ForceFeedbackPage::ForceFeedbackPage(PageContext &host, ParamEditor &editor, FleetCatalogue &catalogue,
                                     const FleetPaths &paths, SharedAircraftList &list, QWidget *page,
                                     QDockWidget *dialsPanel)
    : QObject(page), m_host(host), m_editor(editor), m_catalogue(catalogue), m_paths(paths), m_list(list),
      m_page(page), m_ntg(dialsPanel), m_lstCrafts(host.fleetList())
{
    ComboBox1 = new QComboBox(page);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({tr("All Aircrafts"), tr("Aircrafts Missing Force-Feedback section")});
    ComboBox1->setPlaceholderText(tr("Filter"));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setToolTip(tr("Display selected aircrafts\nin the list below"));
    m_navLayout = new QVBoxLayout(page);
    m_navLayout->setContentsMargins(0, 30, 0, 0);
    m_navLayout->setSpacing(0);
    m_navLayout->addWidget(ComboBox1);
    m_navLayout->addStretch(1);
    connect(ComboBox1, &QComboBox::activated, this, &ForceFeedbackPage::ComboBox1Change);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ntgContent"));
    const PanelGroups made =
        makePanelGroups(editor, forceFeedbackKeys(), forceFeedbackControls(), forceFeedbackGroupTitles(),
                        {3, 3, 3, 3, 4, 3}, QFrame::Panel | QFrame::Raised, {0, 0});
    panels = made.panels;
    groups = made.groups;
    panels.at(kShortPointerPanel)->dial->setPointerSize(kShortPointer);

    const SelectionCommands selection =
        makeSelectionCommands(editor, content,
                              {QStringLiteral("btnSlctAl"), QStringLiteral("btnClrAl"),
                               QStringLiteral("btnCpy"), QStringLiteral("btnPst")});
    btnSlctAl = selection.selectAll;
    btnClrAl = selection.clearAll;
    btnCpy = selection.copy;
    btnPst = selection.paste;
    btnDflt = makeCommandButton(content, QStringLiteral("btnDflt"), tr("Default"),
                                tr("Set Default parameters to the current aircraft"));
    JvNavPanelButton1 = makeCommandButton(
        content, QStringLiteral("JvNavPanelButton1"), tr("Default for all"),
        tr("Sets all Aircrafts without Force Feedback section\nwith default section values."));

    // The four gear and shaker groups in two rows with the commands beside them, ground bumps and crash
    // under them, and the help area with the note along the bottom.
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setSpacing(4);
    auto *top = new QGridLayout;
    top->setSpacing(4);
    top->addWidget(groups.at(0), 0, 0, Qt::AlignTop);
    top->addWidget(groups.at(1), 0, 1, Qt::AlignTop);
    top->addWidget(groups.at(2), 1, 0, Qt::AlignTop);
    top->addWidget(groups.at(3), 1, 1, Qt::AlignTop);
    auto *commands = new QVBoxLayout;
    commands->setSpacing(3);
    commands->setContentsMargins(4, 8, 0, 0);
    for (QPushButton *button : {btnSlctAl, btnClrAl, btnCpy, btnPst, btnDflt, JvNavPanelButton1})
        commands->addWidget(button);
    commands->addStretch(1);
    top->addLayout(commands, 0, 2, 2, 1);
    top->setColumnStretch(3, 1);
    rows->addLayout(top);
    auto *lower = new QHBoxLayout;
    lower->setSpacing(4);
    lower->addWidget(groups.at(4), 0, Qt::AlignTop);
    lower->addWidget(groups.at(5), 0, Qt::AlignTop);
    lower->addStretch(1);
    rows->addLayout(lower);

    auto *bottom = new QHBoxLayout;
    m_helpColumn = new QVBoxLayout;
    bottom->addLayout(m_helpColumn, 1);
    auto *note =
        new QLabel(tr("Note:\nThe dials maximum and minimum are derived from the parameters used in "
                      "your aircraft fleet. Right Click on a value box to change the dial above it."),
                   content);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    note->setFixedWidth(190);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(note, 0, Qt::AlignTop);
    rows->addLayout(bottom, 1);

    setScrolledContent(dialsPanel, content);

    connect(btnDflt, &QPushButton::clicked, this, &ForceFeedbackPage::btnDfltClick);
    connect(JvNavPanelButton1, &QPushButton::clicked, this, &ForceFeedbackPage::JvNavPanelButton1Click);
    connect(&editor, &ParamEditor::aircraftSaved, this, &ForceFeedbackPage::aircraftSaved);
}

void ForceFeedbackPage::pgForceClick()
{
    build();
}

bool ForceFeedbackPage::build()
{
    const PageBuild build{
        m_page, m_ntg,        panels, &forceFeedbackPage(), m_navLayout,
        1,      m_helpColumn, 0,      m_lstCrafts,          &ParameterHelp::loadForceFeedback,
        nullptr};
    const std::optional<FleetPass> pass = m_editor.buildPage(build);
    if (!pass)
        return false;
    // The list shows each aircraft by the text of the aircraft list: one look-up table, not a search per
    // aircraft.
    QHash<int, QString> texts;
    texts.reserve(m_lstCrafts->count());
    for (int i = 0; i < m_lstCrafts->count(); ++i)
        texts.insert(m_lstCrafts->item(i)->data(Qt::UserRole).toInt(), m_lstCrafts->item(i)->text());
    m_missing.clear();
    for (const int serial : pass->missing) {
        const auto text = texts.constFind(serial);
        if (text != texts.cend())
            m_missing.append({*text, serial});
    }
    ComboBox1->setCurrentIndex(-1);
    return true;
}

void ForceFeedbackPage::buildWithFilter(int index)
{
    if (!build())
        return;
    if (index == kMissingSectionFilter)
        m_list.fillWith(m_missing);
    ComboBox1->setCurrentIndex(index);
}

// Only the saved aircraft's entry goes: a page build would lose the user's place in the list (and its
// rescan and pass over the fleet take a while). A picked aircraft whose entry goes is no longer picked,
// so that Save can never write the values on the dials into whichever aircraft took its place.
void ForceFeedbackPage::aircraftSaved(int serial, bool hasSection)
{
    if (!hasSection || m_editor.page() != &forceFeedbackPage())
        return;
    m_missing.removeIf([serial](const std::pair<QString, int> &entry) { return entry.second == serial; });
    if (ComboBox1->currentIndex() != kMissingSectionFilter)
        return;
    QListWidget *list = m_list.lstForce;
    for (int row = list->count() - 1; row >= 0; --row) {
        if (list->item(row)->data(Qt::UserRole).toInt() != serial)
            continue;
        if (row == list->currentRow()) {
            list->setCurrentRow(-1);
            m_editor.clearPick();
        } else if (row == m_list.currentAircraft) {
            m_list.currentAircraft = -1; // a Yes to the unsaved-changes question; the click goes on to load
        } else if (row < m_list.currentAircraft) {
            --m_list.currentAircraft;
        }
        delete list->takeItem(row);
    }
    m_list.applyFilter(); // the count
}

void ForceFeedbackPage::ComboBox1Change(int index)
{
    if (!m_host.mayLeavePage()) {
        ComboBox1->setCurrentIndex(-1);
        return;
    }
    buildWithFilter(index);
}

// The defaults reach the file only through Save.
void ForceFeedbackPage::btnDfltClick()
{
    m_editor.applyValues(defaultForceFeedbackText());
}

void ForceFeedbackPage::JvNavPanelButton1Click()
{
    if (!m_host.mayLeavePage())
        return;
    // The list says where to look; each file is read again as the run writes it.
    QList<int> serials;
    serials.reserve(m_missing.size());
    for (const auto &entry : std::as_const(m_missing))
        serials.append(entry.second);
    DefaultsRun run;
    // A file failure here is another program writing the fleet.
    if (!ui::reportFileFailure(m_host.mainWindow(), [&] {
            BusyCursor busy(m_host.mainWindow());
            run = writeDefaultsForAll(m_catalogue, m_paths, serials);
        }))
        return;
    // A refused file is one the user chose to protect, so it is named as a warning; a run that stopped
    // on a failed save is an error.
    if (!run.stoppedAt.isEmpty())
        ui::showError(m_host.mainWindow(), defaultsRunReport(run));
    else if (run.failed())
        ui::showWarning(m_host.mainWindow(), defaultsRunReport(run));
    // The filter keeps the user's choice: "Aircrafts Missing Force-Feedback section" then lists the
    // aircraft the run could not write.
    buildWithFilter(ComboBox1->currentIndex());
    // After the rebuild, whose page entry clears the status bar.
    m_host.showStatus(defaultsRunSummary(run));
}

bool ForceFeedbackPage::mayLeave()
{
    return m_editor.mayLeavePage();
}

} // namespace hx::params
