#include "engine/projection/analysis/RetireSavingValues.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/results/RetireResultTables.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include "AnalysisFixtures.h"
#include "../households/SampleHouseholds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class RetireSavingValuesTest : public AnalysisTest
{
protected:
    RetireSavingValuesTest()
    {
        Pension = new TScheduledIncomeAct(&Mgr(), &Calcs->Client(), QStringLiteral("Pension"));
        Pension->Type = ratPension;
        Pension->Amount = AC(3000);
        Pension->Start = Calcs->Client().RetireDate();
        Owned.reset(Pension);
        // Settle the first projection so each test starts clean.
        Months();
        Runs = Pension->Requests;
    }

    // Projection runs since the last call, counted by the months the pension was asked for.
    int NewRuns()
    {
        const int months = Values().MonthlyTable().Count();
        const int runs = months > 0 ? (Pension->Requests - Runs) / months : 0;
        Runs = Pension->Requests;
        return runs;
    }

    TScheduledIncomeAct* Pension = nullptr;
    std::unique_ptr<TScheduledIncomeAct> Owned;
    int Runs = 0;
};

TEST_F(RetireSavingValuesTest, ReadsWithoutAChangeDoNotRecalculate)
{
    ASSERT_GT(Values().MonthlyTable().Count(), 1);
    EXPECT_FALSE(Values().Dirty());
    Months();
    Values().AnnualValues();
    Values().Totals();
    Values().Averages();
    Values().RetireSavingsNeeded();
    Values().YearsUntilRetire();
    EXPECT_EQ(NewRuns(), 0);
}

