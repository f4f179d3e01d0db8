#pragma once

// The main window as the window tests drive it: started on a simulator folder, its pages clicked and
// aircraft picked in the shared list as the user does.
#include "gui/shell/DirectoryBox.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"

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

} // namespace hx::test
