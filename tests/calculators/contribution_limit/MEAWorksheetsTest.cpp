// Maximum allowable contribution worksheets, worked by hand from the rules of
// IRS Publication 571 (402(g)(7) 15-year catch-up, 415(c), age-50 and age 60-63
// catch-ups) and IRC 457(b)(3) (the three-year double-up), with the limits of
// the published limit table (IRS COLA pages, see the shipped limit table).

#include "calculators/contribution_limit/MEAWorksheets.h"

#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

namespace {

struct TCase403b
{
    const char* Name;
    int Year;
    TDateTime DOB;
    double YOS;
    bool NonProfit;
    bool Allows15Year;
    double MAC;
    double Limit402g;
    const char* Line7; // worksheet A line 7, "N/A" when the catch-up does not apply
};

// The client of the worked case: prior 403(b) deferrals 40,000, compensation 80,000.
void FillClient(TMEAInputClass& aInput, int aYear, TDateTime aDOB, double aYOS)
{
    aInput.SetInitializing(true);
    aInput.SetMEAYear(aYear);
    aInput.SetDOB(aDOB);
    aInput.SetNormalRetireAge(65);
    aInput.SetEndOfYearYOS(aYOS);
    aInput.SetTtlEEPriorOp403b(Currency(40000));
    aInput.SetAnnualGrossComp(Currency(80000));
    aInput.SetCalcType(TMEACalcType::mct403b);
    aInput.SetMatureSaverAppliedTo(TMatureSaverAppliedTo::msat403b);
    aInput.SetInitializing(false);
}

QString LineValue(const TMEAPrintItems& aItems, const char* aSubHeader, int aNumber)
{
    const TMEAPrintItem* item = aItems.Line(QString::fromLatin1(aSubHeader), aNumber);
    // The currency sign follows the user's locale; the figures are what count here.
    return item ? QString(item->Value).remove(QLatin1Char('$')) : QStringLiteral("<missing>");
}

constexpr const char* WorksheetA = "402(g)(7) Limitation on Voluntary Contributions";

TEST(MEAWorksheets, Worksheet403bCases)
{
    const TCase403b cases[] = {
        // Age 52 at the end of 2024: 23,000 + 3,000 (least of 3,000, 15,000, 80,000 - 40,000) + 7,500.
        {"2024, 16 years", 2024, DateTime::EncodeDate(1972, 6, 1), 16.0, true, true, 33500, 26000, "3,000"},
        {"2024, 14.9 years", 2024, DateTime::EncodeDate(1972, 6, 1), 14.9, true, true, 30500, 23000, "N/A"},
        // The 15-year catch-up needs a qualified employer and the plan's permission.
        {"2024, not non-profit", 2024, DateTime::EncodeDate(1972, 6, 1), 16.0, false, true, 30500, 23000, "N/A"},
        {"2024, plan refuses", 2024, DateTime::EncodeDate(1972, 6, 1), 16.0, true, false, 30500, 23000, "N/A"},
        // 2026: 24,500 + 3,000 + 8,000.
        {"2026, age 54", 2026, DateTime::EncodeDate(1972, 6, 1), 16.0, true, true, 35500, 27500, "3,000"},
        // Turning 61 in 2026: the age 60-63 catch-up of 11,250.
        {"2026, age 61", 2026, DateTime::EncodeDate(1965, 6, 1), 16.0, true, true, 38750, 27500, "3,000"},
        // Turning 64 in 2026: back to the regular catch-up.
        {"2026, age 64", 2026, DateTime::EncodeDate(1962, 6, 1), 16.0, true, true, 35500, 27500, "3,000"},
        // Turning 60 in 2025: 23,500 + 3,000 + 11,250.
        {"2025, age 60", 2025, DateTime::EncodeDate(1965, 3, 1), 16.0, true, true, 37750, 26500, "3,000"},
        // Below 50: no catch-up; 2013 uses the 17,500 limit.
        {"2013, age 41", 2013, DateTime::EncodeDate(1972, 6, 1), 16.0, true, true, 20500, 20500, "3,000"},
    };
    for (const TCase403b& c : cases) {
        SCOPED_TRACE(c.Name);
        TMEAInputClass input;
        FillClient(input, c.Year, c.DOB, c.YOS);
        input.SetEmployerNonProfit(c.NonProfit);
        input.SetAllows15YearCatchup(c.Allows15Year);
        TMEAWorksheets sheets;
        sheets.Calculate(input);
        EXPECT_DOUBLE_EQ(sheets.Four03b_402gLimit, c.Limit402g);
        EXPECT_DOUBLE_EQ(sheets.Four03b_MAC, c.MAC);
        EXPECT_EQ(LineValue(sheets.CalcsLeft, WorksheetA, 7), QString::fromLatin1(c.Line7));
    }
}

TEST(MEAWorksheets, WorkedCaseLinesOf2024)
{
    TMEAInputClass input;
    FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 16.0);
    input.SetEmployerNonProfit(true);
    input.SetAllows15YearCatchup(true);
    input.SetEEThisYear403b(Currency(40000));
    TMEAWorksheets sheets;
    sheets.Calculate(input);
    const TMEAPrintItems& l = sheets.CalcsLeft;
    EXPECT_EQ(LineValue(l, WorksheetA, 1), QStringLiteral("16"));
    EXPECT_EQ(LineValue(l, WorksheetA, 3), QStringLiteral("80,000"));
    EXPECT_EQ(LineValue(l, WorksheetA, 5), QStringLiteral("40,000"));
    EXPECT_EQ(LineValue(l, WorksheetA, 6), QStringLiteral("15,000"));
    EXPECT_EQ(LineValue(l, WorksheetA, 9), QStringLiteral("3,000"));
    EXPECT_EQ(LineValue(l, WorksheetA, 11), QStringLiteral("26,000"));
    EXPECT_EQ(LineValue(l, "Section 415(c) Limitation", 1), QStringLiteral("69,000"));
    EXPECT_EQ(l.Line(QStringLiteral("Section 415(c) Limitation"), 1)->Text,
              QStringLiteral("Includable Compensation (up to %1 for 403(b))").arg(WholeMoney(69000.0)));
    EXPECT_EQ(LineValue(l, "403(b) Maximum Allowable Contribution (MAC)", 4), QStringLiteral("7,500"));
    EXPECT_EQ(LineValue(l, "403(b) Maximum Allowable Contribution (MAC)", 10), QStringLiteral("33,500"));
    // Planned contributions above the MAC leave no allowable increase.
    EXPECT_DOUBLE_EQ(sheets.Four03b_EENetAllowable, 0);
    EXPECT_EQ(sheets.OverviewLeft[0].Text, QStringLiteral("403(b) Calculation Overview"));
    EXPECT_TRUE(sheets.CalcsRight.Count() == 0 && sheets.OverviewRight.Count() == 0);
}

