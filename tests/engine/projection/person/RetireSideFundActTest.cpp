#include "engine/projection/person/RetireSideFundAct.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"

#include "../../../model/accountbase/AccountBaseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A deposit list's entries in order; aDeposit reads an entry's amount.
struct DepositRow
{
    TDateTime date;
    const TRetireAccount* act;
    TRetireAccountRequestType type;
    Currency deposit;
};

template <class TList, class TDeposit>
void ExpectDepositRows(const TList& aList, const std::vector<DepositRow>& aRows, TDeposit aDeposit)
{
    ASSERT_EQ(aList.Count(), static_cast<int>(aRows.size()));
    for (int i = 0; i < aList.Count(); ++i) {
        EXPECT_EQ(aList[i].Date, aRows[i].date) << i;
        EXPECT_EQ(aList[i].Act, aRows[i].act) << i;
        EXPECT_EQ(aList[i].RequestType, aRows[i].type) << i;
        EXPECT_EQ(aDeposit(aList[i]), aRows[i].deposit) << i;
    }
}

class RetireSideFundActTest : public ::testing::Test
{
protected:
    RetireSideFundActTest()
    {
        Client.SetDOB(D(1965, 5, 10));
        Client.SetRetireDate(D(2029, 12, 31));
        A.SetName(QStringLiteral("A"));
        B.SetName(QStringLiteral("B"));
    }

    // Ledger months from December 2029 to aLast, as the projection steps them.
    void StepTo(TDateTime aLast)
    {
        TDateTime prev = Fund.MonthlyValues().IsEmpty() ? 0 : Fund.MonthlyValues().Last().Date();
        TDateTime d = prev == 0 ? D(2029, 12, 31) : DateTime::EndOfTheMonth(DateTime::IncMonth(prev, 1));
        for (; d <= aLast; d = DateTime::EndOfTheMonth(DateTime::IncMonth(d, 1))) {
            TRetireActRequestContext c;
            c.Person = &Client;
            c.Date = d;
            c.Days = prev == 0 ? 0 : static_cast<int>(d - prev);
            c.LeapYear = DateTime::IsLeapYear(DateTime::YearOf(d));
            double pct = -1;
            EXPECT_EQ(Fund.RequestFunds(c, pct), C(0));
            prev = d;
        }
    }

    Currency Balance(TDateTime aDate) { return Fund.MonthlyValues().ItemByDate(aDate)->Balance(); }

    // 10,000 deposited in December 2029 and a 10 % downturn in January 2030,
    // a month that earns exactly 40.00 on the 10,000.
    void DepositBeforeAJanuaryMarketHit()
    {
        Mgr.Settings().SetMarketHitAllowed(true);
        Mgr.Settings().SetMarketHitActive(true);
        Mgr.Settings().SetMarketHitValue(mhvTen);
        Mgr.Settings().SetMarketHitYearIdx(1);
        Mgr.Settings().SetMarketHitAffectsSideFundDist(true);
        Mgr.DataChanged();
        ASSERT_EQ(Mgr.GetMarketHitDate(), D(2030, 1, 31));
        Fund.SetROR((std::pow(1.004, 365.0 / 31.0) - 1) * 100);
        StepTo(D(2029, 12, 31));
        Fund.DepositExcess(&A, rartRequired, C(10000), D(2029, 12, 31));
        StepTo(D(2030, 1, 31));
    }

    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestAccount A{&Mgr, &Client};
    TTestAccount B{&Mgr, &Client};
    TRetireSideFundAct Fund{&Mgr};
};

TEST_F(RetireSideFundActTest, IsATaxFreeHoldingAccountWithoutOwner)
{
    EXPECT_DOUBLE_EQ(Fund.ROR(), 0);
    EXPECT_EQ(Fund.Name(), QStringLiteral("Side Fund"));
    EXPECT_EQ(Fund.UniqueName(), QStringLiteral("TRetireSideFundAct"));
    EXPECT_EQ(Fund.RetireAccountType(), ratSideFund);
    EXPECT_FALSE(Fund.HasPerson());
    EXPECT_TRUE(Fund.IsTaxFree());
    EXPECT_EQ(Fund.GetPayoutMethod(), rpmAsNeeded);
    EXPECT_NEAR(static_cast<double>(Fund.Growth(200, false)), 1.0, 1e-15);
}

