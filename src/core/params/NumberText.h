// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace hx::params {

// Numbers as the value boxes show them and as aircraft.cfg holds them. Everything here uses "." as the
// decimal separator whatever the user's locale, because the simulator reads the files that way.

// A real in the general format: the shortest text with at most 15 significant digits, no trailing zeros,
// no decimal point for whole values, and "E" notation (as in "1.5E-7" or "1E15") only for magnitudes
// below 0.00001 or with 15 or more integer digits.
QString formatGeneral(long double value);
// An integer value box's text: the nearest whole number, halves to the even neighbour; in the general
// format when it lies beyond 64 bits.
QString formatInteger(long double value);
// The nearest whole number, halves going to the even neighbour (2.5 gives 2, 3.5 gives 4).
long double roundHalfEven(long double value);

// A decimal 32-bit signed integer: optional sign, digits only ("08900" is 8900).
std::optional<int> parseInteger(QStringView text);
// A real: optional sign, digits with at most one ".", at least one digit, optional exponent ("1E-5").
std::optional<long double> parseReal(QStringView text);
// The text's number when it is valid for the kind, else nothing.
std::optional<long double> parseValue(QStringView text, bool isFloat);

// What a value box lets the user type: its key filter passes digits, and "." for a real; no sign, no
// exponent, no blank. It holds at most nine characters.
constexpr int kValueBoxLimit = 9;
bool isValueBoxCharacter(QChar c, bool isFloat);
// Whether typing could have put `text` into a value box of the kind (empty counts: a box can be emptied).
bool fitsValueBox(QStringView text, bool isFloat);

// The message a rejected value box text gives, naming the panel by its group box and caption.
QString rejectionMessage(bool isFloat, const QString &group, const QString &caption, const QString &text);

} // namespace hx::params
