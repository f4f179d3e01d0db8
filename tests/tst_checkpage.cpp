// SPDX-License-Identifier: GPL-3.0-or-later

// The "Fleet Check" page as a user drives it: the findings of a small fleet, their order and filters,
// the counts, the way into an aircraft's variations and the Repair button.
#include "support/GuiTestWindow.h"
#include "support/TestFleet.h"

#include "gui/check/CheckPage.h"
#include "gui/check/FindingsModel.h"
#include "gui/fleet/CatalogueModel.h"
#include "gui/fleet/VariationsPage.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/fs/FaultHook.h"
#include "platform/SimulatorRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace hx;
using hx::test::aircraftCfg;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::Fltsim;
using hx::test::TestFleet;

namespace {

// The folders and the flight model an aircraft's sections name when they leave model=, texture=, panel=
// and sound= empty and say sim=<folder>.
QList<FixtureFile> wholeAircraft(const QString &folder, const QByteArray &cfg)
{
    const QString at = QStringLiteral("fs/aircraft/") + folder + QLatin1Char('/');
    return {{at + QStringLiteral("aircraft.cfg"), cfg},
            {at + QStringLiteral("model/")},
            {at + QStringLiteral("texture/")},
            {at + QStringLiteral("panel/")},
            {at + QStringLiteral("sound/")},
            {at + folder.toLower() + QStringLiteral(".air"), "air"}};
}

Fltsim variation(const QByteArray &type, const QByteArray &title, const QByteArray &folder,
                 QList<QByteArray> more = {})
{
    more.prepend("sim=" + folder.toLower());
    more.prepend("title=" + title);
    return {type, {}, {}, more};
}

// Alpha: a livery without its texture folder, and a title Charlie has too. Bravo: [fltsim.2] after a gap.
// Charlie ("Café Cub", stored in Windows-1252): the title Alpha has, and no panel folder. The disabled
// aircraft's defects are not the simulator's business.
QList<FixtureFile> defectiveFleet()
{
    QList<FixtureFile> files;
    files << wholeAircraft(
        QStringLiteral("Alpha"),
        aircraftCfg({.fltsims = {variation("Alpha", "Shared Title", "Alpha"),
                                 variation("Alpha", "Alpha Blue", "Alpha", {"texture=blue"})}}));
    files << wholeAircraft(QStringLiteral("Bravo"),
                           crlf({"[fltsim.0]", "ui_type=Bravo", "title=Bravo One", "sim=bravo", "[fltsim.2]",
                                 "ui_type=Bravo", "title=Bravo Two", "sim=bravo"}));
    QList<FixtureFile> charlie =
        wholeAircraft(QStringLiteral("Charlie"),
                      aircraftCfg({.fltsims = {variation("Caf\xe9 Cub", "shared title ", "Charlie")}}));
    charlie.removeIf([](const FixtureFile &file) { return file.path.endsWith(QLatin1String("/panel/")); });
    files << charlie;
    files << FixtureFile{QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"),
                         crlf({"[fltsim.1]", "ui_type=Old"})};
    return files;
}

struct Fixture
{
    explicit Fixture(const QList<FixtureFile> &files = defectiveFleet()) : fleet(files)
    {
        setRegistrationReader([] { return SimulatorRegistration{}; });
        window = hx::test::startWindow(fleet.path(QStringLiteral("fs")));
        enterPage();
    }

    void enterPage() const { hx::test::clickPage(*window, window->pgCheck); }

    template <typename T> T *find(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QTableView *table() const { return find<QTableView>("tblFindings"); }
    QPushButton *repair() const { return find<QPushButton>("btnRepair"); }

    // The rows as shown, each "kind folder section", top to bottom.
    QStringList rows() const
    {
        QStringList out;
        const QAbstractItemModel *model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            out << QStringList{model->index(row, FindingsModel::KindColumn).data().toString(),
                               model->index(row, FindingsModel::FolderColumn).data().toString(),
                               model->index(row, FindingsModel::SectionColumn).data().toString()}
                       .join(QLatin1Char(' '));
        }
        return out;
    }
    QStringList column(int column) const
    {
        QStringList out;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            out << table()->model()->index(row, column).data().toString();
        return out;
    }

