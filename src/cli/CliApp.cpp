#include "cli/CliApp.h"

#include "core/fleet/FleetPaths.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/SimulatorRegistry.h"

namespace hx::cli {

const QList<Command> &commands()
{
    static const QList<Command> table = {
        {QStringLiteral("scan"),
         QStringLiteral("List the fleet (active aircraft, then disabled ones); adds the prolog line to every "
                        "active aircraft.cfg that lacks it."),
         QString(), runScan},
        {QStringLiteral("disable"),
         QStringLiteral("Changes files: disable aircraft by moving their folders into aircraftRemoved."),
         QStringLiteral("FOLDER..."), runDisable},
        {QStringLiteral("enable"),
         QStringLiteral("Changes files: enable disabled aircraft by moving their folders back."),
         QStringLiteral("FOLDER..."), runEnable},
        {QStringLiteral("set"),
         QStringLiteral(
             "Changes files: rename an aircraft (type), its manufacturer, or its folder (Directory)."),
         QStringLiteral("FOLDER FIELD NEWTEXT"), runSet},
        {QStringLiteral("variations"), QStringLiteral("List an aircraft's active and disabled variations."),
         QStringLiteral("FOLDER"), runVariations},
        {QStringLiteral("variation-disable"),
         QStringLiteral(
             "Changes files: disable variations (section positions as \"variations\" lists them)."),
         QStringLiteral("FOLDER POS..."), runVariationDisable},
        {QStringLiteral("variation-enable"), QStringLiteral("Changes files: enable disabled variations."),
         QStringLiteral("FOLDER POS..."), runVariationEnable},
        {QStringLiteral("variation-set"),
         QStringLiteral("Changes files: write a variation's type, variation or Manufacturer."),
         QStringLiteral("FOLDER POS FIELD NEWTEXT"), runVariationSet},
        {QStringLiteral("demo"), QStringLiteral("Write a demo simulator installation under DIR."),
         QStringLiteral("DIR [--aircraft N]"), runDemo},
        {QStringLiteral("backups"), QStringLiteral("List the backups of an aircraft's aircraft.cfg."),
         QStringLiteral("FOLDER"), runBackups},
        {QStringLiteral("restore"),
         QStringLiteral("Changes files: put a backup back as aircraft.cfg, keeping the replaced one as "
                        "aircraft.cfg.hxb.11."),
         QStringLiteral("FOLDER NAME"), runRestore},
        {QStringLiteral("reclaim-all"),
         QStringLiteral("Changes files: give every active aircraft its original aircraft.cfg back "
                        "(aircraft.cfg.hxb.0)."),
         QStringLiteral("--yes"), runReclaimAll},
        {QStringLiteral("gauges"),
         QStringLiteral("Changes files: move unused gauge files to GaugesRemoved, copy missing ones back, "
                        "write missingGauges.xml (--dry-run: change nothing)."),
         QStringLiteral("[--dry-run] [--timing]"), runGauges},
        {QStringLiteral("params"),
         QStringLiteral(
             "List an aircraft's force-feedback or flight-tuning values (SECTION: ForceFeedback or "
             "flight_tuning)."),
         QStringLiteral("FOLDER SECTION"), runParams},
        {QStringLiteral("param-set"),
         QStringLiteral("Changes files: set force-feedback or flight-tuning values and save the section (one "
                        "backup)."),
         QStringLiteral("FOLDER SECTION KEY=VALUE..."), runParamSet},
        {QStringLiteral("ff-defaults-all"),
         QStringLiteral("Changes files: write the default force-feedback section into every aircraft "
                        "without one."),
         QString(), runFfDefaultsAll},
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

QByteArray Context::text(const QByteArray &stored) const
{
    return escapeValue(raw ? stored : cp1252::decode(stored).toUtf8());
}

QByteArray Context::name(const QString &name) const
{
    return escapeValue(name.toUtf8());
}

std::optional<QByteArray> Context::storedText(int index) const
{
    if (raw)
        return index < rawArgs.size() ? rawArgs.at(index) : args.value(index).toLocal8Bit();
    const QString text = args.value(index);
    for (const QChar c : text) {
        if (!cp1252::canEncode(QStringView(&c, 1))) {
            usageError(QStringLiteral("\"%1\" holds the character %2 (U+%3), which aircraft.cfg cannot hold "
                                      "(its text is Windows-1252).")
                           .arg(text, QString(c))
                           .arg(c.unicode(), 4, 16, QLatin1Char('0')));
            return std::nullopt;
        }
    }
    return cp1252::encode(text);
}

int Context::usageError(const QString &message) const
{
    error(message + QStringLiteral("\nTry \"hangarix-cli --help\".\n"));
    return ExitUsage;
}

namespace {

QString usageText()
{
    QString text = QStringLiteral(
        "Usage: hangarix-cli [--sim DIR] [--raw] COMMAND [ARGS...]\n"
        "Hangarix on the command line: works on the simulator's aircraft folders.\n\n"
        "Options (before or after the command):\n"
        "  --sim DIR      The simulator folder (default: found as at start-up).\n"
        "  --raw          Print texts of aircraft.cfg as the stored bytes, and take text arguments as the\n"
        "                 bytes to store (default: UTF-8, converted from and to Windows-1252).\n"
        "  -h, --help     Show this help; COMMAND --help shows a command's help.\n"
        "  -v, --version  Show the version.\n");
    text += QStringLiteral("\nCommands:\n");
    for (const Command &c : commands()) {
        const QString head = (c.name + QLatin1Char(' ') + c.synopsis).trimmed();
        text += QStringLiteral("  %1\n      %2\n").arg(head, c.summary);
    }
    return text;
}

// As at start-up: the folder given stands; without one, an empty directory box (the root's aircraft
// folder) when that exists, else what the simulator registered.
QString simulatorFolderFor(const std::optional<QString> &given)
{
    if (given)
        return *given;
    if (fs::folderExists(FleetPaths::fromDirectoryBox(QString()).aircraftFolder))
        return QString();
    return readSimulatorRegistration().localFolder;
}

} // namespace

int run(const QStringList &arguments, QIODevice &out, QIODevice &err, const QList<QByteArray> &rawArguments)
{
    Context ctx;
    ctx.out = &out;
    ctx.err = &err;
    // The byte form of each argument only when it lines up with the text form.
    const bool haveRaw = rawArguments.size() == arguments.size();

    // The global options are taken out wherever they stand; everything else, in order, is the command and
    // its own arguments. "--" ends the options: what follows is passed on as it is.
    std::optional<QString> sim;
    bool help = false;
    bool version = false;
    bool commandSeen = false;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const auto keep = [&] {
            ctx.args.append(arg);
            ctx.rawArgs.append(haveRaw ? rawArguments.at(i) : arg.toLocal8Bit());
        };
        if (optionsEnded) {
            keep();
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--sim")) {
            if (i + 1 >= arguments.size())
                return ctx.usageError(QStringLiteral("--sim needs a folder."));
            sim = arguments.at(++i);
        } else if (arg.startsWith(QLatin1String("--sim="))) {
            sim = arg.mid(6);
        } else if (arg == QLatin1String("--raw")) {
            ctx.raw = true;
        } else if (!commandSeen && (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
            help = true;
        } else if (!commandSeen && (arg == QLatin1String("-v") || arg == QLatin1String("--version"))) {
            version = true;
        } else if (!commandSeen && arg.startsWith(QLatin1Char('-'))) {
            return ctx.usageError(QStringLiteral("Unknown option \"%1\".").arg(arg));
        } else {
            commandSeen = true;
            keep();
        }
    }

    if (help) {
        ctx.print(usageText());
        return ExitOk;
    }
    if (version) {
        ctx.print(QStringLiteral("hangarix-cli %1\n").arg(QStringLiteral(HANGARIX_VERSION)));
        return ExitOk;
    }
    if (ctx.args.isEmpty()) {
        ctx.error(QStringLiteral("No command given.\n\n") + usageText());
        return ExitUsage;
    }
    for (const Command &command : commands()) {
        if (command.name != ctx.args.first())
            continue;
        ctx.simulatorGiven = sim.has_value();
        ctx.simulatorFolder = command.name == QLatin1String("demo") ? QString() : simulatorFolderFor(sim);
        return command.run(ctx.args, ctx);
    }
    ctx.error(QStringLiteral("Unknown command \"%1\".\n\n").arg(ctx.args.first()) + usageText());
    return ExitUsage;
}

} // namespace hx::cli
