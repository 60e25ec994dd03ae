#pragma once

// Where the client of the online services connects: one process-wide set of
// values, so a change made through any window is seen by every other.

#include <QString>

#include <mutex>

struct TOnlineServiceTarget
{
    // The web address of the services; empty until one is chosen.
    QString TargetURL;
    // A direct TCP/IP connection instead of the web address.
    bool UseTCPIP = false;
    QString TCPIPAddress = QStringLiteral("127.0.0.1");
    int TCPIPPort = 8090;
};

inline TOnlineServiceTarget& OnlineServiceTarget()
{
    static TOnlineServiceTarget target;
    return target;
}

// The lock under which the values are read and written once worker threads
// (the bug-report sender, the rate updaters) may read them.
inline std::mutex& OnlineServiceTargetLock()
{
    static std::mutex lock;
    return lock;
}

// A copy taken under the lock: what a connection is built from.
inline TOnlineServiceTarget OnlineServiceTargetCopy()
{
    std::lock_guard<std::mutex> lock(OnlineServiceTargetLock());
    return OnlineServiceTarget();
}

inline void SetOnlineServiceTarget(const TOnlineServiceTarget& aValue)
{
    std::lock_guard<std::mutex> lock(OnlineServiceTargetLock());
    OnlineServiceTarget() = aValue;
}
