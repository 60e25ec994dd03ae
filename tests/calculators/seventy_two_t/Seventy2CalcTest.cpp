// 72(t) payments by the three methods of Rev. Rul. 2002-62 as modified by IRS
// Notice 2022-6 (single life expectancy of the 2022 tables, Treas. Reg.
// 1.401(a)(9)-9(b): 31.6 at age 55), and the rate limit of the notice: the
// greater of 5 % and 120 % of the federal mid-term rate of either of the two
// months before the series begins (monthly rates of the IRS section 7520 page).

#include "calculators/seventy_two_t/Seventy2Calc.h"
#include "calculators/seventy_two_t/Seventy2Rates.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Seventy2Calc : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{DateTime::EncodeDate(2026, 3, 10)};
    TSeventy2Calc FCalc;

    void SetUp() override
    {
        FCalc.SetDOB(DateTime::EncodeDate(1971, 6, 15)); // 55 on 2026-12-30
        FCalc.SetDistAmount(Currency(500000));
        FCalc.SetIntRate(5);
    }
};

TEST_F(Seventy2Calc, IncomeByTheThreeMethods)
{
    EXPECT_FLOAT_EQ(FCalc.LifeExpect(), 31.6F);
    // 500,000 / 31.6
    EXPECT_EQ(FCalc.DistByLifeExpect(), Currency(15822.78));
    // 500,000 x 0.05 / (1 - 1.05^-31.6)
    EXPECT_EQ(FCalc.DistAmortized(), Currency(31806.70));
    // 500,000 / 15.43622, kept beyond the cent.
    EXPECT_NEAR(FCalc.AnnuityRate(), 15.43622, 0.00001);
    EXPECT_NEAR(FCalc.DistAnnuitized().ToDouble(), 32391.35, 0.005);
    EXPECT_NE(FCalc.DistAnnuitized(), RoundCurrencyToCents(FCalc.DistAnnuitized()));
}

TEST_F(Seventy2Calc, ZeroRate)
{
    FCalc.SetIntRate(0);
    EXPECT_EQ(FCalc.DistAmortized(), FCalc.DistByLifeExpect());
    // Annuity factor at 0 %: one plus the sum of the survival probabilities.
    EXPECT_GT(FCalc.AnnuityRate(), 25);
    FCalc.SetCalcMethod(T72tCalcMethod::s2tcmCalcBalance);
    FCalc.SetIncomeRequired(10000);
    EXPECT_EQ(FCalc.DistAmortized(), Currency(316000));
    EXPECT_EQ(FCalc.DistByLifeExpect(), Currency(316000));
}

TEST_F(Seventy2Calc, BalanceForARequiredIncome)
{
    FCalc.SetCalcMethod(T72tCalcMethod::s2tcmCalcBalance);
    FCalc.SetIncomeRequired(31806.70);
    // The balance direction undoes the income direction, to the cent of rounding.
    EXPECT_NEAR(FCalc.DistAmortized().ToDouble(), 500000, 0.5);
    EXPECT_EQ(FCalc.DistByLifeExpect(), Currency(31.6L * 31806.70L));
    EXPECT_NEAR(FCalc.DistAnnuitized().ToDouble(), 15.43622 * 31806.70, 0.5);
}

TEST_F(Seventy2Calc, RecalculatesOnlyOnEffectiveChanges)
{
    int runs = 0;
    FCalc.OnCalculate = [&runs](TSeventy2Calc&) { ++runs; };
    FCalc.DistAmortized();
    EXPECT_EQ(runs, 1);
    FCalc.SetActValue(Currency(1)); // not an input of the calculation
    FCalc.SetCalcMethod(T72tCalcMethod::s2tcmCalcIncome);
    FCalc.DistAmortized();
    EXPECT_EQ(runs, 1);
    FCalc.SetIntRate(6);
    FCalc.DistAmortized();
    EXPECT_EQ(runs, 2);
}

TEST(Seventy2Factor, OldAgesHaveNoAnnuity)
{
    EXPECT_FLOAT_EQ(TSeventy2Calc::CalcAnnuityFactor(115, 0.05F), 1.0F);
    EXPECT_FLOAT_EQ(TSeventy2Calc::CalcAnnuityFactor(116, 0.05F), 0.0F);
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 1, 5));
    TSeventy2Calc calc;
    calc.SetDOB(DateTime::EncodeDate(1908, 1, 1)); // 118
    calc.SetDistAmount(Currency(1000));
    calc.SetIntRate(5);
    EXPECT_GT(calc.LifeExpect(), 0);
    EXPECT_TRUE(calc.DistAnnuitized().IsZero());
}

