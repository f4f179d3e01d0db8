// The fleet's operations in the core: moving aircraft, editing their attributes, and their variations.
#include "TestFleet.h"

#include "fleet/AircraftConfig.h"
#include "fleet/AircraftMoves.h"
#include "fleet/AttributeEdit.h"
#include "fleet/Variations.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QtTest>

using namespace hx;
using hx::test::crlf;
using hx::test::TestFleet;

namespace {

const QString kFolder = QStringLiteral("Plane");

// A simulator folder with one active aircraft "Plane" whose aircraft.cfg holds `lines`.
struct Sim
{
    explicit Sim(const QList<QByteArray> &lines)
        : fleet({{QStringLiteral("fs/aircraft/Plane/aircraft.cfg"), crlf(lines)},
                 {QStringLiteral("fs/aircraftRemoved/")}})
    {}

    FleetPaths paths() const { return FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))); }
    QString file() const { return QStringLiteral("fs/aircraft/Plane/aircraft.cfg"); }
    // The section headers of aircraft.cfg as it is on disk, the prolog left out.
    QStringList sections() const
    {
        QStringList names;
        for (const QByteArray &name : AircraftConfig::readWithoutProlog(fleet.path(file())).sectionList()) {
            if (name != "Hangarix Prolog")
                names << QString::fromLatin1(name);
        }
        return names;
    }
    QByteArray value(const QByteArray &section, const QByteArray &key) const
    {
        return AircraftConfig::readWithoutProlog(fleet.path(file())).readValue(section, key);
    }
    int backups() const { return int(fleet.entries(QStringLiteral("fs/aircraft/Plane")).count() - 1); }

    TestFleet fleet;
};

// A file of variation sections, each named as given and holding ui_variation = its own original name, so
// that every section can be followed through renames.
QList<QByteArray> variationFile(const QStringList &names)
{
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
    QStringList out;
    for (const QString &name : sim.sections()) {
        if (name != QLatin1String("General"))
            out << name + QStringLiteral("<-") +
                       QString::fromLatin1(sim.value(name.toLatin1(), "ui_variation"));
    }
    return out;
}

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

QStringList variationTexts(const CatalogueTable<VariationRow> &table)
{
    QStringList texts;
    for (const VariationRow &row : table.rows())
        texts << QString::fromLatin1(row.variation);
    return texts;
}

} // namespace

class TestFleetEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { fs::setFaultHook({}); }
    void variationsListed_data();
    void variationsListed();
    void disableVariations_data();
    void disableVariations();
    void enableVariations_data();
    void enableVariations();
    void variationCellEdit();
    void attributeEdits_data();
    void attributeEdits();
    void successiveEditsAddBackups();
    void missingFileWritesNothing();
    void folderNames_data();
    void folderNames();
    void folderRename();
    void moves();
};

void TestFleetEdit::variationsListed_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("disabled");

    QTest::newRow("a gap ends the run") << QStringList{"fltsim.0", "fltsim.1", "fltsim.3"}
                                        << QStringList{"fltsim.0", "fltsim.1"} << QStringList{};
    QTest::newRow("file order counts")
        << QStringList{"fltsim.1", "fltsim.0"} << QStringList{"fltsim.0"} << QStringList{};
    QTest::newRow("disabled at any number")
        << QStringList{"removed fltsim.4", "fltsim.0", "removed fltsim.0"} << QStringList{"fltsim.0"}
        << QStringList{"removed fltsim.4", "removed fltsim.0"};
    QTest::newRow("prefixes respect letter case") << QStringList{"FLTSIM.0", "fltsim.0", "Removed fltsim.0"}
                                                  << QStringList{"fltsim.0"} << QStringList{};
}

