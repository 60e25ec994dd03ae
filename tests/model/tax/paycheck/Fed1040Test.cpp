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
    TFedSchedA& a = Calcs->ScheduleA();
    EXPECT_EQ(a.GetTotalDeductions(QStringLiteral("S"), Money("12000"), Money("52000")), Money("16100"));
    a.SetMortgage(Money("9000"));
    EXPECT_EQ(a.GetTotalDeductions(QStringLiteral("Q"), Money("0"), Money("52000")), Money("9000")); // no standard
    // State income and real-estate taxes count together up to the 2026 cap of
    // 40,400, which loses 30 % of the income above 505,000 down to 10,000;
    // married filing separately has half of each and loses 15 %.
    struct TCase
    {
        const char* Status;
        const char* StateTaxes;
        const char* RealEstate;
        const char* MAGI;
        const char* Total; // with 9,000 of mortgage interest
    };
    const TCase cases[] = {
        {"S", "12000", "0", "52000", "21000"},
        {"S", "35000", "8000", "100000", "49400"},
        {"M", "35000", "8000", "505000", "49400"},
        {"S", "35000", "8000", "600000", "20900"}, // 40,400 - 28,500
        {"S", "35000", "8000", "800000", "19000"}, // the floor
        {"E", "35000", "0", "200000", "29200"},
        {"E", "35000", "0", "300000", "22075"},    // 20,200 - 15 % of 47,500
        {"E", "35000", "0", "400000", "16100"},    // floor 5,000: the standard deduction wins
    };
    for (const TCase& c : cases) {
        a.SetRealEstateTaxes(Money(c.RealEstate));
        EXPECT_EQ(a.GetTotalDeductions(QString::fromLatin1(c.Status), Money(c.StateTaxes), Money(c.MAGI)),
                  Money(c.Total))
            << c.Status << " " << c.MAGI;
    }
    a.SetRealEstateTaxes(Money("0"));
    a.SetMortgage(Money("0"));

    // A return measures the cap by its own income: 520,000 of wages leave a cap
    // of 40,400 - 30 % of 15,000.
    Client().SetIncome(Money("20000"));
    a.SetRealEstateTaxes(Money("20000"));
    Calcs->Invalidate();
    EXPECT_EQ(Current().AdjustedGrossIncome(), Money("520000"));
    EXPECT_EQ(Current().SchedAStateTaxes(), Money("20800"));
    EXPECT_EQ(Current().SchedATotal(), Money("35900"));
    a.SetRealEstateTaxes(Money("0"));
    Client().SetIncome(Money("2000"));
    Calcs->Invalidate();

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
    // Single, 52,000 of wages: above the 2023 limits (36,500), but under the 2026
    // 10 % limit of 40,250 once 15,000 of IRA contributions come off.
    Calcs->AdjIncome().SetIRA(Money("15000"));
    EXPECT_EQ(Current().QualifiedPlanSavingsCredit(), Money("200")); // 10 % of 2,000
    Calcs->AdjIncome().SetIRA(Money("0"));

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

// Credits that cannot exceed the tax are limited by the income tax alone:
// self-employment tax is another chapter's tax, which no nonrefundable credit
// reduces (26 U.S.C. 26(a) limits them to the chapter 1 tax; 26 U.S.C. 1401
// imposes the self-employment tax in chapter 2). Single, 13,000 of wages and
// 10,000 of business income, 2,000 into an IRA: AGI 21,000, under the 2026
// 50 % limit (24,250), so a savings credit of 1,000; taxable 21,000 - 16,100
// = 4,900 at 10 %, an income tax of 490, beside 1,412.96 of self-employment tax.
TEST_F(Fed1040Test, CreditsReduceTheIncomeTaxButNotTheSelfEmploymentTax)
{
    Client().SetIncome(Money("500"));
    Calcs->AddIncome().SetBusiness(Money("10000"));
    Calcs->AdjIncome().SetIRA(Money("2000"));
    Calcs->Invalidate();
    EXPECT_EQ(Current().QualifiedPlanSavingsCredit(), Money("1000"));
    EXPECT_EQ(Current().SelfEmploymentTax(), Money("1412.96"));
    EXPECT_EQ(Current().TaxDue(), Money("490") + Money("1412.96"));
    EXPECT_EQ(Current().TaxCreditCalc(), Money("490"));
    EXPECT_EQ(Current().Refund(), Current().TaxWithheld() - Money("1412.96"));
    // Credits without the limit still come off in full.
    Calcs->SetTaxCreditUnLimited(Money("300"));
    EXPECT_EQ(Current().TaxCreditCalc(), Money("790"));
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

// Summer pay figured after Social Security and Medicare makes each check's
// taxable pay follow its payroll taxes, so the totals show which wages of the
// year stood before each check. 10,000 a check, doubled from check 14: the
// wages before check 14 are 130,000, not 13 x 20,000, so checks 14 to 16 still
// pay Social Security (the 2026 base is 184,500) and check 17 only part of the
// additional Medicare tax.
TEST_F(Fed1040Test, PayrollTaxesCountTheWagesPaidBeforeEachCheck)
{
    TSummerPay& summer = ER.SummerPay();
    summer.SetActive(true);
    summer.SetSubtractValue(10);
    summer.SetCalcAfterFICAMedicare(true);
    summer.SetNumberOfChecks(0);
    Client().SetSummerPayMethod(spmERValues);
    Client().SetIncome(Money("10000"));
    ER.SetRaisePercent(100);
    ER.SetRaiseCheckNo(14);
    Calcs->Invalidate();
    // Taxable pay of a check = pay - 10 % of (pay - Social Security - Medicare):
    // 13 x 9,076.50; 18,153.00 twice; 18,118.90 (899 of Social Security);
    // 18,038.00 (380 of Medicare); 9 x 18,047.00.
    EXPECT_EQ(Current().ClientIncome(), Money("352880.40"));
    EXPECT_EQ(Current().ClientIncomeLog().Items(15).Value(), Money("18118.90"));
    EXPECT_EQ(Client().FICAYTDWages(), std::nullopt); // put back after the run

    // From the recorded year to date: 130,000 of wages in 13 checks, then 20,000
    // a check (a raise on the first counted check does not apply, so the pay is set).
    ER.SetRaiseCheckNo(0);
    Client().SetIncome(Money("20000"));
    Calcs->SetUseYTD(true);
    TPaycheckYTDValues& ytd = Calcs->ClientYTDValues();
    ytd.SetCheckNo(13);
    ytd.SetIncome(Money("130000"));
    Calcs->Invalidate();
    EXPECT_EQ(Current().ClientIncome(), Money("130000") + Money("234885.90"));
    // Section 125 amounts of the year to date are not Social Security wages.
    ytd.SetSec125(Money("20000"));
    ytd.SetIncome(Money("150000"));
    Calcs->Invalidate();
    EXPECT_EQ(Current().ClientIncome(), Money("130000") + Money("234885.90"));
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
