// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the simulator's registration from a Wine prefix: the registry file's value forms, its links and
// the expansion of environment names.
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"
#include "platform/WineRegistry.h"

#include "support/TestFleet.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using hx::test::FixtureFile;
using hx::test::makeSymlink;
using hx::test::TestFleet;

namespace {

// Feeds hand-written registry text to the parser, the registration reader, the environment
// expander and the drive mapper, and compares what comes back with literal results. The tests
// build up in layers: a single value line, then a whole prefix on disk, then expansion by itself,
// and last the process's own environment and working folder. Registry bodies are wrapped by
// wineFile or wine8Registry, which supply the header line without which a file is not taken for a
// Wine registry. Each data function declares columns that its test fetches by name. The last two
// tests change process-wide state and put it back when they leave.
QByteArray wineFile(const QByteArray &body)
{
    // The text ends with a blank line, so a body can begin directly with a key header.
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" + body;
}

} // namespace

Q_DECLARE_METATYPE(QList<FixtureFile>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestWineRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot's _data function first and then runs the slot once for each row. The
    // last two slots have no such function and run once.
    void wineString_data();
    void wineString();
    void wineRegistration_data();
    void wineRegistration();
    void wineEnvironment_data();
    void wineEnvironment();
    void registrationFromEnvironment();
    void drivesOfARelativePrefix();
};

namespace {

// system.reg of a 64-bit prefix as Wine 8 writes it (the keys that matter here, values as a new prefix
// has them), with `simulator` as the values of the simulator's key.
QByteArray wine8Registry(const QByteArray &simulator)
{
    // The raw strings need the delimiter "reg" because names such as "ProgramFilesDir (x86)"
    // contain a parenthesis followed by a quote, which would end a plain raw string. The second
    // string starts with a line break, so the values passed in need no line end of their own.
    return R"reg(WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\Machine

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion] 1797345657
#time=1dd8ca24c0f1702
"CommonFilesDir"="C:\\Program Files\\Common Files"
"CommonFilesDir (x86)"="C:\\Program Files (x86)\\Common Files"
"FirstInstallDateTime"=hex:21,81,7c,23
"ProductId"="12345-oem-0000001-54321"
"ProgramFilesDir"="C:\\Program Files"
"ProgramFilesDir (x86)"="C:\\Program Files (x86)"
"ProgramFilesPath"=str(2):"%ProgramFiles%"
"RegisteredOrganization"=""
"RegisteredOwner"=""

[Software\\Microsoft\\Windows NT\\CurrentVersion] 1797345656
#time=1dd8ca24b2040d2
"CurrentBuild"="19043"
"CurrentBuildNumber"="19043"
"CurrentMajorVersionNumber"=dword:0000000a
"CurrentVersion"="6.3"
"ProductName"="Microsoft Windows 10"
"SystemRoot"="C:\\windows"

[Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0] 1797345700
#time=1dd8ca24c0f1800
)reg" + simulator +
           R"reg(
[Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion] 1797345657
#time=1dd8ca24c0f1702
"CommonFilesDir"="C:\\Program Files (x86)\\Common Files"
"ProgramFilesDir"="C:\\Program Files (x86)"

[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1797345656
#time=1dd8ca24b3907f2
"ComSpec"=str(2):"%SystemRoot%\\system32\\cmd.exe"
"NUMBER_OF_PROCESSORS"="2"
"OS"="Windows_NT"
"PATH"=str(2):"%SystemRoot%\\system32;%SystemRoot%;%SystemRoot%\\system32\\wbem;%SystemRoot%\\system32\\WindowsPowershell\\v1.0"
"PATHEXT"=".com;.exe;.bat;.cmd;.vbs;.vbe;.js;.jse;.wsf;.wsh"
"PROCESSOR_ARCHITECTURE"="AMD64"
"TEMP"=str(2):"%SystemRoot%\\temp"
"TMP"=str(2):"%SystemRoot%\\temp"
"windir"=str(2):"%SystemRoot%"
"winsysdir"="C:\\windows\\system32"
)reg";
}

} // namespace

