// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Attributes.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

#include <QFileInfo>

namespace hx::fs {

// Answers questions about a path through a fresh QFileInfo on each call, keeping no state. The
// file and folder tests follow links, so a broken link is neither, yet its name still counts as
// taken.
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

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

QString linkTarget(const QString &path)
{
    // Qt finds the target of an absolute path right.
    return QFileInfo(QFileInfo(path).absoluteFilePath()).symLinkTarget();
}

// Empty when the path does not exist or is a broken link.
QString realPath(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool leadsOutOf(const QString &path, const QString &folder)
{
    // Only the last component counts: a plain file below a linked folder gives false.
    if (!isLink(path))
        return false;
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return true; // a broken link
    // The separator keeps /sim/Aircraft2/x from passing as inside /sim/Aircraft.
    const QString inside = withTrailingSeparator(QFileInfo(folder).canonicalFilePath());
    // A bare "/" would match every absolute Unix target.
    return inside.size() <= 1 || !target.startsWith(inside, kPathCase);
}

// Permissions are not checked here; any path that is not a link gets the read-only text.
QString readOnlyReason(const QString &path)
{
    return isLink(path) ? QStringLiteral("the file is a link to another file, which Hangarix does not write "
                                         "through")
                        : QStringLiteral("the file is read-only");
}

} // namespace hx::fs
