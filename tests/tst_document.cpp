// SPDX-License-Identifier: GPL-3.0-or-later

// The aircraft.cfg document: how files are read and written back, the prolog line, the backup ring.
#include "support/Corpus.h"
#include "support/TestFleet.h"

#include "core/document/AircraftConfig.h"
#include "core/document/BackupRing.h"
#include "core/document/ConfigLines.h"
#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtTest>

#ifdef Q_OS_WIN
#include "platform/WinApi.h"
#endif

using namespace hx;
using hx::test::crlf;
using hx::test::TestFleet;

namespace {

// Path relative to the fixture root. Tests append ".hxb.N" to it for the backups, and openCub()
// and ringOf() name the same aircraft folder separately, so the three must change together.
const QString kCfg = QStringLiteral("aircraft/Cub/aircraft.cfg");

// Opens the fixture's Cub aircraft the way every feature does.
AircraftConfig openCub(const TestFleet &fleet)
{
    // Opening is not read-only: when the prolog line is missing this call rewrites the file on
    // disk. Tests that compare bytes therefore read the file after openCub(), or put the prolog
    // line into the fixture so that the open changes nothing.
    Result<AircraftConfig> doc =
        AircraftConfig::openAddingProlog(fleet.path(QStringLiteral("aircraft")), "Cub");
    // An empty result means that the file is missing. Other failures arrive as a FileError, which
    // passes through here to the test; that is how refused opens can be checked.
    if (!doc)
        qFatal("fixture aircraft.cfg missing");
    return *doc;
}

// Lists everything in the Cub folder except aircraft.cfg itself, not just names that look like
// backups. A temporary file left behind by a save therefore breaks a comparison with backupNames()
// as well.
QStringList ringOf(const TestFleet &fleet)
{
    QStringList names = fleet.entries(QStringLiteral("aircraft/Cub"));
    names.removeAll(QStringLiteral("aircraft.cfg"));
    names.sort();
    return names;
}

// Builds the names to compare with ringOf(). Both lists are sorted as text, where
// "aircraft.cfg.hxb.10" comes before "aircraft.cfg.hxb.2", so the order of the numbers passed in
// does not matter.
QStringList backupNames(const QList<int> &numbers)
{
    QStringList names;
    for (int n : numbers)
        names << QStringLiteral("aircraft.cfg.hxb.%1").arg(n);
    names.sort();
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. Tests build their own TestFleet, so files are not shared between them
// or between rows. The fault hook set through fs::setFaultHook() is the exception: it stays in
// force until it is replaced by an empty one.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readValue_data();
    void readValue();
    void prologOnOpen_data();
    void prologOnOpen();
    void prologWrittenOnce();
    void openRefusals();
    void writeRules();
    void editing();
    void copiesAreIndependent();
    void textFunctions_data();
    void textFunctions();
    void byteExactRoundTrip();
    void ringEvolution();
    void ringRespectsSafetyCopy();
    void failedSaveLeavesEverything_data();
    void failedSaveLeavesEverything();
    void failedPrologLeavesTheFile_data();
    void failedPrologLeavesTheFile();
    void readOnlyFileIsNotSaved();
    void anotherProgramsSaveIsKept_data();
    void anotherProgramsSaveIsKept();
    void fileHeldOpenLeavesTheRing();
    void interruptedRotationKeepsTheNewest();
    void leftoversOfAnInterruptedSaveGo();
    void linksAreNotWrittenThrough();
    void lineBreaksRefused_data();
    void lineBreaksRefused();
    void corpusRoundTrip();
    void openSectionMatchesTheDocument_data();
    void openSectionMatchesTheDocument();
    void familyParseMatchesTheDocument_data();
    void familyParseMatchesTheDocument();
};

// A row gives the file's bytes, the section and key asked for, and the value expected. "<default>"
// is the fallback that readValue() passes in, so expecting it means that the entry must not be
// found.
void TestDocument::readValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("trailing comment kept, upper-case header")
        << crlf({"[FLTSIM.0]", "ui_type = Piper Cub ; my plane"}) << QByteArray("fltsim.0")
        << QByteArray("ui_type") << QByteArray("Piper Cub ; my plane");
    // The later section hides the earlier one completely. writeValue() goes by the same rule, see
    // editing(), so a value just written is the one read back.
    QTest::newRow("last of two sections of one name")
        << crlf({"[fltsim.0]", "ui_type=First", "[fltsim.0]", "ui_type=Second"}) << QByteArray("fltsim.0")
        << QByteArray("ui_type") << QByteArray("Second");
    QTest::newRow("last of two entries, name without case")
        << crlf({"[fltsim.0]", "UI_TYPE=One", "ui_type=Two"}) << QByteArray("fltsim.0")
        << QByteArray("Ui_Type") << QByteArray("Two");
    QTest::newRow("missing section gives the default")
        << crlf({"[fltsim.1]", "ui_type=X"}) << QByteArray("fltsim.0") << QByteArray("ui_type")
        << QByteArray("<default>");
    QTest::newRow("missing entry gives the default")
        << crlf({"[fltsim.0]", "title=X"}) << QByteArray("fltsim.0") << QByteArray("ui_type")
        << QByteArray("<default>");
    // The semicolon is the first character after the blanks, which makes the whole line a comment
    // although it contains an equals sign. Behind a value, as in the first row, a semicolon is
    // ordinary text.
    QTest::newRow("commented entry is no entry")
        << crlf({"[fltsim.0]", " ; ui_type=Hidden"}) << QByteArray("fltsim.0") << QByteArray("ui_type")
        << QByteArray("<default>");
    QTest::newRow("lines above the first section are not read")
        << crlf({"ui_type=Above", "[fltsim.0]"}) << QByteArray("fltsim.0") << QByteArray("ui_type")
        << QByteArray("<default>");
    // Trimming takes more than blanks and tabs: the value here is " Cub \x01" and the control byte
    // at its end goes too, leaving "Cub".
    QTest::newRow("blanks and tabs trimmed, header blanks too")
        << QByteArray("\t[ fltsim.0 ]  \n\t ui_type \t=\t Cub \x01\n") << QByteArray("fltsim.0")
        << QByteArray("ui_type") << QByteArray("Cub");
    // The five lines are "[a]", "k=1", "[b]", "k=2" and "k2=3". If a lone CR did not end a line,
    // "k=2\rk2=3" would be a single entry named k, and k2 would give the default. The last line
    // counts without a line end.
    QTest::newRow("lone CR and lone LF end lines")
        << QByteArray("[a]\rk=1\n[b]\r\nk=2\rk2=3") << QByteArray("b") << QByteArray("k2") << QByteArray("3");
    // Only the first equals sign splits the line: the key is "k" and the value "a=b". Values that
    // contain further equals signs survive.
    QTest::newRow("value after the first equals sign")
        << crlf({"[s]", "k = a=b"}) << QByteArray("s") << QByteArray("k") << QByteArray("a=b");
    // Bytes E9 and C9 are the small and capital e-acute of Latin-1. A comparison that folds only
    // ASCII letters would not find this section.
    QTest::newRow("accented section name without case")
        << crlf({"[\xE9t\xE9]", "k=v"}) << QByteArray("\xC9T\xC9") << QByteArray("k") << QByteArray("v");
}

