#include "model/tax/paycheck/Paycheck.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/settings/EmployerSetup.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An employer of the advanced editor with its own rates, a 403(b) with
// percent contributions and a 457, and nothing hidden but what a test hides.
class PaycheckTest : public ::testing::Test
{
protected:
    PaycheckTest() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        RegisterTaxLibrary();
        ER.EditorMode = eemAdvanced;
        ER.SetFICARate(6.2);
        ER.SetMedicareRate(1.45);
        SetPeriods(26, wtBiWeekly);
        ER.TSA().SetFundTypeID(4);
        ER.TSA().SetPreTaxContribMethod(ecmPercent);
        ER.Four57().SetFundTypeID(2);
        ER.SetPensionContribMethod(cmNone);
        P.SetEmployer(&ER);
    }

    void SetPeriods(int aPayPerYear, TWithholdingTable aTable)
    {
        ER.SetPayPerYear(aPayPerYear);
        ER.SetWithholdingTable(aTable);
        P.Invalidate();
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
};

TEST_F(PaycheckTest, WholeCheckFromGrossToNet)
{
    ER.SetPensionContribMethod(cmPercent);
    ER.SetPensionPlanPercent(7);
    ER.SetStateCalcAfterTSA(true);
    ER.SetStateCalcAfterPension(true);
    P.EmployerChanged();
    P.SetIncome(Money("2000"));
    P.SetTSAPercent(5);
    P.SetFedUsePercent(true);
    P.SetFedPercent(10);
    P.SetStateUsePercent(true);
    P.SetStatePercent(5);

    EXPECT_EQ(P.FICACalc(), Money("124"));
    EXPECT_EQ(P.MedicareCalc(), Money("29"));
    EXPECT_EQ(P.TSADollarCalc(), Money("100"));
    EXPECT_EQ(P.PensionDollarCalc(), Money("140"));
    EXPECT_EQ(P.NetTaxableCalc(), Money("1760"));
    EXPECT_EQ(P.FedTaxCalc(), Money("176"));
    EXPECT_EQ(P.StateTaxCalc(), Money("88"));
    EXPECT_EQ(P.TotalTaxCalc(), Money("417"));
    EXPECT_EQ(P.THP(), Money("1343"));
    EXPECT_EQ(P.FederalNotations(), QStringList{QStringLiteral("10% of taxable income")});
    EXPECT_FALSE(P.Dirty());
}

// Federal withholding by the 2026 percentage method for each pay frequency and
// filing status; the expected figures come from the published annual tables
// (line 1g 12,900 joint / 8,600 others subtracted first).
TEST_F(PaycheckTest, EachPayFrequencyAndFilingStatusUnder2026Tables)
{
    struct Case { int Periods; TWithholdingTable Table; const char* Status; const char* Fed; const char* THP; };
    const Case cases[] = {
        {52, wtWeekly, "S", "353.35", "1711.65"},     {52, wtWeekly, "M", "201.15", "1863.85"},
        {52, wtWeekly, "H", "283.81", "1781.19"},     {26, wtBiWeekly, "S", "201.15", "1863.85"},
        {26, wtBiWeekly, "M", "117.31", "1947.69"},   {26, wtBiWeekly, "H", "159.92", "1905.08"},
        {24, wtSemiMonthly, "S", "194.17", "1870.83"}, {24, wtSemiMonthly, "M", "103.33", "1961.67"},
        {24, wtSemiMonthly, "H", "149.50", "1915.50"}, {12, wtMonthly, "S", "103.33", "1961.67"},
        {12, wtMonthly, "M", "0", "2065.00"},          {12, wtMonthly, "H", "36.25", "2028.75"},
    };
    ER.SetStateCalcAfterTSA(true);
    P.SetIncome(Money("2500"));
    P.SetTSAPercent(5);
    P.SetStateUsePercent(true);
    P.SetStatePercent(5);
    for (const auto& c : cases) {
        SetPeriods(c.Periods, c.Table);
        P.SetFedStatus(QString::fromLatin1(c.Status));
        EXPECT_EQ(P.FICACalc(), Money("155")) << c.Periods;
        EXPECT_EQ(P.MedicareCalc(), Money("36.25")) << c.Periods;
        EXPECT_EQ(P.TSADollarCalc(), Money("125")) << c.Periods;
        EXPECT_EQ(P.StateTaxCalc(), Money("118.75")) << c.Periods;
        EXPECT_EQ(P.FedTaxCalc(), Money(c.Fed)) << c.Periods << " " << c.Status;
        EXPECT_EQ(P.THP(), Money(c.THP)) << c.Periods << " " << c.Status;
    }
    // Extra withholding per check, and the 2020 form's additional deductions
    // taken off the check's wages (2,600 a year less at 12 %).
    SetPeriods(26, wtBiWeekly);
    P.SetFedStatus(QStringLiteral("S"));
    P.SetFedAddTx(Money("25"));
    EXPECT_EQ(P.FedTaxCalc(), Money("226.15"));
    P.SetFedAddDeduct(Money("100"));
    EXPECT_EQ(P.FedTaxCalc(), Money("214.15"));
    EXPECT_EQ(P.FedWithDescrip(), QStringLiteral("Multiple Job/Spouse Works: No; Add. Deduct: %1; Add. Tax: %2")
                                      .arg(TrimmedDollar(100), TrimmedDollar(25)));
}

