#include "model/accountbase/ActRetireMonths.h"

#include "AccountBaseFixtures.h"
#include "foundation/routines/NumberRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

TDateTime ME(int aYear, int aMonth) { return DateTime::EndOfTheMonth(D(aYear, aMonth, 1)); }

// Month ends from aYear/aMonth on, one per balance.
void Fill(TActRetireMonths& aLedger, int aYear, int aMonth, std::initializer_list<double> aBalances,
          double aRate = 1.0)
{
    int y = aYear, m = aMonth;
    for (double b : aBalances) {
        aLedger.AddMonth(aRate, 0, Currency(b), 65, ME(y, m));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

// July 2030 to March 2032, balance 1000 + the month's index.
void FillJuly2030ToMarch2032(TActRetireMonths& aLedger)
{
    int y = 2030, m = 7;
    for (int i = 0; i < 21; ++i) {
        aLedger.AddMonth(1.0, 0, Currency(1000 + i), 65, ME(y, m));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

// Months with gaps and repeated days: January twice, May three times, then
// a two-year gap.
void AddIrregularMonths(TActRetireMonths& aMonths)
{
    for (const TDateTime d : {ME(2030, 1), ME(2030, 1), ME(2030, 4), ME(2030, 5), ME(2030, 5), ME(2030, 5), ME(2031, 1),
                              ME(2031, 2), ME(2033, 2)})
        aMonths.AddMonth(1.0, 0, Currency(1), 65, d);
}

} // namespace

TEST(ActRetireMonths, EmptyLedgerAnswersNothing)
{
    TActRetireMonths ledger;
    EXPECT_EQ(ledger.BalanceForDate(D(2030, 7, 31)), Currency());
    EXPECT_EQ(ledger.EOYBalance(2030), Currency());
    EXPECT_EQ(ledger.IndexOfDate(D(2030, 7, 31)), -1);
    EXPECT_EQ(ledger.ItemByDate(D(2030, 7, 31)), nullptr);
    EXPECT_EQ(ledger.EstMaxDist(0, {}), Currency());
    EXPECT_FALSE(ledger.HasDist());
    EXPECT_FALSE(ledger.HasBalance());
    EXPECT_EQ(ledger.FirstDistDate(), -1);
}

TEST(ActRetireMonths, IndexOfDateFindsTheFirstOfTheDateIncludingTheLastMonth)
{
    TActRetireMonths ledger;
    Fill(ledger, 2031, 12, {10, 20, 30});
    const struct
    {
        TDateTime Date;
        int Index;
    } cases[] = {{ME(2031, 12), 0}, {ME(2032, 1), 1}, {ME(2032, 2), 2}, {ME(2032, 2) + 0.5, 2}, {ME(2032, 3), -1},
                 {D(2032, 2, 28), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Date);
        EXPECT_EQ(ledger.IndexOfDate(c.Date), c.Index);
    }
    // A second month of the same date: the first one is still the one found.
    ledger.AddMonth(1.0, 0, Currency(40), 65, ME(2032, 2));
    EXPECT_EQ(ledger.IndexOfDate(ME(2032, 2)), 2);
    ledger.AddMonth(1.0, 0, Currency(50), 65, ME(2032, 3));
    EXPECT_EQ(ledger.IndexOfDate(ME(2032, 3)), 4);
}

// Every month of a long ledger and of one with gaps and repeated dates is
// found at its first position, whatever the order of the lookups, and days
// between months or in a gap are not found.
TEST(ActRetireMonths, IndexOfDateAnswersTheSameInAnyOrderOfLookups)
{
    TActRetireMonths regular;
    FillJuly2030ToMarch2032(regular);
    // 421 months in all, a prime, so a stride of 37 visits each once.
    int y = 2032, m = 4;
    for (int i = 0; i < 400; ++i) {
        regular.AddMonth(1.0, 0, Currency(5), 65, ME(y, m));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    TActRetireMonths irregular;
    AddIrregularMonths(irregular);
    const struct
    {
        TDateTime Date;
        int Index;
    } gaps[] = {{ME(2030, 1), 0},  {ME(2030, 2), -1}, {ME(2030, 4), 2},      {ME(2030, 5), 3}, {ME(2030, 5) + 0.5, 3},
                {ME(2030, 6), -1}, {ME(2031, 1), 6},  {ME(2031, 1) - 1, -1}, {ME(2031, 2), 7}, {ME(2032, 2), -1},
                {ME(2033, 2), 8},  {ME(2029, 12), -1}};
    // Forwards, backwards and by a stride, so each lookup follows a different one.
    const int n = static_cast<int>(std::size(gaps));
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < n; ++k) {
            const auto& c = gaps[pass == 0 ? k : pass == 1 ? n - 1 - k : (k * 5) % n];
            SCOPED_TRACE(c.Date);
            EXPECT_EQ(irregular.IndexOfDate(c.Date), c.Index);
        }
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < regular.Count(); ++k) {
            const int i = pass == 0 ? (k * 37) % regular.Count() : regular.Count() - 1 - k;
            ASSERT_EQ(regular.IndexOfDate(regular[i].Date()), i);
            ASSERT_EQ(regular.IndexOfDate(regular[i].Date() - 1), -1) << i;
        }
}

// A re-request's lookup, which tries the month found last and the one after
// it first, finds what IndexOfDate finds whatever that hint holds: after
// lookups in any order, on a repeated date, after a shorter refill (the hint
// past the list, on a spare of the date) and after a copy moved the hinted
// month onto the day before.
TEST(ActRetireMonths, ALookupFromTheMonthFoundLastFindsWhatIndexOfDateFinds)
{
    TActRetireMonths irregular;
    AddIrregularMonths(irregular);
    const struct
    {
        TDateTime Date;
        int Index;
    } lookups[] = {{ME(2030, 1), 0}, {ME(2030, 2), -1}, {ME(2030, 4), 2}, {ME(2030, 5), 3}, {ME(2030, 5) + 0.5, 3},
                   {ME(2030, 6), -1}, {ME(2031, 1), 6}, {ME(2031, 2), 7}, {ME(2033, 2), 8}, {ME(2029, 12), -1}};
    const int n = static_cast<int>(std::size(lookups));
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < n; ++k) {
            const auto& c = lookups[pass == 0 ? k : pass == 1 ? n - 1 - k : (k * 3) % n];
            SCOPED_TRACE(c.Date);
            EXPECT_EQ(irregular.IndexOfDateAfterFound(c.Date), c.Index);
            // The month after a repeated date's first is found as the next month.
            EXPECT_EQ(irregular.IndexOfDateAfterFound(ME(2030, 5)), 3);
        }

    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {10, 20, 30, 40, 50, 60, 70, 80});
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 1 + i)), i);
    ASSERT_EQ(ledger.IndexOfDate(ME(2030, 6)), 5);
    ledger.Clear();
    Fill(ledger, 2030, 1, {1, 2, 3});
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 6)), -1);
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 7)), -1);
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 2)), 1);

    TActRetireMonths other;
    Fill(other, 2030, 1, {111});
    ASSERT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 2)), 1);
    ledger[1].Assign(other[0]);
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 1)), 0);
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 2)), -1);
    ASSERT_EQ(ledger.IndexOfDate(ME(2030, 1)), 0);
    EXPECT_EQ(ledger.IndexOfDateAfterFound(ME(2030, 1)), 0);

    // The month after the hint moved onto an earlier month's day.
    TActRetireMonths moved;
    Fill(moved, 2030, 1, {1, 2, 3, 4});
    ASSERT_EQ(moved.IndexOfDateAfterFound(ME(2030, 2)), 1);
    moved[2].Assign(other[0]);
    EXPECT_EQ(moved.IndexOfDateAfterFound(ME(2030, 1)), 0);
    EXPECT_EQ(moved.IndexOfDateAfterFound(ME(2030, 3)), -1);
    EXPECT_EQ(moved.IndexOfDateAfterFound(ME(2030, 4)), 3);
}

