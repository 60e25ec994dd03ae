#include "platform/crash/CustomLogs.h"

void TDiagnostic::Add(const QString& aMsg)
{
    std::lock_guard<std::mutex> lock(FLock);
    FLog.append(aMsg);
    Trim();
}

int TDiagnostic::MaxEntries() const
{
    std::lock_guard<std::mutex> lock(FLock);
    return FMaxEntries;
}

void TDiagnostic::SetMaxEntries(int aValue)
{
    std::lock_guard<std::mutex> lock(FLock);
    FMaxEntries = aValue < 0 ? 0 : aValue;
    Trim();
}

QStringList TDiagnostic::Lines() const
{
    std::lock_guard<std::mutex> lock(FLock);
    return FLog;
}

bool TDiagnostic::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(FLock);
    return FLog.isEmpty();
}

void TDiagnostic::Clear()
{
    std::lock_guard<std::mutex> lock(FLock);
    FLog.clear();
}

void TDiagnostic::Trim()
{
    while (FLog.size() > FMaxEntries)
        FLog.removeFirst();
}

TCustomLogs::TCustomLogs()
{
    FItems.push_back(std::make_unique<TDiagnosticsLog>());
}

TCustomLog& TCustomLogs::Add(std::unique_ptr<TCustomLog> aLog)
{
    FItems.push_back(std::move(aLog));
    return *FItems.back();
}

bool TCustomLogs::HasLog() const
{
    for (const auto& item : FItems)
        if (item->HasLog())
            return true;
    return false;
}

QString TCustomLogs::Log() const
{
    QString text;
    for (const auto& item : FItems)
        if (item->HasLog())
            text = QStringLiteral("%1\r\n%2").arg(text, item->Log());
    return text;
}

QString TDiagnosticsLog::Log() const
{
    return Diagnostic().Lines().join(QStringLiteral("\r\n"));
}

bool TDiagnosticsLog::HasLog() const
{
    return !Diagnostic().IsEmpty();
}

QString TPensionMVLog::Log() const
{
    return QStringLiteral("Pension Monthly Values Log\r\n    %1\r\n    %2\r\n    %3\r\n").arg(FStatus, FBandCount, FClmCount);
}

bool TPensionMVLog::HasLog() const
{
    return !FStatus.isEmpty() || !FClmCount.isEmpty() || !FBandCount.isEmpty();
}

void TPensionMVLog::SetStatus(const QString& aValue)
{
    FStatus = aValue;
}

void TPensionMVLog::SetClmCount(const QString& aValue)
{
    FClmCount = aValue;
}

void TPensionMVLog::SetBandCount(const QString& aValue)
{
    FBandCount = aValue;
}

void TOpenGLLog::Add(const QString& aVal)
{
    FLogList.append(aVal);
}

QString TOpenGLLog::Log() const
{
    return FLogList.join(QStringLiteral("\r\n"));
}

bool TOpenGLLog::HasLog() const
{
    return !FLogList.isEmpty();
}

TDiagnostic& Diagnostic()
{
    static TDiagnostic instance;
    return instance;
}

TCustomLogs& CustomLogs()
{
    static TCustomLogs instance;
    return instance;
}

TPensionMVLog& PensionMVLog()
{
    static TPensionMVLog* instance =
        static_cast<TPensionMVLog*>(&CustomLogs().Add(std::make_unique<TPensionMVLog>()));
    return *instance;
}

TOpenGLLog& OpenGLLog()
{
    static TOpenGLLog* instance = static_cast<TOpenGLLog*>(&CustomLogs().Add(std::make_unique<TOpenGLLog>()));
    return *instance;
}
