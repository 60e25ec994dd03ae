#include "ui/report/ReportPrinter.h"

#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

void PrintPages(int aPageCount, const std::function<TArchivePage(int)>& aPage, QPrinter& aPrinter, int aFromPage,
                int aToPage, const std::function<void(int)>& aProgress)
{
    const int first = std::max(1, aFromPage);
    const int last = aToPage > 0 ? std::min(aToPage, aPageCount) : aPageCount;
    if (first > last)
        return;
    auto layoutOf = [](const TArchivePage& aPage) {
        return QPageLayout(QPageSize(aPage.PaperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF());
    };
    aPrinter.setFullPage(true);
    TArchivePage page = aPage(first - 1);
    aPrinter.setPageLayout(layoutOf(page));
    QPainter painter;
    if (!painter.begin(&aPrinter))
        throw EReportError(QStringLiteral("The printer \"%1\" cannot be opened").arg(aPrinter.printerName()));
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            page = aPage(p - 1);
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

} // namespace

void PrintArchive(const TPageArchive& aArchive, QPrinter& aPrinter, int aFromPage, int aToPage,
                  const std::function<void(int)>& aProgress)
{
    PrintPages(aArchive.PageCount(), [&aArchive](int i) { return aArchive.Pages.at(i); }, aPrinter, aFromPage, aToPage,
               aProgress);
}

void PrintArchive(const TArchiveStream& aArchive, QPrinter& aPrinter, int aFromPage, int aToPage,
                  const std::function<void(int)>& aProgress)
{
    PrintPages(aArchive.PageCount(), [&aArchive](int i) { return aArchive.Page(i); }, aPrinter, aFromPage, aToPage,
               aProgress);
}

// ---------------------------------------------------------------- printers and papers

QPageSize KeyedPaperSize(QPageSize::PageSizeId aID)
{
    return QPageSize(QPageSize::definitionSize(aID), QPageSize::definitionUnits(aID), QPageSize::key(aID));
}

TPrinterCatalogue TPrinterCatalogue::Installed()
{
    TPrinterCatalogue c;
    c.PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    c.DefaultPrinterName = [] { return QPrinterInfo::defaultPrinterName(); };
    c.PaperSizes = [](const QString& aPrinter) {
        QList<QPageSize> sizes = QPrinterInfo::printerInfo(aPrinter).supportedPageSizes();
        if (sizes.isEmpty())
            for (QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid,
                                             QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5})
                sizes.append(KeyedPaperSize(id));
        return sizes;
    };
    c.CurrentPaper = [](const QString& aPrinter) {
        const QPageSize size = QPrinterInfo::printerInfo(aPrinter).defaultPageSize();
        return size.isValid() ? size : QPageSize(QPageSize::Letter);
    };
    c.DefaultPageLayout = [] { return QPrinter().pageLayout(); };
    return c;
}

TPrinterSnapshot::TPrinterSnapshot(const TPrinterCatalogue& aCatalogue) : FCatalogue(aCatalogue)
{
}

const QStringList& TPrinterSnapshot::PrinterNames() const
{
    if (!FPrinterNames)
        FPrinterNames = FCatalogue.PrinterNames ? FCatalogue.PrinterNames() : QStringList();
    return *FPrinterNames;
}

QString TPrinterSnapshot::DefaultPrinter() const
{
    const QStringList& names = PrinterNames();
    if (!FDefaultPrinterName)
        FDefaultPrinterName = FCatalogue.DefaultPrinterName ? FCatalogue.DefaultPrinterName() : QString();
    if (!FDefaultPrinterName->isEmpty() && names.contains(*FDefaultPrinterName))
        return *FDefaultPrinterName;
    return names.isEmpty() ? QString() : names.first();
}

QString TPrinterSnapshot::ValidPrinterName(const QString& aName) const
{
    return !aName.isEmpty() && PrinterNames().contains(aName) ? aName : DefaultPrinter();
}

const QList<QPageSize>& TPrinterSnapshot::PaperSizes(const QString& aPrinter) const
{
    auto known = FPaperSizes.constFind(aPrinter);
    if (known == FPaperSizes.constEnd())
        known = FPaperSizes.insert(aPrinter, FCatalogue.PaperSizes ? FCatalogue.PaperSizes(aPrinter) : QList<QPageSize>());
    return *known;
}