TEST(ActRetireMonths, AddSetsDaysIndexAndDateParts)
{
    TActRetireMonths ledger;
    Fill(ledger, 2031, 12, {10, 20, 30});
    EXPECT_EQ(ledger[0].Days(), 0);
    EXPECT_EQ(ledger[1].Days(), 31);
    EXPECT_EQ(ledger[2].Days(), 29);
    EXPECT_EQ(ledger[2].Index(), 2);
    EXPECT_EQ(ledger[1].Year(), 2032);
    EXPECT_TRUE(ledger[1].LeapYear());
    EXPECT_EQ(ledger[2].Month(), 2);
    EXPECT_EQ(ledger[0].PercentTaxable(), -1);
    // The time of day does not matter to the date search.
    EXPECT_EQ(ledger.IndexOfDate(ME(2032, 1) + 0.75), 1);
    EXPECT_EQ(ledger.ItemByDate(ME(2032, 2)), &ledger[2]);
    EXPECT_EQ(ledger.ItemByDate(ME(2032, 1)), &ledger[1]);
    EXPECT_EQ(ledger.ItemByDate(D(2032, 1, 15)), nullptr);
    EXPECT_TRUE(ledger.DateInRange(D(2032, 1, 15)));
    EXPECT_FALSE(ledger.DateInRange(D(2032, 3, 1)));
}

// A month's interest handed in as money is kept as the same interest handed
// in as a double would be: to the ten-thousandth while a double holds it
// exactly, with the double's rounding beyond. Both on a first fill and on a
// refill of spare months.
TEST(ActRetireMonths, InterestInMoneyIsKeptAsTheSameInterestAsADouble)
{
    const std::int64_t exact = std::int64_t{1} << 51;
    const std::int64_t raws[] = {0,         100,           -12345678,          123456789012,
                                 exact - 1, -(exact - 1),  exact,              (exact << 2) + 1,
                                 -(exact << 2) - 3,        (std::int64_t{1} << 60) + 7};
    TActRetireMonths money;
    TActRetireMonths viaDouble;
    for (int fill = 0; fill < 2; ++fill) {
        money.Clear();
        viaDouble.Clear();
        int month = 1;
        for (const std::int64_t raw : raws) {
            const Currency interest = Currency::FromRaw(raw);
            const TActRetireMonth& m = money.AddMonth(1.01, interest, C(500), 65, ME(2030, month));
            const TActRetireMonth& d = viaDouble.AddMonth(1.01, interest.ToDouble(), C(500), 65, ME(2030, month));
            ++month;
            EXPECT_EQ(m.Interest(), d.Interest()) << raw << " fill " << fill;
            if (raw < exact && raw > -exact) {
                EXPECT_EQ(m.Interest(), interest) << raw << " fill " << fill;
            }
            EXPECT_EQ(m.Balance(), C(500));
            EXPECT_DOUBLE_EQ(m.MonthlyRate(), 1.01);
        }
        EXPECT_EQ(money.Count(), static_cast<int>(std::size(raws)));
        EXPECT_EQ(money.Last().Index(), money.Count() - 1);
    }
}

TEST(ActRetireMonths, ClearCallsTheClearHandler)
{
    int cleared = 0;
    TActRetireMonths ledger(nullptr, [&](TActRetireMonths&) { ++cleared; });
    Fill(ledger, 2030, 1, {1, 2});
    ledger.Clear();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(ledger.IsEmpty());
}

TEST(ActRetireMonth, DistributionsNeverExceedTheBalance)
{
    struct Case {
        double balance, request;
        bool adjust;
        double dist, balanceAfter;
    };
    const Case cases[] = {
        {300, 500, true, 300, 0},
        {300, 500, false, 300, 300},
        {1000, 250, true, 250, 750},
        {1000, 250, false, 250, 1000},
    };
    for (const Case& c : cases) {
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {c.balance});
        ledger[0].IncDist(rartRestrictedNeed, C(c.request), c.adjust, false);
        EXPECT_EQ(ledger[0].Dist(rartRestrictedNeed), C(c.dist)) << c.balance << " " << c.request;
        EXPECT_EQ(ledger[0].Balance(), C(c.balanceAfter)) << c.balance << " " << c.request;
    }
}

TEST(ActRetireMonth, IncDistInsideTheLedgerRecomputesLaterMonths)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {1000, 1000, 1000}, 1.01);
    ledger[2].IncDist(rartRequired, C(100), false, false);
    ledger[0].IncDist(rartUnrestrictedNeed, C(500), true, false);
    // 500 grows by 1 % to 505.00; the next month 510.05 less its 100 required.
    EXPECT_EQ(ledger[0].Balance(), C(500));
    EXPECT_EQ(ledger[1].Interest(), C(5));
    EXPECT_EQ(ledger[1].Balance(), C(505));
    EXPECT_EQ(ledger[2].Interest(), C(5.05));
    EXPECT_EQ(ledger[2].Balance(), C(410.05));

    // Excluding the required distribution from the recalculation keeps it in the balance.
    ledger.RecalcFrom(0, true);
    EXPECT_EQ(ledger[2].Balance(), C(510.05));
}

// A re-request rolls the months after its draw forward and lists their new
// balances for the monthly table; the list is reused from request to request.
TEST(ActRetireMonths, RollForwardListsEachLaterMonthOnceSinceTheListWasCleared)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {500, 500, 500, 500, 500}, 1.01);
    ledger[3].DepositFunds(radtExcessFunds, C(10));
    ledger[4].IncDist(rartRequired, C(20), false, false);
    const auto onePercent = [](const TActRetireMonth&, Currency aBalance) {
        return CentsHalfEven(aBalance.ToExtended() * 0.01L);
    };

    TRetireUpdatedBalances updated;
    ledger.RollForwardFrom(1, C(200), onePercent, &updated);
    // 200 grows to 202, then 204.02 and its deposit, then 216.16 less the draw.
    const Currency rolled[] = {C(202), C(214.02), C(196.16)};
    ASSERT_EQ(updated.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(updated.Items(k).Date, ME(2030, 3 + k)) << k;
        EXPECT_EQ(updated.Items(k).Balance, rolled[k]) << k;
        EXPECT_EQ(ledger[2 + k].Balance(), rolled[k]) << k;
    }
    EXPECT_EQ(ledger[3].Interest(), C(2.02));
    EXPECT_EQ(ledger[1].Balance(), C(500)); // the draw's own month is the caller's

    // After a clear only the next roll's months are listed, though the room stays.
    updated.Clear();
    ledger.RollForwardFrom(3, C(100), onePercent, &updated);
    ASSERT_EQ(updated.Count(), 1);
    EXPECT_EQ(updated.Items(0).Date, ME(2030, 5));
    EXPECT_EQ(updated.Items(0).Balance, C(81));
    EXPECT_THROW(updated.Items(1), std::out_of_range);

    // Without a clear a roll, and an entry added by hand, come after what is listed.
    ledger.RollForwardFrom(2, C(300), onePercent, &updated);
    updated.Add(ME(2031, 1), C(7));
    ASSERT_EQ(updated.Count(), 4);
    EXPECT_EQ(updated.Items(0).Balance, C(81));
    EXPECT_EQ(updated.Items(1).Balance, C(313));
    EXPECT_EQ(updated.Items(2).Balance, C(296.13));
    EXPECT_EQ(updated.Items(3).Date, ME(2031, 1));

    // From the last month nothing rolls; without a list the ledger still rolls.
    updated.Clear();
    ledger.RollForwardFrom(4, C(1), onePercent, &updated);
    EXPECT_EQ(updated.Count(), 0);
    ledger.RollForwardFrom(3, C(100), onePercent, nullptr);
    EXPECT_EQ(ledger[4].Balance(), C(81));
}

