// SPDX-License-Identifier: GPL-3.0-or-later

// The fleet's operations in the core: moving aircraft, editing their attributes, and their variations.
#include "support/Corpus.h"
#include "support/TestFleet.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/AircraftMoves.h"
#include "core/fleet/AliasDependants.h"
#include "core/fleet/AttributeEdit.h"
#include "core/fleet/FolderAlias.h"
#include "core/fleet/Variations.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace hx;
using hx::test::crlf;
using hx::test::FixtureFile;
using hx::test::TestFleet;

// Lets a list of fixture files serve as a data column: aliasDependants declares one with addColumn
// and reads it back with QFETCH, and both pass values through Qt's meta-type system. The macro
// specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(QList<hx::test::FixtureFile>)

namespace {

// The folder name handed to the core operations. Sim spells the same name out in its fixture path,
// in file() and in backups(), so a change here has to be made there as well.
const QString kFolder = QStringLiteral("Plane");

// A simulator folder with one active aircraft "Plane" whose aircraft.cfg holds `lines`.
struct Sim
{
    // The aircraft.cfg is written with the line ends of the simulator's files through crlf(). The
    // second fixture path ends in a slash and has no content: it makes an empty aircraftRemoved
    // folder, which folderNames later expects to find beside aircraft.
    explicit Sim(const QList<QByteArray> &lines)
        : fleet({{QStringLiteral("fs/aircraft/Plane/aircraft.cfg"), crlf(lines)},
                 {QStringLiteral("fs/aircraftRemoved/")}})
    {}

    // Worked out again at each call from the fixture's "fs" folder, so the tests hold no paths of
    // their own that could go stale.
    FleetPaths paths() const { return FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))); }
    QString file() const { return QStringLiteral("fs/aircraft/Plane/aircraft.cfg"); }
    // The section headers of aircraft.cfg as it is on disk, the prolog left out.
    QStringList sections() const
    {
        // Position 0 of sectionList() is the prolog, even when the file holds none. As it is left
        // out here, an index in this list is one less than the section's place in the file:
        // General is first in this list for a file of variationFile(), but its place is 1.
        QStringList names;
        for (const QByteArray &name : AircraftConfig::readWithoutProlog(fleet.path(file())).sectionList()) {
            if (name != "Hangarix Prolog")
                names << QString::fromLatin1(name);
        }
        return names;
    }
    // Reads the file from disk at each call, so it shows what was saved and not what an operation
    // holds in memory. The section is found by name in any letter case; attributeEdits relies on
    // this when it asks for fltsim.1 and the file says [FLTSIM.1]. Where two sections share a name
    // this cannot tell them apart, and variationCellEdit reads by place instead.
    QByteArray value(const QByteArray &section, const QByteArray &key) const
    {
        return AircraftConfig::readWithoutProlog(fleet.path(file())).readValue(section, key);
    }
    // Counts whatever lies in the aircraft's folder and takes one off for aircraft.cfg. Any
    // further file in the folder would count as a backup, and without aircraft.cfg the result is
    // one too low (-1 for an empty folder), which is why missingFileWritesNothing looks at the
    // entries themselves.
    int backups() const { return int(fleet.entries(QStringLiteral("fs/aircraft/Plane")).count() - 1); }

    // The fixture tree on disk. Tests also use it directly, to add further folders, to read raw
    // bytes and to take digests of the whole tree.
    TestFleet fleet;
};

// A file of variation sections, each named as given and holding ui_variation = its own original name, so
// that every section can be followed through renames.
QList<QByteArray> variationFile(const QStringList &names)
{
    // General comes first so that it takes place 1 after the prolog. The name at index i of
    // `names` then has place 2 + i, the number the data tables use: in {"fltsim.0", "fltsim.1",
    // "fltsim.3"} the section fltsim.1 has place 3.
    QList<QByteArray> lines = {"[General]", "performance=fast"};
    for (const QString &name : names)
        lines << "[" + name.toLatin1() + "]"
              << "ui_type=Plane"
              << "ui_variation=" + name.toLatin1();
    return lines;
}

// Section names after an operation, each with the original name it started as: "new<-old".
QStringList followed(const Sim &sim)
{
    // The header is taken from the file as it stands now, the ui_variation still tells the header
    // it had before. A section [fltsim.0] that holds ui_variation=fltsim.1 gives
    // "fltsim.0<-fltsim.1". The value is looked up by name, so this works only while no two
    // headers are alike apart from letter case, as in the results moveVariations expects.
    QStringList out;
    for (const QString &name : sim.sections()) {
        // General is no variation and holds no ui_variation to follow.
        if (name != QLatin1String("General"))
            out << name + QStringLiteral("<-") +
                       QString::fromLatin1(sim.value(name.toLatin1(), "ui_variation"));
    }
    return out;
}

// Turns places in the file into row numbers of a table, since disable() and enable() take rows.
// With variations at places 2, 3 and 4, the places {2, 4} give the rows {0, 2}. A place with no
// row in the table adds nothing and raises no error, so a wrong place in a data row shows only as
// a shorter selection.
QList<int> rowsWithSections(const CatalogueTable<VariationRow> &table, const QList<int> &sections)
{
    QList<int> rows;
    for (const int section : sections) {
        for (int i = 0; i < table.size(); ++i) {
            if (table.at(i).section == section)
                rows << i;
        }
    }
    return rows;
}

// The ui_variation texts of a table in row order. In files of variationFile() that text equals the
// section's header, so the result can be compared with a list of headers.
QStringList variationTexts(const CatalogueTable<VariationRow> &table)
{
    QStringList texts;
    for (const VariationRow &row : table.rows())
        texts << QString::fromLatin1(row.variation);
    return texts;
}

} // namespace

// Tests the core's edits on real files in a fixture tree. A slot ending in _data fills the table
// of rows for the slot of the same name, which Qt Test then runs once per row. A test builds its
// own tree, calls the operation and checks three things where they apply: the outcome and its
// message, the bytes and names left on disk, and the catalogue tables held in memory. Refusals and
// faults are checked against a digest or the bytes taken beforehand, so that a partial change
// shows.
class TestFleetEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a failed QCOMPARE
    // or QVERIFY has left the function early. Without it a fault hook set by one test would go on
    // failing file operations in the next.
    void cleanup() { fs::setFaultHook({}); }
    void variationsListed_data();
    void variationsListed();
    void corpusVariations();
    void moveVariations_data();
    void moveVariations();
    void variationCellEdit();
    void quoteRule_data();
    void quoteRule();
    void quotedAndTitleEdits_data();
    void quotedAndTitleEdits();
    void fieldNames_data();
    void fieldNames();
    void attributeEdits_data();
    void attributeEdits();
    void successiveEditsAddBackups();
    void missingFileWritesNothing();
    void folderNames_data();
    void folderNames();
    void folderRenameNamesakes_data();
    void folderRenameNamesakes();
    void folderRename();
    void moves();
    void moveRefusals_data();
    void moveRefusals();
    void linkedFolderMoves_data();
    void linkedFolderMoves();
    void moveFaults_data();
    void moveFaults();
    void aliasDependants_data();
    void aliasDependants();
    void aliasTexts_data();
    void aliasTexts();
    void editFaults_data();
    void editFaults();
};

// The expected lists are what one pass through the file gives: an active section is listed when
// its number is the next one wanted, starting from 0, while disabled sections are listed whatever
// their number.
void TestFleetEdit::variationsListed_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("disabled");

    // After 0 and 1 the next number wanted is 2. No section has it, so fltsim.3 appears in neither
    // list, though it stays in the file.
    QTest::newRow("a gap ends the run") << QStringList{"fltsim.0", "fltsim.1", "fltsim.3"}
                                        << QStringList{"fltsim.0", "fltsim.1"} << QStringList{};
    // When fltsim.1 is met, 0 is still wanted and the section is passed over. fltsim.0 is then
    // taken, but no fltsim.1 follows it, so the run has one member.
    QTest::newRow("file order counts")
        << QStringList{"fltsim.1", "fltsim.0"} << QStringList{"fltsim.0"} << QStringList{};
    // The disabled rows keep the order of the file, 4 before 0; they are not sorted and need no
    // unbroken run.
    QTest::newRow("disabled at any number")
        << QStringList{"removed fltsim.4", "fltsim.0", "removed fltsim.0"} << QStringList{"fltsim.0"}
        << QStringList{"removed fltsim.4", "removed fltsim.0"};
    // The simulator reads headers in any letter case; mixed spellings make one family and one run.
    QTest::newRow("families in any letter case")
        << QStringList{"FLTSIM.0", "Fltsim.1", "REMOVED FLTSIM.0", "fltsim.2", "Removed Fltsim.4"}
        << QStringList{"FLTSIM.0", "Fltsim.1", "fltsim.2"}
        << QStringList{"REMOVED FLTSIM.0", "Removed Fltsim.4"};
    // FLTSIM.0 is met when 1 is wanted and does not end the run: Fltsim.1 after it is still
    // listed.
    QTest::newRow("a number met again in other letters is passed over")
        << QStringList{"fltsim.0", "FLTSIM.0", "Fltsim.1"} << QStringList{"fltsim.0", "Fltsim.1"}
        << QStringList{};
}

// Opens the catalogue of one aircraft and compares both tables. The last check ties the first row
// to its place in the file: in the row "file order counts" fltsim.0 stands at index 1 of the
// names, so its section must be 2 + 1 = 3.
void TestFleetEdit::variationsListed()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, active);
    QFETCH(QStringList, disabled);
    Sim sim(variationFile(names));
    FleetCatalogue catalogue;
    QCOMPARE(variations::open(sim.paths(), kFolder, catalogue).kind, Outcome::Done);
    QCOMPARE(variationTexts(catalogue.vars), active);
    QCOMPARE(variationTexts(catalogue.rmVars), disabled);
    // Rows know their section's place: the prolog is 0, General 1.
    if (!catalogue.vars.isEmpty())
        QCOMPARE(catalogue.vars.at(0).section, 2 + names.indexOf(active.first()));
}

