// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gauges/GaugeRun.h"

namespace hx::gauges {

namespace {

// An attribute value as plain ASCII: the markup characters escaped, every other character outside
// printable ASCII as a character reference. Control characters that XML does not allow even as a
// reference become U+FFFD, so that any XML reader takes the file.
void appendAttribute(QByteArray &out, const QString &value)
{
    for (const char32_t c : value.toUcs4()) {
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xa || c == 0xd ||
                             (c >= 0x7f && (c < 0xd800 || c > 0xdfff) && c != 0xfffe && c != 0xffff);
        out += "&#" + QByteArray::number(allowed ? quint32(c) : 0xfffdu) + ';';
    }
}

} // namespace

QByteArray missingGaugesXml(const MissingGaugesTable &table)
{
    QByteArray out = "<?xml version=\"1.0\" standalone=\"yes\"?>  "
                     "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"Serial\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>"
                     "<FIELD attrname=\"GaugeFile\" fieldtype=\"string\" WIDTH=\"20\"/>"
                     "<FIELD attrname=\"Directory\" fieldtype=\"string\" WIDTH=\"255\"/>"
                     "<FIELD attrname=\"Aircraft\" fieldtype=\"string\" WIDTH=\"255\"/>"
                     "</FIELDS><PARAMS AUTOINCVALUE=\"";
    out.reserve(out.size() + 200 * table.size());
    out += QByteArray::number(table.nextSerial());
    out += "\"/></METADATA><ROWDATA>";
    for (const MissingGaugesRow &row : table.rows()) {
        out += "<ROW Serial=\"" + QByteArray::number(row.serial) + "\" GaugeFile=\"";
        appendAttribute(out, row.gaugeFile);
        out += "\" Directory=\"";
        appendAttribute(out, row.directory);
        out += "\" Aircraft=\"";
        appendAttribute(out, row.aircraft);
        out += "\"/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

} // namespace hx::gauges