void TestFleetEdit::variationsListed()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, active);
    QFETCH(QStringList, disabled);
    Sim sim(variationFile(names));
    FleetCatalogue catalogue;
    QCOMPARE(variations::open(sim.paths(), kFolder, catalogue).kind, variations::Outcome::Done);
    QCOMPARE(variationTexts(catalogue.vars), active);
    QCOMPARE(variationTexts(catalogue.rmVars), disabled);
    // Rows know their section's place: the prolog is 0, General 1.
    if (!catalogue.vars.isEmpty())
        QCOMPARE(catalogue.vars.at(0).section, 2 + names.indexOf(active.first()));
}

void TestFleetEdit::disableVariations_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("sections"); // positions to disable (prolog 0, General 1)
    QTest::addColumn<QStringList>("after");   // empty: refused, file untouched

    QTest::newRow("0,1,3 disable 1") << QStringList{"fltsim.0", "fltsim.1", "fltsim.3"} << QList<int>{3}
                                     << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-fltsim.1",
                                                    "fltsim.1<-fltsim.3"};
    QTest::newRow("last section") << QStringList{"fltsim.0", "fltsim.1"} << QList<int>{3}
                                  << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-fltsim.1"};
    QTest::newRow("two of three") << QStringList{"fltsim.0", "fltsim.1", "fltsim.2"} << QList<int>{2, 4}
                                  << QStringList{"removed fltsim.0<-fltsim.0", "fltsim.0<-fltsim.1",
                                                 "removed fltsim.1<-fltsim.2"};
    QTest::newRow("a number taken is parked")
        << QStringList{"fltsim.0", "fltsim.1", "removed fltsim.0"} << QList<int>{2}
        << QStringList{"removed fltsim.0<-fltsim.0", "fltsim.0<-fltsim.1",
                       "removed fltsim.1<-removed fltsim.0"};
    QTest::newRow("a header in capitals never stays bare")
        << QStringList{"REMOVED FLTSIM.0", "fltsim.0", "fltsim.1"} << QList<int>{3}
        << QStringList{"removed fltsim.0<-REMOVED FLTSIM.0", "removed fltsim.1<-fltsim.0",
                       "fltsim.0<-fltsim.1"};
    QTest::newRow("one row: refused") << QStringList{"fltsim.0"} << QList<int>{2} << QStringList{};
    QTest::newRow("every row: refused")
        << QStringList{"fltsim.0", "fltsim.1"} << QList<int>{2, 3} << QStringList{};
}

void TestFleetEdit::disableVariations()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, sections);
    QFETCH(QStringList, after);
    Sim sim(variationFile(names));
    FleetCatalogue catalogue;
    variations::open(sim.paths(), kFolder, catalogue);
    const QByteArray before = sim.fleet.read(sim.file());
    const int activeRows = catalogue.vars.size();
    const int disabledRows = catalogue.rmVars.size();

    const variations::Outcome outcome =
        variations::disable(sim.paths(), kFolder, catalogue, rowsWithSections(catalogue.vars, sections));

    if (after.isEmpty()) {
        QCOMPARE(outcome.kind, variations::Outcome::Refused);
        QCOMPARE(outcome.message, QStringLiteral("Cannot remove all variations.\r\nLast variation can be "
                                                 "removed by removing the aircraft"));
        QCOMPARE(sim.fleet.read(sim.file()), before);
        QCOMPARE(sim.backups(), 0);
        QCOMPARE(catalogue.vars.size(), activeRows);
        return;
    }
    QCOMPARE(outcome.kind, variations::Outcome::Done);
    QCOMPARE(followed(sim), after);
    QCOMPARE(sim.backups(), 1);
    QCOMPARE(catalogue.vars.size(), activeRows - sections.size());
    QCOMPARE(catalogue.rmVars.size(), disabledRows + sections.size());
    // Every other line of the file is where it was.
    QCOMPARE(sim.value("General", "performance"), QByteArray("fast"));
}

