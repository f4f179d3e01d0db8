// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/ParamEditor.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/params/NumberText.h"
#include "core/params/SectionWriter.h"
#include "gui/params/HelpPictures.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageHost.h"
#include "gui/shell/SharedAircraftList.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace hx::params {

namespace {

const char *const kTag = "tag";
// The navigation pane's width while a parameter page is shown.
constexpr int kParamPageWidth = 220;
const char *const kHelpIndex = "helpIndex";
const char *const kPictureIndex = "pictureIndex";
// Group boxes and their titles ask for the page's general text.
constexpr int kGeneralHelp = 100;

void setColour(QDial *dial, DialColour colour)
{
    if (auto *d = qobject_cast<ParamDial *>(dial))
        d->setBodyColour(colour);
}

template <typename Control> Control *controlAt(QWidget *panel, const QPoint &point)
{
    return qobject_cast<Control *>(panel->childAt(point));
}

DialRange rangeOf(const RDlPnl &record)
{
    return {record.DlMin, record.DlMax};
}

// A value box whose value the file holds in a form it cannot show: the box stays empty, so the dial,
// the range menu and Save treat it as unset (Save then keeps the stored line), and the stored text
// shows in italics where a typed value would go, the tooltip saying why.
void markStoredAsIs(QLineEdit *box, const QString &stored, const QString &why)
{
    QFont italic;
    italic.setItalic(true); // only the slant is set: size and family still follow the panel
    box->setFont(italic);
    box->setPlaceholderText(stored);
    box->setToolTip(why);
}

void clearStoredMark(QLineEdit *box)
{
    if (box->placeholderText().isEmpty())
        return;
    box->setFont(QFont());
    box->setPlaceholderText(QString());
    box->setToolTip(QString());
}

} // namespace

ParamEditor::ParamEditor(PageHost &host, FleetCatalogue &catalogue, const FleetPaths &paths,
                         SharedAircraftList &list, QLabel *LinkLabel, QWidget *buttonsParent)
    : QObject(buttonsParent), m_host(host), m_catalogue(catalogue), m_paths(paths), m_list(list),
      m_linkLabel(LinkLabel)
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

void ParamEditor::adoptPanels(const QList<DialPanel *> &panels, std::span<const ParamKey> keys)
{
    for (qsizetype i = 0; i < panels.size() && size_t(i) < keys.size(); ++i) {
        DialPanel *panel = panels.at(i);
        const ParamKey &key = keys[size_t(i)];
        panel->dial->setObjectName(QLatin1StringView(key.dial));
        panel->valueBox->setObjectName(QLatin1StringView(key.valueBox));
        panel->checkBox->setObjectName(QLatin1StringView(key.checkBox));
        panel->valueBox->setFloat(key.isFloat);
        panel->setProperty(kPictureIndex, key.picture);
        for (QWidget *element :
             {static_cast<QWidget *>(panel), static_cast<QWidget *>(panel->dial),
              static_cast<QWidget *>(panel->valueBox), static_cast<QWidget *>(panel->caption)}) {
            element->setProperty(kHelpIndex, key.help);
            element->setMouseTracking(true);
            element->installEventFilter(this);
        }
        panel->valueBox->setContextMenuPolicy(Qt::CustomContextMenu);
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
    if (!fs::folderExists(m_paths.aircraftFolder))
        return std::nullopt;

    ParameterHelp &help = m_host.parameterHelp();
    (help.*build.loadHelp)();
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

    build.navLayout->insertWidget(build.navIndex, saveRow);
    saveRow->show();
    m_list.fillFrom(build.lstCrafts);
    m_list.moveOnto(build.navLayout, build.navIndex + 1, [this] { lstForceClick(); });
    build.navLayout->setStretch(build.navLayout->count() - 1, 0); // the list reaches down to the bottom

    FleetPass pass = widenOverFleet();
    if (!pass.problems.isEmpty())
        m_host.showStatus(pass.problems.last());
    m_host.reseatSplitter();

    build.helpLayout->insertWidget(build.helpIndex, m_linkLabel, 1);
    // The help area takes the height the panels leave; it never makes the page scroll.
    m_linkLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QPalette palette = m_linkLabel->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(35, 50, 73));
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::white);
    }
    m_linkLabel->setPalette(palette);
    m_linkLabel->setAutoFillBackground(true);
    m_linkLabel->setText(help.textFor(help.size() - 1));
    m_linkLabel->show();
    m_list.unsavedChanges = false;
    return pass;
}

