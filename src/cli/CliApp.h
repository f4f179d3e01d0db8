// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hx {
struct FleetCatalogue;
} // namespace hx

// hangarix-cli: the console face of the same core code the window uses.
//   hangarix-cli [--sim DIR] [--raw] COMMAND [ARGS...]   (the global options may also follow the command)
namespace hx::cli {

enum ExitCode
{
    ExitOk = 0,
    ExitFailed = 1,        // the operation failed or was refused; the program's own message went to stderr
    ExitUsage = 2,         // the command line was wrong
    ExitMissingFolder = 3, // a folder the command needs does not exist
    ExitErrorsFound = 4    // check: the fleet holds errors (warnings alone give 0)
};

// A command's arguments as run() parsed them from its declaration: the counts are checked, --help is
// answered, and only the command's own options are set.
struct Arguments
{
    QStringList positional;
    QList<QByteArray> rawPositional; // the same as the bytes given on the command line (for --raw)
    QStringList setOptions;
    QHash<QString, QString> values; // of the options that take a value, their defaults included

    qsizetype size() const { return positional.size(); }
    const QString &at(qsizetype i) const { return positional.at(i); }
    bool isSet(const QString &option) const { return setOptions.contains(option); }
    QString value(const QString &option) const { return values.value(option); }
};

struct Context
{
    QString simulatorFolder; // --sim, else what start-up would find in the registry
    bool raw = false;        // --raw: texts of the files go out, and text arguments come in, as stored bytes
    QIODevice *out = nullptr;
    QIODevice *err = nullptr;

    void print(const QByteArray &bytes) const { out->write(bytes); }
    void print(const QString &text) const { out->write(text.toUtf8()); }
    // Messages written for a message box end their lines with CR LF; a console wants LF. Other control
    // characters (from a name on the disk or in the profile store) print escaped, never raw.
    void error(const QString &text) const;

    // A text read from aircraft.cfg or panel.cfg (Windows-1252 bytes) as it prints in a field: UTF-8, or
    // the stored bytes with --raw; escaped (see escapeValue()).
    QByteArray text(const QByteArray &stored) const;
    // A file or folder name as it prints in a field: UTF-8, escaped.
    QByteArray name(const QString &name) const;
    // Positional argument `index` as the bytes to store in aircraft.cfg: encoded to Windows-1252, or the
    // bytes given with --raw. A character that Windows-1252 cannot hold is a usage error: the message
    // naming it goes to stderr and nothing is given (the command then exits with ExitUsage).
    std::optional<QByteArray> storedText(const Arguments &args, qsizetype index) const;
    // Prints "message" and the hint to --help on stderr; gives ExitUsage.
    int usageError(const QString &message) const;
};

struct Option
{
    QString name;
    QString valueName; // empty for an option that takes no value
    QString help;
    QString defaultValue = {};
};

// One command as the command table declares it; run() parses, counts and helps from this alone.
struct Command
{
    QString name;
    QString summary;      // one line for --help
    QStringList operands; // the names of the positional arguments; with maxArgs < 0 the last repeats
    int minArgs = 0;
    int maxArgs = 0; // < 0: no limit
    QList<Option> options;
    QString help; // the long help that `COMMAND --help` prints after the usage line
    std::function<int(const Arguments &args, const Context &ctx)> run;
    bool usesSimulator = true; // false: no simulator folder is looked for

    // What follows the command's name in a usage line: operands, then options.
    QString synopsis() const;
};

// All commands, in the order --help lists them. New commands are added here.
const QList<Command> &commands();

// Runs the console program on `arguments` (program name first), writing to `out` and `err`.
// `rawArguments`, when given, are the same arguments as the bytes of the command line (for --raw).
int run(const QStringList &arguments, QIODevice &out, QIODevice &err,
        const QList<QByteArray> &rawArguments = {});

// The one place where the endings of the core's operations become exit codes. An outcome's message goes
// to stderr unless the operation was done. Missing is a folder the command needs.
int report(const Context &ctx, const Outcome &outcome);
// For the operations on one aircraft.cfg, where Missing is that file, not a folder: like a refusal, it
// gives ExitFailed.
int reportFileOutcome(const Context &ctx, const Outcome &outcome);

// What a command needs before its work, or why it cannot have it (an outcome that is not done).
template <typename T> struct Needed
{
    std::optional<T> value;
    Outcome why;
};

// A value as printed: TAB, LF, CR and backslash become \t, \n, \r and \\, other control characters \xHH
// (C0 and DEL); in UTF-8 text (`utf8`) also the C1 controls, as \u0080 to \u009f. All else unchanged.
QByteArray escapeValue(const QByteArray &bytes, bool utf8 = true);

// Names on stderr the aircraft the last scan left out, each with the reason.
void warnLeftOut(const FleetCatalogue &catalogue, const Context &ctx);

// The simulator's folders; Missing when there is no aircraft folder.
Needed<FleetPaths> fleetPaths(const Context &ctx);
// The FOLDER argument of an active aircraft: the simulator's folders and the folder's name as stored.
struct AircraftArgument
{
    FleetPaths paths;
    QString folder;
};
// Missing when there is no aircraft folder or `folder` names no folder in it; Refused when it is no
// folder name.
Needed<AircraftArgument> aircraftArgument(const Context &ctx, const QString &folder);

// The fleet scan as a command runs it: Missing when there is no aircraft folder.
Outcome scanForCommand(const FleetPaths &paths, FleetCatalogue &catalogue);

// The commands.
int runScan(const Arguments &args, const Context &ctx);
int runCheck(const Arguments &args, const Context &ctx);
int runDemo(const Arguments &args, const Context &ctx);
int runDisable(const Arguments &args, const Context &ctx);
int runEnable(const Arguments &args, const Context &ctx);
int runSet(const Arguments &args, const Context &ctx);
int runVariations(const Arguments &args, const Context &ctx);
int runVariationDisable(const Arguments &args, const Context &ctx);
int runVariationEnable(const Arguments &args, const Context &ctx);
int runVariationSet(const Arguments &args, const Context &ctx);
int runBackups(const Arguments &args, const Context &ctx);
int runRestore(const Arguments &args, const Context &ctx);
int runReclaimAll(const Arguments &args, const Context &ctx);
int runGauges(const Arguments &args, const Context &ctx);
int runParams(const Arguments &args, const Context &ctx);
int runParamSet(const Arguments &args, const Context &ctx);
int runFfDefaultsAll(const Arguments &args, const Context &ctx);
int runDiff(const Arguments &args, const Context &ctx);
int runProfile(const Arguments &args, const Context &ctx);

} // namespace hx::cli
