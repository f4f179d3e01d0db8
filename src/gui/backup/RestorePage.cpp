// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/backup/RestorePage.h"

#include "core/backup/BackupList.h"
#include "core/backup/ConfigDiff.h"
#include "core/backup/Restore.h"
#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "gui/shell/BusyCursor.h"
#include "gui/shell/CellTextDelegate.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"

#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace hx {
namespace {

// The page is as narrow as the setup page: the scheme chooser's width and its border.
constexpr int kRestorePageWidth = 179;
// Backup entries stand 35 pixels apart, each 25 high, from 50 pixels below the group's top.
constexpr int kEntryHeight = 25;
constexpr int kEntryGap = 10;
constexpr int kEntriesTop = 50;
constexpr int kNoteHeight = 60;

const char *const kBackupName = "backupName";

// The diff's marks: dark enough to read on the light background of every scheme's panels, and bold as
// well, so that they do not rest on colour alone.
const QColor kAddedColour(0x1b, 0x6e, 0x20);
const QColor kRemovedColour(0xb0, 0x1e, 0x1e);
const QColor kChangedColour(0x1a, 0x47, 0x9c);
const QColor kFoldedColour(0x66, 0x66, 0x66);

// "1 key", "3 keys".
QString counted(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString changeText(configdiff::Change change)
{
    switch (change) {
    case configdiff::Change::Added:
        return RestorePage::tr("added");
    case configdiff::Change::Removed:
        return RestorePage::tr("removed");
    case configdiff::Change::Changed:
        return RestorePage::tr("changed");
    case configdiff::Change::Unchanged:
        break;
    }
    return RestorePage::tr("unchanged");
}

QColor changeColour(configdiff::Change change)
{
    switch (change) {
    case configdiff::Change::Added:
        return kAddedColour;
    case configdiff::Change::Removed:
        return kRemovedColour;
    case configdiff::Change::Changed:
        return kChangedColour;
    case configdiff::Change::Unchanged:
        break;
    }
    return {};
}

void markItem(QTreeWidgetItem *item, configdiff::Change change)
{
    if (change == configdiff::Change::Unchanged)
        return;
    QFont bold = item->font(0);
    bold.setBold(true);
    for (int column = 0; column < item->columnCount(); ++column) {
        item->setFont(column, bold);
        item->setForeground(column, changeColour(change));
    }
}

QTreeWidgetItem *keyItem(const configdiff::KeyDiff &key)
{
    const QString name = cp1252::decode(key.key);
    const QString current = cp1252::decode(key.oldValue);
    const QString backup = cp1252::decode(key.newValue);
    auto *item = new QTreeWidgetItem(QStringList{name, current, backup});
    // The change in words as well as in colour; a cut-off value shows whole as its tooltip.
    item->setToolTip(0, name + QStringLiteral(" \u2014 ") + changeText(key.change));
    markItem(item, key.change);
    return item;
}

// One section: its differing keys open to view, its unchanged ones folded under a line that counts them
// (all of them, in a section that did not change).
QTreeWidgetItem *sectionItem(const configdiff::SectionDiff &section)
{
    const int count = section.unchangedKeys;
    const QString unchanged = counted(count, "unchanged key", "unchanged keys");
    QString caption =
        QLatin1Char('[') + cp1252::decode(section.name) + QStringLiteral("]   ") + changeText(section.change);
    if (section.change == configdiff::Change::Unchanged)
        caption += QStringLiteral(", ") + counted(count, "key", "keys");
    auto *item = new QTreeWidgetItem(QStringList{caption});
    markItem(item, section.change);
    QTreeWidgetItem *sameKeys = item;
    if (section.change != configdiff::Change::Unchanged && count > 0) {
        sameKeys = new QTreeWidgetItem(QStringList{unchanged});
        sameKeys->setForeground(0, kFoldedColour);
        QFont italic = sameKeys->font(0);
        italic.setItalic(true);
        sameKeys->setFont(0, italic);
    }
    for (const configdiff::KeyDiff &key : section.keys)
        (key.change == configdiff::Change::Unchanged ? sameKeys : item)->addChild(keyItem(key));
    if (sameKeys != item)
        item->addChild(sameKeys);
    return item;
}

} // namespace

RestorePage::RestorePage(PageContext &host, FleetCatalogue &catalogue, const FleetPaths &paths,
                         SharedAircraftList &list, QWidget *page, QDockWidget *backupsPanel)
    : QObject(page), m_host(host), m_catalogue(catalogue), m_paths(paths), m_list(list), m_page(page),
      m_nt4(backupsPanel), m_edFSDir(host.simulatorFolderBox()), m_lstCrafts(host.fleetList()),
      m_linkLabel(host.messagePanel().text)
{
    btnRcvru = new QPushButton(tr("Restore"), page);
    btnRcvru->setObjectName(QStringLiteral("btnRcvru"));
    btnRcvru->setToolTip(tr("Recover backup of aircraft configuration"));
    // The icon's disabled look comes with the icon: no second image is needed for it.
    btnRcvru->setIcon(page->style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnRcvru->setEnabled(false);
    JvNavPanelButton4 = new QPushButton(tr("Reclaim all"), page);
    JvNavPanelButton4->setObjectName(QStringLiteral("JvNavPanelButton4"));
    JvNavPanelButton4->setToolTip(
        tr("Reclame All original settings of \nAll aircrafts. All changes will be lost \non all aircrafts."));
    JvNavPanelButton4->setIcon(page->style()->standardIcon(QStyle::SP_DialogResetButton));

    m_pageLayout = new QVBoxLayout(page);
    m_pageLayout->setContentsMargins(0, 30, 0, 0);
    m_pageLayout->setSpacing(0);
    m_folderRow = new QHBoxLayout;
    m_folderRow->setContentsMargins(5, 0, 5, 0);
    m_pageLayout->addLayout(m_folderRow);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 5, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(btnRcvru);
    buttons->addWidget(JvNavPanelButton4);
    m_pageLayout->addLayout(buttons);
    m_pageLayout->addStretch(1); // gives way to the shared list while the page holds it

    gbRcvr = new QGroupBox(tr("Backups Available for Recovery"));
    gbRcvr->setObjectName(QStringLiteral("gbRcvr"));
    m_entryLayout = new QVBoxLayout(gbRcvr);
    // The group's title stands in the first entry's height above the entries.
    m_entryLayout->setContentsMargins(10, kEntriesTop - kEntryHeight, 0, kEntryGap);
    m_entryLayout->setSpacing(kEntryGap);
    m_entryLayout->addStretch(1);
    // A folder may hold more backups than the panel is high.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(gbRcvr);

    auto *diffArea = new QWidget;
    auto *diffLayout = new QVBoxLayout(diffArea);
    diffLayout->setContentsMargins(4, 4, 4, 4);
    lblBackupDiff = new QLabel;
    lblBackupDiff->setObjectName(QStringLiteral("lblBackupDiff"));
    lblBackupDiff->setWordWrap(true);
    lblBackupDiff->setTextFormat(Qt::PlainText);
    tvBackupDiff = new QTreeWidget;
    tvBackupDiff->setObjectName(QStringLiteral("tvBackupDiff"));
    tvBackupDiff->setHeaderLabels({tr("Key"), tr("Current"), tr("Backup")});
    tvBackupDiff->setUniformRowHeights(true);
    tvBackupDiff->setAlternatingRowColors(true);
    tvBackupDiff->setTextElideMode(Qt::ElideMiddle);
    tvBackupDiff->setItemDelegate(new CellTextDelegate(tvBackupDiff));
    // The two values share what the keys leave of the width, side by side.
    tvBackupDiff->header()->setSectionResizeMode(QHeaderView::Stretch);
    tvBackupDiff->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    diffLayout->addWidget(lblBackupDiff);
    diffLayout->addWidget(tvBackupDiff, 1);

    // The backups take what they need up to a third of the panel; the diff gets the rest.
    splBackupDiff = new QSplitter(Qt::Vertical);
    splBackupDiff->setObjectName(QStringLiteral("splBackupDiff"));
    splBackupDiff->setChildrenCollapsible(false);
    splBackupDiff->addWidget(scroll);
    splBackupDiff->addWidget(diffArea);
    splBackupDiff->setStretchFactor(0, 1);
    splBackupDiff->setStretchFactor(1, 2);
    // Sizes as weights: the splitter shares the panel's height in this ratio when it first lays out.
    splBackupDiff->setSizes({1000, 2000});
    // At least three entries stay in view above the diff.
    scroll->setMinimumHeight(kEntriesTop + 3 * (kEntryHeight + kEntryGap));
    backupsPanel->setWidget(splBackupDiff);
    clearDiff();

    // Another program may have changed the picked aircraft while the user was in it (the console, an
    // editor): coming back to the window reads the folder again. Nothing is watched, so nothing is held
    // open in a folder that program may want to move (Windows refuses to move a watched folder).
    host.mainWindow()->installEventFilter(this);

    connect(btnRcvru, &QPushButton::clicked, this, &RestorePage::btnRcvruClick);
    connect(JvNavPanelButton4, &QPushButton::clicked, this, &RestorePage::JvNavPanelButton2Click);
}

void RestorePage::pgRcvrClick()
{
    if (!m_host.mayLeavePage())
        return;
    m_host.activatePage(m_page);
    BusyCursor busy(m_host.mainWindow());
    // The scan itself takes the setup fall-back when the aircraft folder is missing.
    m_host.rescanFleet();
    if (!fs::folderExists(m_paths.aircraftFolder))
        return;

    m_host.switchToPanel(m_nt4);
    m_host.setNavWidth(kRestorePageWidth);
    m_list.fillFrom(m_lstCrafts);
    m_linkLabel->hide();
    m_folderRow->addWidget(m_edFSDir);
    m_edFSDir->show();
    // Under the buttons, before the stretch that it replaces.
    m_list.moveOnto(m_pageLayout, 2, [this] { lstAcftOnclick(); });
    m_pageLayout->setStretch(3, 0);
    clearEntries();
    setRestoreEnabled(false);
}

void RestorePage::clearEntries()
{
    clearDiff();
    qDeleteAll(m_entries);
    m_entries.clear();
    delete m_note;
    m_note = nullptr;
}

void RestorePage::setRestoreEnabled(bool enabled)
{
    btnRcvru->setEnabled(enabled);
}

void RestorePage::lstAcftOnclick()
{
    ListClickGuard guard(m_list);
    if (!guard.isEngaged())
        return;
    clearEntries();
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row < 0)
        return; // the tables were emptied since the list was filled
    const AircraftRow &aircraft = m_catalogue.aircrafts.at(row);
    m_aircraftFolder = fs::withTrailingSeparator(fs::joinPath(m_paths.aircraftFolder, aircraft.directory));
    m_aircraftText = item->text();
    showBackups({});
    // As the list names it: with its folder where another aircraft has the same name.
    m_nt4->setWindowTitle(item->text());
    m_host.showStatus(SharedAircraftList::pickedStatus(m_aircraftFolder));
    m_list.currentAircraft = m_list.lstForce->currentRow();
    m_list.unsavedChanges = false;
    m_nt4->setEnabled(true);
}

void RestorePage::showBackups(const QString &chosen)
{
    clearEntries();
    const QList<backuplist::BackupEntry> backups = backuplist::listBackups(m_aircraftFolder);
    if (backups.isEmpty()) {
        m_note = new QLabel(tr("No backup files found for this aircraft, %1.\nDirectory: %2")
                                .arg(m_aircraftText, fs::displayPath(m_aircraftFolder)),
                            gbRcvr);
        m_note->setObjectName(QStringLiteral("lblNoBackups"));
        m_note->setWordWrap(true);
        m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_note->setMinimumHeight(kNoteHeight);
        m_entryLayout->insertWidget(0, m_note);
        return;
    }
    const QLocale locale;
    for (int i = 0; i < backups.size(); ++i) {
        auto *entry = new QRadioButton(backuplist::backupCaption(backups.at(i), i == 0, locale), gbRcvr);
        entry->setProperty(kBackupName, backups.at(i).name);
        entry->setFixedHeight(kEntryHeight);
        entry->setChecked(backups.at(i).name == chosen);
        connect(entry, &QRadioButton::clicked, this, &RestorePage::RBClick);
        m_entryLayout->insertWidget(i, entry);
        m_entries.append(entry);
    }
    const auto checked = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                      [](const QRadioButton *b) { return b->isChecked(); });
    setRestoreEnabled(checked != m_entries.cend());
    if (checked != m_entries.cend())
        showDiff((*checked)->property(kBackupName).toString());
}

