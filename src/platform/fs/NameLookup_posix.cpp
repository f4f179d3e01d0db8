// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"

namespace hx::fs {

QString storedNameIgnoringCase(const QString &, const QString &)
{
    return {}; // the file system tells letter case apart: the folder is listed instead
}

} // namespace hx::fs
