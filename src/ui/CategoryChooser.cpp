/*
 * Builds the styled list widget from which a navigation page's category is picked. The font is set
 * on the widget, while the style sheet gives the rows their height, lines and colours.
 */
#include "ui/CategoryChooser.h"

#include <QFont>
#include <QListWidget>

namespace hx {

QListWidget *makeCategoryChooser(const QString &name, const QStringList &categories, QWidget *parent)
{
    auto *chooser = new QListWidget(parent);
    chooser->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    // Used only where Arial is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    chooser->setFont(font);
    chooser->setFrameShape(QFrame::NoFrame);
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chooser->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hover leaves out the selected row, which would otherwise lose its white under the pointer.
    chooser->setStyleSheet(QStringLiteral("QListWidget { background-color: #BEC53A; color: black; outline: 0; }"
                                          "QListWidget::item { height: 24px; padding-left: 4px;"
                                          " border-bottom: 1px solid black; }"
                                          "QListWidget::item:selected { background-color: white; color: black; }"
                                          "QListWidget::item:hover:!selected { background-color: #D4D97A; }"));
    // Rows follow the order of the list, so row 0 is categories[0]; no row is selected here.
    chooser->addItems(categories);
    return chooser;
}

} // namespace hx
