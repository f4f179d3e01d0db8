// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliApp.h"

#include "core/fleet/FleetPaths.h"
#include "platform/CommandLine.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/SimulatorRegistry.h"

#include <QCommandLineParser>

#include <algorithm>

namespace hx::cli {

namespace {

Option option(const QString &name, const QString &help, const QString &valueName = {},
              const QString &defaultValue = {})
{
    return {name, valueName, help, defaultValue};
}

} // namespace

const QList<Command> &commands()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    static const QList<Command> table = {
        {s("scan"),
         s("List the fleet (active aircraft, then disabled ones); adds the prolog line to every active "
           "aircraft.cfg that lacks it."),
         {},
         0,
         0,
         {option(s("filter"), s("List only the aircraft whose texts hold every word of TEXT."), s("TEXT"))},
         s("Lists one line per aircraft: active or disabled, folder, type, variation, manufacturer, "
           "separated "
           "by TAB.\n"
           "--filter TEXT lists only the aircraft the window's filter box shows for TEXT: those whose\n"
           "aircraft (type), variation, manufacturer or folder holds every word of TEXT, without regard to\n"
           "letter case and accents (\"bolkow\" finds \"B\u00f6lkow\"). TEXT is always read as UTF-8.\n"
           "Changes files: like the window's scan, it adds the prolog line to every active aircraft.cfg that "
           "lacks it."),
         runScan},
        {s("check"),
         s("Find what the simulator will not show of the active aircraft (--repair: mend the safe ones)."),
         {},
         0,
         0,
         {option(s("json"), s("Print the findings as a JSON array.")),
          option(s("repair"), s("Changes files: renumber fltsim sections without gaps and disable variations "
                                "whose model or texture folder is missing.")),
          option(s("dry-run"), s("With --repair: print what the repair would do; change nothing."))},
         s("Checks every active aircraft as the simulator reads it and prints one finding a line: severity\n"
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
         runCheck},
        {s("disable"),
         s("Changes files: disable aircraft by moving their folders into aircraftRemoved."),
         {s("FOLDER")},
         1,
         -1,
         {option(s("force"), s("Disable them even when other active aircraft take a panel, sound or model "
                               "folder from them."))},
         s("Changes files: moves each aircraft folder from the aircraft folder into aircraftRemoved, where "
           "the simulator does not see it.\n"
           "First looks for other active aircraft whose panel, sound or model folder is an alias= into one "
           "of them (they would lose that folder): when there are some, names each (aircraft, folder, the "
           "aircraft it leads into), moves nothing and exits 1, unless --force is given."),
         runDisable},
        {s("enable"),
         s("Changes files: enable disabled aircraft by moving their folders back."),
         {s("FOLDER")},
         1,
         -1,
         {},
         s("Changes files: moves each aircraft folder from aircraftRemoved back into the aircraft folder."),
         runEnable},
        {s("set"),
         s("Changes files: rename an aircraft (type), its manufacturer, or its folder (Directory)."),
         {s("FOLDER"), s("FIELD"), s("NEWTEXT")},
         3,
         3,
         {},
         s("Changes files: FIELD type or Manufacturer writes NEWTEXT into every section of aircraft.cfg that "
           "holds the aircraft's current text (one backup); Directory renames the aircraft's folder. NEWTEXT "
           "is the text as the window shows it: a value the file holds in double quotes keeps them."),
         runSet},
        {s("variations"),
         s("List an aircraft's active and disabled variations."),
         {s("FOLDER")},
         1,
         1,
         {},
         s("Lists the aircraft's variations, active ones first: active or disabled, position of the section "
           "in aircraft.cfg, type, variation, manufacturer, title, separated by TAB, each value as "
           "aircraft.cfg stores it. Adds the prolog line to an aircraft.cfg that lacks it."),
         runVariations},
        {s("variation-disable"),
         s("Changes files: disable variations (section positions as \"variations\" lists them)."),
         {s("FOLDER"), s("POS")},
         2,
         -1,
         {},
         s("Changes files: disables the active variations at these section positions and numbers both "
           "families again (one backup)."),
         runVariationDisable},
        {s("variation-enable"),
         s("Changes files: enable disabled variations."),
         {s("FOLDER"), s("POS")},
         2,
         -1,
         {},
         s("Changes files: enables the disabled variations at these section positions and numbers both "
           "families again (two backups)."),
         runVariationEnable},
        {s("variation-set"),
         s("Changes files: write a variation's type, variation, Manufacturer or title."),
         {s("FOLDER"), s("POS"), s("FIELD"), s("NEWTEXT")},
         4,
         4,
         {},
         s("Changes files: writes NEWTEXT as the type, variation, Manufacturer or title of the active "
           "variation at that section position (one backup). NEWTEXT is the text as the window shows it: a "
           "value the file holds in double quotes keeps them."),
         runVariationSet},
        {s("demo"),
         s("Write a demo simulator installation under DIR."),
         {s("DIR")},
         1,
         1,
         {option(s("aircraft"), s("Number of aircraft."), s("N"), s("12"))},
         s("Writes a made-up simulator installation with N aircraft (default 12) into DIR."),
         runDemo,
         false},
        {s("backups"),
         s("List the backups of an aircraft's aircraft.cfg."),
         {s("FOLDER")},
         1,
         1,
         {},
         s("Lists the backups of the aircraft in FOLDER, one line each: name, date and time of last change "
           "(YYYY-MM-DDTHH:MM:SS, local time), and \"original\" on aircraft.cfg.hxb.0, separated by TAB."),
         runBackups},
        {s("restore"),
         s("Changes files: put a backup back as aircraft.cfg, keeping the replaced one as "
           "aircraft.cfg.hxb.11."),
         {s("FOLDER"), s("NAME")},
         2,
         2,
         {},
         s("Changes files: puts the backup NAME (one of those \"backups FOLDER\" lists) back as the "
           "aircraft's aircraft.cfg, and keeps the aircraft.cfg it replaces as aircraft.cfg.hxb.11 (without "
           "an aircraft.cfg, the backup becomes one and nothing is kept). A backup that is a link, or an "
           "aircraft.cfg or aircraft.cfg.hxb.11 that cannot be replaced, refuses the restore; a restore that "
           "fails changes nothing."),
         runRestore},
        {s("reclaim-all"),
         s("Changes files: give every active aircraft its original aircraft.cfg back (aircraft.cfg.hxb.0)."),
         {},
         0,
         0,
         {option(s("yes"), s("Do it."))},
         s("Changes files: copies aircraft.cfg.hxb.0, the file as it was before Hangarix first saved it, "
           "over "
           "aircraft.cfg in every active aircraft that has one; every later change is lost, and no safety "
           "copy is kept. Prints one line per aircraft: folder, TAB, the file copied.\n"
           "Changes nothing when an original is a link or no file, or an aircraft.cfg cannot be replaced, "
           "and names each such aircraft. A failure while copying ends the run and names the aircraft "
           "reclaimed before it.\n"
           "Without --yes it prints what it would do and changes nothing."),
         runReclaimAll},
        {s("gauges"),
         s("Changes files: move unused gauge files to GaugesRemoved, copy missing ones back, write "
           "missingGauges.xml (--dry-run: change nothing)."),
         {},
         0,
         0,
         {option(s("dry-run"), s("Print what a run would do; change nothing.")),
          option(s("timing"), s("Say on stderr how long the fleet scan and the cleanup took."))},
         s("Cleans the Gauges folder as the window's Clean Gauges page does, after a fleet scan.\n"
           "Prints the counts (active, moved, recovered, missing, TAB-separated), then one line per gauge\n"
           "file moved, per gauge file recovered (with the file it was copied from), per recovery not\n"
           "made because a file of that name is in Gauges already, hidden or a link (kept, with the\n"
           "file not copied), and per missing reference (gauge name, panel.cfg, aircraft).\n"
           "The aircraft are visited in the fleet scan's order: the active ones as the aircraft folder\n"
           "lists them, then the aircraft folders the scan left out (named by their folders), then the\n"
           "disabled ones and those left out among them, then the subfolders of fsfsconv. The first\n"
           "aircraft visited that holds a missing gauge gives it, and the report lists in this order.\n"
           "Changes files: moves unused gauge files into GaugesRemoved (never deletes), copies missing\n"
           "ones back into Gauges (never over a file there), writes missingGauges.xml in the aircraft\n"
           "folder, and the fleet scan adds the prolog line to every active aircraft.cfg that lacks it.\n"
           "Before any of that, fails (exit 1) when GaugesRemoved is no folder or missingGauges.xml is a\n"
           "link, a folder or read-only; a run that fails later names every file it moved or copied.\n"
           "--dry-run prints exactly the same, fails where the run would, and changes nothing.\n"
           "--timing adds, on stderr, the milliseconds the fleet scan and the cleanup took."),
         runGauges},
        {s("params"),
         s("List an aircraft's force-feedback or flight-tuning values (SECTION: ForceFeedback or "
           "flight_tuning)."),
         {s("FOLDER"), s("SECTION")},
         2,
         2,
         {},
         s("Lists the aircraft's values of SECTION (ForceFeedback or flight_tuning, any letter case), one "
           "line per key of that page in its order: key, TAB, value (empty when the file lacks it). Adds the "
           "prolog line to an aircraft.cfg that lacks it."),
         runParams},
        {s("param-set"),
         s("Changes files: set force-feedback or flight-tuning values and save the section (one backup)."),
         {s("FOLDER"), s("SECTION"), s("KEY=VALUE")},
         3,
         -1,
         {},
         s("Changes files: sets the values of SECTION (ForceFeedback or flight_tuning) as typing into the "
           "page's value boxes would, then saves the section as the page's Save does (one backup; lines of "
           "the section the page does not show are kept). Only the keys named and the keys the section "
           "already holds are written. KEY= empties a value the section holds. A value a box could not hold "
           "(digits only, and one \".\" for a real; at most 9 characters; no sign or exponent) or that is no "
           "number of the key's kind is refused and nothing is written."),
         runParamSet},
        {s("ff-defaults-all"),
         s("Changes files: write the default force-feedback section into every aircraft without one."),
         {},
         0,
         0,
         {},
         s("Changes files: writes the default force-feedback section into every active aircraft whose "
           "aircraft.cfg has none (or one without entries), one backup each, and prints the folders written, "
           "one per line. Each aircraft.cfg is read as it is written: one that has the section by then "
           "(saved "
           "by another program since the run began) is left alone and named on stderr. An aircraft.cfg that "
           "is read-only or a link is passed over and named at the end "
           "(exit code 1). A save that fails for another reason ends the run; the message names the aircraft "
           "written and those not reached."),
         runFfDefaultsAll},
        {s("diff"),
         s("Show what restoring a backup would change in aircraft.cfg (or in another backup)."),
         {s("FOLDER"), s("NAME"), s("NAME2")},
         2,
         3,
         {},
         s("Compares the backup NAME (one of those \"backups FOLDER\" lists) with the aircraft's "
           "aircraft.cfg,\n"
           "or with the backup NAME2, by section and key as the simulator reads them (letter case of names,\n"
           "comments, blank lines, line ends and the order of sections make no difference), and prints\n"
           "what restoring NAME would change: \"--- FOLDER/NAME2\" and \"+++ FOLDER/NAME\", then for each\n"
           "section that differs \"@@ [section] @@\" and its keys that differ, \"-key=value\" as it is now\n"
           "and \"+key=value\" as the backup has it. Unchanged sections and keys are not printed; files\n"
           "that do not differ give one line that says so. Exit code 0 with or without differences.\n"
           "Changes no file."),
         runDiff},
        {s("profile"),
         s("Changes files (apply) and the profile store (save, rename, delete): fleet profiles, named sets "
           "of active aircraft."),
         {s("ACTION"), s("NAME"), s("NEWNAME")},
         1,
         3,
         {option(s("replace"), s("With save: replace a profile of that name.")),
          option(s("dry-run"), s("With apply: print what applying would do; change nothing."))},
         s("A fleet profile is a named set of active aircraft folders, kept per simulator folder in the "
           "same\n"
           "store the window uses (profiles.json beside the settings).\n"
           "  profile list                   one profile a line: name, TAB, number of aircraft.\n"
           "  profile save NAME [--replace]  changes the profile store: keeps the folders of the active\n"
           "                                 aircraft under NAME; a NAME in use (any letter case) is "
           "refused\n"
           "                                 unless --replace is given.\n"
           "  profile apply NAME [--dry-run] changes files: disables every active aircraft the profile\n"
           "                                 does not hold and enables every disabled one it holds, with "
           "the\n"
           "                                 moves of disable and enable. Prints one line per move made\n"
           "                                 (disable or enable, TAB, folder); warns on stderr of folders "
           "of\n"
           "                                 the profile that no longer exist, of disabled namesakes of\n"
           "                                 its aircraft (left alone) and of active aircraft that take\n"
           "                                 a panel, sound or model from one being disabled. A folder that\n"
           "                                 cannot move is named on stderr and gives exit code 1.\n"
           "                                 --dry-run prints exactly the same, fails where the run would,\n"
           "                                 and changes nothing.\n"
           "  profile delete NAME            changes the profile store: removes the profile.\n"
           "  profile rename NAME NEWNAME    changes the profile store: refused when NEWNAME is in use.\n"
           "Exit code 1 when the profile does not exist."),
         runProfile},
    };
    return table;
}

QString Command::synopsis() const
{
    QStringList words;
    for (qsizetype i = 0; i < operands.size(); ++i) {
        QString word = operands.at(i);
        if (maxArgs < 0 && i == operands.size() - 1)
            word += QStringLiteral("...");
        words.append(i < minArgs ? word : QLatin1Char('[') + word + QLatin1Char(']'));
    }
    for (const Option &o : options) {
        const QString valued = o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName;
        words.append(QStringLiteral("[--%1%2]").arg(o.name, valued));
    }
    return words.join(QLatin1Char(' '));
}

namespace {

// A control character other than TAB, LF and CR as the console shows it.
void appendEscapedControl(QByteArray &out, uint code)
{
    out += (code < 0x80 ? "\\x" : "\\u00") + QByteArray::number(code, 16).rightJustified(2, '0');
}

bool isOtherControl(uint code)
{
    return code < 0x20 || code == 0x7F;
}

} // namespace

QByteArray escapeValue(const QByteArray &bytes, bool utf8)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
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
            if (isOtherControl(uchar(c))) {
                appendEscapedControl(out, uchar(c));
            } else if (utf8 && uchar(c) == 0xC2 && i + 1 < bytes.size() && uchar(bytes.at(i + 1)) >= 0x80 &&
                       uchar(bytes.at(i + 1)) <= 0x9F) {
                appendEscapedControl(out, uchar(bytes.at(++i))); // a C1 control in UTF-8
            } else {
                out += c;
            }
        }
    }
    return out;
}

