// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/ParamTables.h"

namespace hx::params {

namespace {

// Shorthand for the isFloat column of the tables below. The kind decides how a text is judged:
// "1.5" passes for a key marked R and is refused for one marked I.
constexpr bool I = false;
constexpr bool R = true;

// Row order matters beyond display: callers pair values, dial ranges and box texts with these rows
// by index, so stick_shaker_period is entry 2 in each list, and a moved row must move in every
// list built for it. A key listed here is also one whose old line saveSection() replaces; a key
// not listed is carried over as stored.
constexpr ParamKey kForceFeedback[] = {
    {"stick_shaker_magnitude", I, "stick_shaker", "Magnitude"},
    {"stick_shaker_direction", I, "stick_shaker", "Direction"},
    {"stick_shaker_period", I, "stick_shaker", "Period"},
    {"gear_bump_nose_magnitude", I, "Gear bump nose", "Magnitude"},
    {"gear_bump_nose_direction", I, "Gear bump nose", "Direction"},
    {"gear_bump_nose_duration", I, "Gear bump nose", "Duration"},
    {"gear_bump_left_magnitude", I, "Gear bump left", "Magnitude"},
    {"gear_bump_left_direction", I, "Gear bump left", "Direction"},
    {"gear_bump_left_duration", I, "Gear bump left", "Duration"},
    {"gear_bump_right_magnitude", I, "Gear bump right", "Magnitude"},
    {"gear_bump_right_direction", I, "Gear bump right", "Direction"},
    {"gear_bump_right_duration", I, "Gear bump right", "Duration"},
    {"ground_bumps_magnitude1", I, "Ground bumps", "Magnitude1"},
    {"ground_bumps_angle1", I, "Ground bumps", "Angle1"},
    {"ground_bumps_intercept1", R, "Ground bumps", "Intercept1"},
    {"ground_bumps_slope1", R, "Ground bumps", "Slope1"},
    {"ground_bumps_magnitude2", I, "Ground bumps", "Magnitude2"},
    {"ground_bumps_angle2", I, "Ground bumps", "Angle2"},
    {"ground_bumps_intercept2", R, "Ground bumps", "Intercept2"},
    {"ground_bumps_slope2", R, "Ground bumps", "Slope2"},
    {"crash_magnitude1", I, "Crash", "Magnitude1"},
    {"crash_direction1", I, "Crash", "Direction1"},
    {"crash_period2", I, "Crash", "Period2"},
    {"crash_magnitude2", I, "Crash", "Magnitude2"},
    {"crash_direction2", I, "Crash", "Direction2"},
    {"crash_duration2", I, "Crash", "Duration2"},
};

// Every row is a real, so whole numbers and fractions are both accepted. The group texts go into
// messages as plain text, hence "and" here where the title label has an ampersand.
constexpr ParamKey kFlightTuning[] = {
    {"cruise_lift_scalar", R, "Lift and Drag", "Lift"},
    {"parasite_drag_scalar", R, "Lift and Drag", "Parasite Drag"},
    {"induced_drag_scalar", R, "Lift and Drag", "Induced Drag"},
    {"pitch_stability", R, "Stability", "Pitch"},
    {"roll_stability", R, "Stability", "Roll"},
    {"yaw_stability", R, "Stability", "Yaw"},
    {"elevator_effectiveness", R, "Flight Effectiveness", "Elevator"},
    {"aileron_effectiveness", R, "Flight Effectiveness", "Aileron"},
    {"rudder_effectiveness", R, "Flight Effectiveness", "Rudder"},
    {"elevator_trim_effectiveness", R, "Flight Effectiveness", "Elevator Trim"},
    {"aileron_trim_effectiveness", R, "Flight Effectiveness", "Aileron Trim"},
    {"rudder_trim_effectiveness", R, "Flight Effectiveness", "Rudder Trim"},
};

// Key, "=" and value padded with blanks so that the comment starts in column 41.
QByteArray commented(QByteArrayView entry, QByteArrayView comment)
{
    // leftJustified() pads but does not cut, so an entry longer than 40 characters would stay
    // whole and push its comment to the right. "stick_shaker_magnitude=5000" has 27 characters and
    // gets 13 blanks, which puts the semicolon in column 41.
    QByteArray line = entry.toByteArray().leftJustified(40, ' ');
    line += "; ";
    line += comment;
    return line;
}

// Names each key of kForceFeedback once, though crash_period2 comes later than in the table; that
// is harmless because values are looked up by key name, not by position.
QList<QByteArray> buildDefaultText()
{
    // These bounds are only text for the written comments; nothing here compares a value with
    // them.
    constexpr QByteArrayView magnitude = "0 - 10000";
    constexpr QByteArrayView degrees = "0 - 35999 degrees";
    constexpr QByteArrayView microseconds = "in microseconds";
    // Values are kept as text rather than numbers, since formatting a number would turn "08900"
    // into "8900" and "0.20" into "0.2".
    return {
        commented("stick_shaker_magnitude=5000", magnitude),
        commented("stick_shaker_direction=0", degrees),
        commented("stick_shaker_period=111111", microseconds),
        commented("gear_bump_nose_magnitude=3000", magnitude),
        commented("gear_bump_nose_direction=18000", degrees),
        commented("gear_bump_nose_duration=250000", microseconds),
        commented("gear_bump_left_magnitude=2700", magnitude),
        commented("gear_bump_left_direction=9000", degrees),
        commented("gear_bump_left_duration=250000", microseconds),
        commented("gear_bump_right_magnitude=2700", magnitude),
        commented("gear_bump_right_direction=27000", degrees),
        commented("gear_bump_right_duration=250000", microseconds),
        commented("ground_bumps_magnitude1=1300", magnitude),
        commented("ground_bumps_angle1=08900", degrees),
        "ground_bumps_intercept1=3.0",
        "ground_bumps_slope1=0.20",
        commented("ground_bumps_magnitude2=200", magnitude),
        commented("ground_bumps_angle2=09100", degrees),
        "ground_bumps_intercept2=1.075",
        "ground_bumps_slope2=0.035",
        commented("crash_magnitude1=10000", magnitude),
        commented("crash_direction1=01000", degrees),
        commented("crash_magnitude2=10000", magnitude),
        commented("crash_direction2=9000", degrees),
        commented("crash_period2=75000", microseconds),
        commented("crash_duration2=2500000", microseconds),
    };
}

} // namespace

// The span owns nothing; it views an array that lives as long as the program, so a page may keep
// it. Its length follows the table.
std::span<const ParamKey> forceFeedbackKeys()
{
    return kForceFeedback;
}

std::span<const ParamKey> flightTuningKeys()
{
    return kFlightTuning;
}

// Titles match the table's groups by position only, as the wording differs: "Gear bump nose" there
// is "Gear Nose" here.
QList<QString> forceFeedbackGroupTitles()
{
    return {QStringLiteral("Stick Shaker"), QStringLiteral("Gear Nose"),    QStringLiteral("Gear Left"),
            QStringLiteral("Gear Right"),   QStringLiteral("Ground Bumps"), QStringLiteral("Crash")};
}

// The titles are label texts, so "&&" shows one ampersand.
QList<QString> flightTuningGroupTitles()
{
    return {QStringLiteral("Lift && Drag"), QStringLiteral("Stability"),
            QStringLiteral("Flight Effectiveness")};
}

// Built once and kept: every default written during a run is the same text.
const QList<QByteArray> &defaultForceFeedbackText()
{
    // Initialisation of a local static is thread-safe, and the returned reference stays valid
    // until the program exits.
    static const QList<QByteArray> text = buildDefaultText();
    return text;
}

} // namespace hx::params
