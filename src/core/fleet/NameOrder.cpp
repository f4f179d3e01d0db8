// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/NameOrder.h"

namespace hx {

QString nameOrderKey(QStringView name, QStringView folder)
{
    // The name, then the folder after a character that sorts before every other: a name that begins
    // another one comes first whatever the folders.
    QString key = name.trimmed().toString();
    key += QChar(0);
    key += folder;
    return key.toCaseFolded();
}

} // namespace hx
