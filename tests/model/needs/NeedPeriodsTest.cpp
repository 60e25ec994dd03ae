#include "NeedsFixtures.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/NeedsTypes.h"
#include "model/needs/RetireIncomeNeeds.h"

namespace {

TEST(BudgetExpenses, IdsOfCategoryAndDescription)
{
    EXPECT_EQ(TRetireBudgetItemID::GetBugetItemID(rbcMeals, rbdDiningOut), 22);
    EXPECT_EQ(TRetireBudgetItemID::GetBugetItemID(rbcLeisure, rbdDiningOut), 111);
    EXPECT_EQ(TRetireBudgetItemID::GetBugetItemID(rbcTaxes, rbdVacation), -1);
    EXPECT_FALSE(IsRetireBudgetExpense(rbcTaxes, rbdVacation));
    EXPECT_EQ(GetRetireBudgetExpense(123).Descrip, rbdOther3);
    try {
        GetRetireBudgetExpense(8);
        ADD_FAILURE() << "id 8 is not a budget expense";
    } catch (const EArgumentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to find retire budget expense by ID: 8"));
    }
    EXPECT_EQ(RetireBudgetCategoryText[rbcHealthCare], QStringLiteral("Heath Care"));
    EXPECT_EQ(RetireBudgetBiMonthlyScheduleText[rbbmsFAJAOD], QStringLiteral("Fed/Apr/June/Aug/Oct/Dec"));
}

TEST(BudgetExpenses, EventDescriptions)
{
    EXPECT_EQ(GetEventDescription(riceYearsAfterRetire, 2.5), QStringLiteral("2.5 years after retirement"));
    EXPECT_EQ(GetEventDescription(riceDate, D(2031, 3, 1)), QStringLiteral("On Mar, 2031"));
    EXPECT_EQ(GetEventDescription(riceAge, 70), QStringLiteral("At age 70"));
    EXPECT_THROW(GetEventDescription(static_cast<TRetireIncomeChangeEvent>(3), 0), EArgumentError);
}

TEST(BudgetIncomeNeeds, AddValuesMergesByIdAfterTheFirstCopy)
{
    TRetireBudgetIncomeNeeds source;
    TRetireBudgetIncomeNeed& food = source.Add(rbpEssential, rbcMeals, Money(100), QStringLiteral("Food"), rbdGroceries);
    food.AddValue(rbpDiscretionary, Money(50));
    TRetireBudgetIncomeNeeds target;
    target.AddValues(source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target[0].ID(), 21);
    EXPECT_EQ(target[1].ID(), 21);
    target.AddValues(source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target[0].Value(rbpEssential), Money(200));
    EXPECT_EQ(target[0].Value(rbpDiscretionary), Money(50));
    EXPECT_EQ(target[1].TotalValue(), Money(50));
    EXPECT_EQ(target.GetCategoryValue(rbpDiscretionary, rbcMeals), Money(100));
    EXPECT_EQ(target.TotalNeed(), Money(300));
    target.AverageValues(1.0 / 3);
    EXPECT_EQ(target[0].Value(rbpEssential), Money(66.67));
}

TEST(IncomeNeedPeriod, TotalNeedAndCustomExpenseItems)
{
    TRetireIncomeNeed p(nullptr);
    p.SetNeed(csClient, Money(1000));
    p.SetNeed(csSpouse, Money(500));
    p.CustomExpenses().Add(1, cettTaxed, Money(250));
    p.CustomExpenses().Add(2, cettNotTaxed, Money(100));
    EXPECT_EQ(p.TotalNeed(), Money(1850));

    TRetireCustomExpenseItems items;
    items.Add(7, cettTaxed, Money(10));
    items.Add(7, cettTaxed, Money(10));
    items.Add(7, cettNotTaxed, Money(5));
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.GetExpense(7, cettTaxed), Money(20));
    EXPECT_EQ(items.GetByID(7), Money(25));
    EXPECT_EQ(items.GetExpense(cettNotTaxed), Money(5));

    TRetireIncomeNeed avg(nullptr);
    avg.SetNeed(csClient, Money(100));
    avg.AverageValues(0);
    EXPECT_EQ(avg.Need(csClient), Money(100));
    avg.AverageValues(3);
    EXPECT_EQ(avg.Need(csClient), Money(33.33));

    TRetireIncomeNeed copy(nullptr);
    copy.Initialize(TRetirementStatusSet{csClient}, itpSurvivor, D(2031, 2, 28));
    copy.Assign(p);
    EXPECT_EQ(copy.TotalNeed(), Money(1850));
    EXPECT_EQ(copy.IncomeStatus(), itpSurvivor); // the income status is not copied
}

