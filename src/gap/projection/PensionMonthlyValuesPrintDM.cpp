#include "gap/projection/PensionMonthlyValuesPrintDM.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportMeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The width the templates give the tables, inches.
constexpr double PMVTableWidth = 9.5;
constexpr double PMVFontSize = 7.5;
// The height the templates leave a table on a landscape page: 8.5 inches
// less the margins (0.5 each), the page header (0.85), the page footer (0.35)
// and the table's top (0.05). A table any taller runs onto a page of its own
// without its heading.
constexpr double PMVTableHeight = 6.25;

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
    using T = TPipelineFieldType;
    const auto first = [](int aRecord) { return aRecord == 0; };
    const auto descripWidths = [this] {
        std::vector<double> widths;
        for (const TRetireReportColumn& c : FRecordDescripClms)
            widths.push_back(c.Width);
        return widths;
    };
    FplConfig =
        TPipelineFieldTable(QStringLiteral("plRYGConfig"))
            .Field(QStringLiteral("ReportTitle"), T::pftString, [=, this](int r) { return first(r) ? QVariant(FReportTitle) : QVariant(); })
            .Field(QStringLiteral("SummaryReportTitle"), T::pftString,
                   [=, this](int r) { return first(r) ? QVariant(FSummaryReportTitle) : QVariant(); })
            .Field(QStringLiteral("TruncatedNames"), T::pftMemo,
                   [=, this](int r) { return first(r) ? QVariant(FTruncatedNames) : QVariant(); })
            .Field(QStringLiteral("HasTruncatedNames"), T::pftBoolean,
                   [=, this](int r) { return first(r) ? QVariant(!FTruncatedNames.isEmpty()) : QVariant(); })
            .Field(QStringLiteral("RowDescripClmCount"), T::pftInteger,
                   [=, this](int r) { return first(r) ? QVariant(int(FRecordDescripClms.size())) : QVariant(); })
            .Field(QStringLiteral("RowDescripClmWidthCommaText"), T::pftString,
                   [=, this](int r) { return first(r) ? QVariant(ColumnWidthsCommaText(descripWidths())) : QVariant(); })
            .Field(QStringLiteral("RowDescripTotalWidth"), T::pftFloat,
                   [=](int r) {
                       const std::vector<double> w = descripWidths();
                       return first(r) ? QVariant(std::accumulate(w.begin(), w.end(), 0.0)) : QVariant();
                   })
            .Field(QStringLiteral("RowDescripColumnWidth"), T::pftFloat,
                   [=](int r) {
                       const std::vector<double> w = descripWidths();
                       return first(r) ? QVariant(w.empty() ? 0.0 : w.back()) : QVariant();
                   })
            // Only captions too wide for their columns are abbreviated; with none there is no footnote.
            .MayBeEmpty(QStringLiteral("TruncatedNames"))
            .MakePipeline(1);
    DeclareCellPipelines();
    // The detail and summary tables, each a record of rows in one table of text.
    const auto tables = [this](const char* aName, const std::vector<TTable>& aTables) {
        TRecordFieldTable<TTable> t(QLatin1String(aName), [&aTables](int aRecord) -> const TTable* {
            return aRecord >= 0 && aRecord < int(aTables.size()) ? &aTables[std::size_t(aRecord)] : nullptr;
        });
        t.Field("GroupIdx", T::pftInteger, [](const TTable& aTable) -> QVariant { return aTable.Group; })
            .Field("RowNo", T::pftInteger, [](const TTable& aTable) -> QVariant { return aTable.First + 1; })
            .Field("TableHtml", T::pftMemo,
                   [this](const TTable& aTable) -> QVariant { return TableHtml(aTable.Group, aTable.First, aTable.Count); })
            .Field("LastRowInGroup", T::pftBoolean,
                   [this](const TTable& aTable) -> QVariant { return aTable.First + aTable.Count >= FRecordCount; });
        return t.Table().MakePipeline();
    };
    FplTables = tables("plPMVTables", FDetailTables);
    FplSummaryTables = tables("plPMSummaryTables", FSummaryTables);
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
    FillCellRecords();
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
        const int rows = RowsThatFit(aGroup);
        for (int first = 0; first < FRecordCount; first += rows)
            aTables.push_back({aGroup, first, std::min(rows, FRecordCount - first)});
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
    FillCellRecords();
}

