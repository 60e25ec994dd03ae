#include "NeedsFixtures.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Exceptions.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

class NeedBaseTest : public NeedsTest
{
protected:
    void SetUp() override { RegisterIncomeNeedModels(); }
};

TEST_F(NeedBaseTest, ActiveModelFollowsTaxMethodAndStoredIncomeMethod)
{
    struct TCase
    {
        TRetireTaxMethod Tax;
        TRetireIncomeTaxNeutralMethod Method;
        TRetireNeedsModelClass Expected;
        TRetireIncomeTaxNeutralMethod Effective;
    };
    const TCase cases[] = {
        {rtmNone, ritnmPercent, TRetireIncomePercentModel::Class(), ritnmPercent},
        {rtmFlatTax, ritnmBudget, TRetireIncomeBudgetModel::Class(), ritnmBudget},
        {rtmNone, ritnmDollar, TRetireIncomeDollarModel::Class(), ritnmDollar},
        {rtmTaxWise, ritnmBudget, TRetireIncomeDollarModel::Class(), ritnmDollar},
        {rtmTaxWise, ritnmPercent, TRetireIncomeDollarModel::Class(), ritnmDollar},
    };
    for (const TCase& c : cases) {
        FMgr.FTaxMethod = c.Tax;
        TRetireIncomeModels models(&FMgr);
        models.SetIncomeMethod(c.Method);
        TRetireNeedBase* active = models.ActiveModel();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->ModelClass(), c.Expected) << c.Tax << "/" << c.Method;
        EXPECT_EQ(models.IncomeMethod(), c.Effective);
        EXPECT_EQ(models.StoredIncomeMethod(), c.Method);
        EXPECT_EQ(models.UseDollarModel(), c.Tax == rtmTaxWise || c.Method != ritnmPercent);
        // The instance is made once and found again.
        EXPECT_EQ(models.ActiveModel(), active);
    }
}

TEST_F(NeedBaseTest, ActiveModelFollowsEachChangeOfEitherMethodOnOneAnalysis)
{
    // One analysis whose methods change between the asks: the answer kept
    // from one ask must not outlive the methods it was found for.
    struct TStep
    {
        TRetireTaxMethod Tax;
        TRetireIncomeTaxNeutralMethod Method;
        TRetireNeedsModelClass Expected;
    };
    const TStep steps[] = {
        {rtmNone, ritnmPercent, TRetireIncomePercentModel::Class()},
        {rtmTaxWise, ritnmPercent, TRetireIncomeDollarModel::Class()},
        {rtmNone, ritnmPercent, TRetireIncomePercentModel::Class()},
        {rtmNone, ritnmBudget, TRetireIncomeBudgetModel::Class()},
        {rtmFlatTax, ritnmBudget, TRetireIncomeBudgetModel::Class()},
        {rtmTaxWise, ritnmBudget, TRetireIncomeDollarModel::Class()},
        {rtmFlatTax, ritnmDollar, TRetireIncomeDollarModel::Class()},
        {rtmFlatTax, ritnmPercent, TRetireIncomePercentModel::Class()},
    };
    TRetireIncomeModels models(&FMgr);
    std::map<TRetireNeedsModelClass, TRetireNeedBase*> made;
    for (const TStep& s : steps) {
        FMgr.FTaxMethod = s.Tax;
        models.SetIncomeMethod(s.Method);
        TRetireNeedBase* active = models.ActiveModel();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->ModelClass(), s.Expected) << s.Tax << "/" << s.Method;
        // Each class's instance is made once and is the one found again.
        const auto [it, fresh] = made.emplace(s.Expected, active);
        EXPECT_EQ(it->second, active) << s.Tax << "/" << s.Method;
    }
    // An assigned method reaches the kept answer too.
    TRetireIncomeModels source(&FMgr);
    FMgr.FTaxMethod = rtmNone;
    source.SetIncomeMethod(ritnmBudget);
    models.Assign(source);
    ASSERT_NE(models.ActiveModel(), nullptr);
    EXPECT_EQ(models.ActiveModel()->ModelClass(), TRetireIncomeBudgetModel::Class());
}

