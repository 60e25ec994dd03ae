#include "engine/projection/calcs/FundingSolvers.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include "../../../TestPrinters.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

Currency SolverAmount(double aValue) { return Currency(aValue); }

// Funded while the need offset is at or below Limit.
class TFakeNeed : public TPercentFundedModel
{
public:
    explicit TFakeNeed(double aLimit, double aOffset = 0) : Limit(aLimit), Offset(aOffset) {}
    double PercentOffset() const override { return Offset; }
    void SetPercentOffset(double aValue) override { Offset = aValue; }
    bool FullyFunded() override
    {
        ++Calls;
        if (ThrowAt > 0 && Calls == ThrowAt)
            throw Exception(QStringLiteral("recalculation failed"));
        LastAskedOffset = Offset;
        return Offset <= Limit;
    }
    double Limit;
    double Offset;
    double LastAskedOffset = 1e9;
    int Calls = 0;
    int ThrowAt = 0;
};

TEST(FundingSolvers, PercentFundedBisectsToTheLowerEnd)
{
    struct TCase
    {
        double Limit;
        double Saved;
        int Precision;
        double Expected;
    };
    const TCase cases[] = {
        {37.5, 0, 2, 137.5},   // funded now: search up to 200 %
        {-12.25, 0, 2, 87.75}, // short now: search down to -90 %
        {-12.25, 0, 0, 87.75},
    };
    for (const TCase& c : cases) {
        TFakeNeed need(c.Limit, c.Saved);
        const double result = GetPercentOfIncomeFunded(need, c.Precision);
        EXPECT_LE(result, c.Expected + 1e-9) << c.Limit;
        EXPECT_GT(result, c.Expected - std::pow(10.0, -c.Precision)) << c.Limit;
        // The need is put back and the analysis left calculated for it.
        EXPECT_DOUBLE_EQ(need.Offset, c.Saved);
        EXPECT_DOUBLE_EQ(need.LastAskedOffset, c.Saved);
    }

    TFakeNeed hopeless(-95);
    EXPECT_DOUBLE_EQ(GetPercentOfIncomeFunded(hopeless, 2), PercentNotFunded);
    EXPECT_DOUBLE_EQ(hopeless.Offset, 0);
    TFakeNeed rich(250);
    EXPECT_DOUBLE_EQ(GetPercentOfIncomeFunded(rich, 2), PercentOverFunded);
}

TEST(FundingSolvers, PercentFundedStopsAtItsBoundAndRestoresOnErrors)
{
    // Finer than a double resolves: ends at the round bound, not in a hang.
    TFakeNeed fine(37.5);
    const double result = GetPercentOfIncomeFunded(fine, 40);
    EXPECT_NEAR(result, 137.5, 1e-9);
    EXPECT_LE(fine.Calls, PercentFundedMaxRounds + 4);

    TFakeNeed failing(37.5, 5);
    failing.ThrowAt = 4;
    EXPECT_THROW(GetPercentOfIncomeFunded(failing, 2), Exception);
    EXPECT_DOUBLE_EQ(failing.Offset, 5);
}

// Funded once the client retires on or after Threshold.
class TFakeRetirement : public TRetireDateModel
{
public:
    struct TPerson
    {
        TDateTime Retire;
        TDateTime Birth;
        double Age;
    };
    std::vector<TPerson> Persons;
    TDateTime Threshold = 0;
    TDateTime EarliestTried = 1e9;
    int Calls = 0;
    bool Restored = false;

    int PersonCount() const override { return static_cast<int>(Persons.size()); }
    TDateTime RetireDate(int p) const override { return Persons[static_cast<std::size_t>(p)].Retire; }
    void SetRetireDate(int p, TDateTime aDate) override { Persons[static_cast<std::size_t>(p)].Retire = aDate; }
    TDateTime BirthDate(int p) const override { return Persons[static_cast<std::size_t>(p)].Birth; }
    double CurrentAge(int p) const override { return Persons[static_cast<std::size_t>(p)].Age; }
    bool FullyFunded() override
    {
        ++Calls;
        EarliestTried = std::min(EarliestTried, Persons[0].Retire);
        return Persons[0].Retire >= Threshold;
    }
    void RestoreSearchState() override { Restored = true; }
};