TEST_F(RetireSideFundActTest, GrowthComesFromTheDailyFactorOfTheYearLength)
{
    Fund.SetROR(5);
    struct Case
    {
        int Days;
        bool Leap;
    };
    for (const Case& c : {Case{1, false}, Case{31, false}, Case{29, true}, Case{366, true}, Case{400, false}}) {
        const double expected = std::pow(1.05, c.Days / (c.Leap ? 366.0 : 365.0));
        EXPECT_NEAR(static_cast<double>(Fund.Growth(c.Days, c.Leap)), expected, 1e-12) << c.Days;
    }
    Fund.SetROR(5.00001);
    EXPECT_DOUBLE_EQ(Fund.ROR(), 5);
}

TEST_F(RetireSideFundActTest, MonthlyStepGrowsTheBalanceFromTheLastMonth)
{
    Fund.SetROR(5);
    StepTo(D(2029, 12, 31));
    EXPECT_EQ(Balance(D(2029, 12, 31)), C(0));
    Fund.DepositExcess(&A, rartRequired, C(1000), D(2029, 12, 31));
    EXPECT_EQ(Balance(D(2029, 12, 31)), C(1000));
    StepTo(D(2030, 1, 31));
    const Currency interest = CentsHalfEven(1000.0L * (std::pow(1.05L, 31.0L / 365.0L) - 1.0L));
    EXPECT_EQ(Fund.MonthlyValues().Last().Interest(), interest);
    EXPECT_EQ(Balance(D(2030, 1, 31)), C(1000) + interest);
}

TEST_F(RetireSideFundActTest, MarketHitMonthTakesItsShareOfBalanceAndInterest)
{
    DepositBeforeAJanuaryMarketHit();
    ASSERT_FALSE(HasFatalFailure());
    const TActRetireMonth& m = Fund.MonthlyValues().Last();
    EXPECT_EQ(m.Interest(), C(40));
    EXPECT_EQ(m.MarketHit(), C(1004));
    EXPECT_EQ(m.Balance(), C(9036));
}

// Steps of 5 % of a balance make exact half cents, which go to the even
// cent: 5 % of 1,000.10 is 50.005 and 15 % of 1,000.30 is 150.045.
TEST_F(RetireSideFundActTest, AMarketHitOfAnExactHalfCentGoesToTheEvenCent)
{
    const struct
    {
        TGapMarketHitValue Step;
        double Balance, Loss;
    } cases[] = {
        {mhvFive, 1000.10, 50.00},
        {mhvFifteen, 1000.30, 150.04},
        {mhvThirty, 1000.15, 300.04},
        {mhvFortyFive, 1000.10, 450.04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Balance);
        TRetireSideFundAct fund{&Mgr};
        Mgr.Settings().SetMarketHitAllowed(true);
        Mgr.Settings().SetMarketHitActive(true);
        Mgr.Settings().SetMarketHitValue(c.Step);
        Mgr.Settings().SetMarketHitYearIdx(1);
        Mgr.Settings().SetMarketHitAffectsSideFundDist(true);
        Mgr.DataChanged();
        ASSERT_EQ(Mgr.GetMarketHitDate(), D(2030, 1, 31));
        // No growth: the month's balance is the deposit.
        TRetireActRequestContext dec;
        dec.Person = &Client;
        dec.Date = D(2029, 12, 31);
        double pct = -1;
        fund.RequestFunds(dec, pct);
        fund.DepositExcess(&A, rartRequired, C(c.Balance), dec.Date);
        TRetireActRequestContext jan = dec;
        jan.Date = D(2030, 1, 31);
        jan.Days = 31;
        fund.RequestFunds(jan, pct);
        const TActRetireMonth& m = fund.MonthlyValues().Last();
        EXPECT_EQ(m.Interest(), C(0));
        EXPECT_EQ(m.MarketHit(), C(c.Loss));
        EXPECT_EQ(m.Balance(), C(c.Balance) - C(c.Loss));
    }
}

