#include "calculators/split_annuity/NTierCalc.h"

#include "SplitAnnuityTestCases.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"

#include "foundation/routines/FormatRoutines.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SplitAnnuityCases::TwoTiers;

TEST(SplitAnnuityModelTest, TiersTakeTurnsFromTheStartOrAfterTheDeferral)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    struct Case
    {
        TNTierFirstTierAnnuityType Type;
        int Deferral;
        int Starts[3];
    };
    const Case cases[] = {{TNTierFirstTierAnnuityType::ntftatImmediate, 2, {0, 5, 12}},
                          {TNTierFirstTierAnnuityType::ntftatDeferred, 2, {2, 7, 14}}};
    for (const Case& c : cases) {
        TNTierCalcClass calc;
        calc.SetTierCount(3);
        calc.Tier(0).SetDistYears(5);
        calc.Tier(1).SetDistYears(7);
        calc.FinalTier().SetDistYears(0);
        calc.SetFirstTierType(c.Type);
        calc.SetFirstTierDeferredYears(c.Deferral);
        calc.ChainTiers();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(calc.Tier(i).StartYear(), c.Starts[i]) << i;
            EXPECT_EQ(calc.Tier(i).AccumYears(), c.Starts[i]) << i;
        }
        EXPECT_EQ(calc.Tier(1).EndYear(), c.Starts[1] + 7);
    }
}

TEST(SplitAnnuityModelTest, ChangingTheTierCountKeepsTheFinalAllocation)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    TNTierCalcClass calc;
    calc.SetTierCount(3);
    calc.Tier(1).SetAccumROR(TRate(0.07));
    calc.FinalTier().SetAccumROR(TRate(0.08));
    calc.FinalTier().SetTierName(QStringLiteral("Legacy"));

    calc.SetTierCount(4);
    ASSERT_EQ(calc.TierCount(), 4);
    EXPECT_DOUBLE_EQ(calc.Tier(1).AccumROR(), 0.07);
    EXPECT_DOUBLE_EQ(calc.Tier(3).AccumROR(), 0.08);
    EXPECT_EQ(calc.Tier(3).TypedName(), QStringLiteral("Legacy"));
    EXPECT_TRUE(calc.Tier(3).IsLastTier());
    EXPECT_FALSE(calc.Tier(2).IsLastTier());
    EXPECT_EQ(calc.Tier(3).TierName(), QStringLiteral("Final Allocation"));
    EXPECT_EQ(calc.Tier(2).TierName(), QStringLiteral("Allocation 3"));

    calc.SetTierCount(2);
    ASSERT_EQ(calc.TierCount(), 2);
    // The old second allocation went, the final one stayed.
    EXPECT_DOUBLE_EQ(calc.Tier(1).AccumROR(), 0.08);
    EXPECT_EQ(calc.Tier(1).TierIndex(), 1);

    calc.TierConfig().UseCustomTierNames = true;
    EXPECT_EQ(calc.GetTierName(-1), QStringLiteral("Legacy"));
}

TEST(SplitAnnuityModelTest, AnnuityStartsOnTheLastDayOfTheChosenMonth)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    TNTierCalcClass calc;
    calc.SetDOB(DateTime::EncodeDate(1960, 3, 15));
    calc.SetStartAge(65);
    struct Case
    {
        int StartMonth;
        TDateTime Expected;
    };
    const Case cases[] = {{5, DateTime::EncodeDate(2025, 6, 30)},
                          {1, DateTime::EncodeDate(2026, 2, 28)},
                          {2, DateTime::EncodeDate(2025, 3, 31)}};
    for (const Case& c : cases) {
        calc.SetStartMonth(c.StartMonth);
        EXPECT_DOUBLE_EQ(calc.AnnuityStartDate(), c.Expected) << c.StartMonth;
    }
}

