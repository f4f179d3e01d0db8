// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/Context.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace hx::cli {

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

struct Option
{
    QString name = {};
    QString valueName = {}; // empty for an option that takes no value
    QString help = {};
    QString defaultValue = {};
};

// One command as the command table declares it; run() parses, counts and helps from this alone.
struct Command
{
    QString name = {};
    QString summary = {};      // one line for --help
    QStringList operands = {}; // the names of the positional arguments; with maxArgs < 0 the last repeats
    int minArgs = 0;
    int maxArgs = 0; // < 0: no limit
    QList<Option> options = {};
    QString help = {}; // the long help that `COMMAND --help` prints after the usage line
    std::function<int(const Arguments &args, const Context &ctx)> run = {};
    bool usesSimulator = true; // false: no simulator folder is looked for

    // What follows the command's name in a usage line: operands, then options.
    QString synopsis() const;
};

// All commands, in the order --help lists them.
const QList<Command> &commands();

} // namespace hx::cli
