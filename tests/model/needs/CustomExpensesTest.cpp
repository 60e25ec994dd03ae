#include "NeedsFixtures.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/SpecialExpenseItems.h"

#include <QLocale>

namespace {

class CustomExpensesTest : public NeedsTest
{
protected:
    CustomExpensesTest() : FExpenses(&FMgr) {}

    TRetireCustomExpense& Normal(TSpecialExpenseFreq aFreq, TSpecialExpenseStartMethod aStart, double aStartValue,
                                 TSpecialExpenseEndMethod aEnd, double aEndValue, double aValue, double aCOLA = 0)
    {
        TRetireCustomExpense& e = FExpenses.Add(rceNormal, FExpenses.Count() + 1);
        e.SetName(QStringLiteral("Car"));
        e.SetFreq(aFreq);
        e.SetStart(aStart, aStartValue);
        e.SetEnd(aEnd, aEndValue);
        e.SetExpense(Money(aValue));
        e.SetExpenseCOLA(aCOLA);
        e.SetTaxType(cettTaxed);
        return e;
    }

    TRetireCustomExpenses FExpenses;
};

TEST_F(CustomExpensesTest, StartDatesByMethod)
{
    struct TCase
    {
        TSpecialExpenseStartMethod Method;
        double Value;
        TDateTime Expected;
    };
    const TCase cases[] = {
        {resmAge, 75, D(2040, 5, 31)},
        {resmDate, D(2031, 6, 15), D(2031, 6, 30)},
        {resmYearsAfterRetire, 2, D(2032, 7, 31)},
        {resmRetirement, 0, D(2030, 7, 31)},
        {resmSecondRetire, 0, D(2032, 4, 30)},
        {resmFirstDeceased, 0, D(2055, 6, 30)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TRetireCustomExpense::CalcStartDate(FMgr.Client, c.Method, c.Value), c.Expected) << c.Method;
    EXPECT_THROW(TRetireCustomExpense::CalcStartDate(FMgr.Client, static_cast<TSpecialExpenseStartMethod>(9), 0),
                 EArgumentError);
    // Without a spouse the spouse methods fall back to the owner's life expectancy.
    FMgr.MakeSingle();
    EXPECT_EQ(TRetireCustomExpense::CalcStartDate(FMgr.Client, resmSecondRetire, 0), D(2055, 6, 30));
}

TEST_F(CustomExpensesTest, EndDatesByMethodAndFrequency)
{
    struct TCase
    {
        TSpecialExpenseEndMethod Method;
        TDateTime Start;
        double Value;
        TDateTime Expected;
    };
    const TCase cases[] = {
        {seemmMonths, D(2030, 3, 31), 42, D(2033, 8, 31)}, // March 2030 is the first of 42 months
        {seemmMonths, D(2030, 3, 31), 3, D(2030, 5, 31)},
        {seemNumYears, D(2030, 7, 31), 10, D(2040, 6, 30)},
        {seemOwnersLife, D(2030, 7, 31), 0, D(2055, 6, 30)},
        {seemBothLifeExpect, D(2030, 7, 31), 0, D(2060, 3, 31)},
        {seemSecondRetire, D(2030, 7, 31), 0, D(2032, 3, 31)},
        {seemFirstDeceased, D(2030, 7, 31), 0, D(2055, 6, 30)},
        {seemAge, D(2030, 7, 31), 80, D(2045, 4, 30)},
        {seemDate, D(2030, 7, 31), D(2041, 9, 15), D(2041, 8, 31)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TRetireCustomExpense::CalcEndDate(FMgr.Client, sefMonthly, c.Start, c.Value, c.Method), c.Expected)
            << c.Method;
    EXPECT_EQ(TRetireCustomExpense::CalcEndDate(FMgr.Client, sefLumpSum, D(2031, 6, 30), 42, seemmMonths), D(2031, 6, 30));
}

TEST_F(CustomExpensesTest, MonthlyExpenseGrowsOnceAFullYearHasPassed)
{
    TRetireCustomExpense& e = Normal(sefMonthly, resmDate, D(2026, 3, 1), seemNumYears, 5, 500, 3);
    EXPECT_EQ(e.StartDate(), D(2026, 3, 31));
    EXPECT_EQ(e.ExpenseForDate(D(2026, 2, 28)), Money(0));
    EXPECT_EQ(e.ExpenseForDate(D(2026, 3, 31)), Money(500));
    EXPECT_EQ(e.ExpenseForDate(D(2027, 1, 31)), Money(500));
    EXPECT_EQ(e.ExpenseForDate(D(2027, 2, 28)), Money(515));  // the day after is the anniversary
    EXPECT_EQ(e.ExpenseForDate(D(2028, 3, 31)), Money(530.45));
    EXPECT_EQ(e.EndDate(), D(2031, 2, 28));
    EXPECT_EQ(e.ExpenseForDate(D(2031, 3, 31)), Money(0));
}

TEST_F(CustomExpensesTest, AnnualLumpSumInactiveAndTaxTypeFilters)
{
    TRetireCustomExpense& annual = Normal(sefAnnaully, resmDate, D(2030, 3, 10), seemOwnersLife, 0, 1200);
    TRetireCustomExpense& lump = Normal(sefLumpSum, resmDate, D(2031, 6, 15), seemmMonths, 42, 20000);
    lump.SetTaxType(cettNotTaxed);
    EXPECT_EQ(annual.ExpenseForDate(D(2031, 3, 31)), Money(1200));
    EXPECT_EQ(annual.ExpenseForDate(D(2031, 4, 30)), Money(0));
    EXPECT_EQ(lump.StartDate(), D(2031, 6, 30));
    EXPECT_EQ(lump.EndDate(), D(2031, 6, 30));
    EXPECT_EQ(lump.ExpenseForDate(D(2031, 6, 30)), Money(20000));
    EXPECT_EQ(lump.ExpenseForDate(D(2031, 7, 31)), Money(0));
    EXPECT_EQ(lump.ExpenseForDate(D(2031, 6, 30), {cettTaxed}), Money(0));
    EXPECT_EQ(FExpenses.ExpenseForDate(D(2031, 6, 30), {cettNotTaxed}), Money(20000));

    TRetireCustomExpenseItems items;
    FExpenses.ExpensesForDates(D(2031, 3, 31), items);
    FExpenses.ExpensesForDates(D(2031, 6, 30), items);
    EXPECT_EQ(items.GetExpense(annual.ID(), cettTaxed), Money(1200));
    EXPECT_EQ(items.GetExpense(lump.ID(), cettNotTaxed), Money(20000));

    int changes = 0;
    FExpenses.OnChanged = [&](void*) { ++changes; };
    annual.SetActive(false);
    annual.SetActive(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(annual.ExpenseForDate(D(2032, 3, 31)), Money(0));
    EXPECT_EQ(FExpenses.ActiveCount(), 1);
}

TEST_F(CustomExpensesTest, ItemMappingAndCopies)
{
    TSpecialExpenseItems list;
    TSpecialExpenseItem& item = list.Add();
    item.Name = QStringLiteral("LTCI");
    item.Person = csSpouse;
    item.StartMethod = resmRetirement;
    item.EndMethod = seemOwnersLife;
    item.Value = Money(250);
    item.COLA = 2.5;
    item.Taxable = false;
    TRetireCustomExpense& e = FExpenses.Add(item);
    EXPECT_EQ(e.ID(), -1);
    EXPECT_EQ(e.Person(), csSpouse);
    EXPECT_EQ(e.TaxType(), cettNotTaxed);
    EXPECT_DOUBLE_EQ(e.EffectveCOLA(), 1.025);
    EXPECT_EQ(e.StartDate(), D(2032, 4, 30)); // the spouse's retirement drives it
    TRetireCustomExpenses copy(&FMgr);
    FExpenses.AssignTo(copy);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.ByID(-1)->Name(), QStringLiteral("LTCI"));
    EXPECT_TRUE(copy.ByID(-1)->Dirty());
    // A single client's analysis puts every expense on the client.
    FMgr.MakeSingle();
    TRetireCustomExpenses single(&FMgr);
    EXPECT_EQ(single.Add(item).Person(), csClient);
}

TEST_F(CustomExpensesTest, DescriptionOfAnOrdinaryExpense)
{
    const TFormatLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    TRetireCustomExpense& e = Normal(sefMonthly, resmAge, 75, seemmMonths, 42, 6000, 6);
    EXPECT_EQ(e.Description(true, true),
              QStringLiteral("Car: Starting at age 75 a monthly expense of $6,000 which continue for 42 months. The "
                             "value (shown in today's dollars) will increase by 6% annually. The expense is taxable."));
    TRetireCustomExpense& lump = Normal(sefLumpSum, resmRetirement, 0, seemOwnersLife, 0, 9000);
    lump.SetTaxType(cettNotTaxed);
    EXPECT_EQ(lump.Description(false, true),
              QStringLiteral("Car: At retirement a lump sum expense of $9,000. The expense is not taxable."));
    TRetireCustomExpense& own = Normal(sefAnnaully, resmRetirement, 0, seemOwnersLife, 0, 100);
    EXPECT_EQ(own.Description(false, false),
              QStringLiteral("Car: At retirement an annual expense of $100 which continues for John's life."));
}

// Medicare in retirement from the 2026 tables (the clock is in 2026).
class MedicareExpenseTest : public CustomExpensesTest
{
protected:
    void SetUp() override
    {
        FMgr.MakeSingle();
        FMgr.Client.FDOB = D(1960, 5, 10);
        FMgr.Client.FRetireDate = D(2024, 3, 31);
        FMgr.Client.FLifeExpectDate = D(2040, 5, 31);
    }

    TRetireCustomExpense& Medicare(int aPartBTier, double aCOLA)
    {
        TRetireCustomExpense& e = FExpenses.Add(rceMedicare, 5);
        e.SetName(QStringLiteral("Medicare"));
        e.SetExpenseCOLA(aCOLA);
        e.Medicare()->SetPartBIncome(aPartBTier);
        return e;
    }

    // A couple filing jointly on 150,000 a year, the spouse retiring at aRetire
    // and dying in June 2036: the Part B-from-income expense, walked.
    TRetireCustomExpense& CoupleOnOneIncome(TDateTime aSpouseDOB, TDateTime aRetire)
    {
        FMgr.FHasSpouse = true;
        FMgr.Spouse.FDOB = aSpouseDOB;
        FMgr.Spouse.FRetireDate = aRetire;
        FMgr.Spouse.FLifeExpectDate = D(2036, 6, 30);
        FMgr.Client.FPartner = &FMgr.Spouse;
        FMgr.Spouse.FPartner = &FMgr.Client;
        for (int year = 2023; year <= 2040; ++year)
            FMgr.Incomes[year] = Money(150000);
        TRetireCustomExpense& e = Medicare(MedicarePartBFromIncome, 0);
        e.Recalculate();
        WalkMonths(e);
        return e;
    }
    void WalkMonths(TRetireCustomExpense& aExpense)
    {
        for (int i = 0; i < aExpense.Medicare()->Monthly().Count(); ++i)
            aExpense.ExpenseForDate(aExpense.Medicare()->Monthly()[i].Date());
    }
};

TEST_F(MedicareExpenseTest, CoverageStartsAtSixtyFiveWhenThatIsLaterThanRetirement)
{
    TRetireCustomExpense& e = Medicare(0, 0);
    EXPECT_EQ(e.StartDate(), D(2025, 5, 31));
    EXPECT_EQ(e.EndDate(), D(2040, 5, 31));
    EXPECT_EQ(e.Medicare()->Monthly().Count(), 15 * 12 + 1);
    EXPECT_EQ(e.ExpenseForDate(D(2025, 4, 30)), Money(0));
    // Qualified for Part A: only the standard Part B premium of 2026.
    EXPECT_EQ(e.ExpenseForDate(D(2026, 6, 30)), Money(202.90));
    EXPECT_EQ(e.Medicare()->Monthly().ByDate(D(2026, 6, 30))->Expense(csClient, mpA), Money(0));
}

TEST_F(MedicareExpenseTest, FixedTierPremiumsGrowByYearFromTheTableYear)
{
    TRetireCustomExpense& e = Medicare(2, 5);
    e.Medicare()->SetPartAQualification(csClient, mpaNonQualified);
    e.Medicare()->SetPartCPremium(csClient, Money(50));
    e.Medicare()->SetPartDPremium(csClient, Money(30));
    struct TCase
    {
        TDateTime Date;
        double PartA;
        double PartB;
        double PartC;
        double Total;
    };
    const TCase cases[] = {
        {D(2025, 12, 31), 538.10, 386.48, 47.62, 538.10 + 386.48 + 47.62 + 28.57}, // 2026 / 1.05
        {D(2026, 7, 31), 565.00, 405.80, 50.00, 565.00 + 405.80 + 50.00 + 30.00},
        {D(2027, 1, 31), 593.25, 426.09, 52.50, 593.25 + 426.09 + 52.50 + 31.50},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(e.ExpenseForDate(c.Date), Money(c.Total)) << DateTime::YearOf(c.Date);
        const TRetireMedicareExpense* m = e.Medicare()->Monthly().ByDate(c.Date);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Expense(csClient, mpA), Money(c.PartA));
        EXPECT_EQ(m->Expense(csClient, mpB), Money(c.PartB));
        EXPECT_EQ(m->Expense(csClient, mpC), Money(c.PartC));
        EXPECT_EQ(m->Expense(csSpouse, mpB), Money(0));
    }
    EXPECT_EQ(e.Medicare()->PartBCurrentPremium(), Money(405.80));
}

TEST_F(MedicareExpenseTest, SummariesByYearAndPerson)
{
    TRetireCustomExpense& e = Medicare(0, 0);
    e.Recalculate();
    FExpenses.AfterCalculate();
    const TRetireMedicareValues& mv = *e.Medicare();
    // 2025 has eight covered months (May to December), 2040 five.
    ASSERT_EQ(mv.Annual().Count(), 16);
    EXPECT_EQ(mv.Annual()[0].Date(), D(2025, 5, 31));
    EXPECT_EQ(mv.Annual()[0].TotalExpense(), Money(202.90 * 8));
    EXPECT_EQ(mv.AvgMontly()[1].TotalExpense(), Money(202.90));
    EXPECT_EQ(mv.GetTotalPersonCost(csClient), Money(202.90 * 181));
    EXPECT_EQ(mv.TotalCost(), mv.GetTotalPersonCost(csClient));
    EXPECT_EQ(mv.GetAvgMonthlyCost(csClient, mpB), Money(202.90));
    EXPECT_EQ(mv.GetAvgMonthlyCost(csSpouse, mpB), Money(0));
    EXPECT_EQ(mv.GetInitMonthlyCostTotal(csClient), Money(202.90));
}

TEST_F(MedicareExpenseTest, TheYearsAverageMonthIsOverTheMonthsEachPersonIsCovered)
{
    // The spouse is covered from July 2026 and dies in June 2036; the client,
    // a single filer from July 2036, moves from the first joint tier (202.90)
    // to the third single tier (405.80) on the same 150,000.
    TRetireCustomExpense& e = CoupleOnOneIncome(D(1961, 1, 20), D(2026, 6, 30));
    FExpenses.AfterCalculate();
    const TRetireMedicareValues& mv = *e.Medicare();
    ASSERT_EQ(mv.AvgMontly().Count(), 16);
    struct TCase
    {
        int Year;
        TClientSpouse Person;
        bool Covered;
        double PartB;
        double Annual;
    };
    const TCase cases[] = {
        {2026, csSpouse, true, 202.90, 202.90 * 6},
        {2026, csClient, true, 202.90, 202.90 * 12},
        {2036, csClient, true, (202.90 * 6 + 405.80 * 6) / 12, 202.90 * 6 + 405.80 * 6},
        {2036, csSpouse, true, 202.90, 202.90 * 6},
        {2037, csSpouse, false, 0, 0},
    };
    for (const TCase& c : cases) {
        const int row = c.Year - 2025;
        const TRetireMedicareExpense& avg = mv.AvgMontly()[row];
        EXPECT_EQ(avg.Year(), c.Year);
        EXPECT_EQ(avg.Retired(c.Person), c.Covered) << c.Year << " person " << static_cast<int>(c.Person);
        EXPECT_EQ(avg.Expense(c.Person, mpB), Money(c.PartB)) << c.Year << " person " << static_cast<int>(c.Person);
        EXPECT_EQ(avg.PersonTotal(c.Person), Money(c.PartB)) << c.Year << " person " << static_cast<int>(c.Person);
        EXPECT_EQ(mv.Annual()[row].Expense(c.Person, mpB), Money(c.Annual)) << c.Year << " person " << static_cast<int>(c.Person);
    }
}

TEST_F(MedicareExpenseTest, PartBFromIncomeOfTwoYearsBeforeByFilingStatus)
{
    TRetireCustomExpense& e = CoupleOnOneIncome(D(1962, 1, 20), D(2026, 12, 31));
    const TRetireMedicareExpenses& months = e.Medicare()->Monthly();
    // Joint filers: 150,000 is in the first tier; single: the third.
    EXPECT_EQ(months.ByDate(D(2031, 5, 31))->Expense(csClient, mpB), Money(202.90));
    EXPECT_EQ(months.ByDate(D(2031, 5, 31))->Expense(csSpouse, mpB), Money(202.90));
    EXPECT_EQ(months.ByDate(D(2036, 6, 30))->Expense(csClient, mpB), Money(202.90));
    // After the spouse's death in June the year's own income prices the single filer.
    EXPECT_EQ(months.ByDate(D(2036, 7, 31))->Expense(csClient, mpB), Money(405.80));
    EXPECT_EQ(months.ByDate(D(2037, 1, 31))->Expense(csClient, mpB), Money(405.80));
    EXPECT_EQ(months.ByDate(D(2037, 1, 31))->PartBIncome(), Money(150000));
    // Income is fetched once a calendar year.
    EXPECT_EQ(FMgr.IncomeAsked, 16);
}

TEST_F(MedicareExpenseTest, DescriptionNamesTheTablesYear)
{
    const TFormatLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    TRetireCustomExpense& e = Medicare(1, 3);
    e.Medicare()->SetPartCPremium(csClient, Money(40));
    EXPECT_EQ(e.Description(false, false),
              QStringLiteral("Medicare: Part A: Qualified with 40 quarters, no premium required; Part B: Premium is "
                             "$284; Part C: Premium is $40; and Part D: Premium is $0.  Medicare premiums shown are "
                             "for 2026 and increase at 3% per year."));
}

} // namespace
