// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/FlightTuningPage.h"

#include "gui/params/HelpPictures.h"
#include "gui/params/ParamEditor.h"
#include "gui/params/ParamPageLayout.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hx::params {

namespace {

// Lays out the dial panels, the hover-help picture and the selection commands once, in the
// constructor, and leaves what belongs to a visit to the shared ParamEditor. Entering the page
// hands the editor a PageBuild that says which panels to fill and where its own shared controls go
// in the two layouts kept as members. The page holds no parameter values itself, so leaving it is
// the editor's decision too.
constexpr QSize kPictureBox{271, 243};

} // namespace

FlightTuningPage::FlightTuningPage(PageContext &host, ParamEditor &editor, QWidget *page,
                                   QDockWidget *dialsPanel)
    : QObject(page), m_editor(editor), m_page(page), m_nt5(dialsPanel), m_lstCrafts(host.fleetList())
{
    // No filter on this page: Save and Revert take its place at the top.
    m_navLayout = new QVBoxLayout(page);
    m_navLayout->setContentsMargins(0, 30, 0, 0);
    m_navLayout->setSpacing(0);
    // The shared controls are inserted from index 0 when the page is entered, so this stretch
    // stays below them and keeps them at the top.
    m_navLayout->addStretch(1);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("nt5Content"));
    // The layout below takes groups 0, 1 and 2 by index, so the titles must go on yielding at
    // least three groups.
    const PanelGroups made = makePanelGroups(editor, flightTuningKeys(), flightTuningControls(),
                                             flightTuningGroupTitles(), {3, 3, 3},
                                             QFrame::Box | QFrame::Plain); // flat panels
    panels = made.panels;
    groups = made.groups;

    imgHlp = new QLabel(content);
    imgHlp->setObjectName(QStringLiteral("imgHlp"));
    // A fixed size keeps the rows from shifting when the picture changes or is empty.
    imgHlp->setFixedSize(kPictureBox);
    imgHlp->setAlignment(Qt::AlignCenter);

    // Installed on the content widget, so the groups added through the nested rows become its
    // children.
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(6, 6, 6, 6);
    m_rows->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(groups.at(0), 0, Qt::AlignTop);
    top->addWidget(groups.at(1), 0, Qt::AlignTop);
    top->addStretch(1);
    m_rows->addLayout(top);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(groups.at(2), 0, Qt::AlignTop);
    middle->addWidget(imgHlp, 0, Qt::AlignTop);
    middle->addStretch(1);
    m_rows->addLayout(middle);

    auto *commands = new QHBoxLayout;
    commands->setSpacing(4);
    const SelectionCommands selection =
        makeSelectionCommands(editor, content,
                              {QStringLiteral("JvNavPanelButton2"), QStringLiteral("JvNavPanelButton5"),
                               QStringLiteral("JvNavPanelButton6"), QStringLiteral("JvNavPanelButton7")});
    JvNavPanelButton2 = selection.selectAll;
    JvNavPanelButton5 = selection.clearAll;
    JvNavPanelButton6 = selection.copy;
    JvNavPanelButton7 = selection.paste;
    for (QPushButton *button : {JvNavPanelButton2, JvNavPanelButton5, JvNavPanelButton6, JvNavPanelButton7})
        commands->addWidget(button);
    auto *note =
        new QLabel(tr("Note: The dials maximum and minimum are derived from the parameters used in your "
                      "aircraft fleet. Right Click on a digital parameter box to change the maximum or "
                      "minimum of the dial above it."),
                   content);
    note->setObjectName(QStringLiteral("lblTuneNote"));
    note->setWordWrap(true);
    commands->addSpacing(8);
    // The only stretch in this row: the wrapped note takes the width the four buttons leave.
    commands->addWidget(note, 1);
    m_rows->addLayout(commands);

    setScrolledContent(dialsPanel, content);
}

void FlightTuningPage::pgTuneClick()
{
    // The 0 puts the shared controls first in the navigation layout, where the force-feedback page
    // passes 1 to stay below its filter. The -1 appends the help area after the rows already in
    // m_rows, so it lands under the commands.
    const PageBuild build{m_page, m_nt5,  panels, &flightTuningPage(), m_navLayout,
                          0,      m_rows, -1,     m_lstCrafts,         &ParameterHelp::loadFlightTuning,
                          imgHlp};
    // The returned fleet pass is dropped: with no filter here, nothing needs the list of aircraft
    // lacking the section.
    m_editor.buildPage(build);
}

bool FlightTuningPage::mayLeave()
{
    return m_editor.mayLeavePage();
}

} // namespace hx::params