TEST(IncomeNeedTable, DaysYearIndexAndDateLookup)
{
    TRetireIncomeNeeds table(rmtMonthly, nullptr, nullptr);
    table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2030, 6, 15));
    for (TDateTime d = D(2030, 6, 30); d <= D(2031, 12, 31); d = LastDayOfMonthAfter(1, d))
        table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, d);
    EXPECT_EQ(table.Items(0).Days(), 0);
    EXPECT_EQ(table.Items(1).Days(), 15);
    EXPECT_EQ(table.Items(2).Days(), 31);
    EXPECT_EQ(table.Items(2).CalendarMonth(), moJuly);
    table.UpdateAnnualIndexes();
    ASSERT_EQ(table.AnnualIndexes().size(), 2u);
    EXPECT_EQ(table.AnnualIndexes()[0].Year, 2030);
    EXPECT_EQ(table.AnnualIndexes()[0].StartIdx, 0);
    EXPECT_EQ(table.AnnualIndexes()[0].EndIdx, 7);
    EXPECT_EQ(table.AnnualIndexes()[1].StartIdx, 8);
    EXPECT_EQ(table.AnnualIndexes()[1].EndIdx, 19);
    EXPECT_EQ(table.IndexOfDate(D(2030, 6, 15)), 0);
    EXPECT_EQ(table.IndexOfDate(D(2031, 12, 31)), 19);
    EXPECT_EQ(table.IndexOfDate(D(2031, 5, 31)), 12);
    EXPECT_EQ(table.IndexOfDate(D(2031, 5, 30)), -1);
    EXPECT_EQ(table.IndexOfDate(D(2029, 1, 1)), -1);
    EXPECT_EQ(table.ClientRetiredDate(), D(2030, 6, 15));
    EXPECT_EQ(table.SpouseRetiredDate(), -1);
}

// A cleared or cut table takes its dropped periods back as fresh ones and
// shows none of them until they are added again.
TEST(IncomeNeedTable, ARefillShowsOnlyItsOwnPeriodsEachAsNew)
{
    TRetireIncomeNeeds table(rmtMonthly, nullptr, nullptr);
    for (TDateTime d = D(2030, 1, 31); d <= D(2030, 12, 31); d = LastDayOfMonthAfter(1, d)) {
        TRetireIncomeNeed& p = table.Add(TRetirementStatusSet{csClient, csSpouse}, itpBothRetired, d);
        p.SetNeed(csClient, Money(500));
        p.SetAge(csClient, 66);
        p.CustomExpenses().Add(3, cettTaxed, Money(40));
    }
    const TRetireIncomeNeed* first = &table.Items(0);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_THROW(table.Items(0), std::out_of_range);

    // Fewer periods on other dates, the first of them handed in whole.
    auto handed = std::make_unique<TRetireIncomeNeed>(nullptr);
    handed->Initialize(TRetirementStatusSet{}, itpFirstRetired, D(2031, 6, 30));
    table.Add(std::move(handed));
    table.Add(TRetirementStatusSet{csSpouse}, itpFirstRetired, D(2031, 7, 31));
    table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2031, 8, 31));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_NE(&table.Items(0), first);
    EXPECT_EQ(&table.Items(1), first) << "the dropped periods are recycled in order";
    EXPECT_THROW(table.Items(3), std::out_of_range);
    EXPECT_EQ(table.Last().Date(), D(2031, 8, 31));
    EXPECT_EQ(table.Items(1).Days(), 31);
    EXPECT_EQ(table.Items(2).Days(), 31);
    EXPECT_EQ(table.Items(1).Year(), 2031);
    EXPECT_EQ(table.Items(1).Month(), 7);
    EXPECT_EQ(table.Items(1).CalendarMonth(), moJuly);
    EXPECT_FALSE(table.Items(1).LeapYear());
    EXPECT_EQ(table.SpouseRetiredDate(), D(2031, 7, 31));
    EXPECT_EQ(table.ClientRetiredDate(), D(2031, 8, 31));
    for (int i = 1; i < table.Count(); ++i) {
        EXPECT_EQ(table.Items(i).Need(csClient), Money(0)) << i;
        EXPECT_EQ(table.Items(i).Age(csClient), 0) << i;
        EXPECT_EQ(table.Items(i).CustomExpenses().Count(), 0) << i;
    }
    EXPECT_EQ(table.IndexOfDate(D(2031, 8, 31)), 2);
    EXPECT_EQ(table.IndexOfDate(D(2030, 12, 31)), -1);
    table.UpdateAnnualIndexes();
    ASSERT_EQ(table.AnnualIndexes().size(), 1u);
    EXPECT_EQ(table.AnnualIndexes()[0].EndIdx, 2);

    table.Truncate(1);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Last().Date(), D(2031, 6, 30));
    EXPECT_EQ(table.Add(TRetirementStatusSet{}, itpSurvivor, D(2031, 9, 30)).Days(), 92);
    EXPECT_EQ(table.Count(), 2);
    // A recycled period on another date reads that date's year and month.
    const TRetireIncomeNeed& leap = table.Add(TRetirementStatusSet{}, itpSurvivor, D(2032, 2, 29));
    EXPECT_EQ(leap.Year(), 2032);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.CalendarMonth(), moFebruary);
    EXPECT_TRUE(leap.LeapYear());
}

// A period that counts how many of its kind are alive.
class TCountedNeed : public TRetireIncomeNeed
{
public:
    static inline int Alive = 0;
    TCountedNeed() : TRetireIncomeNeed(nullptr) { ++Alive; }
    ~TCountedNeed() override { --Alive; }
};

