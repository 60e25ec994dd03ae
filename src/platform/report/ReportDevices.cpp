#include "platform/report/ReportDevices.h"

#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

#include <cmath>

namespace ReportDevices {

namespace {

constexpr double DevUnits = ReportMeasure::UnitsPerInch;

QRectF DevRect(const QRectF& aInches)
{
    return QRectF(aInches.left() * DevUnits, aInches.top() * DevUnits, aInches.width() * DevUnits,
                  aInches.height() * DevUnits);
}

QPen DevPen(const TArchiveItem& aItem)
{
    if (aItem.PenWidth <= 0)
        return Qt::NoPen;
    QPen pen(aItem.PenColor);
    pen.setWidthF(aItem.PenWidth * DevUnits / 72.0);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPageSize DevPageSize(const QSizeF& aInches)
{
    return QPageSize(aInches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace

void PaintArchivePage(QPainter& aPainter, const TArchivePage& aPage, double aDotsPerInch)
{
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    aPainter.setRenderHint(QPainter::TextAntialiasing, true);
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    aPainter.scale(aDotsPerInch / DevUnits, aDotsPerInch / DevUnits);
    for (const TArchiveItem& item : aPage.Items) {
        const QRectF r = DevRect(item.Rect);
        switch (item.Kind) {
        case TArchiveItemKind::Text:
            aPainter.setFont(ReportMeasure::LayoutFont(item.Font));
            aPainter.setPen(item.Font.Color);
            aPainter.drawText(r, int(item.Alignment) | Qt::TextSingleLine |
                                     ((item.Alignment & Qt::AlignJustify) ? int(Qt::TextJustificationForced) : 0),
                              item.Text);
            break;
        case TArchiveItemKind::Line:
            aPainter.setPen(DevPen(item));
            aPainter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TArchiveItemKind::Rect:
        case TArchiveItemKind::RoundRect:
        case TArchiveItemKind::Ellipse:
            aPainter.setPen(DevPen(item));
            aPainter.setBrush(item.BrushColor.isValid() ? QBrush(item.BrushColor) : QBrush(Qt::NoBrush));
            if (item.Kind == TArchiveItemKind::Rect)
                aPainter.drawRect(r);
            else if (item.Kind == TArchiveItemKind::Ellipse)
                aPainter.drawEllipse(r);
            else
                aPainter.drawRoundedRect(r, 8, 8, Qt::RelativeSize);
            aPainter.setBrush(Qt::NoBrush);
            break;
        case TArchiveItemKind::Image:
            aPainter.drawImage(r, item.Image);
            break;
        case TArchiveItemKind::Picture:
            if (item.Picture) {
                const QRectF box = item.Picture->boundingRect();
                if (box.width() > 0 && box.height() > 0) {
                    aPainter.save();
                    aPainter.translate(r.topLeft());
                    // Replaying scales a picture from its resolution to the device's.
                    const QPaintDevice* device = aPainter.device();
                    const double fx = device && device->logicalDpiX() > 0
                                          ? double(item.Picture->logicalDpiX()) / device->logicalDpiX() : 1.0;
                    const double fy = device && device->logicalDpiY() > 0
                                          ? double(item.Picture->logicalDpiY()) / device->logicalDpiY() : 1.0;
                    aPainter.scale(r.width() / box.width() * fx, r.height() / box.height() * fy);
                    aPainter.translate(-box.topLeft());
                    aPainter.drawPicture(0, 0, *item.Picture);
                    aPainter.restore();
                }
            }
            break;
        case TArchiveItemKind::RichText: {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(ReportMeasure::LayoutFont(item.Font));
            doc.setHtml(item.Text);
            // Laid out at the layout scale, as it was measured.
            QImage scale(1, 1, QImage::Format_ARGB32);
            scale.setDotsPerMeterX(int(std::lround(DevUnits / 0.0254)));
            scale.setDotsPerMeterY(int(std::lround(DevUnits / 0.0254)));
            doc.documentLayout()->setPaintDevice(&scale);
            doc.setTextWidth(r.width());
            // A piece of a rich text that breaks across pages shows its own rows only.
            const double clipTop = item.ClipTop * DevUnits;
            aPainter.save();
            aPainter.translate(r.left(), r.top() - clipTop);
            const QRectF window(0, clipTop, r.width(), r.height());
            aPainter.setClipRect(window, Qt::IntersectClip);
            // Lines touching the window's edges belong to the pieces beside
            // it; a unit inside keeps them from printing twice.
            doc.drawContents(&aPainter, window.adjusted(0, 1, 0, -1));
            aPainter.restore();
            break;
        }
        }
    }
    aPainter.restore();
}

namespace {

void WritePdfPages(int aPageCount, const std::function<TArchivePage(int)>& aPage, QIODevice& aDevice,
                   const QString& aTitle, const std::function<void(int)>& aProgress)
{
    QPdfWriter writer(&aDevice);
    writer.setResolution(1200);
    writer.setTitle(aTitle);
    writer.setCreator(QStringLiteral("Zarq Planning Suite"));
    const auto layoutOf = [](const TArchivePage& aPage) {
        return QPageLayout(DevPageSize(aPage.PaperSize), QPageLayout::Portrait, QMarginsF());
    };
    // An empty archive still makes one blank letter page.
    TArchivePage page = aPageCount > 0 ? aPage(0) : TArchivePage();
    writer.setPageLayout(layoutOf(page));
    QPainter painter;
    if (!painter.begin(&writer))
        throw EReportError(QStringLiteral("The PDF file cannot be written"));
    for (int i = 0; i < aPageCount; ++i) {
        if (i > 0) {
            page = aPage(i);
            writer.setPageLayout(layoutOf(page));
            writer.newPage();
        }
        PaintArchivePage(painter, page, writer.resolution());
        if (aProgress)
            aProgress(i + 1);
    }
    painter.end();
}

} // namespace

void WritePdf(const TPageArchive& aArchive, QIODevice& aDevice, const QString& aTitle,
              const std::function<void(int)>& aProgress)
{
    WritePdfPages(aArchive.PageCount(), [&aArchive](int i) { return aArchive.Pages.at(i); }, aDevice, aTitle,
                  aProgress);
}

void WritePdf(const TArchiveStream& aArchive, QIODevice& aDevice, const QString& aTitle,
              const std::function<void(int)>& aProgress)
{
    // One page read back at a time: a file-backed archive never comes into memory whole.
    WritePdfPages(aArchive.PageCount(), [&aArchive](int i) { return aArchive.Page(i); }, aDevice, aTitle,
                  aProgress);
}

void WritePdfFile(const TPageArchive& aArchive, const QString& aFileName, const QString& aTitle)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EReportError(QStringLiteral("The PDF file \"%1\" cannot be written: %2").arg(aFileName, file.errorString()));
    WritePdf(aArchive, file, aTitle);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw EReportError(QStringLiteral("The PDF file \"%1\" cannot be written: %2").arg(aFileName, file.errorString()));
}

QImage RenderPage(const TArchivePage& aPage, double aDotsPerInch)
{
    const QSize size(int(std::lround(aPage.PaperSize.width() * aDotsPerInch)),
                     int(std::lround(aPage.PaperSize.height() * aDotsPerInch)));
    QImage image(size, QImage::Format_RGB32);
    const int dpm = int(std::lround(aDotsPerInch / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintArchivePage(painter, aPage, aDotsPerInch);
    painter.end();
    return image;
}

QImage RenderThumbnail(const TArchivePage& aPage, int aWidth)
{
    const double dpi = aPage.PaperSize.width() > 0 ? std::max(1, aWidth) / aPage.PaperSize.width() : 10;
    return RenderPage(aPage, dpi);
}

QStringList WritePngPages(const TPageArchive& aArchive, const QString& aFolder, const QString& aBaseName,
                          double aDotsPerInch)
{
    QStringList names;
    const QDir dir(aFolder);
    for (int i = 0; i < aArchive.Pages.size(); ++i) {
        const QString name = dir.filePath(QStringLiteral("%1-%2.png").arg(aBaseName).arg(i + 1));
        if (!RenderPage(aArchive.Pages.at(i), aDotsPerInch).save(name, "PNG"))
            throw EReportError(QStringLiteral("The picture file \"%1\" cannot be written").arg(name));
        names.append(name);
    }
    return names;
}

} // namespace ReportDevices
