// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/window/NavPane.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace hx {
namespace {

// Heights at the usual font; a larger font makes the headers taller by as much as its lines.
constexpr int kLargeHeaderHeight = 30;
constexpr int kSmallHeaderHeight = 20;
constexpr int kLargePadding = 12;
constexpr int kSmallPadding = 4;
constexpr int kTextMargin = 8;

} // namespace

NavHeader::NavHeader(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // At least as wide as its caption: the pane never cuts a page's name short.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setSmall(false);
}

void NavHeader::setActive(bool active)
{
    m_active = active;
    update();
}

void NavHeader::setSmall(bool small)
{
    m_small = small;
    // Large headers read as titles; the longest caption still fits the narrowest page width in bold.
    QFont f = font();
    f.setBold(!small);
    setFont(f);
    followFont();
}

void NavHeader::followFont()
{
    const int lines = fontMetrics().height();
    setFixedHeight(m_small ? qMax(kSmallHeaderHeight, lines + kSmallPadding)
                           : qMax(kLargeHeaderHeight, lines + kLargePadding));
    updateGeometry();
}

void NavHeader::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        followFont();
}

QSize NavHeader::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 2 * kTextMargin, height()};
}

QSize NavHeader::minimumSizeHint() const
{
    return {2 * kTextMargin, height()};
}

void NavHeader::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void NavHeader::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void NavHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor base = palette().color(QPalette::Button);
    if (m_active)
        base = palette().color(QPalette::Highlight).lighter(170);
    if (isDown())
        base = base.darker(110);
    else if (underMouse() && isEnabled())
        base = base.lighter(106);

    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, base.lighter(112));
    gradient.setColorAt(1, base.darker(108));
    p.fillRect(rect(), gradient);
    p.setPen(base.darker(135));
    p.drawLine(0, height() - 1, width(), height() - 1);

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect textRect = rect().adjusted(kTextMargin, 0, -kTextMargin, 0);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));

    // The header Tab has reached is framed, in the caption's colour, so that the keyboard's place shows
    // on every scheme (a mouse click gives the header focus too, but then needs no frame).
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPen frame(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        p.setPen(frame);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

NavPane::NavPane(QWidget *parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
    // Takes the height left when no page is active, so that the headers stay at the top.
    m_layout->addStretch(0);
}

QWidget *NavPane::addPage(const QString &name, const QString &caption, const QString &hint)
{
    auto *header = new NavHeader(caption, this);
    header->setObjectName(name + QLatin1String("Header"));
    header->setToolTip(hint);
    header->setSmall(m_smallHeaders);

    auto *page = new QWidget(this);
    page->setObjectName(name);
    page->setToolTip(hint);
    // The pane is as wide as the page says (MainFrm::setNavWidth), whatever the fonts of this system
    // make of the page's content: a wider font wraps or clips a text, it never widens the pane. Only the
    // page captions above are never cut.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    page->hide();

    const int at = m_layout->count() - 1; // before the closing stretch
    m_layout->insertWidget(at, header);
    m_layout->insertWidget(at + 1, page, 1);
    m_pages.append({page, header});
    return page;
}

NavHeader *NavPane::header(QWidget *page) const
{
    for (const Page &p : m_pages) {
        if (p.widget == page)
            return p.header;
    }
    return nullptr;
}

QList<QWidget *> NavPane::pages() const
{
    QList<QWidget *> out;
    for (const Page &p : m_pages)
        out.append(p.widget);
    return out;
}

void NavPane::setActivePage(QWidget *page)
{
    m_active = page;
    for (const Page &p : m_pages) {
        p.widget->setVisible(p.widget == page);
        p.header->setActive(p.widget == page);
    }
}

void NavPane::setSmallHeaders(bool small)
{
    m_smallHeaders = small;
    for (const Page &p : m_pages)
        p.header->setSmall(small);
}

void NavPane::mousePressEvent(QMouseEvent *event)
{
    // Presses that a page or control ignored travel up to here; childAt() tells them apart.
    m_pressOnSurface = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    event->accept();
}

void NavPane::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool click =
        m_pressOnSurface && event->button() == Qt::LeftButton && rect().contains(at) && !childAt(at);
    m_pressOnSurface = false;
    event->accept();
    if (click)
        Q_EMIT surfaceClicked();
}

} // namespace hx