TFakeRetirement Client1970(TDateTime aThreshold)
{
    TFakeRetirement model;
    model.Persons.push_back({DateTime::EncodeDate(2035, 6, 30), DateTime::EncodeDate(1970, 6, 15), 56.5});
    model.Threshold = aThreshold;
    return model;
}

const TDateTime Today2026 = DateTime::EncodeDate(2026, 12, 16);

TEST(FundingSolvers, FullyFundedDateEarlierOrLater)
{
    struct TCase
    {
        const char* Name;
        TDateTime Threshold;
        TDateTime Expected;
    };
    const TCase cases[] = {
        {"funded: earliest month that still works", DateTime::EncodeDate(2032, 3, 15), DateTime::EncodeDate(2032, 3, 31)},
        {"funded even now: the end of this month", DateTime::EncodeDate(2000, 1, 1), DateTime::EncodeDate(2026, 12, 31)},
        {"short: the latest month needed", DateTime::EncodeDate(2038, 9, 30), DateTime::EncodeDate(2038, 9, 30)},
        {"short: a date just after a month end", DateTime::EncodeDate(2038, 10, 1), DateTime::EncodeDate(2038, 10, 31)},
    };
    for (const TCase& c : cases) {
        TFakeRetirement model = Client1970(c.Threshold);
        TDateTime client = 0;
        TDateTime spouse = 0;
        FullyFundedRetireDate(model, Today2026, client, spouse);
        EXPECT_EQ(client, c.Expected) << c.Name;
        EXPECT_EQ(spouse, RetireDateNotComputed) << c.Name;
        EXPECT_EQ(model.Persons[0].Retire, DateTime::EncodeDate(2035, 6, 30)) << c.Name;
        EXPECT_TRUE(model.Restored);
        EXPECT_LT(model.Calls, 20) << c.Name;
    }
}

TEST(FundingSolvers, FullyFundedDateLimits)
{
    // Short even at 86 (the month before the birth month of 2056).
    TFakeRetirement never = Client1970(DateTime::EncodeDate(2060, 1, 1));
    TDateTime client = 0;
    TDateTime spouse = 0;
    FullyFundedRetireDate(never, Today2026, client, spouse);
    EXPECT_EQ(client, RetireDateNotFound);
    EXPECT_EQ(spouse, RetireDateNotFound);

    // A 35-year-old born in December 1990 is never tried before the end of 2030.
    TFakeRetirement young;
    young.Persons.push_back({DateTime::EncodeDate(2055, 12, 31), DateTime::EncodeDate(1990, 12, 10), 35.9});
    young.Threshold = DateTime::EncodeDate(2000, 1, 1);
    FullyFundedRetireDate(young, Today2026, client, spouse);
    EXPECT_EQ(client, DateTime::EncodeDate(2030, 12, 31));
    EXPECT_EQ(young.EarliestTried, DateTime::EncodeDate(2030, 12, 31));
}

TEST(FundingSolvers, FullyFundedDateMovesBothPersonsTogether)
{
    TFakeRetirement couple = Client1970(DateTime::EncodeDate(2032, 3, 15));
    couple.Persons.push_back({DateTime::EncodeDate(2033, 1, 31), DateTime::EncodeDate(1972, 2, 1), 54.8});
    TDateTime client = 0;
    TDateTime spouse = 0;
    FullyFundedRetireDate(couple, Today2026, client, spouse);
    // The client moves 39 months earlier; so does the spouse.
    EXPECT_EQ(client, DateTime::EncodeDate(2032, 3, 31));
    EXPECT_EQ(spouse, DateTime::EncodeDate(2029, 10, 31));
    EXPECT_EQ(couple.Persons[1].Retire, DateTime::EncodeDate(2033, 1, 31));
}

// A cash account whose projected balance grows by each percent of pay over
// the paychecks left.
class TFakeCashAccount : public TContribSolverAccount
{
public:
    TFakeCashAccount(double aPercent, bool aRoth, Currency aPerPercent)
        : Percent(aPercent), Roth(aRoth), PerPercent(aPerPercent) {}

