#include "PayProjFixture.h"
#include "PayProjHost.h"

#include "../PayReportPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSlider>
#include <QStandardPaths>
#include <QThread>

class PayProjHostTest : public PayProjTest
{
protected:
    void TearDown() override
    {
        Host.reset();
        PayProjTest::TearDown();
    }
    TPayProjTestHost& OpenHost(double aProposedPercent)
    {
        StoreAndLoad(2000, 5);
        SetUpAnalysis(65, 6, 10000);
        Check(pitProposed1).SetTSAContribConfig(pccPercent);
        Check(pitProposed1).SetTSAPercent(aProposedPercent);
        Host = std::make_unique<TPayProjTestHost>(*PayCalc, pitProposed1);
        Host->resize(900, 600);
        return *Host;
    }
    std::unique_ptr<TPayProjTestHost> Host;
};

TEST_F(PayProjHostTest, ProjectionReportsPrintThroughThePrintWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    TPayProjTestHost& host = OpenHost(8);
    TPayReportPrint print(host);
    ASSERT_TRUE(print.Offered("2050"));
    ASSERT_TRUE(print.Offered("2052"));
    const QString text = print.PrintText({"2050", "2051", "2052"}, QStringLiteral("paycheck-projections.pdf"));
    ASSERT_TRUE(print.Errors.isEmpty()) << print.Errors.join('\n').toStdString();
    const TdmPayProjPrint& data = host.Print();
    // The layout may break long lines: compare the words.
    const QString flat = text.simplified();
    QStringList expected = {QStringLiteral("Retirement Accumulation"), QStringLiteral("Retirement Distribution"),
                            QStringLiteral("Cost of Waiting"), QStringLiteral("Paycheck Summary"),
                            QStringLiteral("Income per Paycheck"), Money(2000), QStringLiteral("Contributions per Year"),
                            QStringLiteral("Accumulation Years"), QStringLiteral("Today"), QStringLiteral("½"),
                            QStringLiteral("If the account is to earn 6% until retirement"),
                            QStringLiteral("from 5% to 8% for the"),
                            QStringLiteral("Illustrated rates of return are compounded annually.")};
    expected << data.ContribDescrips()[0].ActName << data.ContribDescrips()[0].ContribDescrip.simplified();
    // The years of the grids: the last accumulation year and the balance at retirement.
    const TPayProjAccumYear& last = data.AccumYears()[data.AccumYears().Count() - 1];
    expected << QString::number(last.Age()) << QLocale(QLocale::English).toString(std::round(last.TotalBalance()), 'f', 0);
    for (const QString& e : expected)
        EXPECT_TRUE(flat.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

TEST_F(PayProjHostTest, ASliderMoveRecalculatesAndTheContributionIsStored)
{
    TPayProjTestHost& host = OpenHost(5);
    host.Load();
    host.show();
    const int runs = host.Recalculations;
    const double before = host.Print().AccumYears()[host.Print().AccumYears().Count() - 1].TotalBalance();
    host.QuickChange->trkbrQuickChangeContribLevel->setValue(85);
    QElapsedTimer t;
    t.start();
    while (host.Recalculations == runs && t.elapsed() < 2000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ASSERT_EQ(host.Recalculations, runs + 1);
    EXPECT_DOUBLE_EQ(Check(pitProposed1).TSAPercent(), 8.5);
    const double after = host.Print().AccumYears()[host.Print().AccumYears().Count() - 1].TotalBalance();
    EXPECT_GT(after, before);
    EXPECT_TRUE(host.Print().CTWDescrip().contains(QStringLiteral("from 5% to 8.5% for the")));

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        host.resize(1000, 420);
        QCoreApplication::processEvents();
        host.grab().save(QDir(shots).filePath(QStringLiteral("payproj-host.png")));
    }

    // The proposal is saved with the client's paychecks and read back.
    PayCalc->SaveClient();
    Host.reset();
    PayCalc.reset();
    LoadPayCalc();
    EXPECT_DOUBLE_EQ(Check(pitProposed1).TSAPercent(), 8.5);
}