TEST(Seventy2Rates, AllowedRateOfNotice2022_6OnPublishedMonths)
{
    T72Rates rates;
    for (const T72Rate& r : T72Rates::ShippedRates())
        rates.Add(r.Value(), r.Date());
    ASSERT_EQ(rates.Count(), 54); // every published month of the shipped list
    const struct
    {
        TDateTime Start;
        double Allowed;
    } cases[] = {
        {DateTime::EncodeDate(2024, 2, 12), 5.25}, // December 2023 unpublished here, January 2024 5.25
        {DateTime::EncodeDate(2024, 10, 1), 5.22}, // August 5.22, September 4.84
        {DateTime::EncodeDate(2024, 11, 20), 5.00}, // September 4.84, October 4.45: the floor
        {DateTime::EncodeDate(2025, 1, 3), 5.03},  // December 5.03, November 4.45: across the year
        {DateTime::EncodeDate(2020, 6, 1), -1},    // neither month known
    };
    for (const auto& c : cases) {
        TDateTime when = 0;
        EXPECT_DOUBLE_EQ(rates.AllowedRateFor(c.Start, when), c.Allowed) << DateTime::ToQDate(c.Start).toString().toStdString();
        EXPECT_EQ(when < 0, c.Allowed < 0);
    }
    Clock::TFixedClock clock(DateTime::EncodeDate(2024, 10, 15));
    TDateTime when = 0;
    EXPECT_DOUBLE_EQ(rates.GetCurrentRate(when), 5.22);
    EXPECT_EQ(when, DateTime::EncodeDate(2024, 10, 15));
}

TEST(Seventy2Rates, DownloadedListIsCheckedEntryByEntry)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2025, 2, 10));
    T72Rates rates;
    rates.Add(4.0, DateTime::EncodeDate(2024, 1, 1));
    EXPECT_EQ(rates.AcceptDownloaded({}).size(), 1);
    EXPECT_EQ(rates.Count(), 1); // an empty answer leaves the list
    const QStringList problems = rates.AcceptDownloaded({
        {5.10, DateTime::EncodeDate(2025, 1, 1)},
        {4.45, DateTime::EncodeDate(2024, 11, 1)},
        {4.46, DateTime::EncodeDate(2024, 11, 1)}, // second of the month
        {0.0, DateTime::EncodeDate(2024, 10, 1)},
        {31.0, DateTime::EncodeDate(2024, 9, 1)},
        {5.43, DateTime::EncodeDate(2025, 3, 1)}, // after this month
    });
    EXPECT_EQ(problems.size(), 4);
    ASSERT_EQ(rates.Count(), 2);
    EXPECT_EQ(rates[0].Date(), DateTime::EncodeDate(2024, 11, 1)); // sorted
    EXPECT_DOUBLE_EQ(rates[1].Value(), 5.10);
}

TEST(Seventy2Setup, SettingsTextRoundTrip)
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("72t"), QStringLiteral("Count"), 4);
    ini.WriteDate(QStringLiteral("72t_Rate1"), QStringLiteral("Date"), DateTime::EncodeDate(2024, 8, 1));
    ini.WriteFloat(QStringLiteral("72t_Rate1"), QStringLiteral("Rate"), 5.22);
    // 72t_Rate2 missing
    ini.WriteDate(QStringLiteral("72t_Rate3"), QStringLiteral("Date"), DateTime::EncodeDate(2024, 9, 1));
    ini.WriteFloat(QStringLiteral("72t_Rate3"), QStringLiteral("Rate"), 4.84);
    ini.WriteDate(QStringLiteral("72t_Rate4"), QStringLiteral("Date"), DateTime::EncodeDate(2024, 9, 2));
    ini.WriteFloat(QStringLiteral("72t_Rate4"), QStringLiteral("Rate"), 9.0); // same month: skipped
    ini.WriteString(QStringLiteral("72t"), QStringLiteral("Link"), QStringLiteral("https://example.org/afr"));
    T72tSetup setup;
    setup.LoadSettings(ini);
    ASSERT_EQ(setup.Rates.Count(), 2);
    EXPECT_DOUBLE_EQ(setup.Rates[1].Value(), 4.84);
    EXPECT_EQ(setup.HistoryChartYears, 5);
    setup.ShowCalcExplainInReport = true;
    TMemIniFile saved;
    saved.WriteString(QStringLiteral("72t_Rate9"), QStringLiteral("Rate"), QStringLiteral("1"));
    setup.SaveSettings(saved);
    QStringList sections;
    saved.ReadSections(sections);
    EXPECT_FALSE(sections.contains(QStringLiteral("72t_Rate9")));
    T72tSetup again;
    again.LoadSettings(saved);
    EXPECT_EQ(again.Link, QStringLiteral("https://example.org/afr"));
    EXPECT_EQ(again.Rates.Count(), 2);
    EXPECT_TRUE(again.ShowCalcExplainInReport);
}

} // namespace
