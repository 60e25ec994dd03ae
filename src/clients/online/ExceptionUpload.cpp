#include "clients/online/ExceptionUpload.h"

#include "clients/online/ServerCommClass.h"
#include "clients/online/ZARQRegLib_Intf.h"
#include "foundation/types/Exceptions.h"
#include "platform/crash/BugReportSender.h"

bool UploadExceptionToService(const TZARQExceptionInfo& aInfo, QString& aErrorMsg)
{
    aErrorMsg.clear();
    ZARQRegLib::TZARQExceptionInfo record;
    record.Header = aInfo.Header;
    record.EventDateTime = aInfo.EventDateTime;
    record.ExeDateTime = aInfo.ExeDateTime;
    record.ExeName = aInfo.ExeName;
    record.UserName = aInfo.UserName;
    record.MachineName = aInfo.MachineName;
    record.Details = aInfo.Details;
    // A picture the user did not send travels absent.
    if (!aInfo.ScreenShot.isEmpty())
        record.ScreenShot = aInfo.ScreenShot;
    try {
        TMWServerComm comm;
        const auto service = ZARQRegLib::CoZARQExceptionsSvc::Create(&comm.ROMessage(), &comm.ROChannel());
        QString error;
        const bool ok = service->UploadException(record, error);
        if (ok && error.isEmpty())
            return true;
        aErrorMsg = error.isEmpty() ? QStringLiteral("The exceptions service refused the report") : error;
    } catch (const std::exception& e) {
        aErrorMsg = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
    return false;
}
