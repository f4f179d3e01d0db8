// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>

#include <optional>

// The grammar of an aircraft.cfg line, the one place that says how a line splits into a name and a value,
// what a section header, a comment and a blank line are, and which of two entries of one name a lookup
// finds. The document, the comparison of two files, the dial pages and panel.cfg's gauge lines all read
// lines through it. Texts are the stored bytes (Windows-1252); names compare without regard to letter
// case, values exactly.
namespace hx::configlines {

// A byte (or character) that trimming takes off: 0 to 32, the blanks and control characters.
constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}
constexpr bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// `text` without bytes 0 to 32 at both ends; for single-byte and UTF-16 text alike.
template <typename View> View trimmed(View text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// An entry line split at its first "=": the name before it, the value after it, both as they stand
// (untrimmed). A line without "=" is a bare line and names nothing.
template <typename View> struct Entry
{
    View name;
    View value;
};
template <typename View> std::optional<Entry<View>> splitEntry(View line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return Entry<View>{line.first(eq), line.sliced(eq + 1)};
}

// Splits file bytes into lines: CR LF, a lone CR and a lone LF each end a line; a last line without a
// line end still counts. The views point into `bytes`.
QList<QByteArrayView> splitLines(QByteArrayView bytes);

// A blank line or a comment line (";" first), on a trimmed line: no part of the document.
bool isIgnored(QByteArrayView trimmedLine);
// A section header ("[name]"), on a trimmed line.
bool isHeader(QByteArrayView trimmedLine);
// The name a trimmed header line gives its section: the text between the brackets, trimmed.
QByteArrayView headerName(QByteArrayView trimmedHeader);

// The name of an entry line (the text before its first "=", as it stands); empty for a bare line.
QByteArrayView entryName(QByteArrayView line);
// Whether `line` is an entry whose name is `key`, letter case ignored. A bare line names no key.
bool namesKey(QByteArrayView line, QByteArrayView key);
// The entry a line of the document gives the simulator: as splitEntry(), but nothing for a "//" comment,
// which the document keeps as a line (it holds no ";") and the simulator passes over.
std::optional<Entry<QByteArrayView>> simulatorEntry(QByteArrayView line);
// An entry line as the document keeps it: the blanks around its name and its value taken off. A bare
// line is kept as it is given (the parse trims it first).
QByteArray cleanedEntry(QByteArrayView line);

// The entry of a section's lines that a lookup of `key` finds: of two lines naming one key, the last one
// counts. Nothing when no line names it.
const QByteArray *lastEntry(const QList<QByteArray> &lines, QByteArrayView key);
QByteArray *lastEntry(QList<QByteArray> &lines, QByteArrayView key);
// The value of lastEntry() as stored (a comment after ";" stays part of it); `fallback` when no line
// names `key`.
QByteArray lastValue(const QList<QByteArray> &lines, QByteArrayView key, const QByteArray &fallback = {});

// The one exception to the last-line rule: the dial pages take the FIRST line naming a key, for their
// value boxes, the ranges of their dials and the line their save keeps. Their save writes each key once,
// so a section they saved holds no second line to choose from.
const QByteArray *firstEntry(const QList<QByteArray> &lines, QByteArrayView key);
// The cleaned value (cleanedValue()) of firstEntry(); empty when no line names `key`.
QByteArray firstCleanedValue(const QList<QByteArray> &lines, QByteArrayView key);

// The text before the first ";", trimmed.
QByteArray cleanedValue(QByteArrayView text);
// A value as the simulator takes it: the text before a "//" or ";" comment, blanks at both ends cut,
// and a pair of enclosing double quotes taken off.
QByteArray simulatorValue(QByteArrayView text);
// The integer after the first "." of a section name; -1 when there is none.
int sectionNumber(QByteArrayView sectionName);

} // namespace hx::configlines
