// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/Page.h"
#include <QList>
#include <QObject>
#include <QString>

class QBoxLayout;
class QDockWidget;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace hx {

struct FleetCatalogue;
struct FleetPaths;
class PageContext;
class SharedAircraftList;

// The "Restore Configuration" page: the Restore and Reclaim all buttons on its navigation page, which
// also takes the directory box and the shared aircraft list while it is active, and the backups of the
// picked aircraft as radio buttons in the tool panel nt4, with what restoring the chosen one would change
// under them.
class RestorePage : public QObject, public Page
{
    Q_OBJECT
public:
    // Builds the page's buttons on `page` and the group of backups in `backupsPanel` (nt4). `paths` are
    // the folders of the last fleet scan; the page's list is filled from the fleet page's aircraft list.
    RestorePage(PageContext &host, FleetCatalogue &catalogue, const FleetPaths &paths,
                SharedAircraftList &list, QWidget *page, QDockWidget *backupsPanel);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_nt4; }
    void enter() override { pgRcvrClick(); }

    void pgRcvrClick();
    void lstAcftOnclick();
    void RBClick();
    void btnRcvruClick();
    void JvNavPanelButton2Click();

    QPushButton *btnRcvru;
    QPushButton *JvNavPanelButton4;
    QGroupBox *gbRcvr;
    QSplitter *splBackupDiff; // the backups above, the diff below
    QLabel *lblBackupDiff;    // what the diff below says in one line, or why there is none
    QTreeWidget *tvBackupDiff;

protected:
    // Coming back to the window (from the console or an editor) reads the picked aircraft again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearEntries();
    // The entries of the picked aircraft's backups as its folder holds them now (or the note when it
    // has none), `chosen` checked when it is still there.
    void showBackups(const QString &chosen);
    // The entries and the diff of the aircraft picked last read again from its folder, the chosen entry
    // kept; nothing when no aircraft is picked.
    void showPickedAgain();
    void setRestoreEnabled(bool enabled);
    // Compares the backup `backupName` with aircraft.cfg and shows what restoring it would change.
    void showDiff(const QString &backupName);
    void clearDiff();

    PageContext &m_host;
    FleetCatalogue &m_catalogue;
    const FleetPaths &m_paths;
    SharedAircraftList &m_list;
    QWidget *m_page;
    QDockWidget *m_nt4;
    QWidget *m_edFSDir;
    const QListWidget *m_lstCrafts;
    QWidget *m_linkLabel;
    QBoxLayout *m_folderRow;   // where the directory box stands while the page is active
    QVBoxLayout *m_pageLayout; // the shared list goes under the buttons
    QVBoxLayout *m_entryLayout;
    QList<QRadioButton *> m_entries; // one per backup, in list order; the name in property "backupName"
    QLabel *m_note = nullptr;        // instead of entries when the aircraft has no backups
    QString m_aircraftFolder;        // the folder of the aircraft picked last
    QString m_aircraftText;          // and its text in the list
};

} // namespace hx
