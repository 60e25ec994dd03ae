#include "model/accountbase/AmortizedPayment.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/accounts/RetireActMsgs.h"

#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

TDateDaysRaiseItem::TDateDaysRaiseItem(TDateTime aDate, int aDays, bool aDoRaise)
    : DoRaise(aDoRaise), Days(aDays), Date(aDate), LeapYear(IsLeapYearOf(aDate)), Month(DateTime::MonthOf(aDate))
{
}

TDateDaysRaiseItem& TDateDaysRaiseItems::Add(TDateTime aDate, int aDays, bool aDoRaise)
{
    FItems.push_back(std::make_unique<TDateDaysRaiseItem>(aDate, aDays, aDoRaise));
    return *FItems.back();
}

namespace {

constexpr int MaxBisectionRounds = 500;

std::atomic<bool> gScreening{true};

Currency AmortizedPaymentCents(long double aValue)
{
    return Currency(RoundMoneyExt(aValue));
}

QVariant Money(Currency aValue)
{
    return QVariant::fromValue(aValue.ToDouble());
}

} // namespace

void SetAmortizedSearchScreening(bool aOn) { gScreening.store(aOn); }

Currency TRetireAccount::CalcAmortizedPayment(bool aWithCOLA, TDateTime aStartDate, Currency aAnnualFee,
                                              Currency aEndingBalance, double aROR, Currency aBalance)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("CalcAmortizedPayment"));
    if (!Person())
        throw ERetireAccountError(QStringLiteral("%1 has no owner to amortize its balance over.").arg(Name()));
    const TRetirePersonBase& owner = *Person();
    const TDateTime retireDate = owner.RetireDate();
    const TDateTime endDate = owner.RetireLifeExpectDate();
    const TDateTime start = std::max(retireDate, aStartDate);
    const bool hasFee = aAnnualFee > Currency();
    const long double feeFactor = 1.0L - aAnnualFee.ToExtended() / 100.0L;

    if (endDate <= start || aBalance <= Currency(1) ||
        (aBalance - aEndingBalance < Currency(1) && aROR < 0.00001))
        return Currency();

    // The months from the start to the life expectancy: each month's end, its
    // days since the one before and whether the payment is raised in it.
    struct TMonth
    {
        TDateTime Date;
        int Days;
        bool DoRaise;
        bool LeapYear;
        int Month;
    };
    std::vector<TMonth> months;
    int year = 0;
    int month = 0;
    int day = 0;
    DateTime::DecodeDate(start, year, month, day);
    months.push_back({start, 0, false, DateTime::IsLeapYear(year), month});
    const int raiseMonth = DateTime::MonthOf(retireDate);
    while (months.back().Date < endDate) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
        const TDateTime next = DateTime::EncodeDate(year, month, DateTime::DaysInAMonth(year, month));
        months.push_back({next, static_cast<int>(std::floor(next) - std::floor(months.back().Date)), month == raiseMonth,
                          DateTime::IsLeapYear(year), month});
    }
    const int monthCount = static_cast<int>(months.size());

    const long double r365 = std::pow(1.0L + aROR / 100.0L, 1.0L / 365.0L) - 1.0L;
    const long double r366 = std::pow(1.0L + aROR / 100.0L, 1.0L / 366.0L) - 1.0L;
    const long double colaFactor = aWithCOLA ? 1.0L + owner.RetireCOLA() / 100.0L : 1.0L;
    const bool payFirstMonth = start > retireDate;

    // Each month's growth factor is the same in every round of the search, and
    // months share a handful of rates and lengths: each pair is raised to its power once.
    std::vector<long double> growth(static_cast<std::size_t>(monthCount));
    struct TRaised
    {
        long double Rate;
        int Days;
        long double Factor;
    };
    std::vector<TRaised> raised;
    for (int i = 0; i < monthCount; ++i) {
        const TMonth& item = months[static_cast<std::size_t>(i)];
        const long double rate = RateForDate(false, static_cast<double>(item.LeapYear ? r366 : r365), item.Date);
        auto known = std::find_if(raised.begin(), raised.end(),
                                  [&](const TRaised& r) { return r.Rate == rate && r.Days == item.Days; });
        if (known == raised.end())
            known = raised.insert(raised.end(), {rate, item.Days, std::pow(1.0L + rate, item.Days)});
        growth[static_cast<std::size_t>(i)] = known->Factor;
    }

    const auto endBalance = [&](Currency aPayment) {
        Currency b = aBalance;
        Currency p = aPayment;
        for (int i = 0; i < monthCount; ++i) {
            const TMonth& item = months[static_cast<std::size_t>(i)];
            b = AmortizedPaymentCents(growth[static_cast<std::size_t>(i)] * b.ToExtended());
            if (aWithCOLA && item.DoRaise)
                p = AmortizedPaymentCents(p.ToExtended() * colaFactor);
            if (payFirstMonth || i > 0)
                b -= p;
            if (hasFee && item.Month == 12)
                b = AmortizedPaymentCents(b.ToExtended() * feeFactor);
        }
        return b;
    };

    // Without the rounding to cents the end balance is linear in the payment:
    // BalanceCoef x balance + PaymentCoef x payment. Each rounding moves it
    // by at most half a cent, carried on by the growth after it, so the
    // rounded balance lies within Margin of the line. The search compares the
    // end balance with two bounds; the line decides every round it is clearly
    // on one side of them, and the month-by-month balance the rest.
    long double balanceCoef = 1.0L;
    long double paymentCoef = 0.0L;
    long double paymentGrowth = 1.0L;
    long double margin = 0.0L;
    long double paymentMargin = 0.0L;
    for (int i = 0; i < monthCount; ++i) {
        const TMonth& item = months[static_cast<std::size_t>(i)];
        const long double g = growth[static_cast<std::size_t>(i)];
        balanceCoef *= g;
        paymentCoef *= g;
        margin = margin * std::fabs(g) + 0.005L;
        if (aWithCOLA && item.DoRaise) {
            paymentGrowth *= colaFactor;
            paymentMargin = paymentMargin * std::fabs(colaFactor) + 0.005L;
        }
        if (payFirstMonth || i > 0) {
            paymentCoef -= paymentGrowth;
            margin += paymentMargin;
        }
        if (hasFee && item.Month == 12) {
            balanceCoef *= feeFactor;
            paymentCoef *= feeFactor;
            margin = margin * std::fabs(feeFactor) + 0.005L;
        }
    }
    // Twice the bound and a cent more covers the arithmetic of the line itself.
    margin = gScreening.load(std::memory_order_relaxed) ? margin * 2.0L + 0.01L
                                                        : std::numeric_limits<long double>::infinity();
    const long double balanceTerm = balanceCoef * aBalance.ToExtended();
    // -1: the end balance is below aBound for certain, 1: at or above it, 0: unknown.
    const auto sideOf = [&](long double aLine, Currency aBound) {
        const long double bound = aBound.ToExtended();
        if (aLine + margin < bound)
            return -1;
        if (aLine - margin >= bound)
            return 1;
        return 0;
    };
    const auto lineAt = [&](Currency aPayment) { return balanceTerm + paymentCoef * aPayment.ToExtended(); };

    const int n = 3 * monthCount;
    Currency low(static_cast<int64_t>(std::trunc((aBalance - aEndingBalance).ToExtended() / n)));
    Currency high(aBalance.Abs().ToExtended() * (1.0L + aROR / 100.0L) / 12.0L * 3.0L);

    // Whether the end balance of the high estimate is above the ending balance.
    const long double highLine = lineAt(high);
    const long double ending = aEndingBalance.ToExtended();
    const bool highAbove = highLine - margin > ending    ? true
                           : highLine + margin < ending ? false
                                                        : endBalance(high) > aEndingBalance;
    if (highAbove) {
        const Currency highResult = endBalance(high);
        const Currency firstLow = low;
        const Currency firstLowResult = endBalance(firstLow);
        low = high;
        high = high * 10;
        const Currency newHighResult = endBalance(high);
        if (newHighResult > Currency()) {
            const QString lowText =
                Format(QStringLiteral("%m (result: %m)"), {Money(firstLow), Money(firstLowResult)});
            throw ERetireAccountError(Format(
                QStringLiteral("Unable to calculate amortized balance of %m over %d months.\rCalculations included "
                               "low estimates of %s, %m (result: %m), and a high \restimate of %m (result: %m). "
                               "Rate of return: %.4f"),
                {Money(aBalance), monthCount, lowText, Money(low), Money(highResult), Money(high),
                 Money(newHighResult), aROR}));
        }
    }

    const Currency acceptBound = aEndingBalance + Currency(100);
    for (int round = 1; round <= MaxBisectionRounds; ++round) {
        const Currency mid = AmortizedPaymentCents((high + low).ToExtended() / 2.0L);
        const long double line = lineAt(mid);
        int below = -sideOf(line, aEndingBalance);      // 1: e < ending balance
        int accepted = below < 0 ? sideOf(line, acceptBound) : 0;   // -1: e < ending balance + 100
        if (below == 0 || (below < 0 && accepted == 0)) {
            const Currency e = endBalance(mid);
            below = e < aEndingBalance ? 1 : -1;
            accepted = e < acceptBound ? -1 : 1;
        }
        if (below > 0) {
            high = mid;
        } else {
            if (accepted < 0)
                return mid;
            low = mid;
        }
        if (high - low < Currency(0.03))
            return low;
    }
    Errors().Add(rmtWarning, Name(),
                 QStringLiteral("The amortized payment search stopped after %1 rounds.").arg(MaxBisectionRounds));
    return low;
}
