#include "platform/report/ReportGenerator.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Currency.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportMeasure.h"
#include "platform/report/ReportRichText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double ReportGenInfinity = std::numeric_limits<double>::infinity();

QString ReportGenValueText(const QVariant& aValue, const QString& aFormat)
{
    if (!aValue.isValid() || aValue.isNull())
        return {};
    if (aValue.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = aValue.value<Currency>();
        return aFormat.isEmpty() ? FormatCurr(QStringLiteral("#,##0.00"), c) : FormatCurr(aFormat, c);
    }
    switch (aValue.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return aFormat.isEmpty() ? FloatToStr(aValue.toDouble()) : FormatFloat(aFormat, aValue.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return aFormat.isEmpty() ? aValue.toString() : FormatFloat(aFormat, aValue.toDouble());
    case QMetaType::QDate:
        return aValue.toDate().toString(aFormat.isEmpty() ? ReportDateFormat() : aFormat);
    case QMetaType::QDateTime:
        return aValue.toDateTime().toString(aFormat.isEmpty() ? ReportDateTimeFormat() : aFormat);
    case QMetaType::Bool:
        return aValue.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return aValue.toString();
    }
}

// One report (the whole one, or a sub-report) as it runs.
struct TReportGenFrame
{
    const TReportDefinition* Def = nullptr;
    const TDataPipeline* Pipeline = nullptr;
    int Record = 0;
    double Left = 0;          // absolute, inches
    double Width = 0;
    bool InDetail = false;
    TReportGenFrame* Parent = nullptr;
};

struct TReportGenLaidOut
{
    QList<TArchiveItem> Items;   // y from the band's top
    QList<TArchiveItem> Background;
    double Height = 0;
    // The designed and the printed bottom of each component that grew.
    QList<QPair<double, double>> Grown;

    // How far the components above aTop grew: a child report below them
    // moves down by as much, so it never prints over their text.
    double GrowthAbove(double aTop) const
    {
        double shift = 0;
        for (const auto& [designed, printed] : Grown)
            if (designed <= aTop + 1e-6)
                shift = std::max(shift, printed - designed);
        return shift;
    }
};

class TReportGenRun
{
public:
    TReportGenRun(const TPipelineSet& aPipelines, const TReportHooks& aHooks, QDate aDate, int aTotalPages,
                  QList<TTocEntry> aToc)
        : FPipelines(aPipelines), FHooks(aHooks), FDate(aDate), FTotalPages(aTotalPages), FTocIn(std::move(aToc))
    {
        FToc = std::make_shared<TMemTablePipeline>(QString::fromLatin1(TocPipelineName));
        FToc->AddField(QStringLiteral("ReportName"));
        FToc->AddField(QStringLiteral("Category"));
        FToc->AddField(QStringLiteral("HasCategory"), TPipelineFieldType::pftBoolean);
        FToc->AddField(QStringLiteral("PageDescrip"));
        for (const TTocEntry& e : FTocIn)
            FToc->AppendRow({e.Caption, e.Category, !e.Category.isEmpty(), e.PageDescrip()});
    }

    TPageArchive Run(const TReportDefinition& aReport)
    {
        FSection = &aReport;
        TReportGenFrame frame;
        frame.Def = &aReport;
        frame.Left = aReport.Margins.left();
        frame.Width = aReport.PrintableWidth();
        FSectionFrame = &frame;
        RunFrame(frame);
        FinishPage();
        FSectionFrame = nullptr;
        return std::move(FArchive);
    }

    QList<TTocEntry> TocFound() const { return FTocFound; }

private:
    const TDataPipeline* Pipeline(const QString& aName, const TReportDefinition& aDef) const
    {
        if (aName.compare(QLatin1String(TocPipelineName), Qt::CaseInsensitive) == 0)
            return FToc.get();
        const TDataPipeline* p = FPipelines.Find(aName);
        if (!p)
            throw EReportError(QStringLiteral("The report \"%1\" reads the data pipeline \"%2\", which no data module fills")
                                   .arg(aDef.Name, aName));
        return p;
    }

    QVariant FieldValue(const TReportComponent& aComp, const TReportGenFrame& aFrame) const
    {
        if (aComp.Pipeline.isEmpty() || aComp.Pipeline.compare(aFrame.Def->Pipeline, Qt::CaseInsensitive) == 0)
            return aFrame.Pipeline ? aFrame.Pipeline->Value(aFrame.Record, aComp.Field) : QVariant();
        for (const TReportGenFrame* f = aFrame.Parent; f; f = f->Parent)
            if (f->Pipeline && f->Pipeline->Name().compare(aComp.Pipeline, Qt::CaseInsensitive) == 0)
                return f->Pipeline->Value(f->Record, aComp.Field);
        return Pipeline(aComp.Pipeline, *aFrame.Def)->Value(0, aComp.Field);
    }

    QString Macros(QString aText) const
    {
        if (!aText.contains(QLatin1Char('{')))
            return aText;
        const int page = int(FArchive.Pages.size());
        aText.replace(QStringLiteral("{Page}"), QString::number(page));
        aText.replace(QStringLiteral("{Pages}"), QString::number(std::max(FTotalPages, page)));
        aText.replace(QStringLiteral("{Date}"), FDate.toString(QStringLiteral("MMMM d, yyyy")));
        aText.replace(QStringLiteral("{ShortDate}"), ReportDateText(FDate));
        return aText;
    }

    void CheckCancelled() const
    {
        if (FHooks.Cancelled && FHooks.Cancelled())
            throw EReportCancelled(QStringLiteral("The report was cancelled"));
    }

    // ---- pages

    void FinishPage() { FPage = -1; }

    // The left of column aColumn of the report flowing in columns, from its frame's left.
    double ColumnOffset(int aColumn) const
    {
        const TReportDefinition& def = *FColumnFrame->Def;
        if (aColumn < def.ColumnPositions.size()) {
            bool ok = false;
            const double x = def.ColumnPositions.at(aColumn).toDouble(&ok);
            if (ok && std::isfinite(x))
                return x;
        }
        return aColumn * FColumnStride;
    }

    static double ColumnStride(const TReportGenFrame& aFrame, int aCount)
    {
        return aFrame.Def->ColumnWidth > 0 ? aFrame.Def->ColumnWidth : aFrame.Width / std::max(aCount, 1);
    }

    // Where a band goes that does not fit: the next column while the
    // report flows in columns and one is left, else the next page.
    void BreakColumnOrPage()
    {
        if (FColumnFrame && FPage >= 0 && FColumn + 1 < FColumnFrame->Def->ColumnCount) {
            FColumnBottom = std::max(FColumnBottom, FY);
            ++FColumn;
            FColumnX = ColumnOffset(FColumn);
            FY = FColumnTop;
            FFresh = true;
            return;
        }
        NewPage();
    }

    void NewPage()
    {
        CheckCancelled();
        FColumn = 0;
        FColumnX = 0;
        TArchivePage page;
        page.PaperSize = FSection->PageSize();
        page.Section = FSection->Name;
        FArchive.Pages.append(page);
        FPage = int(FArchive.Pages.size()) - 1;
        PlaceWatermark(FArchive.Pages[FPage]);
        if (FHooks.PageStarted)
            FHooks.PageStarted(FPage + 1);
        const bool first = FSectionFirstPage < 0;
        if (first)
            FSectionFirstPage = FPage;
        const double paperBottom = FSection->PageSize().height() - FSection->Margins.bottom();
        FY = FSection->Margins.top();
        FBottom = paperBottom;
        TReportGenFrame sectionFrame;
        sectionFrame.Def = FSection;
        sectionFrame.Left = FSection->Margins.left();
        sectionFrame.Width = FSection->PrintableWidth();
        if (FSectionFrame)
            sectionFrame = *FSectionFrame;
        if (const TReportBand* footer = FSection->FindBand(TBandKind::PageFooter);
            footer && (footer->PrintOnFirstPage || !first)) {
            TReportGenLaidOut out = LayOut(*footer, sectionFrame);
            if (out.Height > 0) {
                FBottom = paperBottom - out.Height;
                Place(out, sectionFrame, FBottom);
            }
        }
        if (const TReportBand* header = FSection->FindBand(TBandKind::PageHeader);
            header && (header->PrintOnFirstPage || !first)) {
            TReportGenLaidOut out = LayOut(*header, sectionFrame);
            Place(out, sectionFrame, FY);
            FY += out.Height;
        }
        // Column headers of every table running on this page repeat.
        QList<TReportGenFrame*> chain;
        for (TReportGenFrame* f = FCurrent; f; f = f->Parent)
            chain.prepend(f);
        for (TReportGenFrame* f : chain)
            if (f->InDetail)
                if (const TReportBand* ch = f->Def->FindBand(TBandKind::ColumnHeader)) {
                    TReportGenLaidOut out = LayOut(*ch, *f);
                    Place(out, *f, FY);
                    FY += out.Height;
                }
        FColumnTop = FY;
        FColumnBottom = FY;
        FFresh = true;
    }

    void PlaceWatermark(TArchivePage& aPage) const
    {
        const QImage& image = FHooks.Watermark;
        if (image.width() < 1 || image.height() < 1)
            return;
        // Dots per metre are whole numbers: 96 per inch is stored as 3780.
        const double dpiX = image.dotsPerMeterX() > 0 ? std::round(image.dotsPerMeterX() * 0.0254) : 96.0;
        const double dpiY = image.dotsPerMeterY() > 0 ? std::round(image.dotsPerMeterY() * 0.0254) : 96.0;
        QSizeF size(image.width() / dpiX, image.height() / dpiY);
        if (size.width() > aPage.PaperSize.width() || size.height() > aPage.PaperSize.height())
            size = size.scaled(aPage.PaperSize, Qt::KeepAspectRatio);
        TArchiveItem item;
        item.Kind = TArchiveItemKind::Image;
        item.Rect = QRectF(QPointF((aPage.PaperSize.width() - size.width()) / 2, (aPage.PaperSize.height() - size.height()) / 2), size);
        item.Image = image;
        aPage.Items.prepend(item);
    }

    void Place(const TReportGenLaidOut& aOut, const TReportGenFrame& aFrame, double aTop)
    {
        TArchivePage& page = FArchive.Pages[FPage];
        for (const QList<TArchiveItem>* list : {&aOut.Background, &aOut.Items})
            for (TArchiveItem item : *list) {
                item.Rect.translate(FColumnX, aTop);
                if (!page.Items.isEmpty() && JoinRichText(page.Items.last(), item))
                    continue;
                page.Items.append(item);
            }
        Q_UNUSED(aFrame);
    }

    // A piece of rich text that goes on below the one before it on the page
    // as it does in the text.
    static bool JoinRichText(TArchiveItem& aLast, const TArchiveItem& aItem)
    {
        if (aItem.Kind != TArchiveItemKind::RichText || aLast.Kind != TArchiveItemKind::RichText ||
            aItem.ClipTop <= aLast.ClipTop || aLast.Text != aItem.Text ||
            std::abs((aItem.ClipTop - aLast.ClipTop) - (aItem.Rect.top() - aLast.Rect.top())) > 1e-6 ||
            std::abs(aLast.Rect.left() - aItem.Rect.left()) > 1e-6 ||
            std::abs(aLast.Rect.width() - aItem.Rect.width()) > 1e-6)
            return false;
        aLast.Rect.setBottom(std::max(aLast.Rect.bottom(), aItem.Rect.bottom()));
        return true;
    }

    // The rows of rich text's lines, top and bottom: lines that overlap (the
    // cells of a table row) make one row, and a page breaks only between rows.
    static QList<std::pair<double, double>> RichTextRows(const QString& aHtml, const TReportFont& aFont, double aWidth)
    {
        QList<std::pair<double, double>> rows;
        for (const ReportMeasure::TRichTextLine& line : ReportMeasure::RichTextLines(aHtml, aFont, aWidth)) {
            if (!rows.isEmpty() && line.Top < rows.last().second - 1e-6)
                rows.last().second = std::max(rows.last().second, line.Bottom);
            else
                rows.append({line.Top, line.Bottom});
        }
        return rows;
    }

    // Prints laid-out band contents in the page flow, breaking to a new page
    // when they do not fit; contents taller than a whole page break between
    // their items (memo lines), so nothing is lost.
    void Flow(TReportGenLaidOut aOut, const TReportGenFrame& aFrame, bool aKeepTogether = true)
    {
        if (FPage < 0)
            NewPage();
        if (FY + aOut.Height > FBottom + 1e-9 && !FFresh && (aKeepTogether || aOut.Items.isEmpty()))
            BreakColumnOrPage();
        if (FY + aOut.Height <= FBottom + 1e-9 || aOut.Items.isEmpty()) {
            Place(aOut, aFrame, FY);
            FY += aOut.Height;
            FFresh = false;
            return;
        }
        QList<TArchiveItem> rest = aOut.Items;
        double base = FY;
        while (true) {
            QList<TArchiveItem> fit;
            QList<TArchiveItem> later;
            for (const TArchiveItem& item : rest)
                (base + item.Rect.bottom() <= FBottom + 1e-9 ? fit : later).append(item);
            if (fit.isEmpty() && !later.isEmpty()) {
                fit.append(later.takeFirst());
            }
            TReportGenLaidOut part;
            part.Items = fit;
            Place(part, aFrame, base);
            FFresh = false;
            if (later.isEmpty()) {
                double bottom = 0;
                for (const TArchiveItem& item : fit)
                    bottom = std::max(bottom, item.Rect.bottom());
                FY = std::max(base + bottom, std::min(base + aOut.Height, FBottom));
                return;
            }
            BreakColumnOrPage();
            double top = ReportGenInfinity;
            for (const TArchiveItem& item : later)
                top = std::min(top, item.Rect.top());
            base = FY - top;
            rest = later;
        }
    }

    // ---- components

    TArchiveItem TextItem(const QRectF& aRect, const QString& aText, const TReportFont& aFont, Qt::Alignment aAlign) const
    {
        TArchiveItem item;
        item.Kind = TArchiveItemKind::Text;
        item.Rect = aRect;
        item.Text = aText;
        item.Font = aFont;
        item.Alignment = aAlign;
        item.PenColor = aFont.Color;
        return item;
    }

    // Lays one component out at aOrigin (absolute x, y from the band's top);
    // answers the bottom it reaches.
    double LayOutComponent(const TReportComponent& c, const TReportGenFrame& aFrame, QPointF aOrigin,
                           QList<TArchiveItem>& aItems)
    {
        if (!c.Visible || c.Kind == TComponentKind::SubReport)
            return 0;
        TComponentPrint print;
        print.Component = &c;
        print.Font = c.Font;
        print.Record = aFrame.Record;
        print.Text = c.Text;
        if (!c.Field.isEmpty()) {
            print.Value = FieldValue(c, aFrame);
            if (c.Kind != TComponentKind::Image)
                print.Text = ReportGenValueText(print.Value, c.DisplayFormat);
        }
        if (!c.Hook.isEmpty())
            if (auto hook = FHooks.Components.constFind(c.Hook); hook != FHooks.Components.cend() && *hook)
                (*hook)(print);
        if (!print.Visible)
            return 0;
        FComponentMoved = print.Rect.has_value();
        const QRectF rect = print.Rect.value_or(c.Rect).translated(aOrigin);
        switch (c.Kind) {
        case TComponentKind::Label:
        case TComponentKind::DataField:
            aItems.append(TextItem(rect, Macros(print.Text), print.Font, c.Alignment));
            return rect.bottom() - aOrigin.y();
        case TComponentKind::Memo: {
            QList<bool> paragraphEnds;
            const QStringList lines = ReportMeasure::WrapText(print.Font, Macros(print.Text), rect.width(), &paragraphEnds);
            const double lh = ReportMeasure::LineHeight(print.Font);
            int count = int(lines.size());
            if (!c.Stretch)
                count = std::min(count, std::max(1, int((rect.height() + 1e-6) / lh)));
            const Qt::Alignment horz = (c.Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            // A memo of fixed height may sit its lines at the middle or the bottom of its box.
            double shift = 0;
            if (!c.Stretch && (c.Alignment & (Qt::AlignBottom | Qt::AlignVCenter))) {
                const double spare = std::max(rect.height() - count * lh, 0.0);
                shift = (c.Alignment & Qt::AlignBottom) ? spare : spare / 2;
            }
            for (int i = 0; i < count; ++i) {
                if (lines.at(i).isEmpty())
                    continue;
                // A justified paragraph's last line stays at the left.
                const Qt::Alignment align = (horz & Qt::AlignJustify) && paragraphEnds.value(i, true)
                                                ? Qt::AlignLeft | Qt::AlignTop : horz;
                aItems.append(TextItem(QRectF(rect.left(), rect.top() + shift + i * lh, rect.width(), lh), lines.at(i),
                                       print.Font, align));
            }
            const double h = c.Stretch ? std::max(rect.height(), count * lh) : rect.height();
            return rect.top() + h - aOrigin.y();
        }
        case TComponentKind::RichText: {
            TArchiveItem item;
            item.Kind = TArchiveItemKind::RichText;
            item.Text = Macros(ReportRichText::MemoHtml(print.Value, print.Text));
            item.Font = print.Font;
            if (!c.Stretch) {
                item.Rect = rect;
                aItems.append(item);
                return rect.bottom() - aOrigin.y();
            }
            const double h = std::max(rect.height(), ReportMeasure::RichTextHeight(item.Text, item.Font, rect.width()));
            // One piece per row of lines, so a page can break between rows
            // and the next page begins with a row, not with the space above
            // it; the pieces that land on one page join again as they are placed.
            QList<std::pair<double, double>> rows = RichTextRows(item.Text, item.Font, rect.width());
            if (rows.isEmpty())
                rows.append({0, h});
            rows.first().first = 0;
            rows.last().second = h;
            for (const auto& [top, bottom] : rows) {
                TArchiveItem piece = item;
                piece.Rect = QRectF(rect.left(), rect.top() + top, rect.width(), std::max(bottom - top, 0.0));
                piece.ClipTop = top;
                aItems.append(piece);
            }
            return rect.top() + h - aOrigin.y();
        }
        case TComponentKind::Image: {
            QImage image;
            if (print.Value.metaType().id() == QMetaType::QImage)
                image = print.Value.value<QImage>();
            else if (print.Value.metaType().id() == QMetaType::QByteArray)
                image = QImage::fromData(print.Value.toByteArray());
            else if (!c.ImageName.isEmpty() && FHooks.Image)
                image = FHooks.Image(c.ImageName);
            else if (c.Field.isEmpty() && c.ImageName.isEmpty())
                if (const TZARQReportGraphic* g = SlotGraphic(c, rect)) {
                    // The form the image asks for, or the one the window drew
                    // when it drew only the other.
                    const bool hasPicture = !g->Metafile.boundingRect().isEmpty();
                    const bool asBitmap = !g->Bitmap.isNull() && (g->UseBitmap || !hasPicture);
                    if (asBitmap) {
                        TArchiveItem item;
                        item.Kind = TArchiveItemKind::Image;
                        item.Rect = rect;   // graphics stretch to their image
                        item.Image = g->Bitmap;
                        aItems.append(item);
                    } else if (hasPicture) {
                        TArchiveItem item;
                        item.Kind = TArchiveItemKind::Picture;
                        item.Rect = rect;
                        item.Picture = std::make_shared<QPicture>(g->Metafile);
                        aItems.append(item);
                    }
                    return rect.bottom() - aOrigin.y();
                }
            if (!image.isNull()) {
                TArchiveItem item;
                item.Kind = TArchiveItemKind::Image;
                QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                item.Rect = QRectF(rect.topLeft(), size);
                if (c.Alignment & Qt::AlignHCenter)
                    item.Rect.moveLeft(rect.left() + (rect.width() - size.width()) / 2);
                else if (c.Alignment & Qt::AlignRight)
                    item.Rect.moveRight(rect.right());
                item.Image = image;
                aItems.append(item);
            }
            return rect.bottom() - aOrigin.y();
        }
        case TComponentKind::Chart: {
            const QString name = c.ImageName.isEmpty() ? c.Name : c.ImageName;
            if (FHooks.ChartPicture)
                if (std::shared_ptr<const QPicture> picture = FHooks.ChartPicture(name);
                    picture && !picture->boundingRect().isEmpty()) {
                    TArchiveItem item;
                    item.Kind = TArchiveItemKind::Picture;
                    item.Rect = rect;
                    item.Picture = picture;
                    aItems.append(item);
                }
            return rect.bottom() - aOrigin.y();
        }
        case TComponentKind::Line: {
            TArchiveItem item;
            item.Kind = TArchiveItemKind::Line;
            // A line lies along its longer side, at the top or the left.
            item.Rect = rect.width() >= rect.height() ? QRectF(rect.topLeft(), QSizeF(rect.width(), 0))
                                                      : QRectF(rect.topLeft(), QSizeF(0, rect.height()));
            item.PenColor = c.PenColor;
            item.PenWidth = c.PenWidth;
            aItems.append(item);
            return rect.bottom() - aOrigin.y();
        }
        case TComponentKind::Shape: {
            TArchiveItem item;
            item.Kind = c.Shape == TShapeKind::Ellipse     ? TArchiveItemKind::Ellipse
                        : c.Shape == TShapeKind::RoundRect ? TArchiveItemKind::RoundRect
                                                           : TArchiveItemKind::Rect;
            item.Rect = rect;
            item.PenColor = c.PenColor;
            item.BrushColor = c.BrushColor;
            item.PenWidth = c.PenWidth;
            aItems.append(item);
            return rect.bottom() - aOrigin.y();
        }
        case TComponentKind::Region: {
            const QColor fill = FHooks.Watermark.isNull() ? c.BrushColor : QColor();
            if (fill.isValid() || c.PenWidth > 0) {
                TArchiveItem box;
                box.Kind = TArchiveItemKind::Rect;
                box.Rect = rect;
                box.PenColor = c.PenColor;
                box.BrushColor = fill;
                box.PenWidth = fill.isValid() ? 0 : c.PenWidth;
                aItems.append(box);
            }
            double bottom = rect.bottom() - aOrigin.y();
            for (const TReportComponent& child : c.Children)
                bottom = std::max(bottom, LayOutComponent(child, aFrame, rect.topLeft(), aItems) + rect.top() - aOrigin.y());
            return bottom;
        }
        case TComponentKind::SubReport:
            break;
        }
        return 0;
    }

    static QRect SlotPixels(const QRectF& aInches)
    {
        return QRect(0, 0, int(std::lround(aInches.width() * 96)), int(std::lround(aInches.height() * 96)));
    }

    // The graphic an image without a field or a named picture shows: a live
    // image is drawn now, a report graphic was drawn with its band. Null for
    // an ordinary or cover picture.
    const TZARQReportGraphic* SlotGraphic(const TReportComponent& c, const QRectF& aRect)
    {
        const TReportImageSlot slot = ReportImageSlot(c.Name);
        if (slot.Kind == TReportImageKind::Live) {
            if (!FHooks.LiveImage)
                return nullptr;
            FLiveGraphic = std::make_unique<TZARQReportGraphic>(slot.GraphicName);
            FLiveGraphic->Rect = SlotPixels(aRect);
            FHooks.LiveImage(*FLiveGraphic);
            return FLiveGraphic.get();
        }
        if (slot.Kind != TReportImageKind::Graphic || !FBandGraphics)
            return nullptr;
        TZARQReportGraphic* g = FBandGraphics->ByName(slot.GraphicName);
        if (g && slot.UseBitmap != g->UseBitmap) {
            // Two images of one graphic may ask for its two forms.
            FLiveGraphic = std::make_unique<TZARQReportGraphic>(*g);
            FLiveGraphic->UseBitmap = slot.UseBitmap;
            return FLiveGraphic.get();
        }
        return g;
    }

    void CollectGraphics(const QList<TReportComponent>& aComponents, TZARQReportGraphics& aGraphics) const
    {
        for (const TReportComponent& c : aComponents) {
            if (c.Kind == TComponentKind::Region)
                CollectGraphics(c.Children, aGraphics);
            if (c.Kind != TComponentKind::Image || !c.Visible || !c.Field.isEmpty() || !c.ImageName.isEmpty())
                continue;
            const TReportImageSlot slot = ReportImageSlot(c.Name);
            if (slot.Kind != TReportImageKind::Graphic || aGraphics.ByName(slot.GraphicName))
                continue;
            aGraphics.Add(slot.GraphicName, SlotPixels(c.Rect)).UseBitmap = slot.UseBitmap;
        }
    }

    TReportGenLaidOut LayOut(const TReportBand& aBand, const TReportGenFrame& aFrame, bool* aVisible = nullptr)
    {
        TReportGenLaidOut out;
        TBandPrint print;
        print.Band = &aBand;
        print.Report = aFrame.Def;
        print.Visible = aBand.Visible;
        print.BackColor = aBand.BackColor;
        print.Record = aFrame.Record;
        if (aBand.Kind == TBandKind::Detail && aBand.AltBackColor.isValid() && aFrame.Record % 2 == 1)
            print.BackColor = aBand.AltBackColor;
        if (!aBand.Hook.isEmpty())
            if (auto hook = FHooks.Bands.constFind(aBand.Hook); hook != FHooks.Bands.cend() && *hook)
                (*hook)(print);
        if (aVisible)
            *aVisible = print.Visible;
        if (!print.Visible)
            return out;
        double height = aBand.Height;
        std::unique_ptr<TZARQReportGraphics> graphics;
        if (FHooks.ReportGraphics) {
            graphics = std::make_unique<TZARQReportGraphics>();
            CollectGraphics(aBand.Components, *graphics);
            if (graphics->Count() > 0)
                FHooks.ReportGraphics(*graphics);
        }
        TZARQReportGraphics* savedGraphics = FBandGraphics;
        FBandGraphics = graphics.get();
        for (const TReportComponent& c : aBand.Components) {
            if (c.Kind == TComponentKind::SubReport)
                continue;
            FComponentMoved = false;
            const double bottom = LayOutComponent(c, aFrame, QPointF(aFrame.Left, 0), out.Items);
            // A component a hook moved keeps its room in the band.
            if (c.Stretch || c.Kind == TComponentKind::Region || FComponentMoved)
                height = std::max(height, bottom);
            if (c.Stretch && bottom > c.Rect.bottom() + 1e-6)
                out.Grown.append({c.Rect.bottom(), bottom});
        }
        FBandGraphics = savedGraphics;
        out.Height = height;
        if (print.BackColor.isValid()) {
            TArchiveItem back;
            back.Kind = TArchiveItemKind::Rect;
            back.Rect = QRectF(aFrame.Left, 0, aFrame.Width, height);
            back.BrushColor = print.BackColor;
            back.PenWidth = 0;
            out.Background.append(back);
        }
        return out;
    }

    // ---- bands and reports

    void PrintBand(const TReportBand& aBand, TReportGenFrame& aFrame)
    {
        if (aBand.NewPageBefore && FPage >= 0 && !FFresh)
            NewPage();
        bool visible = true;
        TReportGenLaidOut out = LayOut(aBand, aFrame, &visible);
        if (!visible)
            return;
        // A band of no height and nothing to print (a holder of sections)
        // begins no page.
        if (out.Height > 0 || !out.Items.isEmpty() || !out.Background.isEmpty())
            Flow(out, aFrame, aBand.KeepTogether);
        const double bandTop = FY - out.Height;
        for (const TReportComponent& c : aBand.Components)
            if (c.Kind == TComponentKind::SubReport && c.Visible && c.SubReport)
                RunSubReport(c, aFrame, bandTop + out.GrowthAbove(c.Rect.top()));
        if (aBand.NewPageAfter)
            FinishPage();
    }

    void RunSubReport(const TReportComponent& c, TReportGenFrame& aParent, double aBandTop)
    {
        const TReportDefinition& def = *c.SubReport;
        if (c.SubReportStyle == TSubReportStyle::Section) {
            FinishPage();
            const TReportDefinition* savedSection = FSection;
            const int savedFirst = FSectionFirstPage;
            TReportGenFrame* savedSectionFrame = FSectionFrame;
            TReportGenFrame* savedCurrent = FCurrent;
            FSection = &def;
            FSectionFirstPage = -1;
            TReportGenFrame frame;
            frame.Def = &def;
            frame.Left = def.Margins.left();
            frame.Width = def.PrintableWidth();
            frame.Parent = &aParent;
            FSectionFrame = &frame;
            FCurrent = nullptr;
            const bool listed = def.InTableOfContents && def.Pipeline.compare(QLatin1String(TocPipelineName), Qt::CaseInsensitive) != 0;
            const qsizetype entry = FTocFound.size();
            if (listed)
                FTocFound.append({def.Caption.isEmpty() ? def.Name : def.Caption, def.Category,
                                  int(FArchive.Pages.size()) + 1, 0});
            const qsizetype node = FArchive.Outline.size();
            const int firstPage = int(FArchive.Pages.size()) + 1;
            if (def.InOutline)
                FArchive.Outline.append({def.Caption.isEmpty() ? def.Name : def.Caption, firstPage});
            RunFrame(frame);
            FinishPage();
            if (def.InOutline && int(FArchive.Pages.size()) < firstPage)
                FArchive.Outline.removeAt(node);   // a section that printed nothing
            if (listed)
                FTocFound[entry].EndPage = std::max(FTocFound[entry].Page, int(FArchive.Pages.size()));
            FSection = savedSection;
            FSectionFirstPage = savedFirst;
            FSectionFrame = savedSectionFrame;
            FCurrent = savedCurrent;
            return;
        }
        TReportGenFrame frame;
        frame.Def = &def;
        frame.Left = aParent.Left + c.Rect.left();
        frame.Width = c.Rect.width() > 0 ? c.Rect.width() : aParent.Width - c.Rect.left();
        frame.Parent = &aParent;
        if (FPage >= 0)
            FY = aBandTop + c.Rect.top();
        if (c.KeepTogether && FPage >= 0 && !FFresh) {
            const double need = MeasureFrame(frame);
            if (FY + need > FBottom + 1e-9 && need <= FBottom - FSection->Margins.top())
                NewPage();
        }
        RunFrame(frame);
    }

    // The height a child report takes when nothing breaks it.
    double MeasureFrame(const TReportGenFrame& aFrame)
    {
        TReportGenRun probe(FPipelines, FHooks, FDate, FTotalPages, FTocIn);
        probe.FSection = FSection;
        probe.FArchive.Pages.append(TArchivePage());
        probe.FPage = 0;
        probe.FY = 0;
        probe.FBottom = ReportGenInfinity;
        probe.FFresh = false;
        TReportGenFrame frame = aFrame;
        frame.Parent = aFrame.Parent;
        probe.RunFrame(frame);
        return probe.FPage == 0 ? probe.FY : ReportGenInfinity;
    }

    void RunFrame(TReportGenFrame& aFrame)
    {
        const TReportDefinition& def = *aFrame.Def;
        TReportGenFrame* savedCurrent = FCurrent;
        FCurrent = &aFrame;
        aFrame.Pipeline = def.Pipeline.isEmpty() ? nullptr : Pipeline(def.Pipeline, def);
        for (const TReportBand* b : def.BandsOf(TBandKind::Title))
            PrintBand(*b, aFrame);

        const QList<const TReportBand*> groupHeaders = def.BandsOf(TBandKind::GroupHeader);
        const QList<const TReportBand*> groupFooters = def.BandsOf(TBandKind::GroupFooter);
        QList<QString> groups;
        for (const TReportBand* b : groupHeaders)
            groups.append(b->GroupField);
        for (const TReportBand* b : groupFooters)
            if (!groups.contains(b->GroupField, Qt::CaseInsensitive))
                groups.append(b->GroupField);
        auto footerOf = [&](const QString& aField) -> const TReportBand* {
            for (const TReportBand* b : groupFooters)
                if (b->GroupField.compare(aField, Qt::CaseInsensitive) == 0)
                    return b;
            return nullptr;
        };
        auto headerOf = [&](const QString& aField) -> const TReportBand* {
            for (const TReportBand* b : groupHeaders)
                if (b->GroupField.compare(aField, Qt::CaseInsensitive) == 0)
                    return b;
            return nullptr;
        };
        const TReportBand* detail = def.FindBand(TBandKind::Detail);
        const TReportBand* columnHeader = def.FindBand(TBandKind::ColumnHeader);
        const int records = aFrame.Pipeline ? aFrame.Pipeline->RecordCount() : 1;
        QList<QVariant> groupValues(groups.size());

        if (records > 0 && columnHeader) {
            aFrame.InDetail = false;
            PrintBand(*columnHeader, aFrame);
        }
        aFrame.InDetail = true;
        // Records flow down the columns of a report that has them (not of one
        // inside another's columns); titles and summaries span the page.
        const bool columns = def.ColumnCount > 1 && !FColumnFrame && records > 0;
        const double fullWidth = aFrame.Width;
        if (columns) {
            FColumnFrame = &aFrame;
            FColumn = 0;
            FColumnX = 0;
            FColumnTop = FY;
            FColumnBottom = FY;
            FColumnStride = ColumnStride(aFrame, def.ColumnCount);
            aFrame.Width = std::min(FColumnStride, fullWidth);
        }
        for (int r = 0; r < records; ++r) {
            CheckCancelled();
            aFrame.Record = r;
            int changed = r == 0 ? 0 : int(groups.size());
            for (int g = 0; g < groups.size() && r > 0; ++g)
                if (aFrame.Pipeline && aFrame.Pipeline->Value(r, groups.at(g)) != groupValues.at(g)) {
                    changed = g;
                    break;
                }
            if (r > 0)
                for (int g = int(groups.size()) - 1; g >= changed; --g)
                    if (const TReportBand* f = footerOf(groups.at(g))) {
                        aFrame.Record = r - 1;
                        PrintBand(*f, aFrame);
                        aFrame.Record = r;
                    }
            for (int g = changed; g < groups.size(); ++g) {
                groupValues[g] = aFrame.Pipeline ? aFrame.Pipeline->Value(r, groups.at(g)) : QVariant();
                const TReportBand* h = headerOf(groups.at(g));
                if (!h)
                    continue;
                if (h->NewPageBefore && r > 0 && !FFresh)
                    NewPage();
                if (h->KeepWithNext && detail && FPage >= 0 && !FFresh) {
                    // The header and the first record after it go on one page.
                    const double need = LayOut(*h, aFrame).Height + LayOut(*detail, aFrame).Height;
                    if (FY + need > FBottom + 1e-9)
                        BreakColumnOrPage();
                }
                TReportBand once = *h;
                once.NewPageBefore = false;
                PrintBand(once, aFrame);
            }
            if (detail)
                PrintBand(*detail, aFrame);
        }
        if (records > 0)
            for (int g = int(groups.size()) - 1; g >= 0; --g)
                if (const TReportBand* f = footerOf(groups.at(g))) {
                    aFrame.Record = records - 1;
                    PrintBand(*f, aFrame);
                }
        if (columns) {
            FY = std::max(FY, FColumnBottom);
            FColumnFrame = nullptr;
            FColumn = 0;
            FColumnX = 0;
            aFrame.Width = fullWidth;
        }
        aFrame.InDetail = false;
        for (const TReportBand* b : def.BandsOf(TBandKind::Summary))
            PrintBand(*b, aFrame);
        FCurrent = savedCurrent;
    }

    const TPipelineSet& FPipelines;
    const TReportHooks& FHooks;
    QDate FDate;
    int FTotalPages = 0;
    QList<TTocEntry> FTocIn;
    QList<TTocEntry> FTocFound;
    std::shared_ptr<TMemTablePipeline> FToc;
    TPageArchive FArchive;
    const TReportDefinition* FSection = nullptr;
    int FSectionFirstPage = -1;
    TReportGenFrame* FSectionFrame = nullptr;
    TReportGenFrame* FCurrent = nullptr;
    int FPage = -1;
    double FY = 0;
    double FBottom = 0;
    bool FFresh = false;
    const TReportGenFrame* FColumnFrame = nullptr;
    int FColumn = 0;
    double FColumnX = 0;
    double FColumnTop = 0;
    double FColumnBottom = 0;
    double FColumnStride = 0;
    TZARQReportGraphics* FBandGraphics = nullptr;
    bool FComponentMoved = false;
    std::unique_ptr<TZARQReportGraphic> FLiveGraphic;
};

// The section sub-reports that will be in the contents, before any page exists.
void ReportGenPlanToc(const TReportDefinition& aDef, QList<TTocEntry>& aToc)
{
    for (const TReportBand& b : aDef.Bands)
        for (const TReportComponent& c : b.Components)
            if (c.Kind == TComponentKind::SubReport && c.SubReport && c.Visible) {
                const TReportDefinition& sub = *c.SubReport;
                if (c.SubReportStyle == TSubReportStyle::Section && sub.InTableOfContents &&
                    sub.Pipeline.compare(QLatin1String(TocPipelineName), Qt::CaseInsensitive) != 0)
                    aToc.append({sub.Caption.isEmpty() ? sub.Name : sub.Caption, sub.Category, 0, 0});
                ReportGenPlanToc(sub, aToc);
            }
}

bool ReportGenSameToc(const QList<TTocEntry>& a, const QList<TTocEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).Caption != b.at(i).Caption || a.at(i).Page != b.at(i).Page || a.at(i).EndPage != b.at(i).EndPage)
            return false;
    return true;
}

} // namespace

