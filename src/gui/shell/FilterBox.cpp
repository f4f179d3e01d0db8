// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/FilterBox.h"

#include <QKeyEvent>
#include <QLocale>

namespace hx {

FilterBox::FilterBox(const QString &name, const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setPlaceholderText(tr("Type to filter"));
    setToolTip(hint);
    setClearButtonEnabled(true);
}

void FilterBox::keyPressEvent(QKeyEvent *event)
{
    // Only a box with text takes Escape: an empty one leaves it to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QString shownCountText(int shown, int total, bool filtered)
{
    const QLocale locale;
    if (!filtered)
        return locale.toString(total);
    return QObject::tr("%1 of %2").arg(locale.toString(shown), locale.toString(total));
}

} // namespace hx
