// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/check/FleetCheck.h"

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
class PageHost;

// The "Fleet Check" page: what the simulator will not show of the active aircraft. Its navigation page
// holds the filters by severity and kind, the buttons btnCheck (check again) and btnRepair, and the
// progress bar of a check; the findings stand in the table tblFindings of the tool panel. Every entry
// of the page checks the fleet anew; a double-click on a finding opens that aircraft's variations.
class CheckPage : public QObject
{
    Q_OBJECT
public:
    // `panel` takes the findings table; `edFSDir` names the installation the check looks at.
    CheckPage(PageHost &host, QWidget *page, QDockWidget *panel, const QLineEdit *edFSDir);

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

    PageHost &m_host;
    QWidget *m_page;
    QDockWidget *m_panel;
    const QLineEdit *m_edFSDir;
    FindingsModel *m_model;
    FindingsFilter *m_filter;
    check::CheckResult m_result;
};

} // namespace hx
