// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <utility>

namespace hx {

// What an operation with more than one expected ending came to, with the message the user reads. A
// file-system failure is no outcome: it is thrown as FileError. The window shows a refusal in a message
// box and a missing file in the status bar; the console turns each kind into its exit code in one place.
// An outcome left unread would be a failure nobody hears of.
struct [[nodiscard]] Outcome
{
    enum Kind
    {
        Done,    // the operation did what was asked (`message` may still say something, or be empty)
        Refused, // nothing was changed, for the reason in `message`
        Missing  // the file or folder the operation needs does not exist; nothing was changed
    };
    Kind kind = Done;
    QString message;

    static Outcome done(QString message = {}) { return {Done, std::move(message)}; }
    static Outcome refused(QString message) { return {Refused, std::move(message)}; }
    static Outcome missing(QString message) { return {Missing, std::move(message)}; }
    bool isDone() const { return kind == Done; }
};

} // namespace hx