int TdmPensionMonthlyValuesPrint::RowsThatFit(int aGroup) const
{
    TReportFont font;
    font.Size = PMVFontSize;
    const auto height = [&](int aCount) {
        return ReportMeasure::RichTextHeight(TableHtml(aGroup, 0, aCount), font, PMVTableWidth);
    };
    const int most = std::min(RowsPerTable, FRecordCount);
    if (most <= 1 || height(most) <= PMVTableHeight)
        return std::max(most, 1);
    // Each row is one line high: the heading and a row's height give the
    // count, checked against the table itself.
    const double heading = height(0);
    const double row = (height(most) - heading) / most;
    int rows = row > 0 ? std::clamp(int((PMVTableHeight - heading) / row), 1, most) : 1;
    while (rows > 1 && height(rows) > PMVTableHeight)
        --rows;
    return rows;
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
    for (const std::shared_ptr<TJITPipeline>& p : FCellPipelines)
        aPipelines.Add(p);
}

const TJITPipeline* TdmPensionMonthlyValuesPrint::Pipeline(const QString& aName) const
{
    for (const std::shared_ptr<TJITPipeline>& p : {FplConfig, FplTables, FplSummaryTables})
        if (p->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return p.get();
    for (const std::shared_ptr<TJITPipeline>& p : FCellPipelines)
        if (p->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

QString TdmPensionMonthlyValuesPrint::GroupWidths(int aGroup) const
{
    std::vector<double> widths;
    if (aGroup >= 0 && aGroup < int(FGroups.size()))
        for (int i : FGroups[std::size_t(aGroup)].Columns)
            widths.push_back(FAccountValueItems[std::size_t(i)].Width);
    return ColumnWidthsCommaText(widths);
}

std::vector<TdmPensionMonthlyValuesPrint::THeaderCellRec> TdmPensionMonthlyValuesPrint::HeaderCells(bool aSummary, int aLine) const
{
    std::vector<THeaderCellRec> cells;
    const int groups = aSummary ? 1 : int(FGroups.size());
    for (int g = 0; g < groups; ++g) {
        const std::vector<TRetireReportHeaderCell> line = Line(GroupColumns(aSummary ? -1 : g), aLine);
        std::vector<double> widths;
        for (const TRetireReportHeaderCell& c : line)
            widths.push_back(c.Width);
        const QString text = ColumnWidthsCommaText(widths);
        for (std::size_t i = 0; i < line.size(); ++i)
            cells.push_back({aSummary ? 0 : g, line[i], i == 0, i + 1 == line.size(), text});
    }
    return cells;
}

void TdmPensionMonthlyValuesPrint::FillCellRecords()
{
    FActValues.clear();
    if (FDetail)
        for (int g = 0; g < int(FGroups.size()); ++g)
            for (int row = 0; row < FRecordCount; ++row)
                for (int column : FGroups[std::size_t(g)].Columns)
                    FActValues.push_back({g, column, row});
    // The colours of the active report scheme: account kinds in the group-header colour.
    FHeaderFontColor = FGroupHeaderFontColor = 0;
    if (Config().Configs().FindByName(QStringLiteral("Reports"))) {
        const TReportDef& scheme = Config().Get<TReportsSetup>(QStringLiteral("Reports")).ReportDefs.ActiveDef();
        FHeaderFontColor = scheme.GridHeaderFontColor;
        FGroupHeaderFontColor = scheme.GridGroupHeaderFontColor;
    }
    for (int line = 1; line <= 3; ++line) {
        FHeaderLines[line - 1] = FDetail ? HeaderCells(false, line) : std::vector<THeaderCellRec>();
        FSummaryHeaderLines[line - 1] = FSummary ? HeaderCells(true, line) : std::vector<THeaderCellRec>();
    }
    const auto count = [this](const char* aName, std::size_t aCount) {
        for (const std::shared_ptr<TJITPipeline>& p : FCellPipelines)
            if (p->Name().compare(QLatin1String(aName), Qt::CaseInsensitive) == 0)
                p->SetRecordCount(int(aCount));
    };
    const std::size_t n = std::size_t(FRecordCount);
    count("plPMVRecords", FDetail ? FGroups.size() * n : 0);
    count("plPMVRowDescrip", FDetail ? FRecordDescripClms.size() * n : 0);
    count("plPMVActValues", FActValues.size());
    count("plPMSummaryRecords", FSummary ? n : 0);
    count("plPMSummaryValues", FSummary ? FSummaryClms.size() * n : 0);
    const char* const lines[] = {"plPMVHeaderLine1", "plPMVHeaderLine2", "plPMVHeaderLine3"};
    const char* const summaryLines[] = {"plPMSummaryHeader1", "plPMSummaryHeader2", "plPMSummaryHeader3"};
    for (int l = 0; l < 3; ++l) {
        count(lines[l], FHeaderLines[l].size());
        count(summaryLines[l], FSummaryHeaderLines[l].size());
    }
}

const TRetireReportColumn* TdmPensionMonthlyValuesPrint::RowDescripAt(int aRecord, int& aRow) const
{
    const int c = int(FRecordDescripClms.size());
    if (!FDetail || c == 0 || aRecord < 0 || aRecord >= c * FRecordCount)
        return nullptr;
    aRow = aRecord / c;
    return &FRecordDescripClms[std::size_t(aRecord % c)];
}

const TdmPensionMonthlyValuesPrint::TActValueRec* TdmPensionMonthlyValuesPrint::ActValueAt(int aRecord) const
{
    return aRecord >= 0 && aRecord < int(FActValues.size()) ? &FActValues[std::size_t(aRecord)] : nullptr;
}

void TdmPensionMonthlyValuesPrint::DeclareCellPipelines()
{
    using T = TPipelineFieldType;
    const auto add = [this](const TPipelineFieldTable& aTable) { FCellPipelines.push_back(aTable.MakePipeline()); };
    const auto inRecords = [this](int r) { return FDetail && FRecordCount > 0 && r >= 0 && r < int(FGroups.size()) * FRecordCount; };
    const auto orNull = [](bool aHas, const auto& aValue) { return aHas ? QVariant(aValue) : QVariant(); };
    add(TPipelineFieldTable(QStringLiteral("plPMVRecords"))
            .Field(QStringLiteral("RecIdx"), T::pftInteger, [=](int r) { return orNull(inRecords(r), r); })
            .Field(QStringLiteral("RowNo"), T::pftInteger, [=, this](int r) { return orNull(inRecords(r), r % std::max(FRecordCount, 1) + 1); })
            .Field(QStringLiteral("GroupIdx"), T::pftInteger, [=, this](int r) { return orNull(inRecords(r), r / std::max(FRecordCount, 1)); })
            .Field(QStringLiteral("GroupClmWidthCommaText"), T::pftString,
                   [=, this](int r) { return orNull(inRecords(r), GroupWidths(r / std::max(FRecordCount, 1))); })
            .Field(QStringLiteral("GroupClmTotalWidth"), T::pftFloat,
                   [=, this](int r) { return orNull(inRecords(r), inRecords(r) ? FGroups[std::size_t(r / FRecordCount)].Width : 0.0); })
            .Field(QStringLiteral("GroupLastClmWidth"), T::pftFloat,
                   [=, this](int r) {
                       if (!inRecords(r))
                           return QVariant();
                       const std::vector<int>& columns = FGroups[std::size_t(r / FRecordCount)].Columns;
                       return QVariant(columns.empty() ? 0.0 : FAccountValueItems[std::size_t(columns.back())].Width);
                   })
            .Field(QStringLiteral("BottomLine"), T::pftBoolean, [=, this](int r) { return orNull(inRecords(r), (r + 1) % std::max(FRecordCount, 1) == 0); }));
    const auto descrip = [this](int r, const std::function<QVariant(const TRetireReportColumn&, int)>& aAnswer) {
        int row = 0;
        const TRetireReportColumn* c = RowDescripAt(r, row);
        return c ? aAnswer(*c, row) : QVariant();
    };
    add(TPipelineFieldTable(QStringLiteral("plPMVRowDescrip"))
            .Field(QStringLiteral("ValueIdx"), T::pftInteger, [=](int r) { return descrip(r, [r](auto&, int) { return QVariant(r); }); })
            .Field(QStringLiteral("RecIdx"), T::pftInteger, [=](int r) { return descrip(r, [](auto&, int aRow) { return QVariant(aRow); }); })
            .Field(QStringLiteral("Value"), T::pftString,
                   [=](int r) { return descrip(r, [](const TRetireReportColumn& c, int aRow) { return QVariant(c.Value ? c.Value(aRow) : QString()); }); })
            .Field(QStringLiteral("Width"), T::pftFloat, [=](int r) { return descrip(r, [](const TRetireReportColumn& c, int) { return QVariant(c.Width); }); })
            .Field(QStringLiteral("AlignRight"), T::pftBoolean,
                   [=](int r) { return descrip(r, [](const TRetireReportColumn& c, int) { return QVariant(c.RightAlign); }); }));
    const auto act = [this](int r, const std::function<QVariant(const TActValueRec&, const TRetireReportColumn&)>& aAnswer) {
        const TActValueRec* v = ActValueAt(r);
        return v ? aAnswer(*v, FAccountValueItems[std::size_t(v->Column)]) : QVariant();
    };
    add(TPipelineFieldTable(QStringLiteral("plPMVActValues"))
            .Field(QStringLiteral("ValueIdx"), T::pftInteger, [=](int r) { return act(r, [r](auto&, auto&) { return QVariant(r); }); })
            .Field(QStringLiteral("RecIdx"), T::pftInteger,
                   [=, this](int r) { return act(r, [this](const TActValueRec& v, auto&) { return QVariant(v.Group * FRecordCount + v.Row); }); })
            .Field(QStringLiteral("Value"), T::pftString,
                   [=](int r) { return act(r, [](const TActValueRec& v, const TRetireReportColumn& c) { return QVariant(c.Value ? c.Value(v.Row) : QString()); }); })
            .Field(QStringLiteral("Width"), T::pftFloat, [=](int r) { return act(r, [](auto&, const TRetireReportColumn& c) { return QVariant(c.Width); }); })
            .Field(QStringLiteral("RightLine"), T::pftBoolean, [=](int r) { return act(r, [](auto&, const TRetireReportColumn& c) { return QVariant(c.RightLine); }); })
            .Field(QStringLiteral("LastRowInGroup"), T::pftBoolean,
                   [=, this](int r) { return act(r, [this](const TActValueRec& v, auto&) { return QVariant(v.Row + 1 == FRecordCount); }); })
            .Field(QStringLiteral("PriorClmRightLine"), T::pftBoolean,
                   [=, this](int r) {
                       return act(r, [this](const TActValueRec& v, auto&) {
                           return QVariant(v.Column > 0 && FAccountValueItems[std::size_t(v.Column - 1)].RightLine);
                       });
                   }));
    // The header lines: line 1 numbers its cells, line 3 has no last-in-row flag.
    for (int line = 1; line <= 3; ++line) {
        const auto cell = [this, line](int r, const std::function<QVariant(const THeaderCellRec&)>& aAnswer) {
            const std::vector<THeaderCellRec>& cells = FHeaderLines[line - 1];
            return r >= 0 && r < int(cells.size()) ? aAnswer(cells[std::size_t(r)]) : QVariant();
        };
        TPipelineFieldTable t(QStringLiteral("plPMVHeaderLine%1").arg(line));
        t.Field(QStringLiteral("HeaderClmWidthCommaText"), T::pftString, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.GroupWidths); }); })
            .Field(QStringLiteral("GroupIdx"), T::pftInteger, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Group); }); })
            .Field(QStringLiteral("Caption"), T::pftString, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Cell.Caption); }); })
            .Field(QStringLiteral("IsFirstInRow"), T::pftBoolean, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.First); }); });
        if (line < 3)
            t.Field(QStringLiteral("IsLastInRow"), T::pftBoolean, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Last); }); });
        t.Field(QStringLiteral("BackColor"), T::pftInteger, [=](int r) { return cell(r, [](auto&) { return QVariant(HeaderBackColorNone); }); })
            .Field(QStringLiteral("FontColor"), T::pftInteger,
                   [=, this](int r) {
                       return cell(r, [this, line](auto& c) {
                           return QVariant(line == 1 && !c.Cell.Caption.isEmpty() ? FGroupHeaderFontColor : FHeaderFontColor);
                       });
                   })
            .Field(QStringLiteral("Width"), T::pftFloat, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Cell.Width); }); })
            .Field(QStringLiteral("BottomLine"), T::pftBoolean, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Cell.BottomLine); }); });
        if (line == 1)
            t.Field(QStringLiteral("ValueIdx"), T::pftInteger, [=](int r) { return cell(r, [r](auto&) { return QVariant(r); }); });
        add(t);
    }
    for (int line = 1; line <= 3; ++line) {
        const auto cell = [this, line](int r, const std::function<QVariant(const THeaderCellRec&)>& aAnswer) {
            const std::vector<THeaderCellRec>& cells = FSummaryHeaderLines[line - 1];
            return r >= 0 && r < int(cells.size()) ? aAnswer(cells[std::size_t(r)]) : QVariant();
        };
        TPipelineFieldTable t(QStringLiteral("plPMSummaryHeader%1").arg(line));
        t.Field(QStringLiteral("Caption"), T::pftString, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Cell.Caption); }); })
            .Field(QStringLiteral("HeaderClmWidthCommaText"), T::pftString, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.GroupWidths); }); });
        if (line == 1)
            t.Field(QStringLiteral("ColumnCount"), T::pftInteger,
                    [=, this](int r) { return cell(r, [this](auto&) { return QVariant(int(FSummaryHeaderLines[0].size())); }); });
        t.Field(QStringLiteral("Width"), T::pftFloat, [=](int r) { return cell(r, [](auto& c) { return QVariant(c.Cell.Width); }); })
            .Field(QStringLiteral("FontColor"), T::pftInteger,
                   [=, this](int r) {
                       return cell(r, [this, line](auto& c) {
                           return QVariant(line == 1 && !c.Cell.Caption.isEmpty() ? FGroupHeaderFontColor : FHeaderFontColor);
                       });
                   });
        // The first line holds group captions, and a summary of single columns has none.
        if (line == 1)
            t.MayBeEmpty(QStringLiteral("Caption"));
        add(t);
    }
    const auto summaryRow = [this](int r) { return FSummary && r >= 0 && r < FRecordCount; };
    const auto summaryWidths = [this] {
        std::vector<double> widths;
        for (const TRetireReportColumn& c : FSummaryClms)
            widths.push_back(c.Width);
        return ColumnWidthsCommaText(widths);
    };
    add(TPipelineFieldTable(QStringLiteral("plPMSummaryRecords"))
            .Field(QStringLiteral("ColumnsCommaText"), T::pftString, [=](int r) { return orNull(summaryRow(r), summaryWidths()); })
            .Field(QStringLiteral("RecIdx"), T::pftInteger, [=](int r) { return orNull(summaryRow(r), r); })
            .Field(QStringLiteral("BotomLine"), T::pftBoolean, [=, this](int r) { return orNull(summaryRow(r), r + 1 == FRecordCount); })
            .Field(QStringLiteral("RowNo"), T::pftInteger, [=](int r) { return orNull(summaryRow(r), r + 1); }));
    const auto summaryValue = [this](int r, const std::function<QVariant(const TRetireReportColumn&, int, int)>& aAnswer) {
        const int c = int(FSummaryClms.size());
        if (!FSummary || c == 0 || r < 0 || r >= c * FRecordCount)
            return QVariant();
        return aAnswer(FSummaryClms[std::size_t(r % c)], r / c, r % c);
    };
    add(TPipelineFieldTable(QStringLiteral("plPMSummaryValues"))
            .Field(QStringLiteral("ValueIdx"), T::pftInteger, [=](int r) { return summaryValue(r, [r](auto&, int, int) { return QVariant(r); }); })
            .Field(QStringLiteral("RecIdx"), T::pftInteger, [=](int r) { return summaryValue(r, [](auto&, int aRow, int) { return QVariant(aRow); }); })
            .Field(QStringLiteral("Value"), T::pftString,
                   [=](int r) {
                       return summaryValue(r, [](const TRetireReportColumn& c, int aRow, int) { return QVariant(c.Value ? c.Value(aRow) : QString()); });
                   })
            .Field(QStringLiteral("Width"), T::pftFloat, [=](int r) { return summaryValue(r, [](const TRetireReportColumn& c, int, int) { return QVariant(c.Width); }); })
            .Field(QStringLiteral("RightLine"), T::pftBoolean,
                   [=](int r) { return summaryValue(r, [](const TRetireReportColumn& c, int, int) { return QVariant(c.RightLine); }); })
            .Field(QStringLiteral("PriorClmRightLine"), T::pftBoolean,
                   [=, this](int r) {
                       return summaryValue(r, [this](auto&, int, int aColumn) {
                           return QVariant(aColumn > 0 && FSummaryClms[std::size_t(aColumn - 1)].RightLine);
                       });
                   }));
}
