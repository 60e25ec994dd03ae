#include "gap/projection/PensionMonthlyValuesPrintDM.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// The width the templates give the tables, inches.
constexpr double PMVTableWidth = 9.5;
constexpr double PMVFontSize = 7.5;

QString PMVInches(double aValue)
{
    return QString::number(std::round(aValue * 10000) / 10000, 'g', 10);
}

QString PMVPercent(double aInches)
{
    return QString::number(std::max(aInches, 0.0) / PMVTableWidth * 100, 'f', 2) + QLatin1Char('%');
}

} // namespace

TdmPensionMonthlyValuesPrint::TdmPensionMonthlyValuesPrint()
{
    FplConfig = std::make_shared<TJITPipeline>(
        TReportPipeline{QStringLiteral("plRYGConfig"), {}, 1,
                        {{QStringLiteral("ReportTitle")}, {QStringLiteral("SummaryReportTitle")},
                         {QStringLiteral("TruncatedNames"), TPipelineFieldType::pftMemo},
                         {QStringLiteral("HasTruncatedNames"), TPipelineFieldType::pftBoolean},
                         {QStringLiteral("RowDescripClmCount"), TPipelineFieldType::pftInteger}}},
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (aField.compare(QLatin1String("ReportTitle"), Qt::CaseInsensitive) == 0)
                return FReportTitle;
            if (aField.compare(QLatin1String("SummaryReportTitle"), Qt::CaseInsensitive) == 0)
                return FSummaryReportTitle;
            if (aField.compare(QLatin1String("TruncatedNames"), Qt::CaseInsensitive) == 0)
                return FTruncatedNames;
            if (aField.compare(QLatin1String("HasTruncatedNames"), Qt::CaseInsensitive) == 0)
                return !FTruncatedNames.isEmpty();
            if (aField.compare(QLatin1String("RowDescripClmCount"), Qt::CaseInsensitive) == 0)
                return int(FRecordDescripClms.size());
            return {};
        });
    const QList<TReportPipelineField> tableFields{{QStringLiteral("GroupIdx"), TPipelineFieldType::pftInteger},
                                                  {QStringLiteral("RowNo"), TPipelineFieldType::pftInteger},
                                                  {QStringLiteral("TableHtml"), TPipelineFieldType::pftMemo},
                                                  {QStringLiteral("LastRowInGroup"), TPipelineFieldType::pftBoolean}};
    const auto tableValue = [this](const std::vector<TTable>& aTables, int aRecord, const QString& aField) -> QVariant {
        if (aRecord < 0 || aRecord >= int(aTables.size()))
            return {};
        const TTable& t = aTables[std::size_t(aRecord)];
        if (aField.compare(QLatin1String("GroupIdx"), Qt::CaseInsensitive) == 0)
            return t.Group;
        if (aField.compare(QLatin1String("RowNo"), Qt::CaseInsensitive) == 0)
            return t.First + 1;
        if (aField.compare(QLatin1String("TableHtml"), Qt::CaseInsensitive) == 0)
            return TableHtml(t.Group, t.First, t.Count);
        if (aField.compare(QLatin1String("LastRowInGroup"), Qt::CaseInsensitive) == 0)
            return t.First + t.Count >= FRecordCount;
        return {};
    };
    FplTables = std::make_shared<TJITPipeline>(TReportPipeline{QStringLiteral("plPMVTables"), {}, 0, tableFields},
                                               [this, tableValue](int aRecord, const QString& aField) {
                                                   return tableValue(FDetailTables, aRecord, aField);
                                               });
    FplSummaryTables = std::make_shared<TJITPipeline>(TReportPipeline{QStringLiteral("plPMSummaryTables"), {}, 0, tableFields},
                                                      [this, tableValue](int aRecord, const QString& aField) {
                                                          return tableValue(FSummaryTables, aRecord, aField);
                                                      });
}

void TdmPensionMonthlyValuesPrint::Reset()
{
    FRecordDescripClms.clear();
    FAccountValueItems.clear();
    FSummaryClms.clear();
    FGroups.clear();
    FDetailTables.clear();
    FSummaryTables.clear();
    FAbbreviations.clear();
    FTruncatedNames.clear();
    FReportTitle.clear();
    FSummaryReportTitle.clear();
    FRecordCount = 0;
    FDetail = FSummary = false;
    FplTables->SetRecordCount(0);
    FplSummaryTables->SetRecordCount(0);
}

void TdmPensionMonthlyValuesPrint::AddRecordInfoClm(TRetireReportColumn aColumn)
{
    FRecordDescripClms.push_back(std::move(aColumn));
}

void TdmPensionMonthlyValuesPrint::AddReportActColumn(TRetireReportColumn aColumn)
{
    FAccountValueItems.push_back(std::move(aColumn));
}

void TdmPensionMonthlyValuesPrint::AddSummaryClm(TRetireReportColumn aColumn)
{
    FSummaryClms.push_back(std::move(aColumn));
}

