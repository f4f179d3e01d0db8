// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/Page.h"

#include <QObject>

class QDockWidget;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace hx {

struct FleetCatalogue;
struct FleetPaths;
class PageContext;
namespace gauges {
struct GaugeRunResult;
}

// The "Clean Gauges" page. A click on the page changes nothing: it plans the cleanup (a dry run, the
// progress bar prgrsGau on the page) and shows what the run would do in the message area of nt3, with
// the files to move or bring back and the missing references in gaugePlanTable under it. The button
// btnCleanNow there runs the cleanup; its summary then stays in the message area and the references
// still missing in the table.
class GaugesPage : public QObject, public Page
{
    Q_OBJECT
public:
    // Puts the progress bar onto `page`. `paths` are the folders of the last fleet scan. The page shows
    // its plan in the message panel and holds the navigation pane while a run goes on.
    GaugesPage(PageContext &host, const FleetCatalogue &catalogue, const FleetPaths &paths, QWidget *page);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_nt3; }
    void enter() override { pgGaugesClick(); }

    void pgGaugesClick();
    void btnCleanNowClick();

    QProgressBar *prgrsGau;
    QWidget *gaugePlan; // the table and the button, shown under the message text
    QTableWidget *gaugePlanTable;
    QPushButton *btnCleanNow;

private:
    // The cleanup, planned only or carried out, with the progress bar and the pane held. False when it
    // ended otherwise: the error has been shown, or the setup page opened.
    bool run(bool dryRun, gauges::GaugeRunResult &result);
    void progressStep();
    // The table's rows: with `plan`, the files to move and to bring back too; always the missing
    // references.
    void fillTable(const gauges::GaugeRunResult &result, bool plan);

    PageContext &m_host;
    const FleetCatalogue &m_catalogue;
    const FleetPaths &m_paths;
    QWidget *m_page;
    QDockWidget *m_nt3;
    QWidget *m_np;
    QLineEdit *m_edFSDir;
    QLabel *m_imgLogo;
    QLabel *m_linkLabel;
};

} // namespace hx
