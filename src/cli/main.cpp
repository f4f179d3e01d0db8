// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"
#include "platform/Console.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hangarix-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));

    // UTF-8 with LF line ends on every platform; a Windows console is written to in its own terms.
    const std::unique_ptr<QIODevice> out = hx::console::openStandardStream(stdout);
    const std::unique_ptr<QIODevice> err = hx::console::openStandardStream(stderr);
    if (!out || !err)
        return hx::cli::ExitFailed;
    QList<QByteArray> rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    const int code = hx::cli::run(QCoreApplication::arguments(), *out, *err, rawArguments);
    out->close();
    err->close();
    return code;
}