TEST_F(RetireSavingValuesTest, SettersStoreOnlyRealChanges)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TRetireSavingValues&)> Change;
        bool Dirty;
    };
    const std::vector<TCase> cases = {
        {"pre-retirement rate by 0.00005", [](TRetireSavingValues& v) { v.SetPreRetireROR(v.PreRetireROR() + 0.00005); }, false},
        {"pre-retirement rate by 0.01", [](TRetireSavingValues& v) { v.SetPreRetireROR(v.PreRetireROR() + 0.01); }, true},
        {"retirement rate by 0.00005", [](TRetireSavingValues& v) { v.SetRetireROR(v.RetireROR() + 0.00005); }, false},
        {"retirement rate by 0.5", [](TRetireSavingValues& v) { v.SetRetireROR(v.RetireROR() + 0.5); }, true},
        {"initial need by half a cent", [](TRetireSavingValues& v) { v.SetInitialNeed(v.InitialNeed() + AC(0.005)); }, false},
        {"initial need by a dollar", [](TRetireSavingValues& v) { v.SetInitialNeed(v.InitialNeed() + AC(1)); }, true},
        {"raises flag to its own value", [](TRetireSavingValues& v) { v.SetIncreaseMonthlySavings(v.IncreaseMonthlySavings()); }, false},
        {"raises flag flipped", [](TRetireSavingValues& v) { v.SetIncreaseMonthlySavings(!v.IncreaseMonthlySavings()); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Months();
        NewRuns();
        c.Change(Values());
        EXPECT_EQ(Values().Dirty(), c.Dirty);
        Months();
        EXPECT_EQ(NewRuns(), c.Dirty ? 1 : 0);
    }
}

TEST_F(RetireSavingValuesTest, EveryKindOfChangeIsSeen)
{
    struct TCase
    {
        const char* Name;
        std::function<void()> Change;
    };
    const std::vector<TCase> cases = {
        {"person", [this] { Calcs->Client().SetRetireLifeExpectAgeData(68); }},
        {"account", [this] { Pension->Changed(); }},
        {"setting", [this] { Calcs->Settings().SetHandleExcessIncome(rheiIgnore); }},
        {"distribution priority", [this] { Values().DistMgr().SetAllowAccessToRestricedDistFunds(true); }},
        {"income need", [this] { Values().IncomeModels().PercentModel().SetFirstRetired(70); }},
        {"inflation", [this] { Calcs->SetRetireInflation(2.5); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Months();
        NewRuns();
        c.Change();
        EXPECT_TRUE(Values().Dirty());
        Months();
        EXPECT_EQ(NewRuns(), 1);
        EXPECT_FALSE(Values().Dirty());
    }
}

TEST_F(RetireSavingValuesTest, ChangedNeedIsInTheNextRead)
{
    const TRetireValuesMonthlyMonies& before = Months();
    ASSERT_GT(before.Count(), 2);
    EXPECT_EQ(before[1].TotalNeed(), AC(4800));
    Values().IncomeModels().PercentModel().SetFirstRetired(70);
    Values().IncomeModels().PercentModel().SetBothRetired(70);
    Values().IncomeModels().PercentModel().SetSurvivor(70);
    EXPECT_EQ(Months()[1].TotalNeed(), AC(4200));
}

TEST_F(RetireSavingValuesTest, ANestedReadDuringARunSeesTheTableBeingFilled)
{
    std::vector<int> seen;
    Pension->OnRequest = [this, &seen](TRetireActRequestContext&) { seen.push_back(Values().MonthlyValues().Count()); };
    Values().Invalidate();
    const int months = Months().Count();
    ASSERT_EQ(static_cast<int>(seen.size()), months);
    // The need periods exist before the pass asks the accounts; no second run starts.
    for (int n : seen)
        EXPECT_EQ(n, months);
    EXPECT_EQ(NewRuns(), 1);
}

TEST_F(RetireSavingValuesTest, SavingsNeededPlaceholdersFollowTheTaxMethod)
{
    // 4,800 needed, 3,000 paid: every month after the first is 1,800 short.
    EXPECT_GT(Values().RetireSavingsNeeded(), AC(0));
    EXPECT_EQ(Values().SavingsNeededPreTax(), AC(-1));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), AC(-1));
    // A placeholder is never money: a deposit plan for it asks for nothing.
    EXPECT_EQ(Values().CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, -1), AC(0));
    EXPECT_EQ(Values().GetLumpSumSavingsNeeded(rtsmAfterTaxMoney, false, 0), AC(0));

    Calcs->Settings().SetTaxMethod(rtmFlatTax);
    EXPECT_EQ(Values().RetireSavingsNeeded(), AC(-1));
    EXPECT_GT(Values().SavingsNeededPreTax(), AC(0));
    EXPECT_GT(Values().SavingsNeededAfterTax(), AC(0));
}

TEST_F(RetireSavingValuesTest, WithoutASpouseTheSpousesSavingsBecomeTheClients)
{
    TSavingsAct* act = Calcs->SavingsActs().AddNew(7);
    act->SetOwner(csSpouse);
    ASSERT_EQ(act->Owner(), csSpouse);
    Values().Calculate();
    EXPECT_EQ(act->Owner(), csClient);
    EXPECT_TRUE(Calcs->Client().Accounts().Contains(act));
}

TEST_F(RetireSavingValuesTest, AFailingPassLeavesTheResultsDirty)
{
    Pension->OnRequest = [](TRetireActRequestContext&) { throw ERetireAccountError(QStringLiteral("broken account")); };
    Values().Invalidate();
    EXPECT_THROW(Months(), ERetireAccountError);
    EXPECT_TRUE(Values().Dirty());
    EXPECT_FALSE(Mgr().Calculating());
    Pension->OnRequest = nullptr;
    EXPECT_NO_THROW(Months());
    EXPECT_FALSE(Values().Dirty());
}

} // namespace