QStringList TPrinterSnapshot::PaperNames(const QString& aPrinter) const
{
    QStringList names;
    for (const QPageSize& s : PaperSizes(aPrinter))
        if (!names.contains(s.name()))
            names.append(s.name());
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<QPageSize> TPrinterSnapshot::PaperSize(const QString& aPrinter, const QString& aPaper) const
{
    for (const QPageSize& s : PaperSizes(aPrinter))
        if (s.name().compare(aPaper, Qt::CaseInsensitive) == 0)
            return s;
    return std::nullopt;
}

QPageSize TPrinterSnapshot::CurrentPaper(const QString& aPrinter) const
{
    auto known = FCurrentPapers.constFind(aPrinter);
    if (known == FCurrentPapers.constEnd())
        known = FCurrentPapers.insert(aPrinter, FCatalogue.CurrentPaper ? FCatalogue.CurrentPaper(aPrinter)
                                                                        : QPageSize(QPageSize::Letter));
    return *known;
}

QString TPrinterSnapshot::ValidPaperName(const QString& aPrinter, const QString& aPaper) const
{
    if (const std::optional<QPageSize> s = PaperSize(aPrinter, aPaper))
        return s->name();
    return CurrentPaper(aPrinter).name();
}

QPageLayout TPrinterSnapshot::DefaultPageLayout() const
{
    if (!FDefaultPageLayout)
        FDefaultPageLayout = FCatalogue.DefaultPageLayout
                                 ? FCatalogue.DefaultPageLayout()
                                 : QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    return *FDefaultPageLayout;
}

// ---------------------------------------------------------------- device settings

QByteArray PrinterDeviceSettings(const QPrinter& aPrinter)
{
    const QPageLayout layout = aPrinter.pageLayout();
    const QPageSize size = layout.pageSize();
    const QSizeF points = size.size(QPageSize::Point);
    QByteArray text;
    auto put = [&text](const char* aKey, const QString& aValue) {
        text += aKey;
        text += '=';
        text += aValue.toUtf8();
        text += '\n';
    };
    put("PageSize", QString::number(int(size.id())));
    put("PageSizePoints", QStringLiteral("%1,%2").arg(points.width()).arg(points.height()));
    put("Orientation", QString::number(layout.orientation() == QPageLayout::Landscape ? 1 : 0));
    put("Duplex", QString::number(int(aPrinter.duplex())));
    put("ColorMode", QString::number(int(aPrinter.colorMode())));
    put("PaperSource", QString::number(int(aPrinter.paperSource())));
    put("Collate", QString::number(aPrinter.collateCopies() ? 1 : 0));
    return text;
}

void LoadPrinterDeviceSettings(QPrinter& aPrinter, const QByteArray& aSettings)
{
    std::optional<QPageSize> size;
    for (const QByteArray& line : aSettings.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (key == "PageSize" && ok && n >= 0 && n < int(QPageSize::LastPageSize) && n != int(QPageSize::Custom))
            size = QPageSize(QPageSize::PageSizeId(n));
        else if (key == "PageSizePoints" && !size) {
            const QStringList wh = value.split(QLatin1Char(','));
            bool okW = false;
            bool okH = false;
            const double w = wh.value(0).toDouble(&okW);
            const double h = wh.value(1).toDouble(&okH);
            if (okW && okH && w >= 36 && h >= 36 && w <= 14400 && h <= 14400)
                size = QPageSize(QSizeF(w, h), QPageSize::Point);
        } else if (key == "Orientation" && ok && (n == 0 || n == 1))
            aPrinter.setPageOrientation(n == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        else if (key == "Duplex" && ok && n >= int(QPrinter::DuplexNone) && n <= int(QPrinter::DuplexShortSide))
            aPrinter.setDuplex(QPrinter::DuplexMode(n));
        else if (key == "ColorMode" && ok && (n == int(QPrinter::GrayScale) || n == int(QPrinter::Color)))
            aPrinter.setColorMode(QPrinter::ColorMode(n));
        else if (key == "PaperSource" && ok && n >= 0 && n <= int(QPrinter::LastPaperSource))
            aPrinter.setPaperSource(QPrinter::PaperSource(n));
        else if (key == "Collate" && ok && (n == 0 || n == 1))
            aPrinter.setCollateCopies(n == 1);
    }
    if (size && size->isValid())
        aPrinter.setPageSize(*size);
}

std::unique_ptr<QPrinter> CreatePrinterSettings(const QString& aPrinterName, const QByteArray& aDeviceSettings,
                                                QPageLayout::Orientation aOrientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!aDeviceSettings.isEmpty()) {
        if (!aPrinterName.isEmpty())
            printer->setPrinterName(aPrinterName);
        LoadPrinterDeviceSettings(*printer, aDeviceSettings);
    } else
        printer->setPageOrientation(aOrientation);
    return printer;
}