void TestFleetEdit::enableVariations_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("removed 0 and 2, enable the first")
        << QStringList{"fltsim.0", "removed fltsim.0", "removed fltsim.2"} << QList<int>{3}
        << QStringList{"fltsim.0<-fltsim.0", "fltsim.1<-removed fltsim.0",
                       "removed fltsim.0<-removed fltsim.2"};
    QTest::newRow("enable all") << QStringList{"removed fltsim.0", "fltsim.0", "removed fltsim.1"}
                                << QList<int>{2, 4}
                                << QStringList{"fltsim.0<-removed fltsim.0", "fltsim.1<-fltsim.0",
                                               "fltsim.2<-removed fltsim.1"};
    QTest::newRow("enable none still numbers both")
        << QStringList{"fltsim.0", "removed fltsim.3"} << QList<int>{}
        << QStringList{"fltsim.0<-fltsim.0", "removed fltsim.0<-removed fltsim.3"};
}

void TestFleetEdit::enableVariations()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, sections);
    QFETCH(QStringList, after);
    Sim sim(variationFile(names));
    FleetCatalogue catalogue;
    variations::open(sim.paths(), kFolder, catalogue);
    const QByteArray original = sim.fleet.read(sim.file());

    QCOMPARE(variations::enable(sim.paths(), kFolder, catalogue, rowsWithSections(catalogue.rmVars, sections))
                 .kind,
             variations::Outcome::Done);
    QCOMPARE(followed(sim), after);
    // Two saves: the first backup holds the file as it was.
    QCOMPARE(sim.backups(), 2);
    QCOMPARE(sim.fleet.read(QStringLiteral("fs/aircraft/Plane/aircraft.cfg.hxb.0")), original);
    QCOMPARE(catalogue.rmVars.size(), names.filter(QStringLiteral("removed")).size() - sections.size());
}

void TestFleetEdit::variationCellEdit()
{
    Sim sim(variationFile({"fltsim.0", "fltsim.0"})); // two sections of one name: the row's own is written
    QCOMPARE(variations::writeField(sim.paths(), kFolder, 2, QStringLiteral("Manufacturer"),
                                    QStringLiteral("B\u00f6lkow"))
                 .kind,
             variations::Outcome::Done);
    const AircraftConfig doc = AircraftConfig::readWithoutProlog(sim.fleet.path(sim.file()));
    QCOMPARE(doc.readValueAt(2, "ui_manufacturer"), QByteArray("B\xf6lkow"));
    QCOMPARE(doc.readValueAt(3, "ui_manufacturer"), QByteArray());
    QCOMPARE(sim.backups(), 1);

    // A line break would start a section of its own: refused, nothing saved.
    const variations::Outcome refused = variations::writeField(
        sim.paths(), kFolder, 3, QStringLiteral("variation"), QStringLiteral("a\r\n[x]"));
    QCOMPARE(refused.kind, variations::Outcome::Refused);
    QCOMPARE(sim.backups(), 1);
}

void TestFleetEdit::attributeEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QByteArrayList>("values"); // the key's value in fltsim.0, fltsim.1, fltsim.2, General
    QTest::addColumn<int>("backups");

    QTest::newRow("rename follows every variation of the name")
        << "type"
        << "Cub"
        << "Piper Cub" << QByteArrayList{"Piper Cub", "Piper Cub", "Cub Float", ""} << 1;
    QTest::newRow("manufacturer") << "Manufacturer"
                                  << "Piper"
                                  << "Piper Aircraft"
                                  << QByteArrayList{"Piper Aircraft", "Piper Aircraft", "", ""} << 1;
    QTest::newRow("empty old text fills only the variations")
        << "Manufacturer"
        << ""
        << "Taylor" << QByteArrayList{"Piper", "Piper", "Taylor", ""} << 1;
    QTest::newRow("old text matches nothing: saved as it is")
        << "type"
        << "Stinson"
        << "L-5" << QByteArrayList{"Cub", "Cub", "Cub Float", ""} << 1;
    QTest::newRow("line feed refused")
        << "type"
        << "Cub"
        << "Cub\n[fltsim.9]" << QByteArrayList{"Cub", "Cub", "Cub Float", ""} << 0;
    QTest::newRow("carriage return refused") << "type"
                                             << "Cub"
                                             << "Cub\r" << QByteArrayList{"Cub", "Cub", "Cub Float", ""} << 0;
    QTest::newRow("NUL refused") << "type"
                                 << "Cub" << QString::fromUtf8("Cub\0X", 5)
                                 << QByteArrayList{"Cub", "Cub", "Cub Float", ""} << 0;
    QTest::newRow("not Windows-1252 refused")
        << "type"
        << "Cub" << QStringLiteral("Cub \u4e2d") << QByteArrayList{"Cub", "Cub", "Cub Float", ""} << 0;
}

