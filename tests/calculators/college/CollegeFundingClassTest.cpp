// The college funding model on hand-worked cases, the clock on 2026-01-15:
// one student enrolling 2027-09-01 for a year at a manual 20,000 in 2026
// dollars, costs rising 5 %, paid once a year: 21,000.00 due on 2027-09-01,
// a monthly table of 20 rows from 2026-02-01.

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/SetupCollege.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

Currency CollegeDollars(const char* aText)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(aText), c)) << aText;
    return c;
}

int CollegeTestDay(int aYear, int aMonth, int aDay) { return static_cast<int>(EncodeDate(aYear, aMonth, aDay)); }

class CollegeFunding : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 1, 15)};
    TCollegeSetup FSetup; // custom base year 2026, the eight built-in types
    TCollegeFundingCalc FCalc{&FSetup};

    TCollegeStudent* ManualStudent(int aEnrollment, double aYears)
    {
        FCalc.CostConfig = cfcoManualEntry;
        TCollegeStudent* s = FCalc.Students().CreateNewStudent(-1);
        s->EnrollmentDate = aEnrollment;
        s->SetEnrollmentYears(aYears);
        return s;
    }

    void WorkedCase(double aRateOfReturn)
    {
        FCalc.SetCOLA(5);
        FCalc.SetRateOfReturn(aRateOfReturn);
        ManualStudent(CollegeTestDay(2027, 9, 1), 1);
        FCalc.Calculate();
        ASSERT_TRUE(FCalc.ErrorMsgs().isEmpty()) << FCalc.ErrorMsgs().join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(CollegeFunding, WorkedCaseAtNoReturn)
{
    WorkedCase(0);
    const TCollegeCashFlows& rows = FCalc.MonthlyCashFlow();
    ASSERT_EQ(rows.Count(), 20);
    EXPECT_EQ(rows[0].Date, EncodeDate(2026, 2, 1));
    EXPECT_EQ(rows.Last().Date, EncodeDate(2027, 9, 1));
    EXPECT_EQ(rows.Last().Expense, Currency(21000));
    EXPECT_EQ(rows.TotalExpenses(), Currency(21000));
    EXPECT_EQ(FCalc.Students()[0]->Expesnes().Count(), 1);

    // Plan A: 21,000 over 20 months.
    EXPECT_EQ(FCalc.AddSavings().Count(), 1);
    EXPECT_EQ(FCalc.AddSavings().Initial(), Currency(1050));
    EXPECT_EQ(rows.Last().ProposedBalance, Currency());
    EXPECT_FALSE(FCalc.CurrentlyFunded());

    // Plan B: the current savings (none) for 12 months, then 21,000 over 8.
    EXPECT_EQ(FCalc.WaitMonths(), 12);
    ASSERT_EQ(FCalc.AddSavings12Months().Count(), 2);
    EXPECT_EQ(FCalc.AddSavings12Months()[1].Date, EncodeDate(2027, 2, 1));
    EXPECT_EQ(FCalc.AddSavings12Months()[1].MonthlySavings, Currency(2625));
    EXPECT_EQ(rows[11].WaitDeposit, Currency());
    EXPECT_EQ(rows[12].WaitDeposit, Currency(2625));
    EXPECT_EQ(FCalc.WaitPeriodDescrip(), QStringLiteral("Wait Before Savings: Monthly Savings Starting in One Year"));
    EXPECT_FALSE(FCalc.MoreThanOneSavingsTier());

    // The annual table: 2026 and 2027, the balances of December and of the last month.
    const TCollegeCashFlows& years = FCalc.AnnualCashFlow();
    ASSERT_EQ(years.Count(), 2);
    EXPECT_EQ(years[0].Year, 2026);
    EXPECT_EQ(years[0].ProposedDeposit, Currency(1050 * 11));
    EXPECT_EQ(years[0].ProposedBalance, Currency(1050 * 11));
    EXPECT_EQ(years[1].Expense, Currency(21000));
    EXPECT_EQ(years[1].ProposedBalance, Currency());
}

TEST_F(CollegeFunding, WorkedCaseAtSixPercent)
{
    WorkedCase(6);
    // The closed form gives 1,002.27; with balances rounded to cents each month
    // the smallest amount that keeps every balance at or above 0 is 1,002.28.
    EXPECT_EQ(FCalc.AddSavings().Initial(), CollegeDollars("1002.28"));
    EXPECT_EQ(FCalc.MonthlyCashFlow().Last().ProposedBalance, CollegeDollars("0.19"));
    ASSERT_EQ(FCalc.AddSavings12Months().Count(), 2);
    EXPECT_EQ(FCalc.AddSavings12Months()[1].MonthlySavings, CollegeDollars("2580.61"));
}

TEST_F(CollegeFunding, AnnualPaymentsRiseOnEachSeptemberFirst)
{
    // 20,000 x 1.04^4 (September 1 of 2027 to 2030) = 23,397.17, then raised once a year.
    FCalc.SetCOLA(4);
    TCollegeStudent* s = ManualStudent(CollegeTestDay(2030, 9, 1), 4);
    FCalc.Calculate();
    const TStudentExpenses& paid = s->Expesnes();
    ASSERT_EQ(paid.Count(), 4);
    const char* const amounts[] = {"23397.17", "24333.06", "25306.38", "26318.64"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(paid[i].Date, CollegeTestDay(2030 + i, 9, 1));
        EXPECT_EQ(paid[i].Expense, CollegeDollars(amounts[i])) << i;
    }
}

TEST_F(CollegeFunding, NineMonthlyPaymentsEachCollegeYear)
{
    FCalc.SetCOLA(4);
    FCalc.ExpenseMethod = cemMonthly9Months;
    TCollegeStudent* s = ManualStudent(CollegeTestDay(2030, 9, 1), 2);
    FCalc.Calculate();
    const TStudentExpenses& paid = s->Expesnes();
    ASSERT_EQ(paid.Count(), 18);
    EXPECT_EQ(paid[0].Expense, CollegeDollars("2599.69")); // 23,397.17 / 9
    EXPECT_EQ(paid[8].Date, CollegeTestDay(2031, 5, 1));
    EXPECT_EQ(paid[8].Expense, paid[0].Expense);
    EXPECT_EQ(paid[9].Date, CollegeTestDay(2031, 9, 1)); // nothing June to August
    EXPECT_EQ(paid[9].Expense, CollegeDollars("2703.68")); // 2,599.69 x 1.04
    EXPECT_EQ(paid[17].Date, CollegeTestDay(2032, 5, 1));
}

TEST_F(CollegeFunding, EnrollmentInTheBaseYearTakesNoIncrease)
{
    FCalc.SetCOLA(5);
    for (int enrollDay : {1, 2}) {
        FCalc.Students().Clear();
        TCollegeStudent* s = ManualStudent(CollegeTestDay(2026, 9, enrollDay), 1);
        s->SetPercentToPay(50);
        FCalc.Calculate();
        ASSERT_EQ(s->Expesnes().Count(), 1);
        EXPECT_EQ(s->Expesnes()[0].Expense, Currency(10000)) << enrollDay;
    }
    // Later enrollments rise at each September 1 after the base year's.
    struct Case { int enrollment; int cost; } const later[] = {
        {CollegeTestDay(2026, 9, 3), 20000}, {CollegeTestDay(2027, 8, 31), 20000}, {CollegeTestDay(2027, 9, 1), 21000}};
    for (const Case& c : later) {
        FCalc.Students().Clear();
        TCollegeStudent* s = ManualStudent(c.enrollment, 1);
        FCalc.Calculate();
        EXPECT_EQ(s->Expesnes()[0].Expense, Currency(c.cost)) << c.enrollment;
    }
}

TEST_F(CollegeFunding, FirstRowCountsAPaymentOnTheFirstOfThisMonth)
{
    // Monthly payments from 2026-01-01: the first row (2026-02-01) holds both
    // the January and the February payment, so none is lost.
    FCalc.ExpenseMethod = cemMonthly;
    FCalc.SetRateOfReturn(0);
    ManualStudent(CollegeTestDay(2026, 1, 1), 1)->SetAnnualCost(Currency(12000));
    FCalc.Calculate();
    const TCollegeCashFlows& rows = FCalc.MonthlyCashFlow();
    ASSERT_EQ(rows.Count(), 11);
    EXPECT_EQ(rows[0].Expense, Currency(2000));
    EXPECT_EQ(rows.TotalExpenses(), Currency(12000));
    EXPECT_EQ(FCalc.AddSavings().Initial(), Currency(2000)); // the first month must cover both
    EXPECT_EQ(FCalc.WaitMonths(), 0);
    EXPECT_EQ(FCalc.AddSavings12Months().Count(), 0);
}

TEST_F(CollegeFunding, SavingsRiseOnTheFirstOfTheIncreaseMonth)
{
    FCalc.SetRateOfReturn(0);
    FCalc.SetMonthlySavings(Currency(100));
    FCalc.SetAnnIncMonthlySavings(10);
    FCalc.SetAnnIncMonthID(1); // February: the plan starts on 2026-02-01
    ManualStudent(CollegeTestDay(2027, 9, 1), 1);
    FCalc.Calculate();
    const TCollegeCashFlows& rows = FCalc.MonthlyCashFlow();
    EXPECT_EQ(rows[0].CurrentDeposit, Currency(110));
    EXPECT_EQ(rows[11].CurrentDeposit, Currency(110));
    EXPECT_EQ(rows[12].CurrentDeposit, Currency(121)); // 2027-02-01
}

TEST_F(CollegeFunding, RisesOfAnExactHalfCentGoToTheEvenCent)
{
    // 20,000.70 raised 5 % is 21,000.735.
    FCalc.SetCOLA(5);
    TCollegeStudent* s = ManualStudent(CollegeTestDay(2026, 9, 1), 2);
    s->SetAnnualCost(CollegeDollars("20000.70"));
    FCalc.SetRateOfReturn(0);
    // 104.50 a month raised 10 % twice is 126.445.
    FCalc.SetMonthlySavings(CollegeDollars("104.50"));
    FCalc.SetAnnIncMonthlySavings(10);
    FCalc.SetAnnIncMonthID(1);
    FCalc.Calculate();
    ASSERT_EQ(s->Expesnes().Count(), 2);
    EXPECT_EQ(s->Expesnes()[0].Expense, CollegeDollars("20000.70"));
    EXPECT_EQ(s->Expesnes()[1].Expense, CollegeDollars("21000.74"));
    const TCollegeCashFlows& rows = FCalc.MonthlyCashFlow();
    ASSERT_GT(rows.Count(), 12);
    EXPECT_EQ(rows[0].CurrentDeposit, CollegeDollars("114.95"));
    EXPECT_EQ(rows[12].CurrentDeposit, CollegeDollars("126.44"));
}

TEST_F(CollegeFunding, CurrentSavingsThatCoverCollegeNeedNoPlan)
{
    FCalc.SetRateOfReturn(0);
    FCalc.SetBalance(Currency(25000));
    FCalc.SetCOLA(5);
    ManualStudent(CollegeTestDay(2027, 9, 1), 1);
    FCalc.Calculate();
    EXPECT_TRUE(FCalc.CurrentlyFunded());
    EXPECT_EQ(FCalc.CurrentFinalBalnace(), Currency(4000));
    ASSERT_EQ(FCalc.AddSavings().Count(), 1);
    EXPECT_EQ(FCalc.AddSavings().Initial(), Currency());
    EXPECT_EQ(FCalc.AddSavings12Months().Count(), 0);
    EXPECT_EQ(FCalc.WaitMonths(), 0);
}

TEST_F(CollegeFunding, NoPaymentsAheadGiveAnEmptyTable)
{
    ManualStudent(CollegeTestDay(2020, 9, 1), 4);
    FCalc.Calculate();
    EXPECT_EQ(FCalc.MonthlyCashFlow().Count(), 0);
    EXPECT_FALSE(FCalc.CurrentlyFunded());
    ASSERT_EQ(FCalc.AddSavings().Count(), 1);
    EXPECT_EQ(FCalc.AddSavings()[0].Date, Clock::Today());
    EXPECT_EQ(FCalc.AddSavings().Initial(), Currency());
    EXPECT_EQ(FCalc.AddSavings12Months().Count(), 0);
}

TEST_F(CollegeFunding, ValidationMessages)
{
    TCollegeStudent* s = FCalc.Students().CreateNewStudent(1);
    s->Name = QStringLiteral("Ann");
    FCalc.CostConfig = cfcoAverageValues;
    s->CollegeTypeID = 55;
    FCalc.Calculate();
    EXPECT_EQ(FCalc.ErrorMsgs(), QStringList{QStringLiteral("College type not found for Ann")});
    EXPECT_EQ(FCalc.MonthlyCashFlow().Count(), 0);

    // A manual cost of 0 is a problem of its own, except under "Manual Values".
    FCalc.CostConfig = cfcoCustomizeEach;
    s->CostMethod = cfmManualEntry;
    s->SetAnnualCost(Currency());
    s->SetEnrollmentYears(0.5);
    FCalc.Calculate();
    EXPECT_EQ(FCalc.ErrorMsgs(), (QStringList{QStringLiteral("Enrollment years less than a year"),
                                              QStringLiteral("Annual Cost is zero or less")}));
    EXPECT_TRUE(FCalc.Students().HasErrors());
    FCalc.CostConfig = cfcoManualEntry;
    FCalc.Calculate();
    EXPECT_TRUE(FCalc.ErrorMsgs().isEmpty());
}

TEST_F(CollegeFunding, BuiltInTypePricesInItsBaseYear)
{
    // Type 2 costs 22,690 in 2021 dollars: September 1 of 2022 to 2027 raise it six times.
    FCalc.SetCOLA(3);
    FCalc.SetRateOfReturn(0);
    TCollegeStudent* s = FCalc.Students().CreateNewStudent(1);
    s->CollegeTypeID = 2;
    s->EnrollmentDate = CollegeTestDay(2027, 9, 1);
    s->SetEnrollmentYears(1);
    FCalc.Calculate();
    ASSERT_TRUE(FCalc.ErrorMsgs().isEmpty());
    EXPECT_EQ(s->Expesnes()[0].Expense, CollegeDollars("27093.05")); // 22,690 x 1.03^6 = 27,093.0466
}

TEST(CollegeEnrollment, DefaultDateOfABirthDate)
{
    Clock::TFixedClock clock(EncodeDate(2026, 1, 15));
    struct Case { TDateTime dob; TDateTime enrollment; } const cases[] = {
        {EncodeDate(2010, 9, 30), EncodeDate(2028, 9, 1)},  // September: starts at 18
        {EncodeDate(2010, 10, 1), EncodeDate(2029, 9, 1)},  // October: a year later
        {EncodeDate(2010, 12, 31), EncodeDate(2029, 9, 1)},
        {EncodeDate(2010, 1, 1), EncodeDate(2028, 9, 1)},
        {EncodeDate(2000, 3, 1), EncodeDate(2026, 1, 16)},  // already past: tomorrow
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultEnrollmentDate(c.dob), c.enrollment) << c.dob;
}

TEST_F(CollegeFunding, NewStudentNamesAndIDs)
{
    TCollegeStudents& students = FCalc.Students();
    TCollegeStudent* first = students.CreateNewStudent(-1);
    EXPECT_EQ(first->ID, 2);
    EXPECT_EQ(first->Name, QStringLiteral("Student Name"));
    EXPECT_EQ(first->CollegeTypeID, 1);
    EXPECT_EQ(first->AnnualCost(), Currency(20000));
    EXPECT_EQ(students.CreateNewStudent(-1)->Name, QStringLiteral("Student Name #1"));
    students[0]->Name = QStringLiteral("STUDENT NAME #2");
    EXPECT_EQ(students.GetNewStudentName(), QStringLiteral("Student Name"));
    EXPECT_EQ(students.IndexByName(QStringLiteral("student name #2")), 0);
    EXPECT_EQ(students.CreateNewStudent(-1)->ID, 4);
}

TEST_F(CollegeFunding, SettersKeepValuesWithinTheirTolerance)
{
    FCalc.SetRateOfReturn(6);
    FCalc.SetRateOfReturn(6.00005);
    EXPECT_EQ(FCalc.RateOfReturn(), 6);
    FCalc.SetBalance(CollegeDollars("100.00"));
    FCalc.SetBalance(CollegeDollars("100.005"));
    EXPECT_EQ(FCalc.Balance(), Currency(100));
    FCalc.SetAnnIncMonthID(4);
    FCalc.SetAnnIncMonthID(12);
    EXPECT_EQ(FCalc.AnnIncMonthID(), 4);
}

TEST(CollegeCashFlows, LowMonthGoesToTheLaterOfNearTies)
{
    struct Case { std::vector<const char*> balances; int start; int expected; } const cases[] = {
        {{"50", "10", "10.04", "30"}, 0, 2},   // 10.00 is not 0.05 below 10.04
        {{"50", "10", "10.06", "30"}, 0, 1},
        {{"50", "10", "20", "5"}, 0, 0},       // nothing below the last: the start itself
        {{"50", "10", "20", "30"}, 2, 2},
        {{"50", "10", "20", "30"}, 4, -1},
    };
    for (const Case& c : cases) {
        TCollegeCashFlows rows;
        for (const char* b : c.balances)
            rows.Add(EncodeDate(2026, 2, 1)).ProposedBalance = CollegeDollars(b);
        EXPECT_EQ(rows.GetLowMonthIdx(c.start), c.expected) << c.start;
    }
}

TEST(CollegeTypes, BuiltInTypesAndTheirVisibleFlags)
{
    Clock::TFixedClock clock(EncodeDate(2026, 1, 15));
    // The built-in types alone: a registered calculator leaves the client database's store behind.
    struct TNoStore
    {
        TCollegeTypeStore* Saved = TCollegeSetup::TypeStore();
        TNoStore() { TCollegeSetup::SetTypeStore(nullptr); }
        ~TNoStore() { TCollegeSetup::SetTypeStore(Saved); }
    } noStore;
    TCollegeSetup setup;
    TMemIniFile ini;
    setup.LoadSettings(ini);
    ASSERT_EQ(setup.CollegeTypes().Count(), 8);
    EXPECT_EQ(setup.CustomBaseYear, 2026);
    EXPECT_EQ(setup.DefaultBaseYear, 2021);
    EXPECT_EQ(setup.GridData, ccftMonthly);
    EXPECT_EQ(setup.CollegeTypes().ExpenseByID(1), 51690);
    EXPECT_EQ(setup.CollegeTypes().ExpenseByID(8), 3800);
    EXPECT_EQ(setup.CollegeTypes().ExpenseByID(9), 0);

    setup.CollegeTypes().GetByID(3)->Visible = false;
    setup.CustomBaseYear = 2024;
    setup.GridData = ccftAnnual;
    setup.CollegeTypes().Add(101, QStringLiteral("Art school"), true, Currency(30000));
    setup.SaveSettings(ini);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Colleges"), QStringLiteral("Visible_3"), true));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Colleges"), QStringLiteral("Visible_101")));

    TCollegeSetup again;
    again.LoadSettings(ini);
    EXPECT_EQ(again.CustomBaseYear, 2024);
    EXPECT_EQ(again.GridData, ccftAnnual);
    EXPECT_FALSE(again.CollegeTypes().GetByID(3)->Visible);
    EXPECT_TRUE(again.CollegeTypes().GetByID(3)->IsInternal());
}

} // namespace
