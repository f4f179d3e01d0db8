// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QString>

namespace hx::fs {

// Renames a file or a folder within its volume and never replaces anything. Done; refused when the
// target name exists (file, empty folder or full folder), nothing being changed; failed, with the
// reason, when the system will not rename it.
Outcome renameNoReplace(const QString &from, const QString &to);

} // namespace hx::fs
