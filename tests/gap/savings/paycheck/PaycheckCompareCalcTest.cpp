// The comparison's figures by hand-worked cases: the monthly conversion,
// the retirement gross income from the income need, the retirement paycheck
// without FICA, the take-home solver, and which rows show.

#include "PaycheckCompareFixture.h"

#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/DCPlan.h"

#include <gtest/gtest-spi.h>
#include "model/needs/RetireIncomePercentModel.h"
#include "model/tax/employer/PaycheckItems.h"

namespace {

class PaycheckCompareCalcTest : public PaycheckCompareFixture
{
protected:
    TRetireIncomeModels& Models() { return Calcs.RetireValues().IncomeModels(); }
};

} // namespace

TEST_F(PaycheckCompareCalcTest, MonthlyAmountIsPerPeriodTimesPeriodsOverTwelveToTheCent)
{
    struct Case { int Periods; const char* Amount; const char* Monthly; };
    const Case cases[] = {
        {12, "1234.57", "1234.57"},  // unchanged
        {26, "1000.00", "2166.67"},  // 26,000 / 12 = 2,166.666...
        {24, "100.00", "200.00"},
        {52, "1.01", "4.38"},        // 52.52 / 12 = 4.3766...
        {26, "2000.00", "4333.33"},
        {26, "1000.05", "2166.78"},  // 2,166.775, to the even cent
    };
    for (const Case& c : cases) {
        Currency amount, monthly;
        Currency::TryParse(QString::fromLatin1(c.Amount), amount);
        Currency::TryParse(QString::fromLatin1(c.Monthly), monthly);
        EXPECT_EQ(TRetirePaycheckCompareCalc::MonthlyAmount(c.Periods, amount), monthly) << c.Periods << " " << c.Amount;
    }
}

TEST_F(PaycheckCompareCalcTest, TheMonthlyColumnConvertsEachPositiveValueOfA26PeriodPaycheck)
{
    AddEmployer(1, 26);
    AddEmployer(2, 12);
    SetPerson(0, 2000, 26);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    Select(PaycheckClient, 1);
    Select(PaycheckRetire, 2);
    Calc.Inputs.Columns[PaycheckClient].Contrib.PreTax1Percent = 5;
    Calc.UpdatePaychecks();
    ASSERT_TRUE(Calc.GetShowMonthlyColumn());
    TPaycheck& p = Calc.Paycheck(PaycheckClient);
    EXPECT_EQ(p.TSADollarCalc(), Currency(100));
    EXPECT_EQ(Calc.MonthlyValue(pitIncome), Currency(4333.33));
    EXPECT_EQ(Calc.MonthlyValue(pitPreTax1Dollar), Currency(216.67));
    EXPECT_EQ(Calc.MonthlyValue(pitNetPay), TRetirePaycheckCompareCalc::MonthlyAmount(26, p.NetPay()));
    EXPECT_EQ(Calc.MonthlyValue(pitFICA), TRetirePaycheckCompareCalc::MonthlyAmount(26, p.FICACalc()));
    // The percent line is the monthly contribution over the monthly gross.
    EXPECT_NEAR(Calc.MonthlyPercent(pitPreTax1Percent), 216.67 / 4333.33 * 100, 1e-9);

    // Twelve periods and no spouse: the column goes.
    SetPerson(0, 2000, 12);
    EXPECT_FALSE(Calc.GetShowMonthlyColumn());
    // A spouse always brings it back.
    Calcs.SetHasSpouse(true);
    SetPerson(1, 3000, 12);
    EXPECT_TRUE(Calc.GetShowMonthlyColumn());
    // The monthly column needs the spouse's employer file too.
    EXPECT_EQ(Calc.CellText(pitIncome, rpctMonthly), QStringLiteral("N/A"));
}

TEST_F(PaycheckCompareCalcTest, TheEmployerFilesPayPeriodsConvertTheMonthlyValues)
{
    // A FEGLI premium is per analysis paycheck (26); the file pays 24 times.
    AddEmployer(1, 24);
    SetPerson(0, 2600, 26);
    Setup.UseERFilePayPerYear = true;
    Select(PaycheckClient, 1);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    EXPECT_EQ(Calc.PersonPayPerYear(PaycheckClient), 24);
    Calc.UpdatePaychecks();
    EXPECT_EQ(Calc.Paycheck(PaycheckClient).ActualPayPerYear(), 24);
    EXPECT_EQ(Calc.MonthlyValue(pitIncome), Currency(5200));
}