TEST(MEAWorksheets, LowCompensationCapsBy415c)
{
    TMEAInputClass input;
    FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 10);
    input.SetAnnualGrossComp(Currency(20000));
    TMEAWorksheets sheets;
    sheets.Calculate(input);
    EXPECT_EQ(LineValue(sheets.CalcsLeft, "Section 415(c) Limitation", 1), QStringLiteral("20,000"));
    EXPECT_DOUBLE_EQ(sheets.Four03b_MAC, 20000 + 7500);
}

struct TCase457
{
    const char* Name;
    double Comp;
    bool HasCatchUp;
    bool DoubleUp;
    double MAC;
    const char* MacText;
    const char* DiffText;
};

TEST(MEAWorksheets, Worksheet457Cases)
{
    // Born 1969, normal retirement at 58: double-up years 2024-2026. Age 55 at the end of 2024.
    const TCase457 cases[] = {
        {"double-up beats the catch-up", 80000, true, true, 46000,
         "457(b) MAC: Line 1 plus the greater of line 2 and 3 (not to exceed includable comp)", "Line 4 minus Line 5"},
        {"capped by includable compensation", 10000, true, true, 10000,
         "457(b) MAC: Line 1 plus the greater of line 2 and 3 (not to exceed includable comp)", "Line 4 minus Line 5"},
        {"no catch-up election", 80000, false, true, 46000,
         "457(b) MAC: Line 1 plus line 2 (not to exceed includable comp)", "Line 3 minus Line 4"},
        {"catch-up only", 80000, true, false, 30500,
         "457(b) MAC: Line 1 plus the greater of line 2 and 3 (not to exceed includable comp)", "Line 4 minus Line 5"},
    };
    for (const TCase457& c : cases) {
        SCOPED_TRACE(c.Name);
        TMEAInputClass input;
        input.SetMEAYear(2024);
        input.SetDOB(DateTime::EncodeDate(1969, 3, 1));
        input.SetNormalRetireAge(58);
        input.SetCalcType(TMEACalcType::mct457);
        input.SetMatureSaverAppliedTo(TMatureSaverAppliedTo::msatBoth);
        input.SetAnnualGrossComp(Currency(c.Comp));
        input.SetUnused457Contribs(Currency(30000));
        input.SetFour57HasCatchUp(c.HasCatchUp);
        input.SetEEDoubleUpParticipation(c.DoubleUp);
        TMEAWorksheets sheets;
        sheets.Calculate(input);
        EXPECT_DOUBLE_EQ(sheets.Four57_MAC, c.MAC);
        // 457 alone goes to the left-hand columns.
        const char* sheetF = "457(b) Maximum Allowable Contribution (MAC)";
        const int macLine = c.HasCatchUp ? 4 : 3;
        const TMEAPrintItem* mac = sheets.CalcsLeft.Line(QString::fromLatin1(sheetF), macLine);
        ASSERT_NE(mac, nullptr);
        EXPECT_EQ(mac->Text, QString::fromLatin1(c.MacText));
        EXPECT_EQ(sheets.CalcsLeft.Line(QString::fromLatin1(sheetF), macLine + 2)->Text, QString::fromLatin1(c.DiffText));
        EXPECT_EQ(LineValue(sheets.CalcsLeft, sheetF, 2), c.DoubleUp ? QStringLiteral("23,000") : QStringLiteral("N/A"));
    }
}

