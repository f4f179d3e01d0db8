// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/Internal.h"

namespace hx::fs {

QString sentence(const QString &what, const QString &reason)
{
    QString text = what;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    // A reason may bring its own full stop: "Cannot save a" with "disk full." ends in one, not
    // two.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace hx::fs
