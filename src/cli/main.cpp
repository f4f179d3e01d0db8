// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hangarix-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));

#ifdef Q_OS_WIN
    // Lines end in LF on every platform: the C runtime would turn each one into CR LF on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Texts go out as UTF-8: the console shows them as such once told so.
    SetConsoleOutputCP(CP_UTF8);
#endif
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return hx::cli::ExitFailed;
    QList<QByteArray> rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    const int code = hx::cli::run(QCoreApplication::arguments(), out, err, rawArguments);
    out.flush();
    err.flush();
    return code;
}
