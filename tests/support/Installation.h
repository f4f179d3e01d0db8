// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/TestFleet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A simulator installation for a test: its files in a temporary folder, and what the machine says is
// registered while it lives (nothing, or this installation). Nothing is registered again afterwards, so
// a test never finds the real simulator of the machine it runs on.
namespace hx::test {

class Installation
{
public:
    enum class Registered
    {
        Nothing,
        This // as the simulator's setup registers it: "EXE Path" C:\FS9\, found here
    };

    // `files` relative to the simulator folder, which is `folder` inside the temporary one.
    explicit Installation(const QList<FixtureFile> &files, Registered registered = Registered::Nothing,
                          const QString &folder = QStringLiteral("fs"));
    ~Installation();
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    TestFleet &fleet() { return m_fleet; }
    const TestFleet &fleet() const { return m_fleet; }
    QString simulatorFolder() const { return m_fleet.path(m_folder); }

    // Below the simulator folder.
    QString path(const QString &relative) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;
    void add(const QString &relative, const QByteArray &content = {});
    QByteArray digest(const QString &relative) const;

private:
    TestFleet m_fleet;
    QString m_folder;
};

} // namespace hx::test
