#pragma once

// Where the client of the online services connects: one process-wide set of
// values, so a change made through any window is seen by every other.

#include <QString>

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
