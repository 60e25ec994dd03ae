#include "calculators/split_annuity/NTierSolvers.h"

#include "SplitAnnuityTestCases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SplitAnnuityCases::TwoTiers;

const double I6 = std::pow(1.06, 1.0 / 12) - 1;
const double Factor60 = (1 - std::pow(1 + I6, -60)) / I6; // 51.9238

TEST(SplitAnnuitySolverTest, IncomeWithReturnOfPrincipal)
{
    auto calc = TwoTiers();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    // The final allocation needs 100,000 / 1.06^5 to give the principal back.
    EXPECT_EQ(calc->FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_EQ(calc->FinalTier().EndPrincipal(), Currency(100000));
    // The 25,274.18 left buys 25,274.18 / 51.9238 = 486.76 a month.
    EXPECT_EQ(calc->Tier(0).StartPrincipal(), Currency(25274.18));
    EXPECT_NEAR(-calc->Tier(0).Dist().Payment().ToDouble(), 25274.18 / Factor60, 0.0005);
    EXPECT_NEAR(calc->Tier(0).PayoutDollar().ToDouble(), 486.76, 0.01);

    // Year rows: the income for five years, the final balance at year 5.
    TNTierTierYears& rows = calc->Years();
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_NEAR(rows[0].Balance(), 100000, 0.01);
    EXPECT_NEAR(rows[5].Balance(), 100000, 0.01);
    EXPECT_NEAR(rows[1].PreTaxIncome(), calc->Tier(0).PayoutDollar().ToDouble() * 12, 0.001);
    EXPECT_DOUBLE_EQ(rows[0].PreTaxIncome(), 0);
}

TEST(SplitAnnuitySolverTest, EqualTermsGetEqualIncomes)
{
    auto calc = TwoTiers();
    calc->SetTierCount(3);
    calc->Tier(1).SetDistYears(5);
    calc->Tier(1).SetAccumROR(TRate(0.06));
    calc->Tier(1).SetPayoutROR(TRate(0.06));
    calc->UpdateCalc();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    EXPECT_NEAR(calc->Tier(0).PayoutDollar().ToDouble(), calc->Tier(1).PayoutDollar().ToDouble(), 0.01);
    EXPECT_EQ(calc->FinalTier().EndPrincipal(), Currency(100000));
    // Every dollar of the principal is placed.
    const Currency placed = calc->Tier(0).StartPrincipal() + calc->Tier(1).StartPrincipal()
                            + calc->FinalTier().StartPrincipal();
    EXPECT_NEAR(placed.ToDouble(), 100000, 0.02);

    // With inflation the second income grows by the factor of its start year.
    calc->SetInflation(0.03);
    EXPECT_NEAR(calc->Tier(1).PayoutDollar().ToDouble() / calc->Tier(0).PayoutDollar().ToDouble(),
                std::pow(1.03, 5), 0.0001);
}

TEST(SplitAnnuitySolverTest, DefinedEndingBalanceAndInsufficientFunds)
{
    auto calc = TwoTiers(TNTierSolveFor::ntsfDefinedEndingBalance);
    calc->SetFinalPrincipal(50000);
    ASSERT_FALSE(calc->CalcError());
    EXPECT_EQ(calc->FinalTier().EndPrincipal(), Currency(50000));
    EXPECT_EQ(calc->Tier(0).StartPrincipal(), Currency(100000) - Currency(37362.91));

    // 200,000 in five years needs more than the 100,000 there is.
    calc->SetFinalPrincipal(200000);
    EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("Insufficient funds for income needs"));
    EXPECT_EQ(calc->Tier(0).PayoutDollar(), Currency());
}

TEST(SplitAnnuitySolverTest, LifetimeIncomeRiderPaysTheBalanceOverWholeMonths)
{
    struct Case
    {
        double Rate;
        int Months;
    };
    // 12 / 0.05 = 240 months; 12 / 0.07 = 171.43, so 172.
    for (const Case& c : {Case{0.05, 240}, Case{0.07, 172}}) {
        auto calc = TwoTiers(TNTierSolveFor::ntsfGLIR);
        calc->FinalTier().SetDistYears(20);
        calc->SetFinalTierGLIRPayoutRate(c.Rate);
        calc->UpdateCalc();
        ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
        TTier& last = calc->FinalTier();
        EXPECT_NEAR(last.PayoutDollar().ToDouble(), last.FuturePrincipal().ToDouble() / c.Months, 0.01) << c.Months;
        EXPECT_EQ(last.DistYears(), 20);
        EXPECT_EQ(last.Dist().Months(), 0);
        // The whole principal goes to incomes, none is held back.
        EXPECT_NEAR((calc->Tier(0).StartPrincipal() + last.StartPrincipal()).ToDouble(), 100000, 0.02);
    }
}