void TestWineRegistry::wineString_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");
    // An empty optional means the data yields no text at all. That differs from an optional
    // holding an empty string, which the "hex(2) empty" row expects.
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::addColumn<bool>("expandable"); // REG_EXPAND_SZ: no plain string, a text value all the same

    using S = std::optional<QString>;
    // These literals are raw, so the parser sees the backslashes as they stand in a file. Here the
    // last pair is one escaped backslash, and the quote after it ends the value instead of being
    // escaped.
    QTest::newRow("backslash") << QByteArray(R"("V"="C:\\FS9\\")") << "V" << S(R"(C:\FS9\)") << false;
    QTest::newRow("quote") << QByteArray(R"("V"="say \"hi\"")") << "V" << S(R"(say "hi")") << false;
    QTest::newRow("hex code unit") << QByteArray(R"("V"="Caf\x00e9")") << "V" << S("Café") << false;
    // At most four hex digits belong to one escape: \x263ab is U+263A followed by the letter b.
    QTest::newRow("hex stops at four digits") << QByteArray(R"("V"="\x263ab")") << "V" << S("☺b") << false;
    // Fewer than four digits are enough: the first escape ends at the t, the second at the closing
    // quote.
    QTest::newRow("hex stops at a non-digit") << QByteArray(R"("V"="\xe9t\xe9")") << "V" << S("été") << false;
    QTest::newRow("C escapes") << QByteArray(R"("V"="a\tb\nc\e")") << "V" << S("a\tb\nc\x1b") << false;
    // Octal 101 is 65, the letter A, and octal 60 is 48, the digit 0. Two digits are accepted as
    // well as three.
    QTest::newRow("octal") << QByteArray(R"("V"="\101\60")") << "V" << S("A0") << false;
    QTest::newRow("escaped name") << QByteArray(R"("a \"b\""="x")") << R"(a "b")" << S("x") << false;
    // The key's default value is written as @ and looked up under the empty name.
    QTest::newRow("default value") << QByteArray(R"(@="x")") << "" << S("x") << false;
    QTest::newRow("dword is no string") << QByteArray(R"("V"=dword:00000001)") << "V" << S() << false;
    QTest::newRow("str(2) is no plain string") << QByteArray(R"("V"=str(2):"x")") << "V" << S("x") << true;
    // A value without its closing quote is dropped, yet it must not swallow the line after it: the
    // test still expects to read "Next".
    QTest::newRow("unterminated") << QByteArray(R"("V"="x)") << "V" << S() << false;
    QTest::newRow("str(2) escapes") << QByteArray(R"(@=str(2):"%SystemRoot%\\Caf\x00e9")") << ""
                                    << S(R"(%SystemRoot%\Café)") << true;
    QTest::newRow("str(7) is no text") << QByteArray(R"("V"=str(7):"a\0b\0")") << "V" << S() << false;
    // The hex forms hold UTF-16 code units with the low byte first: 43,00 is C, 3a,00 is the
    // colon, 5c,00 the backslash, and 00,00 ends the text.
    QTest::newRow("hex(1)") << QByteArray("\"V\"=hex(1):43,00,3a,00,5c,00,00,00") << "V" << S(R"(C:\)")
                            << false;
    QTest::newRow("hex(2)") << QByteArray("\"V\"=hex(2):25,00,41,00,25,00,00,00") << "V" << S("%A%") << true;
    // A backslash at the end of a line continues the data on the next one, whose leading spaces do
    // not count.
    QTest::newRow("hex(2) over two lines")
        << QByteArray("\"V\"=hex(2):25,00,50,00,72,00,6f,00,67,00,72,00,61,00,6d,00,46,00,69,00,6c,00,\\\n"
                      "  65,00,73,00,25,00,5c,00,46,00,53,00,39,00,00,00")
        << "V" << S(R"(%ProgramFiles%\FS9)") << true;
    // The first line ends after 41 and its high byte 00 comes on the second, so bytes must be
    // joined across lines before they are paired into characters. The terminator is split the same
    // way.
    QTest::newRow("hex(2) split inside a character")
        << QByteArray("\"V\"=hex(2):41,\\\n  00,42,00,\\\n  00,00") << "V" << S("AB") << true;
    // The bytes ac,20 make U+20AC, the euro sign, which shows that the high byte is used and not
    // dropped.
    QTest::newRow("hex(2) with non-ASCII characters")
        << QByteArray("\"V\"=hex(2):43,00,61,00,66,00,e9,00,20,00,ac,20,00,00") << "V" << S("Café €") << true;
    QTest::newRow("hex(2) empty") << QByteArray("\"V\"=hex(2):") << "V" << S("") << true;
    QTest::newRow("hex without terminator") << QByteArray("\"V\"=hex(1):41,00") << "V" << S("A") << false;
    // Text stops at the first null unit, so the B stored after it is left out.
    QTest::newRow("hex up to the first null")
        << QByteArray("\"V\"=hex(1):41,00,00,00,42,00,00,00") << "V" << S("A") << false;
    // Three bytes are not a whole number of UTF-16 units. The value is refused as a whole instead
    // of being cut to "A".
    QTest::newRow("hex odd byte count") << QByteArray("\"V\"=hex(1):41,00,42") << "V" << S() << false;
    QTest::newRow("hex bad pair") << QByteArray("\"V\"=hex(2):4g,00,00,00") << "V" << S() << false;
    // Every byte needs exactly two digits; this row has one too few and the next has one too many.
    QTest::newRow("hex one digit") << QByteArray("\"V\"=hex(1):41,0,00") << "V" << S() << false;
    QTest::newRow("hex three digits") << QByteArray("\"V\"=hex(1):410,00") << "V" << S() << false;
    // An error after a continuation voids the whole value, including the good bytes of the first
    // line. The rest of the data must still be consumed for "Next" to be found.
    QTest::newRow("hex bad pair on a later line")
        << QByteArray("\"V\"=hex(1):41,00,\\\n  x2,00") << "V" << S() << false;
    QTest::newRow("hex bad pair before a line break")
        << QByteArray("\"V\"=hex(1):41,x0,\\\n  42,00,00") << "V" << S() << false;
    QTest::newRow("hex(7) is no text") << QByteArray("\"V\"=hex(7):41,00,00,00,00,00") << "V" << S() << false;
}

