// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>

// Another program holding a simulator's writer lock (hx-hold-lock), for the tests of a second writer.
namespace hx::test {

class LockHolder
{
public:
    // Starts the program and waits until it holds the lock; false (the reason in why()) when it does not.
    bool start(const QString &simulatorFolder);
    qint64 processId() const { return m_process.processId(); }
    // The name the lock file gives for the program.
    static QString programName() { return QStringLiteral("hx-hold-lock"); }
    // Lets the lock go as a writer does when it has finished, and waits for the program to end.
    void release();
    // Ends the program outright while it holds the lock, as a crash or the task manager would.
    void kill();
    const QString &why() const { return m_why; }

    // Releases the lock when it is still held.
    ~LockHolder();

private:
    QProcess m_process;
    QString m_why;
};

} // namespace hx::test
