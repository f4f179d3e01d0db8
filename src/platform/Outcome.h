// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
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
        Missing, // the file or folder the operation needs does not exist; nothing was changed
        Failed   // the system would not do it (a full disk, a folder without rights), for the reason in
                 // `message`; for callers that go on after a failure, which a FileError would stop
    };
    Kind kind = Done;
    QString message;

    static Outcome done(QString message = {}) { return {Done, std::move(message)}; }
    static Outcome refused(QString message) { return {Refused, std::move(message)}; }
    static Outcome missing(QString message) { return {Missing, std::move(message)}; }
    static Outcome failed(QString message) { return {Failed, std::move(message)}; }
    bool isDone() const { return kind == Done; }
};

// A value, or the Outcome that says why there is none (refused, or missing). Made from either, so a function
// returns its value or `Outcome::refused(...)` alike; read `ok()` before the value.
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Outcome why) : m_outcome(std::move(why))
    {
        if (m_outcome.isDone())
            m_outcome = Outcome::refused({}); // a Result without a value is never "done"
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }
    // The value, or `fallback` for a caller to whom the reason does not matter.
    T valueOr(T fallback) const & { return m_value ? *m_value : std::move(fallback); }
    T valueOr(T fallback) && { return m_value ? std::move(*m_value) : std::move(fallback); }

    // Done with no text when there is a value; otherwise the refusal or the missing file, with its message.
    const Outcome &outcome() const { return m_outcome; }
    const QString &message() const { return m_outcome.message; }

private:
    std::optional<T> m_value;
    Outcome m_outcome;
};

} // namespace hx
