// The one place where the endings of the core's operations become the console's exit codes: done 0,
// refused or failed 1, a folder the command needs missing 3. Each ending that is not done prints its
// message on stderr.
#include "cli/CliApp.h"

#include "core/fleet/AttributeEdit.h"
#include "core/fleet/Variations.h"
#include "core/gauges/GaugeRun.h"

namespace hx::cli {

namespace {

int exitCode(Outcome::Kind kind)
{
    switch (kind) {
    case Outcome::Done:
        return ExitOk;
    case Outcome::Refused:
        return ExitFailed;
    case Outcome::Missing:
        return ExitMissingFolder;
    }
    return ExitFailed;
}

} // namespace

int report(const Context &ctx, const Outcome &outcome)
{
    if (!outcome.isDone() && !outcome.message.isEmpty())
        ctx.error(outcome.message + QLatin1Char('\n'));
    return exitCode(outcome.kind);
}

int report(const Context &ctx, const variations::Outcome &outcome)
{
    if (outcome.kind == variations::Outcome::Done)
        return report(ctx, Outcome::done());
    return report(ctx, Outcome::refused(outcome.message));
}

int report(const Context &ctx, const EditOutcome &outcome)
{
    if (outcome.kind == EditOutcome::Written)
        return report(ctx, Outcome::done());
    return report(ctx, Outcome::refused(outcome.message));
}

int report(const Context &ctx, gauges::GaugeRunOutcome outcome, const QString &aircraftFolder,
           const QString &gaugesFolder)
{
    switch (outcome) {
    case gauges::GaugeRunOutcome::Done:
        return report(ctx, Outcome::done());
    case gauges::GaugeRunOutcome::NoAircraftFolder:
        return report(ctx, Outcome::missing(withoutMarkup(couldNotFindAircraftFolderText(aircraftFolder))));
    case gauges::GaugeRunOutcome::NoGaugesFolder:
        return report(ctx,
                      Outcome::missing(withoutMarkup(gauges::couldNotFindGaugesFolderText(gaugesFolder))));
    }
    return ExitFailed;
}

} // namespace hx::cli
