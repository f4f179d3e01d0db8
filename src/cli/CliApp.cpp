// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"

#include "cli/CommandParser.h"
#include "cli/Help.h"
#include "core/fleet/FleetPaths.h"
#include "platform/CommandLine.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/SimulatorRegistry.h"

#include <optional>

namespace hx::cli {

namespace {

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

int run(const QStringList &given, QIODevice &out, QIODevice &err, const QList<QByteArray> &rawArguments)
{
    Context ctx;
    ctx.out = &out;
    ctx.err = &err;
    // A folder pasted as the simulator registers it, backslash before the closing quote, is taken as
    // meant on Windows.
    QStringList arguments = given;
    if (commandline::kFolderNamesHoldNoQuotes) {
        const Result<QStringList> mended = commandline::mendQuotedFolder(given, QStringLiteral("--sim"));
        if (!mended)
            return ctx.usageError(mended.message());
        arguments = *mended;
    }
    // The byte form of each argument only when it lines up with the text form.
    const bool haveRaw = rawArguments.size() == arguments.size();

    // The global options are taken out wherever they stand; everything else, in order, is the command and
    // its own arguments. "--" ends the options: what follows is passed on as it is, and the command's own
    // parser is told so too, also when the "--" stood before the command's name.
    QStringList args;
    QList<QByteArray> rawArgs;
    std::optional<QString> sim;
    bool help = false;
    bool version = false;
    bool commandSeen = false;
    bool optionsEnded = false;
    bool endedBeforeCommand = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const auto keep = [&] {
            args.append(arg);
            rawArgs.append(haveRaw ? rawArguments.at(i) : arg.toLocal8Bit());
        };
        if (optionsEnded) {
            keep();
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
            if (commandSeen)
                keep();
            else
                endedBeforeCommand = true;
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
    if (endedBeforeCommand && !args.isEmpty()) {
        args.insert(1, QStringLiteral("--"));
        rawArgs.insert(1, QByteArray("--"));
    }

    if (help) {
        ctx.print(usageText());
        return ExitOk;
    }
    if (version) {
        ctx.print(QStringLiteral("hangarix-cli %1\n").arg(QStringLiteral(HANGARIX_VERSION)));
        return ExitOk;
    }
    if (args.isEmpty()) {
        ctx.error(QStringLiteral("No command given.\n\n") + usageText());
        return ExitUsage;
    }
    for (const Command &command : commands()) {
        if (command.name != args.first())
            continue;
        ctx.simulatorFolder = command.usesSimulator ? simulatorFolderFor(sim) : QString();
        // A file-system failure ends any command with its message.
        try {
            return runCommand(command, args, rawArgs, ctx);
        } catch (const FileError &e) {
            ctx.error(e.message() + QLatin1Char('\n'));
            return ExitFailed;
        }
    }
    ctx.error(QStringLiteral("Unknown command \"%1\".\n\n").arg(args.first()) + usageText());
    return ExitUsage;
}

} // namespace hx::cli
