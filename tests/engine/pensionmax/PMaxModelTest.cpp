// Settings and their limits, which options may be compared, and the month
// records: the side-fund projection, present value and conversions.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "PMaxTestDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

std::vector<TPMaxOptionValues> Options(std::initializer_list<std::pair<double, double>> aValues)
{
    std::vector<TPMaxOptionValues> result;
    for (const auto& [monthly, spouse] : aValues)
        result.push_back({Currency(monthly), Currency(spouse), true});
    return result;
}

// aCount plain months from January 2030; month i withdraws i and earns i / 10.
void CountedMonths(TPMaxSpouseValuesList& aMonths, int aCount)
{
    aMonths.Clear();
    TDateTime date = PMaxDate(2030, 1, 31);
    for (int i = 0; i < aCount; ++i) {
        auto m = std::make_unique<TPMaxSpouseValues>(csClient, date, 0, 62, 60 + i / 12.0, Currency(100 + i),
                                                     Currency(75 + i), Currency(200), Currency(150));
        m->SideFundWithdrawal = Currency(i);
        m->InterestEarned = Currency(i / 10.0);
        m->Taxes = Currency(1);
        m->SideFundBalance = Currency(1000 - i);
        aMonths.Add(std::move(m));
        date = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
    }
}

} // namespace

