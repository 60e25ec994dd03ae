#include "model/socialsecurity/SSBackgroundCalcs.h"

#include "SSClaimingSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <optional>

namespace {

QCoreApplication& SSBackgroundApp()
{
    static int argc = 1;
    static char name[] = "zarq_socialsecurity_tests";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

class SSBackgroundTest : public SSClaimingTest
{
protected:
    void SetUp() override
    {
        SSBackgroundApp();
        SSClaimingTest::SetUp();
        FPool.setMaxThreadCount(3);
    }
    void TearDown() override
    {
        TSSBackgroundCalcs::WaitForGenerations();
        FPool.waitForDone();
    }
    // Runs the event loop of this thread until the run reports back.
    std::optional<TSSRunResult> Run(TSSBackgroundCalcs& aCalcs, bool aStop = false)
    {
        std::optional<TSSRunResult> result;
        Qt::HANDLE finishedOn = nullptr;
        aCalcs.StartCalculate([&](TSSRunResult r) {
            result = r;
            finishedOn = QThread::currentThreadId();
        });
        EXPECT_TRUE(aCalcs.Running());
        if (aStop)
            aCalcs.StopCalculations();
        QElapsedTimer timer;
        timer.start();
        while (!result && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(finishedOn, QThread::currentThreadId()) << "results come back on the starting thread";
        return result;
    }
    QThreadPool FPool;
};

} // namespace

TEST_F(SSBackgroundTest, SameScenariosAsOnOneThread)
{
    TSocialSecurityCalcs serial(&FData);
    serial.Calculate();
    TSSBackgroundCalcs background(&FData, &FPool);
    const auto result = Run(background);
    ASSERT_EQ(result, ssrCompleted);
    EXPECT_EQ(background.CalcState, csIdle);
    const TSSGenScenarios& a = serial.GeneratedScenarios();
    const TSSGenScenarios& b = background.GeneratedScenarios();
    ASSERT_EQ(b.Count(), a.Count());
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_DOUBLE_EQ(b.Items(i).LifetimeIncome(), a.Items(i).LifetimeIncome()) << i;
        EXPECT_EQ(&b.Items(i).Data(), &FData) << "the scenarios are handed back over the analysis' own input";
    }
    ASSERT_NE(b.HighestIncome(), nullptr);
    EXPECT_EQ(b.IndexOf(b.HighestIncome()), a.IndexOf(a.HighestIncome()));
}

TEST_F(SSBackgroundTest, StoppedRunReportsCancelled)
{
    TSSBackgroundCalcs background(&FData, &FPool);
    EXPECT_EQ(Run(background, true), ssrCancelled);
    EXPECT_EQ(background.CalcState, csIdle);
    EXPECT_FALSE(background.Running());
    EXPECT_EQ(background.GeneratedScenarios().Count(), 0);
    // The next run starts with a fresh flag.
    EXPECT_EQ(Run(background), ssrCompleted);
    EXPECT_GT(background.GeneratedScenarios().Count(), 0);
}

TEST_F(SSBackgroundTest, FailedScenarioStillFinishesTheRun)
{
    TSocialSecurityCalcs serial(&FData);
    serial.Calculate();
    TSSBackgroundCalcs background(&FData, &FPool);
    std::atomic<int> calls{0};
    background.ScenarioCalculator = [&calls](TSSScenario& aScenario) {
        if (calls++ == 5)
            throw std::runtime_error("scenario failed");
        aScenario.Calculate();
    };
    EXPECT_EQ(Run(background), ssrFailed);
    EXPECT_EQ(background.GeneratedScenarios().Count(), serial.GeneratedScenarios().Count() - 1);
}

TEST_F(SSBackgroundTest, DestroyedWhileRunning)
{
    auto background = std::make_unique<TSSBackgroundCalcs>(&FData, &FPool);
    bool called = false;
    background->StartCalculate([&called](TSSRunResult) { called = true; });
    background.reset();
    // The tasks end on their own; what they send back finds no owner.
    TSSBackgroundCalcs::WaitForGenerations();
    FPool.waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// A couple's run keeps the search's records and builds a row's scenario only
// when asked: the best, the quick selects' choices and the saved ones.
TEST_F(SSBackgroundTest, ACouplesRunBuildsOnlyTheScenariosAskedFor)
{
    FData.CalcAnalysis = sscaTimeValueMoney;
    FData.RetireCOLA = 2.5;
    TSocialSecurityCalcs serial(&FData);
    serial.Calculate();
    serial.UpdateQuickSelectScenarios();
    TSSGenScenarios& full = serial.GeneratedScenarios();
    // The run's rows compare at the analysis' rate.
    for (int i = 0; i < full.Count(); ++i)
        full.Items(i).SetTimeValueRate(0.025);
    serial.UpdateQuickSelectScenarios();

    TSSBackgroundCalcs background(&FData, &FPool);
    // Two saved scenarios: one of the list, one from a former run that no longer comes up.
    auto saved = std::make_unique<TSSScenario>(&FData, 0, 0);
    saved->Assign(full.Items(full.Count() / 3));
    saved->ID = 7;
    background.SavedScenarios().Add(std::move(saved));
    ASSERT_EQ(Run(background), ssrCompleted);
    TSSGenScenarios& rows = background.GeneratedScenarios();
    ASSERT_TRUE(rows.FromRecords());
    ASSERT_EQ(rows.Count(), full.Count());
    const auto built = [&rows]() {
        int n = 0;
        for (int i = 0; i < rows.Count(); ++i)
            n += rows.Built(i) != nullptr;
        return n;
    };
    EXPECT_LE(built(), 3) << "the best and the saved scenario";
    ASSERT_NE(rows.HighestIncome(), nullptr);
    EXPECT_EQ(rows.IndexOf(rows.HighestIncome()), full.IndexOf(full.HighestIncome()));
    EXPECT_EQ(rows.HighestIncome()->LifetimeIncome(), full.HighestIncome()->LifetimeIncome());
    ASSERT_NE(rows.ByID(7), nullptr) << "the saved scenario keeps its ID";
    EXPECT_EQ(rows.IndexOfID(7), full.Count() / 3);

    background.UpdateQuickSelectScenarios();
    background.UpdateScenarioAnalysis();
    EXPECT_LE(built(), 3 + 12) << "and one a quick select";
    const TSSQuickSelects& mine = background.QuickSelectManager().QuickSelects();
    const TSSQuickSelects& theirs = serial.QuickSelectManager().QuickSelects();
    for (int j = 0; j < mine.Count(); ++j) {
        SCOPED_TRACE(mine.Items(j).TagName().toStdString());
        EXPECT_EQ(mine.Items(j).Tag, theirs.Items(j).Tag);
        if (mine.Items(j).Tag >= 0) {
            ASSERT_NE(mine.Items(j).Scenario(), nullptr);
            EXPECT_EQ(mine.Items(j).Scenario(), &rows.Items(mine.Items(j).Tag));
            EXPECT_TRUE(mine.Items(j).Scenario()->QuickSelectIds.contains(static_cast<int>(mine.Items(j).SelectType())));
        }
    }

    // Every row, once built, is the generated list's scenario with its figures.
    std::vector<double> lifetimes, timeValues;
    for (int i = 0; i < full.Count(); i += 97) {
        lifetimes.push_back(full.Items(i).LifetimeIncome());
        timeValues.push_back(full.Items(i).TimeValueOfMoney());
    }
    for (int i = 0, k = 0; i < rows.Count(); i += 97, ++k) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(TSSScenarios::SameScenario(rows.Items(i), full.Items(i)));
        EXPECT_EQ(&rows.Items(i).Data(), &FData);
        EXPECT_EQ(rows.Items(i).LifetimeIncome(), lifetimes[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(rows.Items(i).TimeValueOfMoney(), timeValues[static_cast<std::size_t>(k)], 0.005);
    }

    // Saving keeps the saved scenario; taking rows out builds the others first.
    background.SaveGeneratedScenarios();
    ASSERT_EQ(background.SavedScenarios().Count(), 1);
    EXPECT_EQ(background.SavedScenarios().Items(0).ID, 7);
    const double last = full.Items(full.Count() - 1).LifetimeIncome();
    rows.Delete(0);
    EXPECT_FALSE(rows.FromRecords());
    ASSERT_EQ(rows.Count(), full.Count() - 1);
    EXPECT_EQ(rows.Items(rows.Count() - 1).LifetimeIncome(), last);
}
