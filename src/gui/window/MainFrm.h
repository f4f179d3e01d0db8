// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "gui/fleet/FleetEditState.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"

#include <QList>
#include <QMainWindow>

class QDockWidget;
class QListWidget;
class QLabel;
class QListWidget;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace hx {

class Appearance;
class Page;
class CheckPage;
class DirectoryBox;
class FleetPage;
class HelpPages;
class GaugesPage;
class NavPane;
class RestorePage;
class SetUpPage;
class SettingsStore;
class SharedAircraftList;
namespace ui {
class MessageScroll;
}
namespace params {
class FlightTuningPage;
class ForceFeedbackPage;
class ParamEditor;
} // namespace params

// The main window: the navigation pane on the left, one tool panel at a time on the right, the status
// bar, the page conventions and the state that lives for the whole run. Each page's own work lives
// with its subsystem.
class MainFrm : public QMainWindow, public PageContext
{
    Q_OBJECT
public:
    explicit MainFrm(QWidget *parent = nullptr);
    ~MainFrm() override;

    // Start-up: finds the simulator folder, runs the first fleet scan and opens the About page, or the
    // setup page when there is no aircraft folder. Called once, before the window is shown.
    void FormCreate();

    // A click on the pane outside the page headers.
    void npClick();
    // Whether the window may close: only when the leave-page check lets the user go.
    bool FormCloseQuery();

    // Page conventions.
    QWidget *mainWindow() override { return this; }
    MessagePanel messagePanel() const override { return {nt3, imgLogo, LinkLabel}; }
    DirectoryBox *simulatorFolderBox() const override { return edFSDir; }
    QWidget *navigationPane() const override;
    const QListWidget *fleetList() const override { return lstCrafts; }
    // Every page's leave-page check, in the pane's order.
    bool mayLeavePage() override;
    void activatePage(QWidget *page) override;
    void pageEntrySteps(QDockWidget *panel) override;
    void switchToPanel(QDockWidget *panel) override;
    void awaitPick(QDockWidget *panel) override;
    void setNavWidth(int width) override;
    void reseatSplitter() override;
    void rescanFleet() override;
    void showVariationsOf(const QString &folder, const QByteArray &section) override;
    void messageAreaReset();
    void showUnderMessage(QWidget *widget) override;
    void pageSwitch();
    void setupFallBack() override;
    // Fills the directory box from the registry when it names no simulator, scans, and answers whether
    // the aircraft folder was found.
    bool folderDiscovery();

    // State of the run.
    FleetCatalogue &catalogue() { return m_catalogue; }
    const FleetPaths &fleetPaths() const override { return m_paths; }
    QList<int> fleetGridOrder(bool active) const override;
    FleetEditState &editState() override { return m_editState; }
    void showStatus(const QString &text) override;
    void withdrawStatus(const QString &text) override;
    QDockWidget *currentPanel() const { return m_currentPanel; }
    bool writeBack() const { return m_editState.writeBack; }
    LastCellMemory &lastCell() { return m_editState.lastCell; }
    // lstForce with its current-aircraft position, list-click busy flag and unsaved-changes mark.
    SharedAircraftList &sharedList() { return *m_sharedList; }
    bool hoverHelp() const override { return m_hoverHelp; }
    void setHoverHelp(bool on) override { m_hoverHelp = on; }
    int navWidth() const { return m_navWidth; }
    // The pane's width as shown: the page's, or more where the page captions need more in this font.
    int paneWidth() const;
    // The help of the parameter page opened last, for the dial panels' hover help.
    ParameterHelp &parameterHelp() override { return m_parameterHelp; }
    Appearance &appearance() { return *m_appearance; }
    SettingsStore &settingsStore() { return *m_settings; }
    params::ParamEditor &paramEditor() { return *m_params; }
    params::ForceFeedbackPage &forceFeedbackPage() { return *m_force; }
    params::FlightTuningPage &flightTuningPage() { return *m_tune; }

    // Controls.
    NavPane *np;
    QWidget *pgAbout, *pgAircrafts, *pgSetUp, *pgHelp, *pgGauges, *pgCheck, *pgForce, *pgRcvr, *pgTune;
    DirectoryBox *edFSDir;
    QListWidget *lstCrafts;
    QListWidget *lstForce; // the aircraft list the parameter and restore pages share
    QDockWidget *nt, *nt1, *nt3, *nt4, *ntg, *nt5, *ntCheck;
    QLabel *imgLogo;
    QLabel *LinkLabel;
    QStatusBar *sb;
    QToolButton *btnLeftOut; // in the status bar after a scan that left aircraft out

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPane();
    void buildPanels();
    QDockWidget *addPanel(const QString &name, const QString &caption, QWidget *content);
    QDockWidget *dockedPanel() const;
    void applyNavWidth();
    void showLeftOutCount();
    void btnLeftOutClick();

    FleetCatalogue m_catalogue;
    FleetPaths m_paths;
    // The pages in the pane's order; a click on a page's header enters it.
    QList<Page *> m_pages;
    FleetPage *m_fleet = nullptr;
    HelpPages *m_help = nullptr;
    Appearance *m_appearance = nullptr;
    SettingsStore *m_settings = nullptr;
    SetUpPage *m_setUp = nullptr;
    ParameterHelp m_parameterHelp;
    SharedAircraftList *m_sharedList = nullptr;
    RestorePage *m_restore = nullptr;
    GaugesPage *m_gauges = nullptr;
    CheckPage *m_check = nullptr;
    params::ParamEditor *m_params = nullptr;
    params::ForceFeedbackPage *m_force = nullptr;
    params::FlightTuningPage *m_tune = nullptr;
    QList<QDockWidget *> m_panels;
    QDockWidget *m_currentPanel = nullptr;
    QWidget *m_messageHost = nullptr; // nt3's content, where the message area belongs
    QVBoxLayout *m_messageLayout = nullptr;
    ui::MessageScroll *m_messageScroll = nullptr; // scrolls m_messageHost
    QWidget *m_underMessage = nullptr; // a page's controls under the message text, till the next page
    bool m_hoverHelp = false;
    bool m_aircraftFolderFound = false;
    // Where the folder in the directory box came from, for the could-not-find text.
    QString m_folderOrigin;
    QString m_startNote;        // why the folder chosen last was not taken at start
    bool m_discovering = false; // the box is being filled by the start-up, not by the user
    FleetEditState m_editState;
    int m_navWidth = 229;
    QSize m_windowSize; // the size the pane width was last applied to
};

} // namespace hx
