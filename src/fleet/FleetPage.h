#pragma once

#include "fleet/Catalogue.h"
#include "fleet/FleetScan.h"

#include <QObject>

class QDockWidget;
class QListWidget;

namespace hx {

class FleetView;
class PageHost;

// The "AirCrafts Fleet" page: the aircraft list on its navigation page, the fleet view in the tool
// panel nt, and the page's click.
class FleetPage : public QObject
{
    Q_OBJECT
public:
    // Puts the aircraft list onto `page` and the fleet view into `nt`.
    FleetPage(PageHost &host, FleetCatalogue &catalogue, QWidget *page, QDockWidget *nt);

    // The fleet scan's work on the tables: the grids stay detached while the core rebuilds the tables,
    // and the aircraft list is refilled when the scan completed. Throws FileError as scanFleet does.
    ScanResult scan(const FleetPaths &paths);
    // Empties Aircrafts and rmAircraft; the aircraft list keeps its entries.
    void clearTables();

    void pgAircraftsClick();

    QListWidget *lstCrafts;
    FleetView *view;

private:
    PageHost &m_host;
    FleetCatalogue &m_catalogue;
    QWidget *m_page;
    QDockWidget *m_nt;
};

// Refills the sorted aircraft list: one entry per active aircraft, its Serial in Qt::UserRole.
void fillAircraftList(QListWidget *list, const QList<AircraftListEntry> &entries);

} // namespace hx
