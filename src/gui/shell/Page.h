// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QDockWidget;
class QWidget;

namespace hx {

// A page of the navigation pane as the main window sees it: its entry in the pane, the tool panel it
// shows, what a click on its header does and whether the user may leave it. The window keeps a list of
// them; everything else a page does stays in its own folder and talks to the window through PageContext.
class Page
{
public:
    // The page's entry in the navigation pane: its header's click enters the page.
    virtual QWidget *navigationEntry() const = 0;
    // The tool panel the page shows on the right.
    virtual QDockWidget *panel() const = 0;
    // A click on the page's header, also when the page is already current.
    virtual void enter() = 0;
    // The leave-page check of a page that can hold unsaved changes: false keeps the user on it.
    virtual bool mayLeave() { return true; }

protected:
    ~Page() = default;
};

} // namespace hx