bool RestorePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_nt4->isVisible())
        showPickedAgain();
    return QObject::eventFilter(watched, event);
}

void RestorePage::RBClick()
{
    setRestoreEnabled(true);
    if (const auto *entry = qobject_cast<const QRadioButton *>(sender()))
        showDiff(entry->property(kBackupName).toString());
}

void RestorePage::clearDiff()
{
    tvBackupDiff->clear();
    lblBackupDiff->setText(tr("Choose a backup to see what restoring it would change."));
}

// The diff is a help for choosing; a backup it cannot read says so here and leaves Restore to decide.
void RestorePage::showDiff(const QString &backupName)
{
    tvBackupDiff->clear();
    Result<configdiff::BackupComparison> compared = Outcome::refused({});
    try {
        compared = configdiff::compareBackup(m_aircraftFolder, backupName);
    } catch (const FileError &error) {
        lblBackupDiff->setText(error.message());
        return;
    }
    if (!compared) {
        lblBackupDiff->setText(compared.message());
        return;
    }
    const configdiff::ConfigDiff &diff = compared->diff;
    if (diff.identical()) {
        lblBackupDiff->setText(
            tr("%1 is the same as the current aircraft.cfg: restoring it changes nothing.").arg(backupName));
    } else {
        const auto differing =
            std::count_if(diff.sections.cbegin(), diff.sections.cend(), [](const configdiff::SectionDiff &s) {
                return s.change != configdiff::Change::Unchanged;
            });
        lblBackupDiff->setText(tr("Restoring %1 would change %2 of aircraft.cfg:")
                                   .arg(backupName, counted(differing, "section", "sections")));
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(diff.sections.size());
    for (const configdiff::SectionDiff &section : diff.sections)
        items.append(sectionItem(section));
    tvBackupDiff->addTopLevelItems(items);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *item = items.at(i);
        item->setFirstColumnSpanned(true);
        item->setExpanded(diff.sections.at(i).change != configdiff::Change::Unchanged);
        // The line that folds a changed section's unchanged keys.
        if (item->childCount() > 0 && item->child(item->childCount() - 1)->childCount() > 0)
            item->child(item->childCount() - 1)->setFirstColumnSpanned(true);
    }
    // Wide enough for the longest key, folded ones too (the view measures only what is open), and never
    // more than a third of the view, so that both values stay in sight.
    const QFontMetrics metrics(tvBackupDiff->font());
    int keyWidth = metrics.horizontalAdvance(tvBackupDiff->headerItem()->text(0));
    for (const configdiff::SectionDiff &section : diff.sections) {
        for (const configdiff::KeyDiff &key : section.keys)
            keyWidth = std::max(keyWidth, metrics.horizontalAdvance(cp1252::decode(key.key)));
    }
    // Bold marks and the indentation of the folded keys come on top.
    keyWidth = keyWidth * 11 / 10 + 2 * tvBackupDiff->indentation() + metrics.averageCharWidth() * 2;
    const int most = std::max(tvBackupDiff->viewport()->width() / 3, metrics.averageCharWidth() * 12);
    tvBackupDiff->setColumnWidth(0, std::min(keyWidth, most));
    // In a file of a hundred variations the first change may stand far down.
    const auto firstChange =
        std::find_if(diff.sections.cbegin(), diff.sections.cend(), [](const configdiff::SectionDiff &s) {
            return s.change != configdiff::Change::Unchanged;
        });
    if (firstChange != diff.sections.cend())
        tvBackupDiff->scrollToItem(items.at(firstChange - diff.sections.cbegin()),
                                   QAbstractItemView::PositionAtTop);
}

