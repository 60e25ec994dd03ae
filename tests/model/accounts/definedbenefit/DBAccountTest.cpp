// The defined-benefit account on the library's plans: final average salary,
// crediting, the benefit before the penalty, early retirement and the options.

#include "DBFixtures.h"

#include <functional>
#include <optional>
#include <utility>

namespace {

// Plan 156: 2 % a year of a 3-year final average salary, normal at 60 with 5
// years or 85 points, early at 55 with 10 years reduced by an age table.
class DBTeachersPlan : public DBTest
{
protected:
    void SetUp() override { UseLibraryPlan(156); }
};

TEST_F(DBTeachersPlan, NormalRetirementPaysTheFullFormula)
{
    // 60 at retirement with 30 years: 30 x 2 % of 60,000 = 36,000 a year.
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    EXPECT_EQ(Act.FASExact(), C(60000));
    EXPECT_EQ(Act.FASSimple(), C(60000));
    EXPECT_NEAR(Act.CreditingValue(), 60.0, 1e-9);
    EXPECT_EQ(Act.PrePenaltyValue(), C(36000));
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_TRUE(Act.RetireAllowed());
    ASSERT_TRUE(Act.PrimaryOption());
    EXPECT_EQ(Act.PrimaryOption()->MonthlyValue(), C(3000));
    EXPECT_EQ(Act.BenefitStartDate(), D(2026, 6, 30));
    EXPECT_EQ(Act.DistStartDateValue(), D(2026, 6, 30));
    // The option list answers a position outside it with a range error.
    EXPECT_EQ(&Act.Options().Items(0), Act.PrimaryOption());
    EXPECT_THROW(Act.Options().Items(Act.Options().Count()), ERangeError);
    EXPECT_THROW(Act.Options().Items(-1), ERangeError);
}

TEST_F(DBTeachersPlan, EarlyRetirementIsReducedByTheInterpolatedAgeTable)
{
    // 57.5 with 25 years: 85 points short by 2.5 -> 1.25 years -> 15 months;
    // the age table gives 18 - 0.5 x (18 - 12) = 15 % off 30,000.
    SetUpPerson(D(1968, 12, 31), D(2001, 7, 1), D(2026, 6, 30));
    EXPECT_NEAR(Act.CreditingValue(), 50.0, 1e-9);
    EXPECT_EQ(Act.PrePenaltyValue(), C(30000));
    TDBEarlyRetire& er = Act.EarlyRetire();
    EXPECT_TRUE(er.IsEarly());
    EXPECT_TRUE(er.RetireAllowed());
    EXPECT_EQ(er.MonthsEarly(), 15);
    EXPECT_NEAR(er.PenaltyPercent(), 15.0, 1e-9);
    EXPECT_EQ(er.PenaltyValue(), C(4500));
    EXPECT_EQ(Act.PrimaryOption()->MonthlyValue(), C(2125));
}

TEST_F(DBTeachersPlan, RetirementBeforeEarlyEligibilityStartsTheBenefitLater)
{
    // Leaves at 50 with 20 years: the benefit waits for the early age of 55.
    SetUpPerson(D(1976, 6, 15), D(2006, 7, 1), D(2026, 6, 30));
    EXPECT_EQ(Act.BenefitStartDate(), D(2031, 6, 30));
    EXPECT_EQ(Act.DistStartDateValue(), D(2031, 5, 31));
    EXPECT_TRUE(Act.RetireAllowed());
    EXPECT_EQ(Act.NotationText(DB_NOTE_BENEFIT_START).toStdString(),
              "The monthly income from Model State Teachers' Retirement Plan begins in June, 2031.");
    EXPECT_TRUE(Act.NotationText(DB_NOTE_SEPARATION).isEmpty());
}

TEST_F(DBTeachersPlan, JointAndSurvivorOptionsTakeTheTablePercent)
{
    // Client 60 (truncated age), spouse 55: the 100 % option keeps 78.50 % of
    // the primary, the 50 % option 87.96 %.
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1971, 3, 1));
    TDBActBaseOption* js100 = Act.Options().ByID(1);
    TDBActBaseOption* js50 = Act.Options().ByID(2);
    ASSERT_TRUE(js100 && js50);
    EXPECT_EQ(js100->MonthlyValue(), C(2355));
    EXPECT_NEAR(js100->PercentOfPrimary(), 78.5, 1e-6);
    EXPECT_EQ(js100->SpouseValue(), C(2355));
    EXPECT_TRUE(js100->ClientValuePopsUpToPrimary());
    EXPECT_EQ(js100->GetClientValueFromBothValue(js100->MonthlyValue()), C(3000));
    EXPECT_EQ(js50->MonthlyValue(), C(2638.80));
    EXPECT_EQ(js50->SpouseValue(), C(1319.40));
    EXPECT_EQ(js100->MonthlyCost(), C(645));
    // The plan's default list elects the single-life option first.
    EXPECT_EQ(Act.ActiveOptionID(), 0);
}