// Real add-ons spell their headers "[fltsim.N]", "[Fltsim.N]" or "[FLTSIM.N]": every one lists its
// variations, and a variation disabled and enabled again comes back under its own header.
void TestFleetEdit::corpusVariations()
{
    // The corpus is optional, so a machine without it reports a skipped test and not a failed one.
    // QSKIP also leaves the function.
    if (!test::corpusPresent())
        QSKIP("the corpus of real aircraft.cfg files is not present");
    // Finds a [fltsim.0] header at the start of any line, in any letter case and with blanks
    // before it. Files without one have no run to list and are passed over. It is static so that
    // the pattern is compiled once for the whole corpus.
    static const QRegularExpression firstVariation(QStringLiteral("^\\s*\\[fltsim\\.0\\]"),
                                                   QRegularExpression::CaseInsensitiveOption |
                                                       QRegularExpression::MultilineOption);
    // Counts the files whose variations were listed, not those that went through the round trip
    // further down, since the count goes up before the round trip's conditions are looked at.
    int files = 0;
    for (const test::CorpusFile &corpusFile : test::corpusConfigs()) {
        const QString &source = corpusFile.path;
        // A corpus file that is there but could not be read fails the test; passing over it would
        // hide it.
        QVERIFY(corpusFile.readable);
        const QByteArray &bytes = corpusFile.bytes;
        if (!firstVariation.match(QString::fromLatin1(bytes)).hasMatch())
            continue;
        // The bytes are copied into a fixture of their own, so disable and enable write to the
        // copy and the corpus file stays as it is. There is no aircraftRemoved folder because
        // variations are moved within aircraft.cfg.
        TestFleet fleet({{QStringLiteral("fs/aircraft/Plane/aircraft.cfg"), bytes}});
        const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
        FleetCatalogue catalogue;
        QCOMPARE(variations::open(paths, kFolder, catalogue).kind, Outcome::Done);
        QVERIFY2(!catalogue.vars.isEmpty(), qPrintable(source));
        ++files;
        // The round trip gives the same headers when the file's variations are numbered already.
        const QString file = fleet.path(QStringLiteral("fs/aircraft/Plane/aircraft.cfg"));
        // The headers as they were before any edit. They serve twice: to work out the name of the
        // disabled section and to compare the whole list after the round trip.
        const QList<QByteArray> names = AircraftConfig::readWithoutProlog(file).sectionList();
        // Counts the sections that belong to a family by their header, whether or not the
        // catalogue lists them. The difference from the table's size shows sections left outside
        // the run.
        const auto family = [&](QByteArrayView prefix) {
            return std::count_if(names.cbegin(), names.cend(),
                                 [&](const QByteArray &name) { return variations::inFamily(name, prefix); });
        };
        // The round trip gives the same headers under three conditions. With fewer than two rows,
        // disabling one would be refused as the last. A member of the active family outside the
        // run, such as fltsim.3 after a gap, would be numbered anew. Sections disabled beforehand
        // would be numbered anew too, and the one disabled here need not become number 0.
        if (catalogue.vars.size() < 2 || family(variations::kActivePrefix) != catalogue.vars.size() ||
            family(variations::kDisabledPrefix) != 0)
            continue;
        const int last = catalogue.vars.size() - 1;
        QCOMPARE(variations::disable(paths, kFolder, catalogue, {last}).kind, Outcome::Done);
        // An edit renames a section in its place, so the row's section still points to the old
        // header in `names`. The first seven characters are the family with its dot: "Fltsim.5"
        // gives "Fltsim.", and the expected header is "removed Fltsim.0", in the file's own
        // spelling.
        QVERIFY2(AircraftConfig::readWithoutProlog(file).sectionList().contains(
                     "removed " + names.at(catalogue.rmVars.at(0).section).first(7) + '0'),
                 qPrintable(source));
        // Row 0 of the disabled table is the variation just moved there, since no other section of
        // the file was disabled.
        QCOMPARE(variations::enable(paths, kFolder, catalogue, {0}).kind, Outcome::Done);
        // The whole list is compared, so a header that changed its number, spelling or place
        // anywhere in the file would show.
        QCOMPARE(AircraftConfig::readWithoutProlog(file).sectionList(), names);
    }
    // Guards against a corpus or a pattern that matches next to nothing, with which the loop would
    // pass without testing anything.
    QVERIFY(files >= 10);
}

// The numbering behind the expected results: after a move both families are numbered from 0
// without gaps in the order of the file. Each section keeps its place and only its header changes,
// so a moved variation takes the number its place gives it and its neighbours shift to make room.
void TestFleetEdit::moveVariations_data()
{
    QTest::addColumn<bool>("disable"); // false: enable
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("sections"); // positions to move (prolog 0, General 1)
    QTest::addColumn<QStringList>("after");   // empty: refused, file untouched

    // Place 3 is fltsim.1. fltsim.3 lay beyond the gap and was not listed, but it belongs to the
    // family, so it is numbered as well and closes the gap as fltsim.1.
    QTest::newRow("disable: 0,1,3 disable 1")
        << true << QStringList{"fltsim.0", "fltsim.1", "fltsim.3"} << QList<int>{3}
        << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-fltsim.1", "fltsim.1<-fltsim.3"};
    QTest::newRow("disable: last section") << true << QStringList{"fltsim.0", "fltsim.1"} << QList<int>{3}
                                           << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-fltsim.1"};
    // Places 2 and 4 are the first and the last of three. The one in the middle stays active and
    // becomes fltsim.0, and the two moved ones are numbered 0 and 1 among the disabled.
    QTest::newRow("disable: two of three")
        << true << QStringList{"fltsim.0", "fltsim.1", "fltsim.2"} << QList<int>{2, 4}
        << QStringList{"removed fltsim.0<-fltsim.0", "fltsim.0<-fltsim.1", "removed fltsim.1<-fltsim.2"};
    // The newly disabled section stands before the one that was disabled already. It takes the
    // number 0, and the older one moves on to 1; at no point may the two be saved under one name.
    QTest::newRow("disable: a number taken is parked")
        << true << QStringList{"fltsim.0", "fltsim.1", "removed fltsim.0"} << QList<int>{2}
        << QStringList{"removed fltsim.0<-fltsim.0", "fltsim.0<-fltsim.1",
                       "removed fltsim.1<-removed fltsim.0"};
    // Headers keep their spelling; only the number changes, and "removed " is added in lower case.
    QTest::newRow("disable: a header in capitals keeps its spelling")
        << true << QStringList{"REMOVED FLTSIM.0", "fltsim.0", "fltsim.1"} << QList<int>{3}
        << QStringList{"REMOVED FLTSIM.0<-REMOVED FLTSIM.0", "removed fltsim.1<-fltsim.0",
                       "fltsim.0<-fltsim.1"};
    // Both families contain mixed spellings here. The section FLTSIM.1 becomes "removed FLTSIM.0",
    // while "Removed Fltsim.0" further down the file gets number 1 and keeps its capitals.
    QTest::newRow("disable: mixed letter case, one family")
        << true << QStringList{"Fltsim.0", "FLTSIM.1", "fltsim.2", "Removed Fltsim.0"} << QList<int>{3}
        << QStringList{"Fltsim.0<-Fltsim.0", "removed FLTSIM.0<-FLTSIM.1", "fltsim.1<-fltsim.2",
                       "Removed Fltsim.1<-Removed Fltsim.0"};
    // An empty last column makes the test expect a refusal. An aircraft has to keep at least one
    // active variation.
    QTest::newRow("disable: one row: refused")
        << true << QStringList{"fltsim.0"} << QList<int>{2} << QStringList{};
    QTest::newRow("disable: every row: refused")
        << true << QStringList{"fltsim.0", "fltsim.1"} << QList<int>{2, 3} << QStringList{};

    // The enabled section stands after fltsim.0 in the file and becomes fltsim.1. The one left
    // disabled falls from number 2 to 0.
    QTest::newRow("enable: removed 0 and 2, enable the first")
        << false << QStringList{"fltsim.0", "removed fltsim.0", "removed fltsim.2"} << QList<int>{3}
        << QStringList{"fltsim.0<-fltsim.0", "fltsim.1<-removed fltsim.0",
                       "removed fltsim.0<-removed fltsim.2"};
    // The first disabled section stands before the active one, so it becomes fltsim.0 and the
    // variation that had this number is moved on to 1. Enabling can thus renumber variations
    // nobody selected.
    QTest::newRow("enable: enable all")
        << false << QStringList{"removed fltsim.0", "fltsim.0", "removed fltsim.1"} << QList<int>{2, 4}
        << QStringList{"fltsim.0<-removed fltsim.0", "fltsim.1<-fltsim.0", "fltsim.2<-removed fltsim.1"};
    // Taking the prefix off "REMOVED FLTSIM.2" leaves the family in capitals, hence FLTSIM.1 and
    // not fltsim.1.
    QTest::newRow("enable: the prefix goes whatever its letter case")
        << false << QStringList{"Fltsim.0", "REMOVED FLTSIM.2", "Removed Fltsim.7"} << QList<int>{3}
        << QStringList{"Fltsim.0<-Fltsim.0", "FLTSIM.1<-REMOVED FLTSIM.2",
                       "Removed Fltsim.0<-Removed Fltsim.7"};
    // An empty selection is not refused. No row changes tables, yet the file is saved and removed
    // fltsim.3 becomes removed fltsim.0.
    QTest::newRow("enable: enable none still numbers both")
        << false << QStringList{"fltsim.0", "removed fltsim.3"} << QList<int>{}
        << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-removed fltsim.3"};
}

// Runs one disable or enable and checks the file, the tables and the backups together, as the
// three have to agree after every move.
void TestFleetEdit::moveVariations()
{
    QFETCH(bool, disable);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, sections);
    QFETCH(QStringList, after);
    Sim sim(variationFile(names));
    FleetCatalogue catalogue;
    QVERIFY(variations::open(sim.paths(), kFolder, catalogue).isDone());
    // The bytes and the row counts are taken before the operation, since it changes both the file
    // and the catalogue passed to it.
    const QByteArray original = sim.fleet.read(sim.file());
    const int activeRows = catalogue.vars.size();
    const int disabledRows = catalogue.rmVars.size();

    // The places are looked up in the table the variations leave: the active one for disable, the
    // disabled one for enable.
    const Outcome outcome = disable ? variations::disable(sim.paths(), kFolder, catalogue,
                                                          rowsWithSections(catalogue.vars, sections))
                                    : variations::enable(sim.paths(), kFolder, catalogue,
                                                         rowsWithSections(catalogue.rmVars, sections));

    // A refusal has to leave no trace: the same bytes, no backup, and the rows still in the active
    // table.
    if (after.isEmpty()) {
        QCOMPARE(outcome.kind, Outcome::Refused);
        QCOMPARE(outcome.message, QStringLiteral("Cannot remove all variations.\r\nLast variation can be "
                                                 "removed by removing the aircraft"));
        QCOMPARE(sim.fleet.read(sim.file()), original);
        QCOMPARE(sim.backups(), 0);
        QCOMPARE(catalogue.vars.size(), activeRows);
        return;
    }
    QCOMPARE(outcome.kind, Outcome::Done);
    QCOMPARE(followed(sim), after);
    // Counted as rows going from the active table to the disabled one, so it is negative for
    // enable. Enabling two of two with one active gives moved = -2: the active table has 1 + 2 = 3
    // rows and the disabled one 2 - 2 = 0. The tables follow the moved rows only: for fltsim.0, 1
    // and 3 the active table goes from two rows to one, although fltsim.3 has become fltsim.1 in
    // the file.
    const int moved = disable ? int(sections.size()) : -int(sections.size());
    QCOMPARE(catalogue.vars.size(), activeRows - moved);
    QCOMPARE(catalogue.rmVars.size(), disabledRows + moved);
    // Disable saves once; enable twice (the disabled family is numbered again in a second save). The first
    // backup holds the file as it was.
    QCOMPARE(sim.backups(), disable ? 1 : 2);
    // The backup with number 0 is the first one made. For enable this matters: it must hold the
    // file from before both saves, not the state between them.
    QCOMPARE(sim.fleet.read(QStringLiteral("fs/aircraft/Plane/aircraft.cfg.hxb.0")), original);
    // The rows name their sections' headers as saved.
    const QList<QByteArray> headers =
        AircraftConfig::readWithoutProlog(sim.fleet.path(sim.file())).sectionList();
    // Sections get new headers even when they were not selected, so the names held in both tables
    // have to be brought up to date along with the file.
    for (const CatalogueTable<VariationRow> *table : {&catalogue.vars, &catalogue.rmVars}) {
        for (const VariationRow &row : table->rows())
            QCOMPARE(row.name, headers.at(row.section));
    }
    // Every other line of the file is where it was.
    QCOMPARE(sim.value("General", "performance"), QByteArray("fast"));
}