    bool IsRoth() const override { return Roth; }
    bool IsPreTax() const override { return !Roth; }
    TRetireActDepMethod ContribMethod() const override { return Method; }
    void SetContribMethod(TRetireActDepMethod aValue) override { Method = aValue; }
    double ContribPercent() const override { return Percent; }
    void SetContribPercent(double aValue) override
    {
        Percent = aValue;
        MaxPercent = std::max(MaxPercent, aValue);
    }
    Currency ContribDollar() const override { return Dollar; }
    bool UsesContribChangeEvents() const override { return UsesEvents; }
    void SetUsesContribChangeEvents(bool aValue) override { UsesEvents = aValue; }
    void AddContribChangeEvent(TDateTime aDate, double aPercent) override
    {
        EventDate = aDate;
        EventPercent = aPercent;
        HasEvent = true;
    }
    void SetContribChangeEventPercent(double aPercent) override
    {
        EventPercent = aPercent;
        MaxPercent = std::max(MaxPercent, aPercent);
    }
    void ClearContribChangeEvents() override { HasEvent = false; }
    Currency ProjectedRetireBalance() override
    {
        const double percent = HasEvent ? EventPercent : Method == radmDollar ? 0 : Percent;
        return Currency(10000) + PerPercent * percent;
    }
    Currency MaxAnnualContrib(bool, bool, double) override { return Limit; }

    double Percent;
    bool Roth;
    Currency PerPercent;
    TRetireActDepMethod Method = radmPercentOfPay;
    Currency Dollar;
    double MaxPercent = 0;
    bool UsesEvents = false;
    bool HasEvent = false;
    TDateTime EventDate = 0;
    double EventPercent = 0;
    Currency Limit;
};

class TFakeLumpSum : public TContribNeedModel
{
public:
    explicit TFakeLumpSum(Currency aNeeded) : Needed(aNeeded) {}
    Currency LumpSumNeeded() override { return Needed; }
    Currency Needed;
};

// 2,000 a paycheck, 26 a year, 260 paychecks left: one percent of pay adds 5,200.
TContribIncreaseInput TenYears(std::vector<TContribSolverAccount*> aAccounts)
{
    TContribIncreaseInput input;
    input.Accounts = std::move(aAccounts);
    input.PayPerCheck = SolverAmount(2000);
    input.AnnualPay = SolverAmount(52000);
    input.ChecksUntilRetire = 260;
    input.ClientAge = 45;
    return input;
}

TEST(FundingSolvers, ContribIncreaseFindsThePercentAndPutsTheAccountBack)
{
    TFakeCashAccount act(5, false, SolverAmount(5200));
    TFakeLumpSum need(SolverAmount(52000));
    QString message;
    double percent = 0;
    EXPECT_EQ(GetContribIncreaseNeeded(TenYears({&act}), need, message, percent), ContribIncreaseSolved);
    EXPECT_NEAR(percent, 10, 0.001);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_DOUBLE_EQ(act.Percent, 5);
    EXPECT_DOUBLE_EQ(act.MaxPercent, 15);

    // Under a dollar of need nothing is searched.
    TFakeLumpSum none(SolverAmount(0.99));
    TFakeCashAccount untouched(5, false, SolverAmount(5200));
    EXPECT_EQ(GetContribIncreaseNeeded(TenYears({&untouched}), none, message, percent), ContribIncreaseSolved);
    EXPECT_DOUBLE_EQ(percent, 0);
    // Only put back, never raised.
    EXPECT_DOUBLE_EQ(untouched.MaxPercent, 5);
}

// An account with an employer match up to 6 % of pay and a growth that
// slows with the amount: the balance bends where the match stops.
class TMatchedCashAccount : public TFakeCashAccount
{
public:
    using TFakeCashAccount::TFakeCashAccount;
    Currency ProjectedRetireBalance() override
    {
        ++Projections;
        const double p = HasEvent ? EventPercent : Percent;
        return Currency(10000 + 5200 * p + 2600 * std::min(p, 6.0) - 40 * p * p);
    }
    int Projections = 0;
};

