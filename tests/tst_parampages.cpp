// SPDX-License-Identifier: GPL-3.0-or-later

// The Force Feedback and Flight Tuning pages as the user drives them: dials and value boxes with the real
// widgets, the pick, Save, copy and paste, the unsaved-changes prompt, the filter and the hover help.
#include "support/GuiTestWindow.h"
#include "support/Installation.h"
#include "support/TestFleet.h"

#include "core/params/ParamTables.h"
#include "gui/params/FlightTuningPage.h"
#include "gui/params/ForceFeedbackPage.h"
#include "gui/params/HelpPictures.h"
#include "gui/params/PanelControls.h"
#include "gui/params/ParamEditor.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FilterBox.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/SharedAircraftList.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/fs/FaultHook.h"
#include "platform/SimulatorRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace hx;
using namespace hx::params;
using hx::test::aircraftCfg;
using hx::test::clickPage;
using hx::test::crlf;
using hx::test::startWindow;
using hx::test::TestFleet;
const auto pick = hx::test::pickAircraft;

namespace {

// A scanned aircraft.cfg with a [General] section, then `more`.
QByteArray scannedCfg(const QByteArray &type, const QList<QByteArray> &more)
{
    return aircraftCfg({.prolog = true,
                        .fltsims = {{type}},
                        .after = QList<QByteArray>{"[General]", "performance=none"} + more});
}

// Alpha and Bravo have both sections, with no key in both whose values would make the ranges depend on
// the order the folders are listed in; Charlie has an empty force-feedback header and no flight_tuning,
// Delta has no parameter sections at all.
class Installation : public hx::test::Installation
{
public:
    Installation()
        : hx::test::Installation(
              {{QStringLiteral("Aircraft/Alpha/aircraft.cfg"),
                scannedCfg("Alpha",
                           {"[ForceFeedback]", "stick_shaker_magnitude=5000",
                            "stick_shaker_direction=0 ; degrees", "stick_shaker_period=111111",
                            "ground_bumps_angle1=08900", "ground_bumps_intercept1=3.0", "[flight_tuning]",
                            "cruise_lift_scalar=1.0", "pitch_stability=1.0", "p_factor_on_yaw=0.5"})},
               {QStringLiteral("Aircraft/Bravo/aircraft.cfg"),
                scannedCfg("Bravo", {"[forcefeedback]", "gear_bump_nose_magnitude=2000", "[flight_tuning]",
                                     "pitch_stability=1.0"})},
               {QStringLiteral("Aircraft/Charlie/aircraft.cfg"), scannedCfg("Charlie", {"[forcefeedback]"})},
               {QStringLiteral("Aircraft/Delta/aircraft.cfg"), scannedCfg("Delta", {})}})
    {}
};

// The window on a parameter page with `aircraft` picked, as the user gets there.
std::unique_ptr<MainFrm> startOnAircraft(const Installation &installation, QWidget *MainFrm::*page,
                                         const QString &aircraft)
{
    auto window = startWindow(installation.simulatorFolder());
    clickPage(*window, (*window).*page);
    pick(*window, aircraft);
    return window;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

const DialRecord &record(MainFrm &window, int index)
{
    return window.paramEditor().table().at(index);
}

ParamDial *dialOf(MainFrm &window, int index)
{
    return qobject_cast<ParamDial *>(record(window, index).dial);
}

// Typing as the user does: the box is cleared with the keyboard, then the text typed key by key.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The section's lines as the file holds them now, from its header on.
QList<QByteArray> sectionIn(const QByteArray &file, const QByteArray &header)
{
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    const qsizetype start = lines.indexOf(header);
    if (start < 0)
        return {};
    QList<QByteArray> section;
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).startsWith('['); ++i) {
        if (!lines.at(i).isEmpty())
            section.append(lines.at(i));
    }
    return section;
}

// The Force Feedback page's filter set to item `index` as the user chooses it.
void chooseFilter(MainFrm &window, int index)
{
    QComboBox *filter = window.forceFeedbackPage().ComboBox1;
    filter->setCurrentIndex(index);
    Q_EMIT filter->activated(index);
}

} // namespace

class TestParamPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageBuildAndPick();
    void dialAndBoxFollowEachOther();
    void rejectedValueAndKeyFilter();
    void storedValueTheBoxCannotShow_data();
    void storedValueTheBoxCannotShow();
    void rangeMenuCommands();
    void saveWritesTheSectionLast();
    void saveFailureLeavesTheFile_data();
    void saveFailureLeavesTheFile();
    void anotherProgramsSaveIsKept();
    void copyPasteBetweenAircraft();
    void unsavedChangesPrompt_data();
    void unsavedChangesPrompt();
    void cancelKeepsTheWindowOpen();
    void filterAndDefaultsForAll();
    void listFilterBox();
    void defaultsForAllPassesOverRefusedFiles_data();
    void defaultsForAllPassesOverRefusedFiles();
    void sectionSavedSinceTheBuildStays_data();
    void sectionSavedSinceTheBuildStays();
    void pageBuiltAgainShowsNoOldValues_data();
    void pageBuiltAgainShowsNoOldValues();
    void flightTuningPage();
    void keyTablesMatchHelp();
    void hoverHelp();
    void missingFilesAndFolders();
};

