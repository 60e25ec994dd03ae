#include "calculators/debt/DebtAccounts.h"

#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TDateTime D(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

class DebtScheduleTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{D(2026, 3, 15)};
};

TEST_F(DebtScheduleTest, PaysOffWithDailyCompoundedInterest)
{
    // From 2026-02-28: March's 31 days at 12 % earn 1,000 x (1.12^(31/365) - 1) = 9.67.
    TDebtAccount debt(true, datVisa, 1000, 12, 100);
    EXPECT_DOUBLE_EQ(debt.StartDate(), D(2026, 2, 28));
    const TDebtActMonths& months = debt.Months();
    ASSERT_EQ(months.Count(), 12);
    EXPECT_DOUBLE_EQ(months.Items(1).InterestPaid, 9.67);
    EXPECT_DOUBLE_EQ(months.Items(1).Balance, 909.67);
    EXPECT_DOUBLE_EQ(months.Items(1).Date, D(2026, 3, 31));
    for (int i = 1; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(months.Items(i).Payment, 100);
    // Ten payments of 100 leave 55.59, which earns 0.54 in January: a last payment of 56.13.
    EXPECT_DOUBLE_EQ(months.Items(10).Balance, 55.59);
    EXPECT_DOUBLE_EQ(months.Items(11).Payment, 56.13);
    EXPECT_DOUBLE_EQ(months.Items(11).Balance, 0);
    EXPECT_DOUBLE_EQ(debt.EndDate(), D(2027, 1, 31));
    EXPECT_NEAR(debt.NumPayments(), 10.5559, 0.00005);
    EXPECT_DOUBLE_EQ(debt.InterestPaid(), 56.13);
    EXPECT_DOUBLE_EQ(debt.GetInterestThroughDate(D(2026, 3, 31)), 9.67);
    EXPECT_DOUBLE_EQ(debt.GetInterestThroughMonth(2), 9.67);
}

TEST_F(DebtScheduleTest, PayoffCases)
{
    struct Case
    {
        const char* Name;
        double Balance;
        double Rate;
        double Payment;
        double NumPayments;
        double InterestPaid;
        int Records;
    };
    const Case cases[] = {
        {"no interest: ten payments", 1000, 0, 100, 10, 0, 11},
        {"payment below the first month's interest", 10000, 24, 100, -1, 0, 1},
        // 10,000 at 6 % earns at most 49.60 a month; 51 a month would take about 636 payments.
        {"more than 500 payments", 10000, 6, 51, -1, 0, -1},
        {"zero payment", 1000, 5, 0, -1, 0, 0},
        {"zero balance", 0, 5, 100, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDebtAccount debt(true, datOther, c.Balance, c.Rate, c.Payment);
        EXPECT_NEAR(debt.NumPayments(), c.NumPayments, 1e-9);
        EXPECT_DOUBLE_EQ(debt.InterestPaid(), c.InterestPaid);
        if (c.Records >= 0) {
            EXPECT_EQ(debt.Months().Count(), c.Records);
        }
        if (c.NumPayments < 0) {
            EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 6, 30)), 0) << "never paid off: no balance on any date";
        }
    }
}

TEST_F(DebtScheduleTest, BalanceOnAnyDate)
{
    TDebtAccount debt(true, datVisa, 1000, 12, 100);
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 3, 31)), 909.67);
    // April: 909.67 x 1.12^(30/365) = 918.18, less 100 = 818.18. On April 15, the
    // straight line 909.67 - 15 x (909.67 - 818.18) / 30 = 863.925, to the even cent 863.92.
    EXPECT_DOUBLE_EQ(debt.Months().Items(2).Balance, 818.18);
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 4, 15)), 863.92);
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2027, 1, 31)), 0) << "paid off on its end date";
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 1, 31)), 0) << "before the schedule";
    debt.DeactivationMonth = D(2026, 5, 31);
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 6, 30)), 0);

    debt.Months().Items(1).TransferMonth = true;
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 3, 31)), 0) << "a month paid by a plan loan";
    EXPECT_EQ(debt.Months().IndexOfDate(D(2026, 1, 31)), -1);
    EXPECT_THROW(debt.Months().IndexOfDate(D(2026, 4, 15)), EDebtScheduleError);
}

