// SPDX-License-Identifier: GPL-3.0-or-later

// The "AirCrafts Fleet" page as a user drives it: sorting, jumping, disabling and enabling aircraft,
// editing cells, and the variations view.
#include "support/GuiTestWindow.h"
#include "support/LockHolder.h"
#include "support/TestFleet.h"

#include "gui/fleet/EllipsisDelegate.h"
#include "gui/fleet/FleetPage.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FilterBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/SimulatorRegistry.h"
#include "platform/WriterLock.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::crlf;
using hx::test::Fltsim;
using hx::test::TestFleet;

namespace {

// Three variations, the last one on floats.
QByteArray threeVariationsCfg(const QByteArray &type, const QByteArray &manufacturer)
{
    return aircraftCfg({.fltsims = {{type, "Red", manufacturer},
                                    {type, "Blue", manufacturer},
                                    {type + " Float", "Green", manufacturer}}});
}

// Three active aircraft whose names sort differently with and without regard to letter case, and one
// disabled aircraft.
struct Fixture
{
    // `more` aircraft besides the three.
    explicit Fixture(const QList<hx::test::FixtureFile> &more = {})
        : fleet(
              {{QStringLiteral("fs/aircraft/Beta/aircraft.cfg"), threeVariationsCfg("beta", "Maker B")},
               {QStringLiteral("fs/aircraft/Charlie/aircraft.cfg"), threeVariationsCfg("Charlie", "Maker A")},
               {QStringLiteral("fs/aircraft/Alpha/aircraft.cfg"), threeVariationsCfg("alpha", "Maker C")},
               {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), threeVariationsCfg("Old", "Maker D")}})
    {
        fleet.add(more);
        setRegistrationReader([] { return SimulatorRegistration{}; });
        window = hx::test::startWindow(fleet.path(QStringLiteral("fs")));
        enterFleetPage();
    }

