#include "calculators/seventy_two_t/Seventy2RateService.h"

#include "calculators/seventy_two_t/Seventy2Rates.h"
#include "clients/online/ServerCommClass.h"
#include "clients/online/ZARQRegLib_Intf.h"

#include <QApplication>

bool DownloadSeventy2Rates(std::vector<T72Rate>& aRates, QString& aError)
{
    aRates.clear();
    aError.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore
    {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    try {
        TMWServerComm comm;
        const auto service = ZARQRegLib::CoSeventTDSvcs::Create(&comm.ROMessage(), &comm.ROChannel());
        ZARQRegLib::TSeventy2TRateArray rates;
        QString error;
        const bool ok = service->GetRateList(0, rates, error);
        if (!ok || !error.isEmpty()) {
            aError = error.isEmpty() ? QStringLiteral("The rate service reported a failure without a reason.") : error;
            return false;
        }
        for (int i = 0; i < rates.Count(); ++i)
            if (const ZARQRegLib::TSeventy2TRate* r = rates.Items(i))
                aRates.emplace_back(r->ROR, r->RateDate);
        return true;
    } catch (const std::exception& e) {
        aError = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
        return false;
    }
}
