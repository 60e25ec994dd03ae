#include "foundation/types/Clock.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include <gtest/gtest.h>

namespace {

TDateTime LCFDate(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

class LifeCycleFundsTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{LCFDate(2026, 12, 15)};
    const TBaseTSPLifeCycleFunds& Funds = TSPLifeCycleFunds();

    const TBaseTSPLifeCycleFund& Fund(int aID)
    {
        const TBaseTSPLifeCycleFund* f = Funds.ByID(aID);
        EXPECT_NE(f, nullptr) << aID;
        return *f;
    }
    static void ExpectMix(const TTSPAllocQuarter& aRow, std::array<double, 5> aPercent)
    {
        EXPECT_NEAR(aRow.G, aPercent[0] / 100, 1e-9);
        EXPECT_NEAR(aRow.F, aPercent[1] / 100, 1e-9);
        EXPECT_NEAR(aRow.C, aPercent[2] / 100, 1e-9);
        EXPECT_NEAR(aRow.S, aPercent[3] / 100, 1e-9);
        EXPECT_NEAR(aRow.I, aPercent[4] / 100, 1e-9);
    }
};

} // namespace

TEST_F(LifeCycleFundsTest, TheFundsOfferedIn2026AreActiveAndTheOlderOnesExpired)
{
    QStringList active, expired;
    for (int i = 0; i < Funds.Count(); ++i) {
        const TBaseTSPLifeCycleFund& f = Funds.Items(i);
        if (f.IsCustom())
            continue;
        (f.HasExpired() ? expired : active) << f.Name();
    }
    EXPECT_EQ(active, QStringList({"L Income", "L 2030", "L 2035", "L 2040", "L 2045", "L 2050", "L 2055", "L 2060",
                                   "L 2065", "L 2070", "L 2075"}));
    EXPECT_EQ(expired, QStringList({"L 2010", "L 2020", "L 2025"}));
    EXPECT_FALSE(Fund(2025).IsActive());
    EXPECT_TRUE(Fund(TTSPIncome::FundID).IsActive());
    EXPECT_TRUE(Fund(TTSPCustom::FundID).IsCustom());
    EXPECT_TRUE(Fund(TTSPMixed::FundID).IsMixed());
    // Sorted by ID, pseudo-funds first.
    EXPECT_EQ(Funds.Items(0).ID(), 1);
    EXPECT_EQ(Funds.Items(2).Name(), "L Income");
    // L Income ends with the newest fund and comes first.
    EXPECT_EQ(Funds.LastLCF()->Name(), "L Income");
}

TEST_F(LifeCycleFundsTest, L2025ExpiresAfterItsLastQuarter)
{
    {
        Clock::TFixedClock before(LCFDate(2025, 6, 30));
        EXPECT_FALSE(Fund(2025).HasExpired());
        EXPECT_EQ(Funds.GetDefault(1960)->Name(), "L 2025");
    }
    Clock::TFixedClock after(LCFDate(2025, 7, 2));
    EXPECT_TRUE(Fund(2025).HasExpired());
    EXPECT_EQ(Funds.GetDefault(1960)->Name(), "L Income");
}

TEST_F(LifeCycleFundsTest, DefaultFundByBirthYear)
{
    const std::pair<int, const char*> cases[] = {
        {1940, "L Income"}, {1960, "L Income"}, {1965, "L 2030"}, {1972, "L 2035"}, {1989, "L 2050"},
        {2003, "L 2065"},   {2005, "L 2070"},   {2012, "L 2075"},
    };
    for (const auto& [year, name] : cases)
        EXPECT_EQ(Funds.GetDefault(year)->Name(), name) << year;
}

TEST_F(LifeCycleFundsTest, TablesHoldTheirQuartersAndEndOnTheIncomeMix)
{
    struct Case { int ID; int Rows; int FirstYear; int LastYear; };
    const Case cases[] = {{3, 231, 2018, 2075}, {2010, 21, 2005, 2010}, {2020, 61, 2005, 2020}, {2025, 21, 2020, 2025},
                          {2030, 101, 2005, 2030}, {2040, 141, 2005, 2040}, {2050, 161, 2010, 2050},
                          {2065, 181, 2020, 2065}, {2075, 201, 2025, 2075}};
    const TBaseTSPLifeCycleFund& income = Fund(TTSPIncome::FundID);
    for (const Case& c : cases) {
        const TBaseTSPLifeCycleFund& f = Fund(c.ID);
        ASSERT_EQ(f.Allocs().Count(), c.Rows) << c.ID;
        EXPECT_EQ(f.Allocs().Items(0).Year, c.FirstYear) << c.ID;
        EXPECT_EQ(f.EndYear(), c.LastYear) << c.ID;
        for (int i = 0; i < f.Allocs().Count(); ++i)
            ASSERT_NEAR(f.Allocs().Items(i).Total(), 1.0, 1e-9) << c.ID << " row " << i;
        const TTSPAllocQuarter& last = f.Allocs().Items(f.Allocs().Count() - 1);
        if (c.ID != 2010) {
            EXPECT_LT(last.Diff(*income.GetTSPValuesForDate(last.Date)), 1e-9) << c.ID;
        }
    }
}

