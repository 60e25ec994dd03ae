#include "batch/gap/GapFunding.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

TBGFundingSolution GetFundingThreshold(const TBGFundingChangeOptions& aOptions, TRetireShortfallErrorType aStatus,
                                       double aAddPercent, double aCurrElectivePercent)
{
    if (!aOptions.HasThresholds())
        return aStatus == rsetUnableToFund ? bgfsUnderFunded : bgfsUnassigned;
    const double total = aCurrElectivePercent + aAddPercent;
    if ((aOptions.HasMinRelativeValue() && aOptions.MinRelativeValue > aAddPercent)
        || (aOptions.HasMinAbsoluteValue() && aOptions.MinAbsoluteValue > total))
        return bgfsOverfunded;
    if ((aOptions.HasMaxRelativeValue() && aOptions.MaxRelativeValue < aAddPercent)
        || (aOptions.HasMaxAbsoluteValue() && aAddPercent > 0 && aOptions.MaxAbsoluteValue < total))
        return bgfsUnderFunded;
    return bgfsUnassigned;
}

double TBGFundingValues::Value(TBGFundingFieldChange aField) const
{
    switch (aField) {
    case bgffcSocialSecurity: return SocialSecurityPercent;
    case bgffcRetireAge: return RetireAge;
    case bgffcPercentOfIncome: break;
    }
    return IncomePercent;
}

namespace {

std::optional<double> ChangedValue(const TBGFundingChange& aChange, TBGOutputChangeType aDirection,
                                   const TBGFundingValues& aValues)
{
    const double limit = aChange.ChangeLimit;
    const double by = aChange.ChangeValue;
    const bool over = aDirection == bgoctOverFunded;
    switch (aChange.ChangeField) {
    case bgffcSocialSecurity: {
        const double share = aValues.SocialSecurityPercent;
        if (over)
            return share > limit ? std::optional(std::max(limit, share - by)) : std::nullopt;
        return limit > share ? std::optional(std::min(limit, share + by)) : std::nullopt;
    }
    case bgffcRetireAge: {
        const int age = aValues.RetireAge;
        if (over) {
            if (!(limit < age && aValues.CurrentAge < age - 1))
                return std::nullopt;
            return std::trunc(std::max(limit, age - by));
        }
        return limit > age ? std::optional(std::trunc(std::min(limit, age + by))) : std::nullopt;
    }
    case bgffcPercentOfIncome: break;
    }
    const double percent = aValues.IncomePercent;
    if (over)
        return limit > percent ? std::optional(std::min(limit, percent + by)) : std::nullopt;
    return percent > limit ? std::optional(std::max(limit, percent - by)) : std::nullopt;
}

} // namespace

std::optional<TBGFundingStep> FindFundingChange(const std::vector<TBGFundingChange>& aChanges,
                                                TBGOutputChangeType aDirection, const TBGFundingValues& aValues)
{
    for (const TBGFundingChange& change : aChanges) {
        const std::optional<double> value = ChangedValue(change, aDirection, aValues);
        const double prev = aValues.Value(change.ChangeField);
        // A change that cannot move its value would repeat the same solve for ever.
        if (value && FloatDiffers(*value, prev))
            return TBGFundingStep{change.ChangeField, *value, prev};
    }
    return std::nullopt;
}

