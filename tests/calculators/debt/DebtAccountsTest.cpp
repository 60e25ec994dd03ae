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

// A debt's rate is an annual percentage rate: each month's interest is the
// balance times the rate / 12 (Regulation Z, 12 CFR 1026.22 and Appendix J).
TEST_F(DebtScheduleTest, PaysOffWithMonthlyInterestAtTheRateOverTwelve)
{
    // From 2026-02-28: 1,000 at 12 % earns 1 % a month, 10.00 in March.
    TDebtAccount debt(true, datVisa, 1000, 12, 100);
    EXPECT_DOUBLE_EQ(debt.StartDate(), D(2026, 2, 28));
    const TDebtActMonths& months = debt.Months();
    ASSERT_EQ(months.Count(), 12);
    EXPECT_DOUBLE_EQ(months.Items(1).InterestPaid, 10);
    EXPECT_DOUBLE_EQ(months.Items(1).Balance, 910);
    EXPECT_DOUBLE_EQ(months.Items(1).Date, D(2026, 3, 31));
    EXPECT_DOUBLE_EQ(months.Items(2).InterestPaid, 9.10);
    EXPECT_DOUBLE_EQ(months.Items(2).Balance, 819.10);
    for (int i = 1; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(months.Items(i).Payment, 100);
    // Ten payments of 100 leave 58.40, which earns 0.58 in January: a last payment of 58.98.
    EXPECT_DOUBLE_EQ(months.Items(10).Balance, 58.40);
    EXPECT_DOUBLE_EQ(months.Items(11).Payment, 58.98);
    EXPECT_DOUBLE_EQ(months.Items(11).Balance, 0);
    EXPECT_DOUBLE_EQ(debt.EndDate(), D(2027, 1, 31));
    EXPECT_NEAR(debt.NumPayments(), 10.584, 0.00005);
    EXPECT_DOUBLE_EQ(debt.InterestPaid(), 58.98);
    EXPECT_DOUBLE_EQ(debt.GetInterestThroughDate(D(2026, 3, 31)), 10);
    EXPECT_DOUBLE_EQ(debt.GetInterestThroughMonth(2), 10);
}

TEST_F(DebtScheduleTest, ThePublishedMortgagePaymentPaysOffInThirtyYears)
{
    // 200,000 at 6 % for 30 years: 0.005 x 200,000 / (1 - 1.005^-360) = 1,199.10,
    // the payment lenders disclose; paid monthly it clears the loan in 360 months
    // (the cent the payment is rounded down leaves 1.05 for a last one).
    TDebtAccount mortgage(true, datOther, 200000, 6, 1199.10);
    EXPECT_DOUBLE_EQ(mortgage.Months().Items(1).InterestPaid, 1000);
    EXPECT_NEAR(mortgage.NumPayments(), 360, 0.001);
    EXPECT_EQ(mortgage.Months().Count(), 362);
    EXPECT_NEAR(mortgage.Months().Items(361).Payment, 1.05, 0.015);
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
        // 10,000 at 6 % earns 50.00 in its first month; 51 a month would take about 700 payments.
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
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 3, 31)), 910);
    // April: 910 x 1.01 = 919.10, less 100 = 819.10. On April 15, the straight
    // line 910 - 15 x (910 - 819.10) / 30 = 864.55.
    EXPECT_DOUBLE_EQ(debt.Months().Items(2).Balance, 819.10);
    EXPECT_DOUBLE_EQ(debt.BalanceByDate(D(2026, 4, 15)), 864.55);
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

    // 10,000 at 6 % over 5 years, monthly: the rate is an annual percentage
    // rate, r = 0.5 % a month, 0.005 x 10,000 / (1 - 1.005^-60) = 193.33, the
    // published amortization payment.
    TTSALoan loan(D(2026, 3, 31), 5, 12, 10000, 6);
    EXPECT_DOUBLE_EQ(loan.Payment(), 193.33);
    EXPECT_EQ(loan.Payments().Count(), 61);
    EXPECT_DOUBLE_EQ(loan.Payments().Items(1).Interest, 50);
    EXPECT_DOUBLE_EQ(loan.Payments().Items(1).Balance, 9856.67);
    EXPECT_NEAR(loan.Payments().Items(60).Payment, 193.33, 0.5);
    EXPECT_DOUBLE_EQ(loan.TotalPayments(), 59 * 193.33 + loan.Payments().Items(60).Payment);
    // Between repayments the balance grows by the day at the month's rate.
    const double april = loan.Payments().Items(1).Balance;
    const double daily = std::pow(1.005, 12.0 / 365);
    EXPECT_DOUBLE_EQ(loan.BalanceByDate(D(2026, 5, 15)), std::round(april * std::pow(daily, 15) * 100) / 100);
    EXPECT_DOUBLE_EQ(loan.BalanceByDate(D(2026, 4, 10)), std::round(10000 * std::pow(daily, 10) * 100) / 100);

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