void TestWineRegistry::wineString()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, expected);
    QFETCH(bool, expandable);

    // The value after the one read shows that the parser found where that one ends.
    const auto registry =
        hx::WineRegistry::parse(wineFile("[Software\\\\Test] 1\n" + line + "\n\"Next\"=\"n\"\n"));
    // The key is stored as Software\Test, so this also shows that key names are matched without
    // regard to letter case.
    QVERIFY(registry.hasKey("software\\TEST"));
    // stringValue answers for plain strings alone, so an expandable value gives nothing here
    // although textValue below returns its text.
    QCOMPARE(registry.stringValue("Software\\Test", name), expandable ? std::nullopt : expected);
    const auto text = registry.textValue("Software\\Test", name);
    QCOMPARE(text.has_value(), expected.has_value());
    // For rows that expect no text both sides are empty by now, and there is nothing to
    // dereference.
    if (text) {
        QCOMPARE(text->text, *expected);
        QCOMPARE(text->expandable, expandable);
    }
    QCOMPARE(registry.stringValue("Software\\Test", "Next"), std::optional<QString>("n"));
}

void TestWineRegistry::wineRegistration_data()
{
    QTest::addColumn<QByteArray>("systemReg"); // null: no file at all
    QTest::addColumn<bool>("driveCLink");
    QTest::addColumn<bool>("keyFound");
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("local"); // relative to the prefix; empty: no local folder

    // This block ends with a line break and has no value, so rows can append their own values or
    // leave the key without an EXE Path.
    const QByteArray fs9 = R"([Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0] 1234567890
#time=1d9a4c3e5f6b7a8
)";
    const QByteArray fs8 = R"([Software\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0] 1234567890
"EXE Path"="C:\\Program Files\\Microsoft Games\\FS2002\\"
)";
    const QByteArray onlySubkeys =
        R"([Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0\\Settings] 1
"X"="1"
)";
    const QByteArray wow = R"([Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0] 1
"EXE Path"="C:\\Program Files\\Microsoft Games\\FS9\\"
)";
    // Besides the changed letter case, this header lacks the number after the bracket, which must
    // not stop it from being read.
    const QByteArray otherCase = R"([SOFTWARE\\microsoft\\MICROSOFT GAMES\\flight simulator\\9.0]
"exe path"="C:\\PROGRAM FILES\\microsoft games\\fs9"
)";
    // The first header has no closing bracket, so the value under it must not count for 9.0. Under
    // 8.0 come an unterminated value, a line of plain words and a value without its equals sign;
    // the correct last line must still be read.
    const QByteArray malformed = R"([Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0