TEST_F(LifeCycleFundsTest, TellingRows)
{
    ExpectMix(*Fund(2010).GetTSPValuesForDate(LCFDate(2005, 7, 1)), {43, 7, 27, 8, 15});
    ExpectMix(*Fund(2010).GetTSPValuesForDate(LCFDate(2010, 7, 1)), {74, 6, 12, 3, 5});
    // L 2010 moves in equal quarterly steps.
    ExpectMix(*Fund(2010).GetTSPValuesForDate(LCFDate(2005, 10, 1)), {44.55, 6.95, 26.25, 7.75, 14.5});
    ExpectMix(*Fund(2020).GetTSPValuesForDate(LCFDate(2020, 7, 1)), {72.15, 5.85, 11.44, 2.86, 7.70});
    ExpectMix(*Fund(2025).GetTSPValuesForDate(LCFDate(2020, 7, 1)), {43.84, 6.16, 25.62, 6.88, 17.50});
    ExpectMix(*Fund(2050).GetTSPValuesForDate(LCFDate(2010, 7, 1)), {3.33, 6.67, 44, 19, 27});
    ExpectMix(*Fund(2065).GetTSPValuesForDate(LCFDate(2020, 7, 1)), {0.35, 0.65, 48.49, 15.86, 34.65});
    const TBaseTSPLifeCycleFund& income = Fund(TTSPIncome::FundID);
    ExpectMix(*income.GetTSPValuesForDate(LCFDate(2018, 12, 31)), {74, 6, 11.2, 2.8, 6});
    ExpectMix(*income.GetTSPValuesForDate(LCFDate(2028, 8, 15)), {64.75, 5.25, 16.38, 3.12, 10.50});
    ExpectMix(*income.GetTSPValuesForDate(LCFDate(2040, 1, 1)), {64.75, 5.25, 16.38, 3.12, 10.50});
}

TEST_F(LifeCycleFundsTest, DatesOutsideTheTableUseItsEnds)
{
    const TBaseTSPLifeCycleFund& f = Fund(2030);
    EXPECT_EQ(f.IndexForDate(LCFDate(1999, 1, 1)), 0);
    EXPECT_EQ(f.IndexForDate(LCFDate(2005, 7, 1)), 0);
    EXPECT_EQ(f.IndexForDate(LCFDate(2005, 9, 30)), 0);
    EXPECT_EQ(f.IndexForDate(LCFDate(2005, 10, 1)), 1);
    EXPECT_EQ(f.IndexForDate(LCFDate(2090, 1, 1)), 100);
    EXPECT_EQ(f.Allocs().ByDate(LCFDate(2006, 2, 10))->Quarter, 1);
    EXPECT_EQ(f.Allocs().ByDate(LCFDate(1990, 1, 1)), &f.Allocs().Items(0));
    EXPECT_DOUBLE_EQ(f.GetGFCSIValueForDate(tspG, LCFDate(2005, 8, 1)), 0.16);
    EXPECT_DOUBLE_EQ(f.GetGFCSIValueForDate(7, LCFDate(2005, 8, 1)), -1);
    EXPECT_EQ(Fund(TTSPCustom::FundID).IndexForDate(LCFDate(2026, 1, 1)), -1);
    EXPECT_EQ(Fund(TTSPCustom::FundID).GetTSPValuesForDate(LCFDate(2026, 1, 1)), nullptr);
    EXPECT_FALSE(Fund(TTSPCustom::FundID).HasExpired());
}

TEST_F(LifeCycleFundsTest, AllocationChangesAtQuarterBoundariesInsideTheTable)
{
    const TBaseTSPLifeCycleFund& f = Fund(2035);
    EXPECT_FALSE(f.AllocationChangeOccurs(LCFDate(2027, 3, 31), LCFDate(2027, 1, 1)));
    EXPECT_TRUE(f.AllocationChangeOccurs(LCFDate(2027, 4, 1), LCFDate(2027, 3, 31)));
    EXPECT_FALSE(f.AllocationChangeOccurs(LCFDate(2040, 1, 1), LCFDate(2036, 1, 1)));
}

TEST_F(LifeCycleFundsTest, ClosestMatchingRow)
{
    const TBaseTSPLifeCycleFund& f = Fund(2030);
    EXPECT_EQ(f.Allocs().FindClosesMatchIdx(f.Allocs().Items(37)), 37);
    EXPECT_EQ(TTSPAllocQuarters(nullptr).FindClosesMatchIdx(f.Allocs().Items(0)), -1);
}

TEST(LifeCycleFundTableTest, AMalformedTableIsRefusedAndChangesNothing)
{
    const QString header = QStringLiteral("fund_id,year,quarter,g,f,c,s,i,source\n");
    const QString good = QStringLiteral("3,2018,1,74,6,11.2,2.8,6,X\n3,2020,1,74,6,11.2,2.8,6,X\n");
    const QString cases[] = {
        good,                                                          // no header
        header + QStringLiteral("3,2018,1,74,6,11.2,2.8,6\n"),        // 8 columns
        header + QStringLiteral("3,2018,1,74,6,11.2,2.8,7,X\n"),      // sum 101
        header + QStringLiteral("3,2018,5,74,6,11.2,2.8,6,X\n"),      // quarter 5
        header + QStringLiteral("3,2018,1,74,6,11.2,2.8,x,X\n"),      // not a number
        header + QStringLiteral("3,2020,1,74,6,11.2,2.8,6,X\n3,2018,1,74,6,11.2,2.8,6,X\n"), // descending
        header + good,                                                 // the target-date funds are missing
    };
    for (const QString& text : cases) {
        TBaseTSPLifeCycleFunds funds;
        funds.Add(std::make_unique<TTSPCustom>());
        EXPECT_THROW(RegLifeCycleFunds(funds, text), ETSPFundTableError) << text.toStdString();
        EXPECT_EQ(funds.Count(), 1);
    }
}