TEST_F(NeedBaseTest, AssignCopiesTheEffectiveMethodAndEachModel)
{
    FMgr.FTaxMethod = rtmTaxWise;
    TRetireIncomeModels source(&FMgr);
    source.SetIncomeMethod(ritnmBudget);
    source.DollarModel().SetClientIncome(Money(4000));
    source.SetFlatTaxRate(20);
    TRetireIncomeModels copy(&FMgr);
    copy.Assign(source);
    EXPECT_EQ(copy.StoredIncomeMethod(), ritnmDollar);
    EXPECT_EQ(copy.DollarModel().ClientIncome(), Money(4000));
    EXPECT_DOUBLE_EQ(copy.FlatTaxInverseRate(), 1.25);
}

TEST_F(NeedBaseTest, FlatTaxRatesAndTheRejectedFullTax)
{
    TRetireIncomeModels models(&FMgr);
    int changes = 0;
    models.OnChanged = [&](void*) { ++changes; };
    models.SetFlatTaxRate(25);
    EXPECT_DOUBLE_EQ(models.FlatTaxMultiplyRate(), 0.25);
    EXPECT_NEAR(models.FlatTaxInverseRate(), 1.3333333, 1e-6);
    EXPECT_EQ(changes, 1);
    for (double rate : {100.0, 150.0}) {
        EXPECT_THROW(models.SetFlatTaxRate(rate), EArgumentError) << rate;
        EXPECT_DOUBLE_EQ(models.FlatTaxRate(), 25);
        EXPECT_NEAR(models.FlatTaxInverseRate(), 1.3333333, 1e-6);
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(NeedBaseTest, SettersSignalOnlyRealChangesAndNotWhileLoading)
{
    TRetireIncomeModels models(&FMgr);
    int changes = 0;
    models.OnChanged = [&](void*) { ++changes; };
    TRetireNeedBase& m = models.PercentModel();
    m.SetPercentOffset(5);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(m.EffectivePercentOffset(), 1.05);
    m.SetPercentOffset(5.00005);
    m.SetDesireLifeExpectBalance(0.004);
    EXPECT_EQ(changes, 1);
    m.AfterCalculate();
    FMgr.FUpdating = true;
    m.SetRetireCOLA(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(m.Dirty());
}

TEST_F(NeedBaseTest, CoupleRetiringInDifferentYearsFillsStatusesAgesAndFlags)
{
    TRetireIncomeModels models(&FMgr);
    TRetireNeedBase& m = models.PercentModel();
    m.SetHasSpouse(true);
    m.UpdateDataAndIncomes(FTable);

    // Month ends from the first retirement to the later death.
    ASSERT_GT(FTable.Count(), 0);
    EXPECT_EQ(FTable.Items(0).Date(), D(2030, 6, 30));
    EXPECT_EQ(FTable.Last().Date(), D(2060, 3, 31));
    EXPECT_EQ(FTable.Items(0).Days(), 0);
    EXPECT_EQ(FTable.Items(1).Days(), 31);

    EXPECT_EQ(At(D(2031, 1, 31)).IncomeStatus(), itpFirstRetired);
    EXPECT_EQ(At(D(2032, 3, 31)).IncomeStatus(), itpFirstRetired);
    EXPECT_EQ(At(D(2032, 4, 30)).IncomeStatus(), itpBothRetired);
    EXPECT_EQ(At(D(2055, 6, 30)).IncomeStatus(), itpBothRetired);
    EXPECT_EQ(At(D(2055, 7, 31)).IncomeStatus(), itpSurvivor);
    EXPECT_TRUE(At(D(2031, 1, 31)).RetireStatus().Contains(csClient));
    EXPECT_FALSE(At(D(2031, 1, 31)).RetireStatus().Contains(csSpouse));
    EXPECT_EQ(FTable.ClientRetiredDate(), D(2030, 6, 30));
    EXPECT_EQ(FTable.SpouseRetiredDate(), D(2032, 3, 31));

    // The spouse's age is written from her own retirement on.
    EXPECT_EQ(At(D(2032, 2, 29)).Age(csSpouse), 0);
    EXPECT_NEAR(At(D(2032, 3, 31)).Age(csSpouse), 65.06, 0.02);
    EXPECT_NEAR(At(D(2030, 6, 30)).Age(csClient), 65.125, 0.01);
    // Years retired count from the first month after retirement.
    EXPECT_EQ(At(D(2030, 6, 30)).YearsRetired(csClient), 0);
    EXPECT_NEAR(At(D(2030, 7, 31)).YearsRetired(csClient), 1.0 / 12, 1e-9);
    EXPECT_EQ(At(D(2032, 3, 31)).YearsRetired(csSpouse), 0);
    EXPECT_NEAR(At(D(2033, 3, 31)).YearsRetired(csSpouse), 1.0, 1e-9);
    // RMDs from 75 for the birth year 1965.
    EXPECT_FALSE(At(D(2035, 12, 31)).RMDRequired(csClient));
    EXPECT_TRUE(At(D(2045, 1, 31)).RMDRequired(csClient));
    EXPECT_EQ(At(D(2031, 12, 31)).EOYDate(), D(2031, 12, 31));

    // After the client's death each entry speaks of its own person.
    const TRetireIncomeNeed& late = At(D(2056, 1, 31));
    EXPECT_FALSE(late.Alive(csClient));
    EXPECT_TRUE(late.Alive(csSpouse));
    EXPECT_EQ(late.LivingStatus(csClient), rlsSpouseAlone);
    EXPECT_EQ(late.LivingStatus(csSpouse), rlsClientAlone);
    EXPECT_EQ(At(D(2040, 1, 31)).LivingStatus(csClient), rlsBothAlive);

    // One year-index entry a calendar year: 2030 holds July to December and June.
    ASSERT_FALSE(FTable.AnnualIndexes().empty());
    EXPECT_EQ(FTable.AnnualIndexes().front().Year, 2030);
    EXPECT_EQ(FTable.AnnualIndexes().front().EndIdx, 6);
    EXPECT_EQ(FTable.AnnualIndexes()[1].StartIdx, 7);
}

// The fill's ends and its income statuses come from the persons' dates as
// the model's date functions give them, whichever person retires or dies
// first and whichever of the two spouse flags is off.
TEST_F(NeedBaseTest, TheFillFollowsTheModelsDatesForEitherOrderOfRetirementsAndDeaths)
{
    struct TCase
    {
        const char* Name;
        bool Couple;
        bool ModelSpouse;
        TDateTime SpouseRetire;
        TDateTime SpouseLifeExpect;
        TDateTime First;
        TDateTime Last;
    };
    // The client retires 30 June 2030 and dies 30 June 2055.
    const TCase cases[] = {
        {"spouse retires later, dies later", true, true, D(2032, 3, 31), D(2060, 3, 31), D(2030, 6, 30), D(2060, 3, 31)},
        {"spouse retires first, dies first", true, true, D(2028, 9, 30), D(2050, 9, 30), D(2028, 9, 30), D(2055, 6, 30)},
        {"spouse retires first, dies later", true, true, D(2029, 1, 31), D(2061, 1, 31), D(2029, 1, 31), D(2061, 1, 31)},
        {"spouse retires later, dies first", true, true, D(2033, 5, 31), D(2052, 5, 31), D(2030, 6, 30), D(2055, 6, 30)},
        {"the model leaves the spouse out", true, false, D(2028, 9, 30), D(2060, 3, 31), D(2030, 6, 30), D(2055, 6, 30)},
        {"a single client", false, true, D(2028, 9, 30), D(2060, 3, 31), D(2030, 6, 30), D(2055, 6, 30)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FMgr.MakeCouple();
        FMgr.Spouse.FRetireDate = c.SpouseRetire;
        FMgr.Spouse.FLifeExpectDate = c.SpouseLifeExpect;
        if (!c.Couple)
            FMgr.MakeSingle();
        TRetireIncomeModels models(&FMgr);
        TRetireNeedBase& m = models.DollarModel();
        m.SetHasSpouse(c.ModelSpouse);
        FTable.Clear();
        m.UpdateDataAndIncomes(FTable);
        ASSERT_GT(FTable.Count(), 1);
        EXPECT_EQ(FTable.Items(0).Date(), c.First);
        EXPECT_EQ(FTable.Last().Date(), c.Last);
        EXPECT_EQ(m.GetFirstRetiredDate(), c.First);
        EXPECT_EQ(m.GetLastLifeExpectDate(), c.Last);
        const bool statuses = c.ModelSpouse;
        int wrong = 0;
        for (int i = 0; i < FTable.Count(); ++i) {
            const TDateTime d = FTable.Items(i).Date();
            const TIncomeTimePeriods want = !statuses                      ? itpBothRetired
                                            : d <= m.GetBothRetiredDate()    ? itpFirstRetired
                                            : d > m.GetFirstLifeExpectDate() ? itpSurvivor
                                                                             : itpBothRetired;
            wrong += FTable.Items(i).IncomeStatus() != want ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(NeedBaseTest, EachRefillFollowsTheRetirementAndLifeExpectancyDatesOfTheMoment)
{
    TRetireIncomeModels models(&FMgr);
    TRetireNeedBase& m = models.PercentModel();
    m.SetHasSpouse(true);
    struct TCase
    {
        TDateTime ClientRetire;
        TDateTime SpouseLifeExpect;
        TDateTime First;
        TDateTime Last;
        int Count;
    };
    const TCase cases[] = {
        {D(2030, 6, 30), D(2060, 3, 31), D(2030, 6, 30), D(2060, 3, 31), 358},
        {D(2030, 6, 30), D(2060, 3, 31), D(2030, 6, 30), D(2060, 3, 31), 358},
        // A later retirement and an earlier death move both ends of the table.
        {D(2031, 6, 30), D(2058, 3, 31), D(2031, 6, 30), D(2058, 3, 31), 322},
        {D(2031, 6, 30), D(2060, 3, 31), D(2031, 6, 30), D(2060, 3, 31), 346},
        {D(2030, 6, 30), D(2060, 3, 31), D(2030, 6, 30), D(2060, 3, 31), 358},
    };
    for (const TCase& c : cases) {
        FMgr.Client.FRetireDate = c.ClientRetire;
        FMgr.Spouse.FLifeExpectDate = c.SpouseLifeExpect;
        FTable.Clear();
        m.UpdateDataAndIncomes(FTable);
        ASSERT_EQ(FTable.Count(), c.Count) << DateTime::YearOf(c.ClientRetire);
        EXPECT_EQ(FTable.Items(0).Date(), c.First);
        EXPECT_EQ(FTable.Last().Date(), c.Last);
        EXPECT_EQ(FTable.Items(1).Date(), DateTime::EndOfTheMonth(c.First + 1));
    }
}

TEST_F(NeedBaseTest, AFillThatFindsNoMonthsLeavesNoYearsIndexed)
{
    TRetireIncomeModels models(&FMgr);
    TRetireNeedBase& m = models.DollarModel();
    m.SetHasSpouse(true);
    m.UpdateDataAndIncomes(FTable);
    ASSERT_EQ(FTable.AnnualIndexes().size(), 31u); // 2030 to 2060
    EXPECT_EQ(FTable.AnnualIndexes().back().Year, 2060);

    // A model without persons fills nothing, and the table's years must
    // not be those of the last fill.
    TRetireIncomeModels nobody(nullptr);
    FTable.Clear();
    nobody.DollarModel().UpdateDataAndIncomes(FTable);
    EXPECT_EQ(FTable.Count(), 0);
    EXPECT_TRUE(FTable.AnnualIndexes().empty());
}

TEST_F(NeedBaseTest, DesiredBalanceGoesOnlyToTheLastPeriodUntaxed)
{
    TRetireIncomeModels models(&FMgr);
    TRetireNeedBase& m = models.PercentModel();
    m.SetHasSpouse(true);
    m.SetDesireLifeExpectBalance(250000);
    m.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(FTable.Last().CustomExpenses().GetExpense(TRetireNeedBase::LifeExpectBalanceID, cettNotTaxed), Money(250000));
    EXPECT_EQ(FTable.Items(FTable.Count() - 2).CustomExpenses().Count(), 0);

    TRetireIncomeNeeds other(rmtMonthly, nullptr, &FMgr);
    m.SetDesireLifeExpectBalance(0);
    m.UpdateDataAndIncomes(other);
    EXPECT_EQ(other.Last().CustomExpenses().Count(), 0);
}

// Every value a fill gives a table, period by period, against another table.
void ExpectSameFill(const TRetireIncomeNeeds& aTable, const TRetireIncomeNeeds& aFresh, const char* aEdit)
{
    ASSERT_EQ(aTable.Count(), aFresh.Count()) << aEdit;
    EXPECT_EQ(aTable.ClientRetiredDate(), aFresh.ClientRetiredDate()) << aEdit;
    EXPECT_EQ(aTable.SpouseRetiredDate(), aFresh.SpouseRetiredDate()) << aEdit;
    ASSERT_EQ(aTable.AnnualIndexes().size(), aFresh.AnnualIndexes().size()) << aEdit;
    for (std::size_t y = 0; y < aTable.AnnualIndexes().size(); ++y) {
        const TRetireYearIndex& a = aTable.AnnualIndexes()[y];
        const TRetireYearIndex& b = aFresh.AnnualIndexes()[y];
        EXPECT_EQ(a.Year, b.Year) << aEdit << ", year " << y;
        EXPECT_EQ(a.StartIdx, b.StartIdx) << aEdit << ", year " << y;
        EXPECT_EQ(a.EndIdx, b.EndIdx) << aEdit << ", year " << y;
    }
    for (int i = 0; i < aTable.Count(); ++i) {
        const TRetireIncomeNeed& p = aTable.Items(i);
        const TRetireIncomeNeed& q = aFresh.Items(i);
        SCOPED_TRACE(testing::Message() << aEdit << ", period " << i);
        EXPECT_EQ(p.Date(), q.Date());
        EXPECT_EQ(p.Days(), q.Days());
        EXPECT_EQ(p.EOYDate(), q.EOYDate());
        EXPECT_EQ(p.RetireStatus(), q.RetireStatus());
        EXPECT_EQ(p.IncomeStatus(), q.IncomeStatus());
        EXPECT_EQ(p.NumberOfMonths(), q.NumberOfMonths());
        EXPECT_EQ(p.TotalNeed(), q.TotalNeed());
        EXPECT_EQ(p.CustomExpenses().Count(), q.CustomExpenses().Count());
        EXPECT_EQ(p.ActTaxes().Count(), q.ActTaxes().Count());
        EXPECT_EQ(p.Config(), &aTable.Config());
        for (const TClientSpouse cs : {csClient, csSpouse}) {
            EXPECT_EQ(p.Age(cs), q.Age(cs));
            EXPECT_EQ(p.EOYAge(cs), q.EOYAge(cs));
            EXPECT_EQ(p.Alive(cs), q.Alive(cs));
            EXPECT_EQ(p.RMDRequired(cs), q.RMDRequired(cs));
            EXPECT_EQ(p.LivingStatus(cs), q.LivingStatus(cs));
            EXPECT_EQ(p.YearsRetired(cs), q.YearsRetired(cs));
            EXPECT_EQ(p.Need(cs), q.Need(cs));
        }
    }
}

// A refill from unchanged inputs takes its periods back as the last fill left
// them: each edit of an input between two fills must show in the second, as
// in a table filled for the first time, and nothing a run wrote may stay.
TEST_F(NeedBaseTest, ATableRefilledAfterAnEditHoldsWhatAFreshFillGives)
{
    struct TCase
    {
        const char* Edit;
        std::function<void(TFakeNeedsMgr&, TRetireNeedBase&)> Apply;
    };
    const TCase cases[] = {
        {"nothing", [](TFakeNeedsMgr&, TRetireNeedBase&) {}},
        {"client born two months earlier", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Client.FDOB = D(1965, 3, 15); }},
        // 1959: RMDs from 73, not 75.
        {"client born in 1959", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Client.FDOB = D(1959, 5, 15); }},
        {"spouse born a day later", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Spouse.FDOB = D(1967, 3, 11); }},
        {"client retires a year later", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Client.FRetireDate = D(2031, 6, 30); }},
        {"spouse retires a year later", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Spouse.FRetireDate = D(2033, 3, 31); }},
        // As many months, each year's first at another place.
        {"both ends three months later", [](TFakeNeedsMgr& m, TRetireNeedBase&) {
             m.Client.FRetireDate = D(2030, 9, 30);
             m.Spouse.FLifeExpectDate = D(2060, 6, 30);
         }},
        {"client dies five years earlier", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Client.FLifeExpectDate = D(2050, 6, 30); }},
        {"spouse dies before the client", [](TFakeNeedsMgr& m, TRetireNeedBase&) { m.Spouse.FLifeExpectDate = D(2052, 3, 31); }},
        {"the model leaves the spouse out", [](TFakeNeedsMgr&, TRetireNeedBase& b) { b.SetHasSpouse(false); }},
        {"the analysis loses its spouse", [](TFakeNeedsMgr& m, TRetireNeedBase& b) {
             m.MakeSingle();
             b.SetHasSpouse(false);
         }},
        {"a balance wanted at life expectancy", [](TFakeNeedsMgr&, TRetireNeedBase& b) { b.SetDesireLifeExpectBalance(90000); }},
    };
    for (const TCase& c : cases) {
        FMgr.MakeCouple();
        TRetireIncomeModels models(&FMgr);
        TRetireNeedBase& m = models.PercentModel();
        m.SetHasSpouse(true);
        m.SetDesireLifeExpectBalance(0);
        // Two fills, so the second is the kept one; then what a run writes.
        TRetireIncomeNeeds table(rmtMonthly, nullptr, &FMgr);
        for (int run = 0; run < 2; ++run) {
            table.Clear();
            m.UpdateDataAndIncomes(table);
        }
        for (int i = 0; i < table.Count(); ++i) {
            table.Items(i).SetNeed(csSpouse, Money(123));
            table.Items(i).CustomExpenses().Add(7, cettTaxed, Money(45));
            table.Items(i).ActTaxes().Add(nullptr, Money(1), {}, {}, {}, {}, 12);
        }

        c.Apply(FMgr, m);
        table.Clear();
        m.UpdateDataAndIncomes(table);
        TRetireIncomeNeeds fresh(rmtMonthly, nullptr, &FMgr);
        m.UpdateDataAndIncomes(fresh);
        ExpectSameFill(table, fresh, c.Edit);
    }
}

// A birth date edited and put back, the dates of the fill unchanged: each
// refill holds the ages of the birth date of the moment, the one that takes
// the last fill back as much as the one that rewrites its ages.
TEST_F(NeedBaseTest, ABirthDateEditedAndPutBackRefillsTheAgesOfTheMoment)
{
    TRetireIncomeModels models(&FMgr);
    TRetireNeedBase& m = models.DollarModel();
    m.SetHasSpouse(true);
    TRetireIncomeNeeds table(rmtMonthly, nullptr, &FMgr);
    struct TStep { TDateTime Born; bool RMDIn2032; };
    // Born 1959: RMDs from 73, so in 2032; born 1965, from 75.
    const TStep steps[] = {{D(1965, 5, 15), false}, {D(1965, 5, 16), false}, {D(1965, 5, 16), false},
                           {D(1965, 5, 15), false}, {D(1965, 1, 15), false}, {D(1959, 5, 15), true}};
    double lastAge = 0;
    TDateTime lastBorn = 0;
    for (const TStep& s : steps) {
        FMgr.Client.FDOB = s.Born;
        table.Clear();
        m.UpdateDataAndIncomes(table);
        TRetireIncomeNeeds fresh(rmtMonthly, nullptr, &FMgr);
        m.UpdateDataAndIncomes(fresh);
        ExpectSameFill(table, fresh, "a birth date edited");
        ASSERT_NE(table.ByDate(D(2032, 12, 31)), nullptr);
        EXPECT_EQ(table.ByDate(D(2032, 12, 31))->RMDRequired(csClient), s.RMDIn2032) << s.Born;
        // Born a day later, a day younger at the first period; the same day, the same age.
        const double age = table.Items(0).Age(csClient);
        if (lastBorn > 0 && std::abs(s.Born - lastBorn) <= 120) {
            EXPECT_NEAR(lastAge - age, (s.Born - lastBorn) / 360, 1e-4) << s.Born;
        }
        lastAge = age;
        lastBorn = s.Born;
    }
}

TEST_F(NeedBaseTest, ChangeIncomeLevelOfTheBudgetModelIsRefused)
{
    TRetireIncomeModels models(&FMgr);
    EXPECT_THROW(models.BudgetMethod().ChangeIncomeLevel(5), ENeedsAbstractError);
    EXPECT_FALSE(TRetireIncomeBudgetModel::Class()->AllowLifeExpectBalance);
}

} // namespace

