// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/PanelDocking.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace hx {
namespace {

constexpr int kTextMargin = 6;

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// What the panel does with the mouse before Qt's docking sees it. A disabled or pinned panel does nothing
// at all (Qt's dock widgets would start a drag even then). Qt drags with the left button only; the grabber
// drags with the right one too: a press of the right button on the grabber goes to the panel as a left
// press, and the release that ends the drag likewise (by then the panel holds the mouse, so the release
// reaches the panel, not the header).
class GrabberMouse : public QObject
{
public:
    explicit GrabberMouse(QDockWidget *panel) : QObject(panel), m_panel(panel) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_panel || !isMouseEvent(event->type()))
            return false;
        if (!m_panel->isEnabled() || isPinned())
            return true;
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto *header = qobject_cast<PanelHeader *>(m_panel->titleBarWidget());
            const QPoint at = header ? header->mapFrom(m_panel, mouse->position().toPoint()) : QPoint();
            if (!header || !header->rect().contains(at) || !header->overGrabber(at))
                return false;
            m_dragging = true;
        } else if (!m_dragging) {
            return false;
        } else {
            m_dragging = false;
        }
        QMouseEvent left(
            event->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(), Qt::LeftButton,
            event->type() == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, mouse->modifiers());
        QCoreApplication::sendEvent(m_panel, &left);
        return true;
    }

private:
    bool isPinned() const
    {
        const QWidget *header = m_panel->titleBarWidget();
        return header && !header->isEnabled();
    }

    QDockWidget *m_panel;
    bool m_dragging = false;
};

} // namespace

PanelHeader::PanelHeader(QDockWidget *panel) : QWidget(panel), m_panel(panel)
{
    setObjectName(panel->objectName() + QLatin1String("Header"));
    setMouseTracking(true);
    connect(panel, &QDockWidget::windowTitleChanged, this, qOverload<>(&QWidget::update));
}

QSize PanelHeader::sizeHint() const
{
    const int height = fontMetrics().height() + 8;
    return {kGrabberWidth + 2 * kTextMargin + fontMetrics().horizontalAdvance(m_panel->windowTitle()),
            height};
}

QSize PanelHeader::minimumSizeHint() const
{
    return {kGrabberWidth, sizeHint().height()};
}

void PanelHeader::paintEvent(QPaintEvent *)
{
    // The scheme gives the header its colours (see Appearance): Window and Midlight for the gradient,
    // WindowText for the caption, Dark for the grabber and the bottom line. The caption is drawn in the
    // same colour when the panel or its header is disabled: the message panel's header always is.
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, palette().color(QPalette::Active, QPalette::Midlight));
    gradient.setColorAt(1, palette().color(QPalette::Active, QPalette::Window));
    p.fillRect(rect(), gradient);
    const QColor line = palette().color(QPalette::Active, QPalette::Dark);
    p.setPen(line);
    p.drawLine(0, height() - 1, width(), height() - 1);

    // The grabber: two columns of dots.
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    for (int y = 5; y + 2 <= height() - 4; y += 4) {
        p.drawRect(5, y, 2, 2);
        p.drawRect(9, y, 2, 2);
    }

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    const QRect textRect = rect().adjusted(kGrabberWidth + kTextMargin, 0, -kTextMargin, -1);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(bold).elidedText(m_panel->windowTitle(), Qt::ElideRight, textRect.width()));
}

void PanelHeader::mousePressEvent(QMouseEvent *event)
{
    // On the grabber the press travels on to the panel, which starts the docking drag once the pointer
    // has moved by the system's drag distance. Elsewhere the header keeps it.
    if (overGrabber(event->position().toPoint()))
        event->ignore();
    else
        event->accept();
}

void PanelHeader::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(overGrabber(event->position().toPoint()) ? Qt::SizeAllCursor : Qt::ArrowCursor);
    event->ignore(); // a drag in progress follows the pointer
}

void PanelHeader::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}

void PanelHeader::contextMenuEvent(QContextMenuEvent *event)
{
    // A right-button drag ends here; the main window's menu of panels must not open, since the pages
    // alone show and hide the panels.
    event->accept();
}

void makeDockable(QDockWidget *panel, std::function<void()> placed)
{
    // Never closed: the page-entry steps alone decide which panel shows.
    panel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // With a header of its own, a floating panel is a window without a title bar whose border sizes it.
    panel->setTitleBarWidget(new PanelHeader(panel));
    panel->installEventFilter(new GrabberMouse(panel));
    // Nor may the main window's menu of panels (right click on a separator) hide or show one.
    panel->toggleViewAction()->setVisible(false);
    QObject::connect(panel, &QDockWidget::topLevelChanged, panel, [placed](bool) {
        if (placed)
            placed();
    });
}

void pinPanel(QDockWidget *panel)
{
    // A disabled header takes no press; the panel's mouse filter reads it as the sign to start no drag.
    if (QWidget *header = panel->titleBarWidget())
        header->setEnabled(false);
}

} // namespace hx