    void clickTitle(int column) const
    {
        QHeaderView *titles = table()->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    }

    void choose(const char *comboName, const QString &text) const
    {
        QComboBox *combo = find<QComboBox>(comboName);
        const int at = combo->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        combo->setCurrentIndex(at);
    }

    QString status() const { return window->sb->currentMessage(); }

    // A double-click on the table's row `row` (as shown), as a mouse sends it: the first click, then the
    // second one as a double-click.
    void doubleClick(int row) const
    {
        QTableView *findings = table();
        const QRect cell = findings->visualRect(findings->model()->index(row, FindingsModel::DetailColumn));
        QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(findings->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }

    int backups(const QString &folder) const
    {
        return int(
            fleet.entries(QStringLiteral("fs/aircraft/") + folder).filter(QStringLiteral(".hxb.")).size());
    }

    TestFleet fleet;
    std::unique_ptr<MainFrm> window;
};

const QStringList kAllFindings = {"duplicate-title Alpha fltsim.0", "duplicate-title Charlie fltsim.0",
                                  "missing-panel Charlie fltsim.0", "missing-texture Alpha fltsim.1",
                                  "numbering-gap Bravo fltsim.2"};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestCheckPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheFindings();
    void sortsAsAUserReads();
    void filters_data();
    void filters();
    void doubleClickOpensTheVariations_data();
    void doubleClickOpensTheVariations();
    void duplicateTitleIsMendedInTheVariations();
    void repairConfirmsFirst();
    void failedRepairIsReported();
    void repairNeedsSomethingToRepair_data();
    void repairNeedsSomethingToRepair();
    void longConfirmationScrolls();
    void followsThePickedFont();
    void columnsFitTheirTexts();
    void checksTheInstallationInTheBox();
    void missingAircraftFolderOpensSetUp();
};

// Every finding of the active aircraft, one row each, errors first; the aircraft's name decoded as the
// fleet grid decodes it; the counts in the status bar.
void TestCheckPage::listsTheFindings()
{
    Fixture f;
    QCOMPARE(f.window->np->activePage(), f.window->pgCheck);
    QVERIFY(f.window->ntCheck->isVisible() && f.window->ntCheck->isEnabled());
    QCOMPARE(sorted(f.rows()), kAllFindings);
    QCOMPARE(f.column(FindingsModel::SeverityColumn),
             (QStringList{"error", "error", "error", "error", "warning"}));
    const int charlie = f.column(FindingsModel::FolderColumn).indexOf(QStringLiteral("Charlie"));
    QCOMPARE(f.table()->model()->index(charlie, FindingsModel::AircraftColumn).data().toString(),
             QStringLiteral("Caf\u00e9 Cub"));
    const int texture = f.column(FindingsModel::KindColumn).indexOf(QStringLiteral("missing-texture"));
    QVERIFY(f.table()
                ->model()
                ->index(texture, FindingsModel::DetailColumn)
                .data()
                .toString()
                .contains(QLatin1String("texture.blue")));
    QVERIFY2(f.status().startsWith(QLatin1String("4 errors, 1 warning in 3 aircraft")),
             qPrintable(f.status()));
    QVERIFY(f.repair()->isEnabled());
    // The bar shows a check at work; once it is done, the bar is empty again.
    const QProgressBar *bar = f.find<QProgressBar>("prgrsCheck");
    QCOMPARE(bar->value(), bar->minimum());

    // The check read the files and wrote none; a second look finds the same.
    const QByteArray before = hx::test::treeDigest(f.fleet.root());
    QTest::mouseClick(f.find<QPushButton>("btnCheck"), Qt::LeftButton);
    QCOMPARE(sorted(f.rows()), kAllFindings);
    QCOMPARE(hx::test::treeDigest(f.fleet.root()), before);
}

// A title click sorts by that column, again the other way; folders without regard to letter case and
// section numbers by their value.
void TestCheckPage::sortsAsAUserReads()
{
    Fixture f(
        wholeAircraft(QStringLiteral("Alpha"), aircraftCfg({.fltsims = {variation("A", "One", "Alpha")}})));
    FindingsModel *model = qobject_cast<FindingsModel *>(
        qobject_cast<QSortFilterProxyModel *>(f.table()->model())->sourceModel());
    QVERIFY(model);
    using check::Kind;
    model->setFindings({{Kind::MissingTexture, QStringLiteral("bravo"), "fltsim.10", "B", {}},
                        {Kind::NoVariations, QStringLiteral("Alpha"), {}, {}, {}},
                        {Kind::MissingModel, QStringLiteral("Charlie"), "FLTSIM.2", "C", {}},
                        {Kind::NumberingGap, QStringLiteral("bravo"), "fltsim.9", "B", {}}});
    // Errors first, in the check's order within each severity.
    QCOMPARE(f.column(FindingsModel::FolderColumn), (QStringList{"bravo", "Charlie", "bravo", "Alpha"}));

    f.clickTitle(FindingsModel::FolderColumn);
    QCOMPARE(f.column(FindingsModel::FolderColumn), (QStringList{"Alpha", "bravo", "bravo", "Charlie"}));
    f.clickTitle(FindingsModel::FolderColumn);
    QCOMPARE(f.column(FindingsModel::FolderColumn), (QStringList{"Charlie", "bravo", "bravo", "Alpha"}));
    f.clickTitle(FindingsModel::SectionColumn);
    QCOMPARE(f.column(FindingsModel::SectionColumn), (QStringList{"", "FLTSIM.2", "fltsim.9", "fltsim.10"}));
    f.clickTitle(FindingsModel::KindColumn);
    QCOMPARE(f.column(FindingsModel::KindColumn),
             (QStringList{"missing-model", "missing-texture", "no-variations", "numbering-gap"}));
}

void TestCheckPage::filters_data()
{
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("everything") << "All severities"
                                << "All kinds" << kAllFindings;
    QTest::newRow("warnings") << "Warnings"
                              << "All kinds" << QStringList{"missing-panel Charlie fltsim.0"};
    QStringList errors = kAllFindings;
    errors.removeAll(QStringLiteral("missing-panel Charlie fltsim.0"));
    QTest::newRow("errors") << "Errors"
                            << "All kinds" << errors;
    QTest::newRow("one kind") << "All severities"
                              << "duplicate-title" << kAllFindings.filter(QStringLiteral("duplicate-title"));
    QTest::newRow("a kind of the other severity") << "Warnings"
                                                  << "numbering-gap" << QStringList{};
}

// The two filters together; the status bar says how many of the findings they let through.
void TestCheckPage::filters()
{
    QFETCH(QString, severity);
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    Fixture f;
    f.choose("cbSeverity", severity);
    f.choose("cbKind", kind);
    QCOMPARE(sorted(f.rows()), shown);
    QVERIFY2(f.status().startsWith(QLatin1String("4 errors, 1 warning in 3 aircraft")),
             qPrintable(f.status()));
    const bool filtering = shown.size() != kAllFindings.size();
    QCOMPARE(f.status().contains(QStringLiteral("Shown: %1 of 5 findings.").arg(shown.size())), filtering);

    // The filters stay through a new check.
    QTest::mouseClick(f.find<QPushButton>("btnCheck"), Qt::LeftButton);
    QCOMPARE(sorted(f.rows()), shown);
}

void TestCheckPage::doubleClickOpensTheVariations_data()
{
    QTest::addColumn<QString>("finding"); // "kind folder section" as the table shows it
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title"); // the title of the variation selected; empty: none is

    QTest::newRow("a duplicate title") << "duplicate-title Charlie fltsim.0"
                                       << "Caf\u00e9 Cub"
                                       << "shared title";
    QTest::newRow("a missing texture, the second variation") << "missing-texture Alpha fltsim.1"
                                                             << "Alpha"
                                                             << "Alpha Blue";
    // The section after a gap is one the simulator never reads: the view does not list it.
    QTest::newRow("a section after a gap") << "numbering-gap Bravo fltsim.2"
                                           << "Bravo"
                                           << "";
}

// A double-click takes the user to the fleet page, on the variations of the aircraft of that finding, with
// the finding's variation selected and its title cell current.
void TestCheckPage::doubleClickOpensTheVariations()
{
    QFETCH(QString, finding);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    Fixture f;
    const int row = f.rows().indexOf(finding);
    QVERIFY(row >= 0);
    f.doubleClick(row);

    QCOMPARE(f.window->np->activePage(), f.window->pgAircrafts);
    QVERIFY(f.window->nt1->isVisible());
    QVERIFY(!f.window->nt->isVisible());
    QVERIFY(!f.window->ntCheck->isVisible());
    auto *variations = f.window->findChild<VariationsPage *>();
    QVERIFY(variations);
    QCOMPARE(variations->aircraft(), finding.section(QLatin1Char(' '), 1, 1));
    QCOMPARE(f.window->nt1->windowTitle(), caption);
    QTableView *grid = f.find<QTableView>("JvgDBGrid3");
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    if (title.isEmpty()) {
        QVERIFY(selected.isEmpty());
        QCOMPARE(f.status(), QStringLiteral("The active variations listed hold no section [fltsim.2]."));
        return;
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(grid->currentIndex().row(), selected.first().row());
    QCOMPARE(grid->currentIndex().column(), int(CatalogueModel::TitleColumn));
    QCOMPARE(grid->model()->headerData(CatalogueModel::TitleColumn, Qt::Horizontal).toString(),
             QStringLiteral("title"));
    QCOMPARE(grid->currentIndex().data().toString(), title);
}

// The way the check's help points: the duplicate title is renamed where the double-click leads, typed
// into its cell as into any other; one backup, and the next check finds no duplicate.
void TestCheckPage::duplicateTitleIsMendedInTheVariations()
{
    Fixture f;
    f.doubleClick(f.rows().indexOf(QStringLiteral("duplicate-title Charlie fltsim.0")));
    QTableView *grid = f.find<QTableView>("JvgDBGrid3");
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    editor->setText(QStringLiteral("Caf\u00e9 Cub Green"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!grid->indexWidget(grid->currentIndex()));
    QCoreApplication::processEvents();

    QVERIFY(f.fleet.read(QStringLiteral("fs/aircraft/Charlie/aircraft.cfg"))
                .contains("title=Caf\xe9 Cub Green\r\n"));
    QCOMPARE(f.backups(QStringLiteral("Charlie")), 1);
    QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Caf\u00e9 Cub Green"));
    f.enterPage();
    QVERIFY(f.rows().filter(QStringLiteral("duplicate-title")).isEmpty());
}

// Repair lists every change and asks; declining changes nothing, accepting repairs each file with one
// backup, and the check that follows no longer finds what was repaired.
void TestCheckPage::repairConfirmsFirst()
{
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    const QByteArray before = hx::test::treeDigest(f.fleet.root());
    boxes.answers = {QMessageBox::No};
    QTest::mouseClick(f.repair(), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    const ui::MessageRequest question = boxes.shown.first();
    QCOMPARE(question.kind, ui::MessageKind::Question);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    const QStringList changes = question.details.split(QLatin1Char('\n'));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.filter(QStringLiteral("Bravo")).size(), 1);
    QCOMPARE(changes.filter(QStringLiteral("Alpha [fltsim.1]")).size(), 1);
    QCOMPARE(hx::test::treeDigest(f.fleet.root()), before);
    QCOMPARE(sorted(f.rows()), kAllFindings);

    boxes.answers = {QMessageBox::Yes};
    QTest::mouseClick(f.repair(), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 2); // the question; no failure to report
    QCOMPARE(f.backups(QStringLiteral("Alpha")), 1);
    QCOMPARE(f.backups(QStringLiteral("Bravo")), 1);
    QCOMPARE(f.backups(QStringLiteral("Charlie")), 0);
    const QByteArray bravo = f.fleet.read(QStringLiteral("fs/aircraft/Bravo/aircraft.cfg"));
    QVERIFY(bravo.contains("[fltsim.1]\r\nui_type=Bravo\r\ntitle=Bravo Two\r\n"));
    QVERIFY(f.fleet.read(QStringLiteral("fs/aircraft/Alpha/aircraft.cfg")).contains("[removed fltsim."));
    QCOMPARE(sorted(f.rows()),
             sorted(kAllFindings.filter(QStringLiteral("Charlie")) << "duplicate-title Alpha fltsim.0"));
    QVERIFY2(f.status().contains(QLatin1String("Repaired 2 aircraft.cfg files.")), qPrintable(f.status()));
    QVERIFY(f.status().contains(QLatin1String("2 errors, 1 warning in 2 aircraft")));
    QVERIFY(!f.repair()->isEnabled());
}

// An aircraft.cfg that cannot be saved is named in the error report, the others are repaired, and the
// check that follows still lists what was not repaired.
void TestCheckPage::failedRepairIsReported()
{
    Fixture f;
    ui::RecordingMessageBoxes boxes;
    boxes.answers = {QMessageBox::Yes};
    fs::setFaultHook([](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Commit && path.contains(QLatin1String("/Bravo/"));
    });
    const auto noFaults = qScopeGuard([] { fs::setFaultHook({}); });
    QTest::mouseClick(f.repair(), Qt::LeftButton);
    fs::setFaultHook({});

    QCOMPARE(boxes.shown.size(), 2);
    const ui::MessageRequest report = boxes.shown.at(1);
    QCOMPARE(report.kind, ui::MessageKind::Error);
    QVERIFY2(report.text.contains(QLatin1String("Not repaired: Bravo")), qPrintable(report.text));
    QVERIFY(!report.text.contains(QLatin1String("Alpha")));
    QCOMPARE(f.backups(QStringLiteral("Alpha")), 1);
    QCOMPARE(f.backups(QStringLiteral("Bravo")), 0);
    QVERIFY(f.rows().contains(QStringLiteral("numbering-gap Bravo fltsim.2")));
    QVERIFY(!f.rows().contains(QStringLiteral("missing-texture Alpha fltsim.1")));
}

void TestCheckPage::repairNeedsSomethingToRepair_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<int>("findings");
    QTest::addColumn<bool>("repairable");

    const auto cfg = [](QList<Fltsim> fltsims) { return aircraftCfg({.fltsims = fltsims}); };
    QTest::newRow("no findings") << wholeAircraft(
                                        QStringLiteral("Alpha"),
                                        cfg({variation("A", "One", "Alpha"), variation("A", "Two", "Alpha")}))
                                 << 0 << false;
    QTest::newRow("only a duplicate title")
        << wholeAircraft(QStringLiteral("Alpha"),
                         cfg({variation("A", "One", "Alpha"), variation("A", "one", "Alpha")}))
        << 2 << false;
    QTest::newRow("the last variation without its texture")
        << wholeAircraft(QStringLiteral("Alpha"), cfg({variation("A", "One", "Alpha", {"texture=gone"})}))
        << 1 << false;
    QTest::newRow("one of two variations without its model")
        << wholeAircraft(QStringLiteral("Alpha"), cfg({variation("A", "One", "Alpha"),
                                                       variation("A", "Two", "Alpha", {"model=gone"})}))
        << 1 << true;
}

// The button is enabled only when the repair would change a file; a fleet without findings says so.
void TestCheckPage::repairNeedsSomethingToRepair()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(int, findings);
    QFETCH(bool, repairable);
    Fixture f(files);
    QCOMPARE(f.table()->model()->rowCount(), findings);
    QCOMPARE(f.repair()->isEnabled(), repairable);
    if (findings == 0)
        QVERIFY2(f.status().startsWith(QLatin1String("No findings")), qPrintable(f.status()));
}

// A confirmation of hundreds of changes shows them all in a list that scrolls, and the box stays smaller
// than the screen.
void TestCheckPage::longConfirmationScrolls()
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("Aircraft %1 [fltsim.%1]: disable the variation").arg(i);
    QPlainTextEdit *list = nullptr;
    int boxHeight = 0;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        list = box->findChild<QPlainTextEdit *>(QStringLiteral("messageDetails"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        boxHeight = box->height();
        qobject_cast<QMessageBox *>(box)->done(QMessageBox::No);
    });
    const auto answer = ui::messageBoxes().show(
        nullptr, {ui::MessageKind::Question, QStringLiteral("Hangarix"), QStringLiteral("Repair?"),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, lines.join(QLatin1Char('\n'))});
    QCOMPARE(answer, QMessageBox::No);
    QVERIFY(list);
    QVERIFY(boxHeight > 0 && boxHeight < 600);
}