namespace {

TEST_F(RetireSavingValuesTest, AnalysisWithRealOtherAccountsSettlesAfterOneRun)
{
    TSavingsAct* savings = Calcs->SavingsActs().AddNew(7);
    savings->SetBalance(AC(80000));
    savings->SetPayoutMethod(rpmAsNeeded);
    Calcs->KnownIncomeActs().AddDefaultAct(8);
    Months();
    NewRuns();
    EXPECT_FALSE(Values().Dirty());
    Months();
    Values().Totals();
    EXPECT_EQ(NewRuns(), 0);
    // The savings account pays the 1,800 the pension leaves short each month.
    EXPECT_EQ(Values().Totals().GetTotalIncome({}, {}, rittAfterTax), AC(24 * 4800));
    EXPECT_EQ(Values().Totals().Shortfall(), AC(0));
}

// Each account is in its owner's list and in its kind's list: collected
// once, where first met, whatever the number of accounts (more than the 64
// bits the collection marks its accounts by), with or without a check.
TEST_F(RetireSavingValuesTest, EachAccountIsCollectedOnceWhereFirstMet)
{
    std::vector<TSavingsAct*> savings;
    for (int id = 100; id < 170; ++id)
        savings.push_back(Calcs->SavingsActs().AddNew(id));
    const auto positions = [](const TRetireAccounts& aActs, const std::vector<TSavingsAct*>& aWanted) {
        std::vector<int> found;
        for (const TSavingsAct* act : aWanted) {
            const auto n = std::count(aActs.begin(), aActs.end(), act);
            found.push_back(n == 1 ? aActs.IndexOf(act) : -static_cast<int>(n) - 1);
        }
        return found;
    };
    for (const bool included : {false, true}) {
        SCOPED_TRACE(included ? "inactive included" : "active only");
        TRetireAccounts acts;
        Values().CollectAccounts(acts, included);
        std::vector<TRetireAccount*> sorted(acts.begin(), acts.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        ASSERT_FALSE(acts.IsEmpty());
        EXPECT_EQ(acts[0], &Values().SideFundAct());
        EXPECT_EQ(std::count(acts.begin(), acts.end(), Pension), 1);
        const std::vector<int> at = positions(acts, savings);
        // Every one once (no negative count), in the order they were made.
        EXPECT_GT(*std::min_element(at.begin(), at.end()), 0) << ::testing::PrintToString(at);
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << ::testing::PrintToString(at);
    }
    // A check that takes every other one: the others are asked again where
    // met again, and still left out.
    TRetireAccounts even;
    Values().GetAccounts(even, [](TRetireAccount* aAct) { return aAct->ActID() % 2 == 0 && aAct->ActID() >= 100; });
    std::vector<TSavingsAct*> wanted;
    for (TSavingsAct* act : savings)
        if (act->ActID() % 2 == 0)
            wanted.push_back(act);
    EXPECT_EQ(even.Count(), static_cast<int>(wanted.size()));
    const std::vector<int> at = positions(even, wanted);
    EXPECT_GE(*std::min_element(at.begin(), at.end()), 0) << ::testing::PrintToString(at);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << ::testing::PrintToString(at);
}

// The tax-wise pass fills both persons' month contexts at once: each must be
// what filling that person alone gives, a survivor's distribution rules
// included (the client dies two years before the spouse, born two years later).
TEST(RetireSavingValuesContexts, BothPersonsFilledAtOnceAreEachAsFilledAlone)
{
    TSampleHousehold h;
    TRetireCalcs& calcs = SampleNewCalcs(h);
    calcs.SetHasSpouse(true);
    SampleDollarNeed(calcs, 3000);
    SampleSetUpPerson(calcs.Client(), SampleDate(1961, 12, 10), 0, 65, 67, 0);
    SampleSetUpPerson(calcs.Spouse(), SampleDate(1963, 12, 5), 0, 63, 70, 0);
    TRetireSavingValues& values = calcs.RetireValues();
    const TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    ASSERT_GT(months.Count(), 36);
    int survivorMonths = 0;
    for (int i = 0; i < months.Count(); ++i) {
        SCOPED_TRACE(i);
        values.FillMonthContexts(months[i], true);
        const std::array<TRetireActRequestContext, 2> both = values.MonthContexts();
        survivorMonths += both[0].SurvivorRules ? 1 : 0;
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p);
            const TRetireActRequestContext& a = values.FillMonthContext(p, months[i]);
            const TRetireActRequestContext& b = both[static_cast<std::size_t>(p)];
            EXPECT_EQ(b.Person, a.Person);
            EXPECT_EQ(b.Date, a.Date);
            EXPECT_EQ(b.Year, a.Year);
            EXPECT_EQ(b.Month, a.Month);
            EXPECT_EQ(b.LeapYear, a.LeapYear);
            EXPECT_EQ(b.LivingStatus, a.LivingStatus);
            EXPECT_EQ(b.RetiredSet, a.RetiredSet);
            EXPECT_EQ(b.Age, a.Age);
            EXPECT_EQ(b.SpouseAge, a.SpouseAge);
            EXPECT_EQ(b.EOYAge, a.EOYAge);
            EXPECT_EQ(b.SpouseEOYAge, a.SpouseEOYAge);
            EXPECT_EQ(b.RMDRequired, a.RMDRequired);
            EXPECT_EQ(b.Days, a.Days);
            EXPECT_EQ(b.YearsRetired, a.YearsRetired);
            EXPECT_EQ(b.SurvivorRules, a.SurvivorRules);
            EXPECT_EQ(b.RMDAge, a.RMDAge);
            EXPECT_EQ(b.RMDBirthYear, a.RMDBirthYear);
        }
        // The two persons' ages are told apart, and a survivor takes the spouse's birth year.
        EXPECT_NE(both[0].Age, both[1].Age);
        EXPECT_EQ(both[0].SpouseAge, both[1].Age);
        EXPECT_EQ(both[0].RMDBirthYear, both[0].SurvivorRules ? 1963 : 1961);
    }
    EXPECT_GT(survivorMonths, 0);
    EXPECT_LT(survivorMonths, months.Count());
}

