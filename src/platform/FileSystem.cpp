// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FileSystem.h"

#include "platform/FileError.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <sys/xattr.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif
#ifdef Q_OS_WIN
#include "platform/WinApi.h"

#include <winioctl.h>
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

FileResult failedWith(QString error)
{
    return {FileResult::Failed, std::move(error)};
}

const FileResult kDone{FileResult::Done, {}};
const FileResult kTargetExists{FileResult::TargetExists, {}};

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

FileResult renamePosix(const QString &from, const QString &to)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    const auto failed = [&](int err) {
        return failedWith(sentence(
            QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), reason(err)));
    };

#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    // rename(2) would silently replace a file or an empty folder of the target name; RENAME_NOREPLACE makes
    // the kernel refuse atomically.
    if (::syscall(SYS_renameat2, AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return kDone;
    if (errno == EEXIST || errno == ENOTEMPTY)
        return kTargetExists;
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
                return kDone;
            const int err = errno;
            if (::unlink(dst.constData()) != 0) {
                // Both names now lead to the same file: nothing is lost, but say so.
                return failedWith(
                    sentence(QStringLiteral("Cannot rename %1 to %2: the file now has both names")
                                 .arg(displayPath(from), displayPath(to)),
                             reason(err)));
            }
            return failed(err);
        }
        if (errno == EEXIST)
            return kTargetExists;
        if (!noHardLinkHere(errno))
            return failed(errno);
    }
    struct stat target;
    if (::lstat(dst.constData(), &target) == 0)
        return kTargetExists;
    if (errno != ENOENT)
        return failed(errno);
    if (::rename(src.constData(), dst.constData()) != 0)
        return failed(errno);
    return kDone;
}
#elif defined(Q_OS_WIN)
// A path as the Windows calls take it. Windows refuses a path of MAX_PATH (260) characters or more (a
// folder to be made already at 248) unless it is in the "\\?\" form, or the machine allows long paths,
// which few do; an aircraft's textures deep in an add-on's folders get there. That form skips Windows' own
// clean-up of the path, so the path is cleaned here. It holds only for absolute paths: a drive path, or a
// network path \\server\share, which becomes \\?\UNC\server\share. Shorter paths stay as every Windows
// program passes them.
std::wstring native(const QString &path)
{
    constexpr qsizetype kLongPath = 240; // under 248 with the "\*" a listing adds
    QString text = QDir::toNativeSeparators(path);
    if (text.size() < kLongPath || text.startsWith(QLatin1String("\\\\?\\")) ||
        text.startsWith(QLatin1String("\\\\.\\")))
        return text.toStdWString();
    if (text.size() > 2 && text.at(0).isLetter() && text.at(1) == QLatin1Char(':') &&
        text.at(2) == QLatin1Char('\\'))
        text = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(QDir::cleanPath(path));
    else if (text.startsWith(QLatin1String("\\\\")))
        text = QStringLiteral("\\\\?\\UNC\\") + QDir::toNativeSeparators(QDir::cleanPath(path.mid(2)));
    return text.toStdWString();
}

QString reason(DWORD err)
{
    return qt_error_string(int(err));
}

bool noHardLinkHere(DWORD err)
{
    return err == ERROR_INVALID_FUNCTION || err == ERROR_NOT_SUPPORTED || err == ERROR_NOT_SAME_DEVICE ||
           err == ERROR_TOO_MANY_LINKS || err == ERROR_ACCESS_DENIED || err == ERROR_CALL_NOT_IMPLEMENTED;
}

// The name of the entry at `path` as the folder stores it; empty when there is none.
QString storedName(const QString &path)
{
    WIN32_FIND_DATAW entry;
    HANDLE find =
        ::FindFirstFileExW(native(path).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    ::FindClose(find);
    return QString::fromWCharArray(entry.cFileName);
}

// A change of letter case alone names the same entry. Windows renames it in place; Wine reports success
// and keeps the old spelling. There the entry goes through a visible name of its own (the new name and a
// "~" and a number), so that an interruption leaves it where the user finds it.
FileResult renameCaseOnly(const QString &from, const QString &to)
{
    const QString wanted = QFileInfo(to).fileName();
    if (storedName(to) == wanted)
        return kDone;
    const QString step =
        joinPath(QFileInfo(to).path(),
                 wanted + QStringLiteral("~%1").arg(QRandomGenerator::global()->bounded(1u << 30)));
    const auto failed = [&](DWORD err) {
        return failedWith(sentence(
            QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), reason(err)));
    };
    if (!::MoveFileExW(native(from).c_str(), native(step).c_str(), 0))
        return failed(::GetLastError());
    if (::MoveFileExW(native(step).c_str(), native(to).c_str(), 0))
        return kDone;
    const DWORD err = ::GetLastError();
    ::MoveFileExW(native(step).c_str(), native(from).c_str(), 0);
    return failed(err);
}

// MoveFileEx without MOVEFILE_REPLACE_EXISTING refuses a taken name in the same step, for files and
// folders alike.
FileResult renameWindows(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    const bool caseOnly =
        source.fileName() != target.fileName() &&
        source.fileName().compare(target.fileName(), Qt::CaseInsensitive) == 0 &&
        QDir::cleanPath(source.path()).compare(QDir::cleanPath(target.path()), Qt::CaseInsensitive) == 0;
    if (::MoveFileExW(native(from).c_str(), native(to).c_str(), 0))
        return caseOnly ? renameCaseOnly(from, to) : kDone;
    const DWORD err = ::GetLastError();
    if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
        return kTargetExists;
    return failedWith(sentence(
        QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), reason(err)));
}

