// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Copy.h"
#include "platform/fs/Entries.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Identity.h"
#include "platform/fs/Listing.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/fs/Rename.h"
#include "platform/fs/StagedFile.h"
#include "platform/ParallelFor.h"
#include "platform/WriterLock.h"

#include "support/LockHolder.h"
#include "support/TestFleet.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#ifdef Q_OS_WIN
#include "platform/WinApi.h"
#endif

using hx::FileError;
using hx::Outcome;
using hx::Result;
using hx::WriterLock;
using hx::test::FixtureFile;
using hx::test::makeSymlink;
using hx::test::TestFleet;
namespace fs = hx::fs;
namespace cp1252 = hx::cp1252;

namespace {

// What a file operation is asked to do in the table-driven tests below.
enum class Op
{
    Read,
    Write,
    Copy,
    // Keep and KeepByCopy make the same call in run(). What sets them apart is the fault hook of
    // faultLeavesFilesAlone(), which also answers true at NoHardLinks for KeepByCopy and so forces
    // the copying path.
    Keep,
    KeepByCopy, // keep on a drive without hard links
    Rename,
    Remove,
    CreateFolder
};

// Every entry under `root` (hidden ones too) with its content; folders end in '/'. Two equal snapshots
// mean nothing was changed, added (a stray temporary file) or lost.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // A QMap is ordered by its keys, so two snapshots compare equal whatever order the file system
    // hands out the entries in.
    QMap<QString, QByteArray> state;
    // Hidden matters here: a leftover temporary file with a dot name would otherwise escape the
    // comparison. Links to folders are not followed, so the walk stays inside the root.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // The trailing slash keeps a folder apart from an empty file of the same name, as both are
        // stored with no content. renameNoReplace() also relies on it when it looks for keys that
        // start with the old name and a slash.
        if (it.fileInfo().isDir()) {
            state.insert(relative + QLatin1Char('/'), {});
        } else {
            // A file that cannot be opened still gets an entry, with a marker for its content, so
            // its disappearance or a change in its readability shows up as a difference.
            QFile file(path);
            state.insert(relative,
                         file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return state;
}

// Runs one operation; the error text it gives, empty on success.
QString run(Op op, const QString &a, const QString &b)
{
    // Two ways of reporting come together here. Read, write, copy and keep give text only through
    // a thrown FileError, as their return values are dropped; a keepVersion() that is merely
    // refused therefore reads as success. Rename, remove and createFolder give the message of the
    // Outcome they return.
    QString error;
    try {
        switch (op) {
        case Op::Read:
            fs::readFile(a);
            break;
        case Op::Write:
            fs::writeFileAtomically(a, "new content");
            break;
        case Op::Copy:
            fs::copyFile(a, b);
            break;
        case Op::Keep:
        case Op::KeepByCopy:
            fs::keepVersion(a, b);
            break;
        case Op::Rename:
            // Only a Failed rename counts as an error here. A Refused one leaves the text empty,
            // so a test that cares about a taken name has to look at the Outcome itself, as
            // renameNoReplace() does.
            if (const Outcome renamed = fs::renameNoReplace(a, b); renamed.kind == Outcome::Failed)
                error = renamed.message;
            break;
        case Op::Remove:
            error = fs::removeFile(a).message;
            break;
        case Op::CreateFolder:
            error = fs::createFolder(a).message;
            break;
        }
    } catch (const FileError &e) {
        error = e.message();
        // An empty text means success to the callers, so an exception without a message needs a
        // text of its own to be seen as a failure.
        if (error.isEmpty())
            error = QStringLiteral("<FileError without a message>");
    }
    return error;
}

// Sets the modification time without touching the content: ReadWrite does not truncate, where
// WriteOnly alone would. On failure qFatal ends the whole test program, not just the current test,
// because the time checks that follow would mean nothing.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(path));
}

// Builds a new QFileInfo on each call, so no cached time is returned after a change. A missing
// file gives an invalid QDateTime, not an error.
QDateTime modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

// Gives an entry the DOS attributes `bits` (0x2 hidden, 0x4 system) as Windows or Wine keeps them; on
// Linux `raw` replaces the text Wine would store. False when the file system keeps no such attributes.
bool setDosAttributes(const QString &path, unsigned bits, const QByteArray &raw = {})
{
#if defined(Q_OS_WIN)
    Q_UNUSED(raw);
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // The attributes are read back after they are set, so a file system that accepts the call but
    // does not store the bits also gives false. Extra bits in the answer do no harm, as only those
    // asked for are compared.
    return ::SetFileAttributesW(name.c_str(), bits) && (::GetFileAttributesW(name.c_str()) & bits) == bits;
#elif defined(Q_OS_LINUX)
    // The test is isNull() and not isEmpty(), so a text that was given but has no bytes is stored
    // as it is. Only a left-out argument makes the text from the bits, for example 0x26 gives the
    // characters "0x26".
    const QByteArray value = raw.isNull() ? "0x" + QByteArray::number(bits, 16) : raw;
    // The size is passed explicitly, so a value with zero bytes inside is stored whole. Flags of 0
    // create the attribute or replace an existing one. A file system without user attributes makes
    // the call fail, and the tests then skip themselves.
    return ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value.constData(),
                      size_t(value.size()), 0) == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(bits);
    Q_UNUSED(raw);
    return false;
#endif
}

// The DOS attributes of an entry as Windows or Wine keeps them (on Linux the text Wine stores); empty
// when it has none.
QByteArray dosAttributes(const QString &path)
{
#if defined(Q_OS_WIN)
    // Only hidden, system and archive are kept of what Windows returns, so other bits, such as the
    // one for a normal file, cannot upset a comparison.
    const DWORD bits = ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    return "0x" +
           QByteArray::number(
               quint32(bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)), 16);
#elif defined(Q_OS_LINUX)
    char value[256];
    // A value longer than the buffer makes getxattr fail instead of cutting it short, so it reads
    // the same as no attribute at all.
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, size);
#else
    Q_UNUSED(path);
    return {};
#endif
}

// A time far in the past cannot be mistaken for the moment a test ran, so a copy that got the
// current time is told apart from one that kept its source's. Whole seconds leave no fraction to
// be lost in storage.
const QDateTime kOldTime = QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9), Qt::UTC);

} // namespace

