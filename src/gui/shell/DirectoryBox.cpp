// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/DirectoryBox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace hx {
namespace {

// What QLineEdit leaves free on each side of its text.
constexpr int kTextMargin = 2;

} // namespace

DirectoryBox::DirectoryBox(QWidget *parent)
    : QLineEdit(parent),
      m_browse(new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("Browse..."), this))
{
    m_browse->setObjectName(QStringLiteral("browseAction"));
    m_browse->setToolTip(tr("Browse for the folder"));
    addAction(m_browse, QLineEdit::TrailingPosition);
    connect(m_browse, &QAction::triggered, this, &DirectoryBox::browse);
    // Return is passed on signal to signal. setText() does not emit returnPressed, so browse() has
    // to emit folderChosen() itself.
    connect(this, &QLineEdit::returnPressed, this, &DirectoryBox::folderChosen);
}

void DirectoryBox::browse()
{
    const QString start = m_browseStart.isEmpty() ? text() : m_browseStart;
    // The tooltip doubles as the dialog's title; simplified() turns its line breaks into single
    // spaces.
    const QString chosen = QFileDialog::getExistingDirectory(this, toolTip().simplified(), start);
    // A cancelled dialog answers an empty string: the text stays and nothing is emitted.
    if (chosen.isEmpty())
        return;
    // The text is set before the signal goes out, so that a slot reading text() gets the new
    // folder.
    setText(QDir::toNativeSeparators(chosen));
    Q_EMIT folderChosen();
}

QRect DirectoryBox::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The browse button sits over the end of the box.
    for (QObject *object : m_browse->associatedObjects()) {
        // The action is associated with this box as well as with its button, so the box itself is
        // skipped. With the button at x = 180, the area ends at 179 at most, and at 177 after the
        // text margin.
        const auto *button = qobject_cast<QWidget *>(object);
        if (button && button != this && button->isVisibleTo(this))
            area.setRight(qMin(area.right(), button->x() - 1));
    }
    return area.adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QString DirectoryBox::shownText() const
{
    // With focus the text is whole, which makes paintEvent() leave the drawing, cursor and
    // selection included, to QLineEdit.
    if (hasFocus())
        return text();
    // A text that fits comes back unchanged, so event() and paintEvent() can tell a shortened one
    // by comparing it with text().
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textArea().width());
}

bool DirectoryBox::event(QEvent *event)
{
    // The tooltip of a shortened folder names it whole.
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), toolTip() + QLatin1Char('\n') + text(), this);
        return true;
    }
    return QLineEdit::event(event);
}

void DirectoryBox::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The panel goes first because it fills the background the text stands on.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace hx
