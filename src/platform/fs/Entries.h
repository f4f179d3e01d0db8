// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QString>

namespace hx::fs {

// Creates one folder level: done, or failed with the reason.
Outcome createFolder(const QString &path);
// Deletes a file: done, or failed with the reason.
Outcome removeFile(const QString &path);

} // namespace hx::fs
