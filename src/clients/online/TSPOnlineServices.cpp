#include "clients/online/TSPOnlineServices.h"

#include "clients/online/ServerCommClass.h"
#include "clients/online/ZARQRegLib_Intf.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace {
QString FailureText(const std::exception& aError)
{
    return QStringLiteral("%1 [%2]").arg(ExceptionMessage(aError), ExceptionClassName(aError));
}
} // namespace

bool TOnlineTSPHistorySource::GetTSPRateList(TDateTime aStartDate, std::vector<TSPHistoricalInfo>& aRates,
                                             QString& aError)
{
    aRates.clear();
    aError.clear();
    TMWServerComm comm;
    const auto service = ZARQRegLib::CoTSPHistory::Create(&comm.ROMessage(), &comm.ROChannel());
    ZARQRegLib::TTSPHistoricalInfoArray months;
    QString error;
    const bool ok = service->GetTSPRateList(aStartDate, months, error);
    if (!ok || !error.isEmpty()) {
        aError = error.isEmpty() ? QStringLiteral("The TSP history service reported a failure without a reason.") : error;
        return false;
    }
    // An empty answer would wipe a good history.
    if (months.Count() == 0) {
        aError = QStringLiteral("The TSP history service sent no months.");
        return false;
    }
    for (int i = 0; i < months.Count(); ++i) {
        const ZARQRegLib::TSPHistoricalInfo* m = months.Items(i);
        if (!m) {
            aError = QStringLiteral("Month %1 of the TSP history is missing.").arg(i + 1);
            return false;
        }
        TSPHistoricalInfo r;
        r.TSPRATE_ID = m->TSPRATE_ID;
        r.RateDate = std::floor(m->RateDate);
        r.GRate = m->GRate;
        r.FRate = m->FRate;
        r.CRate = m->CRate;
        r.SRate = m->SRate;
        r.IRate = m->IRate;
        r.HasSRate = m->HasSRate;
        r.HasIRate = m->HasIRate;
        aRates.push_back(r);
    }
    return true;
}

bool TTSPAnnuityInterestRateUpdater::RatePlausible(TDateTime aDate, double aRate, QString& aError)
{
    if (!std::isfinite(aRate) || aRate <= 0 || aRate >= 25) {
        aError = QStringLiteral("The annuity rate service sent a rate of %1 %, which cannot be right.").arg(aRate);
        return false;
    }
    if (!std::isfinite(aDate) || aDate < DateTime::EncodeDate(1990, 1, 1) || std::floor(aDate) > Clock::Today()) {
        aError = QStringLiteral("The annuity rate service sent a rate without a plausible date.");
        return false;
    }
    return true;
}

void TTSPAnnuityInterestRateUpdater::UpdateAnnuityRate(TDateTime& aDate, double& aRate, bool& aSuccess,
                                                       QString& aErrorMsg)
{
    aDate = 0;
    aRate = 0;
    aSuccess = false;
    aErrorMsg.clear();
    try {
        TMWServerComm comm;
        const auto service = ZARQRegLib::CoTSPAnnuityInterestSvc::Create(&comm.ROMessage(), &comm.ROChannel());
        ZARQRegLib::TTSPAnnuityInterestRate rate;
        QString warning, error;
        const bool ok = service->GetCurrentRate(rate, warning, error);
        if (!ok || !error.isEmpty()) {
            aErrorMsg = error.isEmpty() ? QStringLiteral("The annuity rate service reported a failure without a reason.")
                                        : error;
            return;
        }
        if (!RatePlausible(rate.RateDate, rate.ROR, aErrorMsg))
            return;
        aDate = rate.RateDate;
        aRate = rate.ROR;
        aSuccess = true;
    } catch (const std::exception& e) {
        aErrorMsg = FailureText(e);
    }
}

QThread* TTSPAnnuityInterestRateUpdater::Start(TTSPAnnuityInterestRateConfig& aSetup)
{
    QThread* thread = QThread::create([&aSetup] {
        TDateTime date = 0;
        double rate = 0;
        bool success = false;
        QString error;
        UpdateAnnuityRate(date, rate, success, error);
        // After a failure nothing changes, so the next start asks again.
        if (!success || !QCoreApplication::instance())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&aSetup, date, rate] {
                aSetup.LastAutoUpdteChecked = Clock::Now();
                aSetup.DataType = tartAutomatic;
                aSetup.AnnuityRateDate = date;
                aSetup.AnnuityRate = rate;
            },
            Qt::BlockingQueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

QThread* TTSPAnnuityInterestRateUpdater::StartIfDue(TTSPAnnuityInterestRateConfig& aSetup)
{
    const TOnlineServiceTarget target = OnlineServiceTargetCopy();
    if (!aSetup.AutoCheckForUpdate() || (target.TargetURL.isEmpty() && !target.UseTCPIP))
        return nullptr;
    return Start(aSetup);
}
