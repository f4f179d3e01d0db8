#pragma once

#include "core/fleet/FleetPaths.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hx {
struct FleetCatalogue;
}

// hangarix-cli: the console face of the same core code the window uses.
//   hangarix-cli [--sim DIR] [--raw] COMMAND [ARGS...]   (the global options may also follow the command)
namespace hx::cli {

enum ExitCode
{
    ExitOk = 0,
    ExitFailed = 1,       // the operation failed or was refused; the program's own message went to stderr
    ExitUsage = 2,        // the command line was wrong
    ExitMissingFolder = 3 // a folder the command needs does not exist
};

struct Context
{
    QString simulatorFolder; // --sim, else what start-up would find in the registry
    bool simulatorGiven = false;
    bool raw = false; // --raw: texts of the files go out, and text arguments come in, as stored bytes
    QStringList args; // the command's arguments, the command name first
    QList<QByteArray> rawArgs; // the same as the bytes given on the command line
    QIODevice *out = nullptr;
    QIODevice *err = nullptr;

    void print(const QByteArray &bytes) const { out->write(bytes); }
    void print(const QString &text) const { out->write(text.toUtf8()); }
    // Messages written for a message box end their lines with CR LF; a console wants LF.
    void error(const QString &text) const
    {
        err->write(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8());
    }

    // A text read from aircraft.cfg or panel.cfg (Windows-1252 bytes) as it prints in a field: UTF-8, or
    // the stored bytes with --raw; escaped (see escapeValue()).
    QByteArray text(const QByteArray &stored) const;
    // A file or folder name as it prints in a field: UTF-8, escaped.
    QByteArray name(const QString &name) const;
    // Argument `index` of args as the bytes to store in aircraft.cfg: encoded to Windows-1252, or the bytes
    // given with --raw. A character that Windows-1252 cannot hold is a usage error: the message naming
    // it goes to stderr and nothing is given (the command then exits with ExitUsage).
    std::optional<QByteArray> storedText(int index) const;
    // Prints "message" and the hint to --help on stderr; gives ExitUsage.
    int usageError(const QString &message) const;
};

struct Command
{
    QString name;
    QString summary;                                               // one line for --help
    QString synopsis;                                              // arguments after the command name
    std::function<int(const QStringList &args, Context &ctx)> run; // args[0] is the command name
};

// All commands, in the order --help lists them. New commands are added here.
const QList<Command> &commands();

// Runs the console program on `arguments` (program name first), writing to `out` and `err`.
// `rawArguments`, when given, are the same arguments as the bytes of the command line (for --raw).
int run(const QStringList &arguments, QIODevice &out, QIODevice &err,
        const QList<QByteArray> &rawArguments = {});

// A value as printed: TAB, LF, CR and backslash become \t, \n, \r and \\; all other bytes unchanged.
QByteArray escapeValue(const QByteArray &bytes);

// Names on stderr the aircraft the last scan left out, each with the reason.
void warnLeftOut(const FleetCatalogue &catalogue, const Context &ctx);

// Whether the command's arguments ask for its help, and that help printed (exit 0): the usage line with
// the command's synopsis from the command table, then `text`.
bool wantsHelp(const QStringList &args);
int printHelp(const Context &ctx, const QString &commandName, const QString &text);
// The simulator's folders, or nothing when there is no aircraft folder (the message is printed).
std::optional<FleetPaths> fleetPaths(const Context &ctx);
// The folder argument of an active aircraft, spelt as stored; nothing (message printed, *exitCode set)
// when it is no folder name (refused) or names no folder (missing).
std::optional<QString> activeAircraft(const Context &ctx, const FleetPaths &paths, const QString &folder,
                                      int *exitCode);

// The fleet scan as a command runs it: ExitOk, or the exit code after its message was printed (no
// aircraft folder, a removed-aircraft folder that cannot be made).
int scanForCommand(const Context &ctx, const FleetPaths &paths, FleetCatalogue &catalogue);

// The commands.
int runScan(const QStringList &args, Context &ctx);
int runDemo(const QStringList &args, Context &ctx);
int runDisable(const QStringList &args, Context &ctx);
int runEnable(const QStringList &args, Context &ctx);
int runSet(const QStringList &args, Context &ctx);
int runVariations(const QStringList &args, Context &ctx);
int runVariationDisable(const QStringList &args, Context &ctx);
int runVariationEnable(const QStringList &args, Context &ctx);
int runVariationSet(const QStringList &args, Context &ctx);
int runBackups(const QStringList &args, Context &ctx);
int runRestore(const QStringList &args, Context &ctx);
int runReclaimAll(const QStringList &args, Context &ctx);
int runGauges(const QStringList &args, Context &ctx);
int runParams(const QStringList &args, Context &ctx);
int runParamSet(const QStringList &args, Context &ctx);
int runFfDefaultsAll(const QStringList &args, Context &ctx);

} // namespace hx::cli
