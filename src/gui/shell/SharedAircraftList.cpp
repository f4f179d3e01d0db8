#include "gui/shell/SharedAircraftList.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace hx {

void AircraftListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem())
        Q_EMIT picked();
}

SharedAircraftList::SharedAircraftList(QWidget *parent) : QObject(parent)
{
    lstForce = new AircraftListBox(parent);
    lstForce->setObjectName(QStringLiteral("lstForce"));
    lstForce->setToolTip(tr("Click aircraft to read its data."));
    lstForce->setSortingEnabled(true);
    lstForce->setUniformItemSizes(true);
    lstForce->hide(); // until a page takes it
    connect(lstForce, &QListWidget::itemClicked, this, [this] { Q_EMIT lstForce->picked(); });
    connect(lstForce, &AircraftListBox::picked, this, [this] {
        if (m_handler)
            m_handler();
    });
}

void SharedAircraftList::moveOnto(QBoxLayout *layout, int index, std::function<void()> handler)
{
    m_handler = std::move(handler);
    // Taken into another page's layout, the list leaves the one it was in.
    layout->insertWidget(index, lstForce, 1);
    lstForce->show();
}

void SharedAircraftList::fillFrom(const QListWidget *source)
{
    QList<std::pair<QString, int>> items;
    items.reserve(source->count());
    for (int i = 0; i < source->count(); ++i)
        items.append({source->item(i)->text(), source->item(i)->data(Qt::UserRole).toInt()});
    fillWith(items);
}

// All items go in unsorted and the list sorts once: thousands of sorted inserts would each search and
// move rows.
void SharedAircraftList::fillWith(const QList<std::pair<QString, int>> &items)
{
    lstForce->setSortingEnabled(false);
    lstForce->clear();
    for (const auto &[text, serial] : items) {
        auto *item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, serial);
        lstForce->addItem(item);
    }
    lstForce->sortItems(Qt::AscendingOrder);
    lstForce->setSortingEnabled(true);
}

} // namespace hx