TEST_F(DBTeachersPlan, OptionsThatNeedASpouseAreHiddenWithoutOne)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    Act.Calculate();
    EXPECT_FALSE(Act.Options().ByID(1)->Visible());
    EXPECT_FALSE(Act.Options().ByID(2)->Visible());
    EXPECT_TRUE(Act.Options().ByID(3)->Visible());
    // Electing a hidden option falls back to the default.
    Act.SetActiveOptionID(1);
    EXPECT_EQ(Act.ActiveOptionID(), 0);
    EXPECT_EQ(Act.ActiveOptionVisibleIdx(), 0);
    Act.SetActiveOptionVisibleIdx(1);
    EXPECT_EQ(Act.ActiveOptionID(), 3);
    EXPECT_EQ(Act.ActiveOptionIdx(), 3);
    // A single-life option warns that the survivor may lose benefits.
    Act.SetActiveOptionID(0);
    Act.Calculate();
    EXPECT_FALSE(Act.NotationText(SPOUSE_BENEFIT_LOSS_NOTES).isEmpty());
}

TEST_F(DBTeachersPlan, ManualCreditingAndValueStayUntilCleared)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    Act.SetCreditingValue(50);
    EXPECT_FALSE(Act.AutomaticCrediting());
    EXPECT_EQ(Act.PrePenaltyValue(), C(30000));
    Act.PrimaryOption()->SetMonthlyValue(C(2000));
    EXPECT_TRUE(Act.PrimaryOption()->Customized());
    EXPECT_EQ(Act.PrimaryOption()->MonthlyValue(), C(2000));
    Act.ClearCustomization();
    EXPECT_TRUE(Act.AutomaticCrediting());
    EXPECT_EQ(Act.PrimaryOption()->MonthlyValue(), C(3000));
}

TEST_F(DBTeachersPlan, ScriptOnlySettersRefuseOutsideAScript)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    try {
        Act.SetFASExact(C(1));
        FAIL();
    } catch (const ERetirePlanException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Access to SetFASExact denied. Value can only be set in scripting."));
    }
    EXPECT_THROW(Act.SetFASSimple(C(1)), ERetirePlanException);
    EXPECT_THROW(Act.SetFinalYearCrediting(1), ERetirePlanException);
    EXPECT_THROW(Act.SetAnnualCrediting(1), ERetirePlanException);
    EXPECT_THROW(Act.EarlyRetire().SetPenaltyPercent(5), ERetirePlanException);
    EXPECT_THROW(Act.ISSCrediting().SetSSIL(C(1)), ERetirePlanException);
    EXPECT_THROW(Act.PrimaryOption()->SetPercentOfPrimary(90), ERetirePlanException);
}

TEST_F(DBTeachersPlan, AManualFASReplacesTheComputedOne)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    Act.SetFAS(C(70000));
    EXPECT_EQ(Act.FASMethod(), fasmManual);
    EXPECT_FALSE(Act.CalcFAS());
    EXPECT_EQ(Act.FAS(), C(70000));
    EXPECT_EQ(Act.PrePenaltyValue(), C(42000));
    Act.SetFASMethod(static_cast<TDBFASMethod>(7));
    EXPECT_EQ(Act.FAS(), C(60000));
    EXPECT_EQ(Act.FASMethod(), fasmExact);
}