TEST(MEAWorksheets, BothPlansSplitColumnsAndYearsOutsideTheTableRaise)
{
    TMEAInputClass input;
    FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 16);
    input.SetCalcType(TMEACalcType::mctBoth);
    TMEAWorksheets sheets;
    sheets.Calculate(input);
    EXPECT_EQ(sheets.CalcsLeft[0].Text, QStringLiteral("403(b) Account"));
    EXPECT_EQ(sheets.CalcsRight[0].Text, QStringLiteral("457(b) Account"));
    EXPECT_EQ(sheets.OverviewRight[0].Text, QStringLiteral("457 Calculation Overview"));
    input.SetMEAYear(TMEAWorksheets::FirstYear() - 1);
    EXPECT_THROW(sheets.Calculate(input), EMEAYearError);
    input.SetMEAYear(TMEAWorksheets::LastYear() + 1);
    EXPECT_THROW(sheets.Calculate(input), EMEAYearError);
}

TEST(MEAInputs, ServiceAgeAndDoubleUpYears)
{
    TMEAInputClass input;
    input.SetMEAYear(2024);
    input.SetDOE(DateTime::EncodeDate(1999, 1, 1));
    input.SetCalcEndOfYearYOS(true);
    EXPECT_DOUBLE_EQ(input.EndOfYearYOS(), 26.0);
    input.SetWorkStatus(TWorkStatus::wsPartTime);
    input.SetWorkPercent(50);
    EXPECT_DOUBLE_EQ(input.EndOfYearYOS(), 13.0);

    input.SetDOB(DateTime::EncodeDate(1960, 4, 10));
    input.SetNormalRetireAge(65);
    EXPECT_EQ(input.Four57DoubleUpYears(), QStringLiteral("2022-2024"));
    for (int year : {2021, 2022, 2023, 2024, 2025}) {
        input.SetMEAYear(year);
        EXPECT_EQ(input.Within3YearsOfNormalRetire(), year >= 2022 && year <= 2024) << year;
    }
    // A year before 1990 leaves the derived values as they were.
    input.SetMEAYear(2024);
    const double age = input.CurrAge();
    input.SetMEAYear(1989);
    EXPECT_DOUBLE_EQ(input.CurrAge(), age);
}

