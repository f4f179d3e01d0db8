// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SimulatorRegistry.h"

#include "platform/fs/Paths.h"

#include <QDir>

namespace hx {

// Under Wine the simulator's registry is the prefix's system.reg; the prefix is the one Wine itself would
// use for this user.
SimulatorRegistration readSystemRegistration()
{
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = fs::joinPath(QDir::homePath(), QStringLiteral(".wine"));
    return readWineSimulatorRegistration(prefix);
}

} // namespace hx