// The months after the ledger's last draw or deposit still grow when rolled,
// and a draw made in one of them later takes part in the next roll.
TEST(ActRetireMonths, RollForwardGrowsTheMonthsAfterTheLastFlow)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {500, 500, 500, 500, 500}, 1.01);
    ledger[2].DepositFunds(radtTransfer, C(10));
    const auto onePercent = [](const TActRetireMonth&, Currency aBalance) {
        return CentsHalfEven(aBalance.ToExtended() * 0.01L);
    };

    TRetireUpdatedBalances updated;
    ledger.RollForwardFrom(0, C(100), onePercent, &updated);
    // 100 grows to 101, then 102.01 and the deposit, then by 1.12 and 1.13.
    const Currency rolled[] = {C(101), C(112.01), C(113.13), C(114.26)};
    ASSERT_EQ(updated.Count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(updated.Items(k).Balance, rolled[k]) << k;
        EXPECT_EQ(ledger[1 + k].Balance(), rolled[k]) << k;
    }
    EXPECT_EQ(ledger[4].Interest(), C(1.13));

    ledger[4].IncDist(rartRequired, C(14.26), false, false);
    ledger.RollForwardFrom(0, C(100), onePercent, nullptr);
    EXPECT_EQ(ledger[4].Balance(), C(100));
}

// Months without growth after the last flow carry the rolled balance and earn
// nothing, whatever interest they held; growth starts again at the first month
// with a rate, and a month without one after it carries that balance on.
// February's deposit of 10 lifts 100 to 110; March carries it; April earns
// 1 % (1.10); May carries 111.10; June earns 1.11 to 112.21.
TEST(ActRetireMonths, RollForwardCarriesTheBalanceOverMonthsWithoutGrowth)
{
    const auto growth = [](const TActRetireMonth& aMonth, Currency aRunning) {
        return aMonth.HasMonthlyRate()
                   ? CentsHalfEven((static_cast<long double>(aMonth.MonthlyRate()) - 1.0L) * aRunning.ToExtended())
                   : Currency();
    };
    const double rates[] = {1.0, 1.0, 1.0, 1.01, 1.0, 1.01};
    const Currency balances[] = {C(110), C(110), C(111.10), C(111.10), C(112.21)};
    const Currency interest[] = {Currency(), Currency(), C(1.10), Currency(), C(1.11)};
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "unlisted");
        TActRetireMonths ledger;
        for (int k = 0; k < 6; ++k)
            ledger.AddMonth(rates[k], 0, C(500), 65, ME(2030, k + 1)).SetInterest(C(5));
        ledger[1].DepositFunds(radtTransfer, C(10));
        TRetireUpdatedBalances updated;
        ledger.RollForwardFrom(0, C(100), growth, listed ? &updated : nullptr);
        ASSERT_EQ(updated.Count(), listed ? 5 : 0);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(ledger[1 + k].Balance(), balances[k]) << k;
            EXPECT_EQ(ledger[1 + k].Interest(), interest[k]) << k;
            if (listed) {
                EXPECT_EQ(updated.Items(k).Date, ME(2030, 2 + k)) << k;
                EXPECT_EQ(updated.Items(k).Balance, balances[k]) << k;
            }
        }
        EXPECT_EQ(ledger[0].Balance(), C(500));
    }
}

// A fee or downturn loss recorded in a later month stays off its balance
// however the months are rolled forward: by a re-request's roll, by a draw
// inside the ledger, by a deposit into an earlier month. October 2030 is
// 500 after the change; November grows 1 % to 505.00; December grows by
// 5.05 less its fee of 10.00 (1 % of the 1,000 it held): 500.05; January
// grows by 5.00 less the loss of 50.00 recorded there: 455.05.
TEST(ActRetireMonths, EveryRollForwardKeepsALaterMonthsFeeAndLossOffItsBalance)
{
    const auto onePercent = [](const TActRetireMonth&, Currency aBalance) {
        return CentsHalfEven(aBalance.ToExtended() * 0.01L);
    };
    struct Case {
        const char* Name;
        std::function<void(TActRetireMonths&)> Change;
    };
    const Case cases[] = {
        {"re-request's roll", [&](TActRetireMonths& l) { l.RollForwardFrom(0, C(500), onePercent, nullptr); }},
        {"draw inside the ledger", [](TActRetireMonths& l) { l[0].IncDist(rartUnrestrictedNeed, C(500), true, false); }},
        {"deposit by index",
         [](TActRetireMonths& l) {
             l[0].SetBalance(C(400));
             l.DepositFundsByIdx(0, false, radtTransfer, C(100));
         }},
        {"recalculation by date",
         [](TActRetireMonths& l) {
             l[0].SetBalance(C(500));
             l.ChangeBalance(ME(2030, 10), false, Currency());
         }},
    };
    for (const Case& c : cases) {
        TActRetireMonths ledger;
        Fill(ledger, 2030, 10, {1000, 1000, 1000, 1000}, 1.01);
        ledger[2].AssessFee(1);
        ledger[3].SetMarketHit(C(50));
        ledger[3].SetBalance(C(950));
        c.Change(ledger);
        EXPECT_EQ(ledger[1].Balance(), C(505)) << c.Name;
        EXPECT_EQ(ledger[2].Balance(), C(500.05)) << c.Name;
        EXPECT_EQ(ledger[3].Balance(), C(455.05)) << c.Name;
        EXPECT_EQ(ledger[2].Fee(), C(10)) << c.Name;
        EXPECT_EQ(ledger[3].MarketHit(), C(50)) << c.Name;
    }

    // The re-request's list of new balances carries the same figures.
    TActRetireMonths ledger;
    Fill(ledger, 2030, 10, {1000, 1000, 1000, 1000}, 1.01);
    ledger[2].AssessFee(1);
    ledger[3].SetMarketHit(C(50));
    TRetireUpdatedBalances updated;
    ledger.RollForwardFrom(0, C(500), onePercent, &updated);
    ASSERT_EQ(updated.Count(), 3);
    EXPECT_EQ(updated.Items(1).Balance, C(500.05));
    EXPECT_EQ(updated.Items(2).Balance, C(455.05));
}

TEST(ActRetireMonth, FeeDepositAndBalanceChanges)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {10000});
    TActRetireMonth& m = ledger[0];
    m.AssessFee(1.5);
    EXPECT_EQ(m.Fee(), C(150));
    EXPECT_EQ(m.Balance(), C(9850));
    m.AssessFee(0);
    EXPECT_EQ(m.Fee(), C(150));
    m.DepositFunds(radtTransfer, C(150));
    m.DepositFunds(radtExcessFunds, C(25.5));
    EXPECT_EQ(m.TotalDeposits(), C(175.5));
    EXPECT_EQ(m.Balance(), C(10025.5));
    m.ChangeBalance(Currency::FromRaw(-1234567)); // -123.4567
    EXPECT_EQ(m.Balance(), C(9902.04));
    m.ChangeBalance(C(-20000));
    EXPECT_EQ(m.Balance(), Currency());
}

TEST(ActRetireMonth, AFeeOfAnExactHalfCentGoesToTheEvenCent)
{
    const struct
    {
        double Balance, Percent, Fee;
    } cases[] = {
        {10009.00, 1.5, 150.14},  // 150.135
        {10010.00, 0.75, 75.08},  // 75.075
        {10244.40, 1.25, 128.06}, // 128.055
        {10246.80, 1.25, 128.08}, // 128.085
    };
    for (const auto& c : cases) {
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {c.Balance});
        ledger[0].AssessFee(c.Percent);
        EXPECT_EQ(ledger[0].Fee(), C(c.Fee)) << c.Balance << " at " << c.Percent;
        EXPECT_EQ(ledger[0].Balance(), C(c.Balance) - C(c.Fee)) << c.Balance;
    }
}

