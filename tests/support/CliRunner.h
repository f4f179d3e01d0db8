// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Runs the console program inside the test process, as main() would, so that fault hooks and the
// process's own state reach the commands.
namespace hx::test {

struct CliRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// hangarix-cli ARGS... (the program's name is added).
CliRun runCliInProcess(const QStringList &args);
// hangarix-cli --sim SIMULATOR ARGS...
CliRun runCliInProcess(const QString &simulator, const QStringList &args);

// hangarix-cli ARGS... as a program of its own, run by a user whom permissions bind: "nobody" (through
// setpriv) when the test runs as root, whom no permission stops, else the test's own user. The folders it
// must reach have to let others in. Nothing where that cannot be done (Windows, or no setpriv).
std::optional<CliRun> runCliUnprivileged(const QStringList &args);

} // namespace hx::test