// Windows keeps the hidden and the system attribute on the entry itself; Explorer hides both.
bool hiddenOrSystem(DWORD attributes)
{
    return attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}
#endif

#ifdef Q_OS_LINUX
// Wine keeps the DOS attributes it cannot map onto POSIX in this extended attribute, as the text "0x"
// and the attribute bits in hex (Samba's format, which may carry binary data after a NUL).
bool wineHiddenOrSystem(const char *path)
{
    char value[256];
    const ssize_t size = ::getxattr(path, "user.DOSATTRIB", value, sizeof value - 1);
    if (size < 0)
        return false; // none (ENODATA), or a file system that keeps none
    value[size] = '\0';
    if (size < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return false;
    char *end = nullptr;
    const unsigned long attributes = std::strtoul(value + 2, &end, 16);
    if (end == value + 2 || *end != '\0')
        return false;
    constexpr unsigned long hidden = 0x2;
    constexpr unsigned long system = 0x4;
    return attributes & (hidden | system);
}

// Whether the file system of the open folder `fd` keeps extended attributes: one that keeps none says so
// for any name asked.
bool keepsAttributes(int fd)
{
    char value[256];
    return ::fgetxattr(fd, "user.DOSATTRIB", value, sizeof value) >= 0 || errno != ENOTSUP;
}
#endif

// The names of the program's own temporary files: a copy being kept, a write being staged, a backup being
// set aside. A kill can leave one behind; the next save in that folder removes it (removeLeftovers()).
const QLatin1String kLeftoverPrefix(".hangarix-");

// Whether `name` is one freshName() makes: the prefix, a kind, "-" and 16 hex digits. Other names with the
// prefix are no temporary files (the first scan's marker).
bool isFreshName(QByteArrayView name)
{
    const QByteArrayView prefix(kLeftoverPrefix.data(), kLeftoverPrefix.size());
    if (!name.startsWith(prefix))
        return false;
    name = name.sliced(prefix.size());
    const qsizetype dash = name.indexOf('-');
    if (dash <= 0 || name.size() - dash - 1 != 16)
        return false;
    const auto kind = name.first(dash);
    const auto number = name.sliced(dash + 1);
    return std::all_of(kind.begin(), kind.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           std::all_of(number.begin(), number.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QString freshName(const QString &besides, const char *kind)
{
    return joinPath(
        QFileInfo(besides).path(),
        kLeftoverPrefix + QLatin1String(kind) + QLatin1Char('-') +
            QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

// A file of a fresh name beside `besides`, created so that nothing of that name is replaced. The dot
// name (and on Windows the hidden attribute) keeps it out of listings while it exists.
bool openFreshFile(QFile &file, const QString &besides, const char *kind)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(freshName(besides, kind));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
#ifdef Q_OS_WIN
            ::SetFileAttributesW(native(file.fileName()).c_str(), FILE_ATTRIBUTE_HIDDEN);
#endif
            return true;
        }
        if (!exists(file.fileName()))
            return false; // not a name clash: the folder refuses new files
    }
    return false;
}

// Makes what was written to `file` survive a power cut before it takes a user file's place: without it
// the rename may reach the disk before the content does. Empty when done, else the reason.
QString syncToDisk(QFile &file)
{
    if (injectedFault(FaultPoint::Sync, file.fileName()))
        return kInjected;
    if (!file.flush())
        return file.errorString();
#if defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0)
        return reason(errno);
#elif defined(Q_OS_WIN)
    HANDLE handle = ::CreateFileW(native(file.fileName()).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return reason(::GetLastError());
    const bool flushed = ::FlushFileBuffers(handle);
    const DWORD err = ::GetLastError();
    ::CloseHandle(handle);
    if (!flushed)
        return reason(err);
#endif
    return {};
}

#ifdef Q_OS_UNIX
// A rename is durable once the folder that holds the name is on disk too.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

#if defined(Q_OS_UNIX)
FileIdentity identityOf(const struct stat &st)
{
    FileIdentity identity;
    identity.present = true;
    identity.device = quint64(st.st_dev);
    identity.file = quint64(st.st_ino);
    identity.size = qint64(st.st_size);
    identity.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return identity;
}
#elif defined(Q_OS_WIN)
FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    FileIdentity identity;
    identity.present = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.modified =
        (qint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    return identity;
}

FileIdentity identityOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileInformationByHandle(handle, &info) ? identityOf(info) : FileIdentity{};
}
#endif

// The Windows attributes a replaced file hands on to the new one. Read-only never comes here: such a
// file is not replaced at all.
#ifdef Q_OS_WIN
constexpr DWORD kInheritedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
#endif

// Gives the staged file `staged` (still open) the attributes of `target`; empty when done, else the
// reason. Under Wine on Linux the attributes live in an extended attribute beside the file.
QString inheritAttributes(QFile &staged, const QString &target)
{
#if defined(Q_OS_WIN)
    const std::wstring stagedName = native(staged.fileName());
    const DWORD old = ::GetFileAttributesW(native(target).c_str());
    DWORD attributes = ::GetFileAttributesW(stagedName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return reason(::GetLastError());
    // The staged file was hidden while it was half made. Archive marks a changed file, as every write
    // of Windows' own does.
    attributes &= ~FILE_ATTRIBUTE_HIDDEN;
    attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if (old != INVALID_FILE_ATTRIBUTES)
        attributes |= old & kInheritedAttributes;
    if (!::SetFileAttributesW(stagedName.c_str(), attributes))
        return reason(::GetLastError());
#elif defined(Q_OS_LINUX)
    char value[256];
    const ssize_t size = ::lgetxattr(native(target).constData(), "user.DOSATTRIB", value, sizeof value);
    if (size >= 0 && ::fsetxattr(staged.handle(), "user.DOSATTRIB", value, size_t(size), 0) != 0)
        return reason(errno);
#else
    Q_UNUSED(staged);
    Q_UNUSED(target);
#endif
    return {};
}

// Deletes a temporary file of the program's own; a read-only one too (Windows refuses to delete those).
void discard(QFile &file)
{
    file.close();
    if (file.fileName().isEmpty() || !exists(file.fileName()))
        return;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (!file.remove())
        qWarning("Cannot delete %s: %s", qPrintable(displayPath(file.fileName())),
                 qPrintable(file.errorString()));
}

// The fallback of keepVersion(): a copy beside `keepAs` that carries the source's modification time and
// permissions, then put in place under a name nobody has taken meanwhile. The copy is closed before it is
// renamed: Windows refuses to move a file that is still open.
KeepResult keepByCopy(const QString &file, const QString &keepAs)
{
    const QByteArray content = readFile(file);
    const QFileInfo source(file);
    const QString what =
        QStringLiteral("Cannot keep a copy of %1 as %2").arg(displayPath(file), displayPath(keepAs));

    QFile temp;
    if (!openFreshFile(temp, keepAs, "keep"))
        throw FileError(sentence(what, temp.errorString()));
    // Whatever happens below, no half-made copy is left behind.
    struct Discard
    {
        QFile &file;
        bool keep = false;
        ~Discard()
        {
            if (!keep)
                discard(file);
        }
    } guard{temp};

    if (temp.write(content) != content.size())
        throw FileError(sentence(what, temp.errorString()));
    if (const QString why = syncToDisk(temp); !why.isEmpty())
        throw FileError(sentence(what, why));
    // The time is set last: any later write would move it to now.
    if (!temp.setFileTime(source.lastModified(), QFileDevice::FileModificationTime))
        throw FileError(sentence(what, temp.errorString()));
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        throw FileError(sentence(what, temp.errorString()));
    if (!temp.setPermissions(source.permissions()))
        throw FileError(sentence(what, temp.errorString()));

    const FileResult renamed = renameNoReplace(temp.fileName(), keepAs);
    switch (renamed.kind) {
    case FileResult::Done:
        guard.keep = true;
        return KeepResult::Kept;
    case FileResult::TargetExists:
        return KeepResult::TargetExists;
    case FileResult::Failed:
        break;
    }
    throw FileError(renamed.error);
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

QStringList listEntries(const QString &folder, bool *ok, QStringList *unreadable)
{
    const QFileInfo info(folder);
    const bool listable = info.isDir() && info.isReadable();
    if (ok)
        *ok = listable;
    QStringList names;
    if (!listable)
        return names;
#ifdef Q_OS_WIN
    Q_UNUSED(unreadable); // names are UTF-16 on Windows: every one can be read
    // One pass over the folder gives each entry's attributes with its name; Qt's filters do not test the
    // system attribute.
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileExW(native(joinPath(folder, QStringLiteral("*"))).c_str(), FindExInfoBasic,
                                     &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String("..") ||
            hiddenOrSystem(entry.dwFileAttributes) || name.startsWith(kLeftoverPrefix))
            continue;
        names.append(name);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
#else
    // The folder's own order, without dot names, sockets, devices and broken links. Names are taken as
    // bytes: one that is not valid in the system's encoding cannot be opened under the name Qt would
    // make of it, so it is reported instead of passed over.
    const QByteArray path = native(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        if (ok)
            *ok = false;
        return names;
    }
#ifdef Q_OS_LINUX
    // Each entry is asked only where the folder's file system keeps extended attributes at all (FAT
    // drives and many network shares keep none): the folder answers that once for all its entries.
    const bool attributesHere = keepsAttributes(::dirfd(dir));
#endif
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.'))
            continue;
        const QByteArray full = path + '/' + bytes;
        bool wanted = entry->d_type == DT_REG || entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            wanted = ::stat(full.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        }
        if (!wanted)
            continue;
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes) {
            if (unreadable)
                unreadable->append(name);
            continue;
        }
#ifdef Q_OS_LINUX
        if (attributesHere && wineHiddenOrSystem(full.constData()))
            continue;
#endif
        names.append(name);
    }
    ::closedir(dir);
#endif
    return names;
}

const FolderEntry *findEntry(const QList<FolderEntry> &entries, const QString &name, bool folder)
{
    const FolderEntry *found = nullptr;
    for (const FolderEntry &entry : entries) {
        if (entry.folder != folder)
            continue;
        if (entry.name == name)
            return &entry;
        if (!found && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &entry;
    }
    return found;
}

QList<FolderEntry> listFolder(const QString &folder, bool *ok)
{
    if (ok)
        *ok = false;
    QList<FolderEntry> entries;
#ifdef Q_OS_WIN
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileExW(native(joinPath(folder, QStringLiteral("*"))).c_str(), FindExInfoBasic,
                                     &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String("..") || name.startsWith(kLeftoverPrefix))
            continue;
        const bool link = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (link) {
            const QFileInfo target(joinPath(folder, name));
            if (!target.exists())
                continue; // a broken link
            isFolder = target.isDir();
        }
        entries.append({name, isFolder, link});
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
#else
    const QByteArray path = native(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == ".." || bytes.startsWith(".hangarix-"))
            continue;
        // The kind comes with the name on most file systems; only links and the rest are asked.
        bool isFolder = entry->d_type == DT_DIR;
        bool wanted = isFolder || entry->d_type == DT_REG;
        bool link = entry->d_type == DT_LNK;
        if (link || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            const QByteArray full = path + '/' + bytes;
            if (!link)
                link = ::lstat(full.constData(), &st) == 0 && S_ISLNK(st.st_mode);
            wanted = ::stat(full.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
            isFolder = wanted && S_ISDIR(st.st_mode);
        }
        if (!wanted)
            continue;
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            continue; // cannot be opened under any name Qt makes of it
        entries.append({name, isFolder, link});
    }
    ::closedir(dir);
#endif
    if (ok)
        *ok = true;
    return entries;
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
#ifdef Q_OS_WIN
    // The file system itself ignores letter case here: ask it for the name as it is stored. A name with
    // a wildcard character cannot exist on Windows.
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        WIN32_FIND_DATAW entry;
        HANDLE find = ::FindFirstFileExW(native(exact).c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, 0);
        if (find != INVALID_HANDLE_VALUE) {
            ::FindClose(find);
            return joinPath(folder, QString::fromWCharArray(entry.cFileName));
        }
    }
#endif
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

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

std::optional<QString> linkText(const QString &path)
{
#ifdef Q_OS_UNIX
    QByteArray text(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = ::readlink(native(path).constData(), text.data(), size_t(text.size()));
        if (size < 0)
            return std::nullopt;
        if (size < text.size())
            return QFile::decodeName(text.left(size));
        text.resize(text.size() * 2); // cut off: a longer link
    }
#else
    // The link's own data: a junction always holds an absolute path, a symbolic link either kind.
    HANDLE handle = ::CreateFileW(
        native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    const bool read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                        DWORD(buffer.size()), &size, nullptr);
    ::CloseHandle(handle);
    // The layout of the reparse data (REPARSE_DATA_BUFFER, which only the driver kit declares).
    struct Header
    {
        ULONG tag;
        USHORT dataLength;
        USHORT reserved;
        USHORT substituteOffset;
        USHORT substituteLength;
        USHORT printOffset;
        USHORT printLength;
    };
    constexpr ULONG kRelative = 1; // SYMLINK_FLAG_RELATIVE
    if (!read || size < sizeof(Header))
        return std::nullopt;
    Header header;
    std::memcpy(&header, buffer.data(), sizeof(header));
    qsizetype names = sizeof(Header);
    bool relative = false;
    if (header.tag == IO_REPARSE_TAG_SYMLINK) {
        ULONG flags = 0;
        if (size < sizeof(Header) + sizeof(flags))
            return std::nullopt;
        std::memcpy(&flags, buffer.data() + sizeof(Header), sizeof(flags));
        relative = flags & kRelative;
        names += sizeof(flags);
    } else if (header.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return std::nullopt;
    }
    // The print name is the path as the user wrote it; some tools leave it empty, and the substitute name
    // is then the path in the "\??\" form.
    const bool print = header.printLength > 0;
    const qsizetype offset = names + (print ? header.printOffset : header.substituteOffset);
    const qsizetype length = print ? header.printLength : header.substituteLength;
    if (offset + length > qsizetype(size))
        return std::nullopt;
    QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(buffer.data() + offset),
                                           length / qsizetype(sizeof(wchar_t)));
    if (!relative && text.startsWith(QLatin1String("\\??\\"))) {
        text = text.mid(4);
        if (text.startsWith(QLatin1String("UNC\\")))
            text = QStringLiteral("\\\\") + text.mid(4); // a network path, \\server\share
    }
    return QDir::fromNativeSeparators(text);
#endif
}

QString linkTarget(const QString &path)
{
    // Qt finds the target of an absolute path right.
    return QFileInfo(QFileInfo(path).absoluteFilePath()).symLinkTarget();
}

QString realPath(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool leadsOutOf(const QString &path, const QString &folder)
{
    if (!isLink(path))
        return false;
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return true; // a broken link
    const QString inside = withTrailingSeparator(QFileInfo(folder).canonicalFilePath());
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif
    return inside.size() <= 1 || !target.startsWith(inside, pathCase);
}

bool isReadOnly(const QString &path)
{
    // A link in an add-on's folder may lead anywhere on the disk: never written through.
    // The permission bits, not access(2): root may write anything, but a file its owner marked read-only
    // stays read-only for this program, as the read-only attribute does on Windows. On Windows Qt reports
    // that attribute through the same bit.
#ifdef Q_OS_UNIX
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return false; // nothing there
    return S_ISLNK(st.st_mode) || !(st.st_mode & S_IWUSR);
#else
    if (isLink(path))
        return true;
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
#endif
}

FileResult checkCreatable(const QString &folder)
{
    const QString what = QStringLiteral("Cannot create files in the folder %1").arg(displayPath(folder));
#ifdef Q_OS_UNIX
    // The system's own answer for this user: the folder's permissions (which root passes) and a drive
    // mounted read-only.
    if (::faccessat(AT_FDCWD, native(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return kDone;
    return failedWith(sentence(what, reason(errno)));
#else
    // Opening the folder for adding files is checked against its access rights, and nothing is added.
    const HANDLE handle = ::CreateFileW(native(folder).c_str(), FILE_ADD_FILE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failedWith(sentence(what, reason(::GetLastError())));
    ::CloseHandle(handle);
    return kDone;
#endif
}

FileResult createFolder(const QString &path)
{
    const QString what = QStringLiteral("Cannot create the folder %1").arg(displayPath(path));
    if (injectedFault(FaultPoint::CreateFolder, path))
        return failedWith(sentence(what, kInjected));
#ifdef Q_OS_UNIX
    if (::mkdir(native(path).constData(), 0777) == 0)
        return kDone;
    return failedWith(sentence(what, reason(errno)));
#else
    if (::CreateDirectoryW(native(path).c_str(), nullptr))
        return kDone;
    return failedWith(sentence(what, reason(::GetLastError())));
#endif
}

#ifdef Q_OS_UNIX
namespace {

// Why this process may not add, rename or remove entries of `folder` (errno); 0 when it may, or when
// there is no such folder (the change then fails for that, not for want of permission).
int entriesLocked(const QString &folder)
{
    if (::access(native(QDir::cleanPath(folder)).constData(), W_OK | X_OK) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

} // namespace
#endif

QString createFolderProblem(const QString &path)
{
    const QString what = QStringLiteral("Cannot create the folder %1").arg(displayPath(path));
    if (injectedFault(FaultPoint::CreateFolder, path))
        return sentence(what, kInjected);
#ifdef Q_OS_UNIX
    if (const int err = entriesLocked(QFileInfo(QDir::cleanPath(path)).path()))
        return sentence(what, reason(err));
#endif
    return {};
}

QString renameProblem(const QString &from, const QString &to)
{
    const QString what = QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to));
    if (injectedFault(FaultPoint::Rename, from))
        return sentence(what, kInjected);
#ifdef Q_OS_UNIX
    const QString fromFolder = QFileInfo(QDir::cleanPath(from)).path();
    const QString toFolder = QFileInfo(QDir::cleanPath(to)).path();
    int err = entriesLocked(fromFolder);
    if (err == 0)
        err = entriesLocked(toFolder);
    // A folder that changes folders gets a new ".." entry: it must be writable itself.
    struct stat st;
    if (err == 0 && QDir::cleanPath(fromFolder) != QDir::cleanPath(toFolder) &&
        ::lstat(native(from).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        ::access(native(from).constData(), W_OK) != 0)
        err = errno;
    if (err != 0)
        return sentence(what, reason(err));
#endif
    return {};
}

FileResult renameNoReplace(const QString &from, const QString &to)
{
    if (injectedFault(FaultPoint::Rename, from))
        return failedWith(sentence(
            QStringLiteral("Cannot rename %1 to %2").arg(displayPath(from), displayPath(to)), kInjected));
#ifdef Q_OS_WIN
    return renameWindows(from, to);
#else
    return renamePosix(from, to);
#endif
}

FileResult removeFile(const QString &path)
{
    const QString what = QStringLiteral("Cannot delete %1").arg(displayPath(path));
    if (injectedFault(FaultPoint::Remove, path))
        return failedWith(sentence(what, kInjected));
#ifdef Q_OS_WIN
    // A virus scanner or an indexer holds a new file open for a moment; such a lock passes.
    for (int attempt = 0;; ++attempt) {
        if (::DeleteFileW(native(path).c_str()))
            return kDone;
        const DWORD err = ::GetLastError();
        if ((err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) && attempt < 20) {
            ::Sleep(50);
            continue;
        }
        return failedWith(sentence(what, reason(err)));
    }
#else
    QFile file(path);
    if (file.remove())
        return kDone;
    return failedWith(sentence(what, file.errorString()));
#endif
}

namespace {

QString cannotRead(const QString &path, const QString &why)
{
    return sentence(QStringLiteral("Cannot read %1").arg(displayPath(path)), why);
}

} // namespace

#ifdef Q_OS_UNIX
namespace {

// Reads an open file to its end: sized by its fstat `st`, then read until the system says there is no
// more (a file that grows meanwhile is read whole). 0 when done, else errno.
int readOpenFile(int fd, QByteArray &content, const struct stat &st)
{
    content.resize(qsizetype(st.st_size) + 1); // room for one byte more: finding the end needs no growing
    qsizetype have = 0;
    for (;;) {
        if (have == content.size())
            content.resize(have + std::max<qsizetype>(4096, have / 2));
        const ssize_t got = ::read(fd, content.data() + have, size_t(content.size() - have));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        have += got;
    }
    content.resize(have);
    return 0;
}

// One open, the reads, one close. O_NONBLOCK: a pipe under the name must not hang the program.
std::optional<QByteArray> readPosix(const QString &path, FileIdentity *identity, bool onlyIfPresent)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (onlyIfPresent && (err == ENOENT || err == ENOTDIR || err == ELOOP))
            return std::nullopt;
        if (injectedFault(FaultPoint::Read, path))
            throw FileError(cannotRead(path, kInjected));
        throw FileError(cannotRead(path, reason(err)));
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // One fstat: the kind, the size and the identity of the very file that is read.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw FileError(cannotRead(path, reason(errno)));
    if (onlyIfPresent && !S_ISREG(st.st_mode))
        return std::nullopt; // a folder, a device or a pipe: not a file
    if (injectedFault(FaultPoint::Read, path))
        throw FileError(cannotRead(path, kInjected));
    QByteArray content;
    if (const int err = readOpenFile(fd, content, st); err != 0)
        throw FileError(cannotRead(path, reason(err)));
    if (identity)
        *identity = identityOf(st); // the file that was read, even if its name has gone to another since
    return content;
}

} // namespace
#endif

#ifdef Q_OS_WIN
namespace {

// One open, the reads, one close; the size and the identity come from the open handle. Every other
// program may read, write, rename and delete the file meanwhile, so that the simulator is never kept
// from a file of its own.
std::optional<QByteArray> readWindows(const QString &path, FileIdentity *identity, bool onlyIfPresent)
{
    HANDLE handle = ::CreateFileW(native(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        // A folder refuses to open as a file: not a file either.
        if (onlyIfPresent && (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ||
                              (err == ERROR_ACCESS_DENIED && folderExists(path))))
            return std::nullopt;
        if (injectedFault(FaultPoint::Read, path))
            throw FileError(cannotRead(path, kInjected));
        throw FileError(cannotRead(path, reason(err)));
    }
    struct Closer
    {
        HANDLE handle;
        ~Closer() { ::CloseHandle(handle); }
    } closer{handle};
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info))
        throw FileError(cannotRead(path, reason(::GetLastError())));
    if (injectedFault(FaultPoint::Read, path))
        throw FileError(cannotRead(path, kInjected));
    // Sized by the handle, then read until the system says there is no more.
    QByteArray content;
    content.resize(((qsizetype(info.nFileSizeHigh) << 32) | info.nFileSizeLow) + 1);
    qsizetype have = 0;
    for (;;) {
        if (have == content.size())
            content.resize(have + std::max<qsizetype>(4096, have / 2));
        DWORD got = 0;
        const DWORD want = DWORD(std::min<qsizetype>(content.size() - have, 1 << 30));
        if (!::ReadFile(handle, content.data() + have, want, &got, nullptr))
            throw FileError(cannotRead(path, reason(::GetLastError())));
        if (got == 0)
            break;
        have += got;
    }
    content.resize(have);
    if (identity)
        *identity = identityOf(info); // the file that was read, even if its name has gone to another since
    return content;
}

} // namespace
#endif

QByteArray readFile(const QString &path, FileIdentity *identity)
{
#ifdef Q_OS_UNIX
    return *readPosix(path, identity, false);
#else
    return *readWindows(path, identity, false);
#endif
}

std::optional<QByteArray> readFileIfPresent(const QString &path, FileIdentity *identity)
{
#ifdef Q_OS_UNIX
    return readPosix(path, identity, true);
#else
    return readWindows(path, identity, true);
#endif
}

std::optional<QByteArray> readFileIn(const QString &folder, const QString &name, QString *path,
                                     FileIdentity *identity)
{
#ifdef Q_OS_UNIX
    // Nearly always the exact name is there: one open answers. Only when it is not is the folder listed.
    const QString exact = joinPath(folder, name);
    if (std::optional<QByteArray> content = readFileIfPresent(exact, identity)) {
        *path = exact;
        return content;
    }
    *path = resolveName(folder, name);
    if (*path == exact)
        return std::nullopt;
    return readFileIfPresent(*path, identity);
#else
    // The file system ignores letter case itself. One query gives the name as it is stored and whether it
    // is a file at all; nothing found means nothing of that name in any case.
    *path = joinPath(folder, name);
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return std::nullopt; // no such name can exist on Windows
    WIN32_FIND_DATAW entry;
    HANDLE find =
        ::FindFirstFileExW(native(*path).c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    ::FindClose(find);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::nullopt;
    *path = joinPath(folder, QString::fromWCharArray(entry.cFileName));
    return readFileIfPresent(*path, identity);
#endif
}

FileIdentity fileIdentity(const QString &path)
{
#if defined(Q_OS_UNIX)
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 ? identityOf(st) : FileIdentity{};
#elif defined(Q_OS_WIN)
    // Asking for the attributes alone conflicts with no other program's sharing mode.
    HANDLE handle = ::CreateFileW(
        native(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    const FileIdentity identity = identityOf(handle);
    ::CloseHandle(handle);
    return identity;
#endif
}

void checkReplaceable(const QString &path)
{
#ifdef Q_OS_WIN
    // Replacing a file, and deleting a second name of it, both need delete access; a program that opened
    // the file without sharing it refuses that to everyone until it closes the file.
    HANDLE handle = ::CreateFileW(
        native(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return;
    }
    const DWORD err = ::GetLastError();
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION)
        throw FileError(
            sentence(QStringLiteral("%1 was not changed: another program has it open").arg(displayPath(path)),
                     QStringLiteral("close it there and try again")));
#else
    // POSIX replaces a file by name whoever holds it open.
    Q_UNUSED(path);
#endif
}

QString changedMeanwhileText(const QString &path)
{
    return QStringLiteral("%1 was changed by another program after Hangarix read it. Hangarix saved "
                          "nothing and left that program's version in place; open the aircraft again to "
                          "make the change.")
        .arg(displayPath(path));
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

bool copyFileNoReplace(const QString &source, const QString &destination)
{
    const QByteArray content = readFile(source);
    const QString what =
        QStringLiteral("Cannot copy %1 to %2").arg(displayPath(source), displayPath(destination));
    QFile temp;
    if (!openFreshFile(temp, destination, "copy"))
        throw FileError(sentence(what, temp.errorString()));
    struct Discard
    {
        QFile &file;
        bool keep = false;
        ~Discard()
        {
            if (!keep)
                discard(file);
        }
    } guard{temp};

    QString why;
    if (injectedFault(FaultPoint::StageWrite, destination))
        why = kInjected;
    else if (temp.write(content) != content.size())
        why = temp.errorString();
    if (why.isEmpty())
        why = syncToDisk(temp);
    if (why.isEmpty()) {
        temp.close();
        if (temp.error() != QFileDevice::NoError)
            why = temp.errorString();
    }
#ifdef Q_OS_WIN
    // The temporary file was hidden while it was half made.
    if (why.isEmpty() && !::SetFileAttributesW(native(temp.fileName()).c_str(), FILE_ATTRIBUTE_ARCHIVE))
        why = reason(::GetLastError());
#endif
    if (!why.isEmpty())
        throw FileError(sentence(what, why));

    const FileResult renamed = renameNoReplace(temp.fileName(), destination);
    switch (renamed.kind) {
    case FileResult::Done:
        guard.keep = true;
#ifdef Q_OS_UNIX
        syncFolder(QFileInfo(destination).path());
#endif
        return true;
    case FileResult::TargetExists:
        return false;
    case FileResult::Failed:
        break;
    }
    throw FileError(renamed.error);
}

KeepResult keepVersion(const QString &file, const QString &keepAs)
{
    const QString what =
        QStringLiteral("Cannot keep a copy of %1 as %2").arg(displayPath(file), displayPath(keepAs));
    if (injectedFault(FaultPoint::KeepVersion, file))
        throw FileError(sentence(what, kInjected));
    // A second name for the same file: no moment without aircraft.cfg, and the time is the file's own.
    if (injectedFault(FaultPoint::NoHardLinks, file))
        return keepByCopy(file, keepAs);
#ifdef Q_OS_WIN
    if (::CreateHardLinkW(native(keepAs).c_str(), native(file).c_str(), nullptr))
        return KeepResult::Kept;
    const DWORD err = ::GetLastError();
    if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
        return KeepResult::TargetExists;
    if (!noHardLinkHere(err))
        throw FileError(sentence(what, reason(err)));
#else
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

QString readOnlyReason(const QString &path)
{
    return isLink(path) ? QStringLiteral("the file is a link to another file, which Hangarix does not write "
                                         "through")
                        : QStringLiteral("the file is read-only");
}

QString setAside(const QString &path)
{
    for (int attempt = 0;; ++attempt) {
        const QString aside = freshName(path, "old");
        const FileResult renamed = renameNoReplace(path, aside);
        switch (renamed.kind) {
        case FileResult::Done:
            return aside;
        case FileResult::TargetExists:
            if (attempt < 100)
                continue;
            break;
        case FileResult::Failed:
            break;
        }
        throw FileError(renamed.error.isEmpty()
                            ? QStringLiteral("Cannot set %1 aside.").arg(displayPath(path))
                            : renamed.error);
    }
}

void removeLeftovers(const QString &folder)
{
#ifdef Q_OS_UNIX
    // The names alone tell the leftovers: no entry is asked for more than its name and kind.
    const QByteArray path = native(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return;
    QStringList leftovers;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isFreshName(entry->d_name))
            continue;
        struct stat st;
        if (entry->d_type == DT_DIR ||
            (entry->d_type == DT_UNKNOWN && ::lstat((path + '/' + entry->d_name).constData(), &st) == 0 &&
             S_ISDIR(st.st_mode)))
            continue;
        leftovers.append(joinPath(folder, QFile::decodeName(entry->d_name)));
    }
    ::closedir(dir);
    for (const QString &name : std::as_const(leftovers)) {
        QFile leftover(name);
        discard(leftover);
    }
#else
    // The names are compared here, not through the iterator's name filters: those crashed the Windows
    // build when the fleet scan ran this on several threads at once.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (!isFreshName(it.fileName().toUtf8()))
            continue;
        QFile leftover(it.filePath());
        discard(leftover);
    }
#endif
}

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(std::make_unique<QFile>()) {}

StagedFile::~StagedFile()
{
    if (!m_committed)
        discard(*m_file);
}

void StagedFile::open()
{
    if (m_file->isOpen())
        return;
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
#ifdef Q_OS_UNIX
    // One look at the target: a link or a read-only file is refused, and the permissions are kept to hand
    // on to the new file.
    struct stat target;
    if (::lstat(native(m_path).constData(), &target) == 0) {
        if (S_ISLNK(target.st_mode) || !(target.st_mode & S_IWUSR))
            throw FileError(sentence(what, readOnlyReason(m_path)));
        m_targetMode = unsigned(target.st_mode & 0777);
    }
#else
    if (isReadOnly(m_path))
        throw FileError(sentence(what, readOnlyReason(m_path)));
#endif
    if (!openFreshFile(*m_file, m_path, "stage"))
        throw FileError(sentence(what, m_file->errorString()));
}

void StagedFile::write(const QByteArray &content)
{
    open();
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
    QString why;
    if (injectedFault(FaultPoint::StageWrite, m_path))
        why = kInjected;
    else if (m_file->write(content) != content.size())
        why = m_file->errorString();
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(sentence(what, why));
    }
}

// Everything a replace needs but the replace itself: the staged file takes the target's attributes and
// permissions, reaches the disk (unless the caller makes many reach it together) and is closed. Empty
// when done, else the reason; the staged file is then still there for discard().
QString StagedFile::prepare(bool sync)
{
    open();
    QString why;
#ifdef Q_OS_UNIX
    // The permissions go on the staged file before its sync, so that they reach the disk with its content.
    // Whether the target became read-only or a link meanwhile is asked right before the replace.
    if (injectedFault(FaultPoint::Commit, m_path))
        why = kInjected;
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
#else
    Q_UNUSED(sync); // Windows has no pass that flushes many files at once for a plain user
    if (injectedFault(FaultPoint::Commit, m_path))
        why = kInjected;
    else if (isReadOnly(m_path))
        why = readOnlyReason(m_path);
    else
        why = inheritAttributes(*m_file, m_path);
    if (why.isEmpty())
        why = syncToDisk(*m_file);
    if (why.isEmpty()) {
        m_file->close();
        const QFileInfo target(m_path);
        if (target.exists() && !m_file->setPermissions(target.permissions()))
            why = m_file->errorString();
    }
#endif
    return why;
}

// The staged file, on the disk and closed, takes the target's place in one step. Empty when done, else
// the whole message for the user.
QString StagedFile::replace()
{
    // The last look before the replace: another program's save since the read is never overwritten.
#ifdef Q_OS_UNIX
    // The same look tells whether the target has become read-only or a link since open().
    struct stat target;
    const bool targetThere = ::lstat(native(m_path).constData(), &target) == 0;
    if (m_expected && (targetThere ? identityOf(target) : FileIdentity{}) != *m_expected)
        return changedMeanwhileText(m_path);
    if (targetThere && (S_ISLNK(target.st_mode) || !(target.st_mode & S_IWUSR)))
        return sentence(QStringLiteral("Cannot save %1").arg(displayPath(m_path)), readOnlyReason(m_path));
#else
    if (m_expected && fileIdentity(m_path) != *m_expected)
        return changedMeanwhileText(m_path);
#endif
#ifdef Q_OS_WIN
    // A file that another program is reading (another Hangarix's scan, a virus scanner, the simulator) cannot
    // be replaced while it is open: such a reader lets go within moments, so the replace is tried again for
    // up to a second. A read-only target is refused at once.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(native(m_file->fileName()).c_str(), native(m_path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            break;
        const DWORD err = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(native(m_path).c_str());
        const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        if ((err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) &&
            !readOnly && attempt < 20) {
            ::Sleep(50);
            continue;
        }
        return sentence(QStringLiteral("Cannot save %1").arg(displayPath(m_path)), reason(err));
    }
#else
    if (::rename(native(m_file->fileName()).constData(), native(m_path).constData()) != 0)
        return sentence(QStringLiteral("Cannot save %1").arg(displayPath(m_path)), reason(errno));
#endif
    m_committed = true;
    return {};
}

// The staged content reaches the disk, takes the target's permissions and replaces the target in one
// step: a reader sees the old file or the new one, never a part.
void StagedFile::commit()
{
    QString why = prepare(true);
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(sentence(QStringLiteral("Cannot save %1").arg(displayPath(m_path)), why));
    }
    why = replace();
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(why);
    }
#ifdef Q_OS_UNIX
    syncFolder(QFileInfo(m_path).path());
#endif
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
        why = kInjected;
#else
    const QString why = prepare(true); // no pass that flushes a whole file system here
#endif
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(sentence(QStringLiteral("Cannot save %1").arg(displayPath(m_path)), why));
    }
}

QStringList commitStaged(const std::vector<StagedFile *> &files)
{
    QStringList problems(qsizetype(files.size()));
    const auto fail = [&](size_t i, const QString &why) {
        problems[qsizetype(i)] = why;
        discard(*files[i]->m_file); // the target keeps its old content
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
                fail(i, sentence(QStringLiteral("Cannot save %1").arg(displayPath(files[i]->m_path)), why));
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
#elif defined(Q_OS_UNIX)
    for (size_t i = 0; i < files.size(); ++i) {
        if (problems.at(qsizetype(i)).isEmpty())
            syncFolder(QFileInfo(files[i]->m_path).path());
    }
#endif
    return problems;
}

void setFaultHook(FaultHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

std::optional<QString> injectedFailure(FaultPoint point, const QString &path)
{
    if (injectedFault(point, path))
        return kInjected;
    return std::nullopt;
}

} // namespace hx::fs
