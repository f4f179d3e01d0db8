// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/CellTextDelegate.h"

#include <QListWidget>

#include <functional>
#include <utility>

class QBoxLayout;
class QLabel;

namespace hx {

struct FleetCatalogue;
class FilterBox;

// The list box whose click picks an aircraft on a page that moves it onto itself. A header widget may
// stand inside its frame above the entries: it goes wherever the list goes.
class AircraftListBox : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    void setHeader(QWidget *header);

Q_SIGNALS:
    // The user picked an item: a click on it, or a move of the selection with the keyboard.
    void picked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void placeHeader();

    QWidget *m_header = nullptr;
};

// An entry of an aircraft list (the fleet page's and the shared one). Its text is the aircraft's name,
// followed by its folder where another entry has the same name; the list sorts in name order (see
// nameOrderKey()) by the name alone, so that adding the folder moves no entry.
class AircraftListItem : public QListWidgetItem
{
public:
    // The name as the aircraft list shows it, and the aircraft's folder.
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int FolderRole = Qt::UserRole + 2;
    // What the filter box looks through: the aircraft's folded texts (see searchTextOf()).
    static constexpr int SearchRole = Qt::UserRole + 3;

    AircraftListItem(const QString &name, int serial, const QString &folder, bool showFolder);
    bool operator<(const QListWidgetItem &other) const override;

    // The text an entry shows for an aircraft whose name another entry shares.
    static QString textWithFolder(const QString &name, const QString &folder);

private:
    QString m_key; // the name's key in name order, made once
};

// Paints the folder after an entry's name in a dimmer colour than the name. An entry whose name is cut off
// shows it whole as its tooltip.
class AircraftListDelegate : public CellTextDelegate
{
    Q_OBJECT
public:
    using CellTextDelegate::CellTextDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// The aircraft list that the Force Feedback, Flight Tuning and Restore Configuration pages share: one
// control that each page moves onto itself with its own click handler, and the state that goes with it.
// Every page reads and writes this one state, since a pick on any of them changes which aircraft the
// list stands on.
class SharedAircraftList : public QObject
{
    Q_OBJECT
public:
    // `catalogue` gives each entry's folder.
    SharedAircraftList(const FleetCatalogue &catalogue, QWidget *parent);

    // Moves the list into `layout` of a page at `index` and makes `handler` its click handler.
    void moveOnto(QBoxLayout *layout, int index, std::function<void()> handler);
    // Refills the list with the items of `source` (the aircraft list): texts with their Serial.
    void fillFrom(const QListWidget *source);
    // Refills the list with `items`: names with their Serial. Entries of the same name show their folders.
    // The filter box keeps its text and applies it to the new entries.
    void fillWith(const QList<std::pair<QString, int>> &items);
    // Hides the entries the filter box's text does not match and counts the shown ones.
    void applyFilter();
    // The name of the aircraft at `item`, without the folder the entry may show.
    static QString nameOf(const QListWidgetItem *item);
    // The status bar's text after a pick: the folder of the picked aircraft, which its name alone may
    // not tell.
    static QString pickedStatus(const QString &aircraftFolder);

    AircraftListBox *lstForce;
    // Over the entries, inside the list's frame: the filter box and the count of shown entries.
    FilterBox *edListFilter;
    QLabel *lblListCount;

    // The position in lstForce of the aircraft whose data was loaded last; -1 before any pick.
    int currentAircraft = -1;
    // Set while a list click is handled, and while values are put into a page by the program.
    bool listClickBusy = false;
    // Set by a user's change of a parameter page that is not saved yet.
    bool unsavedChanges = false;

private:
    const FleetCatalogue &m_catalogue;
    std::function<void()> m_handler;
};

// Sets the list-click busy flag for a handler's length and clears it on every way out. Does nothing
// (and isEngaged() is false) when the flag was already set: another click is being handled.
class ListClickGuard
{
public:
    explicit ListClickGuard(SharedAircraftList &list) : m_list(list), m_engaged(!list.listClickBusy)
    {
        if (m_engaged)
            m_list.listClickBusy = true;
    }
    ~ListClickGuard()
    {
        if (m_engaged)
            m_list.listClickBusy = false;
    }
    ListClickGuard(const ListClickGuard &) = delete;
    ListClickGuard &operator=(const ListClickGuard &) = delete;

    bool isEngaged() const { return m_engaged; }

private:
    SharedAircraftList &m_list;
    bool m_engaged;
};

} // namespace hx
