#include "batch/print/BPGapSumPrint.h"

#include "batch/engine/BatchProcDM.h"
#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/ReportDates.h"

#include <cmath>
#include <algorithm>
#include <functional>

namespace {

std::shared_ptr<TMemTablePipeline> Table(const QString& aName, std::initializer_list<const char*> aFields)
{
    auto table = std::make_shared<TMemTablePipeline>(aName);
    for (const char* field : aFields)
        table->AddField(QLatin1String(field));
    return table;
}

std::shared_ptr<TMemTablePipeline> RangeTable(const char* aName)
{
    return Table(QLatin1String(aName), {"Range_id", "Min", "Max", "Desc", "Order", "EqualMin", "Count", "Percent"});
}

struct TRangeSource
{
    const char* Name;
    const char* Caption;
    std::function<double(const TBPGapSumClient&)> Value;
};

const TRangeSource& RangeSource(int aIdx)
{
    static const TRangeSource sources[] = {
        {"Age", "Age", [](const TBPGapSumClient& c) { return c.Age; }},
        {"Income", "Annual Income", [](const TBPGapSumClient& c) { return c.Income; }},
        {"Yos", "Years of Service", [](const TBPGapSumClient& c) { return c.YearsOfService; }},
        {"Contrib", "Current Contribution", [](const TBPGapSumClient& c) { return c.CurrContribPercent; }},
        {"Replace", "Retirement Income Replaced", [](const TBPGapSumClient& c) { return c.RetireIncomePercent; }},
    };
    return sources[aIdx];
}
constexpr int RangeCount = 5;

QString Percent(double aValue) { return TrimmedPercent(RoundToDecimals(aValue, 2), 2); }

// The charts the summary report has pictures for, with their picture names.
const std::map<int, QString>& ChartTable()
{
    static const std::map<int, QString> table{
        {bgscAgeRange, QStringLiteral("BPGapSumAgeRange")},
        {bgscIncomeRange, QStringLiteral("BPGapSumIncomeRange")},
        {bgscYosRange, QStringLiteral("BPGapSumYosRange")},
        {bgscContribRange, QStringLiteral("BPGapSumContribRange")},
        {bgscReplaceRange, QStringLiteral("BPGapSumReplaceRange")},
        {bgscIncomeSources, QStringLiteral("BPGapSumIncomeSources")},
    };
    return table;
}

} // namespace

bool SummaryReportShowsChart(int aID)
{
    return ChartTable().count(aID) > 0;
}

TdmBPGapSumPrint::TdmBPGapSumPrint(const TBatchGapReportLayout& aLayout)
    : FLayout(aLayout), FAgeRange(::RangeTable("mdAgeRange")), FIncomeRange(::RangeTable("mdIncomeRange")),
      FYosRange(::RangeTable("mdYosRange")), FContribRange(::RangeTable("mdContribRange")),
      FReplaceRange(::RangeTable("mdReplaceRange")),
      FTiers(Table(QStringLiteral("mdRetireIncomeTiers"), {"HighIncome", "PercentOfIncome"})),
      FReplacement(Table(QStringLiteral("mdRetireIncomeReplacement"), {"TierCOLA", "IncomeTiersBaseYear"})),
      FInfo(Table(QStringLiteral("plBPGapSumInfo"), {"Caption", "Value"})),
      FHistory(Table(QStringLiteral("plBPGapSumHistory"), {"Date", "Participants", "Age", "Income", "Balance",
                                                           "CurrentContrib", "ProposedContrib", "RetireIncome",
                                                           "Funded", "FundedNoSS", "YearsUntilRetire"})),
      FRanges(Table(QStringLiteral("plBPGapSumRanges"), {"Range", "Desc", "Count", "Percent"})),
      FChartPage(Table(QStringLiteral("plBPGapSumChartPage"), {"Charts"}))
{
    for (const auto& [id, name] : ChartTable())
        FCharts[id] = TChartItem{name, false, 0};
    for (const auto& [name, table] : {std::pair{"age", FAgeRange}, std::pair{"income", FIncomeRange},
                                      std::pair{"yos", FYosRange}, std::pair{"contrib", FContribRange},
                                      std::pair{"replace", FReplaceRange}})
        FRangeTables.insert(QLatin1String(name), table);
    using F = TPipelineFieldType;
    const auto sponsor = [this] { return GapSummary ? GapSummary->SponsorName() : QString(QLatin1String("")); };
    // An empty text, not null: the cover takes nothing of the client loaded in the shell.
    const auto none = [] { return QString(QLatin1String("")); };
    FCoverFields.Field(QStringLiteral("ClientAndSpouseName"), F::pftString, FirstRecord(sponsor))
        .Field(QStringLiteral("ClientEmployer"), F::pftString, FirstRecord(sponsor))
        .Field(QStringLiteral("FullAddress"), F::pftString, FirstRecord(none))
        .Field(QStringLiteral("EMail"), F::pftString, FirstRecord(none))
        .Field(QStringLiteral("HomePhone"), F::pftString, FirstRecord(none));
}

