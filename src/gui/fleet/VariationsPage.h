// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/Variations.h"

#include <QObject>
#include <QString>

class QDockWidget;
class QListWidget;

namespace hx {

class PageContext;
class VariationsView;

// The variations view of one aircraft in the tool panel nt1: its handlers open the view, disable and
// enable variations, write edited cells back and return to the fleet view.
class VariationsPage : public QObject
{
    Q_OBJECT
public:
    VariationsPage(PageContext &host, FleetCatalogue &catalogue, QDockWidget *nt, QDockWidget *nt1,
                   QListWidget *lstCrafts, QObject *parent);

    // The aircraft whose variations the view shows: its folder name, and its name for the caption.
    void setAircraft(const QString &folder, const QString &type);
    const QString &aircraft() const { return m_folder; }

    void SpeedButton6Click(); // open the view
    // In the open view: the active variation whose section has this header becomes the current, selected
    // row, its title cell current (where a duplicate title is mended); the status bar says so when the
    // view lists no such variation.
    void selectSection(const QByteArray &section);
    void butRetClick(); // back to the fleet view
    // Any page entry ends the view: the aircraft list, locked while the view is open, is free again.
    void endView();
    void SpeedButton3Click(); // Disable
    void SpeedButton5Click(); // Enable
    void dsVarsDataChange(int serial, int column, const QString &oldText, const QString &newText);
    void JvgDBGrid3CellClick();

    VariationsView *view;

private:
    void rememberCell();
    bool report(const Outcome &outcome);

    PageContext &m_host;
    FleetCatalogue &m_catalogue;
    QDockWidget *m_nt;
    QDockWidget *m_nt1;
    QListWidget *m_lstCrafts;
    QString m_folder;
    QString m_type;
};

} // namespace hx
