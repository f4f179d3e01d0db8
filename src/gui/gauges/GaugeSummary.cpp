// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/gauges/GaugeSummary.h"

#include <QFileInfo>

#include <initializer_list>
#include <utility>

namespace hx::gauges {

namespace {

// The report keeps the spelling of the file a former run left; a first run writes missingGauges.xml.
QString reportName(const GaugeRunResult &result)
{
    // Only the file name is kept from the path, since the texts below name the directory
    // themselves.
    return result.reportPath.isEmpty() ? QStringLiteral("missingGauges.xml")
                                       : QFileInfo(result.reportPath).fileName();
}

// The four counts of a run or of its plan, each line followed by a blank one.
QString countLines(std::initializer_list<std::pair<QString, int>> counts)
{
    // Labels are inserted as markup without escaping, so they must be fixed texts and not names
    // from disk. A label "Found: " with the count 3 gives "Found: 3" and two line breaks.
    QString text;
    for (const auto &[label, count] : counts)
        text += label + QString::number(count) + QStringLiteral("<br><br>");
    return text;
}

} // namespace

// Returns rich text in a fixed order: the four counts, the bold note naming the report, then the
// files left in place, if there are any.
QString gaugeSummaryText(const GaugeRunResult &result)
{
    // Stays empty when no file was kept, so appending it at the end adds nothing.
    QString kept;
    if (!result.kept.isEmpty()) {
        kept = QStringLiteral("<br><br>Not recovered, because a file of that name is in the GAUGES directory "
                              "already (hidden, or a link), which was left as it is: ") +
               QString::number(result.kept.size());
        // File names can hold an ampersand, which rich text would read as the start of an entity
        // unless it is escaped.
        for (const KeptGauge &gauge : result.kept)
            kept += QStringLiteral("<br>") + gauge.name.toHtmlEscaped();
    }
    return countLines({
               {QStringLiteral("The number of active gauge files in the GAUGES directory: "),
                result.activeCount()},
               {QStringLiteral("The number of \"orphan\" gauge files moved to gaugesRemoved directory: "),
                result.movedCount},
               {QStringLiteral("The Number of Gauges recovered to the GAUGES directory: "),
                result.recoveredCount},
               {QStringLiteral("The number of gauge files that could not be found: "), result.missingCount},
           }) +
           QStringLiteral("<b>A list of gauges suspected missing, with aircraft name and ") +
           QStringLiteral("panel directory is stored in a file named \"") +
           reportName(result).toHtmlEscaped() + QStringLiteral("\"") +
           QStringLiteral(" in the aircrafts directory.</b>") + kept;
}

// Takes the same result type as gaugeSummaryText(), but words the counts as what would happen. The
// closing sentence depends on planChangesFiles(): the report file is named only when there is
// something to move or bring back.
QString gaugePlanText(const GaugeRunResult &plan)
{
    return QStringLiteral("<b>What Clean Gauges would do</b><br><br>") +
           countLines({
               {QStringLiteral("Gauge files that would stay active in the GAUGES directory: "),
                plan.activeCount()},
               {QStringLiteral("Unused gauge files to move to the gaugesRemoved directory: "),
                plan.movedCount},
               {QStringLiteral("Gauge files to bring back to the GAUGES directory: "), plan.recoveredCount},
               {QStringLiteral("Gauge references that no file could satisfy: "), plan.missingCount},
           }) +
           QStringLiteral("Nothing has been changed yet. ") +
           (planChangesFiles(plan)
                ? QStringLiteral("<b>Clean now</b> moves and copies the files listed below (moved, never "
                                 "deleted) and writes ") +
                      reportName(plan).toHtmlEscaped() + QStringLiteral(" in the aircrafts directory.")
                : QStringLiteral("There is no file to move or bring back."));
}

bool planChangesFiles(const GaugeRunResult &plan)
{
    // Missing gauges alone do not count: a plan with 0 moved, 0 recovered and 5 missing changes no
    // file.
    return plan.movedCount > 0 || plan.recoveredCount > 0;
}

QString cleanNowText(const GaugeRunResult &plan)
{
    // Past this test at least one count is above zero, so the brackets of the final text are never
    // empty.
    if (!planChangesFiles(plan))
        return QStringLiteral("Nothing to move");
    QStringList parts;
    if (plan.movedCount > 0)
        parts += plan.movedCount == 1 ? QStringLiteral("1 file to move")
                                      : QStringLiteral("%1 files to move").arg(plan.movedCount);
    // After a move part the word "files" is not repeated: 3 moved and 1 recovered give "Clean now
    // (3 files to move, 1 to bring back)", while 1 recovered alone gives "Clean now (1 file to
    // bring back)".
    if (plan.recoveredCount > 0)
        parts += (plan.movedCount > 0        ? QStringLiteral("%1 to bring back")
                  : plan.recoveredCount == 1 ? QStringLiteral("%1 file to bring back")
                                             : QStringLiteral("%1 files to bring back"))
                     .arg(plan.recoveredCount);
    return QStringLiteral("Clean now (%1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace hx::gauges