TEST(SplitAnnuityModelTest, DeferredMonthsGiveYearlyRowsBeforeTheStart)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    const TDateTime start = DateTime::EncodeDate(2025, 6, 30);
    struct Case
    {
        int DaysBefore;
        int Months;
        std::vector<int> PreRows;
    };
    const Case cases[] = {{1100, 36, {-3, -2}}, {920, 30, {-2, -1}}};
    for (const Case& c : cases) {
        Clock::TFixedClock clock(start - c.DaysBefore);
        auto calc = TwoTiers();
        calc->SetDOB(DateTime::EncodeDate(1960, 3, 15));
        calc->SetPreDistROR(0.04);
        calc->SetStartAge(65);
        calc->SetStartMonth(5);
        calc->SetStartMethod(TNTierAnnuityStartTime::ntastFutureAge);
        ASSERT_EQ(calc->StartDeferredMonths(), c.Months);
        ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
        TNTierTierYears& rows = calc->Years();
        for (size_t k = 0; k < c.PreRows.size(); ++k)
            EXPECT_EQ(rows[static_cast<int>(k)].YearNu(), c.PreRows[k]) << c.Months;
        EXPECT_EQ(rows[static_cast<int>(c.PreRows.size())].YearNu(), 0);
        EXPECT_DOUBLE_EQ(rows[0].Balance(), 100000);
        // 100,000 grown 12 months at 4% compounded monthly.
        EXPECT_NEAR(rows[1].Balance(), 100000 * std::pow(1 + 0.04 / 12, 12), 0.01);
        EXPECT_NEAR(calc->FuturePrincipal(), 100000 * std::pow(1 + 0.04 / 12, c.Months), 0.0001);
    }
}

TEST(SplitAnnuityModelTest, ChecksStopTheCalculation)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = TwoTiers();
    ASSERT_FALSE(calc->CalcError());
    const int rowCount = calc->Years().Count();

    calc->Tier(0).SetDistYears(0);
    calc->UpdateCalc();
    EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("The number of years for each tier must be greater than zero."));
    EXPECT_EQ(calc->Years().Count(), rowCount); // the last rows stay
    calc->Tier(0).SetDistYears(5);

    calc->SetInitialPrincipal(0);
    EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("Initial principal value must be greater than zero."));
    calc->SetInitialPrincipal(100000);
    EXPECT_FALSE(calc->CalcError());

    calc->Tier(1).AccumSurrender().Method = TNTierSurrenderFeeMethod::ntsfmDecreasingRate;
    calc->UpdateCalc();
    EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("In Final Allocation the value for Initial Surrender Fee is not valid."));
}

TEST(SplitAnnuityModelTest, SpentSPIAShowsOneCent)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    TTierConfig config;
    TTier tier(&config);
    tier.SetIndex(0, false);
    tier.SetPayoutAnnuityType(TNTierDistAnnuityType::ntdatCD);
    tier.Dist().SetStartPrincipal(Currency(1000));
    tier.Dist().SetPayment(Currency(-500));
    TNTierTierYears& rows = tier.TierYears();
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_DOUBLE_EQ(rows[0].Balance(), 1000);
    for (int k = 1; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(rows[k].Balance(), 0.01) << k;
        EXPECT_DOUBLE_EQ(rows[k].PreTaxIncome(), 6000) << k;
    }
    // A fixed payout shows no balance while it pays.
    TTier fixed(&config);
    fixed.SetIndex(0, false);
    fixed.Dist().SetStartPrincipal(Currency(1000));
    fixed.Dist().SetPayment(Currency(-10));
    EXPECT_DOUBLE_EQ(fixed.TierYears()[1].Balance(), 0);
}

TEST(SplitAnnuityModelTest, InflationFactorSingleAndPerTier)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    TNTierCalcClass calc;
    calc.SetTierCount(3);
    calc.Tier(0).SetDistYears(5);
    calc.Tier(1).SetDistYears(7);
    calc.SetInflation(0.03);
    EXPECT_NEAR(calc.InflationFactor(10), std::pow(1.03, 10), 1e-12);

    calc.SetInflationMethod(TNTierInflationMethod::ntimPerTier);
    calc.Tier(0).SetInflation(0.02);
    calc.Tier(1).SetInflation(0.04);
    calc.ChainTiers();
    // Year 8: five years of the first tier's 2%, then three of the second's 4%.
    EXPECT_NEAR(calc.InflationFactor(8), std::pow(1.02, 5) * std::pow(1.04, 3), 1e-12);
    EXPECT_NEAR(calc.InflationFactor(3), std::pow(1.02, 3), 1e-12);
    EXPECT_DOUBLE_EQ(calc.InflationFactor(0), 1);
}