"EXE Path"="C:\\Wrong"
[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0] 1
"Broken"="no end
this is not a registry line
"EXE Path" "C:\\Wrong"
"EXE Path"="C:\\FS8"
)";
    // The second line looks like a value of its own, but the backslash before it makes it part of
    // "Data". The EXE Path that counts is the one after the hex data ends.
    const QByteArray hexLines = R"("Data"=hex:01,02,03,\
  "EXE Path"="C:\\Wrong",\
  04
"EXE Path"="C:\\FS9"
)";
    const QString fs9Local = "drive_c/Program Files/Microsoft Games/FS9";

    // The first version whose key exists decides, even with no path in it: the result is a found
    // key with an empty path, not the FS2002 folder of 8.0.
    QTest::newRow("9.0 without EXE Path decides")
        << wineFile(fs9 + "\"Version\"=dword:00000009\n\n" + fs8) << true << true << QString() << QString();
    QTest::newRow("8.0 when 9.0 is absent")
        << wineFile(fs8) << true << true << R"(C:\Program Files\Microsoft Games\FS2002\)"
        << "drive_c/Program Files/Microsoft Games/FS2002";
    // A key that appears merely as the parent of another key counts as existing, so 9.0 is chosen
    // over 8.0 here too.
    QTest::newRow("key with only subkeys exists")
        << wineFile(onlySubkeys + fs8) << true << true << QString() << QString();
    // Both views hold 9.0 with different paths, and the one under Wow6432Node wins although it
    // stands later in the file.
    QTest::newRow("Wow6432Node first") << wineFile(fs9 + "\"EXE Path\"=\"C:\\\\Plain\"\n" + wow) << true
                                       << true << R"(C:\Program Files\Microsoft Games\FS9\)" << fs9Local;
    // exePath keeps the letter case of the registry, while the local folder takes the spelling of
    // the folders on disk.
    QTest::newRow("names ignore letter case")
        << wineFile(otherCase) << true << true << R"(C:\PROGRAM FILES\microsoft games\fs9)" << fs9Local;
    // Without a c: link, drive C falls back to the prefix's drive_c folder.
    QTest::newRow("C: without its link")
        << wineFile(wow) << false << true << R"(C:\Program Files\Microsoft Games\FS9\)" << fs9Local;
    // The local folder follows the d: link to otherdrive, with the dot segments resolved and the
    // trailing backslash gone. exePath stays exactly as registered.
    QTest::newRow("another drive") << wineFile(fs9 + R"("EXE Path"="d:\\Games\\..\\Games\\.\\FS2004\\")")
                                   << true << true << R"(d:\Games\..\Games\.\FS2004\)"
                                   << "otherdrive/Games/FS2004";
    // A path that leads to no local folder is still reported in exePath, so key and path are found
    // while the folder stays empty.
    QTest::newRow("drive not mapped")
        << wineFile(fs9 + R"("EXE Path"="E:\\FS9")") << true << true << R"(E:\FS9)" << QString();
    QTest::newRow("no drive letter") << wineFile(fs9 + R"("EXE Path"="\\\\server\\FS9")") << true << true
                                     << R"(\\server\FS9)" << QString();
    // No such folder is created in the prefix. Names that are not on disk are kept as written, and
    // the result does not depend on the folder existing.
    QTest::newRow("escapes") << wineFile(fs9 + R"("EXE Path"="C:\\Caf\x00e9 \"9\"\\")") << true << true
                             << R"(C:\Café "9"\)"
                             << R"(drive_c/Café "9")";
    QTest::newRow("malformed lines skipped") << wineFile(malformed) << true << true << R"(C:\FS8)"
                                             << "drive_c/FS8";
    QTest::newRow("hex data over several lines") << wineFile(fs9 + hexLines) << true << true << R"(C:\FS9)"
                                                 << "drive_c/FS9";
    // exePath is expected with its variable names unexpanded; the expansion shows in the local
    // folder alone.
    const QString fs9x86 = R"(%ProgramFiles(x86)%\Microsoft Games\Flight Simulator 9\)";
    QTest::newRow("Wine 8, expandable")
        << wine8Registry(R"("EXE Path"=str(2):"%ProgramFiles(x86)%\\Microsoft Games\\Flight Simulator 9\\")")
        << true << true << fs9x86 << "drive_c/Program Files (x86)/Microsoft Games/Flight Simulator 9";
    QTest::newRow("expandable, names ignore letter case")
        << wine8Registry(R"("EXE Path"=str(2):"%PROGRAMFILES%\\microsoft games\\fs9")") << true << true
        << R"(%PROGRAMFILES%\microsoft games\fs9)" << fs9Local;
    // With the name left in place the text does not begin with a drive letter, so no local folder
    // can be derived.
    QTest::newRow("expandable, unknown name stays") << wine8Registry(R"("EXE Path"=str(2):"%FS9Home%\\FS9")")
                                                    << true << true << R"(%FS9Home%\FS9)" << QString();
    // windir is itself stored as %SystemRoot%, which gives C:\windows. The .. then leads back to
    // C:\, and it has to be resolved in the text because the prefix has no windows folder.
    QTest::newRow("expandable through windir")
        << wine8Registry(R"("EXE Path"=str(2):"%windir%\\..\\Program Files\\Microsoft Games\\FS9")") << true
        << true << R"(%windir%\..\Program Files\Microsoft Games\FS9)" << fs9Local;
    // The line break falls between the two bytes of the terminating null.
    QTest::newRow("hex(2) over two lines, non-ASCII")
        << wine8Registry(
               "\"EXE Path\"=hex(2):25,00,50,00,72,00,6f,00,67,00,72,00,61,00,6d,00,46,00,69,00,\\\n"
               "  6c,00,65,00,73,00,25,00,5c,00,43,00,61,00,66,00,e9,00,20,00,39,00,5c,00,00,\\\n"
               "  00")
        << true << true << R"(%ProgramFiles%\Café 9\)"
        << "drive_c/Program Files/Café 9";
    QTest::newRow("hex(1)")
        << wine8Registry(
               "\"EXE Path\"=hex(1):64,00,3a,00,5c,00,47,00,61,00,6d,00,65,00,73,00,5c,00,46,00,\\\n"
               "  53,00,32,00,30,00,30,00,34,00,00,00")
        << true << true << R"(d:\Games\FS2004)"
        << "otherdrive/Games/FS2004";
    QTest::newRow("not a Wine registry")
        << QByteArray("REGEDIT4\n" + wow) << true << false << QString() << QString();
    // The length is given because the data begins with a null byte; without it the array would end
    // there and be empty.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x13\n[\n\"=\n", 9) << true << false << QString()
                             << QString();
    // An empty but non-null array still creates a file. The null array of the next row creates
    // none.
    QTest::newRow("empty file") << QByteArray("") << true << false << QString() << QString();
    QTest::newRow("no file") << QByteArray() << true << false << QString() << QString();
}