void TestDocument::readValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    TestFleet fleet({{QStringLiteral("a.cfg"), file}});
    // Reads by full file path and leaves the disk alone, unlike openAddingProlog(), which takes
    // the aircraft folder and a name. The last check of this test relies on that.
    const AircraftConfig doc = AircraftConfig::readWithoutProlog(fleet.path(QStringLiteral("a.cfg")));
    QCOMPARE(doc.readValue(section, key, "<default>"), expected);
    QCOMPARE(fleet.read(QStringLiteral("a.cfg")), file); // reading never writes
}

// A row gives the bytes before and after an open. Where the two are equal, the open must not write
// at all; prologOnOpen() derives from the same comparison whether withProlog() may return new
// content.
void TestDocument::prologOnOpen_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("first line a section header")
        << crlf({"[fltsim.0]", "ui_type=Cub"}) << crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Cub"});
    // Adding the prolog line does not clean up the file. The semicolon comments stay until a save
    // drops them, see prologWrittenOnce().
    QTest::newRow("comments above the first section kept unchanged")
        << crlf({";one", ";two", "// Notes", "[fltsim.0]"})
        << crlf({"[Hangarix Prolog]", ";one", ";two", "// Notes", "[fltsim.0]"});
    QTest::newRow("empty file") << QByteArray() << crlf({"[Hangarix Prolog]"});
    // When the prolog line is added, the rest is rewritten with CR LF line ends: "[a]\nk=1\r[b]"
    // mixes two kinds and comes out uniform.
    QTest::newRow("lone LF, lone CR, no final break")
        << QByteArray("[a]\nk=1\r[b]") << crlf({"[Hangarix Prolog]", "[a]", "k=1", "[b]"});
    // The test for an existing prolog line is strict where the parser is lenient. A leading blank
    // is fine for an ordinary header, but here it means that a prolog line is still added above.
    QTest::newRow("indented prolog line is not the prolog line")
        << crlf({" [Hangarix Prolog]"}) << crlf({"[Hangarix Prolog]", " [Hangarix Prolog]"});
    // Long stretches are passed over eight bytes at a time: a line end in any place of such a stretch.
    QTest::newRow("long lines, every kind of end, ends at every place of eight")
        << QByteArray("[fltsim.0]\r\ntitle=Cessna 172\nui_type=C\r\rui_variation=Red\r\n\r\nx=1234567\r\n"
                      "atc_id=N12345\n\n;a comment that runs on for more than eight bytes\r")
        << crlf({"[Hangarix Prolog]", "[fltsim.0]", "title=Cessna 172", "ui_type=C", "", "ui_variation=Red",
                 "", "x=1234567", "atc_id=N12345", "", ";a comment that runs on for more than eight bytes"});
    // The prolog line goes behind the three bytes of the mark. In front of them, the mark would
    // end up in the middle of the file.
    QTest::newRow("UTF-8 byte-order mark stays first")
        << QByteArray("\xEF\xBB\xBF[fltsim.0]\r\n")
        << QByteArray("\xEF\xBB\xBF") + crlf({"[Hangarix Prolog]", "[fltsim.0]"});
    // Line ends are made uniform only together with adding the prolog line. With the line already
    // there, the lone LFs and the blanks around the equals sign stay as they are.
    QTest::newRow("file already holding the prolog line is not touched")
        << QByteArray("[Hangarix Prolog]\n[a]\nk = 1") << QByteArray("[Hangarix Prolog]\n[a]\nk = 1");
    QTest::newRow("the prolog line alone, no line end")
        << QByteArray("[Hangarix Prolog]") << QByteArray("[Hangarix Prolog]");
    QTest::newRow("the prolog line ended by a lone CR")
        << QByteArray("[Hangarix Prolog]\r[a]") << QByteArray("[Hangarix Prolog]\r[a]");
    // The header has to be the whole first line. With an "x" behind it the line is ordinary text,
    // so the real prolog line is added above it.
    QTest::newRow("more on the first line than the prolog header")
        << crlf({"[Hangarix Prolog]x", "[a]"}) << crlf({"[Hangarix Prolog]", "[Hangarix Prolog]x", "[a]"});
}

void TestDocument::prologOnOpen()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestFleet fleet({{kCfg, before}});
    const AircraftConfig doc = openCub(fleet);
    QCOMPARE(fleet.read(kCfg), after);
    // Holds for the row with the byte-order mark too, so the mark must not become part of the
    // first section's name.
    QCOMPARE(doc.sectionList().value(0), QByteArray("Hangarix Prolog"));
    // The fleet scan makes the new content from the bytes in a pass of its own: the same bytes.
    const std::optional<QByteArray> scanned = AircraftConfig::withProlog(fleet.path(kCfg), before);
    // withProlog() returns nothing when the bytes need no change, and value_or(before) turns that
    // into the unchanged file. The next check makes sure that nothing is returned in exactly those
    // cases, so identical content is never offered for writing.
    QCOMPARE(scanned.value_or(before), after);
    QCOMPARE(scanned.has_value(), before != after);
}

// Opens the same file twice and then saves it. The first open may change the bytes, the second
// must not, and only the save makes a backup.
void TestDocument::prologWrittenOnce()
{
    TestFleet fleet(
        {{kCfg, crlf({";one", ";two", "// Notes", "[fltsim.0]", "ui_type = Piper Cub ; my plane"})}});
    openCub(fleet);
    const QByteArray afterFirstOpen = fleet.read(kCfg);
    const AircraftConfig doc = openCub(fleet);
    QCOMPARE(fleet.read(kCfg), afterFirstOpen);
    QVERIFY(ringOf(fleet).isEmpty()); // open makes no backup

    // The save applies the rules of writeRules(). ";one" and ";two" are dropped, while "// Notes"
    // survives because the prolog header now stands above it. Without that header the line would
    // be above the first section, where lines are not kept.
    doc.saveWithBackup();
    QCOMPARE(fleet.read(kCfg),
             crlf({"[Hangarix Prolog]", "// Notes", "", "[fltsim.0]", "ui_type=Piper Cub ; my plane", ""}));
    // The backup is the file as it was just before the save, with the prolog line already in it,
    // not the file as the fixture first had it.
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.0")), afterFirstOpen);
}

