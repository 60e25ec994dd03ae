// Life insurance needs against the hand-worked cases at a 4 % after-tax
// return: the yearly amounts shrink by F = (1 + increase) / (1 + return) and
// are rounded to cents each year, the first year undiscounted.

#include "calculators/lifeins/LifeInsClass.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

Currency LINDollars(const char* aText)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(aText), c)) << aText;
    return c;
}

class LifeInsNeeds : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 1, 15)};
    TLifeInsuranceNeedsCalculator FCalc;

    void SetUp() override { FCalc.AfterTaxROR = 4; }

    // A child aYearsBefore years before a start age of 18, whole age today = 18 - aYearsBefore.
    TLifeInsCollegeEducation* AddChild(int aYearsBefore, int aCost = 20000)
    {
        TLifeInsCollegeEducation* child = FCalc.CollegeFunding().Children().Add();
        child->DOB = EncodeDate(2026 - (18 - aYearsBefore), 6, 1) - 365; // a little over the whole age
        child->CollegeAge = 18;
        child->CollegeYears = 4;
        child->CurrentCollegeCost = Currency(aCost);
        return child;
    }
};

TEST_F(LifeInsNeeds, IncomeStreamFollowsTheWorkedYearlyAmounts)
{
    TLifeInsIncomeNeeded& income = FCalc.IncomeNeeded();
    income.AnnualAfterTaxIncomeNeed = Currency(60000);
    income.AnnualIncrease = 3;
    // 60,000.00 + 59,423.08 + 58,851.70 + 58,285.82 + 57,725.38
    const char* const running[] = {"60000", "119423.08", "178274.78", "236560.60", "294285.98"};
    for (int years = 1; years <= 5; ++years) {
        income.YearsNeeded = years;
        EXPECT_EQ(income.LifeInsNeeded(), LINDollars(running[years - 1])) << years << " years";
    }
    EXPECT_EQ(FCalc.TotalLifeInsNeeded(), LINDollars("294285.98"));
}

TEST_F(LifeInsNeeds, IncomeStreamEdges)
{
    TLifeInsIncomeNeeded& income = FCalc.IncomeNeeded();
    income.AnnualAfterTaxIncomeNeed = LINDollars("61234.57");
    income.AnnualIncrease = 4; // equal to the return: F is exactly 1
    income.YearsNeeded = 7;
    EXPECT_EQ(income.LifeInsNeeded(), LINDollars("61234.57") * 7);
    income.YearsNeeded = 0;
    EXPECT_EQ(income.LifeInsNeeded(), Currency());
    income.YearsNeeded = -3;
    EXPECT_EQ(income.LifeInsNeeded(), Currency());
}

TEST_F(LifeInsNeeds, ChildCollegeCostsByYearsUntilStart)
{
    FCalc.CollegeFunding().AnnualIncInCollegeCost = 7;
    struct Case { int yearsBefore; int cost; const char* need; } const cases[] = {
        {8, 20000, "104866.98"},  // first year 20,000 x (1.07 / 1.04)^8
        {0, 15000, "62646.43"},   // starts this year: 15,000 + 15,432.69 + 15,877.86 + 16,335.88
        {-2, 20000, "40576.92"},  // two years in: 20,000.00 + 20,576.92
        {-4, 20000, "0"},         // past college
        {-9, 20000, "0"},
    };
    for (const Case& c : cases) {
        FCalc.CollegeFunding().Children().Clear();
        TLifeInsCollegeEducation* child = AddChild(c.yearsBefore, c.cost);
        EXPECT_EQ(child->YearsUntilStart(), c.yearsBefore);
        EXPECT_EQ(child->LifeInsNeeded(), LINDollars(c.need)) << c.yearsBefore;
        EXPECT_EQ(FCalc.CollegeFunding().LifeInsNeeded(), LINDollars(c.need));
    }
}

TEST_F(LifeInsNeeds, CollegeTotalIsTheSumWhateverTheOrder)
{
    FCalc.CollegeFunding().AnnualIncInCollegeCost = 7;
    AddChild(8);
    AddChild(-2);
    EXPECT_EQ(FCalc.CollegeFunding().LifeInsNeeded(), LINDollars("145443.90"));
    FCalc.CollegeFunding().Children().Clear();
    AddChild(-2);
    AddChild(8);
    EXPECT_EQ(FCalc.CollegeFunding().LifeInsNeeded(), LINDollars("145443.90"));
}

TEST_F(LifeInsNeeds, TotalAddsTheCategoriesAndMayGoNegative)
{
    EXPECT_EQ(FCalc.TotalLifeInsNeeded(), Currency());
    FCalc.FinalExpenses().FuneralCosts = Currency(12000);
    FCalc.FinalExpenses().FinalExpenses = Currency(3000);
    FCalc.FinalExpenses().EstateTaxes = Currency(500);
    FCalc.CurrentDebts().MortgageBalance = Currency(150000);
    FCalc.CurrentDebts().CreditCardBalance = Currency(4000);
    FCalc.CurrentDebts().OtherDebets = Currency(1000);
    EXPECT_EQ(FCalc.FinalExpenses().LifeInsNeeded(), Currency(15500));
    EXPECT_EQ(FCalc.CurrentDebts().LifeInsNeeded(), Currency(155000));
    EXPECT_EQ(FCalc.TotalLifeInsNeeded(), Currency(170500));

    FCalc.CurrentAssets().CurrentLifeIns = Currency(250000);
    FCalc.CurrentAssets().LiquidAssets = Currency(20000);
    EXPECT_EQ(FCalc.CurrentAssets().LifeInsNeeded(), Currency(-270000));
    EXPECT_EQ(FCalc.TotalLifeInsNeeded(), Currency(-99500));
}

} // namespace
