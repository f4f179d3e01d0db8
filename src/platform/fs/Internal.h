// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the file layer's own files share and nobody else calls.

#include "platform/fs/FaultHook.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

class QFile;

namespace hx::fs {

// Whether the installed fault hook makes this operation fail, and the reason it then gives.
bool injectedFault(FaultPoint point, const QString &path);
QString injectedText();

// "what: reason." as every message of the file layer reads.
QString sentence(const QString &what, const QString &reason);

// The names of the program's own temporary files: a copy being kept, a write being staged, a backup being
// set aside. A kill can leave one behind; the next save in that folder removes it (removeLeftovers()).
// Listings never show them.
inline constexpr QLatin1String kLeftoverPrefix(".hangarix-");
// Whether `name` is one freshName() makes: the prefix, a kind, "-" and 16 hex digits. Other names with the
// prefix are no temporary files (the first scan's marker).
bool isFreshName(QByteArrayView name);
// A fresh leftover name of that kind beside `besides`.
QString freshName(const QString &besides, const char *kind);
// A file of a fresh name beside `besides`, created so that nothing of that name is replaced. The dot
// name (and on Windows the hidden attribute) keeps it out of listings while it exists.
bool openFreshFile(QFile &file, const QString &besides, const char *kind);
// Deletes a temporary file of the program's own; a read-only one too (Windows refuses to delete those).
void discard(QFile &file);

// Makes what was written to `file` survive a power cut before it takes a user file's place: without it
// the rename may reach the disk before the content does. Empty when done, else the reason.
QString syncToDisk(QFile &file);
// A rename is durable once the folder that holds the name is on disk too (where the system asks for it).
void syncFolder(const QString &folder);

// Hides a file of the program's own while it is half made (Windows; elsewhere its dot name does).
void hideWhileMade(const QString &path);
// Undoes hideWhileMade() on a finished copy, marking it changed as Windows' own writes do. Empty when
// done, else the reason.
QString showFinished(QFile &file);
// Gives the staged file `staged` (still open) the attributes of `target`; empty when done, else the
// reason. Under Wine on Linux the attributes live in an extended attribute beside the file.
QString inheritAttributes(QFile &staged, const QString &target);

// A second name for the same file, as the platform makes one.
struct HardLink
{
    enum Kind
    {
        Made,
        Taken,   // `keepAs` exists
        NoLinks, // the file system has none, or the name would leave the volume: a copy does the job
        Failed
    };
    Kind kind = Made;
    QString reason; // when Failed
};
HardLink makeHardLink(const QString &file, const QString &keepAs);

} // namespace hx::fs

namespace hx::fs {

// The name of the entry `name` of `folder` as the folder stores it, where the file system itself ignores
// letter case (Windows); empty where there is none of that name, and always where the file system tells case
// apart (POSIX: the caller lists the folder).
QString storedNameIgnoringCase(const QString &folder, const QString &name);

} // namespace hx::fs

namespace hx::fs {

// How the file system compares whole paths: without regard to letter case on Windows, with it on POSIX.
extern const Qt::CaseSensitivity kPathCase;

} // namespace hx::fs

#include "platform/fs/Identity.h"

#include <QByteArray>

#include <optional>

namespace hx::fs {

QString cannotRead(const QString &path, const QString &why);
// One open, the reads, one close, as the platform does them; with `onlyIfPresent`, nothing when no file
// stands under `path`. Throws FileError.
std::optional<QByteArray> readWhole(const QString &path, FileIdentity *identity, bool onlyIfPresent);

} // namespace hx::fs

#include "platform/Outcome.h"

namespace hx::fs {

// "Cannot rename from to to: why."
QString cannotRename(const QString &from, const QString &to, const QString &why);
// The refusal of a rename, a copy or a kept version whose target name is taken; `what` opens the message.
Outcome nameTaken(const QString &what);
// nameTaken() of a rename.
Outcome renameTaken(const QString &from, const QString &to);
// renameNoReplace() as the platform does it, past the fault hook.
Outcome renameBySystem(const QString &from, const QString &to);

} // namespace hx::fs

namespace hx::fs {

QString cannotCreateFolder(const QString &path, const QString &why);
// createFolder() and removeFile() as the platform does them, past the fault hook: empty when done, else
// the system's reason.
QString createFolderBySystem(const QString &path);
QString removeFileBySystem(const QString &path);

} // namespace hx::fs

namespace hx::fs {

// The platform's answers to the questions of Permissions.h: empty when nothing says no, else the reason.
QString creatableBySystem(const QString &folder);
QString folderCreatableBySystem(const QString &path);
QString renamableBySystem(const QString &from, const QString &to);

} // namespace hx::fs

namespace hx::fs {

// "Cannot save path: why."
QString cannotSave(const QString &path, const QString &why);

} // namespace hx::fs