    void enterFleetPage()
    {
        QTest::mouseClick(window->np->header(window->pgAircrafts), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QTableView *grid(const char *name) const { return window->findChild<QTableView *>(QLatin1String(name)); }
    QAbstractButton *button(const char *name) const
    {
        return window->findChild<QAbstractButton *>(QLatin1String(name));
    }

    // The texts of a grid's column, top to bottom, as the user sees them.
    QStringList column(const char *gridName, int column) const
    {
        QTableView *g = grid(gridName);
        QStringList texts;
        for (int row = 0; row < g->model()->rowCount(); ++row)
            texts << g->model()->index(row, column).data().toString();
        return texts;
    }

    void clickTitle(const char *gridName, int column) const
    {
        QHeaderView *titles = grid(gridName)->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    bool bold(const char *gridName, int column) const
    {
        const QVariant font = grid(gridName)->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
        return font.isValid() && font.value<QFont>().bold();
    }

    // Selects the rows whose first column shows these texts.
    void select(const char *gridName, const QStringList &types) const
    {
        QTableView *g = grid(gridName);
        g->clearSelection();
        for (int row = 0; row < g->model()->rowCount(); ++row) {
            if (types.contains(g->model()->index(row, 0).data().toString()))
                g->selectionModel()->select(g->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Types the text into the cell as a user does: the editor opens, takes the text, Enter commits.
    void editCell(const char *gridName, int row, int column, const QString &text) const
    {
        QTableView *g = grid(gridName);
        const QModelIndex index = g->model()->index(row, column);
        g->setCurrentIndex(index);
        g->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(g->indexWidget(index));
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits once the editor has handled the key, and the page takes the edit once the
        // grid has closed the editor: two rounds of the event loop.
        QTRY_VERIFY(!g->indexWidget(index));
        QCoreApplication::processEvents();
    }

    // The list's entries. The list box sorts them as the platform's text collation has it (Windows
    // ignores letter case there), so they are compared in one fixed order here.
    QStringList list() const
    {
        QStringList texts;
        for (int i = 0; i < window->lstCrafts->count(); ++i)
            texts << window->lstCrafts->item(i)->text();
        texts.sort();
        return texts;
    }

    // Opens the variations view of the aircraft `type` through the ellipsis button of its row.
    void openVariations(const QString &type) const
    {
        QTableView *aircraft = grid("JvgDBGrid1");
        const int row = column("JvgDBGrid1", 0).indexOf(type);
        QVERIFY(row >= 0);
        const QRect cell = aircraft->visualRect(aircraft->model()->index(row, 1));
        QTest::mouseClick(aircraft->viewport(), Qt::LeftButton, {},
                          EllipsisDelegate::buttonRect(cell).center());
        QVERIFY(window->nt1->isVisible());
    }

    // Types `text` into the fleet's filter box, as a user does, after emptying it.
    void typeFilter(const QString &text) const
    {
        auto *box = window->findChild<QLineEdit *>(QStringLiteral("edFleetFilter"));
        QVERIFY(box);
        box->clear();
        QTest::keyClicks(box, text);
    }
    QString count() const { return window->findChild<QLabel *>(QStringLiteral("lblFleetCount"))->text(); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QStringList sorted(const char *gridName) const
    {
        QStringList texts = column(gridName, 0);
        texts.sort();
        return texts;
    }

    int backups(const QString &folder) const
    {
        return int(
            fleet.entries(QStringLiteral("fs/aircraft/") + folder).filter(QStringLiteral(".hxb.")).size());
    }

    TestFleet fleet;
    std::unique_ptr<MainFrm> window;
};

} // namespace

class TestFleetPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleClicksSort();
    void quotedValuesShowWithoutTheirQuotes();
    void listClickFindsTheRow();
    void disableAndActivate();
    void failedMovesAreNamed();
    void disableWaitsForAnotherWriter();
    void disableRefusesAFolderWithoutAircraft();
    void disableAsksAboutDependants_data();
    void disableAsksAboutDependants();
    void editsReachTheFiles();
    void refusedFolderName();
    void variationsView();
    void variationsViewTakesHeadersInAnyCase();
    void leavingThePageEndsTheVariationsView_data();
    void leavingThePageEndsTheVariationsView();
    void editedRowStaysInView_data();
    void editedRowStaysInView();
    void bigSelectionRescansOnce();
    void filterNarrowsBothGrids_data();
    void filterNarrowsBothGrids();
    void disableMovesOnlyShownRows_data();
    void disableMovesOnlyShownRows();
    void rescanKeepsTheFilter();
    void countsGroupDigits_data();
    void countsGroupDigits();
    void hiddenNoteGoesWithTheFilter();
    void comesUpInNameOrder();
    void cutCellsShowTheirWholeText_data();
    void cutCellsShowTheirWholeText();
    void widenedColumnsKeepTheirWidths();
    void sameNamesStayApart_data();
    void sameNamesStayApart();
};

void TestFleetPage::titleClicksSort()
{
    Fixture f;
    const QList<QStringList> expected = {
        {"Charlie", "alpha", "beta"}, {"beta", "alpha", "Charlie"}, {"Charlie", "alpha", "beta"}};
    for (const QStringList &order : expected) {
        f.clickTitle("JvgDBGrid1", 0);
        QCOMPARE(f.column("JvgDBGrid1", 0), order); // letter case respected: capitals first
        QVERIFY(f.bold("JvgDBGrid1", 0));
    }

    f.clickTitle("JvgDBGrid1", 2);
    QCOMPARE(f.column("JvgDBGrid1", 2), (QStringList{"Maker A", "Maker B", "Maker C"}));
    QVERIFY(f.bold("JvgDBGrid1", 2));
    QVERIFY(!f.bold("JvgDBGrid1", 0));
    f.clickTitle("JvgDBGrid1", 2);
    QCOMPARE(f.column("JvgDBGrid1", 2), (QStringList{"Maker C", "Maker B", "Maker A"}));

    // The order survives a rescan; the other grid keeps its own order and marker.
    f.enterFleetPage();
    QCOMPARE(f.column("JvgDBGrid1", 2), (QStringList{"Maker C", "Maker B", "Maker A"}));
    QVERIFY(!f.bold("JvgDBGrid2", 2));
    f.clickTitle("JvgDBGrid1", 0);
    QCOMPARE(f.column("JvgDBGrid1", 0),
             (QStringList{"Charlie", "alpha", "beta"})); // another column: ascending
}

// Values in double quotes, as real files have them, show and sort as the simulator shows them; an edit
// writes the new text inside quotes again where the file had them.
void TestFleetPage::quotedValuesShowWithoutTheirQuotes()
{
    Fixture f({{QStringLiteral("fs/aircraft/Zulu/aircraft.cfg"),
                aircraftCfg({.fltsims = {{"\"Zulu\"", "\"Red\"", {}, {"title=\"Zulu Red\""}},
                                         {"Zulu", "Blue", {}, {"title=Zulu Blue"}}}})}});
    QVERIFY(f.column("JvgDBGrid1", 0).contains(QStringLiteral("Zulu")));
    QVERIFY(f.list().contains(QStringLiteral("Zulu")));
    // A quote sorts before every letter; the name itself does not.
    f.clickTitle("JvgDBGrid1", 0);
    QVERIFY(f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("Zulu")) >
            f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("Charlie")));

    f.editCell("JvgDBGrid1", f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("Zulu")), 0,
               QStringLiteral("Yankee"));
    const QByteArray file = f.fleet.read(QStringLiteral("fs/aircraft/Zulu/aircraft.cfg"));
    QVERIFY2(file.contains("ui_type=\"Yankee\"\r\n") && file.contains("ui_type=Yankee\r\n"),
             file.constData());
    QCOMPARE(f.backups(QStringLiteral("Zulu")), 1);
    QVERIFY(f.list().contains(QStringLiteral("Yankee")));

    f.openVariations(QStringLiteral("Yankee"));
    QCOMPARE(f.column("JvgDBGrid3", 1), (QStringList{"Red", "Blue"}));
    QCOMPARE(f.column("JvgDBGrid3", 3), (QStringList{"Zulu Red", "Zulu Blue"}));
    f.editCell("JvgDBGrid3", 0, 3, QStringLiteral("Yankee Red"));
    QVERIFY(
        f.fleet.read(QStringLiteral("fs/aircraft/Zulu/aircraft.cfg")).contains("title=\"Yankee Red\"\r\n"));
    QCOMPARE(f.column("JvgDBGrid3", 3), (QStringList{"Yankee Red", "Zulu Blue"}));
    QCOMPARE(f.backups(QStringLiteral("Zulu")), 2);
}

void TestFleetPage::listClickFindsTheRow()
{
    Fixture f;
    f.clickTitle("JvgDBGrid1", 0);
    f.clickTitle("JvgDBGrid1", 0); // descending: beta, alpha, Charlie
    QCOMPARE(f.list(), (QStringList{"Charlie", "alpha", "beta"}));
    f.select("JvgDBGrid1", {"beta", "Charlie"});

    QListWidget *list = f.window->lstCrafts;
    QListWidgetItem *alpha = list->findItems(QStringLiteral("alpha"), Qt::MatchExactly).first();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(alpha).center());

    QTableView *grid = f.grid("JvgDBGrid1");
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(grid->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("alpha"));
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f.window->nt->windowTitle(), QStringLiteral("alpha"));
    QVERIFY(f.window->nt->isEnabled());
}

