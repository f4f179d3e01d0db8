// SPDX-License-Identifier: GPL-3.0-or-later

// Saves and first scans killed at random moments, as a crash, a power cut or the task manager would end
// them: aircraft.cfg is always one whole version, the backup ring stays a ring, and the saves that follow
// rotate it as usual. A writer killed while it holds the simulator's writer lock does not block the next
// one. The program is its own child: started with --child it runs the work to be killed.
#include "support/TestFleet.h"

#include "core/backup/Restore.h"
#include "core/document/AircraftConfig.h"
#include "core/document/BackupRing.h"
#include "core/fleet/FleetScan.h"
#include "core/gauges/GaugeRun.h"
#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/WriterLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

using namespace hx;
using hx::test::crlf;
using hx::test::TestFleet;

namespace {

const QString kChildOption = QStringLiteral("--child");
const QString kSaveChild = QStringLiteral("save");
const QString kScanChild = QStringLiteral("prolog");
const QString kRestoreChild = QStringLiteral("restore");
// What a child prints once it is set up, so that the wait before the kill counts from its work.
constexpr char kWorking[] = "working";
constexpr char kDone[] = "done";

constexpr QByteArrayView kSection = "fltsim.0";
constexpr QByteArrayView kKey = "ui_variation";

// Version numbers of the save test. Round r's child writes r*kRoundSpan + 1, + 2, ...; the test's own
// saves after the kill write r*kRoundSpan + kOwnSaves + 1, + 2, ...: numbers grow with time, and each
// one tells who wrote it. 0 is the fixture's original file.
constexpr qint64 kRoundSpan = 1000000;
constexpr qint64 kOwnSaves = 500000;
// The saves after each kill: more than a full turn of the ring, so that numbers 1 to 10 are all taken anew.
constexpr int kSavesAfterKill = 12;

// How long a run of kills may take: it stops after `kills`, says so when it needed more than
// `expectedSeconds`, and fails when `kills` did not fit into `limitSeconds`.
struct KillBudget
{
    int kills;
    int expectedSeconds;
    int limitSeconds;
};
#ifdef Q_OS_WIN
// The Windows build's tests run under Wine, where starting and ending a process takes most of a second
// instead of milliseconds: fewer kills there, with the same checks.
constexpr KillBudget kSaveBudget{25, 60, 120};
constexpr KillBudget kScanBudget{15, 30, 60};
constexpr KillBudget kRestoreBudget{15, 30, 60};
#else
constexpr KillBudget kSaveBudget{300, 120, 240};
constexpr KillBudget kScanBudget{100, 60, 120};
constexpr KillBudget kRestoreBudget{100, 30, 60};
#endif
// Kills of the save loop come after 1 ms to this many, or to four saves where a save takes longer.
constexpr qint64 kSaveKillWindowMicros = 30000;

constexpr int kScanAircraft = 24;

// ---- the children ---------------------------------------------------------------------------------

void announceWorking()
{
    std::fputs(kWorking, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// The variation text of version `seq`: its number, then a few hundred bytes that follow from it, so
// that a torn file or one mixed from two versions cannot pass for either.
QByteArray versionValue(qint64 seq)
{
    QByteArray value = 'v' + QByteArray::number(seq) + ' ';
    quint32 x = quint32(seq) * 2654435761u + 1;
    while (value.size() < 400) {
        x = x * 1103515245u + 12345u;
        value += char('A' + (x >> 16) % 26);
    }
    return value;
}

// Saves version after version of one aircraft.cfg, as fast as it can, until it is killed.
int runSaveChild(const QString &path, qint64 first)
{
    announceWorking();
    try {
        for (qint64 seq = first;; ++seq) {
            Result<AircraftConfig> doc = AircraftConfig::openPathAddingProlog(path);
            if (!doc) {
                std::fprintf(stderr, "%s is gone\n", qPrintable(path));
                return 3;
            }
            doc->writeValue(kSection, kKey, versionValue(seq));
            doc->saveWithBackup();
        }
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// One fleet scan, the first on this simulator folder: it writes the prolog line into every aircraft.cfg.
// The process ends outright once `stopAt` aircraft.cfg files are being staged (0: never), as a kill
// would end it: no destructor runs, so every staged file stays where it is.
constexpr int kEndedStatus = 9;

int runScanChild(const QString &simulatorFolder, int stopAt = 0)
{
    if (stopAt > 0) {
        auto staged = std::make_shared<std::atomic<int>>(0);
        fs::setFaultHook([staged, stopAt](fs::FaultPoint point, const QString &) {
            if (point == fs::FaultPoint::Commit && ++*staged >= stopAt)
                std::_Exit(kEndedStatus);
            return false;
        });
    }
    announceWorking();
    try {
        FleetCatalogue catalogue;
        if (scanFleet(FleetPaths::fromDirectoryBox(simulatorFolder), catalogue).kind != Outcome::Done)
            return 3;
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}

// One restore of the backup `backup` of the aircraft in `folder`; says when it is done, so that the
// test can time the restore without the start and the end of the process.
int runRestoreChild(const QString &folder, const QString &backup)
{
    announceWorking();
    try {
        if (const Outcome outcome = restore::restoreBackup(folder, backup); !outcome.isDone()) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
            return 2;
        }
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::fputs(kDone, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return 0;
}

// ---- the parent's tools ---------------------------------------------------------------------------

// Starts this program as a child and returns once the child says it is at work; the reason when it
// does not get there. Under Wine a start now and then fails inside Wine ("Internal error") before the
// child runs any code: such a start is tried again, as nothing has happened to the files yet.
QString startChild(QProcess &child, const QStringList &arguments)
{
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{kChildOption} + arguments);
    for (int attempt = 1;; ++attempt) {
        child.start();
        if (child.waitForStarted(30000))
            break;
        if (child.error() != QProcess::FailedToStart || attempt == 3)
            return QStringLiteral("the child did not start: ") + child.errorString();
    }
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return QStringLiteral("the child never said it was working: ") +
                   QString::fromLocal8Bit(child.readAllStandardError());
    }
    if (child.readLine().trimmed() != kWorking)
        return QStringLiteral("the child said something unexpected");
    return {};
}

// Lets `micros` pass, then kills the child outright (SIGKILL; TerminateProcess on Windows) and waits
// for it to be gone. Most of the wait is slept; the last two milliseconds watch the clock.
void killAfter(QProcess &child, qint64 micros)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 sleep = micros - 2000;
    if (sleep > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(sleep));
    while (clock.nsecsElapsed() / 1000 < micros)
        std::this_thread::yield();
    child.kill();
    if (!child.waitForFinished(30000))
        qFatal("a killed child did not end");
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Faults found over a run of kills: in how many rounds each check failed, and the first such round in
// full. A check counts once per round.
class Findings
{
public:
    void startRound(int round)
    {
        m_round = round;
        m_failedThisRound.clear();
    }
    void fail(const QString &check, const QString &detail)
    {
        if (m_failedThisRound.contains(check))
            return;
        m_failedThisRound.insert(check);
        Finding &f = m_checks[check];
        if (f.rounds++ == 0)
            f.example = QStringLiteral("round %1: %2").arg(m_round).arg(detail);
    }
    bool roundFailed() const { return !m_failedThisRound.isEmpty(); }
    bool isEmpty() const { return m_checks.isEmpty(); }
    QString report(int rounds) const
    {
        QString text;
        for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
            text += QStringLiteral("\n  %1: in %2 of %3 rounds; first, %4")
                        .arg(it.key())
                        .arg(it->rounds)
                        .arg(rounds)
                        .arg(it->example);
        }
        return text;
    }

private:
    struct Finding
    {
        int rounds = 0;
        QString example;
    };
    QMap<QString, Finding> m_checks;
    QSet<QString> m_failedThisRound;
    int m_round = 0;
};

// ---- the save test's versions and ring ------------------------------------------------------------

// Every version the save test can find in aircraft.cfg or a backup: the fixture's original bytes, or the
// original document with the variation text of a version number, written as save writes it.
class Versions
{
public:
    Versions(QByteArray original, AircraftConfig document)
        : m_original(std::move(original)), m_document(std::move(document))
    {}

    QByteArray bytes(qint64 seq) const
    {
        if (seq == 0)
            return m_original;
        AircraftConfig doc = m_document;
        doc.writeValue(kSection, kKey, versionValue(seq));
        return doc.toBytes();
    }

    // The version a file holds; nothing when it is none of them (torn, mixed, unreadable).
    std::optional<qint64> identify(const QString &path) const
    {
        const QByteArray content = readBytes(path);
        if (content == m_original)
            return 0;
        QByteArray value;
        try {
            value = AircraftConfig::readWithoutProlog(path).readValue(kSection, kKey);
        } catch (const FileError &) {
            return std::nullopt;
        }
        bool ok = false;
        const qint64 seq = value.startsWith('v') ? value.mid(1, value.indexOf(' ') - 1).toLongLong(&ok) : 0;
        if (!ok || seq <= 0 || bytes(seq) != content)
            return std::nullopt;
        return seq;
    }

private:
    QByteArray m_original;
    AircraftConfig m_document;
};

// A version as the reports name it: "original", "r3.c17" (the child's 17th save in round 3) or "r3.t2"
// (the test's own second save after the kill of round 3).
QString label(qint64 seq)
{
    if (seq == 0)
        return QStringLiteral("original");
    const qint64 within = seq % kRoundSpan;
    return within > kOwnSaves ? QStringLiteral("r%1.t%2").arg(seq / kRoundSpan).arg(within - kOwnSaves)
                              : QStringLiteral("r%1.c%2").arg(seq / kRoundSpan).arg(within);
}

// What stands beside aircraft.cfg: backups by number, each with every name it has in any letter case,
// and whatever else, which can only be a staged file that a killed save did not finish.
struct Neighbours
{
    QMap<int, QStringList> backups;
    QStringList leftovers;
};

Neighbours neighboursOf(const QString &folder)
{
    static const QRegularExpression backupName(QStringLiteral("^aircraft\\.cfg\\.hxb\\.(\\d{1,6})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    Neighbours found;
    for (const QString &name : fs::listAllEntries(folder)) {
        if (name == QLatin1String("aircraft.cfg"))
            continue;
        const QRegularExpressionMatch match = backupName.match(name);
        if (match.hasMatch())
            found.backups[match.captured(1).toInt()].append(name);
        else
            found.leftovers.append(name);
    }
    return found;
}

// The ring's contents by number; a backup that is no version maps to nothing.
QMap<int, std::optional<qint64>> ringContents(const QString &folder, const Neighbours &neighbours,
                                              const Versions &versions)
{
    QMap<int, std::optional<qint64>> ring;
    for (auto it = neighbours.backups.cbegin(); it != neighbours.backups.cend(); ++it)
        ring.insert(it.key(), versions.identify(fs::joinPath(folder, it->first())));
    return ring;
}

QString describe(const QMap<int, std::optional<qint64>> &ring)
{
    QStringList parts;
    for (auto it = ring.cbegin(); it != ring.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(*it ? label(**it)
                                                               : QStringLiteral("(no version)"));
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// The rotation rule seen from outside: whatever numbers they have, the backups other than number 0 hold
// the newest earlier versions of aircraft.cfg without a gap — making room always gives up the oldest.
// Empty when the ring keeps to it, else what it lost and what it kept instead.
QString rotationFault(const QMap<int, std::optional<qint64>> &ring, const QList<qint64> &history)
{
    QSet<qint64> held;
    for (auto it = ring.cbegin(); it != ring.cend(); ++it) {
        if (it.key() > 0 && *it)
            held.insert(**it);
    }
    QSet<qint64> newest;
    QStringList lost;
    for (qsizetype i = history.size() - 2; i >= 0 && newest.size() < held.size(); --i) {
        newest.insert(history.at(i));
        if (!held.contains(history.at(i)))
            lost << label(history.at(i));
    }
    if (held == newest)
        return {};
    QStringList kept;
    for (qint64 seq : std::as_const(held)) {
        if (!newest.contains(seq))
            kept << label(seq);
    }
    kept.sort();
    return QStringLiteral("lost %1 but kept the older %2")
        .arg(lost.join(QLatin1Char(' ')), kept.join(QLatin1Char(' ')));
}

// ---- the first scan's fixture ---------------------------------------------------------------------

// An add-on's aircraft.cfg as its author wrote it: notes above the first section, no prolog line, a few
// kilobytes, and the line ends and byte-order marks real files come with.
QByteArray prologLessCfg(int i)
{
    const QByteArray name = "Plane " + QByteArray::number(i);
    const QList<QByteArray> lines = {"// " + name + " by an add-on author",
                                     "; repainted for the club",
                                     "[fltsim.0]",
                                     "title=" + name,
                                     "ui_type = " + name,
                                     "ui_manufacturer=Soci\xE9t\xE9 " + QByteArray::number(i),
                                     "description=" + QByteArray(2000 + 97 * i, char('a' + i % 26)),
                                     "[General]",
                                     "atc_type=PIPER",
                                     "editable=1"};
    const char *const ends[] = {"\r\n", "\n", "\r"};
    QByteArray out = i % 4 == 3 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QByteArray &line : lines) {
        out += line;
        out += ends[i % 3];
    }
    return out;
}

QString scanAircraft(int i)
{
    return QStringLiteral("fs/aircraft/Plane%1").arg(i);
}

// ---- the gauge run's child and fixture ------------------------------------------------------------

const QString kGaugesChild = QStringLiteral("gauges");
#ifdef Q_OS_WIN
constexpr KillBudget kGaugesBudget{10, 30, 60};
#else
constexpr KillBudget kGaugesBudget{40, 30, 60};
#endif

// One gauge cleanup as the console runs it: the fleet scan, then the run. Throws FileError.
void cleanGauges(const QString &simulatorFolder)
{
    gauges::GaugeRunInput input;
    input.simulatorFolder = simulatorFolder;
    input.fleetPaths = FleetPaths::fromDirectoryBox(simulatorFolder);
    FleetCatalogue catalogue;
    if (const Outcome scanned = scanFleet(input.fleetPaths, catalogue); !scanned.isDone())
        throw FileError(scanned.message);
    input.catalogue = &catalogue;
    gauges::GaugeRunResult result;
    if (const Outcome run = gauges::runGaugeCleanup(input, result); !run.isDone())
        throw FileError(run.message);
}

int runGaugesChild(const QString &simulatorFolder)
{
    announceWorking();
    try {
        cleanGauges(simulatorFolder);
    } catch (const FileError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}

// A fleet whose cleanup moves 40 orphans, brings back 8 gauges (4 from GaugesRemoved, 4 from the
// aircraft's own folders) and reports one missing. Every gauge file has bytes of its own.
struct GaugeFleet
{
    static constexpr int kAircraft = 12;
    static constexpr int kOrphans = 40;
    QMap<QString, QByteArray> files; // path below the fixture's root -> content

    GaugeFleet()
    {
        const auto gauge = [&](const QString &path) {
            files.insert(path, "gauge " + path.toUtf8().repeated(40));
        };
        for (int i = 0; i < kAircraft; ++i) {
            const QString folder = QStringLiteral("fs/aircraft/Plane%1/").arg(i);
            files.insert(folder + QStringLiteral("aircraft.cfg"),
                         crlf({"[Hangarix Prolog]", "[fltsim.0]", "ui_type=Plane " + QByteArray::number(i)}));
            QList<QByteArray> panel = {"[Window00]", "gauge00=Used" + QByteArray::number(i % 6) + "!a, 1,1",
                                       "gauge01=Back" + QByteArray::number(i % 8) + "!b, 1,1"};
            if (i == 3)
                panel.append("gauge02=Lost!c, 1,1");
            files.insert(folder + QStringLiteral("panel/panel.cfg"), crlf(panel));
            if (i >= 4 && i < 8)
                gauge(folder + QStringLiteral("gauges/Back%1.gau").arg(i));
        }
        for (int k = 0; k < 6; ++k)
            gauge(QStringLiteral("fs/Gauges/Used%1.gau").arg(k));
        for (int k = 0; k < kOrphans; ++k)
            gauge(QStringLiteral("fs/Gauges/Orphan%1.%2").arg(k).arg(k % 3 ? "gau" : "cab"));
        for (int k = 0; k < 4; ++k)
            gauge(QStringLiteral("fs/GaugesRemoved/Back%1.gau").arg(k));
        gauge(QStringLiteral("fs/GaugesRemoved/Old.gau"));
    }

    void write(TestFleet &fleet) const
    {
        fleet.add(QStringLiteral("fs/aircraftRemoved/"));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            fleet.add(it.key(), *it);
    }

    // Where a recovered gauge comes from.
    static QString backSource(int k)
    {
        return k < 4 ? QStringLiteral("fs/GaugesRemoved/Back%1.gau").arg(k)
                     : QStringLiteral("fs/aircraft/Plane%1/gauges/Back%1.gau").arg(k);
    }

    // What is wrong with the gauge files and aircraft.cfg of `fleet`: each orphan in Gauges or
    // GaugesRemoved, once and whole; every other file where it was, whole; a recovered copy absent or
    // whole; nothing else visible in the two folders. With `finished`, also every move and copy made.
    QStringList faults(const TestFleet &fleet, bool finished) const
    {
        QStringList found;
        QSet<QString> expected;
        const auto check = [&](const QString &path, const QByteArray &content, bool required) {
            expected.insert(path);
            if (!fleet.exists(path)) {
                if (required)
                    found << path + QStringLiteral(" is missing");
            } else if (fleet.read(path) != content) {
                found << path + QStringLiteral(" is not whole");
            }
        };
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            if (!name.startsWith(QLatin1String("Orphan"))) {
                check(it.key(), *it, true);
                continue;
            }
            const QString removed = QStringLiteral("fs/GaugesRemoved/") + name;
            if (fleet.exists(it.key()) == fleet.exists(removed))
                found << name + (fleet.exists(removed) ? QStringLiteral(" is in both folders")
                                                       : QStringLiteral(" is in neither folder"));
            check(it.key(), *it, false);
            check(removed, *it, finished);
            if (finished && fleet.exists(it.key()))
                found << name + QStringLiteral(" was not moved");
        }
        for (int k = 0; k < 8; ++k)
            check(QStringLiteral("fs/Gauges/Back%1.gau").arg(k), files.value(backSource(k)), finished);
        for (const QString &folder : {QStringLiteral("fs/Gauges"), QStringLiteral("fs/GaugesRemoved")}) {
            for (const QString &name : fs::listEntries(fleet.path(folder)).valueOr({})) {
                if (!expected.contains(folder + QLatin1Char('/') + name))
                    found << folder + QLatin1Char('/') + name + QStringLiteral(" should not be there");
            }
        }
        // The report: none yet, or a whole one.
        const QByteArray report = fleet.read(QStringLiteral("fs/aircraft/missingGauges.xml"));
        if (fleet.exists(QStringLiteral("fs/aircraft/missingGauges.xml")) || finished) {
            if (!report.startsWith("<?xml") || !report.endsWith("</DATAPACKET>") ||
                !report.contains("\"Lost\""))
                found << QStringLiteral("the report is not whole");
        }
        return found;
    }
};

// The program's own temporary files in the folders a gauge run writes.
int gaugeLeftovers(const TestFleet &fleet)
{
    int count = 0;
    for (const QString &folder : {QStringLiteral("fs/Gauges"), QStringLiteral("fs/aircraft")}) {
        for (const QString &name : fs::listAllEntries(fleet.path(folder)))
            count += name.startsWith(QLatin1String(".hangarix-"));
    }
    return count;
}

} // namespace

class TestKillSafe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSaves();
    void killedFirstScan();
    void firstScanEndedWhileStaging();
    void killedRestores();
    void killedGaugeRuns();
};

void TestKillSafe::killedSaves()
{
    TestFleet fleet;
    const QString folderName = QStringLiteral("aircraft/Cub");
    const QString cfgName = folderName + QStringLiteral("/aircraft.cfg");
    const QString folder = fleet.path(folderName);
    const QString cfg = fleet.path(cfgName);
    // The prolog line is there already, so that only saves write the file; a comment and the blanks
    // around "=" make the original differ from every version a save writes.
    const QByteArray original =
        crlf({"[Hangarix Prolog]", "; a Cub for the kill test", "[fltsim.0]", "title = Piper Cub",
              "ui_type = Piper Cub", "ui_variation = Yellow", "ui_manufacturer = Piper",
              "description = " + QByteArray(3000, 'd'), "[General]", "atc_type = PIPER", "[flight_tuning]",
              "cruise_lift_scalar = 1.0"});
    fleet.add(cfgName, original);
    const Versions versions(original, AircraftConfig::readWithoutProlog(cfg));
    QVERIFY(versions.bytes(1) != original);

    Findings findings;
    QList<qint64> history{0}; // every version aircraft.cfg held, oldest first
    QSet<QString> leftoversSeen;
    int leftoversAfterSaves = 0;
    int killsBeforeFirstReplace = 0;
    int killsKeptButNotReplaced = 0;
    int killsLeavingNumber11 = 0;
    int killsHoldingTheLock = 0; // the writer lock's file stayed: the saves after the kill take it over
    // The simulator folder a save of aircraft/Cub/aircraft.cfg locks: the fixture's root.
    const QString lockFile = WriterLock::lockFileOf(fleet.root());
    qint64 childSaves = 0;
    qint64 killWindowMicros = kSaveKillWindowMicros;

    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    int round = 0;
    while (kills < kSaveBudget.kills && clock.elapsed() < kSaveBudget.limitSeconds * 1000) {
        ++round;
        findings.startRound(round);
        const qint64 base = round * kRoundSpan;

        QProcess child;
        const QString why = startChild(child, {kSaveChild, cfg, QString::number(base + 1)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        killAfter(child, QRandomGenerator::global()->bounded(qint64(1000), killWindowMicros));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the save loop ended by itself: ") +
                            QString::fromLocal8Bit(child.readAllStandardError())));
        ++kills;
        killsHoldingTheLock += QFile::exists(lockFile);

        // aircraft.cfg: a whole version, the one the round started with or one the child saved after it.
        const Neighbours afterKill = neighboursOf(folder);
        const QMap<int, std::optional<qint64>> ringAfterKill = ringContents(folder, afterKill, versions);
        const QString listing = QStringLiteral("ring after the kill %1").arg(describe(ringAfterKill));
        const std::optional<qint64> current = versions.identify(cfg);
        if (!current) {
            findings.fail(QStringLiteral("aircraft.cfg is not a whole version after a kill"),
                          QStringLiteral("%1 bytes; %2").arg(readBytes(cfg).size()).arg(listing));
        } else if (*current == history.last()) {
            ++killsBeforeFirstReplace;
        } else if (*current > base && *current < base + kOwnSaves) {
            for (qint64 seq = base + 1; seq <= *current; ++seq)
                history.append(seq);
            childSaves += *current - base;
        } else {
            findings.fail(
                QStringLiteral("aircraft.cfg went back to an older version after a kill"),
                QStringLiteral("%1 after %2; %3").arg(label(*current), label(history.last()), listing));
        }

        // The ring: numbers 0 to 11, each once; 0 the original; every backup a version aircraft.cfg held.
        const QSet<qint64> held(history.cbegin(), history.cend());
        for (auto it = afterKill.backups.cbegin(); it != afterKill.backups.cend(); ++it) {
            if (it->size() > 1)
                findings.fail(QStringLiteral("a backup number is taken twice"),
                              it->join(QLatin1Char(' ')) + QStringLiteral("; ") + listing);
            if (it.key() > backupring::kSafetyCopyNumber)
                findings.fail(QStringLiteral("a backup number beyond 11"), listing);
        }
        for (auto it = ringAfterKill.cbegin(); it != ringAfterKill.cend(); ++it) {
            if (!*it)
                findings.fail(QStringLiteral("a backup is not a whole version after a kill"), listing);
            else if (!held.contains(**it))
                findings.fail(QStringLiteral("a backup holds a version aircraft.cfg never had"), listing);
        }
        if (ringAfterKill.contains(0) ? ringAfterKill.value(0) != 0 : history.last() != 0)
            findings.fail(QStringLiteral("backup 0 is not the original file"), listing);
        if (current && ringAfterKill.contains(backupring::kSafetyCopyNumber))
            ++killsLeavingNumber11;
        for (auto it = ringAfterKill.cbegin(); current && it != ringAfterKill.cend(); ++it) {
            if (*it == current && *current != 0) {
                ++killsKeptButNotReplaced;
                break;
            }
        }
        for (const QString &name : afterKill.leftovers)
            leftoversSeen.insert(name);

        // The saves that follow: each keeps the version it replaces under the lowest free number (number
        // 1 once the ring is full) and gives up the oldest backup, never a newer one.
        qint64 savingNanos = 0;
        for (int save = 1; save <= kSavesAfterKill && !findings.roundFailed(); ++save) {
            const Neighbours before = neighboursOf(folder);
            const QString beforeListing = describe(ringContents(folder, before, versions));
            int lowestFree = 0;
            while (before.backups.contains(lowestFree))
                ++lowestFree;
            const qint64 seq = base + kOwnSaves + save;
            QElapsedTimer saveClock;
            saveClock.start();
            try {
                Result<AircraftConfig> doc = AircraftConfig::openPathAddingProlog(cfg);
                QVERIFY(doc);
                doc->writeValue(kSection, kKey, versionValue(seq));
                doc->saveWithBackup();
            } catch (const FileError &e) {
                findings.fail(QStringLiteral("a save after a kill fails"),
                              QStringLiteral("%1; %2").arg(e.message(), listing));
                break;
            }
            savingNanos += saveClock.nsecsElapsed();
            const qint64 previous = history.last();
            history.append(seq);

            const QMap<int, std::optional<qint64>> ring =
                ringContents(folder, neighboursOf(folder), versions);
            const QString saveListing = QStringLiteral("%1; save %2 after the kill turned %3 into %4")
                                            .arg(listing)
                                            .arg(save)
                                            .arg(beforeListing, describe(ring));
            if (readBytes(cfg) != versions.bytes(seq))
                findings.fail(QStringLiteral("a save after a kill did not write its version"), saveListing);
            const int kept = lowestFree < backupring::kSafetyCopyNumber ? lowestFree : 1;
            if (ring.value(kept) != previous)
                findings.fail(
                    QStringLiteral("a save after a kill did not keep the previous version at the "
                                   "lowest free number"),
                    QStringLiteral("%1 should hold %2; %3").arg(kept).arg(label(previous), saveListing));
            const QString rotation = rotationFault(ring, history);
            if (!rotation.isEmpty())
                findings.fail(QStringLiteral("a save after a kill gave up a newer backup than the oldest"),
                              QStringLiteral("%1; %2").arg(rotation, saveListing));
            if (save == kSavesAfterKill) {
                // A full turn later the ring is as if nothing had happened: 9 or 10 backups in 1..10.
                const QList<int> numbers = ring.keys();
                if (numbers.size() < 10 || numbers.last() > 10)
                    findings.fail(QStringLiteral("a turn of the ring after a kill did not bring it back to "
                                                 "numbers 0 to 10 with at most one free"),
                                  saveListing);
                leftoversAfterSaves += int(neighboursOf(folder).leftovers.size());
                killWindowMicros = std::max(kSaveKillWindowMicros, 4 * savingNanos / 1000 / kSavesAfterKill);
            }
        }

        // A round that found a fault leaves a fresh aircraft folder to the next, so that each fault is
        // counted where it happens and not again in the rounds after it.
        if (findings.roundFailed()) {
            QVERIFY(QDir(folder).removeRecursively());
            fleet.add(cfgName, original);
            history = {0};
        }
    }
    const double seconds = clock.elapsed() / 1000.0;

    qInfo("killed saves: %d kills in %.1f s, each 1 to %.1f ms after its child began; the children saved "
          "%lld versions; kills that left aircraft.cfg as their round found it: %d; between keeping the old "
          "version and replacing the file: %d; leaving backup 11: %d",
          kills, seconds, killWindowMicros / 1000.0, childSaves, killsBeforeFirstReplace,
          killsKeptButNotReplaced, killsLeavingNumber11);
    qInfo("killed saves: %d staged temporary files left behind by the kills, %d still there after the "
          "saves that followed",
          int(leftoversSeen.size()), leftoversAfterSaves);
    QCOMPARE(leftoversAfterSaves, 0); // the next save in a folder removes what a killed one left
    qInfo("killed saves: %d kills left the writer lock's file of a child that held it; the saves after them "
          "took the lock over",
          killsHoldingTheLock);
#ifndef Q_OS_WIN
    QVERIFY(killsHoldingTheLock > 0); // POSIX keeps the file of a killed holder: the case did arise
#endif
    if (seconds > kSaveBudget.expectedSeconds)
        qWarning("killed saves: %d kills took %.1f s, more than the %d s they usually need", kills, seconds,
                 kSaveBudget.expectedSeconds);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.report(round)));
    QVERIFY2(kills >= kSaveBudget.kills,
             qPrintable(
                 QStringLiteral("only %1 kills fitted into %2 s").arg(kills).arg(kSaveBudget.limitSeconds)));
}

void TestKillSafe::killedFirstScan()
{
    QList<QByteArray> originals;
    for (int i = 0; i < kScanAircraft; ++i)
        originals << prologLessCfg(i);
    const auto makeFleet = [&](TestFleet &fleet) {
        fleet.add(QStringLiteral("fs/aircraftRemoved/"));
        for (int i = 0; i < kScanAircraft; ++i)
            fleet.add(scanAircraft(i) + QStringLiteral("/aircraft.cfg"), originals.at(i));
    };

    // What the first open makes of each file, written by the program itself on a copy.
    QList<QByteArray> withProlog;
    {
        TestFleet scratch;
        for (int i = 0; i < kScanAircraft; ++i) {
            scratch.add(QStringLiteral("copy/aircraft.cfg"), originals.at(i));
            QVERIFY(AircraftConfig::openPathAddingProlog(scratch.path(QStringLiteral("copy/aircraft.cfg"))));
            withProlog << scratch.read(QStringLiteral("copy/aircraft.cfg"));
            QVERIFY(withProlog.last() != originals.at(i));
        }
    }

    // Whole scans, timed from the moment the child starts its work: the kills land within the shortest.
    qint64 scanMicros = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        TestFleet fleet;
        makeFleet(fleet);
        QProcess child;
        const QString why = startChild(child, {kScanChild, fleet.path(QStringLiteral("fs"))});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(child.waitForFinished(60000));
        scanMicros = std::min(scanMicros, clock.nsecsElapsed() / 1000);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        for (int i = 0; i < kScanAircraft; ++i)
            QCOMPARE(fleet.read(scanAircraft(i) + QStringLiteral("/aircraft.cfg")), withProlog.at(i));
    }

    Findings findings;
    int leftoversSeen = 0;
    int leftoversAfterRescan = 0;
    int killsMidway = 0;
    int scansFinishedFirst = 0;

    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    int round = 0;
    while (kills < kScanBudget.kills && clock.elapsed() < kScanBudget.limitSeconds * 1000) {
        ++round;
        findings.startRound(round);
        TestFleet fleet;
        makeFleet(fleet);

        QProcess child;
        const QString why = startChild(child, {kScanChild, fleet.path(QStringLiteral("fs"))});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        killAfter(child, QRandomGenerator::global()->bounded(scanMicros + 1));
        if (child.exitStatus() == QProcess::CrashExit)
            ++kills;
        else
            ++scansFinishedFirst;
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0)
            findings.fail(QStringLiteral("a scan that was not killed failed"),
                          QString::fromLocal8Bit(child.readAllStandardError()));

        // Each file as it was, or with the prolog line added and nothing else changed: never half.
        int rewritten = 0;
        for (int i = 0; i < kScanAircraft; ++i) {
            const QByteArray content = fleet.read(scanAircraft(i) + QStringLiteral("/aircraft.cfg"));
            if (content == withProlog.at(i))
                ++rewritten;
            else if (content != originals.at(i))
                findings.fail(QStringLiteral("an aircraft.cfg is neither as it was nor with the prolog line"),
                              QStringLiteral("Plane%1/aircraft.cfg has %2 bytes, not %3 or %4")
                                  .arg(i)
                                  .arg(content.size())
                                  .arg(originals.at(i).size())
                                  .arg(withProlog.at(i).size()));
            leftoversSeen += int(fleet.entries(scanAircraft(i)).size()) - 1;
        }
        if (rewritten > 0 && rewritten < kScanAircraft)
            ++killsMidway;

        // The next scan finishes the job.
        FleetCatalogue catalogue;
        try {
            if (!scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), catalogue)
                     .isDone())
                findings.fail(QStringLiteral("the scan after a kill finds no aircraft folder"), QString());
        } catch (const FileError &e) {
            findings.fail(QStringLiteral("the scan after a kill fails"), e.message());
        }
        if (catalogue.aircrafts.size() != kScanAircraft)
            findings.fail(QStringLiteral("the scan after a kill misses aircraft"),
                          QStringLiteral("%1 found").arg(catalogue.aircrafts.size()));
        for (int i = 0; i < kScanAircraft; ++i) {
            if (fleet.read(scanAircraft(i) + QStringLiteral("/aircraft.cfg")) != withProlog.at(i))
                findings.fail(QStringLiteral("the scan after a kill leaves a file without the prolog line"),
                              QStringLiteral("Plane%1").arg(i));
            leftoversAfterRescan += int(fleet.entries(scanAircraft(i)).size()) - 1;
        }
    }
    const double seconds = clock.elapsed() / 1000.0;

    qInfo("killed first scans: %d kills in %.1f s (a whole scan takes %.1f ms); %d of them with some files "
          "rewritten and some not; %d scans finished before their kill",
          kills, seconds, scanMicros / 1000.0, killsMidway, scansFinishedFirst);
    qInfo("killed first scans: %d staged temporary files left behind by the kills, %d still there after the "
          "next scan",
          leftoversSeen, leftoversAfterRescan);
    QCOMPARE(leftoversAfterRescan, 0); // the next rewrite in a folder removes what a killed one left
    if (seconds > kScanBudget.expectedSeconds)
        qWarning("killed first scans: %d kills took %.1f s, more than the %d s they usually need", kills,
                 seconds, kScanBudget.expectedSeconds);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.report(round)));
    QVERIFY2(kills >= kScanBudget.kills,
             qPrintable(
                 QStringLiteral("only %1 kills fitted into %2 s").arg(kills).arg(kScanBudget.limitSeconds)));
}

