#pragma once

// The Participant Gap Summary report of a whole run: the layout's
// assumptions as texts, the participants counted in the bands of each
// summary range, the retirement income tiers, and this run beside the
// earlier runs chosen from its history. Filled once after the last
// participant (FinishGapSummary); the report only reads the pipelines.

#include "batch/calc/GapSummary.h"
#include "batch/gap/BatchGapLayout.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QHash>

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class TDBAccess;

// One chart of the summary report: the name of its picture, whether it
// prints and where it stands among the printed ones.
struct TChartItem
{
    QString Name;
    bool Visible = false;
    int Order = 0;
};

// Whether the summary report can show the chart of aID.
bool SummaryReportShowsChart(int aID);

class TdmBPGapSumPrint
{
public:
    explicit TdmBPGapSumPrint(const TBatchGapReportLayout& aLayout);

    // The run's statistics; not owned.
    TBPGapSummary* GapSummary = nullptr;
    // The GroupHist row whose history the run loads and saves; -1 for none.
    int HistoricalSet = -1;

    double RetireNeedPercent = 0;
    bool Chart3D = false;
    bool GridsVisible = true;
    bool QGridsVisible = true;
    bool RetireIncomeMethodFlat = true;
    QString AnnualDateFormat;
    QString MonthlyDateFormat;
    double HCEIncome = 0;
    double PreRetireRate1 = 0;
    double RetireRate = 0;
    double RetireInflation = 0;
    int LifeExpectancy = 0;
    QString LifeExpectancyText;
    double SSPreRetireCOLA = 0;
    double SSPercentCalcValue = 0;
    double SSMaxInflation = 0;
    double SSCOLA = 0;
    QString EmployerMatchText;
    TColor ColorSS = TBGChartOptions().SSActColor;
    TColor ColorAccount = TBGChartOptions().PreTaxActColor;
    TColor ColorShortfall = TBGChartOptions().ShortfallColor;

    // The range charts' bar colours, in turn; empty: the report's own.
    void ClearColorPalette() { FPalette.clear(); }
    void SetColorPalette(const std::vector<TColor>& aColors) { FPalette = aColors; }
    const std::vector<TColor>& ColorPalette() const { return FPalette; }
    // The chart record of aID; false (aItem untouched) for an id the report does not know.
    bool GetChartItem(int aID, TChartItem& aItem) const;
    void SetChartItem(int aID, const TChartItem& aItem);
    // The ids of the charts that print, in their order.
    std::vector<int> PrintedCharts() const;
    // The pictures the report prints the charts into, in turn: "BPGapSumChart1" and on.
    static QString ChartSlotName(int aIdx) { return QStringLiteral("BPGapSumChart%1").arg(aIdx + 1); }
    static constexpr int ChartSlotCount = 6;

    // The averages of the income replaced, in percent of the need: Social
    // Security, the retirement accounts and the shortfall; filled by FillData.
    double AvgSSIncomePercent = 0;
    double AvgAccountIncomePercent = 0;
    double AvgShortfallPercent = 0;

    // The cover page of the summary names the run's sponsor, never a client:
    // "ClientAndSpouseName" and "ClientEmployer" are the summary's sponsor
    // name, the client's address, e-mail and phone are empty; other fields null.
    QVariant CoverFieldValue(const QString& aFieldName) const;

    // Adds this run, dated now, to the summary's history.
    void StoreHist();
    // Fills every pipeline from the layout's ranges, the participant rows and the history.
    void FillData();
    void AddPipelines(TPipelineSet& aPipelines) const;

    TMemTablePipeline& RangeTable(const QString& aName) const;
    const TMemTablePipeline& Info() const { return *FInfo; }
    const TMemTablePipeline& History() const { return *FHistory; }
    const TMemTablePipeline& RetireIncomeTiers() const { return *FTiers; }
    const TMemTablePipeline& RetireIncomeReplacement() const { return *FReplacement; }
    const TMemTablePipeline& Ranges() const { return *FRanges; }

private:
    const TBatchGapReportLayout& FLayout;
    std::shared_ptr<TMemTablePipeline> FAgeRange;
    std::shared_ptr<TMemTablePipeline> FIncomeRange;
    std::shared_ptr<TMemTablePipeline> FYosRange;
    std::shared_ptr<TMemTablePipeline> FContribRange;
    std::shared_ptr<TMemTablePipeline> FReplaceRange;
    std::shared_ptr<TMemTablePipeline> FTiers;
    std::shared_ptr<TMemTablePipeline> FReplacement;
    std::shared_ptr<TMemTablePipeline> FInfo;
    std::shared_ptr<TMemTablePipeline> FHistory;
    // Every range's bands in one list, for the report's one table of them.
    std::shared_ptr<TMemTablePipeline> FRanges;
    // One row while any chart prints: the charts' page.
    std::shared_ptr<TMemTablePipeline> FChartPage;
    QHash<QString, std::shared_ptr<TMemTablePipeline>> FRangeTables;
    std::vector<TColor> FPalette;
    std::map<int, TChartItem> FCharts;
    // The cover's fields, one record.
    TPipelineFieldTable FCoverFields{QStringLiteral("BPGapSumCover")};
};

// The snapshots of GroupHist row aSet into aSummary's history; nothing for a
// set of 0 or less, a missing row or an empty Data column.
void LoadGroupHistory(TDBAccess& aDB, int aSet, TBPGapSummary& aSummary);
// aSummary's history into row aSet (inserted under a new generator value when
// missing), compressed; nothing for a set of 0 or less.
void SaveGroupHistory(TDBAccess& aDB, int aSet, const TBPGapSummary& aSummary);

// The layout's assumptions, colours, charts, ranges and income tiers into
// the report module (the summary step without its history).
void ApplyGapSummaryLayout(const TBatchGapReportLayout& aLayout, TBPGapSummary& aSummary, TdmBPGapSumPrint& aPrint);

// The summary step after the last participant of a run that ran to its end:
// the layout's assumptions into the report module, the history of the
// module's HistoricalSet loaded from GroupHist, this run stored when the
// summary says so, the report data filled and the history saved back.
// Database errors pass to the caller.
void FinishGapSummary(TDBAccess& aDB, const TBatchGapReportLayout& aLayout, TBPGapSummary& aSummary,
                      TdmBPGapSumPrint& aPrint);
