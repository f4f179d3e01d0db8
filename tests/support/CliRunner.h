// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class QProcess;

// Runs the console program inside the test process, as main() would, so that fault hooks and the
// process's own state reach the commands; or the real program, as a user or a script starts it.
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

// The real hangarix-cli with ARGS, started and not waited for: for several programs at once.
void startCli(QProcess &process, const QStringList &args);
// What a started program gave when it ended (it must end within a minute).
CliRun finishedCli(QProcess &process);
// The real hangarix-cli with ARGS, run to its end; in `workingFolder` when one is given (relative paths).
CliRun runCli(const QStringList &args, const QString &workingFolder = {});
// hangarix-cli ARGS... as a program of its own, run by a user whom permissions bind: "nobody" (through
// setpriv) when the test runs as root, whom no permission stops, else the test's own user. The folders it
// must reach have to let others in. Nothing where that cannot be done (Windows, or no setpriv). With
// `environment`, the program runs in that one instead of the test's; without it, "nobody" gets a
// configuration folder of its own for the run (its lock files and settings).
std::optional<CliRun> runCliUnprivileged(const QStringList &args,
                                         const std::optional<QProcessEnvironment> &environment = {});

} // namespace hx::test