// A first scan stages the new files of all aircraft before it puts any in place: ended at chosen points
// of that staging (the first file, midway, the last), every aircraft.cfg is whole, staged files are left in
// many folders at once, and the next scan puts the prolog line everywhere and sweeps every one of them.
void TestKillSafe::firstScanEndedWhileStaging()
{
    QList<QByteArray> originals;
    for (int i = 0; i < kScanAircraft; ++i)
        originals << prologLessCfg(i);
    for (const int stopAt : {1, kScanAircraft / 2, kScanAircraft}) {
        TestFleet fleet;
        fleet.add(QStringLiteral("fs/aircraftRemoved/"));
        for (int i = 0; i < kScanAircraft; ++i)
            fleet.add(scanAircraft(i) + QStringLiteral("/aircraft.cfg"), originals.at(i));

        QProcess child;
        const QString why =
            startChild(child, {kScanChild, fleet.path(QStringLiteral("fs")), QString::number(stopAt)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), kEndedStatus);

        int leftovers = 0;
        for (int i = 0; i < kScanAircraft; ++i) {
            const QByteArray content = fleet.read(scanAircraft(i) + QStringLiteral("/aircraft.cfg"));
            QVERIFY2(content == originals.at(i) || content == AircraftConfig::withProlog({}, originals.at(i)),
                     qPrintable(QStringLiteral("Plane%1 after ending at %2").arg(i).arg(stopAt)));
            leftovers += int(fleet.entries(scanAircraft(i)).size()) - 1;
        }
        QVERIFY2(leftovers >= stopAt - 1, qPrintable(QStringLiteral("%1 staged files").arg(leftovers)));
        // Ended after its first staged file, the scan leaves its marker in the aircraft folder: the next
        // scan learns from it to clear every folder it rewrites. Another writer's sweep of the aircraft
        // folder (a gauge run's, for its report) leaves it there. The writer lock's file stays behind,
        // held by no process, and the next scan takes it over.
        if (stopAt > 1) {
            fs::removeLeftovers(fleet.path(QStringLiteral("fs/aircraft")));
            QVERIFY(
                fleet.entries(QStringLiteral("fs/aircraft")).contains(QStringLiteral(".hangarix-staging")));
        }
#ifndef Q_OS_WIN
        QVERIFY(QFile::exists(WriterLock::lockFileOf(fleet.path(QStringLiteral("fs")))));
#endif

        FleetCatalogue catalogue;
        QVERIFY(
            scanFleet(FleetPaths::fromDirectoryBox(fleet.path(QStringLiteral("fs"))), catalogue).isDone());
        QCOMPARE(catalogue.aircrafts.size(), kScanAircraft);
        QVERIFY2(catalogue.leftOut.isEmpty(), qPrintable(catalogue.leftOut.join(QLatin1Char('|'))));
        for (int i = 0; i < kScanAircraft; ++i) {
            QCOMPARE(fleet.read(scanAircraft(i) + QStringLiteral("/aircraft.cfg")),
                     AircraftConfig::withProlog({}, originals.at(i)));
            QCOMPARE(fleet.entries(scanAircraft(i)).size(), 1);
        }
        QCOMPARE(fleet.entries(QStringLiteral("fs/aircraft")).size(), kScanAircraft); // the marker is gone
    }
}

