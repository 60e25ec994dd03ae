#include "model/tax/paycheck/Fed1040.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Paycheck.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The client's paychecks: 2,000 every two weeks at a 10 % flat federal
// withholding, on the 2026 1040 tables; the spouse's likewise, not included
// until a test includes them.
class Fed1040Test : public ::testing::Test
{
protected:
    Fed1040Test() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        RegisterTaxLibrary();
        ER.EditorMode = eemAdvanced;
        ER.SetFICARate(6.2);
        ER.SetMedicareRate(1.45);
        ER.SetPayPerYear(26);
        ER.SetWithholdingTable(wtBiWeekly);
        ER.TSA().SetFundTypeID(4);
        ER.TSA().SetPreTaxContribMethod(ecmPercent);
        ER.SetPensionContribMethod(cmNone);
        TPaycheckCalcs checks{};
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < PaycheckIllustrationTypeCount; ++k) {
                TPaycheck& c = Checks[p][k];
                c.SetEmployer(&ER);
                c.SetIncome(Money("2000"));
                c.SetFedUsePercent(true);
                c.SetFedPercent(10);
                c.SetStateUsePercent(true);
                c.SetStatePercent(4);
                checks[p][k] = &c;
            }
        Calcs = std::make_unique<TFed1040Calcs>(checks);
        Calcs->SetFedStatusAbbr(QStringLiteral("S"));
    }

    TPaycheck& Client() { return Checks[0][pitCurrent]; }
    TFed1040Return& Current() { return Calcs->Current(); }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck Checks[2][PaycheckIllustrationTypeCount];
    std::unique_ptr<TFed1040Calcs> Calcs;
};

TEST_F(Fed1040Test, YearOfChecksTaxedOnThe2026Table)
{
    TFed1040Return& r = Current();
    EXPECT_EQ(r.ClientIncome(), Money("52000"));
    EXPECT_EQ(r.ClientIncomeLog().Count(), 26);
    EXPECT_EQ(r.ClientIncomeLog().Items(25).Descrip(), QStringLiteral("Check #26"));
    EXPECT_EQ(r.TaxWithheld(), Money("5200"));
    EXPECT_EQ(r.SchedAStateTaxes(), Money("2080"));
    EXPECT_EQ(r.SchedATotal(), Money("16100")); // the standard deduction beats 2,080 of state taxes
    EXPECT_EQ(r.NetTaxable(), Money("35900"));
    EXPECT_EQ(r.TaxYear(), 2026);
    EXPECT_EQ(r.TaxDue(), Money("4060")); // 1,240 + 12 % of 23,500
    EXPECT_EQ(r.Refund(), Money("1140"));
    EXPECT_DOUBLE_EQ(r.MarginalTaxBracket(), 12);
    EXPECT_EQ(Client().CheckNo(), 0); // put back after the run
    EXPECT_EQ(Calcs->FedStatusName(), QStringLiteral("Single"));
    Calcs->SetFedStatusAbbr(QStringLiteral("Z"));
    EXPECT_EQ(Calcs->FedStatusName(), QStringLiteral("Unassigned"));
}

TEST_F(Fed1040Test, YearToDateAndAnnualValues)
{
    Calcs->SetUseYTD(true);
    TPaycheckYTDValues& ytd = Calcs->ClientYTDValues();
    ytd.SetCheckNo(26);
    ytd.SetIncome(Money("50000"));
    ytd.SetTSA(Money("1000"));
    ytd.SetFederalTaxes(Money("4000"));
    Calcs->ClientAnnual().SetInclude(true);
    Calcs->ClientAnnual().SetIncome(Money("3000"));
    Calcs->ClientAnnual().SetFederalTaxes(Money("300"));
    // Every check of the year is paid: only the year-to-date and annual figures count.
    EXPECT_EQ(Current().ClientIncome(), Money("52000"));
    EXPECT_EQ(Current().ClientIncomeLog().Count(), 2);
    EXPECT_EQ(Current().TaxWithheld(), Money("4300"));
    // The whole-year variant ignores the year to date.
    EXPECT_EQ(Calcs->WholeYear().ClientIncome(), Money("55000"));
    // Halfway: 13 checks still to come.
    ytd.SetCheckNo(13);
    EXPECT_EQ(Current().ClientIncome(), Money("49000") + Money("3000") + Money("26000"));
}

TEST_F(Fed1040Test, DeductionsCreditsAndNegativeTaxableIncome)
{
    // State taxes over the cap count only up to 10,000 once itemising wins.
    TFedSchedA& a = Calcs->ScheduleA();
    EXPECT_EQ(a.GetTotalDeductions(QStringLiteral("S"), Money("12000")), Money("16100"));
    a.SetMortgage(Money("9000"));
    EXPECT_EQ(a.GetTotalDeductions(QStringLiteral("S"), Money("12000")), Money("19000"));
    EXPECT_EQ(a.GetTotalDeductions(QStringLiteral("Q"), Money("0")), Money("9000")); // unknown status: no standard
    a.SetMortgage(Money("0"));

    // A large adjustment leaves a negative taxable income, taxed as 0.
    Calcs->AdjIncome().SetAlimony(Money("60000"));
    EXPECT_LT(Current().NetTaxable(), Money("0"));
    EXPECT_EQ(Current().TaxDue(), Money("0"));
    Calcs->AdjIncome().SetAlimony(Money("0"));

    // Credits beyond the tax are not paid out.
    Calcs->SetTaxCreditUnLimited(Money("9000"));
    EXPECT_EQ(Current().Refund(), Current().TaxWithheld());
}