QVariant TdmBPGapSumPrint::CoverFieldValue(const QString& aFieldName) const
{
    return FCoverFields.Value(0, aFieldName);
}

bool TdmBPGapSumPrint::GetChartItem(int aID, TChartItem& aItem) const
{
    const auto it = FCharts.find(aID);
    if (it == FCharts.end())
        return false;
    aItem = it->second;
    return true;
}

void TdmBPGapSumPrint::SetChartItem(int aID, const TChartItem& aItem)
{
    // Only the charts the report has pictures for are kept.
    if (SummaryReportShowsChart(aID))
        FCharts[aID] = aItem;
}

std::vector<int> TdmBPGapSumPrint::PrintedCharts() const
{
    std::vector<std::pair<int, int>> shown;
    for (const auto& [id, item] : FCharts)
        if (item.Visible)
            shown.emplace_back(item.Order, id);
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    for (const auto& [order, id] : shown)
        ids.push_back(id);
    if (ids.size() > static_cast<size_t>(ChartSlotCount))
        ids.resize(static_cast<size_t>(ChartSlotCount));
    return ids;
}

TMemTablePipeline& TdmBPGapSumPrint::RangeTable(const QString& aName) const
{
    const auto it = FRangeTables.constFind(aName.toLower());
    return it != FRangeTables.cend() ? **it : *FReplaceRange;
}

void TdmBPGapSumPrint::StoreHist()
{
    if (GapSummary)
        GapSummary->Historical.push_back(GapSummary->Snapshot(Clock::Now()));
}

