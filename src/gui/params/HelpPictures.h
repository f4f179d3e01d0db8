// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QSize>

namespace hx::params {

// The flight-tuning page's hover pictures, by picture index: 0 lift, 1 drag, 2 the pitch axis, 3 the roll
// axis, 4 the yaw axis. They are drawn in code, so they stay sharp on any screen.
constexpr QSize kHelpPictureSize{241, 183};

// The picture of `index` at kHelpPictureSize device-independent pixels, drawn for `devicePixelRatio`;
// a null pixmap for an index that has no picture.
QPixmap helpPicture(int index, qreal devicePixelRatio = 1.0);
int helpPictureCount();

} // namespace hx::params