// These let QTest::addColumn and QFETCH carry the types in a QVariant. They must stand at global
// scope, outside the unnamed namespace, because the macro specialises a Qt template, and before
// the first use of the type in a table.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(fs::FaultPoint)
Q_DECLARE_METATYPE(Outcome::Kind)
Q_DECLARE_METATYPE(QList<FixtureFile>)

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, and after each row of a table, even when a
    // check failed and the function returned early. A hook left in place would otherwise make the
    // file operations of the next test fail.
    void cleanup() { fs::setFaultHook({}); }

    void parallelForVisitsEachIndexOnce();
    // Qt Test pairs the two slots by name: the one ending in _data runs first and fills the table,
    // then the other runs once per row. Renaming one without the other breaks the pair.
    void pathText_data();
    void pathText();
    void listEntries();
    void hiddenAndSystemAttributes_data();
    void hiddenAndSystemAttributes();
    void resolveName_data();
    void resolveName();
    void renameNoReplace_data();
    void renameNoReplace();
    void atomicWrite();
    void longPaths();
    void replacedFileKeepsItsAttributes_data();
    void replacedFileKeepsItsAttributes();
    void readOnlyTargetRefused_data();
    void readOnlyTargetRefused();
    void faultLeavesFilesAlone_data();
    void faultLeavesFilesAlone();
    void failureNamesTheFile_data();
    void failureNamesTheFile();
    void keepVersion_data();
    void keepVersion();
    void keepVersionCopiesAcrossVolumes();

    void writerLockIsOnePerSimulator();
    void secondWriterWaitsThenNamesTheHolder();
    void lockOfAnEndedWriterIsTakenOver();

    void cp1252RoundTrip();
    void cp1252Mapping_data();
    void cp1252Mapping();
    void cp1252Encode_data();
    void cp1252Encode();
    void cp1252NoCase_data();
    void cp1252NoCase();
};

// ---------------------------------------------------------------------------------------------------
// Paths and listings

void TestPlatform::pathText_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    // The functions under test run here, while the table is being filled; pathText() only compares
    // the stored result with the expected text.
    QTest::newRow("join") << fs::joinPath("/fs9", "Aircraft") << "/fs9/Aircraft";
    QTest::newRow("join after a separator") << fs::joinPath("/fs9/", "Aircraft") << "/fs9/Aircraft";
    QTest::newRow("join before a separator") << fs::joinPath("/fs9/", "/Aircraft") << "/fs9/Aircraft";
    QTest::newRow("join at the root") << fs::joinPath("/", "Aircraft") << "/Aircraft";
    QTest::newRow("trailing added") << fs::withTrailingSeparator("/fs9") << "/fs9/";
    QTest::newRow("trailing kept") << fs::withTrailingSeparator("/fs9/") << "/fs9/";
    // This row has no platform condition, so a closing backslash must count as a separator on
    // Linux too: no slash may be added behind it.
    QTest::newRow("trailing backslash kept") << fs::withTrailingSeparator("C:\\FS9\\") << "C:\\FS9\\";
    QTest::newRow("empty is the root") << fs::withTrailingSeparator("") << "/";
}

void TestPlatform::pathText()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void TestPlatform::listEntries()
{
    // A fixture name that ends in a slash makes a folder. The set holds a file and a folder of
    // both the plain and the dot-named kind, so the listing has to leave out hidden entries of
    // either sort while keeping folders and files together.
    TestFleet fleet(QList<FixtureFile>{
        {"Aircraft/", {}}, {"Aircraft.cfg", "x"}, {"gauges/", {}}, {".hidden.cfg", "x"}, {".cache/", {}}});
    // Some systems or accounts cannot make symbolic links, so the result is remembered and the
    // check on the dangling link below runs only when there is one.
    const bool broken = makeSymlink("nowhere", fleet.path("broken"));

    const Result<QStringList> listed = fs::listEntries(fleet.root());
    QVERIFY(listed.ok());
    QStringList names = *listed;
    // The listing promises no order, so the names are sorted before they are compared. The sort
    // goes by code unit, which puts capitals before small letters: "Aircraft.cfg" comes before
    // "gauges".
    names.sort();
    QCOMPARE(names, QStringList({"Aircraft", "Aircraft.cfg", "gauges"}));
    if (broken)
        QVERIFY(!names.contains("broken"));

    // A folder that is missing, and a path that is a file, must both come back as Failed. An empty
    // list would look like an empty folder to the caller.
    QCOMPARE(fs::listEntries(fleet.path("missing")).outcome().kind, Outcome::Failed);
    QCOMPARE(fs::listEntries(fleet.path("Aircraft.cfg")).outcome().kind, Outcome::Failed);
}

void TestPlatform::hiddenAndSystemAttributes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<unsigned>("bits");
    QTest::addColumn<QByteArray>("raw"); // Linux only: the stored text, when not Wine's own
    QTest::addColumn<bool>("listed");

    QTest::newRow("hidden file") << "Hidden.cfg" << 0x2u << QByteArray() << false;
    QTest::newRow("system folder") << "System/" << 0x4u << QByteArray() << false;
    QTest::newRow("hidden and system") << "Both/" << 0x6u << QByteArray() << false;
    // 0x21 is read-only (0x1) plus archive (0x20). Neither the hidden bit 0x2 nor the system bit
    // 0x4 is in it, so the entry stays in the listing.
    QTest::newRow("read-only and archive stay") << "Plain.cfg" << 0x21u << QByteArray() << true;
#ifdef Q_OS_LINUX
    // The length of 9 is given because the text is followed by zero bytes: without it QByteArray
    // would stop after "0x12". That number has the hidden bit (0x12 is 0x10 plus 0x2), so the
    // entry is left out although more data follows the text.
    QTest::newRow("Samba's form with data after the text")
        << "Samba/" << 0u << QByteArray("0x12\0\3\0\0\0", 9) << false;
    // Text that is not a number must count as no attributes at all, so a value the program cannot
    // read never makes an entry vanish from the listing.
    QTest::newRow("garbled attribute stays") << "Garbled/" << 0u << QByteArray("hidden") << true;
    QTest::newRow("empty attribute stays") << "Empty/" << 0u << QByteArray("") << true;
