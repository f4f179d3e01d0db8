// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte text of aircraft.cfg and panel.cfg. The core keeps bytes; the GUI
// decodes them for display and encodes edits back. Every byte value survives decode then encode.
namespace hx::cp1252 {

QString decode(QByteArrayView bytes);
// Characters without a Windows-1252 byte become '?'; canEncode() tells beforehand.
QByteArray encode(QStringView text);
bool canEncode(QStringView text);

// Upper case of one Windows-1252 byte (ASCII letters and the accented letters of the code page).
char toUpper(char c);
// Equal without regard to letter case, compared as upper-case single-byte text.
bool equalsNoCase(QByteArrayView a, QByteArrayView b);

} // namespace hx::cp1252