// The backup to restore is the name the list gave the chosen entry, never a text read back from the
// screen; the restore checks it against the aircraft's backups once more.
void RestorePage::btnRcvruClick()
{
    QWidget *window = m_host.mainWindow();
    if (m_entries.isEmpty() && !m_note) {
        ui::showInformation(window, tr("Please select an aircraft"));
        return;
    }
    const auto chosen = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                     [](const QRadioButton *b) { return b->isChecked(); });
    if (chosen == m_entries.cend()) {
        ui::showInformation(window, tr("Please Select a backup file to restore"));
        return;
    }
    const QString backupName = (*chosen)->property(kBackupName).toString();
    ui::reportFileFailure(window, [&] {
        const Outcome outcome = restore::restoreBackup(m_aircraftFolder, backupName);
        if (outcome.isDone())
            m_host.showStatus(outcome.message);
        else
            ui::showError(window, outcome.message);
    });
    // The restore made or changed the safety copy, or an undo that failed left a file behind: the entries
    // and the diff show the folder as it is now.
    showBackups(backupName);
}

void RestorePage::JvNavPanelButton2Click()
{
    QWidget *window = m_host.mainWindow();
    const auto answer = ui::askQuestion(window,
                                        tr("This will Reclame All original settings\nof all aircrafts. All "
                                           "changes to \nall sections will be lost.\nContinue?"),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    ui::reportFileFailure(window, [&] {
        const Outcome outcome = restore::reclaimAll(m_paths.aircraftFolder);
        if (outcome.isDone())
            m_host.showStatus(outcome.message);
        else
            ui::showError(window, outcome.message);
    });
    // The picked aircraft's aircraft.cfg may be its original now, or half the fleet may be: what the page
    // shows of it is read again, whatever the run did.
    showPickedAgain();
}

void RestorePage::showPickedAgain()
{
    if (m_entries.isEmpty() && !m_note)
        return; // no aircraft picked since the page was entered
    const auto chosen = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                     [](const QRadioButton *b) { return b->isChecked(); });
    showBackups(chosen == m_entries.cend() ? QString() : (*chosen)->property(kBackupName).toString());
}

} // namespace hx