TEST(SplitAnnuitySolverTest, DeclaredIncomesGiveTheFinalBalance)
{
    auto calc = TwoTiers(TNTierSolveFor::ntsfFinalTierAllDeclaredIncome);
    calc->Tier(0).SetRequiredIncome(300);
    calc->UpdateCalc();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    // 300 a month needs 300 x 51.9238; the rest grows five years at 6%.
    const double deposit = std::round(300 * Factor60 * 100) / 100;
    EXPECT_NEAR(calc->Tier(0).StartPrincipal().ToDouble(), deposit, 0.005);
    EXPECT_NEAR(calc->FinalTier().EndPrincipal().ToDouble(), (100000 - deposit) * std::pow(1.06, 5), 0.02);

    calc->Tier(0).SetRequiredIncome(0);
    calc->UpdateCalc();
    EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("Income for Allocation 1 must be greater then zero."));
}

TEST(SplitAnnuitySolverTest, DeclaredIncomesAboveThePrincipalNameTheLastIncomeTier)
{
    auto calc = TwoTiers(TNTierSolveFor::ntsfFinalTierAllDeclaredIncome);
    calc->SetTierCount(3);
    calc->Tier(1).SetDistYears(5);
    calc->Tier(0).SetRequiredIncome(1000);
    calc->Tier(1).SetRequiredIncome(1000);
    calc->SetInitialPrincipal(50000);
    EXPECT_EQ(calc->ErrorMsg(),
              QStringLiteral("Insufficient balance for income needs. Principal balance depleted in Allocation 2"));
    // Each income tier shows what its income needs; nothing is left to grow.
    EXPECT_NEAR(calc->Tier(0).StartPrincipal().ToDouble(), 1000 * Factor60, 0.01);
    EXPECT_EQ(calc->FinalTier().StartPrincipal(), Currency());
}

TEST(SplitAnnuitySolverTest, DeclaredInitialIncomeMustBePositive)
{
    for (TNTierSolveFor mode : {TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome,
                                TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome}) {
        auto calc = TwoTiers(mode);
        calc->UpdateCalc();
        EXPECT_EQ(calc->ErrorMsg(), QStringLiteral("Initial income must be greater then zero."));
        EXPECT_EQ(calc->Tier(0).Dist().StoredPayment(), Currency());
    }
    auto calc = TwoTiers(TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome);
    calc->SetInitialIncome(Currency(1000));
    ASSERT_FALSE(calc->CalcError());
    EXPECT_NEAR(calc->FinalTier().EndPrincipal().ToDouble(),
                (100000 - std::round(1000 * Factor60 * 100) / 100) * std::pow(1.06, 5), 0.02);
}

TEST(SplitAnnuitySolverTest, PrincipalNeededForDeclaredIncomes)
{
    auto calc = TwoTiers(TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome);
    calc->SetFinalTierBalanceGoal(TNTierFinalTierBalanceGoal::ntftbgStatedValue);
    calc->SetFinalPrincipal(100000);
    calc->Tier(0).SetRequiredIncome(1000);
    calc->UpdateCalc();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    // 1,000 x 51.9238 + 100,000 / 1.06^5 = 51,923.82 + 74,725.82.
    EXPECT_NEAR(calc->InitialPrincipal(), 126649.64, 0.005);
    EXPECT_EQ(calc->Tier(0).StartPrincipal(), Currency(51923.82));
    EXPECT_EQ(calc->FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_NEAR(calc->Tier(0).PayoutDollar().ToDouble(), 1000, 0.005);
}

TEST(SplitAnnuitySolverTest, PrincipalNeededToReturnItself)
{
    auto calc = TwoTiers(TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome);
    calc->SetInitialIncome(Currency(1000));
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    // The final allocation ends with the whole principal: X = 51,923.82 / (1 - 1.06^-5).
    const double x = 51923.82 / (1 - std::pow(1.06, -5));
    EXPECT_NEAR(calc->FinalTier().FuturePrincipal().ToDouble(), x, 1.0);
    EXPECT_NEAR(calc->InitialPrincipal(), x, 1.0);

    // A final allocation that does not grow never gets there: an error, not a hang.
    calc->FinalTier().SetAccumROR(TRate(0));
    calc->UpdateCalc();
    EXPECT_EQ(calc->ErrorMsg(),
              QStringLiteral("The return of principal cannot be reached: Final Allocation does not grow."));
}

} // namespace