// Covers the two ways an open can fail: a missing file is reported through the returned Result, a
// file in an unsupported encoding through an exception.
void TestDocument::openRefusals()
{
    // The length 8 is given because the text contains NUL bytes, and a length found by searching
    // for the first NUL would stop at three. The first two bytes, FF FE, are the UTF-16
    // little-endian byte-order mark. The trailing slash in the next entry makes an empty folder.
    TestFleet fleet({{QStringLiteral("aircraft/Utf16/aircraft.cfg"), QByteArray("\xFF\xFE[\0a\0]\0", 8)},
                     {QStringLiteral("aircraft/Empty/")}});
    const QString aircraft = fleet.path(QStringLiteral("aircraft"));

    const Result<AircraftConfig> absent = AircraftConfig::openAddingProlog(aircraft, QStringLiteral("Empty"));
    QVERIFY(!absent);
    const Outcome notFound = absent.outcome();
    QCOMPARE(notFound.kind, Outcome::Missing);
    QCOMPARE(notFound.message,
             QStringLiteral("Error: file %1 does not exist.")
                 .arg(fs::displayPath(fleet.path(QStringLiteral("aircraft/Empty/aircraft.cfg")))));
    // A failed open must not create the file just to hold the prolog line.
    QVERIFY(!fleet.exists(QStringLiteral("aircraft/Empty/aircraft.cfg")));

    try {
        (void)AircraftConfig::openAddingProlog(aircraft, QStringLiteral("Utf16"));
        QFAIL("a UTF-16 file must be refused");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("aircraft.cfg")), qPrintable(e.message()));
    }
    // The refusal has to come before the prolog line is added. Single-byte text written into a
    // UTF-16 file would damage it.
    QCOMPARE(fleet.read(QStringLiteral("aircraft/Utf16/aircraft.cfg")), QByteArray("\xFF\xFE[\0a\0]\0", 8));
}

// Shows all rules of the written form on one document, then checks that writing is stable: parsing
// the output and writing it again gives the same bytes.
void TestDocument::writeRules()
{
    // "junk above" is dropped because no section header precedes it, and "; gone" and the blank
    // line are dropped as well. "// kept" and "bare line" stay as plain lines. An entry loses the
    // blanks around its key and value but keeps "; note". The empty [forcefeedback] section keeps
    // its header.
    const AircraftConfig doc = AircraftConfig::fromLines(
        {"junk above", "[Hangarix Prolog]", "// kept", "[fltsim.0]", "  ui_type  =  Cub ; note", "; gone", "",
         "bare line", "[forcefeedback]", "[flight_tuning]", "cruise_lift_scalar = 1.0"});
    QCOMPARE(doc.toBytes(),
             crlf({"[Hangarix Prolog]", "// kept", "", "[fltsim.0]", "ui_type=Cub ; note", "bare line", "",
                   "[forcefeedback]", "", "[flight_tuning]", "cruise_lift_scalar=1.0", ""}));
    // A blank line follows each section, the last one included, so the list ends with an empty
    // line.
    QCOMPARE(doc.documentText().last(), QByteArray());
    // The written text parses back to the same document.
    QCOMPARE(AircraftConfig::fromLines(doc.documentText()).toBytes(), doc.toBytes());
}

void TestDocument::editing()
{
    // fltsim.0 occurs twice on purpose, with the values A and B, so that the checks can tell which
    // of the two sections an operation touched.
    AircraftConfig doc = AircraftConfig::fromLines(
        {"[fltsim.0]", "ui_type=A", "[forcefeedback]", "[fltsim.0]", "ui_type=B", "[other]", "x=1"});
    QVERIFY(!doc.sectionExists("ForceFeedback")); // a section without entries counts as absent
    QVERIFY(doc.sectionExists("FLTSIM.0"));

    doc.writeValue("FltSim.0", "UI_Type", "C");     // replaces the entry of the last section of that name
    doc.writeValue("flight_tuning", "lift", "1.1"); // a new section goes last
    // The entry takes the spelling of the key that was written, UI_Type instead of ui_type. The
    // section header keeps its own spelling, as the section list further down shows.
    QCOMPARE(doc.sectionLines("fltsim.0"), QList<QByteArray>({"UI_Type=C"}));
    QCOMPARE(doc.sectionList().last(), QByteArray("flight_tuning"));

    // Renaming picks the first section of the name, while reading and writing use the last. That
    // is why the renamed section below still holds A, the value writeValue() did not touch.
    doc.renameSection("FLTSIM.0", "removed fltsim.0"); // the first header of that name, in its place
    QCOMPARE(doc.sectionList(),
             QList<QByteArray>({"removed fltsim.0", "forcefeedback", "fltsim.0", "other", "flight_tuning"}));
    QCOMPARE(doc.readValue("removed fltsim.0", "ui_type"), QByteArray("A"));
    const QByteArray before = doc.toBytes();
    doc.renameSection("absent", "new");
    QCOMPARE(doc.toBytes(), before);

    // One fltsim.0 is left at this point, since the other was renamed above. Erasing a section
    // that does not exist is no error and changes nothing.
    doc.eraseSection("fltsim.0");
    doc.eraseSection("absent");
    QCOMPARE(doc.sectionList(),
             QList<QByteArray>({"removed fltsim.0", "forcefeedback", "other", "flight_tuning"}));

    // Replaces the whole document; none of the earlier sections remain.
    doc.setDocumentText({"[only]", "k=v"});
    QCOMPARE(doc.sectionList(), QList<QByteArray>({"only"}));
}

// A copy of a document is a document of its own: editing it leaves the original as it was.
void TestDocument::copiesAreIndependent()
{
    const AircraftConfig original = AircraftConfig::fromLines({"[fltsim.0]", "ui_type=Cub", "[General]"});
    const QList<QByteArray> before = original.documentText();
    AircraftConfig copy = original;
    // The first write replaces an existing entry, the second adds one. Either would show up in the
    // original if the two documents still shared their lines.
    copy.writeValue("fltsim.0", "ui_type", "Super Cub");
    copy.writeValue("general", "atc_type", "Piper");
    QCOMPARE(original.documentText(), before);
    QCOMPARE(copy.readValue("fltsim.0", "ui_type"), QByteArray("Super Cub"));
}

