// The callers of the TSP services and of the exception upload, against the
// local test server: what arrives is stored, and every kind of failure
// (refusal, error text with success, a fault, an empty or implausible answer)
// leaves what is stored as it was and says why.

#include "clients/online/ExceptionUpload.h"
#include "clients/online/OnlineServiceSettings.h"
#include "clients/online/TSPOnlineServices.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "foundation/types/Clock.h"
#include "platform/crash/BugReportSender.h"
#include "../../support/OnlineTestServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TMode = TOnlineTestService::TRateMode;
using DateTime::EncodeDate;

const TTestCertificates& TSPCertificates()
{
    static const TTestCertificates certificates;
    return certificates;
}

class TSPOnlineServices : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 6, 15)};
    TOnlineTestService FService;
    std::unique_ptr<TOnlineTestServer> FServer;
    QTemporaryDir FDir;

    void SetUp() override
    {
        // Three months of 2024; S only from February.
        const double months[][4] = {{2024, 1, 0.37, 0}, {2024, 2, 0.35, -1.2}, {2024, 3, 0.38, 2.5}};
        for (const auto& m : months) {
            ZARQRegLib::TSPHistoricalInfo& r = FService.TSPRates.Add();
            r.RateDate = EncodeDate(int(m[0]), int(m[1]), 1);
            r.GRate = m[2];
            r.CRate = 1.5;
            r.HasSRate = m[1] > 1;
            r.SRate = m[3];
        }
        FService.AnnuityRate.RateID = 3;
        FService.AnnuityRate.RateDate = EncodeDate(2026, 5, 1);
        FService.AnnuityRate.ROR = 4.625;
        FServer = std::make_unique<TOnlineTestServer>(FService, TSPCertificates());
        ASSERT_TRUE(FServer->IsListening());
        QFile ca(FDir.filePath(QStringLiteral("ca.pem")));
        ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
        ca.write(FServer->CaPem());
        ca.close();
        TOnlineServiceTarget target;
        target.TargetURL = FServer->TargetURL();
        SetOnlineServiceTarget(target);
        TOnlineServiceSettings settings;
        settings.CACertificateFile = ca.fileName();
        SetOnlineServiceSettings(settings);
    }
    void TearDown() override
    {
        SetOnlineServiceTarget(TOnlineServiceTarget());
        SetOnlineServiceSettings(TOnlineServiceSettings());
    }
    void SetMode(TMode& aMode, TMode aValue)
    {
        std::lock_guard<std::mutex> lock(FService.Lock());
        aMode = aValue;
    }
    // Lets the worker's hand-over to this thread run until it is done.
    static void WaitFor(QThread* aThread)
    {
        ASSERT_NE(aThread, nullptr);
        QEventLoop loop;
        QObject::connect(aThread, &QThread::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!aThread->isFinished())
            loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TSPOnlineServices, TheHistoryComesFromTheServiceAndFailuresKeepIt)
{
    TTSPHistoricalData data;
    TOnlineTSPHistorySource source;
    QStringList errors;
    const auto onError = [&errors](const QString& aText) { errors << aText; };
    ASSERT_TRUE(data.UpdateHistoricalData(source, onError)) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(data.MonthlyData().Count(), 3);
    EXPECT_DOUBLE_EQ(data.MonthlyData().Items(1).GRate, 0.35);
    EXPECT_FALSE(data.MonthlyData().Items(0).HasSRate);
    EXPECT_TRUE(data.MonthlyData().Items(2).HasSRate);
    EXPECT_EQ(data.AnnualData().Count(), 1);
    EXPECT_TRUE(data.HasTSPData());

    struct TCase
    {
        const char* Name;
        TMode Mode;
        const char* Message;
    };
    const TCase failures[] = {
        {"refused", TMode::ResultFalse, "The TSP history is not available."},
        {"error text with success", TMode::ErrorText, "The TSP history is not available."},
        {"fault", TMode::Fault, "The TSP history is being rebuilt."},
        {"empty list", TMode::Empty, "sent no months"},
    };
    for (const TCase& c : failures) {
        SCOPED_TRACE(c.Name);
        SetMode(FService.TSPMode, c.Mode);
        errors.clear();
        EXPECT_FALSE(data.UpdateHistoricalData(source, onError));
        EXPECT_EQ(data.MonthlyData().Count(), 3);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The following error occurred accessing historical data on the server: ")));
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(c.Message))) << errors[0].toStdString();
    }
    // A month after today is refused whole.
    SetMode(FService.TSPMode, TMode::Normal);
    {
        std::lock_guard<std::mutex> lock(FService.Lock());
        FService.TSPRates.Add().RateDate = EncodeDate(2026, 9, 1);
    }
    errors.clear();
    EXPECT_FALSE(data.UpdateHistoricalData(source, onError));
    EXPECT_EQ(data.MonthlyData().Count(), 3);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Month 4"))) << errors[0].toStdString();
}