// Restores killed at random moments: aircraft.cfg is the version it had or the restored one, every
// backup keeps its content, and the safety copy holds what it held or the aircraft.cfg the restore
// replaced. A restore that was not killed is complete.
void TestKillSafe::killedRestores()
{
    struct Case
    {
        const char *name;
        QString chosen;
        bool safetyCopy; // an earlier aircraft.cfg.hxb.11 exists
        bool config;     // aircraft.cfg exists
    };
    const Case cases[] = {
        {"over a safety copy", QStringLiteral("aircraft.cfg.hxb.2"), true, true},
        {"the safety copy itself", QStringLiteral("aircraft.cfg.hxb.11"), true, true},
        {"first restore", QStringLiteral("aircraft.cfg.hxb.0"), false, true},
        {"without aircraft.cfg", QStringLiteral("aircraft.cfg.hxb.2"), true, false},
    };
    const QString folderName = QStringLiteral("aircraft/Cub/");
    // Each version a few kilobytes and different from the first byte on, so that a torn or mixed file
    // passes for none of them.
    const auto version = [](const QByteArray &name) {
        return crlf({"[Hangarix Prolog]", "; " + name, "[fltsim.0]", "ui_variation = " + name,
                     "description = " + name.repeated(300)});
    };
    const auto makeCub = [&](TestFleet &fleet, const Case &c) {
        if (c.config)
            fleet.add(folderName + QStringLiteral("aircraft.cfg"), version("current"));
        for (const char *n : {"0", "1", "2"})
            fleet.add(folderName + QStringLiteral("aircraft.cfg.hxb.") + QLatin1String(n),
                      version(QByteArray("backup ") + n));
        if (c.safetyCopy)
            fleet.add(folderName + QStringLiteral("aircraft.cfg.hxb.11"), version("safety"));
    };
    // Every entry of the folder by name; absent ones are not in it.
    const auto contents = [&](const TestFleet &fleet) {
        QMap<QString, QByteArray> files;
        for (const QString &name : fleet.entries(folderName))
            files.insert(name, fleet.read(folderName + name));
        return files;
    };
    const auto finished = [](QMap<QString, QByteArray> files, const Case &c) {
        const QByteArray restored = files.value(c.chosen);
        if (files.contains(QStringLiteral("aircraft.cfg")))
            files[QStringLiteral("aircraft.cfg.hxb.11")] = files.value(QStringLiteral("aircraft.cfg"));
        files[QStringLiteral("aircraft.cfg")] = restored;
        return files;
    };

    // Whole restores, timed from the moment the child starts its work to the moment it is done: the kills
    // land within the shortest of them.
    qint64 restoreMicros = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 4; ++run) {
        const Case &c = cases[run % 2];
        TestFleet fleet;
        makeCub(fleet, c);
        const auto expected = finished(contents(fleet), c);
        QProcess child;
        const QString why = startChild(child, {kRestoreChild, fleet.path(folderName), c.chosen});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QElapsedTimer clock;
        clock.start();
        while (!child.canReadLine())
            QVERIFY(child.waitForReadyRead(60000));
        restoreMicros = std::min(restoreMicros, clock.nsecsElapsed() / 1000);
        // Windows ends the child's line with CR LF.
        QCOMPARE(child.readLine().trimmed(), QByteArray(kDone));
        // The restore is over once the child says so. Under Wine on a busy machine its exit has once lagged
        // past any sensible wait; the files tell what matters either way.
        if (child.waitForFinished(60000)) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            qWarning("a restore child said it was done but did not end within 60 s; ended it");
            child.kill();
            child.waitForFinished(10000);
        }
        QCOMPARE(contents(fleet), expected);
    }

    Findings findings;
    int kills = 0;
    int round = 0;
    int restoresFinishedFirst = 0;
    int killsBetweenTheSteps = 0; // the safety copy made, aircraft.cfg not yet replaced
    int leftoversSeen = 0;
    int thirdNamesSeen = 0; // a swap killed while aircraft.cfg's configuration had a third name
    QElapsedTimer clock;
    clock.start();
    while (kills < kRestoreBudget.kills && clock.elapsed() < kRestoreBudget.limitSeconds * 1000) {
        ++round;
        findings.startRound(round);
        const Case &c = cases[round % std::size(cases)];
        TestFleet fleet;
        makeCub(fleet, c);
        const auto before = contents(fleet);
        const auto after = finished(before, c);

        QProcess child;
        const QString why = startChild(child, {kRestoreChild, fleet.path(folderName), c.chosen});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        killAfter(child, QRandomGenerator::global()->bounded(restoreMicros + 1));
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        if (killed)
            ++kills;
        else
            ++restoresFinishedFirst;
        if (!killed && child.exitCode() != 0)
            findings.fail(QStringLiteral("a restore that was not killed failed"),
                          QString::fromLocal8Bit(child.readAllStandardError()));

        // Each file one of its two versions; the program's own temporary files aside, nothing else.
        auto now = contents(fleet);
        for (auto it = now.begin(); it != now.end();) {
            if (it.key().startsWith(QLatin1String(".hangarix-"))) {
                ++leftoversSeen;
                it = now.erase(it);
            } else {
                ++it;
            }
        }
        const QString where = QStringLiteral("%1, %2").arg(
            QLatin1String(c.name), killed ? QStringLiteral("killed") : QStringLiteral("finished"));
        // No configuration is lost on the way: each one is still held by a file, but for the safety copy's
        // earlier content, which a restore of another backup replaces.
        QSet<QByteArray> heldNow;
        for (const QByteArray &content : std::as_const(now))
            heldNow.insert(content);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool replacedByDesign =
                it.key() == QLatin1String("aircraft.cfg.hxb.11") && c.chosen != it.key() && c.config;
            if (!replacedByDesign && !heldNow.contains(*it))
                findings.fail(QStringLiteral("a configuration is lost"),
                              QStringLiteral("%1: %2").arg(where, it.key()));
        }
        // A swap keeps aircraft.cfg's configuration under a third name until the safety copy holds it.
        const QString third = QStringLiteral("aircraft.cfg.hxb.11.swap");
        if (now.contains(third)) {
            ++thirdNamesSeen;
            if (c.chosen != QLatin1String("aircraft.cfg.hxb.11") ||
                now.value(third) != before.value(QStringLiteral("aircraft.cfg")))
                findings.fail(QStringLiteral("the third name holds something other than aircraft.cfg"),
                              where);
            now.remove(third);
        }
        if (!killed && now != after)
            findings.fail(QStringLiteral("a restore that was not killed is not complete"), where);
        if (now.keys() != before.keys() && now.keys() != after.keys())
            findings.fail(QStringLiteral("files came or went"),
                          QStringLiteral("%1: %2").arg(where, now.keys().join(QLatin1Char(' '))));
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (*it != before.value(it.key()) && *it != after.value(it.key()))
                findings.fail(QStringLiteral("a file is neither as it was nor as the restore leaves it"),
                              QStringLiteral("%1: %2, %3 bytes").arg(where, it.key()).arg(it->size()));
        }
        if (c.config &&
            now.value(QStringLiteral("aircraft.cfg")) == before.value(QStringLiteral("aircraft.cfg")) &&
            now.value(QStringLiteral("aircraft.cfg.hxb.11")) == before.value(QStringLiteral("aircraft.cfg")))
            ++killsBetweenTheSteps;

        // The next restore in the folder works and takes away what the killed one left.
        try {
            if (const Outcome outcome =
                    restore::restoreBackup(fleet.path(folderName), QStringLiteral("aircraft.cfg.hxb.0"));
                !outcome.isDone())
                findings.fail(QStringLiteral("a restore after a kill is refused"), outcome.message);
        } catch (const FileError &e) {
            findings.fail(QStringLiteral("a restore after a kill fails"), e.message());
        }
        if (fleet.read(folderName + QStringLiteral("aircraft.cfg")) !=
            before.value(QStringLiteral("aircraft.cfg.hxb.0")))
            findings.fail(QStringLiteral("a restore after a kill did not restore"), where);
        for (const QString &name : fleet.entries(folderName)) {
            if (name.startsWith(QLatin1String(".hangarix-")))
                findings.fail(QStringLiteral("a restore after a kill left a temporary file"), where);
        }
    }
    const double seconds = clock.elapsed() / 1000.0;

    qInfo("killed restores: %d kills in %.1f s (a whole restore takes %.1f ms); %d of them between the "
          "safety copy and aircraft.cfg; %d swaps killed while aircraft.cfg had a third name; %d restores "
          "finished before their kill; %d temporary files left behind by the kills",
          kills, seconds, restoreMicros / 1000.0, killsBetweenTheSteps, thirdNamesSeen, restoresFinishedFirst,
          leftoversSeen);
    if (seconds > kRestoreBudget.expectedSeconds)
        qWarning("killed restores: %d kills took %.1f s, more than the %d s they usually need", kills,
                 seconds, kRestoreBudget.expectedSeconds);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.report(round)));
    QVERIFY2(
        kills >= kRestoreBudget.kills,
        qPrintable(
            QStringLiteral("only %1 kills fitted into %2 s").arg(kills).arg(kRestoreBudget.limitSeconds)));
}

