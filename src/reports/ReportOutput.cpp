#include "reports/ReportOutput.h"

namespace ReportOutput {

QString CancelDialogCaption(const TZARQReportOutputOptions& aOptions)
{
    if (aOptions == TZARQReportOutputOptions{trooPrinter})
        return QStringLiteral("Printing");
    if (aOptions == TZARQReportOutputOptions{trooPreview})
        return QStringLiteral("Generating Preview");
    return QStringLiteral("Generating Report");
}

QString PassStatus(int aPass, int aPage, int aPageCount, TReportPageState aState)
{
    const QString state = aState == TReportPageState::Calculating ? QStringLiteral("...Calculating")
                          : aState == TReportPageState::Complete  ? QStringLiteral("...Complete")
                                                                  : QString();
    // The generator may take more passes while the contents settle; the
    // user sees the two that matter.
    if (aPass <= 1 || aPageCount <= 0)
        return QStringLiteral("Pass 1 of 2: Page %1%2").arg(aPage).arg(state);
    return QStringLiteral("Pass 2 of 2: %1 of %2%3").arg(aPage).arg(aPageCount).arg(state);
}

} // namespace ReportOutput