void TestParamPages::pageBuildAndPick()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    ui::RecordingMessageBoxes boxes;
    clickPage(*window, window->pgForce);

    QCOMPARE(window->np->activePage(), window->pgForce);
    QVERIFY(window->ntg->isVisible());
    QVERIFY(!window->ntg->isEnabled());
    QCOMPARE(window->ntg->windowTitle(), QStringLiteral("Select an Aircraft Please."));
    QCOMPARE(window->np->width(), 220);
    QCOMPARE(window->lstForce->parentWidget(), window->pgForce);
    QCOMPARE(listTexts(window->lstForce), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    QVERIFY(!window->paramEditor().btnSve->isEnabled());
    QCOMPARE(window->forceFeedbackPage().ComboBox1->currentIndex(), -1);
    QCOMPARE(window->forceFeedbackPage().ComboBox1->placeholderText(), QStringLiteral("Filter"));

    // Every panel's four controls are where the probe points look for them.
    const DialTable &table = window->paramEditor().table();
    QCOMPARE(table.size(), 26);
    for (qsizetype i = 0; i < table.size(); ++i) {
        const DialPanel *panel = window->forceFeedbackPage().panels.at(i);
        QCOMPARE(table.at(i).panel, panel);
        QCOMPARE(table.at(i).dial, panel->dial);
        QCOMPARE(table.at(i).valueBox, panel->valueBox);
        QCOMPARE(table.at(i).caption, panel->caption);
        QCOMPARE(table.at(i).checkBox, panel->checkBox);
        QVERIFY(table.at(i).checkBox->isChecked());
    }
    QCOMPARE(table.at(0).dial->objectName(), QStringLiteral("DlShkrMag"));
    QCOMPARE(table.at(14).valueBox->objectName(), QStringLiteral("txtGndBmpIcp1"));
    QCOMPARE(table.at(25).checkBox->objectName(), QStringLiteral("cb26"));
    // Ranges from the fleet: 5000 sets 2500..10000, 0 sets nothing.
    QCOMPARE(double(table.at(0).dialMin), 2500.0);
    QCOMPARE(double(table.at(0).dialMax), 10000.0);
    QCOMPARE(double(table.at(1).dialMin), 0.0);
    QCOMPARE(double(table.at(1).dialMax), 0.0);
    QCOMPARE(double(table.at(3).dialMin), 1000.0);

    pick(*window, QStringLiteral("Alpha"));
    QVERIFY(window->ntg->isEnabled());
    QCOMPARE(window->ntg->windowTitle(), QStringLiteral("Alpha"));
    QVERIFY(window->paramEditor().btnSve->isEnabled() && window->paramEditor().btnRvrt->isEnabled());
    QCOMPARE(table.at(0).valueBox->text(), QStringLiteral("5000"));
    QCOMPARE(table.at(1).valueBox->text(), QStringLiteral("0")); // the comment is not part of the value
    QCOMPARE(table.at(13).valueBox->text(), QStringLiteral("08900"));
    QCOMPARE(table.at(14).valueBox->text(), QStringLiteral("3.0"));
    QCOMPARE(table.at(3).valueBox->text(), QString());
    // 5000 on 2500..10000 is position 33.3, held at 33; 0 on the empty range puts the dial in the middle.
    QCOMPARE(table.at(0).dial->value(), 33);
    QCOMPARE(table.at(1).dial->value(), 50);
    QVERIFY(!window->sharedList().unsavedChanges);
    QVERIFY(boxes.shown.isEmpty());

    // An aircraft without the section empties the boxes and leaves the dials.
    pick(*window, QStringLiteral("Charlie"));
    for (const DialRecord &r : table)
        QVERIFY(r.valueBox->text().isEmpty());
    QCOMPARE(table.at(0).dial->value(), 33);
    QVERIFY(!window->sharedList().unsavedChanges);
}

void TestParamPages::dialAndBoxFollowEachOther()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    DialRecord &magnitude = window->paramEditor().table()[0];
    magnitude.dialMin = 2500;
    magnitude.dialMax = 10000;

    // A drag of the dial with the keyboard's arrow keys and the mouse wheel moves it as the user does.
    magnitude.dial->setFocus();
    magnitude.dial->setValue(36);
    QVERIFY(window->sharedList().unsavedChanges);
    QTest::keyClick(magnitude.dial, Qt::Key_Up);
    QCOMPARE(magnitude.dial->value(), 37);
    QCOMPARE(magnitude.valueBox->text(), QStringLiteral("5275"));
    QCOMPARE(dialOf(*window, 0)->bodyColour(), DialColour::Olive);

    const struct
    {
        const char *typed;
        int position;
        DialColour colour;
    } cases[] = {
        {"6250", 50, DialColour::Olive}, {"12000", 100, DialColour::Maroon}, {"2000", 0, DialColour::Navy}};
    for (const auto &c : cases) {
        typeInto(magnitude.valueBox, QString::fromLatin1(c.typed));
        QCOMPARE(magnitude.dial->value(), c.position);
        QCOMPARE(dialOf(*window, 0)->bodyColour(), c.colour);
        QCOMPARE(magnitude.valueBox->text(), QString::fromLatin1(c.typed)); // the box keeps what was typed
    }

    // A real parameter: 0.5..2 at position 37 writes 1.055.
    DialRecord &slope = window->paramEditor().table()[15];
    slope.dialMin = 0.5L;
    slope.dialMax = 2;
    slope.dial->setValue(37);
    QCOMPARE(slope.valueBox->text(), QStringLiteral("1.055"));

    // Values loaded by the program never count as a change.
    window->sharedList().unsavedChanges = false;
    window->forceFeedbackPage().btnDfltClick();
    QCOMPARE(window->paramEditor().table().at(13).valueBox->text(), QStringLiteral("08900"));
    QCOMPARE(window->paramEditor().table().at(25).valueBox->text(), QStringLiteral("2500000"));
    QVERIFY(!window->sharedList().unsavedChanges);
}