// The loss is recorded as an amount and stays off January's balance when a
// December draw rolls the months forward: 5,000 drawn leaves 5,000, grown
// 20.00, less the 1,004.00 lost: 4,016.00. Asking then for all the rest
// gets the 4,000 that leaves January at zero (1,000 + 4.00 - 1,004.00).
TEST_F(RetireSideFundActTest, ADrawBeforeTheMarketHitKeepsTheRecordedLossOffLaterBalances)
{
    DepositBeforeAJanuaryMarketHit();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Fund.MonthlyValues().Last().MarketHit(), C(1004));
    const struct
    {
        double Asked, Drawn, December, January;
    } draws[] = {{5000, 5000, 5000, 4016}, {10000, 4000, 1000, 0}};
    for (const auto& d : draws) {
        SCOPED_TRACE(d.Asked);
        double pct = -1;
        Currency balance;
        EXPECT_EQ(Fund.ReRequestFunds(rartUnrestrictedNeed, D(2029, 12, 31), C(d.Asked), pct, balance, nullptr),
                  C(d.Drawn));
        EXPECT_EQ(balance, C(d.December));
        EXPECT_EQ(Fund.MonthlyValues().Last().MarketHit(), C(1004));
        EXPECT_EQ(Balance(D(2030, 1, 31)), C(d.January));
    }
}

TEST_F(RetireSideFundActTest, SameDayDepositsOfAnAccountMerge)
{
    StepTo(D(2030, 1, 31));
    Fund.DepositExcess(&A, rartRequired, C(10), D(2030, 1, 31));
    Fund.DepositExcess(&A, rartRequired, C(15), D(2030, 1, 31));
    Fund.DepositExcess(&A, rartRestrictedNeed, C(5), D(2030, 1, 31));
    Fund.DepositExcess(&B, rartRequired, C(0), D(2030, 1, 31));
    Fund.DepositExcess(&B, rartRequired, C(-3), D(2030, 1, 31));
    EXPECT_EQ(Fund.Deposits().Count(), 2);
    EXPECT_EQ(Fund.CurrYearDeposits().Count(), 1);
    EXPECT_EQ(Fund.CurrYearDeposits()[0].DepositOnDate, C(30));
    EXPECT_EQ(Fund.Deposits().DepositByDate(D(2030, 1, 31)), C(30));
    EXPECT_EQ(Balance(D(2030, 1, 31)), C(30));
    EXPECT_TRUE(Fund.HasDepositsForDate(D(2030, 2, 28)));
    EXPECT_FALSE(Fund.HasDepositsForDate(D(2029, 12, 31)));
}

TEST_F(RetireSideFundActTest, TheYearsDepositsStayInDateOrderOneADayAndAccount)
{
    // Asked out of date order, with a time of day, and an account's second
    // deposit of a day under another request type, which keeps the first type.
    TSideFundCurrYearActDeposits deps;
    deps.Add(D(2030, 3, 31), &A, rartRequired, C(1));
    deps.Add(D(2030, 3, 31), &B, rartRequired, C(2));
    deps.Add(D(2030, 1, 31), &B, rartRestrictedNeed, C(4));
    deps.Add(D(2030, 5, 31), &A, rartRequired, C(8));
    deps.Add(D(2030, 3, 31) + 0.5, &A, rartRestrictedNeed, C(16));
    deps.Add(D(2030, 1, 31), &A, rartRequired, C(32));
    deps.Add(D(2030, 3, 31), &B, rartRequired, C(64));
    deps.Add(D(2030, 4, 30), &B, rartRequired, C(128));
    deps.Add(D(2030, 1, 31), &B, rartRequired, C(256));
    ExpectDepositRows(deps,
                      {{D(2030, 1, 31), &B, rartRestrictedNeed, C(260)},
                       {D(2030, 1, 31), &A, rartRequired, C(32)},
                       {D(2030, 3, 31), &A, rartRequired, C(17)},
                       {D(2030, 3, 31), &B, rartRequired, C(66)},
                       {D(2030, 4, 30), &B, rartRequired, C(128)},
                       {D(2030, 5, 31), &A, rartRequired, C(8)}},
                      [](const TSideFundCurrYearActDeposit& d) { return d.DepositOnDate; });
    EXPECT_EQ(deps.TotalDeposits(), C(511));
}