void TestFleetPage::disableAndActivate()
{
    Fixture f;
    f.select("JvgDBGrid1", {"beta", "Charlie", "alpha"});
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), QStringList{});
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraftRemoved")),
             (QStringList{"Alpha", "Beta", "Charlie", "Old"}));
    QCOMPARE(f.grid("JvgDBGrid1")->model()->rowCount(), 0);
    QCOMPARE(f.grid("JvgDBGrid2")->model()->rowCount(), 4);
    QVERIFY(f.list().isEmpty());
    QCOMPARE(f.status(), QStringLiteral("Disabled 3 aircraft"));

    // With nothing selected, the current row is the one that moves.
    QTableView *disabled = f.grid("JvgDBGrid2");
    disabled->clearSelection();
    const int oldRow = f.column("JvgDBGrid2", 0).indexOf(QStringLiteral("Old"));
    disabled->selectionModel()->setCurrentIndex(disabled->model()->index(oldRow, 0),
                                                QItemSelectionModel::NoUpdate);
    QTest::mouseClick(f.button("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), QStringList{"Old"});
    QCOMPARE(f.list(), QStringList{"Old"});
    QCOMPARE(f.status(), QStringLiteral("Enabled 1 aircraft"));
    // Enabling moved the folder unchanged; the scan that follows adds the prolog line, as to any aircraft.
    const QByteArray file = f.fleet.read(QStringLiteral("fs/aircraft/Old/aircraft.cfg"));
    QCOMPARE(file.mid(file.indexOf("[fltsim.0]")), threeVariationsCfg("Old", "Maker D"));
}

void TestFleetPage::failedMovesAreNamed()
{
    Fixture f;
    f.fleet.add(QStringLiteral("fs/aircraftRemoved/Beta/aircraft.cfg"), "a namesake");
    ui::RecordingMessageBoxes boxes;
    f.select("JvgDBGrid1", {"beta", "alpha"});
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Beta", "Charlie"}));
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY2(boxes.shown.first().text.contains(QStringLiteral("\r\nBeta: ")),
             qPrintable(boxes.shown.first().text));
    // The folders that did move are named too, after the ones that stayed.
    QVERIFY2(boxes.shown.first().text.endsWith(QStringLiteral("These aircraft were disabled:\r\nAlpha")),
             qPrintable(boxes.shown.first().text));
    QCOMPARE(f.list(), (QStringList{"Charlie", "beta"}));
    QCOMPARE(f.status(), QStringLiteral("Disabled 1 aircraft"));
}

// A console writes this fleet while the window disables an aircraft: the window waits a moment, then says
// which program holds the fleet, and nothing moves; once that program has finished, Disable goes through.
void TestFleetPage::disableWaitsForAnotherWriter()
{
    Fixture f;
    hx::test::LockHolder console;
    QVERIFY2(console.start(f.fleet.path(QStringLiteral("fs"))), qPrintable(console.why()));
    WriterLock::setWaitForTests(300);
    const auto restoreWait = qScopeGuard([] { WriterLock::setWaitForTests(WriterLock::kWaitMilliseconds); });
    ui::RecordingMessageBoxes boxes;
    f.select("JvgDBGrid1", {"alpha"});
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Alpha", "Beta", "Charlie"}));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().kind, ui::MessageKind::Error);
    QVERIFY2(boxes.shown.first().text.contains(QStringLiteral("(%1, process %2) is changing the files")
                                                   .arg(hx::test::LockHolder::programName())
                                                   .arg(console.processId())),
             qPrintable(boxes.shown.first().text));
    QCOMPARE(f.list(), (QStringList{"Charlie", "alpha", "beta"}));

    console.release();
    f.select("JvgDBGrid1", {"alpha"});
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Beta", "Charlie"}));
    QCOMPARE(boxes.shown.size(), 1);
}

// A folder whose aircraft.cfg went away since the scan is no aircraft any more: it stays, and the message
// says why; the other chosen aircraft are disabled.
void TestFleetPage::disableRefusesAFolderWithoutAircraft()
{
    Fixture f;
    QVERIFY(QFile::remove(f.fleet.path(QStringLiteral("fs/aircraft/Beta/aircraft.cfg"))));
    ui::RecordingMessageBoxes boxes;
    f.select("JvgDBGrid1", {"beta", "alpha"});
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Beta", "Charlie"}));
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraftRemoved")), (QStringList{"Alpha", "Old"}));
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY2(boxes.shown.first().text.contains(QStringLiteral("\r\nBeta: it holds no aircraft.cfg")),
             qPrintable(boxes.shown.first().text));
}

// Charlie's panel is Alpha's: disabling Alpha alone would take it away, so the page asks first.
void TestFleetPage::disableAsksAboutDependants_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("answer"); // to the question; none asked when NoButton
    QTest::addColumn<QStringList>("active");

    QTest::newRow("declined") << QStringList{"alpha"} << int(QMessageBox::No)
                              << QStringList{"Alpha", "Beta", "Charlie"};
    QTest::newRow("accepted") << QStringList{"alpha"} << int(QMessageBox::Yes)
                              << QStringList{"Beta", "Charlie"};
    QTest::newRow("disabled together")
        << QStringList{"alpha", "Charlie"} << int(QMessageBox::NoButton) << QStringList{"Beta"};
}