TEST(RetireNeedMonthEnds, GivesTheCalendarListsMonthlyScheduleForEveryStartAndEnd)
{
    // Starts on every day of 1999-2001 (month ends, leap days, mid-month, with
    // a time of day) against ends from before the start to decades later, and
    // the years where the list takes its general path.
    struct TSpan
    {
        TDateTime Start, End;
    };
    std::vector<TSpan> spans;
    const TDateTime first = DateTime::EncodeDate(1999, 1, 1);
    for (TDateTime start = first; start <= DateTime::EncodeDate(2001, 12, 31); start += 1)
        for (const double years : {-0.1, 0.0, 0.05, 1.0, 3.7, 41.0})
            spans.push_back({start + (static_cast<int>(start) % 3 == 0 ? 0.25 : 0.0), start + years * 365.25});
    spans.push_back({-10.0, 400.0});
    spans.push_back({DateTime::EncodeDate(9998, 11, 30), DateTime::EncodeDate(9999, 6, 30)});
    spans.push_back({DateTime::EncodeDate(2024, 1, 31), DateTime::EncodeDate(2024, 1, 31)});

    std::vector<TDateTime> dates;
    int failures = 0;
    for (const TSpan& s : spans) {
        TDateTimeList list;
        list.GenerateDateList(12, s.Start, s.End, false);
        RetireNeedMonthEnds(s.Start, s.End, dates);
        bool same = static_cast<int>(dates.size()) == list.Count();
        for (int i = 0; same && i < list.Count(); ++i)
            same = dates[static_cast<std::size_t>(i)] == list.Dates(i);
        if (!same && ++failures <= 5)
            ADD_FAILURE() << "from " << s.Start << " to " << s.End << ": " << dates.size() << " dates, the list "
                          << list.Count();
    }
}