void TestParamPages::rejectedValueAndKeyFilter()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    ui::RecordingMessageBoxes boxes;
    const DialRecord &intercept = record(*window, 14); // real
    const DialRecord &magnitude = record(*window, 0);  // integer
    const int position = intercept.dial->value();

    typeInto(intercept.valueBox, QStringLiteral("."));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text,
             QStringLiteral("Error Non Float Number in Ground bumps.Intercept1\r\n."));
    QVERIFY(intercept.valueBox->text().isEmpty());
    QCOMPARE(intercept.dial->value(), position);
    QCOMPARE(intercept.valueBox->contextMenuPolicy(), Qt::NoContextMenu);

    // The key filter: no minus sign, no letters, no "." in an integer box, at most 9 typed characters.
    typeInto(magnitude.valueBox, QStringLiteral("-1a2.3x4567890123"));
    QCOMPARE(magnitude.valueBox->text(), QStringLiteral("123456789"));
    QCOMPARE(boxes.shown.size(), 1);

    // A file value with a decimal point for an integer key is not typed: it is shown as stored, unreported.
    window->paramEditor().applyValues({"stick_shaker_magnitude=1.5"});
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(magnitude.valueBox->text().isEmpty());
    QCOMPARE(magnitude.valueBox->placeholderText(), QStringLiteral("1.5"));
}

void TestParamPages::storedValueTheBoxCannotShow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    // ground_bumps_intercept1 is a real, stick_shaker_magnitude an integer.
    QTest::newRow("note after a real")
        << 14 << QByteArray("ground_bumps_intercept1=0.88 // 1.025 ; pod") << "0.88 // 1.025"
        << "1.5";
    QTest::newRow("word") << 14 << QByteArray("ground_bumps_intercept1=heavy") << "heavy"
                          << "1.5";
    QTest::newRow("real for an integer") << 0 << QByteArray("stick_shaker_magnitude=1.5") << "1.5"
                                         << "3000";
    QTest::newRow("beyond 32 bits") << 0 << QByteArray("stick_shaker_magnitude=99999999999") << "99999999999"
                                    << "3000";
}

// A value the file holds in a form no value box can show: the pick shows it as stored, marked, without a
// message box; Save writes its line back as it was until the user gives a new value.
void TestParamPages::storedValueTheBoxCannotShow()
{
    QFETCH(int, key);
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    Installation installation;
    installation.add(QStringLiteral("Aircraft/Alpha/aircraft.cfg"),
                     scannedCfg("Alpha", {"[ForceFeedback]", "stick_shaker_direction=0", line}));
    auto window = startWindow(installation.simulatorFolder());
    ui::RecordingMessageBoxes boxes;
    clickPage(*window, window->pgForce);
    pick(*window, QStringLiteral("Alpha"));

    const DialRecord &r = record(*window, key);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(r.valueBox->text().isEmpty());
    QCOMPARE(r.valueBox->placeholderText(), shown);
    QVERIFY(r.valueBox->font().italic());
    QVERIFY(r.valueBox->toolTip().contains(shown));
    QVERIFY(!record(*window, 1).valueBox->font().italic()); // its neighbour shows its value as usual
    QVERIFY(!window->sharedList().unsavedChanges);

    // Saved untouched: the line as stored, its note included.
    typeInto(record(*window, 1).valueBox, QStringLiteral("90"));
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    const QByteArray direction = "stick_shaker_direction=90";
    const auto inKeyOrder = [&](const QByteArray &entry) {
        return key == 0 ? QList<QByteArray>{entry, direction} : QList<QByteArray>{direction, entry};
    };
    QCOMPARE(sectionIn(installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg")), "[ForceFeedback]"),
             inKeyOrder(line));

    // A value typed replaces it, and the box is an ordinary one again.
    typeInto(r.valueBox, typed);
    QVERIFY(!r.valueBox->font().italic());
    QVERIFY(r.valueBox->placeholderText().isEmpty());
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    const QByteArray name = line.left(line.indexOf('=') + 1);
    QCOMPARE(sectionIn(installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg")), "[ForceFeedback]"),
             inKeyOrder(name + typed.toLatin1()));
    QVERIFY(boxes.shown.isEmpty());

    // Picked again the value is ordinary; an aircraft without the key leaves no mark behind.
    pick(*window, QStringLiteral("Bravo"));
    QVERIFY(!r.valueBox->font().italic());
    QVERIFY(r.valueBox->toolTip().isEmpty());
}

void TestParamPages::rangeMenuCommands()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    DialRecord &magnitude = window->paramEditor().table()[0];
    magnitude.dialMin = 2500;
    magnitude.dialMax = 10000;
    typeInto(magnitude.valueBox, QStringLiteral("3000"));
    window->sharedList().unsavedChanges = false;

    window->paramEditor().setDialMinimum(0);
    QCOMPARE(double(magnitude.dialMin), 3000.0);
    QCOMPARE(magnitude.dial->value(), 0);
    QCOMPARE(magnitude.valueBox->text(), QStringLiteral("3000"));
    QCOMPARE(dialOf(*window, 0)->bodyColour(), DialColour::Olive);
    QVERIFY(window->sharedList().unsavedChanges);

    typeInto(magnitude.valueBox, QStringLiteral("12000"));
    window->paramEditor().setDialMaximum(0);
    QCOMPARE(double(magnitude.dialMax), 12000.0);
    QCOMPARE(magnitude.dial->value(), 100);
    QCOMPARE(dialOf(*window, 0)->bodyColour(), DialColour::Olive);
}

void TestParamPages::saveWritesTheSectionLast()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    ui::RecordingMessageBoxes boxes;
    clickPage(*window, window->pgForce);

    window->paramEditor().btnSveClick();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text, QStringLiteral("Please select an aircraft."));

    // Keys the section lacks are written only when their box was given a value: gear_bump_nose_magnitude
    // is typed, crash_duration2 typed and emptied again, the other twenty left as the pick left them.
    pick(*window, QStringLiteral("Alpha"));
    typeInto(record(*window, 2).valueBox, QStringLiteral("99999"));
    typeInto(record(*window, 3).valueBox, QStringLiteral("1500"));
    typeInto(record(*window, 25).valueBox, QStringLiteral("7"));
    typeInto(record(*window, 25).valueBox, QString());
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    QVERIFY(!window->sharedList().unsavedChanges);
    const QByteArray saved = installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg"));
    QVERIFY(saved.trimmed().endsWith("ground_bumps_intercept1=3.0"));
    QCOMPARE(sectionIn(saved, "[ForceFeedback]"),
             QList<QByteArray>({"stick_shaker_magnitude=5000", "stick_shaker_direction=0",
                                "stick_shaker_period=99999", "gear_bump_nose_magnitude=1500",
                                "ground_bumps_angle1=08900", "ground_bumps_intercept1=3.0"}));
    QVERIFY(installation.exists(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.0")));
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.1")));
    QCOMPARE(window->sb->currentMessage(), QStringLiteral("Saved the ForceFeedback section of Alpha"));
    // The other sections are still there.
    QCOMPARE(sectionIn(saved, "[flight_tuning]").size(), 3);
    QVERIFY(boxes.shown.size() == 1);
}

// A save that fails at any step leaves the file and its backups as they were, says why, and keeps the
// user's values on the page as unsaved changes.
void TestParamPages::saveFailureLeavesTheFile_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("disk full while writing") << int(fs::FaultPoint::StageWrite);
    QTest::newRow("new file cannot reach the disk") << int(fs::FaultPoint::Sync);
    QTest::newRow("old version cannot be kept") << int(fs::FaultPoint::KeepVersion);
    QTest::newRow("a backup cannot be set aside") << int(fs::FaultPoint::Rename);
    QTest::newRow("new file cannot take its place") << int(fs::FaultPoint::Commit);
}