#endif
}

// Windows hides entries with the hidden or the system attribute; under Wine those live in an extended
// attribute beside the entry. Either way the listing leaves them out.
void TestPlatform::hiddenAndSystemAttributes()
{
    QFETCH(QString, entry);
    QFETCH(unsigned, bits);
    QFETCH(QByteArray, raw);
    QFETCH(bool, listed);

    TestFleet fleet(QList<FixtureFile>{{"Visible/", {}}, {entry, "x"}});
    // The slash only tells the fixture to make a folder. Listings and resolved paths carry names
    // without it, so it is cut off for the comparisons.
    const QString name = entry.endsWith(QLatin1Char('/')) ? entry.chopped(1) : entry;
    if (!setDosAttributes(fleet.path(name), bits, raw))
        QSKIP("this file system keeps no DOS attributes (extended attributes are off)");

    // A listing that failed becomes an empty list here, and that fails the comparison below, since
    // "Visible" is expected in every row.
    QStringList names = fs::listEntries(fleet.root()).valueOr({});
    names.sort();
    QCOMPARE(names, listed ? QStringList({name, "Visible"}) : QStringList{"Visible"});
    // Asked for by name, the entry is still found.
    QCOMPARE(fs::resolveName(fleet.root(), name.toUpper()), fleet.path(name));
    setDosAttributes(fleet.path(name), 0x80); // normal again: lets the temporary folder go away on Windows
}

void TestPlatform::resolveName_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder by another case") << QStringList{"Aircraft/"} << "aircraft"
                                            << "Aircraft";
    QTest::newRow("file by another case") << QStringList{"Aircraft.cfg"} << "aircraft.cfg"
                                          << "Aircraft.cfg";
    // This pair and the next ask for each spelling with the entries created in opposite order. An
    // exact match must win over a match by another case, whichever entry the file system happens
    // to return first.
    QTest::newRow("exact lower preferred") << QStringList{"Aircraft.cfg", "aircraft.cfg"} << "aircraft.cfg"
                                           << "aircraft.cfg";
    QTest::newRow("exact upper preferred") << QStringList{"aircraft.cfg", "Aircraft.cfg"} << "Aircraft.cfg"
                                           << "Aircraft.cfg";
    // Ignoring case has to go beyond ASCII: folding only A to Z would leave É and é different.
    QTest::newRow("accented letters") << QStringList{"ÉTÉ/"} << "été"
                                      << "ÉTÉ";
    // A name that matches nothing is not an error. The result is the folder joined with the name
    // exactly as it was asked for.
    QTest::newRow("not found") << QStringList{"Aircraft/"} << "panel.cfg"
                               << "panel.cfg";
    QTest::newRow("longer name is no match") << QStringList{"Aircraft.cfg.1"} << "aircraft.cfg"
                                             << "aircraft.cfg";
}

void TestPlatform::resolveName()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    TestFleet fleet;
    for (const QString &entry : entries)
        fleet.add(entry, "x");
    // The two entries differ only in case. Where the file system ignores case the second lands on
    // the first, one entry is left and there is nothing to choose between. Rows with a single
    // entry run everywhere.
    if (entries.size() == 2 && fleet.entries({}).size() != 2)
        QSKIP("this file system ignores letter case");
    QCOMPARE(fs::resolveName(fleet.root(), name), fleet.path(expected));
}

// ---------------------------------------------------------------------------------------------------
// Rename, write, keep

void TestPlatform::renameNoReplace_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Outcome::Kind>("expected");

    const QList<FixtureFile> fileAndFolder = {{"plane/aircraft.cfg", "mine"}, {"plane/panel/panel.cfg", "p"}};
    QTest::newRow("file to a free name") << fileAndFolder << "plane/aircraft.cfg"
                                         << "plane/aircraft.cfg.hxb.1" << Outcome::Done;
    QTest::newRow("folder to a free name") << fileAndFolder << "plane"
                                           << "removed" << Outcome::Done;

    // The files hold different contents, so the snapshot after a refused rename would show not
    // only a lost file but also one that was overwritten by another.
    const QList<FixtureFile> taken = {{"plane/aircraft.cfg", "mine"},
                                      {"plane/aircraft.cfg.hxb.1", "theirs"},
                                      {"plane/empty/", {}},
                                      {"other/aircraft.cfg", "other"},
                                      {"empty/", {}}};
    // A plain POSIX rename() would silently replace the existing file here. The call under test
    // must notice the taken name and answer Refused.
    QTest::newRow("file onto a file") << taken << "plane/aircraft.cfg"
                                      << "plane/aircraft.cfg.hxb.1" << Outcome::Refused;
    QTest::newRow("file onto an empty folder") << taken << "plane/aircraft.cfg"
                                               << "plane/empty" << Outcome::Refused;
    // POSIX rename() also lets a folder take the place of an empty one, so an empty target needs a
    // row of its own beside the full one.
    QTest::newRow("folder onto an empty folder") << taken << "plane"
                                                 << "empty" << Outcome::Refused;
    QTest::newRow("folder onto a full folder") << taken << "plane"
                                               << "other" << Outcome::Refused;
    // The target name is free, but there is nothing to move. This is Failed and not Refused:
    // Refused is the answer for a name that is taken.
    QTest::newRow("missing source") << taken << "nothing"
                                    << "something" << Outcome::Failed;
}

void TestPlatform::renameNoReplace()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(Outcome::Kind, expected);

    TestFleet fleet(files);
    const auto before = snapshot(fleet.root());
    const Outcome renamed = fs::renameNoReplace(fleet.path(from), fleet.path(to));
    QCOMPARE(renamed.kind, expected);
    const QString &error = renamed.message;

    // Refused and Failed must both leave the tree untouched. Only Failed has to carry a message
    // that names the source.
    if (expected != Outcome::Done) {
        QCOMPARE(snapshot(fleet.root()), before);
        if (expected == Outcome::Failed)
            QVERIFY2(error.contains(fs::displayPath(fleet.path(from))), qPrintable(error));
        return;
    }
    // Everything under the old name now sits under the new one, and nothing else moved.
    auto after = before;
    // The loop walks the old snapshot and edits a copy, so its iterator stays valid. Moving
    // "plane" to "removed" turns the key "plane/panel/panel.cfg" into "removed" plus everything
    // from position 5, "removed/panel/panel.cfg". The slash in the prefix keeps a sibling such as
    // "plane2" out, and the equality test catches a single file.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == from || it.key().startsWith(from + '/')) {
            after.remove(it.key());
            after.insert(to + it.key().mid(from.size()), it.value());
        }
    }
    QCOMPARE(snapshot(fleet.root()), after);
}

