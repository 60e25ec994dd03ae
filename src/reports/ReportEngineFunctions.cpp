#include "reports/ReportEngineFunctions.h"

#include "reports/ReportClasses.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

const QString EngineFnEllipsis = QStringLiteral("...");
// The characters that make an abbreviation unique, in the order they are tried.
const QString EngineFnDisambiguation = QStringLiteral("23456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

double EngineFnCutWidth(double aWidth)
{
    return std::trunc(aWidth * 10000.0) / 10000.0;
}

QString EngineFnNumber(double aValue)
{
    return FloatToStr(aValue);
}

void EngineFnFourBandColumns(TReportDefinition& aReport, double aWidth, int aBand2, int aBand3, int aBand4)
{
    const double w = EngineFnCutWidth(aWidth);
    aReport.Margins.setLeft(0);
    aReport.Margins.setRight(0);
    aReport.ColumnCount = aBand2 + aBand3 + aBand4 + 1;
    aReport.ColumnWidth = w;
    aReport.ColumnPositions = {EngineFnNumber(0), EngineFnNumber(w), EngineFnNumber((aBand2 + 1) * w),
                               EngineFnNumber((aBand2 + aBand3 + 1) * w)};
}

int EngineFnPlainLength(const TReportComponent& aRichText)
{
    QTextDocument doc;
    doc.setHtml(aRichText.Text);
    return int(doc.toPlainText().size());
}

constexpr double CircleTextPixelsPerInch = 96.0;

// The height of "Ty" in screen pixels, at least one, so every layout step moves.
int CircleTextLineHeight(const TReportFont& aFont)
{
    return std::max(1, int(ReportMeasure::LineHeight(aFont) * CircleTextPixelsPerInch));
}

int CircleTextWidth(const TReportFont& aFont, const QString& aText)
{
    return int(ReportMeasure::TextWidth(aFont, aText) * CircleTextPixelsPerInch);
}

TReportFont CircleTextFontOfSize(TReportFont aFont, int aSize)
{
    aFont.Size = aSize;
    return aFont;
}

// Lays aText out line by line from offset aY inside a circle of diameter aD
// and radius aR (inner margin aM); answers the offset below the last line.
int CircleTextLayoutText(QString aText, const TReportFont& aFont, int aY, int aD, int aR, int aM,
                         bool& aAllPlaced, QList<TCircleTextLine>* aLines)
{
    const int lineHeight = CircleTextLineHeight(aFont);
    int y = aY;
    aText = aText.trimmed();
    while (!aText.isEmpty() && y < aD) {
        const double t = y > aR ? double(y + lineHeight - aR) : double(y - aR);
        const double v = double(aR) * aR - t * t;
        const int h = v > 0 ? int(std::lround(std::sqrt(v))) : 0;
        const QString line = TReportEngineFunctions::FitLineInWidth(aText, aFont, 2.0 * h / CircleTextPixelsPerInch);
        if (aLines && !line.isEmpty())
            aLines->append({line, (2 * h - CircleTextWidth(aFont, line)) / 2 + aR + aM - h, y + aM, aFont});
        y += lineHeight;
    }
    aAllPlaced = aText.trimmed().isEmpty();
    return y;
}

// Tries every offset step by step and lays out at the one that leaves as much
// room below the text as above it.
template <class Layout>
void CircleTextCentre(int aStep, int aCount, Layout aLayout)
{
    const int first = aLayout(aStep, false);
    int best = aStep;
    if (first >= 0) {
        int bestDistance = std::abs(aStep - first);
        for (int i = 2; i <= aCount; ++i) {
            const int offset = i * aStep;
            const int distance = std::abs(offset - aLayout(offset, false));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = offset;
            }
        }
    }
    aLayout(best, true);
}

} // namespace

// ---- truncated names

void TTruncatedNames::Add(const QString& aOriginalName, const QString& aNewName)
{
    if (IndexOfNames(aOriginalName, aNewName) < 0)
        FItems.append(TTruncatedName(aOriginalName, aNewName));
}

