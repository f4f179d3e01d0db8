// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QStyledItemDelegate>

namespace hx {

// The item delegate of the window's tables and lists: a cell whose text does not fit shows its whole text
// as its tooltip. A cell that fits, or one that carries a tooltip of its own, goes on as before (its own
// tooltip, else the table's hint). A column may cut its texts in the middle instead of at the end, so that
// names that differ only at their end (folders such as "..._0041") stay apart.
class CellTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setElideMode(int column, Qt::TextElideMode mode) { m_elideModes.insert(column, mode); }

    // Whether the text of `index` is cut off when drawn with `option` (as the view gives it).
    bool isCutOff(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // The part of the cell `option.rect` that the text is drawn in: the whole cell here; a delegate that
    // draws something beside the text gives less.
    virtual QRect textCell(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    QHash<int, Qt::TextElideMode> m_elideModes;
};

} // namespace hx