// A cell edit addresses its section by place and not by name, and checks that the place still
// holds an active variation before it writes.
void TestFleetEdit::variationCellEdit()
{
    Sim sim(variationFile({"fltsim.0", "fltsim.0"})); // two sections of one name: the row's own is written
    QCOMPARE(
        variations::writeField(sim.paths(), kFolder, 2, Field::Manufacturer, QStringLiteral("B\u00f6lkow"))
            .kind,
        Outcome::Done);
    const AircraftConfig doc = AircraftConfig::readWithoutProlog(sim.fleet.path(sim.file()));
    // The text is stored in one byte per character, U+00F6 as 0xF6. In the literal the escape ends
    // by itself before the "l", which is no hexadecimal digit.
    QCOMPARE(doc.readValueAt(2, "ui_manufacturer"), QByteArray("B\xf6lkow"));
    // The second section has the same header but another place. The missing key reads as an empty
    // value, so the edit did not reach it.
    QCOMPARE(doc.readValueAt(3, "ui_manufacturer"), QByteArray());
    QCOMPARE(sim.backups(), 1);

    // A line break would start a section of its own: refused, nothing saved.
    const Outcome refused =
        variations::writeField(sim.paths(), kFolder, 3, Field::Variation, QStringLiteral("a\r\n[x]"));
    // The count stays at the one backup of the first edit. The check for line breaks therefore
    // comes before a backup is made.
    QCOMPARE(refused.kind, Outcome::Refused);
    QCOMPARE(sim.backups(), 1);

    // A place that no longer holds an active variation (the file was changed since the view listed it):
    // refused, as General would otherwise gain a variation's key.
    const Outcome moved =
        variations::writeField(sim.paths(), kFolder, 1, Field::Variation, QStringLiteral("Navy"));
    // Place 1 is General in this file. It stands in for a row that was listed earlier and whose
    // place has since been taken by another section.
    QCOMPARE(moved.kind, Outcome::Refused);
    QVERIFY2(moved.message.contains(QStringLiteral("has changed since")), qPrintable(moved.message));
    QCOMPARE(sim.value("General", "ui_variation"), QByteArray());
    QCOMPARE(sim.backups(), 1);
}

// The simulator shows a value in double quotes without them; a new text keeps the quoting the value had.
void TestFleetEdit::quoteRule_data()
{
    // One pair of quotes counts when the value both begins and ends with a quote and the two are
    // different characters, so the value must be at least two long. The third column shows whether
    // an edit puts the pair back.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArray>("storedForX"); // what an edit to "X" stores

    QTest::newRow("quoted") << QByteArray("\"C172N\"") << QByteArray("C172N") << QByteArray("\"X\"");
    QTest::newRow("plain") << QByteArray("C172N") << QByteArray("C172N") << QByteArray("X");
    QTest::newRow("empty quotes") << QByteArray("\"\"") << QByteArray() << QByteArray("\"X\"");
    // The single character is both first and last, yet no pair. It is shown as it is, and an edit
    // replaces it with a plain X.
    QTest::newRow("a lone quote") << QByteArray("\"") << QByteArray("\"") << QByteArray("X");
    // Only the outer pair is taken off: two quotes on each side leave one on each side to be
    // shown, and the edit stores one pair around the X.
    QTest::newRow("one pair only") << QByteArray("\"\"C\"\"") << QByteArray("\"C\"") << QByteArray("\"X\"");
    QTest::newRow("a quote at one end") << QByteArray("\"C172N") << QByteArray("\"C172N") << QByteArray("X");
    QTest::newRow("single quotes are letters") << QByteArray("'C'") << QByteArray("'C'") << QByteArray("X");
}

// Checks shownValue() and storedValue() as a pair of opposites.
void TestFleetEdit::quoteRule()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, storedForX);
    QCOMPARE(shownValue(stored), shown);
    // The second argument lends its quoting and nothing else of its text.
    QCOMPARE(storedValue("X", stored), storedForX);
    QCOMPARE(storedValue(shown, stored), stored); // an edit that keeps the shown text keeps the bytes
}

// A variation's title is edited as its other texts are, and every edit keeps the quoting of the value it
// replaces; an aircraft's name follows into each section in that section's own quoting.
void TestFleetEdit::quotedAndTitleEdits_data()
{
    // A place of 1 to 3 edits a single variation; -1 sends the row through writeAircraftField(),
    // which changes the matching variations of the whole file.
    QTest::addColumn<int>("section");   // the variation's section position; -1: the aircraft's name
    QTest::addColumn<QString>("field"); // as the grids name it
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QByteArrayList>("values"); // the field's key in fltsim.0, fltsim.1, fltsim.2 after
    QTest::addColumn<QString>("refusal");       // part of the message; empty: written with one backup

    // The titles as the fixture holds them. Rows that are refused expect exactly these afterwards.
    const QByteArrayList titles{"\"Red Cub\"", "Blue Cub", ""};
    QTest::newRow("a quoted title stays quoted")
        << 1 << "title"
        << "White Cub" << QByteArrayList{"\"White Cub\"", "Blue Cub", ""} << "";
    QTest::newRow("a plain title stays plain")
        << 2 << "title"
        << "Green Cub" << QByteArrayList{"\"Red Cub\"", "Green Cub", ""} << "";
    QTest::newRow("a missing title is written plain")
        << 3 << "title"
        << "Float Cub" << QByteArrayList{"\"Red Cub\"", "Blue Cub", "Float Cub"} << "";
    // The fleet check names two variations of one title; the edit itself is the user's to make.
    QTest::newRow("a title another variation has is written")
        << 2 << "title"
        << "Red Cub" << QByteArrayList{"\"Red Cub\"", "Red Cub", ""} << "";
    // Written as it is, this text would end the title's line and add a section [fltsim.9] to the
    // file.
    QTest::newRow("a title with a line break is refused") << 1 << "title"
                                                          << "Red\r\n[fltsim.9]" << titles << "line break";
    // The character U+4E2D has no byte in Windows-1252. It is refused, where a silent conversion
    // would store some other text in its place.
    QTest::newRow("a title Windows-1252 cannot hold is refused")
        << 1 << "title" << QStringLiteral("Cub \u4e2d") << titles << "Windows-1252";
    // The fixture gives ui_variation to the first section alone, so the other two values are empty
    // before and after.
    QTest::newRow("a quoted variation text stays quoted") << 1 << "variation"
                                                          << "Red" << QByteArrayList{"\"Red\"", "", ""} << "";
    // The quotes take no part in finding the sections: the old name matches both "Cub" in quotes
    // and Cub without them. "Cub Float" is another name and stays.
    QTest::newRow("the aircraft's name, in each section's quoting")
        << -1 << "type"
        << "Piper Cub" << QByteArrayList{"\"Piper Cub\"", "Piper Cub", "Cub Float"} << "";
}

// Runs each row through the writer that fits it and compares the same key in all three sections,
// so that an edit spilling into a neighbour is seen.
void TestFleetEdit::quotedAndTitleEdits()
{
    QFETCH(int, section);
    QFETCH(QString, field);
    QFETCH(QString, newText);
    QFETCH(QByteArrayList, values);
    QFETCH(QString, refusal);
    // There is no General section here, so the first variation comes straight after the prolog and
    // the places are 1, 2 and 3, unlike in the files of variationFile().
    Sim sim({"[fltsim.0]", "ui_type=\"Cub\"", "ui_variation=\"Yellow\"", "title=\"Red Cub\"", "[fltsim.1]",
             "ui_type=Cub", "title=Blue Cub", "[fltsim.2]", "ui_type=Cub Float"});
    FleetCatalogue catalogue;
    QVERIFY(variations::open(sim.paths(), kFolder, catalogue).isDone());
    // The rows hold the bytes as stored, quotes and all; a missing title reads as a blank.
    QCOMPARE(catalogue.vars.at(0).title, QByteArray("\"Red Cub\""));
    // In a row, a missing title is one blank and not an empty text. Code that asks whether a
    // variation has a title has to allow for that.
    QCOMPARE(catalogue.vars.at(2).title, QByteArray(" "));
    // The optional is opened without a check, so the data rows may use only names fieldNamed()
    // knows.
    const Field edited = *fieldNamed(field);
    // The aircraft's name comes from the fleet table as stored, quotes and all.
    const Outcome outcome =
        section < 0 ? writeAircraftField(sim.paths(), kFolder, edited, newText, QStringLiteral("\"Cub\""))
                    : variations::writeField(sim.paths(), kFolder, section, edited, newText);
    QCOMPARE(outcome.kind, refusal.isEmpty() ? Outcome::Done : Outcome::Refused);
    // For rows that succeed `refusal` is empty, and every text contains the empty text. The check
    // therefore says something about refused rows alone.
    QVERIFY2(outcome.message.contains(refusal), qPrintable(outcome.message));
    const QByteArray key = keyOf(edited);
    // The list stands in parentheses of its own because QCOMPARE is a macro: the commas between
    // the braces would otherwise be taken as separating its arguments.
    QCOMPARE(
        (QByteArrayList{sim.value("fltsim.0", key), sim.value("fltsim.1", key), sim.value("fltsim.2", key)}),
        values);
    // A refused edit makes no backup, a written one makes a single backup, also when the new name
    // goes into several sections.
    QCOMPARE(sim.backups(), refusal.isEmpty() ? 1 : 0);
}

