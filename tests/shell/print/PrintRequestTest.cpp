#include "../ShellTestEnvironment.h"

#include "ui/report/print/ZARQPrint.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A printable window over the built-in disclaimer templates.
class TPrintRequestWindow : public TfrmZARQPrintable
{
public:
    QString GetReportType() const override { return QStringLiteral("DISCLAIMER"); }
    QString GetCoverTitle() const override { return QStringLiteral("Request Test"); }
    void GetReportInfo(TZARQCalculatorReports& aReports) override
    {
        ++InfoCount;
        aReports.Add(this, GetReportType(), QStringLiteral("Request Test"));
    }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return treTrue; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    bool PreparePrint() override { return Prepare; }
    void AfterPrintPrepared() override { ++PreparedCount; }
    bool Prepare = true;
    int InfoCount = 0;
    int PreparedCount = 0;
};

// The back-stage view with a client tab and the print road, opened and closed
// the way the main window does.
class PrintRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FBackstage = std::make_unique<TZARQBackstageView>();
        FClientTab = FBackstage->AddPage(QStringLiteral("Client Management"), new QLabel(QStringLiteral("clients")));
        FPrint = std::make_unique<TMasterPrint>(
            *FBackstage, [this]() -> TfrmZARQPrintable* { return FActive; },
            [this](bool aShow) {
                if (aShow) {
                    FBackstage->show();
                    FOpenedAt = FPrint->Opening(FClientTab);
                } else if (FBackstage->isVisible()) {
                    FPrint->Closing();
                    FBackstage->hide();
                    FPrint->Closed();
                }
            },
            [] { return nullptr; });
    }
    void TearDown() override
    {
        FPrint->FreePrintWindow();
        FPrint.reset();
        FBackstage.reset();
    }
    bool PrintTabEnabled() const
    {
        return FBackstage->Tabs()->item(FPrint->PrintTab())->flags().testFlag(Qt::ItemIsEnabled);
    }

    std::unique_ptr<TZARQBackstageView> FBackstage;
    std::unique_ptr<TMasterPrint> FPrint;
    TfrmZARQPrintable* FActive = nullptr;
    int FClientTab = -1;
    int FOpenedAt = -1;
};

} // namespace

TEST_F(PrintRequestTest, PrintTabFollowsTheActiveWindow)
{
    EXPECT_FALSE(PrintTabEnabled());
    TPrintRequestWindow window;
    FActive = &window;
    EXPECT_FALSE(FPrint->UpdatePrintTabEnabled()) << "a window that cannot print yet";
    window.SetPrintAvailable(true);
    EXPECT_TRUE(FPrint->UpdatePrintTabEnabled());
    EXPECT_TRUE(PrintTabEnabled());
    FActive = nullptr;
    FPrint->RequestPrint();
    EXPECT_FALSE(FBackstage->isVisible()) << "no window, no print request";
}

TEST_F(PrintRequestTest, RequestOpensAtPrintAndFillsTheWindowOrdinaryOpeningDoesNot)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    FActive = &window;
    // Opening "File" with the mouse.
    FBackstage->show();
    FOpenedAt = FPrint->Opening(FClientTab);
    EXPECT_EQ(FOpenedAt, FClientTab);
    EXPECT_EQ(FPrint->PrintWindow(), nullptr);
    FBackstage->hide();

    FPrint->RequestPrint();
    EXPECT_EQ(FOpenedAt, FPrint->PrintTab());
    ASSERT_NE(FPrint->PrintWindow(), nullptr);
    EXPECT_EQ(window.InfoCount, 1);
    EXPECT_EQ(window.PreparedCount, 1);
    EXPECT_EQ(FPrint->PrintWindow()->Reports().Count(), 1);
    EXPECT_NE(FPrint->PrintWindow()->FindNodeByReportID("1450"), nullptr);
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        FBackstage->resize(1500, 900);
        QApplication::processEvents();
        FBackstage->grab().save(QDir(shots).filePath("backstage-print.png"));
    }

    // A second request reuses the window and its list is rebuilt.
    TfrmZARQPrint* first = FPrint->PrintWindow();
    FBackstage->hide();
    FPrint->RequestPrint();
    EXPECT_EQ(FPrint->PrintWindow(), first);
    EXPECT_EQ(window.InfoCount, 2);
    EXPECT_EQ(FPrint->PrintWindow()->Reports().Count(), 1);
}

TEST_F(PrintRequestTest, RefusedPreparationClosesTheViewAgain)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    window.Prepare = false;
    FActive = &window;
    FPrint->RequestPrint();
    EXPECT_EQ(window.InfoCount, 0);
    ASSERT_NE(FPrint->PrintWindow(), nullptr);
    EXPECT_EQ(FPrint->PrintWindow()->Reports().Count(), 0);
    QApplication::processEvents();
    EXPECT_FALSE(FBackstage->isVisible());
}

TEST_F(PrintRequestTest, CalculatorPrintEventPostsARequest)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    FActive = &window;
    FPrint->WirePrintable(window);
    window.DoPrint();
    EXPECT_FALSE(FBackstage->isVisible()) << "the request is queued";
    QApplication::processEvents();
    EXPECT_TRUE(FBackstage->isVisible());
    EXPECT_EQ(FBackstage->CurrentPage(), FPrint->PrintTab());
    // Leaving the tab and coming back fills the window again.
    FBackstage->SetCurrentPage(FClientTab);
    FBackstage->SetCurrentPage(FPrint->PrintTab());
    EXPECT_EQ(window.InfoCount, 2);
}