// Gauge cleanups killed at random moments: every gauge file is in Gauges or GaugesRemoved, once and
// whole (a recovered copy in Gauges is whole or absent), every aircraft.cfg is as it was, the report is
// absent or whole, and the next run finishes the job and removes what the killed one left.
void TestKillSafe::killedGaugeRuns()
{
    const GaugeFleet plan;
    const QString sim = QStringLiteral("fs");

    // Whole runs, timed from the moment the child starts its work: the kills land within the longest.
    qint64 runMicros = 0;
    for (int run = 0; run < 3; ++run) {
        TestFleet fleet;
        plan.write(fleet);
        QProcess child;
        const QString why = startChild(child, {kGaugesChild, fleet.path(sim)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(child.waitForFinished(60000));
        runMicros = std::max(runMicros, clock.nsecsElapsed() / 1000);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        const QStringList faults = plan.faults(fleet, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    Findings findings;
    int kills = 0;
    int round = 0;
    int runsFinishedFirst = 0;
    int leftoversSeen = 0;
    QElapsedTimer clock;
    clock.start();
    while (kills < kGaugesBudget.kills && clock.elapsed() < kGaugesBudget.limitSeconds * 1000) {
        ++round;
        findings.startRound(round);
        TestFleet fleet;
        plan.write(fleet);

        QProcess child;
        const QString why = startChild(child, {kGaugesChild, fleet.path(sim)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        killAfter(child, QRandomGenerator::global()->bounded(runMicros + 1));
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        if (killed)
            ++kills;
        else
            ++runsFinishedFirst;
        if (!killed && child.exitCode() != 0)
            findings.fail(QStringLiteral("a gauge run that was not killed failed"),
                          QString::fromLocal8Bit(child.readAllStandardError()));
        for (const QString &fault : plan.faults(fleet, !killed))
            findings.fail(QStringLiteral("after a kill: ") + fault.section(QLatin1Char(' '), 1), fault);
        leftoversSeen += gaugeLeftovers(fleet);

        // The next run finishes the job.
        try {
            cleanGauges(fleet.path(sim));
        } catch (const FileError &e) {
            findings.fail(QStringLiteral("the gauge run after a kill fails"), e.message());
        }
        for (const QString &fault : plan.faults(fleet, true))
            findings.fail(QStringLiteral("the run after a kill: ") + fault.section(QLatin1Char(' '), 1),
                          fault);
        if (gaugeLeftovers(fleet) > 0)
            findings.fail(QStringLiteral("the run after a kill leaves temporary files"),
                          QString::number(gaugeLeftovers(fleet)));
    }
    const double seconds = clock.elapsed() / 1000.0;

    qInfo("killed gauge runs: %d kills in %.1f s (a whole run takes up to %.1f ms); %d runs finished before "
          "their kill; %d temporary files left behind by the kills",
          kills, seconds, runMicros / 1000.0, runsFinishedFirst, leftoversSeen);
    if (seconds > kGaugesBudget.expectedSeconds)
        qWarning("killed gauge runs: %d kills took %.1f s, more than the %d s they usually need", kills,
                 seconds, kGaugesBudget.expectedSeconds);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.report(round)));
    QVERIFY2(
        kills >= kGaugesBudget.kills,
        qPrintable(
            QStringLiteral("only %1 kills fitted into %2 s").arg(kills).arg(kGaugesBudget.limitSeconds)));
}

// Started with --child, the program runs the work a test kills; otherwise it runs the tests.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == kChildOption && args.at(2) == kSaveChild)
        return runSaveChild(args.at(3), args.at(4).toLongLong());
    if (args.size() == 4 && args.at(1) == kChildOption && args.at(2) == kScanChild)
        return runScanChild(args.at(3));
    if (args.size() == 5 && args.at(1) == kChildOption && args.at(2) == kScanChild)
        return runScanChild(args.at(3), args.at(4).toInt());
    if (args.size() == 5 && args.at(1) == kChildOption && args.at(2) == kRestoreChild)
        return runRestoreChild(args.at(3), args.at(4));
    if (args.size() == 4 && args.at(1) == kChildOption && args.at(2) == kGaugesChild)
        return runGaugesChild(args.at(3));
    // The kill runs are long by design; the usual five minutes for a test function would be tight
    // on a loaded machine.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    TestKillSafe test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsafe.moc"
