// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/ParamTables.h"

namespace hx::params {

namespace {

constexpr bool I = false;
constexpr bool R = true;

constexpr ParamKey kForceFeedback[] = {
    {"stick_shaker_magnitude", I, "stick_shaker", "Magnitude", "DlShkrMag", "txtShkrMag", "cb1", 0, -1},
    {"stick_shaker_direction", I, "stick_shaker", "Direction", "DlShkrDir", "txtShkrDir", "cb2", 1, -1},
    {"stick_shaker_period", I, "stick_shaker", "Period", "DlShkrPer", "txtShkrPer", "cb3", 2, -1},
    {"gear_bump_nose_magnitude", I, "Gear bump nose", "Magnitude", "DlGrBmpNsMag", "txtGrBmpNozMag", "cb4", 3,
     -1},
    {"gear_bump_nose_direction", I, "Gear bump nose", "Direction", "DlGrBmpNsDir", "txtGrBmpNozDir", "cb5", 4,
     -1},
    {"gear_bump_nose_duration", I, "Gear bump nose", "Duration", "DlGrBmpNsDur", "txtGrBmpNozDur", "cb6", 5,
     -1},
    {"gear_bump_left_magnitude", I, "Gear bump left", "Magnitude", "DlGrBmpLftMag", "txtGrBmpLftMag", "cb7",
     6, -1},
    {"gear_bump_left_direction", I, "Gear bump left", "Direction", "DlGrBmpLftDir", "txtGrBmpLftDir", "cb8",
     7, -1},
    {"gear_bump_left_duration", I, "Gear bump left", "Duration", "DlGrBmpLftDur", "txtGrBmpLftDur", "cb9", 8,
     -1},
    {"gear_bump_right_magnitude", I, "Gear bump right", "Magnitude", "DlGrBmpRgtMag", "txtGrBmpRgtMag",
     "cb10", 9, -1},
    {"gear_bump_right_direction", I, "Gear bump right", "Direction", "DlGrBmpRgtDir", "txtGrBmpRgtDir",
     "cb11", 10, -1},
    {"gear_bump_right_duration", I, "Gear bump right", "Duration", "DlGrBmpRgtDur", "txtGrBmpRgtDur", "cb12",
     11, -1},
    {"ground_bumps_magnitude1", I, "Ground bumps", "Magnitude1", "DlGrdBmpMag1", "txtGndBmpMag1", "cb13", 12,
     -1},
    {"ground_bumps_angle1", I, "Ground bumps", "Angle1", "DlGrdBmpAng1", "txtGndBmpAng1", "cb14", 13, -1},
    {"ground_bumps_intercept1", R, "Ground bumps", "Intercept1", "DlGrdBmpInt1", "txtGndBmpIcp1", "cb15", 14,
     -1},
    {"ground_bumps_slope1", R, "Ground bumps", "Slope1", "DlGrdBmpSlp1", "txtGndBmpSlp1", "cb16", 15, -1},
    {"ground_bumps_magnitude2", I, "Ground bumps", "Magnitude2", "DlGrdBmpMag2", "txtGndBmpMag2", "cb17", 12,
     -1},
    {"ground_bumps_angle2", I, "Ground bumps", "Angle2", "DlGrdBmpAng2", "txtGndBmpAng2", "cb18", 13, -1},
    {"ground_bumps_intercept2", R, "Ground bumps", "Intercept2", "DlGrdBmpInt2", "txtGndBmpIcp2", "cb19", 14,
     -1},
    {"ground_bumps_slope2", R, "Ground bumps", "Slope2", "DlGrdBmpSlp2", "txtGndBmpSlp2", "cb20", 15, -1},
    {"crash_magnitude1", I, "Crash", "Magnitude1", "DlCrsMag1", "txtCrshMag1", "cb21", 16, -1},
    {"crash_direction1", I, "Crash", "Direction1", "DlCrsDir1", "txtCrshDir1", "cb22", 17, -1},
    {"crash_period2", I, "Crash", "Period2", "DlCrsPer2", "txtCrshPer2", "cb23", 18, -1},
    {"crash_magnitude2", I, "Crash", "Magnitude2", "DlCrsMag2", "txtCrshMag2", "cb24", 19, -1},
    {"crash_direction2", I, "Crash", "Direction2", "DlCrsDir2", "txtCrshDir2", "cb25", 20, -1},
    {"crash_duration2", I, "Crash", "Duration2", "DlCrsDur2", "txtCrshDur2", "cb26", 21, -1},
};

constexpr ParamKey kFlightTuning[] = {
    {"cruise_lift_scalar", R, "Lift and Drag", "Lift", "DlLft", "txtLift", "CheckBox24", 0, 0},
    {"parasite_drag_scalar", R, "Lift and Drag", "Parasite Drag", "DlPdrg", "txtPdrag", "CheckBox25", 1, 1},
    {"induced_drag_scalar", R, "Lift and Drag", "Induced Drag", "DlIDrg", "txtIdrag", "CheckBox26", 2, 1},
    {"pitch_stability", R, "Stability", "Pitch", "DlSbPt", "txtPitch", "CheckBox1", 3, 2},
    {"roll_stability", R, "Stability", "Roll", "DlSbRl", "txtRoll", "CheckBox2", 4, 3},
    {"yaw_stability", R, "Stability", "Yaw", "DlSbYw", "txtYaw", "CheckBox3", 5, 4},
    {"elevator_effectiveness", R, "Flight Effectiveness", "Elevator", "dlElEf", "txtElevator", "CheckBox14",
     6, 2},
    {"aileron_effectiveness", R, "Flight Effectiveness", "Aileron", "DLAnEf", "txtAileron", "CheckBox15", 7,
     3},
    {"rudder_effectiveness", R, "Flight Effectiveness", "Rudder", "DlRdEf", "txtRudder", "CheckBox16", 8, 4},
    {"elevator_trim_effectiveness", R, "Flight Effectiveness", "Elevator Trim", "DlElTm", "txtEtrim",
     "CheckBox10", 9, 2},
    {"aileron_trim_effectiveness", R, "Flight Effectiveness", "Aileron Trim", "DlAnTm", "txtAtrim",
     "CheckBox11", 10, 3},
    {"rudder_trim_effectiveness", R, "Flight Effectiveness", "Rudder Trim", "DlRdTm", "txtRtrim",
     "CheckBox12", 11, 4},
};

// Key, "=" and value padded with blanks so that the comment starts in column 41.
QByteArray commented(QByteArrayView entry, QByteArrayView comment)
{
    QByteArray line = entry.toByteArray().leftJustified(40, ' ');
    line += "; ";
    line += comment;
    return line;
}

QList<QByteArray> buildDefaultText()
{
    constexpr QByteArrayView magnitude = "0 - 10000";
    constexpr QByteArrayView degrees = "0 - 35999 degrees";
    constexpr QByteArrayView microseconds = "in microseconds";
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

std::span<const ParamKey> forceFeedbackKeys()
{
    return kForceFeedback;
}

std::span<const ParamKey> flightTuningKeys()
{
    return kFlightTuning;
}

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
    static const QList<QByteArray> text = buildDefaultText();
    return text;
}

} // namespace hx::params
