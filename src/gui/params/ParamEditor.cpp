// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter editor: its building at each page entry and the table of dial panels.
#include "gui/params/ParamEditor.h"

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "gui/params/ParamEditorParts.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace hx::params {

// Builds the editor behind the parameter pages and keeps the table that ties each dial panel to
// its key. Panels are wired once to handlers that look up their record at the moment a signal
// arrives, so the same wiring survives every rebuild of the table. A page build checks that the
// user may leave, rescans the fleet, makes the table anew, empties the panels, moves the shared
// buttons, aircraft list and help label onto the page, and stretches the dial ranges over the
// fleet. Both synchronisation guards start set, so startUpDone() has to run before dials and value
// boxes follow each other.
ParamEditor::ParamEditor(PageContext &host, FleetCatalogue &catalogue, const FleetPaths &paths,
                         SharedAircraftList &list, QWidget *buttonsParent)
    : QObject(buttonsParent), m_host(host), m_catalogue(catalogue), m_paths(paths), m_list(list),
      m_linkLabel(host.messagePanel().text)
{
    saveRow = new QWidget(buttonsParent);
    saveRow->setObjectName(QStringLiteral("saveRow"));
    btnSve = new QPushButton(tr("Save"), saveRow);
    btnSve->setObjectName(QStringLiteral("btnSve"));
    btnSve->setToolTip(tr("Save the current aircraft confguration"));
    btnSve->setIcon(saveRow->style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnRvrt = new QPushButton(tr("Revert"), saveRow);
    btnRvrt->setObjectName(QStringLiteral("btnRvrt"));
    btnRvrt->setToolTip(tr("Revert the current aircraft configuration"));
    btnRvrt->setIcon(saveRow->style()->standardIcon(QStyle::SP_BrowserReload));
    btnRvrt->setEnabled(false);
    auto *row = new QHBoxLayout(saveRow);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(2);
    row->addWidget(btnSve);
    row->addWidget(btnRvrt);
    saveRow->hide(); // until a parameter page takes it

    connect(btnSve, &QPushButton::clicked, this, &ParamEditor::btnSveClick);
    connect(btnRvrt, &QPushButton::clicked, this, &ParamEditor::btnRvrtClick);
}

void ParamEditor::adoptPanels(const QList<DialPanel *> &panels, std::span<const ParamKey> keys,
                              std::span<const PanelControls> controls)
{
    // Entry i of the three lists describes the same parameter, so their order must agree; the
    // shortest list ends the wiring. Calling this twice for the same panels would connect every
    // handler twice.
    for (qsizetype i = 0; i < panels.size() && size_t(i) < keys.size() && size_t(i) < controls.size(); ++i) {
        DialPanel *panel = panels.at(i);
        const ParamKey &key = keys[size_t(i)];
        const PanelControls &names = controls[size_t(i)];
        panel->dial->setObjectName(QLatin1StringView(names.dial));
        panel->valueBox->setObjectName(QLatin1StringView(names.valueBox));
        panel->checkBox->setObjectName(QLatin1StringView(names.checkBox));
        panel->valueBox->setFloat(key.isFloat);
        // Only the panel carries the picture: hover() climbs from the dial, value box or caption
        // to the first parent that has one.
        panel->setProperty(kPictureIndex, names.picture);
        for (QWidget *element :
             {static_cast<QWidget *>(panel), static_cast<QWidget *>(panel->dial),
              static_cast<QWidget *>(panel->valueBox), static_cast<QWidget *>(panel->caption)}) {
            element->setProperty(kHelpIndex, names.help);
            // Without tracking, Qt sends mouse moves only while a button is held, and the event
            // filter would miss plain hovering.
            element->setMouseTracking(true);
            element->installEventFilter(this);
        }
        panel->valueBox->setContextMenuPolicy(Qt::CustomContextMenu);
        // The control is captured rather than its index, because the table changes with each
        // build. For a panel of a page not built last recordOf() gives -1, which the handlers
        // ignore.
        connect(panel->dial, &QDial::valueChanged, this,
                [this, dial = panel->dial] { dialChange(recordOf(dial)); });
        connect(panel->valueBox, &QLineEdit::textChanged, this,
                [this, box = panel->valueBox] { valueBoxChange(recordOf(box)); });
        connect(panel->valueBox, &QWidget::customContextMenuRequested, this,
                [this, box = panel->valueBox](const QPoint &at) { showRangeMenu(recordOf(box), at); });
    }
}

void ParamEditor::adoptGroupBox(QWidget *groupBox, int helpIndex)
{
    // hover() shows the last help entry for an index past the end: with 60 entries, 100 leads to
    // entry 59.
    groupBox->setProperty(kHelpIndex, helpIndex < 0 ? kGeneralHelp : helpIndex);
    groupBox->setMouseTracking(true);
    groupBox->installEventFilter(this);
}

// The caller holds the busy cursor; the scan itself takes the setup fall-back when the aircraft folder
// is missing.
std::optional<FleetPass> ParamEditor::buildPage(const PageBuild &build)
{
    if (m_cancel || !m_host.mayLeavePage())
        return std::nullopt;
    BusyCursor busy(m_host.mainWindow());
    m_host.rescanFleet();
    // Stopping here leaves the table, the clipboard and the page built last untouched.
    if (!fs::folderExists(m_paths.aircraftFolder))
        return std::nullopt;

    ParameterHelp &help = m_host.parameterHelp();
    (help.*build.loadHelp)();
    // The table comes first, since emptying the boxes and dials works on the records of the page
    // being built.
    buildTable(build.panels, *build.page, build.navPage, build.panel);
    // No aircraft is picked yet: values left from the one picked before could be taken for this one's.
    showNoAircraft();
    m_imgHlp = build.imgHlp;
    if (m_imgHlp)
        m_imgHlp->clear();
    m_host.activatePage(build.navPage);
    m_host.setNavWidth(kParamPageWidth);
    m_host.switchToPanel(build.panel);
    m_host.setHoverHelp(true);

    // One row serves both pages, so inserting it here takes it off the page that had it. The list
    // goes directly below: with a navIndex of 2 the row sits at 2 and the list at 3.
    build.navLayout->insertWidget(build.navIndex, saveRow);
    saveRow->show();
    m_list.fillFrom(build.lstCrafts);
    m_list.moveOnto(build.navLayout, build.navIndex + 1, [this] { lstForceClick(); });
    build.navLayout->setStretch(build.navLayout->count() - 1, 0); // the list reaches down to the bottom

    // Until this pass the new records all range from 0 to 0. The status line gets just the last
    // problem; the caller receives the whole list in the pass.
    FleetPass pass = widenOverFleet();
    if (!pass.problems.isEmpty())
        m_host.showStatus(pass.problems.last());
    m_host.reseatSplitter();

    build.helpLayout->insertWidget(build.helpIndex, m_linkLabel, 1);
    // The help area takes the height the panels leave; it never makes the page scroll.
    m_linkLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QPalette palette = m_linkLabel->palette();
    // Setting all three groups keeps the colours the same when the window loses focus or the label
    // is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(35, 50, 73));
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::white);
    }
    m_linkLabel->setPalette(palette);
    m_linkLabel->setAutoFillBackground(true);
    // The last entry is the page's general text, the same one hover() falls back to.
    m_linkLabel->setText(help.textFor(help.size() - 1));
    m_linkLabel->show();
    // Cleared at the end, so nothing the build itself put into the controls counts as the user's
    // edit.
    m_list.unsavedChanges = false;
    return pass;
}