void TdmBPGapSumPrint::FillData()
{
    const int count = GapSummary ? GapSummary->Count() : 0;
    // Ranges: each band of the layout's ranges with the participants in it.
    FRanges->Clear();
    for (int r = 0; r < RangeCount; ++r) {
        const TRangeSource& source = RangeSource(r);
        TMemTablePipeline& table = RangeTable(QLatin1String(source.Name));
        table.Clear();
        const TBGSummaryRange* range = FLayout.SummaryOptions.GetRangeByName(QLatin1String(source.Name));
        if (!range)
            continue;
        std::vector<int> counts(range->Items.size(), 0);
        for (int i = 0; i < count; ++i) {
            const int idx = range->IndexOf(source.Value(GapSummary->Item(i)));
            if (idx >= 0)
                ++counts[static_cast<size_t>(idx)];
        }
        for (size_t i = 0; i < range->Items.size(); ++i) {
            const TBGSummaryRangeItem& item = range->Items[i];
            const double share = count > 0 ? 100.0 * counts[i] / count : 0;
            table.AppendRow({item.ID, item.Min, item.Max, item.Text, static_cast<int>(i), range->EqualMin, counts[i],
                             share});
            FRanges->AppendRow({i == 0 ? QLatin1String(source.Caption) : QString(), item.Text,
                                QString::number(counts[i]), Percent(share)});
        }
    }

    // The sources of the income replaced, averaged over the participants.
    AvgSSIncomePercent = AvgAccountIncomePercent = AvgShortfallPercent = 0;
    for (int i = 0; i < count; ++i) {
        const TBPGapSumClient& c = GapSummary->Item(i);
        AvgSSIncomePercent += c.SSIncomePercent / count;
        AvgAccountIncomePercent += c.AccountIncomePercent / count;
        AvgShortfallPercent += c.ShortFallPercent / count;
    }
    FChartPage->Clear();
    const bool charts = count > 0 && !PrintedCharts().empty();
    if (charts)
        FChartPage->AppendRow({static_cast<int>(PrintedCharts().size())});
    // Without grids the charts alone show the bands; with no chart to print the table stays.
    if (!GridsVisible && charts)
        FRanges->Clear();

    // The assumptions the whole run shared.
    FInfo->Clear();
    const auto info = [this](const QString& aCaption, const QString& aValue) { FInfo->AppendRow({aCaption, aValue}); };
    info(QStringLiteral("Participants"), QString::number(count));
    if (RetireIncomeMethodFlat)
        info(QStringLiteral("Retirement Income Needed"), Percent(RetireNeedPercent) + QStringLiteral(" of income"));
    else
        info(QStringLiteral("Retirement Income Needed"), QStringLiteral("By income tier (below)"));
    info(QStringLiteral("Return before Retirement"), Percent(PreRetireRate1));
    info(QStringLiteral("Return during Retirement"), Percent(RetireRate));
    info(QStringLiteral("Inflation"), Percent(RetireInflation));
    info(QStringLiteral("Life Expectancy"), LifeExpectancyText);
    info(QStringLiteral("Social Security Increases before Retirement"), Percent(SSPreRetireCOLA));
    info(QStringLiteral("Social Security Increases during Retirement"), Percent(SSCOLA));
    if (!EmployerMatchText.isEmpty())
        info(QStringLiteral("Employer Match"), EmployerMatchText);

    // This run first, then the earlier runs chosen, newest first.
    FHistory->Clear();
    const auto history = [this](const QString& aDate, const TBPGapSummaryHistorical& h) {
        FHistory->AppendRow({aDate, QString::number(h.Participants), TrimmedValue(RoundToDecimals(h.Age, 1), 1),
                             Format(QStringLiteral("%.0m"), {h.Income}), Format(QStringLiteral("%.0m"), {h.AccountBalance}),
                             Percent(h.CurrContribPercent), Percent(h.PropContribPercent),
                             Percent(h.RetireIncomePercent), Percent(h.PercentFunded1), Percent(h.PercentFundedNoSS),
                             TrimmedValue(RoundToDecimals(h.YearsUntilRetire, 1), 1)});
    };
    if (GapSummary) {
        history(QStringLiteral("This run"), GapSummary->Snapshot(Clock::Now()));
        std::vector<int> chosen = GapSummary->SelectedHistorical();
        std::sort(chosen.begin(), chosen.end(), [this](int a, int b) {
            return GapSummary->Historical[static_cast<size_t>(a)].Date > GapSummary->Historical[static_cast<size_t>(b)].Date;
        });
        for (int idx : chosen) {
            const TBPGapSummaryHistorical& h = GapSummary->Historical[static_cast<size_t>(idx)];
            history(ReportDateText(h.Date), h);
        }
    }
}

void TdmBPGapSumPrint::AddPipelines(TPipelineSet& aPipelines) const
{
    for (const auto& table : {FAgeRange, FIncomeRange, FYosRange, FContribRange, FReplaceRange, FTiers, FReplacement,
                              FInfo, FHistory, FRanges, FChartPage})
        aPipelines.Add(table);
}

