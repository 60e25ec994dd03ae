#include "platform/report/ArchiveStream.h"

#include "platform/report/ReportGenerator.h"

#include <QDataStream>
#include <QDir>
#include <QPicture>
#include <QTemporaryFile>

namespace {

// Bumped whenever the page layout below changes; a file only lives for one run.
constexpr quint32 PageFormat = 1;

// An image is written once; later pages showing the same image
// refer to where it was written, so that it is read back as one image and
// a PDF holds it once, as it does from memory.
constexpr qint32 ImageRef = -2;

void WriteRawImage(QDataStream& aOut, const QImage& aImage)
{
    // Raw pixels: an image is written once and read back once per output,
    // and compressing it would cost more than the disk it saves.
    aOut << qint32(aImage.width()) << qint32(aImage.height()) << qint32(aImage.format());
    if (aImage.isNull())
        return;
    aOut << qint32(aImage.bytesPerLine()) << qint32(aImage.dotsPerMeterX()) << qint32(aImage.dotsPerMeterY());
    aOut.writeRawData(reinterpret_cast<const char*>(aImage.constBits()), int(aImage.sizeInBytes()));
}

QImage ReadRawImage(QDataStream& aIn, qint32 aWidth)
{
    qint32 height = 0, format = 0;
    aIn >> height >> format;
    if (aWidth <= 0 || height <= 0)
        return {};
    qint32 bytesPerLine = 0, dpmX = 0, dpmY = 0;
    aIn >> bytesPerLine >> dpmX >> dpmY;
    QImage image(aWidth, height, QImage::Format(format));
    if (image.isNull() || image.bytesPerLine() != bytesPerLine)
        throw EReportError(QStringLiteral("The report archive holds a damaged picture"));
    aIn.readRawData(reinterpret_cast<char*>(image.bits()), int(image.sizeInBytes()));
    image.setDotsPerMeterX(dpmX);
    image.setDotsPerMeterY(dpmY);
    return image;
}

void WriteFont(QDataStream& aOut, const TReportFont& aFont)
{
    aOut << aFont.Family << aFont.Size << aFont.Bold << aFont.Italic << aFont.Underline << aFont.Color;
}

void ReadFont(QDataStream& aIn, TReportFont& aFont)
{
    aIn >> aFont.Family >> aFont.Size >> aFont.Bold >> aFont.Italic >> aFont.Underline >> aFont.Color;
}

} // namespace

void TArchiveStream::WriteImage(QDataStream& aOut, const QImage& aImage)
{
    if (!aImage.isNull()) {
        const auto seen = FImagesWritten.constFind(aImage.cacheKey());
        if (seen != FImagesWritten.cend()) {
            aOut << ImageRef << qint64(*seen);
            return;
        }
        FImagesWritten.insert(aImage.cacheKey(), FFile->pos());
    }
    WriteRawImage(aOut, aImage);
}

QImage TArchiveStream::ReadImage(QDataStream& aIn) const
{
    qint32 width = 0;
    aIn >> width;
    if (width != ImageRef)
        return ReadRawImage(aIn, width);
    qint64 at = 0;
    aIn >> at;
    const auto kept = FImagesRead.constFind(at);
    if (kept != FImagesRead.cend())
        return *kept;
    const qint64 back = FFile->pos();
    if (!FFile->seek(at))
        throw EReportError(QStringLiteral("The report archive cannot be read"));
    qint32 rawWidth = 0;
    aIn >> rawWidth;
    const QImage image = ReadRawImage(aIn, rawWidth);
    FFile->seek(back);
    // Only images that several pages show are kept: a logo, not every chart.
    FImagesRead.insert(at, image);
    return image;
}

void TArchiveStream::WritePage(QDataStream& aOut, const TArchivePage& aPage)
{
    aOut << PageFormat << aPage.PaperSize << aPage.Section << qint32(aPage.Items.size());
    for (const TArchiveItem& item : aPage.Items) {
        aOut << qint32(item.Kind) << item.Rect << item.Text;
        WriteFont(aOut, item.Font);
        aOut << qint32(item.Alignment.toInt()) << item.PenColor << item.BrushColor << item.PenWidth << item.ClipTop;
        WriteImage(aOut, item.Image);
        aOut << bool(item.Picture);
        if (item.Picture)
            aOut << *item.Picture;
    }
}

