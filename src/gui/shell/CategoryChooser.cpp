// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/CategoryChooser.h"

#include <QFont>
#include <QListWidget>

namespace hx {

// Builds single-selection category lists and styles them through one style sheet, which
// setChooserColour replaces whole at each recolouring. A dynamic property on the list marks those
// that Appearance::reapply recolours; the others keep their colour.
QListWidget *makeCategoryChooser(const QString &name, const QStringList &categories, QWidget *parent)
{
    auto *chooser = new QListWidget(parent);
    chooser->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    chooser->setFont(font);
    chooser->setFrameShape(QFrame::NoFrame);
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chooser->setSelectionMode(QAbstractItemView::SingleSelection);
    setChooserColour(chooser, QColor(0xBE, 0xC5, 0x3A));
    chooser->addItems(categories);
    return chooser;
}

// Only sets the mark: the colour changes at the next Appearance::reapply, not here.
void followScheme(QListWidget *chooser)
{
    chooser->setProperty("hxFollowsScheme", true);
}

// A list never marked has no such property, and the invalid QVariant reads as false.
bool followsScheme(const QListWidget *chooser)
{
    return chooser->property("hxFollowsScheme").toBool();
}

// Hovered rows get the background with its HSV value raised by 15 percent: C8C8C8 gives E6E6E6.
void setChooserColour(QListWidget *chooser, const QColor &background)
{
    // The style sheet is the chooser's own: no widget under it has a palette that it could undo.
    chooser->setStyleSheet(
        QStringLiteral("QListWidget { background-color: %1; color: black; outline: 0; }"
                       "QListWidget::item { height: 24px; padding-left: 4px;"
                       " border-bottom: 1px solid black; }"
                       "QListWidget::item:selected { background-color: white; color: black; }"
                       "QListWidget::item:hover:!selected { background-color: %2; }")
            .arg(background.name(), background.lighter(115).name()));
}

} // namespace hx