void TestFleetPage::disableAsksAboutDependants()
{
    QFETCH(QStringList, types);
    QFETCH(int, answer);
    QFETCH(QStringList, active);
    Fixture f;
    f.fleet.add(
        {{QStringLiteral("fs/aircraft/Alpha/panel/panel.cfg"), "[Window00]"},
         {QStringLiteral("fs/aircraft/Charlie/Panel/panel.cfg"), crlf({"[fltsim]", "alias=alpha\\panel"})}});
    ui::RecordingMessageBoxes boxes;
    boxes.answers = {QMessageBox::StandardButton(answer)};
    f.select("JvgDBGrid1", types);
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), active);
    if (answer == QMessageBox::NoButton) {
        QVERIFY(boxes.shown.isEmpty());
        return;
    }
    QCOMPARE(boxes.shown.size(), 1);
    const ui::MessageRequest &question = boxes.shown.first();
    QCOMPARE(question.kind, ui::MessageKind::Question);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QVERIFY2(question.text.contains(QStringLiteral(
                 "\r\nCharlie: its folder Panel takes everything from Alpha (alias=alpha\\panel)")),
             qPrintable(question.text));
    // A declined Disable leaves the aircraft in the list as well as in the folder.
    QCOMPARE(f.list().contains(QStringLiteral("alpha")), answer == QMessageBox::No);
}

void TestFleetPage::editsReachTheFiles()
{
    Fixture f;
    const int charlie = f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("Charlie"));
    f.editCell("JvgDBGrid1", charlie, 0, QStringLiteral("Caf\u00e9 Racer"));

    const QByteArray file = f.fleet.read(QStringLiteral("fs/aircraft/Charlie/aircraft.cfg"));
    QCOMPARE(file.count("ui_type=Caf\xe9 Racer\r\n"), 2); // both variations that bore the old name
    QVERIFY(file.contains("ui_type=Charlie Float\r\n"));
    QCOMPARE(f.backups(QStringLiteral("Charlie")), 1);
    QCOMPARE(f.list(), (QStringList{"Caf\u00e9 Racer", "alpha", "beta"}));
    QCOMPARE(f.window->statusBar()->currentMessage(), QStringLiteral("Caf\u00e9 Racer"));

    // A manufacturer edit leaves the list alone; leaving a cell unchanged writes nothing.
    f.editCell("JvgDBGrid1", charlie, 2, QStringLiteral("Maker Z"));
    f.editCell("JvgDBGrid1", charlie, 2, QStringLiteral("Maker Z"));
    QCOMPARE(f.backups(QStringLiteral("Charlie")), 2);
    QCOMPARE(f.list().size(), 3);

    // The folder's name: renamed on disk, no backup.
    f.editCell("JvgDBGrid1", charlie, 3, QStringLiteral("Charlie 2"));
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Alpha", "Beta", "Charlie 2"}));
    QCOMPARE(f.column("JvgDBGrid1", 3).at(charlie), QStringLiteral("Charlie 2"));
    QCOMPARE(f.status(), QStringLiteral("Renamed the folder Charlie to Charlie 2"));
}

void TestFleetPage::refusedFolderName()
{
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    const int alpha = f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("alpha"));
    f.editCell("JvgDBGrid1", alpha, 3, QStringLiteral("..\\aircraftRemoved\\Alpha"));

    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown.first().text.startsWith(QStringLiteral("Could not rename \r\n")));
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"Alpha", "Beta", "Charlie"}));
    QVERIFY(f.column("JvgDBGrid1", 3).contains(QStringLiteral("Alpha")));
}

void TestFleetPage::variationsView()
{
    Fixture f;
    QTableView *aircraft = f.grid("JvgDBGrid1");
    const int beta = f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("beta"));
    const QRect cell = aircraft->visualRect(aircraft->model()->index(beta, 1));
    QTest::mouseClick(aircraft->viewport(), Qt::LeftButton, {}, EllipsisDelegate::buttonRect(cell).center());

    QVERIFY(f.window->nt1->isVisible());
    QVERIFY(!f.window->nt->isVisible());
    QVERIFY(!f.window->lstCrafts->isEnabled());
    QCOMPARE(f.column("JvgDBGrid3", 1), (QStringList{"Red", "Blue", "Green"}));

    // Every row chosen: refused with the message, nothing written.
    ui::RecordingMessageBoxes boxes;
    f.select("JvgDBGrid3", {"beta", "beta Float"});
    QTest::mouseClick(f.button("SpeedButton3"), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text,
             QStringLiteral("Cannot remove all variations.\r\nLast variation can be "
                            "removed by removing the aircraft"));
    QCOMPARE(f.backups(QStringLiteral("Beta")), 0);

    f.select("JvgDBGrid3", {"beta Float"});
    QTest::mouseClick(f.button("SpeedButton3"), Qt::LeftButton);
    QCOMPARE(f.column("JvgDBGrid3", 1), (QStringList{"Red", "Blue"}));
    QCOMPARE(f.column("JvgDBGrid4", 1), QStringList{"Green"});
    QVERIFY(f.fleet.read(QStringLiteral("fs/aircraft/Beta/aircraft.cfg")).contains("[removed fltsim.0]"));
    QCOMPARE(f.backups(QStringLiteral("Beta")), 1);

    f.select("JvgDBGrid4", {"beta Float"});
    QTest::mouseClick(f.button("SpeedButton5"), Qt::LeftButton);
    QCOMPARE(f.column("JvgDBGrid4", 1), QStringList{});
    QCOMPARE(f.backups(QStringLiteral("Beta")), 3);

    f.editCell("JvgDBGrid3", 1, 1, QStringLiteral("Navy Blue"));
    QVERIFY(
        f.fleet.read(QStringLiteral("fs/aircraft/Beta/aircraft.cfg")).contains("ui_variation=Navy Blue\r\n"));
    QCOMPARE(f.backups(QStringLiteral("Beta")), 4);
    QCOMPARE(boxes.shown.size(), 1);

    QTest::mouseClick(f.button("butRet"), Qt::LeftButton);
    QVERIFY(f.window->nt->isVisible());
    QVERIFY(!f.window->nt1->isVisible());
    QVERIFY(f.window->lstCrafts->isEnabled());
}

