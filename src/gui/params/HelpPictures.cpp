// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/HelpPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <tuple>
#include <utility>

namespace hx::params {

namespace {

// One palette for all five: a light sky, a dark aircraft, one accent for what the picture is about.
const QColor kSkyTop(248, 250, 252);
const QColor kSkyBottom(226, 233, 240);
const QColor kAircraftLight(66, 80, 97);
const QColor kAircraftDark(33, 42, 53);
const QColor kWindow(196, 211, 226);
const QColor kAccent(226, 112, 28);
const QColor kAirflow(142, 160, 180);
const QColor kCaption(34, 46, 60);
const QColor kNote(96, 112, 130);

constexpr qreal kPi = std::numbers::pi;

QPointF onEllipse(QPointF centre, qreal rx, qreal ry, qreal degrees)
{
    const qreal a = degrees * kPi / 180;
    return centre + QPointF(rx * std::cos(a), -ry * std::sin(a));
}

QPainterPath mirroredAcross(const QPainterPath &path, bool vertically)
{
    return QTransform::fromScale(vertically ? 1 : -1, vertically ? -1 : 1).map(path);
}

// The aircraft from its left side, nose to the right, centre of gravity at the origin; about 176 units
// long. Windows and the engine inlet come separately, drawn light over the silhouette.
QPainterPath sideViewAircraft()
{
    QPainterPath body;
    body.moveTo(-84, -10);
    body.lineTo(58, -10);
    body.cubicTo(70, -10, 80, -5, 84, 2);
    body.cubicTo(85, 6, 80, 9, 70, 9);
    body.lineTo(-30, 9);
    body.cubicTo(-50, 9, -68, 2, -86, -5);
    body.lineTo(-86, -10);
    body.closeSubpath();

    QPainterPath fin;
    fin.moveTo(-48, -10);
    fin.cubicTo(-58, -20, -68, -34, -72, -43);
    fin.lineTo(-84, -43);
    fin.lineTo(-85, -10);
    fin.closeSubpath();

    QPainterPath stabiliser;
    stabiliser.moveTo(-64, -6);
    stabiliser.lineTo(-92, -10);
    stabiliser.lineTo(-93, -7);
    stabiliser.lineTo(-68, -2);
    stabiliser.closeSubpath();

    QPainterPath wing;
    wing.moveTo(26, 6);
    wing.cubicTo(18, 3, -6, 4, -26, 9);
    wing.cubicTo(-6, 12, 16, 11, 26, 6);

    QPainterPath engine;
    engine.addRoundedRect(QRectF(-2, 10, 30, 10), 5, 5);
    engine.addRect(QRectF(6, 7, 10, 4)); // pylon

    QPainterPath whole = body.united(fin).united(stabiliser).united(wing).united(engine);
    return whole.simplified();
}

QPainterPath sideViewWindows()
{
    QPainterPath windows;
    QPolygonF windscreen({{63, -8}, {72, -8}, {77.5, -3}, {65, -3}});
    windows.addPolygon(windscreen);
    windows.closeSubpath();
    for (qreal x = 52; x > -56; x -= 7)
        windows.addEllipse(QPointF(x, -4), 1.5, 1.7);
    windows.addEllipse(QRectF(25, 11.5, 2.5, 7)); // engine inlet
    return windows;
}

// The aircraft seen from ahead: fuselage centre at the origin, wings slightly raised towards the tips.
QPainterPath frontViewAircraft()
{
    QPainterPath whole;
    whole.addEllipse(QPointF(0, 0), 13, 13.5);

    QPainterPath wing;
    wing.moveTo(-6, 5);
    wing.lineTo(-94, -4);
    wing.quadTo(-96, -2.5, -94, -1);
    wing.lineTo(-6, 11);
    wing.closeSubpath();

    QPainterPath stabiliser;
    stabiliser.moveTo(-2, -9);
    stabiliser.lineTo(-36, -13);
    stabiliser.lineTo(-36, -10.5);
    stabiliser.lineTo(-2, -5);
    stabiliser.closeSubpath();

    QPainterPath engine;
    engine.addEllipse(QPointF(-36, 12), 8, 8);
    engine.addRect(QRectF(-38, 0, 4, 6)); // pylon

    QPainterPath fin;
    fin.moveTo(-2.4, -11);
    fin.lineTo(-1.2, -50);
    fin.lineTo(1.2, -50);
    fin.lineTo(2.4, -11);
    fin.closeSubpath();

    whole = whole.united(wing).united(mirroredAcross(wing, false));
    whole = whole.united(stabiliser).united(mirroredAcross(stabiliser, false));
    whole = whole.united(engine).united(mirroredAcross(engine, false)).united(fin);
    return whole.simplified();
}

QPainterPath frontViewWindows()
{
    QPainterPath windows;
    windows.addPolygon(QPolygonF({{-1.2, -8.5}, {-8.5, -7.5}, {-10.5, -3.5}, {-1.2, -4}}));
    windows.closeSubpath();
    windows.addPolygon(QPolygonF({{1.2, -8.5}, {8.5, -7.5}, {10.5, -3.5}, {1.2, -4}}));
    windows.closeSubpath();
    for (const qreal x : {-36.0, 36.0}) { // the lips of the engine inlets, and the spinners
        windows.addEllipse(QPointF(x, 12), 6.6, 6.6);
        windows.addEllipse(QPointF(x, 12), 5.4, 5.4);
        windows.addEllipse(QPointF(x, 12), 1.4, 1.4);
    }
    return windows;
}

// The aircraft from above, nose to the right, centre of gravity at the origin.
QPainterPath topViewAircraft()
{
    QPainterPath body;
    body.moveTo(86, 0);
    body.cubicTo(86, -5, 78, -9, 64, -9);
    body.lineTo(-58, -9);
    body.cubicTo(-74, -8, -86, -4, -92, 0);
    body.cubicTo(-86, 4, -74, 8, -58, 9);
    body.lineTo(64, 9);
    body.cubicTo(78, 9, 86, 5, 86, 0);
    body.closeSubpath();

    QPainterPath wing;
    wing.moveTo(26, -8);
    wing.lineTo(-22, -84);
    wing.quadTo(-27, -86, -32, -84);
    wing.lineTo(-14, -32);
    wing.lineTo(-18, -8);
    wing.closeSubpath();

    QPainterPath engine;
    engine.addRoundedRect(QRectF(-6, -39, 28, 9), 4, 4);

    QPainterPath stabiliser;
    stabiliser.moveTo(-58, -8);
    stabiliser.lineTo(-82, -36);
    stabiliser.lineTo(-90, -36);
    stabiliser.lineTo(-82, -8);
    stabiliser.closeSubpath();

    QPainterPath whole = body;
    for (const QPainterPath &part : {wing, engine, stabiliser})
        whole = whole.united(part).united(mirroredAcross(part, true));
    return whole.simplified();
}

QPainterPath topViewWindows()
{
    QPainterPath windows;
    windows.moveTo(70, -6.5);
    windows.quadTo(78, -5, 80, 0);
    windows.quadTo(78, 5, 70, 6.5);
    windows.quadTo(73, 0, 70, -6.5);
    windows.closeSubpath();
    return windows;
}

// The aircraft silhouette at `at`, scaled and turned, shaded from top to bottom so it reads as a body.
void drawAircraft(QPainter &p, const QPainterPath &shape, const QPainterPath &windows, QPointF at,
                  qreal scale, qreal degrees = 0)
{
    p.save();
    p.translate(at);
    p.rotate(degrees);
    p.scale(scale, scale);
    const QRectF box = shape.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, kAircraftLight);
    shade.setColorAt(1, kAircraftDark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(shape);
    p.setBrush(kWindow);
    p.drawPath(windows);
    p.restore();
}

// An arrowhead whose tip is at `tip`, pointing along `direction`.
void drawArrowHead(QPainter &p, QPointF tip, QPointF direction, qreal length, qreal width,
                   const QColor &colour)
{
    const qreal norm = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / norm;
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * (width / 2));
    head.quadTo(base + d * (length * 0.25), base - n * (width / 2));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// A straight arrow from `from` to the tip at `to`.
void drawArrow(QPainter &p, QPointF from, QPointF to, qreal thickness, const QColor &colour)
{
    const QPointF along = to - from;
    const qreal length = std::hypot(along.x(), along.y());
    const qreal headLength = thickness * 3.2;
    p.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, from + along * ((length - headLength * 0.8) / length));
    drawArrowHead(p, to, along, headLength, thickness * 3.2, colour);
}

// A curved arrow on an ellipse around `centre`, from angle `from` to angle `to` (degrees, counter-clockwise
// from the right), with a head at the `to` end and, when asked, at the `from` end too. A halo of sky
// colour under the stroke keeps it clear of what it crosses.
void drawTurnArrow(QPainter &p, QPointF centre, qreal rx, qreal ry, qreal from, qreal to, bool bothEnds)
{
    const qreal thickness = 2.6;
    const qreal headLength = 10;
    const qreal sign = to > from ? 1 : -1;
    const qreal trim = headLength * 0.75 / ((rx + ry) / 2) * 180 / kPi;
    const qreal start = bothEnds ? from + sign * trim : from;
    const qreal end = to - sign * trim;

    QPainterPath arc;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const QPointF point = onEllipse(centre, rx, ry, start + (end - start) * i / steps);
        if (i == 0)
            arc.moveTo(point);
        else
            arc.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSkyTop, thickness + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arc);
    p.setPen(QPen(kAccent, thickness, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(arc);

    // Each head points along the ellipse at its end, away from the arc.
    const auto headAt = [&](qreal tipAngle, qreal awayFrom) {
        const QPointF tip = onEllipse(centre, rx, ry, tipAngle);
        drawArrowHead(p, tip, tip - onEllipse(centre, rx, ry, awayFrom), headLength, 9.5, kAccent);
    };
    headAt(to, end);
    if (bothEnds)
        headAt(from, start);
}

// The axis seen end on, coming out of the picture: a ring with a dot, over the centre of gravity.
void drawAxisEndOn(QPainter &p, QPointF centre)
{
    p.setPen(QPen(kSkyTop, 1.5));
    p.setBrush(kSkyTop);
    p.drawEllipse(centre, 7.5, 7.5);
    p.setPen(QPen(kAccent, 2.2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(centre, 2.2, 2.2);
}

void drawNote(QPainter &p, QPointF at, const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(false);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(kNote);
    const QRectF box = alignment & Qt::AlignRight ? QRectF(at.x() - 200, at.y() - 7, 200, 14)
                                                  : QRectF(at.x(), at.y() - 7, 200, 14);
    p.drawText(box, int(alignment | Qt::AlignVCenter), text);
}

// Sky, caption in the top left corner with a short accent rule under it.
void drawFrame(QPainter &p, const QString &caption)
{
    const QRectF all(QPointF(0, 0), QSizeF(kHelpPictureSize));
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    p.fillRect(all, sky);
    p.setPen(QPen(QColor(200, 210, 222), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));

    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kCaption);
    p.drawText(QRectF(12, 7, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 29), QPointF(34, 29));
}

// The wing's section (a four-digit cambered profile), leading edge to the right, chord from -0.5 to 0.5
// around the origin, in units of the chord.
QPainterPath wingSection()
{
    const qreal camber = 0.03, camberAt = 0.4, thickness = 0.13;
    QPolygonF upper, lower;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const qreal beta = kPi * i / steps;
        const qreal x = (1 - std::cos(beta)) / 2; // points closer together at the edges
        const qreal half = 5 * thickness *
                           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                            0.1036 * x * x * x * x);
        const qreal mean = x < camberAt ? camber / (camberAt * camberAt) * (2 * camberAt * x - x * x)
                                        : camber / ((1 - camberAt) * (1 - camberAt)) *
                                              (1 - 2 * camberAt + 2 * camberAt * x - x * x);
        // Leading edge at +0.5, y grows downwards.
        upper << QPointF(0.5 - x, -(mean + half));
        lower << QPointF(0.5 - x, -(mean - half));
    }
    QPainterPath section;
    section.moveTo(upper.first());
    for (const QPointF &point : upper)
        section.lineTo(point);
    for (qsizetype i = lower.size() - 1; i >= 0; --i)
        section.lineTo(lower.at(i));
    section.closeSubpath();
    return section;
}

// Air flowing past the wing from the right: lifted ahead of it, turned down behind it.
void drawStreamline(QPainter &p, qreal y, qreal bend)
{
    QPainterPath line;
    line.moveTo(236, y + 2 * bend);
    line.cubicTo(196, y + 2 * bend, 176, y - 4 * bend, 132, y - 4 * bend);
    line.cubicTo(86, y - 4 * bend, 56, y + 4 * bend, 5, y + 9 * bend);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAirflow, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(line);
}

void drawLift(QPainter &p)
{
    drawFrame(p, QStringLiteral("Lift"));
    const QPointF centre(122, 116);
    const qreal chord = 150;
    const qreal angleOfAttack = -7; // leading edge up
    for (const auto &[y, bend] : {std::pair{78.0, 2.2}, {96.0, 3.4}, {138.0, 2.6}, {156.0, 1.6}})
        drawStreamline(p, y, bend);

    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(angleOfAttack);
    place.scale(chord, chord);
    const QPainterPath section = place.map(wingSection());
    QLinearGradient shade(section.boundingRect().topLeft(), section.boundingRect().bottomLeft());
    shade.setColorAt(0, kAircraftLight);
    shade.setColorAt(1, kAircraftDark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(section);

    // Lift acts near a quarter of the chord behind the leading edge, at right angles to the air flow.
    const QPointF quarter = place.map(QPointF(0.25, -0.05));
    drawArrow(p, quarter, QPointF(quarter.x(), 40), 4, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(quarter, 3, 3);
    drawNote(p, QPointF(236, 166), QStringLiteral("relative wind"), Qt::AlignRight);
    drawArrow(p, QPointF(236, 176), QPointF(190, 176), 1.5, kAirflow);
}

// The vortex trailing from a wing tip: a loop that drifts back and fades.
void drawTipVortex(QPainter &p, QPointF tip, qreal length)
{
    const qreal radius = 6.5;
    const qreal turns = 4.5;
    QPainterPath spiral;
    const int steps = 180;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal angle = t * turns * 2 * kPi;
        const qreal r = radius * (0.35 + 0.65 * std::min(1.0, t * 3));
        const QPointF point =
            tip + QPointF(-t * length + r * 0.55 * std::sin(angle), r * (1 - std::cos(angle)) - r);
        if (i == 0)
            spiral.moveTo(point);
        else
            spiral.lineTo(point);
    }
    QLinearGradient fade(tip, tip - QPointF(length, 0));
    QColor strong = kAccent;
    strong.setAlphaF(0.85);
    QColor faint = kAccent;
    faint.setAlphaF(0.1);
    fade.setColorAt(0, strong);
    fade.setColorAt(1, faint);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(fade), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(spiral);
}

void drawDrag(QPainter &p)
{
    drawFrame(p, QStringLiteral("Drag"));
    const QPointF at(150, 106);
    const qreal scale = 0.82;
    // Air scraping along the skin: a few lines over and under the fuselage.
    p.setPen(QPen(kAirflow, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (const auto &[x, y, length] :
         {std::tuple{206.0, 92.0, 86.0}, {178.0, 85.0, 46.0}, {226.0, 129.0, 60.0}, {150.0, 124.0, 34.0}})
        p.drawLine(QPointF(x, y), QPointF(x - length, y));
    drawTipVortex(p, at + QPointF(-14, 10) * scale, 104);
    drawAircraft(p, sideViewAircraft(), sideViewWindows(), at, scale);

    drawArrow(p, QPointF(70, 101), QPointF(14, 101), 4, kAccent);
    drawNote(p, QPointF(14, 88), QStringLiteral("parasite"));
    drawArrow(p, QPointF(66, 134), QPointF(30, 134), 2.6, kAccent);
    drawNote(p, QPointF(14, 149), QStringLiteral("induced (wing-tip vortex)"));
}

void drawPitchAxis(QPainter &p)
{
    drawFrame(p, QStringLiteral("Pitch axis"));
    const QPointF at(112, 108);
    const qreal scale = 0.95;
    const QPointF gravity = at + QPointF(4, 0) * scale;
    drawAircraft(p, sideViewAircraft(), sideViewWindows(), at, scale);
    drawTurnArrow(p, gravity, 108, 108, -24, 24, true);
    drawAxisEndOn(p, gravity);
    drawNote(p, gravity + QPointF(94, -54), QStringLiteral("nose up"), Qt::AlignRight);
    drawNote(p, gravity + QPointF(94, 54), QStringLiteral("nose down"), Qt::AlignRight);
}

void drawRollAxis(QPainter &p)
{
    drawFrame(p, QStringLiteral("Roll axis"));
    const QPointF at(120, 112);
    const qreal bank = -8;
    drawAircraft(p, frontViewAircraft(), frontViewWindows(), at, 1.12, bank);
    drawTurnArrow(p, at, 46, 40, 150, 30, true);
    drawAxisEndOn(p, at);
    drawNote(p, QPointF(229, 18), QStringLiteral("seen from ahead"), Qt::AlignRight);
}

void drawYawAxis(QPainter &p)
{
    drawFrame(p, QStringLiteral("Yaw axis"));
    const QPointF at(106, 106);
    const qreal scale = 0.86;
    const QPointF gravity = at + QPointF(-2, 0) * scale;
    drawAircraft(p, topViewAircraft(), topViewWindows(), at, scale);
    drawTurnArrow(p, gravity, 106, 106, -26, 26, true);
    drawAxisEndOn(p, gravity);
    drawNote(p, gravity + QPointF(128, -56), QStringLiteral("left"), Qt::AlignRight);
    drawNote(p, gravity + QPointF(128, 56), QStringLiteral("right"), Qt::AlignRight);
    drawNote(p, QPointF(229, 18), QStringLiteral("seen from above"), Qt::AlignRight);
}

using Drawing = void (*)(QPainter &);
constexpr Drawing kDrawings[] = {drawLift, drawDrag, drawPitchAxis, drawRollAxis, drawYawAxis};

} // namespace

int helpPictureCount()
{
    return int(std::size(kDrawings));
}

// Drawn anew for each request at the ratio asked for, a millisecond or two of work, so that no cached
// picture can be left at another screen's resolution.
QPixmap helpPicture(int index, qreal devicePixelRatio)
{
    if (index < 0 || index >= helpPictureCount() || devicePixelRatio <= 0)
        return {};
    QPixmap picture(kHelpPictureSize * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(kSkyTop);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    kDrawings[index](painter);
    return picture;
}

} // namespace hx::params