TEST_F(RetireSideFundActTest, TheProjectionsDepositsStayInDateOrderAndMergeWhateverTheOrderMade)
{
    // A later month first, then earlier ones, a day's entries in the order
    // made, a same-day deposit of another time of day apart, and merges into
    // entries no longer at the end.
    TSideFundActDeps deps;
    deps.Add(D(2030, 3, 31), &A, rartRequired, C(1));
    deps.Add(D(2030, 1, 31), &B, rartRequired, C(2));
    deps.Add(D(2030, 3, 31), &B, rartRequired, C(4));
    deps.Add(D(2030, 1, 31), &A, rartRestrictedNeed, C(8));
    deps.Add(D(2030, 2, 28), &A, rartRequired, C(16));
    deps.Add(D(2030, 1, 31), &B, rartRequired, C(32));
    deps.Add(D(2030, 3, 31), &A, rartRequired, C(64));
    deps.Add(D(2030, 1, 31) + 0.5, &B, rartRequired, C(128));
    deps.Add(D(2030, 1, 31), &A, rartRequired, C(256));
    deps.Add(D(2030, 2, 28), &A, rartRestrictedNeed, C(512));
    ExpectDepositRows(deps,
                      {{D(2030, 1, 31), &B, rartRequired, C(34)},
                       {D(2030, 1, 31), &A, rartRestrictedNeed, C(8)},
                       {D(2030, 1, 31) + 0.5, &B, rartRequired, C(128)},
                       {D(2030, 1, 31), &A, rartRequired, C(256)},
                       {D(2030, 2, 28), &A, rartRequired, C(16)},
                       {D(2030, 2, 28), &A, rartRestrictedNeed, C(512)},
                       {D(2030, 3, 31), &A, rartRequired, C(65)},
                       {D(2030, 3, 31), &B, rartRequired, C(4)}},
                      [](const TSideFundActDep& d) { return d.Deposit; });
    EXPECT_EQ(deps.GetIndexOf(D(2030, 2, 28), &A, rartRestrictedNeed), &deps[5]);
    EXPECT_EQ(deps.GetIndexOf(D(2030, 2, 28), &B, rartRequired), nullptr);
    EXPECT_EQ(deps.DepositByDate(D(2030, 1, 31)), C(298));
    const int jan = static_cast<int>(D(2030, 1, 31));
    const int feb = static_cast<int>(D(2030, 2, 28));
    EXPECT_EQ(deps.SumForAct(&A, jan, feb, {}, {}), C(792));
    EXPECT_EQ(deps.SumForAct(&B, jan, jan, {}, {}), C(162));
}

TEST_F(RetireSideFundActTest, DepositWithoutGrowthIsDrawnBackInFull)
{
    StepTo(D(2030, 3, 31));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 2, 28));
    EXPECT_EQ(Fund.WithdrawCurrYearDeposits(nullptr, C(150), D(2030, 3, 31)), C(100));
    EXPECT_EQ(Fund.CurrYearDeposits()[0].DepositOnDate, C(0));
    EXPECT_EQ(Balance(D(2030, 3, 31)), C(0));
    EXPECT_EQ(Fund.MonthlyValues().Last().Dist(rartRestrictedNeed), C(100));
}

TEST_F(RetireSideFundActTest, PartialDrawReducesTheDepositInItsOwnDaysMoney)
{
    Fund.SetROR(5);
    StepTo(D(2030, 1, 31));
    Fund.DepositExcess(&A, rartRequired, C(1000), D(2030, 1, 31));
    StepTo(D(2030, 3, 31));
    const long double factor = std::pow(1.05L, 59.0L / 365.0L); // January 31 to March 31
    TRetireUpdatedBalances updated;
    EXPECT_EQ(Fund.WithdrawCurrYearDeposits(&updated, C(500), D(2030, 3, 31)), C(500));
    EXPECT_EQ(Fund.CurrYearDeposits()[0].DepositOnDate, C(1000) - CentsHalfEven(500.0L / factor));
    EXPECT_EQ(updated.Count(), 0); // March is the last month
}

TEST_F(RetireSideFundActTest, UsedUpDepositsDoNotBlockLaterOnes)
{
    StepTo(D(2030, 2, 28));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 1, 31));
    Fund.DepositExcess(&B, rartRequired, C(200), D(2030, 2, 28));
    EXPECT_EQ(Fund.WithdrawCurrYearDeposits(nullptr, C(100), D(2030, 2, 28)), C(100));
    StepTo(D(2030, 3, 31));
    EXPECT_EQ(Fund.WithdrawCurrYearDeposits(nullptr, C(150), D(2030, 3, 31)), C(150));
    EXPECT_EQ(Fund.CurrYearDeposits()[1].DepositOnDate, C(50));
    EXPECT_EQ(Balance(D(2030, 3, 31)), C(50));
}