// Many add-ons spell their headers "[Fltsim.N]" or "[FLTSIM.N]": the view lists them and keeps the
// spelling when it disables one.
void TestFleetPage::variationsViewTakesHeadersInAnyCase()
{
    Fixture f;
    f.fleet.add(QStringLiteral("fs/aircraft/Delta/aircraft.cfg"),
                crlf({"[FLTSIM.0]", "ui_type=delta", "ui_variation=Red", "[Fltsim.1]", "ui_type=delta",
                      "ui_variation=Blue", "[fltsim.2]", "ui_type=delta Float", "ui_variation=Green"}));
    f.enterFleetPage();
    f.openVariations(QStringLiteral("delta"));
    QCOMPARE(f.column("JvgDBGrid3", 1), (QStringList{"Red", "Blue", "Green"}));

    ui::RecordingMessageBoxes boxes;
    f.select("JvgDBGrid3", {"delta Float"});
    QTest::mouseClick(f.button("SpeedButton3"), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 0);
    QCOMPARE(f.column("JvgDBGrid4", 1), QStringList{"Green"});
    const QByteArray file = f.fleet.read(QStringLiteral("fs/aircraft/Delta/aircraft.cfg"));
    for (const char *header : {"[FLTSIM.0]\r\n", "[Fltsim.1]\r\n", "[removed fltsim.0]\r\n"})
        QVERIFY2(file.contains(header), file.constData());
}

void TestFleetPage::leavingThePageEndsTheVariationsView_data()
{
    QTest::addColumn<QString>("page");
    // Another page's header, or the fleet page's own (which rescans).
    for (const char *page : {"pgAircrafts", "pgAbout", "pgSetUp", "pgHelp", "pgGauges", "pgCheck", "pgForce",
                             "pgRcvr", "pgTune"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

// However the user leaves the variations view other than by Return, the fleet page comes back whole:
// the fleet view shown and the aircraft list enabled and working.
void TestFleetPage::leavingThePageEndsTheVariationsView()
{
    QFETCH(QString, page);
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    f.openVariations(QStringLiteral("beta"));
    QVERIFY(!f.window->lstCrafts->isEnabled());

    QTest::mouseClick(f.window->np->header(f.window->findChild<QWidget *>(page)), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!f.window->nt1->isVisible());
    QVERIFY(f.window->lstCrafts->isEnabled());
    if (page != QLatin1String("pgAircrafts"))
        f.enterFleetPage();

    QVERIFY(f.window->nt->isVisible());
    QVERIFY(!f.window->nt1->isVisible());
    QListWidget *list = f.window->lstCrafts;
    QVERIFY(list->isEnabled());
    QListWidgetItem *alpha = list->findItems(QStringLiteral("alpha"), Qt::MatchExactly).value(0);
    QVERIFY(alpha);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(alpha).center());
    QCOMPARE(f.grid("JvgDBGrid1")->currentIndex().siblingAtColumn(0).data().toString(),
             QStringLiteral("alpha"));
}

void TestFleetPage::editedRowStaysInView_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("column");
    QTest::newRow("aircraft name") << QStringLiteral("JvgDBGrid1") << 0;
    QTest::newRow("aircraft folder") << QStringLiteral("JvgDBGrid1") << 3;
    QTest::newRow("variation") << QStringLiteral("JvgDBGrid3") << 1;
}

// A grid sorted by the column edited: the edit sends the row from the top to the bottom of a list longer
// than the grid shows, and the grid follows it there.
void TestFleetPage::editedRowStaysInView()
{
    QFETCH(QString, gridName);
    QFETCH(int, column);
    const QByteArray name = gridName.toLatin1();
    Fixture f;
    QList<Fltsim> liveries;
    for (int i = 0; i < 60; ++i) {
        f.fleet.add(QStringLiteral("fs/aircraft/Plane %1/aircraft.cfg").arg(i, 2, 10, QLatin1Char('0')),
                    threeVariationsCfg("Plane " + QByteArray::number(10 + i), "Maker"));
        liveries.append({"Many", "Livery " + QByteArray::number(10 + i)});
    }
    f.fleet.add(QStringLiteral("fs/aircraft/Many/aircraft.cfg"), aircraftCfg({.fltsims = liveries}));
    f.enterFleetPage();
    if (name == "JvgDBGrid3")
        f.openVariations(QStringLiteral("Many"));
    QTableView *grid = f.grid(name.constData());
    f.clickTitle(name.constData(), column);
    QVERIFY(grid->model()->rowCount() > 50);
    grid->scrollToTop();
    const QString first = grid->model()->index(0, column).data().toString();
    const QString last = QStringLiteral("zz ") + first;

    f.editCell(name.constData(), 0, column, last);

    const int row = grid->model()->rowCount() - 1;
    QCOMPARE(grid->model()->index(row, column).data().toString(), last);
    QCOMPARE(grid->currentIndex().row(), row);
    QVERIFY(grid->selectionModel()->isRowSelected(row, {}));
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
}

// Fifty aircraft disabled at once: the grids learn of the new tables through one reset each, never row by
// row, and the fleet is read once.
void TestFleetPage::bigSelectionRescansOnce()
{
    Fixture f;
    for (int i = 0; i < 50; ++i)
        f.fleet.add(QStringLiteral("fs/aircraft/Plane %1/aircraft.cfg").arg(i),
                    threeVariationsCfg("Plane " + QByteArray::number(i), "Maker"));
    f.enterFleetPage();
    QTableView *grid = f.grid("JvgDBGrid1");
    QAbstractItemModel *table = qobject_cast<QSortFilterProxyModel *>(grid->model())->sourceModel();
    QSignalSpy resets(table, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(table, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(table, &QAbstractItemModel::rowsRemoved);
    f.select("JvgDBGrid1", f.column("JvgDBGrid1", 0).filter(QStringLiteral("Plane ")));
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 50);

    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);

    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraftRemoved")).size(), 51);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(removals.size(), 0);
    QCOMPARE(grid->model()->rowCount(), 3);
}

void TestFleetPage::filterNarrowsBothGrids_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("count");

    QTest::newRow("both grids") << "maker" << QStringList{"Charlie", "alpha", "beta"} << QStringList{"Old"}
                                << "3 of 3 active, 1 of 1 disabled";
    QTest::newRow("every word") << "CHARLIE red" << QStringList{"Charlie"} << QStringList{}
                                << "1 of 3 active, 0 of 1 disabled";
    QTest::newRow("manufacturer") << "maker b" << QStringList{"beta"} << QStringList{}
                                  << "1 of 3 active, 0 of 1 disabled";
    QTest::newRow("nothing") << "zulu" << QStringList{} << QStringList{} << "0 of 3 active, 0 of 1 disabled";
    QTest::newRow("blank") << "   " << QStringList{"Charlie", "alpha", "beta"} << QStringList{"Old"}
                           << "3 active, 1 disabled";
}