TEST(PlanLoanTest, RepaymentSchedules)
{
    // 1,000 at 0 % over a year: 83.33 eleven times and 83.37.
    TTSALoan flat(D(2026, 3, 31), 1, 12, 1000, 0);
    EXPECT_DOUBLE_EQ(flat.Payment(), 83.33);
    ASSERT_EQ(flat.Payments().Count(), 13);
    EXPECT_DOUBLE_EQ(flat.Payments().Items(12).Payment, 83.37);
    EXPECT_DOUBLE_EQ(flat.TotalPayments(), 1000);
    EXPECT_DOUBLE_EQ(flat.TotalInterest(), 0);
    EXPECT_DOUBLE_EQ(flat.EndDate(), D(2027, 3, 31));
    EXPECT_DOUBLE_EQ(flat.Payments().Items(1).Date, D(2026, 4, 30));
    EXPECT_DOUBLE_EQ(flat.BalanceByDate(D(2026, 4, 30)), flat.Payments().Items(1).Balance);
    EXPECT_DOUBLE_EQ(flat.BalanceByDate(D(2027, 3, 31)), 0);
    EXPECT_DOUBLE_EQ(flat.BalanceByDate(D(2026, 1, 31)), 0);

    // 10,000 at 5 % over 5 years, monthly: r = 1.05^(1/12) - 1,
    // r x 10,000 / (1 - (1 + r)^-60) = 188.20.
    TTSALoan loan(D(2026, 3, 31), 5, 12, 10000, 5);
    EXPECT_DOUBLE_EQ(loan.Payment(), 188.20);
    EXPECT_EQ(loan.Payments().Count(), 61);
    // Interest runs by the day: five years from March 2026 hold two leap days more
    // than 60 equal months, so the last repayment carries a little more.
    EXPECT_NEAR(loan.Payments().Items(60).Payment, 188.20, 2.5);
    EXPECT_DOUBLE_EQ(loan.TotalPayments(), 59 * 188.20 + loan.Payments().Items(60).Payment);
    EXPECT_GT(loan.TotalInterest(), 0);
    // Between repayments the balance grows by the day.
    const double april = loan.Payments().Items(1).Balance;
    EXPECT_DOUBLE_EQ(loan.BalanceByDate(D(2026, 5, 15)), std::round(april * std::pow(1.05, 15.0 / 365) * 100) / 100);
    EXPECT_DOUBLE_EQ(loan.BalanceByDate(D(2026, 4, 10)), std::round(10000 * std::pow(1.05, 10.0 / 365) * 100) / 100);

    TTSALoans loans;
    loans.Add(std::make_unique<TTSALoan>(D(2026, 3, 31), 1, 12, 1000, 0));
    EXPECT_TRUE(loans.OpenLoans(D(2027, 3, 31)));
    EXPECT_FALSE(loans.OpenLoans(D(2027, 4, 30)));
    EXPECT_DOUBLE_EQ(loans.BalanceForDate(D(2026, 4, 30)), 916.67);
}

TEST(DebtTypeTest, CardKindsHaveGenericCaptionsAndKeepTheirOrdinals)
{
    EXPECT_EQ(static_cast<int>(datVisa), 6);
    EXPECT_EQ(static_cast<int>(datStudentLoan), 9);
    EXPECT_EQ(DebtAccountTypeName(datCreditUnion), "Credit Union");
    EXPECT_EQ(DebtAccountTypeName(datFinanceCompany), "Financial Company");
    for (TDebtAccountType card : {datDiscover, datMasterCard, datVisa, datAmEx})
        for (TDebtAccountType other : {datDiscover, datMasterCard, datVisa, datAmEx})
            if (card != other) {
                EXPECT_NE(DebtAccountTypeName(card), DebtAccountTypeName(other));
            }
}

} // namespace