TEST_F(PaycheckCompareCalcTest, TheRetirementGrossIncomeFollowsTheIncomeNeed)
{
    SetPerson(0, 5000, 12);
    SetPerson(1, 3000, 12);
    Calcs.SetHasSpouse(true);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    Models().SetIncomeMethod(ritnmPercent);
    Models().PercentModel().SetBothRetired(80);
    Models().PercentModel().SetFirstRetired(70);
    // 80 % of 5,000 + 3,000.
    EXPECT_EQ(Calc.DefaultRetireGrossIncome(), Currency(6400));
    // Without the spouse the first-retired percent of the client's pay.
    Calcs.SetHasSpouse(false);
    EXPECT_EQ(Calc.DefaultRetireGrossIncome(), Currency(3500));
    // A bi-weekly client converts first: 2,000 × 26 / 12 × 70 %.
    SetPerson(0, 2000, 26);
    EXPECT_EQ(Calc.DefaultRetireGrossIncome(), CentsHalfEven(static_cast<long double>(4333.33) * 70 / 100));

    // 70 % of 1,463.85 is 1,024.695: to the even cent.
    SetPerson(0, 1463.85, 12);
    EXPECT_EQ(Calc.DefaultRetireGrossIncome(), Currency(1024.70));

    Models().SetIncomeMethod(ritnmDollar);
    Models().DollarModel().SetClientIncome(Currency(4100));
    EXPECT_EQ(Calc.DefaultRetireGrossIncome(), Currency(4100));
}

TEST_F(PaycheckCompareCalcTest, TheRetirementPaycheckHasNoFICAAndItsMedicareIsThePremiumTotal)
{
    TEmployer& client = AddEmployer(1, 12);
    TEmployer& retire = AddEmployer(2, 26);
    (void)client;
    const bool useDefault = retire.UseDefaultFICAMedicareRates();
    Setup.RetireGrossIncomeEditable = true;
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    Select(PaycheckClient, 1);
    Select(PaycheckRetire, 2);
    Calc.Inputs.Columns[PaycheckRetire].Income = 4000;
    Calc.Inputs.Columns[PaycheckRetire].FedPercent = 10;
    Calc.Inputs.Columns[PaycheckRetire].StatePercent = 5;
    Calc.OnGetMedicareTotal = [] { return Currency(202.90); };
    Calc.UpdatePaychecks();
    TPaycheck& p = Calc.Paycheck(PaycheckRetire);
    EXPECT_EQ(p.ActualPayPerYear(), 12);
    EXPECT_EQ(p.FICACalc(), Currency());
    EXPECT_EQ(p.MedicareCalc(), Currency(202.90));
    EXPECT_EQ(p.FedTaxCalc(), Currency(400));
    EXPECT_EQ(p.StateTaxCalc(), Currency(200));
    EXPECT_EQ(p.NetPay(), Currency(4000 - 400 - 200 - 202.90));
    EXPECT_EQ(Calc.CellText(pitFICA, rpctRetire), QStringLiteral("N/A"));
    // The employer file itself keeps its rates.
    EXPECT_EQ(retire.FICARate(), 6.2);
    EXPECT_EQ(retire.MedicareRate(), 1.45);
    EXPECT_EQ(retire.UseDefaultFICAMedicareRates(), useDefault);
    EXPECT_NE(p.Employer(), &retire);
}

TEST_F(PaycheckCompareCalcTest, ATakeHomeTargetReachedReplacesTheGrossAndOneOutOfReachIsTold)
{
    AddEmployer(1, 12);
    AddEmployer(2, 12);
    Setup.RetireGrossIncomeEditable = true;
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    Select(PaycheckClient, 1);
    Select(PaycheckRetire, 2);
    Calc.Inputs.Columns[PaycheckRetire].Income = 4000;
    Calc.Inputs.Columns[PaycheckRetire].FedPercent = 10;
    QStringList told;
    Calc.OnSolveFailed = [&told](const QString& aText) { told << aText; };
    ASSERT_TRUE(Calc.SolveRetireGrossIncome(4500));
    EXPECT_NEAR(Calc.Paycheck(PaycheckRetire).NetPay().ToDouble(), 4500, 0.02);
    // 4,500 after 10 %: 5,000 gross.
    EXPECT_NEAR(Calc.Inputs.Columns[PaycheckRetire].Income, 5000, 0.03);
    EXPECT_TRUE(told.isEmpty());

    // From no income the solver has nothing to scale: the gross stays and the user hears of it.
    Calc.Inputs.Columns[PaycheckRetire].Income = 0;
    EXPECT_FALSE(Calc.SolveRetireGrossIncome(1000));
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].Income, 0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("1,000.00"))) << told.front().toStdString();
}

