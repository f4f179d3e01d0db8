// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

// The file layer every subsystem goes through. Paths use '/' inside the program; displayPath() turns
// them into what the user expects to read on the platform. Every failure is either a result the caller
// must look at or a FileError carrying the message for the user; nothing fails silently.
namespace hx::fs {

// Joins a folder and a name with exactly one separator between them.
QString joinPath(const QString &folder, const QString &name);
// A folder path that ends with '/' (an empty text gives "/", as the simulator's platform takes "\" for
// the root of the current drive).
QString withTrailingSeparator(const QString &folder);
// The path as the user reads it (native separators).
QString displayPath(const QString &path);

// The entries of a folder, files and folders alike, without "." and "..", without hidden entries and
// without system entries, in the order the file system lists them. Hidden or system means: on Windows
// the entry's attribute; on POSIX a name starting with ".", a socket or a device, and under Linux also
// the hidden or system attribute that Wine keeps beside the entry.
// *ok is false (and the list empty) when the folder cannot be listed.
// Names that this system cannot turn into text (on Linux, bytes that are not UTF-8, as a zip made on
// Windows leaves them) cannot be opened under any name Qt makes of them: they are left out, and listed in
// *unreadable (as Qt shows them, with U+FFFD) when it is given.
QStringList listEntries(const QString &folder, bool *ok = nullptr, QStringList *unreadable = nullptr);

// One entry of a folder with its kind, as one listing gives it without asking for each entry again.
struct FolderEntry
{
    QString name;
    bool folder = false; // a folder, or a link that leads to one
    bool link = false;   // a symbolic link (a junction or a link on Windows)
};
// Every file and folder of a folder as the simulator's platform sees them: hidden and system entries
// included, without "." and "..", the program's own leftovers, broken links and names this system
// cannot turn into text. In the file system's order; *ok is false (and the list empty) when the folder
// cannot be listed. For passes that look up many names in one folder.
QList<FolderEntry> listFolder(const QString &folder, bool *ok = nullptr);
// The entry of a listing named `name` and of that kind (a folder, or anything else): that very name when
// it is there, else the first in listing order that differs from it only in letter case, as the
// simulator's platform finds it. Nothing when there is none.
const FolderEntry *findEntry(const QList<FolderEntry> &entries, const QString &name, bool folder);

// Every entry of a folder, hidden and system ones included (backups keep their attributes, and a hidden
// backup is still a backup), in the file system's order.
QStringList listAllEntries(const QString &folder);

bool fileExists(const QString &path);   // a file; a folder of that name does not count
bool folderExists(const QString &path); // a folder
bool exists(const QString &path);       // anything of that name

// The path of `name` inside `folder`, spelt as the entry is stored: the exact name when an entry of that
// name exists, else the first entry in listing order whose name equals it without regard to letter case
// (Wine installations have "Aircraft" and "Aircraft.cfg"), else folder/name as asked.
QString resolveName(const QString &folder, const QString &name);

// A symbolic link (a junction or a link on Windows).
bool isLink(const QString &path);
// The text a link holds, as written in it: a relative one leads from the folder that holds the link, so it
// leads elsewhere once the link is moved. Nothing when `path` is no link or the link cannot be read.
std::optional<QString> linkText(const QString &path);
// Where a link leads, as an absolute path (which need not exist); empty when `path` is no link. Right for a
// relative `path` too, which QFileInfo::symLinkTarget() is not: it takes a relative link to a folder from
// the working folder's copy of the link's path.
QString linkTarget(const QString &path);
// The absolute path of what `path` names, every link along it followed and "." and ".." taken as the
// system takes them (after the link before them); empty when it leads to nothing.
QString realPath(const QString &path);
// Whether `path` is a link (or leads through links) to something outside `folder`, or to nothing: such a
// file is not read by passes that only look (a link in an add-on's folder may lead anywhere on the disk).
// A path that is no link, or whose links stay inside `folder`, gives false.
bool leadsOutOf(const QString &path, const QString &folder);

// The read-only attribute: a file whose owner has no write permission. Honoured for every user,
// root included, as the simulator's platform refuses to write such a file even for administrators.
// A file that is itself a link counts as read-only: it is never written through, never moved.
bool isReadOnly(const QString &path);
// Why a read-only file is: the attribute, or a link.
QString readOnlyReason(const QString &path);

// Deletes the temporary files that an interrupted save left in `folder`: only the program's own fresh names
// (".hangarix-", a kind, "-" and 16 hex digits), which listings never show. A temporary file is a live
// write's until that write ends: only a caller that holds the writer lock of these files may call this.
void removeLeftovers(const QString &folder);

// Takes `path` out of the way for a while: renames it to a fresh name of the program's own beside it (a
// leftover name, which listings never show and removeLeftovers() deletes) and answers that name. Throws
// FileError when it cannot be renamed.
QString setAside(const QString &path);

// How a file-layer call that answers instead of throwing ended: for callers that go on after a failure,
// or must tell a name in the way from other failures.
struct [[nodiscard]] FileResult
{
    enum Kind
    {
        Done,
        TargetExists, // only renameNoReplace() answers this
        Failed
    };
    Kind kind = Done;
    QString error; // the user's message, when Failed
    bool isDone() const { return kind == Done; }
};

// Whether this user may create files in `folder`, as every save does (its new content is staged there,
// and the backup ring keeps the old version there): Failed, with the reason, when the folder's rights or
// a read-only drive refuse it. Asks the system without creating anything, so a dry run can ask too.
FileResult checkCreatable(const QString &folder);

// Creates one folder level; Failed when it cannot be made.
FileResult createFolder(const QString &path);
// What createFolder(path) would fail with for want of permission (the folder above not writable for this
// process, or on a read-only file system), in its words; empty when nothing says so. Looks only, for a
// plan that must fail where the change fails. On Windows, where permissions are not looked at, empty.
QString createFolderProblem(const QString &path);

// Renames a file or a folder within its volume and never replaces anything: a target name that exists
// (file, empty folder or full folder) gives TargetExists.
FileResult renameNoReplace(const QString &from, const QString &to);
// What renameNoReplace(from, to) would fail with for want of permission (either folder not writable for
// this process, a folder that moves to another folder not writable itself, a read-only file system), in
// its words; empty when nothing says so. Looks only, as createFolderProblem() does.
QString renameProblem(const QString &from, const QString &to);

// Deletes a file; Failed when it cannot be deleted.
FileResult removeFile(const QString &path);

// What tells one version of a file from the next: the file itself (device and inode; on Windows the
// volume and the file index), its size and its last write time. A program that saves by writing a new
// file and renaming it over the old one changes the first; one that writes in place changes the others.
struct FileIdentity
{
    bool present = false; // false: nothing of that name
    quint64 device = 0;
    quint64 file = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds on POSIX, 100-nanosecond ticks on Windows
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
// The identity of what stands under `path` now (a link itself, not what it leads to).
FileIdentity fileIdentity(const QString &path);

// Reads a whole file; throws FileError naming the file when it cannot be read. With `identity`, also
// the identity of the very file that was read.
QByteArray readFile(const QString &path, FileIdentity *identity = nullptr);
// The same without a look beforehand, for passes over many files: nothing when no file stands under
// `path` (no entry, a folder, a broken link, anything but a file); throws as readFile() does when there
// is one that cannot be read.
std::optional<QByteArray> readFileIfPresent(const QString &path, FileIdentity *identity = nullptr);
// The file `name` inside `folder`, its name resolved as resolveName() resolves it, read as
// readFileIfPresent() reads it; *path gets the path it was read under (or would have been). The exact
// name is tried first, so the folder is listed only when that name is not there.
std::optional<QByteArray> readFileIn(const QString &folder, const QString &name, QString *path,
                                     FileIdentity *identity = nullptr);

// Throws FileError when another program holds `path` open in a way that forbids replacing it (on
// Windows, a file opened without sharing delete access); a file that is free, or absent, passes.
// A save asks before it changes anything, so that it never has to undo a step the lock would block.
void checkReplaceable(const QString &path);

// Replaces (or creates) a file crash-safely: the content goes into a temporary file in the same folder
// that takes the file's place only when complete. A read-only target is refused. Throws FileError.
void writeFileAtomically(const QString &path, const QByteArray &content);

// Whole-file copy: reads the source whole, then replaces the destination crash-safely (a failed copy
// never leaves a half-written destination in place of a good file). The destination takes the time of
// the copy as its date. Throws FileError naming the file that failed.
void copyFile(const QString &source, const QString &destination);

// Whole-file copy that never replaces anything: the copy is made complete under a temporary name beside
// `destination` and then takes that name only if nothing has it (a hidden file, a broken link, a name in
// other letter case where the file system ignores case). False, with nothing left behind, when the name
// is taken. The destination takes the time of the copy as its date. Throws FileError on any failure.
bool copyFileNoReplace(const QString &source, const QString &destination);

enum class KeepResult
{
    Kept,
    TargetExists
};
// Keeps the current version of `file` under the new name `keepAs` without taking it away from its own
// name even for a moment: a hard link where the file system has them (NTFS, ext4), else a copy that
// keeps the modification time (FAT and exFAT drives, some network shares). Never replaces: an existing
// `keepAs` gives TargetExists. Throws FileError on any other failure.
KeepResult keepVersion(const QString &file, const QString &keepAs);

class StagedFile;
// Puts many staged files in place at once, each as crash-safely as commit() does (the old content or
// the new one, never a part), for a pass that rewrites many files (the prolog line of a first scan): the
// staged contents are made durable together, then each takes its file's place and the renames are made
// durable together; on Linux that is two syncs of the file system instead of two per file. A file that
// cannot be put in place keeps its old content and the others go on. One message per file, in order:
// empty when it was put in place. Each file must have been staged with stage().
QStringList commitStaged(const std::vector<StagedFile *> &files);

// A staged write: content goes to a temporary file beside the target; commit() flushes it to disk and
// puts it in place atomically. Destroyed without commit, the temporary file is removed and the target
// is untouched. A read-only target (or a link) is refused.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // The target must still be the version read earlier when commit() replaces it: a save made by another
    // program meanwhile is refused rather than lost.
    void expectUnchanged(const FileIdentity &identity) { m_expected = identity; }