void TestPlatform::atomicWrite()
{
    TestFleet fleet(QList<FixtureFile>{{"aircraft.cfg", "old content"}});
    const QString path = fleet.path("aircraft.cfg");
#ifdef Q_OS_UNIX
    // The user's own permissions survive the replacement (a plain temporary file would be 0600).
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
#endif
    // The permissions are read back instead of being taken from the flags set above, because Qt
    // may add flags for the current user to those of the owner. The comparison after the write
    // then sets like against like.
    const auto permissions = QFile::permissions(path);

    fs::writeFileAtomically(path, "new content");
    QCOMPARE(fleet.read("aircraft.cfg"), QByteArray("new content"));
    QCOMPARE(QFile::permissions(path), permissions);

    // The same call must also work when there is no file to replace yet.
    fs::writeFileAtomically(fleet.path("panel.cfg"), "created");
    QCOMPARE(fleet.read("panel.cfg"), QByteArray("created"));

    // A staged write abandoned without a commit leaves the file and the folder as they were.
    const auto before = snapshot(fleet.root());
    {
        // The inner block ends the life of the staged file without commit(), so its destructor has
        // to clean up. The snapshot includes hidden entries and would show a temporary file left
        // behind.
        fs::StagedFile staged(path);
        staged.write("half of it");
    }
    QCOMPARE(snapshot(fleet.root()), before);
}

// Add-ons nest their folders deep. Windows takes a plain path of at most 260 characters (a new folder's
// at most 248); the file layer makes folders, saves, reads, lists and moves beyond that as it does
// anywhere else.
void TestPlatform::longPaths()
{
    TestFleet fleet;
    QString folder = fleet.root();
    // Each round adds a separator, the 8 characters of "Panel 0 " and 60 more, 69 in all, so a
    // root of 30 characters passes 400 after six rounds, at 444. The folders are made one by one
    // because createFolder() does not make missing parents. Each single name stays short; only the
    // whole path is long.
    for (int level = 0; folder.size() <= 400; ++level) {
        folder = fs::joinPath(folder, QStringLiteral("Panel %1 ").arg(level) + QString(60, QLatin1Char('x')));
        const Outcome made = fs::createFolder(folder);
        QVERIFY2(made.isDone(), qPrintable(made.message));
    }
    const QString cfg = fs::joinPath(folder, QStringLiteral("aircraft.cfg"));

    fs::writeFileAtomically(cfg, "[fltsim.0]\r\ntitle=Deep\r\n");
    // The identity filled in by this read goes to expectUnchanged() further down. In between,
    // keepVersion() may add a hard link to the same file, which changes its link count; the commit
    // must still accept the file as unchanged.
    fs::FileIdentity read;
    QCOMPARE(fs::readFile(cfg, &read), QByteArray("[fltsim.0]\r\ntitle=Deep\r\n"));
    QCOMPARE(fs::keepVersion(cfg, cfg + QStringLiteral(".hxb.0")).kind, Outcome::Done);
    {
        fs::StagedFile staged(cfg);
        staged.expectUnchanged(read);
        staged.write("[fltsim.0]\r\ntitle=Deeper\r\n");
        staged.commit();
    }
    QCOMPARE(fs::readFile(cfg), QByteArray("[fltsim.0]\r\ntitle=Deeper\r\n"));
    // The kept version still has the text from before the second save. Where it is a hard link,
    // this holds only if the save puts a new file under the name instead of writing into the old
    // one.
    QCOMPARE(fs::readFile(cfg + QStringLiteral(".hxb.0")), QByteArray("[fltsim.0]\r\ntitle=Deep\r\n"));

    const Result<QStringList> listed = fs::listEntries(folder);
    QVERIFY(listed.ok());
    QStringList names = *listed;
    names.sort();
    QCOMPARE(names, QStringList({"aircraft.cfg", "aircraft.cfg.hxb.0"}));
    const Result<QList<fs::FolderEntry>> entries = fs::listFolder(folder);
    QVERIFY(entries.ok());
    QCOMPARE(entries->size(), 2);
    QString found;
    // The name is asked for in capitals, and the path handed back must carry the spelling found on
    // the disk, not the one in the request.
    QVERIFY(fs::readFileIn(folder, QStringLiteral("AIRCRAFT.CFG"), &found).has_value());
    QCOMPARE(found, cfg);

    // The deepest folder moves beside itself, and not onto a name that is taken.
    const QString moved = folder + QStringLiteral(" moved");
    QCOMPARE(fs::renameNoReplace(folder, moved).kind, Outcome::Done);
    QCOMPARE(fs::readFile(fs::joinPath(moved, QStringLiteral("aircraft.cfg"))),
             QByteArray("[fltsim.0]\r\ntitle=Deeper\r\n"));
    QVERIFY(!fs::exists(folder));
    // The old name is taken again by an empty folder, the case a plain POSIX rename would replace,
    // so the move back must be refused.
    QVERIFY(fs::createFolder(folder).isDone());
    QCOMPARE(fs::renameNoReplace(moved, folder).kind, Outcome::Refused);
    // Deleting the kept version exercises removal on a long path too, and leaves a single name for
    // the last listing to show.
    QVERIFY(fs::removeFile(fs::joinPath(moved, QStringLiteral("aircraft.cfg.hxb.0"))).isDone());
    QCOMPARE(fs::listEntries(moved).valueOr({}), QStringList{QStringLiteral("aircraft.cfg")});
}

void TestPlatform::replacedFileKeepsItsAttributes_data()
{
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("hidden") << 0x2u;
    QTest::newRow("system") << 0x4u;
    QTest::newRow("archive") << 0x20u;
    // 0x26 is hidden (0x2), system (0x4) and archive (0x20) together, so the bits must survive in
    // combination as well as one at a time.
    QTest::newRow("hidden, system and archive") << 0x26u;
}

