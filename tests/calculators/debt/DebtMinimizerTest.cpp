#include "calculators/debt/DebtMinimizer.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

namespace {

TDateTime DmDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }
double Cents(double aValue) { return std::round(aValue * 100) / 100; }
QString MoneyText(double aValue) { return Format(QStringLiteral("%m"), {aValue}); }

struct DebtInput
{
    TDebtAccountType Type;
    double Balance;
    double Rate;
    double Payment;
};

class DebtMinimizerTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{DmDate(2026, 3, 15)};
    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};

    std::unique_ptr<TDebtMinimizer> Make(double aTSABalance, double aToPlan, std::initializer_list<DebtInput> aDebts)
    {
        auto dm = std::make_unique<TDebtMinimizer>(QStringLiteral("TSA"), 5, 180);
        dm->BeginUpdate();
        dm->SetTSABalance(aTSABalance);
        dm->SetTSARate(6);
        dm->SetLoanRate(5);
        dm->SetLoanablePercent(50);
        dm->SetTaxBracket(28);
        dm->SetPercentIncreaseToTSA(aToPlan);
        for (const DebtInput& d : aDebts)
            dm->Debts().Add(d.Type, d.Balance, d.Rate, d.Payment);
        dm->EndUpdate();
        return dm;
    }
};

TEST_F(DebtMinimizerTest, AvailableLoan)
{
    TDebtMinimizer dm(QStringLiteral("TSA"), 5, 180);
    struct Case
    {
        double Balance;
        double Percent;
        double Outstanding;
        double Expected;
    };
    const Case cases[] = {
        {30000, 50, 0, 15000}, {8000, 50, 0, 4000},   {15000, 90, 0, 10000},
        {200000, 50, 0, 50000}, {30000, 50, 6000, 9000},
    };
    for (const Case& c : cases) {
        dm.SetLoanablePercent(c.Percent);
        EXPECT_DOUBLE_EQ(dm.AvailableLoan(c.Balance, c.Outstanding), c.Expected) << c.Balance << " at " << c.Percent;
    }
}

TEST_F(DebtMinimizerTest, FreedCashSplit)
{
    TDebtMinimizer dm(QStringLiteral("TSA"), 5, 180);
    dm.SetTaxBracket(28);
    dm.SetPercentIncreaseToTSA(100);
    // 100 after tax in the 28 % bracket is a pre-tax deposit of 100 / 0.72.
    TFreedCashSplit split = dm.SplitFreedCash(100, 0);
    EXPECT_DOUBLE_EQ(split.Deposit, 138.89);
    EXPECT_DOUBLE_EQ(split.Income, 0);
    dm.SetPercentIncreaseToTSA(0);
    split = dm.SplitFreedCash(100, 0);
    EXPECT_DOUBLE_EQ(split.Deposit, 0);
    EXPECT_DOUBLE_EQ(split.Income, 100);
    // A repayment above the freed payment is a loss of income and no deposit.
    split = dm.SplitFreedCash(60, 93.50);
    EXPECT_DOUBLE_EQ(split.Deposit, 0);
    EXPECT_DOUBLE_EQ(split.Income, -33.5);
    // Half to the plan, 26 paychecks against 12 deposits: 50 of income a month is 23.08 a paycheck.
    dm.SetPercentIncreaseToTSA(50);
    dm.SetPayPerYear(26);
    split = dm.SplitFreedCash(100, 0);
    EXPECT_DOUBLE_EQ(split.Deposit, 69.44);
    EXPECT_DOUBLE_EQ(split.Income, 23.08);
    dm.SetTaxBracket(150);
    EXPECT_DOUBLE_EQ(dm.TaxBracket(), 99);
}

