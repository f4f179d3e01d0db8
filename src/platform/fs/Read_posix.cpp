// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Read.h"

#include "platform/FileError.h"
#include "platform/fs/Internal.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Native_posix.h"
#include "platform/fs/Paths.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hx::fs {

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

} // namespace

// One open, the reads, one close. O_NONBLOCK: a pipe under the name must not hang the program.
std::optional<QByteArray> readWhole(const QString &path, FileIdentity *identity, bool onlyIfPresent)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (onlyIfPresent && (err == ENOENT || err == ENOTDIR || err == ELOOP))
            return std::nullopt;
        if (injectedFault(FaultPoint::Read, path))
            throw FileError(cannotRead(path, injectedText()));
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
        throw FileError(cannotRead(path, injectedText()));
    QByteArray content;
    if (const int err = readOpenFile(fd, content, st); err != 0)
        throw FileError(cannotRead(path, reason(err)));
    if (identity)
        *identity = identityOf(st); // the file that was read, even if its name has gone to another since
    return content;
}

std::optional<QByteArray> readFileIn(const QString &folder, const QString &name, QString *path,
                                     FileIdentity *identity)
{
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
}

} // namespace hx::fs