void TestParamPages::saveFailureLeavesTheFile()
{
    QFETCH(int, point);
    Installation installation;
    // The save takes backup number 1 and first sets number 2 aside.
    installation.add(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.0"), "zero");
    installation.add(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.2"), "two");
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    typeInto(record(*window, 2).valueBox, QStringLiteral("4242"));
    const QByteArray before = installation.digest(QStringLiteral("Aircraft/Alpha"));

    ui::RecordingMessageBoxes boxes;
    fs::setFaultHook([point](fs::FaultPoint p, const QString &) { return p == fs::FaultPoint(point); });
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    fs::setFaultHook({});

    QCOMPARE(installation.digest(QStringLiteral("Aircraft/Alpha")), before);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.at(0).text.contains(QStringLiteral("Alpha")), qPrintable(boxes.shown.at(0).text));
    QVERIFY(window->sharedList().unsavedChanges);
    QCOMPARE(record(*window, 2).valueBox->text(), QStringLiteral("4242"));
}

// An editor that saves the aircraft.cfg while the page saves it keeps its version; the page says why
// and keeps the typed values as unsaved changes.
void TestParamPages::anotherProgramsSaveIsKept()
{
    Installation installation;
    installation.add(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.0"), "zero");
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    typeInto(record(*window, 2).valueBox, QStringLiteral("4242"));
    const QByteArray theirs = "[Hangarix Prolog]\r\n[ForceFeedback]\r\nstick_shaker_magnitude=7000\r\n";

    ui::RecordingMessageBoxes boxes;
    fs::setFaultHook([&](fs::FaultPoint p, const QString &path) {
        if (p == fs::FaultPoint::Commit && path.endsWith(QLatin1String("aircraft.cfg"))) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(theirs) != theirs.size() || !file.commit())
                qFatal("the other program's save failed");
        }
        return false;
    });
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    fs::setFaultHook({});

    QCOMPARE(installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg")), theirs);
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Alpha/aircraft.cfg.hxb.1")));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.at(0).text.contains(QStringLiteral("another program")),
             qPrintable(boxes.shown.at(0).text));
    QVERIFY(window->sharedList().unsavedChanges);
    QCOMPARE(record(*window, 2).valueBox->text(), QStringLiteral("4242"));
}

void TestParamPages::copyPasteBetweenAircraft()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));

    QTest::mouseClick(window->forceFeedbackPage().btnClrAl, Qt::LeftButton);
    for (const DialRecord &r : window->paramEditor().table())
        QVERIFY(!r.checkBox->isChecked());
    for (const int i : {0, 1, 2})
        record(*window, i).checkBox->setChecked(true);
    QTest::mouseClick(window->forceFeedbackPage().btnCpy, Qt::LeftButton);

    pick(*window, QStringLiteral("Bravo"));
    QCOMPARE(record(*window, 0).valueBox->text(), QString());
    QCOMPARE(record(*window, 3).valueBox->text(), QStringLiteral("2000"));
    QVERIFY(!window->sharedList().unsavedChanges);
    QTest::mouseClick(window->forceFeedbackPage().btnPst, Qt::LeftButton);
    QCOMPARE(record(*window, 0).valueBox->text(), QStringLiteral("5000"));
    QCOMPARE(record(*window, 1).valueBox->text(), QStringLiteral("0"));
    QCOMPARE(record(*window, 2).valueBox->text(), QStringLiteral("111111"));
    QCOMPARE(record(*window, 0).dial->value(), 33);
    QCOMPARE(record(*window, 3).valueBox->text(), QStringLiteral("2000"));
    QVERIFY(window->sharedList().unsavedChanges);

    QTest::mouseClick(window->forceFeedbackPage().btnSlctAl, Qt::LeftButton);
    for (const DialRecord &r : window->paramEditor().table())
        QVERIFY(r.checkBox->isChecked());

    // A page build empties the clipboard: nothing travels to the other page.
    window->sharedList().unsavedChanges = false;
    clickPage(*window, window->pgTune);
    pick(*window, QStringLiteral("Alpha"));
    const QString lift = record(*window, 0).valueBox->text();
    window->paramEditor().btnPstClick();
    QCOMPARE(record(*window, 0).valueBox->text(), lift);
    QVERIFY(!window->sharedList().unsavedChanges);
}