TEST_F(PaycheckCompareCalcTest, APersonWhoIsNoFederalEmployeePaysNoFEGLI)
{
    AddEmployer(1, 12);
    Select(PaycheckClient, 1);
    int asked = 0;
    Calc.OnRequestFEGLICosts = [&asked](TClientSpouse, Currency& aCurrent, Currency& aRetire) {
        ++asked;
        aCurrent = Currency(50);
        aRetire = Currency(60);
    };
    Calc.UpdatePaychecks();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Calc.Paycheck(PaycheckClient).FEGLIDollar(), Currency());
    EXPECT_FALSE(Calc.GetRowVisible(pitFEGLI));
}

TEST_F(PaycheckCompareCalcTest, RowsShowByTheirRules)
{
    TEmployer& er = AddEmployer(1, 12);
    Select(PaycheckClient, 1);
    struct Case
    {
        const char* Name;
        std::function<void()> Set;
        TRetirePaycheckRowType Row;
        bool Shown;
    };
    const Case cases[] = {
        {"income always", [] {}, pitIncome, true},
        {"non-taxable never", [] {}, pitTaxFreeIncome, false},
        {"section 125 shown", [] {}, pitSection125, true},
        {"section 125 hidden", [&] { er.HiddenFields().SetHideSec125(true); }, pitSection125, false},
        {"457 hidden", [&] { er.HiddenFields().SetHide457(true); }, pitPreTax2Dollar, false},
        {"federal collapsed", [] {}, pitFedWithTax, false},
        {"federal expanded", [&] { Calc.Sections.Taxes = true; }, pitFedWithTax, true},
        {"federal printing", [&] { Calc.Sections.Printing = true; }, pitFedWithTax, true},
        {"FICA printing", [&] { Calc.Sections.Printing = true; }, pitFICA, true},
        {"FICA hidden", [&] { Calc.Sections.Printing = true; er.HiddenFields().SetHideFICA(true); }, pitFICA, false},
        {"pre-2020 not allowed", [&] { Calc.Sections.Taxes = Calc.Sections.Federal = true; }, pitFedPre2020W4Option, false},
        {"pre-2020 allowed", [&] { Calc.Sections.Taxes = Calc.Sections.Federal = true; Setup.AllowPre2020W4 = true; },
         pitFedPre2020W4Option, true},
        {"allowances need the switch", [&] { Calc.Sections.Taxes = Calc.Sections.Federal = true; Setup.AllowPre2020W4 = true; },
         pitFedAllow, false},
        {"allowances with the switch",
         [&] {
             Calc.Sections.Taxes = Calc.Sections.Federal = true;
             Setup.AllowPre2020W4 = true;
             Calc.Inputs.Columns[0].FedUsePre2020 = true;
         },
         pitFedAllow, true},
        {"other pre-tax off", [] {}, pitOtherPreTax, false},
        {"other pre-tax on", [&] { Setup.ShowOtherPreTaxDeduct = true; }, pitOtherPreTax, true},
        {"change in pay, contributions", [] {}, pitChangeInPay, true},
        {"change in pay, retirement", [&] { Calc.Inputs.CompareType = rpctPreAndRetireChecks; }, pitChangeInPay, false},
        {"after-tax hidden", [&] { er.HiddenFields().SetHideAfterTax(true); }, pitAfterTax, false},
        {"after-tax in retirement",
         [&] {
             er.HiddenFields().SetHideAfterTax(true);
             Calc.Inputs.CompareType = rpctPreAndRetireChecks;
             Setup.ShowAfterTaxDeductForRetire = true;
         },
         pitAfterTax, true},
        {"local taxes without one", [&] { Calc.Sections.Printing = true; }, pitLocalTaxes, false},
        {"local taxes with one",
         [&] {
             Calc.Sections.Printing = true;
             er.LocalTaxes().Add().SetTaxMethod(ltmPercentOfGross);
         },
         pitLocalTaxes, true},
    };
    for (const Case& c : cases) {
        er.HiddenFields().SetHideSec125(false);
        er.HiddenFields().SetHide457(false);
        er.HiddenFields().SetHideFICA(false);
        er.HiddenFields().SetHideAfterTax(false);
        er.LocalTaxes().Clear();
        Calc.Sections = {};
        Calc.Inputs.CompareType = rpctContrib;
        Calc.Inputs.Columns[0].FedUsePre2020 = false;
        Setup.AllowPre2020W4 = Setup.ShowOtherPreTaxDeduct = Setup.ShowAfterTaxDeductForRetire = false;
        c.Set();
        EXPECT_EQ(Calc.GetRowVisible(c.Row), c.Shown) << c.Name;
    }
}

