// The federal couple of the sample households: a FERS basic annuity of
// 3,300.00 a month with its two survivor options, compared end to end
// without a window. Retirement at the end of December 2026; both live to 65
// (December 2029), so the spouse has 36 months after the member's death.

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "../projection/households/SampleHouseholds.h"
#include "PMaxTestDates.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/FederalPlanAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"

#include <gtest/gtest.h>

namespace {

struct FederalCouple : ::testing::Test
{
    void SetUp() override
    {
        Household = MakeFederalCouple();
        ASSERT_TRUE(Household->FERS);
        Calcs = std::make_unique<TPensionMaxCalcs>(Household->Calcs.get());
        Act = Client().PensionMax().DBAct();
        ASSERT_TRUE(Act);
        Household->Calcs->Calculate();
        ASSERT_EQ(Act->Options().Count(), 3);
    }
    TPMaxPerson& Client() { return Calcs->GetPerson(csClient); }
    TDBActBaseOption* Option(int aIndex) { return &Act->Options().Items(aIndex); }

    std::unique_ptr<TSampleHousehold> Household;
    std::unique_ptr<TPensionMaxCalcs> Calcs;
    TDBAccount* Act = nullptr;
};

} // namespace

TEST_F(FederalCouple, TheSurvivorOptionsAreTheSecondOptionsOfTheSelfOnlyAnnuity)
{
    // Self only 3,300/0, full survivor 2,970/1,650, partial 3,135/825.
    EXPECT_EQ(Option(0)->MonthlyValue(), Currency(3300));
    EXPECT_EQ(Option(1)->SpouseValue(), Currency(1650));
    EXPECT_EQ(Option(2)->SpouseValue(), Currency(825));
    TDBPensionMax& pm = Client().PensionMax();
    TPMaxDBPlanOptions first;
    pm.GetAllowedOption1(first);
    EXPECT_EQ(first, (TPMaxDBPlanOptions{Option(0), Option(2)}));
    EXPECT_EQ(pm.GetDefaultOption2(Option(0)), Option(1));
    EXPECT_TRUE(pm.GetAllowedAsOption2(Option(2), Option(1)));
    EXPECT_FALSE(pm.GetAllowedAsOption2(Option(2), Option(0)));
    // The spouse has no pension: nothing to compare.
    TPMaxDBPlanOptions none;
    Calcs->GetPerson(csSpouse).PensionMax().GetAllowedOption1(none);
    EXPECT_TRUE(none.empty());
    QString msg;
    EXPECT_FALSE(Calcs->GetPerson(csSpouse).CanCalculate(msg));
    EXPECT_EQ(msg, "Survivor benefit options do not allow for pension max calculation");
}

