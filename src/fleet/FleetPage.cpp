#include "fleet/FleetPage.h"

#include "fleet/CatalogueModel.h"
#include "fleet/FleetView.h"
#include "platform/Cp1252.h"
#include "ui/BusyCursor.h"
#include "ui/MessageBoxes.h"
#include "ui/PageHost.h"

#include <QDockWidget>
#include <QListWidget>
#include <QVBoxLayout>

namespace hx {
namespace {

// The fleet page's pane width: as wide as the Help page's topic chooser.
constexpr int kFleetPageWidth = 177;

} // namespace

FleetPage::FleetPage(PageHost &host, FleetCatalogue &catalogue, QWidget *page, QDockWidget *nt)
    : QObject(page), m_host(host), m_catalogue(catalogue), m_page(page), m_nt(nt)
{
    lstCrafts = new QListWidget(page);
    lstCrafts->setObjectName(QStringLiteral("lstCrafts"));
    lstCrafts->setToolTip(tr("Select aircraft to navigate\nthe table on the left."));
    lstCrafts->setSortingEnabled(true);
    lstCrafts->setUniformItemSizes(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstCrafts);

    view = new FleetView(catalogue, nt);
    view->setObjectName(QStringLiteral("FleetView"));
    nt->setWidget(view);
}

ScanResult FleetPage::scan(const FleetPaths &paths)
{
    ScanResult result;
    {
        ModelReset detached({view->aircrafts(), view->rmAircraft()});
        result = scanFleet(paths, m_catalogue);
    }
    if (result == ScanResult::Done) {
        fillAircraftList(lstCrafts, m_catalogue.aircraftList);
        if (!m_catalogue.unreadableNames.isEmpty())
            ui::showWarning(view->window(), unreadableNamesText(m_catalogue.unreadableNames));
    }
    return result;
}

void FleetPage::clearTables()
{
    ModelReset detached({view->aircrafts(), view->rmAircraft()});
    m_catalogue.aircrafts.clear();
    m_catalogue.rmAircraft.clear();
}

void FleetPage::pgAircraftsClick()
{
    if (!m_host.isFFDirty())
        return;
    BusyCursor busy(m_host.mainWindow());
    m_host.activatePage(m_page);
    m_host.pageEntrySteps(m_nt);
    m_nt->setEnabled(true);
    m_host.setNavWidth(kFleetPageWidth);
    m_host.JvSpeedButton1Click();
    m_host.reseatSplitter();
}

void fillAircraftList(QListWidget *list, const QList<AircraftListEntry> &entries)
{
    // Sorting stays off while the entries go in at once, then the list sorts once: inserting thousands
    // of entries one by one into a sorted list would cost a search and a row move each.
    list->setSortingEnabled(false);
    list->clear();
    QStringList texts;
    texts.reserve(entries.size());
    for (const AircraftListEntry &entry : entries)
        texts.append(cp1252::decode(entry.text));
    list->addItems(texts);
    for (int i = 0; i < entries.size(); ++i)
        list->item(i)->setData(Qt::UserRole, entries.at(i).serial);
    list->sortItems(Qt::AscendingOrder);
    list->setSortingEnabled(true);
}

} // namespace hx
