// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/ColourScheme.h"

#include "gui/shell/CategoryChooser.h"
#include "gui/shell/PanelDocking.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSplitter>
#include <QStyleOption>
#include <QWidget>

namespace hx {
namespace {

void setInAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}

// A text colour for enabled controls, and halfway to the surface behind it for disabled ones, as the
// system's own palette greys a disabled label.
void setText(QPalette &palette, QPalette::ColorRole role, const QColor &text, const QColor &surface)
{
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role,
                     QColor::fromRgbF((text.redF() + surface.redF()) / 2,
                                      (text.greenF() + surface.greenF()) / 2,
                                      (text.blueF() + surface.blueF()) / 2));
}

} // namespace

SchemeColours schemeColours(int scheme)
{
    // Each scheme is one hue throughout: light for surfaces, mid for buttons and headers, dark for text
    // and lines; only the neutral scheme has no hue.
    switch (scheme) {
    case StandardScheme:
        return {QColor(0xEE, 0xEE, 0xEE), QColor(0xDD, 0xDD, 0xDD), QColor(0x1E, 0x1E, 0x1E),
                QColor(0x6E, 0x6E, 0x6E), QColor(0xB4, 0xB4, 0xB4), QColor(0xF4, 0xF4, 0xF4),
                QColor(0xD2, 0xD2, 0xD2), QColor(0x1E, 0x1E, 0x1E), QColor(0x78, 0x78, 0x78),
                QColor(0xC8, 0xC8, 0xC8)};
    case BlueScheme:
        return {QColor(0xDD, 0xE9, 0xF8), QColor(0xB5, 0xCF, 0xF3), QColor(0x0F, 0x25, 0x4A),
                QColor(0x2F, 0x62, 0xAE), QColor(0x7E, 0xA3, 0xD9), QColor(0xE3, 0xEF, 0xFF),
                QColor(0x9D, 0xBD, 0xEC), QColor(0x0F, 0x25, 0x4A), QColor(0x3B, 0x62, 0x9C),
                QColor(0x9D, 0xBD, 0xEC)};
    case SilverScheme:
        return {QColor(0xEE, 0xEE, 0xF3), QColor(0xD9, 0xD9, 0xE4), QColor(0x22, 0x22, 0x33),
                QColor(0x6E, 0x6E, 0x92), QColor(0xAE, 0xAE, 0xC2), QColor(0xF7, 0xF7, 0xFA),
                QColor(0xCC, 0xCC, 0xDA), QColor(0x22, 0x22, 0x33), QColor(0x7C, 0x7C, 0x98),
                QColor(0xC4, 0xC4, 0xD4)};
    case OliveScheme:
    default:
        return {QColor(0xF1, 0xF2, 0xE1), QColor(0xD9, 0xDF, 0xB4), QColor(0x2C, 0x32, 0x10),
                QColor(0x74, 0x82, 0x2C), QColor(0xA8, 0xB3, 0x6E), QColor(0xF5, 0xF7, 0xE4),
                QColor(0xC3, 0xCC, 0x8A), QColor(0x2C, 0x32, 0x10), QColor(0x76, 0x80, 0x48),
                QColor(0xBE, 0xC5, 0x3A)};
    }
}

QIcon schemeSwatch(int scheme, int size)
{
    const SchemeColours c = schemeColours(scheme);
    QPixmap swatch(size, size);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    const QRect frame(0, 0, size - 1, size - 1);
    painter.fillRect(frame, c.button);
    painter.fillRect(QRect(0, 0, size, size / 3), c.headerBottom);
    painter.fillRect(QRect(size / 4, size / 2, size / 2, size / 4), c.highlight);
    painter.setPen(c.line);
    painter.drawRect(frame);
    painter.end();
    return QIcon(swatch);
}

SchemeStyle::SchemeStyle() : QProxyStyle()
{
    // Owned by the application: the main window still uses its style while it is being destroyed.
    setParent(QCoreApplication::instance());
}

int SchemeStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The separator beside the navigation pane is 10 pixels wide, like the pane's own splitter.
    if (metric == PM_DockWidgetSeparatorExtent)
        return 10;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void SchemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == PE_IndicatorDockWidgetResizeHandle)
        painter->fillRect(option->rect, m_splitter);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SchemeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == CE_Splitter)
        painter->fillRect(option->rect, m_splitter);
    QProxyStyle::drawControl(element, option, painter, widget);
}

Appearance::Appearance(QMainWindow *window, QWidget *pane, QList<QWidget *> pageButtons)
    : QObject(window), m_window(window), m_pane(pane), m_pageButtons(std::move(pageButtons)),
      m_style(new SchemeStyle)
{
    m_pane->setAutoFillBackground(true);
    reapply();
}

Appearance::~Appearance()
{
    if (m_style)
        m_style->deleteLater();
}

bool Appearance::setScheme(int scheme)
{
    if (scheme < 0 || scheme >= kSchemeCount)
        return false;
    m_scheme = scheme;
    reapply();
    Q_EMIT schemeChanged(scheme);
    return true;
}

void Appearance::reapply()
{
    const SchemeColours c = schemeColours(m_scheme);
    // Palettes and a style of the window's own rather than a style sheet: a style sheet on the window
    // would give every widget under it back, at each change, the palette it had when first shown.
    m_style->setSplitterColour(c.splitter);
    m_window->setStyle(m_style);
    for (QSplitter *splitter : m_window->findChildren<QSplitter *>()) {
        splitter->setStyle(m_style);
        splitter->update();
    }
    m_window->update();
    for (QListWidget *chooser : m_window->findChildren<QListWidget *>()) {
        if (followsScheme(chooser))
            setChooserColour(chooser, c.chooser);
    }

    QPalette pane = m_pane->palette();
    setInAllGroups(pane, QPalette::Window, c.pane);
    setInAllGroups(pane, QPalette::Button, c.button);
    setText(pane, QPalette::ButtonText, c.buttonText, c.button);
    setText(pane, QPalette::WindowText, c.buttonText, c.pane);
    setInAllGroups(pane, QPalette::Highlight, c.highlight);
    setInAllGroups(pane, QPalette::HighlightedText, Qt::white);
    m_pane->setPalette(pane);
    // The page buttons draw from the pane's colours; they take them one by one, since a page may give
    // its buttons a palette of their own.
    for (QWidget *button : m_pageButtons)
        button->setPalette(pane);

    for (PanelHeader *header : m_window->findChildren<PanelHeader *>()) {
        QPalette palette = header->palette();
        setInAllGroups(palette, QPalette::Midlight, c.headerTop);
        setInAllGroups(palette, QPalette::Window, c.headerBottom);
        setInAllGroups(palette, QPalette::WindowText, c.headerText);
        setInAllGroups(palette, QPalette::Dark, c.line);
        header->setPalette(palette);
    }
}

QFont Appearance::pageButtonFont() const
{
    return m_pageButtons.isEmpty() ? m_pane->font() : m_pageButtons.first()->font();
}

void Appearance::setFont(const QFont &font, const QList<QWidget *> &panels)
{
    for (QWidget *button : m_pageButtons)
        button->setFont(font);
    for (QWidget *panel : panels)
        panel->setFont(font);
}

} // namespace hx
