// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/StagedFile.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hx::fs {

void StagedFile::open()
{
    if (m_file->isOpen())
        return;
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
    // One look at the target: a link or a read-only file is refused, and the permissions are kept to hand
    // on to the new file.
    struct stat target;
    if (::lstat(native(m_path).constData(), &target) == 0) {
        if (S_ISLNK(target.st_mode) || !(target.st_mode & S_IWUSR))
            throw FileError(sentence(what, readOnlyReason(m_path)));
        m_targetMode = unsigned(target.st_mode & 0777);
    }
    if (!openFreshFile(*m_file, m_path, "stage"))
        throw FileError(sentence(what, m_file->errorString()));
}

// Everything a replace needs but the replace itself: the staged file takes the target's attributes and
// permissions, reaches the disk (unless the caller makes many reach it together) and is closed. Empty
// when done, else the reason; the staged file is then still there for discard().
QString StagedFile::prepare(bool sync)
{
    open();
    QString why;
    // The permissions go on the staged file before its sync, so that they reach the disk with its content.
    // Whether the target became read-only or a link meanwhile is asked right before the replace.
    if (injectedFault(FaultPoint::Commit, m_path))
        why = injectedText();
    else
        why = inheritAttributes(*m_file, m_path);
    if (why.isEmpty() && m_targetMode && ::fchmod(m_file->handle(), mode_t(*m_targetMode)) != 0)
        why = reason(errno);
    if (why.isEmpty() && sync)
        why = syncToDisk(*m_file);
    if (why.isEmpty()) {
        m_file->close();
        if (m_file->error() != QFileDevice::NoError)
            why = m_file->errorString();
    }
    return why;
}

// The staged file, on the disk and closed, takes the target's place in one step. Empty when done, else
// the whole message for the user.
QString StagedFile::replace()
{
    // The last look before the replace: another program's save since the read is never overwritten. The
    // same look tells whether the target has become read-only or a link since open().
    struct stat target;
    const bool targetThere = ::lstat(native(m_path).constData(), &target) == 0;
    if (m_expected && (targetThere ? identityOf(target) : FileIdentity{}) != *m_expected)
        return changedMeanwhileText(m_path);
    if (targetThere && (S_ISLNK(target.st_mode) || !(target.st_mode & S_IWUSR)))
        return cannotSave(m_path, readOnlyReason(m_path));
    if (::rename(native(m_file->fileName()).constData(), native(m_path).constData()) != 0)
        return cannotSave(m_path, reason(errno));
    m_committed = true;
    return {};
}

#if defined(Q_OS_LINUX)
namespace {

// Makes everything written to the file system of `folder` durable: the contents of many files, or the
// renames in many folders, in one pass instead of one sync per file and per folder. Empty when done.
QString syncFileSystem(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    const int done = ::syncfs(fd);
    const int err = errno;
    ::close(fd);
    return done == 0 ? QString() : reason(err);
}

} // namespace
#endif

void StagedFile::stage()
{
#if defined(Q_OS_LINUX)
    QString why = prepare(false);
    if (why.isEmpty() && injectedFault(FaultPoint::Sync, m_file->fileName()))
        why = injectedText();
#else
    const QString why = prepare(true); // no pass that flushes a whole file system here
#endif
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(cannotSave(m_path, why));
    }
}

QList<Outcome> commitStaged(const std::vector<StagedFile *> &files)
{
    QList<Outcome> outcomes(qsizetype(files.size()));
    const auto fail = [&](size_t i, const QString &why) {
        outcomes[qsizetype(i)] = Outcome::failed(why);
        files[i]->discardStaged(); // the target keeps its old content
    };
    std::vector<bool> failed(files.size(), false);
#if defined(Q_OS_LINUX)
    // A rename may reach the disk before the content it names: every content is made durable first, one
    // sync for each file system the files are on.
    QList<quint64> devices;
    QStringList deviceFolders;
    std::vector<quint64> deviceOf(files.size(), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString folder = QFileInfo(files[i]->m_path).path();
        deviceOf[i] = files[i]->m_expected ? files[i]->m_expected->device : fileIdentity(folder).device;
        if (!devices.contains(deviceOf[i])) {
            devices.append(deviceOf[i]);
            deviceFolders.append(folder);
        }
    }
    for (qsizetype d = 0; d < devices.size(); ++d) {
        const QString why = syncFileSystem(deviceFolders.at(d));
        if (why.isEmpty())
            continue;
        for (size_t i = 0; i < files.size(); ++i) {
            if (deviceOf[i] == devices.at(d)) {
                fail(i, cannotSave(files[i]->m_path, why));
                failed[i] = true;
            }
        }
    }
#endif
    for (size_t i = 0; i < files.size(); ++i) {
        if (failed[i])
            continue;
        if (const QString why = files[i]->replace(); !why.isEmpty())
            fail(i, why);
    }
#if defined(Q_OS_LINUX)
    // The renames made durable together, as syncFolder() makes one rename durable.
    for (const QString &folder : std::as_const(deviceFolders))
        syncFileSystem(folder);
#else
    for (size_t i = 0; i < files.size(); ++i) {
        if (outcomes.at(qsizetype(i)).isDone())
            syncFolder(QFileInfo(files[i]->m_path).path());
    }
#endif
    return outcomes;
}

void checkReplaceable(const QString &)
{
    // POSIX replaces a file by name whoever holds it open.
}

QString syncToDisk(QFile &file)
{
    if (injectedFault(FaultPoint::Sync, file.fileName()))
        return injectedText();
    if (!file.flush())
        return file.errorString();
    if (::fsync(file.handle()) != 0)
        return reason(errno);
    return {};
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace hx::fs