QString TdmPensionMonthlyValuesPrint::ColumnWidthsCommaText(const std::vector<double>& aWidths)
{
    QStringList starts{QStringLiteral("0")};
    double x = 0;
    for (double w : aWidths) {
        x += w;
        starts << PMVInches(x);
    }
    return starts.join(QLatin1Char(','));
}

void TdmPensionMonthlyValuesPrint::LayOutGroups(double aDetailWidth)
{
    FGroups.clear();
    double descrip = 0;
    for (const TRetireReportColumn& c : FRecordDescripClms)
        descrip += c.Width;
    // Every group repeats the row descriptions, so its accounts share what is left.
    const double room = aDetailWidth - descrip;
    FGroups.emplace_back();
    for (int i = 0; i < int(FAccountValueItems.size()); ++i) {
        const TRetireReportColumn& column = FAccountValueItems[std::size_t(i)];
        TRetireReportGroup* group = &FGroups.back();
        if (!group->Columns.empty() && group->Width + column.Width > room + 1e-9) {
            // The columns of the account being split go on with it, unless
            // they are all the closing group holds.
            std::vector<int> moved;
            while (!group->Columns.empty() && int(moved.size()) + 1 < int(group->Columns.size()) &&
                   FAccountValueItems[std::size_t(group->Columns.back())].ShareKey == column.ShareKey &&
                   !column.ShareKey.isEmpty()) {
                moved.insert(moved.begin(), group->Columns.back());
                group->Width -= FAccountValueItems[std::size_t(group->Columns.back())].Width;
                group->Columns.pop_back();
            }
            FGroups.emplace_back();
            group = &FGroups.back();
            for (int m : moved) {
                group->Columns.push_back(m);
                group->Width += FAccountValueItems[std::size_t(m)].Width;
            }
        }
        group->Columns.push_back(i);
        group->Width += column.Width;
    }
}

std::vector<TRetireReportHeaderCell> TdmPensionMonthlyValuesPrint::Line(const std::vector<const TRetireReportColumn*>& aColumns,
                                                                         int aLine)
{
    std::vector<TRetireReportHeaderCell> cells;
    const TRetireReportColumn* prior = nullptr;
    for (const TRetireReportColumn* c : aColumns) {
        const bool joins = prior && aLine < 3 &&
                           (aLine == 1 ? (!c->Header1.isEmpty() && c->Header1 == prior->Header1)
                                       : (!c->ShareKey.isEmpty() && c->ShareKey == prior->ShareKey));
        if (joins) {
            cells.back().Width += c->Width;
            ++cells.back().Span;
        } else {
            TRetireReportHeaderCell cell;
            cell.Caption = aLine == 1 ? c->Header1 : aLine == 2 ? c->Header2 : c->Header3;
            cell.Width = c->Width;
            cells.push_back(cell);
        }
        prior = c;
    }
    for (TRetireReportHeaderCell& cell : cells)
        cell.BottomLine = aLine == 1 ? !cell.Caption.isEmpty() : aLine == 2 && cell.Span > 1;
    return cells;
}

std::vector<const TRetireReportColumn*> TdmPensionMonthlyValuesPrint::GroupColumns(int aGroup) const
{
    std::vector<const TRetireReportColumn*> columns;
    if (aGroup < 0) {
        for (const TRetireReportColumn& c : FSummaryClms)
            columns.push_back(&c);
    } else {
        for (const TRetireReportColumn& c : FRecordDescripClms)
            columns.push_back(&c);
        if (aGroup < int(FGroups.size()))
            for (int i : FGroups[std::size_t(aGroup)].Columns)
                columns.push_back(&FAccountValueItems[std::size_t(i)]);
    }
    return columns;
}

std::vector<TRetireReportHeaderCell> TdmPensionMonthlyValuesPrint::GroupHeaderLine(int aGroup, int aLine) const
{
    return Line(GroupColumns(aGroup), aLine);
}

QString TdmPensionMonthlyValuesPrint::HeaderCaption(const QString& aCaption, double aWidth, bool aRecord)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(PMVFontSize);
    font.setBold(true);
    const QFontMetricsF fm(font);
    // Points to inches: the metrics are in the screen's pixels.
    const double dpi = fm.fontDpi() > 0 ? fm.fontDpi() : 96.0;
    const double room = std::max(aWidth - 0.06, 0.1) * dpi;
    if (fm.horizontalAdvance(aCaption) <= room)
        return aCaption;
    const QString shortened = fm.elidedText(aCaption, Qt::ElideRight, room);
    if (aRecord && std::none_of(FAbbreviations.begin(), FAbbreviations.end(),
                                [&](const auto& aPair) { return aPair.first == aCaption && aPair.second == shortened; }))
        FAbbreviations.emplace_back(aCaption, shortened);
    return shortened;
}