TEST(ActRetireMonth, TotalDistLeavesOutTheGuaranteedAdjustment)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {0});
    TActRetireMonth& m = ledger[0];
    for (int t = 0; t < RequestTypeCount; ++t)
        m.SetDistNoBalanceAdj(static_cast<TRetireAccountRequestType>(t), Currency(1 << t));
    EXPECT_EQ(m.TotalDist(), Currency(127));
    EXPECT_EQ(m.DistsExcept({}), Currency(255));
    EXPECT_EQ(m.DistsExcept({rartRequired, rartGuaranteedAdj}), Currency(126));
}

TEST(ActRetireMonths, BalanceForDateInterpolatesTowardsTheNextMonthBeforeItsDistributions)
{
    TActRetireMonths ledger;
    ledger.AddMonth(1, 0, C(1000), 65, D(2030, 1, 1));
    ledger.AddMonth(1, 0, C(1010), 65, D(2030, 1, 31));
    ledger[1].SetDistNoBalanceAdj(rartRestrictedNeed, C(20));
    EXPECT_EQ(ledger.BalanceForDate(D(2030, 1, 16)), C(1015));
    EXPECT_EQ(ledger.BalanceForDate(D(2030, 1, 1)), C(1000));
    EXPECT_EQ(ledger.BalanceForDate(D(2030, 1, 31)), C(1010));
    EXPECT_EQ(ledger.BalanceForDate(D(2029, 12, 31)), Currency());
    EXPECT_EQ(ledger.BalanceForDate(D(2030, 2, 1)), Currency());
}

TEST(ActRetireMonths, YearValuesOfALedgerStartingInJuly)
{
    TActRetireMonths ledger;
    FillJuly2030ToMarch2032(ledger);
    struct Case {
        int year;
        double eoy;
    };
    // A year before the ledger reads its first month; a year after it what was left at its end.
    const Case cases[] = {{2030, 1005}, {2031, 1017}, {2032, 1020}, {2029, 1000}, {2033, 1020}};
    for (const Case& c : cases)
        EXPECT_EQ(ledger.EOYBalance(c.year), C(c.eoy)) << c.year;

    ledger[2].DepositFunds(radtTransfer, C(100));
    ledger[3].DepositFunds(radtExcessFunds, C(50));
    ledger[8].SetDistNoBalanceAdj(rartRequired, C(40));
    ledger[19].SetDistNoBalanceAdj(rartRequired, C(7));
    ledger[20].SetDistNoBalanceAdj(rartRestrictedNeed, C(3));
    EXPECT_EQ(ledger.TotalDepForYear(2030), C(150));
    EXPECT_EQ(ledger.AvgDepForYear(2030), C(25)); // six months
    EXPECT_EQ(ledger.TotalDepForYear(2031), Currency());
    EXPECT_EQ(ledger.TotalDepForYear(2040), Currency());
    EXPECT_EQ(ledger.TotalDistsForYear(2031), C(40));
    EXPECT_EQ(ledger.TotalDistsForYear(2032), C(10));
    EXPECT_EQ(ledger.YTDWithdrawls(2032), C(10));
    EXPECT_EQ(ledger.YTDWithdrawls(2031), Currency());
    EXPECT_EQ(ledger.DepositedToAct(rmtMonthly, ME(2030, 9)), C(100));
    EXPECT_EQ(ledger.DepositedToAct(rmtMonthly, D(2030, 9, 15)), Currency());
    EXPECT_EQ(ledger.DepositedToAct(rmtAnnualTotal, D(2030, 1, 1)), C(150));
    EXPECT_EQ(ledger.DepositedToAct(rmtRetireAverage, D(2040, 1, 1)), C(150));
    EXPECT_EQ(ledger.SumTotalDist(), C(50));
    EXPECT_EQ(ledger.TotalDistThrough(8), C(40));
    EXPECT_EQ(ledger.TotalDistThrough(500), C(50));
}

TEST(ActRetireMonths, TotalsFindTheFirstAndLastMonthsWithMoney)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {0, 500, 400, 0, 0});
    ledger[2].SetDistNoBalanceAdj(rartRestrictedNeed, C(100));
    ledger[3].SetDistNoBalanceAdj(rartGuaranteedAdj, C(100)); // not a distribution of the totals
    EXPECT_FALSE(ledger.TotalsUpdated());
    EXPECT_EQ(ledger.FirstDistDate(), ME(2030, 3));
    EXPECT_TRUE(ledger.TotalsUpdated());
    EXPECT_EQ(ledger.DistEndDate(), ME(2030, 3));
    EXPECT_EQ(ledger.TotalDist(), C(100));
    EXPECT_EQ(ledger.BalanceStartDate(), ME(2030, 2));
    EXPECT_EQ(ledger.BalanceEndDate(), ME(2030, 3));
    EXPECT_EQ(ledger.InitialBalance(), Currency());
    EXPECT_TRUE(ledger.HasBalance());

    TActRetireMonths copy;
    copy.Assign(ledger);
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_EQ(copy[2].Dist(rartRestrictedNeed), C(100));
    EXPECT_EQ(copy.DistEndDate(), ME(2030, 3));
    EXPECT_TRUE(copy.TotalsUpdated());

    ledger.AddMonth(1, 0, C(10), 65, ME(2030, 6));
    EXPECT_FALSE(ledger.TotalsUpdated());
}

// The total is every month's distributions, a correction below zero
// included, once any month pays; a ledger where none pays has no total.
TEST(ActRetireMonths, TotalsSumEveryMonthOnceAnyMonthPays)
{
    const struct
    {
        const char* Name;
        std::vector<double> Dists;
        TDateTime First, End;
        double Total;
    } cases[] = {{"two paying months", {0, 100, -30, 0, 50}, ME(2030, 2), ME(2030, 5), 120},
                 {"only a correction", {0, 0, -30, 0, 0}, -1, -1, 0},
                 {"the first month pays", {20, 0, 0, 0, 0}, ME(2030, 1), ME(2030, 1), 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {5, 5, 5, 5, 5});
        for (int i = 0; i < 5; ++i)
            ledger[i].SetDistNoBalanceAdj(rartRestrictedNeed, C(c.Dists[static_cast<std::size_t>(i)]));
        ledger.UpdateTotals();
        EXPECT_EQ(ledger.FirstDistDate(), c.First);
        EXPECT_EQ(ledger.DistEndDate(), c.End);
        EXPECT_EQ(ledger.TotalDist(), C(c.Total));
        EXPECT_EQ(ledger.HasDist(), c.First > 0);
        EXPECT_EQ(ledger.BalanceEndDate(), ME(2030, 5));
    }
}

// The totals walk the distributions only up to the last month that took one
// in: every way of writing a distribution must say so, or the totals lose it.
TEST(ActRetireMonths, TotalsCountADistributionInTheLastMonthWhicheverWayItWasWritten)
{
    TRetireDists dists{};
    dists[rartUnrestrictedNeed] = C(30);
    const struct
    {
        const char* Name;
        std::function<void(TActRetireMonth&)> Write;
    } writers[] = {
        {"IncDist", [](TActRetireMonth& m) { m.IncDist(rartUnrestrictedNeed, C(30), true, false); }},
        {"IncDistThisMonth", [](TActRetireMonth& m) { m.IncDistThisMonth(rartUnrestrictedNeed, C(30)); }},
        {"SetDistNoBalanceAdj", [](TActRetireMonth& m) { m.SetDistNoBalanceAdj(rartUnrestrictedNeed, C(30)); }},
        {"SetDists", [&dists](TActRetireMonth& m) { m.SetDists(dists); }},
        {"AddDists", [&dists](TActRetireMonth& m) { m.AddDists(dists); }},
        {"Assign", [](TActRetireMonth& m) {
             TActRetireMonths other;
             Fill(other, 2030, 3, {100});
             other[0].SetDistNoBalanceAdj(rartUnrestrictedNeed, C(30));
             m.Assign(other[0]);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.Name);
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {100, 100, 100});
        ledger[0].SetDistNoBalanceAdj(rartRequired, C(5));
        ledger.UpdateTotals();
        EXPECT_EQ(ledger.TotalDist(), C(5));
        w.Write(ledger[2]);
        ledger.UpdateTotals();
        EXPECT_EQ(ledger.TotalDist(), C(35));
        EXPECT_EQ(ledger.DistEndDate(), ME(2030, 3));
    }
    // A year's record of such a ledger holds its distributions too.
    TActRetireMonths ledger, annual;
    Fill(ledger, 2030, 1, {100, 100, 100});
    ledger[2].SetDistNoBalanceAdj(rartUnrestrictedNeed, C(30));
    ledger.AnnualizeValues(annual);
    annual.UpdateTotals();
    EXPECT_EQ(annual.TotalDist(), C(30));
}

