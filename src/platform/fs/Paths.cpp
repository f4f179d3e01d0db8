// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Paths.h"

#include <QDir>

namespace hx::fs {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

// Separators are trimmed on both sides of the joint: "a/b//" and "/c" give "a/b/c". The root "/"
// is trimmed to nothing and comes back through the added '/', so "/" and "x" give "/x". With an
// empty folder the name is returned untouched.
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

} // namespace hx::fs