// Service counted from the date of employment through December 31 of the
// year: none without a date, none from a date after the year's end (the 30/360
// count of two dates is the same either way round), one day from the last day.
TEST(MEAInputs, ServiceNeedsADateOfEmploymentWithinTheYear)
{
    const struct
    {
        TDateTime DOE;
        double YOS;
    } cases[] = {
        {0, 0},                                      // none entered
        {DateTime::EncodeDate(2025, 1, 1), 0},       // the day after the year's end
        {DateTime::EncodeDate(2026, 3, 1), 0},       // hired after the calculation year
        {DateTime::EncodeDate(2024, 12, 31), 0.0028}, // 1/360, to 4 decimals
        {DateTime::EncodeDate(2024, 1, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DateTime::ToQDate(c.DOE).toString(Qt::ISODate).toStdString());
        TMEAInputClass input;
        input.SetMEAYear(2024);
        input.SetCalcEndOfYearYOS(true);
        input.SetDOE(c.DOE);
        EXPECT_DOUBLE_EQ(input.EndOfYearYOS(), c.YOS);
    }
}

TEST(MEAInputs, ChangesBelowACentAreIgnoredAndBulkUpdatesNotifyOnce)
{
    TMEAInputClass input;
    int fired = 0;
    input.OnChanged = [&fired](TMEAInputClass&) { ++fired; };
    input.SetAnnualGrossComp(Currency(1000));
    EXPECT_EQ(fired, 1);
    input.SetAnnualGrossComp(Currency(1000.005));
    EXPECT_EQ(fired, 1);
    input.SetInitializing(true);
    input.SetAnnualGrossComp(Currency(2000));
    input.SetOwnerDCContrib(Currency(10));
    EXPECT_EQ(fired, 1);
    input.SetInitializing(false);
    EXPECT_EQ(fired, 2);
    input.SetEmployerContribsExcessFring(true);
    input.SetExcessFringeToTSA(Currency(500));
    input.SetEmployerContribsExcessFring(false);
    EXPECT_TRUE(input.ExcessFringeToTSA().IsZero());
}

TEST(MEAEmployerContrib, MatchedCappedAtAPercentOfPayOtherwiseDollarsFollowTheirPercent)
{
    const struct
    {
        const char* What;
        bool Matched;
        double First, Second, Gross, EEDollars;
        double Amount;
        bool Rewritten;
        double FirstAfter;
    } cases[] = {
        // Half of the employee's dollars, up to 6 % of 80,000 = 4,800.
        {"match under the cap", true, 50, 6, 80000, 6000, 3000, false, 50},
        {"match at the cap", true, 50, 6, 80000, 10000, 4800, false, 50},
        {"nothing to match", true, 50, 6, 80000, 0, 0, false, 50},
        {"dollars in step with their percent", false, 6000, 10, 60000, 0, 6000, false, 6000},
        // 5,000 of 60,000 is 8.3333... %: the unrounded percent gives the dollars back.
        {"percent of an odd amount", false, 5000, 5000.0 / 60000 * 100, 60000, 0, 5000, false, 5000},
        {"pay raised: dollars follow the percent", false, 6000, 10, 80000, 0, 8000, true, 8000},
        {"less than a cent apart", false, 6000.004, 10, 60000, 0, 6000, false, 6000.004},
    };
    for (const auto& c : cases) {
        TMEAEmployerContrib er{c.Matched, c.First, c.Second};
        bool rewritten = !c.Rewritten;
        EXPECT_EQ(er.Amount(Currency(c.Gross), Currency(c.EEDollars), &rewritten), Currency(c.Amount)) << c.What;
        EXPECT_EQ(rewritten, c.Rewritten) << c.What;
        EXPECT_DOUBLE_EQ(er.First, c.FirstAfter) << c.What;
    }
    EXPECT_DOUBLE_EQ(TMEAEmployerContrib::PercentOfPay(6000, Currency(60000)), 10);
    EXPECT_DOUBLE_EQ(TMEAEmployerContrib::PercentOfPay(6000, Currency()), 0);
}

TEST(MEA457History, UnusedAmountsByYear)
{
    const struct
    {
        int Year;
        double Limit, Comp, Contrib, Unused;
    } cases[] = {
        {2001, 8500, 30000, 5000, 2500}, // 25 % of 30,000 = 7,500 is the limit
        {2001, 8500, 0, 0, 0},
        {2010, 16500, 0, 20000, 0},
        {2010, 16500, 0, 10000.4, 6500},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TMEA457HistoricComp(c.Year, c.Limit, c.Comp, c.Contrib).Unused(), c.Unused) << c.Year;
}

TEST(MEA457History, TextRoundTripAndYearList)
{
    TMEA457HistoricComps history;
    history.LoadFromText(2000, 2003, QStringLiteral("Comp2000=40000\nYear2000=1000\nComp2002=99999\nYear2002=2500\n"));
    ASSERT_EQ(history.Count(), 4);
    EXPECT_DOUBLE_EQ(history[0].Comp(), 40000);
    EXPECT_DOUBLE_EQ(history[1].Contrib(), 0); // no line for 2001
    EXPECT_DOUBLE_EQ(history[2].Comp(), 0);    // pay after 2001 is not read
    // 457(e)(15) limits: 8,000 in 2000; 402(g) limits from 2002: 11,000 and 12,000.
    EXPECT_DOUBLE_EQ(history[0].Limit(), 8000);
    EXPECT_DOUBLE_EQ(history[3].Limit(), 12000);
    EXPECT_EQ(history.SaveToText(),
              QStringLiteral("Comp2000=40000\nYear2000=1000\nComp2001=0\nYear2001=0\nYear2002=2500\nYear2003=0\n"));
    // 2000: 8,000 - 1,000; 2001: no pay, nothing; 2002: 11,000 - 2,500; 2003: 12,000.
    EXPECT_DOUBLE_EQ(history.TotalUnusedContrib(), 7000 + 8500 + 12000);

    // The first year never goes before 1997; years outside the range go.
    history.SetMEACalcyear(2002);
    history.SetFirstyear(1990);
    EXPECT_EQ(history.Firstyear(), 1997);
    ASSERT_EQ(history.Count(), 6);
    EXPECT_EQ(history[0].Year(), 1997);
    EXPECT_EQ(history[5].Year(), 2002);
    EXPECT_DOUBLE_EQ(history[3].Contrib(), 1000); // 2000 kept its amount
}

} // namespace

