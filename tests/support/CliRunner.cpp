// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CliRunner.h"

#include "cli/CliApp.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>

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
    const int code = cli::run(QStringList{QStringLiteral("hangarix-cli")} + args, out, err);
    return {code, out.data(), err.data()};
}

CliRun runCliInProcess(const QString &simulator, const QStringList &args)
{
    return runCliInProcess(QStringList{QStringLiteral("--sim"), simulator} + args);
}

std::optional<CliRun> runCliUnprivileged(const QStringList &args)
{
#ifdef Q_OS_UNIX
    QString program = QStringLiteral(HX_CLI_PATH);
    QStringList arguments = args;
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            return std::nullopt;
        const QString nobody = QStringLiteral("65534");
        arguments = QStringList{QStringLiteral("--reuid=") + nobody, QStringLiteral("--regid=") + nobody,
                                QStringLiteral("--clear-groups"), program} +
                    args;
        program = setpriv;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("hangarix-cli did not finish");
    return CliRun{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
#else
    Q_UNUSED(args);
    return std::nullopt;
#endif
}

} // namespace hx::test