    void write(const QByteArray &content); // throws FileError
    // Everything commit() does before the replace, for commitStaged(): the staged file takes the target's
    // attributes and is closed; on Linux its sync waits for commitStaged(), elsewhere it is done here.
    // Throws FileError; the target keeps its old content.
    void stage();
    // Throws FileError; the target then keeps its old content. The new file keeps the Windows attributes
    // of the one it replaces (hidden, system, archive; under Wine, where Wine keeps them beside the file).
    void commit();

private:
    friend QStringList commitStaged(const std::vector<StagedFile *> &files);
    void open();
    QString prepare(bool sync);
    QString replace();

    QString m_path;
    std::unique_ptr<QFile> m_file;
    std::optional<FileIdentity> m_expected;
    std::optional<unsigned> m_targetMode; // the target's permission bits as open() found them (Unix)
    bool m_committed = false;
};

// The refusal of a save whose file another program changed since it was read.
QString changedMeanwhileText(const QString &path);

// Test seam: lets a test make a chosen operation fail as a full disk or a locked file would.
enum class FaultPoint
{
    StageWrite,
    Commit,
    KeepVersion,
    Rename,
    Remove,
    Sync,         // flushing a new file to the disk before it takes a user file's place
    NoHardLinks,  // not a failure: keepVersion() finds no hard links, as on a FAT drive, and copies
    CreateFolder, // making a folder level
    Read,         // reading a whole file
    Lock          // making the writer lock's file (WriterLock)
};
using FaultHook = std::function<bool(FaultPoint point, const QString &path)>;
// Installs the hook (an empty function removes it). When it answers true the operation fails. The hook
// may be called from several threads at once (the fleet scan reads aircraft in parallel).
void setFaultHook(FaultHook hook);
// For the program's own file operations outside this layer (the writer lock): the reason the hook makes
// this one fail with; nothing when it does not.
std::optional<QString> injectedFailure(FaultPoint point, const QString &path);

} // namespace hx::fs