// "number" is what sectionNumber() must find, with -1 meaning that the name carries no number.
// "cleaned" is the same text without its comment and outer blanks.
void TestDocument::textFunctions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("cleaned");
    QTest::addColumn<int>("number");

    // cleanedValue() removes the comment, whereas AircraftConfig::readValue() returns it as part
    // of the value. Callers that want the bare text have to clean it themselves.
    QTest::newRow("comment") << QByteArray(" Piper Cub ; my plane") << QByteArray("Piper Cub") << -1;
    QTest::newRow("fltsim.12") << QByteArray("fltsim.12") << QByteArray("fltsim.12") << 12;
    // The digits after the dot count whatever stands before it, so a section renamed to "removed
    // fltsim.3" still has the number 3.
    QTest::newRow("removed fltsim.3")
        << QByteArray("removed fltsim.3") << QByteArray("removed fltsim.3") << 3;
    QTest::newRow("no digits") << QByteArray("fltsim.") << QByteArray("fltsim.") << -1;
    // The number is not enough to rebuild the name: "fltsim.007" gives 7, and "fltsim.7" would be
    // a different section.
    QTest::newRow("leading zeros") << QByteArray("fltsim.007") << QByteArray("fltsim.007") << 7;
    // Only a single dot followed by digits counts. The last part is not used on its own, so this
    // gives -1 and not 2.
    QTest::newRow("two dots") << QByteArray("fltsim.1.2") << QByteArray("fltsim.1.2") << -1;
    QTest::newRow("no dot") << QByteArray("Hangarix Prolog") << QByteArray("Hangarix Prolog") << -1;
    QTest::newRow("only comment") << QByteArray(";x") << QByteArray() << -1;
}

void TestDocument::textFunctions()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, cleaned);
    QFETCH(int, number);
    QCOMPARE(configlines::cleanedValue(text), cleaned);
    QCOMPARE(configlines::sectionNumber(text), number);
}

void TestDocument::byteExactRoundTrip()
{
    // Every byte value but the line ends, inside a value and in a bare line, plus a NUL and a 100 KB line.
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        // Leaves 254 of the 256 byte values. CR and LF cannot be part of a line in this format.
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    // The letters at both ends protect the bytes between them. The run starts with NUL and other
    // control bytes, and values lose such bytes at their ends when they are trimmed.
    const QByteArray value = "x" + all + "x";
    // The "y" in front keeps the line from being taken for a comment or a header. The run also
    // holds an equals sign, but its neighbours are "<" and ">", so there are no blanks around it
    // that could be lost.
    const QByteArray bare = "y" + all + "y";
    const QByteArray longValue = QByteArray(100 * 1024, '\xE9');
    TestFleet fleet({{kCfg, crlf({"[fltsim.0]", "k=" + value, bare, "long=" + longValue,
                                  "ui_manufacturer=Soci\xE9t\xE9"})}});

    // Sends the content through the whole cycle: the open adds the prolog line, the save writes
    // the file from the parsed document, and the next open reads that result from disk.
    openCub(fleet).saveWithBackup();
    const AircraftConfig doc = openCub(fleet);
    QCOMPARE(doc.readValue("fltsim.0", "k"), value);
    QCOMPARE(doc.readValue("fltsim.0", "long"), longValue);
    QCOMPARE(doc.readValue("fltsim.0", "ui_manufacturer"), QByteArray("Soci\xE9t\xE9"));
    QVERIFY(doc.sectionLines("fltsim.0").contains(bare));
    // Looks at the raw file as well, since reading back alone would not notice a change that the
    // writer makes and the parser undoes.
    QVERIFY(fleet.read(kCfg).contains("\r\nk=" + value + "\r\n" + bare + "\r\n"));
}

void TestDocument::ringEvolution()
{
    TestFleet fleet({{kCfg, crlf({"[fltsim.0]", "v=0"})}});
    openCub(fleet);
    QHash<int, QByteArray> held; // content each backup number must hold
    // Taken after the open, so the prolog line is included. These are the bytes that the first
    // save must move into backup 0.
    QByteArray current = fleet.read(kCfg);
    // The numbers present after each save. The ring fills from 0 to 10; from the twelfth save on,
    // each save takes the free or freed number and removes the one after it. Save 12 writes 1 and
    // removes 2, save 13 writes 2 and removes 3. The gap marks where the next backup goes, and 0
    // is not replaced, so the first version stays.
    const QList<QList<int>> expected = {{0},
                                        {0, 1},
                                        {0, 1, 2},
                                        {0, 1, 2, 3},
                                        {0, 1, 2, 3, 4},
                                        {0, 1, 2, 3, 4, 5},
                                        {0, 1, 2, 3, 4, 5, 6},
                                        {0, 1, 2, 3, 4, 5, 6, 7},
                                        {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                        {0, 1, 3, 4, 5, 6, 7, 8, 9, 10},
                                        {0, 1, 2, 4, 5, 6, 7, 8, 9, 10},
                                        {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}};
    // The number each of the 14 saves writes to. After 10 it goes on with 1, not with 0.
    const QList<int> taken = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3};

    for (int save = 1; save <= 14; ++save) {
        // Each version gets its own date so that the backup can be checked to keep it.
        const QDateTime stamp = QDateTime(QDate(2020, 1, save), QTime(12, 0));
        QFile file(fleet.path(kCfg));
        // ReadWrite opens the file without emptying it. The file has to be open for its time to be
        // set, and its content must stay as the last save left it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();

        // The document is read only after the date has been set, so the file does not change
        // between this read and the save.
        AircraftConfig doc = openCub(fleet);
        doc.writeValue("fltsim.0", "v", QByteArray::number(save));
        doc.saveWithBackup();

        const int number = taken.at(save - 1);
        // Inserting replaces the earlier content for a reused number: save 12 puts the version
        // with v=11 under number 1, which until then held the one with v=1.
        held.insert(number, current);
        current = fleet.read(kCfg);
        QCOMPARE(AircraftConfig::readWithoutProlog(fleet.path(kCfg)).readValue("fltsim.0", "v"),
                 QByteArray::number(save));

        const QList<int> &numbers = expected.at(save - 1);
        QCOMPARE(ringOf(fleet), backupNames(numbers));
        // Checks each backup after each save, not only the new one, so a rotation that moved or
        // overwrote an older version would be noticed.
        for (int n : numbers)
            QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.%1").arg(n)), held.value(n));
        QCOMPARE(QFileInfo(fleet.path(kCfg + QStringLiteral(".hxb.%1").arg(number))).lastModified(), stamp);
    }
}

// Number 11 lies outside the ring, which uses 0 to 10. The save must neither count it as the
// newest backup and go on from there, nor remove it; with only 0 taken, the new backup is number
// 1.
void TestDocument::ringRespectsSafetyCopy()
{
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]"})},
                     {kCfg + QStringLiteral(".hxb.0"), "original"},
                     {kCfg + QStringLiteral(".hxb.11"), "safety copy"}});
    openCub(fleet).saveWithBackup();
    QCOMPARE(ringOf(fleet), backupNames({0, 1, 11}));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.11")), QByteArray("safety copy"));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.0")), QByteArray("original"));
}

