// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the parts of the parameter editor share (its building, the dial and value-box sync, the hover
// help, the pick and save, the copy and paste): the property names its controls carry and a few small
// helpers. Included by those parts only.
#include "core/params/DialRange.h"
#include "gui/params/DialPanel.h"
#include "gui/params/ParamEditor.h"

#include <QDial>
#include <QFont>
#include <QLineEdit>
#include <QPoint>
#include <QWidget>

namespace hx::params {

inline const char *const kTag = "tag";
// The navigation pane's width while a parameter page is shown.
inline constexpr int kParamPageWidth = 220;
inline const char *const kHelpIndex = "helpIndex";
inline const char *const kPictureIndex = "pictureIndex";
// Group boxes and their titles ask for the page's general text.
inline constexpr int kGeneralHelp = 100;

inline void setColour(QDial *dial, DialColour colour)
{
    if (auto *d = qobject_cast<ParamDial *>(dial))
        d->setBodyColour(colour);
}

template <typename Control> Control *controlAt(QWidget *panel, const QPoint &point)
{
    return qobject_cast<Control *>(panel->childAt(point));
}

inline DialRange rangeOf(const DialRecord &record)
{
    return {record.dialMin, record.dialMax};
}

// A value box whose value the file holds in a form it cannot show: the box stays empty, so the dial,
// the range menu and Save treat it as unset (Save then keeps the stored line), and the stored text
// shows in italics where a typed value would go, the tooltip saying why.
inline void markStoredAsIs(QLineEdit *box, const QString &stored, const QString &why)
{
    QFont italic;
    italic.setItalic(true); // only the slant is set: size and family still follow the panel
    box->setFont(italic);
    box->setPlaceholderText(stored);
    box->setToolTip(why);
}

inline void clearStoredMark(QLineEdit *box)
{
    if (box->placeholderText().isEmpty())
        return;
    box->setFont(QFont());
    box->setPlaceholderText(QString());
    box->setToolTip(QString());
}

} // namespace hx::params
