// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// <windows.h> for the Windows branches of the platform layer, without the rarely used parts and without
// the min and max macros that would break std::min, std::max and Qt's headers.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