// The grids' field names and the console's FIELD argument are spelled exactly; each field writes its own
// key of aircraft.cfg, the folder name none.
void TestFleetEdit::fieldNames_data()
{
    // The field is passed as a number so that -1 can mark a name that belongs to none.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field"); // -1: no field of that name
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("type") << "type" << int(Field::Type) << QByteArray("ui_type");
    QTest::newRow("variation") << "variation" << int(Field::Variation) << QByteArray("ui_variation");
    QTest::newRow("Manufacturer") << "Manufacturer" << int(Field::Manufacturer)
                                  << QByteArray("ui_manufacturer");
    // An edit of this field renames the folder on disk, so there is no key for it in aircraft.cfg.
    QTest::newRow("Directory") << "Directory" << int(Field::Directory) << QByteArray();
    QTest::newRow("title") << "title" << int(Field::Title) << QByteArray("title");
    // Unlike section names and folder names, field names are compared with their letter case.
    QTest::newRow("other letter case") << "Type" << -1 << QByteArray();
    QTest::newRow("a field nobody edits") << "Description" << -1 << QByteArray();
}

// Goes from the name to the field and back again, so fieldNamed() and fieldName() cannot drift
// apart. Rows without a field end after the -1 has been compared.
void TestFleetEdit::fieldNames()
{
    QFETCH(QString, name);
    QFETCH(int, field);
    QFETCH(QByteArray, key);
    const std::optional<Field> named = fieldNamed(name);
    QCOMPARE(named ? int(*named) : -1, field);
    if (named) {
        QCOMPARE(fieldName(*named), name);
        QCOMPARE(keyOf(*named), key);
    }
}

// These rows edit an attribute of the whole aircraft. The sections to change are found by their
// old value, not by a place.
void TestFleetEdit::attributeEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QByteArrayList>("values"); // the key's value in fltsim.0, FLTSIM.1, Fltsim.2, General
    QTest::addColumn<QString>("refusal");       // part of the message; empty: written with one backup

    // What ui_type holds in the fixture; General has no such key and reads as empty. The refused
    // rows below all edit this field.
    const QByteArrayList unchanged{"Cub", "Cub", "Cub Float", ""};
    // The old value must match as a whole: "Cub Float" begins with "Cub" and is still left alone.
    QTest::newRow("rename follows every variation of the name")
        << "type"
        << "Cub"
        << "Piper Cub" << QByteArrayList{"Piper Cub", "Piper Cub", "Cub Float", ""} << "";
    // The third variation has no manufacturer. Missing is not the same as "Piper", so it gains no
    // key.
    QTest::newRow("manufacturer") << "Manufacturer"
                                  << "Piper"
                                  << "Piper Aircraft"
                                  << QByteArrayList{"Piper Aircraft", "Piper Aircraft", "", ""} << "";
    // With an empty old text, the sections that lack the key are the ones that match. General
    // lacks it too but is no variation, so it must stay without one. The two sections that already
    // say Piper are not overwritten.
    QTest::newRow("empty old text fills only the variations, in any letter case")
        << "Manufacturer"
        << ""
        << "Taylor" << QByteArrayList{"Piper", "Piper", "Taylor", ""} << "";
    // An old text found nowhere is reported as a refusal and not as a success with nothing done,
    // so a view that is out of date is noticed.
    QTest::newRow("old text matches nothing: nothing saved")
        << "type"
        << "Stinson"
        << "L-5" << unchanged << "no section whose ui_type is \"Stinson\"";
    QTest::newRow("line feed refused") << "type"
                                       << "Cub"
                                       << "Cub\n[fltsim.9]" << unchanged << "line break";
    QTest::newRow("carriage return refused") << "type"
                                             << "Cub"
                                             << "Cub\r" << unchanged << "line break";
    // The length 5 is given because the text contains a NUL in the middle; read as an ordinary C
    // string it would end after "Cub" and the row would test nothing.
    QTest::newRow("NUL refused") << "type"
                                 << "Cub" << QString::fromUtf8("Cub\0X", 5) << unchanged << "NUL";
    QTest::newRow("not Windows-1252 refused")
        << "type"
        << "Cub" << QStringLiteral("Cub \u4e2d") << unchanged << "Windows-1252";
}

// Applies one edit to an aircraft with three variations and General, and reads the key back from
// all four.
void TestFleetEdit::attributeEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QByteArrayList, values);
    QFETCH(QString, refusal);
    // The headers are spelled in three ways on purpose. General follows the variations and holds
    // an unrelated key, so an edit that takes in too many sections would leave a mark there.
    Sim sim({"[fltsim.0]", "ui_type=Cub", "ui_manufacturer=Piper", "[FLTSIM.1]", "ui_type=Cub",
             "ui_manufacturer=Piper", "[Fltsim.2]", "ui_type=Cub Float", "[General]", "atc_type=PIPER"});
    // The new text comes before the old one in this call, the reverse of the order in the data
    // table. Both are QStrings, so the compiler would not notice them changed round.
    const Outcome outcome = writeAircraftField(sim.paths(), kFolder, *fieldNamed(field), newText, oldText);
    QCOMPARE(outcome.kind, refusal.isEmpty() ? Outcome::Done : Outcome::Refused);
    QVERIFY2(outcome.message.contains(refusal), qPrintable(outcome.message));
    const QByteArray key = keyOf(*fieldNamed(field));
    QCOMPARE((QByteArrayList{sim.value("fltsim.0", key), sim.value("fltsim.1", key),
                             sim.value("fltsim.2", key), sim.value("General", key)}),
             values);
    QCOMPARE(sim.backups(), refusal.isEmpty() ? 1 : 0);
}

// Two edits in a row, the second building on what the first has saved.
void TestFleetEdit::successiveEditsAddBackups()
{
    Sim sim({"[fltsim.0]", "ui_type=Cub", "[fltsim.1]", "ui_type=Cub Float"});
    QCOMPARE(writeAircraftField(sim.paths(), kFolder, Field::Type, QStringLiteral("Piper Cub"),
                                QStringLiteral("Cub"))
                 .kind,
             Outcome::Done);
    // The old text is now the name the first edit wrote. It is found only because the operation
    // reads the file again.
    QCOMPARE(writeAircraftField(sim.paths(), kFolder, Field::Type, QStringLiteral("Piper J3"),
                                QStringLiteral("Piper Cub"))
                 .kind,
             Outcome::Done);
    QCOMPARE(sim.value("fltsim.0", "ui_type"), QByteArray("Piper J3"));
    QCOMPARE(sim.value("fltsim.1", "ui_type"), QByteArray("Cub Float"));
    // The second save adds a backup beside the first and does not replace it.
    QCOMPARE(sim.backups(), 2);
}

// With aircraft.cfg gone, edits must report that it is missing and must not create the file.
void TestFleetEdit::missingFileWritesNothing()
{
    Sim sim({"[fltsim.0]"});
    // The aircraft's folder itself stays, so what is tested is a missing file and not a missing
    // aircraft.
    QVERIFY(QFile::remove(sim.fleet.path(sim.file())));
    const Outcome outcome =
        writeAircraftField(sim.paths(), kFolder, Field::Type, QStringLiteral("New"), QStringLiteral("Old"));
    QCOMPARE(outcome.kind, Outcome::Missing);
    QVERIFY(outcome.message.startsWith(QStringLiteral("Error: file ")));
    QVERIFY(outcome.message.endsWith(QStringLiteral(" does not exist.")));
    // Neither a new aircraft.cfg nor a backup or an unfinished file has been left in the folder.
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Plane")), QStringList{});

    FleetCatalogue catalogue;
    QCOMPARE(variations::open(sim.paths(), kFolder, catalogue).kind, Outcome::Missing);
    // Nothing is selected here, yet the missing file is reported: an empty selection is no short
    // cut past reading it, since enabling none would still number the sections.
    QCOMPARE(variations::enable(sim.paths(), kFolder, catalogue, {}).kind, Outcome::Missing);
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Plane")), QStringList{});
}

// Names a folder may and may not be given. The device names further down are used both as the
// row's title and as the name to try. The part before the first dot decides, with blanks at its
// end left out: "Nul.tar.gz" and "con .txt" are refused.
void TestFleetEdit::folderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "Piper Cub 2" << true;
    QTest::newRow("accented") << QStringLiteral("B\u00f6lkow") << true;
    QTest::newRow("dot inside") << "v1.2 Cub" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    // With a separator in it the name would be a path, and the rename would carry the folder out
    // of the aircraft folder.
    QTest::newRow("slash") << "../Gauges" << false;
    QTest::newRow("backslash") << "..\\Gauges" << false;
    QTest::newRow("drive colon") << "C:Cub" << false;
    QTest::newRow("control character") << "Cub\tJ3" << false;
    QTest::newRow("question mark") << "Cub?" << false;
    QTest::newRow("star") << "Cub*" << false;
    QTest::newRow("angle") << "<Cub>" << false;
    QTest::newRow("quote") << "\"Cub\"" << false;
    QTest::newRow("bar") << "Cub|J3" << false;
    QTest::newRow("trailing blank") << "Cub " << false;
    QTest::newRow("trailing dot") << "Cub." << false;
    // Device names of Windows, in any letter case and with any extension; Wine refuses them as well.
    for (const char *device :
         {"CON", "prn", "Aux", "NUL", "COM1", "com9", "LPT1", "lpt9", "aux.cfg", "Nul.tar.gz", "con .txt"})
        QTest::newRow(device) << device << false;
    // Near misses that must pass. COM and LPT are devices only with a single digit from 1 to 9, so
    // COM0, COM10 and a bare LPT are ordinary names. In "my.aux" the part before the first dot is
    // "my".
    for (const char *plain : {"COM0", "COM10", "LPT", "CONSOLE", "Auxiliary", "con_air", "my.aux"})
        QTest::newRow(plain) << plain << true;
}

// Tries to rename the aircraft's folder to each name and checks that a refused name changes
// nothing.
void TestFleetEdit::folderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    Sim sim({"[fltsim.0]"});
    // For the Directory field the old text is the folder's present name.
    const Outcome outcome = writeAircraftField(sim.paths(), kFolder, Field::Directory, name, kFolder);
    QCOMPARE(outcome.kind, accepted ? Outcome::Done : Outcome::Refused);
    QCOMPARE(sim.fleet.exists(QStringLiteral("fs/aircraft/Plane")), !accepted);
    if (!accepted) {
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Could not rename \r\n") +
                                            fs::displayPath(sim.paths().aircraftFolder) +
                                            QStringLiteral("Plane\r\nto\r\n") + name),
                 qPrintable(outcome.message));
        // Two levels are listed because some of the names point upwards: "../Gauges" taken as a
        // path would have made a folder beside "aircraft", not within it.
        QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft")), QStringList{kFolder});
        QCOMPARE(sim.fleet.entries(QStringLiteral("fs")), (QStringList{"aircraft", "aircraftRemoved"}));
    }
}

