// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Help.h"

#include <algorithm>

namespace hx::cli {

// Operands come first, then the options, all of them in brackets: "disable" gives "FOLDER...
// [--force]" and "demo" gives "DIR [--aircraft N]".
QString Command::synopsis() const
{
    QStringList words;
    for (qsizetype i = 0; i < operands.size(); ++i) {
        QString word = operands.at(i);
        if (maxArgs < 0 && i == operands.size() - 1)
            word += QStringLiteral("...");
        // Operands from index minArgs on may be left out, hence the brackets. The dots were added
        // before, so an optional repeating operand reads "[WORD...]".
        words.append(i < minArgs ? word : QLatin1Char('[') + word + QLatin1Char(']'));
    }
    for (const Option &o : options) {
        const QString valued = o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName;
        words.append(QStringLiteral("[--%1%2]").arg(o.name, valued));
    }
    return words.join(QLatin1Char(' '));
}

namespace {

// The start of every usage line: the program and the options every command takes.
QString usageLine(const QString &rest)
{
    return QStringLiteral("Usage: hangarix-cli [--sim DIR] [--raw] %1\n").arg(rest);
}

} // namespace

QString usageText()
{
    QString text = usageLine(QStringLiteral("COMMAND [ARGS...]"));
    text += QStringLiteral(
        "Hangarix on the command line: works on the simulator's aircraft folders.\n\n"
        "Options (before or after the command):\n"
        "  --sim DIR      The simulator folder (default: found as at start-up).\n"
        "  --raw          Print texts of aircraft.cfg as the stored bytes, and take text arguments as the\n"
        "                 bytes to store (default: UTF-8, converted from and to Windows-1252).\n"
        "  -h, --help     Show this help; COMMAND --help shows a command's help.\n"
        "  -v, --version  Show the version.\n");
    text += QStringLiteral("\nCommands:\n");
    for (const Command &c : commands()) {
        // A command with neither operands nor options has an empty synopsis; trimmed() removes the
        // blank left after its name.
        const QString head = (c.name + QLatin1Char(' ') + c.synopsis()).trimmed();
        text += QStringLiteral("  %1\n      %2\n").arg(head, c.summary);
    }
    return text;
}

// Options are laid out in two passes, since the widest head must be known before the first line
// can be padded.
QString commandHelp(const Command &command)
{
    QString text = usageLine((command.name + QLatin1Char(' ') + command.synopsis()).trimmed()) +
                   command.help + QLatin1Char('\n');
    if (command.options.isEmpty())
        return text;
    QStringList heads;
    qsizetype width = 0;
    for (const Option &o : command.options) {
        heads.append(QStringLiteral("--") + o.name +
                     (o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName));
        // For "gauges" the heads are "--dry-run" (9) and "--timing" (8), so the width is 9 and the
        // second gets one blank of padding.
        width = std::max(width, heads.last().size());
    }
    text += QStringLiteral("\nOptions:\n");
    // heads has one entry per option in the same order, so one index serves both lists.
    for (qsizetype i = 0; i < heads.size(); ++i)
        text +=
            QStringLiteral("  %1  %2\n").arg(heads.at(i).leftJustified(width), command.options.at(i).help);
    return text;
}

// Needs at least one operand unless maxArgs is 0, because the last name is taken from the list
// without a check.
QString countProblem(const Command &command)
{
    if (command.maxArgs == 0)
        return QStringLiteral("%1 takes no arguments.").arg(command.name);
    // Operands past minArgs may be left out: they are named apart.
    const qsizetype needed = command.minArgs > 0 && command.maxArgs >= 0
                                 ? std::min<qsizetype>(command.minArgs, command.operands.size())
                                 : command.operands.size();
    // With no upper limit, or with minArgs 0, every operand counts as needed and `optional` stays
    // empty.
    QStringList names = command.operands.first(needed);
    const QStringList optional = command.operands.sliced(needed);
    if (command.maxArgs < 0)
        names.last().prepend(QStringLiteral("at least one "));
    // The last name is taken off so that "and" can stand before it: "set needs FOLDER, FIELD and
    // NEWTEXT.", "variation-disable needs FOLDER and at least one POS."
    const QString last = names.takeLast();
    const QString all =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    if (!optional.isEmpty())
        return QStringLiteral("%1 needs %2; %3 may follow.")
            .arg(command.name, all, optional.join(QStringLiteral(", ")));
    return QStringLiteral("%1 needs %2.").arg(command.name, all);
}

} // namespace hx::cli
