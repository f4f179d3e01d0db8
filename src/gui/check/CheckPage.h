// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/check/FleetCheck.h"
#include "gui/shell/Page.h"

#include <QObject>

class QComboBox;
class QDockWidget;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

namespace hx {

class FindingsFilter;
class FindingsModel;
class PageContext;

// The "Fleet Check" page: what the simulator will not show of the active aircraft. Its navigation page
// holds the filters by severity and kind, the buttons btnCheck (check again) and btnRepair, and the
// progress bar of a check; the findings stand in the table tblFindings of the tool panel. Every entry
// of the page checks the fleet anew; a double-click on a finding opens that aircraft's variations.
class CheckPage : public QObject, public Page
{
    Q_OBJECT
public:
    // `panel` takes the findings table; the directory box names the installation the check looks at.
    CheckPage(PageContext &host, QWidget *page, QDockWidget *panel);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_panel; }
    void enter() override { pgCheckClick(); }

    void pgCheckClick();
    void btnCheckClick();
    // Lists every change the repair would make, asks, repairs, reads the fleet again and checks again.
    void btnRepairClick();
    void tblFindingsDoubleClick(const QModelIndex &index);

    const check::CheckResult &result() const { return m_result; }

    QComboBox *cbSeverity;
    QComboBox *cbKind;
    QPushButton *btnCheck;
    QPushButton *btnRepair;
    QProgressBar *prgrsCheck;
    QTableView *tblFindings;

private:
    // The check with the busy cursor and the progress bar; the table, the counts and the Repair button
    // follow it. False when it did not run: the error has been shown, or the setup page opened.
    bool runCheck();
    void filterChanged();
    void showCounts(const QString &before = {});
    // Whether the repair would change a file now: the plan of a dry run.
    bool planRepair(check::RepairRun &plan);

    PageContext &m_host;
    QWidget *m_page;
    QDockWidget *m_panel;
    const QLineEdit *m_edFSDir;
    FindingsModel *m_model;
    FindingsFilter *m_filter;
    check::CheckResult m_result;
};

} // namespace hx