// Plan 183: the crediting rate follows the hire date (2 % before 2012, 1.75 %
// after); early retirement loses 0.25 % a month for 60 months, then 0.5 %.
class DBCountyPlan : public DBTest
{
protected:
    void SetUp() override { UseLibraryPlan(183); }
};

TEST_F(DBCountyPlan, HireDatePicksTheCreditingRateAndGraduatedPenaltyApplies)
{
    // Hired 2010, 57 at retirement with 16 years: normal at 62 -> 60 months
    // early at 0.25 % = 15 %.
    SetUpPerson(D(1969, 6, 15), D(2010, 7, 1), D(2026, 6, 30));
    EXPECT_NEAR(Act.CreditingValue(), 32.0, 1e-9);
    EXPECT_EQ(Act.EarlyRetire().MonthsEarly(), 60);
    EXPECT_NEAR(Act.EarlyRetire().PenaltyPercent(), 15.0, 1e-9);
    // Hired 2014: 12 years at 1.75 %.
    Person.SetHireDate(D(2014, 7, 1));
    EXPECT_NEAR(Act.CreditingValue(), 21.0, 1e-9);
}

// The engine's monthly requests from the retirement pay nothing until the
// later benefit start, each month like the one before it; the benefit's first
// month pays the option's value.
TEST_F(DBTeachersPlan, RequestsBeforeALaterBenefitStartPayNothing)
{
    SetUpPerson(D(1976, 6, 15), D(2006, 7, 1), D(2026, 6, 30));
    ASSERT_EQ(Act.BenefitStartDate(), D(2031, 6, 30));
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    double taxable = 0;
    Currency waiting;
    Currency first;
    for (TDateTime d = D(2026, 7, 31); d <= D(2031, 6, 30); d = LastDayOfMonth(DateTime::IncMonth(d - 1, 1))) {
        ctx.Date = d;
        ctx.Year = static_cast<quint16>(DateTime::YearOf(d));
        ctx.Month = static_cast<quint16>(DateTime::MonthOf(d));
        ctx.Age = CalculateAge(d, Person.DOB());
        const Currency paid = Act.RequestFunds(ctx, taxable);
        (d < D(2031, 6, 30) ? waiting : first) += paid;
    }
    EXPECT_EQ(waiting, Currency());
    EXPECT_GT(first, Currency());
    EXPECT_EQ(first, Act.PrimaryOption()->MonthlyValue());
}

TEST_F(DBCountyPlan, ShortServiceWaitsForTheNormalAge)
{
    // 57 with 8 years: the early rule needs 10 years, so the vested benefit
    // starts unreduced at 62.
    SetUpPerson(D(1969, 6, 15), D(2018, 7, 1), D(2026, 6, 30));
    EXPECT_EQ(Act.BenefitStartDate(), D(2031, 6, 30));
    EXPECT_FALSE(Act.EarlyRetire().IsEarly());
    EXPECT_NEAR(Act.CreditingValue(), 14.0, 1e-9);
    EXPECT_EQ(Act.PrimaryOption()->MonthlyValue(), C(700));
}

} // namespace

