// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as the window tests drive it: started on a simulator folder, its pages clicked and
// aircraft picked in the shared list as the user does.
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/PanelDocking.h"
#include "gui/shell/SetUpPage.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace hx::test {

// The window as the user first sees it, the directory box naming `simulatorFolder`.
template <typename Window = MainFrm> std::unique_ptr<Window> startWindow(const QString &simulatorFolder = {})
{
    auto window = std::make_unique<Window>();
    window->edFSDir->setText(simulatorFolder);
    window->FormCreate();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    QCoreApplication::processEvents();
    return window;
}

inline void clickPage(MainFrm &window, QWidget *page)
{
    QTest::mouseClick(window.np->header(page), Qt::LeftButton);
    QCoreApplication::processEvents(); // lets the dock layout follow the new pane width
}

// A click on the entry `row` of a category chooser (the Help and setup pages' lists).
inline void clickCategory(QListWidget *chooser, int row)
{
    QListWidgetItem *item = chooser->item(row);
    QVERIFY(item);
    const QRect rect = chooser->visualItemRect(item);
    QVERIFY2(chooser->viewport()->rect().contains(rect.center()), "category out of sight");
    QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, rect.center());
}

// Drags the right edge of a table's column `column` sideways by `by` pixels, as a user widens (or, with a
// negative `by`, narrows) the column.
inline void dragColumnEdge(QHeaderView *titles, int column, int by)
{
    const int edge = titles->sectionViewportPosition(column) + titles->sectionSize(column) - 1;
    const int y = titles->height() / 2;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(titles->viewport(), QPoint(edge + by * step / 4, y));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
}

// The font dialog's answer as the user gives it: the Font item of the setup page, confirmed.
inline void chooseFont(MainFrm &window, const QFont &font)
{
    setFontChooser([font](QWidget *, const QFont &) -> std::optional<QFont> { return font; });
    clickPage(window, window.pgSetUp);
    clickCategory(window.findChild<QListWidget *>(QStringLiteral("chsInst")), SetUpPage::kFontCategory);
    QCoreApplication::processEvents();
}

// The pane's width on a page that asks for `pageWidth`: more where this system's font needs more for
// the page captions.
inline int paneWidthFor(const MainFrm &window, int pageWidth)
{
    return qMax(pageWidth, window.np->minimumSizeHint().width());
}

// A click on the aircraft `text` in the list the parameter and restore pages share. An aircraft whose
// name another one shares is listed with its folder: "name — folder".
inline void pickAircraft(MainFrm &window, const QString &text)
{
    const QList<QListWidgetItem *> found = window.lstForce->findItems(text, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    window.lstForce->scrollToItem(found.first());
    QTest::mouseClick(window.lstForce->viewport(), Qt::LeftButton, {},
                      window.lstForce->visualItemRect(found.first()).center());
    QCoreApplication::processEvents(); // lets the panel lay out what the pick put in
}

// Whether the message panel stays put and its text takes no clicks: a drag by its grabber leaves it
// docked, and a click on a link in the message area does nothing. The message text is put back after.
inline bool messagePanelIgnoresMouse(MainFrm &window)
{
    auto *header = qobject_cast<PanelHeader *>(window.nt3->titleBarWidget());
    if (!header)
        return false;
    // As a docking drag goes: pressed on the grabber, the pointer then moves and lets go over the panel.
    QDockWidget *panel = window.nt3;
    const QPoint grip(PanelHeader::kGrabberWidth / 2, header->height() / 2);
    const QPoint start = header->mapToGlobal(grip);
    const QPoint away = start + QPoint(-window.width(), 40);
    QTest::mousePress(header, Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(panel, panel->mapFromGlobal(start + (away - start) * step / 4));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(away));
    QCoreApplication::processEvents();
    if (window.nt3->isFloating())
        return false;

    QLabel *label = window.LinkLabel;
    const QString text = label->text();
    label->setText(QStringLiteral("<a href=\"topic\">a link as long as this line</a>"));
    QCoreApplication::processEvents();
    QSignalSpy activated(label, &QLabel::linkActivated);
    const int margin = label->margin() + label->contentsMargins().left();
    QTest::mouseClick(label, Qt::LeftButton, {},
                      QPoint(margin + 8, margin + label->fontMetrics().height() / 2));
    label->setText(text);
    QCoreApplication::processEvents();
    return activated.isEmpty();
}

} // namespace hx::test
