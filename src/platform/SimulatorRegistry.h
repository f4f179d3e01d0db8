#pragma once

#include <QString>

namespace hx {

// Where the simulator registered itself: the first of its keys 9.0, 8.0, 7.0 under HKEY_LOCAL_MACHINE
// that exists decides, even when its "EXE Path" value is empty or absent.
struct SimulatorRegistration
{
    bool keyFound = false;
    QString exePath;     // the "EXE Path" value as registered (empty when absent)
    QString localFolder; // that folder as a local path ('/' separators, no trailing one except at a drive's
                         // root on Windows), empty when there is none
};

// On Windows: the 32-bit registry view (the simulator is a 32-bit program). Elsewhere: the Wine prefix
// named by WINEPREFIX, else ~/.wine.
SimulatorRegistration readSimulatorRegistration();

// The same lookup in a given Wine prefix (its system.reg); available on every platform.
SimulatorRegistration readWineSimulatorRegistration(const QString &prefix);

} // namespace hx
