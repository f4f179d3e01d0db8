// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of the window's settings share: a simulator folder with one aircraft, and a settings
// file made anew for each test function that every window of that function uses.
#include "support/TestFleet.h"

#include "gui/shell/SettingsStore.h"

#include <QMap>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace hx::test {

// A simulator folder with one aircraft, named in the directory box so that the registry is not read.
class Simulator
{
public:
    Simulator()
        : m_fleet({{QStringLiteral("sim/aircraft/Cub/aircraft.cfg"),
                    crlf({"[fltsim.0]", "ui_type=Piper Cub", "ui_variation=Red", "ui_manufacturer=Piper"})}})
    {}
    QString folder() const { return m_fleet.path(QStringLiteral("sim")); }

private:
    TestFleet m_fleet;
};

// A test class whose windows share one settings file; useSharedSettings() in its init() makes it anew.
class SharedSettingsTest : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> m_settingsDir;

    void useSharedSettings()
    {
        m_settingsDir = std::make_unique<QTemporaryDir>();
        SettingsStore::setFileForTests(settingsFile());
    }
    QString settingsFile() const { return m_settingsDir->filePath(QStringLiteral("settings.ini")); }
    void store(const QMap<QString, QVariant> &values)
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.beginGroup(settingsKeys::group);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QVariant stored(const QString &key) const
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        return settings.value(settingsKeys::group + QLatin1Char('/') + key);
    }
};

} // namespace hx::test
