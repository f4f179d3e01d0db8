// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/MessageBoxes.h"
#include "platform/FileError.h"
#include "platform/Outcome.h"

#include <utility>

class QWidget;

namespace hx::ui {

// The general error report at a handler's boundary: runs `work`; a file failure it raises ends it and is
// shown over `parent` with the failure's text, after `beforeReport` has put the window right (a rescan
// that shows what the disk holds now, a released guard). Answers whether `work` ran to its end, so that
// the handler stops where the failure stopped it.
template <typename Work, typename BeforeReport>
bool reportFileFailure(QWidget *parent, Work &&work, BeforeReport &&beforeReport)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const FileError &error) {
        std::forward<BeforeReport>(beforeReport)();
        showError(parent, error.message());
        return false;
    }
}

template <typename Work> bool reportFileFailure(QWidget *parent, Work &&work)
{
    return reportFileFailure(parent, std::forward<Work>(work), [] {});
}

// Runs `work`, an operation on one file that answers an Outcome; a file failure it raises comes back as a
// refusal with the failure's text, so that the handler tells it (and rescans) as it tells a refusal.
template <typename Work> Outcome refusalOnFileFailure(Work &&work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const FileError &error) {
        return Outcome::refused(error.message());
    }
}

} // namespace hx::ui
