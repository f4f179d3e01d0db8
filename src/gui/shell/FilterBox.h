// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace hx {

// The box a user types a filter into over a fleet list: a clear button, and Escape empties it.
class FilterBox : public QLineEdit
{
    Q_OBJECT
public:
    FilterBox(const QString &name, const QString &hint, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A list's count as its label shows it, in the locale's digit grouping: "37 of 5,000" while a filter is
// set, else "5,000".
QString shownCountText(int shown, int total, bool filtered);

} // namespace hx
