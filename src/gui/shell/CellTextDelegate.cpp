// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/CellTextDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

namespace hx {

void CellTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const auto mode = m_elideModes.constFind(index.column()); mode != m_elideModes.cend())
        option->textElideMode = *mode;
}

QRect CellTextDelegate::textCell(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect;
}

// The text room as the style works it out when it draws the cell: the text's part of the cell less a
// margin at either end.
bool CellTextDelegate::isCutOff(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!(cell.features & QStyleOptionViewItem::HasDisplay) || cell.text.isEmpty())
        return false;
    cell.rect = textCell(option, index);
    const QWidget *widget = cell.widget;
    // Text that runs past the edge of the view (a list scrolled sideways) is cut off too.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        cell.rect = cell.rect.intersected(view->viewport()->rect());
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const qreal room = text.width() - 2 * margin;
    const QFontMetricsF metrics(cell.font);
    for (const QStringView line : QStringView(cell.text).split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line.toString()) > room)
            return true;
    }
    return false;
}

bool CellTextDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && view && event->type() == QEvent::ToolTip && index.isValid() &&
        index.data(Qt::ToolTipRole).toString().isEmpty() && isCutOff(option, index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace hx
