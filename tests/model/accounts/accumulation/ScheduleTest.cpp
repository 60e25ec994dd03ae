#include "model/accounts/accumulation/CashCalcRetireBalance.h"
#include "model/accountbase/RetireActTxs.h"
#include "foundation/model/RetireFundTypes.h"

#include "AccumFixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ScheduleTest : public AccumTest
{
protected:
    TCashCalcRetireBalance Run{&Act, &Limits};
    TBaseActAccumulator Acc{&Act, &Limits};
    TActAccumulators Acts{&Mgr};

    void SetUp() override
    {
        AccumTest::SetUp();
        Acts.Add(&Acc);
        Run.SetPayPerYear(12);
    }
    const std::vector<TAccumDate>& Calc()
    {
        Act.PreRetireValues().Clear();
        Run.Calculate(Acts);
        return Run.Dates();
    }
};

TEST_F(ScheduleTest, MonthlyDatesAcrossAYearEnd)
{
    Person.SetRetireDateOnly(D(2027, 3, 31));
    const auto& dates = Calc();
    ASSERT_EQ(dates.size(), 16u);
    EXPECT_EQ(dates[0].Date, D(2025, 12, 31));
    EXPECT_FALSE(dates[0].HasDeposit);
    EXPECT_TRUE(dates[0].FirstInYear);
    EXPECT_EQ(dates[0].FNumber, 1);
    for (std::size_t k = 1; k < dates.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dates[k].FNumber, static_cast<int>(k) + 1);
        EXPECT_EQ(dates[k].PaycheckNo, static_cast<int>((k - 1) % 12) + 1);
        EXPECT_EQ(dates[k].Salary, C(5000));
        EXPECT_TRUE(dates[k].HasDeposit);
        EXPECT_EQ(dates[k].PrevDate, dates[k - 1].Date);
        EXPECT_EQ(dates[k - 1].NextDate, dates[k].Date);
        EXPECT_EQ(dates[k].Days, static_cast<int>(dates[k].Date - dates[k - 1].Date));
    }
    EXPECT_EQ(dates[12].Date, D(2026, 12, 31));
    EXPECT_TRUE(dates[12].LastInYear);
    EXPECT_EQ(dates[12].YTDSalary, C(60000));
    EXPECT_TRUE(dates[13].FirstInYear);
    EXPECT_EQ(dates[13].YTDSalary, C(5000));
    EXPECT_EQ(dates[2].Quarter, 1);
    EXPECT_EQ(dates[3].NextQuarter, 2);
    // A pay date on the end date is a deposit and the last record.
    EXPECT_EQ(dates.back().Date, D(2027, 3, 31));
    EXPECT_TRUE(dates.back().HasDeposit);
    EXPECT_TRUE(dates.back().IsLastDate);
    EXPECT_EQ(dates.back().NextDate, D(2027, 4, 30));
}

TEST_F(ScheduleTest, AnEndBetweenPayDatesIsCutBackWithoutDeposit)
{
    Person.SetRetireDateOnly(D(2026, 3, 15));
    const auto& dates = Calc();
    ASSERT_EQ(dates.size(), 4u);
    EXPECT_EQ(dates.back().Date, D(2026, 3, 15));
    EXPECT_FALSE(dates.back().HasDeposit);
    EXPECT_EQ(dates.back().Days, 15);
    EXPECT_EQ(dates.back().NextDate, D(2026, 3, 31));
    EXPECT_FALSE(dates.back().LastInYear);
}

TEST_F(ScheduleTest, AStartOnTheEndDateStillGetsOneRecord)
{
    Person.SetRetireDateOnly(D(2025, 12, 31));
    const auto& dates = Calc();
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[1].Date, D(2025, 12, 31));
    EXPECT_FALSE(dates[1].HasDeposit);
    EXPECT_TRUE(dates[1].IsLastDate);
}