TEST_F(PaycheckTest, FedStatusTakesTheTablesSpellingOrItsDefault)
{
    P.SetFedStatus(QStringLiteral("h"));
    EXPECT_EQ(P.FedStatus(), QStringLiteral("H"));
    P.SetFedStatus(QStringLiteral("Q"));
    EXPECT_EQ(P.FedStatus(), QStringLiteral("M"));
}

TEST_F(PaycheckTest, FICARoundingMedicareDollarsAndTolerances)
{
    P.SetIncome(Money("1000.05"));
    EXPECT_EQ(P.FICACalc(), Money("62")); // 62.0031 to the cent
    P.SetMedicareCalcMethod(pcmcDollar);
    P.SetMedicareDollarValue(Money("25"));
    EXPECT_EQ(P.MedicareCalc(), Money("25"));

    P.SetIncome(Money("1000.055"));
    EXPECT_FALSE(P.Dirty()); // within a cent
    P.SetFICAMethod(fmUseCustomValues);
    P.THP();
    P.SetFICARate(0.00005);
    EXPECT_FALSE(P.Dirty());

    TPaycheck alone;
    alone.SetMedicareCalcMethod(pcmcDollar);
    alone.SetMedicareDollarValue(Money("25"));
    alone.SetIncome(Money("1000"));
    alone.SetTSADollar(Money("50"));
    EXPECT_EQ(alone.FICACalc(), Money("0"));
    EXPECT_EQ(alone.MedicareCalc(), Money("25"));
    EXPECT_EQ(alone.THP(), Money("925")); // gross less TSA and the Medicare dollars
}

TEST_F(PaycheckTest, SocialSecurityStopsAtTheWageBaseAndHighWagesPayAdditionalMedicare)
{
    // 20,000 a check, 26 checks: 520,000 a year. The 2026 base is 184,500.
    P.SetIncome(Money("20000"));
    struct Case { int CheckNo; const char* FICA; const char* Medicare; };
    const Case cases[] = {
        {1, "1240", "290"},        // 20,000 x 6.2 %; 1.45 %
        {9, "1240", "290"},        // 160,000 paid before: still under the base
        {10, "279", "290"},        // 180,000 before: 4,500 left under the base
        {11, "0", "470"},          // base reached; 200,000 before: all 20,000 over the threshold
        {26, "0", "470"},          // 20,000 x (1.45 % + 0.9 %)
    };
    for (const auto& c : cases) {
        P.SetCheckNo(c.CheckNo);
        EXPECT_EQ(P.FICACalc(), Money(c.FICA)) << c.CheckNo;
        EXPECT_EQ(P.MedicareCalc(), Money(c.Medicare)) << c.CheckNo;
    }
    // A typical check is the year's average: 184,500 / 26 under the base and
    // (520,000 - 200,000) / 26 over the threshold.
    P.SetCheckNo(0);
    EXPECT_EQ(P.FICACalc(), Money("439.96"));
    EXPECT_EQ(P.MedicareCalc(), Money("400.77"));
    EXPECT_EQ(P.FICAWagesCalc(), Money("20000"));
}

