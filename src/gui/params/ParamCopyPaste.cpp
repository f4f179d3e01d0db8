// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter editor: the selection, copy and paste of parameters.
#include "gui/params/ParamEditor.h"

#include <QCheckBox>

#include <utility>

namespace hx::params {

void ParamEditor::btnSlctAlClick()
{
    for (const DialRecord &record : std::as_const(m_table))
        record.checkBox->setChecked(true);
}

void ParamEditor::btnClrAlClick()
{
    for (const DialRecord &record : std::as_const(m_table))
        record.checkBox->setChecked(false);
}

void ParamEditor::btnCpyClick()
{
    m_clipboard = QList<std::pair<QString, QLineEdit *>>();
    for (const DialRecord &record : std::as_const(m_table)) {
        if (record.checkBox->isChecked())
            m_clipboard->append({record.valueBox->text(), record.valueBox});
    }
}

// Each value goes in as typing would put it: validated, the dial following, the page changed.
void ParamEditor::btnPstClick()
{
    if (!m_clipboard)
        return;
    for (const auto &[text, box] : std::as_const(*m_clipboard))
        putText(recordOf(box), text);
}

// A box given the text it already holds raises no change of its own; the value-box change runs all
// the same, so the dial always shows the value put in.
void ParamEditor::putText(int index, const QString &text)
{
    if (index < 0)
        return;
    QLineEdit *box = m_table.at(index).valueBox;
    if (box->text() == text)
        valueBoxChange(index);
    else
        box->setText(text);
}

} // namespace hx::params