TEST_F(RetireSideFundActTest, DrawBackNeverTakesMoreThanTheFundHolds)
{
    StepTo(D(2030, 2, 28));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 1, 31));
    Fund.DepositExcess(&B, rartRequired, C(100), D(2030, 1, 31));
    double pct = 0;
    Currency bal;
    // Another draw takes most of the money first.
    EXPECT_EQ(Fund.ReRequestFunds(rartUnrestrictedNeed, D(2030, 2, 28), C(150), pct, bal, nullptr), C(150));
    EXPECT_EQ(Fund.WithdrawCurrYearDeposits(nullptr, C(200), D(2030, 2, 28)), C(50));
    EXPECT_EQ(Fund.CurrYearDeposits()[1].DepositOnDate, C(100));
    EXPECT_EQ(Balance(D(2030, 2, 28)), C(0));
}

TEST_F(RetireSideFundActTest, ReRequestRollsLaterMonthsForward)
{
    Fund.SetROR(12);
    StepTo(D(2029, 12, 31));
    Fund.DepositExcess(&A, rartRequired, C(1000), D(2029, 12, 31));
    StepTo(D(2030, 2, 28));
    double pct = 0;
    Currency bal;
    TRetireUpdatedBalances updated;
    EXPECT_EQ(Fund.ReRequestFunds(rartRestrictedNeed, D(2029, 12, 31), C(400), pct, bal, &updated), C(400));
    EXPECT_EQ(bal, C(600));
    ASSERT_EQ(updated.Count(), 2);
    const Currency jan = C(600) + CentsHalfEven(600.0L * (std::pow(1.12L, 31.0L / 365.0L) - 1.0L));
    EXPECT_EQ(Balance(D(2030, 1, 31)), jan);
    EXPECT_EQ(updated.Items(0).Balance, jan);
    EXPECT_EQ(updated.Items(1).Date, D(2030, 2, 28));

    EXPECT_EQ(Fund.ReRequestFunds(rartRestrictedNeed, D(2031, 1, 31), C(10), pct, bal, nullptr), C(0));
    EXPECT_EQ(bal, C(0));
}

// Re-requests month after month, then back to an earlier month and past the
// ledger, each draw from the month of their own date.
TEST_F(RetireSideFundActTest, EachReRequestDrawsFromTheMonthOfItsDate)
{
    StepTo(D(2029, 12, 31));
    Fund.DepositExcess(&A, rartRequired, C(1000), D(2029, 12, 31));
    StepTo(D(2030, 6, 30));
    const struct
    {
        TDateTime date;
        Currency request;
        Currency drawn;
        Currency balance;
    } cases[] = {
        {D(2030, 1, 31), C(100), C(100), C(900)},
        {D(2030, 2, 28), C(100), C(100), C(800)},
        {D(2030, 3, 31), C(100), C(100), C(700)},
        {D(2030, 5, 31), C(100), C(100), C(600)},
        {D(2030, 1, 31), C(1000), C(600), C(300)}, // the later months bound it
        {D(2030, 6, 30), C(10), C(0), C(0)},
        {D(2030, 4, 15), C(10), C(0), C(0)}, // no month of that day
        {D(2030, 7, 31), C(10), C(0), C(0)}, // past the ledger
    };
    for (const auto& c : cases) {
        double pct = -1;
        Currency bal = C(-1);
        const QString at = QStringLiteral("%1-%2").arg(DateTime::YearOf(c.date)).arg(DateTime::MonthOf(c.date));
        EXPECT_EQ(Fund.ReRequestFunds(rartRestrictedNeed, c.date, c.request, pct, bal, nullptr), c.drawn)
            << at.toStdString();
        EXPECT_EQ(bal, c.balance) << at.toStdString();
        EXPECT_EQ(pct, 0.0) << at.toStdString();
    }
    EXPECT_EQ(Balance(D(2030, 6, 30)), C(0));
}

