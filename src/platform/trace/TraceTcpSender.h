#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class QThread;

// Sends trace lines to a listener over TCP from a thread of its own, so a
// slow or missing listener never holds up the program. Lines wait in a
// bounded queue (the oldest are dropped when it is full); a lost connection
// is tried again after a pause.
class TTraceTcpSender
{
public:
    static constexpr std::size_t MaxQueuedLines = 10000;

    TTraceTcpSender(const QString& aHost, uint16_t aPort);
    ~TTraceTcpSender();
    TTraceTcpSender(const TTraceTcpSender&) = delete;
    TTraceTcpSender& operator=(const TTraceTcpSender&) = delete;

    void Post(const QByteArray& aLine);
    // Waits until every posted line is written or aTimeoutMs passed; true
    // when nothing is left.
    bool Flush(int aTimeoutMs);

    QString Host() const { return FHost; }
    uint16_t Port() const { return FPort; }

private:
    void Run();

    QString FHost;
    uint16_t FPort;
    std::mutex FLock;
    std::condition_variable FWake;
    std::condition_variable FDrained;
    std::deque<QByteArray> FQueue;
    std::size_t FInFlight = 0;
    bool FStop = false;
    std::atomic<bool> FConnected{false};
    std::unique_ptr<QThread> FThread;
};
