#include "platform/service/ROEventReceiver.h"

#include "foundation/routines/TraceLog.h"
#include "platform/service/ROChannel.h"
#include "platform/service/ROMessage.h"

#include <QPointer>

TROEventReceiver::TROEventReceiver(TROTransportChannel& aChannel, const TROBinMessage& aMessage, QString aServiceName, QObject* aParent)
    : QObject(aParent), FChannel(aChannel), FClientID(aMessage.ClientID()), FServiceName(std::move(aServiceName))
{
}

TROEventReceiver::~TROEventReceiver() { Deactivate(); }

void TROEventReceiver::RegisterEventHandler(const QString& aSinkName, TInvoker aInvoker)
{
    FInvokers[aSinkName.toLower()] = std::move(aInvoker);
}

void TROEventReceiver::Activate()
{
    if (FWorker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStop = false;
    }
    FWorker = std::thread([this] { Run(); });
}

void TROEventReceiver::Deactivate()
{
    if (!FWorker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStop = true;
    }
    FWake.notify_all();
    FWorker.join();
}

QByteArray TROEventReceiver::PollRequest(const QUuid& aClientID, const QString& aServiceName)
{
    TROSerializer w;
    w.WriteAnsiString("Service", aServiceName);
    return TROBinMessage::Encode(TROMessageKind::EventPoll, aClientID, w.Bytes(), false);
}

QByteArray TROEventReceiver::EventListBody(const QList<TEvent>& aEvents)
{
    TROSerializer w;
    w.BeginArray("Events", static_cast<qint32>(aEvents.size()));
    for (const TEvent& e : aEvents) {
        w.WriteAnsiString("Sink", e.SinkName);
        w.WriteAnsiString("Event", e.EventName);
        w.WriteBinary("Values", e.Values);
    }
    return w.Bytes();
}

QList<TROEventReceiver::TEvent> TROEventReceiver::ReadEventList(const QByteArray& aMessage)
{
    QUuid id;
    QByteArray body;
    const TROMessageKind kind = TROBinMessage::Decode(aMessage, id, body);
    TRODeserializer r(body);
    if (kind == TROMessageKind::Fault) {
        const QString faultClass = r.ReadAnsiString("FaultClass");
        throw EROServerFault(faultClass, r.ReadAnsiString("Message"));
    }
    if (kind != TROMessageKind::EventList)
        throw EROMessageError(QStringLiteral("The server did not answer the event poll."));
    QList<TEvent> events;
    const qint32 count = r.BeginArray("Events");
    for (qint32 i = 0; i < count; ++i) {
        TEvent e;
        e.SinkName = r.ReadAnsiString("Sink");
        e.EventName = r.ReadAnsiString("Event");
        e.Values = r.ReadBinary("Values").value_or(QByteArray());
        events << e;
    }
    return events;
}

void TROEventReceiver::Run()
{
    const QByteArray request = PollRequest(FClientID, FServiceName);
    QPointer<TROEventReceiver> self(this);
    std::unique_lock<std::mutex> lock(FLock);
    while (!FStop) {
        FWake.wait_for(lock, std::chrono::milliseconds(FInterval), [this] { return FStop; });
        if (FStop)
            break;
        lock.unlock();
        try {
            QList<TEvent> events = ReadEventList(FChannel.Dispatch(request));
            if (!events.isEmpty())
                QMetaObject::invokeMethod(this, [self, events] {
                    if (self)
                        self->Deliver(events);
                }, Qt::QueuedConnection);
        } catch (const std::exception& e) {
            TraceLogger().Send(QStringLiteral("Event poll failed"), ExceptionMessage(e));
        }
        lock.lock();
    }
}

void TROEventReceiver::Deliver(const QList<TEvent>& aEvents)
{
    for (const TEvent& e : aEvents) {
        const auto it = FInvokers.find(e.SinkName.toLower());
        if (it == FInvokers.end())
            continue;
        try {
            TRODeserializer values(e.Values);
            it->second(e.EventName, values);
        } catch (const EROMessageError& error) {
            TraceLogger().Send(QStringLiteral("Event could not be read"), error.Message());
        }
    }
}
