#pragma once

#include "core/gauges/GaugeRun.h"

#include <QString>

namespace hx::gauges {

// The summary shown in the message area after a cleanup run, in the message area's mark-up.
QString gaugeSummaryText(const GaugeRunResult &result);

} // namespace hx::gauges