// The font picked on the setup page is the table's too, its rows as high as the font needs.
void TestCheckPage::followsThePickedFont()
{
    Fixture f;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    hx::test::chooseFont(*f.window, font);
    setFontChooser({});
    f.enterPage();
    QCOMPARE(f.table()->font().pointSize(), 14);
    QVERIFY(f.table()->rowHeight(0) > f.table()->fontMetrics().height());
}

// Wide enough, the table shows every text whole, folder and detail too; narrowed, the folder keeps its
// floor and a detail cut off shows whole as its tooltip.
void TestCheckPage::columnsFitTheirTexts()
{
    const QString folder = QStringLiteral("Lockheed_L1049_Super_Constellation_TWA_0041");
    Fixture f(wholeAircraft(folder, crlf({"[fltsim.0]", "ui_type=Lockheed L-1049G Super Constellation",
                                          "title=Connie One", "sim=" + folder.toLower().toLatin1(),
                                          "texture=Trans World Airlines 1955 Jetstream Livery"})));
    QTableView *table = f.table();
    QHeaderView *titles = table->horizontalHeader();
    f.window->resize(1900, 700);
    QCoreApplication::processEvents();
    QVERIFY(table->model()->rowCount() > 0);
    for (int column = 0; column < FindingsModel::ColumnCount; ++column) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const int needed = table->sizeHintForIndex(table->model()->index(row, column)).width();
            QTRY_VERIFY2(titles->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("column %1: %2 < %3")
                                        .arg(column)
                                        .arg(titles->sectionSize(column))
                                        .arg(needed)));
        }
    }

    f.window->resize(700, 600);
    QCoreApplication::processEvents();
    const int floor = 16 * table->fontMetrics().averageCharWidth();
    QTRY_VERIFY(titles->sectionSize(FindingsModel::FolderColumn) >= floor);
    const int texture = f.column(FindingsModel::KindColumn).indexOf(QStringLiteral("missing-texture"));
    QVERIFY(texture >= 0);
    const QModelIndex detail = table->model()->index(texture, FindingsModel::DetailColumn);
    table->scrollTo(detail);
    const QRect cell = table->visualRect(detail);
    QVERIFY2(titles->sectionSize(FindingsModel::DetailColumn) < table->sizeHintForIndex(detail).width(),
             "the detail fits: nothing to show in a tooltip");
    const QPoint at(qMax(cell.left(), 0) + 10, cell.center().y());
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(table->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), detail.data().toString());
    QToolTip::hideText();
}