// Wages paid before the check, when known, replace the estimate from this
// check's pay: a raise or extra pay earlier in the year moves the wage base.
TEST_F(PaycheckTest, KnownYearToDateWagesPlaceTheCheckInTheYear)
{
    P.SetIncome(Money("20000"));
    struct Case { int CheckNo; const char* Prior; const char* FICA; const char* Medicare; };
    const Case cases[] = {
        {10, "100000", "1240", "290"}, // the estimate would be 180,000 before
        {10, "180000", "279", "290"},
        {3, "180000", "279", "290"},   // the estimate would be 40,000 before
        {3, "195000", "0", "425"},     // 15,000 over the threshold: + 0.9 % of 15,000
        {0, "174500", "620", "290"},   // a typical check placed by its wages: no average
        {0, "0", "1240", "290"},
    };
    for (const auto& c : cases) {
        P.SetCheckNo(c.CheckNo);
        P.SetFICAYTDWages(Money(c.Prior));
        EXPECT_EQ(P.FICACalc(), Money(c.FICA)) << c.CheckNo << " " << c.Prior;
        EXPECT_EQ(P.MedicareCalc(), Money(c.Medicare)) << c.CheckNo << " " << c.Prior;
    }
    // Back to the estimate.
    P.SetFICAYTDWages(std::nullopt);
    P.SetCheckNo(10);
    EXPECT_EQ(P.FICACalc(), Money("279"));
}

TEST_F(PaycheckTest, SummerPayHeldBackAtTheFirstPointItsSettingsAllow)
{
    ER.SummerPay().SetActive(true);
    ER.SummerPay().SetSubtractValue(20);
    P.SetSummerPayMethod(spmERValues);
    P.SetIncome(Money("1000"));
    P.SetFedUsePercent(true);
    EXPECT_EQ(P.SummerPayCalc(), Money("200"));
    EXPECT_EQ(P.FICACalc(), Money("49.60")); // on 800
    EXPECT_EQ(P.THP(), Money("738.80"));     // 1,000 - 200 - 49.60 - 11.60

    // Every calculate-after flag set: figured only at the end, on the pay after taxes.
    TSummerPay& s = ER.SummerPay();
    s.SetCalcAfterFICAMedicare(true);
    s.SetCalcAfterPension(true);
    s.SetCalcAfterFedStateTaxes(true);
    s.SetCalcAfterLocalTaxes(true);
    P.Invalidate();
    EXPECT_EQ(P.FICACalc(), Money("62"));
    EXPECT_EQ(P.SummerPayCalc(), Money("184.70")); // 20 % of 1,000 - 62 - 14.50
    // The paycheck's own settings, in dollars.
    P.SetSummerPayMethod(spmCustomValues);
    P.SummerPay().SetMethod(spsmDollar);
    P.SummerPay().SetSubtractValue(150);
    EXPECT_EQ(P.SummerPayCalc(), Money("150"));
    EXPECT_EQ(P.FICACalc(), Money("52.70"));
}

TEST_F(PaycheckTest, PreTaxAndRothLines)
{
    ER.TSA().SetRothContribMethod(ecmPercent);
    P.SetIncome(Money("1000"));
    P.SetFedUsePercent(true);
    P.SetFedPercent(10);

    P.SetTSADollar(Money("1000"));
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 90); // re-derived percent is capped at 90
    P.SetTSAPercent(5.123456);
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 5.1235);
    P.SetTSAPercent(5);
    P.SetRothTSAPercent(10);
    EXPECT_EQ(P.TSADollarCalc(), Money("50"));
    EXPECT_EQ(P.RothTSADollarCalc(), Money("100"));
    EXPECT_EQ(P.NetTaxableCalc(), Money("950")); // Roth is after tax
    EXPECT_EQ(P.THP(), Money("1000") - Money("50") - Money("62") - Money("14.50") - Money("95") - Money("100"));

    // Roth percent capped by the pay left after deductions and taxes.
    P.SetRothTSAPercent(90);
    EXPECT_EQ(P.RothTSADollarCalc(), Money("778.50")); // 1,000 - 50 - 62 - 14.50 - 95
    EXPECT_DOUBLE_EQ(P.RothTSAPercentCalc(), 90);

    // 457 pre-tax in dollars; hidden, its entries are cleared.
    P.SetFour57ContribConfig(pccDollar);
    P.SetFour57Dollar(Money("40"));
    EXPECT_EQ(P.Four57DollarCalc(), Money("40"));
    EXPECT_EQ(P.NetTaxableCalc(), Money("910"));
    ER.HiddenFields().SetHide457(true);
    P.Invalidate();
    EXPECT_EQ(P.Four57DollarCalc(), Money("0"));
    EXPECT_EQ(P.Four57Dollar(), Money("0"));

    // A TSA schedule that skips check 3.
    ER.TSA().SetSchedule(QStringLiteral("TTF"));
    P.SetCheckNo(3);
    EXPECT_EQ(P.TSADollarCalc(), Money("0"));
}

