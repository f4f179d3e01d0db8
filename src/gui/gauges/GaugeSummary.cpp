#include "gui/gauges/GaugeSummary.h"

#include <QFileInfo>

namespace hx::gauges {

namespace {

// The report keeps the spelling of the file a former run left; a first run writes missingGauges.xml.
QString reportName(const GaugeRunResult &result)
{
    return result.reportPath.isEmpty() ? QStringLiteral("missingGauges.xml")
                                       : QFileInfo(result.reportPath).fileName();
}

} // namespace

QString gaugeSummaryText(const GaugeRunResult &result)
{
    QString kept;
    if (!result.kept.isEmpty()) {
        kept = QStringLiteral("<br><br>Not recovered, because a file of that name is in the GAUGES directory "
                              "already (hidden, or a link), which was left as it is: ") +
               QString::number(result.kept.size());
        for (const KeptGauge &gauge : result.kept)
            kept += QStringLiteral("<br>") + gauge.name.toHtmlEscaped();
    }
    return QStringLiteral("The number of active gauge files in the GAUGES directory: ") +
           QString::number(result.activeCount()) + QStringLiteral("<br><br>") +
           QStringLiteral("The number of \"orphan\" gauge files moved to gaugesRemoved directory: ") +
           QString::number(result.movedCount) + QStringLiteral("<br><br>") +
           QStringLiteral("The Number of Gauges recovered to the GAUGES directory: ") +
           QString::number(result.recoveredCount) + QStringLiteral("<br><br>") +
           QStringLiteral("The number of gauge files that could not be found: ") +
           QString::number(result.missingCount) + QStringLiteral("<br><br>") +
           QStringLiteral("<b>A list of gauges suspected missing, with aircraft name and ") +
           QStringLiteral("panel directory is stored in a file named \"") +
           reportName(result).toHtmlEscaped() + QStringLiteral("\"") +
           QStringLiteral(" in the aircrafts directory.</b>") + kept;
}

} // namespace hx::gauges