TEST(ActRetireMonths, EstimatedMaximumDistributionKeepsEveryLaterBalanceAtOrAboveZero)
{
    struct Case {
        const char* name;
        std::vector<double> balances;
        std::vector<double> dists;     // restricted need of each month
        std::vector<double> deposits;  // transfers into each month
        double rate;
        int index;
        double expected;
    };
    const Case cases[] = {
        {"steady draw", {1000, 800, 600}, {0, 200, 200}, {0, 0, 0}, 1.0, 0, 600},
        {"low month in the middle", {1000, 100, 500}, {0, 900, 0}, {0, 0, 400}, 1.0, 0, 100},
        {"growth discounted", {1000, 500, 505}, {0, 500, 0}, {0, 0, 0}, 1.01, 0, 495.05},
        {"last month", {1000, 800, 600}, {0, 200, 200}, {0, 0, 0}, 1.0, 2, 600},
        {"nothing left", {1000, 0, 0}, {0, 1000, 0}, {0, 0, 0}, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        TActRetireMonths ledger;
        for (std::size_t i = 0; i < c.balances.size(); ++i) {
            TActRetireMonth& m =
                ledger.AddMonth(i == 0 ? 1.0 : c.rate, 0, C(c.balances[i]), 65, ME(2030, static_cast<int>(i) + 1));
            m.SetDistNoBalanceAdj(rartRestrictedNeed, C(c.dists[i]));
            if (c.deposits[i] > 0) {
                m.DepositFunds(radtTransfer, C(c.deposits[i]));
                m.SetBalance(C(c.balances[i]));
            }
        }
        EXPECT_EQ(ledger.EstMaxDist(c.index, {}), C(c.expected)) << c.name;
        // Leaving the month's own draws out of the replay cannot lower the estimate.
        EXPECT_GE(ledger.EstMaxDist(c.index, {rartRestrictedNeed}), C(c.expected)) << c.name;
    }
}

TEST(ActRetireMonths, EstimatedMaximumDistributionIsCutWhenTheReplayRunsShort)
{
    // The last balance alone suggests 300, but the draws of the later months need more.
    TActRetireMonths ledger;
    ledger.AddMonth(1.0, 0, C(1000), 65, ME(2030, 1));
    ledger.AddMonth(1.0, 0, C(900), 65, ME(2030, 2)).SetDistNoBalanceAdj(rartRestrictedNeed, C(100));
    ledger.AddMonth(1.0, 0, C(300), 65, ME(2030, 3)).SetDistNoBalanceAdj(rartRestrictedNeed, C(700));
    // d = 300; replay: 1000 - 300 = 700, -100 = 600, -700 = -100, so 300 - 100.
    EXPECT_EQ(ledger.EstMaxDist(0, {}), C(200));
}

// A savings account drawn to empty in January, its later months already net
// of a fee or a downturn loss recorded as an amount. The draw, rolled forward
// as a re-request does, leaves no later month below zero and is not cut
// where nothing needs it.
//  fee at 0.5 %: January 3,001.01; February grows 15.01 less a fee of 5.00:
//    3,011.02, discounted 2,996.04. Drawing that leaves 4.97, grown 0.02 to
//    4.99, less the fee: -0.01. One cent less leaves 4.98 + 0.02 - 5.00 = 0.
//  loss at 0.5 %: February 3,001.01 + 15.01 - 25.00 = 2,991.02, discounted
//    2,976.14 leaves 24.87 + 0.12 - 25.00 = -0.01; 2,976.13 leaves 0.
//  fee without growth: 3,000, then 2,995 and 2,990 after fees of 5.00: the
//    whole 2,990 can go, leaving 10 - 5 = 5, then 0.
TEST(ActRetireMonths, EstimatedMaximumDistributionLeavesRoomForLaterFeesAndLosses)
{
    const struct
    {
        const char* Name;
        double Rate;
        std::vector<double> Balances;
        std::vector<double> Fees;
        std::vector<double> Losses;
        double Expected;
    } cases[] = {
        {"fee at 0.5 %", 1.005, {3001.01, 3011.02}, {0, 5}, {0, 0}, 2996.03},
        {"loss at 0.5 %", 1.005, {3001.01, 2991.02}, {0, 0}, {0, 25}, 2976.13},
        {"fee without growth", 1.0, {3000, 2995, 2990}, {0, 5, 5}, {0, 0, 0}, 2990},
    };
    const auto growth = [](const TActRetireMonth& aMonth, Currency aRunning) {
        return aMonth.HasMonthlyRate()
                   ? CentsHalfEven((static_cast<long double>(aMonth.MonthlyRate()) - 1.0L) * aRunning.ToExtended())
                   : Currency();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TActRetireMonths ledger;
        for (std::size_t i = 0; i < c.Balances.size(); ++i) {
            TActRetireMonth& m = ledger.AddMonth(i == 0 ? 1.0 : c.Rate, 0, C(c.Balances[i]), 65,
                                                 ME(2030, static_cast<int>(i) + 1));
            m.SetFee(C(c.Fees[i]));
            m.SetMarketHit(C(c.Losses[i]));
        }
        const Currency draw = ledger.EstMaxDist(0, {});
        EXPECT_EQ(draw, C(c.Expected));
        ledger[0].IncDistThisMonth(rartUnrestrictedNeed, draw);
        ledger.RollForwardFrom(0, ledger[0].Balance(), growth, nullptr);
        for (int i = 1; i < ledger.Count(); ++i)
            EXPECT_GE(ledger[i].Balance(), Currency()) << i;
        EXPECT_EQ(ledger.Last().Balance(), Currency());
    }
}

// Balances off the cent, over months without growth, are still rounded to
// cents on each step of the estimate, going back and replaying forward.
TEST(ActRetireMonths, EstimatedMaximumDistributionRoundsBalancesOffTheCentWithoutGrowth)
{
    TActRetireMonths ledger;
    ledger.AddMonth(1.0, 0, Currency::FromRaw(9999970), 65, ME(2030, 1)); // 999.997
    ledger.AddMonth(1.0, 0, Currency::FromRaw(7000030), 65, ME(2030, 2)).SetDistNoBalanceAdj(rartRestrictedNeed, C(300));
    ledger.AddMonth(1.0, 0, Currency::FromRaw(7000030), 65, ME(2030, 3)); // 700.003
    // Back: 700.003 rounds to 700.00, the least later balance. Forward:
    // 999.997 - 700.00 = 299.997 rounds to 300.00, and February's 300 leaves 0.
    EXPECT_EQ(ledger.EstMaxDist(0, {}), C(700));
}

// A run of months without growth is only compared; a month with growth
// inside it is still discounted, and a balance off the cent met in it still
// rounds on the next month back.
TEST(ActRetireMonths, EstimatedMaximumDistributionLeavesARunWithoutGrowthWhereItMust)
{
    const struct
    {
        const char* Name;
        std::vector<std::pair<double, Currency>> Months; // rate, balance
        Currency Expected;
    } cases[] = {
        // Back: 1100, then 1100 / 1.10 = 1000 over the growth month, below the 2000s.
        {"growth month amid months without", {{1, C(2000)}, {1, C(2000)}, {1.10, C(1100)}, {1, C(1100)}}, C(1000)},
        // Back: 800, then 700.003, which rounds to 700.00 a month back.
        {"balance off the cent amid whole ones",
         {{1, C(1000)}, {1, C(900)}, {1, Currency::FromRaw(7000030)}, {1, C(800)}, {1, C(800)}},
         C(700)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TActRetireMonths ledger;
        for (std::size_t i = 0; i < c.Months.size(); ++i)
            ledger.AddMonth(c.Months[i].first, 0, c.Months[i].second, 65, ME(2030, static_cast<int>(i) + 1));
        EXPECT_EQ(ledger.EstMaxDist(0, {}), c.Expected);
    }
}

// The estimate stops replaying at the last month known to hold a draw or
// deposit: every way of writing one into a later month, after an estimate
// was made, moves that mark.
TEST(ActRetireMonths, EstimatedMaximumDistributionSeesALaterDrawHoweverItIsWritten)
{
    const auto withDists = [] {
        TRetireDists dists{};
        dists[rartUnrestrictedNeed] = C(700);
        return dists;
    };
    const struct
    {
        const char* Name;
        std::function<void(TActRetireMonths&, TActRetireMonth&)> Write;
    } cases[] = {
        {"IncDist", [](TActRetireMonths&, TActRetireMonth& m) { m.IncDist(rartRestrictedNeed, C(700), false, false); }},
        {"IncDistThisMonth",
         [](TActRetireMonths&, TActRetireMonth& m) {
             m.IncDistThisMonth(rartRestrictedNeed, C(700));
             m.SetBalance(C(1000));
         }},
        {"SetDistNoBalanceAdj",
         [](TActRetireMonths&, TActRetireMonth& m) { m.SetDistNoBalanceAdj(rartUnrestrictedNeed, C(700)); }},
        {"SetDists", [&](TActRetireMonths&, TActRetireMonth& m) { m.SetDists(withDists()); }},
        {"AddDists", [&](TActRetireMonths&, TActRetireMonth& m) { m.AddDists(withDists()); }},
        {"a withdrawing deposit",
         [](TActRetireMonths&, TActRetireMonth& m) {
             m.DepositFunds(radtTransfer, C(-700));
             m.SetBalance(C(1000));
         }},
        {"Assign",
         [](TActRetireMonths&, TActRetireMonth& m) {
             TActRetireMonth other(nullptr, m.Date(), 65, C(1000), Currency(), 1.0);
             other.SetDistNoBalanceAdj(rartRequired, C(700));
             m.Assign(other);
         }},
        {"a month handed in",
         [](TActRetireMonths& l, TActRetireMonth&) {
             auto month = std::make_unique<TActRetireMonth>(nullptr, ME(2030, 4), 65, C(1000), Currency(), 1.0);
             month->SetDistNoBalanceAdj(rartRequired, C(700));
             l.Add(std::move(month));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {1000, 1000, 1000});
        ASSERT_EQ(ledger.EstMaxDist(0, {}), C(1000));
        c.Write(ledger, ledger[2]);
        // Nothing below 1000 to find, but the replay of the 700 drawn leaves 300.
        EXPECT_EQ(ledger.EstMaxDist(0, {}), C(300));
        ledger.Clear();
        Fill(ledger, 2030, 1, {1000, 1000, 1000});
        EXPECT_EQ(ledger.EstMaxDist(0, {}), C(1000));
    }
}

// A month's distribution total is kept as its distributions change.
TEST(ActRetireMonth, TheDistributionTotalFollowsEveryChange)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {300, 300});
    TActRetireMonth& m = ledger[0];
    m.IncDist(rartRestrictedNeed, C(500), false, false); // capped at the balance: 300
    EXPECT_EQ(m.TotalDist(), C(300));
    m.SetDistNoBalanceAdj(rartRestrictedNeed, C(120));
    m.IncDistThisMonth(rartRequired, C(30));
    m.SetDistNoBalanceAdj(rartGuaranteedAdj, C(-40)); // left out of the total
    EXPECT_EQ(m.TotalDist(), C(150));
    EXPECT_EQ(m.DistsExcept({}), C(110));
    TRetireDists more{};
    more[rartRequired] = C(5);
    more[rartGuaranteedAdj] = C(9);
    m.AddDists(more);
    EXPECT_EQ(m.TotalDist(), C(155));
    m.SetDists(more);
    EXPECT_EQ(m.TotalDist(), C(5));
    ledger[1].Assign(m);
    EXPECT_EQ(ledger[1].TotalDist(), C(5));
    // The year's record sums its months' totals; a refill starts at nothing.
    TActRetireMonths annual;
    ledger.AnnualizeValues(annual);
    EXPECT_EQ(annual[0].TotalDist(), C(10));
    ledger.Clear();
    Fill(ledger, 2030, 1, {300});
    EXPECT_EQ(ledger[0].TotalDist(), Currency());
}

TEST(ActRetireMonths, EstimatedMaximumDistributionRefusesAnIndexBeyondTheLedger)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {100, 100});
    EXPECT_THROW(ledger.EstMaxDist(5, {}), ERangeError);
}

