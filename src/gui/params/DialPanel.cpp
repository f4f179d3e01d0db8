// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/DialPanel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace hx::params {

namespace {

QColor colourOf(DialColour colour)
{
    switch (colour) {
    case DialColour::Maroon:
        return {128, 0, 0};
    case DialColour::Navy:
        return {0, 0, 128};
    case DialColour::Olive:
        break;
    }
    return {128, 128, 0};
}

// The panel's geometry: every control at the place the probe points look for it.
constexpr QRect kCaptionRect{0, 0, 83, 15};
constexpr QRect kDialRect{15, 8, 53, 53};
constexpr QRect kValueBoxRect{1, 54, 81, 14};
constexpr QRect kCheckBoxRect{70, 40, 13, 13};
constexpr int kCoveredBelow = kDialRect.bottom() + 1 - kValueBoxRect.top();
// The caption's text ends a little above the caption's bottom.
constexpr int kCoveredAbove = kCaptionRect.bottom() - 1 - kDialRect.top();

} // namespace

ParamDial::ParamDial(QWidget *parent) : QDial(parent)
{
    setRange(0, kDialPositions);
    setSingleStep(1);
    setPageStep(10);
    setValue(0);
    setWrapping(false);
    setNotchesVisible(false);
}

void ParamDial::setBodyColour(DialColour colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    repaint(); // at once, while the user still types or drags
}

// The pointer turns through 300 degrees: position 0 at the lower left, 100 at the lower right.
void ParamDial::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The caption's text and the value box cover the dial's top and lowest pixels: the body is drawn in
    // the part left visible.
    const int visible = height() - kCoveredBelow - kCoveredAbove;
    const qreal side = qMin(width(), visible) - 2;
    const QRectF body((width() - side) / 2, kCoveredAbove + (visible - side) / 2, side, side);
    const QPointF centre = body.center();
    const qreal radius = side / 2;

    QColor colour = colourOf(m_colour);
    if (!isEnabled()) {
        // Greyed towards the window's colour, as a disabled control looks.
        const QColor window = palette().color(QPalette::Window);
        colour = QColor((colour.red() + 2 * window.red()) / 3, (colour.green() + 2 * window.green()) / 3,
                        (colour.blue() + 2 * window.blue()) / 3);
    }
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, colour.lighter(140));
    shade.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(180), 1));
    p.setBrush(shade);
    p.drawEllipse(body);

    // Ticks at every tenth position on the rim.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int step = 0; step <= 10; ++step) {
        const qreal angle = qDegreesToRadians(240.0 - step * 30.0);
        const QPointF dir(qCos(angle), -qSin(angle));
        p.drawLine(centre + dir * radius * 0.82, centre + dir * radius * 0.95);
    }

    const qreal fraction = qreal(value() - minimum()) / qMax(1, maximum() - minimum());
    const qreal angle = qDegreesToRadians(240.0 - fraction * 300.0);
    const QPointF dir(qCos(angle), -qSin(angle));
    const QPointF across(-dir.y(), dir.x());
    const qreal reach = radius * m_pointerSize / 100.0;
    const qreal halfBase = qMax<qreal>(2.5, radius * 0.16);
    QPainterPath pointer;
    pointer.moveTo(centre + dir * reach);
    pointer.lineTo(centre + across * halfBase);
    pointer.lineTo(centre - across * halfBase);
    pointer.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    p.setBrush(Qt::white);
    p.drawPath(pointer);

    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(body.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

ValueBox::ValueBox(QWidget *parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0"));
    // Text only arrives by typing, through the key filter.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool ValueBox::acceptsCharacter(QChar c, bool isFloat)
{
    return isValueBoxCharacter(c, isFloat) || c == u'\b';
}

// Keys that type nothing (arrows, Home, End, Delete, Tab) move or delete as usual; a key that types
// text gets through only when every character it types is one a number of this kind holds, and the
// box would then hold at most 9 characters.
void ValueBox::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts that put no new text in work as in any text box; pasting would bypass the filter.
    for (const auto shortcut : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                QKeySequence::Undo, QKeySequence::Redo}) {
        if (event->matches(shortcut)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    const QString text = event->text();
    const bool editingKey = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!text.isEmpty() && !editingKey) {
        const bool allowed = std::all_of(text.cbegin(), text.cend(),
                                         [this](QChar c) { return acceptsCharacter(c, m_isFloat); });
        const qsizetype after = this->text().size() - selectedText().size() + text.size();
        if (!allowed || after > kTypingLimit) {
            event->accept(); // discarded before it reaches the box
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

DialPanel::DialPanel(const QString &text, QWidget *parent) : QFrame(parent)
{
    setFixedSize(kSize);
    caption = new QLabel(text, this);
    caption->setAlignment(Qt::AlignCenter);
    QFont small = caption->font(); // the longest captions ("Elevator Trim") fit the panel's width
    small.setPointSizeF(small.pointSizeF() * 0.88);
    caption->setFont(small);
    caption->setGeometry(kCaptionRect);
    dial = new ParamDial(this);
    dial->setGeometry(kDialRect);
    valueBox = new ValueBox(this);
    valueBox->setGeometry(kValueBoxRect);
    valueBox->setAlignment(Qt::AlignCenter);
    valueBox->setFrame(false);
    checkBox = new QCheckBox(this);
    checkBox->setGeometry(kCheckBoxRect);
    checkBox->setChecked(true);
    // The value box lies over the dial where the two meet, and the check box over both.
    valueBox->raise();
    checkBox->raise();
}

ProbePoints probePoints(const DialPanel &reference)
{
    const int middle = reference.width() / 2;
    const QRect box = reference.valueBox->geometry();
    const QRect check = reference.checkBox->geometry();
    return {
        {middle, reference.height() / 2},
        {middle, box.top() + box.height() / 2},
        {middle, reference.caption->height() / 2},
        {check.left() + check.width() / 2, check.top() + check.height() / 2},
    };
}

} // namespace hx::params
