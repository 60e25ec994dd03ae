#pragma once

// The rules of the participant gap solve that do not depend on the projection:
// the funding thresholds, the funding changes a layout allows, the solve loop
// over a model that runs the projection, the split of an additional percent
// between pre-tax and Roth, and the search for an automatic increase step.

#include "batch/gap/BatchGapLayout.h"
#include "foundation/model/BatchProcTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the threshold test says of one solve; bgfsUnassigned: neither.
TBGFundingSolution GetFundingThreshold(const TBGFundingChangeOptions& aOptions, TRetireShortfallErrorType aStatus,
                                       double aAddPercent, double aCurrElectivePercent);

// The participant's values a funding change reads and moves.
struct TBGFundingValues
{
    double SocialSecurityPercent = 100;
    int RetireAge = 65;
    double CurrentAge = 0;
    double IncomePercent = 80;

    double Value(TBGFundingFieldChange aField) const;
};

struct TBGFundingStep
{
    TBGFundingFieldChange Field = bgffcSocialSecurity;
    double NewValue = 0;
    double PrevValue = 0;
};

// The first change of the list that applies in that direction and moves its value.
std::optional<TBGFundingStep> FindFundingChange(const std::vector<TBGFundingChange>& aChanges,
                                                TBGOutputChangeType aDirection, const TBGFundingValues& aValues);

// The projection side of the solve loop.
class IGapFundingModel
{
public:
    virtual ~IGapFundingModel() = default;
    // The additional percent of pay that removes the shortfall.
    virtual TRetireShortfallErrorType Solve(bool aStartOneYearLater, QString& aMessage, double& aPercent) = 0;
    virtual TBGFundingValues FundingValues() const = 0;
    virtual void SetFundingValue(TBGFundingFieldChange aField, double aValue) = 0;
    virtual double CurrElectivePercent() const = 0;
};

struct TGapSolveResult
{
    TRetireShortfallErrorType ErrorType = rsetNone;
    QStringList Errors;
    // The additional percent of the last solve.
    double AddPercent = 0;
    int Solves = 0;
};

// The solve loop with the layout's funding changes. It never runs unbounded:
// every change moves its value toward its limit, and after MaxFundingSolves the
// participant is unable to fund.
class TGapFundingSolver
{
public:
    static constexpr int MaxFundingSolves = 100;
    static QString DefaultUnableMessage() { return QStringLiteral("Insufficient time for additional savings. Unable to resolve shortfall."); }

    TGapFundingSolver(const TBatchGapReportLayout& aLayout, TBatchProcessType aProcessType)
        : FLayout(aLayout), FProcessType(aProcessType) {}

    TGapSolveResult Run(IGapFundingModel& aModel, TBatchGapClientDataChanges& aChanges) const;

private:
    const TBatchGapReportLayout& FLayout;
    TBatchProcessType FProcessType;
};

// How the participant's additional percent is split: pre-tax only without
// Roth; else the layout's option, by tier when it chooses by income or age,
// and for a proportional split with no Roth contribution yet, the fallback.
TBGShortfallIncFundingOption GapFundingOption(const TBatchGapRothAct& aRothAct, bool aHasRoth, double aAnnualIncome,
                                              double aCurrentAge, double aPreTaxContribValue,
                                              double aRothContribValue);

// What the pre-check reads of one account of the solve's list.
struct TGapCheckAccount
{
    TRetirePayoutMethod PayoutMethod = rpmAsNeeded;
    TRetireActDepMethod ContribMethod = radmPercentOfPay;
    bool HasShortfallIncMethod = false;
    bool HasContribChangeEvents = false;
    double PayoutROR = 0;
};

struct TGapCheckInput
{
    Currency PayrollIncome;
    int PayPerYear = 0;
    int ChecksUntilRetire = 0;
    double RetireROR = 0;
    std::vector<TGapCheckAccount> Accounts;
};

// Whether the gap can be solved at all; rsetNone, or the status and its message.
TRetireShortfallErrorType CheckGapCalcPossible(const TGapCheckInput& aInput, QString& aMessage);

struct TBGContribShares
{
    double PreTax = 0;
    double Roth = 0;
};

// How an additional percent divides between pre-tax and Roth; the current
// percents weigh the proportional split.
TBGContribShares SplitAdditionalPercent(TBGShortfallIncFundingOption aOption, double aAddPercent, bool aHasRoth,
                                        double aPreTaxCurrPercent, double aRothCurrPercent, bool aHasPayrollIncome,
                                        int aDecimals);
// A contribution percent of a paycheck: rounded up to a whole percent for the
// proposals when the layout asks, else to the layout's decimals.
double GapContribPercent(double aPercent, bool aRoundUp, int aDecimals);

struct TAutoIncStepResult
{
    int StepIdx = -1;
    TRetireShortfallErrorType Status = rsetNone;
    QString Message;
};

// The smallest automatic increase step that funds the participant fully;
// aPercentFunded gives a step's percent funded. aLikelyFunded (the
// participant is funded without an increase) only orders the steps tried
// when the steps grow: the answer is the same either way.
TAutoIncStepResult FindAutoIncStep(const TBGPaycheckAutoInc& aAutoInc, double aCurrTotalPercent,
                                   const std::function<double(int aStepIdx)>& aPercentFunded,
                                   bool aLikelyFunded = true);
