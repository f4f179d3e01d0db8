// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

class QDockWidget;

namespace hx {

// The header of a tool panel: the panel's caption, and at its left end the grabber by which the panel is
// torn off into a window of its own and docked back. The rest of the header does not drag, so that a
// click on a caption never moves a panel by accident.
class PanelHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGrabberWidth = 16;

    explicit PanelHeader(QDockWidget *panel);

    QDockWidget *panel() const { return m_panel; }
    bool overGrabber(const QPoint &pos) const { return pos.x() >= 0 && pos.x() < kGrabberWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QDockWidget *m_panel;
};

// Makes `panel` a tool panel of the main window: a header with a grabber that drags with either mouse
// button, no close button, a window with a sizeable border and no title bar when it is dropped outside
// the main window. `placed` runs when the panel floats and when it comes back onto the main window, so
// that the pane and the tool-panel area take their widths again.
void makeDockable(QDockWidget *panel, std::function<void()> placed);

// Keeps a tool panel where it is docked: its header no longer drags or floats it, while its content
// keeps working (a scroll bar in it still scrolls).
void pinPanel(QDockWidget *panel);

} // namespace hx
