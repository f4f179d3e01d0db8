// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/PanelControls.h"

namespace hx::params {

namespace {

// Row by row beside the key tables of the force-feedback and flight-tuning sections.
constexpr PanelControls kForceFeedback[] = {
    {.dial = "DlShkrMag", .valueBox = "txtShkrMag", .checkBox = "cb1", .help = 0, .picture = -1},
    {.dial = "DlShkrDir", .valueBox = "txtShkrDir", .checkBox = "cb2", .help = 1, .picture = -1},
    {.dial = "DlShkrPer", .valueBox = "txtShkrPer", .checkBox = "cb3", .help = 2, .picture = -1},
    {.dial = "DlGrBmpNsMag", .valueBox = "txtGrBmpNozMag", .checkBox = "cb4", .help = 3, .picture = -1},
    {.dial = "DlGrBmpNsDir", .valueBox = "txtGrBmpNozDir", .checkBox = "cb5", .help = 4, .picture = -1},
    {.dial = "DlGrBmpNsDur", .valueBox = "txtGrBmpNozDur", .checkBox = "cb6", .help = 5, .picture = -1},
    {.dial = "DlGrBmpLftMag", .valueBox = "txtGrBmpLftMag", .checkBox = "cb7", .help = 6, .picture = -1},
    {.dial = "DlGrBmpLftDir", .valueBox = "txtGrBmpLftDir", .checkBox = "cb8", .help = 7, .picture = -1},
    {.dial = "DlGrBmpLftDur", .valueBox = "txtGrBmpLftDur", .checkBox = "cb9", .help = 8, .picture = -1},
    {.dial = "DlGrBmpRgtMag", .valueBox = "txtGrBmpRgtMag", .checkBox = "cb10", .help = 9, .picture = -1},
    {.dial = "DlGrBmpRgtDir", .valueBox = "txtGrBmpRgtDir", .checkBox = "cb11", .help = 10, .picture = -1},
    {.dial = "DlGrBmpRgtDur", .valueBox = "txtGrBmpRgtDur", .checkBox = "cb12", .help = 11, .picture = -1},
    {.dial = "DlGrdBmpMag1", .valueBox = "txtGndBmpMag1", .checkBox = "cb13", .help = 12, .picture = -1},
    {.dial = "DlGrdBmpAng1", .valueBox = "txtGndBmpAng1", .checkBox = "cb14", .help = 13, .picture = -1},
    {.dial = "DlGrdBmpInt1", .valueBox = "txtGndBmpIcp1", .checkBox = "cb15", .help = 14, .picture = -1},
    {.dial = "DlGrdBmpSlp1", .valueBox = "txtGndBmpSlp1", .checkBox = "cb16", .help = 15, .picture = -1},
    {.dial = "DlGrdBmpMag2", .valueBox = "txtGndBmpMag2", .checkBox = "cb17", .help = 12, .picture = -1},
    {.dial = "DlGrdBmpAng2", .valueBox = "txtGndBmpAng2", .checkBox = "cb18", .help = 13, .picture = -1},
    {.dial = "DlGrdBmpInt2", .valueBox = "txtGndBmpIcp2", .checkBox = "cb19", .help = 14, .picture = -1},
    {.dial = "DlGrdBmpSlp2", .valueBox = "txtGndBmpSlp2", .checkBox = "cb20", .help = 15, .picture = -1},
    {.dial = "DlCrsMag1", .valueBox = "txtCrshMag1", .checkBox = "cb21", .help = 16, .picture = -1},
    {.dial = "DlCrsDir1", .valueBox = "txtCrshDir1", .checkBox = "cb22", .help = 17, .picture = -1},
    {.dial = "DlCrsPer2", .valueBox = "txtCrshPer2", .checkBox = "cb23", .help = 18, .picture = -1},
    {.dial = "DlCrsMag2", .valueBox = "txtCrshMag2", .checkBox = "cb24", .help = 19, .picture = -1},
    {.dial = "DlCrsDir2", .valueBox = "txtCrshDir2", .checkBox = "cb25", .help = 20, .picture = -1},
    {.dial = "DlCrsDur2", .valueBox = "txtCrshDur2", .checkBox = "cb26", .help = 21, .picture = -1},
};

// Here the help index equals the row, 0 to 11, but the picture index repeats, because several
// dials share one drawing. Rows 1 and 2 both use picture 1, and from row 3 on the pictures cycle
// 2, 3, 4: row 7 gives 2 + (7 - 3) % 3 = 3, the roll axis. A picture index must stay within 0 to
// 4, since helpPicture() returns a null pixmap for anything else. The check box numbers follow no
// row order and the dial names vary in capitalisation, so neither can be worked out from the row.
constexpr PanelControls kFlightTuning[] = {
    {.dial = "DlLft", .valueBox = "txtLift", .checkBox = "CheckBox24", .help = 0, .picture = 0},
    {.dial = "DlPdrg", .valueBox = "txtPdrag", .checkBox = "CheckBox25", .help = 1, .picture = 1},
    {.dial = "DlIDrg", .valueBox = "txtIdrag", .checkBox = "CheckBox26", .help = 2, .picture = 1},
    {.dial = "DlSbPt", .valueBox = "txtPitch", .checkBox = "CheckBox1", .help = 3, .picture = 2},
    {.dial = "DlSbRl", .valueBox = "txtRoll", .checkBox = "CheckBox2", .help = 4, .picture = 3},
    {.dial = "DlSbYw", .valueBox = "txtYaw", .checkBox = "CheckBox3", .help = 5, .picture = 4},
    {.dial = "dlElEf", .valueBox = "txtElevator", .checkBox = "CheckBox14", .help = 6, .picture = 2},
    {.dial = "DLAnEf", .valueBox = "txtAileron", .checkBox = "CheckBox15", .help = 7, .picture = 3},
    {.dial = "DlRdEf", .valueBox = "txtRudder", .checkBox = "CheckBox16", .help = 8, .picture = 4},
    {.dial = "DlElTm", .valueBox = "txtEtrim", .checkBox = "CheckBox10", .help = 9, .picture = 2},
    {.dial = "DlAnTm", .valueBox = "txtAtrim", .checkBox = "CheckBox11", .help = 10, .picture = 3},
    {.dial = "DlRdTm", .valueBox = "txtRtrim", .checkBox = "CheckBox12", .help = 11, .picture = 4},
};

} // namespace

// Position is what ties a row to its key, so a row inserted or moved here needs the same change in
// the key table. The help index can't stand in for the row: the two ground-bump groups share texts
// 12 to 15, so row 16 has help 12 and row 20 has help 16. Every row has picture -1, for which
// helpPicture() gives a null pixmap.
std::span<const PanelControls> forceFeedbackControls()
{
    // The span takes its length, 26, from the array type, so there is no separate count to keep in
    // step.
    return kForceFeedback;
}

// The caller gets a read-only view of the 12 rows, not a copy, and has nothing to free.
std::span<const PanelControls> flightTuningControls()
{
    // The view stays valid after the return because the table has static storage; a span over a
    // local array would dangle.
    return kFlightTuning;
}

} // namespace hx::params
