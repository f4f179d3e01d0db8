// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Command.h"

#include <QString>

// The console's help, made from the command table alone: no usage text is written by hand.
namespace hx::cli {

// --help: the usage line, the global options and every command with its one-line summary.
QString usageText();
// COMMAND --help: the usage line, the long help, then the command's own options.
QString commandHelp(const Command &command);
// What a wrong number of arguments is told, from the command's operands.
QString countProblem(const Command &command);

} // namespace hx::cli
