// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fleet/FleetPaths.h"

#include <QPointer>
#include <QScrollArea>
#include <QString>

class QLabel;

namespace hx::ui {

// A missing folder as the message area shows it: the heading and the advice in bold around the folder.
QString missingFolderMarkup(const MissingFolder &missing);

// The message panel's content (the logo over the message text), scrolled when the text is taller than
// the panel, by its scroll bar, the wheel, and Page Up/Down once the Tab key has brought the focus to it.
// A new text starts at its top.
class MessageScroll : public QScrollArea
{
    Q_OBJECT
public:
    MessageScroll(QWidget *content, QLabel *text, QWidget *parent = nullptr);

    void scrollToTop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLabel> m_text;
    QString m_shownText;
};

} // namespace hx::ui