// A file the user marked hidden (or system) stays so when Hangarix writes it anew, as its backup does.
void TestPlatform::replacedFileKeepsItsAttributes()
{
    QFETCH(unsigned, bits);
    TestFleet fleet({{QStringLiteral("aircraft.cfg"), "old"}});
    const QString file = fleet.path("aircraft.cfg");
    if (!setDosAttributes(file, bits))
        QSKIP("this file system keeps no DOS attributes");
    const QByteArray before = dosAttributes(file);
    QVERIFY(!before.isEmpty());

    fs::writeFileAtomically(file, "new");
    QCOMPARE(fleet.read("aircraft.cfg"), QByteArray("new"));
#ifdef Q_OS_WIN
    // Windows marks every changed file for the archive.
    QCOMPARE(dosAttributes(file), "0x" + QByteArray::number(bits | 0x20u, 16));
#else
    // The stored text is compared as it stands, so the attribute must be carried over to the new
    // file unchanged, not merely with the same meaning.
    QCOMPARE(dosAttributes(file), before);
#endif
    // A new file next to it starts without them.
    fs::writeFileAtomically(fleet.path("other.cfg"), "new");
#ifdef Q_OS_WIN
    QCOMPARE(dosAttributes(fleet.path("other.cfg")), QByteArray("0x20"));
#else
    // Attributes come only from the file being replaced. A name that was free has nothing to
    // inherit, so no attribute may be written at all.
    QCOMPARE(dosAttributes(fleet.path("other.cfg")), QByteArray());
#endif
}

void TestPlatform::readOnlyTargetRefused_data()
{
    QTest::addColumn<Op>("op");
    QTest::newRow("write") << Op::Write;
    QTest::newRow("copy onto it") << Op::Copy;
}

void TestPlatform::readOnlyTargetRefused()
{
    QFETCH(Op, op);

    TestFleet fleet(
        QList<FixtureFile>{{"aircraft.cfg", "protected"}, {"source.cfg", "other"}, {"plain.cfg", "x"}});
    const QString target = fleet.path("aircraft.cfg");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)); // 0444
    QVERIFY(fs::isReadOnly(target));
    QVERIFY(!fs::isReadOnly(fleet.path("plain.cfg")));
    // A file that does not exist counts as writable; otherwise the check would stand in the way of
    // creating new files.
    QVERIFY(!fs::isReadOnly(fleet.path("missing.cfg")));

    // Root could write the file anyway; the program must not, so this holds in CI too.
    const auto before = snapshot(fleet.root());
    // The protected file is the first path for a write but the second for a copy, where it is the
    // destination. In both cases the error has to name it and say that it is read-only.
    const QString error = op == Op::Write ? run(op, target, {}) : run(op, fleet.path("source.cfg"), target);
    QVERIFY2(error.contains("read-only") && error.contains(fs::displayPath(target)), qPrintable(error));
    QCOMPARE(snapshot(fleet.root()), before);
    // Windows does not delete a file that is marked read-only, so the mark is taken off before the
    // fixture's folder is cleared away.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
}

void TestPlatform::faultLeavesFilesAlone_data()
{
    QTest::addColumn<fs::FaultPoint>("point");
    QTest::addColumn<Op>("op");

    QTest::newRow("staging a write") << fs::FaultPoint::StageWrite << Op::Write;
    QTest::newRow("committing a write") << fs::FaultPoint::Commit << Op::Write;
    QTest::newRow("committing a copy") << fs::FaultPoint::Commit << Op::Copy;
    // Keeping by hard link has a fault point of its own. The KeepByCopy rows below go through
    // staging, flushing and renaming instead, because without links the version is written as a
    // new file and then put under its name.
    QTest::newRow("keeping a version") << fs::FaultPoint::KeepVersion << Op::Keep;
    QTest::newRow("staging a kept copy") << fs::FaultPoint::StageWrite << Op::KeepByCopy;
    QTest::newRow("putting a kept copy in place") << fs::FaultPoint::Rename << Op::KeepByCopy;
    QTest::newRow("flushing a kept copy to the disk") << fs::FaultPoint::Sync << Op::KeepByCopy;
    QTest::newRow("flushing a write to the disk") << fs::FaultPoint::Sync << Op::Write;
    QTest::newRow("renaming") << fs::FaultPoint::Rename << Op::Rename;
    QTest::newRow("deleting") << fs::FaultPoint::Remove << Op::Remove;
}

// A full disk or a locked file at any step: the operation reports it and the folder is exactly as before,
// old content in place and no temporary file left behind.
void TestPlatform::faultLeavesFilesAlone()
{
    QFETCH(fs::FaultPoint, point);
    QFETCH(Op, op);

    TestFleet fleet(
        QList<FixtureFile>{{"plane/aircraft.cfg", "old content"}, {"plane/source.cfg", "copied"}});
    const QString file = fleet.path("plane/aircraft.cfg");
    // For a copy, `file` is the destination and `other` the source; for the remaining operations
    // `file` is what they work on and `other` a free name. That way the error must name `file` in
    // every row.
    const QString other =
        op == Op::Copy ? fleet.path("plane/source.cfg") : fleet.path("plane/aircraft.cfg.hxb.1");
    // Answering true makes the named step fail, except at NoHardLinks, where it only turns links
    // off so that the copying path runs. The hook stays installed until cleanup(), after this
    // function has returned, so it must capture by value.
    fs::setFaultHook([point, op](fs::FaultPoint at, const QString &) {
        return at == point || (op == Op::KeepByCopy && at == fs::FaultPoint::NoHardLinks);
    });

    const auto before = snapshot(fleet.root());
    const QString error = op == Op::Copy ? run(op, other, file) : run(op, file, other);
    // An operation that carried on despite the fault gives an empty text and fails here too, so
    // the check also proves that the fault was reported.
    QVERIFY2(error.contains(fs::displayPath(file)), qPrintable(error));
    QCOMPARE(snapshot(fleet.root()), before);
}

