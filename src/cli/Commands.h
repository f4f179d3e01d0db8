// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Command.h"

// Each command's declaration, made beside its run function in the file of its family. A new command is
// one such function and one line in the table (CommandTable.cpp).
namespace hx::cli {

// ScanCommand.cpp, CheckCommand.cpp, DemoCommand.cpp, GaugesCommand.cpp
Command scanCommand();
Command checkCommand();
Command demoCommand();
Command gaugesCommand();

// FleetCommands.cpp
Command disableCommand();
Command enableCommand();
Command setCommand();
Command variationsCommand();
Command variationDisableCommand();
Command variationEnableCommand();
Command variationSetCommand();

// BackupCommands.cpp
Command backupsCommand();
Command restoreCommand();
Command reclaimAllCommand();
Command diffCommand();

// ParamCommands.cpp
Command paramsCommand();
Command paramSetCommand();
Command ffDefaultsAllCommand();

// ProfileCommands.cpp
Command profileCommand();

} // namespace hx::cli
