#include "platform/trace/TraceTcpSender.h"

#include <QTcpSocket>
#include <QThread>
#include <chrono>

namespace {
constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 2000;
constexpr auto RetryPause = std::chrono::seconds(2);
} // namespace

TTraceTcpSender::TTraceTcpSender(const QString& aHost, uint16_t aPort) : FHost(aHost), FPort(aPort)
{
    FThread.reset(QThread::create([this] { Run(); }));
    FThread->setObjectName(QStringLiteral("trace-tcp"));
    FThread->start();
}

TTraceTcpSender::~TTraceTcpSender()
{
    // A listener that is there gets what is left; a missing one holds up nothing.
    if (FConnected)
        Flush(500);
    {
        std::lock_guard lock(FLock);
        FStop = true;
    }
    FWake.notify_all();
    FThread->wait();
}

void TTraceTcpSender::Post(const QByteArray& aLine)
{
    {
        std::lock_guard lock(FLock);
        if (FQueue.size() >= MaxQueuedLines)
            FQueue.pop_front();
        FQueue.push_back(aLine + '\n');
    }
    FWake.notify_one();
}

bool TTraceTcpSender::Flush(int aTimeoutMs)
{
    std::unique_lock lock(FLock);
    return FDrained.wait_for(lock, std::chrono::milliseconds(aTimeoutMs),
                             [this] { return FQueue.empty() && FInFlight == 0; });
}

void TTraceTcpSender::Run()
{
    QTcpSocket socket;
    auto nextAttempt = std::chrono::steady_clock::now();
    for (;;) {
        QByteArray batch;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStop || !FQueue.empty(); });
            if (FStop)
                break;
            if (socket.state() != QAbstractSocket::ConnectedState &&
                std::chrono::steady_clock::now() < nextAttempt) {
                // Nobody listens yet: keep the lines and look again later.
                FWake.wait_until(lock, nextAttempt, [this] { return FStop; });
                continue;
            }
            if (socket.state() == QAbstractSocket::ConnectedState) {
                while (!FQueue.empty()) {
                    batch += FQueue.front();
                    FQueue.pop_front();
                    ++FInFlight;
                }
            }
        }
        if (socket.state() != QAbstractSocket::ConnectedState) {
            socket.abort();
            socket.connectToHost(FHost, FPort);
            if (!socket.waitForConnected(ConnectTimeoutMs)) {
                socket.abort();
                nextAttempt = std::chrono::steady_clock::now() + RetryPause;
            }
            FConnected = socket.state() == QAbstractSocket::ConnectedState;
            continue;
        }
        bool written = socket.write(batch) == batch.size();
        while (written && socket.bytesToWrite() > 0)
            written = socket.waitForBytesWritten(WriteTimeoutMs);
        if (!written) {
            socket.abort();
            FConnected = false;
            nextAttempt = std::chrono::steady_clock::now() + RetryPause;
        }
        {
            std::lock_guard lock(FLock);
            FInFlight = 0;
        }
        FDrained.notify_all();
    }
    if (socket.state() == QAbstractSocket::ConnectedState) {
        socket.flush();
        socket.waitForBytesWritten(WriteTimeoutMs);
        socket.disconnectFromHost();
    }
    FDrained.notify_all();
}
