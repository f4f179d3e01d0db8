// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandParser.h"

#include "cli/Help.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace hx::cli {

int runCommand(const Command &command, const QStringList &args, const QList<QByteArray> &raw,
               const Context &ctx)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    for (const Option &o : command.options)
        parser.addOption(QCommandLineOption(o.name, o.help, o.valueName, o.defaultValue));
    const bool parsed = parser.parse(args);
    if (parser.isSet(help)) {
        ctx.print(commandHelp(command));
        return ExitOk;
    }
    if (!parsed)
        return ctx.usageError(parser.errorText());
    Arguments parsedArgs;
    parsedArgs.positional = parser.positionalArguments();
    const qsizetype count = parsedArgs.positional.size();
    if (count < command.minArgs || (command.maxArgs >= 0 && count > command.maxArgs))
        return ctx.usageError(countProblem(command));
    // The bytes of each positional argument: the parser keeps their order, so each is the next argument
    // of the same text. (A command that takes text has no option with a value to be mistaken for one.)
    qsizetype next = 1;
    for (const QString &arg : parsedArgs.positional) {
        while (next < args.size() && args.at(next) != arg)
            ++next;
        parsedArgs.rawPositional.append(next < args.size() ? raw.at(next) : arg.toLocal8Bit());
        ++next;
    }
    for (const Option &o : command.options) {
        if (parser.isSet(o.name))
            parsedArgs.setOptions.append(o.name);
        if (!o.valueName.isEmpty())
            parsedArgs.values.insert(o.name, parser.value(o.name));
    }
    return command.run(parsedArgs, ctx);
}

} // namespace hx::cli
