#include "platform/report/ReportGraphics.h"

#include <QPainter>

QString ReportGraphicBaseName(const QString& aName)
{
    const qsizetype at = aName.indexOf(QLatin1Char('_'));
    return at < 0 ? aName : aName.left(at);
}

QString ReportGraphicSubName(const QString& aName)
{
    const qsizetype at = aName.indexOf(QLatin1Char('_'));
    if (at < 0)
        return {};
    QString sub = aName.mid(at + 1);
    while (!sub.isEmpty() && sub.back().isDigit())
        sub.chop(1);
    return sub;
}

TReportImageSlot ReportImageSlot(const QString& aImageName)
{
    TReportImageSlot slot;
    if (aImageName.startsWith(QLatin1String("imgLive"), Qt::CaseInsensitive)) {
        slot.Kind = TReportImageKind::Live;
        slot.GraphicName = aImageName;
        return slot;
    }
    if (aImageName.startsWith(QLatin1String("image"), Qt::CaseInsensitive))
        return slot;
    if (aImageName.toUpper().contains(QLatin1String("COVER"))) {
        slot.Kind = TReportImageKind::Cover;
        return slot;
    }
    slot.Kind = TReportImageKind::Graphic;
    QString name = aImageName;
    if (name.endsWith(QLatin1String("_B"))) {
        slot.UseBitmap = true;
        name.chop(2);
    }
    const qsizetype at = name.indexOf(QLatin1Char('_'));
    if (at >= 0 && at == name.size() - 2 && name.back().isDigit())
        name.chop(2);
    slot.GraphicName = name;
    return slot;
}

std::shared_ptr<const QPicture> TReportPicture::AsPicture() const
{
    if (!IsBitmap)
        return std::make_shared<QPicture>(Metafile);
    auto picture = std::make_shared<QPicture>();
    if (!Bitmap.isNull()) {
        QPainter p(picture.get());
        p.drawImage(QRect(QPoint(0, 0), Bitmap.size()), Bitmap);
    }
    return picture;
}

TReportPicture TZARQReportGraphic::Graphic() const
{
    TReportPicture g;
    g.IsBitmap = UseBitmap;
    if (UseBitmap)
        g.Bitmap = Bitmap;
    else
        g.Metafile = Metafile;
    return g;
}

int TZARQReportGraphics::Add(std::shared_ptr<TZARQReportGraphic> aItem)
{
    FItems.append(std::move(aItem));
    return int(FItems.size()) - 1;
}

TZARQReportGraphic& TZARQReportGraphics::Add(const QString& aImgName, const QRect& aRect)
{
    auto g = std::make_shared<TZARQReportGraphic>(aImgName);
    g->Rect = aRect;
    FItems.append(g);
    return *g;
}

TZARQReportGraphic* TZARQReportGraphics::ByName(const QString& aName)
{
    for (const auto& g : FItems)
        if (g->ChartName().compare(aName, Qt::CaseInsensitive) == 0)
            return g.get();
    return nullptr;
}

bool TStoredReportImage::Matches(int aClientID, const QString& aReportName, const QRect& aRect, int aTag) const
{
    return FClientID == aClientID && FReportName.compare(aReportName, Qt::CaseInsensitive) == 0 && FRect == aRect &&
           FTag == aTag;
}

TStoredReportImage& TReportImageCache::Add(int aClientID, const QString& aReportName, const QRect& aRect,
                                           const TReportPicture& aGraphic, int aTag)
{
    // A copy of its own: the window redraws its picture for the next client.
    TReportPicture copy;
    copy.IsBitmap = aGraphic.IsBitmap;
    copy.Bitmap = aGraphic.Bitmap.copy();
    copy.Metafile = aGraphic.Metafile;
    copy.Metafile.detach();
    FItems.append(TStoredReportImage(aClientID, aReportName, aRect, copy, aTag));
    return FItems.last();
}

int TReportImageCache::IndexOf(int aClientID, TZARQReportGraphic& aRG, int aTag) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).Matches(aClientID, aRG.ChartName(), aRG.Rect, aTag)) {
            aRG.UseBitmap = FItems.at(i).Graphic().IsBitmap;
            return i;
        }
    return -1;
}

void TReportImageCache::RetainClientImages(int aClientID)
{
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                                [aClientID](const TStoredReportImage& s) { return s.ClientID() != aClientID; }),
                 FItems.end());
}
