// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CliRunner.h"

#include "cli/CliApp.h"

#include <QBuffer>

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

} // namespace hx::test
