// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

namespace hx {

// Where the simulator registered itself: the first of its keys 9.0, 8.0, 7.0 under HKEY_LOCAL_MACHINE
// that exists decides, even when its "EXE Path" value is empty or absent.
struct SimulatorRegistration
{
    bool keyFound = false;
    QString exePath;     // the "EXE Path" value as registered (empty when absent)
    QString localFolder; // that folder as a local path ('/' separators, no trailing one except at a drive's
                         // root on Windows), empty when there is none
    QString lookedIn;    // where the lookup looked, as the user is told ("the registry of the Wine prefix
                         // /home/ann/.wine"); empty when a test seam answered
};

// Where the simulator is registered: what a test set with setRegistrationReader(), else what this
// system registered (readSystemRegistration()).
SimulatorRegistration readSimulatorRegistration();

// On Windows: the 32-bit registry view (the simulator is a 32-bit program). Elsewhere: the Wine prefix
// named by WINEPREFIX, else ~/.wine.
SimulatorRegistration readSystemRegistration();

// Test seam: makes readSimulatorRegistration() answer with `reader` on every platform, so that a test
// never depends on the registry or the Wine prefix of the machine it runs on. An empty function gives
// the system's answer again.
using RegistrationReader = std::function<SimulatorRegistration()>;
void setRegistrationReader(RegistrationReader reader);

// The same lookup in a given Wine prefix (its system.reg); available on every platform.
SimulatorRegistration readWineSimulatorRegistration(const QString &prefix);

} // namespace hx
