#pragma once

// A page's report pictures as a one-record pipeline: each field is a picture
// name the page draws when the report reads it, as an image (the engine
// prints images from fields), so a page prints through the Gap print path.

#include "platform/report/ReportPipeline.h"

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class TGapPagePictures
{
public:
    using TDraw = std::function<bool(const QString& aName, const QSize& aSize, QPicture& aPicture)>;
    // aSize: the picture's size in pixels at 96 per inch.
    TGapPagePictures(const QString& aPipeline, const QStringList& aNames, const QSize& aSize, TDraw aDraw);
    void AddTo(TPipelineSet& aPipelines) const { aPipelines.Add(FPipeline); }
    const TJITPipeline& Pipeline() const { return *FPipeline; }
    // The named picture drawn now; null when the page does not draw it.
    QImage Draw(const QString& aName) const;

private:
    QSize FSize;
    TDraw FDraw;
    std::shared_ptr<TJITPipeline> FPipeline;
};

// aPictures made on the first print, then handed to each print run.
void GapAddPagePictures(std::unique_ptr<TGapPagePictures>& aPictures, const QString& aPipeline,
                        const QStringList& aNames, const QSize& aSize, TGapPagePictures::TDraw aDraw,
                        TPipelineSet& aPipelines);
