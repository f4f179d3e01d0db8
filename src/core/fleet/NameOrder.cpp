// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/NameOrder.h"

namespace hx {

QString nameOrderKey(QStringView name, QStringView folder)
{
    QStringView text = name.trimmed();
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        text = text.sliced(1, text.size() - 2).trimmed();
    // The name, then the folder after a character that sorts before every other: a name that begins
    // another one comes first whatever the folders.
    QString key = text.toString();
    key += QChar(0);
    key += folder;
    return key.toCaseFolded();
}

} // namespace hx
