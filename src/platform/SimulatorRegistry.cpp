// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SimulatorRegistry.h"

namespace hx {

namespace {

// The one reader that both functions below share, empty until a test sets it.
RegistrationReader &testReader()
{
    static RegistrationReader reader;
    return reader;
}

} // namespace

SimulatorRegistration readSimulatorRegistration()
{
    // An empty std::function tests false, so the system lookup answers.
    if (const RegistrationReader &reader = testReader())
        return reader();
    return readSystemRegistration();
}

void setRegistrationReader(RegistrationReader reader)
{
    testReader() = std::move(reader);
}

} // namespace hx
