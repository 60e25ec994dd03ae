#include "engine/projection/calcs/FundingSolvers.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>
#include <functional>

// ---------------------------------------------------------------------------
// Percent of income funded

double GetPercentOfIncomeFunded(TPercentFundedModel& aModel, int aPrecision)
{
    const double saved = aModel.PercentOffset();
    auto restore = [&] {
        aModel.SetPercentOffset(saved);
        aModel.FullyFunded();
    };
    double result = 0;
    try {
        double low = 0;
        double high = 0;
        if (!aModel.FullyFunded()) {
            aModel.SetPercentOffset(-90);
            if (!aModel.FullyFunded()) {
                restore();
                return PercentNotFunded;
            }
            low = -90;
            high = saved;
        } else {
            aModel.SetPercentOffset(200);
            if (aModel.FullyFunded()) {
                restore();
                return PercentOverFunded;
            }
            low = saved;
            high = 200;
        }
        const double width = std::pow(10.0, -aPrecision) * 0.9999999;
        // A precision finer than a double can hold stops at the bound with the
        // best bracket there is.
        for (int round = 0; high - low > width && round < PercentFundedMaxRounds; ++round) {
            const double mid = (high + low) / 2;
            aModel.SetPercentOffset(mid);
            if (aModel.FullyFunded())
                low = mid;
            else
                high = mid;
        }
        result = low + 100;
    } catch (...) {
        aModel.SetPercentOffset(saved);
        try {
            aModel.FullyFunded();
        } catch (...) {
        }
        throw;
    }
    restore();
    return result;
}

// ---------------------------------------------------------------------------
// Fully funded retirement date

namespace {

int FundingSolversCalendarMonths(TDateTime aFrom, TDateTime aTo)
{
    return (DateTime::YearOf(aTo) - DateTime::YearOf(aFrom)) * 12 + (DateTime::MonthOf(aTo) - DateTime::MonthOf(aFrom));
}

TDateTime FundingSolversShiftDate(TDateTime aDate, int aMonths) { return DateTime::IncMonth(aDate + 1, aMonths) - 1; }

// The last day of the birth month in the year the person reaches aAge.
TDateTime FundingSolversBirthMonthEnd(TDateTime aBirthDate, int aAge)
{
    return LastDayOfMonth(DateTime::EncodeDate(DateTime::YearOf(aBirthDate) + aAge, DateTime::MonthOf(aBirthDate), 1));
}

// The day before the birth month in the year the person reaches aAge.
TDateTime FundingSolversBeforeBirthMonth(TDateTime aBirthDate, int aAge)
{
    return DateTime::EncodeDate(DateTime::YearOf(aBirthDate) + aAge, DateTime::MonthOf(aBirthDate), 1) - 1;
}

// Whole-month bisection between a funded and an unfunded shift.
int FundingSolversBisectMonths(int aFunded, int aUnfunded, const std::function<bool(int)>& aFundedAt)
{
    for (int round = 0; std::abs(aFunded - aUnfunded) > 1 && round < RetireDateMaxRounds; ++round) {
        const int mid = (aFunded + aUnfunded) / 2; // toward zero
        if (aFundedAt(mid))
            aFunded = mid;
        else
            aUnfunded = mid;
    }
    return aFunded;
}

} // namespace