// The tax-wise pass passes over the fund when DrawsNothingAt says so: then a
// re-request must draw nothing, a month emptied by an earlier draw included.
// The other way it may still draw nothing (later months bound the draw).
TEST_F(RetireSideFundActTest, DrawsNothingAtOnlyWhenAReRequestDrawsNothing)
{
    StepTo(D(2030, 3, 31));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 2, 28));
    const struct
    {
        TDateTime date;
        Currency request;
        bool nothing;
        bool draws;
    } cases[] = {
        {D(2029, 12, 31), C(10), true, false}, // before the deposit: an empty month
        {D(2030, 1, 15), C(10), true, false},  // no ledger month on that day
        {D(2030, 4, 30), C(10), true, false},  // after the ledger
        {D(2030, 3, 31), C(10), false, true},
        {D(2030, 2, 28), C(10), false, true},
        {D(2030, 3, 31), C(1000), false, true}, // takes all March holds
        {D(2030, 3, 31), C(10), true, false},  // emptied by the draw before
        {D(2030, 2, 28), C(10), false, false}, // February holds money, but March is empty
    };
    for (const auto& c : cases) {
        const bool said = Fund.DrawsNothingAt(c.date);
        double pct = 0;
        Currency bal;
        const Currency drawn = Fund.ReRequestFunds(rartRestrictedNeed, c.date, c.request, pct, bal, nullptr);
        const QString at = QStringLiteral("%1-%2").arg(DateTime::YearOf(c.date)).arg(DateTime::MonthOf(c.date));
        EXPECT_EQ(said, c.nothing) << at.toStdString();
        EXPECT_EQ(drawn > Currency(), c.draws) << at.toStdString();
    }
}

TEST_F(RetireSideFundActTest, YearEndReturnsThisYearsDepositsAndKeepsOtherMoney)
{
    StepTo(D(2030, 12, 31));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 3, 31));
    Fund.DepositExcess(&B, rartRequired, C(50), D(2030, 6, 30));
    Fund.DepositExcess(&A, rartRequired, C(25), D(2030, 9, 30));
    Fund.MakeTaxTransferDeposit(D(2030, 12, 31), C(30));
    ASSERT_EQ(Balance(D(2030, 12, 31)), C(205));
    TSideFundActAdjBalances out;
    Fund.GetYearEndAdjBalances(out);
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.ByAct(&A)->Balance, C(125));
    EXPECT_EQ(out.ByAct(&B)->Balance, C(50));
    // The transferred money is not a deposit of the year: it stays in the fund.
    EXPECT_EQ(Balance(D(2030, 12, 31)), C(30));
    TSideFundActAdjBalances again;
    Fund.GetYearEndAdjBalances(again);
    EXPECT_EQ(again.Count(), 0);
}

TEST_F(RetireSideFundActTest, YearEndGrowsDepositsToDecember)
{
    Fund.SetROR(5);
    StepTo(D(2030, 12, 31));
    Fund.DepositExcess(&A, rartRequired, C(1000), D(2030, 6, 30));
    TSideFundActAdjBalances out;
    const Currency held = Balance(D(2030, 12, 31));
    Fund.GetYearEndAdjBalances(out);
    const Currency grown = CentsHalfEven(1000.0L * std::pow(1.05L, 184.0L / 365.0L));
    EXPECT_EQ(out.ByAct(&A)->Balance, std::min(grown, held));
    EXPECT_EQ(Balance(D(2030, 12, 31)), held - std::min(grown, held));
}

TEST_F(RetireSideFundActTest, CalculateStartsAFreshProjection)
{
    StepTo(D(2030, 1, 31));
    Fund.DepositExcess(&A, rartRequired, C(100), D(2030, 1, 31));
    Fund.Calculate();
    EXPECT_TRUE(Fund.MonthlyValues().IsEmpty());
    EXPECT_FALSE(Fund.HasDeposits());
    EXPECT_EQ(Fund.CurrYearDeposits().Count(), 0);
    EXPECT_EQ(Fund.DistStartDateValue(), D(2029, 12, 31));
    EXPECT_FALSE(Fund.Dirty());
}

TEST_F(RetireSideFundActTest, AssignCopiesRateAndGlidePath)
{
    TRetireSideFundAct other(&Mgr);
    other.SetROR(4);
    other.SetUsesGlidePath(true);
    other.SetGlidePathID(7);
    Fund.Assign(other);
    EXPECT_DOUBLE_EQ(Fund.ROR(), 4);
    EXPECT_TRUE(Fund.UsesGlidePath());
    EXPECT_EQ(Fund.GlidePathID(), 7);
    // No glide paths in the manager: the fund's own rate applies.
    EXPECT_DOUBLE_EQ(Fund.EffectiveROR(), 4);
}

} // namespace
