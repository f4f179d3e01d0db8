// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/CellTextDelegate.h"

namespace hx {

// Draws a small "..." button at the right end of every cell of one column and reports its clicks: the
// variation cell's way into an aircraft's variations. Cells whose text is cut off show it whole as their
// tooltip, as in every table.
class EllipsisDelegate : public CellTextDelegate
{
    Q_OBJECT
public:
    EllipsisDelegate(int column, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // The column is as wide as its text and the button.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the button of a cell of that rectangle is drawn.
    static QRect buttonRect(const QRect &cell);

Q_SIGNALS:
    void buttonClicked(const QModelIndex &index);

protected:
    QRect textCell(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_column;
};

} // namespace hx
