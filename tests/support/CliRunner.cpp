// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CliRunner.h"

#include "cli/CliApp.h"

#include <QBuffer>
#include <QProcess>

namespace hx::test {

CliRun runCliInProcess(const QStringList &args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = cli::run(QStringList{QStringLiteral("hangarix-cli")} + args, out, err);
    return {code, out.data(), err.data()};
}

CliRun runCliInProcess(const QString &simulator, const QStringList &args)
{
    return runCliInProcess(QStringList{QStringLiteral("--sim"), simulator} + args);
}

void startCli(QProcess &process, const QStringList &args)
{
    process.start(QStringLiteral(HX_CLI_PATH), args);
}

CliRun finishedCli(QProcess &process)
{
    if (!process.waitForFinished(60000))
        qFatal("hangarix-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

CliRun runCli(const QStringList &args, const QString &workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    startCli(process, args);
    return finishedCli(process);
}

} // namespace hx::test
