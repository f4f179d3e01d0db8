// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QByteArray;
class QDockWidget;
class QLabel;
class QListWidget;
class QString;
class QWidget;

namespace hx {

class DirectoryBox;
struct FleetEditState;
struct FleetPaths;
class ParameterHelp;

// The message panel: the tool panel of the About, Help, setup and gauge pages, the logo over its text.
// The parameter pages borrow the text for their hover help; a page entry puts it back.
struct MessagePanel
{
    QDockWidget *panel = nullptr;
    QLabel *logo = nullptr;
    QLabel *text = nullptr;
};

// What a page's handlers need of the main window and of each other: the conventions every navigation
// page follows and the few controls pages share. The main window implements it; a page's own work
// lives with its subsystem and reaches the window and the other pages only through here.
class PageContext
{
public:
    virtual QWidget *mainWindow() = 0;
    virtual MessagePanel messagePanel() const = 0;
    // The directory box: the simulator folder the next scan looks in. Pages that show it borrow it.
    virtual DirectoryBox *simulatorFolderBox() const = 0;
    // The navigation pane, held disabled while a run must not be left.
    virtual QWidget *navigationPane() const = 0;
    // The fleet page's aircraft list, in the order the parameter and restore pages' list copies.
    virtual const QListWidget *fleetList() const = 0;
    // The leave-page check: true to go ahead, false to stay on the current page.
    virtual bool mayLeavePage() = 0;
    // Makes `page` the active page of the navigation pane.
    virtual void activatePage(QWidget *page) = 0;
    // Message area reset, then switchToPanel(panel).
    virtual void pageEntrySteps(QDockWidget *panel) = 0;
    // `panel` made the current tool panel, then the page switch. The parameter and restore pages use
    // this alone: they keep the message area where their own panel put it.
    virtual void switchToPanel(QDockWidget *panel) = 0;
    // A page's tool panel waits for an aircraft to be picked in the page's list: it says so in its
    // caption and is disabled until the page enables it.
    virtual void awaitPick(QDockWidget *panel) = 0;
    // Shows `widget` under the message area's text, until the next page entry hides it again.
    virtual void showUnderMessage(QWidget *widget) = 0;
    // Makes the navigation pane that wide; the tool panel takes the rest of the window.
    virtual void setNavWidth(int width) = 0;
    // Lets the splitter and the tool panel follow the navigation pane's current width.
    virtual void reseatSplitter() = 0;
    // The fleet scan: rebuilds the catalogue tables and the aircraft list from the disk.
    virtual void rescanFleet() = 0;
    // Opens the fleet page, read anew, on the variations view of the active aircraft in `folder`, with
    // the variation of the section header `section` selected when one is given; when the fleet holds no
    // such aircraft any more, the fleet page says so in the status bar.
    virtual void showVariationsOf(const QString &folder, const QByteArray &section) = 0;
    // The setup fall-back: empties the fleet tables and opens the setup page with the could-not-find text.
    virtual void setupFallBack() = 0;
    // The folders the last fleet scan used.
    virtual const FleetPaths &fleetPaths() const = 0;
    // The rows of the active (or the disabled) aircraft table in the order the fleet grid shows them.
    virtual QList<int> fleetGridOrder(bool active) const = 0;
    // The write-back switch, its busy flag and the last-cell memory.
    virtual FleetEditState &editState() = 0;
    // The status bar's one line of text.
    virtual void showStatus(const QString &text) = 0;
    // Clears the status bar when it still shows `text`: a note that is no longer true.
    virtual void withdrawStatus(const QString &text) = 0;
    // The hover-help switch: off at every page entry, on while a parameter page is built.
    virtual bool hoverHelp() const = 0;
    virtual void setHoverHelp(bool on) = 0;
    // The help of the parameter page built last, for the dial panels' hover help.
    virtual ParameterHelp &parameterHelp() = 0;

protected:
    ~PageContext() = default;
};

} // namespace hx
