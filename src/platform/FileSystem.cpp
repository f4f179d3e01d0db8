#include "platform/FileSystem.h"

#include "platform/FileError.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace hx::fs {

namespace {

std::mutex g_hookMutex;
FaultHook g_hook;

bool injectedFault(FaultPoint point, const QString &path)
{
    FaultHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    return hook && hook(point, path);
}

const QString kInjected = QStringLiteral("the operation was made to fail (injected failure)");

QString sentence(const QString &what, const QString &reason)
{
    QString text = what;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

#ifdef Q_OS_UNIX
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The reason of a failed system call, as the system words it.
QString reason(int err)
{
    return qt_error_string(err);
}

// A hard link may be refused because the file system has none (FAT, some network shares) or because the
// name would leave the volume; a copy does the job there.
bool noHardLinkHere(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

RenameResult renamePosix(const QString &from, const QString &to, QString *error)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    const auto failed = [&](int err) {
        setError(error,
                 sentence(QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)),
                          reason(err)));
        return RenameResult::Failed;
    };

#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    // rename(2) would silently replace a file or an empty folder of the target name; RENAME_NOREPLACE makes
    // the kernel refuse atomically.
    if (::syscall(SYS_renameat2, AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return RenameResult::Done;
    if (errno == EEXIST || errno == ENOTEMPTY)
        return RenameResult::TargetExists;
    if (errno != EINVAL && errno != ENOSYS)
        return failed(errno);
#endif

    // The file system cannot refuse by itself. A file: link() never replaces, so link then drop the old
    // name. A folder (or a file system without hard links): look first, then rename. This last path has a
    // small race: a target created between the look and the rename would be replaced if it is a file or
    // an empty folder.
    struct stat st;
    if (::lstat(src.constData(), &st) != 0)
        return failed(errno);
    if (!S_ISDIR(st.st_mode)) {
        if (::link(src.constData(), dst.constData()) == 0) {
            if (::unlink(src.constData()) == 0)
                return RenameResult::Done;
            const int err = errno;
            if (::unlink(dst.constData()) != 0) {
                // Both names now lead to the same file: nothing is lost, but say so.
                setError(error, sentence(QStringLiteral("Cannot rename %1 to %2: the file now has both names")
                                             .arg(displayPath(from), displayPath(to)),
                                         reason(err)));
                return RenameResult::Failed;
            }
            return failed(err);
        }
        if (errno == EEXIST)
            return RenameResult::TargetExists;
        if (!noHardLinkHere(errno))
            return failed(errno);
    }
    struct stat target;
    if (::lstat(dst.constData(), &target) == 0)
        return RenameResult::TargetExists;
    if (errno != ENOENT)
        return failed(errno);
    if (::rename(src.constData(), dst.constData()) != 0)
        return failed(errno);
    return RenameResult::Done;
}
#else
// Windows refuses an existing target by itself (MoveFileEx without the replace flag); the look beforehand
// only gives the clearer answer. A change of letter case alone is a rename of the same entry there.
RenameResult renameOther(const QString &from, const QString &to, QString *error)
{
    const bool sameEntry = QFileInfo(from).absoluteFilePath().compare(QFileInfo(to).absoluteFilePath(),
                                                                      Qt::CaseInsensitive) == 0;
    if (!sameEntry && exists(to))
        return RenameResult::TargetExists;
    QString why;
    bool done = false;
    if (QFileInfo(from).isDir()) {
        done = QDir().rename(from, to);
        if (!done)
            why = qt_error_string(-1);
    } else {
        QFile file(from);
        done = file.rename(to);
        if (!done)
            why = file.errorString();
    }
    if (done)
        return RenameResult::Done;
    if (!sameEntry && exists(to))
        return RenameResult::TargetExists;
    setError(error,
             sentence(QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), why));
    return RenameResult::Failed;
}
#endif

// The fallback of keepVersion(): a copy beside `keepAs` that carries the source's modification time and
// permissions, then put in place under a name nobody has taken meanwhile.
KeepResult keepByCopy(const QString &file, const QString &keepAs)
{
    const QByteArray content = readFile(file);
    const QFileInfo source(file);
    const QString what =
        QStringLiteral("Cannot keep a copy of %1 as %2").arg(displayPath(file), displayPath(keepAs));

    // A dot name keeps the half-made copy out of listings while it exists.
    QTemporaryFile temp(joinPath(QFileInfo(keepAs).path(), QStringLiteral(".hangarix-keep-XXXXXX")));
    if (!temp.open())
        throw FileError(sentence(what, temp.errorString()));
    if (temp.write(content) != content.size() || !temp.flush())
        throw FileError(sentence(what, temp.errorString()));
    // The time is set last: any later write would move it to now.
    if (!temp.setFileTime(source.lastModified(), QFileDevice::FileModificationTime))
        throw FileError(sentence(what, temp.errorString()));
    if (!temp.setPermissions(source.permissions()))
        throw FileError(sentence(what, temp.errorString()));
    temp.close();

    QString error;
    switch (renameNoReplace(temp.fileName(), keepAs, &error)) {
    case RenameResult::Done:
        temp.setAutoRemove(false);
        return KeepResult::Kept;
    case RenameResult::TargetExists:
        return KeepResult::TargetExists; // the temporary file goes with `temp`
    case RenameResult::Failed:
        break;
    }
    throw FileError(error);
}

// Opens the staged write on first use. A read-only target is refused: replacing it through a temporary
// file would succeed on POSIX and quietly drop the protection the user set.
void openStaged(QSaveFile &file, const QString &path)
{
    if (file.isOpen())
        return;
    if (isReadOnly(path))
        throw FileError(QStringLiteral("Cannot write %1: the file is read-only.").arg(displayPath(path)));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(
            sentence(QStringLiteral("Cannot write %1").arg(displayPath(path)), file.errorString()));
}

} // namespace

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    return folder.left(end) + QLatin1Char('/') + name.mid(start);
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("/");
    return isSeparator(folder.back()) ? folder : folder + QLatin1Char('/');
}

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QStringList listEntries(const QString &folder, bool *ok)
{
    const QFileInfo info(folder);
    const bool listable = info.isDir() && info.isReadable();
    if (ok)
        *ok = listable;
    QStringList names;
    if (!listable)
        return names;
    // Without QDir::Hidden and QDir::System the iterator leaves out dot names, sockets, devices and
    // broken links; it walks the folder in the file system's own order without sorting.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

QStringList listAllEntries(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool exists(const QString &path)
{
    // A broken link still takes its name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString resolveName(const QString &folder, const QString &name)
{
    const QString exact = joinPath(folder, name);
    if (exists(exact))
        return exact;
    // Every entry counts here, hidden ones included: the name was asked for explicitly.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, it.fileName());
    }
    return exact;
}

bool isReadOnly(const QString &path)
{
    // The permission bits, not access(2): root may write anything, but a file its owner marked read-only
    // stays read-only for this program, as the read-only attribute does on Windows. On Windows Qt reports
    // that attribute through the same bit.
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool createFolder(const QString &path, QString *error)
{
    const QString what = QStringLiteral("Cannot create the folder %1").arg(displayPath(path));
#ifdef Q_OS_UNIX
    if (::mkdir(native(path).constData(), 0777) == 0)
        return true;
    setError(error, sentence(what, reason(errno)));
#else
    if (QDir().mkdir(path))
        return true;
    setError(error, sentence(what, exists(path) ? QStringLiteral("the name is already taken")
                                                : qt_error_string(-1)));
#endif
    return false;
}

RenameResult renameNoReplace(const QString &from, const QString &to, QString *error)
{
    if (injectedFault(FaultPoint::Rename, from)) {
        setError(error,
                 sentence(QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)),
                          kInjected));
        return RenameResult::Failed;
    }
#ifdef Q_OS_UNIX
    return renamePosix(from, to, error);
#else
    return renameOther(from, to, error);
#endif
}

bool removeFile(const QString &path, QString *error)
{
    const QString what = QStringLiteral("Cannot delete %1").arg(displayPath(path));
    if (injectedFault(FaultPoint::Remove, path)) {
        setError(error, sentence(what, kInjected));
        return false;
    }
    QFile file(path);
    if (file.remove())
        return true;
    setError(error, sentence(what, file.errorString()));
    return false;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            sentence(QStringLiteral("Cannot read %1").arg(displayPath(path)), file.errorString()));
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(
            sentence(QStringLiteral("Cannot read %1").arg(displayPath(path)), file.errorString()));
    return content;
}

