#pragma once

// The data of one participant's Participant Gap report: the participant, the
// assumption block, the paycheck comparison and the alternative solutions as
// in-memory pipelines, refilled for each participant before its report prints.

#include "foundation/model/BatchProcTypes.h"
#include "platform/report/ReportPipeline.h"

#include <array>
#include <memory>
#include <vector>

class TBPClient;
struct TReportHooks;

// One bar of a participant's income chart: the monthly income of each
// account type (TBatchGapActType order) at an age, and the need.
struct TBPIncomeChartBar
{
    int Age = 0;
    double Need = 0;
    std::array<double, 6> Income{};
};

class TdmBPPrinting
{
public:
    TdmBPPrinting();

    // The Contribution Analysis columns a report prints at most.
    static constexpr int PayColumnCount = 9;

    // Which reports the run prints: the gap part for gap runs, the
    // Contribution Analysis part for bptPaycheck and bptGapWithPay.
    TBatchProcessType ProcessType = bptGap;
    // Whether the Participant Gap report prints its page background (the
    // shaded heading bands and panels); off saves the ink of long runs, and
    // every text prints either way.
    bool IncludeBatchGapBackground = true;
    // The template hook that names a component of the page background.
    static constexpr auto BackgroundHook = "BPGapBackground";

    // Refills the pipelines from aClient's gap values (their report texts are made here)
    // and from its Contribution Analysis records.
    void PrepareClientData(TBPClient& aClient);
    void AddPipelines(TPipelineSet& aPipelines) const;
    // The hooks of its reports: the background shown or left out as it is
    // set when each report prints.
    void AddHooks(TReportHooks& aHooks) const;
    // The income chart of the participant being printed, a bar a year;
    // empty before the first participant and after AfterPrint.
    const std::vector<TBPIncomeChartBar>& IncomeChart() const { return FIncomeChart; }
    // The run has printed: nothing of its last participant stays.
    void AfterPrint() { FIncomeChart.clear(); }

    const TMemTablePipeline& Client() const { return *FClient; }
    const TMemTablePipeline& Assumptions() const { return *FAssumptions; }
    const TMemTablePipeline& Paychecks() const { return *FPaychecks; }
    const TMemTablePipeline& AltOptions() const { return *FAltOptions; }
    const TMemTablePipeline& PayHeaders() const { return *FPayHeaders; }
    const TMemTablePipeline& PayColumns() const { return *FPayColumns; }
    const TMemTablePipeline& PayFields() const { return *FPayFields; }
    const TMemTablePipeline& Footnotes() const { return *FFootnotes; }
    const TMemTablePipeline& Accumulation() const { return *FAccum; }

private:
    std::shared_ptr<TMemTablePipeline> FClient;
    std::shared_ptr<TMemTablePipeline> FAssumptions;
    std::shared_ptr<TMemTablePipeline> FPaychecks;
    std::shared_ptr<TMemTablePipeline> FAltOptions;
    std::shared_ptr<TMemTablePipeline> FPayHeaders;
    std::shared_ptr<TMemTablePipeline> FPayColumns;
    std::shared_ptr<TMemTablePipeline> FPayFields;
    std::shared_ptr<TMemTablePipeline> FFootnotes;
    std::shared_ptr<TMemTablePipeline> FAccum;
    std::vector<TBPIncomeChartBar> FIncomeChart;

    void PreparePaycheckData(TBPClient& aClient);
};
