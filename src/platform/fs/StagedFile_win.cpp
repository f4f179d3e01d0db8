// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/StagedFile.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"
#include "platform/fs/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace hx::fs {

void StagedFile::open()
{
    if (m_file->isOpen())
        return;
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
    if (isReadOnly(m_path))
        throw FileError(sentence(what, readOnlyReason(m_path)));
    if (!openFreshFile(*m_file, m_path, "stage"))
        throw FileError(sentence(what, m_file->errorString()));
}

// Everything a replace needs but the replace itself: the staged file takes the target's attributes and
// permissions, reaches the disk and is closed. Empty when done, else the reason; the staged file is then
// still there for discard(). Windows has no pass that flushes many files at once for a plain user.
QString StagedFile::prepare(bool)
{
    open();
    QString why;
    if (injectedFault(FaultPoint::Commit, m_path))
        why = injectedText();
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
    return why;
}

// The staged file, on the disk and closed, takes the target's place in one step. Empty when done, else
// the whole message for the user.
QString StagedFile::replace()
{
    // The last look before the replace: another program's save since the read is never overwritten.
    if (m_expected && fileIdentity(m_path) != *m_expected)
        return changedMeanwhileText(m_path);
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
        return cannotSave(m_path, reason(err));
    }
    m_committed = true;
    return {};
}

void StagedFile::stage()
{
    if (const QString why = prepare(true); !why.isEmpty()) {
        discard(*m_file);
        throw FileError(cannotSave(m_path, why));
    }
}

QList<Outcome> commitStaged(const std::vector<StagedFile *> &files)
{
    QList<Outcome> outcomes(qsizetype(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        if (const QString why = files[i]->replace(); !why.isEmpty()) {
            outcomes[qsizetype(i)] = Outcome::failed(why);
            files[i]->discardStaged(); // the target keeps its old content
        }
    }
    return outcomes;
}

void checkReplaceable(const QString &path)
{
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
}

QString syncToDisk(QFile &file)
{
    if (injectedFault(FaultPoint::Sync, file.fileName()))
        return injectedText();
    if (!file.flush())
        return file.errorString();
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
    return {};
}

void syncFolder(const QString &)
{
    // MOVEFILE_WRITE_THROUGH has made the rename durable.
}

} // namespace hx::fs