namespace {

TEST_F(DBTest, InvalidOptionTableValuesAreNotedOnceForEqualAges)
{
    const QString option = QStringLiteral(
        "[Option%1]\nName=Joint %2\nOptionID=%1\nOrder=%1\nClientPercent=-1\nSpousePercent=100\nVERSION=1\n"
        "OptionRequiresSpouseDOB=1\nClientAges=55,60\nSpouseAges=50,55\nOptionValues55=-1,80\nOptionValues60=75,78\n");
    const QString plan = QStringLiteral(
        "[Main]\nPlanName=Test Plan\nPlanType=1\n[Crediting]\nVERSION=1\n[CreditingMethod_0]\nYears=3\nMethod=2\nCount=1\n"
        "[CreditingMethod_0A]\nYear=99\nCrediting=2\n[NormalRequire]\nCount=1\n[NormalRequire0]\nAge=55\n"
        "[PrimaryOption]\nName=Single Life\n[Options]\nCount=2\n") + option.arg(1).arg(QStringLiteral("A")) + option.arg(2).arg(QStringLiteral("B"));
    UsePlanText(plan);
    SetUpPerson(D(1971, 1, 1), D(2001, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1976, 3, 1));
    Act.Calculate();
    ASSERT_EQ(Act.Options().Count(), 3);
    EXPECT_EQ(Act.NotationText(DB_OPTION_MSG_BASE_ID).toStdString(),
              "For Joint B and Joint A the survivor benefit values at the client's age of 55 and spouse's age of 50 are "
              "invalid.");
    EXPECT_EQ(Act.Options().ByID(1)->MonthlyValue(), Currency());
}

} // namespace

namespace {

// A plan whose one survivor option, "Joint A", has the option table aTable.
QString JointAPlan(const QString& aTable)
{
    return QStringLiteral(
               "[Main]\nPlanName=Test Plan\nPlanType=1\n[Crediting]\nVERSION=1\n[CreditingMethod_0]\nYears=3\nMethod=2\n"
               "Count=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2\n[NormalRequire]\nCount=1\n[NormalRequire0]\nAge=55\n"
               "[PrimaryOption]\nName=Single Life\n[Options]\nCount=1\n[Option1]\nName=Joint A\nOptionID=1\nOrder=1\n"
               "ClientPercent=-1\nSpousePercent=100\nVERSION=1\nOptionRequiresSpouseDOB=1\n") +
           aTable;
}

TEST_F(DBTest, QuestionNotesSurviveTheOptionTableNotes)
{
    UsePlanText(JointAPlan(QStringLiteral("ClientAges=55,60\nSpouseAges=50,55\nOptionValues55=-1,80\nOptionValues60=75,78\n")));
    SetUpPerson(D(1971, 1, 1), D(2001, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1976, 3, 1));
    TPromptConfigQuestionDef question;
    question.Answers.Add(1, QStringLiteral("Yes"), QStringLiteral("The member bought back two years."), QString(), true);
    Act.Custom().Answers.Add(&question);
    // Each calculation writes the option-table note again; the question's note stays beside it.
    for (int run = 0; run < 2; ++run) {
        Act.Changed();
        Act.Calculate();
        EXPECT_EQ(Act.NotationText(4000), QStringLiteral("The member bought back two years.")) << run;
        EXPECT_TRUE(Act.NotationText(DB_OPTION_MSG_BASE_ID).startsWith(QStringLiteral("For Joint A"))) << run;
        EXPECT_EQ(Act.Notations().count(QStringLiteral("The member bought back two years.")), 1) << run;
    }
}

// A table that stops below the client's age: the note names the age, and a
// second calculation writes the same single note.
TEST_F(DBTest, AnAgeOutsideTheOptionTableIsNotedWithTheAges)
{
    UsePlanText(JointAPlan(QStringLiteral("ClientAges=50,52\nSpouseAges=50,55\nOptionValues50=80,82\nOptionValues52=81,83\n")));
    SetUpPerson(D(1971, 1, 1), D(2001, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1976, 3, 1));
    for (int run = 0; run < 2; ++run) {
        Act.Changed();
        Act.Calculate();
        const QString note = Act.NotationText(DB_OPTION_MSG_BASE_ID);
        // 55 years and 5 months and 29 days of 30 at retirement.
        EXPECT_TRUE(note.startsWith(QStringLiteral("The client's age (55.5) is out of range (above) the survivor benefit "
                                                   "option table for Joint A.")))
            << note.toStdString();
        EXPECT_EQ(Act.NotationText(DB_OPTION_MSG_BASE_ID + 1), QString()) << run;
        int optionNotes = 0;
        for (int i = 0; i < Act.Notations().size(); ++i)
            optionNotes += Act.NotationID(i) >= DB_OPTION_MSG_BASE_ID && Act.NotationID(i) <= DB_OPTION_MSG_LAST_ID;
        EXPECT_EQ(optionNotes, 1) << run;
    }
}

} // namespace

