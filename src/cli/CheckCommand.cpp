// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandHelpers.h"
#include "cli/Commands.h"

#include "core/check/FleetCheck.h"
#include "platform/Cp1252.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace hx::cli {

namespace {

using check::Finding;
using check::RepairStep;

// A JSON string as QJsonDocument writes it: quotes, backslashes and control characters escaped, the rest
// as UTF-8. Backspace and form feed have always been written as \u0008 and \u000c, which Qt shortens to
// \b and \f: they keep their long form, so that the bytes a script compares stay the same.
QByteArray jsonString(const QString &text)
{
    // Qt does the escaping: a one-element array in compact form has no spaces, so the text a"b
    // comes out as ["a\"b"], and dropping one byte at each end leaves the quoted string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // A view into `array`, not a copy: `array` has to stay a named local for as long as `written`
    // is read.
    const QByteArrayView written = QByteArrayView(array).sliced(1, array.size() - 2); // within [ ]
    QByteArray out;
    out.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        out += written[i];
        // A backslash is taken together with the character after it. An escaped backslash followed
        // by a plain b, \\b, is thus copied as a pair and then a letter, and is not mistaken for
        // the short form of backspace.
        if (written[i] != '\\' || i + 1 == written.size())
            continue;
        const char escaped = written[++i];
        out += escaped == 'b'   ? QByteArrayView("u0008")
               : escaped == 'f' ? QByteArrayView("u000c")
                                : QByteArrayView(&escaped, 1);
    }
    return out;
}

// Writes five TAB-separated fields a finding. ctx.name() and ctx.text() escape TAB and line breaks
// inside a value, so a folder or section cannot add a field or a line. Only the section is stored
// bytes and goes through text(), which follows --raw.
void printFindings(const QList<Finding> &findings, const Context &ctx)
{
    QByteArray out;
    for (const Finding &f : findings) {
        out += check::severityName(f.severity()).toLatin1() + '\t' + check::kindName(f.kind).toLatin1() +
               '\t' + ctx.name(f.folder) + '\t' + ctx.text(f.section) + '\t' + ctx.name(f.detail) + '\n';
    }
    ctx.print(out);
}

// One object a line, so that the array reads well in a terminal too. JSON holds text only: the texts of
// the files are decoded from Windows-1252, with --raw as well.
void printJson(const QList<Finding> &findings, const Context &ctx)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const Finding &f = findings.at(i);
        // The separator goes before each object, so that no comma trails the last one, which JSON
        // does not allow.
        out += i == 0 ? "\n" : ",\n";
        out += "{\"severity\":" + jsonString(check::severityName(f.severity())) +
               ",\"kind\":" + jsonString(check::kindName(f.kind)) + ",\"folder\":" + jsonString(f.folder) +
               ",\"section\":" + jsonString(cp1252::decode(f.section)) +
               ",\"aircraft\":" + jsonString(cp1252::decode(f.aircraft)) +
               ",\"detail\":" + jsonString(f.detail) + '}';
    }
    // Without findings the output is [] on one line; with some, the closing bracket gets a line of
    // its own.
    out += findings.isEmpty() ? "]\n" : "\n]\n";
    ctx.print(out);
}

// Repairs from the findings runCheck() has just collected, prints the steps on stdout and the
// counts on stderr, and turns the counts into the exit code. `dryRun` is only handed on to
// repairFleet(); printing and exit code take the same path either way.
int runRepair(const FleetPaths &paths, const check::CheckResult &result, bool dryRun, const Context &ctx)
{
    const check::RepairRun run = check::repairFleet(paths, result, dryRun);
    QByteArray out;
    int failed = 0;
    for (const RepairStep &step : run.steps) {
        out += check::actionName(step.action).toLatin1() + '\t' + ctx.name(step.folder) + '\t' +
               ctx.text(step.section) + '\t' + ctx.name(step.detail) + '\n';
        // The comparison adds 1 for a failed step and 0 for any other.
        failed += step.action == RepairStep::Failed;
    }
    ctx.print(out);
    // The same words in a dry run: it prints exactly what the repair would.
    ctx.error(QStringLiteral("aircraft.cfg files repaired: %1; not repaired: %2; errors the repair does not "
                             "mend: %3.\n")
                  .arg(run.filesRepaired)
                  .arg(failed)
                  .arg(run.remainingErrors));
    // A failed repair outranks errors that remain: with 1 failed and 3 remaining the result is
    // ExitFailed, not ExitErrorsFound.
    if (failed > 0)
        return ExitFailed;
    return run.remainingErrors > 0 ? ExitErrorsFound : ExitOk;
}

