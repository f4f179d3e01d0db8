// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter editor: each dial kept in step with its value box, and the range menu.
#include "gui/params/ParamEditor.h"

#include "core/params/NumberText.h"
#include "gui/params/ParamEditorParts.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SharedAircraftList.h"

#include <QLabel>
#include <QMenu>

namespace hx::params {

void ParamEditor::dialChange(int index)
{
    if (index < 0 || m_dialGuard)
        return; // the program itself is moving the dial
    m_dialGuard = true;
    dialToBox(index);
    m_list.unsavedChanges = true;
    m_dialGuard = false;
}

void ParamEditor::dialToBox(int index)
{
    if (m_boxGuard)
        return;
    m_boxGuard = true;
    const DialRecord &record = m_table.at(index);
    clearStoredMark(record.valueBox); // the dial gives the box a value of its own
    setColour(record.dial, DialColour::Olive);
    record.valueBox->setText(dialText(rangeOf(record), record.dial->value(), record.isFloat));
    m_boxGuard = false;
}

void ParamEditor::valueBoxChange(int index)
{
    if (index < 0 || m_boxGuard)
        return;
    const DialRecord &record = m_table.at(index);
    if (!m_list.listClickBusy)
        clearStoredMark(record.valueBox); // the user's own value from now on
    const QString text = record.valueBox->text();
    if (text.isEmpty()) {
        attachMenu(index, false);
        return;
    }
    if (parseValue(text, record.isFloat)) {
        attachMenu(index, true);
        m_boxGuard = true;
        boxToDial(index);
        if (!m_list.listClickBusy)
            m_list.unsavedChanges = true;
        m_boxGuard = false;
        return;
    }
    const ParamKey &key = m_page->keys[size_t(index)];
    ui::showError(m_host.mainWindow(), rejectionMessage(record.isFloat, QString::fromLatin1(key.group),
                                                        record.caption->text(), text));
    record.valueBox->setText(QString()); // its change event detaches the menu
    attachMenu(index, false);
}

void ParamEditor::boxToDial(int index)
{
    if (m_dialGuard)
        return;
    m_dialGuard = true;
    const DialRecord &record = m_table.at(index);
    const std::optional<long double> value = parseValue(record.valueBox->text(), record.isFloat);
    if (value) {
        const DialSetting setting = dialSetting(rangeOf(record), *value);
        setColour(record.dial, setting.colour);
        record.dial->setValue(setting.position);
    }
    m_dialGuard = false;
}

void ParamEditor::attachMenu(int index, bool attached)
{
    m_table.at(index).valueBox->setContextMenuPolicy(attached ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void ParamEditor::showRangeMenu(int index, const QPoint &at)
{
    if (index < 0)
        return;
    const DialRecord &record = m_table.at(index);
    const QString text = record.valueBox->text();
    const std::optional<long double> value = parseValue(text, record.isFloat);
    if (!value)
        return;
    QMenu menu(record.valueBox);
    QAction *minimum = menu.addAction(minimumCommandCaption(rangeOf(record), text));
    minimum->setEnabled(canSetMinimum(rangeOf(record), *value));
    QAction *maximum = menu.addAction(maximumCommandCaption(rangeOf(record), text));
    maximum->setEnabled(canSetMaximum(rangeOf(record), *value));
    QAction *chosen = menu.exec(record.valueBox->mapToGlobal(at));
    if (chosen == minimum)
        setDialMinimum(index);
    else if (chosen == maximum)
        setDialMaximum(index);
}

// Moving the dial to the new end runs its change event as a user's move would: the box is rewritten
// from that end and the page counts as changed.
void ParamEditor::setDialMinimum(int index)
{
    DialRecord &record = m_table[index];
    const std::optional<long double> value = parseValue(record.valueBox->text(), record.isFloat);
    if (!value || !canSetMinimum(rangeOf(record), *value))
        return;
    record.dialMin = *value;
    setColour(record.dial, DialColour::Olive);
    record.dial->setValue(0);
}

void ParamEditor::setDialMaximum(int index)
{
    DialRecord &record = m_table[index];
    const std::optional<long double> value = parseValue(record.valueBox->text(), record.isFloat);
    if (!value || !canSetMaximum(rangeOf(record), *value))
        return;
    record.dialMax = *value;
    setColour(record.dial, DialColour::Olive);
    record.dial->setValue(kDialPositions);
}

} // namespace hx::params
