// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/Logo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

namespace hx {
namespace {

// Sizes are in device-independent pixels; drawLogo() multiplies them by the ratio only when it
// creates the pixmap.
constexpr int kWidth = 210;
constexpr int kHeight = 86;

// A plan view of a small airliner, nose to the right, centred on (0, 0), about 60 by 54 units.
QPainterPath aircraftShape()
{
    QPainterPath plane;
    plane.addRoundedRect(QRectF(-30, -4, 60, 8), 4, 4); // fuselage
    QPolygonF wings;
    // The points run down one wing and back up the other, mirrored about y = 0. The tips lie 12
    // units behind the leading root, which sweeps the wings back.
    wings << QPointF(6, -3) << QPointF(-6, -27) << QPointF(-12, -27) << QPointF(-4, -3) << QPointF(-4, 3)
          << QPointF(-12, 27) << QPointF(-6, 27) << QPointF(6, 3);
    plane.addPolygon(wings);
    QPolygonF tail;
    tail << QPointF(-22, -2) << QPointF(-30, -12) << QPointF(-33, -12) << QPointF(-29, -2) << QPointF(-29, 2)
         << QPointF(-33, 12) << QPointF(-30, 12) << QPointF(-22, 2);
    plane.addPolygon(tail);
    return plane.simplified();
}

} // namespace

QPixmap drawLogo(qreal devicePixelRatio)
{
    // A ratio of 2 gives 420 by 172 real pixels, while the drawing below keeps to 210 by 86.
    QPixmap logo(QSize(kWidth, kHeight) * devicePixelRatio);
    logo.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, and the corners outside the rounded sky are never
    // painted.
    logo.fill(Qt::transparent);

    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
    sky.setColorAt(1, QColor(0xa9, 0xd1, 0xf2));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 10, 10);

    p.save();
    // Moving comes before turning, so the aircraft turns about its own centre, nose upward.
    p.translate(44, kHeight / 2.0);
    p.rotate(-20);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x1d, 0x3f, 0x66), 1.2));
    p.drawPath(aircraftShape());
    p.restore();

    // The name takes the room right of the aircraft, at the largest size that fits.
    const QRectF nameBox(80, 0, kWidth - 90, kHeight);
    QFont font;
    font.setBold(true);
    int pixelSize = 28;
    // Tries 28 down to 11 pixels against a width of 120, and keeps 11 even if that is still too
    // wide.
    do {
        font.setPixelSize(pixelSize--);
    } while (pixelSize > 10 &&
             QFontMetricsF(font).horizontalAdvance(QStringLiteral("Hangarix")) > nameBox.width());
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Hangarix"));
    return logo;
}

void LogoLabel::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    // Centring needs the size in label units, not in real pixels.
    const QSizeF size = picture.deviceIndependentSize();
    const QRect area = contentsRect();
    const QPointF at(area.x() + (area.width() - size.width()) / 2,
                     area.y() + (area.height() - size.height()) / 2);
    QPainter(this).drawPixmap(at, picture);
}

} // namespace hx