TEST_F(Fed1040Test, SavingsCreditPerSpouseAtTheTaxYearsLimits)
{
    Calcs->SetFedStatusAbbr(QStringLiteral("M"));
    Calcs->SetIncludeSpousePaycheck(true);
    for (int p = 0; p < 2; ++p)
        Checks[p][pitCurrent].SetIncome(Money("750")); // 19,500 each, 39,000 together
    Calcs->AdjIncome().SetIRA(Money("3000"));
    // The client's 3,000 counts up to 2,000; the spouse has no contributions.
    EXPECT_EQ(Current().QualifiedPlanSavingsCredit(), Money("1000"));
    // The spouse's own contributions count beside the client's.
    Checks[1][pitCurrent].SetTSAPercent(10); // 75 a check, 1,950 a year
    Calcs->Invalidate();
    EXPECT_EQ(Current().SpouseTSA(), Money("1950"));
    // 39,000 - 1,950 of wages plus 3,000 adjustments out: under the 50 % limit.
    EXPECT_EQ(Current().QualifiedPlanSavingsCredit(), Money("1975"));
    // Above the last limit: no credit.
    Calcs->AddIncome().SetInterest(Money("60000"));
    EXPECT_EQ(Current().QualifiedPlanSavingsCredit(), Money("0"));
}

TEST_F(Fed1040Test, SelfEmploymentTaxOnNetEarnings)
{
    Calcs->AddIncome().SetBusiness(Money("10000"));
    // 9,235 of earnings at 15.3 %, all under the 2026 wage base.
    EXPECT_EQ(Current().SelfEmploymentTax(), Money("1412.96"));
    // Wages above the base leave only the Medicare part.
    Client().SetIncome(Money("8000")); // 208,000 a year
    Calcs->Invalidate();
    EXPECT_EQ(Current().SelfEmploymentTax(), Money("267.82"));
}

TEST_F(Fed1040Test, RaiseAppliesOnlyAfterTheFirstCountedCheck)
{
    ER.SetRaisePercent(10);
    ER.SetRaiseCheckNo(14);
    Calcs->Invalidate();
    EXPECT_EQ(Current().ClientIncome(), Money("2000") * 13 + Money("2200") * 13);
    EXPECT_EQ(Client().Income(), Money("2000"));
    // Counting from check 14 (13 paid): the raise is not applied.
    Calcs->SetUseYTD(true);
    Calcs->ClientYTDValues().SetCheckNo(13);
    EXPECT_EQ(Current().ClientIncome(), Money("2000") * 13);
}

TEST_F(Fed1040Test, RefundSolvers)
{
    Client().SetFedUsePercent(false);
    Client().SetFedStatus(QStringLiteral("S"));
    Client().SetChangeInPayLine(pciplTSAPreTax);
    Calcs->Invalidate();
    const Currency start = Current().Refund();

    // A wanted refund above the current one: more withholding per check.
    Current().SetRefund(start + Money("520"));
    EXPECT_FALSE(Current().SolverHitLimit());
    EXPECT_GT(Client().FedAddTx(), Money("0"));
    EXPECT_LE((Current().Refund() - (start + Money("520"))).Abs(), Money("1"));

    // A wanted refund of zero: additional deductions on the 2020 form.
    Current().SetRefund(Money("0"));
    EXPECT_FALSE(Current().SolverHitLimit());
    EXPECT_LE(Current().Refund().Abs(), Money("5"));

    // The refund turned into pay keeps take-home pay and leaves little refund.
    Client().SetFedAddDeduct(Money("0"));
    Client().SetFedAddTx(Money("50"));
    Calcs->Invalidate();
    ASSERT_GT(Current().Refund(), Money("100"));
    const Currency pay = Client().THP();
    Current().FactorRefund(pay);
    EXPECT_EQ(Client().THP(), pay);
    EXPECT_LE(Current().Refund(), Money("60"));
    EXPECT_GE(Current().Refund(), Money("-60"));
}

TEST_F(Fed1040Test, FactorRefundWithNoRefundChangesNothing)
{
    Calcs->SetQuarterlyPayments(Money("0"));
    Client().SetFedPercent(0);
    Calcs->Invalidate();
    ASSERT_LE(Current().Refund(), Money("0"));
    Current().FactorRefund(Client().THP());
    EXPECT_EQ(Client().FedAddDeduct(), Money("0"));
    EXPECT_EQ(Client().FedAllow(), 0);
}

} // namespace
