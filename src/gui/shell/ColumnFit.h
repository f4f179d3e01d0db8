// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QTableView;

namespace hx {

// Lays out the columns of a table: each as wide as its texts and its title need, as far as the table's
// width allows. When it does not, the long columns give way first, each down to its floor (see setFloor()),
// and the table then scrolls sideways. The last column takes what the others leave. A column the user
// widened or narrowed by dragging keeps that width through every refill of the table, and the settings
// store keeps it for the next start; a double-click on a column's edge fits it to its texts and keeps that.
//
// The texts are measured on a sample of rows (the first ones and others spread over the table), so that a
// refill of thousands of rows measures a few hundred: a longer text further down shows cut off, with its
// whole text as its tooltip.
class ColumnFit : public QObject
{
    Q_OBJECT
public:
    // Looks after the columns of `view`, whose model is set: they are fitted anew whenever the model is
    // reset, the view's font changes, or its width does.
    explicit ColumnFit(QTableView *view);
    // The one looking after `view`; nullptr when none does.
    static ColumnFit *of(const QTableView *view);

    QTableView *view() const { return m_view; }

    // The column is never made narrower than this many characters of the table's font (nor than its own
    // texts where they are shorter), so that it is never cut down to nothing.
    void setFloor(int column, int characters);
    // Measures the texts again and lays the columns out: after a table the model does not reset is filled.
    void refit();

    // The widths the user gave the columns, 0 for each column laid out here.
    QList<int> userWidths() const;
    // Gives columns the user's widths (0: laid out here), as the settings store kept them.
    void setUserWidths(const QList<int> &widths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void measure();
    void layOut();
    int titleWidth(int column) const;
    int sampledWidth(int column) const;
    int floorWidth(int column) const;
    int lastColumn() const;
    void userResized(int column, int width);

    QTableView *m_view;
    QHash<int, int> m_floorCharacters;
    QList<int> m_wanted;       // by column: the width its title and sampled texts need
    QHash<int, int> m_user;    // column: the width the user gave it
    bool m_userAtWork = false; // a mouse button is down on the titles
    bool m_layingOut = false;
    bool m_viewGone = false; // the table is being destroyed
};

} // namespace hx
