// The single teacher of the sample households with a wife four years older:
// the state teachers' plan, whose survivor options take their factors from
// tables by the ages of both, compared end to end and worked by hand.
//
// Born December 1962 and hired January 1997, he retires at the end of
// December 2026 at 64 with 30 years: 2 % x 30 x 6,000.00 = 3,600.00 a month.
// She was born 5 December 1958 (68 when his benefit starts) and lives to 72,
// so she has 48 months (January 2027 to December 2030) after his death.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "../projection/households/SampleHouseholds.h"
#include "PMaxTestDates.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Whole cents of aCents x aNumerator / 100, an exact half to the even cent:
// the rounding worked in integers, away from any binary fraction.
std::int64_t HalfEvenCents(std::int64_t aCents, std::int64_t aNumerator)
{
    const std::int64_t n = aCents * aNumerator;
    std::int64_t q = n / 100;
    const std::int64_t r = n % 100;
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q;
    return q;
}

std::int64_t CentsOf(Currency aValue) { return aValue.Raw() / (Currency::Scale / 100); }

struct TeacherCouple : ::testing::Test
{
    void SetUp() override
    {
        Household = MakeSingleTeacher();
        TRetireCalcs& calcs = *Household->Calcs;
        calcs.SetHasSpouse(true);
        SampleSetUpPerson(calcs.Spouse(), SampleDate(1958, 12, 5), 0, 68, 72, 0);
        Calcs = std::make_unique<TPensionMaxCalcs>(&calcs);
        Act = Client().PensionMax().DBAct();
        ASSERT_TRUE(Act);
        calcs.Calculate();
        ASSERT_EQ(Act->Options().Count(), 4);
    }
    TPMaxPerson& Client() { return Calcs->GetPerson(csClient); }
    TDBActBaseOption* Option(int aIndex) { return &Act->Options().Items(aIndex); }
    // Single life against the 100 % joint and survivor option, compared.
    TPMaxLifeInsOption* SingleLifeAgainstFullSurvivor()
    {
        Client().SetOption1(Option(0));
        Client().SetOption2(Option(1));
        Client().UpdateCalcs(true);
        return Client().Options().SelectedOption();
    }

    std::unique_ptr<TSampleHousehold> Household;
    std::unique_ptr<TPensionMaxCalcs> Calcs;
    TDBAccount* Act = nullptr;
};

} // namespace

TEST_F(TeacherCouple, EachOptionTakesItsFactorAtTheCouplesAges)
{
    // Ages at the benefit's start, whole years: 64 and 68. The joint options
    // interpolate between member ages 60 and 65 (fraction 0.8) and spouse ages
    // 65 and 70 (fraction 0.6):
    //   100 %: 84.50 -> 80.75 gives 81.50, 87.50 -> 84.00 gives 84.70; 83.42 %
    //   50 %:  91.60 -> 89.35 gives 89.80, 93.33 -> 91.30 gives 91.706;
    //          89.80 + 0.6 x 1.906 = 90.9436, kept at four decimals 90.94 %
    // The certain option is 96 % at any age and leaves no survivor income.
    EXPECT_EQ(Act->SurvivorBenefitClientAge(), 64);
    EXPECT_EQ(Act->SurvivorBenefitSpouseAge(), 68);
    const struct
    {
        int Index;
        double Percent, Monthly, Survivor;
    } cases[] = {
        {0, 100, 3600.00, 0},
        {1, 83.42, 3003.12, 3003.12},
        {2, 90.94, 3273.84, 1636.92},
        {3, 96, 3456.00, 0},
    };
    for (const auto& c : cases) {
        TDBActBaseOption& o = *Option(c.Index);
        EXPECT_TRUE(o.Visible()) << c.Index;
        EXPECT_NEAR(o.PercentOfPrimary(), c.Percent, 1e-9) << c.Index;
        EXPECT_EQ(o.MonthlyValue(), Currency(c.Monthly)) << c.Index;
        EXPECT_EQ(o.SpouseValue(), Currency(c.Survivor)) << c.Index;
    }
    // Every option that pays him more and her less than the full survivor
    // option may be the first one; that option is the default second.
    TPMaxDBPlanOptions first;
    Client().PensionMax().GetAllowedOption1(first);
    EXPECT_EQ(first, (TPMaxDBPlanOptions{Option(0), Option(2), Option(3)}));
    EXPECT_EQ(Client().PensionMax().GetDefaultOption2(Option(0)), Option(1));
}