void Context::error(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    const QString lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : lines) {
        const uint code = c.unicode();
        if (code == '\r') {
            out += QLatin1String("\\r");
        } else if ((isOtherControl(code) && code != '\n' && code != '\t') || (code >= 0x80 && code <= 0x9F)) {
            QByteArray escaped;
            appendEscapedControl(escaped, code);
            out += QLatin1String(escaped);
        } else {
            out += c;
        }
    }
    err->write(out.toUtf8());
}

QByteArray Context::text(const QByteArray &stored) const
{
    return raw ? escapeValue(stored, false) : escapeValue(cp1252::decode(stored).toUtf8());
}

QByteArray Context::name(const QString &name) const
{
    return escapeValue(name.toUtf8());
}

std::optional<QByteArray> Context::storedText(const Arguments &args, qsizetype index) const
{
    if (raw)
        return index < args.rawPositional.size() ? args.rawPositional.at(index)
                                                 : args.at(index).toLocal8Bit();
    const QString text = args.at(index);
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

// The start of every usage line: the program and the options every command takes.
QString usageLine(const QString &rest)
{
    return QStringLiteral("Usage: hangarix-cli [--sim DIR] [--raw] %1\n").arg(rest);
}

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
        const QString head = (c.name + QLatin1Char(' ') + c.synopsis()).trimmed();
        text += QStringLiteral("  %1\n      %2\n").arg(head, c.summary);
    }
    return text;
}

