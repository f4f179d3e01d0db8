// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/fleet/EllipsisDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace hx {

// Paints a push button into the right end of each cell of one column, leaves the rest of the cell
// to the base class's text, and turns a left-button release over the button into a signal.
// Painting, text area and hit test all take their geometry from buttonRect(), so they agree on
// where the button is. Other columns go straight to the base class.
EllipsisDelegate::EllipsisDelegate(int column, QObject *parent) : CellTextDelegate(parent), m_column(column)
{}

QRect EllipsisDelegate::buttonRect(const QRect &cell)
{
    // The button is six pixels wider than the cell is high, but no wider than the cell. In a cell
    // 100 wide and 20 high starting at x = 0, right() is 99 and the width 26, so the button covers
    // 74 to 99 and the text ends at 73.
    const int width = qMin(cell.height() + 6, cell.width());
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

QRect EllipsisDelegate::textCell(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect text = option.rect;
    if (index.column() == m_column)
        text.setRight(buttonRect(option.rect).left() - 1);
    return text;
}

QSize EllipsisDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = CellTextDelegate::sizeHint(option, index);
    // A grid row is six pixels higher than a line of text, and the button six pixels wider than a row.
    if (index.column() == m_column)
        size.rwidth() += qMax(size.height(), option.fontMetrics.height() + 6) + 6;
    return size;
}

void EllipsisDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (index.column() != m_column) {
        CellTextDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = buttonRect(option.rect);
    QStyleOptionViewItem text = option;
    text.rect = textCell(option, index);
    CellTextDelegate::paint(painter, text, index);

    QStyleOptionButton look;
    look.rect = button;
    look.text = QStringLiteral("...");
    look.state = QStyle::State_Enabled | QStyle::State_Raised;
    // An option may come without a widget; the application's style then draws the button.
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &look, painter, widget);
}

bool EllipsisDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.column() == m_column && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            buttonRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT buttonClicked(index);
            return true;
        }
    }
    return CellTextDelegate::editorEvent(event, model, option, index);
}

} // namespace hx