// ---------------------------------------------------------------- the client's retirement plan

namespace {

constexpr const char* WorksheetB = "Includable Compensation";
constexpr const char* WorksheetC = "Section 415(c) Limitation";

// Gives the input's person one plan, built by aMake, in place of the plan library.
void UsePlan(TMEAInputClass& aInput, TPensionPlanType aType, std::function<std::unique_ptr<TPensionPlan>()> aMake)
{
    TRetirePerson& person = aInput.Person();
    person.OnGetPlanType = [aType](TRetirePerson*, int, TPensionPlanType& aResult, bool& aHandled) {
        aResult = aType;
        aHandled = true;
    };
    person.OnCreatePensionAct = [aMake](TRetirePerson* aSender, int, std::unique_ptr<TPensionAccount>& aAccount,
                                        TPensionPlanType aPlanType) {
        if (aPlanType == pptDB)
            aAccount = std::make_unique<TDBAccount>(aSender->ActMgr(), aSender);
        else
            aAccount = std::make_unique<TDCAccount>(aSender->ActMgr(), aSender);
        aAccount->SetPlan(aMake());
    };
    person.SetPlanID(7);
}

// A retirement system taking a mandatory pre-tax 5 % of pay.
std::unique_ptr<TPensionPlan> MandatoryFivePercent()
{
    auto plan = std::make_unique<TDBPlan>();
    plan->EEContrib->Mandatory = true;
    plan->EEContrib->PreTaxMethod = ptmPercent;
    plan->EEContrib->PreTaxPercent = 5;
    return plan;
}

// A DC plan of the given kind whose employer pays aPercent of pay and matches
// aMatch % of the employee's pre-tax 6 %, up to 6 % of pay.
std::function<std::unique_ptr<TPensionPlan>()> EmployerPlan(TDCFundType aFund, double aPercent, double aMatch)
{
    return [=] {
        auto plan = std::make_unique<TDCPlan>();
        plan->ContribPlanType = aFund;
        plan->ERContrib->Percent = aPercent;
        if (aMatch > 0) {
            plan->EEContrib->PreTaxMethod = ptmPercent;
            plan->EEContrib->PreTaxPercent = 6;
            plan->ERContrib->MatchPercent = aMatch;
            plan->ERContrib->MatchMaxPercent = 6;
        }
        return std::unique_ptr<TPensionPlan>(std::move(plan));
    };
}

} // namespace

