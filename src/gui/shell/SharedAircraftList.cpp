// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/SharedAircraftList.h"

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetFilter.h"
#include "core/fleet/NameOrder.h"
#include "gui/shell/FilterBox.h"
#include "platform/fs/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace hx {

namespace {

const QString kFolderSeparator = QStringLiteral(" \u2014 ");

// Half way between the text's colour and its background's: readable, yet plainly second to the name.
QColor dimmed(const QColor &text, const QColor &background)
{
    return QColor::fromRgbF((text.redF() + background.redF()) / 2, (text.greenF() + background.greenF()) / 2,
                            (text.blueF() + background.blueF()) / 2);
}

} // namespace

AircraftListItem::AircraftListItem(const QString &name, int serial, const QString &folder, bool showFolder)
    : QListWidgetItem(showFolder ? textWithFolder(name, folder) : name), m_key(nameOrderKey(name, folder))
{
    setData(Qt::UserRole, serial);
    setData(NameRole, name);
    setData(FolderRole, folder);
    if (showFolder)
        setToolTip(textWithFolder(name, folder));
}

bool AircraftListItem::operator<(const QListWidgetItem &other) const
{
    if (const auto *entry = dynamic_cast<const AircraftListItem *>(&other))
        return m_key < entry->m_key;
    return m_key < nameOrderKey(other.text());
}

QString AircraftListItem::textWithFolder(const QString &name, const QString &folder)
{
    return name + kFolderSeparator + folder;
}

void AircraftListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QString name = index.data(AircraftListItem::NameRole).toString();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (name.isEmpty() || opt.text.size() <= name.size()) {
        CellTextDelegate::paint(painter, option, index);
        return;
    }
    // The item's frame and selection as the style draws them, then the two parts of the text.
    const QString suffix = opt.text.mid(name.size());
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    textRect.adjust(margin, 0, -margin, 0);
    // The text is fitted into what the list shows, not into the whole item, which may be wider.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        textRect.setRight(qMin(textRect.right(), view->viewport()->width() - margin - 1));
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QColor text = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor background = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QFontMetrics metrics(opt.font);
    // A long name leaves the folder at least a third of a narrow list, or entries of that name would look
    // alike again; the folder keeps its end, where folders of one type differ ("..._0041").
    const int folderShare = qMin(metrics.horizontalAdvance(suffix), textRect.width() / 3);
    const QString shownName =
        metrics.elidedText(name, Qt::ElideRight, qMax(0, textRect.width() - folderShare));
    const int nameWidth = metrics.horizontalAdvance(shownName);

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(text);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName);
    const QRect rest = textRect.adjusted(nameWidth, 0, 0, 0);
    const int separatorWidth = metrics.horizontalAdvance(kFolderSeparator);
    if (rest.width() > separatorWidth) {
        const QString folder = index.data(AircraftListItem::FolderRole).toString();
        // On the picked entry the folder keeps the selection's own text colour: dimmed toward a light
        // selection (Windows draws one) it could not be read.
        painter->setPen(selected ? text : dimmed(text, background));
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          kFolderSeparator +
                              metrics.elidedText(folder, Qt::ElideLeft, rest.width() - separatorWidth));
    }
    painter->restore();
}

void AircraftListBox::setHeader(QWidget *header)
{
    m_header = header;
    placeHeader();
}

void AircraftListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    placeHeader();
}

bool AircraftListBox::event(QEvent *event)
{
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeHeader();
    return handled;
}

// The viewport narrows when the scroll bar comes or goes.
bool AircraftListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        placeHeader();
    return QListWidget::viewportEvent(event);
}

// The entries start under the header; the header is as wide as the entries, so that the vertical scroll
// bar (which runs the frame's whole height) never covers the count.
void AircraftListBox::placeHeader()
{
    if (!m_header)
        return;
    const int height = m_header->sizeHint().height();
    if (viewportMargins().top() != height)
        setViewportMargins(0, height, 0, 0);
    const QRect entries = viewport()->geometry();
    m_header->setGeometry(entries.left(), contentsRect().top(), entries.width(), height);
}

void AircraftListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem())
        Q_EMIT picked();
}

SharedAircraftList::SharedAircraftList(const FleetCatalogue &catalogue, QWidget *parent)
    : QObject(parent), m_catalogue(catalogue)
{
    lstForce = new AircraftListBox(parent);
    lstForce->setObjectName(QStringLiteral("lstForce"));
    lstForce->setToolTip(tr("Click aircraft to read its data."));
    lstForce->setSortingEnabled(true);
    lstForce->setUniformItemSizes(true);
    lstForce->setItemDelegate(new AircraftListDelegate(lstForce));

    auto *header = new QWidget(lstForce);
    header->setObjectName(QStringLiteral("listFilterRow"));
    header->setAutoFillBackground(true);
    edListFilter = new FilterBox(QStringLiteral("edListFilter"),
                                 tr("Show only the aircraft whose aircraft, variation, manufacturer or "
                                    "folder\nholds every word typed here. Escape clears it."),
                                 header);
    lblListCount = new QLabel(header);
    lblListCount->setObjectName(QStringLiteral("lblListCount"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(1, 1, 3, 1);
    row->setSpacing(3);
    row->addWidget(edListFilter, 1);
    row->addWidget(lblListCount);
    lstForce->setHeader(header);
    connect(edListFilter, &QLineEdit::textChanged, this, &SharedAircraftList::applyFilter);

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

QString SharedAircraftList::nameOf(const QListWidgetItem *item)
{
    const QVariant name = item->data(AircraftListItem::NameRole);
    return name.isValid() ? name.toString() : item->text();
}

QString SharedAircraftList::pickedStatus(const QString &aircraftFolder)
{
    return tr("Aircraft folder: %1").arg(fs::displayPath(aircraftFolder));
}

// All items go in unsorted and the list sorts once: thousands of sorted inserts would each search and
// move rows. The sort is stable, so entries of one name keep the order they came in.
void SharedAircraftList::fillWith(const QList<std::pair<QString, int>> &items)
{
    QHash<QString, int> uses;
    uses.reserve(items.size());
    for (const auto &item : items)
        ++uses[item.first];
    lstForce->setSortingEnabled(false);
    lstForce->clear();
    for (const auto &[name, serial] : items) {
        const int row = m_catalogue.aircrafts.indexOfSerial(serial);
        const QString folder = row >= 0 ? m_catalogue.aircrafts.at(row).directory : QString();
        auto *item = new AircraftListItem(name, serial, folder, uses.value(name) > 1 && !folder.isEmpty());
        // Folded once per fill; a keystroke in the filter box then only compares.
        item->setData(AircraftListItem::SearchRole,
                      row >= 0 ? searchTextOf(m_catalogue.aircrafts.at(row)) : foldForSearch(name));
        lstForce->addItem(item);
    }
    lstForce->sortItems(Qt::AscendingOrder);
    lstForce->setSortingEnabled(true);
    applyFilter();
}

void SharedAircraftList::applyFilter()
{
    const FleetFilter filter(edListFilter->text());
    int shown = 0;
    for (int i = 0; i < lstForce->count(); ++i) {
        QListWidgetItem *item = lstForce->item(i);
        const bool show =
            filter.isEmpty() || filter.matches(item->data(AircraftListItem::SearchRole).toString());
        if (lstForce->isRowHidden(i) == show)
            lstForce->setRowHidden(i, !show);
        shown += show;
    }
    lblListCount->setText(shownCountText(shown, lstForce->count(), !filter.isEmpty()));
}

} // namespace hx
