// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/params/DialPanel.h"
#include "gui/shell/Page.h"

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QComboBox;
class QDockWidget;
class QGroupBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace hx {
struct FleetCatalogue;
struct FleetPaths;
class PageContext;
class SharedAircraftList;
} // namespace hx

namespace hx::params {

class ParamEditor;

// The "Force Feedback" page: the filter box on its navigation page, over the shared Save and Revert
// buttons and aircraft list, and the 26 dial panels of the force-feedback section in the tool panel ntg
// with the page's commands.
class ForceFeedbackPage : public QObject, public Page
{
    Q_OBJECT
public:
    // Builds the page's controls on `page` and the dial panels in `dialsPanel` (ntg).
    ForceFeedbackPage(PageContext &host, ParamEditor &editor, FleetCatalogue &catalogue,
                      const FleetPaths &paths, SharedAircraftList &list, QWidget *page,
                      QDockWidget *dialsPanel);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_ntg; }
    void enter() override { pgForceClick(); }
    // The parameter pages share one editor: its question comes once, as an answer clears the unsaved mark.
    bool mayLeave() override;

    void pgForceClick();
    void ComboBox1Change(int index);
    void btnDfltClick();
    void JvNavPanelButton1Click();

    // The aircraft without a force-feedback section: display text and Serial, as the last build found
    // them, less those saved with the section on the page since.
    const QList<std::pair<QString, int>> &missingSections() const { return m_missing; }

    QComboBox *ComboBox1;
    QList<DialPanel *> panels; // in key-table order
    QList<QGroupBox *> groups;
    QPushButton *btnSlctAl, *btnClrAl, *btnCpy, *btnPst, *btnDflt, *JvNavPanelButton1;

private:
    // The page build; false when it stopped (the user stays, or the setup fall-back ran).
    bool build();
    // A page build after which the filter shows item `index` again, and the list what that item lists.
    void buildWithFilter(int index);
    // After a save on the page: an aircraft that has the section now leaves the missing-section list, and
    // the aircraft list too while the filter shows that list.
    void aircraftSaved(int serial, bool hasSection);

    PageContext &m_host;
    ParamEditor &m_editor;
    FleetCatalogue &m_catalogue;
    const FleetPaths &m_paths;
    SharedAircraftList &m_list;
    QWidget *m_page;
    QDockWidget *m_ntg;
    const QListWidget *m_lstCrafts;
    QVBoxLayout *m_navLayout;
    QVBoxLayout *m_helpColumn; // the help area goes here while the page is shown
    QList<std::pair<QString, int>> m_missing;
};

} // namespace hx::params
