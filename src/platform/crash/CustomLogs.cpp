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
