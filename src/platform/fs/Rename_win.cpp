// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"
#include "platform/fs/Native_win.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace hx::fs {

namespace {

bool noHardLinkHere(DWORD err)
{
    return err == ERROR_INVALID_FUNCTION || err == ERROR_NOT_SUPPORTED || err == ERROR_NOT_SAME_DEVICE ||
           err == ERROR_TOO_MANY_LINKS || err == ERROR_ACCESS_DENIED || err == ERROR_CALL_NOT_IMPLEMENTED;
}

// A change of letter case alone names the same entry. Windows renames it in place; Wine reports success
// and keeps the old spelling. There the entry goes through a visible name of its own (the new name and a
// "~" and a number), so that an interruption leaves it where the user finds it.
Outcome renameCaseOnly(const QString &from, const QString &to)
{
    const QString wanted = QFileInfo(to).fileName();
    if (storedName(to) == wanted)
        return Outcome::done();
    const QString step =
        joinPath(QFileInfo(to).path(),
                 wanted + QStringLiteral("~%1").arg(QRandomGenerator::global()->bounded(1u << 30)));
    const auto failed = [&](DWORD err) { return Outcome::failed(cannotRename(from, to, reason(err))); };
    if (!::MoveFileExW(native(from).c_str(), native(step).c_str(), 0))
        return failed(::GetLastError());
    if (::MoveFileExW(native(step).c_str(), native(to).c_str(), 0))
        return Outcome::done();
    const DWORD err = ::GetLastError();
    ::MoveFileExW(native(step).c_str(), native(from).c_str(), 0);
    return failed(err);
}

} // namespace

// MoveFileEx without MOVEFILE_REPLACE_EXISTING refuses a taken name in the same step, for files and
// folders alike.
Outcome renameBySystem(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    const bool caseOnly =
        source.fileName() != target.fileName() &&
        source.fileName().compare(target.fileName(), Qt::CaseInsensitive) == 0 &&
        QDir::cleanPath(source.path()).compare(QDir::cleanPath(target.path()), Qt::CaseInsensitive) == 0;
    if (::MoveFileExW(native(from).c_str(), native(to).c_str(), 0))
        return caseOnly ? renameCaseOnly(from, to) : Outcome::done();
    const DWORD err = ::GetLastError();
    if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
        return renameTaken(from, to);
    return Outcome::failed(cannotRename(from, to, reason(err)));
}

HardLink makeHardLink(const QString &file, const QString &keepAs)
{
    if (::CreateHardLinkW(native(keepAs).c_str(), native(file).c_str(), nullptr))
        return {HardLink::Made, {}};
    const DWORD err = ::GetLastError();
    if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
        return {HardLink::Taken, {}};
    if (noHardLinkHere(err))
        return {HardLink::NoLinks, {}};
    return {HardLink::Failed, reason(err)};
}

} // namespace hx::fs
