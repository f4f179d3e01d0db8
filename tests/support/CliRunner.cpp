// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CliRunner.h"

#include "cli/CliApp.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace hx::test {

CliRun runCliInProcess(const QStringList &args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // The program name comes first, as in a real argument list, so callers pass only what follows
    // it.
    const int code = cli::run(QStringList{QStringLiteral("hangarix-cli")} + args, out, err);
    return {code, out.data(), err.data()};
}

CliRun runCliInProcess(const QString &simulator, const QStringList &args)
{
    return runCliInProcess(QStringList{QStringLiteral("--sim"), simulator} + args);
}

void startCli(QProcess &process, const QStringList &args)
{
    // Returns without waiting; a program that cannot be started shows up in finishedCli().
    process.start(QStringLiteral(HX_CLI_PATH), args);
}

CliRun finishedCli(QProcess &process)
{
    // False after 60 seconds, but also when the process never started; qFatal() then ends the
    // whole test program rather than one test.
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

std::optional<CliRun> runCliUnprivileged(const QStringList &args,
                                         const std::optional<QProcessEnvironment> &environment)
{
#ifdef Q_OS_UNIX
    QString program = QStringLiteral(HX_CLI_PATH);
    QStringList arguments = args;
    QProcessEnvironment used = environment.value_or(QProcessEnvironment::systemEnvironment());
    // The other user keeps its lock files and settings in a folder of its own, as a real one would.
    QTemporaryDir ownConfig;
    // Only when root switches user and the caller gave no environment; an environment passed in is
    // used unchanged.
    if (::geteuid() == 0 && !environment) {
        // The temporary folder belongs to root and is closed to others, so it is opened to
        // everyone before the other user can write there.
        if (!ownConfig.isValid() ||
            !QFile::setPermissions(ownConfig.path(), QFileDevice::Permissions(0x7777)))
            return std::nullopt;
        used.insert(QStringLiteral("XDG_CONFIG_HOME"), ownConfig.path());
    }
    // Root passes over permission bits, so a test of refused access needs another user; anyone
    // else runs the program directly.
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // No result instead of a run as root, which would prove nothing about permissions.
        if (setpriv.isEmpty())
            return std::nullopt;
        const QString nobody = QStringLiteral("65534");
        // setpriv takes the program as an argument, so its path goes in before `program` is
        // overwritten: setpriv --reuid=65534 --regid=65534 --clear-groups, then the program and
        // args. Clearing the groups drops root's supplementary ones.
        arguments = QStringList{QStringLiteral("--reuid=") + nobody, QStringLiteral("--regid=") + nobody,
                                QStringLiteral("--clear-groups"), program} +
                    args;
        program = setpriv;
    }
    QProcess process;
    process.setProcessEnvironment(used);
    process.start(program, arguments);
    // Waits for the end, so ownConfig is removed only after the program has finished with it.
    return finishedCli(process);
#else
    Q_UNUSED(args);
    Q_UNUSED(environment);
    return std::nullopt;
#endif
}

} // namespace hx::test
