// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/Page.h"

#include <QLabel>
#include <QObject>
#include <QUrl>

#include <functional>

class QDockWidget;
class QListWidget;
class QTextLayout;

namespace hx {

class PageContext;

// Opens an address in the user's browser or file viewer (QDesktopServices::openUrl unless a test
// installed another opener; an empty function puts it back). False when nothing could open it.
using UrlOpener = std::function<bool(const QUrl &)>;
void setUrlOpener(UrlOpener opener);
bool openWebAddress(const QUrl &address);

// The home page the About page links to: the "HomePage" setting when it holds an address, else the
// README installed beside the program (beside hangarix.exe on Windows, in share/doc/hangarix beside
// bin/ elsewhere), or for a program run from its build tree the README that build made. The README is
// the web page (README.html) wherever there is one, so that a browser shows it; else the Markdown text.
QUrl homePageAddress();
QUrl defaultHomePage(const QString &programFolder);

// A text that acts as a link: blue, underlined, with the hand cursor, and clicked() on a click. It
// breaks its lines after a "/" (an address or path), and inside a name too long for a line of its own,
// so that it always shows whole, as tall as its lines need.
class LinkText : public QLabel
{
    Q_OBJECT
public:
    explicit LinkText(const QString &text, QWidget *parent = nullptr);

    // The lines the text is broken into at the width the label has now.
    QStringList lines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines no wider than `width`; the height they take.
    qreal layOut(QTextLayout &layout, int width) const;
};

// The About page (the maker's line, the home-page link and the version line, the welcome topic in the
// message area) and the Help page (the category chooser chsr, one help topic per category).
class HelpPages : public QObject
{
    Q_OBJECT
public:
    // Both pages show the message panel.
    HelpPages(PageContext &host, QWidget *pgAbout, QWidget *pgHelp);

    void pgAboutClick();
    void pgHelpClick();
    Page &aboutPage() { return m_aboutPage; }
    Page &helpPage() { return m_helpPage; }
    void chsrCatChange();
    void JvStaticText2Click();

    QListWidget *chsr;
    LinkText *JvStaticText2;
    QUrl homePage;

private:
    // One of the two pages, as the window's list of pages sees it.
    class OnePage : public Page
    {
    public:
        OnePage(HelpPages &pages, QWidget *entry, void (HelpPages::*click)())
            : m_pages(pages), m_entry(entry), m_click(click)
        {}
        QWidget *navigationEntry() const override { return m_entry; }
        QDockWidget *panel() const override { return m_pages.m_nt3; }
        void enter() override { (m_pages.*m_click)(); }

    private:
        HelpPages &m_pages;
        QWidget *m_entry;
        void (HelpPages::*m_click)();
    };

    PageContext &m_host;
    QWidget *m_pgAbout;
    QWidget *m_pgHelp;
    QDockWidget *m_nt3;
    QLabel *m_imgLogo;
    QLabel *m_linkLabel;
    OnePage m_aboutPage{*this, m_pgAbout, &HelpPages::pgAboutClick};
    OnePage m_helpPage{*this, m_pgHelp, &HelpPages::pgHelpClick};
};

} // namespace hx
