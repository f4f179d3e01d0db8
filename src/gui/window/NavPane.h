// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QList>

class QVBoxLayout;

namespace hx {

// A page header of the navigation pane. It is not checkable: which page is active is the pane's
// business, decided by the page's click handler after the leave-page check.
class NavHeader : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NavHeader(const QString &caption, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isSmall() const { return m_small; }
    void setSmall(bool small);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void followFont();

    bool m_active = false;
    bool m_small = false;
};

// The navigation pane: a column of page headers with the active page's own content right under its
// header. A click on a header only emits the header's clicked(), also for the active page, so that the
// page's handler runs every time (the fleet page rescans on every click).
class NavPane : public QFrame
{
    Q_OBJECT
public:
    explicit NavPane(QWidget *parent = nullptr);

    // Appends a page; the pane owns the page widget (named `name`) and its header ("<name>Header").
    QWidget *addPage(const QString &name, const QString &caption, const QString &hint = {});
    NavHeader *header(QWidget *page) const;
    QList<QWidget *> pages() const;

    QWidget *activePage() const { return m_active; }
    void setActivePage(QWidget *page);

    bool smallHeaders() const { return m_smallHeaders; }
    void setSmallHeaders(bool small);

Q_SIGNALS:
    // A click on the pane's own surface, not on a header or any other control.
    void surfaceClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Page
    {
        QWidget *widget;
        NavHeader *header;
    };
    QVBoxLayout *m_layout;
    QList<Page> m_pages;
    QWidget *m_active = nullptr;
    bool m_smallHeaders = false;
    bool m_pressOnSurface = false;
};

} // namespace hx
