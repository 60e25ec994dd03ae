#include "ui/report/ReportPrinter.h"

#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <algorithm>

void PrintArchive(const TPageArchive& aArchive, QPrinter& aPrinter, int aFromPage, int aToPage,
                  const std::function<void(int)>& aProgress)
{
    const int first = std::max(1, aFromPage);
    const int last = aToPage > 0 ? std::min(aToPage, aArchive.PageCount()) : aArchive.PageCount();
    if (first > last)
        return;
    auto layoutOf = [](const TArchivePage& aPage) {
        return QPageLayout(QPageSize(aPage.PaperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF());
    };
    aPrinter.setFullPage(true);
    aPrinter.setPageLayout(layoutOf(aArchive.Pages.at(first - 1)));
    QPainter painter;
    if (!painter.begin(&aPrinter))
        throw EReportError(QStringLiteral("The printer \"%1\" cannot be opened").arg(aPrinter.printerName()));
    for (int p = first; p <= last; ++p) {
        const TArchivePage& page = aArchive.Pages.at(p - 1);
        if (p > first) {
            aPrinter.setPageLayout(layoutOf(page));
            aPrinter.newPage();
        }
        // The archive is drawn from the paper's corner, so the printer's own
        // margins do not move it.
        const QRectF paper = aPrinter.paperRect(QPrinter::DevicePixel);
        painter.save();
        painter.translate(-aPrinter.pageRect(QPrinter::DevicePixel).topLeft() + paper.topLeft());
        ReportDevices::PaintArchivePage(painter, page, aPrinter.resolution());
        painter.restore();
        if (aProgress)
            aProgress(p);
    }
    painter.end();
}
