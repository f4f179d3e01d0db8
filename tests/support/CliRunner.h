// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

} // namespace hx::test