// The plan's COLA (2 % of the first benefit each September) starts after a
// year retired, so a June 2026 retirement first gains it in September 2027.
// When the spouse dies the pop-up pays what the single-life benefit pays that
// month: the COLAs the member was paid, not one for September 2026 too.
TEST_F(DBTeachersPlan, ThePopUpPaysTheSingleLifeBenefitOfThatMonth)
{
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1962, 6, 10));
    Act.Calculate();
    TDBActBaseOption* popup = Act.Options().ByID(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsPopup());
    const TDateTime spouseEnd = D(2035, 10, 31);
    const TDateTime memberEnd = D(2040, 12, 31);
    TPensionMonthlyValuesList single, joint;
    Act.GetMonthlyIncome(*Act.PrimaryOption(), memberEnd, spouseEnd, single);
    Act.GetMonthlyIncome(*popup, memberEnd, spouseEnd, joint);
    ASSERT_EQ(single.Count(), joint.Count());
    int compared = 0;
    for (int i = 0; i < single.Count(); ++i) {
        if (single.Items(i).Date <= spouseEnd)
            continue;
        EXPECT_EQ(joint.Items(i).Income, single.Items(i).Income)
            << DateTime::ToQDate(single.Items(i).Date).toString().toStdString() << ": "
            << joint.Items(i).Income.ToDouble() << " against " << single.Items(i).Income.ToDouble();
        ++compared;
    }
    EXPECT_GT(compared, 12);
    // Before the spouse's death the joint benefit is the reduced one.
    EXPECT_LT(joint.Items(12).Income, single.Items(12).Income);
}

TEST_F(DBTeachersPlan, TheBenefitStartFollowsEachEditOfTheParticipant)
{
    // One account recalculated after each edit: leaving before 55 (the early
    // age, 10 years needed) the benefit waits for the month end at 55.
    struct Case
    {
        TDateTime DOB;
        TDateTime Hire;
        TDateTime Retire;
        TDateTime BenefitStart;
    };
    const Case cases[] = {
        {D(1975, 6, 15), D(2001, 7, 1), D(2026, 6, 30), D(2030, 6, 30)},
        {D(1973, 3, 10), D(2001, 7, 1), D(2026, 6, 30), D(2028, 3, 31)},
        // Back to each participant in turn: the kept answers for each state.
        {D(1975, 6, 15), D(2001, 7, 1), D(2026, 6, 30), D(2030, 6, 30)},
        {D(1973, 3, 10), D(2001, 7, 1), D(2026, 6, 30), D(2028, 3, 31)},
        // Retiring at 55 or later, the benefit starts at retirement.
        {D(1968, 12, 31), D(2001, 7, 1), D(2026, 6, 30), D(2026, 6, 30)},
    };
    for (const Case& c : cases) {
        SetUpPerson(c.DOB, c.Hire, c.Retire);
        Act.Calculate();
        EXPECT_EQ(Act.BenefitStartDate(), c.BenefitStart) << c.DOB;
    }
}

