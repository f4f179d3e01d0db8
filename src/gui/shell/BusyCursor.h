// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

namespace hx {

// Begin busy / end busy around a long page build: the hourglass over the whole program and the main
// window disabled, so that no other click can start a handler while this one runs. The destructor ends
// busy on every way out, exceptions included; guards may nest.
class BusyCursor
{
public:
    explicit BusyCursor(QWidget *mainWindow);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled = true;
};

} // namespace hx