// The controls of each record are found where the probe points of the reference panel fall, so every
// panel laid out like it is a dial panel.
void ParamEditor::buildTable(const QList<DialPanel *> &panels, const ParamPage &page, QWidget *navPage,
                             QDockWidget *panel)
{
    m_page = &page;
    m_builtPage = navPage;
    m_builtPanel = panel;
    m_clipboard = QList<std::pair<QString, QLineEdit *>>();
    m_table.clear();
    m_table.reserve(panels.size());
    const ProbePoints probes = probePoints(*panels.first());
    for (qsizetype i = 0; i < panels.size() && size_t(i) < page.keys.size(); ++i) {
        DialPanel *p = panels.at(i);
        RDlPnl record;
        record.Pnl = p;
        record.Dl = controlAt<QDial>(p, probes.dial);
        record.Txt = controlAt<QLineEdit>(p, probes.valueBox);
        record.Cpt = controlAt<QLabel>(p, probes.caption);
        record.Cb = controlAt<QCheckBox>(p, probes.checkBox);
        Q_ASSERT(record.Dl && record.Txt && record.Cpt && record.Cb);
        record.Key = page.keys[size_t(i)].key;
        record.IsFloat = page.keys[size_t(i)].isFloat;
        p->setProperty(kTag, int(i));
        m_table.append(record);
    }
    m_lastHelp = -2;
}

FleetPass ParamEditor::widenOverFleet()
{
    FleetPass pass = fleetPass(m_catalogue, m_paths, *m_page);
    for (qsizetype i = 0; i < m_table.size() && i < pass.ranges.size(); ++i) {
        m_table[i].DlMin = pass.ranges.at(i).min;
        m_table[i].DlMax = pass.ranges.at(i).max;
    }
    return pass;
}

void ParamEditor::startUpDone()
{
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
    bool ok = false;
    const int index = panel->property(kTag).toInt(&ok);
    if (!ok || index < 0 || index >= m_table.size() || m_table.at(index).Pnl != panel)
        return -1;
    return index;
}

void ParamEditor::dialChange(int index)
{
    if (index < 0 || m_dialGuard)
        return; // the program itself is moving the dial
    m_dialGuard = true;
    dialToBox(index);
    m_list.unsavedChanges = true;
    m_dialGuard = false;
}

void ParamEditor::dialToBox(int index)
{
    if (m_boxGuard)
        return;
    m_boxGuard = true;
    const RDlPnl &record = m_table.at(index);
    clearStoredMark(record.Txt); // the dial gives the box a value of its own
    setColour(record.Dl, DialColour::Olive);
    record.Txt->setText(dialText(rangeOf(record), record.Dl->value(), record.IsFloat));
    m_boxGuard = false;
}

void ParamEditor::valueBoxChange(int index)
{
    if (index < 0 || m_boxGuard)
        return;
    const RDlPnl &record = m_table.at(index);
    if (!m_list.listClickBusy)
        clearStoredMark(record.Txt); // the user's own value from now on
    const QString text = record.Txt->text();
    if (text.isEmpty()) {
        attachMenu(index, false);
        return;
    }
    if (parseValue(text, record.IsFloat)) {
        attachMenu(index, true);
        m_boxGuard = true;
        boxToDial(index);
        if (!m_list.listClickBusy)
            m_list.unsavedChanges = true;
        m_boxGuard = false;
        return;
    }
    const ParamKey &key = m_page->keys[size_t(index)];
    ui::showError(m_host.mainWindow(),
                  rejectionMessage(record.IsFloat, QString::fromLatin1(key.group), record.Cpt->text(), text));
    record.Txt->setText(QString()); // its change event detaches the menu
    attachMenu(index, false);
}

void ParamEditor::boxToDial(int index)
{
    if (m_dialGuard)
        return;
    m_dialGuard = true;
    const RDlPnl &record = m_table.at(index);
    const std::optional<long double> value = parseValue(record.Txt->text(), record.IsFloat);
    if (value) {
        const DialSetting setting = dialSetting(rangeOf(record), *value);
        setColour(record.Dl, setting.colour);
        record.Dl->setValue(setting.position);
    }
    m_dialGuard = false;
}

