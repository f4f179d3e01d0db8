// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/DialRange.h"
#include "core/params/NumberText.h"

#include <QDial>
#include <QFrame>
#include <QLineEdit>
#include <QPoint>

class QCheckBox;
class QLabel;

namespace hx::params {

// A rotary dial of 101 positions whose body colour tells where the value box's number lies against the
// dial's range: olive inside it, maroon above, navy below. The pointer is a white triangle.
class ParamDial : public QDial
{
    Q_OBJECT
public:
    explicit ParamDial(QWidget *parent = nullptr);

    void setBodyColour(DialColour colour);
    DialColour bodyColour() const { return m_colour; }
    // How far the pointer reaches from the centre to the rim, in percent of the radius.
    void setPointerSize(int percent) { m_pointerSize = percent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DialColour m_colour = DialColour::Olive;
    int m_pointerSize = 60;
};

// The value box under a dial: only the characters a number of its kind can hold reach it ("0" to "9",
// and "." for a real parameter); the minus sign and control characters never do, and typing stops at 9
// characters. Moving and deleting keys work as in any text box. The limit is on typing only: a longer
// value read from a file is shown and saved whole, never cut.
class ValueBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueBox(QWidget *parent = nullptr);

    bool isFloat() const { return m_isFloat; }
    void setFloat(bool isFloat) { m_isFloat = isFloat; }
    // Whether a typed character is let through to the box.
    static bool acceptsCharacter(QChar c, bool isFloat);
    static constexpr int kTypingLimit = kValueBoxLimit;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_isFloat = false;
};

// One parameter's panel: a caption across the top, the dial, the value box along the bottom (above the
// dial where they overlap) and the selection check box at the right edge, all at fixed places, so that
// the probe points find each control on every panel.
class DialPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr QSize kSize{83, 68};

    DialPanel(const QString &caption, QWidget *parent = nullptr);

    QLabel *caption;
    ParamDial *dial;
    ValueBox *valueBox;
    QCheckBox *checkBox;
};

// The points, in panel coordinates, where a panel's dial, value box, caption and check box are found:
// taken from the reference panel, so that any panel laid out like it is a dial panel.
struct ProbePoints
{
    QPoint dial;
    QPoint valueBox;
    QPoint caption;
    QPoint checkBox;
};
ProbePoints probePoints(const DialPanel &reference);

} // namespace hx::params
