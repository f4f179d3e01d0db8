// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace hx::cli {

struct Arguments;

enum ExitCode
{
    ExitOk = 0,
    ExitFailed = 1,        // the operation failed or was refused; the program's own message went to stderr
    ExitUsage = 2,         // the command line was wrong
    ExitMissingFolder = 3, // a folder the command needs does not exist
    ExitErrorsFound = 4    // check: the fleet holds errors (warnings alone give 0)
};

// What every command is given besides its arguments: the simulator folder, the --raw switch and the two
// streams.
struct Context
{
    QString simulatorFolder; // --sim, else what start-up would find in the registry
    bool raw = false;        // --raw: texts of the files go out, and text arguments come in, as stored bytes
    QIODevice *out = nullptr;
    QIODevice *err = nullptr;

    void print(const QByteArray &bytes) const { out->write(bytes); }
    void print(const QString &text) const { out->write(text.toUtf8()); }
    // Messages written for a message box end their lines with CR LF; a console wants LF. Other control
    // characters (from a name on the disk or in the profile store) print escaped, never raw.
    void error(const QString &text) const;

    // A text read from aircraft.cfg or panel.cfg (Windows-1252 bytes) as it prints in a field: UTF-8, or
    // the stored bytes with --raw; escaped (see escapeValue()).
    QByteArray text(const QByteArray &stored) const;
    // A file or folder name as it prints in a field: UTF-8, escaped.
    QByteArray name(const QString &name) const;
    // Positional argument `index` as the bytes to store in aircraft.cfg: encoded to Windows-1252, or the
    // bytes given with --raw. A character that Windows-1252 cannot hold is refused with the message that
    // names it: a usage error for the command (usageError()).
    Result<QByteArray> storedText(const Arguments &args, qsizetype index) const;
    // Prints "message" and the hint to --help on stderr; gives ExitUsage.
    int usageError(const QString &message) const;
};

// The one place where the endings of the core's operations become exit codes. An outcome's message goes
// to stderr unless the operation was done. Missing is a folder the command needs.
int report(const Context &ctx, const Outcome &outcome);
// For the operations on one aircraft.cfg, where Missing is that file, not a folder: like a refusal, it
// gives ExitFailed.
int reportFileOutcome(const Context &ctx, const Outcome &outcome);

// A value as printed: TAB, LF, CR and backslash become \t, \n, \r and \\, other control characters \xHH
// (C0 and DEL); in UTF-8 text (`utf8`) also the C1 controls, as \u0080 to \u009f. All else unchanged.
QByteArray escapeValue(const QByteArray &bytes, bool utf8 = true);

} // namespace hx::cli