TEST_F(ScheduleTest, BiweeklyPayDatesNumberTheChecksOfEachYear)
{
    Run.SetPayPerYear(26);
    Person.SetPayPerYear(26);
    Person.SetRetireDateOnly(D(2027, 12, 31));
    const auto& dates = Calc();
    ASSERT_EQ(dates.size(), 53u);
    int inYear = 0;
    for (std::size_t k = 1; k < dates.size(); ++k) {
        if (dates[k].FirstInYear)
            inYear = 0;
        EXPECT_EQ(dates[k].PaycheckNo, ++inYear);
        EXPECT_GE(dates[k].Days, 13);
        EXPECT_LE(dates[k].Days, 15);
    }
    EXPECT_EQ(dates[26].Date, D(2026, 12, 31));
    EXPECT_EQ(dates[26].YTDSalary, C(130000));
}

TEST_F(ScheduleTest, ScheduledAdditionalIncomeIsPaidOnItsChecksOnly)
{
    Person.SetAddIncome(C(1000));
    Person.AddIncomeChecks().Add(6);
    const auto& dates = Calc();
    for (std::size_t k = 1; k < dates.size(); ++k)
        EXPECT_EQ(dates[k].Salary, dates[k].PaycheckNo == 6 ? C(6000) : C(5000)) << k;
    EXPECT_EQ(dates.back().YTDSalary, C(61000));
}

TEST_F(ScheduleTest, UnscheduledAdditionalIncomeIsOnEveryCheck)
{
    Person.SetAddIncome(C(200));
    const auto& dates = Calc();
    for (std::size_t k = 1; k < dates.size(); ++k)
        EXPECT_EQ(dates[k].Salary, C(5200));
}

TEST_F(ScheduleTest, RaisesApplyOnlyAtTheRaiseCheck)
{
    Person.SetRaises(10);
    Person.SetRaiseCheckNo(4);
    Person.SetRetireDateOnly(D(2028, 12, 31));
    const auto& dates = Calc();
    int raises = 0;
    for (std::size_t k = 2; k < dates.size(); ++k) {
        if (dates[k].Salary != dates[k - 1].Salary) {
            EXPECT_EQ(dates[k].PaycheckNo, 4) << k;
            EXPECT_EQ(dates[k].Salary, AccumMoney::Cents(dates[k - 1].Salary, 1.1L));
            ++raises;
        }
    }
    EXPECT_GE(raises, 2);
}

TEST_F(ScheduleTest, YearsOfServiceAreCarriedOnceTheNeedIsMet)
{
    Person.SetDOEOnly(D(2010, 1, 1));
    Person.PlanHistory().AddTier(D(2010, 1, 1), -1, 100);
    Person.SetRetireDateOnly(D(2028, 12, 31));
    Acc.MaxYOSRequired = 17.5;
    const auto& dates = Calc();
    bool reached = false;
    double carried = 0;
    for (std::size_t k = 1; k < dates.size(); ++k) {
        SCOPED_TRACE(k);
        if (!reached) {
            EXPECT_DOUBLE_EQ(dates[k].YOS, Person.YOSThrough(dates[k].Date));
            if (dates[k].YOS >= 17.5) {
                reached = true;
                carried = dates[k].YOS;
            }
        } else {
            EXPECT_EQ(dates[k].YOS, carried);
        }
    }
    EXPECT_TRUE(reached);
    EXPECT_LT(dates.back().YOS, Person.YOSThrough(dates.back().Date));
    // Service grows with the calendar: 16 years and a month at the first 2026 check.
    EXPECT_NEAR(dates[1].YOS, 16 + 1.0 / 12, 0.003);
}

TEST_F(ScheduleTest, PartTimeYearsCountAtTheirShareOfService)
{
    Person.SetDOEOnly(D(2010, 1, 1));
    Person.PlanHistory().AddTier(D(2010, 1, 1), D(2019, 12, 31), 100);
    Person.PlanHistory().AddTier(D(2020, 1, 1), D(2021, 12, 31), 50);
    Person.PlanHistory().AddTier(D(2022, 1, 1), -1, 100);
    Acc.MaxYOSRequired = 40;
    const auto& dates = Calc();
    // Two half-time years cost one year of service.
    EXPECT_NEAR(dates[1].YOS, 15 + 1.0 / 12, 0.003);
    EXPECT_NEAR(dates[12].YOS, 16.0, 0.003);
}

