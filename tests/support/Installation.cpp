// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Installation.h"

#include "platform/SimulatorRegistry.h"

namespace hx::test {

// Writes the given files below one folder of a temporary fleet, then installs a registration
// reader that answers for the installation until the destructor swaps in an empty answer. The
// path, read, exists, add and digest calls put that same folder in front of their argument and
// pass the work on to the fleet or to treeDigest().
Installation::Installation(const QList<FixtureFile> &files, Registered registered, const QString &folder)
    : m_folder(folder)
{
    for (const FixtureFile &file : files)
        m_fleet.add(m_folder + QLatin1Char('/') + file.path, file.content);
    SimulatorRegistration registration;
    if (registered == Registered::This) {
        registration.keyFound = true;
        registration.exePath = QStringLiteral("C:\\FS9\\");
        registration.localFolder = simulatorFolder();
    }
    // The reader captures the registration by value, so it does not refer back to this object's
    // members.
    setRegistrationReader([registration] { return registration; });
}

Installation::~Installation()
{
    setRegistrationReader([] { return SimulatorRegistration{}; });
}

QString Installation::path(const QString &relative) const
{
    return m_fleet.path(m_folder + QLatin1Char('/') + relative);
}

QByteArray Installation::read(const QString &relative) const
{
    return m_fleet.read(m_folder + QLatin1Char('/') + relative);
}

bool Installation::exists(const QString &relative) const
{
    return m_fleet.exists(m_folder + QLatin1Char('/') + relative);
}

void Installation::add(const QString &relative, const QByteArray &content)
{
    m_fleet.add(m_folder + QLatin1Char('/') + relative, content);
}

QByteArray Installation::digest(const QString &relative) const
{
    return treeDigest(path(relative));
}

} // namespace hx::test
