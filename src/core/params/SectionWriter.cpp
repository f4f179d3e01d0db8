// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/SectionWriter.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/params/NumberText.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace hx::params {

namespace {

bool isPageKey(std::span<const ParamKey> keys, QByteArrayView name)
{
    return std::any_of(keys.begin(), keys.end(),
                       [name](const ParamKey &key) { return cp1252::equalsNoCase(name, key.key); });
}

// The first line of the section that names `key` (the line the page showed), or nothing when the section
// does not hold the key.
const QByteArray *heldLine(const ParamKey &key, const QList<QByteArray> &lines)
{
    return configlines::firstEntry(lines, key.key);
}

// A value is there but is no number of the key's kind.
bool isUnreadable(const QByteArray &line, const ParamKey &key)
{
    const QByteArray value = configlines::cleanedValue(configlines::splitEntry(QByteArrayView(line))->value);
    return !value.isEmpty() && !parseValue(QString::fromLatin1(value), key.isFloat);
}

} // namespace

QList<QByteArray> sectionBody(std::span<const ParamKey> keys, const QList<QByteArray> &texts)
{
    QList<QByteArray> body;
    body.reserve(qsizetype(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        QByteArray line(keys[i].key);
        line += '=';
        if (qsizetype(i) < texts.size())
            line += texts.at(qsizetype(i));
        body.append(line);
    }
    return body;
}

QList<QByteArray> carriedLines(std::span<const ParamKey> keys, const QList<QByteArray> &sectionLines)
{
    QList<QByteArray> carried;
    for (const QByteArray &line : sectionLines) {
        const auto entry = configlines::splitEntry(QByteArrayView(line));
        if (!entry || !isPageKey(keys, entry->name))
            carried.append(line);
    }
    return carried;
}

// The document is rebuilt from its own text, so the new section goes through the same parse as a file.
void writeSection(AircraftConfig &doc, QByteArrayView name, const QList<QByteArray> &body)
{
    if (doc.sectionExists(name))
        doc.eraseSection(name);
    QList<QByteArray> text = doc.documentText();
    text.append(QByteArray());
    text.append(QByteArray());
    text.append('[' + name.toByteArray() + ']');
    text.append(body);
    doc.setDocumentText(text);
}

// Only the section that is replaced gives up its lines: a section without entries counts as absent and
// stays in place, and it has nothing to carry anyway. An empty box writes its key only when the section
// held it, as "key=" (the user emptied it); a key the section lacked and the user never gave a value is
// not written, as the simulator reads an empty multiplier as zero. A box left empty because the file's
// value was not a number of its kind (a real aircraft may write "0.95 //1.15 cargo pod") keeps that line
// as stored: the user never saw the value, so writing "key=" would wipe a setting the simulator reads.
void saveSection(AircraftConfig &doc, QByteArrayView name, std::span<const ParamKey> keys,
                 const QList<QByteArray> &texts)
{
    const QList<QByteArray> old = doc.sectionLines(name);
    QList<QByteArray> body;
    body.reserve(qsizetype(keys.size()) + old.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const QByteArray text = qsizetype(i) < texts.size() ? texts.at(qsizetype(i)) : QByteArray();
        if (text.isEmpty()) {
            const QByteArray *held = heldLine(keys[i], old);
            if (!held)
                continue;
            if (isUnreadable(*held, keys[i])) {
                body.append(*held);
                continue;
            }
        }
        body.append(QByteArray(keys[i].key) + '=' + text);
    }
    if (body.isEmpty() && old.isEmpty())
        return; // nothing set for a section the file lacks: it stays absent
    body.append(carriedLines(keys, old));
    writeSection(doc, name, body);
}

} // namespace hx::params