TEST(ActRetireMonths, MaximumWithdrawalDiscountsTheLastBalance)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {1000, 1010, 1020.1}, 1.01);
    EXPECT_EQ(ledger.GetMaximumWithdrawal(0), C(1000));
    EXPECT_EQ(ledger.GetMaximumWithdrawal(1), C(1010));
    EXPECT_EQ(ledger.GetMaximumWithdrawal(2), C(1020.1));
    TActRetireMonths empty;
    EXPECT_THROW(empty.GetMaximumWithdrawal(0), ERangeError);
}

TEST(ActRetireMonths, DepositsByDateRecalculateAndUnknownDatesDoNothing)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {100, 100, 100});
    ledger.DepositFundsByDate(ME(2030, 2), false, radtTransfer, C(50));
    EXPECT_EQ(ledger[1].Balance(), C(150));
    EXPECT_EQ(ledger[2].Balance(), C(150));
    ledger.DepositFundsByDate(D(2030, 2, 14), false, radtTransfer, C(50));
    ledger.DepositFundsByIdx(7, false, radtTransfer, C(50));
    EXPECT_EQ(ledger[2].Balance(), C(150));
    ledger.ClearBalances(ME(2030, 2));
    EXPECT_EQ(ledger[0].Balance(), C(100));
    EXPECT_EQ(ledger[1].Balance(), Currency());
    EXPECT_EQ(ledger[2].Balance(), Currency());
}

TEST(ActRetireMonths, AnnualValuesFoldEachCalendarYear)
{
    TActRetireMonths ledger;
    int y = 2030, m = 7;
    for (int i = 0; i < 21; ++i) {
        TActRetireMonth& month = ledger.AddMonth(1.01, 10, C(1000 + i), 65 + i / 12.0, ME(y, m));
        month.SetDistNoBalanceAdj(rartRestrictedNeed, C(5));
        month.DepositFunds(radtTransfer, C(1));
        month.SetBalance(C(1000 + i));
        month.SetPercentTaxable(0.5);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    TActRetireMonths annual;
    ledger.AnnualizeValues(annual);
    ASSERT_EQ(annual.Count(), 3);
    const TDateTime dates[] = {ME(2030, 12), ME(2031, 12), ME(2032, 3)};
    const int months[] = {6, 12, 3};
    const int days[] = {ledger[5].DateInt() - ledger[0].DateInt(), 365, 31 + 29 + 31};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(annual[i].Date(), dates[i]);
        EXPECT_EQ(annual[i].PercentTaxable(), -1);
        EXPECT_EQ(annual[i].Dist(rartRestrictedNeed), C(5.0 * months[i])) << i;
        EXPECT_EQ(annual[i].Deposit(radtTransfer), C(months[i])) << i;
        EXPECT_EQ(annual[i].Interest(), C(10.0 * months[i])) << i;
        EXPECT_NEAR(annual[i].MonthlyRate(), std::pow(1.01, months[i]), 1e-12) << i;
        EXPECT_EQ(annual[i].Days(), days[i]) << i;
    }
    EXPECT_EQ(annual[1].Balance(), C(1017));
}

