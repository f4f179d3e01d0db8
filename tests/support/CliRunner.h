// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

} // namespace hx::test