namespace {

QByteArray LoadHistory(TDBAccess& aDB, int aSet)
{
    QByteArray data;
    auto tx = aDB.CreateTransaction(true);
    {
        TFBStatement q(*tx, QStringLiteral("select Data from GroupHist where GroupHist_Id=:Id"));
        q.ParamByName(QStringLiteral("Id")).SetInteger(aSet);
        q.Open();
        if (!q.Eof() && !q.FieldByName(QStringLiteral("DATA")).IsNull())
            data = q.FieldByName(QStringLiteral("DATA")).AsBytes();
        q.Close();
    }
    tx->Commit();
    return data;
}

void SaveHistory(TDBAccess& aDB, int aSet, const QByteArray& aData)
{
    auto tx = aDB.CreateTransaction(false);
    bool exists = false;
    {
        TFBStatement q(*tx, QStringLiteral("select GroupHist_Id from GroupHist where GroupHist_Id=:Id"));
        q.ParamByName(QStringLiteral("Id")).SetInteger(aSet);
        q.Open();
        exists = !q.Eof();
        q.Close();
    }
    if (exists) {
        TFBStatement q(*tx, QStringLiteral("update GroupHist set Data=:Data where GroupHist_Id=:GroupHist_Id"));
        q.ParamByName(QStringLiteral("Data")).SetBytes(aData);
        q.ParamByName(QStringLiteral("GroupHist_Id")).SetInteger(aSet);
        q.Execute();
    } else {
        TFBStatement q(*tx, QStringLiteral("insert into GroupHist (Data,GroupHist_Id) values (:Data,:GroupHist_Id)"));
        q.ParamByName(QStringLiteral("Data")).SetBytes(aData);
        q.ParamByName(QStringLiteral("GroupHist_Id"))
            .SetInteger(static_cast<int>(aDB.GeneratorValue(QStringLiteral("GEN_GROUPHIST_ID"), 1)));
        q.Execute();
    }
    tx->Commit();
}

} // namespace

void LoadGroupHistory(TDBAccess& aDB, int aSet, TBPGapSummary& aSummary)
{
    if (aSet <= 0)
        return;
    const QByteArray stored = LoadHistory(aDB, aSet);
    if (!stored.isEmpty())
        aSummary.LoadHistoricalXML(DecompressBytes(stored));
}

void SaveGroupHistory(TDBAccess& aDB, int aSet, const TBPGapSummary& aSummary)
{
    if (aSet > 0)
        SaveHistory(aDB, aSet, CompressBytes(aSummary.SaveHistoricalXML()));
}