// The directory box names another installation than the fleet tables were read from: the check looks at
// that one, and the tables are read from it too, so that a double-click lands in the fleet checked.
void TestCheckPage::checksTheInstallationInTheBox()
{
    QList<FixtureFile> files = defectiveFleet();
    files << FixtureFile{QStringLiteral("other/aircraft/Zulu/")};
    Fixture f(files);
    f.window->edFSDir->setText(f.fleet.path(QStringLiteral("other")));
    f.enterPage();
    QCOMPARE(f.rows(), QStringList{"no-variations Zulu "});
    QCOMPARE(f.window->fleetPaths().simulatorFolder, f.fleet.path(QStringLiteral("other/")));
}

// Without an aircraft folder there is nothing to check: the setup page says what is missing.
void TestCheckPage::missingAircraftFolderOpensSetUp()
{
    Fixture f;
    QVERIFY(QDir(f.fleet.path(QStringLiteral("fs/aircraft"))).removeRecursively());
    f.enterPage();
    QCOMPARE(f.window->np->activePage(), f.window->pgSetUp);
    QCOMPARE(f.table()->model()->rowCount(), 0);
    QVERIFY(!f.repair()->isEnabled());
}

QTEST_MAIN(TestCheckPage)
#include "tst_checkpage.moc"
