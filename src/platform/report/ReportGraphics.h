#pragma once

#include <QImage>
#include <QList>
#include <QPicture>
#include <QRect>
#include <QString>

#include <memory>

// Named picture slots of a report (charts and other images the owning window
// draws, as a bitmap or as a vector picture), and the cache that keeps the
// pictures of the current client of a batch run.

QString ReportGraphicBaseName(const QString& aName);
QString ReportGraphicSubName(const QString& aName);

// What an image of a report shows, by its name: a live image ("imgLive...")
// is drawn while it prints; an ordinary picture ("image...") and a cover
// picture (a name holding "COVER") keep what they have; any other image is a
// report graphic. A graphic's name drops a trailing "_B", which asks for the
// bitmap form, and then a "_" with a single digit after it, so that several
// images can show one graphic.
enum class TReportImageKind { Ordinary, Cover, Live, Graphic };
struct TReportImageSlot
{
    TReportImageKind Kind = TReportImageKind::Ordinary;
    QString GraphicName;    // live images and graphics
    bool UseBitmap = false;
};
TReportImageSlot ReportImageSlot(const QString& aImageName);

// A picture as a bitmap or as a vector picture.
struct TReportPicture
{
    bool IsBitmap = false;
    QImage Bitmap;
    QPicture Metafile;
    // The picture to place in a report, scaled to its slot.
    std::shared_ptr<const QPicture> AsPicture() const;
};

class TZARQReportGraphic
{
public:
    explicit TZARQReportGraphic(QString aName) : FName(std::move(aName)) {}
    const QString& ChartName() const { return FName; }
    QString BaseName() const { return ReportGraphicBaseName(FName); }
    QString SubName() const { return ReportGraphicSubName(FName); }
    QRect Rect;
    QImage Bitmap;
    QPicture Metafile;
    bool UseBitmap = false;
    bool AllowTransparent = true;
    int Tag = 0;
    TReportPicture Graphic() const;

private:
    QString FName;
};

class TZARQReportGraphics
{
public:
    int Add(std::shared_ptr<TZARQReportGraphic> aItem);
    TZARQReportGraphic& Add(const QString& aImgName, const QRect& aRect);
    TZARQReportGraphic* ByName(const QString& aName);
    int Count() const { return int(FItems.size()); }
    TZARQReportGraphic& At(int aIndex) { return *FItems.at(aIndex); }

private:
    QList<std::shared_ptr<TZARQReportGraphic>> FItems;
};

class TStoredReportImage
{
public:
    TStoredReportImage(int aClientID, QString aReportName, const QRect& aRect, TReportPicture aGraphic, int aTag)
        : FClientID(aClientID), FReportName(std::move(aReportName)), FRect(aRect), FGraphic(std::move(aGraphic)), FTag(aTag) {}
    bool Matches(int aClientID, const QString& aReportName, const QRect& aRect, int aTag) const;
    const TReportPicture& Graphic() const { return FGraphic; }
    int ClientID() const { return FClientID; }

private:
    int FClientID;
    QString FReportName;
    QRect FRect;
    TReportPicture FGraphic;
    int FTag;
};

class TReportImageCache
{
public:
    TStoredReportImage& Add(int aClientID, const QString& aReportName, const QRect& aRect, const TReportPicture& aGraphic,
                            int aTag);
    TStoredReportImage& Add(const QString& aReportName, const QRect& aRect, const TReportPicture& aGraphic)
    {
        return Add(0, aReportName, aRect, aGraphic, 0);
    }
    // The first match of client, graphic name and rectangle, and tag; on a hit
    // the graphic's UseBitmap follows the stored picture's kind. -1 when none.
    int IndexOf(int aClientID, TZARQReportGraphic& aRG, int aTag) const;
    int IndexOf(TZARQReportGraphic& aRG) const { return IndexOf(0, aRG, 0); }
    const TStoredReportImage& At(int aIndex) const { return FItems.at(aIndex); }
    int Count() const { return int(FItems.size()); }
    void RetainClientImages(int aClientID);

private:
    QList<TStoredReportImage> FItems;
};