// Each keystroke narrows both grids at once; Escape shows every row again.
void TestFleetPage::filterNarrowsBothGrids()
{
    QFETCH(QString, text);
    QFETCH(QStringList, active);
    QFETCH(QStringList, disabled);
    QFETCH(QString, count);
    Fixture f;
    QCOMPARE(f.count(), QStringLiteral("3 active, 1 disabled"));
    f.clickTitle("JvgDBGrid1", 0);
    f.typeFilter(text);
    QCOMPARE(f.sorted("JvgDBGrid1"), active);
    QCOMPARE(f.sorted("JvgDBGrid2"), disabled);
    QCOMPARE(f.count(), count);
    // The sort holds for what is shown.
    QStringList shown = f.column("JvgDBGrid1", 0);
    QCOMPARE(shown, active);

    auto *box = f.window->findChild<QLineEdit *>(QStringLiteral("edFleetFilter"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(f.column("JvgDBGrid1", 0), (QStringList{"Charlie", "alpha", "beta"}));
    QCOMPARE(f.sorted("JvgDBGrid2"), QStringList{"Old"});
    QCOMPARE(f.count(), QStringLiteral("3 active, 1 disabled"));
}

void TestFleetPage::disableMovesOnlyShownRows_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("current"); // made current; selected too when it is in `selected`
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listClick"); // an entry of lstCrafts clicked after filtering
    QTest::addColumn<QStringList>("stayActive");
    QTest::addColumn<int>("shownAfter"); // rows of the active grid after the rescan, filter kept

    QTest::newRow("selection partly hidden") << QStringList{"beta", "Charlie"} << "beta"
                                             << "charlie"
                                             << "" << QStringList{"Alpha", "Beta"} << 0;
    QTest::newRow("selection all hidden") << QStringList{"beta"} << "beta"
                                          << "charlie"
                                          << "" << QStringList{"Alpha", "Beta", "Charlie"} << 1;
    QTest::newRow("current row hidden, none selected") << QStringList{} << "beta"
                                                       << "lph"
                                                       << "" << QStringList{"Alpha", "Beta", "Charlie"} << 1;
    QTest::newRow("list click on a hidden aircraft")
        << QStringList{"Charlie"} << "Charlie"
        << "charlie"
        << "beta" << QStringList{"Alpha", "Beta", "Charlie"} << 1;
    QTest::newRow("list click on a shown aircraft") << QStringList{"beta"} << "beta"
                                                    << "maker"
                                                    << "alpha" << QStringList{"Beta", "Charlie"} << 2;
}

// Rows chosen and then hidden by the filter are not chosen any more: Disable never moves what the user
// cannot see. The rescan after it keeps the filter.
void TestFleetPage::disableMovesOnlyShownRows()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, current);
    QFETCH(QString, text);
    QFETCH(QString, listClick);
    QFETCH(QStringList, stayActive);
    QFETCH(int, shownAfter);
    Fixture f;
    QTableView *grid = f.grid("JvgDBGrid1");
    f.select("JvgDBGrid1", selected);
    const QModelIndex currentIndex = grid->model()->index(f.column("JvgDBGrid1", 0).indexOf(current), 0);
    grid->selectionModel()->setCurrentIndex(
        currentIndex, selected.contains(current) ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                                 : QItemSelectionModel::NoUpdate);
    f.typeFilter(text);
    if (!listClick.isEmpty()) {
        QListWidget *list = f.window->lstCrafts;
        QListWidgetItem *item = list->findItems(listClick, Qt::MatchExactly).first();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);
    QCOMPARE(f.fleet.entries(QStringLiteral("fs/aircraft")), stayActive);
    QCOMPARE(f.window->findChild<QLineEdit *>(QStringLiteral("edFleetFilter"))->text(), text);
    QCOMPARE(grid->model()->rowCount(), shownAfter);
}

