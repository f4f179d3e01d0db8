#pragma once

#include "fleet/Catalogue.h"

#include <QWidget>

class QGroupBox;
class QSplitter;
class QTableView;

namespace hx {

class CatalogueModel;

// The fleet view, content of the tool panel nt: the active aircraft above the disabled ones, each in a
// grid over its catalogue table, with a splitter between them.
class FleetView : public QWidget
{
    Q_OBJECT
public:
    explicit FleetView(FleetCatalogue &catalogue, QWidget *parent = nullptr);

    CatalogueModel *aircrafts() const { return m_aircrafts; }
    CatalogueModel *rmAircraft() const { return m_rmAircraft; }

    QGroupBox *JvgGroupBox1;       // "Active Aircrafts"
    QGroupBox *JvgGroupBox2;       // "Disabled Aircrafts"
    QSplitter *JvOutlookSplitter1; // between the two groups
    QTableView *JvgDBGrid1;        // over Aircrafts
    QTableView *JvgDBGrid2;        // over rmAircraft

private:
    CatalogueModel *m_aircrafts;
    CatalogueModel *m_rmAircraft;
};

} // namespace hx
