#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

// hangarix-cli: the console face of the same core code the window uses.
//   hangarix-cli [--sim DIR] COMMAND [ARGS...]
namespace hx::cli {

enum ExitCode
{
    ExitOk = 0,
    ExitFailed = 1,       // the operation failed; the program's own message went to stderr
    ExitUsage = 2,        // the command line was wrong
    ExitMissingFolder = 3 // a folder the command needs does not exist
};

struct Context
{
    QString simulatorFolder; // --sim, else what start-up would find in the registry
    bool simulatorGiven = false;
    QIODevice *out = nullptr; // bytes as stored in the files go out unchanged
    QIODevice *err = nullptr;

    void print(const QByteArray &bytes) const { out->write(bytes); }
    void print(const QString &text) const { out->write(text.toLocal8Bit()); }
    void error(const QString &text) const { err->write(text.toLocal8Bit()); }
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
int run(const QStringList &arguments, QIODevice &out, QIODevice &err);

// A value as printed: TAB, LF, CR and backslash become \t, \n, \r and \\; all other bytes unchanged.
QByteArray escapeValue(const QByteArray &bytes);

// The commands.
int runScan(const QStringList &args, Context &ctx);
int runDemo(const QStringList &args, Context &ctx);

} // namespace hx::cli