void TestFleetEdit::attributeEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QByteArrayList, values);
    QFETCH(int, backups);
    Sim sim({"[fltsim.0]", "ui_type=Cub", "ui_manufacturer=Piper", "[fltsim.1]", "ui_type=Cub",
             "ui_manufacturer=Piper", "[fltsim.2]", "ui_type=Cub Float", "[General]", "atc_type=PIPER"});
    const EditOutcome outcome = goset(sim.paths(), kFolder, field, newText, oldText);
    QCOMPARE(outcome.kind, backups ? EditOutcome::Written : EditOutcome::Failed);
    const QByteArray key = keyOfField(field);
    QCOMPARE((QByteArrayList{sim.value("fltsim.0", key), sim.value("fltsim.1", key),
                             sim.value("fltsim.2", key), sim.value("General", key)}),
             values);
    QCOMPARE(sim.backups(), backups);
}

void TestFleetEdit::successiveEditsAddBackups()
{
    Sim sim({"[fltsim.0]", "ui_type=Cub", "[fltsim.1]", "ui_type=Cub Float"});
    QCOMPARE(goset(sim.paths(), kFolder, QStringLiteral("type"), QStringLiteral("Piper Cub"),
                   QStringLiteral("Cub"))
                 .kind,
             EditOutcome::Written);
    QCOMPARE(goset(sim.paths(), kFolder, QStringLiteral("type"), QStringLiteral("Piper J3"),
                   QStringLiteral("Piper Cub"))
                 .kind,
             EditOutcome::Written);
    QCOMPARE(sim.value("fltsim.0", "ui_type"), QByteArray("Piper J3"));
    QCOMPARE(sim.value("fltsim.1", "ui_type"), QByteArray("Cub Float"));
    QCOMPARE(sim.backups(), 2);
}

void TestFleetEdit::missingFileWritesNothing()
{
    Sim sim({"[fltsim.0]"});
    QVERIFY(QFile::remove(sim.fleet.path(sim.file())));
    const EditOutcome outcome =
        goset(sim.paths(), kFolder, QStringLiteral("type"), QStringLiteral("New"), QStringLiteral("Old"));
    QCOMPARE(outcome.kind, EditOutcome::Missing);
    QVERIFY(outcome.message.startsWith(QStringLiteral("Error: file ")));
    QVERIFY(outcome.message.endsWith(QStringLiteral(" does not exist.")));
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Plane")), QStringList{});

    FleetCatalogue catalogue;
    QCOMPARE(variations::open(sim.paths(), kFolder, catalogue).kind, variations::Outcome::Missing);
    QCOMPARE(variations::enable(sim.paths(), kFolder, catalogue, {}).kind, variations::Outcome::Missing);
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Plane")), QStringList{});
}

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
}

void TestFleetEdit::folderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    Sim sim({"[fltsim.0]"});
    const EditOutcome outcome = goset(sim.paths(), kFolder, QStringLiteral("Directory"), name, kFolder);
    QCOMPARE(outcome.kind, accepted ? EditOutcome::Written : EditOutcome::Failed);
    QCOMPARE(sim.fleet.exists(QStringLiteral("fs/aircraft/Plane")), !accepted);
    if (!accepted) {
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Could not rename \r\n") +
                                            fs::displayPath(sim.paths().aircraftFolder) +
                                            QStringLiteral("Plane\r\nto\r\n") + name),
                 qPrintable(outcome.message));
        QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft")), QStringList{kFolder});
        QCOMPARE(sim.fleet.entries(QStringLiteral("fs")), (QStringList{"aircraft", "aircraftRemoved"}));
    }
}