TEST_F(TeacherCouple, TheFullSurvivorNeedIsThePresentValueOfHerMonths)
{
    TPMaxPerson& client = Client();
    TDBPensionMax& pm = client.PensionMax();
    pm.SetManualPayoutMethod(pmmpmInterest);
    pm.SetManualPayoutRate(4);
    pm.SetSideFundFinalBalance(Currency());
    TPMaxLifeInsOption* full = SingleLifeAgainstFullSurvivor();
    ASSERT_TRUE(full);
    ASSERT_FALSE(full->HasError()) << full->ErrorMsg.toStdString();
    EXPECT_EQ(full->MonthlyCost, Currency(596.88));
    EXPECT_EQ(full->SpouseIncomeCost, Currency(-3003.12));

    // Her survivor income is 3,003.12 with the plan's COLA of 2 % of the first
    // benefit each September after a year retired (60.06 more from September
    // 2028). At the 25 % bracket she must be given, after tax, 2,252.34 for 20
    // months, then 2,297.385 -> 2,297.38, 2,342.43 and 2,387.475 -> 2,387.48
    // for 12, 12 and 4 months (exact half cents go to the even cent).
    const TPMaxSpouseValuesList& months = full->InsNeeded.SpouseMonths;
    ASSERT_EQ(months.Count(), 49);
    EXPECT_EQ(months.Items(0).Date, PMaxDate(2026, 12, 31));
    EXPECT_EQ(months.Items(48).Date, PMaxDate(2030, 12, 31));
    const struct
    {
        int First, Last;
        double PreTax, AfterTax;
    } steps[] = {{1, 20, 3003.12, 2252.34}, {21, 32, 3063.18, 2297.38}, {33, 44, 3123.24, 2342.43},
                 {45, 48, 3183.30, 2387.48}};
    for (const auto& s : steps)
        for (int i = s.First; i <= s.Last; ++i) {
            EXPECT_EQ(months.Items(i).Option2PreTax, Currency(s.PreTax)) << i;
            EXPECT_EQ(months.Items(i).AfterTaxIncomeNeed(), Currency(s.AfterTax)) << i;
        }

    // The proceeds earn 4 % a year, a month of n days 1.04^(n/365) - 1 (366
    // in 2028), the interest taxed at 25 %. The amount needed is within the
    // search's 1.00 of the needs discounted by 1 + r(1 - 0.25) month by month.
    long double discount = 1, presentValue = 0;
    for (const auto& s : steps)
        for (int i = s.First; i <= s.Last; ++i) {
            const QDate d = DateTime::ToQDate(months.Items(i).Date);
            const long double year = QDate::isLeapYear(d.year()) ? 366 : 365;
            discount *= 1 + (std::pow(1.04L, d.day() / year) - 1) * 0.75L;
            presentValue += s.AfterTax / discount;
        }
    EXPECT_NEAR(static_cast<double>(presentValue), 103845.19, 0.005);
    EXPECT_GE(full->InsNeeded.WholeLifeIns.ToDouble(), 103845.19);
    EXPECT_LE(full->InsNeeded.WholeLifeIns.ToDouble(), 103845.19 + 1.00);
    EXPECT_GE(full->InsNeeded.FinalSideFundBalance(), Currency());
    EXPECT_LE(full->InsNeeded.FinalSideFundBalance(), Currency(1));

    // Each month's tax is a quarter of its interest in whole cents; 302.86 of
    // interest in June 2027 is taxed 75.715 -> 75.72.
    for (int i = 1; i < months.Count(); ++i) {
        const TPMaxSpouseValues& m = months.Items(i);
        EXPECT_EQ(CentsOf(m.Taxes), HalfEvenCents(CentsOf(m.InterestEarned), 25)) << i;
        EXPECT_EQ(m.SideFundWithdrawal, m.AfterTaxIncomeNeed() + m.Taxes - m.InterestEarned) << i;
        EXPECT_EQ(m.SideFundBalance, months.Items(i - 1).SideFundBalance - m.SideFundWithdrawal) << i;
    }
    EXPECT_EQ(months.Items(6).Date, PMaxDate(2027, 6, 30));
    EXPECT_EQ(months.Items(6).InterestEarned, Currency(302.86));
    EXPECT_EQ(months.Items(6).Taxes, Currency(75.72));
}

TEST_F(TeacherCouple, WithoutGrowthTheFinalBalanceIsSetAsideWhole)
{
    // Annuitized at 6 % a year with a side fund that earns nothing: the
    // present value of the 100,000.00 she is to keep is 100,000.00 itself,
    // and no month earns or pays tax on interest.
    TPMaxPerson& client = Client();
    TDBPensionMax& pm = client.PensionMax();
    pm.SetManualPayoutMethod(pmmpmAnnuitizePercentPerYear);
    pm.SetManualPayoutRate(6);
    pm.SetSideFundRate(0);
    TPMaxLifeInsOption* full = SingleLifeAgainstFullSurvivor();
    ASSERT_TRUE(full);
    ASSERT_FALSE(full->HasError()) << full->ErrorMsg.toStdString();
    const TPMaxInsuanceNeed& need = full->InsNeeded;
    EXPECT_EQ(need.WholeLifeForFuturePrincipal, Currency(100000));
    EXPECT_GE(need.FinalSideFundBalance(), Currency(100000));
    EXPECT_LE(need.FinalSideFundBalance(), Currency(100001));
    for (int i = 0; i < need.SpouseMonths.Count(); ++i) {
        EXPECT_EQ(need.SpouseMonths.Items(i).InterestEarned, Currency()) << i;
        EXPECT_EQ(need.SpouseMonths.Items(i).Taxes, Currency()) << i;
    }
    // The annuity bought is 6 % / 12 of the rest a month, and it covers her
    // first month's 2,252.34 after tax.
    ASSERT_EQ(need.SpouseMonths.EventCount(), 1);
    const TPMaxSpouseAnnuitizeEvent* e = need.SpouseMonths.GetEvent(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->MonthlyPreTaxPayout, CentsHalfEvenOf(e->AnnuitizedBalance, 0.005L));
    EXPECT_EQ(need.WholeLifeIns, e->AnnuitizedBalance + Currency(100000));
    EXPECT_GE(need.SpouseMonths.Items(1).AnnuityAfterTax, Currency(2252.34));
}