TReportDefinition CombinedReport(const QString& aName, const QList<std::shared_ptr<TReportDefinition>>& aSections)
{
    TReportDefinition combined;
    combined.Name = aName;
    TReportBand holder;
    holder.Height = 0;
    for (const auto& section : aSections) {
        if (!section)
            continue;
        TReportComponent c;
        c.Kind = TComponentKind::SubReport;
        c.Name = section->Name;
        c.SubReportStyle = TSubReportStyle::Section;
        c.SubReport = section;
        holder.Components.append(c);
    }
    combined.Bands.append(holder);
    return combined;
}

TReportGenerator::TReportGenerator(const TPipelineSet& aPipelines, TReportHooks aHooks)
    : FPipelines(aPipelines), FHooks(std::move(aHooks))
{
}

TPageArchive TReportGenerator::Generate(const TReportDefinition& aReport)
{
    const QDate date = FPrintDate.isValid() ? FPrintDate : DateTime::ToQDate(Clock::Today());
    QList<TTocEntry> toc;
    ReportGenPlanToc(aReport, toc);
    int pages = 0;
    // A contents page that grows can move every later section; passes repeat
    // until the pages and the contents stay put.
    for (int pass = 0; pass < 4; ++pass) {
        if (FHooks.PassStarted)
            FHooks.PassStarted(pass + 1, pages);
        TReportGenRun run(FPipelines, FHooks, date, pages, toc);
        TPageArchive archive = run.Run(aReport);
        const QList<TTocEntry> found = run.TocFound();
        if (pass > 0 && archive.PageCount() == pages && ReportGenSameToc(found, toc)) {
            archive.Contents = found;
            return archive;
        }
        pages = archive.PageCount();
        toc = found;
    }
    if (FHooks.PassStarted)
        FHooks.PassStarted(5, pages);
    TReportGenRun run(FPipelines, FHooks, date, pages, toc);
    TPageArchive archive = run.Run(aReport);
    archive.Contents = run.TocFound();
    return archive;
}
