// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandHelpers.h"
#include "cli/Commands.h"
#include "demo/DemoInstallation.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace hx::cli {

namespace {

// More would only fill the disk; the numbers of the aircraft must also stay far from int's end.
constexpr int kMaxDemoAircraft = 1000000;

// Both arguments are checked before writeDemoInstallation() runs, so a usage error writes nothing.
// Reading at(0) relies on the count of exactly one operand that demoCommand() declares.
int runDemo(const Arguments &args, const Context &ctx)
{
    const QString folder = args.at(0);
    // An empty string given as DIR still counts as one argument, so the count alone does not catch
    // it.
    if (folder.isEmpty())
        return ctx.usageError(QObject::tr("demo needs a folder, not an empty name."));
    bool isNumber = false;
    // toInt() clears isNumber for text that is no whole number or does not fit an int. So "abc",
    // "0" and "1000001" all end in the usage error, while "1" and "1000000" pass.
    const int count = args.value(QStringLiteral("aircraft")).toInt(&isNumber);
    if (!isNumber || count < 1 || count > kMaxDemoAircraft)
        return ctx.usageError(QObject::tr("--aircraft takes a whole number from 1 to %1, not \"%2\".")
                                  .arg(kMaxDemoAircraft)
                                  .arg(args.value(QStringLiteral("aircraft"))));

    demo::writeDemoInstallation(folder, count);
    ctx.print(QObject::tr("Wrote a demo installation with %1 aircraft to %2\n")
                  .arg(count)
                  .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
    return ExitOk;
}

} // namespace

// The default is text, like a value typed by the user: with no --aircraft, runDemo() parses "12"
// and checks it against the same limits.
Command demoCommand()
{
    return {.name = QStringLiteral("demo"),
            .summary = QStringLiteral("Write a demo simulator installation under DIR."),
            .operands = {QStringLiteral("DIR")},
            .minArgs = 1,
            .maxArgs = 1,
            .options = {{.name = QStringLiteral("aircraft"),
                         .valueName = QStringLiteral("N"),
                         .help = QStringLiteral("Number of aircraft."),
                         .defaultValue = QStringLiteral("12")}},
            .help = QStringLiteral(
                "Writes a made-up simulator installation with N aircraft (default 12) into DIR."),
            .run = runDemo,
            .usesSimulator = false};
}

} // namespace hx::cli