TEST(SplitAnnuityModelTest, ExclusionRatioAndAfterTaxIncome)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = TwoTiers();
    TTier& first = calc->Tier(0);
    // The first allocation's deposit comes back tax-free over its payments.
    const double total = first.TotalPayoutDollar().ToDouble();
    EXPECT_NEAR(total, -first.Dist().Payment().ToDouble() * 60, 0.01);
    const double ratio = first.ExclusionRatio();
    EXPECT_NEAR(ratio, 25274.18 / total, 1e-6);
    const double p = first.PayoutDollar().ToDouble();
    EXPECT_NEAR(first.MonthlyAfterTaxIncome().ToDouble(), ratio * p + (1 - ratio) * p * 0.75, 0.005);

    calc->SetPrincipalType(TNTierPrincipalType::ntptQualified);
    calc->PopulateYears();
    EXPECT_DOUBLE_EQ(first.ExclusionRatio(), 0);
    EXPECT_NEAR(first.MonthlyAfterTaxIncome().ToDouble(), p * 0.75, 0.005);
}

// The tax-free part of each payment is the investment in the contract over the
// expected return, IRC 72(b)(1); the investment is the premium paid, 72(c)(1)
// and 26 CFR 1.72-6(a), so a bonus the insurer credits on top is not in it.
TEST(SplitAnnuityModelTest, APremiumBonusIsNotPartOfTheInvestmentInTheContract)
{
    auto calc = TwoTiers();
    calc->SetAllowTierPremiums(true);
    TTier& first = calc->Tier(0);
    first.SetPayoutPremiumBonus(0.05);
    calc->UpdateCalc();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    const double deposit = first.StartPrincipal().ToDouble();
    const double credited = first.Accum().StartPrincipal().ToDouble();
    ASSERT_NEAR(credited, deposit * 1.05, 0.01);
    const double total = first.TotalPayoutDollar().ToDouble();
    ASSERT_GT(total, credited);
    EXPECT_NEAR(first.ExclusionRatio(), deposit / total, 1e-9);
    const double p = first.PayoutDollar().ToDouble();
    const double taxFree = deposit / total * p;
    EXPECT_NEAR(first.MonthlyAfterTaxIncome().ToDouble(), taxFree + (p - taxFree) * 0.75, 0.005);
}

TEST(SplitAnnuityModelTest, DataTextRoundTrips)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 1, 10));
    auto calc = TwoTiers();
    calc->SetDOB(DateTime::EncodeDate(1958, 7, 4));
    // An immediate start reloads as the current age and the birth month.
    calc->SetStartAge(67);
    calc->SetStartMonth(6);
    calc->SetPreDistROR(0.04);
    calc->SetInflationMethod(TNTierInflationMethod::ntimPerTier);
    calc->SetPrincipalType(TNTierPrincipalType::ntptQualified);
    calc->TierConfig().UseCustomTierNames = true;
    calc->Tier(0).SetTierName(QStringLiteral("Income, first"));
    calc->Tier(0).AccumSurrender().Method = TNTierSurrenderFeeMethod::ntsfmCommaText;
    calc->Tier(0).AccumSurrender().NumberOfYears = 3;
    calc->Tier(0).AccumSurrender().CSVs = {"7", "6", "5"};
    calc->Tier(0).SetAccumAnnuityType(TNTierAccumAnnuityType::ntaatVariable);
    calc->Tier(0).SetPayoutAnnuityType(TNTierDistAnnuityType::ntdatCD);
    calc->FinalTier().SetTierName(QStringLiteral("Legacy"));
    TMemIniFile first;
    calc->SaveData(first);
    EXPECT_EQ(first.ReadInteger(QStringLiteral("NTierConfig"), QStringLiteral("InlfationMethod"), -1), 1);
    EXPECT_FALSE(first.ValueExists(QStringLiteral("NTierConfig"), QStringLiteral("InflationMethod")));
    EXPECT_EQ(first.ReadString(QStringLiteral("Tier1"), QStringLiteral("AccumSurrenderFeeCSVs"), {}),
              QStringLiteral("7%2C6%2C5"));
    EXPECT_EQ(first.ReadString(QStringLiteral("FinalTier"), QStringLiteral("TierName"), {}), QStringLiteral("Legacy"));

    TNTierCalcClass copy;
    copy.LoadData(first, true);
    TMemIniFile second;
    copy.SaveData(second);
    EXPECT_EQ(QString::fromUtf8(first.SaveToBytes()), QString::fromUtf8(second.SaveToBytes()));
    EXPECT_EQ(copy.Tier(0).AccumSurrender().CSVs, (QStringList{"7", "6", "5"}));
    EXPECT_EQ(copy.Tier(0).TierName(), QStringLiteral("Income, first"));

    auto clone = calc->Clone();
    clone->UpdateCalc();
    EXPECT_EQ(clone->Tier(0).PayoutDollar(), calc->Tier(0).PayoutDollar());
}

