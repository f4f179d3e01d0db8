// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WriterLock.h"

#include "platform/FileError.h"
#include "platform/fs/FaultHook.h"
#include "platform/fs/Paths.h"
#include "platform/UserFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace hx {

namespace {

std::atomic<int> g_waitMilliseconds{WriterLock::kWaitMilliseconds};

// A lock file whose content cannot be read was left by a process ended between making the file and
// writing its name into it, or is being written this very moment: only one this old is taken for left.
constexpr qint64 kUnreadableLockAge = 2000;

struct Held
{
    std::unique_ptr<QLockFile> file;
    int holders = 0;
};

// The locks this process holds, and when a lock was last refused to it; by lock file.
std::mutex g_mutex;
std::map<QString, Held> g_held;
std::map<QString, qint64> g_refusedAt;

qint64 nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// The folder `levels` above `path`, by its name alone (before any link on the way is followed).
QString folderAbove(const QString &path, int levels)
{
    QString folder = cleanAbsolute(path);
    for (int i = 0; i < levels; ++i)
        folder = QFileInfo(folder).path();
    return folder;
}

// One key for every spelling of the simulator folder: the folder itself, links followed, and on Windows
// without regard to letter case; the cleaned path for a folder that does not exist.
QString simulatorKey(const QString &simulatorFolder)
{
    const QString clean = cleanAbsolute(simulatorFolder);
    QString key = QFileInfo(clean).canonicalFilePath();
    if (key.isEmpty())
        key = clean;
#ifdef Q_OS_WIN
    key = key.toCaseFolded();
#endif
    return key;
}

// The program holding the lock as the lock file names it: its executable's name, without ".exe".
QString programName(QString name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace

WriterLock WriterLock::ofSimulator(const QString &simulatorFolder)
{
    return WriterLock(lockFileOf(simulatorFolder), Subject::Simulator);
}

WriterLock WriterLock::ofFleetFolder(const QString &aircraftFolder)
{
    return ofSimulator(folderAbove(aircraftFolder, 1));
}

WriterLock WriterLock::ofAircraft(const QString &aircraftFolder)
{
    return ofSimulator(folderAbove(aircraftFolder, 2));
}

WriterLock WriterLock::ofAircraftFile(const QString &file)
{
    return ofSimulator(folderAbove(file, 3));
}

WriterLock WriterLock::ofProfiles(const QString &storeFile)
{
    return WriterLock(storeFile + QStringLiteral(".lock"), Subject::Profiles);
}

QString WriterLock::lockFileOf(const QString &simulatorFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(simulatorKey(simulatorFolder).toUtf8(), QCryptographicHash::Sha256);
    return userFolder() + QStringLiteral("/fleet-") + QString::fromLatin1(hash.toHex().left(16)) +
           QStringLiteral(".lock");
}

void WriterLock::setWaitForTests(int milliseconds)
{
    g_waitMilliseconds = milliseconds;
}

WriterLock::WriterLock(const QString &lockFile, Subject subject) : m_lockFile(lockFile)
{
    const auto cannotLock = [&](const QString &why) {
        return FileError(tr("Hangarix cannot make its lock file %1 (%2), which keeps two Hangarix programs "
                            "from changing the same files at once, so it changed nothing.")
                             .arg(fs::displayPath(lockFile), why));
    };
    const auto busy = [&](const QLockFile &file) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (!file.getLockInfo(&pid, &host, &program)) {
            return FileError(subject == Subject::Simulator
                                 ? tr("Another Hangarix program is changing the files of this simulator; try "
                                      "again when it has finished.")
                                 : tr("Another Hangarix program is changing the fleet profiles; try again "
                                      "when it has finished."));
        }
        // Host names ignore letter case, and Windows writes its computer name in capitals ("VM" for "vm").
        const QString process =
            host.isEmpty() || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0
                ? QString::number(pid)
                : tr("%1 on %2").arg(pid).arg(host);
        return FileError(
            (subject == Subject::Simulator
                 ? tr("Another Hangarix program (%1, process %2) is changing the files of this "
                      "simulator; try again when it has finished.")
                 : tr("Another Hangarix program (%1, process %2) is changing the fleet profiles; "
                      "try again when it has finished."))
                .arg(programName(program), process));
    };

    const std::lock_guard guard(g_mutex);
    if (Held &held = g_held[lockFile]; held.holders > 0) {
        ++held.holders;
        return;
    }
    // Not held yet: the entry goes again unless the lock is had.
    struct Forget
    {
        const QString &lockFile;
        bool keep = false;
        ~Forget()
        {
            if (!keep)
                g_held.erase(lockFile);
        }
    } forget{lockFile};

    if (const std::optional<QString> injected = fs::injectedFailure(fs::FaultPoint::Lock, lockFile))
        throw cannotLock(*injected);
    if (!QDir().mkpath(QFileInfo(lockFile).path()))
        throw cannotLock(tr("its folder cannot be created"));
    auto file = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process no longer runs is stale; one held for long by a live process is not.
    file->setStaleLockTime(0);

    const qint64 start = nowMilliseconds();
    // A lock refused a moment ago (to another thread of a pass over the fleet, say) is asked for once
    // more, without a second wait.
    const auto refused = g_refusedAt.find(lockFile);
    const qint64 wait = refused != g_refusedAt.end() && start - refused->second < g_waitMilliseconds
                            ? 0
                            : g_waitMilliseconds.load();
    for (;;) {
        if (file->tryLock(0))
            break;
        if (file->error() == QLockFile::PermissionError)
            throw cannotLock(tr("permission denied"));
        if (file->error() != QLockFile::LockFailedError)
            throw cannotLock(tr("the file could not be created"));
        qint64 pid = 0;
        QString host;
        QString program;
        if (!file->getLockInfo(&pid, &host, &program)) {
            const QDateTime written = QFileInfo(lockFile).lastModified();
            if (written.isValid() && written.msecsTo(QDateTime::currentDateTime()) > kUnreadableLockAge &&
                file->removeStaleLockFile())
                continue;
        }
        if (nowMilliseconds() - start >= wait) {
            g_refusedAt[lockFile] = nowMilliseconds();
            throw busy(*file);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + QRandomGenerator::global()->bounded(30)));
    }
    g_refusedAt.erase(lockFile);
    Held &held = g_held[lockFile];
    held.file = std::move(file);
    held.holders = 1;
    forget.keep = true;
}

WriterLock::WriterLock(WriterLock &&other) noexcept : m_lockFile(std::exchange(other.m_lockFile, {})) {}

WriterLock::~WriterLock()
{
    if (m_lockFile.isEmpty())
        return;
    const std::lock_guard guard(g_mutex);
    const auto it = g_held.find(m_lockFile);
    if (it == g_held.end() || --it->second.holders > 0)
        return;
    it->second.file->unlock();
    g_held.erase(it);
}

} // namespace hx
