// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#ifdef __MINGW32__
#include <locale>
#include <sstream>
#endif

namespace hx::params {

namespace {

constexpr int kSignificantDigits = 15;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of a run starting at `pos`; moves `pos` past them.
int skipDigits(QStringView text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return int(pos - start);
}

// Only plain ASCII reaches the converter, so the text is copied byte by byte.
std::string ascii(QStringView text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text)
        out += char(c.unicode());
    return out;
}

} // namespace

long double roundHalfEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below;
    if (fraction > 0.5L)
        return below + 1;
    if (fraction < 0.5L)
        return below;
    return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

// A dial's range may reach beyond 64 bits when some aircraft holds an absurd number for the key: the
// text is then the general format, which an integer box reports as no integer instead of a wrapped one.
QString formatInteger(long double value)
{
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    const long double rounded = roundHalfEven(value);
    if (!(rounded >= -kLimit && rounded < kLimit))
        return formatGeneral(rounded);
    return QString::number(static_cast<qint64>(rounded));
}

// The value is first rounded to 15 significant digits; the digits and the exponent of that rounding then
// decide between fixed and "E" notation, so 9.999999999999999E-6 rounds up to 0.00001 and shows as such.
QString formatGeneral(long double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string scientific(buffer, result.ptr);
    const size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent < -5 || exponent + 1 >= kSignificantDigits) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (digits.size() <= size_t(exponent) + 1) {
        out += digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, size_t(exponent) + 1) + '.' + digits.substr(size_t(exponent) + 1);
    }
    return QString::fromLatin1(out);
}

std::optional<int> parseInteger(QStringView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    if (skipDigits(text, pos) == 0 || pos != text.size())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

namespace {

// The power of ten of the first significant digit of checked digits ("0.05E-3" gives -5); a number
// without one (zero) gives the lowest order. A written exponent too long for any number saturates.
long long decimalOrder(const std::string &number)
{
    const size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t pos = e + 1;
        const bool negative = pos < number.size() && number[pos] == '-';
        if (pos < number.size() && (number[pos] == '-' || number[pos] == '+'))
            ++pos;
        for (; pos < number.size(); ++pos)
            exponent = std::min(exponent * 10 + (number[pos] - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::string mantissa = number.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string::npos)
        return std::numeric_limits<long long>::min();
    const long long order = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
    return order + exponent;
}

// Checked digits as a long double, read in full precision. MinGW's from_chars reads a long double only
// at double precision; there the stream does it, in the classic locale so that "." is the point.
// A number below the normal range reads as 0 on every system (the dial's own steps over such a range
// give them, and they must read back); one above the range is no number.
std::optional<long double> toLongDouble(const std::string &number)
{
    long double value = 0;
#ifdef __MINGW32__
    std::istringstream in(number);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
#else
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ptr != number.data() + number.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range && decimalOrder(number) < 0)
        return 0.0L;
    if (result.ec != std::errc())
        return std::nullopt;
#endif
    if (!std::isfinite(value))
        return std::nullopt;
    if (std::fabs(value) < std::numeric_limits<long double>::min())
        return 0.0L;
    return value;
}

} // namespace

// The shape is checked here rather than left to a library call, which would follow the user's locale or
// accept forms such as "inf", "nan" or hexadecimal that no aircraft.cfg holds.
std::optional<long double> parseReal(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    const qsizetype mantissa = pos;
    int digits = skipDigits(text, pos);
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        digits += skipDigits(text, pos);
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            ++pos;
        if (skipDigits(text, pos) == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    const std::optional<long double> value = toLongDouble(ascii(text.sliced(mantissa)));
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<long double> parseValue(QStringView text, bool isFloat)
{
    if (isFloat)
        return parseReal(text);
    if (const std::optional<int> value = parseInteger(text))
        return static_cast<long double>(*value);
    return std::nullopt;
}

bool isValueBoxCharacter(QChar c, bool isFloat)
{
    return isDigit(c) || (isFloat && c == u'.');
}

bool fitsValueBox(QStringView text, bool isFloat)
{
    return text.size() <= kValueBoxLimit && std::all_of(text.begin(), text.end(), [isFloat](QChar c) {
               return isValueBoxCharacter(c, isFloat);
           });
}

QString rejectionMessage(bool isFloat, const QString &group, const QString &caption, const QString &text)
{
    const QString lead =
        isFloat ? QStringLiteral("Error Non Float Number in ") : QStringLiteral("Error Non Integer in");
    return lead + group + QLatin1Char('.') + caption + QStringLiteral("\r\n") + text;
}

} // namespace hx::params
