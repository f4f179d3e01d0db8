// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace hx {

// The per-user folder where Hangarix keeps files of its own that the window and the console share (the
// fleet profiles, the writer locks): Hangarix in the per-user configuration folder, beside the window's
// settings (~/.config/Hangarix, or under XDG_CONFIG_HOME; on Windows in the roaming application data,
// %APPDATA%\Hangarix). '/' separators, no separator at the end. Nothing is created.
QString userFolder();

} // namespace hx