TEST_F(PaycheckCompareCalcTest, ContributionCaptionsShareTheFundNameOrFallBack)
{
    TEmployer& a = AddEmployer(1, 12);
    TEmployer& b = AddEmployer(2, 12);
    Select(PaycheckClient, 1);
    Select(PaycheckSpouse, 2);
    Calcs.SetHasSpouse(true);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    ASSERT_FALSE(a.TSA().FundName().isEmpty());
    b.TSA().SetFundTypeID(2);
    if (b.TSA().FundName().compare(a.TSA().FundName(), Qt::CaseInsensitive) != 0) {
        EXPECT_EQ(Calc.ContributionCaption(0, false), QStringLiteral("Pre-Tax Contrib."));
        EXPECT_EQ(Calc.ContributionCaption(0, true), QStringLiteral("Roth Contrib."));
        EXPECT_EQ(Calc.ContributionCaption(1, false), a.Four57().FundName().compare(b.Four57().FundName(), Qt::CaseInsensitive) == 0
                                                          ? a.Four57().FundName()
                                                          : QStringLiteral("Pre-Tax Contrib.#2"));
    }
    b.TSA().SetFundTypeID(4);
    EXPECT_EQ(Calc.ContributionCaption(0, false), a.TSA().FundName());
    EXPECT_EQ(Calc.ContributionCaption(0, true), a.TSA().FundName() + QStringLiteral(" Roth"));
}

// A person's paychecks are the person's: the catch-ups and the age rules of
// the plans follow that person's age at the end of 2026 (today 15 December
// 2026). Published limits for 2026 (IRS, "401(k) limit increases to 24,500
// for 2026", IRS Notice 2025-67): elective deferrals 24,500, the age-50
// catch-up 8,000, the age 60-63 catch-up 11,250. Over 12 checks, cut to the
// cent: 24,500 / 12 = 2,041.66; 32,500 / 12 = 2,708.33; 35,750 / 12 = 2,979.16.
// The pension plan stand-in takes 5 % of pay under 50 and 8 % from 50: of
// 60,000 a year, 250.00 or 400.00 a check.
TEST_F(PaycheckCompareCalcTest, APersonsPaychecksTakeTheDateOfBirthForCatchUpsAndAgeRules)
{
    struct Case
    {
        const char* Name;
        TDateTime ClientDOB, SpouseDOB;
        bool Over50, Age60To63;
        const char* MaxPerCheck;
        const char* Pension;
    };
    const Case cases[] = {
        {"36", DateTime::EncodeDate(1990, 6, 1), DateTime::EncodeDate(1960, 6, 1), false, false, "2041.66", "250"},
        {"50", DateTime::EncodeDate(1976, 6, 1), DateTime::EncodeDate(1990, 6, 1), true, false, "2708.33", "400"},
        {"62", DateTime::EncodeDate(1964, 6, 1), DateTime::EncodeDate(1990, 6, 1), true, true, "2979.16", "400"},
        // No date: the fallback day, 1 January 1980, makes 46.
        {"no date", 0, DateTime::EncodeDate(1990, 6, 1), false, false, "2041.66", "250"},
    };
    const auto money = [](const char* aText) {
        Currency c;
        Currency::TryParse(QString::fromLatin1(aText), c);
        return c;
    };
    TEmployer& er = AddEmployer(1, 12);
    er.SetPensionContribMethod(cmPensionPlan);
    Calcs.SetHasSpouse(true);
    SetPerson(1, 5000, 12);
    Setup.ShowSpousePayForContribCompare = true;
    Calc.Inputs.CompareType = rpctContrib;
    Select(PaycheckClient, 1);
    Select(PaycheckSpouse, 1);
    for (int person : {PaycheckClient, PaycheckSpouse})
        Calc.Paycheck(person).OnGetPensionPlan = [](const TPaycheck::TPensionEEQuery& aQuery, Currency& aAnnual) {
            const double rate = CalculateAge(aQuery.DOB, aQuery.Today) >= 50 ? 8 : 5;
            aAnnual = CentsHalfEven(aQuery.AnnualPay.ToExtended() * rate / 100);
            return true;
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Calcs.Persons(PaycheckClient).SetDOB(c.ClientDOB);
        Calcs.Persons(PaycheckSpouse).SetDOB(c.SpouseDOB);
        Calc.UpdatePaychecks();
        for (TPaycheck* p : {&Calc.Paycheck(PaycheckClient), &Calc.PropPaycheck(PaycheckClient)}) {
            EXPECT_EQ(p->EndOfYearOver50(), c.Over50);
            EXPECT_EQ(p->EndOfYearAge60To63(), c.Age60To63);
            EXPECT_EQ(p->GetMACDollars(eptTSA, Currency(), false, true, 0).ToString(), money(c.MaxPerCheck).ToString());
        }
        TPaycheck& client = Calc.Paycheck(PaycheckClient);
        client.THP();
        EXPECT_EQ(client.PensionDollarCalc().ToString(), money(c.Pension).ToString());
        // The spouse's checks follow the spouse's own date.
        TPaycheck& spouse = Calc.Paycheck(PaycheckSpouse);
        spouse.THP();
        const bool spouseOver50 = CalculateAge(c.SpouseDOB, DateTime::EncodeDate(2026, 12, 31)) >= 50;
        EXPECT_EQ(spouse.EndOfYearOver50(), spouseOver50);
        EXPECT_EQ(spouse.PensionDollarCalc().ToString(), money(spouseOver50 ? "400" : "250").ToString());
    }
}