TEST_F(ScheduleTest, AgesAreFilledOnlyWhenAnAccumulatorNeedsThem)
{
    EXPECT_EQ(Calc()[5].Age, 0.0);
    Acc.RequiresAge = true;
    const auto& dates = Calc();
    EXPECT_NEAR(dates[6].Age, 46.0 + 15.0 / 360, 1e-9); // 30 June 2026, born 15 June 1980
    EXPECT_EQ(dates[7].PrevAge, dates[6].Age);
}

TEST_F(ScheduleTest, TheScheduleIsRebuiltOnlyWhenAnInputChanged)
{
    std::unique_ptr<Clock::TFixedClock> later;
    const std::vector<std::pair<const char*, std::function<void()>>> rebuilds = {
        {"salary", [this] { Person.SetPayrollIncome(C(5100)); }},
        {"retirement date", [this] { Person.SetRetireDateOnly(D(2027, 6, 30)); }},
        {"dirty accumulator", [this] { Acc.Dirty = true; }},
        {"pay frequency", [this] { Run.SetPayPerYear(24); }},
        {"raise", [this] { Person.SetRaises(3); }},
        {"new day", [&later] { later = std::make_unique<Clock::TFixedClock>(D(2026, 1, 2)); }},
    };
    Calc();
    int builds = Run.BuildCount();
    Calc();
    EXPECT_EQ(Run.BuildCount(), builds) << "nothing changed";
    for (const auto& [name, change] : rebuilds) {
        change();
        Calc();
        EXPECT_EQ(Run.BuildCount(), builds + 1) << name;
        builds = Run.BuildCount();
        Calc();
        EXPECT_EQ(Run.BuildCount(), builds) << name << " again";
    }
    // Service inputs matter only when some accumulator needs service.
    Person.SetDOEOnly(D(2011, 1, 1));
    Calc();
    EXPECT_EQ(Run.BuildCount(), builds);
    Acc.MaxYOSRequired = 5;
    Calc();
    EXPECT_EQ(Run.BuildCount(), builds + 1);
    Person.SetDOEOnly(D(2012, 1, 1));
    Calc();
    EXPECT_EQ(Run.BuildCount(), builds + 2);
}

TEST_F(ScheduleTest, TheFirstRecordOfEachYearSetsThatYearsLimits)
{
    Limits.SetFundClassID(1); // 401(k)
    Person.SetRetireDateOnly(D(2027, 6, 30));
    Acc.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate&, Currency, Currency) {
        return Limits.GetEEActualContrib(C(5000), Currency());
    };
    Calc();
    const TPreRetireBalances& rows = Rows(Act);
    const Currency limit2026 = rows.EEContribForYear(2026);
    EXPECT_GT(limit2026, Currency());
    EXPECT_LT(limit2026, C(60000));
    // The year-to-date totals restart in January, so 2027 contributes again.
    EXPECT_GT(rows.EEContribForYear(2027), Currency());
}