void TestPlatform::failureNamesTheFile_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("named");

    QTest::newRow("read a missing file") << Op::Read << "missing.cfg"
                                         << ""
                                         << "missing.cfg";
    QTest::newRow("read a folder") << Op::Read << "folder"
                                   << ""
                                   << "folder";
    // A copy can fail on either side, and the message must name the right one: the source when
    // that is missing, as here, and the destination when its folder is missing, as in the next
    // row.
    QTest::newRow("copy a missing file") << Op::Copy << "missing.cfg"
                                         << "copy.cfg"
                                         << "missing.cfg";
    QTest::newRow("copy into a missing folder") << Op::Copy << "aircraft.cfg"
                                                << "gone/copy.cfg"
                                                << "gone/copy.cfg";
    QTest::newRow("write into a missing folder") << Op::Write << "gone/new.cfg"
                                                 << ""
                                                 << "gone/new.cfg";
    QTest::newRow("keep a missing file") << Op::Keep << "missing.cfg"
                                         << "missing.cfg.1"
                                         << "missing.cfg";
    // Deleting something that is not there is reported as an error, not taken as already done.
    QTest::newRow("delete a missing file") << Op::Remove << "missing.cfg"
                                           << ""
                                           << "missing.cfg";
    // Only one level is made at a time: with "gone" missing, "gone/new" fails and "gone" is not
    // created on the way. A folder that already exists is an error as well, as the next row shows.
    QTest::newRow("folder without a parent") << Op::CreateFolder << "gone/new"
                                             << ""
                                             << "gone/new";
    QTest::newRow("folder that exists") << Op::CreateFolder << "folder"
                                        << ""
                                        << "folder";
}

void TestPlatform::failureNamesTheFile()
{
    QFETCH(Op, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, named);

    TestFleet fleet(QList<FixtureFile>{{"aircraft.cfg", "content"}, {"folder/", {}}});
    const auto before = snapshot(fleet.root());
    // Operations with a single path leave `b` empty, and it is passed on as an empty string
    // instead of being turned into a path inside the fixture.
    const QString error = run(op, fleet.path(a), b.isEmpty() ? QString() : fleet.path(b));
    QVERIFY2(error.contains(fs::displayPath(fleet.path(named))), qPrintable(error));
    QCOMPARE(snapshot(fleet.root()), before);
}

void TestPlatform::keepVersion_data()
{
    QTest::addColumn<QList<FixtureFile>>("files");
    QTest::addColumn<bool>("hardLinks"); // false: a drive without them (FAT), where a copy is kept
    QTest::addColumn<Outcome::Kind>("expected");

    const QList<FixtureFile> free{{"aircraft.cfg", "current"}};
    const QList<FixtureFile> taken{{"aircraft.cfg", "current"}, {"aircraft.cfg.hxb.1", "older"}};
    // The same two situations run with and without hard links and expect the same outcome, so
    // callers need not know which way the version was kept.
    QTest::newRow("free name") << free << true << Outcome::Done;
    QTest::newRow("free name, copied") << free << false << Outcome::Done;
    QTest::newRow("taken name") << taken << true << Outcome::Refused;
    QTest::newRow("taken name, copied") << taken << false << Outcome::Refused;
}

void TestPlatform::keepVersion()
{
    QFETCH(QList<FixtureFile>, files);
    QFETCH(bool, hardLinks);
    QFETCH(Outcome::Kind, expected);

    TestFleet fleet(files);
    if (!hardLinks)
        fs::setFaultHook(
            [](fs::FaultPoint at, const QString &) { return at == fs::FaultPoint::NoHardLinks; });
    const QString file = fleet.path("aircraft.cfg");
    const QString kept = fleet.path("aircraft.cfg.hxb.1");
    // The old time is set before anything is kept. Snapshots hold names and contents only, so the
    // times are compared separately below.
    setModified(file, kOldTime);
    const auto before = snapshot(fleet.root());
    const QDateTime keptTime = modified(kept);

    QCOMPARE(fs::keepVersion(file, kept).kind, expected);
    QCOMPARE(modified(file), kOldTime);
    if (expected == Outcome::Refused) {
        QCOMPARE(snapshot(fleet.root()), before);
        QCOMPARE(modified(kept), keptTime);
        return;
    }
    // Exactly these two names may be there, which also rules out a temporary file left by the
    // copying path.
    QCOMPARE(fleet.entries({}), QStringList({"aircraft.cfg", "aircraft.cfg.hxb.1"}));
    QCOMPARE(fleet.read("aircraft.cfg.hxb.1"), QByteArray("current"));
    // A hard link shares its time with the original without further work, but a copy gets the
    // current time unless it is set on purpose. Both must show the time of the source.
    QCOMPARE(modified(kept), kOldTime);

    // The next save replaces aircraft.cfg; the kept version must not change with it.
    fs::writeFileAtomically(file, "next");
    QCOMPARE(fleet.read("aircraft.cfg"), QByteArray("next"));
    // With a hard link both names lead to the same data, so a save that wrote into the file would
    // change the kept version as well. Replacing the file under its name leaves the old data to
    // the kept one.
    QCOMPARE(fleet.read("aircraft.cfg.hxb.1"), QByteArray("current"));
    QCOMPARE(modified(kept), kOldTime);
}

// A hard link cannot cross volumes, so this takes the copy path that file systems without links take.
void TestPlatform::keepVersionCopiesAcrossVolumes()
{
#ifdef Q_OS_UNIX
    TestFleet fleet(QList<FixtureFile>{{"aircraft.cfg", "current"}});
    // On Linux /dev/shm is usually a memory file system, separate from the one with the temporary
    // folders. QTemporaryDir fills in the X characters and deletes the folder at the end; where it
    // cannot be made, the test is skipped.
    QTemporaryDir other(QStringLiteral("/dev/shm/tst_platform-XXXXXX"));
    struct stat a, b;
    // Equal device numbers mean one volume, on which a hard link would work and the copying path
    // would not be reached. The order of the conditions matters, as the folder is looked up only
    // once it is known to exist.
    if (!other.isValid() || ::stat(QFile::encodeName(fleet.root()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("no second volume to copy to");

    const QString file = fleet.path("aircraft.cfg");
    const QString kept = other.path() + "/aircraft.cfg.hxb.1";
    setModified(file, kOldTime);
    QCOMPARE(fs::keepVersion(file, kept).kind, Outcome::Done);
    QCOMPARE(fs::readFile(kept), QByteArray("current"));
    QCOMPARE(modified(kept), kOldTime);
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"aircraft.cfg.hxb.1"});

    // The name is taken now, and the copying path must refuse it as the linking one does, again
    // without leaving a temporary file in the folder.
    QCOMPARE(fs::keepVersion(file, kept).kind, Outcome::Refused);
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"aircraft.cfg.hxb.1"});
#else
    QSKIP("POSIX volumes only");