int TTruncatedNames::IndexOfNames(const QString& aOriginalName, const QString& aNewName) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).OriginalName().compare(aOriginalName, Qt::CaseInsensitive) == 0 &&
            FItems.at(i).NewName().compare(aNewName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TTruncatedName* TTruncatedNames::FindByOriginalName(const QString& aOriginalName)
{
    for (TTruncatedName& item : FItems)
        if (item.OriginalName().compare(aOriginalName, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void TTruncatedNames::Delete(const TTruncatedName* aItem)
{
    for (int i = 0; i < FItems.size(); ++i)
        if (&FItems.at(i) == aItem) {
            FItems.removeAt(i);
            return;
        }
}

bool TTruncatedNames::AltTextExists(const QString& aAltText) const
{
    for (const TTruncatedName& item : FItems)
        if (item.NewName().compare(aAltText, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TNamedTruncatedNames* TNamedTruncatedNamesList::GetByName(const QString& aName)
{
    for (const auto& item : FItems)
        if (item->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TNamedTruncatedNames& TNamedTruncatedNamesList::Add(const QString& aName)
{
    if (TNamedTruncatedNames* found = GetByName(aName))
        return *found;
    auto item = std::make_shared<TNamedTruncatedNames>();
    item->Name = aName;
    FItems.append(item);
    return *item;
}

// ---- pipelines and components

int TReportEngineFunctions::GetDBPipelineRecordCount(const TDataPipeline* aPipeline)
{
    return aPipeline ? aPipeline->RecordCount() : 0;
}

bool TReportEngineFunctions::IsLastRecord(const TDataPipeline* aPipeline, int aRecord)
{
    return aPipeline && aPipeline->RecordCount() > 0 && aRecord == aPipeline->RecordCount() - 1;
}

bool TReportEngineFunctions::IsFirstRecord(const TDataPipeline* aPipeline, int aRecord)
{
    return aPipeline && aRecord == 0;
}

TReportComponent* TReportEngineFunctions::FindReportComponent(TReportDefinition& aReport, const QString& aName)
{
    return aReport.FindComponent(aName);
}

int TReportEngineFunctions::GetClassCount(const TReportBand& aBand, TComponentKind aKind)
{
    int n = 0;
    for (const TReportComponent& c : aBand.Components)
        n += c.Kind == aKind;
    return n;
}

TReportComponent* TReportEngineFunctions::GetObjectByClassAndIndex(TReportBand& aBand, TComponentKind aKind, int aIndex)
{
    int n = 0;
    for (TReportComponent& c : aBand.Components)
        if (c.Kind == aKind && n++ == aIndex)
            return &c;
    return nullptr;
}

void TReportEngineFunctions::ClearRichTextSelAttr(TReportComponent& aRichText)
{
    aRichText.Font.Bold = false;
    aRichText.Font.Italic = false;
    aRichText.Font.Underline = false;
}

// ---- columns

void TReportEngineFunctions::ConfigBPReportColumns(TReportDefinition& aReport, const QString& aSubReportName,
                                                   int aColumnCount, double aWidth)
{
    TReportComponent* sub = aReport.FindSubReport(aSubReportName);
    if (!sub || !sub->SubReport)
        return;
    TReportDefinition& def = *sub->SubReport;
    def.ColumnPositions.clear();
    def.Margins.setLeft(0);
    def.Margins.setRight(0);
    def.ColumnCount = aColumnCount;
    if (aColumnCount > 1) {
        const double w = EngineFnCutWidth(aWidth);
        def.ColumnWidth = w;
        for (int i = 0; i < aColumnCount; ++i)
            def.ColumnPositions.append(EngineFnNumber(i * w));
    }
}

void TReportEngineFunctions::ConfigRetireAccumBandClmHeader(TReportDefinition& aSubReport, double aWidth,
                                                            int aBand2ClmCount, int aBand3ClmCount, int aBand4ClmCount)
{
    EngineFnFourBandColumns(aSubReport, aWidth, aBand2ClmCount, aBand3ClmCount, aBand4ClmCount);
}

void TReportEngineFunctions::ConfigContribAnalysisBandClmHeader(TReportDefinition& aReport,
                                                                TReportDefinition& aReportDescrip, double aWidth,
                                                                int aBand2ClmCount, int aBand3ClmCount, int aBand4ClmCount)
{
    EngineFnFourBandColumns(aReport, aWidth, aBand2ClmCount, aBand3ClmCount, aBand4ClmCount);
    EngineFnFourBandColumns(aReportDescrip, aWidth, aBand2ClmCount, aBand3ClmCount, aBand4ClmCount);
}

void TReportEngineFunctions::AssignReportColumns(TReportDefinition& aReport, double aColumnWidth,
                                                 const QString& aColumnWidthCommaText)
{
    if (std::abs(aColumnWidth - aReport.ColumnWidth) < 1e-12 &&
        aReport.ColumnPositions.join(QLatin1Char(',')).compare(aColumnWidthCommaText, Qt::CaseInsensitive) == 0)
        return;
    QStringList positions = aColumnWidthCommaText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& p : positions)
        p = p.trimmed();
    if (positions.size() == 1)
        positions.append(EngineFnNumber(aColumnWidth));
    aReport.ColumnCount = int(positions.size());
    aReport.ColumnWidth = aColumnWidth;
    aReport.ColumnPositions = positions;
}

double TReportEngineFunctions::GetContribAnalysisColumnWidth(int aColumns)
{
    return 7.5 / std::max(1, aColumns);
}

// ---- measuring

int TReportEngineFunctions::ppGetSpTextWidth(const TReportFont& aFont, const QString& aCaption)
{
    return int(std::lround(ReportMeasure::TextWidth(aFont, aCaption) * 96.0));
}

double TReportEngineFunctions::ppGetLabelWidth(const TReportComponent& aLabel)
{
    return ReportMeasure::TextWidth(aLabel.Font, aLabel.Text);
}

double TReportEngineFunctions::ppGetLabelHeight(const TReportComponent& aLabel)
{
    return ReportMeasure::LineHeight(aLabel.Font);
}

void TReportEngineFunctions::ConfigReportHeader(const TReportComponent& aHeader, TReportComponent& aLine,
                                                TReportComponent* aCustomer, TReportComponent& aDate)
{
    const double x = (ppGetSpTextWidth(aHeader.Font, aHeader.Text) + std::lround(aHeader.Rect.left() * 96.0) + 10) / 96.0;
    aLine.Rect.moveLeft(x);
    if (aCustomer)
        aCustomer->Rect.moveLeft(x + 10 / 96.0);
    aDate.Rect.moveLeft(x + 10 / 96.0);
}

int TReportEngineFunctions::GetMemoLineCount(const TReportComponent& aMemo)
{
    return int(ReportMeasure::WrapText(aMemo.Font, aMemo.Text, aMemo.Rect.width()).size());
}

void TReportEngineFunctions::AdjustFooterMemo(TReportComponent& aMemo)
{
    const int lines = int(ReportMeasure::WrapText(aMemo.Font, aMemo.Text, aMemo.Rect.width()).size());
    const double total = lines * ReportMeasure::LineHeight(aMemo.Font);
    if (std::abs(total - aMemo.Rect.height()) < 1e-9)
        return;
    const double bottom = aMemo.Rect.bottom();
    aMemo.Rect.setHeight(total + 1.0 / ReportMeasure::UnitsPerInch);
    aMemo.Rect.moveBottom(bottom);
}

void TReportEngineFunctions::BGBalanceRichTexts(TReportComponent& aRichText1, TReportComponent& aRichText2,
                                                TReportComponent& aRichText3, TReportComponent& aRichText4,
                                                TReportComponent& aDivider1, TReportComponent& aDivider2,
                                                TReportComponent& aDivider3, double aHMargin)
{
    TReportComponent* texts[4] = {&aRichText1, &aRichText2, &aRichText3, &aRichText4};
    TReportComponent* dividers[3] = {&aDivider1, &aDivider2, &aDivider3};
    const double span = aRichText4.Rect.left() + aRichText4.Rect.width() - aRichText1.Rect.left();
    const double available = span - 6 * aHMargin;
    if (available < 5)
        return;
    int lengths[4];
    int sum = 0;
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        lengths[i] = EngineFnPlainLength(*texts[i]);
        if (lengths[i] > 1) {
            sum += lengths[i];
            last = i;
        }
    }
    if (sum < 1 || last < 0)
        return;
    for (int i = last + 1; i < 4; ++i) {
        texts[i]->Visible = false;
        dividers[i - 1]->Visible = false;
    }
    int adjusted[4];
    if (last > 0) {
        const double average = double(sum) / (last + 1);
        const int t1 = int(std::trunc(average * 0.75));
        const int t2 = int(std::trunc(average * 0.5));
        for (int i = 0; i <= last; ++i) {
            const int n = lengths[i];
            adjusted[i] = n < t2 ? int(std::trunc(n * 1.2)) : n < t1 ? int(std::trunc(n * 1.1)) : n;
        }
    } else {
        adjusted[0] = lengths[0];
    }
    int adjustedSum = 0;
    for (int i = 0; i <= last; ++i)
        if (lengths[i] > 1)
            adjustedSum += adjusted[i];
    if (adjustedSum < 1)
        return;
    double x = aRichText1.Rect.left();
    for (int i = 0; i <= last; ++i) {
        TReportComponent& r = *texts[i];
        const double width = (lengths[i] > 1 ? adjusted[i] : 0) / double(adjustedSum) * available;
        r.Rect = QRectF(x, r.Rect.top(), width, r.Rect.height());
        if (i < 3) {
            x += width + aHMargin;
            dividers[i]->Rect.moveLeft(x);
            x += aHMargin;
        }
    }
}

int TReportEngineFunctions::ppMMToScrrenPixels(int aMMValue, double aPixelsPerInch)
{
    return int(std::lround(aMMValue / 1000.0 * 0.03937 * aPixelsPerInch));
}

QString TReportEngineFunctions::FitLineInWidth(QString& aText, const TReportFont& aFont, double aWidth)
{
    aText = aText.trimmed();
    QString line;
    double used = 0;
    const double blank = ReportMeasure::TextWidth(aFont, QStringLiteral(" "));
    while (!aText.isEmpty()) {
        const qsizetype space = aText.indexOf(QLatin1Char(' '));
        const qsizetype crlf = aText.indexOf(QStringLiteral("\r\n"));
        qsizetype sep = space;
        if (crlf >= 0 && (sep < 0 || crlf < sep))
            sep = crlf;
        if (sep < 0) {
            // The last word.
            const double w = blank + ReportMeasure::TextWidth(aFont, aText);
            if (used + w < aWidth) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + aText;
                aText.clear();
            } else if (line.isEmpty()) {
                int n = 0;
                while (n < aText.size() && ReportMeasure::TextWidth(aFont, aText.left(n + 1)) < aWidth)
                    ++n;
                line = aText.left(n);
                aText = aText.mid(n);
            }
            break;
        }
        const QString word = aText.left(sep);
        const bool endsLine = sep == crlf;
        const double w = blank + ReportMeasure::TextWidth(aFont, word);
        if (used + w >= aWidth) {
            if (line.isEmpty() && !word.isEmpty()) {
                // A long word alone is split, so the line is never empty.
                int n = 0;
                while (n < word.size() && ReportMeasure::TextWidth(aFont, word.left(n + 1)) < aWidth)
                    ++n;
                if (n == 0)
                    break;
                line = word.left(n);
                aText = aText.mid(n);
            }
            break;
        }
        if (!word.isEmpty()) {
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            used += w;
        }
        aText = aText.mid(sep + (endsLine ? 2 : 1));
        if (endsLine)
            break;
    }
    return line.trimmed();
}

// ---- ellipsis

QString TReportEngineFunctions::Ellipsis(const TReportComponent& aLabel, const QString& aText, bool& aShortened) const
{
    aShortened = false;
    if (aText.isEmpty())
        return aText;
    const double width = aLabel.Rect.width();
    if (!(width < ReportMeasure::TextWidth(aLabel.Font, aText)))
        return aText;
    aShortened = true;
    QString kept = aText;
    // Ends at the latest with no character kept: "..." alone, even where it
    // is wider than the label.
    while (!kept.isEmpty()) {
        kept.chop(1);
        if (width > ReportMeasure::TextWidth(aLabel.Font, kept + EngineFnEllipsis))
            break;
    }
    return kept + EngineFnEllipsis;
}

QString TReportEngineFunctions::FormatTextWithEllipse(const TReportComponent& aLabel, const QString& aText)
{
    bool shortened = false;
    const QString answer = Ellipsis(aLabel, aText, shortened);
    if (!aText.isEmpty() && !answer.isEmpty()) {
        if (TTruncatedName* pair = FTruncatedNames.FindByOriginalName(aText)) {
            if (shortened)
                pair->SetNewName(answer);
            else
                FTruncatedNames.Delete(pair);
        } else if (shortened) {
            FTruncatedNames.Add(aText, answer);
        }
    }
    return answer;
}

QString TReportEngineFunctions::FormatNamedTextWithEllipse(const TReportComponent& aLabel, const QString& aName,
                                                           const QString& aText)
{
    // The abbreviation recorded for this text comes first, so the column
    // header and the legend always agree, and the text is not measured again.
    if (!aName.isEmpty() && !aText.isEmpty())
        if (TNamedTruncatedNames* list = FNamedTruncatedNames.GetByName(aName))
            if (TTruncatedName* pair = list->TruncatedNames.FindByOriginalName(aText))
                return pair->NewName();
    bool shortened = false;
    QString answer = Ellipsis(aLabel, aText, shortened);
    if (aName.isEmpty() || aText.isEmpty() || answer.isEmpty())
        return answer;
    if (!shortened)
        return answer;
    TTruncatedNames& names = FNamedTruncatedNames.Add(aName).TruncatedNames;
    for (int tries = 0; tries < EngineFnDisambiguation.size() && names.AltTextExists(answer); ++tries)
        answer = answer.left(std::max<qsizetype>(0, answer.size() - 4)) + EngineFnDisambiguation.at(tries) + EngineFnEllipsis;
    names.Add(aText, answer);
    return answer;
}

// ---- texts and values

QString TReportEngineFunctions::FormatSimple(const QString& aFormatStr, const QString& aParam)
{
    try {
        // A template's format text never reaches a printf-style call, and
        // cannot make a text without bound.
        return FormatLimited(aFormatStr, {aParam}, 4096);
    } catch (const Exception& e) {
        throw EReportError(QStringLiteral("The report's format text \"%1\" is not valid: %2").arg(aFormatStr, e.Message()));
    }
}

QString TReportEngineFunctions::FormatMoney(double aValue, bool aShowPennies)
{
    return Format(aShowPennies ? QStringLiteral("%m") : QStringLiteral("%.0m"), {aValue});
}

QString TReportEngineFunctions::TrimmedPercent(double aValue, int aMaxDecimals)
{
    return ::TrimmedPercent(aValue, aMaxDecimals);
}

QString TReportEngineFunctions::GetValueInBook(const QString& aBookType, const QString& aKeyValue) const
{
    return FBookLookup ? FBookLookup(aBookType, aKeyValue) : QString();
}

std::shared_ptr<const QPicture> TReportEngineFunctions::UpdateChartImage(const QString& aName) const
{
    if (!FDrawer)
        return nullptr;
    try {
        return FDrawer->DrawChartImage(aName);
    } catch (...) {
        // A chart that cannot be drawn leaves its place empty; the report prints.
        return nullptr;
    }
}

void TReportEngineFunctions::SetReportVariable(const QString& aName, const QVariant& aValue)
{
    GetZARQReportVariables().GetByName(aName) = aValue;
}

QVariant TReportEngineFunctions::ReportVariable(const QString& aName)
{
    return GetZARQReportVariables().GetByName(aName);
}

int TReportEngineFunctions::GetPageBottom(const TReportDefinition& aReport)
{
    double bottom = aReport.PageSize().height() - aReport.Margins.bottom();
    for (const TReportBand* band : aReport.BandsOf(TBandKind::PageFooter))
        if (band->Visible)
            bottom -= band->Height;
    return int(std::lround(std::max(0.0, bottom) * 25400.0));
}

TCircleTextLayout TReportEngineFunctions::PMaxMainCircleLayout(QSize aBoxSize, const TReportFont& aFont,
                                                               int aHeaderFontSize, int aBodyFontSize,
                                                               const QString& aHeader, const QString& aBody)
{
    TCircleTextLayout result;
    int d = std::min(aBoxSize.width(), aBoxSize.height());
    if (d <= 0)
        return result;
    result.Diameter = d;
    int r = d / 2;
    const int m = int(d * 0.05);
    d -= 2 * m;
    r -= m;
    const TReportFont headerFont = CircleTextFontOfSize(aFont, aHeaderFontSize);
    const TReportFont bodyFont = CircleTextFontOfSize(aFont, aBodyFontSize);
    const int step =
        std::max(1, CircleTextLineHeight(CircleTextFontOfSize(aFont, std::min(aHeaderFontSize, aBodyFontSize))) / 2);
    const int count = std::max(0, r) / step + 1;
    CircleTextCentre(step, count, [&](int aY, bool aDraw) {
        QList<TCircleTextLine>* lines = aDraw ? &result.Lines : nullptr;
        bool allPlaced = false;
        int y = CircleTextLayoutText(aHeader, headerFont, aY, d, r, m, allPlaced, lines);
        if (allPlaced) {
            y += CircleTextLineHeight(bodyFont) / 2;
            y = CircleTextLayoutText(aBody, bodyFont, y, d, r, m, allPlaced, lines);
        }
        return d - y;
    });
    return result;
}

TCircleTextLayout TReportEngineFunctions::PMaxCircleVCenterTextLayout(QSize aBoxSize, const TReportFont& aFont,
                                                                      const QString& aBody)
{
    TCircleTextLayout result;
    int d = std::min(aBoxSize.width(), aBoxSize.height());
    if (d <= 0)
        return result;
    result.Diameter = d;
    int r = d / 2;
    const int m = int(d * 0.04);
    d -= 2 * m;
    r -= m;
    const int step = std::max(1, CircleTextLineHeight(aFont) / 3);
    const int count = std::max(0, d) / step + 1;
    CircleTextCentre(step, count, [&](int aY, bool aDraw) {
        bool allPlaced = false;
        return d - CircleTextLayoutText(aBody, aFont, aY, d, r, m, allPlaced, aDraw ? &result.Lines : nullptr);
    });
    return result;
}

namespace {

void CircleTextPaint(QPainter& aPainter, const TCircleTextLayout& aLayout)
{
    if (aLayout.Diameter <= 0)
        return;
    aPainter.drawEllipse(QRect(1, 1, aLayout.Diameter, aLayout.Diameter));
    // Texts print at the layout scale they were measured at.
    const double scale = ReportMeasure::UnitsPerInch / CircleTextPixelsPerInch;
    aPainter.save();
    aPainter.scale(1.0 / scale, 1.0 / scale);
    for (const TCircleTextLine& line : aLayout.Lines) {
        aPainter.setFont(ReportMeasure::LayoutFont(line.Font));
        aPainter.setPen(line.Font.Color);
        aPainter.drawText(QPointF(line.X * scale, line.Y * scale + aPainter.fontMetrics().ascent()), line.Text);
    }
    aPainter.restore();
}

} // namespace

void TReportEngineFunctions::PMaxDrawMainCircle(QPainter& aPainter, QSize aBoxSize, const TReportFont& aFont,
                                                int aHeaderFontSize, int aBodyFontSize, const QString& aHeader,
                                                const QString& aBody)
{
    QPen pen = aPainter.pen();
    pen.setWidth(2);
    aPainter.setPen(pen);
    CircleTextPaint(aPainter,
                    PMaxMainCircleLayout(aBoxSize, aFont, aHeaderFontSize, aBodyFontSize, aHeader, aBody));
}

void TReportEngineFunctions::PMaxCircleVCenterText(QPainter& aPainter, QSize aBoxSize, const TReportFont& aFont,
                                                   const QString& aBody)
{
    CircleTextPaint(aPainter, PMaxCircleVCenterTextLayout(aBoxSize, aFont, aBody));
}