void ParamEditor::attachMenu(int index, bool attached)
{
    m_table.at(index).Txt->setContextMenuPolicy(attached ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void ParamEditor::showRangeMenu(int index, const QPoint &at)
{
    if (index < 0)
        return;
    const RDlPnl &record = m_table.at(index);
    const QString text = record.Txt->text();
    const std::optional<long double> value = parseValue(text, record.IsFloat);
    if (!value)
        return;
    QMenu menu(record.Txt);
    QAction *minimum = menu.addAction(minimumCommandCaption(rangeOf(record), text));
    minimum->setEnabled(canSetMinimum(rangeOf(record), *value));
    QAction *maximum = menu.addAction(maximumCommandCaption(rangeOf(record), text));
    maximum->setEnabled(canSetMaximum(rangeOf(record), *value));
    QAction *chosen = menu.exec(record.Txt->mapToGlobal(at));
    if (chosen == minimum)
        setDialMinimum(index);
    else if (chosen == maximum)
        setDialMaximum(index);
}

// Moving the dial to the new end runs its change event as a user's move would: the box is rewritten
// from that end and the page counts as changed.
void ParamEditor::setDialMinimum(int index)
{
    RDlPnl &record = m_table[index];
    const std::optional<long double> value = parseValue(record.Txt->text(), record.IsFloat);
    if (!value || !canSetMinimum(rangeOf(record), *value))
        return;
    record.DlMin = *value;
    setColour(record.Dl, DialColour::Olive);
    record.Dl->setValue(0);
}

void ParamEditor::setDialMaximum(int index)
{
    RDlPnl &record = m_table[index];
    const std::optional<long double> value = parseValue(record.Txt->text(), record.IsFloat);
    if (!value || !canSetMaximum(rangeOf(record), *value))
        return;
    record.DlMax = *value;
    setColour(record.Dl, DialColour::Olive);
    record.Dl->setValue(kDialPositions);
}

// The mouse moves many times over one element: the help area and the picture change only when the
// element's entry does.
void ParamEditor::hover(QWidget *element)
{
    if (!m_host.hoverHelp() || !element)
        return;
    const ParameterHelp &help = m_host.parameterHelp();
    const int index = element->property(kHelpIndex).toInt();
    const bool inTable = index >= 0 && index <= help.size() - 1;
    int picture = -1;
    if (inTable) {
        // The panel's picture, also over its dial, value box and caption.
        for (QWidget *w = element; w; w = w->parentWidget()) {
            if (w->property(kPictureIndex).isValid()) {
                picture = w->property(kPictureIndex).toInt();
                break;
            }
        }
    }
    const int shown = inTable ? index : help.size() - 1;
    if (shown == m_lastHelp && picture == m_lastPicture)
        return;
    m_lastHelp = shown;
    m_lastPicture = picture;
    m_linkLabel->setText(help.textFor(shown));
    if (m_imgHlp) {
        if (picture >= 0)
            m_imgHlp->setPixmap(helpPicture(picture, m_imgHlp->devicePixelRatioF()));
        else
            m_imgHlp->clear();
    }
}

bool ParamEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A move that the element under the mouse does not take goes on to its parents: only the innermost
    // element with help of its own answers it.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto *element = static_cast<QWidget *>(watched);
        QWidget *target = element->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        while (target && target != element && !target->property(kHelpIndex).isValid())
            target = target->parentWidget();
        if (!target || target == element)
            hover(element);
    }
    return QObject::eventFilter(watched, event);
}

void ParamEditor::lstForceClick()
{
    if (m_list.listClickBusy || !m_page)
        return;
    if (!m_host.mayLeavePage())
        return;
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected())
        return;
    ListClickGuard guard(m_list);
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row < 0)
        return; // the tables were emptied since the list was filled
    const AircraftRow &aircraft = m_catalogue.aircrafts.at(row);
    std::optional<AircraftConfig> doc;
    try {
        doc = AircraftConfig::open(m_paths.aircraftFolder, aircraft.directory);
    } catch (const FileError &error) {
        ui::showError(m_host.mainWindow(), error.message());
        return;
    }
    if (!doc) {
        m_host.showStatus(AircraftConfig::notFound(m_paths.aircraftFolder, aircraft.directory).message);
        return;
    }
    applyValues(doc->sectionLines(m_page->section));
    m_host.showStatus(
        SharedAircraftList::pickedStatus(fs::joinPath(m_paths.aircraftFolder, aircraft.directory)));
    if (m_builtPanel) {
        // As the list names it: with its folder where another aircraft has the same name.
        m_builtPanel->setWindowTitle(item->text());
        m_builtPanel->setEnabled(true);
    }
    setSaveEnabled(true);
    m_list.currentAircraft = m_list.lstForce->currentRow();
    m_list.unsavedChanges = false;
}

// Values put in by the program run the value-box change as typing does (an empty one leaves the dial),
// but never count as a user's change. A value that is no number of its kind is shown as stored, marked,
// in an empty box: a message box at every pick of such an aircraft would tell the user nothing new.
void ParamEditor::applyValues(const QList<QByteArray> &lines)
{
    const bool wasBusy = m_list.listClickBusy;
    m_list.listClickBusy = true;
    const QList<QByteArray> values = valuesFromLines(m_page->keys, lines);
    for (qsizetype i = 0; i < m_table.size() && i < values.size(); ++i) {
        const QString value = cp1252::decode(values.at(i));
        QLineEdit *box = m_table.at(i).Txt;
        if (const std::optional<QString> note = unshownValueNote(m_page->keys[size_t(i)], value)) {
            putText(int(i), QString());
            markStoredAsIs(box, value, *note);
        } else {
            clearStoredMark(box);
            putText(int(i), value);
        }
    }
    m_list.listClickBusy = wasBusy;
}

