// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where the endings of the core's operations become the console's exit codes: done 0,
// refused or failed 1, a folder the command needs missing 3. Each ending that is not done prints its
// message on stderr. (The check adds 4, errors found in the fleet: a result, not an ending of an
// operation.) A usage error gives 2, with the hint to --help.
#include "cli/Context.h"

namespace hx::cli {

namespace {

int exitCode(Outcome::Kind kind)
{
    switch (kind) {
    case Outcome::Done:
        return ExitOk;
    case Outcome::Refused:
    case Outcome::Failed:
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

int Context::usageError(const QString &message) const
{
    error(message + QStringLiteral("\nTry \"hangarix-cli --help\".\n"));
    return ExitUsage;
}

int reportFileOutcome(const Context &ctx, const Outcome &outcome)
{
    return report(ctx, outcome.kind == Outcome::Missing ? Outcome::refused(outcome.message) : outcome);
}

} // namespace hx::cli
