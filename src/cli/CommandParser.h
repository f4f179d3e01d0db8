// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Command.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace hx::cli {

// Parses the command's arguments (its name first) from its declaration, answers --help and checks the
// counts; then the command does its work. `raw` are the same arguments as given bytes.
int runCommand(const Command &command, const QStringList &args, const QList<QByteArray> &raw,
               const Context &ctx);

} // namespace hx::cli