// Rows for a new name that something in the aircraft folder may already have.
void TestFleetEdit::folderRenameNamesakes_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("taken") << "Taken" << false;
    // Windows takes names that differ only in letter case for one name.
    QTest::newRow("taken in other letters") << "TAKEN" << false;
    // Files block a name just as folders do, since both share the names of one folder.
    QTest::newRow("a file in other letters") << "readme.TXT" << false;
    // The only entry that matches is the folder being renamed, which is no namesake of itself.
    // Changing nothing but the letter case has to work.
    QTest::newRow("the folder's own name in other letters") << "PLANE" << true;
    QTest::newRow("free") << "Plane 2" << true;
}

// The aircraft folder holds "Plane", "Taken" and the file "readme.txt".
void TestFleetEdit::folderRenameNamesakes()
{
    // Besides the outcome, this checks that a refused rename leaves the entire tree as it was.
    QFETCH(QString, newName);
    QFETCH(bool, accepted);
    Sim sim({"[fltsim.0]"});
    sim.fleet.add(QStringLiteral("fs/aircraft/Taken/aircraft.cfg"), "[fltsim.0]");
    sim.fleet.add(QStringLiteral("fs/aircraft/readme.txt"), "x");
    const QByteArray before = hx::test::treeDigest(sim.fleet.root());

    const Outcome outcome = writeAircraftField(sim.paths(), kFolder, Field::Directory, newName, kFolder);

    QCOMPARE(outcome.kind, accepted ? Outcome::Done : Outcome::Refused);
    if (accepted) {
        // The entries come sorted with capital letters before small ones, hence readme.txt last.
        // The new name is expected first, so a further accepted row needs a name that sorts before
        // "Taken".
        QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft")),
                 (QStringList{newName, "Taken", "readme.txt"}));
        return;
    }
    QVERIFY2(
        outcome.message.endsWith(QStringLiteral("\r\n\r\nA file or folder of that name exists already.")),
        qPrintable(outcome.message));
    QCOMPARE(hx::test::treeDigest(sim.fleet.root()), before);
}

// Follows one folder through a refused and a successful rename.
void TestFleetEdit::folderRename()
{
    Sim sim({"[fltsim.0]"});
    sim.fleet.add(QStringLiteral("fs/aircraft/Taken/aircraft.cfg"), "[fltsim.0]");
    // Onto a name that exists: refused, both folders as they were.
    const Outcome taken =
        writeAircraftField(sim.paths(), kFolder, Field::Directory, QStringLiteral("Taken"), kFolder);
    QCOMPARE(taken.kind, Outcome::Refused);
    QVERIFY(taken.message.startsWith(QStringLiteral("Could not rename \r\n")));
    // The folder already there has kept its own file; it was neither replaced nor merged with the
    // other.
    QCOMPARE(sim.fleet.read(QStringLiteral("fs/aircraft/Taken/aircraft.cfg")), QByteArray("[fltsim.0]"));
    QVERIFY(sim.fleet.exists(sim.file()));

    // A rename that works moves the folder with everything in it and makes no backup.
    QCOMPARE(
        writeAircraftField(sim.paths(), kFolder, Field::Directory, QStringLiteral("Piper Cub"), kFolder).kind,
        Outcome::Done);
    // Exactly one entry: the folder took its file along and no backup was added, as a rename
    // changes no file's contents.
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Piper Cub")), QStringList{"aircraft.cfg"});

    // A folder whose name Windows refuses (made on Linux) can be given a good one.
#ifndef Q_OS_WIN
    sim.fleet.add(QStringLiteral("fs/aircraft/aux/aircraft.cfg"), "[fltsim.0]");
    // The rules for names are applied to the new name only. Were they applied to the old one too,
    // a folder with a bad name could never be repaired. Windows cannot make the folder "aux" in
    // the first place, so this part is left out there.
    QCOMPARE(writeAircraftField(sim.paths(), QStringLiteral("aux"), Field::Directory,
                                QStringLiteral("Aux Plane"), QStringLiteral("aux"))
                 .kind,
             Outcome::Done);
    QVERIFY(sim.fleet.exists(QStringLiteral("fs/aircraft/Aux Plane/aircraft.cfg")));
#endif
}

// Sends a mixed batch of six names out and then brings the moved ones back. One failure must not
// stop the others, and each name asked for has to end up either as moved or as failed with its
// reason.
void TestFleetEdit::moves()
{
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), "[fltsim.0]\r\nui_type=A\r\n"},
                     {QStringLiteral("fs/aircraft/B/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/C/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/D/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraftRemoved/C/aircraft.cfg"), "an older C"}});
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    // Returning true makes the operation fail. Only the rename of D is hit, which stands for a
    // folder that is in use; no other kind of operation is touched.
    fs::setFaultHook([](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Rename && path.endsWith(QLatin1String("/D"));
    });

    const MoveOutcome outcome =
        moveAircraft(paths, {"A", "B", "C", "D", "Gone", "../aircraftRemoved/C"}, MoveDirection::Out);
    const QList<MoveFailure> &failures = outcome.failures;
    // Both lists keep the order in which the folders were asked for.
    QCOMPARE(outcome.moved, (QStringList{"A", "B"}));
    QStringList stayed;
    for (const MoveFailure &failure : failures)
        stayed << failure.folder;
    // C has a namesake on the other side, D is in use, Gone is not there, the last is no folder name.
    QCOMPARE(stayed, (QStringList{"C", "D", "Gone", "../aircraftRemoved/C"}));
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"C", "D"}));
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraftRemoved")), (QStringList{"A", "B", "C"}));
    // The older C on the other side was not overwritten, and the entries above show the active C
    // still in its place.
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraftRemoved/C/aircraft.cfg")), QByteArray("an older C"));
    // The message names the failures first, with their reasons, and then the aircraft that did
    // move.
    const QString text = moveOutcomeText(outcome, MoveDirection::Out);
    QVERIFY(text.startsWith(QStringLiteral("These aircraft could not be disabled and stay active:\r\nC: ")));
    QVERIFY(text.endsWith(QStringLiteral("\r\n\r\nThese aircraft were disabled:\r\nA\r\nB")));

    // Back in, unchanged: nothing inside a folder is read or written.
    fs::setFaultHook({});
    // "b" finds the folder B, and the entries below show it under its own spelling, not under the
    // one it was asked for with.
    QVERIFY(moveAircraft(paths, {"A", "b"}, MoveDirection::In).failures.isEmpty()); // letter case as Windows
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/A/aircraft.cfg")),
             QByteArray("[fltsim.0]\r\nui_type=A\r\n"));

    // No removed-aircraft folder yet (no scan has run): the first move out makes it.
    QVERIFY(QDir(fleet.path(QStringLiteral("fs/aircraftRemoved"))).removeRecursively());
    QVERIFY(moveAircraft(paths, {"A"}, MoveDirection::Out).failures.isEmpty());
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraftRemoved")), QStringList{"A"});
}

// Refusals for single folders, in both directions. Some rows are here to show that a case that
// looks alike is allowed.
void TestFleetEdit::moveRefusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("out");
    QTest::addColumn<QString>("reason"); // part of the reason given; empty: moved

    // A folder counts as an aircraft only if it holds an aircraft.cfg. Tools keep folders of their
    // own in the aircraft folder, and these must stay where they are.
    QTest::newRow("a folder without aircraft.cfg") << "fsfsconv" << true << "holds no aircraft.cfg";
    QTest::newRow("a disabled folder without aircraft.cfg") << "Junk" << false << "holds no aircraft.cfg";
    // The file is found in any spelling, so a folder with AIRCRAFT.CFG moves like any other.
    QTest::newRow("aircraft.cfg in capitals") << "Caps" << true << "";
    // The other side holds CUB. On a file system that tells letters apart both could exist, but
    // Windows would see one name.
    QTest::newRow("a namesake in other letters on the other side")
        << "Cub" << true << "already holds a folder of that name";
    QTest::newRow("a device name of Windows") << "aux" << true << "cannot be a folder name";
    // The link's text is just "Cub". It is read from the folder the link lies in, so after a move
    // it would no longer lead to the active Cub.
    QTest::newRow("a relative link to a folder beside it") << "CubLink" << true << "a link to";
    // The text "../library/Shared" starts from the parent folder, which aircraft and
    // aircraftRemoved have in common. It leads to the same place from both, so the link may move.
    QTest::newRow("a link that leads out of the aircraft folder") << "Shared" << true << "";
}