// One row for each step at which a save can fail. The enumerators travel through the table as int
// and are cast back in the hook.
void TestDocument::failedSaveLeavesEverything_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("disk full while writing") << int(fs::FaultPoint::StageWrite);
    QTest::newRow("new file cannot take its place") << int(fs::FaultPoint::Commit);
    QTest::newRow("old version cannot be kept") << int(fs::FaultPoint::KeepVersion);
    QTest::newRow("new file cannot reach the disk") << int(fs::FaultPoint::Sync);
    QTest::newRow("oldest backup cannot be set aside") << int(fs::FaultPoint::Rename);
    QTest::newRow("the writer lock cannot be made") << int(fs::FaultPoint::Lock);
}

void TestDocument::failedSaveLeavesEverything()
{
    QFETCH(int, point);
    // The save takes number 2 and first sets number 3 aside: a failure at any step puts it back.
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Old"})},
                     {kCfg + QStringLiteral(".hxb.0"), "zero"},
                     {kCfg + QStringLiteral(".hxb.1"), "one"},
                     {kCfg + QStringLiteral(".hxb.3"), "three"}});
    const QByteArray before = fleet.read(kCfg);
    // The fixture already has the prolog line, so this open writes nothing. The hook is set only
    // afterwards, which makes the save the operation that meets the fault.
    AircraftConfig doc = openCub(fleet);
    doc.writeValue("fltsim.0", "ui_type", "New");

    int calls = 0;
    // Returning true makes the step fail. The counter goes up only at the chosen point, and since
    // ++calls is then at least 1, the condition is true there each time.
    fs::setFaultHook(
        [&](fs::FaultPoint p, const QString &) { return p == fs::FaultPoint(point) && ++calls; });
    QVERIFY_THROWS_EXCEPTION(FileError, doc.saveWithBackup());
    // Removed before the files are examined. The hook refers to local variables of this test, so
    // it must not outlive them.
    fs::setFaultHook({});

    QCOMPARE(calls, 1); // a failure other than a taken name ends the search for a free number
    QCOMPARE(fleet.read(kCfg), before);
    // The listing contains hidden temporary names too, so this proves both that number 3 is back
    // under its own name and that no staged or half-kept file remains.
    QCOMPARE(fleet.entries(QStringLiteral("aircraft/Cub")),
             QStringList({"aircraft.cfg", "aircraft.cfg.hxb.0", "aircraft.cfg.hxb.1", "aircraft.cfg.hxb.3"}));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.1")), QByteArray("one"));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.3")), QByteArray("three"));
}

// Steps that concern backups, keeping the old version and setting the oldest aside, do not occur
// here, because adding the prolog line makes no backup.
void TestDocument::failedPrologLeavesTheFile_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("disk full while writing") << int(fs::FaultPoint::StageWrite);
    QTest::newRow("new file cannot reach the disk") << int(fs::FaultPoint::Sync);
    QTest::newRow("new file cannot take its place") << int(fs::FaultPoint::Commit);
    QTest::newRow("the writer lock cannot be made") << int(fs::FaultPoint::Lock);
}

// The first open adds the prolog line; when that write fails at any step the file is as it was, nothing
// is left beside it, and the open reports why (the scan then leaves the aircraft out).
void TestDocument::failedPrologLeavesTheFile()
{
    QFETCH(int, point);
    const QByteArray original = crlf({"; mine", "[fltsim.0]", "ui_type=Cub"});
    TestFleet fleet({{kCfg, original}});
    fs::setFaultHook([point](fs::FaultPoint p, const QString &) { return p == fs::FaultPoint(point); });
    QVERIFY_THROWS_EXCEPTION(
        FileError, (void)AircraftConfig::openAddingProlog(fleet.path(QStringLiteral("aircraft")), "Cub"));
    fs::setFaultHook({});
    // The bytes must match exactly, the "; mine" comment and the missing prolog line included: a
    // failed open may not leave a partly converted file.
    QCOMPARE(fleet.read(kCfg), original);
    QCOMPARE(fleet.entries(QStringLiteral("aircraft/Cub")), QStringList{"aircraft.cfg"});
}

void TestDocument::readOnlyFileIsNotSaved()
{
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]"})}});
    AircraftConfig doc = openCub(fleet);
    // Takes away the write permission after the document has been read. Replacing a file by
    // renaming another over it needs no write permission for the file itself on POSIX systems, so
    // the save has to look at this permission of its own accord.
    QVERIFY(QFile::setPermissions(fleet.path(kCfg), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    doc.writeValue("fltsim.0", "k", "v");
    QVERIFY_THROWS_EXCEPTION(FileError, doc.saveWithBackup());
    // The refusal must come before the old version is kept, otherwise each attempt would add a
    // backup without a new version.
    QVERIFY(ringOf(fleet).isEmpty());
    QCOMPARE(fleet.read(kCfg), crlf({"[Hangarix Prolog]", "[fltsim.0]"}));
}

void TestDocument::anotherProgramsSaveIsKept_data()
{
    QTest::addColumn<int>("point"); // the step of the save at which the other program saves; -1: before
    QTest::addColumn<bool>("inPlace");

    // The two ways of saving leave different traces. A rename puts a new file under the old name,
    // while writing in place keeps the same file and changes its content. Both have to be noticed.
    QTest::newRow("saved by rename since the read") << -1 << false;
    QTest::newRow("written in place since the read") << -1 << true;
    QTest::newRow("saved by rename while staging") << int(fs::FaultPoint::StageWrite) << false;
    QTest::newRow("saved by rename while the old version is kept")
        << int(fs::FaultPoint::KeepVersion) << false;
    QTest::newRow("saved by rename just before the replace") << int(fs::FaultPoint::Commit) << false;
    QTest::newRow("written in place just before the replace") << int(fs::FaultPoint::Commit) << true;
}

// An editor that saves aircraft.cfg while Hangarix saves it must not lose its edit: the save is refused,
// the editor's version stays, and the ring is as it was.
void TestDocument::anotherProgramsSaveIsKept()
{
    QFETCH(int, point);
    QFETCH(bool, inPlace);
    // Backups 0 and 2 leave 1 as the number for the next save. A refused save must not fill that
    // gap, and the successful save at the end must.
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Old"})},
                     {kCfg + QStringLiteral(".hxb.0"), "zero"},
                     {kCfg + QStringLiteral(".hxb.2"), "two"}});
    AircraftConfig doc = openCub(fleet);
    doc.writeValue("fltsim.0", "ui_type", "Hangarix's");
    const QByteArray theirs = crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Theirs"});
    const auto otherProgramSaves = [&] {
        if (inPlace) {
            QFile file(fleet.path(kCfg));
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(theirs) == theirs.size();
        }
        // QSaveFile writes to a temporary file and renames it over the target in commit(), as many
        // editors do.
        QSaveFile file(fleet.path(kCfg));
        return file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size() && file.commit();
    };

    bool saved = false;
    // The checks of Qt Test leave the function early when they fail. The guard then still removes
    // the hook, which refers to local variables.
    const auto unhook = qScopeGuard([] { fs::setFaultHook({}); });
    if (point < 0) {
        QVERIFY(otherProgramSaves());
    } else {
        // Here the hook does not make the step fail, it returns false throughout. It uses the step
        // as the moment at which the other program saves, and "saved" keeps that to one time even
        // if the point is reached again.
        fs::setFaultHook([&](fs::FaultPoint p, const QString &path) {
            if (p == fs::FaultPoint(point) && !saved && path.endsWith(QLatin1String("aircraft.cfg")))
                saved = otherProgramSaves();
            return false;
        });
    }
    try {
        doc.saveWithBackup();
        QFAIL("the save went ahead");
    } catch (const FileError &e) {
        // The wording matters: a FileError for some other reason would also stop the save, but it
        // would not show that the foreign change was recognised.
        QVERIFY2(e.message().contains(QLatin1String("another program")), qPrintable(e.message()));
    }
    fs::setFaultHook({});

    QCOMPARE(fleet.read(kCfg), theirs);
    // Also holds for the rows at the Commit point, where the save is in its last step. Whatever it
    // did to the ring by then has to be undone.
    QCOMPARE(ringOf(fleet), backupNames({0, 2}));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.0")), QByteArray("zero"));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.2")), QByteArray("two"));
    // Opened again, the editor's version is what the next save starts from.
    AircraftConfig again = openCub(fleet);
    again.writeValue("fltsim.0", "ui_manufacturer", "Piper");
    again.saveWithBackup();
    // The new backup holds the editor's bytes exactly, so that version can still be recovered
    // after Hangarix has saved over it.
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.1")), theirs);
}