TEST_F(PaycheckTest, AlwaysMaximumSplitsTheRoomByOption)
{
    ER.TSA().SetPreTaxContribMethod(ecmDollar);
    ER.TSA().SetRothContribMethod(ecmDollar);
    SetPeriods(24, wtSemiMonthly); // 24,500 / 24 = 1,020.83 for a 2026 403(b) without catch-up
    P.SetIncome(Money("10000"));
    P.SetFedUsePercent(true);
    P.SetAlwaysMaxTSA(true);
    const Currency mac = P.GetMACDollars(eptTSA, Currency(), false, true, 0);
    ASSERT_GT(mac, Money("500"));

    struct Case { TPaycheckQuickMaxIncContrb Option; const char* Pre; const char* Roth; const char* PreOut; const char* RothOut; };
    const Currency room = mac - Money("500");
    const Case cases[] = {
        {pqmiccPreTax, "300", "200", nullptr, "200"},
        {pqmiccRothOnly, "300", "200", "300", nullptr},
    };
    for (const auto& c : cases) {
        P.SetMaxTSAIncOption(c.Option);
        P.SetTSADollar(Money(c.Pre));
        P.SetRothTSADollar(Money(c.Roth));
        EXPECT_EQ(P.TSADollarCalc(), c.PreOut ? Money(c.PreOut) : Money(c.Pre) + room) << int(c.Option);
        EXPECT_EQ(P.RothTSADollarCalc(), c.RothOut ? Money(c.RothOut) : Money(c.Roth) + room) << int(c.Option);
    }
    P.SetMaxTSAIncOption(pqmiccEvenInc);
    const Currency half = RoundCurrencyToCents(room / 2);
    EXPECT_EQ(P.RothTSADollarCalc(), Money("200") + half);
    EXPECT_EQ(P.TSADollarCalc() + P.RothTSADollarCalc(), mac);
    // Entries above the maximum: pre-tax is the maximum and Roth 0.
    P.SetTSADollar(mac);
    P.SetRothTSADollar(Money("400"));
    EXPECT_EQ(P.TSADollarCalc(), mac);
    EXPECT_EQ(P.RothTSADollarCalc(), Money("0"));
}

TEST_F(PaycheckTest, LocalTaxes)
{
    P.SetIncome(Money("2000"));
    P.SetTSAPercent(5);
    P.SetFedUsePercent(true);
    P.SetFedPercent(10);
    P.SetStateUsePercent(true);
    P.SetStatePercent(4);
    TEmployerLocalTaxes& taxes = ER.LocalTaxes();
    auto& gross = taxes.Add();
    gross.SetTaxName(QStringLiteral("City"));
    gross.SetTaxMethod(ltmPercentOfGross);
    gross.SetValue(1.5);
    gross.SetAfterTSA(true);
    auto& flat = taxes.Add();
    flat.SetTaxName(QStringLiteral("Head tax"));
    flat.SetTaxMethod(ltmDollar);
    flat.SetValue(12.5);
    flat.SetRoundValue(true);
    auto& ofState = taxes.Add();
    ofState.SetTaxName(QStringLiteral("School"));
    ofState.SetTaxMethod(ltmPercentOfState);
    ofState.SetValue(10);
    ofState.SetIncludeInStateTax(true);
    P.EmployerChanged();

    ASSERT_EQ(P.LocalTaxes().Count(), 3);
    EXPECT_EQ(P.LocalTaxTotal(), Money("28.50") + Money("12")); // 1.5 % of 1,900; 12.5 to even dollars
    EXPECT_EQ(P.LocalTaxes().Items(0).Tax(), Money("28.50"));
    EXPECT_DOUBLE_EQ(P.LocalTaxes().Items(0).Bracket(), 1.5);
    EXPECT_EQ(P.LocalTaxes().Items(2).Tax(), Money("0")); // counted as state tax
    EXPECT_EQ(P.StateTaxCalc(), Money("88"));       // 80 + 10 % of 80
    EXPECT_EQ(P.THP(), Money("2000") - Money("100") - Money("124") - Money("29") - Money("190") - Money("88") -
                           Money("40.50"));
    // A tax switched off on this paycheck, and one the user values.
    P.LocalTaxes().Items(0).SetActive(false);
    EXPECT_TRUE(P.Dirty());
    EXPECT_EQ(P.LocalTaxTotal(), Money("12"));
    EXPECT_THROW(P.LocalTaxes().Items(3), ERangeError);
    ER.HiddenFields().SetHideLocalTaxes(true);
    P.Invalidate();
    EXPECT_EQ(P.LocalTaxTotal(), Money("0"));
}