TEST(PMaxOptions, AllowedPairsFollowTheSurvivorAndMonthlyValues)
{
    // 2,000/0, 1,800/900 and 1,700/1,700 (monthly, survivor).
    const auto options = Options({{2000, 0}, {1800, 900}, {1700, 1700}});
    EXPECT_EQ(PMaxAllowedOption1(options), (std::vector<int>{0, 1}));
    EXPECT_EQ(PMaxAllowedOption2s(options, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(PMaxAllowedOption2s(options, 1), (std::vector<int>{2}));
    EXPECT_TRUE(PMaxAllowedOption2s(options, 2).empty());
    // Equal survivor values allow no first option.
    EXPECT_TRUE(PMaxAllowedOption1(Options({{2000, 500}, {1800, 500}})).empty());
    // A hidden option is neither a first nor a second option.
    auto hidden = options;
    hidden[1].Visible = false;
    EXPECT_EQ(PMaxAllowedOption1(hidden), (std::vector<int>{0}));
    EXPECT_EQ(PMaxAllowedOption2s(hidden, 0), (std::vector<int>{2}));
    EXPECT_TRUE(PMaxAllowedOption1({}).empty());
}

TEST(PMaxSettings, PayoutRatesAreHeldWithinTheOneTableOfLimits)
{
    const struct
    {
        TPM_ManualPayoutMethod Method;
        double Set;
        double Held;
    } cases[] = {
        {pmmpmAnnuitizePercentPerYear, 25, 20}, {pmmpmInterest, 25, 12},
        {pmmpmAnnuitizePercentPerYear, 0.5, 1}, {pmmpmAnnuitizeDollarPerMonth, 0, 1},
        {pmmpmInterest, 6.5, 6.5},
    };
    for (const auto& c : cases) {
        TDBPensionMax pm(nullptr);
        pm.SetManualPayoutMethod(c.Method);
        pm.SetManualPayoutRate(c.Set);
        EXPECT_DOUBLE_EQ(pm.ManualPayoutRate(), c.Held) << int(c.Method) << " " << c.Set;
        EXPECT_DOUBLE_EQ(TPMaxRateLimits::Limit(c.Method, c.Set), c.Held);
    }
    // Switching to interest lowers 15 % to 12 %.
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutRate(15);
    pm.SetManualPayoutMethod(pmmpmInterest);
    EXPECT_DOUBLE_EQ(pm.ManualPayoutRate(), 12);
}

TEST(PMaxSettings, DefaultsAndDerivedPayoutMethods)
{
    TDBPensionMax pm(nullptr);
    EXPECT_DOUBLE_EQ(pm.ManualPayoutRate(), 5);
    EXPECT_EQ(pm.SideFundFinalBalance(), Currency(100000));
    EXPECT_EQ(pm.ManualPayoutMethod(), pmmpmAnnuitizePercentPerYear);
    EXPECT_DOUBLE_EQ(pm.TaxBracket(), 25);
    EXPECT_DOUBLE_EQ(pm.SideFundRate(), 2.5);
    EXPECT_EQ(pm.SpousesGender(), geMale);
    EXPECT_TRUE(pm.AnnutizeAct());
    pm.SetManualPayoutMethod(pmmpmInterest);
    EXPECT_EQ(pm.PayoutMethod(), pmpmInterest);
    EXPECT_FALSE(pm.AnnutizeAct());
    pm.SetManualPayoutMethod(pmmpmAnnuitizeDollarPerMonth);
    EXPECT_EQ(pm.PayoutMethod(), pmpmAnnuitizeDollarPerMonth);
    EXPECT_TRUE(pm.AnnutizeAct());
}

TEST(PMaxSettings, SideFundMonthsGrowByTheDailyRateOfTheirYear)
{
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmInterest);
    pm.SetManualPayoutRate(4);
    // With interest payout the proceeds earn the payout rate.
    EXPECT_NEAR(pm.MonthlyRate(31, false), std::pow(1.04, 31.0 / 365) - 1, 1e-12);
    EXPECT_NEAR(pm.MonthlyRate(31, false), 0.0033366, 5e-8);
    EXPECT_NEAR(pm.MonthlyRate(29, true), std::pow(1.04, 29.0 / 366) - 1, 1e-12);
    // Annuitizing, the side fund earns its own rate.
    pm.SetManualPayoutMethod(pmmpmAnnuitizePercentPerYear);
    EXPECT_NEAR(pm.MonthlyRate(30, false), std::pow(1.025, 30.0 / 365) - 1, 1e-12);
    // A change of 0.00005 is no change; within an update the refresh waits.
    pm.SetSideFundRate(2.50005);
    EXPECT_DOUBLE_EQ(pm.SideFundRate(), 2.5);
    pm.BeginUpdate();
    pm.SetSideFundRate(3);
    pm.SetTaxBracket(30);
    pm.EndUpdate();
    EXPECT_NEAR(pm.MonthlyRate(30, false), std::pow(1.03, 30.0 / 365) - 1, 1e-12);
    EXPECT_DOUBLE_EQ(pm.EffectiveTaxRate(), 0.30);
}

TEST(PMaxSpouseMonths, YearsAndAverageMonthsSkipTheMonthOfDeath)
{
    const struct
    {
        int Months;
        std::vector<int> NumMonths;
    } cases[] = {{1, {}}, {12, {11}}, {13, {12}}, {14, {12, 1}}, {25, {12, 12}}, {26, {12, 12, 1}}};
    for (const auto& c : cases) {
        TPMaxSpouseValuesList months, years;
        CountedMonths(months, c.Months);
        years.ConvertToAnnual(months);
        ASSERT_EQ(years.Count(), int(c.NumMonths.size())) << c.Months;
        for (int k = 0; k < years.Count(); ++k)
            EXPECT_EQ(years.Items(k).NumMonths, c.NumMonths[size_t(k)]) << c.Months;
    }
    TPMaxSpouseValuesList months, years, average;
    CountedMonths(months, 14);
    years.ConvertToAnnual(months);
    const TPMaxSpouseValues& first = years.Items(0);
    // The first month's incomes for the whole year, the last month's balance.
    EXPECT_EQ(first.Option1PreTax, Currency(101 * 12));
    EXPECT_EQ(first.Option2AfterTax, Currency(150 * 12));
    EXPECT_EQ(first.Date, PMaxDate(2031, 1, 31));
    EXPECT_EQ(first.SideFundBalance, Currency(988));
    EXPECT_EQ(first.SideFundWithdrawal, Currency(78)); // 1 + ... + 12
    EXPECT_EQ(first.Taxes, Currency(12));
    // A last year of one month is annualized.
    const TPMaxSpouseValues& short1 = years.Items(1);
    EXPECT_EQ(short1.SideFundWithdrawal, Currency(13 * 12));
    EXPECT_EQ(short1.InterestEarned, Currency(1.3 * 12));
    average.ConvertToAvgMonthly(months);
    EXPECT_EQ(average.Items(0).Option1PreTax, Currency(101));
    EXPECT_EQ(average.Items(0).SideFundWithdrawal, Currency(6.5));
    EXPECT_EQ(average.Items(0).InterestEarned, Currency(0.65));
    EXPECT_EQ(average.Items(1).SideFundWithdrawal, Currency(13));
}

TEST(PMaxSpouseMonths, AYearKeepsTheAnnuitizationsOfAllItsMonths)
{
    TPMaxSpouseValuesList months, years;
    CountedMonths(months, 13);
    months.Items(1).AnnuityEvents.Add().AnnuitizedBalance = Currency(1000);
    months.Items(7).AnnuityEvents.Add().AnnuitizedBalance = Currency(500);
    years.ConvertToAnnual(months);
    ASSERT_EQ(years.Items(0).AnnuityEvents.Count(), 2);
    EXPECT_EQ(years.Items(0).AnnuityEvents.TotalAnnuitizeBalance(), Currency(1500));
    EXPECT_EQ(years.EventCount(), 2);
    EXPECT_EQ(years.GetEvent(1)->AnnuitizedBalance, Currency(500));
    EXPECT_EQ(years.GetEvent(2), nullptr);
}

TEST(PMaxSpouseMonths, BothLivesYearsCloseEveryTwelfthMonthAndScaleTheLast)
{
    // Month 0 and 30 more: years close at months 12 and 24, the last of six
    // months is doubled.
    TPMaxBothMonths months;
    for (int i = 0; i <= 30; ++i) {
        auto m = std::make_unique<TPMaxBothMonth>();
        m->Date = LastDayOfMonth(DateTime::IncMonth(PMaxDate(2030, 1, 31), i));
        m->Year = DateTime::YearOf(m->Date);
        m->Option1Monthly = Currency(2000);
        m->Option2Monthly = Currency(1800);
        months.Add(std::move(m));
    }
    EXPECT_EQ(months.Items(30).AccumDiff, Currency(200 * 31));
    TPMaxBothYears years;
    years.ConvertToAnnual(months);
    ASSERT_EQ(years.Count(), 3);
    EXPECT_EQ(years.Items(0).Option1Annual, Currency(24000));
    EXPECT_EQ(years.Items(1).Date, months.Items(24).Date);
    EXPECT_EQ(years.Items(2).Option1Annual, Currency(24000));
    EXPECT_EQ(years.Items(2).Option2Annual, Currency(21600));
    EXPECT_EQ(years.Items(2).MonthyDiff(), Currency(200));
    EXPECT_EQ(years.Items(2).AccumDiff, Currency(200 * 31));
}

TEST(PMaxSpouseMonths, ALastYearScaledToAnExactHalfCentGoesToTheEvenCent)
{
    // The last year has eight months, 16,000.15 of them: 12 / 8 of it is 24,000.225.
    TPMaxBothMonths months;
    for (int i = 0; i <= 32; ++i) {
        auto m = std::make_unique<TPMaxBothMonth>();
        m->Date = LastDayOfMonth(DateTime::IncMonth(PMaxDate(2030, 1, 31), i));
        m->Year = DateTime::YearOf(m->Date);
        m->Option1Monthly = i == 32 ? Currency(2000.15) : Currency(2000);
        m->Option2Monthly = Currency(1800);
        months.Add(std::move(m));
    }
    TPMaxBothYears years;
    years.ConvertToAnnual(months);
    ASSERT_EQ(years.Count(), 3);
    EXPECT_EQ(years.Items(2).Option1Annual, Currency(24000.22));
    EXPECT_EQ(years.Items(2).Option2Annual, Currency(21600));
}

TEST(PMaxSpouseMonths, PresentValueAndItsGrowthRoundEveryMonth)
{
    TPMaxSpouseValuesList months;
    CountedMonths(months, 3);
    for (int i = 0; i < 3; ++i) {
        months.Items(i)._FMonthROR = 0.01;
        months.Items(i).SideFundBalance = {};
        months.Items(i).InterestEarned = {};
        months.Items(i).Taxes = {};
    }
    // 1,000 back over months 1 and 2 at 1 % less 25 % tax: 992.56, 985.17.
    EXPECT_EQ(months.PresentValue(1, 0.25, Currency(1000)), Currency(985.17));
    EXPECT_EQ(months.PresentValue(3, 0.25, Currency(1000)), Currency(1000));
    months.AddPresentValue(1, 0.25, Currency(985.17));
    EXPECT_EQ(months.Items(1).SideFundBalance, Currency(985.17));
    // 9.85 interest, 2.46 tax.
    EXPECT_EQ(months.Items(2).InterestEarned, Currency(9.85));
    EXPECT_EQ(months.Items(2).Taxes, Currency(2.46));
    EXPECT_EQ(months.Items(2).SideFundBalance, Currency(992.56));
    EXPECT_EQ(months.IndexOfDate(PMaxDate(2030, 2, 27)), 0);
    EXPECT_EQ(months.IndexOfDate(PMaxDate(2030, 2, 28)), 1);
    EXPECT_EQ(months.IndexOfDate(PMaxDate(2030, 4, 1)), -1);
}

TEST(PMaxSpouseMonths, TheExclusionEndsWithItsMonth)
{
    // An annuity of 100,000 at 0.5 % a month, 20 % excluded until March 2035.
    TDBPensionMax pm(nullptr);
    TPMaxSpouseValuesList months;
    TDateTime date = PMaxDate(2035, 1, 31);
    for (int i = 0; i < 4; ++i) {
        months.Add(std::make_unique<TPMaxSpouseValues>(csClient, date, 0, 62, 60, Currency(), Currency(),
                                                       Currency(), Currency()));
        date = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
    }
    TPMaxSpouseAnnuitizeEvent& e = months.Items(1).AnnuityEvents.Add();
    e.AnnuitizedBalance = Currency(100000);
    e.EffectiveAnnuityRate = 0.005;
    e.ExclusionRatio = 20;
    e.ExclusionExpireDate = PMaxDate(2035, 3, 31);
    pm.ProjectSideFund(true, months, Currency(100000), Currency(), 1);
    // 500 a month; taxed on 400 at 25 %: 400.00, then taxed in full: 375.00.
    EXPECT_EQ(e.MonthlyPreTaxPayout, Currency(500));
    EXPECT_EQ(months.Items(2).AnnuityAfterTax, Currency(400));
    EXPECT_EQ(months.Items(3).AnnuityAfterTax, Currency(375));
    // Income above the need goes into the side fund.
    EXPECT_EQ(months.Items(3).SideFundWithdrawal, Currency(-375));
    EXPECT_EQ(months.Items(3).SideFundBalance, Currency(400 + 400 + 375));
}
