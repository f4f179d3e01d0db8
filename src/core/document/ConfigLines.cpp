// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/document/ConfigLines.h"

#include "platform/Cp1252.h"

namespace hx::configlines {

// Cuts stored bytes into lines, sorts those lines into headers, entries and ignorable ones, and
// finds and cleans values by key. The key lookups go through namesKey(), which relies on
// splitEntry(), so a line without "=" is never found. Functions that return views or pointers copy
// nothing: their results last only as long as the bytes or list passed in.
QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start));
        // Skipping the LF makes CR LF one line end; otherwise "a\r\nb" would give an empty line
        // between "a" and "b".
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends in a line end adds no empty last line, and empty input gives an empty list.
    if (start < n)
        lines.append(bytes.sliced(start));
    return lines;
}

bool isIgnored(QByteArrayView trimmedLine)
{
    return trimmedLine.isEmpty() || trimmedLine.startsWith(';');
}

bool isHeader(QByteArrayView trimmedLine)
{
    return trimmedLine.startsWith('[') && trimmedLine.endsWith(']') && trimmedLine.size() >= 2;
}

QByteArrayView headerName(QByteArrayView trimmedHeader)
{
    // Call only when isHeader() holds: with fewer than two bytes the length would be negative.
    // "[]" gives an empty name.
    return trimmed(trimmedHeader.sliced(1, trimmedHeader.size() - 2));
}

QByteArrayView entryName(QByteArrayView line)
{
    const auto entry = splitEntry(line);
    return entry ? entry->name : QByteArrayView();
}

bool namesKey(QByteArrayView line, QByteArrayView key)
{
    const auto entry = splitEntry(line);
    return entry && cp1252::equalsNoCase(entry->name, key);
}

std::optional<Entry<QByteArrayView>> simulatorEntry(QByteArrayView line)
{
    // Tested before the split, since "//a=b" would otherwise give an entry named "//a". Only the
    // very first bytes count, so leading blanks must already be off.
    if (line.startsWith("//"))
        return std::nullopt;
    return splitEntry(line);
}

QByteArray cleanedEntry(QByteArrayView line)
{
    const auto entry = splitEntry(line);
    if (!entry)
        return line.toByteArray();
    // Only the first "=" divides: " title = A=B " becomes "title=A=B".
    QByteArray cleaned = trimmed(entry->name).toByteArray();
    cleaned += '=';
    cleaned += trimmed(entry->value);
    return cleaned;
}

const QByteArray *lastEntry(const QList<QByteArray> &lines, QByteArrayView key)
{
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (namesKey(*it, key))
            return &*it;
    }
    return nullptr;
}

QByteArray *lastEntry(QList<QByteArray> &lines, QByteArrayView key)
{
    // std::as_const selects the const overload; without it this function would call itself without
    // end.
    const QByteArray *found = lastEntry(std::as_const(lines), key);
    return found ? &lines[found - lines.constData()] : nullptr; // operator[] detaches: copies share no edit
}

QByteArray lastValue(const QList<QByteArray> &lines, QByteArrayView key, const QByteArray &fallback)
{
    const QByteArray *line = lastEntry(lines, key);
    // Dereferencing the split is sound because lastEntry() returns only lines that namesKey()
    // could split.
    return line ? splitEntry(QByteArrayView(*line))->value.toByteArray() : fallback;
}

const QByteArray *firstEntry(const QList<QByteArray> &lines, QByteArrayView key)
{
    for (const QByteArray &line : lines) {
        if (namesKey(line, key))
            return &line;
    }
    return nullptr;
}

QByteArray firstCleanedValue(const QList<QByteArray> &lines, QByteArrayView key)
{
    const QByteArray *line = firstEntry(lines, key);
    // A missing key and an empty value look the same to the caller.
    return line ? cleanedValue(splitEntry(QByteArrayView(*line))->value) : QByteArray();
}

QByteArray cleanedValue(QByteArrayView text)
{
    const qsizetype semicolon = text.indexOf(';');
    return trimmed(semicolon < 0 ? text : text.first(semicolon)).toByteArray();
}

QByteArray simulatorValue(QByteArrayView text)
{
    qsizetype end = text.indexOf(';');
    if (end < 0)
        end = text.size();
    // Searched only before the ";", so whichever comment mark comes first ends the value: "a;b//c"
    // gives "a".
    const qsizetype slashes = text.first(end).indexOf("//");
    if (slashes >= 0)
        end = slashes;
    QByteArrayView value = trimmed(text.first(end));
    // The simulator's own aircraft write model="" for the plain model folder.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = trimmed(value.sliced(1, value.size() - 2));
    return value.toByteArray();
}

int sectionNumber(QByteArrayView sectionName)
{
    const qsizetype dot = sectionName.indexOf('.');
    if (dot < 0)
        return -1;
    bool ok = false;
    // All the text after the first dot must be a number: "fltsim.12" gives 12, "fltsim.1.2" gives
    // -1.
    const int number = sectionName.sliced(dot + 1).toInt(&ok, 10);
    return ok ? number : -1;
}

} // namespace hx::configlines