void TestParamPages::unsavedChangesPrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("leaveBy"); // "aircraft", "page" or "close"
    QTest::addColumn<bool>("left");
    QTest::addColumn<QByteArray>("alphaPeriod"); // stick_shaker_period in Alpha's file afterwards

    for (const char *by : {"aircraft", "page", "close"}) {
        QTest::addRow("yes by %s", by) << int(QMessageBox::Yes) << QString::fromLatin1(by) << true
                                       << QByteArray("stick_shaker_period=4242");
        QTest::addRow("no by %s", by) << int(QMessageBox::No) << QString::fromLatin1(by) << true
                                      << QByteArray("stick_shaker_period=111111");
        QTest::addRow("cancel by %s", by) << int(QMessageBox::Cancel) << QString::fromLatin1(by) << false
                                          << QByteArray("stick_shaker_period=111111");
    }
}

void TestParamPages::unsavedChangesPrompt()
{
    QFETCH(int, answer);
    QFETCH(QString, leaveBy);
    QFETCH(bool, left);
    QFETCH(QByteArray, alphaPeriod);

    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    typeInto(record(*window, 2).valueBox, QStringLiteral("4242"));
    QVERIFY(window->sharedList().unsavedChanges);

    ui::RecordingMessageBoxes boxes;
    boxes.answers = {QMessageBox::StandardButton(answer)};
    bool closed = false;
    if (leaveBy == QLatin1String("aircraft"))
        pick(*window, QStringLiteral("Bravo"));
    else if (leaveBy == QLatin1String("page"))
        clickPage(*window, window->pgAbout);
    else
        closed = window->close();

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text, QStringLiteral("All Changes will be lost Save?"));
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Warning);
    QCOMPARE(boxes.shown.at(0).buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(sectionIn(installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg")), "[ForceFeedback]")
                .contains(alphaPeriod));
    QCOMPARE(installation.exists(QStringLiteral("Aircraft/Bravo/aircraft.cfg.hxb.0")), false);

    if (leaveBy == QLatin1String("aircraft")) {
        QCOMPARE(window->lstForce->currentItem()->text(),
                 left ? QStringLiteral("Bravo") : QStringLiteral("Alpha"));
        QCOMPARE(window->ntg->windowTitle(), left ? QStringLiteral("Bravo") : QStringLiteral("Alpha"));
        QCOMPARE(record(*window, 2).valueBox->text(), left ? QString() : QStringLiteral("4242"));
    } else if (leaveBy == QLatin1String("page")) {
        QCOMPARE(window->np->activePage(), left ? window->pgAbout : window->pgForce);
        QCOMPARE(window->ntg->isVisible(), !left);
    } else {
        QCOMPARE(closed, left);
    }
    QCOMPARE(window->sharedList().unsavedChanges, !left);
}

void TestParamPages::cancelKeepsTheWindowOpen()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgTune, QStringLiteral("Bravo"));
    typeInto(record(*window, 3).valueBox, QStringLiteral("1.5"));
    ui::RecordingMessageBoxes boxes;
    boxes.answers = {QMessageBox::Cancel};
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(window->np->activePage(), window->pgTune);
    // The cancel flag stops whatever else the same click would start, and only that.
    QVERIFY(window->paramEditor().cancelFlag());
    window->forceFeedbackPage().pgForceClick();
    QCOMPARE(window->paramEditor().currentSection(), QByteArrayView("flight_tuning"));
    QCoreApplication::processEvents();
    QVERIFY(!window->paramEditor().cancelFlag());
    // The next check clears the cancel flag: the page can be built again.
    boxes.answers = {QMessageBox::No};
    clickPage(*window, window->pgForce);
    QCOMPARE(window->np->activePage(), window->pgForce);
    QCOMPARE(window->paramEditor().currentSection(), QByteArrayView("ForceFeedback"));
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Bravo/aircraft.cfg")).count("pitch_stability=1.0"),
             1);
}

void TestParamPages::filterAndDefaultsForAll()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    clickPage(*window, window->pgForce);
    ForceFeedbackPage &page = window->forceFeedbackPage();
    QComboBox *filter = page.ComboBox1;

    chooseFilter(*window, 1);
    QCOMPARE(listTexts(window->lstForce), (QStringList{"Charlie", "Delta"}));
    QCOMPARE(filter->currentIndex(), 1);
    chooseFilter(*window, 0);
    QCOMPARE(window->lstForce->count(), 4);

    const QByteArray alphaBefore = installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg"));
    pick(*window, QStringLiteral("Alpha")); // the page's commands wait for a pick
    QTest::mouseClick(page.JvNavPanelButton1, Qt::LeftButton);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg")), alphaBefore);
    for (const char *name : {"Charlie", "Delta"}) {
        const QByteArray file = installation.read(QStringLiteral("Aircraft/") + QString::fromLatin1(name) +
                                                  QStringLiteral("/aircraft.cfg"));
        // The 26 default lines byte for byte, as the file's last section.
        const QByteArray section = "[forcefeedback]\r\n" + crlf(defaultForceFeedbackText());
        QVERIFY(file.trimmed().endsWith(section.trimmed()));
        QVERIFY(installation.exists(QStringLiteral("Aircraft/") + QString::fromLatin1(name) +
                                    QStringLiteral("/aircraft.cfg.hxb.0")));
    }
    QCOMPARE(window->sb->currentMessage(), QStringLiteral("Wrote the default section into 2 aircraft"));
    // Rebuilt: nobody is missing the section any more.
    QVERIFY(page.missingSections().isEmpty());
    chooseFilter(*window, 1);
    QCOMPARE(window->lstForce->count(), 0);
}

// Charlie and Delta lack the section. A read-only Charlie is passed over and named, Delta still gets the
// defaults; a failed save ends the run and the message names where it stopped and what it never reached.
namespace {

QStringList shownTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (!list->isRowHidden(i))
            texts.append(list->item(i)->text());
    }
    return texts;
}

} // namespace

