// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/HelpStrings.h"

#include <array>

namespace hx::helpStrings {
namespace {

// One parameter's help: its group's title, what the parameter does, and the line that names the key
// in aircraft.cfg with its value type and range.
QString parameter(const char *title, const char *explanation, const char *key, const QString &range)
{
    // All four markers are filled by one arg() call, which replaces them in a single pass. Chained
    // calls would scan text that was already inserted, so a percent sign followed by a digit in an
    // explanation could be taken for a marker. As it is, "10% more" in a help text comes through
    // unchanged. For the lift entry the last line reads "cruise_lift_scalar: floating-point
    // multiplier, 0 to 1000000.0" in bold.
    return QStringLiteral("<b>%1</b><br>%2<br><br><b>%3: %4</b>")
        .arg(QLatin1String(title), QLatin1String(explanation), QLatin1String(key), range);
}

// Builds the closing entry of a parameter set, which describes a whole section. It has the same
// bold title and line break as parameter(), but no key line, because it belongs to no single key.
QString general(const char *title, const char *explanation)
{
    // QLatin1String turns each byte into one character, so the plain literals passed to this
    // function and to parameter() must stay within ASCII. An accented letter stored as UTF-8 would
    // show as two wrong characters. The topics below are QStringLiteral texts and may hold such
    // letters, as "Bölkow" does. Nothing is escaped here: a "<" in a title or explanation goes
    // into the mark-up as it stands.
    return QStringLiteral("<b>%1</b><br>%2").arg(QLatin1String(title), QLatin1String(explanation));
}

// These range texts are shared by the entries below, so a new wording reaches each entry that uses
// one. They are only shown to the user and check no value. They are also globals with
// constructors: code that runs while another file's globals are being initialised must not build
// the parameter help, since these strings may not exist yet.
const QString kMagnitude = QStringLiteral("integer, 0 to 10000");
// The top value is one step short of a full turn: 35999 stands for 359.99 degrees, and 36000 would
// point the same way as 0.
const QString kDirection =
    QStringLiteral("integer, 0 to 35999, in hundredths of a degree (9000 is 90 degrees)");
// The upper end is the largest unsigned 32-bit number, 2 to the power 32 less 1. In this unit
// 1000000 is one second, so the whole range is about 71.6 minutes. The text serves periods as well
// as durations.
const QString kMicroseconds = QStringLiteral("integer, 0 to 4294967295 microseconds");
// All twelve parameter entries of flightTuningHelp() use this text. The floating-point values of
// the ground bumps have ranges of their own, because the intercept there carries a unit and
// neither value is a multiplier.
const QString kMultiplier = QStringLiteral("floating-point multiplier, 0 to 1000000.0");

// Three entries show this same text: magnitude, direction and period. It therefore has to explain
// all three values, and only the key line under it tells the user which one the dial sets.
const char *const kStickShaker =
    "The stick shaker warns of an approaching stall by shaking the control column. In an aircraft "
    "equipped with one, these values set the force you feel in the stick or yoke of your force-feedback "
    "joystick: how strong it is, from which direction it pushes, and how fast it shakes (the period of "
    "one shake).";
// Nine entries share this text, three values for each of the nose, left and right gear. It must
// stay true for every one of them, so a remark about a single gear or value does not belong here.
const char *const kGearBump =
    "When the landing gear is raised or lowered, a bump is passed to the stick or yoke, one for the nose "
    "gear and one for each main gear. The gears start and end their travel at slightly different times, "
    "typically less than a second apart, so the bumps follow one another. Each bump has a strength, a "
    "direction and a duration. An aircraft with fixed gear never produces them.";
// Shared by the magnitude, angle, intercept and slope entries. The last two work together: the
// intercept gives the bump frequency at a standstill, and the slope adds to it with speed. With an
// intercept of 5 the bumps come five times a second before the aircraft moves.
const char *const kGroundBumps =
    "Rolling on an uneven surface is felt through the ground steering as two periodic forces, subgroups 1 "
    "and 2, whose sine waves add up. The magnitude sets how strong the bumps are and the angle the "
    "direction they push from. The intercept is how often the bumps come (cycles per second) when the "
    "aircraft stands still, and the slope how much more often they come as it rolls faster.";
// Six entries share this text, so each adds to its range which of the two forces it sets. Keys
// ending in 1 belong to the constant force and keys ending in 2 to the periodic one. The first
// force has no duration entry, as the text gives its length as a fixed half second.
const char *const kCrash =
    "A crash is felt as two forces. The first is constant and lasts half a second. Then comes the second, "
    "a periodic square wave whose strength falls steadily to nothing.";
// The only shared-style text with a single user, the cruise_lift_scalar entry. It states the value
// that counts when the key is absent, which the general text of the set says as well; the two have
// to agree.
const char *const kLift =
    "A multiplier on the wing's lift at zero angle of attack; its effect shrinks steadily toward the stall "
    "angle. More lift lets the aircraft cruise at a lower angle of attack, nose lower; less lift makes it "
    "fly nose higher. Negative values are not advised. When the value is left out, 1.0 counts.";
// Used for pitch, roll and yaw alike. It says "this axis" without naming one, and the key under
// it, such as roll_stability, supplies the name.
const char *const kStability =
    "A multiplier on the simulator's own damping about this axis: 1.1 damps 10% more, 0.9 damps 10% less. "
    "A negative value makes the aircraft unstable about the axis.";
// Six entries use this text: elevator, aileron and rudder, and the trim of each. The wording stays
// neutral about which surface is meant because the key line names it.
const char *const kEffectiveness =
    "A multiplier on the simulator's own power of this control surface: 1.1 makes it 10% stronger, 0.9 10% "
    "weaker. A negative value reverses the control. When the value is left out, 1.0 counts.";

} // namespace

// Gives the full text of one help topic by its position. Positions 0 to 12 pair with the entries
// of helpCategories(), so the number of the chosen category can be passed straight in. The last
// two positions hold a lone line break and have no category.
QString helpTopic(int index)
{
    // The table is built once, on the first call, and kept until the program ends; C++ makes that
    // first construction safe when several threads call at once. Its length is fixed by
    // kTopicCount. One text too many fails to compile, but one too few compiles and leaves an
    // empty topic at the end. A new topic therefore needs a higher count, a category at the same
    // position, and a place before the two line breaks.
    static const std::array<QString, kTopicCount> topics = {
        // Introduction
        QStringLiteral(
            "<b>Welcome to Hangarix</b><br><br>"
            "Hangarix looks after the fleet of aircraft installed in your Flight Simulator. With it you "
            "can:<br>"
            "- disable aircraft you do not fly for now, and enable them again later;<br>"
            "- disable and enable single variations (liveries) of an aircraft;<br>"
            "- edit an aircraft's name, manufacturer and variation text;<br>"
            "- move gauge files that no aircraft uses out of the way, and bring back the ones a panel "
            "needs;<br>"
            "- set the force-feedback joystick parameters and the flight-tuning parameters of each "
            "aircraft;<br>"
            "- find the aircraft and liveries the simulator will not show, and repair the safe cases;<br>"
            "- keep backups of every aircraft.cfg it changes, and bring them back.<br><br>"
            "<b>Why use Hangarix</b><br>"
            "It is easy to use. It puts no constraints on how you use the simulator or your fleet: a "
            "disabled aircraft is only moved aside, and the simulator works as before. It keeps no database "
            "of its own on your disk: everything it shows is read from the simulator's files each "
            "time.<br><br>"
            "<b>Licence</b><br>"
            "Hangarix is free software: you can pass it on and change it under the terms of the GNU General "
            "Public License, version 3 or (at your option) any later version, as published by the Free "
            "Software Foundation. It comes with no warranty, to the extent the law allows. The licence's "
            "full text comes with the program (LICENSE.txt beside it on Windows, "
            "/usr/share/common-licenses/GPL-3 on Debian)."),
        // Installation
        QStringLiteral(
            "<b>Installation</b><br><br>"
            "Hangarix needs no set-up program: unpack it into any folder and run it (on Linux, install its "
            "package). It writes nothing outside the simulator's folders except its window settings.<br><br>"
            "When the simulator is properly installed, its folder is found automatically and shown in the "
            "box on this page. Check the folder shown; if it is wrong or empty, browse to the simulator's "
            "folder with the button at the end of the box, or type it in. Then open the "
            "<b>AirCrafts Fleet</b> page."),
        // Aircraft removal
        QStringLiteral(
            "<b>Disabling aircraft</b><br><br>"
            "On the <b>AirCrafts Fleet</b> page, select one or more aircraft in the Active Aircrafts table "
            "and press the <b>Disable</b> button at its upper left. Click a column header to sort the table "
            "by that column.<br><br>"
            "A disabled aircraft's folder is moved into the folder <b>AircraftRemoved</b> under the "
            "simulator folder, where the simulator does not look, and the aircraft appears in the Disabled "
            "Aircrafts table, from where it can be enabled again.<br><br>"
            "An aircraft whose folder you delete by hand from AircraftRemoved is gone for good: it can no "
            "longer be enabled."),
        // Aircraft Activation
        QStringLiteral(
            "<b>Enabling aircraft</b><br><br>"
            "On the <b>AirCrafts Fleet</b> page, select one or more aircraft in the Disabled Aircrafts "
            "table and press the <b>Activate</b> button at its upper left. Their folders go back into the "
            "simulator's aircraft folder."),
        // Aircraft attributes
        QStringLiteral(
            "<b>Aircraft attributes</b><br><br>"
            "To change an aircraft's name (type), manufacturer or folder, select its cell in the table and "
            "click the cell's text again, as when renaming a file; type the new text and press Enter.<br><br>"
            "To disable, enable or edit a variation, select the aircraft's variation cell, click its text "
            "and press the <b>...</b> button that appears. The variation tables that open work like the "
            "aircraft tables. There each variation's title can be edited as well: the simulator and its AI "
            "traffic find an aircraft by its title, so no two variations of the fleet should share one."),
        // Gauges cleanup
        QStringLiteral(
            "<b>Cleaning up gauges</b><br><br>"
            "Press <b>Clean Gauges</b> to see what the cleanup would do; nothing changes yet. The list "
            "under the counts names each file to move, each file to bring back and each gauge that cannot "
            "be found. Press <b>Clean now</b> under the list to do it: gauge files that no aircraft panel "
            "uses are moved (never deleted) to the folder <b>gaugesRemoved</b> under the simulator "
            "folder.<br><br>"
            "A gauge used by the panel of an aircraft in <b>aircraft</b> or <b>AircraftRemoved</b>, or by "
            "a panel under <b>fsfsconv</b>, is not moved. The panels read are the aircraft's folders "
            "<b>panel</b> and <b>panel.</b>anything, and the gauges they use are their <b>gauge</b> "
            "lines, both in any letter case as the simulator reads them (<b>Panel</b>, <b>Gauge00=</b>); "
            "a line commented out with // or ; uses nothing.<br><br>"
            "A gauge that a panel needs but that is missing from <b>gauges</b> is searched for (in the "
            "removed-gauges folder, in the aircraft's panel folder and in other places) and copied back. "
            "The gauges that cannot be found stay listed on the page, and in the report "
            "<b>missingGauges.xml</b> in the aircraft folder."),
        // Force FeedBack
        QStringLiteral(
            "<b>Force feedback</b><br><br>"
            "The <b>Force Feedback</b> page sets the forces each aircraft produces in your force-feedback "
            "joystick. Point at a dial to read what its parameter does.<br><br>"
            "One button gives every aircraft that has no force-feedback section the default parameters. "
            "Each aircraft can also be set on its own, and parameters can be copied from one aircraft and "
            "pasted into another."),
        // Flight Tuning
        QStringLiteral(
            "<b>Flight tuning</b><br><br>"
            "The flight-tuning parameters are multipliers on the simulator's own flight model:<br>"
            "- <b>Lift</b> scales the wing's lift, which sets the angle of attack and the pitch at "
            "cruise;<br>"
            "- <b>Stability</b> scales the damping about the pitch, roll and yaw axes; a negative value "
            "makes the axis unstable;<br>"
            "- <b>Flight control effectiveness</b> scales the power of the elevator, ailerons and rudder "
            "and of their trims; a negative value reverses the control.<br>"
            "A value left out counts as 1.0.<br><br>"
            "Each parameter is explained and set on the <b>Flight Tuning</b> page. Each aircraft can be set "
            "on its own, and parameters can be copied from one aircraft to another."),
        // Backup Restoration
        QStringLiteral(
            "<b>Restoring backups</b><br><br>"
            "Each time Hangarix saves an aircraft.cfg, it first keeps the earlier version beside it. It "
            "keeps the version from before its first change for good, and the 10 latest earlier versions "
            "in rotation.<br><br>"
            "To restore a backup, open the <b>Restore Configuration</b> page, select an aircraft, select "
            "the backup and press the <b>Restore</b> button. The current aircraft.cfg is first kept as the "
            "11th backup.<br><br>"
            "The button that reclaims all original settings brings back every aircraft's aircraft.cfg as it "
            "was before Hangarix first changed it: all changes on all aircraft are lost."),
        // Fleet Check
        QStringLiteral(
            "<b>Checking the fleet</b><br><br>"
            "The <b>Fleet Check</b> page reads every active aircraft as the simulator does and lists what "
            "the simulator will not show, or will show wrongly: a variation whose model or texture folder "
            "is missing, a flight model (.air file) that is not there, a gap in the numbers of the "
            "[fltsim.N] sections (the simulator stops reading at the first missing number), a variation "
            "without a title or with a title another one also has, a panel, sound or model folder that "
            "leads by alias= into a folder that does not exist, and a missing panel or sound folder. "
            "Errors hide or break an aircraft; warnings are worth a look (AI aircraft fly without a "
            "panel).<br><br>"
            "Click a column header to sort the list, and choose a severity or a kind to see only those. The "
            "status bar counts the errors and warnings. Double-click a finding to open that aircraft's "
            "variations on the <b>AirCrafts Fleet</b> page.<br><br>"
            "<b>Repair</b> mends what is safe to mend: it numbers the sections again without gaps, and it "
            "disables each variation whose model or texture folder is missing, but never the last active "
            "variation of an aircraft. It lists every change and asks first, and it keeps a backup of each "
            "aircraft.cfg it changes, which the <b>Restore Configuration</b> page brings back (a file that "
            "still lacks Hangarix's first line gets it, and Windows line ends, before that backup). "
            "Duplicate titles, missing .air files and broken aliases are yours to mend.<br><br>"
            "A title matters: the simulator and its AI traffic find an aircraft by it, so of two variations "
            "with the same title only one can be picked. Double-click a duplicate-title finding: the "
            "aircraft's variations open with that variation selected, and you rename it in its cell of the "
            "title column."),
        // Comparing Backups
        QStringLiteral(
            "<b>Comparing backups</b><br><br>"
            "On the <b>Restore Configuration</b> page, choosing a backup shows under the list of backups "
            "what restoring it would change in the aircraft's current aircraft.cfg, before you press "
            "<b>Restore</b>. The files are compared as the simulator reads them, section by section and key "
            "by key: the letter case of section names and keys, comments, blank lines, line ends and the "
            "order of the sections make no difference.<br><br>"
            "Each section that differs is open, with its keys that restoring would add, remove or change, "
            "the current value beside the backup's. A section restoring would add or remove is marked so. "
            "Sections that would not change are folded, with the count of their keys; unfold one to see "
            "them. When the backup is the same as aircraft.cfg, the page says so.<br><br>"
            "When a backup cannot be compared, the reason is shown in place of the changes; the "
            "<b>Restore</b> button works as before."),
        // Fleet Profiles
        QStringLiteral(
            "<b>Fleet profiles</b><br><br>"
            "A profile is a named set of active aircraft: the airliners for the evening, the bush planes "
            "for the weekend. On the <b>AirCrafts Fleet</b> page, <b>Save profile…</b> keeps the aircraft "
            "that are active now under a name you type. Profiles are kept for each simulator folder and "
            "survive a restart; the console's profile command uses the same ones.<br><br>"
            "<b>Apply profile…</b> lists the profiles with their number of aircraft. <b>Apply</b> disables "
            "every active aircraft the profile does not hold and enables every disabled one it holds, in "
            "one step. It first says how many aircraft will be disabled and enabled and how many folders "
            "of the profile no longer exist, and names aircraft that need a look: a disabled namesake of "
            "an aircraft of the profile (it stays where it is), a folder that will not move and why (its "
            "name is taken on the other side, say), and active aircraft that take a panel, sound or model "
            "from one being disabled. The moves follow the same rules as <b>Disable</b> and "
            "<b>Activate</b>: nothing is replaced, and a move that fails is named together with those that "
            "were made. "
            "Applying the same profile again changes nothing.<br><br>"
            "<b>Rename</b> and <b>Delete</b> change only the profile, never the aircraft."),
        // Finding Aircraft
        QStringLiteral(
            "<b>Finding aircraft</b><br><br>"
            "Type into the filter box above the two tables of the <b>AirCrafts Fleet</b> page to see only "
            "the aircraft whose aircraft name, variation, manufacturer or folder holds what you type. Letter "
            "case and accents do not matter: bolkow finds Bölkow. Several words must all be found, in "
            "any of those texts. Escape or the clear button empties the box. The counts beside the box say "
            "how many aircraft each table shows and holds.<br><br>"
            "Sorting, selecting, editing, <b>Disable</b> and <b>Activate</b> act on the rows you see: a "
            "selected row that the filter hides is no longer selected, so it never moves. A rescan keeps "
            "the filter. The aircraft list on the left of the page is not filtered.<br><br>"
            "The aircraft list of the <b>Force Feedback</b>, <b>Flight Tuning</b> and <b>Restore "
            "Configuration</b> pages has a filter box of its own at its top, with the same rule; it goes "
            "with the list from page to page and keeps its text."),
        QStringLiteral("<br>"),
        QStringLiteral("<br>"),
    };
    // The test comes before the access because at() throws std::out_of_range for a bad position,
    // and a negative int would turn into a huge unsigned one. So -1 and 15 give an empty text,
    // while 14 still gives the line break stored there.
    if (index < 0 || index >= kTopicCount)
        return {};
    // The caller gets its own QString, which shares its characters with the table until one of
    // them is changed. Returning a long topic is therefore cheap, and a caller that edits the
    // result leaves the table as it was.
    return topics.at(index);
}

// Nothing but position links a category to its text: "Fleet Check" is entry 9 here, and
// helpTopic(9) is the text headed "Checking the fleet". The names need not match the headings, but
// the order must match.
QStringList helpCategories()
{
    // When an entry is inserted or moved, move its topic in helpTopic() in the same way, or the
    // chooser opens the wrong text for each entry after it. A change among the first two also
    // affects kIntroductionTopic and kInstallationTopic, which hold the positions 0 and 1 as plain
    // numbers. The list is made anew on each call.
    return {QStringLiteral("Introduction"),        QStringLiteral("Installation"),
            QStringLiteral("Aircraft removal"),    QStringLiteral("Aircraft Activation"),
            QStringLiteral("Aircraft attributes"), QStringLiteral("Gauges cleanup"),
            QStringLiteral("Force FeedBack"),      QStringLiteral("Flight Tuning"),
            QStringLiteral("Backup Restoration"),  QStringLiteral("Fleet Check"),
            QStringLiteral("Comparing Backups"),   QStringLiteral("Fleet Profiles"),
            QStringLiteral("Finding Aircraft")};
}

// The position of an entry is the help index of its control. Entries 0 to 2 are the stick shaker,
// 3 to 11 the gear bumps, 12 to 15 the ground bumps, 16 to 21 the crash, and 22 the general text.
// Inserting an entry in the middle shifts all later ones, so the controls' indexes would have to
// move with them.
QStringList forceFeedbackHelp()
{
    // The group titles are named once because they repeat: the stick shaker's stands over three
    // entries, and the gear, ground and crash titles over nine, four and six.
    const char *const shaker = "Stick Shaker";
    const char *const gear = "Gear bump parameters";
    const char *const ground = "Ground bumps parameters";
    const char *const crash = "Crash parameters";
    // Within the gear group the order is nose, left, right, and for each gear magnitude,
    // direction, duration; gear_bump_left_direction is thus 3 + 3 + 1 = 7. The crash entries
    // append a remark to the shared range, so crash_magnitude1 ends in "integer, 0 to 10000; the
    // strength of the first force". For crash_period2 the remark gives the frequency as 1 /
    // period: 100000 microseconds make ten waves a second. The general text must stay last,
    // because textFor() falls back to the last entry.
    return {
        parameter(shaker, kStickShaker, "stick_shaker_magnitude", kMagnitude),
        parameter(shaker, kStickShaker, "stick_shaker_direction", kDirection),
        parameter(shaker, kStickShaker, "stick_shaker_period", kMicroseconds),
        parameter(gear, kGearBump, "gear_bump_nose_magnitude", kMagnitude),
        parameter(gear, kGearBump, "gear_bump_nose_direction", kDirection),
        parameter(gear, kGearBump, "gear_bump_nose_duration", kMicroseconds),
        parameter(gear, kGearBump, "gear_bump_left_magnitude", kMagnitude),
        parameter(gear, kGearBump, "gear_bump_left_direction", kDirection),
        parameter(gear, kGearBump, "gear_bump_left_duration", kMicroseconds),
        parameter(gear, kGearBump, "gear_bump_right_magnitude", kMagnitude),
        parameter(gear, kGearBump, "gear_bump_right_direction", kDirection),
        parameter(gear, kGearBump, "gear_bump_right_duration", kMicroseconds),
        parameter(ground, kGroundBumps, "ground_bumps_magnitude", kMagnitude),
        parameter(ground, kGroundBumps, "ground_bumps_angle", kDirection),
        parameter(ground, kGroundBumps, "ground_bumps_intercept",
                  QStringLiteral("floating point, 0 to 1000000.0 cycles per second")),
        parameter(ground, kGroundBumps, "ground_bumps_slope",
                  QStringLiteral("floating point, 0 to 1000000.0")),
        parameter(crash, kCrash, "crash_magnitude1",
                  kMagnitude + QLatin1String("; the strength of the first force")),
        parameter(crash, kCrash, "crash_direction1",
                  kDirection + QLatin1String("; the direction of the first force")),
        parameter(crash, kCrash, "crash_period2",
                  kMicroseconds +
                      QLatin1String("; the period of the second force (its frequency is 1 / period)")),
        parameter(crash, kCrash, "crash_magnitude2",
                  kMagnitude + QLatin1String("; the starting strength of the second force")),
        parameter(crash, kCrash, "crash_direction2",
                  kDirection + QLatin1String("; the direction of the second force")),
        parameter(crash, kCrash, "crash_duration2",
                  kMicroseconds + QLatin1String("; how long the second force is felt")),
        general("Force FeedBack Joystick Parameters",
                "The forcefeedback section of aircraft.cfg sets the forces an aircraft produces in your "
                "force-feedback joystick, so that each aircraft can feel different: the stick shaker, the "
                "bumps of the landing gear and of the ground, and a crash. The values follow the "
                "force-feedback effects of DirectInput in DirectX 7.0: strengths from 0 to 10000, "
                "directions in hundredths of a degree, times in microseconds.<br><br>"
                "Point at a dial to read what its parameter does."),
    };
}

// Follows the same plan as forceFeedbackHelp(), with the position as the help index. Entry 0 is
// the lift, 1 and 2 are the drag, 3 to 5 the stability, 6 to 8 the control surfaces, 9 to 11 their
// trims, and 12 the general text.
QStringList flightTuningHelp()
{
    // Only titles used more than once get a name here. The lift title has one entry and is written
    // in place.
    const char *const drag = "Drag parameters";
    const char *const stability = "Stability parameters";
    const char *const control = "Flight control effectiveness parameters";
    // The two drag explanations stand in the list itself, since each describes one key; the texts
    // that several keys share are constants above. Stability runs pitch, roll, yaw, while the
    // surfaces run elevator, aileron, rudder, and the trims repeat that second order three places
    // later: elevator is 6 and its trim 9.
    return {
        parameter("Lift parameter", kLift, "cruise_lift_scalar", kMultiplier),
        parameter(
            drag,
            "A multiplier on the parasite drag: the drag of the aircraft's shape and the friction of the "
            "air on its skin, which grow with speed.",
            "parasite_drag_scalar", kMultiplier),
        parameter(drag,
                  "A multiplier on the induced drag: the drag that comes from producing lift, which grows "
                  "with the angle of attack.",
                  "induced_drag_scalar", kMultiplier),
        parameter(stability, kStability, "pitch_stability", kMultiplier),
        parameter(stability, kStability, "roll_stability", kMultiplier),
        parameter(stability, kStability, "yaw_stability", kMultiplier),
        parameter(control, kEffectiveness, "elevator_effectiveness", kMultiplier),
        parameter(control, kEffectiveness, "aileron_effectiveness", kMultiplier),
        parameter(control, kEffectiveness, "rudder_effectiveness", kMultiplier),
        parameter(control, kEffectiveness, "elevator_trim_effectiveness", kMultiplier),
        parameter(control, kEffectiveness, "aileron_trim_effectiveness", kMultiplier),
        parameter(control, kEffectiveness, "rudder_trim_effectiveness", kMultiplier),
        general("Flight Tuning Section",
                "The flight_tuning section of aircraft.cfg holds multipliers on the simulator's own flight "
                "model: on the lift, the drag, the stability about each axis and the power of each control "
                "surface and trim. 1.1 gives 10% more, 0.9 10% less; a negative value reverses the effect. A "
                "value left out counts as 1.0.<br><br>"
                "Point at a dial to read what its parameter does."),
    };
}

QString makerLine()
{
    return QStringLiteral("Made by the Hangarix developers");
}

// HANGARIX_VERSION has to be a quoted string defined by the build. The compiler joins it to the
// literal before it, so the line is complete at compile time, and a build that does not define the
// macro stops here.
QString versionLine()
{
    // The project's version, as CMake's project() gives it to every program and package.
    return QStringLiteral("Hangarix Version " HANGARIX_VERSION);
}

} // namespace hx::helpStrings

namespace hx {

// The answer depends on which set was loaded last, as both share m_entries. Index 12 is the
// magnitude of the ground bumps after loadForceFeedback(), but the general text after
// loadFlightTuning(). A page must therefore load its own set before its controls ask for help.
QString ParameterHelp::textFor(int index) const
{
    // Before either set is loaded there is no last entry to fall back on, and constLast() must not
    // be called on an empty list. This test has to stay ahead of the next one.
    if (m_entries.isEmpty())
        return {};
    // With the 23 force-feedback entries, index 100 gives entry 22, and so do 23 and -1. A wrong
    // index thus shows the general text instead of failing, which also means that a control
    // numbered wrongly shows up only by its text.
    if (index < 0 || index >= m_entries.size())
        return m_entries.constLast();
    // Here the index lies between 0 and size() - 1, which at() requires. The last position arrives
    // here too and gives the same general text as the fallback.
    return m_entries.at(index);
}

} // namespace hx
