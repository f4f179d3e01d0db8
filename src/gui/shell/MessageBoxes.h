// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <optional>

class QWidget;

// Every message box of the program goes through here, so that a test can answer the boxes a handler
// shows and see what they said.
namespace hx::ui {

enum class MessageKind
{
    Information,
    Warning,
    Error,
    Question
};

struct MessageRequest
{
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Lines listed under the text in a box of their own that scrolls, however many there are.
    QString details = {};
};

// A one-line text the user is asked for (a name), with the text the line starts with.
struct TextRequest
{
    QString title;
    QString label;
    QString text = {};
};

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and answers the button the user chose.
    virtual QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request) = 0;
    // Asks for a line of text; nothing when the user cancels.
    virtual std::optional<QString> askText(QWidget *parent, const TextRequest &request) = 0;
};

// The implementation in use: QMessageBox unless a test installed another.
MessageBoxes &messageBoxes();
// Installs `boxes` (not owned) and answers the one it replaces; nullptr puts QMessageBox back.
MessageBoxes *installMessageBoxes(MessageBoxes *boxes);

// The general error report: a file-system failure that a handler does not handle itself ends the
// handler and is shown with the error's text; the program goes on.
void showError(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);
void showWarning(QWidget *parent, const QString &text);
QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);
std::optional<QString> askText(QWidget *parent, const QString &label, const QString &text = {});

// For tests: installs itself for its lifetime, records every box and answers them from a queue (the
// box's default button, else Ok, once the queue is empty); likewise every text asked for (Cancel once
// its queue is empty).
class RecordingMessageBoxes : public MessageBoxes
{
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes() override;
    RecordingMessageBoxes(const RecordingMessageBoxes &) = delete;
    RecordingMessageBoxes &operator=(const RecordingMessageBoxes &) = delete;

    QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request) override;
    std::optional<QString> askText(QWidget *parent, const TextRequest &request) override;

    QList<MessageRequest> shown;
    QList<QMessageBox::StandardButton> answers;
    QList<TextRequest> asked;
    QList<std::optional<QString>> textAnswers;

private:
    MessageBoxes *m_previous = nullptr;
};

} // namespace hx::ui
