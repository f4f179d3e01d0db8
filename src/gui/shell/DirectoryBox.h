// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

class QAction;

namespace hx {

// A text box for a folder with a browse button at its end. Typing only changes the text: whoever uses
// the folder reads it when it needs it.
class DirectoryBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit DirectoryBox(QWidget *parent = nullptr);

    // The folder the browse dialog opens in; the box's own text when none is set.
    void setBrowseStart(const QString &folder) { m_browseStart = folder; }
    QAction *browseAction() const { return m_browse; }
    // The text as the box shows it while the user is not editing it: a folder too long for the box
    // loses its middle, so that where it starts and the simulator's own folder both stay in sight.
    QString shownText() const;

public Q_SLOTS:
    void browse();

Q_SIGNALS:
    // The user chose a folder: browsed to one, or pressed Return in the box.
    void folderChosen();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;

    QAction *m_browse;
    QString m_browseStart;
};

} // namespace hx