TEST(SplitAnnuityModelTest, OlderLayoutsAndDefaultsLoad)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 1, 10));
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("DOB"), static_cast<int>(DateTime::EncodeDate(1961, 9, 20)));
    ini.WriteInteger(QStringLiteral("Config"), QStringLiteral("SolveFor"), 4);
    ini.WriteBool(QStringLiteral("Config"), QStringLiteral("PremiumBonus"), true);
    ini.WriteInteger(QStringLiteral("NTierConfig"), QStringLiteral("SolveFor"), 2);
    ini.WriteBool(QStringLiteral("FinalTier"), QStringLiteral("AccumRateGuaranteed"), false);
    TNTierCalcClass calc;
    calc.LoadData(ini, true);
    EXPECT_EQ(calc.SolveFor(), TNTierSolveFor::ntsfFinalTierAllDeclaredIncome);
    EXPECT_TRUE(calc.AllowTierPremiums());
    EXPECT_EQ(calc.TierCount(), 3);
    EXPECT_EQ(calc.FinalTier().AccumAnnuityType(), TNTierAccumAnnuityType::ntaatVariable);
    EXPECT_EQ(calc.Tier(0).AccumAnnuityType(), TNTierAccumAnnuityType::ntaatVariable);
    // Without the start keys: an immediate-style start in the birth month.
    EXPECT_EQ(calc.StartMethod(), TNTierAnnuityStartTime::ntastImmedately);
    EXPECT_DOUBLE_EQ(calc.PreDistROR(), 0.04);
    EXPECT_EQ(calc.StartMonth(), 8);
    EXPECT_EQ(calc.StartAge(), 64);
    EXPECT_EQ(calc.StartDeferredMonths(), 0);
    EXPECT_DOUBLE_EQ(calc.TaxRate(), 0.28);
    EXPECT_DOUBLE_EQ(calc.FinalTierGLIRPayoutRate(), 0.05);
    EXPECT_EQ(calc.Tier(0).AccumSurrender().CSVs, (QStringList{"10", "9", "8", "7", "6", "5", "4"}));
    EXPECT_EQ(calc.FinalTier().TypedName(), QStringLiteral("Final Tier"));
}

TEST(SplitAnnuityModelTest, TierNarratives)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = TwoTiers();
    EXPECT_EQ(calc->GetTierDescrip(calc->Tier(0)),
              QStringLiteral("Purchase an immediate fixed 5-year annuity for $25,274 providing a monthly income of $487."));
    EXPECT_EQ(calc->GetTierDescrip(calc->FinalTier()),
              QStringLiteral("With $74,726 purchase a fixed 5-year deferred annuity which may grow to $100,000."));
    calc->Tier(0).SetPayoutAnnuityType(TNTierDistAnnuityType::ntdatCD);
    calc->UpdateCalc();
    EXPECT_EQ(calc->GetTierDescrip(calc->Tier(0)),
              QStringLiteral("Invest in a SPIA with a 6% rate of return, taking $487 for monthly distributions."));
}

} // namespace
