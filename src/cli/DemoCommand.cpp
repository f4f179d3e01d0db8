#include "cli/CliApp.h"
#include "demo/DemoInstallation.h"

#include "platform/FileError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace hx::cli {

namespace {

// More would only fill the disk; the numbers of the aircraft must also stay far from int's end.
constexpr int kMaxDemoAircraft = 1000000;

QString demoUsage()
{
    return QObject::tr("Usage: hangarix-cli demo DIR [--aircraft N]\n"
                       "Writes a made-up simulator installation with N aircraft (default 12) into DIR.\n");
}

} // namespace

// hangarix-cli demo DIR [--aircraft N]
int runDemo(const QStringList &args, Context &ctx)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QObject::tr("Folder to write the installation into."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QObject::tr("Shows this help."));
    const QCommandLineOption aircraftOption(QStringLiteral("aircraft"), QObject::tr("Number of aircraft."),
                                            QStringLiteral("N"), QStringLiteral("12"));
    parser.addOption(helpOption);
    parser.addOption(aircraftOption);

    if (!parser.parse(args)) {
        ctx.error(parser.errorText() + QLatin1Char('\n') + demoUsage());
        return ExitUsage;
    }
    if (parser.isSet(helpOption)) {
        ctx.print(demoUsage());
        return ExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || positional.first().isEmpty()) {
        ctx.error(QObject::tr("demo needs exactly one folder.\n") + demoUsage());
        return ExitUsage;
    }
    bool isNumber = false;
    const int count = parser.value(aircraftOption).toInt(&isNumber);
    if (!isNumber || count < 1 || count > kMaxDemoAircraft) {
        ctx.error(QObject::tr("--aircraft takes a whole number from 1 to %1, not \"%2\".\n")
                      .arg(kMaxDemoAircraft)
                      .arg(parser.value(aircraftOption)) +
                  demoUsage());
        return ExitUsage;
    }

    const QString folder = positional.first();
    try {
        demo::writeDemoInstallation(folder, count);
    } catch (const FileError &e) {
        ctx.error(e.message() + QLatin1Char('\n'));
        return ExitFailed;
    }
    ctx.print(QObject::tr("Wrote a demo installation with %1 aircraft to %2\n")
                  .arg(count)
                  .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
    return ExitOk;
}

} // namespace hx::cli
