// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/gauges/GaugeRun.h"

#include <QString>

namespace hx::gauges {

// The summary shown in the message area after a cleanup run, in the message area's mark-up.
QString gaugeSummaryText(const GaugeRunResult &result);

// What a dry run found, in the message area's mark-up: the counts a run would give, and that nothing has
// changed yet.
QString gaugePlanText(const GaugeRunResult &plan);

// The label of the button that runs the cleanup a dry run planned: "Clean now (17 files to move)", or
// "Nothing to move" when the run would neither move nor bring back a file.
QString cleanNowText(const GaugeRunResult &plan);
bool planChangesFiles(const GaugeRunResult &plan);

} // namespace hx::gauges
