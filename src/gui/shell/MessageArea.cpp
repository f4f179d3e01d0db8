// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/MessageArea.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace hx::ui {

QString missingFolderMarkup(const MissingFolder &missing)
{
    return QStringLiteral("<b><br>") + missing.heading.toHtmlEscaped() + QStringLiteral("</b><br><br>\n\r") +
           missing.folder.toHtmlEscaped() + QStringLiteral("<br><br>") +
           (missing.lookedIn.isEmpty() ? QString()
                                       : missing.lookedIn.toHtmlEscaped() + QStringLiteral("<br><br>")) +
           QStringLiteral("<b>") + missing.advice.toHtmlEscaped() + QStringLiteral("</b>");
}

MessageScroll::MessageScroll(QWidget *content, QLabel *text, QWidget *parent)
    : QScrollArea(parent), m_text(text)
{
    setObjectName(QStringLiteral("messageScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // A click in the text does not take the focus from where the user types (the directory box).
    setFocusPolicy(Qt::TabFocus);
    content->installEventFilter(this);
}

void MessageScroll::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

bool MessageScroll::eventFilter(QObject *watched, QEvent *event)
{
    // The label lays itself out again after each new text.
    if (watched == widget() && event->type() == QEvent::LayoutRequest && m_text &&
        m_text->text() != m_shownText) {
        m_shownText = m_text->text();
        scrollToTop();
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace hx::ui