void TdmPensionMonthlyValuesPrint::BuildTruncatedNames()
{
    FTruncatedNames.clear();
    QStringList parts;
    for (const auto& [full, shortened] : FAbbreviations)
        parts << QStringLiteral("\"%1\" is \"%2\"").arg(shortened.toHtmlEscaped(), full.toHtmlEscaped());
    if (!parts.isEmpty())
        FTruncatedNames = QStringLiteral("<p style=\"font-size:7pt\"><b>Description of Column Header Abbreviation(s):</b> %1</p>")
                              .arg(parts.join(QStringLiteral("; ")));
}

void TdmPensionMonthlyValuesPrint::PreparePrint(int aRecordCount, bool aIncludeDetailReport, bool aIncludeSummaryReport,
                                                double aDetailWidth)
{
    FRecordCount = std::max(aRecordCount, 0);
    FDetail = aIncludeDetailReport;
    FSummary = aIncludeSummaryReport;
    FDetailTables.clear();
    FSummaryTables.clear();
    FAbbreviations.clear();
    FGroups.clear();
    const auto chunk = [this](int aGroup, std::vector<TTable>& aTables) {
        for (int first = 0; first < FRecordCount; first += RowsPerTable)
            aTables.push_back({aGroup, first, std::min(RowsPerTable, FRecordCount - first)});
    };
    if (FDetail) {
        LayOutGroups(aDetailWidth > 0 ? aDetailWidth : PMVTableWidth);
        // The line-2 captions (account names) are shortened once, here, so
        // the footnote is complete before the report prints.
        for (int g = 0; g < int(FGroups.size()); ++g) {
            for (const TRetireReportHeaderCell& cell : GroupHeaderLine(g, 2))
                HeaderCaption(cell.Caption, cell.Width, true);
            chunk(g, FDetailTables);
        }
    }
    if (FSummary)
        chunk(-1, FSummaryTables);
    // The texts are taken now: the report reads them after other report
    // data have run the analysis again.
    for (auto* list : {&FRecordDescripClms, &FAccountValueItems, &FSummaryClms})
        for (TRetireReportColumn& c : *list) {
            QStringList texts;
            for (int row = 0; row < FRecordCount && c.Value; ++row)
                texts << c.Value(row);
            c.Value = [texts](int aRow) { return texts.value(aRow); };
        }
    BuildTruncatedNames();
    FplTables->SetRecordCount(int(FDetailTables.size()));
    FplSummaryTables->SetRecordCount(int(FSummaryTables.size()));
}

QString TdmPensionMonthlyValuesPrint::TableHtml(int aGroup, int aFirst, int aCount) const
{
    const std::vector<const TRetireReportColumn*> columns = GroupColumns(aGroup);
    if (columns.empty())
        return {};
    double total = 0;
    for (const TRetireReportColumn* c : columns)
        total += c->Width;
    // The table spans the template's width; an empty last column takes
    // what the columns leave, so each column keeps its own width.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" style=\"font-size:%1pt\">")
                       .arg(PMVFontSize);
    const QString filler = total < PMVTableWidth - 0.01
                               ? QStringLiteral("<td width=\"%1\"></td>").arg(PMVPercent(PMVTableWidth - total))
                               : QString();
    auto* self = const_cast<TdmPensionMonthlyValuesPrint*>(this);
    for (int line = 1; line <= 3; ++line) {
        const std::vector<TRetireReportHeaderCell> cells = Line(columns, line);
        if (line == 1 && std::all_of(cells.begin(), cells.end(), [](const auto& c) { return c.Caption.isEmpty(); }))
            continue;
        html += QStringLiteral("<tr>");
        for (const TRetireReportHeaderCell& cell : cells) {
            const QString caption = line == 2 ? self->HeaderCaption(cell.Caption, cell.Width, false) : cell.Caption;
            html += QStringLiteral("<td colspan=\"%1\" width=\"%2\" align=\"center\" style=\"font-weight:bold;%3\">%4</td>")
                        .arg(cell.Span)
                        .arg(PMVPercent(cell.Width))
                        .arg(cell.BottomLine || line == 3 ? QStringLiteral("border-bottom:1px solid #808080;") : QString(),
                             caption.toHtmlEscaped());
        }
        html += filler + QStringLiteral("</tr>");
    }
    const int last = std::min(aFirst + aCount, FRecordCount);
    for (int row = std::max(aFirst, 0); row < last; ++row) {
        // Every second row shaded, the filler left white.
        const QString shade = row % 2 ? QStringLiteral(" bgcolor=\"#F2F2F2\"") : QString();
        html += QStringLiteral("<tr>");
        for (const TRetireReportColumn* c : columns)
            html += QStringLiteral("<td width=\"%1\" align=\"%2\"%3>%4</td>")
                        .arg(PMVPercent(c->Width), c->RightAlign ? QStringLiteral("right") : QStringLiteral("left"), shade,
                             c->Value ? c->Value(row).toHtmlEscaped() : QString());
        html += filler + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void TdmPensionMonthlyValuesPrint::AddPipelines(TPipelineSet& aPipelines) const
{
    aPipelines.Add(FplConfig);
    aPipelines.Add(FplTables);
    aPipelines.Add(FplSummaryTables);
}