// A person's paychecks count the person's own service: a plan whose employer
// contribution goes by years of service pays by the person's date of
// employment (today 15 December 2026). The plan: 2 % of pay through 5 years
// of service, 4 % past them; of 5,000 a check, 100.00 or 200.00.
TEST_F(PaycheckCompareCalcTest, APersonsPaychecksCountServiceFromTheDateOfEmployment)
{
    TEmployer& er = AddEmployer(1, 12);
    er.TSA().SetOnGetCustomPlan([](void*, int aPlanID, std::unique_ptr<TERCustomPlan>& aPlan) {
        if (aPlanID != 7)
            return;
        auto plan = std::make_unique<TDCPlan>();
        plan->SetFundClass(RetireFundTypeClasses().GetByID(4));
        plan->ERContrib->TierMethod = etmYOS;
        plan->ERContrib->AddYOSTier(5, 2);
        plan->ERContrib->AddYOSTier(100, 4);
        aPlan = std::make_unique<TDCPlanERCustomPlan>(std::move(plan));
    });
    er.TSA().SetFundTypeID(TCustomFund::Class()->ID());
    er.TSA().SetCustomPlanID(7);
    ASSERT_NE(er.TSA().DCPlan(), nullptr);
    ASSERT_TRUE(er.TSA().RequiresDOEDOB());
    Calcs.SetHasSpouse(true);
    SetPerson(1, 5000, 12);
    Setup.ShowSpousePayForContribCompare = true;
    Calc.Inputs.CompareType = rpctContrib;
    Select(PaycheckClient, 1);
    Select(PaycheckSpouse, 1);
    struct Case
    {
        const char* Name;
        TDateTime ClientDOE, SpouseDOE;
        const char* Client;
        const char* Spouse;
    };
    const Case cases[] = {
        {"hired in 2000, 26 years", DateTime::EncodeDate(2000, 3, 1), DateTime::EncodeDate(2024, 6, 1), "200", "100"},
        {"hired in 2024, 2 years", DateTime::EncodeDate(2024, 6, 1), DateTime::EncodeDate(2000, 3, 1), "100", "200"},
    };
    const auto money = [](const char* aText) {
        Currency c;
        Currency::TryParse(QString::fromLatin1(aText), c);
        return c.ToString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Calcs.Persons(PaycheckClient).SetDOE(c.ClientDOE);
        Calcs.Persons(PaycheckSpouse).SetDOE(c.SpouseDOE);
        Calc.UpdatePaychecks();
        EXPECT_EQ(Calc.Paycheck(PaycheckClient).EmployerTSACalc().ToString(), money(c.Client));
        EXPECT_EQ(Calc.PropPaycheck(PaycheckClient).EmployerTSACalc().ToString(), money(c.Client));
        EXPECT_EQ(Calc.Paycheck(PaycheckSpouse).EmployerTSACalc().ToString(), money(c.Spouse));
        EXPECT_EQ(Calc.PropPaycheck(PaycheckSpouse).EmployerTSACalc().ToString(), money(c.Spouse));
    }
}

namespace {

// A failing comparison of amounts names the amounts, not the bytes that hold them.
TEST(GapTestPrintersTest, AFailedAmountComparisonShowsTheAmounts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Currency(1234.56), Currency(7)), "Which is: 1234.56");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Currency(1234.56), Currency(-0.5)), "Which is: -0.5");
}

} // namespace
