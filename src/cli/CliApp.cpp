#include "cli/CliApp.h"

#include "fleet/FleetPaths.h"
#include "platform/FileSystem.h"
#include "platform/SimulatorRegistry.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace hx::cli {

const QList<Command> &commands()
{
    static const QList<Command> table = {
        {QStringLiteral("scan"), QStringLiteral("List the fleet (active aircraft, then disabled ones)."),
         QString(), runScan},
        {QStringLiteral("demo"), QStringLiteral("Write a demo simulator installation under DIR."),
         QStringLiteral("DIR [--aircraft N]"), runDemo},
    };
    return table;
}

QByteArray escapeValue(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

QString usageText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    text += QStringLiteral("\nCommands:\n");
    for (const Command &c : commands()) {
        const QString head = (c.name + QLatin1Char(' ') + c.synopsis).trimmed();
        text += QStringLiteral("  %1\n      %2\n").arg(head, c.summary);
    }
    return text;
}

// As at start-up: the folder given stands; without one, an empty directory box (the root's aircraft
// folder) when that exists, else what the simulator registered.
QString simulatorFolderFor(const QCommandLineParser &parser, const QCommandLineOption &sim)
{
    if (parser.isSet(sim))
        return parser.value(sim);
    if (fs::folderExists(FleetPaths::fromDirectoryBox(QString()).aircraftFolder))
        return QString();
    return readSimulatorRegistration().localFolder;
}

} // namespace

int run(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hangarix on the command line: works on the simulator's aircraft folders."));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    const QCommandLineOption sim(QStringLiteral("sim"),
                                 QStringLiteral("The simulator folder (default: found as at start-up)."),
                                 QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(sim);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("COMMAND [ARGS...]"));

    Context ctx;
    ctx.out = &out;
    ctx.err = &err;

    if (!parser.parse(arguments)) {
        ctx.error(parser.errorText() + QLatin1Char('\n'));
        return ExitUsage;
    }
    if (parser.isSet(help)) {
        ctx.print(usageText(parser));
        return ExitOk;
    }
    if (parser.isSet(version)) {
        ctx.print(QStringLiteral("hangarix-cli %1\n").arg(QStringLiteral(HANGARIX_VERSION)));
        return ExitOk;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        ctx.error(QStringLiteral("No command given.\n\n") + usageText(parser));
        return ExitUsage;
    }
    for (const Command &command : commands()) {
        if (command.name != rest.first())
            continue;
        ctx.simulatorGiven = parser.isSet(sim);
        ctx.simulatorFolder =
            command.name == QLatin1String("demo") ? QString() : simulatorFolderFor(parser, sim);
        return command.run(rest, ctx);
    }
    ctx.error(QStringLiteral("Unknown command \"%1\".\n\n").arg(rest.first()) + usageText(parser));
    return ExitUsage;
}

} // namespace hx::cli
