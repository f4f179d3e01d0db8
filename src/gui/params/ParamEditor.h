// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/ParamFleet.h"
#include "gui/params/DialPanel.h"
#include "gui/params/PanelControls.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QDockWidget;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace hx {
class ParameterHelp;
struct FleetCatalogue;
struct FleetPaths;
class PageContext;
class SharedAircraftList;
} // namespace hx

namespace hx::params {

// One dial panel of the page built last: its four controls, the key it edits, its kind and the values
// at the dial's two ends.
struct DialRecord
{
    QLineEdit *valueBox = nullptr;
    QDial *dial = nullptr;
    QWidget *panel = nullptr;
    QLabel *caption = nullptr;
    QCheckBox *checkBox = nullptr; // selects the key for copy and paste
    QByteArray key;
    bool isFloat = false;
    long double dialMax = 0; // the values at the dial's two ends
    long double dialMin = 0;
};
using DialTable = QList<DialRecord>;

// What a parameter page hands over at its build: its place in the window and its panels.
struct PageBuild
{
    QWidget *navPage;          // the navigation page (pgForce or pgTune)
    QDockWidget *panel;        // its tool panel (ntg or nt5)
    QList<DialPanel *> panels; // in key-table order
    const ParamPage *page;
    QBoxLayout *navLayout; // the Save/Revert row goes at `navIndex`, lstForce under it
    int navIndex;
    QBoxLayout *helpLayout; // the message area goes at `helpIndex` as the page's help area
    int helpIndex;
    const QListWidget *lstCrafts;
    void (ParameterHelp::*loadHelp)();
    QLabel *imgHlp; // the picture box of the hover help, nullptr for none
};

// What the two parameter pages share: the dial-panel table of the page built last, the synchronisation
// of each dial with its value box, the pick, Save and Revert, the unsaved-changes check, and the
// selection, copy and paste of parameters. Each page builds its panels once and hands them over here at
// every page build; this object owns the Save and Revert buttons that the pages move onto themselves.
class ParamEditor : public QObject
{
    Q_OBJECT
public:
    ParamEditor(PageContext &host, FleetCatalogue &catalogue, const FleetPaths &paths,
                SharedAircraftList &list, QWidget *buttonsParent);

    // Wires a page's panels to the synchronisation and the hover help, once, when the page is made.
    void adoptPanels(const QList<DialPanel *> &panels, std::span<const ParamKey> keys,
                     std::span<const PanelControls> controls);
    // Gives a group box (and its title) the hover help of the page's general text, or `helpIndex`.
    void adoptGroupBox(QWidget *groupBox, int helpIndex);

    // The page build both pages share: the leave-page check, the fleet scan, the page made current with
    // the shared controls moved onto it, the table made anew and its ranges widened over the fleet, and
    // the help area shown. Nothing when the build stopped (the user stays, or the setup fall-back ran).
    std::optional<FleetPass> buildPage(const PageBuild &build);

    // The start-up guards are released once the main window is made.
    void startUpDone();
    // Every page entry disables Save and Revert until an aircraft is picked.
    void pageEntered();

    // Handlers.
    void lstForceClick();
    void btnRvrtClick() { lstForceClick(); }
    // The leave-page check of the parameter pages: unsaved values are saved, dropped or kept on the
    // user's answer; false keeps the user on the page.
    bool mayLeavePage();
    void btnSveClick();
    void btnSlctAlClick();
    void btnClrAlClick();
    void btnCpyClick();
    void btnPstClick();
    // Puts each key's cleaned value from `lines` into its value box, as the program (not as typing).
    void applyValues(const QList<QByteArray> &lines);
    // The page as a build leaves it: no aircraft picked, the panel waiting for a pick, Save and Revert
    // disabled, every value box empty and every dial at rest. For an aircraft that has left the list the
    // page shows.
    void clearPick();
    // Empties every value box and puts every dial at the start of its range in its plain colour, as the
    // program (no unsaved change): with no aircraft picked, nothing on the panel stands for an aircraft.
    void showNoAircraft();
    // The section body of the current boxes: one "key=text" line per panel.
    QList<QByteArray> sectionBodyOfBoxes() const;

    // The parts of a dial panel's work (public for the pages' and the tests' sake).
    void dialChange(int index);
    void valueBoxChange(int index);
    void setDialMinimum(int index);
    void setDialMaximum(int index);
    void hover(QWidget *element);

    const DialTable &table() const { return m_table; }
    DialTable &table() { return m_table; }
    const ParamPage *page() const { return m_page; }
    QByteArrayView currentSection() const { return m_page ? m_page->section : QByteArrayView(); }
    bool cancelFlag() const { return m_cancel; }

    // The Save and Revert buttons side by side, moved by each page build onto its navigation page.
    QWidget *saveRow;
    QPushButton *btnSve;
    QPushButton *btnRvrt;

Q_SIGNALS:
    // Save wrote the aircraft with `serial`; `hasSection` tells whether its file now has the section of
    // the page built last (with entries).
    void aircraftSaved(int serial, bool hasSection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Part of a page build: the table made anew from the page's panels (ranges 0 to 0), the section name
    // taken over, the clipboard emptied, and `page`/`panel` remembered as the page built last.
    void buildTable(const QList<DialPanel *> &panels, const ParamPage &page, QWidget *navPage,
                    QDockWidget *panel);
    // The fleet pass of a page build: every dial's range stretched over the fleet. Answers the pass
    // (missing-section list, problems).
    FleetPass widenOverFleet();
    int recordOf(QObject *control) const;
    void dialToBox(int index);
    void boxToDial(int index);
    void attachMenu(int index, bool attached);
    void putText(int index, const QString &text);
    // The value boxes' texts as the file stores them, in table order.
    QList<QByteArray> boxTexts() const;
    void showRangeMenu(int index, const QPoint &at);
    // Save for the aircraft at `listRow` of lstForce; false when nothing was written.
    bool saveAircraftAt(int listRow);
    void setSaveEnabled(bool enabled);

    PageContext &m_host;
    FleetCatalogue &m_catalogue;
    const FleetPaths &m_paths;
    SharedAircraftList &m_list;
    QLabel *m_linkLabel;
    QLabel *m_imgHlp = nullptr;
    DialTable m_table;
    const ParamPage *m_page = nullptr;
    QPointer<QWidget> m_builtPage;
    QPointer<QDockWidget> m_builtPanel;
    // Both set until start-up completes, so that values set while the window is made do not synchronise.
    bool m_dialGuard = true;
    bool m_boxGuard = true;
    bool m_cancel = false;
    int m_lastHelp = -2; // the help entry and picture the help area shows, to change them only when needed
    int m_lastPicture = -1;
    std::optional<QList<std::pair<QString, QLineEdit *>>> m_clipboard;
};

} // namespace hx::params