// A rerun takes each year's limits back from the last run while the limit
// record, the owner's age, the indexing and the tables stay; after an edit
// the yearly maximum must be a fresh run's with the same edit.
TEST_F(ScheduleTest, AYearsKeptLimitsGiveWayToAnEditOfWhatTheyComeFrom)
{
    struct TEdit
    {
        const char* Name;
        std::function<void(TAnnualContribInfo&, TAccumTestPerson&)> Edit;
    };
    const std::vector<TEdit> edits{
        {"nothing", [](TAnnualContribInfo&, TAccumTestPerson&) {}},
        // Born 1970, the owner is past 50 and adds the catch-up.
        {"birth date", [](TAnnualContribInfo&, TAccumTestPerson& p) { p.SetDOBOnly(D(1970, 6, 15)); }},
        // 2027 lies past the tables' last year, so the indexed limit grows.
        {"indexing", [](TAnnualContribInfo& l, TAccumTestPerson& p) {
             l.SetIndexContribLimits(true);
             p.SetPreRetireCOLA(10);
         }},
        {"custom limit", [](TAnnualContribInfo& l, TAccumTestPerson&) {
             l.SetCustomLimits(true);
             l.SetCustomizeEEContribLimit(true);
             l.SetCustomEELimit(C(10000));
         }},
        {"fund type", [](TAnnualContribInfo& l, TAccumTestPerson&) { l.SetFundClass(TIRAFund::Class()); }},
    };
    const auto yearly = [this](TCashCalcRetireBalance& aRun, TActAccumulators& aActs, TRetireAccount& aAct) {
        aAct.PreRetireValues().Clear();
        aRun.Calculate(aActs);
        const TPreRetireBalances& rows = aAct.PreRetireValues().ItemizedValues();
        return std::vector<Currency>{rows.EEContribForYear(2026), rows.EEContribForYear(2027),
                                     rows.EEContribForYear(2028)};
    };
    const auto asksTheMost = [](TAnnualContribInfo& aLimits) {
        return [&aLimits](TBaseActAccumulator&, TAccumDate&, Currency, Currency) {
            return aLimits.GetEEActualContrib(C(50000), Currency());
        };
    };
    for (const TEdit& e : edits) {
        SCOPED_TRACE(e.Name);
        Person.SetDOBOnly(D(1980, 6, 15));
        Person.SetPreRetireCOLA(0);
        Person.SetRetireDateOnly(D(2028, 6, 30));
        TAnnualContribInfo limits;
        limits.SetFundClassID(1); // 401(k)
        TCashCalcRetireBalance run{&Act, &limits};
        TBaseActAccumulator acc{&Act, &limits};
        acc.OnGetEEContrib = asksTheMost(limits);
        TActAccumulators acts{&Mgr};
        acts.Add(&acc);
        run.SetPayPerYear(12);
        const auto before = yearly(run, acts, Act);
        EXPECT_EQ(yearly(run, acts, Act), before) << "a rerun without an edit";
        e.Edit(limits, Person);
        const auto edited = yearly(run, acts, Act);

        TAnnualContribInfo freshLimits;
        freshLimits.SetFundClassID(1);
        e.Edit(freshLimits, Person);
        TCashCalcRetireBalance freshRun{&Act2, &freshLimits};
        TBaseActAccumulator freshAcc{&Act2, &freshLimits};
        freshAcc.OnGetEEContrib = asksTheMost(freshLimits);
        TActAccumulators freshActs{&Mgr};
        freshActs.Add(&freshAcc);
        freshRun.SetPayPerYear(12);
        EXPECT_EQ(edited, yearly(freshRun, freshActs, Act2));
        if (std::string(e.Name) != "nothing") {
            EXPECT_NE(edited, before) << "the edit reaches the limits";
        }
    }
}

} // namespace

namespace {

// Moves one dollar out at every year end and notes the transfers it was handed.
class TTransferProbe : public TBaseActAccumulator
{
public:
    using TBaseActAccumulator::TBaseActAccumulator;
    std::vector<int> Seen;

protected:
    void ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs) override
    {
        Seen.push_back(aActTxs.Count());
        aNewTxs.AddDeposit(FParentAct, FParentAct, 0, C(1), aAccumDate.Date);
    }
};

TEST_F(ScheduleTest, EachDateStartsWithoutTheTransfersOfEarlierDatesForOneAccountAsForMany)
{
    Person.SetRetireDateOnly(D(2029, 6, 30));
    for (int accounts : {1, 2}) {
        SCOPED_TRACE(accounts);
        TTransferProbe probe(&Act, &Limits);
        TBaseActAccumulator other(&Act2, &Limits);
        probe.HasEOYTransfer = true;
        TActAccumulators acts(&Mgr);
        acts.Add(&probe);
        if (accounts == 2)
            acts.Add(&other);
        Act.PreRetireValues().Clear();
        Run.Calculate(acts);
        Run.Calculate(acts); // a recalculation starts afresh too
        // Year ends 2026, 2027 and 2028 in each of the two runs.
        EXPECT_EQ(probe.Seen, std::vector<int>(6, 0));
    }
}

} // namespace