// Windows refuses to replace (or give up a second name of) a file that another program opened without
// sharing delete access: the save is refused before the ring changes, and works once the file is free.
void TestDocument::fileHeldOpenLeavesTheRing()
{
#ifdef Q_OS_WIN
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Old"})},
                     {kCfg + QStringLiteral(".hxb.0"), "zero"}});
    const QByteArray before = fleet.read(kCfg);
    AircraftConfig doc = openCub(fleet);
    doc.writeValue("fltsim.0", "ui_type", "New");
    // Sharing only FILE_SHARE_READ lets the save still read the file, but Windows then refuses to
    // rename over it or delete it while this handle is open.
    HANDLE held =
        ::CreateFileW(QDir::toNativeSeparators(fleet.path(kCfg)).toStdWString().c_str(), GENERIC_READ,
                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    QVERIFY_THROWS_EXCEPTION(FileError, doc.saveWithBackup());
    ::CloseHandle(held);
    QCOMPARE(fleet.read(kCfg), before);
    QCOMPARE(ringOf(fleet), backupNames({0}));

    // The same document is saved again without being reopened. The failed attempt must leave it
    // usable, and since the file has not changed since the read, the save is allowed.
    doc.saveWithBackup();
    QCOMPARE(ringOf(fleet), backupNames({0, 1}));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.1")), before);
#else
    QSKIP("only Windows keeps other programs from replacing a file they hold open");
#endif
}

// A save that stops half-way (killed, or a backup that cannot be deleted because another program holds
// it open) must leave a ring in which later saves still replace the oldest backups, never the newest.
void TestDocument::interruptedRotationKeepsTheNewest()
{
    // Numbers 1 to 10 but 4: number 3 holds the newest earlier version, number 5 the oldest.
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]", "v=current"})},
                     {kCfg + QStringLiteral(".hxb.0"), "original"}});
    // The content tells the age, 1 being the oldest: number 5 gives (5 + 6) % 10 = 1, number 10
    // gives 6, number 1 gives 7 and number 3 gives 9. The remainder 0 would belong to number 4,
    // which is the gap.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10})
        fleet.add(kCfg + QStringLiteral(".hxb.%1").arg(n), "version " + QByteArray::number((n + 6) % 10));
    // Opens the document anew for each save, as separate runs of the program would, so the
    // position in the ring must be found from the files alone.
    const auto save = [&](const QByteArray &value) {
        AircraftConfig doc = openCub(fleet);
        doc.writeValue("fltsim.0", "v", value);
        doc.saveWithBackup();
    };

    // The backup that leaves the ring cannot be deleted this time: the save itself still succeeds.
    fs::setFaultHook([](fs::FaultPoint p, const QString &) { return p == fs::FaultPoint::Remove; });
    // Takes the free number 4. Number 5, the oldest, should leave the ring, but the hook makes its
    // deletion fail.
    save("first");
    fs::setFaultHook({});
    // Goes on at number 5 and lets number 6 go. If the undeleted backup still filled the gap, the
    // place to continue could no longer be found and a newer version might be replaced.
    save("second");

    // Numbers 5 and 6 held the two oldest versions; the new ones went to 4 and 5.
    QCOMPARE(ringOf(fleet), backupNames({0, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.3")), QByteArray("version 9"));
    QVERIFY(fleet.read(kCfg + QStringLiteral(".hxb.4")).contains("v=current"));
    QVERIFY(fleet.read(kCfg + QStringLiteral(".hxb.5")).contains("v=first"));
    // (7 + 6) % 10 = 3: number 7 was not touched and is now the oldest version in the ring.
    QCOMPARE(fleet.read(kCfg + QStringLiteral(".hxb.7")), QByteArray("version 3"));
    QVERIFY(fleet.read(kCfg).contains("v=second"));
}

// Whatever a killed save left behind (its own temporary names only) goes with the next save of that
// folder; a first scan's marker is no temporary file and stays.
void TestDocument::leftoversOfAnInterruptedSaveGo()
{
    // The names to be removed consist of .hangarix-keep-, .hangarix-stage- or .hangarix-old- and
    // 16 hexadecimal digits. The others come close: "0123" is too short, "staging" has no digits,
    // and .hangarixrc merely starts alike. A looser pattern would delete files that are not
    // leftovers.
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]"})},
                     {QStringLiteral("aircraft/Cub/.hangarix-staging"), "a first scan's marker"},
                     {QStringLiteral("aircraft/Cub/.hangarix-stage-0123"), "not a name of ours"},
                     {QStringLiteral("aircraft/Cub/.hangarix-keep-0123456789abcdef"), "half a copy"},
                     {QStringLiteral("aircraft/Cub/.hangarix-stage-0123456789abcdef"), "half a file"},
                     {QStringLiteral("aircraft/Cub/.hangarix-old-0123456789abcdef"), "an old backup"},
                     {QStringLiteral("aircraft/Cub/aircraft.cfg.backup"), "the user's own"},
                     {QStringLiteral("aircraft/Cub/.hangarixrc"), "not ours"}});
    // The program's own listing leaves out names with "hangarix-" in them even while they are on
    // disk. The test's fleet.entries() does show them, which is why the check after the save uses
    // it.
    QCOMPARE(fs::listEntries(fleet.path(QStringLiteral("aircraft/Cub")))
                 .valueOr({})
                 .filter(QStringLiteral("hangarix-")),
             QStringList());
    openCub(fleet).saveWithBackup();
    QCOMPARE(fleet.entries(QStringLiteral("aircraft/Cub")),
             QStringList({".hangarix-stage-0123", ".hangarix-staging", ".hangarixrc", "aircraft.cfg",
                          "aircraft.cfg.backup", "aircraft.cfg.hxb.0"}));
}