// The controls of each record are found where the probe points of the reference panel fall, so every
// panel laid out like it is a dial panel.
void ParamEditor::buildTable(const QList<DialPanel *> &panels, const ParamPage &page, QWidget *navPage,
                             QDockWidget *panel)
{
    // Only the address is kept, and valueBoxChange() later reads the page's keys by table index,
    // so the page must outlive its use here.
    m_page = &page;
    m_builtPage = navPage;
    m_builtPanel = panel;
    // The clipboard holds pointers to the boxes of the page it was copied from. After a build it
    // is an empty list, so Paste does nothing until the next Copy.
    m_clipboard = QList<std::pair<QString, QLineEdit *>>();
    m_table.clear();
    m_table.reserve(panels.size());
    // The first panel serves as the reference, so the list must not be empty.
    const ProbePoints probes = probePoints(*panels.first());
    for (qsizetype i = 0; i < panels.size() && size_t(i) < page.keys.size(); ++i) {
        DialPanel *p = panels.at(i);
        DialRecord record;
        record.panel = p;
        record.dial = controlAt<QDial>(p, probes.dial);
        record.valueBox = controlAt<QLineEdit>(p, probes.valueBox);
        record.caption = controlAt<QLabel>(p, probes.caption);
        record.checkBox = controlAt<QCheckBox>(p, probes.checkBox);
        Q_ASSERT(record.dial && record.valueBox && record.caption && record.checkBox);
        record.key = page.keys[size_t(i)].key;
        record.isFloat = page.keys[size_t(i)].isFloat;
        // The tag is the panel's row in the table, which recordOf() reads back.
        p->setProperty(kTag, int(i));
        m_table.append(record);
    }
    // No entry has the number -2, so the first hover after a build always refreshes the text and
    // picture.
    m_lastHelp = -2;
}

FleetPass ParamEditor::widenOverFleet()
{
    FleetPass pass = fleetPass(m_catalogue, m_paths, *m_page);
    // Ranges match records by position; a record without a range keeps 0 to 0.
    for (qsizetype i = 0; i < m_table.size() && i < pass.ranges.size(); ++i) {
        m_table[i].dialMin = pass.ranges.at(i).min;
        m_table[i].dialMax = pass.ranges.at(i).max;
    }
    return pass;
}

void ParamEditor::startUpDone()
{
    // From here on a dial change rewrites its box and a box change moves its dial.
    m_dialGuard = false;
    m_boxGuard = false;
}

void ParamEditor::pageEntered()
{
    setSaveEnabled(false);
}

void ParamEditor::setSaveEnabled(bool enabled)
{
    btnSve->setEnabled(enabled);
    btnRvrt->setEnabled(enabled);
}

// A control belongs to the table when its panel is the panel of the record its tag names: panels of the
// page not built last have tags too, but they are not the table's.
int ParamEditor::recordOf(QObject *control) const
{
    const QWidget *panel = control ? qobject_cast<QWidget *>(control)->parentWidget() : nullptr;
    if (!panel)
        return -1;
    // A parent without a tag converts to 0 with ok false; without that check its control would
    // pass for one of record 0.
    bool ok = false;
    const int index = panel->property(kTag).toInt(&ok);
    // The bounds are tested before the record is read, as another page may have more panels than
    // this table. If both pages have a panel tagged 3, only the one stored in record 3 matches.
    if (!ok || index < 0 || index >= m_table.size() || m_table.at(index).panel != panel)
        return -1;
    return index;
}

} // namespace hx::params
