#include "platform/trace/TraceLogger.h"

#include "foundation/routines/TraceMasking.h"
#include "platform/trace/RollingLogFile.h"
#include "platform/trace/TraceTcpSender.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TTraceLogger::TTraceLogger() = default;
TTraceLogger::~TTraceLogger() = default;

QString TTraceLogger::Category() const
{
    std::lock_guard lock(FLock);
    return FCategory;
}

void TTraceLogger::SetCategory(const QString& aCategory)
{
    std::lock_guard lock(FLock);
    FCategory = aCategory;
}

TTraceColor TTraceLogger::CategoryColor() const
{
    std::lock_guard lock(FLock);
    return FColor;
}

void TTraceLogger::SetCategoryColor(TTraceColor aColor)
{
    std::lock_guard lock(FLock);
    FColor = aColor;
}

TTraceDestination TTraceLogger::Destination() const
{
    std::lock_guard lock(FLock);
    return FDestination;
}

void TTraceLogger::SetDestination(const TTraceDestination& aDestination)
{
    std::lock_guard lock(FLock);
    FDestination = aDestination;
    FFile.reset();
    if (aDestination.LogFileActive && !aDestination.LogFileName.isEmpty())
        FFile = std::make_unique<TRollingLogFile>(aDestination.LogFileFolder, aDestination.LogFileName,
                                                  aDestination.LogFileMaxSizeKB, aDestination.LogFileMaxParts);
    const bool sameNetwork = FNetwork && aDestination.NetworkActive && FNetwork->Host() == aDestination.NetworkHost &&
                             FNetwork->Port() == aDestination.NetworkPort;
    if (!sameNetwork) {
        FNetwork.reset();
        if (aDestination.NetworkActive && !aDestination.NetworkHost.isEmpty() && aDestination.NetworkPort != 0)
            FNetwork = std::make_unique<TTraceTcpSender>(aDestination.NetworkHost, aDestination.NetworkPort);
    }
}

void TTraceLogger::Send(const QString& aMsg) { Write("message", aMsg, nullptr, nullptr); }

void TTraceLogger::Send(const QString& aMsg, const QString& aValue) { Write("value", aMsg, &aValue, nullptr); }

void TTraceLogger::Send(const QString& aMsg, const QStringList& aLines) { Write("lines", aMsg, nullptr, &aLines); }

void TTraceLogger::EnterMethod(const QString& aMethodName) { Write("enter", aMethodName, nullptr, nullptr); }

bool TTraceLogger::FlushNetwork(int aTimeoutMs)
{
    TTraceTcpSender* network = nullptr;
    {
        std::lock_guard lock(FLock);
        network = FNetwork.get();
    }
    return !network || network->Flush(aTimeoutMs);
}

void TTraceLogger::Write(const char* aKind, const QString& aMsg, const QString* aValue, const QStringList* aLines)
{
    std::lock_guard lock(FLock);
    if (!FFile && !FNetwork)
        return;
    QJsonObject record;
    record.insert(QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    record.insert(QStringLiteral("category"), FCategory);
    record.insert(QStringLiteral("color"), QStringLiteral("#%1").arg(FColor & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    record.insert(QStringLiteral("kind"), QString::fromLatin1(aKind));
    record.insert(QStringLiteral("msg"), TraceMasking::MaskSecrets(aMsg));
    if (aValue)
        record.insert(QStringLiteral("value"), TraceMasking::MaskValue(aMsg, *aValue));
    if (aLines)
        record.insert(QStringLiteral("lines"), QJsonArray::fromStringList(TraceMasking::MaskSecrets(*aLines)));
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact);
    if (FFile)
        FFile->WriteLine(line);
    if (FNetwork)
        FNetwork->Post(line);
}
