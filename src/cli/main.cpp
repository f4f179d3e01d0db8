#include "cli/CliApp.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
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
#endif
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return hx::cli::ExitFailed;
    const int code = hx::cli::run(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return code;
}
