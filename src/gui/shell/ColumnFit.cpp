// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace hx {
namespace {

// The rows measured: the first ones, which the table shows as it comes up, and as many again spread
// evenly over the rest.
constexpr int kFirstRows = 64;
constexpr int kSpreadRows = 256;

} // namespace

ColumnFit::ColumnFit(QTableView *view) : QObject(view), m_view(view)
{
    setObjectName(QStringLiteral("columnFit"));
    QHeaderView *titles = view->horizontalHeader();
    titles->setStretchLastSection(true);
    connect(view->model(), &QAbstractItemModel::modelReset, this, &ColumnFit::refit);
    connect(titles, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { userResized(column, width); });
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    titles->viewport()->installEventFilter(this);
    // A table that is being destroyed deletes its parts one by one (a QTableWidget its model after its
    // titles, which resets the model): from the first part gone, there is nothing to lay out any more.
    for (QObject *part : {static_cast<QObject *>(titles), static_cast<QObject *>(view->viewport())})
        connect(part, &QObject::destroyed, this, [this] { m_viewGone = true; });
    measure();
}

ColumnFit *ColumnFit::of(const QTableView *view)
{
    return view ? view->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ColumnFit::setFloor(int column, int characters)
{
    m_floorCharacters.insert(column, characters);
    layOut();
}

void ColumnFit::refit()
{
    if (m_viewGone)
        return;
    measure();
    layOut();
}

QList<int> ColumnFit::userWidths() const
{
    QList<int> widths(m_view->horizontalHeader()->count(), 0);
    for (auto it = m_user.cbegin(); it != m_user.cend(); ++it) {
        if (it.key() < widths.size())
            widths[it.key()] = it.value();
    }
    return widths;
}

void ColumnFit::setUserWidths(const QList<int> &widths)
{
    m_user.clear();
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) > 0 && column != lastColumn())
            m_user.insert(column, widths.at(column));
    }
    layOut();
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_viewGone)
        return QObject::eventFilter(watched, event);
    QHeaderView *titles = m_view->horizontalHeader();
    if (watched == titles->viewport()) {
        // What the titles resize while a button is down there (a drag of a column's edge, a double-click
        // on it) is the user's doing; everything else is the program's.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_userAtWork = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_userAtWork = false;
    } else if (watched == m_view->viewport()) {
        if (event->type() == QEvent::Resize)
            layOut();
    } else if (watched == m_view) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            refit();
    }
    return QObject::eventFilter(watched, event);
}

void ColumnFit::userResized(int column, int width)
{
    if (!m_viewGone && m_userAtWork && !m_layingOut && column != lastColumn())
        m_user.insert(column, width);
}

// The bold title of a sorted column with room for the sort arrow, as the style lays a title out.
int ColumnFit::titleWidth(int column) const
{
    const QHeaderView *titles = m_view->horizontalHeader();
    const QStyle *style = titles->style();
    QFont bold = titles->font();
    bold.setBold(true);
    const QString title = m_view->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    const int arrow = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titles);
    return qMax(QFontMetrics(bold).horizontalAdvance(title) + 3 * margin + arrow,
                titles->sectionSizeHint(column));
}

int ColumnFit::sampledWidth(int column) const
{
    const QAbstractItemModel *model = m_view->model();
    const int rows = model->rowCount();
    int widest = 0;
    const auto take = [&](int row) {
        widest = qMax(widest, m_view->sizeHintForIndex(model->index(row, column)).width());
    };
    const int first = qMin(rows, kFirstRows);
    for (int row = 0; row < first; ++row)
        take(row);
    if (rows > first) {
        const int step = qMax(1, (rows - first) / kSpreadRows);
        for (int row = first; row < rows; row += step)
            take(row);
        take(rows - 1);
    }
    // The grid line beside the cell, as the table counts it.
    return widest > 0 && m_view->showGrid() ? widest + 1 : widest;
}

int ColumnFit::floorWidth(int column) const
{
    const int characters = m_floorCharacters.value(column, 0);
    const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    const int floor = characters > 0 ? characters * m_view->fontMetrics().averageCharWidth() + margin : 0;
    return qMax(titleWidth(column), qMin(m_wanted.value(column), floor));
}

int ColumnFit::lastColumn() const
{
    const QHeaderView *titles = m_view->horizontalHeader();
    for (int visual = titles->count() - 1; visual >= 0; --visual) {
        const int column = titles->logicalIndex(visual);
        if (!titles->isSectionHidden(column))
            return column;
    }
    return -1;
}

void ColumnFit::measure()
{
    const int columns = m_view->model()->columnCount();
    m_wanted.resize(columns);
    for (int column = 0; column < columns; ++column)
        m_wanted[column] =
            m_view->isColumnHidden(column) ? 0 : qMax(titleWidth(column), sampledWidth(column));
}

// Every column as wide as it wants when the table's width allows it. When it does not, the columns share
// the width so that none is cut below its floor and the cuts fall on the widest: each gets what it wants
// up to one common cap, the largest with which they all fit.
void ColumnFit::layOut()
{
    if (m_viewGone)
        return;
    QHeaderView *titles = m_view->horizontalHeader();
    const int columns = titles->count();
    if (m_layingOut || columns == 0 || m_wanted.size() != columns)
        return;
    const QScopedValueRollback layingOut(m_layingOut, true);
    const int last = lastColumn();
    int room = m_view->viewport()->width();
    QList<int> fitted;
    for (int column = 0; column < columns; ++column) {
        if (titles->isSectionHidden(column))
            continue;
        if (column != last && m_user.contains(column)) {
            titles->resizeSection(column, m_user.value(column));
            room -= m_user.value(column);
        } else {
            fitted.append(column);
        }
    }
    if (fitted.isEmpty())
        return;

    QList<int> floors;
    int wanted = 0;
    int least = 0;
    int widest = 0;
    for (const int column : fitted) {
        floors.append(floorWidth(column));
        wanted += m_wanted.at(column);
        least += floors.last();
        widest = qMax(widest, m_wanted.at(column));
    }
    const auto widthAt = [&](int i, int cap) {
        return qMax(floors.at(i), qMin(m_wanted.at(fitted.at(i)), cap));
    };
    const auto total = [&](int cap) {
        int sum = 0;
        for (int i = 0; i < fitted.size(); ++i)
            sum += widthAt(i, cap);
        return sum;
    };
    int cap = widest;
    if (wanted > room) {
        if (least >= room) {
            cap = 0; // every column at its floor, and the table scrolls sideways
        } else {
            int low = 0;
            int high = widest;
            while (low < high) {
                const int middle = (low + high + 1) / 2;
                if (total(middle) <= room)
                    low = middle;
                else
                    high = middle - 1;
            }
            cap = low;
        }
    }
    // The last column takes the rest of the width; its own width counts where there is no rest to take.
    for (int i = 0; i < fitted.size(); ++i)
        titles->resizeSection(fitted.at(i), widthAt(i, cap));
}

} // namespace hx
