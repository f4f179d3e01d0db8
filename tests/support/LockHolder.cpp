// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/LockHolder.h"

namespace hx::test {

// Runs hx-hold-lock as a child process and steers it through its pipes. A start succeeds once the
// child prints "held"; closing its standard input then ends its read loop and frees the lock,
// while a kill skips that orderly end.
bool LockHolder::start(const QString &simulatorFolder)
{
    m_process.start(QStringLiteral(HX_HOLD_LOCK_PATH), {simulatorFolder});
    if (!m_process.waitForStarted(30000)) {
        m_why = QStringLiteral("hx-hold-lock did not start: ") + m_process.errorString();
        return false;
    }
    // Output may arrive in pieces, so this waits for a whole line; each wait has its own 30
    // seconds.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(30000)) {
            m_why = QStringLiteral("hx-hold-lock never held the lock: ") +
                    QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
    }
    if (m_process.readLine().trimmed() != "held") {
        m_why = QStringLiteral("hx-hold-lock said something unexpected");
        return false;
    }
    return true;
}

void LockHolder::release()
{
    // Makes the destructor harmless after an earlier release() or kill().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(30000))
        kill();
}

void LockHolder::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(30000);
}

LockHolder::~LockHolder()
{
    release();
}

} // namespace hx::test
