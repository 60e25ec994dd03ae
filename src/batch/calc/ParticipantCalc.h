#pragma once

// The calculation of one participant of a batch run: a fresh retirement
// analysis for a client without spouse is loaded from the participant and
// the paycheck, the gap solve runs over it, and the gap values and the
// run's summary row are filled. The analysis lives only for the call.

#include "batch/engine/BatchTypes.h"
#include "batch/engine/ContribColumns.h"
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

// One participant's row of the run's Participant Gap Summary.
struct TBPGapSumClient
{
    QString FirstName;
    QString LastName;
    double Age = 0;
    double Income = 0;
    double AccountBalance = 0;
    double CurrContribPercent = 0;
    double PropContribPercent = 0;
    double ShortFallPercent = 0;
    double RetireIncomePercent = 0;
    double YearsOfService = 0;
    double ContribAmount = 0;
    double LifeExpect = 0;
    double QualifyYos = 0;
    double SSIncomePercent = 0;
    double AccountIncomePercent = 0;
    double PercentFunded1 = 0;
    double PercentFundedNoSS = 0;
    double YearsUntilRetire = 0;
    double ERMatchPercent = 0;
};

// The small rows a run keeps for its summary: one per participant, never the analyses.
class TBPGapSummary
{
public:
    TBPGapSumClient& AddClient();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBPGapSumClient& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TBPGapSumClient> FItems;
};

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
    // Installs CalculateClient as the engine's calculation step over the
    // loader's paycheck; a gap run also fills the engine's summary rows.
    void Install(TdmBatchPaycheck& aEngine, TPaycheck& aPaycheck);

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
    void RunBatchGapValues(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs);
    void ResetActIncreases(TBPClient& aClient, TRetireCalcs& aCalcs, bool aWithRoth);
    void ClearActIncreases(TRetireCalcs& aCalcs, bool aWithRoth);
    void FindAutoIncSolution(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs, double aCurrTotalPercent);
    void AddSummaryRow(TBPClient& aClient, TRetireCalcs& aCalcs);

    TBatchProcessType FProcessType;
    const TBatchGapReportLayout& FGapLayout;
    TBookTextSource FTexts;
    std::unique_ptr<TRetireCalcs> FLast;
};