void TestWineRegistry::wineRegistration()
{
    QFETCH(QByteArray, systemReg);
    QFETCH(bool, driveCLink);
    QFETCH(bool, keyFound);
    QFETCH(QString, exePath);
    QFETCH(QString, local);

    TestFleet prefix(
        QList<FixtureFile>{{"drive_c/Program Files/Microsoft Games/FS9/", {}},
                           {"drive_c/Program Files/Microsoft Games/FS2002/", {}},
                           {"drive_c/Program Files (x86)/Microsoft Games/Flight Simulator 9/", {}},
                           {"drive_c/Program Files/Café 9/", {}},
                           {"otherdrive/Games/FS2004/", {}},
                           {"dosdevices/", {}}});
    // isNull, not isEmpty, keeps the empty file apart from the absent one.
    if (!systemReg.isNull())
        prefix.add("system.reg", systemReg);
    // Wine's own links are relative to the dosdevices folder.
    if (!makeSymlink("../otherdrive", prefix.path("dosdevices/d:")))
        QSKIP("symbolic links are needed for drive letters");
    // Once the d: link has worked, links are known to be possible here, so a failure for c: fails
    // the test instead of skipping it.
    if (driveCLink)
        QVERIFY(makeSymlink("../drive_c", prefix.path("dosdevices/c:")));

    const hx::SimulatorRegistration found = hx::readWineSimulatorRegistration(prefix.root());
    QCOMPARE(found.keyFound, keyFound);
    QCOMPARE(found.exePath, exePath);
    // An empty expectation has to stay an empty string; passed through prefix.path it would not
    // mean "no folder".
    QCOMPARE(found.localFolder, local.isEmpty() ? QString() : prefix.path(local));
    // What the setup page tells the user: the prefix read, and the versions looked for when none was found.
    QVERIFY2(found.lookedIn.contains(hx::fs::displayPath(prefix.root())), qPrintable(found.lookedIn));
    QCOMPARE(found.lookedIn.contains(QStringLiteral("9.0, 8.0 and 7.0")), !keyFound);
}