void TestFleetEdit::folderRename()
{
    Sim sim({"[fltsim.0]"});
    sim.fleet.add(QStringLiteral("fs/aircraft/Taken/aircraft.cfg"), "[fltsim.0]");
    // Onto a name that exists: refused, both folders as they were.
    const EditOutcome taken =
        goset(sim.paths(), kFolder, QStringLiteral("Directory"), QStringLiteral("Taken"), kFolder);
    QCOMPARE(taken.kind, EditOutcome::Failed);
    QVERIFY(taken.message.startsWith(QStringLiteral("Could not rename \r\n")));
    QCOMPARE(sim.fleet.read(QStringLiteral("fs/aircraft/Taken/aircraft.cfg")), QByteArray("[fltsim.0]"));
    QVERIFY(sim.fleet.exists(sim.file()));

    // A rename that works moves the folder with everything in it and makes no backup.
    QCOMPARE(
        goset(sim.paths(), kFolder, QStringLiteral("Directory"), QStringLiteral("Piper Cub"), kFolder).kind,
        EditOutcome::Written);
    QCOMPARE(sim.fleet.entries(QStringLiteral("fs/aircraft/Piper Cub")), QStringList{"aircraft.cfg"});
}

void TestFleetEdit::moves()
{
    TestFleet fleet({{QStringLiteral("fs/aircraft/A/aircraft.cfg"), "[fltsim.0]\r\nui_type=A\r\n"},
                     {QStringLiteral("fs/aircraft/B/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/C/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraft/D/aircraft.cfg"), "[fltsim.0]"},
                     {QStringLiteral("fs/aircraftRemoved/C/aircraft.cfg"), "an older C"}});
    const FleetPaths paths = FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs")));
    fs::setFaultHook([](fs::FaultPoint point, const QString &path) {
        return point == fs::FaultPoint::Rename && path.endsWith(QLatin1String("/D"));
    });

    const QList<MoveFailure> failures =
        moveAircraftFolders(paths, {"A", "B", "C", "D", "Gone", "../aircraftRemoved/C"}, MoveDirection::Out);
    QStringList stayed;
    for (const MoveFailure &failure : failures)
        stayed << failure.folder;
    // C has a namesake on the other side, D is in use, Gone is not there, the last is no folder name.
    QCOMPARE(stayed, (QStringList{"C", "D", "Gone", "../aircraftRemoved/C"}));
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"C", "D"}));
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraftRemoved")), (QStringList{"A", "B", "C"}));
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraftRemoved/C/aircraft.cfg")), QByteArray("an older C"));
    const QString text = moveFailuresText(failures, MoveDirection::Out);
    QVERIFY(text.startsWith(QStringLiteral("These aircraft could not be disabled and stay active:\r\nC: ")));
    QCOMPARE(text.count(QStringLiteral("\r\n")), 4);

    // Back in, unchanged: nothing inside a folder is read or written.
    fs::setFaultHook({});
    QVERIFY(moveAircraftFolders(paths, {"A", "b"}, MoveDirection::In).isEmpty()); // letter case as Windows
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(fleet.read(QStringLiteral("fs/aircraft/A/aircraft.cfg")),
             QByteArray("[fltsim.0]\r\nui_type=A\r\n"));

    // No removed-aircraft folder yet (no scan has run): the first move out makes it.
    QVERIFY(QDir(fleet.path(QStringLiteral("fs/aircraftRemoved"))).removeRecursively());
    QVERIFY(moveAircraftFolders(paths, {"A"}, MoveDirection::Out).isEmpty());
    QCOMPARE(fleet.entries(QStringLiteral("fs/aircraftRemoved")), QStringList{"A"});
}

QTEST_GUILESS_MAIN(TestFleetEdit)
#include "tst_fleetedit.moc"
