// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/BusyCursor.h"

#include <QApplication>

namespace hx {

BusyCursor::BusyCursor(QWidget *mainWindow) : m_window(mainWindow)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_window) {
        // An inner guard must not enable the window while an outer one still holds it.
        m_wasEnabled = m_window->isEnabled();
        m_window->setEnabled(false);
    }
}

BusyCursor::~BusyCursor()
{
    if (m_window)
        m_window->setEnabled(m_wasEnabled);
    QApplication::restoreOverrideCursor();
}

} // namespace hx