// The answer is the smallest whole cent a paycheck that funds the need, the
// cent below it does not, and a few projections find it.
TEST(FundingSolvers, ContribIncreaseFindsTheSmallestFundingCentInFewProjections)
{
    const double base = 2;
    for (const double need : {31.5, 7777.77, 26000.0, 52000.0, 123456.78}) {
        SCOPED_TRACE(need);
        TMatchedCashAccount act(base, false, SolverAmount(5200));
        TFakeLumpSum model(SolverAmount(need));
        QString message;
        double percent = 0;
        ASSERT_EQ(GetContribIncreaseNeeded(TenYears({&act}), model, message, percent), ContribIncreaseSolved) << message.toStdString();
        const auto gainAt = [&](Currency aAmount) {
            TMatchedCashAccount probe(RoundToDecimals(base + aAmount.ToDouble() / 2000 * 100, 4), false, SolverAmount(5200));
            TMatchedCashAccount start(RoundToDecimals(base, 4), false, SolverAmount(5200));
            return probe.ProjectedRetireBalance() - start.ProjectedRetireBalance();
        };
        const Currency amount = CentsHalfEven(static_cast<long double>(percent) * 2000 / 100);
        EXPECT_GE(gainAt(amount), SolverAmount(need)) << amount.ToString().toStdString();
        EXPECT_LT(gainAt(amount - Currency(0.01)), SolverAmount(need)) << amount.ToString().toStdString();
        EXPECT_LE(act.Projections, 11) << "halving to the cent takes 15 to 19 here";
        EXPECT_DOUBLE_EQ(act.Percent, base);
    }
}

TEST(FundingSolvers, ContribIncreaseReportsInsufficientTime)
{
    QString message;
    double percent = 0;
    // 85 % plus 10 % passes the 90 % cap.
    TFakeCashAccount high(85, false, SolverAmount(5200));
    TFakeLumpSum need(SolverAmount(52000));
    EXPECT_EQ(GetContribIncreaseNeeded(TenYears({&high}), need, message, percent), ContribIncreaseInsufficient);
    EXPECT_EQ(message, ContribInsufficientTimeText);
    EXPECT_DOUBLE_EQ(high.Percent, 85);

    // The annual limit stops it in the same way.
    TFakeCashAccount limited(5, false, SolverAmount(5200));
    limited.Limit = SolverAmount(5000);
    EXPECT_EQ(GetContribIncreaseNeeded(TenYears({&limited}), need, message, percent), ContribIncreaseInsufficient);
    EXPECT_LE(limited.MaxPercent, 5000.0 / 52000 * 100 + 0.01);

    // No paychecks left.
    TFakeCashAccount act(5, false, SolverAmount(5200));
    TContribIncreaseInput retired = TenYears({&act});
    retired.ChecksUntilRetire = 0;
    EXPECT_EQ(GetContribIncreaseNeeded(retired, need, message, percent), ContribIncreaseInsufficient);
}

TEST(FundingSolvers, ContribIncreaseSpreadsByFundingOption)
{
    struct TCase
    {
        TBGShortfallIncFundingOption Option;
        double PreTaxMax;
        double RothMax;
    };
    const TCase cases[] = {
        {rsifoBothProportionally, 8, 12},
        {rsifoBothSameValue, 9, 11},
        {rsifoRothOnly, 4, 16},
        {rsifoPreTaxOnly, 14, 6},
    };
    for (const TCase& c : cases) {
        TFakeCashAccount pre(4, false, SolverAmount(5200));
        TFakeCashAccount roth(6, true, SolverAmount(5200));
        TContribIncreaseInput input = TenYears({&pre, &roth});
        input.FundingOption = c.Option;
        TFakeLumpSum need(SolverAmount(52000));
        QString message;
        double percent = 0;
        EXPECT_EQ(GetContribIncreaseNeeded(input, need, message, percent), ContribIncreaseSolved)
            << EnumName(c.Option).toStdString();
        EXPECT_NEAR(percent, 10, 0.001);
        EXPECT_NEAR(pre.MaxPercent, c.PreTaxMax, 0.0001) << EnumName(c.Option).toStdString();
        EXPECT_NEAR(roth.MaxPercent, c.RothMax, 0.0001) << EnumName(c.Option).toStdString();
        EXPECT_DOUBLE_EQ(pre.Percent, 4);
        EXPECT_DOUBLE_EQ(roth.Percent, 6);
    }
}