void ApplyGapSummaryLayout(const TBatchGapReportLayout& aLayout, TBPGapSummary& aSummary, TdmBPGapSumPrint& aPrint)
{
    const TBGSummaryOptions& s = aLayout.SummaryOptions;
    aPrint.GapSummary = &aSummary;
    // The need comes from the layout, never from one participant: its flat
    // percent, or with income tiers the tiers the report lists.
    aPrint.RetireNeedPercent = aLayout.RetireIncomePercent;
    aPrint.Chart3D = s.Charts3D;
    aPrint.GridsVisible = s.VisibleGrids;
    aPrint.QGridsVisible = s.VisibleGrids;
    aPrint.RetireIncomeMethodFlat = aLayout.RetireIncomeMethod == bgpimFlat;
    aPrint.AnnualDateFormat = s.AnnualDateFormat;
    aPrint.MonthlyDateFormat = s.MonthlyDateFormat;
    aPrint.HCEIncome = s.ActiveHCE;
    aPrint.PreRetireRate1 = aLayout.PreRetireReturn;
    aPrint.RetireRate = aLayout.RetireROR;
    aPrint.RetireInflation = aLayout.RetireInflation;
    aPrint.LifeExpectancy = static_cast<int>(aLayout.LifeExpectAge);
    switch (aLayout.LifeExpectMethod) {
    case bplemIRSTables:
        aPrint.LifeExpectancyText =
            QStringLiteral("The life expectancy for each participant is the IRS tables at their respective retirement age.");
        break;
    case bplemSpecifyYears:
        aPrint.LifeExpectancyText =
            Format(QStringLiteral("The life expectancy for each participant is %d years after their respective retirement."),
                   {static_cast<int>(aLayout.LifeExpectYears)});
        break;
    case bplemSpecifyAge:
        aPrint.LifeExpectancyText = Format(QStringLiteral("The life expectancy for each participant is %d years of age."),
                                           {static_cast<int>(aLayout.LifeExpectAge)});
        break;
    }
    aPrint.SSPreRetireCOLA = aLayout.SocialSecurity.PreRetirePercentCOLA;
    aPrint.SSPercentCalcValue = aLayout.SocialSecurity.CalcPercent;
    aPrint.SSMaxInflation = aLayout.SocialSecurity.MaxInflation;
    aPrint.SSCOLA = aLayout.SocialSecurity.MaxInflation;
    if (aSummary.EmployerCount() >= 2)
        aPrint.EmployerMatchText = QStringLiteral("Employer matching is unavailable. This report summarizes various "
                                                  "employers which may represent different employer matching "
                                                  "contributions.");
    else if (aSummary.EmployerCount() == 1)
        aPrint.EmployerMatchText = aSummary.EmployerMatchText;
    else
        aPrint.EmployerMatchText.clear();

    // The range charts' colours, then which charts print and in what order.
    aPrint.ClearColorPalette();
    if (!s.Colors.empty())
        aPrint.SetColorPalette(s.Colors);
    for (int id = bgscAgeRange; id <= bgscIncomeSources; ++id) {
        TChartItem item;
        if (aPrint.GetChartItem(id, item)) {
            item.Visible = false;
            aPrint.SetChartItem(id, item);
        }
    }
    for (int i = 0; i < s.ChartCount(); ++i) {
        const TBGSummaryChart& chart = s.GetChart(i);
        TChartItem item;
        if (!aPrint.GetChartItem(chart.ID, item))
            continue;
        item.Visible = chart.Visible && SummaryReportShowsChart(chart.ID);
        item.Order = i;
        aPrint.SetChartItem(chart.ID, item);
    }

    // The income tiers and their yearly growth.
    TMemTablePipeline& tiers = const_cast<TMemTablePipeline&>(aPrint.RetireIncomeTiers());
    tiers.Clear();
    for (const TBGRetireIncomeTier& t : aLayout.RetireIncomeTiers)
        tiers.AppendRow({t.HighIncome, t.PercentOfIncome});
    TMemTablePipeline& replacement = const_cast<TMemTablePipeline&>(aPrint.RetireIncomeReplacement());
    replacement.Clear();
    replacement.AppendRow({TrimmedPercent(aLayout.TierCOLA, 2), aLayout.RetireIncomeTierYear});

    aPrint.ColorSS = aLayout.ChartOptions.SSActColor;
    aPrint.ColorAccount = aLayout.ChartOptions.PreTaxActColor;
    aPrint.ColorShortfall = aLayout.ChartOptions.ShortfallColor;
}

void FinishGapSummary(TDBAccess& aDB, const TBatchGapReportLayout& aLayout, TBPGapSummary& aSummary,
                      TdmBPGapSumPrint& aPrint)
{
    ApplyGapSummaryLayout(aLayout, aSummary, aPrint);
    // "No history set" is -1: such a run neither loads nor stores a history.
    LoadGroupHistory(aDB, aPrint.HistoricalSet, aSummary);
    if (aSummary.CurrentHistorical)
        aPrint.StoreHist();
    aPrint.FillData();
    SaveGroupHistory(aDB, aPrint.HistoricalSet, aSummary);
}