#endif
}

// ---------------------------------------------------------------------------------------------------
// The writer lock

// Every spelling of a simulator folder, and every path below it that a write path takes the lock by,
// is the one lock; the process holds it once however often it is taken, and gives it up with the last.
void TestPlatform::writerLockIsOnePerSimulator()
{
    TestFleet fleet(QList<FixtureFile>{{"fs/aircraft/Cub/aircraft.cfg", "x"}, {"other/", {}}});
    const QString sim = fleet.path("fs");
    const QString lockFile = WriterLock::lockFileOf(sim);
    QCOMPARE(WriterLock::lockFileOf(sim + "/"), lockFile);
    // A path that goes down and up again leads to the same folder and so must give the same lock
    // file. If spellings counted, two programs could each hold a lock on one simulator.
    QCOMPARE(WriterLock::lockFileOf(fleet.path("fs/aircraft/..")), lockFile);
#ifdef Q_OS_UNIX
    QVERIFY(makeSymlink(QFile::encodeName(sim), fleet.path("link")));
    QCOMPARE(WriterLock::lockFileOf(fleet.path("link")), lockFile);
#endif
    QVERIFY(WriterLock::lockFileOf(fleet.path("other")) != lockFile);

    // Asking where the lock file lies must not create it; it exists only while the lock is held.
    QVERIFY(!QFile::exists(lockFile));
    const std::function<WriterLock()> takers[] = {
        [&] { return WriterLock::ofSimulator(sim); },
        [&] { return WriterLock::ofAircraftFile(fleet.path("fs/aircraft/Cub/aircraft.cfg")); }, // a save
        [&] { return WriterLock::ofAircraft(fleet.path("fs/aircraft/Cub")); },                  // a restore
        [&] { return WriterLock::ofFleetFolder(fleet.path("fs/aircraft")); }};                  // Reclaim all
    for (const auto &take : takers) {
        {
            // The lock lasts as long as this object. The end of the block gives it up and must
            // delete the file, so each taker starts from a free lock and shows by itself that it
            // reaches the same file.
            const WriterLock lock = take();
            QVERIFY(QFile::exists(lockFile));
        }
        QVERIFY(!QFile::exists(lockFile));
    }
    {
        // An operation that holds the lock may call code that takes it again by another path. The
        // inner one must neither wait for its own process nor delete the file when it ends; only
        // the last one to go gives the lock up.
        const WriterLock operation = WriterLock::ofSimulator(sim);
        {
            const WriterLock save = WriterLock::ofAircraftFile(fleet.path("fs/aircraft/Cub/aircraft.cfg"));
        }
        QVERIFY(QFile::exists(lockFile)); // still the operation's
    }
    QVERIFY(!QFile::exists(lockFile));

    // Given up, it is another program's to take.
    hx::test::LockHolder other;
    // The missing file alone does not prove that the lock is free. Another program taking it does.
    QVERIFY2(other.start(sim), qPrintable(other.why()));
}

// While another program holds the lock, a writer waits, then is refused with a message that names the
// program and its process; once that program has finished, the next writer has the lock at once.
void TestPlatform::secondWriterWaitsThenNamesTheHolder()
{
    TestFleet fleet(QList<FixtureFile>{{"fs/aircraft/", {}}});
    const QString sim = fleet.path("fs");
    hx::test::LockHolder holder;
    QVERIFY2(holder.start(sim), qPrintable(holder.why()));
    WriterLock::setWaitForTests(400);
    // The waiting time is a setting shared by all locks in the process. The guard puts it back
    // even when a failed check leaves the function early, so later tests do not run with the short
    // wait.
    const auto restoreWait = qScopeGuard([] { WriterLock::setWaitForTests(WriterLock::kWaitMilliseconds); });

    QElapsedTimer clock;
    clock.start();
    try {
        // The fixture has no Cub folder, yet the path must still lead to the lock of the simulator
        // above it, which the other program holds.
        const WriterLock lock = WriterLock::ofAircraftFile(fleet.path("fs/aircraft/Cub/aircraft.cfg"));
        QFAIL("a second writer had the lock");
    } catch (const FileError &e) {
        // A refusal before the 400 milliseconds are over would mean that the writer gave up
        // without waiting its full time.
        QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(e.message(),
                 QStringLiteral("Another Hangarix program (%1, process %2) is changing the files "
                                "of this simulator; try again when it has finished.")
                     .arg(hx::test::LockHolder::programName())
                     .arg(holder.processId()));
    }
    holder.release();
    // With no waiting time the lock has to be free at the first attempt; if it were not, the next
    // line would throw and the test would fail.
    WriterLock::setWaitForTests(0);
    const WriterLock lock = WriterLock::ofSimulator(sim);
}