void FullyFundedRetireDate(TRetireDateModel& aModel, TDateTime aToday, TDateTime& aClientDate, TDateTime& aSpouseDate)
{
    aClientDate = RetireDateNotComputed;
    aSpouseDate = RetireDateNotComputed;
    const TDateTime today = LastDayOfMonth(aToday);
    const int count = std::clamp(aModel.PersonCount(), 1, 2);
    std::vector<TDateTime> saved(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p)
        saved[static_cast<std::size_t>(p)] = aModel.RetireDate(p);
    aModel.SaveSearchState();

    auto restore = [&] {
        for (int p = 0; p < count; ++p)
            aModel.SetRetireDate(p, saved[static_cast<std::size_t>(p)]);
        aModel.RestoreSearchState();
    };
    auto fundedAt = [&](int aMonths) {
        for (int p = 0; p < count; ++p)
            aModel.SetRetireDate(p, std::max(today, FundingSolversShiftDate(saved[static_cast<std::size_t>(p)], aMonths)));
        return aModel.FullyFunded();
    };

    try {
        bool found = true;
        int answer = 0;
        if (aModel.FullyFunded()) {
            TDateTime earliest = today;
            for (int p = 0; p < count; ++p)
                if (aModel.CurrentAge(p) < 40)
                    earliest = std::max(earliest, FundingSolversBirthMonthEnd(aModel.BirthDate(p), 40));
            const int k = -FundingSolversCalendarMonths(earliest, saved[0]);
            answer = fundedAt(k) ? k : FundingSolversBisectMonths(0, k, fundedAt);
        } else {
            int k = 0;
            for (int p = 0; p < count; ++p) {
                const int months = FundingSolversCalendarMonths(saved[static_cast<std::size_t>(p)],
                                                                FundingSolversBeforeBirthMonth(aModel.BirthDate(p), 86));
                k = p == 0 ? months : std::min(k, months);
            }
            if (fundedAt(k))
                answer = FundingSolversBisectMonths(k, 0, fundedAt);
            else
                found = false;
        }
        if (found) {
            aClientDate = FundingSolversShiftDate(saved[0], answer);
            if (count > 1)
                aSpouseDate = FundingSolversShiftDate(saved[1], answer);
        } else {
            aClientDate = RetireDateNotFound;
            aSpouseDate = RetireDateNotFound;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// ---------------------------------------------------------------------------
// Contribution increase needed

TDateTime ContribChangeDate(TDateTime aToday, int aYearsUntilChange)
{
    if (aYearsUntilChange < 1)
        return 0;
    const TDateTime moved = DateTime::IncMonth(aToday, aYearsUntilChange * 12);
    return std::trunc(aToday) == std::trunc(LastDayOfMonth(aToday)) ? LastDayOfMonth(moved) : moved;
}

namespace {

struct TContribSaved
{
    TRetireActDepMethod Method;
    double Percent;
    bool UsesEvents;
};

class TContribApplier
{
public:
    TContribApplier(const TContribIncreaseInput& aInput, std::vector<double> aBase, Currency aLimit)
        : FInput(aInput), FBase(std::move(aBase)), FLimit(aLimit)
    {
        for (double p : FBase)
            FTotal += p;
        FOption = aInput.FundingOption;
        if (FTotal == 0 && FOption == rsifoBothProportionally)
            FOption = rsifoBothSameValue;
    }

    // Sets the accounts for aAmount more per paycheck; the excess in percent
    // of pay over the 90 % cap or the annual limit, 0 when it fits. It answers
    // 0 only after it has set the accounts.
    double Apply(Currency aAmount)
    {
        const double extra = aAmount.ToDouble() / FInput.PayPerCheck.ToDouble() * 100;
        const double annualPay = FInput.AnnualPay.ToDouble();
        const double limit = FLimit.ToDouble();
        if (FBase.size() == 1) {
            const double newPercent = FBase[0] + extra;
            if (newPercent > 90)
                return newPercent - 90;
            if (annualPay > 0 && limit > 0) {
                const double over = annualPay * newPercent / 100 - limit;
                if (over > 1.00)
                    return over / annualPay * 100;
            }
            SetPercent(0, RoundToDecimals(newPercent, 4));
            return 0;
        }
        if (FTotal + extra > 90.0001)
            return FTotal + extra - 90;
        if (annualPay > 0 && limit > 0) {
            const double over = RoundToDecimals(annualPay * (FTotal + extra) / 100, 2) - limit;
            // A few cents over that vanish at four decimals fit: the percents are set.
            const double excess = RoundToDecimals(over / annualPay * 100, 4);
            if (over > 0.01 && excess > 0)
                return excess;
        }
        const double share = extra / static_cast<double>(FBase.size());
        for (std::size_t i = 0; i < FBase.size(); ++i) {
            const TContribSolverAccount& act = *FInput.Accounts[i];
            double value = FBase[i];
            switch (FOption) {
            case rsifoBothProportionally:
                value = FBase[i] * (1 + extra / FTotal);
                break;
            case rsifoBothSameValue:
                value = FBase[i] + share;
                break;
            case rsifoRothOnly:
                if (act.IsRoth())
                    value = FBase[i] + extra;
                break;
            case rsifoPreTaxOnly:
                if (act.IsPreTax())
                    value = FBase[i] + extra;
                break;
            }
            SetPercent(i, RoundToDecimals(value, 4));
        }
        return 0;
    }

private:
    void SetPercent(std::size_t aIndex, double aPercent)
    {
        TContribSolverAccount& act = *FInput.Accounts[aIndex];
        if (FInput.ChangeDate > 0)
            act.SetContribChangeEventPercent(aPercent);
        else
            act.SetContribPercent(aPercent);
    }

    const TContribIncreaseInput& FInput;
    std::vector<double> FBase;
    Currency FLimit;
    double FTotal = 0;
    TBGShortfallIncFundingOption FOption;
};

Currency ContribProjectedBalance(const TContribIncreaseInput& aInput)
{
    Currency total;
    for (TContribSolverAccount* act : aInput.Accounts)
        total += act->ProjectedRetireBalance();
    return total;
}

} // namespace

quint8 GetContribIncreaseNeeded(const TContribIncreaseInput& aInput, TContribNeedModel& aModel, QString& aMessage,
                                double& aPercent)
{
    aMessage.clear();
    aPercent = 0;
    std::vector<TContribSaved> saved;
    saved.reserve(aInput.Accounts.size());
    for (TContribSolverAccount* act : aInput.Accounts)
        saved.push_back({act->ContribMethod(), act->ContribPercent(), act->UsesContribChangeEvents()});

    auto restore = [&] {
        for (std::size_t i = 0; i < aInput.Accounts.size(); ++i) {
            TContribSolverAccount& act = *aInput.Accounts[i];
            act.SetContribPercent(saved[i].Percent);
            act.SetContribMethod(saved[i].Method);
            if (aInput.ChangeDate > 0) {
                act.ClearContribChangeEvents();
                act.SetUsesContribChangeEvents(saved[i].UsesEvents);
            }
        }
    };
    auto insufficient = [&] {
        aMessage = ContribInsufficientTimeText;
        restore();
        return ContribIncreaseInsufficient;
    };

    quint8 result = ContribIncreaseSolved;
    try {
        const Currency pay = aInput.PayPerCheck;
        std::vector<double> base;
        base.reserve(aInput.Accounts.size());
        for (TContribSolverAccount* act : aInput.Accounts) {
            double percent = act->ContribPercent();
            if (act->ContribMethod() == radmDollar) {
                percent = pay > Currency() ? RoundToDecimals(act->ContribDollar().ToDouble() / pay.ToDouble() * 100, 4) : 0;
                act->SetContribMethod(radmPercentOfPay);
                act->SetContribPercent(percent);
            }
            if (aInput.ChangeDate > 0) {
                act->SetUsesContribChangeEvents(true);
                act->AddContribChangeEvent(aInput.ChangeDate, percent);
            }
            base.push_back(percent);
        }

        const Currency needed = aModel.LumpSumNeeded();
        if (needed < Currency(1)) {
            restore();
            return ContribIncreaseSolved;
        }
        // Without pay, paychecks or accounts no contribution can close the gap.
        if (pay <= Currency() || aInput.ChecksUntilRetire < 1 || aInput.Accounts.empty())
            return insufficient();

        const Currency baseBalance = ContribProjectedBalance(aInput);
        Currency high = needed / aInput.ChecksUntilRetire;
        Currency low;
        Currency limit;
        for (TContribSolverAccount* act : aInput.Accounts) {
            const Currency max = act->MaxAnnualContrib(aInput.ClientAge >= 50,
                                                       aInput.ClientAge >= 60 && aInput.ClientAge <= 63,
                                                       aInput.PreRetireInflation);
            if (max > Currency() && (limit.IsZero() || max < limit))
                limit = max;
        }

        TContribApplier applier(aInput, std::move(base), limit);
        // Brings the amount under the 90 % cap and the annual limit; false when nothing is left.
        bool capped = false;
        const auto fitCaps = [&]() {
            double excess = applier.Apply(high);
            for (int round = 0; excess > 0; ++round) {
                capped = true;
                high -= Currency(excess * pay.ToDouble() / 100);
                if (high <= low || round >= ContribIncreaseMaxRounds)
                    return false;
                excess = applier.Apply(high);
            }
            return true;
        };
        if (!fitCaps())
            return insufficient();
        // A start after today leaves fewer paychecks than the first guess spreads
        // the need over: the upper end grows until it funds or meets a cap.
        Currency lowGain;
        Currency highGain = ContribProjectedBalance(aInput) - baseBalance;
        for (int round = 0; highGain < needed; ++round) {
            if (capped || round >= ContribIncreaseMaxRounds)
                return insufficient();
            low = high;
            lowGain = highGain;
            high = high * 2;
            if (!fitCaps())
                return insufficient();
            highGain = ContribProjectedBalance(aInput) - baseBalance;
        }

        // The answer is the smallest whole cent a paycheck whose gain funds the
        // need (the upper end when no cent inside does). The gain grows almost
        // in line with the amount, so a step along the line through the ends
        // lands on or next to that cent, and the cent below it is tried next;
        // when the line misses twice on one side, the step halves the range.
        const Currency width = Currency(0.01);
        constexpr std::int64_t cent = Currency::Scale / 100;
        int rounds = 0;
        int sameSide = 0;
        bool lastLow = false;
        while (high - low > width) {
            if (++rounds > ContribIncreaseMaxRounds)
                return insufficient();
            const std::int64_t firstInside = (low.Raw() / cent + 1) * cent;
            const std::int64_t lastInside = (high.Raw() - 1) / cent * cent;
            Currency guess;
            if (sameSide >= 2 || highGain <= lowGain) {
                guess = CentsHalfEven((high + low).ToExtended() / 2);
            } else {
                const long double share = (needed - lowGain).ToExtended() / (highGain - lowGain).ToExtended();
                const long double at = low.ToExtended() + (high - low).ToExtended() * std::clamp(share, 0.0L, 1.0L);
                guess = Currency::FromRaw(static_cast<std::int64_t>(std::ceil(at * 100)) * cent);
            }
            guess = Currency::FromRaw(std::clamp(guess.Raw(), firstInside, lastInside));
            applier.Apply(guess);
            const Currency gain = ContribProjectedBalance(aInput) - baseBalance;
            const bool below = gain < needed;
            sameSide = rounds > 1 && below == lastLow ? sameSide + 1 : 1;
            lastLow = below;
            if (below) {
                low = guess;
                lowGain = gain;
            } else if (gain > needed) {
                high = guess;
                highGain = gain;
            } else {
                high = guess;
                break;
            }
        }
        aPercent = high.ToDouble() / pay.ToDouble() * 100;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}
