// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/params/DialPanel.h"
#include "gui/shell/Page.h"

#include <QList>
#include <QObject>

class QDockWidget;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace hx {
class PageContext;
} // namespace hx

namespace hx::params {

class ParamEditor;

// The "Flight Tuning" page: the shared Save and Revert buttons and aircraft list on its navigation page,
// and the 12 dial panels of the flight_tuning section in the tool panel nt5 with the selection, copy and
// paste commands and the picture box of the hover help.
class FlightTuningPage : public QObject, public Page
{
    Q_OBJECT
public:
    // Builds the page's controls on `page` and the dial panels in `dialsPanel` (nt5).
    FlightTuningPage(PageContext &host, ParamEditor &editor, QWidget *page, QDockWidget *dialsPanel);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_nt5; }
    void enter() override { pgTuneClick(); }
    // The parameter pages share one editor: its question comes once, as an answer clears the unsaved mark.
    bool mayLeave() override;

    void pgTuneClick();

    QList<DialPanel *> panels; // in key-table order
    QList<QGroupBox *> groups;
    QLabel *imgHlp;
    QPushButton *JvNavPanelButton2, *JvNavPanelButton5, *JvNavPanelButton6, *JvNavPanelButton7;

private:
    ParamEditor &m_editor;
    QWidget *m_page;
    QDockWidget *m_nt5;
    const QListWidget *m_lstCrafts;
    QVBoxLayout *m_navLayout;
    QVBoxLayout *m_rows; // the help area goes along the bottom while the page is shown
};

} // namespace hx::params
