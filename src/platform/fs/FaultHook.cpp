// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/FaultHook.h"

#include "platform/fs/Internal.h"

#include <mutex>

namespace hx::fs {

namespace {

// Holds the one process-wide fault hook, which a mutex guards while it is copied or replaced.
std::mutex g_hookMutex;
FaultHook g_hook;

} // namespace

bool injectedFault(FaultPoint point, const QString &path)
{
    FaultHook hook;
    {
        // Only the copy is made under the lock: the hook then runs unlocked, so parallel callers
        // do not wait for one another and a hook may call setFaultHook() without deadlock.
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    return hook && hook(point, path);
}

QString injectedText()
{
    return QStringLiteral("the operation was made to fail (injected failure)");
}

void setFaultHook(FaultHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

std::optional<QString> injectedFailure(FaultPoint point, const QString &path)
{
    if (injectedFault(point, path))
        return injectedText();
    return std::nullopt;
}

} // namespace hx::fs
