// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace hx {

// Draws a small "..." button at the right end of every cell of one column and reports its clicks: the
// variation cell's way into an aircraft's variations.
class EllipsisDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    EllipsisDelegate(int column, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the button of a cell of that rectangle is drawn.
    static QRect buttonRect(const QRect &cell);

Q_SIGNALS:
    void buttonClicked(const QModelIndex &index);

private:
    int m_column;
};

} // namespace hx