TGapSolveResult TGapFundingSolver::Run(IGapFundingModel& aModel, TBatchGapClientDataChanges& aChanges) const
{
    const TBGFundingChangeOptions& options = FLayout.FundingChangeOptions;
    const bool summary = FProcessType == bptGapSummary;
    const bool changeTypesAllowed = FProcessType == bptGap || FProcessType == bptGapWithPay;
    bool allowed = options.AllowAdjScenario && changeTypesAllowed;
    TBGFundingSolution direction = bgfsUnassigned;
    TGapSolveResult result;
    const auto fail = [&result](TRetireShortfallErrorType aStatus, const QString& aMessage) {
        result.ErrorType = aStatus;
        if (!aMessage.isEmpty())
            result.Errors.append(aMessage);
    };
    const auto apply = [&](TBGOutputChangeType aType, const TBGFundingStep& aStep) {
        aModel.SetFundingValue(aStep.Field, aStep.NewValue);
        aChanges.Add(aType, aStep.Field, aStep.NewValue, aStep.PrevValue);
    };

    while (true) {
        if (result.Solves >= MaxFundingSolves) {
            fail(rsetUnableToFund, DefaultUnableMessage());
            break;
        }
        QString message;
        double percent = 0;
        const TRetireShortfallErrorType status = aModel.Solve(false, message, percent);
        ++result.Solves;
        result.AddPercent = percent;
        const TBGFundingSolution threshold =
            GetFundingThreshold(options, status, percent, aModel.CurrElectivePercent());
        if (!allowed && threshold == bgfsUnderFunded) {
            fail(rsetUnableToFund, message.isEmpty() ? DefaultUnableMessage() : message);
            break;
        }
        const TBGFundingValues values = aModel.FundingValues();
        const std::optional<TBGFundingStep> under =
            allowed && direction != bgfsOverfunded && !summary
                ? FindFundingChange(options.UnderFundedChanges, bgoctUnderFunded, values)
                : std::nullopt;
        if (!summary && status == rsetUnableToFund && !under) {
            TBatchGapClientDataChange* last = allowed ? aChanges.GetLastChangeType(bgoctOverFunded) : nullptr;
            if (last) {
                // Back to the last values that solved; they are solved once more,
                // with no further change, so the proposal is never a failed solve.
                aModel.SetFundingValue(last->ChangeField, last->PrevValue);
                last->RestorePrevValue();
                allowed = false;
                continue;
            }
            fail(status, message);
            break;
        }
        if (!allowed || summary) {
            fail(status, status == rsetNone ? QString() : message);
            break;
        }
        const std::optional<TBGFundingStep> over =
            direction != bgfsUnderFunded && status == rsetNone && threshold == bgfsOverfunded
                ? FindFundingChange(options.OverFundedChanges, bgoctOverFunded, values)
                : std::nullopt;
        if (over) {
            apply(bgoctOverFunded, *over);
            direction = bgfsOverfunded;
            continue;
        }
        if (under && (status == rsetUnableToFund || threshold == bgfsUnderFunded)) {
            apply(bgoctUnderFunded, *under);
            direction = bgfsUnderFunded;
            continue;
        }
        if (threshold == bgfsUnderFunded)
            fail(rsetUnableToFund, message.isEmpty() ? DefaultUnableMessage() : message);
        else
            fail(status, status == rsetNone ? QString() : message);
        break;
    }
    aChanges.CleanList();
    aChanges.SolveFor = direction;
    return result;
}

TBGShortfallIncFundingOption GapFundingOption(const TBatchGapRothAct& aRothAct, bool aHasRoth, double aAnnualIncome,
                                              double aCurrentAge, double aPreTaxContribValue,
                                              double aRothContribValue)
{
    if (!aHasRoth)
        return rsifoPreTaxOnly;
    TBGShortfallIncFundingOption option = aRothAct.IncFundOption;
    TBPProportionalIncOption proportional = aRothAct.ProportionalIncOption;
    const TBGRothContribTier* tier = aRothAct.ContribChangeBasis == bpccbIncome ? aRothAct.Tiers.FindTier(aAnnualIncome)
                                   : aRothAct.ContribChangeBasis == bpccbAge  ? aRothAct.Tiers.FindTier(aCurrentAge)
                                                                               : nullptr;
    if (tier) {
        option = tier->IncFundOption;
        proportional = tier->ProportionalIncOption;
    }
    if (option != rsifoBothProportionally || aRothContribValue != 0)
        return option;
    if (aPreTaxContribValue != 0)
        return rsifoPreTaxOnly;
    switch (proportional) {
    case bppioRoth: return rsifoRothOnly;
    case bppioEven: return rsifoBothSameValue;
    case bppioPreTax: break;
    }
    return rsifoPreTaxOnly;
}

