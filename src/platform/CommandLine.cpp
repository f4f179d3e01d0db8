// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CommandLine.h"

#include <QRegularExpression>

namespace hx::commandline {

// Scans for the option in both spellings and repairs the first value that holds a quote; values
// without one are passed by. The scan starts at 1 because the program name comes first, and it
// stops at a bare "--", after which words are no longer options.
Result<QStringList> mendQuotedFolder(const QStringList &arguments, const QString &option)
{
    QStringList mended = arguments;
    const QString joined = option + QLatin1Char('=');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--"))
            break;
        qsizetype at = i;   // the argument holding the value
        qsizetype from = 0; // where the value starts in it
        if (arg == option) {
            if (i + 1 >= arguments.size())
                break;
            // Moving i along as well keeps the value from being examined as an option itself.
            at = ++i;
        } else if (arg.startsWith(joined)) {
            from = joined.size();
        } else {
            continue;
        }
        const QString &value = arguments.at(at);
        const qsizetype quote = value.indexOf(QLatin1Char('"'), from);
        if (quote < 0)
            continue;
        const QString tail = value.mid(quote + 1);
        // Past this check the value is the last argument and its tail has no quotes, so splitting
        // the tail at white space is enough.
        if (tail.contains(QLatin1Char('"')) || at + 1 < arguments.size()) {
            const QString folder = value.mid(from, quote - from);
            return Outcome::refused(
                QStringLiteral("The folder given to %1 holds a quote: %2\n"
                               "Windows reads a backslash right before a closing quote as part of the "
                               "quote, so what follows it joined the folder. Write the folder without its "
                               "last backslash (%1 \"%3\") or with two (%1 \"%3\\\\\").")
                    .arg(option, value.mid(from), folder));
        }
        mended[at] = value.left(quote) + QLatin1Char('\\');
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        const QStringList words = tail.split(spaces, Qt::SkipEmptyParts);
        for (qsizetype w = 0; w < words.size(); ++w)
            mended.insert(at + 1 + w, words.at(w));
        return mended;
    }
    return mended;
}

} // namespace hx::commandline
