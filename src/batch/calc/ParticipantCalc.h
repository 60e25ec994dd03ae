#pragma once

// The calculation of one participant of a batch run: a fresh retirement
// analysis for a client without spouse is loaded from the participant and
// the paycheck, the gap solve runs over it, and the gap values and the
// run's summary row are filled. The analysis lives only for the call.

#include "batch/engine/BatchTypes.h"
#include "batch/engine/ContribColumns.h"
#include "batch/calc/GapSummary.h"
#include "batch/gap/BatchGapLayout.h"
#include "batch/engine/BPReportLayout.h"
#include "batch/paycheck/PaycheckAnalysis.h"
#include "foundation/model/BatchProcTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <memory>
#include <vector>

class TBPClient;
class TBatchGapValues;
class TEmployer;
class TPaycheck;
class TRetireCalcs;
class TdmBatchPaycheck;

// A participant that cannot be calculated; the run logs it and goes on.
ZARQ_DECLARE_EXCEPTION(EBatchCalcError, Exception)

class TBPParticipantCalc
{
public:
    // Where a non-custom employer plan is projected.
    static constexpr int LibraryDCPlanID = 426;
    // The id of the pension income account a gap analysis adds.
    static constexpr int DBIncomeActID = 100;

    TBPParticipantCalc(TBatchProcessType aProcessType, const TBatchGapReportLayout& aGapLayout,
                       TBookTextSource aTexts = {});
    ~TBPParticipantCalc();
    TBPParticipantCalc(const TBPParticipantCalc&) = delete;
    TBPParticipantCalc& operator=(const TBPParticipantCalc&) = delete;

    // The contribution analysis' layout options this step reads.
    bool PayLayoutRothInclude = false;
    bool PayLayoutHideZeroValueFields = false;
    // The increase rules of the contribution analysis' Roth options.
    TBPRothActOptions PayLayoutRothAct;
    // The shortfall solve's share of the current pay: whether the index limits apply.
    bool IndexContribLimits = true;

    // The Contribution Analysis of bptPaycheck and bptGapWithPay runs; none
    // without a layout.
    const TBPPaycheckOptions* PayLayout = nullptr;
    TBPPaycheckTableOptions PayTable;
    // The accumulation tables; none without them.
    const TBPReportLayout* PayProjections = nullptr;
    // The projection years of the last participant.
    std::vector<double> AccumYears;

    // Null: no summary is kept.
    TBPGapSummary* GapSummary = nullptr;

    // Calculates aClient with aPaycheck (its employer loaded); the gap values
    // are made on the client when it has none. Engine exceptions pass through
    // after the analysis is freed.
    void CalculateClient(TBPClient& aClient, TPaycheck& aPaycheck);
    // The same with the participant's own paycheck.
    void CalculateClient(TBPClient& aClient);
    // Installs CalculateClient as the engine's calculation step over each
    // participant's own paycheck, and a copy of this calculation for each
    // calculation thread; a gap run also fills the summary rows, in
    // participant order. Call it after the loader's Install: each loaded
    // participant then takes the layouts' life expectancy and raise
    // (ApplyLayoutRules), and the engine the layouts' retirement age rules.
    void Install(TdmBatchPaycheck& aEngine);
    // A calculation with this one's layouts and options for another thread:
    // its summary rows stay on the participants until TakeSummaryRow.
    std::unique_ptr<TBPParticipantCalc> MakeWorker() const;
    // Adds the row a worker left on aClient to GapSummary.
    void TakeSummaryRow(TBPClient& aClient);
    // Whether aClient may be calculated off the caller's thread: a custom
    // plan is read from the client database, which stays on that thread.
    static bool CanCalculateAside(const TBPClient& aClient);
    // The life expectancy of the run's layout (the payout options for
    // bptPaycheck, the gap layout otherwise) and, when the Contribution
    // Analysis layout does not use the employer's raises, its annual raise.
    void ApplyLayoutRules(TBPClient& aClient) const;

    // Whether the participant's Roth side account takes part in the projections.
    bool IncludeRothInProjection(const TBPClient& aClient, bool aHasRothContrib, const TEmployer& aEmployer,
                                 bool aHasRothBalance) const;
    static bool HasGapRothAct(const TPaycheck& aPaycheck, TRetireCalcs& aCalcs);

    // The analysis of the last call, kept only when KeepAnalysis is set (tests read it).
    bool KeepAnalysis = false;
    TRetireCalcs* LastAnalysis() const { return FLast.get(); }

private:
    void LoadClientPerson(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    void LoadPlanAccount(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    void LoadGapAccounts(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    // The plan's ESOP, for a custom plan that allows one when the layout asks for it.
    void LoadESOP(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    void RunBatchGapValues(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    void ResetActIncreases(TBPClient& aClient, TRetireCalcs& aCalcs, bool aWithRoth);
    void ClearActIncreases(TRetireCalcs& aCalcs, bool aWithRoth);
    void FindAutoIncSolution(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs, double aCurrTotalPercent);
    void AddSummaryRow(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);

    TBatchProcessType FProcessType;
    bool FRowsOnClient = false;
    const TBatchGapReportLayout& FGapLayout;
    TBookTextSource FTexts;
    std::unique_ptr<TRetireCalcs> FLast;
};
