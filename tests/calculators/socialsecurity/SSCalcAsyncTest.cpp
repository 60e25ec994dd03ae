#include "SSWindowSupport.h"

#include "foundation/routines/DateRoutines.h"

#include <QThreadPool>
#include <atomic>
#include <optional>

namespace {

class SSCalcAsyncTest : public SSWindowClockTest
{
protected:
    void SetUp() override
    {
        FPool.setMaxThreadCount(3);
        SSWCouple(FData);
    }
    void TearDown() override { FPool.waitForDone(); }
    TSocialSecurityData FData;
    QThreadPool FPool;
};

} // namespace

TEST(SSCalcAsyncRules, PercentOfFinishedScenariosRoundsHalvesToEven)
{
    struct TCase
    {
        int Finished, Total, Percent;
    };
    const TCase cases[] = {{3, 8, 38}, {0, 0, 100}, {0, 5, 0}, {1, 8, 12}, {5, 8, 62}, {8, 8, 100}, {1, 3, 33}};
    for (const TCase& c : cases)
        EXPECT_EQ(TSSCalcsAsync::CalculatingPercent(c.Finished, c.Total), c.Percent) << c.Finished << " of " << c.Total;
}

TEST(SSCalcAsyncRules, MemoryLimitIsStrictlyAboveTwoGibibytes)
{
    EXPECT_FALSE(TSSCalcsAsync::ExceedsMemoryLimit(2147483648ULL));
    EXPECT_TRUE(TSSCalcsAsync::ExceedsMemoryLimit(2147483649ULL));
    EXPECT_FALSE(TSSCalcsAsync::ExceedsMemoryLimit(0));
    EXPECT_GT(TSSCalcsAsync::ProcessWorkingSetSize(), 0U) << "this process has a resident size";
}

TEST_F(SSCalcAsyncTest, StateTableOfARun)
{
    TSSCalcsAsync calcs(&FData, &FPool);
    EXPECT_FALSE(calcs.Calculating()) << "nothing asked yet";
    EXPECT_EQ(calcs.CalcState, csNoCalculations);

    calcs.Calculate();
    EXPECT_TRUE(calcs.Calculating());
    EXPECT_EQ(calcs.CalcState, csGenerating);
    ASSERT_TRUE(SSWWaitForRun(calcs));
    EXPECT_EQ(calcs.CalcState, csIdle);
    EXPECT_GT(calcs.GeneratedScenarios().Count(), 0);
    EXPECT_EQ(calcs.CalculatingPercent(), 100);
    EXPECT_TRUE(calcs.LastMessage().isEmpty());
    ASSERT_NE(calcs.GeneratedScenarios().HighestIncome(), nullptr);
    EXPECT_DOUBLE_EQ(calcs.BestLifetimeIncomeSoFar(), calcs.GeneratedScenarios().HighestIncome()->LifetimeIncome())
        << "the progress view's figure is the best scenario's";
    EXPECT_FALSE(calcs.Calculating()) << "polling after the end stays idle";

    calcs.Calculate();
    ASSERT_TRUE(calcs.Calculating());
    calcs.StopCalculations();
    EXPECT_FALSE(calcs.Calculating());
    EXPECT_EQ(calcs.CalcState, csIdle);
    EXPECT_EQ(calcs.GeneratedScenarios().Count(), 0);
    FPool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(calcs.CalcState, csIdle) << "what the stopped tasks hand back belongs to no run";
    EXPECT_FALSE(calcs.Calculating());
}

TEST_F(SSCalcAsyncTest, InputWithErrorsStartsNothingAndKeepsTheResults)
{
    TSSCalcsAsync calcs(&FData, &FPool);
    calcs.Calculate();
    ASSERT_TRUE(SSWWaitForRun(calcs));
    const int before = calcs.GeneratedScenarios().Count();
    FData.Client().SetLifeExpectAge(50);
    ASSERT_TRUE(FData.GetHasErrors());
    calcs.Calculate();
    EXPECT_FALSE(calcs.Calculating());
    EXPECT_EQ(calcs.GeneratedScenarios().Count(), before);
}

TEST_F(SSCalcAsyncTest, CalculateWhileRunningStartsAnew)
{
    TSSCalcsAsync calcs(&FData, &FPool);
    calcs.Calculate();
    calcs.Calculate();
    ASSERT_TRUE(SSWWaitForRun(calcs));
    TSocialSecurityCalcs serial(&FData);
    serial.Calculate();
    EXPECT_EQ(calcs.GeneratedScenarios().Count(), serial.GeneratedScenarios().Count());
}