TRetireShortfallErrorType CheckGapCalcPossible(const TGapCheckInput& aInput, QString& aMessage)
{
    const auto fail = [&aMessage](TRetireShortfallErrorType aStatus, const QString& aText) {
        aMessage = aText;
        return aStatus;
    };
    if (aInput.PayrollIncome < Currency(1.0))
        return fail(rsetDataError, QStringLiteral("Client has no income to illustrate"));
    if (aInput.PayPerYear <= 0)
        return fail(rsetDataError, QStringLiteral("Client has no paychecks per year."));
    if (aInput.Accounts.empty())
        return fail(rsetDataError,
                    QStringLiteral("No accounts were included in the account list. Unable to perform calculation."));
    if (aInput.ChecksUntilRetire <= 0)
        return fail(rsetUnableToFund, QStringLiteral("Insufficient time for additional savings."));
    for (const TGapCheckAccount& act : aInput.Accounts) {
        // A maximum contribution has no room for more; it is named as what it is.
        if (act.ContribMethod == radmMaximum)
            return fail(rsetDataError, Format(QStringLiteral("Unable to solve shortfall with contribution method set to \"%s\""),
                                              {RetireActDepMethodText[radmMaximum]}));
        if (act.PayoutMethod != rpmAsNeeded)
            return fail(rsetDataError, Format(QStringLiteral("Unable to solve shortfall with account payout method set to \"%s\""),
                                              {RetirePayoutMethodText[act.PayoutMethod]}));
        if (act.HasShortfallIncMethod)
            return fail(rsetDataError, QStringLiteral("Shortfall annual increase method should not be assigned but in fact is."));
        if (act.HasContribChangeEvents)
            return fail(rsetDataError,
                        QStringLiteral("Unable to solve shortfall. Future changes in contributions not allowed."));
        if (std::fabs(act.PayoutROR - aInput.RetireROR) > 0.0001)
            return fail(rsetDataError,
                        Format(QStringLiteral("Distribution rates of return for side fund (%4f%%) and account (%.4f%%) "
                                              "must be euqal but are not."),
                               {aInput.RetireROR, act.PayoutROR}));
    }
    aMessage.clear();
    return rsetNone;
}

TBGContribShares SplitAdditionalPercent(TBGShortfallIncFundingOption aOption, double aAddPercent, bool aHasRoth,
                                        double aPreTaxCurrPercent, double aRothCurrPercent, bool aHasPayrollIncome,
                                        int aDecimals)
{
    TBGContribShares shares;
    if (aHasRoth && aAddPercent > 0) {
        switch (aOption) {
        case rsifoBothProportionally: {
            const double total = aPreTaxCurrPercent + aRothCurrPercent;
            shares.Roth = aHasPayrollIncome && total > 0 ? aAddPercent * (aRothCurrPercent / total) : 0;
            break;
        }
        case rsifoBothSameValue: shares.Roth = aAddPercent * 0.5; break;
        case rsifoRothOnly: shares.Roth = aAddPercent; break;
        case rsifoPreTaxOnly: shares.Roth = 0; break;
        }
        shares.Roth = RoundToDecimals(shares.Roth, aDecimals);
    }
    shares.PreTax = RoundToDecimals(std::max(0.0, aAddPercent - shares.Roth), aDecimals);
    return shares;
}

double GapContribPercent(double aPercent, bool aRoundUp, int aDecimals)
{
    return aRoundUp ? RoundUpToDecimals(0, aPercent) : RoundToDecimals(aPercent, aDecimals);
}

TAutoIncStepResult FindAutoIncStep(const TBGPaycheckAutoInc& aAutoInc, double aCurrTotalPercent,
                                   const std::function<double(int aStepIdx)>& aPercentFunded, bool aLikelyFunded)
{
    TAutoIncStepResult result;
    const TBPAutoIncSteps& steps = aAutoInc.Steps;
    if (steps.Count <= 0) {
        result.Status = rsetUnableToFund;
        result.Message = QStringLiteral("No auto-increment steps included in configuration data.");
        return result;
    }
    int high = steps.Count - 1;
    if (aAutoInc.HasMaxContrib)
        while (high >= 0 && aAutoInc.MaxContrib < aCurrTotalPercent + steps.StepTotal(high))
            --high;
    // Each step's projection is a whole analysis: none is asked for twice.
    std::vector<std::optional<double>> known(static_cast<std::size_t>(steps.Count));
    const auto funds = [&](int aStepIdx) {
        std::optional<double>& percent = known[static_cast<std::size_t>(aStepIdx)];
        if (!percent)
            percent = aPercentFunded(aStepIdx);
        return *percent >= 100;
    };
    // When no step gives a smaller yearly increase or fewer years than the
    // one before, a step funds at least what the one before funds: step 0
    // funding means the highest funds too, so a participant likely funded
    // tries step 0 first and most stop there.
    const bool growing = steps.AnnualContrib.Increment >= 0 && steps.NumYears.Increment >= 0;
    if (high >= 0 && growing && aLikelyFunded && funds(0)) {
        result.StepIdx = 0;
        return result;
    }
    if (high < 0 || !funds(high)) {
        result.Status = rsetUnableToFund;
        result.Message = TGapFundingSolver::DefaultUnableMessage();
        return result;
    }
    if (funds(0)) {
        result.StepIdx = 0;
        return result;
    }
    // Step 0 falls short and the high end funds: halve until the two are adjacent.
    int low = 0;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (!funds(mid))
            low = mid;
        else
            high = mid;
    }
    result.StepIdx = high;
    return result;
}
