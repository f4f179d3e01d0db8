// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/MessageBoxes.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QPlainTextEdit>

namespace hx::ui {
namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The list goes between the text and the buttons, in view from the start (the box's own details hide
// behind a button) and scrolled within a box of a few lines: a list of hundreds of changes would
// otherwise make the message box taller than the screen.
void addDetails(QMessageBox &box, const QString &details)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!grid || !buttons) {
        box.setDetailedText(details);
        return;
    }
    auto *list = new QPlainTextEdit(details, &box);
    list->setObjectName(QStringLiteral("messageDetails"));
    list->setReadOnly(true);
    // A long line wraps: the list scrolls up and down only.
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics metrics(list->font());
    const qsizetype lines = qMin<qsizetype>(details.count(QLatin1Char('\n')) + 1, 12);
    list->setMinimumSize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * int(lines + 1) + 8);
    grid->removeWidget(buttons);
    const int row = grid->rowCount();
    grid->addWidget(list, row, 0, 1, grid->columnCount());
    grid->addWidget(buttons, row + 1, 0, 1, grid->columnCount());
}

class QtMessageBoxes : public MessageBoxes
{
public:
    QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request) override
    {
        // A box may come up in the middle of a long page build, while the busy cursor has disabled the
        // main window: a box owned by a disabled window could not be clicked, and the hourglass would
        // hide that the program waits for the user.
        QWidget *owner = parent && parent->window()->isEnabled() ? parent : nullptr;
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        QMessageBox box(iconOf(request.kind), request.title, request.text, request.buttons, owner);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        if (!request.details.isEmpty())
            addDetails(box, request.details);
        const auto answer = QMessageBox::StandardButton(box.exec());
        if (busy)
            QApplication::restoreOverrideCursor();
        return answer;
    }

    std::optional<QString> askText(QWidget *parent, const TextRequest &request) override
    {
        QWidget *owner = parent && parent->window()->isEnabled() ? parent : nullptr;
        bool ok = false;
        const QString text =
            QInputDialog::getText(owner, request.title, request.label, QLineEdit::Normal, request.text, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }
};

QtMessageBoxes &qtBoxes()
{
    static QtMessageBoxes boxes;
    return boxes;
}

MessageBoxes *g_current = nullptr;

QMessageBox::StandardButton showBox(QWidget *parent, MessageKind kind, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    return messageBoxes().show(parent,
                               {kind, QApplication::applicationDisplayName(), text, buttons, defaultButton});
}

} // namespace

MessageBoxes &messageBoxes()
{
    return g_current ? *g_current : qtBoxes();
}

MessageBoxes *installMessageBoxes(MessageBoxes *boxes)
{
    MessageBoxes *previous = g_current;
    g_current = boxes;
    return previous;
}

void showError(QWidget *parent, const QString &text)
{
    showBox(parent, MessageKind::Error, text);
}

void showInformation(QWidget *parent, const QString &text)
{
    showBox(parent, MessageKind::Information, text);
}

void showWarning(QWidget *parent, const QString &text)
{
    showBox(parent, MessageKind::Warning, text);
}

QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return showBox(parent, MessageKind::Question, text, buttons, defaultButton);
}

std::optional<QString> askText(QWidget *parent, const QString &label, const QString &text)
{
    return messageBoxes().askText(parent, {QApplication::applicationDisplayName(), label, text});
}

RecordingMessageBoxes::RecordingMessageBoxes() : m_previous(installMessageBoxes(this)) {}

RecordingMessageBoxes::~RecordingMessageBoxes()
{
    installMessageBoxes(m_previous);
}

QMessageBox::StandardButton RecordingMessageBoxes::show(QWidget *, const MessageRequest &request)
{
    shown.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
}

std::optional<QString> RecordingMessageBoxes::askText(QWidget *, const TextRequest &request)
{
    asked.append(request);
    if (!textAnswers.isEmpty())
        return textAnswers.takeFirst();
    return std::nullopt;
}

} // namespace hx::ui
