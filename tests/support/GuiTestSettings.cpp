// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every test program of the window: each window keeps its settings in a file of its own,
// in a folder made anew for each run of the program, so that no layout saved by the user, by an earlier
// run or by another test's window comes back in a test. A test of the settings themselves names one
// file for its windows to share (SettingsStore::setFileForTests).
#include "gui/shell/SettingsStore.h"

#include <QTemporaryDir>

namespace {

const bool settingsIsolated = [] {
    static QTemporaryDir folder;
    hx::SettingsStore::setFreshFilesForTests(folder.path());
    return true;
}();

} // namespace
