#pragma once

#include "foundation/routines/TraceLog.h"

#include <QByteArray>
#include <memory>
#include <mutex>

class TRollingLogFile;
class TTraceTcpSender;

// The program's trace logger: each send becomes one JSON line
// {"time", "category", "color", "kind", "msg", "value" or "lines"}, written to
// the rolling log file and to the TCP listener when those parts of the
// destination are on. Secrets are masked before a line is built; with no part
// on, nothing is written anywhere.
class TTraceLogger final : public ITraceLogger
{
public:
    TTraceLogger();
    ~TTraceLogger() override;

    QString Category() const override;
    void SetCategory(const QString& aCategory) override;
    TTraceColor CategoryColor() const override;
    void SetCategoryColor(TTraceColor aColor) override;

    void Send(const QString& aMsg) override;
    void Send(const QString& aMsg, const QString& aValue) override;
    void Send(const QString& aMsg, const QStringList& aLines) override;
    void EnterMethod(const QString& aMethodName) override;

    TTraceDestination Destination() const override;
    void SetDestination(const TTraceDestination& aDestination) override;

    // Waits for the TCP listener to receive what was sent; true when all went.
    bool FlushNetwork(int aTimeoutMs);

private:
    void Write(const char* aKind, const QString& aMsg, const QString* aValue, const QStringList* aLines);

    mutable std::mutex FLock;
    QString FCategory;
    TTraceColor FColor = 0;
    TTraceDestination FDestination;
    std::unique_ptr<TRollingLogFile> FFile;
    std::unique_ptr<TTraceTcpSender> FNetwork;
};