TArchivePage TArchiveStream::ReadPage(QDataStream& aIn) const
{
    quint32 format = 0;
    aIn >> format;
    if (format != PageFormat)
        throw EReportError(QStringLiteral("The report archive holds a damaged page"));
    TArchivePage page;
    qint32 count = 0;
    aIn >> page.PaperSize >> page.Section >> count;
    page.Items.reserve(count);
    for (qint32 i = 0; i < count && aIn.status() == QDataStream::Ok; ++i) {
        TArchiveItem item;
        qint32 kind = 0, alignment = 0;
        aIn >> kind >> item.Rect >> item.Text;
        item.Kind = TArchiveItemKind(kind);
        ReadFont(aIn, item.Font);
        aIn >> alignment >> item.PenColor >> item.BrushColor >> item.PenWidth >> item.ClipTop;
        item.Alignment = Qt::Alignment::fromInt(alignment);
        item.Image = ReadImage(aIn);
        bool hasPicture = false;
        aIn >> hasPicture;
        if (hasPicture) {
            auto picture = std::make_shared<QPicture>();
            aIn >> *picture;
            item.Picture = std::move(picture);
        }
        page.Items.append(std::move(item));
    }
    if (aIn.status() != QDataStream::Ok)
        throw EReportError(QStringLiteral("The report archive cannot be read"));
    return page;
}

TArchiveStream::~TArchiveStream() = default;

void TArchiveStream::Recreate(bool aFileBacked)
{
    Clear();
    if (!aFileBacked)
        return;
    auto file = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("RPTXXXXXX")));
    file->setAutoRemove(true);
    if (!file->open())
        throw EReportError(
            QStringLiteral("The report archive cannot be made in %1: %2").arg(QDir::tempPath(), file->errorString()));
    // Named at once, so the file is there to be seen, and cleaned, while the run goes.
    if (!QFile::exists(file->fileName()))
        throw EReportError(QStringLiteral("The report archive cannot be made in %1").arg(QDir::tempPath()));
    FFile = std::move(file);
}

void TArchiveStream::Clear()
{
    FPages.Clear();
    FOffsets.clear();
    FImagesWritten.clear();
    FImagesRead.clear();
    // A temporary file removes itself as it closes.
    FFile.reset();
}

QString TArchiveStream::FileName() const
{
    return FFile ? FFile->fileName() : QString();
}

void TArchiveStream::Append(TPageArchive&& aJob)
{
    if (!FFile) {
        if (FPages.Pages.isEmpty() && FPages.Contents.isEmpty() && FPages.Outline.isEmpty())
            FPages = std::move(aJob);
        else
            FPages.Append(aJob);
        return;
    }
    // The contents and bookmarks stay in memory, the pages go to the file.
    FPages.AppendMarks(aJob, PageCount());
    if (!FFile->seek(FFile->size()))
        throw EReportError(QStringLiteral("The report archive cannot be written: %1").arg(FFile->errorString()));
    QDataStream out(FFile.get());
    out.setVersion(QDataStream::Qt_6_0);
    for (const TArchivePage& page : std::as_const(aJob.Pages)) {
        FOffsets.push_back(FFile->pos());
        WritePage(out, page);
        if (out.status() != QDataStream::Ok)
            throw EReportError(QStringLiteral("The report archive cannot be written: %1").arg(FFile->errorString()));
    }
    if (!FFile->flush())
        throw EReportError(QStringLiteral("The report archive cannot be written: %1").arg(FFile->errorString()));
    aJob.Clear();
}

int TArchiveStream::PageCount() const
{
    return FFile ? int(FOffsets.size()) : FPages.PageCount();
}

TArchivePage TArchiveStream::Page(int aIndex) const
{
    if (!FFile)
        return FPages.Pages.at(aIndex);
    if (aIndex < 0 || aIndex >= int(FOffsets.size()) || !FFile->seek(FOffsets[size_t(aIndex)]))
        throw EReportError(QStringLiteral("The report archive cannot be read"));
    QDataStream in(FFile.get());
    in.setVersion(QDataStream::Qt_6_0);
    return ReadPage(in);
}

TPageArchive TArchiveStream::Load() const
{
    if (!FFile)
        return FPages;
    TPageArchive all;
    all.Contents = FPages.Contents;
    all.Outline = FPages.Outline;
    for (int i = 0; i < PageCount(); ++i)
        all.Pages.append(Page(i));
    return all;
}