TEST_F(PaycheckTest, EmployerMatch)
{
    ER.TSA().SetMatchingPercent(50);
    ER.TSA().SetMaxMatchPercent(6);
    P.SetIncome(Money("2000"));
    P.SetFedUsePercent(true);
    struct Case { double Percent; const char* Match; };
    const Case cases[] = {{4, "40"}, {6, "60"}, {10, "60"}, {0, "0"}};
    for (const auto& c : cases) {
        P.SetTSAPercent(c.Percent);
        EXPECT_EQ(P.EmployerTSACalc(), Money(c.Match)) << c.Percent;
    }
    // A flat percent of pay.
    ER.TSA().SetMatchingPercent(0);
    ER.TSA().SetPercent(3);
    P.Invalidate();
    EXPECT_EQ(P.EmployerTSACalc(), Money("60"));
    TPaycheck alone;
    alone.SetIncome(Money("2000"));
    EXPECT_EQ(alone.EmployerTSACalc(), Money("0"));
}

// A custom plan whose employer contribution goes by age: it notes the age
// and the birth date the paycheck gives its rules, and contributes nothing.
class AgeNotingPlan : public TERCustomPlan
{
public:
    std::unique_ptr<TERCustomPlan> Clone() const override { return std::make_unique<AgeNotingPlan>(*this); }
    TBaseRetireFundTypeClass FundClass() const override { return T403bFund::Class(); }
    QString FundName() const override { return QStringLiteral("District Plan"); }
    bool HasRothAct() const override { return false; }
    bool RothMatchesWithPreTax() const override { return false; }
    bool HasERContrib() const override { return true; }
    bool HasERRothContrib() const override { return false; }
    bool RequiresDOEDOB() const override { return true; }
    double MaxYOSRequired() const override { return 0; }
    bool AllowElective() const override { return false; }
    bool ESOPActive() const override { return false; }
    bool CustomAllowERContrib() const override { return false; }
    Currency CustomERLimit() const override { return Currency(-1); }
    Currency ERContribution(const TERCustomPlanCheck& aCheck, Currency, Currency, Currency) override
    {
        *Age = aCheck.Age;
        return Currency();
    }
    Currency RothMatchContribution(double, Currency, Currency, Currency, Currency) override { return Currency(); }
    void MatchingMaxPercent(double, Currency, double& c, double& p, double& r) override { c = p = r = 0; }
    QString ERContribDescrip(const QString&, bool) const override { return QString(); }
    bool PlanEEContrib(Currency, TDateTime, TDateTime aDOB, TDateTime, double& aPercent, Currency& aDollars) const override
    {
        *DOB = aDOB;
        aPercent = 5;
        aDollars = Currency();
        return true;
    }
    std::shared_ptr<double> Age = std::make_shared<double>(-1);
    std::shared_ptr<TDateTime> DOB = std::make_shared<TDateTime>(-1);
};

// The plan's age rules see one without a date of birth as born on the
// fallback day, 1 January 1980: 50 on 15 March 2030, not 130 (day 0).
TEST_F(PaycheckTest, APlansAgeRulesTakeTheFallbackDayWithoutABirthDate)
{
    const Clock::TFixedClock in2030(DateTime::EncodeDate(2030, 3, 15));
    AgeNotingPlan rules;
    SetCustomPlanLoader([&rules](int aID) -> std::unique_ptr<TERCustomPlan> {
        return aID == 7 ? rules.Clone() : nullptr;
    });
    ER.TSA().SetFundTypeID(TCustomFund::Class()->ID());
    ER.TSA().SetCustomPlanID(7);
    SetCustomPlanLoader({});
    ASSERT_NE(ER.TSA().DCPlan(), nullptr);
    P.SetIncome(Money("2000"));
    P.SetFedUsePercent(true);
    const struct
    {
        TDateTime DOB;
        TDateTime RulesDOB;
        int Age;
    } cases[] = {{0, DateTime::EncodeDate(1980, 1, 1), 50},
                 {DateTime::EncodeDate(1990, 1, 1), DateTime::EncodeDate(1990, 1, 1), 40}};
    for (const auto& c : cases) {
        P.SetDOB(c.DOB);
        P.Invalidate();
        P.EmployerTSACalc();
        EXPECT_EQ(static_cast<int>(*rules.Age), c.Age) << c.DOB;
        EXPECT_EQ(*rules.DOB, c.RulesDOB) << c.DOB;
    }
}

