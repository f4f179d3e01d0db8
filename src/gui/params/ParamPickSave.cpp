// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter editor: an aircraft picked, its values shown, saved or reverted, and the leave-page check.
#include "gui/params/ParamEditor.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/params/SectionWriter.h"
#include "gui/params/ParamEditorParts.h"
#include "gui/shell/FileFailureReport.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Paths.h"

#include <QDockWidget>
#include <QTimer>

#include <utility>

namespace hx::params {

void ParamEditor::lstForceClick()
{
    if (m_list.listClickBusy || !m_page)
        return;
    if (!m_host.mayLeavePage())
        return;
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected())
        return;
    ListClickGuard guard(m_list);
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row < 0)
        return; // the tables were emptied since the list was filled
    const AircraftRow &aircraft = m_catalogue.aircrafts.at(row);
    std::optional<Result<AircraftConfig>> doc;
    if (!ui::reportFileFailure(m_host.mainWindow(), [&] {
            doc = AircraftConfig::openAddingProlog(m_paths.aircraftFolder, aircraft.directory);
        }))
        return;
    if (!*doc) {
        m_host.showStatus(doc->message());
        return;
    }
    applyValues((*doc)->sectionLines(m_page->section));
    m_host.showStatus(
        SharedAircraftList::pickedStatus(fs::joinPath(m_paths.aircraftFolder, aircraft.directory)));
    if (m_builtPanel) {
        // As the list names it: with its folder where another aircraft has the same name.
        m_builtPanel->setWindowTitle(item->text());
        m_builtPanel->setEnabled(true);
    }
    setSaveEnabled(true);
    m_list.currentAircraft = m_list.lstForce->currentRow();
    m_list.unsavedChanges = false;
}

// Values put in by the program run the value-box change as typing does (an empty one leaves the dial),
// but never count as a user's change. A value that is no number of its kind is shown as stored, marked,
// in an empty box: a message box at every pick of such an aircraft would tell the user nothing new.
void ParamEditor::applyValues(const QList<QByteArray> &lines)
{
    const bool wasBusy = m_list.listClickBusy;
    m_list.listClickBusy = true;
    const QList<QByteArray> values = valuesFromLines(m_page->keys, lines);
    for (qsizetype i = 0; i < m_table.size() && i < values.size(); ++i) {
        const QString value = cp1252::decode(values.at(i));
        QLineEdit *box = m_table.at(i).valueBox;
        if (const std::optional<QString> note = unshownValueNote(m_page->keys[size_t(i)], value)) {
            putText(int(i), QString());
            markStoredAsIs(box, value, *note);
        } else {
            clearStoredMark(box);
            putText(int(i), value);
        }
    }
    m_list.listClickBusy = wasBusy;
}

void ParamEditor::showNoAircraft()
{
    applyValues({});
    const bool dialGuard = std::exchange(m_dialGuard, true);
    for (const DialRecord &record : std::as_const(m_table)) {
        setColour(record.dial, DialColour::Olive);
        record.dial->setValue(0);
    }
    m_dialGuard = dialGuard;
}

void ParamEditor::clearPick()
{
    if (m_builtPanel)
        m_host.awaitPick(m_builtPanel);
    setSaveEnabled(false);
    if (m_page)
        showNoAircraft();
    m_list.currentAircraft = -1;
    m_list.unsavedChanges = false;
}

bool ParamEditor::mayLeavePage()
{
    m_cancel = false;
    if (!m_list.unsavedChanges)
        return true;
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected())
        return true;
    ui::MessageRequest request;
    request.kind = ui::MessageKind::Warning;
    request.text = tr("All Changes will be lost Save?");
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Yes;
    const QMessageBox::StandardButton answer = ui::messageBoxes().show(m_host.mainWindow(), request);
    if (answer == QMessageBox::No) {
        m_list.unsavedChanges = false;
        return true;
    }
    // Yes saves the aircraft whose values are on the dials, also when another was just clicked. A save
    // that fails keeps the user here with the values, as Cancel does: going on would lose them.
    if (answer == QMessageBox::Yes && saveAircraftAt(m_list.currentAircraft))
        return true;
    if (m_builtPage)
        m_host.activatePage(m_builtPage);
    if (m_list.currentAircraft >= 0 && m_list.currentAircraft < m_list.lstForce->count())
        m_list.lstForce->setCurrentRow(m_list.currentAircraft);
    // Whatever else this same click would start (a page build) must not run; the user's next click
    // is a new question.
    m_cancel = true;
    QTimer::singleShot(0, this, [this] { m_cancel = false; });
    return false;
}

QList<QByteArray> ParamEditor::boxTexts() const
{
    QList<QByteArray> texts;
    texts.reserve(m_table.size());
    for (const DialRecord &record : m_table)
        texts.append(cp1252::encode(record.valueBox->text()));
    return texts;
}

QList<QByteArray> ParamEditor::sectionBodyOfBoxes() const
{
    return m_page ? sectionBody(m_page->keys, boxTexts()) : QList<QByteArray>();
}

void ParamEditor::btnSveClick()
{
    const QListWidgetItem *item = m_list.lstForce->currentItem();
    if (!item || !item->isSelected()) {
        ui::showInformation(m_host.mainWindow(), tr("Please select an aircraft."));
        return;
    }
    saveAircraftAt(m_list.lstForce->currentRow());
}

bool ParamEditor::saveAircraftAt(int listRow)
{
    const QListWidgetItem *item = m_page ? m_list.lstForce->item(listRow) : nullptr;
    if (!item)
        return false;
    const int row = m_catalogue.aircrafts.indexOfSerial(item->data(Qt::UserRole).toInt());
    if (row < 0)
        return false;
    const QString folder = m_catalogue.aircrafts.at(row).directory;
    bool hasSection = false;
    bool found = true;
    if (!ui::reportFileFailure(m_host.mainWindow(), [&] {
            Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(m_paths.aircraftFolder, folder);
            if (!doc) {
                m_host.showStatus(doc.message());
                found = false;
                return;
            }
            m_host.showStatus(saveValues(*doc, *m_page, boxTexts()));
            // The document saved is what the file holds now: no second read.
            hasSection = doc->sectionExists(m_page->section);
        }))
        return false;
    if (!found)
        return false;
    m_list.unsavedChanges = false;
    Q_EMIT aircraftSaved(m_catalogue.aircrafts.at(row).serial, hasSection);
    return true;
}

} // namespace hx::params
