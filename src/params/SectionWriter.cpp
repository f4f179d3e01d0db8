#include "params/SectionWriter.h"

#include "fleet/AircraftConfig.h"
#include "params/NumberText.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace hx::params {

namespace {

bool isPageKey(std::span<const ParamKey> keys, QByteArrayView name)
{
    return std::any_of(keys.begin(), keys.end(),
                       [name](const ParamKey &key) { return cp1252::equalsNoCase(name, key.key); });
}

// The first line of `key` when its value is there but is no number of the key's kind; else empty.
QByteArray unreadableLine(const ParamKey &key, const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        if (!line.contains('=') || !cp1252::equalsNoCase(entryName(line), key.key))
            continue;
        const QByteArray value = valueFor({line}, key.key);
        return !value.isEmpty() && !parseValue(QString::fromLatin1(value), key.isFloat) ? line : QByteArray();
    }
    return {};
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
        if (!line.contains('=') || !isPageKey(keys, entryName(line)))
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
// stays in place, and it has nothing to carry anyway. A box left empty because the file's value was not
// a number of its kind (a real aircraft may write "0.95 //1.15 cargo pod") keeps that line as stored: the
// user never saw the value, so writing "key=" would wipe a setting the simulator reads.
void saveSection(AircraftConfig &doc, QByteArrayView name, std::span<const ParamKey> keys,
                 const QList<QByteArray> &texts)
{
    QList<QByteArray> body = sectionBody(keys, texts);
    if (!doc.sectionExists(name)) {
        writeSection(doc, name, body);
        return;
    }
    const QList<QByteArray> old = doc.sectionLines(name);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (qsizetype(i) < texts.size() && !texts.at(qsizetype(i)).isEmpty())
            continue;
        if (const QByteArray line = unreadableLine(keys[i], old); !line.isEmpty())
            body[qsizetype(i)] = line;
    }
    body.append(carriedLines(keys, old));
    writeSection(doc, name, body);
}

} // namespace hx::params
