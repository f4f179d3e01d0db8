// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace hx::cp1252 {

namespace {

// Bytes 0x80-0x9F are where Windows-1252 differs from Latin-1. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does, so
// that a file holding them is shown and saved back byte for byte.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr std::array<char16_t, 256> makeToUnicode()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = char16_t(b);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kHighBlock[i];
    return table;
}
constexpr std::array<char16_t, 256> kToUnicode = makeToUnicode();

// Reverse lookup of the 0x80-0x9F block, sorted by character; every other byte is its own code point.
struct Reverse
{
    char16_t unicode;
    std::uint8_t byte;
};
constexpr std::array<Reverse, 32> makeReverse()
{
    std::array<Reverse, 32> table{};
    for (int i = 0; i < 32; ++i)
        table[i] = {kHighBlock[i], std::uint8_t(0x80 + i)};
    std::sort(table.begin(), table.end(),
              [](const Reverse &a, const Reverse &b) { return a.unicode < b.unicode; });
    return table;
}
constexpr std::array<Reverse, 32> kReverse = makeReverse();

// The byte of a UTF-16 code unit, or -1 when the code page has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), c,
                                     [](const Reverse &r, char16_t value) { return r.unicode < value; });
    return it != kReverse.end() && it->unicode == c ? it->byte : -1;
}

constexpr std::array<std::uint8_t, 256> makeUpper()
{
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = std::uint8_t(b);
    for (int b = 'a'; b <= 'z'; ++b)
        table[b] = std::uint8_t(b - 0x20);
    // à-þ map to À-Þ, except ÷ (0xF7) whose partner 0xD7 is ×, not a letter.
    for (int b = 0xE0; b <= 0xFE; ++b) {
        if (b != 0xF7)
            table[b] = std::uint8_t(b - 0x20);
    }
    table[0x9A] = 0x8A; // š -> Š
    table[0x9C] = 0x8C; // œ -> Œ
    table[0x9E] = 0x8E; // ž -> Ž
    table[0xFF] = 0x9F; // ÿ -> Ÿ
    return table;
}
constexpr std::array<std::uint8_t, 256> kUpper = makeUpper();

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(kToUnicode[std::uint8_t(bytes[i])]);
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character outside the basic plane is two code units but still one character: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        const int b = byteOf(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

bool canEncode(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return byteOf(c.unicode()) >= 0; });
}

char toUpper(char c)
{
    return char(kUpper[std::uint8_t(c)]);
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (kUpper[std::uint8_t(a[i])] != kUpper[std::uint8_t(b[i])])
            return false;
    }
    return true;
}

} // namespace hx::cp1252