// A recalculation refills its ledgers: each way of refilling takes the months
// the last Clear left, and a refilled month starts as a new one would.
TEST(ActRetireMonths, RefillingALedgerReusesItsMonthsAndStartsThemAfresh)
{
    TActRetireMonths source;
    Fill(source, 2030, 11, {100, 200, 300});
    const auto fillFrom = [&source](TActRetireMonths& aLedger) { aLedger.Assign(source); };
    const auto annualize = [&source](TActRetireMonths& aLedger) { source.AnnualizeValues(aLedger); };
    const auto addMonths = [](TActRetireMonths& aLedger) {
        aLedger.Clear();
        Fill(aLedger, 2030, 11, {100, 200, 300});
    };
    const struct
    {
        const char* Name;
        std::function<void(TActRetireMonths&)> Refill;
        int Count;
    } cases[] = {{"Assign", fillFrom, 3}, {"AnnualizeValues", annualize, 2}, {"AddMonth", addMonths, 3}};
    for (const auto& c : cases) {
        TActRetireMonths ledger;
        c.Refill(ledger);
        std::vector<const TActRetireMonth*> before;
        for (int i = 0; i < ledger.Count(); ++i) {
            TActRetireMonth& m = ledger[i];
            before.push_back(&m);
            m.SetDistNoBalanceAdj(rartRestrictedNeed, C(7));
            m.DepositFunds(radtTransfer, C(3));
            m.SetFee(C(2));
            m.SetMarketHit(C(1));
            m.SetPercentTaxable(0.25);
        }
        c.Refill(ledger);
        ASSERT_EQ(ledger.Count(), c.Count) << c.Name;
        for (int i = 0; i < ledger.Count(); ++i) {
            const TActRetireMonth& m = ledger[i];
            EXPECT_NE(std::find(before.begin(), before.end(), &m), before.end()) << c.Name << " month " << i;
            EXPECT_EQ(m.Index(), i) << c.Name;
            EXPECT_EQ(m.Fee(), Currency()) << c.Name;
            EXPECT_EQ(m.MarketHit(), Currency()) << c.Name;
            EXPECT_EQ(m.PercentTaxable(), -1) << c.Name;
        }
        // Only what the source holds: nothing of the months written over.
        EXPECT_EQ(ledger.Last().Dist(rartRestrictedNeed), Currency()) << c.Name;
        EXPECT_EQ(ledger.Last().Deposit(radtTransfer), Currency()) << c.Name;
        EXPECT_EQ(ledger.Last().Balance(), C(300)) << c.Name;
    }
}

// The months a Clear leaves stay out of sight: a shorter refill on other
// dates shows only its own months, with the date parts of their new dates.
TEST(ActRetireMonths, ARefillOnOtherDatesShowsOnlyItsOwnMonths)
{
    TActRetireMonths ledger;
    Fill(ledger, 2031, 11, {10, 20, 30, 40, 50});
    for (int i = 0; i < ledger.Count(); ++i)
        ledger[i].SetDistNoBalanceAdj(rartUnrestrictedNeed, C(1));
    ledger.Clear();
    Fill(ledger, 2027, 1, {5, 6, 7});
    ASSERT_EQ(ledger.Count(), 3);
    EXPECT_EQ(ledger.Last().Balance(), C(7));
    EXPECT_EQ(ledger[2].Year(), 2027);
    EXPECT_EQ(ledger[2].Month(), 3);
    EXPECT_FALSE(ledger[1].LeapYear());
    EXPECT_EQ(ledger[1].Days(), 28);
    EXPECT_EQ(ledger[2].Days(), 31);
    EXPECT_EQ(ledger.IndexOfDate(ME(2032, 2)), -1);
    EXPECT_EQ(ledger.IndexOfDate(ME(2027, 2)), 1);
    EXPECT_FALSE(ledger.DateInRange(ME(2031, 12)));
    EXPECT_EQ(ledger.BalanceForDate(ME(2032, 1)), Currency());
    EXPECT_EQ(ledger.SumTotalDist(), Currency());
    EXPECT_EQ(ledger.EOYBalance(2031), C(7));
    ledger.UpdateTotals();
    EXPECT_FALSE(ledger.HasDist());
    EXPECT_EQ(ledger.BalanceEndDate(), ME(2027, 3));

    // A copy of a longer ledger grows it again past the months kept.
    TActRetireMonths longer;
    Fill(longer, 2040, 6, {1, 2, 3, 4, 5, 6, 7, 8});
    ledger.Assign(longer);
    ASSERT_EQ(ledger.Count(), 8);
    EXPECT_EQ(ledger[7].Year(), 2041);
    EXPECT_EQ(ledger[7].Month(), 1);
    EXPECT_EQ(ledger[7].Balance(), C(8));
    EXPECT_EQ(ledger[7].Index(), 7);
}

namespace {
struct TTaggedMonth : TActRetireMonth
{
    using TActRetireMonth::TActRetireMonth;
};
} // namespace

// A month handed in takes the next place though spares wait there, and a
// month of a derived class is never rebuilt as a plain one.
TEST(ActRetireMonths, AMonthHandedInTakesTheNextPlaceAfterAClear)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {1, 2, 3});
    ledger.Clear();
    Fill(ledger, 2030, 1, {11});
    auto tagged = std::make_unique<TTaggedMonth>(nullptr, ME(2030, 2), 65, C(12), Currency(), 1.0);
    const TActRetireMonth* handed = tagged.get();
    EXPECT_EQ(ledger.Add(std::move(tagged)), 1);
    Fill(ledger, 2030, 3, {13, 14});
    ASSERT_EQ(ledger.Count(), 4);
    EXPECT_EQ(&ledger[1], handed);
    EXPECT_EQ(ledger[1].Owner(), &ledger);
    EXPECT_EQ(ledger[1].Days(), 28);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ledger[i].Balance(), C(11 + i)) << i;
    ledger.Clear();
    Fill(ledger, 2030, 1, {21, 22, 23, 24});
    for (int i = 0; i < ledger.Count(); ++i)
        EXPECT_EQ(typeid(ledger[i]), typeid(TActRetireMonth)) << i;
    EXPECT_EQ(ledger[3].Balance(), C(24));
}

// A balance asked right after a lookup by date comes from the ledger's own
// months: after a shorter refill, the spare still holding the date found
// last is not read.
TEST(ActRetireMonths, BalanceForDateAfterALookupReadsOnlyTheLedgersOwnMonths)
{
    TActRetireMonths ledger;
    Fill(ledger, 2030, 1, {10, 20, 30, 40, 50, 60, 70, 80});
    ASSERT_EQ(ledger.IndexOfDate(ME(2030, 6)), 5);
    EXPECT_EQ(ledger.BalanceForDate(ME(2030, 6)), C(60));
    ledger.Clear();
    Fill(ledger, 2030, 1, {1, 2, 3});
    EXPECT_EQ(ledger.BalanceForDate(ME(2030, 6)), Currency());
    EXPECT_EQ(ledger.IndexOfDate(ME(2030, 6)), -1);
    // Read month by month, and back to a month read before.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ledger.IndexOfDate(ME(2030, 1 + i)), i);
        EXPECT_EQ(ledger.BalanceForDate(ME(2030, 1 + i)), C(1 + i));
    }
    EXPECT_EQ(ledger.IndexOfDate(ME(2030, 1)), 0);
    ledger[0].SetBalance(C(9));
    EXPECT_EQ(ledger.BalanceForDate(ME(2030, 1)), C(9));
    EXPECT_EQ(ledger.BalanceForDate(ME(2030, 1) + 0.5), C(9));
}

