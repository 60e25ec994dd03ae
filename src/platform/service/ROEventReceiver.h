#pragma once

// Polls the server for the events it holds for one client and hands each
// one, on the thread that owns the receiver, to the invoker registered for
// its sink. The polling runs on a worker thread of its own, so a slow or
// absent server never stalls the windows; a failed poll is traced and the
// next one tries again.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class TROTransportChannel;
class TROBinMessage;
class TRODeserializer;

class TROEventReceiver : public QObject
{
    Q_OBJECT
public:
    // Reads one event's values and acts on them.
    using TInvoker = std::function<void(const QString& aEventName, TRODeserializer& aValues)>;

    // aChannel must outlive the receiver; the message lends its client id.
    TROEventReceiver(TROTransportChannel& aChannel, const TROBinMessage& aMessage, QString aServiceName, QObject* aParent = nullptr);
    ~TROEventReceiver() override;

    int Interval() const { return FInterval; }
    void SetInterval(int aMs) { FInterval = aMs; }
    void RegisterEventHandler(const QString& aSinkName, TInvoker aInvoker);
    void Activate();
    void Deactivate();
    bool Active() const { return FWorker.joinable(); }

    // The poll request of a client, and the answer a server builds from its
    // queued events (each: sink, event name, the event's values).
    static QByteArray PollRequest(const QUuid& aClientID, const QString& aServiceName);
    struct TEvent
    {
        QString SinkName;
        QString EventName;
        QByteArray Values;
    };
    static QByteArray EventListBody(const QList<TEvent>& aEvents);
    static QList<TEvent> ReadEventList(const QByteArray& aMessage);

private:
    void Run();
    void Deliver(const QList<TEvent>& aEvents);

    TROTransportChannel& FChannel;
    QUuid FClientID;
    QString FServiceName;
    int FInterval = 5000;
    std::map<QString, TInvoker> FInvokers;
    std::thread FWorker;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStop = false;
};
