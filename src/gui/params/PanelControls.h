// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

namespace hx::params {

// The window's side of one key of a dial page: the object names of its panel's dial, value box and check
// box, and which help entry (and picture) hovering the panel shows. The tables run row by row beside the
// core's key tables (forceFeedbackKeys(), flightTuningKeys()).
struct PanelControls
{
    const char *dial;
    const char *valueBox;
    const char *checkBox;
    int help;    // index into the page's parameter help
    int picture; // help picture, -1 for none
};

std::span<const PanelControls> forceFeedbackControls();
std::span<const PanelControls> flightTuningControls();

} // namespace hx::params