TEST(MEAWorksheets, MandatoryRetirementContributionsReduceIncludableCompensation)
{
    TMEAInputClass input;
    FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 16.0);
    input.SetCalcType(TMEACalcType::mctBoth);
    input.SetPreTaxDollarsToBuyYOS(Currency(1000));
    UsePlan(input, pptDB, &MandatoryFivePercent);
    TMEAWorksheets sheets;
    sheets.Calculate(input);
    // 5 % of 80,000.
    EXPECT_EQ(LineValue(sheets.CalcsLeft, WorksheetB, 2), QStringLiteral("4,000"));
    EXPECT_DOUBLE_EQ(sheets.Four03b_IncludableComp, 76000);
    EXPECT_EQ(LineValue(sheets.CalcsLeft, WorksheetC, 1), QStringLiteral("69,000"));
    // The 457 side deducts the same 4,000 and the 1,000 bought service.
    EXPECT_EQ(LineValue(sheets.CalcsRight, WorksheetB, 2), QStringLiteral("5,000"));
    EXPECT_DOUBLE_EQ(sheets.Four57_IncludableComp, 75000);

    // A benefit package counts in the pay the contribution is taken on: 5 % of 90,000.
    input.SetBenePkgValue(Currency(10000));
    sheets.Calculate(input);
    EXPECT_DOUBLE_EQ(sheets.Four03b_IncludableComp, 80000 - 4500);

    // A voluntary contribution is the client's choice, not a deduction.
    UsePlan(input, pptDB, [] {
        auto plan = MandatoryFivePercent();
        plan->EEContrib->Mandatory = false;
        return plan;
    });
    input.Person().SetPlanID(8);
    sheets.Calculate(input);
    EXPECT_DOUBLE_EQ(sheets.Four03b_IncludableComp, 80000);
}

TEST(MEAWorksheets, EmployerContributionsOfA403bPlanReduceThe415cRoom)
{
    struct TCase
    {
        const char* Name;
        TDCFundType Fund;
        double Percent;
        double Match;
        double Comp;
        double Employer; // worksheet C line 2
    };
    const TCase cases[] = {
        {"403(b), 5 % of pay", dcft403b, 5, 0, 80000, 4000},
        {"TSA, 5 % of pay", dcftTSA, 5, 0, 80000, 4000},
        {"403(b)(7), half of a 6 % deferral", dcft403b7, 0, 50, 80000, 2400},
        // Pay above the 2024 compensation limit of 345,000 counts only to the limit.
        {"403(b), pay above the 401(a)(17) limit", dcft403b, 5, 0, 400000, 17250},
        {"401(k): not a 403(b) plan", dcft401k, 5, 0, 80000, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMEAInputClass input;
        FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 10.0);
        input.SetAnnualGrossComp(Currency(c.Comp));
        input.SetERThisYear403b(Currency(500));
        UsePlan(input, pptDC, EmployerPlan(c.Fund, c.Percent, c.Match));
        TMEAWorksheets sheets;
        sheets.Calculate(input);
        EXPECT_DOUBLE_EQ(sheets.Four03b_415cLimit, std::min(c.Comp, 69000.0) - c.Employer - 500);
        EXPECT_EQ(LineValue(sheets.CalcsLeft, WorksheetC, 2), WholeMoney(c.Employer + 500).remove(QLatin1Char('$')));
    }
}