TEST_F(DebtMinimizerTest, DebtsPaidOffByThemselves)
{
    struct Case
    {
        const char* Name;
        double Balance;
        double ToPlan;
        const char* When;
        const char* Text;
        TDateTime End;
    };
    const Case cases[] = {
        {"to the plan", 1000, 100, "December, 2026",
         "Your Other loan will be paid off. Move the after-tax payment of $100.00 to a a pre-tax TSA deposit of "
         "$138.89.",
         DmDate(2026, 12, 31)},
        {"to income", 1000, 0, "December, 2026",
         "Your Other loan will be paid off. The after-tax payment of $100.00 effectively becomes an increase to "
         "income.",
         DmDate(2026, 12, 31)},
        {"split", 80, 50, "Immediately",
         "Your Other loan will be paid off. Split the after-tax payment of $100.00 between an increase in income of "
         "$50.00 and a pre-tax TSA deposit of $69.44.",
         DmDate(2026, 3, 31)},
        {"next month", 150, 100, "Next Month",
         "Your Other loan will be paid off. Move the after-tax payment of $100.00 to a a pre-tax TSA deposit of "
         "$138.89.",
         DmDate(2026, 4, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // No plan balance, so no loan is ever available.
        auto dm = Make(0, c.ToPlan, {{datOther, c.Balance, 0, 100}});
        const TLoanPlan& proposed = dm->Proposed();
        ASSERT_EQ(proposed.Actions().Count(), 1);
        EXPECT_EQ(proposed.Actions().Items(0).TimePeriod.toStdString(), c.When);
        EXPECT_EQ(proposed.Actions().Items(0).Description.toStdString(), c.Text);
        EXPECT_EQ(proposed.TSALoans().Count(), 0);
        // Without a loan the plan still ends on its own last month, never on a stale one.
        EXPECT_DOUBLE_EQ(dm->EndDate(), c.End);
        EXPECT_DOUBLE_EQ(dm->Current().EndingCalcDate, c.End);
        EXPECT_DOUBLE_EQ(proposed.EndingLoanBalance(), 0);
        EXPECT_EQ(dm->Current().Actions().Items(0).Description, proposed.Actions().Items(0).Description);
    }
}

TEST_F(DebtMinimizerTest, ProposedPlanPaysADebtWithAPlanLoan)
{
    auto dm = Make(30000, 100, {{datVisa, 5000, 18, 200}});
    const TLoanPlan& proposed = dm->Proposed();
    ASSERT_EQ(proposed.TSALoans().Count(), 1);
    const TTSALoan& loan = proposed.TSALoans().Items(0);
    const TDebtAccount& debt = proposed.Debts().Items(0);
    EXPECT_DOUBLE_EQ(loan.StartDate(), DmDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(debt.DeactivationMonth, DmDate(2026, 3, 31));
    const double owed = debt.Months().Items(1).Balance;
    EXPECT_DOUBLE_EQ(loan.LoanBalance(), owed);
    // The 200 freed less the repayment goes to the plan, grossed up for the 28 % bracket.
    const double deposit = Cents(Cents(200 - loan.Payment()) / 0.72);
    ASSERT_GE(proposed.Actions().Count(), 2);
    EXPECT_EQ(proposed.Actions().Items(0).TimePeriod, "Immediately");
    EXPECT_EQ(proposed.Actions().Items(0).Description,
              QStringLiteral("Take a loan against your TSA account of %1 and payoff your Credit Card account. Take "
                             "the after-tax payment of $200.00 to this account and replace it with:\r   1) An "
                             "after-tax loan payment of %2;\r   2) A TSA account deposit of %3.")
                  .arg(MoneyText(owed), MoneyText(loan.Payment()), MoneyText(deposit)));
    // The loan's last repayment frees it for the plan, in its own month.
    EXPECT_EQ(proposed.Actions().Items(1).TimePeriod, "March, 2031");
    EXPECT_EQ(proposed.Actions().Items(1).Description,
              QStringLiteral("Your 1st TSA loan will be paid off. Move the loan payment of %1 to your TSA account.")
                  .arg(MoneyText(loan.Payment())));
    EXPECT_DOUBLE_EQ(dm->EndDate(), DmDate(2031, 3, 31));
    EXPECT_DOUBLE_EQ(dm->Current().EndingCalcDate, DmDate(2031, 3, 31));
    EXPECT_EQ(dm->Current().TSALoans().Count(), 0);
    // The current plan pays the debt as scheduled and keeps paying its interest.
    EXPECT_GT(dm->Current().TotalInterest(), proposed.Debts().Items(0).GetInterestThroughDate(DmDate(2026, 3, 31)));
    EXPECT_DOUBLE_EQ(proposed.EndingLoanBalance(), 0);
    EXPECT_GT(proposed.EndingTSABalance(), 30000);
}

TEST_F(DebtMinimizerTest, LoanCoveringSeveralDebtsAndALoanDearerThanTheDebt)
{
    auto dm = Make(30000, 100,
                   {{datOther, 1000, 0, 100}, {datVisa, 3000, 0, 100}, {datDiscover, 2000, 0, 100}});
    const TLoanPlan& proposed = dm->Proposed();
    ASSERT_EQ(proposed.TSALoans().Count(), 1);
    EXPECT_DOUBLE_EQ(proposed.TSALoans().Items(0).LoanBalance(), 2900 + 1900 + 900);
    EXPECT_TRUE(proposed.Actions().Items(0).Description.startsWith(
        "Take a loan against your TSA account of $5,700.00 and payoff your Credit Card, Cash-Back Card and Other "
        "accounts. Take the after-tax payment of $300.00 to these accounts and replace it with:"));
    EXPECT_EQ(proposed.Debts().ActiveCount(), 0);

    auto dear = Make(30000, 100, {{datOther, 5000, 6, 60}});
    const TTSALoan& loan = dear->Proposed().TSALoans().Items(0);
    ASSERT_GT(loan.Payment(), 60);
    EXPECT_EQ(dear->Proposed().Actions().Items(0).Description,
              QStringLiteral("Take a loan against your TSA account of %1 and payoff your Other account. Take the "
                             "after-tax payment of $60.00 to this account and replace it with an after-tax loan "
                             "payment of %2. This will result in a after-tax per-paycheck reduction of  income of %3.")
                  .arg(MoneyText(loan.LoanBalance()), MoneyText(loan.Payment()), MoneyText(Cents(loan.Payment() - 60))));
}

TEST_F(DebtMinimizerTest, InputsRecalculateOutsideAnUpdate)
{
    auto dm = Make(0, 100, {{datOther, 1000, 0, 100}});
    EXPECT_EQ(dm->Proposed().Actions().Count(), 1);
    dm->SetPercentIncreaseToTSA(0);
    EXPECT_TRUE(dm->Proposed().Actions().Items(0).Description.endsWith("effectively becomes an increase to income."));
    dm->BeginUpdate();
    dm->SetPercentIncreaseToTSA(100);
    EXPECT_TRUE(dm->Proposed().Actions().Items(0).Description.endsWith("effectively becomes an increase to income."))
        << "no calculation inside an update";
    dm->EndUpdate();
    EXPECT_TRUE(dm->Proposed().Actions().Items(0).Description.endsWith("$138.89."));
    EXPECT_DOUBLE_EQ(dm->MaxDate(), DmDate(2041, 4, 30));
}

} // namespace