// All rows share one tree. The folder "aux" and the links are added only for the rows that need
// them, as not every system can make them.
void TestFleetEdit::moveRefusals()
{
    QFETCH(QString, folder);
    QFETCH(bool, out);
    QFETCH(QString, reason);
    TestFleet fleet({{QStringLiteral("fs/aircraft/fsfsconv/panel/panel.cfg"), "[Window Titles]"},
                     {QStringLiteral("fs/aircraftRemoved/Junk/readme.txt"), "x"},
                     {QStringLiteral("fs/aircraft/Caps/AIRCRAFT.CFG"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraftRemoved/CUB/aircraft.cfg"), "an older Cub"},
                     {QStringLiteral("fs/library/Shared/aircraft.cfg"), "[fltsim.0]"}});
    if (folder == QLatin1String("aux")) {
#ifdef Q_OS_WIN
        QSKIP("Windows makes no folder of a device name");
#endif
        fleet.add(QStringLiteral("fs/aircraft/aux/aircraft.cfg"), "[fltsim.0]");
    }
    if (folder == QLatin1String("CubLink") || folder == QLatin1String("Shared")) {
        const QByteArray target = folder == QLatin1String("Shared") ? "../library/Shared" : "Cub";
        if (!hx::test::makeSymlink(target, fleet.path(QStringLiteral("fs/aircraft/") + folder)))
            QSKIP("links are made with POSIX calls");
    }
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    const QString from = out ? QStringLiteral("fs/aircraft/") : QStringLiteral("fs/aircraftRemoved/");
    const QString to = out ? QStringLiteral("fs/aircraftRemoved/") : QStringLiteral("fs/aircraft/");
    // Taken after the last change to the fixture; otherwise the link or the folder "aux" made
    // above would count as a change made by the move.
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const QList<MoveFailure> failures =
        moveAircraft(paths, {folder}, out ? MoveDirection::Out : MoveDirection::In).failures;

    if (reason.isEmpty()) {
        // value(0) gives an empty entry when the list is empty, where first() would not be
        // allowed. The message can thus be formed on success as well.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0).reason));
        QVERIFY(!fleet.exists(from + folder));
        QVERIFY(fs::folderExists(fleet.path(to + folder)));
        return;
    }
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().reason.contains(reason), qPrintable(failures.first().reason));
    // A refused folder leaves both sides unchanged, including the namesake that blocked it.
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
}

// Each row combines a kind of removed-aircraft folder with the text of a link X. What matters is
// where that text leads when it is read from the other folder.
void TestFleetEdit::linkedFolderMoves_data()
{
    QTest::addColumn<bool>("out");
    QTest::addColumn<QByteArray>("removed"); // the removed-aircraft folder: a link's text, "" a folder,
                                             // "-" none yet
    QTest::addColumn<QByteArray>("link");    // the text of the link X (an absolute one begins with "@")
    QTest::addColumn<QString>("reason");     // part of the refusal, "" when X moves

    // fs/library/X is the aircraft; elsewhere/library/X another folder of that name; bare/ holds nothing;
    // mirror/library is a link to fs/library; fs/aircraft/Real is an aircraft beside X.
    QTest::newRow("out of the aircraft folder, removed folder beside it")
        << true << QByteArray("") << QByteArray("../library/X") << "";
    QTest::newRow("no removed folder yet: made as a folder beside it")
        << true << QByteArray("-") << QByteArray("../library/X") << "";
    // aircraftRemoved is itself a link to bare/removed. Read from there, "../library/X" is
    // bare/library/X, which does not exist.
    QTest::newRow("removed folder a link elsewhere, nothing there")
        << true << QByteArray("../bare/removed") << QByteArray("../library/X") << "it would lead nowhere";
    // From elsewhere/removed the same text gives elsewhere/library/X. That folder exists but is
    // another one, so checking only that the link still leads somewhere would not be enough.
    QTest::newRow("removed folder a link elsewhere, another folder of that name there")
        << true << QByteArray("../elsewhere/removed") << QByteArray("../library/X") << "instead";
    // From mirror/removed the text gives mirror/library/X, and mirror/library leads on to
    // fs/library. The path is different and the folder the same, so X may move.
    QTest::newRow("removed folder a link elsewhere, leading to the same folder")
        << true << QByteArray("../mirror/removed") << QByteArray("../library/X") << "";
    // An absolute text does not depend on the folder the link lies in.
    QTest::newRow("absolute link, removed folder a link elsewhere")
        << true << QByteArray("../bare/removed") << QByteArray("@fs/library/X") << "";
    // "Real" is found beside X in the aircraft folder, but there is no such folder among the
    // removed aircraft.
    QTest::newRow("a link to an aircraft beside it")
        << true << QByteArray("") << QByteArray("Real") << "it would lead nowhere";
    QTest::newRow("a link to an aircraft beside it, no removed folder yet")
        << true << QByteArray("-") << QByteArray("./Real") << "it would lead nowhere";
    // The reverse direction: X now leads to elsewhere/library/X, and from fs/aircraft its text
    // would lead to fs/library/X.
    QTest::newRow("enable from a removed folder that is a link elsewhere")
        << false << QByteArray("../elsewhere/removed") << QByteArray("../library/X") << "instead";
    QTest::newRow("enable, the link leads to the same folder from both")
        << false << QByteArray("../mirror/removed") << QByteArray("../library/X") << "";
}

// A linked aircraft folder moves as the link: one that would lead to another folder, or nowhere, from the
// other side stays where it is (else the aircraft would vanish from both lists), and the plan of a profile
// says so in the same words before anything moves.
void TestFleetEdit::linkedFolderMoves()
{
    // Asks checkMove() first and then moves for real, so that the plan and the move are held to
    // the same answer and the same words.
    QFETCH(bool, out);
    QFETCH(QByteArray, removed);
    QFETCH(QByteArray, link);
    QFETCH(QString, reason);
    TestFleet fleet({{QStringLiteral("fs/aircraft/Real/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/library/X/aircraft.cfg"), "[fltsim.0]\r\nui_type=X"},
                     {QStringLiteral("elsewhere/library/X/aircraft.cfg"), "another X"},
                     {QStringLiteral("elsewhere/removed/")},
                     {QStringLiteral("bare/removed/")},
                     {QStringLiteral("mirror/removed/")}});
    // A link's text is read from the folder that contains it, so from mirror/ it has to go up once
    // to reach fs/library. The return value tells whether this system can make links at all.
    if (!hx::test::makeSymlink("../fs/library", fleet.path(QStringLiteral("mirror/library"))))
        QSKIP("links are made with POSIX calls");
    if (removed == "")
        fleet.add(QStringLiteral("fs/aircraftRemoved/"));
    else if (removed != "-")
        QVERIFY(hx::test::makeSymlink(removed, fleet.path(QStringLiteral("fs/aircraftRemoved"))));
    const QString from = out ? QStringLiteral("fs/aircraft") : QStringLiteral("fs/aircraftRemoved");
    const QString to = out ? QStringLiteral("fs/aircraftRemoved") : QStringLiteral("fs/aircraft");
    // For a text that begins with "@" the rest is a path below the fixture's root, which is known
    // only once the fixture exists. It is turned into an absolute path in the encoding of file
    // names.
    const QByteArray text = link.startsWith('@') ? QFile::encodeName(fleet.path(link.mid(1))) : link;
    // When enabling, `from` may itself be a link; X is then made in the folder it leads to, such
    // as elsewhere/removed.
    QVERIFY(hx::test::makeSymlink(text, fleet.path(from + QStringLiteral("/X"))));
    // Where X leads before the move, with all links on the way resolved. It must not be empty: a
    // link that was broken from the start would prove nothing.
    const QString leadsNow = fs::realPath(fleet.path(from + QStringLiteral("/X")));
    QVERIFY(!leadsNow.isEmpty());
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    const QString fromFolder = out ? paths.aircraftFolder : paths.removedFolder;
    const QString toFolder = out ? paths.removedFolder : paths.aircraftFolder;
    // An empty message means that nothing stands in the way. It is asked for before the move,
    // while X is still on its first side and aircraftRemoved may not exist yet.
    const QString planned = checkMove(fromFolder, toFolder, QStringLiteral("X")).message;
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const QList<MoveFailure> failures =
        moveAircraft(paths, {QStringLiteral("X")}, out ? MoveDirection::Out : MoveDirection::In).failures;

    if (reason.isEmpty()) {
        QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0).reason));
        QCOMPARE(planned, QString());
        // The moved link leads where it led, and the aircraft is listed on the other side.
        QCOMPARE(fs::realPath(fleet.path(to + QStringLiteral("/X"))), leadsNow);
        QVERIFY(fs::fileExists(fleet.path(to + QStringLiteral("/X/aircraft.cfg"))));
        return;
    }
    QCOMPARE(failures.size(), 1);
    const QString refusal = failures.first().reason;
    // The two refusals are the same text, so what a plan announces is what the move then reports.
    QCOMPARE(planned, refusal);
    QVERIFY2(refusal.contains(reason), qPrintable(refusal));
    // It names the link, where it leads now and the text it holds.
    QVERIFY2(refusal.startsWith(fs::displayPath(fleet.path(from + QStringLiteral("/X"))) +
                                QStringLiteral(" is a link to ") + fs::displayPath(leadsNow) +
                                QStringLiteral(" (written \"") +
                                QDir::toNativeSeparators(QFile::decodeName(text))),
             qPrintable(refusal));
    // Works out independently where the link would lead. The real path of the target folder is
    // taken first, because ".." in the link goes up from there: with aircraftRemoved leading to
    // elsewhere/removed, "../library/X" gives elsewhere/library/X and not fs/library/X.
    if (reason == QLatin1String("instead")) {
        const QString there =
            fs::realPath(fs::realPath(fleet.path(to)) + QLatin1Char('/') + QFile::decodeName(text));
        QVERIFY(!there.isEmpty() && there != leadsNow);
        QVERIFY2(refusal.endsWith(QStringLiteral(" it would lead to %1 instead").arg(fs::displayPath(there))),
                 qPrintable(refusal));
    }
    // A move out makes the removed-aircraft folder first, when there is none; nothing else changed.
    if (removed == "-")
        QVERIFY(QDir().rmdir(fleet.path(QStringLiteral("fs/aircraftRemoved"))));
    // In the rows without a removed folder the new one has just been taken away again. rmdir()
    // succeeds only on an empty folder, so this also shows that nothing had been put into it.
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
    QVERIFY(fs::folderExists(fleet.path(from + QStringLiteral("/X"))));
}

namespace {

// Makes the nth call of one file operation fail (n counted from 1), for paths that contain `pathPart`.
void failNth(fs::FaultPoint point, int nth, const QString &pathPart)
{
    // The hook may be copied, and a lambda's copied values cannot be changed in its call. The
    // shared pointer lets all copies count in one place.
    auto calls = std::make_shared<int>(0);
    fs::setFaultHook([=](fs::FaultPoint at, const QString &path) {
        // The order of the conditions matters: a call is counted only after the operation and the
        // path have matched. Comparing with == makes one call fail and lets later ones through.
        // With n = 2 the first matching call succeeds, the second fails and the third succeeds.
        return at == point && path.contains(pathPart) && ++*calls == nth;
    });
}

// Every folder named is whole on exactly one side: as it was before the moves, or moved.
void checkWholeFolders(const TestFleet &fleet, const QHash<QString, QByteArray> &digests,
                       const QStringList &moved, bool out)
{
    const QString home = out ? QStringLiteral("fs/aircraft/") : QStringLiteral("fs/aircraftRemoved/");
    const QString away = out ? QStringLiteral("fs/aircraftRemoved/") : QStringLiteral("fs/aircraft/");
    for (auto it = digests.cbegin(); it != digests.cend(); ++it) {
        const bool wasMoved = moved.contains(it.key());
        // Both sides are checked for each folder, so one found on neither side or on both is
        // caught.
        QCOMPARE(fleet.exists(home + it.key()), !wasMoved);
        QCOMPARE(fleet.exists(away + it.key()), wasMoved);
        // The digest of a folder compares equal on either side, so it shows whether all of the
        // folder's contents came along.
        QCOMPARE(hx::test::treeDigest(fleet.path((wasMoved ? away : home) + it.key())), it.value());
    }
}

} // namespace