TEST_F(PaycheckTest, AssignCopiesInputsButNotAlwaysMax)
{
    P.SetFedUsePercent(true);
    P.SetFedPercent(12);
    P.SetIncome(Money("1000"));
    P.Sec125Items().Add(QStringLiteral("Dental"), Money("20"));
    P.Sec125Items().Add(QStringLiteral("Vision"), Money("5"));
    P.SetSec125(Money("25"));
    P.ContribChanges().GetChanges(praTSARoth).SetChangeContrib(true);
    TPaycheck copy;
    copy.SetAlwaysMaxTSA(true);
    copy.Assign(P);
    EXPECT_TRUE(copy.AlwaysMaxTSA());
    copy.SetAlwaysMaxTSA(false);
    EXPECT_EQ(copy.FedTaxCalc(), Money("117")); // 12 % of the 975 left after Section 125
    EXPECT_TRUE(copy.Sec125Itemized());
    EXPECT_EQ(copy.Sec125Items().Count(), 2);
    EXPECT_TRUE(copy.ContribChanges().GetChanges(praTSARoth).ChangeContrib());
    // A contribution change marks the paycheck changed.
    copy.THP();
    copy.ContribChanges().GetChanges(pra457PreTax).SetChangeContrib(true);
    EXPECT_TRUE(copy.Dirty());
}


TEST_F(PaycheckTest, WithholdingStepsOnAdditionalIncomeRoundingAndW4Form)
{
    P.SetIncome(Money("1000"));
    P.SetFedStatus(QStringLiteral("S"));
    const Currency table = P.FedTaxCalc();

    // Additional pay not subject to taxes is withheld at the supplemental rate.
    ER.SetAddIncomeFederalTaxRate(22);
    P.SetAddIncome(Money("500"));
    EXPECT_EQ(P.FedTaxCalc(), table + Money("110"));
    P.SetFedUsePercent(true);
    P.SetFedPercent(10);
    EXPECT_EQ(P.FedTaxCalc(), Money("100")); // flat percent replaces it
    P.SetAddIncome(Money("0"));

    // Flat percent of taxable wages, to the cent.
    P.SetIncome(Money("1234.56"));
    EXPECT_EQ(P.FedTaxCalc(), Money("123.46"));

    // State tax rounded to whole dollars, halves to even.
    ER.SetRoundStateTaxes(true);
    P.SetStateUsePercent(false);
    P.SetStateAddTx(Money("0"));
    struct Case { const char* Income; const char* State; };
    const Case cases[] = {{"910", "46"}, {"890", "44"}};
    P.SetStateUsePercent(true);
    P.SetStatePercent(5);
    for (const auto& c : cases) {
        P.SetIncome(Money(c.Income));
        EXPECT_EQ(P.StateTaxCalc(), Money(c.Income) * 0.05) << c.Income; // a flat percent is not rounded
    }
    // Through the table path a missing state table gives no year and no tax.
    P.SetStateUsePercent(false);
    P.SetStateAddTx(Money("45.50"));
    P.Invalidate();
    EXPECT_EQ(P.StateTaxCalc(), Money("46"));
    P.SetStateAddTx(Money("44.50"));
    EXPECT_EQ(P.StateTaxCalc(), Money("44"));
    EXPECT_EQ(P.StateWithDescrip(), QStringLiteral("Unavailable"));
    EXPECT_EQ(P.StateStatusPrompt(), QStringLiteral("Status"));

    // The pre-2020 form ignores additional deductions; the 2020 form ignores allowances.
    P.SetFedUsePercent(false);
    P.SetIncome(Money("2000"));
    P.SetFedUsePre2020W4(false);
    const Currency form2020 = P.FedTaxCalc();
    P.SetFedAllow(3);
    EXPECT_EQ(P.FedTaxCalc(), form2020);
    P.SetFedUsePre2020W4(true);
    const Currency form2019 = P.FedTaxCalc();
    P.SetFedAddDeduct(Money("500"));
    EXPECT_EQ(P.FedTaxCalc(), form2019);
    EXPECT_EQ(P.FedWithDescrip(), QStringLiteral("Status: S; Allow.: 3"));
}

