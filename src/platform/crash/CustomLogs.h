#pragma once

// Small in-memory logs whose text goes with every bug report: a bounded list
// of diagnostic messages and the custom logs windows add. Each log says
// whether it has something to report and renders its text.

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

class TDiagnostic
{
public:
    static constexpr int DefaultMaxEntries = 200;
    void Add(const QString& aMsg);
    int MaxEntries() const;
    void SetMaxEntries(int aValue);
    QStringList Lines() const;
    bool IsEmpty() const;
    void Clear();

private:
    void Trim();
    mutable std::mutex FLock;
    QStringList FLog;
    int FMaxEntries = DefaultMaxEntries;
};

class TCustomLog
{
public:
    virtual ~TCustomLog() = default;
    virtual QString Log() const = 0;
    virtual bool HasLog() const = 0;
};

// Owns its logs; the diagnostics log is always the first.
class TCustomLogs
{
public:
    TCustomLogs();
    // The list takes over aLog and answers it.
    TCustomLog& Add(std::unique_ptr<TCustomLog> aLog);
    bool HasLog() const;
    // Every reporting log after a line break, in list order.
    QString Log() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomLog& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TCustomLog>> FItems;
};

class TDiagnosticsLog : public TCustomLog
{
public:
    QString Log() const override;
    bool HasLog() const override;
};

// The process-wide instances, created on first use.
TDiagnostic& Diagnostic();
// A window that keeps a log for bug reports adds its own TCustomLog here.
TCustomLogs& CustomLogs();
