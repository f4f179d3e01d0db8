// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <QString>

class QMainWindow;
class QWidget;

namespace hx {

// The four colour schemes of the navigation pane, numbered as the settings store keeps them.
enum Scheme
{
    StandardScheme = 0, // neutral grey
    BlueScheme = 1,
    SilverScheme = 2,
    OliveScheme = 3,
};
constexpr int kSchemeCount = 4;
// The window opens olive until the user chooses another scheme.
constexpr int kFirstStartScheme = OliveScheme;

// The colours of one scheme: the navigation pane and its page buttons, the splitters and the tool-panel
// headers are all drawn from these, so that they always match.
struct SchemeColours
{
    QColor pane;       // the pane's background behind its pages
    QColor button;     // a page button
    QColor buttonText; // its caption
    QColor highlight;  // selections; the active page button is a light shade of it
    QColor splitter;   // splitter handles and the separator beside the pane
    QColor headerTop;  // tool-panel header gradient, top
    QColor headerBottom;
    QColor headerText;
    QColor line;    // dividers and the header's grabber
    QColor chooser; // the Help page's category chooser
};

SchemeColours schemeColours(int scheme);
// A small picture of a scheme's colours, `size` pixels square: a page button's colour framed in its
// lines, with its selection colour and its header colour, for choosing a scheme by its look.
QIcon schemeSwatch(int scheme, int size);

// The window's style, and its splitters': the application's style with the splitter handles and the
// separator beside the navigation pane in the scheme's colour. Set on those widgets alone, it leaves
// every other widget to the application's style.
class SchemeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    SchemeStyle();

    void setSplitterColour(const QColor &colour) { m_splitter = colour; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    QColor m_splitter;
};

// The scheme and the font in force: applies a scheme at once to the navigation pane, its page buttons,
// the splitters and the tool-panel headers, and a font to the page buttons and the panels given.
class Appearance : public QObject
{
    Q_OBJECT
public:
    Appearance(QMainWindow *window, QWidget *pane, QList<QWidget *> pageButtons);
    ~Appearance() override;

    int scheme() const { return m_scheme; }
    // False, and nothing changes, for a number that names no scheme.
    bool setScheme(int scheme);
    // Applies the current scheme again, to widgets made since (a header of a new panel).
    void reapply();

    // The page buttons' font, which the font dialog starts from.
    QFont pageButtonFont() const;
    void setFont(const QFont &font, const QList<QWidget *> &panels);

Q_SIGNALS:
    void schemeChanged(int scheme);

private:
    QMainWindow *m_window;
    QWidget *m_pane;
    QList<QWidget *> m_pageButtons;
    QPointer<SchemeStyle> m_style;
    int m_scheme = kFirstStartScheme;
};

} // namespace hx