// An aircraft.cfg that is a link (an add-on archive can carry one) may lead anywhere on the disk: it is
// read, but never written through, as a read-only file. A linked aircraft folder is used as any other.
void TestDocument::linksAreNotWrittenThrough()
{
#ifdef Q_OS_UNIX
    const QByteArray notes = "my notes\nline two\n";
    TestFleet fleet({{QStringLiteral("notes.txt"), notes},
                     {QStringLiteral("elsewhere/Cub/aircraft.cfg"), crlf({"[fltsim.0]", "ui_type=Cub"})},
                     {QStringLiteral("aircraft/Evil/")},
                     {QStringLiteral("aircraft/Linked/")}});
    // QFile::link() makes a symbolic link on Unix: the first argument is what it leads to, the
    // second the name of the link.
    const auto link = [&](const QString &target, const QString &name) {
        return QFile::link(fleet.path(target), fleet.path(name));
    };
    QVERIFY(link(QStringLiteral("notes.txt"), QStringLiteral("aircraft/Evil/aircraft.cfg")));
    QVERIFY(link(QStringLiteral("notes.txt"), QStringLiteral("aircraft/Linked/aircraft.cfg")));
    QVERIFY(link(QStringLiteral("elsewhere/Cub"), QStringLiteral("aircraft/Cub")));

    // The first open would add the prolog line: refused, the target untouched.
    try {
        (void)AircraftConfig::openAddingProlog(fleet.path(QStringLiteral("aircraft")),
                                               QStringLiteral("Evil"));
        QFAIL("a linked aircraft.cfg was opened for writing");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("link")), qPrintable(e.message()));
    }
    // A save says why and keeps nothing in the ring.
    AircraftConfig doc =
        AircraftConfig::readWithoutProlog(fleet.path(QStringLiteral("aircraft/Linked/aircraft.cfg")));
    // Changes only the document in memory. Reading through a link is allowed, and the refusal is
    // expected from the save.
    doc.writeValue("fltsim.0", "k", "v");
    try {
        doc.saveWithBackup();
        QFAIL("a save wrote through a link");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("link")), qPrintable(e.message()));
    }
    // Both attempts, the open that would add the prolog line and the save, lead to this one file,
    // so a single check covers them.
    QCOMPARE(fleet.read(QStringLiteral("notes.txt")), notes);
    QCOMPARE(fleet.entries(QStringLiteral("aircraft/Linked")), QStringList{"aircraft.cfg"});

    // A linked folder is followed: its aircraft.cfg gets the prolog and a save keeps a backup there.
    openCub(fleet).saveWithBackup();
    // Reads through the real path, not the link, to show that the file in the target folder was
    // written and that its backup lies beside it.
    QVERIFY(fleet.read(QStringLiteral("elsewhere/Cub/aircraft.cfg")).startsWith("[Hangarix Prolog]"));
    QCOMPARE(fleet.entries(QStringLiteral("elsewhere/Cub")),
             QStringList({"aircraft.cfg", "aircraft.cfg.hxb.0"}));
#else
    QSKIP("symbolic links are made here with POSIX calls");
#endif
}

void TestDocument::lineBreaksRefused_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("newSectionName"); // empty: write the value instead

    // Written out unchecked, this value would end its line after "Cub", and the next line would
    // read back as the header of a new section, fltsim.9.
    QTest::newRow("LF in a value") << QByteArray("fltsim.0") << QByteArray("ui_type")
                                   << QByteArray("Cub\n[fltsim.9]") << QByteArray();
    QTest::newRow("CR in a value") << QByteArray("fltsim.0") << QByteArray("ui_type") << QByteArray("Cub\r")
                                   << QByteArray();
    QTest::newRow("LF in a key") << QByteArray("fltsim.0") << QByteArray("a\nb") << QByteArray("x")
                                 << QByteArray();
    QTest::newRow("CR LF in a new section")
        << QByteArray("new\r\n[x") << QByteArray("k") << QByteArray("v") << QByteArray();
    // The name is built to fit the brackets that writing puts around it: "[removed fltsim.0]" and
    // "[fltsim.5]" would become two headers. The first three columns are unused here, because a
    // new section name selects the rename.
    QTest::newRow("LF in a renamed section")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("removed fltsim.0]\n[fltsim.5");
}