TEST_F(PaycheckTest, MaximumAllowableContribution)
{
    P.SetIncome(Money("5000"));
    P.SetFedUsePercent(true);
    // 2026 402(g) limit 24,500 over 26 checks: 942.307..., truncated.
    struct Case { const char* YTD; int Deposits; bool Over50; const char* MAC; };
    const Case cases[] = {
        {"0", 0, false, "942.30"},
        {"1000", 0, false, "903.84"},
        {"0", 10, false, "2450"},
        {"0", 0, true, "1250"},  // with the 8,000 catch-up
        {"0", 2, false, "4617.50"}, // capped by the pay left after FICA and Medicare
    };
    for (const auto& c : cases) {
        P.SetDOB(c.Over50 ? DateTime::EncodeDate(1970, 1, 1) : DateTime::EncodeDate(1990, 1, 1));
        EXPECT_EQ(P.GetMACDollars(eptTSA, Money(c.YTD), false, true, c.Deposits), Money(c.MAC)) << c.YTD << " " << c.Deposits;
    }
    // The catch-up by the age reached at the end of 2026: 8,000 from 50, the
    // higher 11,250 in the years of ages 60 to 63, 8,000 again from 64.
    struct AgeCase { int Year, Month, Day; const char* MAC; };
    const AgeCase ages[] = {
        {1977, 1, 1, "942.30"}, {1976, 12, 31, "1250"}, {1967, 1, 1, "1250"},
        {1966, 12, 31, "1375"}, // 60 on the last day of the year
        {1964, 6, 15, "1375"},  {1963, 1, 1, "1375"},   {1962, 12, 31, "1250"}, // 64 on the last day
        {1955, 3, 1, "1250"},
    };
    for (const auto& c : ages) {
        P.SetDOB(DateTime::EncodeDate(c.Year, c.Month, c.Day));
        EXPECT_EQ(P.GetMACDollars(eptTSA, Currency(), false, true, 0), Money(c.MAC)) << c.Year << "-" << c.Month;
        EXPECT_EQ(P.GetMACDollars(ept457, Currency(), false, true, 0), Money(c.MAC)) << c.Year << "-" << c.Month;
        EXPECT_EQ(P.GetMACDollars(eptTSA, Currency(), false, false, 0), Money("942.30"));
    }
    P.SetDOB(DateTime::EncodeDate(1964, 6, 15));
    EXPECT_EQ(P.GetTSAMaxCatchUpContribDollar(false), Money("432.70")); // 1,375.00 - 942.30
    P.SetTSAPercent(26); // 1,300 a check
    EXPECT_EQ(P.TSADollarCalc(), Money("1300"));
    EXPECT_TRUE(P.TSAExceedsBasicMAC());
    EXPECT_FALSE(P.TSAExceedsMACWithCatchups());
    P.SetTSAPercent(0);

    // 942.30 and 307.70 of 5,000, each truncated to two decimals.
    P.SetDOB(DateTime::EncodeDate(1970, 1, 1));
    EXPECT_DOUBLE_EQ(P.GetTSAMaxContribPercent(false), 18.84 + 6.15);
    // Reduced by the Roth dollars of the plan.
    P.SetDOB(DateTime::EncodeDate(1990, 1, 1));
    P.SetRothTSADollar(Money("100"));
    EXPECT_EQ(P.GetMACDollars(eptTSA, Currency(), true, true, 0), Money("842.30"));
    P.SetTSADollar(Money("900"));
    EXPECT_TRUE(P.TSAExceedsBasicMAC());
    EXPECT_FALSE(P.EndOfYearOver50()); // restored after the question
    // A plan on no check answers 0.
    ER.TSA().SetSchedule(QString(26, QLatin1Char('F')));
    EXPECT_EQ(P.GetMACDollars(eptTSA, Currency(), false, true, 0), Money("0"));
}