TEST(ActRetireMonths, ReopenTakesBackClearedMonthsOnlyWhileNothingWroteToThem)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TActRetireMonths&)> AfterFill;
        bool Reopens;
    };
    const TCase cases[] = {
        {"a clear alone", [](TActRetireMonths& l) { l.Clear(); }, true},
        {"nothing at all", [](TActRetireMonths&) {}, true},
        {"a month's balance set", [](TActRetireMonths& l) { l.Items(1).SetBalance(Currency(5)); l.Clear(); }, false},
        {"a distribution", [](TActRetireMonths& l) { l.Items(0).SetDistNoBalanceAdj(rartRequired, Currency(3)); l.Clear(); }, false},
        {"a roll-forward", [](TActRetireMonths& l) { l.RecalcFrom(0, false); l.Clear(); }, false},
        {"a month added after the clear", [](TActRetireMonths& l) { l.Clear(); Fill(l, 2030, 1, {1}); }, false},
        // Every other writer of a month, each on its own.
        {"days set", [](TActRetireMonths& l) { l.Items(1).SetDays(30); l.Clear(); }, false},
        {"interest set", [](TActRetireMonths& l) { l.Items(1).SetInterest(Currency(1)); l.Clear(); }, false},
        {"a fee set", [](TActRetireMonths& l) { l.Items(1).SetFee(Currency(1)); l.Clear(); }, false},
        {"a market hit set", [](TActRetireMonths& l) { l.Items(1).SetMarketHit(Currency(1)); l.Clear(); }, false},
        {"the taxable share set", [](TActRetireMonths& l) { l.Items(1).SetPercentTaxable(0.5); l.Clear(); }, false},
        {"the monthly rate set", [](TActRetireMonths& l) { l.Items(1).SetMonthlyRate(1.01); l.Clear(); }, false},
        {"the balance changed", [](TActRetireMonths& l) { l.Items(1).ChangeBalance(Currency(-5)); l.Clear(); }, false},
        {"a fee assessed", [](TActRetireMonths& l) { l.Items(1).AssessFee(1); l.Clear(); }, false},
        {"the distributions set", [](TActRetireMonths& l) { l.Items(1).SetDists(TRetireDists{}); l.Clear(); }, false},
        {"a distribution off the balance",
         [](TActRetireMonths& l) { l.Items(2).IncDist(rartRequired, Currency(), true, false); l.Clear(); }, false},
        {"a zero deposit", [](TActRetireMonths& l) { l.Items(1).DepositFunds(radtTransfer, Currency()); l.Clear(); }, false},
    };
    for (const TCase& c : cases) {
        TActRetireMonths ledger;
        Fill(ledger, 2030, 1, {100, 200, 300});
        const std::uint64_t revision = ledger.Revision();
        c.AfterFill(ledger);
        EXPECT_EQ(ledger.Reopen(revision, 3, -1), c.Reopens) << c.Name;
        if (c.Reopens) {
            ASSERT_EQ(ledger.Count(), 3) << c.Name;
            EXPECT_EQ(ledger.Last().Balance(), Currency(300)) << c.Name;
            EXPECT_EQ(ledger.IndexOfDate(ME(2030, 2)), 1) << c.Name;
        }
    }
}

// A request finds its ledger month by the table's month index; whatever the
// ledger's months are against the table's (later, earlier, with a gap, two
// months on one day, a day later, refilled) it finds the month the date
// search does: the first of the date's day, or none.
TEST(ActRetireMonths, IndexOfTableMonthFindsTheMonthOfTheDateSearch)
{
    const auto tableDate = [](int aIdx) { return ME(2030 + aIdx / 12, aIdx % 12 + 1); };
    struct TLayout
    {
        const char* Name;
        std::vector<int> Months;  // table month of each ledger month (negative: before the table)
        int DayShift;
    };
    const TLayout layouts[] = {
        {"aligned", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        // Its dropped months still hold the dates just asked, at the same offset.
        {"ends early", {0, 1, 2, 3, 4, 5}, 0},
        {"starts later", {3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        {"starts earlier", {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        {"with a gap", {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}, 0},
        {"two months on a day", {0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11}, 0},
        {"a day later", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1},
    };
    // One ledger refilled layout after layout: an offset kept from one fill
    // must not answer for the next.
    TActRetireMonths ledger;
    for (const TLayout& l : layouts) {
        SCOPED_TRACE(l.Name);
        ledger.Clear();
        for (std::size_t k = 0; k < l.Months.size(); ++k) {
            const int m = l.Months[k];
            const TDateTime date = m < 0 ? ME(2029, 13 + m) : tableDate(m) + l.DayShift;
            ledger.AddMonth(1, 0, Currency(1000 + 10 * static_cast<double>(k)), 65, date);
        }
        // The first month of the date's day, by a plain scan.
        const auto expected = [&](TDateTime aDate) {
            for (int k = 0; k < ledger.Count(); ++k)
                if (DateTime::FloorDays(ledger[k].Date()) == DateTime::FloorDays(aDate))
                    return k;
            return -1;
        };
        // In table order, as a pass requests; then back, each month twice,
        // between balance reads that keep the same offset; then a date later
        // in the same day than the month's own.
        std::vector<int> asks;
        for (int i = 0; i < 12; ++i)
            asks.push_back(i);
        for (int i = 11; i >= 0; --i) {
            asks.push_back(i);
            asks.push_back(i);
        }
        for (const int i : asks) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ledger.IndexOfTableMonth(i, tableDate(i)), expected(tableDate(i)));
            ledger.BalanceForTableMonth(i + 1, tableDate(i + 1));
        }
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ledger.IndexOfTableMonth(i, tableDate(i) + 0.5), expected(tableDate(i) + 0.5));
        }
        EXPECT_EQ(ledger.IndexOfTableMonth(0, ME(2029, 6)), -1);
    }
}

// A copy into a listed month (as a script may make) moves its date: the
// lookups find the first month of each day as the list now stands.
TEST(ActRetireMonths, ACopyIntoAListedMonthMovesWhichMonthADateFinds)
{
    TActRetireMonths ledger;
    Fill(ledger, 2032, 1, {10, 20, 30});
    TActRetireMonths other;
    Fill(other, 2032, 1, {111, 222, 333});
    const TDateTime jan = ME(2032, 1);
    const TDateTime feb = ME(2032, 2);
    const TDateTime mar = ME(2032, 3);
    struct TCase
    {
        const char* Name;
        int Source; // the month of `other` copied into the ledger's second month
        int JanIndex, FebIndex, MarIndex;
        Currency JanBalance, MarBalance;
    };
    const TCase cases[] = {
        {"onto the day before", 0, 0, -1, 2, C(10), C(30)},
        {"back to its own day", 1, 0, 1, 2, C(10), C(30)},
        {"onto the day after", 2, 0, -1, 1, C(10), C(333)},
        {"back again", 1, 0, 1, 2, C(10), C(30)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ledger[1].Assign(other[c.Source]);
        EXPECT_EQ(ledger.IndexOfDate(jan), c.JanIndex);
        EXPECT_EQ(ledger.IndexOfDate(feb), c.FebIndex);
        EXPECT_EQ(ledger.IndexOfDate(mar), c.MarIndex);
        EXPECT_EQ(ledger.BalanceForDate(jan), c.JanBalance);
        EXPECT_EQ(ledger.BalanceForDate(mar), c.MarBalance);
        EXPECT_EQ(ledger.BalanceForTableMonth(0, jan), c.JanBalance);
        EXPECT_EQ(ledger.BalanceForTableMonth(2, mar), c.MarBalance);
    }
}