// COMMAND --help: the usage line, the long help, then the command's own options.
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
        width = std::max(width, heads.last().size());
    }
    text += QStringLiteral("\nOptions:\n");
    for (qsizetype i = 0; i < heads.size(); ++i)
        text +=
            QStringLiteral("  %1  %2\n").arg(heads.at(i).leftJustified(width), command.options.at(i).help);
    return text;
}

// What a wrong number of arguments is told, from the command's operands.
QString countProblem(const Command &command)
{
    if (command.maxArgs == 0)
        return QStringLiteral("%1 takes no arguments.").arg(command.name);
    // Operands past minArgs may be left out: they are named apart.
    const qsizetype needed = command.minArgs > 0 && command.maxArgs >= 0
                                 ? std::min<qsizetype>(command.minArgs, command.operands.size())
                                 : command.operands.size();
    QStringList names = command.operands.first(needed);
    const QStringList optional = command.operands.sliced(needed);
    if (command.maxArgs < 0)
        names.last().prepend(QStringLiteral("at least one "));
    const QString last = names.takeLast();
    const QString all =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    if (!optional.isEmpty())
        return QStringLiteral("%1 needs %2; %3 may follow.")
            .arg(command.name, all, optional.join(QStringLiteral(", ")));
    return QStringLiteral("%1 needs %2.").arg(command.name, all);
}

// Parses the command's arguments (its name first) from its declaration, answers --help and checks the
// counts; then the command does its work. `raw` are the same arguments as given bytes.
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
        const commandline::MendedArguments mended =
            commandline::mendQuotedFolder(given, QStringLiteral("--sim"));
        if (!mended.problem.isEmpty())
            return ctx.usageError(mended.problem);
        arguments = mended.arguments;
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