// A rescan fills the tables anew: the filter stays and applies to the new rows, and the counts follow.
void TestFleetPage::rescanKeepsTheFilter()
{
    Fixture f;
    f.typeFilter(QStringLiteral("charlie"));
    QCOMPARE(f.count(), QStringLiteral("1 of 3 active, 0 of 1 disabled"));
    f.fleet.add(QStringLiteral("fs/aircraft/Second/aircraft.cfg"), threeVariationsCfg("Charlie Two", "X"));
    f.fleet.add(QStringLiteral("fs/aircraft/Delta/aircraft.cfg"), threeVariationsCfg("Delta", "X"));
    f.fleet.add(QStringLiteral("fs/aircraftRemoved/Charlie Old/aircraft.cfg"),
                threeVariationsCfg("Old", "X"));
    f.enterFleetPage();
    QCOMPARE(f.sorted("JvgDBGrid1"), (QStringList{"Charlie", "Charlie Two"}));
    QCOMPARE(f.sorted("JvgDBGrid2"), QStringList{"Old"}); // found by its folder
    QCOMPARE(f.count(), QStringLiteral("2 of 5 active, 1 of 2 disabled"));
    // An edit that takes a row out of the filter's reach hides it.
    f.editCell("JvgDBGrid1", f.column("JvgDBGrid1", 0).indexOf(QStringLiteral("Charlie Two")), 0,
               QStringLiteral("Echo"));
    QCOMPARE(f.sorted("JvgDBGrid1"), QStringList{"Charlie"});
    QCOMPARE(f.count(), QStringLiteral("1 of 5 active, 1 of 2 disabled"));
    // The row it left was the chosen one; Charlie, now alone in the grid, was not.
    QTest::mouseClick(f.button("SpeedButton4"), Qt::LeftButton);
    QVERIFY(f.fleet.exists(QStringLiteral("fs/aircraft/Charlie")));
}

void TestFleetPage::countsGroupDigits_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("text");
    QTest::newRow("English, filtered")
        << QLocale(QLocale::English, QLocale::UnitedStates) << true << "37 of 5,000";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false << "5,000";
    QTest::newRow("German, filtered") << QLocale(QLocale::German, QLocale::Germany) << true << "37 of 5.000";
}

void TestFleetPage::countsGroupDigits()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, filtered);
    QFETCH(QString, text);
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QCOMPARE(shownCountText(37, 5000, filtered), text);
}

// "... is hidden by the filter" is about the filter as it was: it goes when the filter changes.
void TestFleetPage::hiddenNoteGoesWithTheFilter()
{
    Fixture f;
    f.typeFilter(QStringLiteral("charlie"));
    QListWidget *list = f.window->lstCrafts;
    QListWidgetItem *alpha = list->findItems(QStringLiteral("alpha"), Qt::MatchExactly).first();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(alpha).center());
    QCOMPARE(f.status(), QStringLiteral("alpha is hidden by the filter."));

    QTest::keyClick(f.window->findChild<QLineEdit *>(QStringLiteral("edFleetFilter")), Qt::Key_Escape);
    QCOMPARE(f.status(), QString());
    // Another text in the status bar is not the filter's to take away.
    f.window->showStatus(QStringLiteral("something else"));
    f.typeFilter(QStringLiteral("beta"));
    QCOMPARE(f.status(), QStringLiteral("something else"));
}

// Folders listed in one order, aircraft named in another: the grids and both aircraft lists come up by
// name, letter case and the quotes around a name aside (aircraft of one name by folder), and stay so
// through a rescan until the user sorts.
void TestFleetPage::comesUpInNameOrder()
{
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/A_zulu/aircraft.cfg"), threeVariationsCfg("Zulu", "M")},
         {QStringLiteral("fs/aircraft/B_alpha/aircraft.cfg"), threeVariationsCfg("\"alpha\"", "M")},
         {QStringLiteral("fs/aircraft/F_Mike/aircraft.cfg"), threeVariationsCfg("Mike", "M")},
         {QStringLiteral("fs/aircraft/C_mike/aircraft.cfg"), threeVariationsCfg("mike", "M")},
         {QStringLiteral("fs/aircraftRemoved/D_yankee/aircraft.cfg"), threeVariationsCfg("Yankee", "M")},
         {QStringLiteral("fs/aircraftRemoved/E_bravo/aircraft.cfg"), threeVariationsCfg("bravo", "M")}});
    setRegistrationReader([] { return SimulatorRegistration{}; });
    auto window = hx::test::startWindow(fleet.path(QStringLiteral("fs")));
    hx::test::clickPage(*window, window->pgAircrafts);
    const auto folders = [&window](const char *gridName) {
        const QAbstractItemModel *model = window->findChild<QTableView *>(QLatin1String(gridName))->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 3).data().toString();
        return texts;
    };
    const auto names = [](const QListWidget *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    const QStringList byName = {"alpha", "mike", "Mike", "Zulu"};
    for (int scan = 0; scan < 2; ++scan) {
        QCOMPARE(folders("JvgDBGrid1"), (QStringList{"B_alpha", "C_mike", "F_Mike", "A_zulu"}));
        QCOMPARE(folders("JvgDBGrid2"), (QStringList{"E_bravo", "D_yankee"}));
        QCOMPARE(names(window->lstCrafts), byName);
        hx::test::clickPage(*window, window->pgAircrafts);
    }
    hx::test::clickPage(*window, window->pgRcvr);
    QCOMPARE(names(window->lstForce), byName);

    // A renamed aircraft takes its place in the list by the same rule.
    hx::test::clickPage(*window, window->pgAircrafts);
    QTableView *grid = window->findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
    const QModelIndex zulu = grid->model()->index(3, 0);
    grid->setCurrentIndex(zulu);
    grid->edit(zulu);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(zulu));
    QVERIFY(editor);
    editor->setText(QStringLiteral("Bravo"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(names(window->lstCrafts), (QStringList{"alpha", "Bravo", "mike", "Mike"}));
    QCOMPARE(folders("JvgDBGrid1"), (QStringList{"B_alpha", "A_zulu", "C_mike", "F_Mike"}));
}

void TestFleetPage::cutCellsShowTheirWholeText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("spare"); // pixels the column has beyond what its text needs; -1: far too few
    QTest::addColumn<bool>("whole");
    QTest::newRow("name cut off") << 0 << -1 << true;
    QTest::newRow("name that fits") << 0 << 4 << false;
    // The variation cell's button takes its right end: a text that would fit the cell without it is cut.
    QTest::newRow("variation under its button") << 1 << 4 << true;
    QTest::newRow("variation beside its button") << 1 << 40 << false;
    QTest::newRow("folder cut off") << 3 << -1 << true;
}

