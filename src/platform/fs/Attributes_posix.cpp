// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Attributes.h"

#include "platform/fs/Internal.h"
#include "platform/fs/Native_posix.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace hx::fs {

const Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;

std::optional<QString> linkText(const QString &path)
{
    QByteArray text(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = ::readlink(native(path).constData(), text.data(), size_t(text.size()));
        if (size < 0)
            return std::nullopt;
        if (size < text.size())
            return QFile::decodeName(text.left(size));
        text.resize(text.size() * 2); // cut off: a longer link
    }
}

bool isReadOnly(const QString &path)
{
    // A link in an add-on's folder may lead anywhere on the disk: never written through.
    // The permission bits, not access(2): root may write anything, but a file its owner marked read-only
    // stays read-only for this program, as the read-only attribute does on Windows.
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return false; // nothing there
    return S_ISLNK(st.st_mode) || !(st.st_mode & S_IWUSR);
}

void hideWhileMade(const QString &)
{
    // The dot name hides it.
}

QString showFinished(QFile &)
{
    return {};
}

QString inheritAttributes(QFile &staged, const QString &target)
{
#ifdef Q_OS_LINUX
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

} // namespace hx::fs