void writeFileAtomically(const QString &path, const QByteArray &content)
{
    StagedFile file(path);
    file.write(content);
    file.commit();
}

void copyFile(const QString &source, const QString &destination)
{
    const QByteArray content = readFile(source);
    writeFileAtomically(destination, content);
}

KeepResult keepVersion(const QString &file, const QString &keepAs)
{
    const QString what =
        QStringLiteral("Cannot keep a copy of %1 as %2").arg(displayPath(file), displayPath(keepAs));
    if (injectedFault(FaultPoint::KeepVersion, file))
        throw FileError(sentence(what, kInjected));
#ifdef Q_OS_UNIX
    // A second name for the same file: no moment without aircraft.cfg, and the time is the file's own.
    // AT_SYMLINK_FOLLOW keeps the file a link points to, not the link.
    if (::linkat(AT_FDCWD, native(file).constData(), AT_FDCWD, native(keepAs).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return KeepResult::Kept;
    if (errno == EEXIST)
        return KeepResult::TargetExists;
    if (!noHardLinkHere(errno))
        throw FileError(sentence(what, reason(errno)));
#endif
    return keepByCopy(file, keepAs);
}

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(std::make_unique<QSaveFile>(path)) {}

// QSaveFile removes its temporary file when it is destroyed without a commit.
StagedFile::~StagedFile() = default;

void StagedFile::write(const QByteArray &content)
{
    openStaged(*m_file, m_path);
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
    if (injectedFault(FaultPoint::StageWrite, m_path)) {
        m_file->cancelWriting();
        throw FileError(sentence(what, kInjected));
    }
    if (m_file->write(content) != content.size()) {
        const QString why = m_file->errorString();
        m_file->cancelWriting();
        throw FileError(sentence(what, why));
    }
}

void StagedFile::commit()
{
    openStaged(*m_file, m_path);
    const QString what = QStringLiteral("Cannot save %1").arg(displayPath(m_path));
    QString why;
    if (injectedFault(FaultPoint::Commit, m_path))
        why = kInjected;
    else if (isReadOnly(m_path))
        why = QStringLiteral("the file is read-only");
    if (!why.isEmpty()) {
        // A cancelled commit deletes the temporary file and leaves the target as it was.
        m_file->cancelWriting();
        if (m_file->commit())
            qWarning("StagedFile: a cancelled write was committed");
        throw FileError(sentence(what, why));
    }
    if (!m_file->commit())
        throw FileError(sentence(what, m_file->errorString()));
}

void setFaultHook(FaultHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

} // namespace hx::fs