TEST_F(SSCalcAsyncTest, FailedOrCancelledTasksEndIdleWithAMessage)
{
    TSSCalcsAsync calcs(&FData, &FPool);
    std::atomic<int> calls{0};
    calcs.Calculator = [&calls](TSSScenario& aScenario) {
        if (calls.fetch_add(1) % 2 == 0)
            throw std::runtime_error("broken");
        aScenario.CalculateScore();
    };
    calcs.Calculate();
    ASSERT_TRUE(SSWWaitForRun(calcs));
    EXPECT_EQ(calcs.CalcState, csIdle);
    EXPECT_FALSE(calcs.LastMessage().isEmpty());
    EXPECT_EQ(calcs.CalculatingPercent(), 100) << "failed scenarios count as finished";
}

TEST_F(SSCalcAsyncTest, AScenarioOverTheMemoryLimitStaysOutAndIsReported)
{
    TSSCalcsAsync calcs(&FData, &FPool);
    std::atomic<int> reads{0};
    calcs.WorkingSetReader = [&reads]() -> std::uint64_t { return reads.fetch_add(1) == 0 ? 2147483649ULL : 2147483648ULL; };
    calcs.Calculate();
    ASSERT_TRUE(SSWWaitForRun(calcs));
    EXPECT_TRUE(calcs.RanOutOfMemory());
    EXPECT_EQ(calcs.CalcState, csIdle);
    EXPECT_EQ(calcs.CalculatingPercent(), 100);
}

TEST_F(SSCalcAsyncTest, QuickModeKeepsTheUsersFrequencyAndFindsTheBestMonthlyScenario)
{
    FData.ScenarioFreq = sfQuick;
    TSSCalcsAsync calcs(&FData, &FPool);
    calcs.Calculate();
    EXPECT_EQ(calcs.CalcState, csGenerating);
    ASSERT_TRUE(SSWWaitForRun(calcs));
    EXPECT_EQ(FData.ScenarioFreq, sfQuick) << "the pages' input is never changed";
    EXPECT_EQ(calcs.CalcState, csIdle);
    ASSERT_GT(calcs.GeneratedScenarios().Count(), 0);
    const TSSScenario* best = calcs.GeneratedScenarios().HighestIncome();
    ASSERT_NE(best, nullptr);

    // The full monthly search cannot do better than the quick one's refinement.
    TSocialSecurityData monthly;
    SSWCouple(monthly, sfMonthly);
    TSocialSecurityCalcs full(&monthly);
    full.Calculate();
    ASSERT_NE(full.GeneratedScenarios().HighestIncome(), nullptr);
    EXPECT_NEAR(best->LifetimeIncome(), full.GeneratedScenarios().HighestIncome()->LifetimeIncome(), 1.0);
    EXPECT_LT(calcs.GeneratedScenarios().Count(), full.GeneratedScenarios().Count() / 4) << "quick mode calculates far fewer";
    const TDateTime firstAllowed = FirstDayOfNextMonth(Clock::Today());
    for (int i = 0; i < calcs.GeneratedScenarios().Count(); ++i)
        EXPECT_GE(calcs.GeneratedScenarios().Items(i).IncomeStartDate(), firstAllowed - 31) << "no claim before next month";
}

TEST_F(SSCalcAsyncTest, QuickModeRestoresTheFrequencyAfterAFailure)
{
    FData.ScenarioFreq = sfQuick;
    TSSCalcsAsync calcs(&FData, &FPool);
    calcs.Calculator = [](TSSScenario&) { throw std::runtime_error("broken"); };
    calcs.Calculate();
    ASSERT_TRUE(SSWWaitForRun(calcs));
    EXPECT_EQ(FData.ScenarioFreq, sfQuick);
    EXPECT_EQ(calcs.CalcState, csIdle);
    EXPECT_EQ(calcs.GeneratedScenarios().Count(), 0) << "every scenario failed";

    // The search's own copy of the input comes back to the user's frequency too.
    TSocialSecurityData copy;
    copy.Assign(FData);
    TSocialSecurityCalcs generator(&copy);
    int calculated = 0;
    TSSCalcsAsync::GenerateScenariosQuick(copy, generator, [&calculated](TSSScenario& aScenario) {
        ++calculated;
        aScenario.CalculateScore();
    });
    EXPECT_EQ(copy.ScenarioFreq, sfQuick);
    EXPECT_EQ(calculated, generator.GeneratedScenarios().Count()) << "each scenario is calculated once";
}