// A table refilled by periods handed in whole keeps no more periods than its
// largest fill, however often it is cleared.
TEST(IncomeNeedTable, RefillsByHandedInPeriodsKeepNoMoreThanTheLargestFill)
{
    {
        TRetireIncomeNeeds table(rmtMonthly, nullptr, nullptr);
        for (int round = 0; round < 5; ++round) {
            table.Clear();
            for (int month = 1; month <= 12; ++month) {
                auto p = std::make_unique<TCountedNeed>();
                p->Initialize(TRetirementStatusSet{}, itpFirstRetired, D(2030, month, 28));
                table.Add(std::move(p));
            }
            ASSERT_EQ(table.Count(), 12);
            EXPECT_EQ(table.Last().Date(), D(2030, 12, 28));
            EXPECT_LE(TCountedNeed::Alive, 12) << round;
        }
    }
    EXPECT_EQ(TCountedNeed::Alive, 0);
}

// Every value a period reads, for comparing a period with a fresh one.
QString PeriodFields(const TRetireIncomeNeed& p)
{
    QStringList out;
    out << QString::number(p.Date()) << QString::number(p.Year()) << QString::number(p.Month())
        << QString::number(p.CalendarMonth()) << QString::number(p.Days()) << QString::number(p.LeapYear())
        << QString::number(p.NumberOfMonths()) << QString::number(p.EOYDate())
        << QString::number(p.RetireStatus().Contains(csClient)) << QString::number(p.RetireStatus().Contains(csSpouse))
        << QString::number(p.IncomeStatus()) << QString::number(p.Config() != nullptr)
        << QString::number(p.CustomExpenses().Count()) << QString::number(p.TotalNeed().ToDouble());
    for (TClientSpouse cs : {csClient, csSpouse})
        out << QString::number(p.Age(cs)) << QString::number(p.EOYAge(cs)) << QString::number(p.Alive(cs))
            << QString::number(p.RMDRequired(cs)) << QString::number(p.LivingStatus(cs))
            << QString::number(p.YearsRetired(cs));
    return out.join(QLatin1Char(' '));
}

// Clear empties the period's date, ages, statuses and amounts but keeps its
// end-of-year age and date, years retired, months, calendar month and income
// status; a period made ready for reuse reads exactly as a new one.
TEST(IncomeNeedPeriod, ClearKeepsItsFieldsAndReuseResetsAll)
{
    TRetireIncomeNeeds table(rmtMonthly, nullptr, nullptr);
    table.Add(TRetirementStatusSet{csClient}, itpFirstRetired, D(2032, 1, 31));
    TRetireIncomeNeed& p = table.Add(TRetirementStatusSet{csClient, csSpouse}, itpSurvivor, D(2032, 2, 29));
    for (TClientSpouse cs : {csClient, csSpouse}) {
        p.SetAge(cs, 70.5);
        p.SetEOYAge(cs, 71);
        p.SetAlive(cs, false);
        p.SetRMDRequired(cs, true);
        p.SetLivingStatus(cs, rlsSpouseAlone);
        p.SetYearsRetired(cs, 4.5);
        p.SetNeed(cs, Money(300));
    }
    p.SetEOYDate(D(2032, 12, 31));
    p.CustomExpenses().Add(1, cettTaxed, Money(25));
    TRetireIncomeNeed other(nullptr);
    p.AddValues(other);
    ASSERT_EQ(p.Days(), 29);
    ASSERT_TRUE(p.Config() != nullptr);

    p.Clear();
    EXPECT_EQ(p.Date(), 0);
    EXPECT_EQ(p.Year(), 0);
    EXPECT_EQ(p.Month(), 0);
    EXPECT_EQ(p.Days(), 0);
    EXPECT_FALSE(p.LeapYear());
    EXPECT_EQ(p.TotalNeed(), Money(0));
    EXPECT_EQ(p.CustomExpenses().Count(), 0);
    EXPECT_TRUE(p.RetireStatus().Contains(csClient) && p.RetireStatus().Contains(csSpouse));
    for (TClientSpouse cs : {csClient, csSpouse}) {
        EXPECT_EQ(p.Age(cs), 0);
        EXPECT_TRUE(p.Alive(cs));
        EXPECT_FALSE(p.RMDRequired(cs));
        EXPECT_EQ(p.LivingStatus(cs), rlsBothAlive);
        EXPECT_EQ(p.EOYAge(cs), 71);
        EXPECT_EQ(p.YearsRetired(cs), 4.5);
    }
    EXPECT_EQ(p.EOYDate(), D(2032, 12, 31));
    EXPECT_EQ(p.NumberOfMonths(), 2);
    EXPECT_EQ(p.CalendarMonth(), moFebruary);
    EXPECT_EQ(p.IncomeStatus(), itpSurvivor);
    EXPECT_TRUE(p.Config() != nullptr);

    ASSERT_TRUE(p.Recycle());
    EXPECT_EQ(PeriodFields(p), PeriodFields(TRetireIncomeNeed(nullptr)));
}

} // namespace