namespace ContextsFixture {

// A couple whose table spans several years, the client dying first so that a
// survivor's rules start in a later year.
void SetUp(TSampleHousehold& aHousehold)
{
    TRetireCalcs& calcs = SampleNewCalcs(aHousehold);
    calcs.SetHasSpouse(true);
    SampleDollarNeed(calcs, 3000);
    SampleSetUpPerson(calcs.Client(), SampleDate(1961, 12, 10), 0, 65, 67, 0);
    SampleSetUpPerson(calcs.Spouse(), SampleDate(1963, 12, 5), 0, 63, 70, 0);
}

void ExpectSameContext(const TRetireActRequestContext& aFilled, const TRetireActRequestContext& aAlone)
{
    EXPECT_EQ(aFilled.Person, aAlone.Person);
    EXPECT_EQ(aFilled.Date, aAlone.Date);
    EXPECT_EQ(aFilled.Year, aAlone.Year);
    EXPECT_EQ(aFilled.Month, aAlone.Month);
    EXPECT_EQ(aFilled.LeapYear, aAlone.LeapYear);
    EXPECT_EQ(aFilled.LivingStatus, aAlone.LivingStatus);
    EXPECT_EQ(aFilled.RetiredSet, aAlone.RetiredSet);
    EXPECT_EQ(aFilled.Age, aAlone.Age);
    EXPECT_EQ(aFilled.SpouseAge, aAlone.SpouseAge);
    EXPECT_EQ(aFilled.EOYAge, aAlone.EOYAge);
    EXPECT_EQ(aFilled.SpouseEOYAge, aAlone.SpouseEOYAge);
    EXPECT_EQ(aFilled.RMDRequired, aAlone.RMDRequired);
    EXPECT_EQ(aFilled.Days, aAlone.Days);
    EXPECT_EQ(aFilled.YearsRetired, aAlone.YearsRetired);
    EXPECT_EQ(aFilled.SurvivorRules, aAlone.SurvivorRules);
    EXPECT_EQ(aFilled.RMDAge, aAlone.RMDAge);
    EXPECT_EQ(aFilled.RMDBirthYear, aAlone.RMDBirthYear);
}

// The first January with a whole year of the table before it and a month
// after it; -1 when the table has none.
int JanuaryAfterAYear(const TRetireValuesMonthlyMonies& aMonths)
{
    for (int i = 13; i + 1 < aMonths.Count(); ++i)
        if (aMonths[i].Year() != aMonths[i - 1].Year())
            return i;
    return -1;
}

} // namespace ContextsFixture

