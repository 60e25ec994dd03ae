#include "gap/projection/GapPagePictures.h"

#include <QPainter>

TGapPagePictures::TGapPagePictures(const QString& aPipeline, const QStringList& aNames, const QSize& aSize, TDraw aDraw)
    : FSize(aSize), FDraw(std::move(aDraw))
{
    TReportPipeline d{aPipeline, {}, 1, {}};
    for (const QString& n : aNames)
        d.Fields.append({n, TPipelineFieldType::pftPicture});
    FPipeline = std::make_shared<TJITPipeline>(d, [this, aNames](int aRecord, const QString& aField) -> QVariant {
        if (aRecord != 0 || !aNames.contains(aField, Qt::CaseInsensitive))
            return {};
        const QImage image = Draw(aField);
        return image.isNull() ? QVariant() : QVariant(image);
    });
}

QImage TGapPagePictures::Draw(const QString& aName) const
{
    QPicture picture;
    if (!FDraw || !FDraw(aName, FSize, picture))
        return {};
    // Twice the screen's density, for the printed page.
    QImage image(FSize * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    picture.play(&p);
    p.end();
    return image;
}

void GapAddPagePictures(std::unique_ptr<TGapPagePictures>& aPictures, const QString& aPipeline,
                        const QStringList& aNames, const QSize& aSize, TGapPagePictures::TDraw aDraw,
                        TPipelineSet& aPipelines)
{
    if (!aPictures)
        aPictures = std::make_unique<TGapPagePictures>(aPipeline, aNames, aSize, std::move(aDraw));
    aPictures->AddTo(aPipelines);
}