void TestWineRegistry::wineEnvironment_data()
{
    QTest::addColumn<QByteArray>("systemReg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QByteArray wine8 = wine8Registry({});
    // Windows keeps CurrentControlSet as a link to ControlSet001.
    const QByteArray linked = wineFile(R"([System\\ControlSet001\\Control\\Session Manager\\Environment] 1
"TEMP"=str(2):"%SystemRoot%\\TEMP"
[System\\CurrentControlSet] 1
#link
"SymbolicLinkValue"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,\
  00,5c,00,4d,00,61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,\
  74,00,65,00,6d,00,5c,00,43,00,6f,00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,\
  00,74,00,30,00,30,00,31,00
)");
    // No SystemRoot is registered here, and "ProgramFiles" is given as a variable that contradicts
    // the registered program folder.
    const QByteArray older = wineFile(R"([System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1
"TEMP"="C:\\Temp"
"Both"=str(2):"%TEMP%;%SystemRoot%"
"ProgramFiles"="X:\\Elsewhere"
"Number"=dword:00000001
[Software\\Microsoft\\Windows\\CurrentVersion] 1
"ProgramFilesDir"="C:\\Program Files"
)");
    const QByteArray winnt = wineFile(R"([Software\\Microsoft\\Windows NT\\CurrentVersion] 1
"SystemRoot"="D:\\WINNT"
)");
    // The link's target is its own key, so following links has to come to an end instead of
    // looping.
    const QByteArray selfLink = wineFile(R"([System\\CurrentControlSet] 1
#link
"SymbolicLinkValue"=hex(6):5c,00,52,00,45,00,47,00,49,00,53,00,54,00,52,00,59,00,5c,00,4d,00,41,00,\
  43,00,48,00,49,00,4e,00,45,00,5c,00,53,00,79,00,73,00,74,00,65,00,6d,00,5c,00,43,00,75,00,72,00,\
  72,00,65,00,6e,00,74,00,43,00,6f,00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,00,74,00
)");

    QTest::newRow("ProgramFiles, 64-bit view") << wine8 << R"(%ProgramFiles%\FS9)"
                                               << R"(C:\Program Files\FS9)";
    QTest::newRow("ProgramFiles(x86)") << wine8 << R"(%ProgramFiles(x86)%\FS9)"
                                       << R"(C:\Program Files (x86)\FS9)";
    QTest::newRow("other program folders")
        << wine8 << "%ProgramW6432%|%CommonProgramFiles%|%CommonProgramFiles(x86)%|%CommonProgramW6432%"
        << R"(C:\Program Files|C:\Program Files\Common Files|C:\Program Files (x86)\Common Files|)"
           R"(C:\Program Files\Common Files)";
    // SystemDrive is not registered as a value; it is the drive part of SystemRoot.
    QTest::newRow("SystemRoot and SystemDrive") << wine8 << "%SystemRoot%|%SystemDrive%"
                                                << R"(C:\windows|C:)";
    // TEMP is stored as %SystemRoot%\temp, so the value of a variable has its SystemRoot expanded
    // as well.
    QTest::newRow("system-wide variables") << wine8 << "%windir%|%TEMP%|%winsysdir%"
                                           << R"(C:\windows|C:\windows\temp|C:\windows\system32)";
    QTest::newRow("system-wide variables through a link") << linked << "%TEMP%"
                                                          << R"(C:\windows\TEMP)";
    QTest::newRow("names ignore letter case") << wine8 << "%PROGRAMFILES(x86)%|%WinDir%|%programw6432%"
                                              << R"(C:\Program Files (x86)|C:\windows|C:\Program Files)";
    QTest::newRow("unknown name stays") << wine8 << R"(%FS9Home%\FS9)"
                                        << R"(%FS9Home%\FS9)";
    // The first two percent signs enclose a name and are replaced. The last has no partner and is
    // copied as it is.
    QTest::newRow("lone percent sign stays") << wine8 << R"(%ProgramFiles%\100%)"
                                             << R"(C:\Program Files\100%)";
    QTest::newRow("empty name stays") << wine8 << "a%%b"
                                      << "a%%b";
    // Inside the value of Both, SystemRoot is replaced but TEMP is not, although TEMP by itself
    // expands to C:\Temp. That keeps variables from expanding each other without end. Number is a
    // dword, has no text and stays as written.
    QTest::newRow("expanded once") << older << "%Both%|%TEMP%|%Number%"
                                   << R"(%TEMP%;C:\windows|C:\Temp|%Number%)";
    QTest::newRow("program folder wins over a variable") << older << "%ProgramFiles%"
                                                         << R"(C:\Program Files)";
    // No windir variable is stored here, so it takes the value of SystemRoot, and the drive
    // follows to D: as well.
    QTest::newRow("SystemRoot of the prefix") << winnt << "%SystemRoot%|%SystemDrive%|%windir%"
                                              << R"(D:\WINNT|D:|D:\WINNT)";
    // SystemRoot and windir have the default C:\windows; the program folders have none, so that
    // name stays.
    QTest::newRow("no folders registered") << wineFile("") << "%SystemRoot%|%windir%|%ProgramFiles%"
                                           << R"(C:\windows|C:\windows|%ProgramFiles%)";
    // The lookup of TEMP finds nothing and leaves the name, and SystemRoot still gets its default.
    QTest::newRow("link to itself") << selfLink << "%TEMP%|%SystemRoot%"
                                    << R"(%TEMP%|C:\windows)";
}

void TestWineRegistry::wineEnvironment()
{
    QFETCH(QByteArray, systemReg);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(hx::expandWineEnvironment(hx::WineRegistry::parse(systemReg), text), expected);
}

void TestWineRegistry::registrationFromEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("Windows reads its own registry");
#else
    // Put back what the test environment set, whatever happens below.
    struct Restore
    {
        // These initialisers run when `restore` is created, before the first change below. qgetenv
        // gives a null array for a variable that is not set.
        QByteArray prefix = qgetenv("WINEPREFIX");
        QByteArray home = qgetenv("HOME");
        // A failed QCOMPARE returns from the test function early, so the restoring is left to a
        // destructor, which runs on that way out too.
        ~Restore()
        {
            for (const auto &[name, value] : {std::pair("WINEPREFIX", prefix), std::pair("HOME", home)}) {
                // A variable that was unset is removed again, not set to an empty value.
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        }
    } restore;

    const QByteArray reg = wineFile(R"([Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0]
"EXE Path"="C:\\FS7"
)");
    // Both prefixes hold the same registry text, so the local folder is what tells which of them
    // was read.
    TestFleet named(QList<FixtureFile>{{"system.reg", reg}, {"drive_c/", {}}});
    TestFleet home(QList<FixtureFile>{{".wine/system.reg", reg}, {".wine/drive_c/", {}}});
    qputenv("HOME", QFile::encodeName(home.root()));

    // HOME already leads to a usable .wine at this point, so the result shows that WINEPREFIX goes
    // first.
    qputenv("WINEPREFIX", QFile::encodeName(named.root()));
    QCOMPARE(hx::readSimulatorRegistration().localFolder, named.path("drive_c/FS7"));

    // Without WINEPREFIX the prefix is .wine in the home folder.
    qunsetenv("WINEPREFIX");
    QCOMPARE(hx::readSimulatorRegistration().localFolder, home.path(".wine/drive_c/FS7"));
#endif
}
// A prefix named relative to the working folder (WINEPREFIX=.wine-fs9): Wine's drive links lead from their
// own folder, not from the working folder.
void TestWineRegistry::drivesOfARelativePrefix()
{
    TestFleet fleet(QList<FixtureFile>{{"prefix/otherdrive/Games/FS2004/", {}}, {"prefix/dosdevices/", {}}});
    if (!makeSymlink("../otherdrive", fleet.path("prefix/dosdevices/d:")))
        QSKIP("symbolic links are needed for drive letters");
    // Taken before the change, since the working folder belongs to the whole process and other
    // tests would inherit it.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(fleet.root()));
    // Declared after `fleet`, so it is destroyed first, and the working folder has left the
    // fleet's folder before `fleet` itself goes.
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    // The link reads ../otherdrive. Taken from prefix/dosdevices it gives prefix/otherdrive; taken
    // from the working folder it would lead outside the fleet's folder. The capital D also has to
    // find the link named d:.
    QCOMPARE(
        QDir::cleanPath(hx::winePathToLocal(QStringLiteral("prefix"), QStringLiteral("D:\\Games\\FS2004"))),
        QFileInfo(fleet.path("prefix/otherdrive/Games/FS2004")).absoluteFilePath());
}

// Supplies a main function with a QCoreApplication and no GUI. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestWineRegistry)
#include "tst_wineregistry.moc"