// The shared list's filter box: it goes with the list from page to page, keeps its text through every
// refill, stands beside the Force Feedback page's own filter, and the keyboard walks only what it shows.
void TestParamPages::listFilterBox()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    clickPage(*window, window->pgForce);
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("edListFilter"));
    auto *count = window->findChild<QLabel *>(QStringLiteral("lblListCount"));
    QVERIFY(box && count);
    QVERIFY(box->isVisible());
    QCOMPARE(count->text(), QStringLiteral("4"));

    QTest::keyClicks(box, QStringLiteral("HA"));
    QCOMPARE(shownTexts(window->lstForce), (QStringList{"Alpha", "Charlie"}));
    QCOMPARE(count->text(), QStringLiteral("2 of 4"));
    pick(*window, QStringLiteral("Alpha"));
    QTest::keyClick(window->lstForce, Qt::Key_Down); // over the hidden Bravo
    QCOMPARE(window->lstForce->currentItem()->text(), QStringLiteral("Charlie"));
    QCOMPARE(window->sharedList().currentAircraft, window->lstForce->currentRow()); // picked: loaded

    // The page's own filter refills the list; the text filter narrows what it lists.
    chooseFilter(*window, 1);
    QCOMPARE(shownTexts(window->lstForce), QStringList{"Charlie"});
    QCOMPARE(count->text(), QStringLiteral("1 of 2"));

    // Another page takes the list with its box and text.
    clickPage(*window, window->pgRcvr);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("HA"));
    QCOMPARE(shownTexts(window->lstForce), (QStringList{"Alpha", "Charlie"}));
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(shownTexts(window->lstForce), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    QCOMPARE(count->text(), QStringLiteral("4"));

    // A list long enough for its scroll bar, which runs the frame's whole height: the count stays clear
    // of it.
    QList<std::pair<QString, int>> many;
    for (int i = 0; i < 600; ++i)
        many.append({QStringLiteral("Aircraft %1").arg(i), 0});
    window->sharedList().fillWith(many);
    QApplication::processEvents();
    QVERIFY(window->lstForce->verticalScrollBar()->isVisible());
    const QScrollBar *bar = window->lstForce->verticalScrollBar();
    const QRect countArea(count->mapTo(window->lstForce, QPoint(0, 0)), count->size());
    QVERIFY(!countArea.intersects(QRect(bar->mapTo(window->lstForce, QPoint(0, 0)), bar->size())));
}

void TestParamPages::defaultsForAllPassesOverRefusedFiles_data()
{
    QTest::addColumn<bool>("diskFull"); // else Charlie's aircraft.cfg is read-only
    QTest::newRow("read-only") << false;
    QTest::newRow("disk full") << true;
}