// Month after month of the tax-wise fills alone, as a run makes them: each
// year's later months keep the year's fields, which must still be what a
// fill of the person alone gives, into the next year and a survivor's.
TEST(RetireSavingValuesContexts, MonthAfterMonthFillsAreAsEachPersonFilledAlone)
{
    TSampleHousehold h;
    ContextsFixture::SetUp(h);
    TRetireSavingValues& values = h.Calcs->RetireValues();
    const TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    ASSERT_GT(months.Count(), 36);
    std::vector<std::array<TRetireActRequestContext, 2>> filled;
    for (int i = 0; i < months.Count(); ++i) {
        values.FillMonthContexts(months[i], true);
        filled.push_back(values.MonthContexts());
    }
    int survivorMonths = 0;
    for (int i = 0; i < months.Count(); ++i) {
        SCOPED_TRACE(i);
        survivorMonths += filled[static_cast<std::size_t>(i)][0].SurvivorRules ? 1 : 0;
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p);
            ContextsFixture::ExpectSameContext(filled[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)],
                                               values.FillMonthContext(p, months[i]));
        }
    }
    EXPECT_GT(survivorMonths, 0);
    EXPECT_LT(survivorMonths, months.Count());
}

// A single person's fill may start a year: the other person's context is not
// filled by it, so the next fills of both must fill that year's fields again.
TEST(RetireSavingValuesContexts, AYearStartedByOnePersonsFillIsFilledWholeForTheOther)
{
    TSampleHousehold h;
    ContextsFixture::SetUp(h);
    TRetireSavingValues& values = h.Calcs->RetireValues();
    const TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    // A January after a whole year, whose months the fills of both kept.
    const int january = ContextsFixture::JanuaryAfterAYear(months);
    ASSERT_GT(january, 12);
    for (int i = 0; i < january; ++i)
        values.FillMonthContexts(months[i], true);
    values.FillMonthContext(0, months[january]);
    values.FillMonthContexts(months[january + 1], true);
    const std::array<TRetireActRequestContext, 2> both = values.MonthContexts();
    EXPECT_EQ(both[1].Year, months[january + 1].Year());
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        ContextsFixture::ExpectSameContext(both[static_cast<std::size_t>(p)],
                                           values.FillMonthContext(p, months[january + 1]));
    }
}

// The converse: a fill of the client alone by the tax-wise pass may start the
// year after the spouse's own fills; the spouse's next own fill must not keep
// the year before's fields.
TEST(RetireSavingValuesContexts, AYearStartedByTheOtherFillIsFilledWholeForASingleFill)
{
    TSampleHousehold h;
    ContextsFixture::SetUp(h);
    TRetireSavingValues& values = h.Calcs->RetireValues();
    const TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    const int january = ContextsFixture::JanuaryAfterAYear(months);
    ASSERT_GT(january, 12);
    for (int i = 0; i < january; ++i)
        values.FillMonthContext(1, months[i]);
    values.FillMonthContexts(months[january], false);
    const TRetireActRequestContext& spouse = values.FillMonthContext(1, months[january + 1]);
    EXPECT_EQ(spouse.Year, months[january + 1].Year());
    EXPECT_EQ(spouse.EOYAge, months[january + 1].EOYAge(csSpouse));
    EXPECT_EQ(spouse.SpouseEOYAge, months[january + 1].EOYAge(csClient));
    EXPECT_EQ(spouse.LeapYear, months[january + 1].LeapYear());
}

} // namespace
