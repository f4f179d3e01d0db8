// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/UserFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace hx {

QString userFolder()
{
#ifdef Q_OS_WIN
    // The roaming application data, %APPDATA%. Qt adds the organisation's and the program's names to
    // it, and the console's program name is not the window's: both must find the one folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    for (const QString &added : {QCoreApplication::applicationName(), QCoreApplication::organizationName()}) {
        if (!added.isEmpty() && base.endsWith(QLatin1Char('/') + added))
            base.chop(added.size() + 1);
    }
#else
    // Beside the window's settings: ~/.config/Hangarix, or under XDG_CONFIG_HOME.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return base + QStringLiteral("/Hangarix");
}

} // namespace hx
