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
