// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetPaths.h"
#include "platform/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The fleet check: what the simulator will not show of the active aircraft, read the way the simulator
// reads aircraft.cfg and its folders, and the repairs that are safe to make through the backup ring.
namespace hx::check {

enum class Severity
{
    Error,
    Warning
};

enum class Kind
{
    MissingModel,
    MissingTexture,
    MissingAir,
    MissingPanel,
    MissingSound,
    NumberingGap,
    MissingTitle,
    DuplicateTitle,
    BrokenAlias,
    NoVariations,
    UnreadableConfig // an aircraft.cfg the check could not read (or a link out of the fleet)
};

// The kind as the console prints it ("missing-model", "numbering-gap", "unreadable-config", ...).
QString kindName(Kind kind);
// The kind of that name; nothing for any other text.
std::optional<Kind> kindNamed(QStringView name);
Severity severityOf(Kind kind);
// "error" or "warning".
QString severityName(Severity severity);
// Every kind, in the order above (for filters and help).
const QList<Kind> &allKinds();

// One thing the simulator will not show, or will show wrongly.
struct Finding
{
    Kind kind = Kind::NoVariations;
    QString folder;      // the aircraft folder's name in the aircraft folder
    QByteArray section;  // the section name as stored; empty for a finding about the whole aircraft
    QByteArray aircraft; // the aircraft's name as the fleet shows it (ui_type of fltsim.0), may be empty
    QString detail;      // a short text naming the missing thing (plain text, no mark-up)

    Severity severity() const { return severityOf(kind); }
};

struct CheckResult
{
    QList<Finding> findings; // by folder name (letter case ignored), then in file order
    int aircraftChecked = 0; // active aircraft folders looked at
    int errors() const;
    int warnings() const;
};

// Checks every active aircraft of the installation. Changes no file (not even the prolog line), and
// reads no file that is a link leading out of the simulator folder. An aircraft.cfg that cannot be read
// is a finding, never a reason to stop. `progress` (when given) is called on the calling thread with the
// aircraft done so far and the total. Missing when there is no aircraft folder (the could-not-find text).
struct CheckRun
{
    Outcome outcome;
    CheckResult result;
};
CheckRun checkFleet(const FleetPaths &paths, const std::function<void(int done, int total)> &progress = {});

// The repairs the check may make by itself: renumbering the fltsim family without gaps, and disabling
// every variation whose model or texture folder is missing (never the last active one of an aircraft).
struct RepairStep
{
    enum Action
    {
        Renumber, // sections whose number changes, in either family: detail names each, old and new
        Disable,  // the section became "removed fltsim.N"
        Keep,     // a broken variation left active because it is the aircraft's last one
        Failed,   // the aircraft.cfg could not be repaired (detail says why); nothing changed in it
        Prolog    // the file lacks the prolog line: the save adds it (and CR LF line ends) before its backup
    };
    Action action = Renumber;
    QString folder;
    QByteArray section; // as stored before the repair; empty for Renumber, Failed and Prolog
    QString detail;
};
// "renumber", "disable", "keep", "failed", "prolog": the first field of the console's repair lines.
QString actionName(RepairStep::Action action);

struct RepairRun
{
    QList<RepairStep> steps; // in folder order; for each aircraft its prolog, renumber, then the others
    int filesRepaired = 0;   // aircraft.cfg files saved (one backup each); in a dry run, the files to save
    int remainingErrors = 0; // error findings the repair does not mend (duplicate titles, kept ones, ...)
};
// Repairs the aircraft that `result` found repairable. Each aircraft.cfg is opened again, planned from
// what it holds now, and saved once through the backup ring. With `dryRun` nothing is written and the
// steps are exactly those a real run would make.
RepairRun repairFleet(const FleetPaths &paths, const CheckResult &result, bool dryRun);

} // namespace hx::check