TEST(FundingSolvers, ContribIncreaseWithDollarsAndALaterChange)
{
    // 100 a paycheck is 5 % of 2,000; the change starts in two years.
    TFakeCashAccount act(0, false, SolverAmount(5200));
    act.Method = radmDollar;
    act.Dollar = SolverAmount(100);
    TContribIncreaseInput input = TenYears({&act});
    input.ChangeDate = ContribChangeDate(Today2026, 2);
    EXPECT_EQ(input.ChangeDate, DateTime::EncodeDate(2028, 12, 16));
    TFakeLumpSum need(SolverAmount(52000));
    QString message;
    double percent = 0;
    EXPECT_EQ(GetContribIncreaseNeeded(input, need, message, percent), ContribIncreaseSolved);
    EXPECT_NEAR(percent, 10, 0.001);
    EXPECT_DOUBLE_EQ(act.MaxPercent, 15);
    EXPECT_EQ(act.EventDate, DateTime::EncodeDate(2028, 12, 16));
    // Everything as it was.
    EXPECT_EQ(act.Method, radmDollar);
    EXPECT_FALSE(act.HasEvent);
    EXPECT_FALSE(act.UsesEvents);
}

TEST(FundingSolvers, ContribIncreaseStartingLaterNeedsMoreThanTheFirstGuess)
{
    // Starting in five years only half of the 260 paychecks take the increase:
    // one percent adds 2,600, so 52,000 needs 20 %, twice the spread over all checks.
    TFakeCashAccount act(5, false, SolverAmount(2600));
    TContribIncreaseInput input = TenYears({&act});
    input.ChangeDate = ContribChangeDate(Today2026, 5);
    TFakeLumpSum need(SolverAmount(52000));
    QString message;
    double percent = 0;
    EXPECT_EQ(GetContribIncreaseNeeded(input, need, message, percent), ContribIncreaseSolved) << message.toStdString();
    EXPECT_NEAR(percent, 20, 0.001);
    EXPECT_DOUBLE_EQ(act.Percent, 5);

    // The 90 % cap still ends a later start that cannot fund.
    TFakeCashAccount capped(5, false, SolverAmount(500));
    TContribIncreaseInput late = TenYears({&capped});
    late.ChangeDate = ContribChangeDate(Today2026, 9);
    EXPECT_EQ(GetContribIncreaseNeeded(late, need, message, percent), ContribIncreaseInsufficient);
    EXPECT_EQ(message, ContribInsufficientTimeText);
}

TEST(FundingSolvers, ContribIncreaseCappedJustAtTheAnnualLimitStillApplies)
{
    // Pre-tax 4 % and a Roth side account at 0 %, 2,000 a check, 423 checks and
    // 24,500 a year allowed. A percent adds a little less than 2,000 x 423 / 100,
    // so the first guess of 190,719.04 / 423 = 450.87 a check falls short and
    // the doubled guess is cut back to the limit, 47.1154 % in all: a few cents
    // over the limit at four decimals, which must still be applied. The need
    // itself is 190,719.04 / 8,459.9 = 22.5439 % more, 13,802 a year in all.
    TFakeCashAccount pre(4, false, SolverAmount(8459.9));
    TFakeCashAccount roth(0, true, SolverAmount(8459.9));
    pre.Limit = roth.Limit = SolverAmount(24500);
    TContribIncreaseInput input = TenYears({&pre, &roth});
    input.ChecksUntilRetire = 423;
    input.FundingOption = rsifoPreTaxOnly;
    TFakeLumpSum need(SolverAmount(190719.04));
    QString message;
    double percent = 0;
    EXPECT_EQ(GetContribIncreaseNeeded(input, need, message, percent), ContribIncreaseSolved) << message.toStdString();
    EXPECT_NEAR(percent, 22.5439, 0.0005);
    // The capped guess reached the account, at the limit of 24,500 / 52,000 = 47.1154 %.
    EXPECT_NEAR(pre.MaxPercent, 47.1154, 0.0002);
    EXPECT_DOUBLE_EQ(pre.Percent, 4);
    EXPECT_DOUBLE_EQ(roth.Percent, 0);
}

TEST(FundingSolvers, ContribChangeDateKeepsMonthEnds)
{
    EXPECT_EQ(ContribChangeDate(Today2026, 0), 0);
    EXPECT_EQ(ContribChangeDate(DateTime::EncodeDate(2026, 11, 30), 1), DateTime::EncodeDate(2027, 11, 30));
    EXPECT_EQ(ContribChangeDate(DateTime::EncodeDate(2027, 2, 28), 1), DateTime::EncodeDate(2028, 2, 29));
    EXPECT_EQ(ContribChangeDate(DateTime::EncodeDate(2028, 2, 29), 1), DateTime::EncodeDate(2029, 2, 28));
}

} // namespace
