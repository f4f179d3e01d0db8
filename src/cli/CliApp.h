// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Command.h"
#include "cli/Context.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringList>

// hangarix-cli: the console face of the same core code the window uses.
//   hangarix-cli [--sim DIR] [--raw] COMMAND [ARGS...]   (the global options may also follow the command)
namespace hx::cli {

// Runs the console program on `arguments` (program name first), writing to `out` and `err`.
// `rawArguments`, when given, are the same arguments as the bytes of the command line (for --raw).
int run(const QStringList &arguments, QIODevice &out, QIODevice &err,
        const QList<QByteArray> &rawArguments = {});

} // namespace hx::cli