TEST(MEAWorksheets, TheRetirementSystemDescribesTheChosenPlan)
{
    struct TCase
    {
        const char* Name;
        std::function<std::unique_ptr<TPensionPlan>()> Make; // null: no plan
        const char* Text;
    };
    const auto mandatory = [] { return std::unique_ptr<TPensionPlan>(MandatoryFivePercent()); };
    const TCase cases[] = {
        {"no plan", nullptr, "Pension Plan is Undefined."},
        {"mandatory 5 % of 80,000", mandatory,
         "Employee: Mandatory pre-tax contributions 5% of income totaling $4,000 this year."},
        {"voluntary 5 %",
         [] {
             auto plan = MandatoryFivePercent();
             plan->EEContrib->Mandatory = false;
             return std::unique_ptr<TPensionPlan>(std::move(plan));
         },
         "Employee: Voluntary pre-tax contributions 5% of income totaling $4,000 this year."},
        // The plan's own wording leads and the percent is not repeated.
        {"the plan's printed wording",
         [] {
             auto plan = MandatoryFivePercent();
             TDBPrintItemCfg& item =
                 static_cast<TDBPlan&>(*plan).Printing->Items[static_cast<std::size_t>(pritContribEE)];
             item.PrintOption = 1;
             item.CustomText = QStringLiteral("  Members pay 5% of pay.  ");
             return std::unique_ptr<TPensionPlan>(std::move(plan));
         },
         "Members pay 5% of pay.\n\nMandatory pre-tax contributions totaling $4,000 this year."},
        {"after-tax 2.5 % as well",
         [] {
             auto plan = MandatoryFivePercent();
             plan->EEContrib->AfterTaxPercent = 2.5;
             return std::unique_ptr<TPensionPlan>(std::move(plan));
         },
         "Employee: Mandatory pre-tax contributions 5% of income totaling $4,000 this year.\n\n"
         "Employee: Mandatory After-Tax Contributions of 2.5% of income totaling $2,000 this year."},
        {"a plan taking nothing", [] { return std::unique_ptr<TPensionPlan>(std::make_unique<TDBPlan>()); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMEAInputClass input;
        FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 16.0);
        if (c.Make)
            UsePlan(input, pptDB, c.Make);
        // The currency sign follows the user's locale.
        EXPECT_EQ(TMEAWorksheets::PlanContributionDescription(input).remove(QLatin1Char('$')),
                  QString::fromUtf8(c.Text).remove(QLatin1Char('$')));
    }
}

TEST(MEAWorksheets, ThePlanDecidesServiceAndTheBenefitPackage)
{
    TMEAInputClass input;
    FillClient(input, 2024, DateTime::EncodeDate(1972, 6, 1), 16.0);
    EXPECT_FALSE(TMEAWorksheets::PlanRequiresDOE(input));
    EXPECT_FALSE(TMEAWorksheets::BenefitPackageApplies(input));
    UsePlan(input, pptDB, [] {
        auto plan = MandatoryFivePercent();
        static_cast<TDBPlan&>(*plan).BenePackageAsIncome = true;
        plan->EEContrib->PreTaxMethod = ptmEmploymentDate;
        return std::unique_ptr<TPensionPlan>(std::move(plan));
    });
    EXPECT_TRUE(TMEAWorksheets::PlanRequiresDOE(input));
    EXPECT_TRUE(TMEAWorksheets::BenefitPackageApplies(input));
    // A DC plan never counts the benefit package.
    UsePlan(input, pptDC, EmployerPlan(dcft403b, 5, 0));
    input.Person().SetPlanID(9);
    EXPECT_FALSE(TMEAWorksheets::BenefitPackageApplies(input));
}
