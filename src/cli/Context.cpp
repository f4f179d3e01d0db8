// SPDX-License-Identifier: GPL-3.0-or-later

// How the console prints what it reads: texts of the files and names on the disk as escaped fields,
// messages on stderr, and text arguments taken as the bytes to store.
#include "cli/Context.h"

#include "cli/Command.h"
#include "platform/Cp1252.h"

namespace hx::cli {

namespace {

// A control character other than TAB, LF and CR as the console shows it.
void appendEscapedControl(QByteArray &out, uint code)
{
    out += (code < 0x80 ? "\\x" : "\\u00") + QByteArray::number(code, 16).rightJustified(2, '0');
}

// TAB, LF and CR count here too; callers that treat them differently have to sort them out
// themselves.
bool isOtherControl(uint code)
{
    return code < 0x20 || code == 0x7F;
}

} // namespace

// Doubling the backslash keeps the output unambiguous: a real TAB prints as \t, while a backslash
// followed by t prints as \\t.
QByteArray escapeValue(const QByteArray &bytes, bool utf8)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            // Cast because char may be signed; byte 0xC2 would then be negative and match none of
            // the comparisons below.
            if (isOtherControl(uchar(c))) {
                appendEscapedControl(out, uchar(c));
            } else if (utf8 && uchar(c) == 0xC2 && i + 1 < bytes.size() && uchar(bytes.at(i + 1)) >= 0x80 &&
                       uchar(bytes.at(i + 1)) <= 0x9F) {
                // U+0085 is C2 85 in UTF-8: the second byte equals the code, and ++i skips it so
                // that it is not printed again.
                appendEscapedControl(out, uchar(bytes.at(++i))); // a C1 control in UTF-8
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Unlike escapeValue(), leaves LF and TAB as layout and a backslash single.
void Context::error(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    // Joined first, so that only a CR without LF shows up as \r.
    const QString lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : lines) {
        const uint code = c.unicode();
        if (code == '\r') {
            out += QLatin1String("\\r");
        } else if ((isOtherControl(code) && code != '\n' && code != '\t') || (code >= 0x80 && code <= 0x9F)) {
            QByteArray escaped;
            appendEscapedControl(escaped, code);
            out += QLatin1String(escaped);
        } else {
            out += c;
        }
    }
    err->write(out.toUtf8());
}

QByteArray Context::text(const QByteArray &stored) const
{
    // Raw bytes are not UTF-8, so C2 85 is left alone there.
    return raw ? escapeValue(stored, false) : escapeValue(cp1252::decode(stored).toUtf8());
}

QByteArray Context::name(const QString &name) const
{
    return escapeValue(name.toUtf8());
}

Result<QByteArray> Context::storedText(const Arguments &args, qsizetype index) const
{
    // Raw bytes skip the Windows-1252 test below. `index` must be a valid position, as at() does
    // not check it for the caller.
    if (raw)
        return index < args.rawPositional.size() ? args.rawPositional.at(index)
                                                 : args.at(index).toLocal8Bit();
    const QString text = args.at(index);
    // Tested one by one so that the message can name the first character that does not fit: ł is
    // refused as U+0142.
    for (const QChar c : text) {
        if (!cp1252::canEncode(QStringView(&c, 1)))
            return Outcome::refused(QStringLiteral("\"%1\" holds the character %2 (U+%3), which aircraft.cfg "
                                                   "cannot hold (its text is Windows-1252).")
                                        .arg(text, QString(c))
                                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    return cp1252::encode(text);
}

} // namespace hx::cli
