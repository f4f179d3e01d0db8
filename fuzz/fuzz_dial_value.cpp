// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as the values of a dial page: the text before the first line break as the value a
// file (or the console) gives one key, the text after it as another aircraft's value for the same key.
// Checks what the page relies on: a text read as a number of its kind formats to a text that reads back
// to the same number (for a real, to 15 significant digits) and formats the same again; a value the
// console takes is one a value box could hold; and a dial whose range the fleet's values stretched puts
// every value at a position from 0 to 100 and shows a number at each of its positions.
#include "FuzzCheck.h"

#include "core/params/DialRange.h"
#include "core/params/NumberText.h"
#include "core/params/ParamFleet.h"
#include "core/params/ParamTables.h"
#include "platform/Cp1252.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace params = hx::params;

namespace {

void checkInteger(const QString &text, long double value)
{
    FUZZ_CHECK(value == std::trunc(value) && value >= INT32_MIN && value <= INT32_MAX);
    const QString formatted = params::formatInteger(value);
    const std::optional<long double> again = params::parseValue(formatted, false);
    FUZZ_CHECK(again && *again == value);
    // Leading zeros and a sign are the only ways to spell one integer twice.
    FUZZ_CHECK(formatted.size() <= text.size() || text.isEmpty());
}

void checkReal(long double value)
{
    const QString formatted = params::formatGeneral(value);
    const std::optional<long double> again = params::parseReal(formatted);
    FUZZ_CHECK(again);
    FUZZ_CHECK(params::formatGeneral(*again) == formatted);
    // Rounded to 15 significant digits; below the normal range fewer digits are left to keep.
    if (std::fabs(value) >= LDBL_MIN)
        FUZZ_CHECK(std::fabs(*again - value) <= std::fabs(value) * 1e-14L);
}

void checkDial(const params::DialRange &range, long double value, bool isFloat)
{
    const params::DialSetting setting = params::dialSetting(range, value);
    FUZZ_CHECK(setting.position >= 0 && setting.position <= params::kDialPositions);
    for (const int position :
         {0, 1, params::kDialPositions / 2, params::kDialPositions - 1, params::kDialPositions}) {
        // A number at every position, never an overflow that the general format would show as 0.
        FUZZ_CHECK(std::isfinite(params::dialValue(range, position)));
        const QString text = params::dialText(range, position, isFloat);
        FUZZ_CHECK(params::parseReal(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QString first = hx::cp1252::decode(newline < 0 ? input : input.first(newline));
    const QString second = hx::cp1252::decode(newline < 0 ? QByteArrayView() : input.sliced(newline + 1));

    // A force-feedback magnitude (integer) and a ground-bumps slope (real).
    for (const params::ParamKey &key : {params::forceFeedbackKeys()[20], params::forceFeedbackKeys()[15]}) {
        const std::optional<long double> value = params::parseValue(first, key.isFloat);
        if (value) {
            FUZZ_CHECK(std::isfinite(*value));
            if (key.isFloat)
                checkReal(*value);
            else
                checkInteger(first, *value);
        }
        // The console takes what a box could hold, and every such number is a plain one of its kind.
        if (!params::typedValueProblem(key, first) && !first.isEmpty()) {
            FUZZ_CHECK(value && std::fabs(*value) < 1e9L);
            FUZZ_CHECK(first.size() <= params::kValueBoxLimit);
        }
        // The page reports exactly the texts that are neither empty nor a number of the kind.
        FUZZ_CHECK(params::valueProblem(key, first).has_value() != (value.has_value() || first.isEmpty()));

        // The dial's range is stretched by every aircraft's value read as a real, as the page build does.
        params::DialRange range;
        const std::optional<long double> own = params::parseReal(first);
        const std::optional<long double> other = params::parseReal(second);
        if (own)
            params::widenRange(range, *own);
        if (other)
            params::widenRange(range, *other);
        FUZZ_CHECK(range.min <= range.max && std::isfinite(range.min) && std::isfinite(range.max));
        if (own)
            checkDial(range, *own, key.isFloat);
        if (other)
            checkDial(range, *other, key.isFloat);
    }
    return 0;
}