// Each row fails the first matching call of one file operation and gives the folders expected to
// reach the other side all the same.
void TestFleetEdit::moveFaults_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("out");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("failOn");      // a part of the path the operation fails on
    QTest::addColumn<QStringList>("moved");   // the folders that reached the other side
    QTest::addColumn<QStringList>("textHas"); // parts of the message

    // B fails between A and C, so the row also shows that the batch goes on after a failure.
    QTest::newRow("disable: one folder cannot be moved")
        << QStringList{"A", "B", "C"} << true << int(fs::FaultPoint::Rename) << "aircraft/B"
        << QStringList{"A", "C"}
        << QStringList{"could not be disabled and stay active:\r\nB: ",
                       "These aircraft were disabled:\r\nA\r\nC"};
    // The fault hits one attempt to make the folder, yet both aircraft are expected to fail: the
    // folder is tried once for the batch, and its failure is the reason given for each.
    QTest::newRow("disable: aircraftRemoved cannot be made")
        << QStringList{"A", "B"} << true << int(fs::FaultPoint::CreateFolder) << "aircraftRemoved"
        << QStringList{} << QStringList{"A: Cannot create the folder", "B: Cannot create the folder"};
    // "aircraftRemoved/Old" is also a part of the path of Older. Older gets through because Old is
    // asked for first and uses up the one fault, so the order of the folders matters here.
    QTest::newRow("enable: one folder cannot be moved")
        << QStringList{"Old", "Older"} << false << int(fs::FaultPoint::Rename) << "aircraftRemoved/Old"
        << QStringList{"Older"}
        << QStringList{"could not be enabled and stay disabled:\r\nOld: ",
                       "These aircraft were enabled:\r\nOlder"};
}

// Moves a batch with a fault in it and checks that no folder is left half moved.
void TestFleetEdit::moveFaults()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, out);
    QFETCH(int, point);
    QFETCH(QString, failOn);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, textHas);
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), "[fltsim.0]\r\nui_type=A\r\n"},
                     {QStringLiteral("fs/aircraft/A/panel/panel.cfg"), "[Window00]"},
                     {QStringLiteral("fs/aircraft/B/aircraft.cfg"), "[fltsim.0]\r\nui_type=B\r\n"},
                     {QStringLiteral("fs/aircraft/C/aircraft.cfg"), "[fltsim.0]\r\nui_type=C\r\n"},
                     {QStringLiteral("fs/aircraftRemoved/Old/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraftRemoved/Older/aircraft.cfg"), "[fltsim.0]"}});
    // The folder has to be missing, or nothing would try to make it and the fault would never be
    // met.
    if (point == int(fs::FaultPoint::CreateFolder))
        QVERIFY(QDir(fleet.path(QStringLiteral("fs/aircraftRemoved"))).removeRecursively());
    // Taken before the fault is set, from the side the folders start on.
    QHash<QString, QByteArray> digests;
    for (const QString &folder : folders)
        digests.insert(folder, hx::test::treeDigest(fleet.path((out ? QStringLiteral("fs/aircraft/")
                                                                    : QStringLiteral("fs/aircraftRemoved/")) +
                                                               folder)));
    failNth(fs::FaultPoint(point), 1, failOn);
    const MoveDirection direction = out ? MoveDirection::Out : MoveDirection::In;

    const MoveOutcome outcome =
        moveAircraft(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), folders, direction);

    fs::setFaultHook({});
    QCOMPARE(outcome.moved, moved);
    // Together with the list above this shows that no folder is dropped without a word.
    QCOMPARE(outcome.failures.size(), folders.size() - moved.size());
    checkWholeFolders(fleet, digests, moved, out);
    const QString text = moveOutcomeText(outcome, direction);
    for (const QString &part : textHas)
        QVERIFY2(text.contains(part), qPrintable(text));
    // "were" occurs only in the sentence about the aircraft that did move, so that sentence has to
    // be absent when none did.
    if (moved.isEmpty())
        QVERIFY(!text.contains(QStringLiteral("were")));
}

// An alias line in one aircraft's folder makes it take its contents from another aircraft. The
// rows say which aircraft lose something when the ones in `disabling` go.
void TestFleetEdit::aliasDependants_data()
{
    QTest::addColumn<QList<FixtureFile>>("files"); // beside the aircraft Cub and Beaver
    QTest::addColumn<QStringList>("disabling");
    QTest::addColumn<QStringList>("dependants"); // "aircraft/folder -> into"

    // A small configuration file whose [fltsim] section points to another folder.
    const auto alias = [](const QByteArray &value) { return crlf({"[fltsim]", "alias=" + value}); };
    // Gives a folder the aircraft.cfg that makes it an aircraft. Without it the folder is not
    // looked at, as the row with fsfsconv shows.
    const auto cfg = [](const QString &aircraft) {
        return FixtureFile{"fs/aircraft/" + aircraft + "/aircraft.cfg", "[fltsim.0]"};
    };
    QTest::newRow("panel") << QList<FixtureFile>{cfg("Float"),
                                                 {"fs/aircraft/Float/panel/panel.cfg", alias("Cub\\panel")}}
                           << QStringList{"Cub"} << QStringList{"Float/panel -> Cub"};
    // Three spellings meet: the alias says cub, the caller asks for CUB and the folder is Cub. The
    // result uses the names as they are on disk, "Sound" and "Cub".
    QTest::newRow("sound, every name in other letters")
        << QList<FixtureFile>{cfg("Float"),
                              {"fs/aircraft/Float/Sound/SOUND.CFG",
                               crlf({"[FLTSIM]", "Alias = cub\\SOUND // shared with the Cub"})}}
        << QStringList{"CUB"} << QStringList{"Float/Sound -> Cub"};
    // Variations can have folders of their own with a suffix after the dot, so MODEL.floats counts
    // as a model folder. The alias here uses a forward slash.
    QTest::newRow("model of a variation")
        << QList<FixtureFile>{cfg("Float"), {"fs/aircraft/Float/MODEL.floats/model.cfg", alias("Cub/model")}}
        << QStringList{"Cub"} << QStringList{"Float/MODEL.floats -> Cub"};
    // The result is ordered by aircraft and then by folder, not by the order of the aircraft being
    // disabled. One aircraft can appear twice with different targets.
    QTest::newRow("several, one pass")
        << QList<FixtureFile>{cfg("Float"),
                              {"fs/aircraft/Float/panel/panel.cfg", alias("Cub\\panel")},
                              {"fs/aircraft/Float/sound/sound.cfg", alias("Beaver\\sound")},
                              cfg("Amphib"),
                              {"fs/aircraft/Amphib/panel/panel.cfg", alias("Beaver\\panel")}}
        << QStringList{"Beaver", "Cub"}
        << QStringList{"Amphib/panel -> Beaver", "Float/panel -> Cub", "Float/sound -> Beaver"};
    // Float depends on Beaver. Disabling Cub takes nothing away from it, so it is not named.
    QTest::newRow("into an aircraft that stays")
        << QList<FixtureFile>{cfg("Float"), {"fs/aircraft/Float/panel/panel.cfg", alias("Beaver\\panel")}}
        << QStringList{"Cub"} << QStringList{};
    // Float goes together with the aircraft it depends on. No active aircraft is left with a
    // missing panel, so there is nothing to warn about.
    QTest::newRow("among the aircraft being disabled")
        << QList<FixtureFile>{cfg("Float"), {"fs/aircraft/Float/panel/panel.cfg", alias("Cub\\panel")}}
        << QStringList{"float", "Cub"} << QStringList{};
    // The alias leads to a folder that exists, but a texture folder is not one of the kinds whose
    // alias is followed.
    QTest::newRow("a folder of no such kind")
        << QList<FixtureFile>{cfg("Float"), {"fs/aircraft/Float/texture/texture.cfg", alias("Cub\\texture")}}
        << QStringList{"Cub"} << QStringList{};
    QTest::newRow("a folder that is no aircraft")
        << QList<FixtureFile>{{"fs/aircraft/fsfsconv/panel/panel.cfg", alias("Cub\\panel")}}
        << QStringList{"Cub"} << QStringList{};
    QTest::newRow("no alias") << QList<FixtureFile>{cfg("Float"),
                                                    {"fs/aircraft/Float/panel/panel.cfg", "[Window00]"}}
                              << QStringList{"Cub"} << QStringList{};
}

// Adds the row's files to two aircraft without aliases, collects the dependants and checks both
// the list and the text made from it.
void TestFleetEdit::aliasDependants()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QStringList, disabling);
    QFETCH(QStringList, dependants);
    TestFleet fleet({{QStringLiteral("fs/aircraft/Cub/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/Cub/panel/panel.cfg"), "[Window00]"},
                     {QStringLiteral("fs/aircraft/Cub/sound/sound.cfg"), "[SOUND]"},
                     {QStringLiteral("fs/aircraft/Cub/model/Cub.mdl"), "mdl"},
                     {QStringLiteral("fs/aircraft/Cub/texture/texture.cfg"), "[fltsim]"},
                     {QStringLiteral("fs/aircraft/Beaver/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/Beaver/panel/panel.cfg"), "[Window00]"},
                     {QStringLiteral("fs/aircraft/Beaver/sound/sound.cfg"), "[SOUND]"}});
    fleet.add(files);
    // Looking for dependants must not write anything; the digest is compared again below.
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const QList<AliasDependant> found =
        hx::aliasDependants(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), disabling);

    QStringList named;
    // Puts a dependant into the short form of the data table, such as "Float/panel -> Cub".
    for (const AliasDependant &d : found)
        named.append(d.aircraft + QLatin1Char('/') + d.folder + QStringLiteral(" -> ") + d.into);
    QCOMPARE(named, dependants);
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
    // The message names each dependant, its folder, the aircraft it leads into and the alias as written.
    const QString text = aliasDependantsText(found);
    // The four texts are passed to one arg() call, which fills them in together, so a percent sign
    // within a value is not taken for a further place marker. With no dependants the loop checks
    // nothing.
    for (const AliasDependant &d : found)
        QVERIFY2(text.contains(QStringLiteral("\r\n%1: its folder %2 takes everything from %3 (alias=%4)")
                                   .arg(d.aircraft, d.folder, d.into, d.value)),
                 qPrintable(text));
}