void TestParamPages::defaultsForAllPassesOverRefusedFiles()
{
    QFETCH(bool, diskFull);
    Installation installation;
    if (!diskFull) {
        QVERIFY(QFile::setPermissions(installation.path(QStringLiteral("Aircraft/Charlie/aircraft.cfg")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QByteArray charlie = installation.digest(QStringLiteral("Aircraft/Charlie"));
    const QByteArray delta = installation.digest(QStringLiteral("Aircraft/Delta"));
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    ForceFeedbackPage &page = window->forceFeedbackPage();

    ui::RecordingMessageBoxes boxes;
    fs::setFaultHook([diskFull](fs::FaultPoint p, const QString &) {
        return diskFull && p == fs::FaultPoint::StageWrite;
    });
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    QTest::mouseClick(page.JvNavPanelButton1, Qt::LeftButton);
    fs::setFaultHook({});

    QCOMPARE(installation.digest(QStringLiteral("Aircraft/Charlie")), charlie);
    QCOMPARE(boxes.shown.size(), 1);
    const QString text = boxes.shown.at(0).text;
    if (diskFull) {
        // Whichever of the two comes first stops the run; the other is never reached.
        QCOMPARE(installation.digest(QStringLiteral("Aircraft/Delta")), delta);
        QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Error);
        QVERIFY2(text.contains(QStringLiteral("The run stopped at ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("written into no aircraft.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Not reached: ")), qPrintable(text));
        QCOMPARE(page.missingSections().size(), 2);
        return;
    }
    QVERIFY(installation.read(QStringLiteral("Aircraft/Delta/aircraft.cfg")).contains("[forcefeedback]"));
    QCOMPARE(boxes.shown.at(0).kind, ui::MessageKind::Warning);
    QCOMPARE(text,
             QStringLiteral("The default force-feedback section was not written into these aircraft:\r\n"
                            "Charlie: the file is read-only"));
    QCOMPARE(window->sb->currentMessage(), QStringLiteral("Wrote the default section into 1 aircraft"));
    // Rebuilt: only the aircraft passed over still lacks the section.
    QCOMPARE(page.missingSections().size(), 1);
    QCOMPARE(page.missingSections().at(0).first, QStringLiteral("Charlie"));
}

void TestParamPages::sectionSavedSinceTheBuildStays_data()
{
    QTest::addColumn<bool>(
        "byQuestion"); // saved by Yes to the question a click on Charlie asks, else by Save
    QTest::newRow("Save") << false;
    QTest::newRow("Yes to the unsaved-changes question") << true;
}

// Delta, listed as missing the section, is given one on the page: it leaves the list at once, the filter
// and the rest of the list staying, and "Default for all" leaves its values. Charlie is given a section
// by another program after the page was built: the run reads it again and leaves it too.
void TestParamPages::sectionSavedSinceTheBuildStays()
{
    QFETCH(bool, byQuestion);
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    ui::RecordingMessageBoxes boxes;
    clickPage(*window, window->pgForce);
    ForceFeedbackPage &page = window->forceFeedbackPage();
    QComboBox *filter = page.ComboBox1;
    chooseFilter(*window, 1);
    QCOMPARE(listTexts(window->lstForce), (QStringList{"Charlie", "Delta"}));

    pick(*window, QStringLiteral("Delta"));
    QTest::mouseClick(page.btnDflt, Qt::LeftButton);
    typeInto(record(*window, 0).valueBox, QStringLiteral("4321"));
    if (byQuestion) {
        boxes.answers = {QMessageBox::Yes};
        pick(*window, QStringLiteral("Charlie"));
    } else {
        QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    }
    const QByteArray delta = installation.read(QStringLiteral("Aircraft/Delta/aircraft.cfg"));
    QVERIFY(sectionIn(delta, "[ForceFeedback]").contains("stick_shaker_magnitude=4321"));
    QCOMPARE(listTexts(window->lstForce), QStringList{"Charlie"});
    QCOMPARE(filter->currentIndex(), 1);
    QCOMPARE(page.missingSections().size(), 1);
    QVERIFY(!window->sharedList().unsavedChanges);
    if (byQuestion) {
        // The click goes on and loads Charlie.
        QCOMPARE(window->ntg->windowTitle(), QStringLiteral("Charlie"));
        QCOMPARE(window->lstForce->currentItem()->text(), QStringLiteral("Charlie"));
        QCOMPARE(window->sharedList().currentAircraft, window->lstForce->currentRow());
    } else {
        // Nothing is picked: the values Delta was saved with belong to no entry of the list any more.
        QCOMPARE(window->ntg->windowTitle(), QStringLiteral("Select an Aircraft Please."));
        QVERIFY(!window->ntg->isEnabled());
        QVERIFY(!window->paramEditor().btnSve->isEnabled());
        QVERIFY(!window->lstForce->currentItem());
        for (const DialRecord &r : window->paramEditor().table())
            QVERIFY(r.valueBox->text().isEmpty());
        pick(*window, QStringLiteral("Charlie")); // the page's commands wait for a pick
    }

    const QByteArray charlie = scannedCfg("Charlie", {"[ForceFeedback]", "crash_magnitude1=77"});
    installation.add(QStringLiteral("Aircraft/Charlie/aircraft.cfg"), charlie);
    QTest::mouseClick(page.JvNavPanelButton1, Qt::LeftButton);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Delta/aircraft.cfg")), delta);
    QCOMPARE(installation.read(QStringLiteral("Aircraft/Charlie/aircraft.cfg")), charlie);
    QVERIFY(!installation.exists(QStringLiteral("Aircraft/Charlie/aircraft.cfg.hxb.0")));
    QCOMPARE(
        window->sb->currentMessage(),
        QStringLiteral(
            "Wrote the default section into 0 aircraft; skipped 1 aircraft that had the section by then"));
    QCOMPARE(boxes.shown.size(), byQuestion ? 1 : 0);
    // Built again, the filter kept: no aircraft lacks the section.
    QCOMPARE(filter->currentIndex(), 1);
    QCOMPARE(window->lstForce->count(), 0);
}

void TestParamPages::pageBuiltAgainShowsNoOldValues_data()
{
    QTest::addColumn<bool>("tuning");
    QTest::addColumn<int>("unshown"); // the key whose value Alpha holds as a word
    QTest::newRow("Force Feedback") << false << 14;
    QTest::newRow("Flight Tuning") << true << 3;
}

// A page built with no aircraft picked shows no value of the aircraft picked before, nor the stored text
// of a value its box could not show; a pick then loads as ever.
void TestParamPages::pageBuiltAgainShowsNoOldValues()
{
    QFETCH(bool, tuning);
    QFETCH(int, unshown);
    Installation installation;
    installation.add(QStringLiteral("Aircraft/Alpha/aircraft.cfg"),
                     scannedCfg("Alpha", {"[ForceFeedback]", "stick_shaker_magnitude=5000",
                                          "ground_bumps_intercept1=heavy", "[flight_tuning]",
                                          "cruise_lift_scalar=1.0", "pitch_stability=heavy"}));
    QWidget *MainFrm::*pageOf = tuning ? &MainFrm::pgTune : &MainFrm::pgForce;
    auto window = startOnAircraft(installation, pageOf, QStringLiteral("Alpha"));
    ui::RecordingMessageBoxes boxes;
    QDockWidget *panel = tuning ? window->nt5 : window->ntg;
    QCOMPARE(record(*window, 0).valueBox->text(), tuning ? QStringLiteral("1.0") : QStringLiteral("5000"));
    QCOMPARE(record(*window, unshown).valueBox->placeholderText(), QStringLiteral("heavy"));
    QVERIFY(record(*window, 0).dial->value() != 0); // the picked aircraft's value turned the dial

    clickPage(*window, (*window).*pageOf);
    QCOMPARE(panel->windowTitle(), QStringLiteral("Select an Aircraft Please."));
    for (const DialRecord &r : window->paramEditor().table()) {
        QVERIFY(r.valueBox->text().isEmpty());
        QVERIFY(r.valueBox->placeholderText().isEmpty());
        QVERIFY(!r.valueBox->font().italic());
        QCOMPARE(r.dial->value(), 0);
        QCOMPARE(qobject_cast<ParamDial *>(r.dial)->bodyColour(), DialColour::Olive);
    }
    QVERIFY(!window->sharedList().unsavedChanges);
    QVERIFY(boxes.shown.isEmpty());

    pick(*window, QStringLiteral("Alpha"));
    QCOMPARE(record(*window, 0).valueBox->text(), tuning ? QStringLiteral("1.0") : QStringLiteral("5000"));
    QCOMPARE(record(*window, unshown).valueBox->placeholderText(), QStringLiteral("heavy"));
    QVERIFY(!window->sharedList().unsavedChanges);
    QVERIFY(boxes.shown.isEmpty());
}

void TestParamPages::flightTuningPage()
{
    Installation installation;
    auto window = startWindow(installation.simulatorFolder());
    clickPage(*window, window->pgTune);
    QCOMPARE(window->np->activePage(), window->pgTune);
    QVERIFY(window->nt5->isVisible() && !window->nt5->isEnabled());
    QCOMPARE(window->paramEditor().table().size(), 12);
    QCOMPARE(window->paramEditor().currentSection(), QByteArrayView("flight_tuning"));
    QCOMPARE(window->paramEditor().saveRow->parentWidget(), window->pgTune);
    QCOMPARE(window->lstForce->parentWidget(), window->pgTune);
    // Every aircraft with the section holds 1.0: the range is 0.5 to 2, and position 50 writes 1.25.
    const DialRecord &pitch = record(*window, 3);
    QCOMPARE(double(pitch.dialMin), 0.5);
    QCOMPARE(double(pitch.dialMax), 2.0);

    pick(*window, QStringLiteral("Alpha"));
    pitch.dial->setValue(50);
    QCOMPARE(pitch.valueBox->text(), QStringLiteral("1.25"));
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    const QByteArray saved = installation.read(QStringLiteral("Aircraft/Alpha/aircraft.cfg"));
    // The page's keys the section held, then the line it does not show.
    QCOMPARE(sectionIn(saved, "[flight_tuning]"),
             QList<QByteArray>({"cruise_lift_scalar=1.0", "pitch_stability=1.25", "p_factor_on_yaw=0.5"}));
    QVERIFY(sectionIn(saved, "[ForceFeedback]").size() == 5);

    // An aircraft without the section: values typed and saved make it the file's last section.
    pick(*window, QStringLiteral("Delta"));
    for (const DialRecord &r : window->paramEditor().table())
        QVERIFY(r.valueBox->text().isEmpty());
    typeInto(record(*window, 0).valueBox, QStringLiteral("1.1"));
    QTest::mouseClick(window->paramEditor().btnSve, Qt::LeftButton);
    const QByteArray delta = installation.read(QStringLiteral("Aircraft/Delta/aircraft.cfg"));
    QVERIFY(delta.trimmed().endsWith("[flight_tuning]\r\ncruise_lift_scalar=1.1"));
}

// Each key of the tables points at a help entry of its own; the entry past them is the section's text.
void TestParamPages::keyTablesMatchHelp()
{
    QCOMPARE(forceFeedbackControls().size(), forceFeedbackKeys().size());
    QCOMPARE(flightTuningControls().size(), flightTuningKeys().size());
    for (const PanelControls &controls : forceFeedbackControls())
        QVERIFY2(controls.help >= 0 && controls.help < helpStrings::forceFeedbackHelp().size() - 1,
                 controls.dial);
    QCOMPARE(helpStrings::flightTuningHelp().size(), qsizetype(flightTuningKeys().size()) + 1);
    const auto ft = flightTuningControls();
    for (size_t i = 0; i < ft.size(); ++i) {
        QCOMPARE(ft[i].help, int(i));
        QVERIFY(ft[i].picture >= 0 && ft[i].picture <= 4);
    }
}

void TestParamPages::hoverHelp()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgTune, QStringLiteral("Alpha"));
    const QStringList help = helpStrings::flightTuningHelp();
    QCOMPARE(window->LinkLabel->text(), help.last());
    FlightTuningPage &page = window->flightTuningPage();

    const struct
    {
        int panel;
        int entry;
        int picture;
    } cases[] = {{0, 0, 0}, {3, 3, 2}, {6, 6, 2}, {9, 9, 2}, {7, 7, 3}, {11, 11, 4}};
    for (const auto &c : cases) {
        QTest::mouseMove(page.panels.at(c.panel)->dial);
        QCoreApplication::processEvents();
        QCOMPARE(window->LinkLabel->text(), help.at(c.entry));
        QVERIFY(!page.imgHlp->pixmap().isNull());
        QCOMPARE(page.imgHlp->pixmap().toImage(),
                 helpPicture(c.picture, page.imgHlp->devicePixelRatioF()).toImage());
    }
    // A group box shows the general text and no picture.
    QTest::mouseMove(page.groups.at(1), QPoint(3, 3));
    QCoreApplication::processEvents();
    QCOMPARE(window->LinkLabel->text(), help.last());
    QVERIFY(page.imgHlp->pixmap().isNull());

    // On the Force Feedback page the stick-shaker group box shows entry 0, the others the general text.
    clickPage(*window, window->pgForce);
    pick(*window, QStringLiteral("Alpha"));
    const QStringList ffHelp = helpStrings::forceFeedbackHelp();
    QTest::mouseMove(window->forceFeedbackPage().groups.at(0), QPoint(3, 3));
    QCoreApplication::processEvents();
    QCOMPARE(window->LinkLabel->text(), ffHelp.at(0));
    QTest::mouseMove(window->forceFeedbackPage().panels.at(16)->valueBox);
    QCoreApplication::processEvents();
    QCOMPARE(window->LinkLabel->text(), ffHelp.at(12));

    // Every page entry turns the hover help off.
    clickPage(*window, window->pgAbout);
    QVERIFY(!window->hoverHelp());
}

void TestParamPages::missingFilesAndFolders()
{
    Installation installation;
    auto window = startOnAircraft(installation, &MainFrm::pgForce, QStringLiteral("Alpha"));
    const QString before = record(*window, 0).valueBox->text();

    // An aircraft.cfg gone since the page was built: the status bar says so and the pick loads nothing.
    QVERIFY(QFile::remove(installation.simulatorFolder() + QStringLiteral("/Aircraft/Bravo/aircraft.cfg")));
    pick(*window, QStringLiteral("Bravo"));
    QVERIFY(window->sb->currentMessage().startsWith(QStringLiteral("Error: file ")));
    QCOMPARE(record(*window, 0).valueBox->text(), before);
    QCOMPARE(window->ntg->windowTitle(), QStringLiteral("Alpha"));

    // The aircraft folder gone: entering the page takes the setup fall-back.
    QVERIFY(QDir(installation.simulatorFolder()).rename(QStringLiteral("Aircraft"), QStringLiteral("Moved")));
    clickPage(*window, window->pgTune);
    QCOMPARE(window->np->activePage(), window->pgSetUp);
    QCOMPARE(window->paramEditor().currentSection(), QByteArrayView("ForceFeedback"));
}

QTEST_MAIN(TestParamPages)
#include "tst_parampages.moc"
