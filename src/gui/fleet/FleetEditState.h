// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace hx {

// The remembered grid cell: what the status bar shows while the user moves through the aircraft and
// variation grids, and the text last written for that cell.
struct LastCellMemory
{
    int recordNumber = 0;
    QString fieldName;
    QString enteredText; // the cell's text when it was entered
    QString workingText; // the value last written for it, else the entered text
};

// State the fleet and variation grids share with the main window for the whole run.
struct FleetEditState
{
    // Edits in the active-aircraft and active-variation grids reach the files only while this is on. The
    // fleet scan turns it off while it runs and on when it completed; it starts off.
    bool writeBack = false;
    // A write-back handler runs: the table changes it makes itself are not the user's edits.
    bool busy = false;
    LastCellMemory lastCell;
};

// Sets the busy flag for one handler and clears it on every way out.
class WriteBackBusy
{
public:
    explicit WriteBackBusy(FleetEditState &state) : m_state(state) { m_state.busy = true; }
    ~WriteBackBusy() { m_state.busy = false; }
    WriteBackBusy(const WriteBackBusy &) = delete;
    WriteBackBusy &operator=(const WriteBackBusy &) = delete;

private:
    FleetEditState &m_state;
};

} // namespace hx