// A writer ended while it held the lock (a crash, a kill) does not block the next one; nor does a lock
// file whose owner was ended before it could write its name into it, once it is a few seconds old. One
// that is being written this moment is waited for.
void TestPlatform::lockOfAnEndedWriterIsTakenOver()
{
    TestFleet fleet(QList<FixtureFile>{{"fs/aircraft/", {}}});
    const QString sim = fleet.path("fs");
    const QString lockFile = WriterLock::lockFileOf(sim);
    // Without any waiting time, a lock left behind must be recognised as such at once, and a lock
    // that counts as held is refused at once.
    WriterLock::setWaitForTests(0);
    const auto restoreWait = qScopeGuard([] { WriterLock::setWaitForTests(WriterLock::kWaitMilliseconds); });

    hx::test::LockHolder holder;
    QVERIFY2(holder.start(sim), qPrintable(holder.why()));
    holder.kill();
    // The killed program could not clean up, so its lock file must still be there. Without this
    // check the takeover below might only be taking a free lock.
    QVERIFY(QFile::exists(lockFile));
    {
        const WriterLock lock = WriterLock::ofSimulator(sim);
    }

    // Opening for writing creates a file with no content, as left by a program that was ended
    // between creating its lock file and writing its name.
    QFile empty(lockFile);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The empty file is only a moment old, so its owner may still be about to write to it, and the
    // lock counts as held.
    QVERIFY_THROWS_EXCEPTION(FileError, WriterLock::ofSimulator(sim));
    QVERIFY(empty.open(QIODevice::ReadWrite));
    // Moving the time 10 seconds back makes the same empty file old enough to count as abandoned.
    // Only its age has changed, so the age is what decides.
    QVERIFY(empty.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    empty.close();
    {
        const WriterLock lock = WriterLock::ofSimulator(sim);
    }
    QVERIFY(!QFile::exists(lockFile));
}

// ---------------------------------------------------------------------------------------------------
// Windows-1252

void TestPlatform::cp1252RoundTrip()
{
    QByteArray all;
    // The counter is an int because a type of one byte could not reach 256, and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    // Each byte must become exactly one UTF-16 unit. Together with the comparison below this shows
    // that a file read and written back keeps every byte, even those without a character.
    QCOMPARE(text.size(), 256);
    QVERIFY(cp1252::canEncode(text));
    QCOMPARE(cp1252::encode(text), all);
}

void TestPlatform::cp1252Mapping_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // Windows-1252 gives no character to 0x81 and 0x9D. They map to the code point with the same
    // number instead of a replacement character, which is what makes the round trip lossless.
    QTest::newRow("unassigned 0x81") << 0x81 << 0x81;
    QTest::newRow("unassigned 0x9D") << 0x9D << 0x9D;
    QTest::newRow("S caron") << 0x8A << 0x160;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
}

void TestPlatform::cp1252Mapping()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray bytes(1, char(byte));
    const QString text = QChar(char16_t(unicode));
    QCOMPARE(cp1252::decode(bytes), text);
    QCOMPARE(cp1252::encode(text), bytes);
}

void TestPlatform::cp1252Encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("encodable");

    // The literal is split before the 5 because a hexadecimal escape takes in every hex digit that
    // follows: written in one piece, the escape would swallow the 5 as well.
    QTest::newRow("accented") << "Café €5"
                              << QByteArray("Caf\xe9 \x80"
                                            "5")
                              << true;
    QTest::newRow("no byte for it") << "Ā☺" << QByteArray("??") << false;
    // Byte 0x80 stands for the euro sign, so U+0080 cannot use it: decoding would turn it into
    // another character. U+0081 has no such rival and can be encoded.
    QTest::newRow("C1 control whose byte is taken") << QString(QChar(0x80)) << QByteArray("?") << false;
    // The emoji takes two UTF-16 units, a surrogate pair, but must give one question mark and not
    // two.
    QTest::newRow("beyond the basic plane is one character") << "a😀b" << QByteArray("a?b") << false;
}

void TestPlatform::cp1252Encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, encodable);
    QCOMPARE(cp1252::encode(text), bytes);
    QCOMPARE(cp1252::canEncode(text), encodable);
}

void TestPlatform::cp1252NoCase_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("ASCII") << QByteArray("Aircraft.CFG") << QByteArray("aircraft.cfg") << true;
    QTest::newRow("e acute") << QByteArray("\xe9t\xe9") << QByteArray("\xc9T\xc9") << true;
    // The capitals of these letters lie 0x10 below the small ones, as 0x9A and 0x8A do, while é
    // (0xE9) and É (0xC9) are 0x20 apart. A single fixed distance would not do for the whole
    // table.
    QTest::newRow("s caron, oe, z caron") << QByteArray("\x9a\x9c\x9e") << QByteArray("\x8a\x8c\x8e") << true;
    QTest::newRow("y diaeresis") << QByteArray("\xff") << QByteArray("\x9f") << true;
    // 0xF7 and 0xD7 are also 0x20 apart, like a small letter and its capital, but they are the
    // signs ÷ and ×. Folding the whole range by subtraction would wrongly make them equal.
    QTest::newRow("division is not multiplication") << QByteArray("\xf7") << QByteArray("\xd7") << false;
    QTest::newRow("sharp s has no single capital") << QByteArray("\xdf") << QByteArray("SS") << false;
    QTest::newRow("different letter") << QByteArray("abc") << QByteArray("abd") << false;
    QTest::newRow("prefix") << QByteArray("abc") << QByteArray("ab") << false;
}

void TestPlatform::cp1252NoCase()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QCOMPARE(cp1252::equalsNoCase(a, b), equal);
    // The comparison must not depend on which side comes first, so each row is tried both ways
    // round.
    QCOMPARE(cp1252::equalsNoCase(b, a), equal);
    // Rows that are equal and one byte long have the small letter in `a` and its capital in `b`,
    // so they can test toUpper() directly: 0xFF must give 0x9F.
    if (equal && a.size() == 1)
        QCOMPARE(cp1252::toUpper(a[0]), b[0]);
}

void TestPlatform::parallelForVisitsEachIndexOnce()
{
    // Atomic counters cannot be copied or moved, so the vector gets its full size at once, with
    // all counters at zero. Being atomic, they lose no count even if two threads were to visit the
    // same index together.
    std::vector<std::atomic<int>> visits(500);
    hx::parallelFor(qsizetype(visits.size()), [&](qsizetype i) { ++visits[i]; });
    // A count of 0 would mean a skipped index and 2 a repeated one, so comparing with 1 rules out
    // both.
    for (const std::atomic<int> &v : visits)
        QCOMPARE(v.load(), 1);

    // A failure on one index reaches the caller once every thread has stopped.
    QVERIFY_THROWS_EXCEPTION(FileError, hx::parallelFor(200, [](qsizetype i) {
                                 // An exception that leaves a thread's own function ends the
                                 // program, so parallelFor() has to catch this one where it
                                 // happens and throw it again in the calling thread.
                                 if (i == 50)
                                     throw FileError(QStringLiteral("disk gone"));
                             }));
}

// This main function creates a QCoreApplication, so the tests need no display. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
