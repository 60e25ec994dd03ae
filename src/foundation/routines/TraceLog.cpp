#include "foundation/routines/TraceLog.h"

namespace {

class TSilentTraceLogger final : public ITraceLogger
{
public:
    QString Category() const override { return FCategory; }
    void SetCategory(const QString& aCategory) override { FCategory = aCategory; }
    TTraceColor CategoryColor() const override { return FColor; }
    void SetCategoryColor(TTraceColor aColor) override { FColor = aColor; }
    void Send(const QString&) override {}
    void Send(const QString&, const QString&) override {}
    void Send(const QString&, const QStringList&) override {}
    void EnterMethod(const QString&) override {}
    TTraceDestination Destination() const override { return FDestination; }
    void SetDestination(const TTraceDestination& aDestination) override { FDestination = aDestination; }

private:
    QString FCategory;
    TTraceColor FColor = 0;
    TTraceDestination FDestination;
};

std::unique_ptr<ITraceLogger>& Installed()
{
    static std::unique_ptr<ITraceLogger> logger;
    return logger;
}

} // namespace

ITraceLogger& TraceLogger()
{
    static TSilentTraceLogger silent;
    auto& installed = Installed();
    return installed ? *installed : static_cast<ITraceLogger&>(silent);
}

std::unique_ptr<ITraceLogger> InstallTraceLogger(std::unique_ptr<ITraceLogger> aLogger)
{
    std::swap(Installed(), aLogger);
    return aLogger;
}