// A line break would end the line in the written file: a value could become a new section.
void TestDocument::lineBreaksRefused()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, newSectionName);
    TestFleet fleet({{kCfg, crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Cub"})}});
    AircraftConfig doc = openCub(fleet);
    const QByteArray before = doc.toBytes();

    if (newSectionName.isEmpty())
        QVERIFY_THROWS_EXCEPTION(FileError, doc.writeValue(section, key, value));
    else
        QVERIFY_THROWS_EXCEPTION(FileError, doc.renameSection("fltsim.0", newSectionName));
    // The refusal must come before any change, so that a caller who catches the error still holds
    // the document as it was.
    QCOMPARE(doc.toBytes(), before);
}

void TestDocument::corpusRoundTrip()
{
    if (!test::corpusPresent())
        QSKIP("the corpus of real aircraft.cfg files is not present");
    int files = 0;
    for (const test::CorpusFile &file : test::corpusConfigs()) {
        const QString &source = file.path;
        QVERIFY(file.readable);
        const QByteArray &original = file.bytes;
        // Works on a copy in the fixture, so the corpus files themselves are only read.
        TestFleet fleet({{kCfg, original}});

        const AircraftConfig opened = openCub(fleet);
        QVERIFY2(fleet.read(kCfg).endsWith("\r\n") || original.isEmpty(), qPrintable(source));
        opened.saveWithBackup();
        const AircraftConfig reopened = openCub(fleet);
        // Compares the two documents in their written form. Comments dropped by the save do not
        // disturb this, since toBytes() leaves them out for both.
        QVERIFY2(reopened.toBytes() == opened.toBytes(), qPrintable(source));
        QCOMPARE(fleet.read(kCfg), opened.toBytes());
        // What the original held under its sections is all still there.
        const AircraftConfig asFound = AircraftConfig::readWithoutProlog(source);
        // mid(1) skips the prolog section, which the file in the corpus is not expected to have.
        // The names must agree in order and spelling, repeated ones included.
        QCOMPARE(reopened.sectionList().mid(1), asFound.sectionList());
        // Reading one section alone gives what the whole document gives.
        for (const QByteArray &name : reopened.sectionList()) {
            const auto lines =
                AircraftConfig::openSectionAddingProlog(fleet.path(QStringLiteral("aircraft")), "Cub", name);
            // The result is tested before it is dereferenced, so a missing one fails with the name
            // of the file and section instead of being read.
            QVERIFY2(lines && *lines == reopened.sectionLines(name), qPrintable(source + " " + name));
        }
        ++files;
    }
    // A corpus that is present but empty would otherwise pass without having checked anything.
    QVERIFY(files > 0);
}

void TestDocument::openSectionMatchesTheDocument_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");

    // Mixes the three kinds of line end, a header with blanks inside and around it, and a
    // bracketed line with text behind it that stays a plain line. flight_tuning occurs twice in
    // different case, so the reader may not stop at the first match.
    const QByteArray tricky =
        "[Hangarix Prolog]\r\n[fltsim.0]\r\nui_type = Cub ; mine\r\n\r\n"
        "; a comment\r\n  [ Flight_Tuning ]  \rpitch_stability = 1.0\nbare line\r\n"
        "[x] ; not a header\r\n[general]\r\n[FLIGHT_TUNING]\r\nroll_stability=2 ; c\r\n";
    QTest::newRow("blanks, comments, line ends, later section wins") << tricky << QByteArray("flight_tuning");
    QTest::newRow("a section of the other name") << tricky << QByteArray("fltsim.0");
    QTest::newRow("absent") << tricky << QByteArray("forcefeedback");
    QTest::newRow("empty last section of the name")
        << crlf({"[Hangarix Prolog]", "[forcefeedback]", "a=1", "[FORCEFEEDBACK]"})
        << QByteArray("forcefeedback");
    QTest::newRow("behind a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + crlf({"[Hangarix Prolog]", "[flight_tuning]", "a=1"})
        << QByteArray("flight_tuning");
    QTest::newRow("no prolog yet: it is written")
        << crlf({"[flight_tuning]", "a = 1", "[general]"}) << QByteArray("flight_tuning");
}

// The fleet pass of the parameter pages reads one section without building the document: it must give
// exactly what the document gives.
void TestDocument::openSectionMatchesTheDocument()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    TestFleet fleet({{kCfg, file}});
    // Runs before the document is opened. In the row without a prolog line it is therefore this
    // call that has to write it, which the check after next confirms from the file.
    const Result<QList<QByteArray>> lines = AircraftConfig::openSectionAddingProlog(
        fleet.path(QStringLiteral("aircraft")), QStringLiteral("Cub"), section);
    QVERIFY(lines);
    QVERIFY(fleet.read(kCfg).contains("[Hangarix Prolog]"));
    QCOMPARE(*lines, openCub(fleet).sectionLines(section));

    // An aircraft that does not exist gives an empty result and no exception, just as opening the
    // whole document does.
    QVERIFY(!AircraftConfig::openSectionAddingProlog(fleet.path(QStringLiteral("aircraft")),
                                                     QStringLiteral("Gone"), section));
}

void TestDocument::familyParseMatchesTheDocument_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("prefix");

    // For "fltsim." the family is fltsim.0, FLTSIM.1 and Fltsim.2. "[fltsim]" lacks the dot and
    // "[removed fltsim.0]" only contains the prefix further on, so both end the section before
    // them without being taken. The last line has no line end and must still be included.
    const QByteArray tricky =
        "[fltsim.0]\r\nui_type = Cub ; mine\r\n\r\n; a comment\r\n  [ FLTSIM.1 ]  \rtitle = A\n"
        "bare line\r\n[x] ; not a header\r\n[general]\r\na=1\r\n[removed fltsim.0]\r\n"
        "[fltsim]\r\n[Fltsim.2]\r\nlast line without an end";
    QTest::newRow("blanks, comments, line ends") << tricky << QByteArray("fltsim.");
    QTest::newRow("behind a byte-order mark") << QByteArray("\xEF\xBB\xBF") + tricky << QByteArray("fltsim.");
    QTest::newRow("another family") << tricky << QByteArray("removed fltsim.");
    QTest::newRow("empty file") << QByteArray() << QByteArray("fltsim.");
    // Adds a row for each readable corpus file. Those starting with the UTF-16 mark are left out,
    // because a document refuses that encoding, see openRefusals().
    for (const test::CorpusFile &file : test::corpusConfigs()) {
        if (file.readable && !file.bytes.startsWith("\xFF\xFE"))
            QTest::newRow(qPrintable(file.relative)) << file.bytes << QByteArray("fltsim.");
    }
}

// The fleet check reads only the fltsim family of each aircraft.cfg: each of those sections must be
// exactly what the whole document holds.
void TestDocument::familyParseMatchesTheDocument()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, prefix);
    QList<AircraftConfig::Section> expected;
    // Parses bytes already in memory; nothing is read from disk, and "x" merely stands in the
    // place of the path.
    const AircraftConfig whole = AircraftConfig::fromFileBytes(QStringLiteral("x"), file);
    for (const AircraftConfig::Section &section : whole.sections()) {
        // Only the section name is put into lower case, so the prefix in the table has to be in
        // lower case already.
        if (section.name.toLower().startsWith(prefix))
            expected << section;
    }
    const AircraftConfig family = AircraftConfig::familyFromFileBytes(QStringLiteral("x"), file, prefix);
    // Comes before the loop because the loop indexes both lists by the expected count; a shorter
    // family would otherwise be read past its end.
    QCOMPARE(family.sections().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(family.sections().at(i).name, expected.at(i).name);
        QCOMPARE(family.sections().at(i).lines, expected.at(i).lines);
    }
    // The result carries no path although one was passed in. It holds only some of the file's
    // sections, and writing it back would lose the others.
    QVERIFY(family.path().isEmpty());
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The include after
// it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