// How the text of an alias is turned into a folder, starting from the aircraft folder. A row
// without a target stands for a text that is not accepted as naming a folder.
void TestFleetEdit::aliasTexts_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("target"); // below the fixture's root; empty: names no folder
    QTest::addColumn<bool>("exists");

    // Windows takes the text from the aircraft folder, ".." taking away the name before it.
    QTest::newRow("up and down again")
        << QByteArray("..\\Aircraft\\X\\panel") << "fs/aircraft/X/panel" << true;
    QTest::newRow("up and down, other letter case")
        << QByteArray("..\\aircraft\\x\\PANEL") << "fs/aircraft/X/panel" << true;
    QTest::newRow("plain") << QByteArray("X\\panel") << "fs/aircraft/X/panel" << true;
    QTest::newRow("from here") << QByteArray(".\\X\\panel") << "fs/aircraft/X/panel" << true;
    // Read from the left: X, then ".." takes X away, then X again, "." changes nothing, then
    // panel. The slash at the end adds nothing, so X/panel is left.
    QTest::newRow("up in the middle, forward slashes")
        << QByteArray("X/../X/./panel/") << "fs/aircraft/X/panel" << true;
    // Linked leads to elsewhere/deep. Followed on disk, "Linked\.." would be elsewhere; taken by
    // the text, ".." just removes the name Linked and the path goes on from the aircraft folder.
    QTest::newRow("up by the text, not by a linked folder")
        << QByteArray("Linked\\..\\X\\panel") << "fs/aircraft/X/panel" << true;
    QTest::newRow("another folder of the simulator") << QByteArray("..\\Gauges") << "fs/Gauges" << true;
    // A missing folder still gets its target, so a message can name it. Only `exists` tells the
    // difference.
    QTest::newRow("a folder that is not there")
        << QByteArray("..\\Aircraft\\Gone\\panel") << "fs/aircraft/Gone/panel" << false;
    QTest::newRow("out of the simulator folder") << QByteArray("..\\..\\outside") << "" << false;
    QTest::newRow("far out of it") << QByteArray("..\\..\\..\\etc") << "" << false;
    // The path ends inside the simulator folder but leaves it on the way. That is enough to turn
    // it down, so looking only at the final result would not do.
    QTest::newRow("out and back in") << QByteArray("..\\..\\fs\\aircraft\\X\\panel") << "" << false;
    QTest::newRow("a drive") << QByteArray("C:\\FS9\\Aircraft\\X\\panel") << "" << false;
    // A drive letter without a separator is relative to that drive's own current folder, so it
    // does not name a place below the aircraft folder either.
    QTest::newRow("a drive without a separator") << QByteArray("C:X\\panel") << "" << false;
    QTest::newRow("empty") << QByteArray("") << "" << false;
    // Nothing but "." remains, which would be the aircraft folder itself and not a folder in it.
    QTest::newRow("only dots") << QByteArray(".\\.") << "" << false;
}

// One reading of alias= for every user of it: the check, and the dependants Disable and profiles name.
void TestFleetEdit::aliasTexts()
{
    // Reads one alias in three ways that must agree: as a folder, as the aircraft it leads into,
    // and as a dependant of X.
    QFETCH(QByteArray, value);
    QFETCH(QString, target);
    QFETCH(bool, exists);
    // outside/ exists on disk, so the row that leads there is turned down for where it leads and
    // not because the folder is missing.
    TestFleet fleet(
        {{QStringLiteral("fs/aircraft/X/aircraft.cfg"), "[fltsim.0]"},
         {QStringLiteral("fs/aircraft/X/panel/panel.cfg"), "[Window00]"},
         {QStringLiteral("fs/aircraft/Float/aircraft.cfg"), "[fltsim.0]"},
         {QStringLiteral("fs/aircraft/Float/panel/panel.cfg"), crlf({"[fltsim]", "alias=" + value})},
         {QStringLiteral("fs/Gauges/")},
         {QStringLiteral("outside/")},
         {QStringLiteral("etc/")},
         {QStringLiteral("elsewhere/deep/")}});
    const bool linked = hx::test::makeSymlink(QFile::encodeName(fleet.path(QStringLiteral("elsewhere/deep"))),
                                              fleet.path(QStringLiteral("fs/aircraft/Linked")));
    // The link is made for every row but needed by one, so the others still run on systems that
    // cannot make links.
    if (!linked && value.startsWith("Linked"))
        QSKIP("links are made with POSIX calls");
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    const QByteArray before = hx::test::treeDigest(fleet.root());

    const std::optional<FolderAlias> alias =
        folderAlias(fleet.path(QStringLiteral("fs/aircraft/Float/panel")), QStringLiteral("panel.cfg"),
                    paths.aircraftFolder, paths.simulatorFolder);

    // The alias is reported even when its text names no folder; the empty target then marks it as
    // unusable.
    QVERIFY(alias.has_value());
    QCOMPARE(alias->value, QString::fromLatin1(value));
    // A target ends in a slash, which the data table leaves out.
    QCOMPARE(alias->target, target.isEmpty() ? QString() : fleet.path(target) + QLatin1Char('/'));
    QCOMPARE(alias->targetExists, exists);
    // An alias into X keeps X from being disabled unnoticed.
    const bool intoX = target.startsWith(QLatin1String("fs/aircraft/X/"));
    // For targets outside X the third part of the path is the aircraft's name:
    // "fs/aircraft/Gone/panel" gives "Gone", also though that folder does not exist. "fs/Gauges"
    // has no third part and gives an empty text, as does a missing target.
    QCOMPARE(aliasedAircraft(*alias, paths.aircraftFolder),
             intoX ? QStringLiteral("X") : target.section('/', 2, 2));
    // Asked for in a small letter. Float is the only aircraft here with an alias, so the answer is
    // one dependant or none.
    QCOMPARE(hx::aliasDependants(paths, {QStringLiteral("x")}).size(), intoX ? 1 : 0);
    QCOMPARE(hx::test::treeDigest(fleet.root()), before);
}

// Each kind of fault is combined with each edit that saves aircraft.cfg, five by four, which gives
// 20 rows. Two special cases follow.
void TestFleetEdit::editFaults_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("nth");            // the call of that operation that fails
    QTest::addColumn<QString>("messageHas"); // empty: the file's path

    const struct
    {
        const char *name;
        fs::FaultPoint point;
    } fileFaults[] = {{"StageWrite", fs::FaultPoint::StageWrite},
                      {"KeepVersion", fs::FaultPoint::KeepVersion},
                      {"Commit", fs::FaultPoint::Commit},
                      {"Sync", fs::FaultPoint::Sync},
                      {"Read", fs::FaultPoint::Read}};
    // These rows fail the first call of the operation, and the message then has to name the file
    // by its path.
    for (const char *operation : {"set type", "variation-set", "variation-disable", "variation-enable"}) {
        for (const auto &fault : fileFaults)
            QTest::addRow("%s, %s", operation, fault.name) << operation << int(fault.point) << 1 << "";
    }
    // A folder's rename saves no file, so the faults above do not apply and it gets a row of its
    // own.
    QTest::newRow("set Directory, Rename")
        << "set Directory" << int(fs::FaultPoint::Rename) << 1 << "Could not rename \r\n";
    // Enabling saves twice: the enabled variations reached the file, their new numbers are the first step.
    QTest::newRow("variation-enable, the second save fails")
        << "variation-enable" << int(fs::FaultPoint::Commit) << 2 << "were enabled";
}

// Each failed operation reports, and leaves every file as it was; only the second save of an enable can
// fail after a first step, which the message then names.
void TestFleetEdit::editFaults()
{
    // Runs one edit with one fault in it. Depending on the row it checks that nothing changed at
    // all or that exactly the first of two saves is in place.
    QFETCH(QString, operation);
    QFETCH(int, point);
    QFETCH(int, nth);
    QFETCH(QString, messageHas);
    // This file already has its prolog section, so the first variation is at place 1 and Fltsim.1
    // at place 2. The disabled numbers 4 and 7 are left with gaps so that a numbering that took
    // place can be told from one that did not.
    Sim sim({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Cub", "ui_variation=Red", "[Fltsim.1]",
             "ui_type=Cub", "ui_variation=Blue", "[removed fltsim.4]", "ui_type=Cub", "ui_variation=Green",
             "[removed fltsim.7]", "ui_type=Cub", "ui_variation=Yellow"});
    FleetCatalogue catalogue;
    // The catalogue is opened before the fault is set. With the hook in place already, the rows
    // that fail a read would fail here and never reach the edit.
    QCOMPARE(variations::open(sim.paths(), kFolder, catalogue).kind, Outcome::Done);
    const QByteArray original = sim.fleet.read(sim.file());
    const QByteArray before = hx::test::treeDigest(sim.fleet.root());

    failNth(fs::FaultPoint(point), nth, QStringLiteral("Plane"));
    // Stays false when the operation throws, so an exception counts as not done.
    bool done = false;
    QString message;
    // A failure can come back as an Outcome or as a FileError. Both are brought into the same two
    // variables, since the checks below do not depend on the way it was reported.
    try {
        if (operation.startsWith(QLatin1String("set "))) {
            const Outcome outcome =
                operation == QLatin1String("set type")
                    ? writeAircraftField(sim.paths(), kFolder, Field::Type, QStringLiteral("Piper Cub"),
                                         QStringLiteral("Cub"))
                    : writeAircraftField(sim.paths(), kFolder, Field::Directory, QStringLiteral("Plane 2"),
                                         kFolder);
            done = outcome.kind == Outcome::Done;
            message = outcome.message;
        } else {
            // Place 2 and row 1 are both Fltsim.1, the second active variation. Row 0 of the
            // disabled table is removed fltsim.4.
            Outcome outcome;
            if (operation == QLatin1String("variation-set"))
                outcome =
                    variations::writeField(sim.paths(), kFolder, 2, Field::Variation, QStringLiteral("Navy"));
            else if (operation == QLatin1String("variation-disable"))
                outcome = variations::disable(sim.paths(), kFolder, catalogue, {1});
            else
                outcome = variations::enable(sim.paths(), kFolder, catalogue, {0});
            done = outcome.kind == Outcome::Done;
            message = outcome.message;
        }
    } catch (const FileError &error) {
        message = error.message();
    }
    // The checks below read the same files, so the hook has to be gone before they start.
    fs::setFaultHook({});

    QVERIFY(!done);
    const QString expected = messageHas.isEmpty() ? fs::displayPath(sim.fleet.path(sim.file())) : messageHas;
    QVERIFY2(message.contains(expected), qPrintable(message));
    if (nth == 1) {
        // The digest covers the whole tree, so a backup or an unfinished file left behind would
        // show as well.
        QCOMPARE(hx::test::treeDigest(sim.fleet.root()), before);
        QCOMPARE(catalogue.vars.size(), 2); // the tables follow only what reached the file
        QCOMPARE(catalogue.rmVars.size(), 2);
        return;
    }
    // The first step is whole: the variation is active, its backup holds the file as it was.
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Plane")),
             (QStringList{"aircraft.cfg", "aircraft.cfg.hxb.0"}));
    QCOMPARE(sim.fleet.read(QStringLiteral("fs/aircraft/Plane/aircraft.cfg.hxb.0")), original);
    // removed fltsim.4 has become fltsim.2, the next number after the two active ones. removed
    // fltsim.7 still has its old number, because numbering the disabled family is the step that
    // failed; a complete enable would have made it removed fltsim.0.
    QCOMPARE(sim.sections(), (QStringList{"fltsim.0", "Fltsim.1", "fltsim.2", "removed fltsim.7"}));
    // The tables match this half-way state, with the variation among the active ones, so the view
    // agrees with the file.
    QCOMPARE(catalogue.vars.size(), 3);
    QCOMPARE(catalogue.rmVars.size(), 1);
}

// Runs the tests with a core application and no window system, so they work on machines without a
// display. The class with Q_OBJECT is defined in a source file, so its generated moc code has to
// be included after it.
QTEST_GUILESS_MAIN(TestFleetEdit)
#include "tst_fleetedit.moc"