void ParamEditor::showNoAircraft()
{
    applyValues({});
    const bool dialGuard = std::exchange(m_dialGuard, true);
    for (const RDlPnl &record : std::as_const(m_table)) {
        setColour(record.Dl, DialColour::Olive);
        record.Dl->setValue(0);
    }
    m_dialGuard = dialGuard;
}

void ParamEditor::clearPick()
{
    if (m_builtPanel)
        m_host.awaitPick(m_builtPanel);
    setSaveEnabled(false);
    if (m_page)
        showNoAircraft();
    m_list.currentAircraft = -1;
    m_list.unsavedChanges = false;
}

bool ParamEditor::mayLeavePage()
{
    m_cancel = false;
    if (!m_list.unsavedChanges)
        return true;
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected())
        return true;
    ui::MessageRequest request;
    request.kind = ui::MessageKind::Warning;
    request.text = tr("All Changes will be lost Save?");
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Yes;
    const QMessageBox::StandardButton answer = ui::messageBoxes().show(m_host.mainWindow(), request);
    if (answer == QMessageBox::No) {
        m_list.unsavedChanges = false;
        return true;
    }
    // Yes saves the aircraft whose values are on the dials, also when another was just clicked. A save
    // that fails keeps the user here with the values, as Cancel does: going on would lose them.
    if (answer == QMessageBox::Yes && saveAircraftAt(m_list.currentAircraft))
        return true;
    if (m_builtPage)
        m_host.activatePage(m_builtPage);
    if (m_list.currentAircraft >= 0 && m_list.currentAircraft < m_list.lstForce->count())
        m_list.lstForce->setCurrentRow(m_list.currentAircraft);
    // Whatever else this same click would start (a page build) must not run; the user's next click
    // is a new question.
    m_cancel = true;
    QTimer::singleShot(0, this, [this] { m_cancel = false; });
    return false;
}

QList<QByteArray> ParamEditor::boxTexts() const
{
    QList<QByteArray> texts;
    texts.reserve(m_table.size());
    for (const RDlPnl &record : m_table)
        texts.append(cp1252::encode(record.Txt->text()));
    return texts;
}

QList<QByteArray> ParamEditor::sectionBodyOfBoxes() const
{
    return m_page ? sectionBody(m_page->keys, boxTexts()) : QList<QByteArray>();
}

void ParamEditor::btnSveClick()
{
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected()) {
        ui::showInformation(m_host.mainWindow(), tr("Please select an aircraft."));
        return;
    }
    saveAircraftAt(m_list.lstForce->currentRow());
}

bool ParamEditor::saveAircraftAt(int listRow)
{
    const QListWidgetItem *item = m_page ? m_list.lstForce->item(listRow) : nullptr;
    if (!item)
        return false;
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row < 0)
        return false;
    const QString folder = m_catalogue.aircrafts.at(row).directory;
    bool hasSection = false;
    try {
        std::optional<AircraftConfig> doc = AircraftConfig::open(m_paths.aircraftFolder, folder);
        if (!doc) {
            m_host.showStatus(AircraftConfig::notFound(m_paths.aircraftFolder, folder).message);
            return false;
        }
        m_host.showStatus(saveValues(*doc, *m_page, boxTexts()));
        // The document saved is what the file holds now: no second read.
        hasSection = doc->sectionExists(m_page->section);
    } catch (const FileError &error) {
        ui::showError(m_host.mainWindow(), error.message());
        return false;
    }
    m_list.unsavedChanges = false;
    Q_EMIT aircraftSaved(m_catalogue.aircrafts.at(row).serial, hasSection);
    return true;
}

void ParamEditor::btnSlctAlClick()
{
    for (const RDlPnl &record : std::as_const(m_table))
        record.Cb->setChecked(true);
}

void ParamEditor::btnClrAlClick()
{
    for (const RDlPnl &record : std::as_const(m_table))
        record.Cb->setChecked(false);
}

void ParamEditor::btnCpyClick()
{
    m_clipboard = QList<std::pair<QString, QLineEdit *>>();
    for (const RDlPnl &record : std::as_const(m_table)) {
        if (record.Cb->isChecked())
            m_clipboard->append({record.Txt->text(), record.Txt});
    }
}

// Each value goes in as typing would put it: validated, the dial following, the page changed.
void ParamEditor::btnPstClick()
{
    if (!m_clipboard)
        return;
    for (const auto &[text, box] : std::as_const(*m_clipboard))
        putText(recordOf(box), text);
}

// A box given the text it already holds raises no change of its own; the value-box change runs all
// the same, so the dial always shows the value put in.
void ParamEditor::putText(int index, const QString &text)
{
    if (index < 0)
        return;
    QLineEdit *box = m_table.at(index).Txt;
    if (box->text() == text)
        valueBoxChange(index);
    else
        box->setText(text);
}

} // namespace hx::params