// A cell too narrow for its text shows the whole text as its tooltip; any other cell the table's hint.
void TestFleetPage::cutCellsShowTheirWholeText()
{
    QFETCH(int, column);
    QFETCH(int, spare);
    QFETCH(bool, whole);
    Fixture f;
    const QByteArray longName = "Beechcraft Model 18 Twin Beech Expeditor with the Long Range Tanks";
    f.fleet.add(QStringLiteral("fs/aircraft/Beech 18 Expeditor Long Range Tanks Edition/aircraft.cfg"),
                aircraftCfg({.fltsims = {{longName, "Royal Canadian Air Force Expeditor 3N", "Beech"}}}));
    f.enterFleetPage();
    QTableView *grid = f.grid("JvgDBGrid1");
    const int row = f.column("JvgDBGrid1", 0).indexOf(QString::fromLatin1(longName));
    QVERIFY(row >= 0);
    const QModelIndex cell = grid->model()->index(row, column);
    const QString text = cell.data().toString();
    QHeaderView *titles = grid->horizontalHeader();
    titles->setStretchLastSection(false);
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int needed = grid->fontMetrics().horizontalAdvance(text) + margin + 1;
    titles->resizeSection(column, spare < 0 ? needed / 3 : needed + spare);
    QCoreApplication::processEvents();

    QToolTip::hideText();
    const QPoint at = grid->visualRect(cell).center() - QPoint(grid->visualRect(cell).width() / 4, 0);
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), whole ? text : grid->toolTip());
    QToolTip::hideText();
}

// A column the user widened (or narrowed) keeps its width through rescans, also when the fleet changed;
// the columns the user left alone still fit their texts.
void TestFleetPage::widenedColumnsKeepTheirWidths()
{
    Fixture f;
    QTableView *grid = f.grid("JvgDBGrid1");
    QHeaderView *titles = grid->horizontalHeader();
    const int before = titles->sectionSize(0);
    hx::test::dragColumnEdge(titles, 0, 60);
    const int widened = titles->sectionSize(0);
    QVERIFY2(widened > before + 40, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(widened)));

    const int manufacturer = titles->sectionSize(2);
    f.fleet.add(QStringLiteral("fs/aircraft/Delta/aircraft.cfg"),
                threeVariationsCfg("Delta", "A Manufacturer Whose Name Is Much Longer Than The Others"));
    f.enterFleetPage();
    QCOMPARE(titles->sectionSize(0), widened);
    QVERIFY(titles->sectionSize(2) > manufacturer);
    f.clickTitle("JvgDBGrid1", 0);
    f.enterFleetPage();
    QCOMPARE(titles->sectionSize(0), widened);
}

void TestFleetPage::sameNamesStayApart_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("default font") << 0;
    QTest::newRow("14 points") << 14;
}

// Aircraft of one long name, in folders that differ at their ends: the folder column is never cut below
// its floor, and stays in view beside the names, in a window of the size it opens at.
void TestFleetPage::sameNamesStayApart()
{
    QFETCH(int, pointSize);
    Fixture f;
    const QByteArray name = "Douglas DC-3 Dakota Mk III of the Royal Air Force Transport Command";
    for (const char *folder :
         {"Douglas_DC3_Dakota_RAF_Transport_0041", "Douglas_DC3_Dakota_RAF_Transport_0042"})
        f.fleet.add(QStringLiteral("fs/aircraft/%1/aircraft.cfg").arg(QLatin1String(folder)),
                    aircraftCfg({.fltsims = {{name, "Silver and Olive Drab Camouflage Scheme", "Douglas"}}}));
    if (pointSize > 0) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pointSize);
        hx::test::chooseFont(*f.window, font);
        setFontChooser({});
    }
    f.enterFleetPage();
    QTableView *grid = f.grid("JvgDBGrid1");
    QHeaderView *titles = grid->horizontalHeader();
    const int floor = 16 * grid->fontMetrics().averageCharWidth();
    QTRY_VERIFY2(titles->sectionSize(3) >= floor,
                 qPrintable(QStringLiteral("%1 < %2").arg(titles->sectionSize(3)).arg(floor)));
    QVERIFY2(titles->sectionViewportPosition(3) + floor <= grid->viewport()->width(),
             qPrintable(QStringLiteral("folder column at %1 of %2")
                            .arg(titles->sectionViewportPosition(3))
                            .arg(grid->viewport()->width())));
    QVERIFY(titles->sectionSize(0) >= 10 * grid->fontMetrics().averageCharWidth());
}

QTEST_MAIN(TestFleetPage)
#include "tst_fleetpage.moc"
