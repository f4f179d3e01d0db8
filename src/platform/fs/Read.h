// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fs/Identity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace hx::fs {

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

} // namespace hx::fs