TEST_F(TSPOnlineServices, TheAnnuityRateIsFetchedAndChecked)
{
    TDateTime date = -1;
    double rate = -1;
    bool success = false;
    QString error;
    TTSPAnnuityInterestRateUpdater::UpdateAnnuityRate(date, rate, success, error);
    ASSERT_TRUE(success) << error.toStdString();
    EXPECT_EQ(date, EncodeDate(2026, 5, 1));
    EXPECT_DOUBLE_EQ(rate, 4.625);

    struct TCase
    {
        const char* Name;
        TMode Mode;
        double Rate;
        TDateTime Date;
        const char* Message;
    };
    const TCase failures[] = {
        {"refused", TMode::ResultFalse, 4.625, EncodeDate(2026, 5, 1), "The annuity rate is not available."},
        {"error text with success", TMode::ErrorText, 4.625, EncodeDate(2026, 5, 1), "The annuity rate is not available."},
        {"fault", TMode::Fault, 4.625, EncodeDate(2026, 5, 1), "The annuity rate is being published."},
        {"no rate sent", TMode::Empty, 4.625, EncodeDate(2026, 5, 1), "cannot be right"},
        {"a rate of 30 %", TMode::Normal, 30, EncodeDate(2026, 5, 1), "cannot be right"},
        {"a rate of next month", TMode::Normal, 4.5, EncodeDate(2026, 7, 1), "plausible date"},
    };
    for (const TCase& c : failures) {
        SCOPED_TRACE(c.Name);
        {
            std::lock_guard<std::mutex> lock(FService.Lock());
            FService.AnnuityMode = c.Mode;
            FService.AnnuityRate.ROR = c.Rate;
            FService.AnnuityRate.RateDate = c.Date;
        }
        TTSPAnnuityInterestRateUpdater::UpdateAnnuityRate(date, rate, success, error);
        EXPECT_FALSE(success);
        EXPECT_EQ(date, 0);
        EXPECT_EQ(rate, 0);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.Message))) << error.toStdString();
    }
}

TEST_F(TSPOnlineServices, TheStartUpCheckStoresOnlyASuccess)
{
    TTSPAnnuityInterestRateConfig setup;
    setup.AnnuityRate = 2.0;
    setup.AnnuityRateDate = EncodeDate(2026, 2, 1);
    setup.DataType = tartAutomatic;
    // A refusal changes nothing, so the next run asks again.
    SetMode(FService.AnnuityMode, TMode::ResultFalse);
    WaitFor(TTSPAnnuityInterestRateUpdater::StartIfDue(setup));
    EXPECT_DOUBLE_EQ(setup.AnnuityRate, 2.0);
    EXPECT_EQ(setup.LastAutoUpdteChecked, 0);
    EXPECT_TRUE(setup.AutoCheckForUpdate());

    SetMode(FService.AnnuityMode, TMode::Normal);
    WaitFor(TTSPAnnuityInterestRateUpdater::StartIfDue(setup));
    EXPECT_DOUBLE_EQ(setup.AnnuityRate, 4.625);
    EXPECT_EQ(setup.AnnuityRateDate, EncodeDate(2026, 5, 1));
    EXPECT_EQ(setup.DataType, tartAutomatic);
    EXPECT_EQ(setup.LastAutoUpdteChecked, Clock::Now());
    // A rate of last month still asks; once it is this month's, no check starts.
    setup.AnnuityRateDate = EncodeDate(2026, 6, 1);
    EXPECT_EQ(TTSPAnnuityInterestRateUpdater::StartIfDue(setup), nullptr);
    // Nor without automatic updates, or without a configured service.
    setup.AnnuityRateDate = EncodeDate(2026, 1, 1);
    setup.UpdateAutomatically = false;
    EXPECT_EQ(TTSPAnnuityInterestRateUpdater::StartIfDue(setup), nullptr);
    setup.UpdateAutomatically = true;
    SetOnlineServiceTarget(TOnlineServiceTarget());
    EXPECT_EQ(TTSPAnnuityInterestRateUpdater::StartIfDue(setup), nullptr);
}

TEST_F(TSPOnlineServices, TheBugReportUploadCarriesTheSendersRecord)
{
    TZARQExceptionInfo info;
    info.Header = QStringLiteral("List index out of bounds (3) [EListError]");
    info.EventDateTime = EncodeDate(2026, 6, 14) + 0.5;
    info.ExeName = QStringLiteral("zarq");
    info.UserName = QStringLiteral("Owner");
    info.MachineName = QStringLiteral("DESK");
    info.Details = QByteArrayLiteral("exception message: List index out of bounds (3)");
    QString error;
    ASSERT_TRUE(UploadExceptionToService(info, error)) << error.toStdString();
    {
        std::lock_guard<std::mutex> lock(FService.Lock());
        ASSERT_EQ(FService.Exceptions.size(), 1u);
        const ZARQRegLib::TZARQExceptionInfo& got = FService.Exceptions[0];
        EXPECT_EQ(got.Header, info.Header);
        EXPECT_EQ(got.EventDateTime, info.EventDateTime);
        EXPECT_EQ(got.MachineName, QStringLiteral("DESK"));
        EXPECT_EQ(got.Details.value_or(QByteArray()), info.Details);
        // No picture was agreed to: none travels.
        EXPECT_FALSE(got.ScreenShot.has_value());
    }
    const std::pair<TMode, const char*> failures[] = {{TMode::ResultFalse, "Reports are not taken now."},
                                                      {TMode::ErrorText, "Reports are not taken now."},
                                                      {TMode::Fault, "The exception store is full."}};
    for (const auto& [mode, message] : failures) {
        SetMode(FService.ExceptionMode, mode);
        EXPECT_FALSE(UploadExceptionToService(info, error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(message))) << error.toStdString();
    }
    std::lock_guard<std::mutex> lock(FService.Lock());
    EXPECT_EQ(FService.Exceptions.size(), 1u);
}

} // namespace