TEST_F(FederalCouple, TheComparisonCoversEverySecondOptionAndRestoresTheElection)
{
    const int elected = Act->ActiveOptionIdx();
    TPMaxPerson& client = Client();
    client.SetOption1(Option(0));
    client.SetOption2(Option(1));
    client.UpdateCalcs(true);
    EXPECT_EQ(Act->ActiveOptionIdx(), elected);
    ASSERT_EQ(client.Options().Count(), 2);
    TPMaxLifeInsOption* full = client.Options().SelectedOption();
    ASSERT_TRUE(full);
    EXPECT_EQ(full, &client.Options().Items(0));
    EXPECT_EQ(full->MonthlyCost, Currency(330));
    EXPECT_EQ(full->AnnualCost(), Currency(3960));
    EXPECT_EQ(full->SpouseIncomeCost, Currency(-1650));
    EXPECT_EQ(full->DollarReduction, Currency(-330));
    EXPECT_FALSE(full->HasError()) << full->ErrorMsg.toStdString();
    const TPMaxInsuanceNeed& need = full->InsNeeded;
    // Month 0 is December 2026; 36 months of survivor need follow.
    ASSERT_EQ(need.SpouseMonths.Count(), 37);
    EXPECT_EQ(need.SpouseMonths.Items(0).Date, PMaxDate(2026, 12, 31));
    EXPECT_EQ(need.SpouseMonths.Items(1).Option2PreTax, Currency(1650));
    EXPECT_EQ(need.SpouseMonths.Items(1).AfterTaxIncomeNeed(), Currency(1237.50));
    EXPECT_EQ(full->InitialInvestmentMonthlyIncome(), Currency(1650));
    // Annuitized at 5 % a year: the cheaper way annuitizes only the income and
    // sets the present value of the 100,000.00 aside, which grows back to it.
    EXPECT_GT(need.WholeLifeForFuturePrincipal, Currency(90000));
    EXPECT_LT(need.WholeLifeForFuturePrincipal, Currency(100000));
    EXPECT_NEAR(need.FinalSideFundBalance().ToDouble(), 100000, 2.0);
    EXPECT_EQ(need.TotalInsurance(), need.WholeLifeIns);
    // The partial option needs less: half the survivor income.
    EXPECT_LT(client.Options().Items(1).InsNeeded.TotalInsurance(), need.TotalInsurance());
    // Years of the spouse: three of twelve months.
    ASSERT_EQ(need.SpouseYears.Count(), 3);
    EXPECT_EQ(need.SpouseYears.Items(0).NumMonths, 12);
    // 330 a month given up while both live: 36 months through December 2029.
    EXPECT_GE(full->LifetimeCost, Currency(330 * 36));
    ASSERT_GE(need.BothYears.Count(), 3);
    EXPECT_EQ(need.BothYears.Items(0).MonthyDiff(), Currency(330));
    // One row a year until the spouse's life expectancy ends.
    ASSERT_EQ(client.InsNeededByYear().Count(), 3);
    EXPECT_EQ(client.InsNeededByYear().Items(0).Year, 0);
    EXPECT_EQ(client.InsNeededByYear().Items(2).Year, 2);
    EXPECT_EQ(client.InsNeededByYear().Items(0).InsInPlace, need.TotalInsurance());
    EXPECT_GT(client.InsNeededByYear().Items(0).InsNeed.TotalInsurance(),
              client.InsNeededByYear().Items(2).InsNeed.TotalInsurance());
    EXPECT_TRUE(client.CanPrint());
    EXPECT_TRUE(client.UsesSideFund());
}

TEST_F(FederalCouple, EnteredPolicyFiguresStayWithTheirOption)
{
    TPMaxPerson& client = Client();
    client.SetOption1(Option(0));
    client.SetOption2(Option(2));
    client.UpdateCalcs(true);
    ASSERT_EQ(client.Options().Count(), 2);
    EXPECT_EQ(client.Options().SelectedOption(), &client.Options().Items(1));
    client.Options().Items(1).InsValues.LifeInsCurrLifeIns = Currency(250000);
    client.Options().Items(1).InsValues.PrintLifeInsuranceValuesInReport = true;
    client.UpdateCalcs(false);
    EXPECT_EQ(client.Options().Items(1).InsValues.LifeInsCurrLifeIns, Currency(250000));
    EXPECT_TRUE(client.Options().Items(1).InsValues.PrintLifeInsuranceValuesInReport);
    EXPECT_EQ(client.Options().Items(0).InsValues.LifeInsCurrLifeIns, Currency());
    client.UpdateCalcs(true);
    EXPECT_EQ(client.Options().Items(1).InsValues.LifeInsCurrLifeIns, Currency());
}

TEST_F(FederalCouple, InterestBearingProceedsKeepTheFinalBalance)
{
    TPMaxPerson& client = Client();
    TDBPensionMax& pm = client.PensionMax();
    pm.SetManualPayoutMethod(pmmpmInterest);
    pm.SetManualPayoutRate(4);
    client.SetOption1(Option(0));
    client.SetOption2(Option(1));
    client.UpdateCalcs(true);
    TPMaxLifeInsOption* full = client.Options().SelectedOption();
    ASSERT_TRUE(full);
    ASSERT_FALSE(full->HasError()) << full->ErrorMsg.toStdString();
    // About 36 x 1,237.50 of need plus the 100,000.00, less the interest.
    EXPECT_GT(full->InsNeeded.WholeLifeIns, Currency(130000));
    EXPECT_LT(full->InsNeeded.WholeLifeIns, Currency(145000));
    EXPECT_GE(full->InsNeeded.FinalSideFundBalance(), Currency(100000));
    EXPECT_LE(full->InsNeeded.FinalSideFundBalance(), Currency(100001));
    EXPECT_EQ(full->InsNeeded.SpouseMonths.EventCount(), 1);
}
