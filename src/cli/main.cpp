#include "cli/CliApp.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hangarix-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));

    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return hx::cli::ExitFailed;
    const int code = hx::cli::run(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return code;
}
