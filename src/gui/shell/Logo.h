// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPixmap>

namespace hx {

// The program's logo, drawn rather than loaded so that the program needs no image files.
QPixmap drawLogo(qreal devicePixelRatio = 1.0);

// A picture label that shows its picture in full colour also when its panel is disabled (the message
// panel is shown disabled on every page that uses it).
class LogoLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace hx