TEST_F(DBTeachersPlan, TheSalaryAverageFollowsEachEditOfItsInputs)
{
    // One account recalculated after each edit, as a projection does: every
    // input of the average moves it, and going back gives the first figure.
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    struct Case
    {
        const char* Edit;
        std::function<void()> Apply;
        Currency Exact;
        Currency Simple;
    };
    const Case cases[] = {
        {"as set up", [] {}, C(60000), C(60000)},
        {"pay", [this] { Person.SetPayrollIncome(C(6000)); }, C(72000), C(72000)},
        // 3,000 more over the 3 years counts in the exact average only.
        {"added funds", [this] { Act.SetAddFunds(C(3000)); }, C(73000), C(72000)},
        {"added funds gone", [this] { Act.SetAddFunds(Currency()); }, C(72000), C(72000)},
        // The same check paid 26 times a year.
        {"pay schedule", [this] { Person.SetPayPerYear(26); }, C(156000), C(156000)},
        {"back", [this] { Person.SetPayPerYear(12); Person.SetPayrollIncome(C(5000)); }, C(60000), C(60000)},
    };
    for (const Case& c : cases) {
        c.Apply();
        Act.Calculate();
        EXPECT_EQ(Act.FASExact(), c.Exact) << c.Edit;
        EXPECT_EQ(Act.FASSimple(), c.Simple) << c.Edit;
    }

    // With raises the window's pay depends on the raise inputs, today and
    // the retirement date: each edit gives the average figured afresh.
    const Currency flat = Act.FASExact();
    std::optional<Clock::TFixedClock> later;
    const std::pair<const char*, std::function<void()>> raiseEdits[] = {
        {"raises", [this] { Person.SetRaises(4); }},
        {"higher raises", [this] { Person.SetRaises(6); }},
        {"raise check", [this] { Person.SetRaiseCheckNo(7); }},
        {"every other year", [this] { Person.SetRaiseMethod(prrmEveryOtherYear); }},
        {"every year", [this] { Person.SetRaiseMethod(prrmEveryYear); }},
        {"retirement", [this] { Person.SetRetireDateOnly(D(2028, 6, 30)); }},
        {"today", [&later] { later.emplace(D(2027, 3, 1)); }},
    };
    Currency previous = flat;
    for (const auto& [edit, apply] : raiseEdits) {
        apply();
        Act.Calculate();
        EXPECT_NE(Act.FASExact(), previous) << edit;
        EXPECT_EQ(Act.FASExact(), Act.FASCalc()) << edit;
        previous = Act.FASExact();
    }
}

TEST_F(DBTeachersPlan, TheOptionTableAgesFollowEachEditOfTheirDates)
{
    // The option tables are read at the ages on the day the benefit starts,
    // here the retirement day, truncated to whole years by the plan. Each
    // edit of a date, or of how the plan reads the ages, moves them; going
    // back gives the first ages again.
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
    SetSpouse(D(1971, 3, 1));
    ASSERT_TRUE(Act.DBPlan() && Act.DBPlan()->Options);
    TDBPlanOptions& options = *Act.DBPlan()->Options;
    struct Case
    {
        const char* Edit;
        std::function<void()> Apply;
        double Client;
        double Spouse;
    };
    const Case cases[] = {
        // 60 years and 15 days; 55 years and 4 months.
        {"as set up", [] {}, 60, 55},
        {"spouse born a year earlier", [this] { SetSpouse(D(1970, 3, 1)); }, 60, 56},
        {"participant born a year earlier", [this] { Person.SetDOBOnly(D(1965, 6, 15)); }, 61, 56},
        {"retiring a year later", [this] { Person.SetRetireDateOnly(D(2027, 6, 30)); }, 62, 57},
        // In whole months: 62 years and 15 days, 57 years 3 months and 29 days.
        {"ages in months", [&options] { options.InterpolateAgeMethod = dbotimMonthlyAge; }, 62, 57.25},
        {"back", [&] {
             options.InterpolateAgeMethod = dbotimTruncateAges;
             SetSpouse(D(1971, 3, 1));
             Person.SetDOBOnly(D(1966, 6, 15));
             Person.SetRetireDateOnly(D(2026, 6, 30));
         }, 60, 55},
    };
    for (const Case& c : cases) {
        c.Apply();
        Act.Calculate();
        EXPECT_EQ(Act.SurvivorBenefitElectionDate(), Person.RetireDate()) << c.Edit;
        EXPECT_DOUBLE_EQ(Act.SurvivorBenefitClientAge(), c.Client) << c.Edit;
        EXPECT_DOUBLE_EQ(Act.SurvivorBenefitSpouseAge(), c.Spouse) << c.Edit;
    }
}
