// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"

namespace hx::cli {

// Gathers the declarations made by the command functions into the one table that run() searches by
// name.
const QList<Command> &commands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Command> table = {
        scanCommand(),          checkCommand(),      disableCommand(),          enableCommand(),
        setCommand(),           variationsCommand(), variationDisableCommand(), variationEnableCommand(),
        variationSetCommand(),  demoCommand(),       backupsCommand(),          restoreCommand(),
        reclaimAllCommand(),    gaugesCommand(),     paramsCommand(),           paramSetCommand(),
        ffDefaultsAllCommand(), diffCommand(),       profileCommand(),
    };
    return table;
}

} // namespace hx::cli
