// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

namespace hx {

// One writer at a time. While a Hangarix program changes the files of a simulator (its aircraft, gauges
// and backups) or the fleet profiles, it holds a lock file in the per-user folder (userFolder()); another
// Hangarix program that wants to change the same files waits a few seconds for it, then is refused with a
// FileError that names the program and the process holding it. Nothing is written into the simulator's
// folders for this, and the lock covers the programs of one user (the window and any console).
//
// The lock belongs to the process, not to one object: an operation that calls another (profile apply
// calling the moves, a repair calling the save) holds it once, from any of its threads, and gives it up
// when the outermost holder ends. A process that ends in any way, a crash or a kill included, stops
// holding it: the next writer takes over a lock whose process no longer runs, but never one whose process
// does, however long it has held it.
class WriterLock
{
    Q_DECLARE_TR_FUNCTIONS(WriterLock)

public:
    // The lock of the simulator in `simulatorFolder`, in any spelling of the folder (a link to it, on
    // Windows any letter case). Throws FileError when it cannot be had.
    static WriterLock ofSimulator(const QString &simulatorFolder);
    // The same, found from a path below the simulator folder by the folders' layout: the aircraft (or
    // removed-aircraft) folder itself, the folder of one aircraft in it, or a file in that folder (its
    // aircraft.cfg).
    static WriterLock ofFleetFolder(const QString &aircraftFolder);
    static WriterLock ofAircraft(const QString &aircraftFolder);
    static WriterLock ofAircraftFile(const QString &file);
    // The lock of the fleet profiles kept in `storeFile`: a lock file beside it.
    static WriterLock ofProfiles(const QString &storeFile);

    WriterLock(WriterLock &&other) noexcept;
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;
    WriterLock &operator=(WriterLock &&) = delete;

    // The lock file of the simulator in `simulatorFolder`.
    static QString lockFileOf(const QString &simulatorFolder);
    // How long a second writer waits before it is refused, in milliseconds.
    static constexpr int kWaitMilliseconds = 5000;
    // For tests: wait this long instead (kWaitMilliseconds again to undo).
    static void setWaitForTests(int milliseconds);

private:
    enum class Subject
    {
        Simulator,
        Profiles
    };
    WriterLock(const QString &lockFile, Subject subject);

    QString m_lockFile; // empty once moved from
};

} // namespace hx