TEST_F(PaycheckTest, TakeHomePayTargets)
{
    ER.TSA().SetRothContribMethod(ecmDollar);
    P.SetIncome(Money("3000"));
    P.SetTSAPercent(5);
    P.SetFedStatus(QStringLiteral("S"));
    const Currency start = P.THP();

    // Pre-tax percent solved to a lower take-home pay.
    P.SetChangeInPayLine(pciplTSAPreTax);
    P.SetNetPay(start - Money("100"));
    EXPECT_LE((P.THP() - (start - Money("100"))).Abs(), Money("0.50"));
    EXPECT_GT(P.TSAPercent(), 5);
    EXPECT_EQ(P.TSAValueMethod(), qpvmTHP);
    EXPECT_FALSE(P.SolverHitLimit());
    // Out of reach either way: the line stays at the end of its range.
    P.SetNetPay(Money("5000"));
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 0);
    P.SetNetPay(Money("-1000")); // below even the pay left at 100 percent
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 100);

    // Roth dollars move one for one.
    P.SetTSAPercent(5);
    const Currency now = P.THP();
    P.SetChangeInPayLine(pciplTSARoth);
    P.SetNetPay(now - Money("50"));
    EXPECT_EQ(P.RothTSADollar(), Money("50"));
    EXPECT_EQ(P.THP(), now - Money("50"));
    // Within a cent nothing changes.
    P.SetNetPay(P.THP() + Money("0.005"));
    EXPECT_EQ(P.RothTSADollar(), Money("50"));

    // Gross pay solved to a higher take-home pay.
    P.SetChangeInPayLine(pciplGrossIncome);
    const Currency target = P.THP() + Money("400");
    P.SetNetPay(target);
    EXPECT_LE((P.THP() - target).Abs(), Money("0.02"));
    EXPECT_GT(P.Income(), Money("3000"));
}

TEST_F(PaycheckTest, W4ConversionToAWantedWithholding)
{
    P.SetIncome(Money("3000"));
    P.SetFedStatus(QStringLiteral("S"));
    P.SetFedUsePre2020W4(true);
    P.SetFedAllow(2);
    P.SetFedUsePre2020W4(false);
    const Currency fed = P.FedTaxCalc();

    // More withholding: the difference becomes extra tax per check.
    P.CalcFedWithholding(fed + Money("40"), false, pfwcTHP);
    EXPECT_FALSE(P.FedUsePre2020W4());
    EXPECT_EQ(P.FedAddTx(), Money("40"));
    EXPECT_EQ(P.FedTaxCalc(), fed + Money("40"));

    // Less withholding: additional deductions found by bisection.
    P.CalcFedWithholding(fed - Money("60"), false, pfwcTHP);
    EXPECT_EQ(P.FedAddTx(), Money("0"));
    EXPECT_GT(P.FedAddDeduct(), Money("0"));
    EXPECT_LE((P.FedTaxCalc() - (fed - Money("60"))).Abs(), Money("0.02"));
    EXPECT_FALSE(P.SolverHitLimit());
}

TEST(PaycheckAge, EndOfYearOver50ByTheYearTheBirthDateIsSet)
{
    struct Case { int Year; TDateTime DOB; bool Over50; };
    const Case cases[] = {
        {2025, DateTime::EncodeDate(1975, 1, 1), true},
        {2025, DateTime::EncodeDate(1975, 12, 31), true},
        {2025, DateTime::EncodeDate(1976, 1, 1), false},
        {2024, DateTime::EncodeDate(1975, 1, 1), false},
    };
    for (const auto& c : cases) {
        Clock::TFixedClock clock(DateTime::EncodeDate(c.Year, 6, 1));
        TPaycheck p;
        p.SetDOB(c.DOB);
        EXPECT_EQ(p.EndOfYearOver50(), c.Over50) << c.Year;
    }
}

// A cleared birth date stays none; the ages are those of one born on the
// fallback day, 1 January 1980: 45 at the end of 2025, 50 at the end of 2030.
TEST(PaycheckAge, AClearedBirthDateStaysNoneAndTakesTheFallbackDaysAge)
{
    const struct
    {
        int Year;
        bool Over50;
    } cases[] = {{2025, false}, {2030, true}};
    for (const auto& c : cases) {
        Clock::TFixedClock clock(DateTime::EncodeDate(c.Year, 6, 1));
        TPaycheck p;
        p.SetDOB(DateTime::EncodeDate(1963, 3, 1));
        ASSERT_TRUE(p.EndOfYearOver50());
        ASSERT_EQ(p.EndOfYearAge60To63(), c.Year == 2025);
        p.SetDOB(0);
        EXPECT_EQ(p.DOB(), 0.0) << c.Year;
        EXPECT_EQ(p.EndOfYearOver50(), c.Over50) << c.Year;
        EXPECT_FALSE(p.EndOfYearAge60To63()) << c.Year;
    }
}

} // namespace
