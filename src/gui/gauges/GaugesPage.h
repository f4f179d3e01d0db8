#pragma once

#include <QObject>

class QDockWidget;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace hx {

struct FleetCatalogue;
struct FleetPaths;
class PageHost;

// The "Clean Gauges" page: a click runs the gauge cleanup with the progress bar prgrsGau on the page and
// the report in the message area of nt3.
class GaugesPage : public QObject
{
    Q_OBJECT
public:
    // Puts the progress bar onto `page`. `paths` are the folders of the last fleet scan; `np` is the
    // navigation pane, disabled while a run goes on.
    GaugesPage(PageHost &host, const FleetCatalogue &catalogue, const FleetPaths &paths, QWidget *page,
               QDockWidget *nt3, QWidget *np, QLineEdit *edFSDir, QLabel *imgLogo, QLabel *LinkLabel);

    void pgGaugesClick();

    QProgressBar *prgrsGau;

private:
    void progressStep();

    PageHost &m_host;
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