// Refuses option pairs that do not go together, checks the fleet once, then either repairs from
// that result or lists it. The findings themselves are printed only without --repair.
int runCheck(const Arguments &args, const Context &ctx)
{
    const bool repair = args.isSet(QStringLiteral("repair"));
    const bool dryRun = args.isSet(QStringLiteral("dry-run"));
    const bool json = args.isSet(QStringLiteral("json"));
    // Both refusals come before the fleet is read. Without this one, --dry-run alone would pass
    // silently as a plain check.
    if (dryRun && !repair)
        return ctx.usageError(QStringLiteral("--dry-run goes with --repair."));
    if (json && repair)
        return ctx.usageError(QStringLiteral("--json lists the findings; it does not go with --repair."));

    const FleetPaths paths = FleetPaths::fromDirectoryBox(ctx.simulatorFolder);
    const check::CheckRun checked = check::checkFleet(paths);
    // A check that did not finish ends here with its own message and exit code, so that an
    // incomplete result is neither listed nor used for a repair.
    if (!checked.outcome.isDone())
        return report(ctx, checked.outcome);
    // Refers into `checked`, which lives to the end of the function.
    const check::CheckResult &result = checked.result;
    if (repair)
        return runRepair(paths, result, dryRun, ctx);

    if (json)
        printJson(result.findings, ctx);
    else
        printFindings(result.findings, ctx);
    // The counts go to stderr, so stdout holds nothing but the findings and --json output can be
    // parsed as it is.
    ctx.error(QStringLiteral("aircraft checked: %1; errors: %2; warnings: %3.\n")
                  .arg(result.aircraftChecked)
                  .arg(result.errors())
                  .arg(result.warnings()));
    // Warnings do not count here: 0 errors and 5 warnings still give ExitOk.
    return result.errors() > 0 ? ExitErrorsFound : ExitOk;
}

} // namespace

// Declares the command for run() and runCommand(). Fields not named keep their defaults: minArgs
// and maxArgs stay 0, so any positional argument is a usage error, and usesSimulator stays true,
// so run() sets ctx.simulatorFolder before runCheck() reads it. The option names must match the
// strings runCheck() asks for; none has a valueName, so each is a plain switch.
Command checkCommand()
{
    // Designated initializers have to stand in the order in which Command declares its fields.
    return {
        .name = QStringLiteral("check"),
        .summary = QStringLiteral(
            "Find what the simulator will not show of the active aircraft (--repair: mend the safe ones)."),
        .options = {{.name = QStringLiteral("json"),
                     .help = QStringLiteral("Print the findings as a JSON array.")},
                    {.name = QStringLiteral("repair"),
                     .help = QStringLiteral("Changes files: renumber fltsim sections without gaps and "
                                            "disable variations whose model or texture folder is missing.")},
                    {.name = QStringLiteral("dry-run"),
                     .help =
                         QStringLiteral("With --repair: print what the repair would do; change nothing.")}},
        .help = QStringLiteral(
            "Checks every active aircraft as the simulator reads it and prints one finding a line: severity\n"
            "(error or warning), kind, aircraft folder, section, detail, separated by TAB. Changes no file.\n"
            "Kinds: missing-model, missing-texture, missing-air, numbering-gap, missing-title,\n"
            "duplicate-title, broken-alias, unreadable-config (errors); missing-panel, missing-sound,\n"
            "no-variations (warnings). A count of aircraft, errors and warnings follows on stderr.\n"
            "--json prints the findings as a JSON array of objects (severity, kind, folder, section,\n"
            "aircraft, detail).\n"
            "Exit code 0 without errors (warnings allowed), 4 when errors were found.\n"
            "Changes files with --repair: in each aircraft with a numbering gap or a variation whose model\n"
            "or texture folder is missing, numbers the fltsim sections 0, 1, 2, ... in file order and "
            "disables\n"
            "(removed fltsim.N) every such variation but the aircraft's last active one; one save and one\n"
            "backup per aircraft.cfg. Prints one line per step: renumber, disable, keep (a broken variation\n"
            "left active as the last one) or failed, then folder, section, detail, separated by TAB; the\n"
            "counts follow on stderr. Exit code 1 when an aircraft.cfg could not be repaired, else 4 when\n"
            "errors remain that the repair does not mend (duplicate titles, missing .air files, broken\n"
            "aliases, ...), else 0. --dry-run prints exactly the same, fails where the repair would, and\n"
            "changes nothing."),
        .run = runCheck};
}

} // namespace hx::cli
