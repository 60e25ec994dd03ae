#include "../ShellTestEnvironment.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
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

// Printing from the "Print" tab leaves the adviser there: the view closes
// only when the adviser leaves it, whether the report went to its file, was
// previewed, or could not be written.
TEST_F(PrintRequestTest, ThePrintTabStaysOpenAfterPrinting)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    FActive = &window;
    QTemporaryDir out;
    const struct
    {
        TZARQReportOutputOption Output;
        const char* File;  // empty: no file; "/...": a folder that does not exist
        bool Written;
    } cases[] = {{trooPreview, "", false}, {trooPDF, "request.pdf", true}, {trooPDF, "/nonexistent-folder/x.pdf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Output));
        SCOPED_TRACE(c.File);
        FPrint->RequestPrint();
        ASSERT_TRUE(FBackstage->isVisible());
        TfrmZARQPrint* print = FPrint->PrintWindow();
        ASSERT_NE(print, nullptr);
        QTreeWidgetItem* row = print->FindNodeByReportID("1450");
        ASSERT_NE(row, nullptr);
        if (!print->IsNodeSelected(row))
            print->ClickRow(row);
        // The disclaimer alone: a cover asks for client fields this window has none of.
        if (print->CoverPageBox()->isChecked())
            print->CoverPageBox()->click();
        const QString name = QString::fromLatin1(c.File);
        const QString pdf = name.startsWith(QLatin1Char('/')) ? name : out.filePath(name);
        QStringList errors;
        print->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
        print->Prompts.SavePDFFileName = [pdf](const QString&, const QString&) { return pdf; };
        print->Prompts.OpenPath = [](const QString&) {};
        print->OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
            AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
        };
        print->UpdateSelectedOutput(c.Output);
        print->btnPrintClick();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(FBackstage->isVisible());
        EXPECT_EQ(FBackstage->CurrentPage(), FPrint->PrintTab());
        if (c.Output == trooPDF) {
            EXPECT_EQ(QFileInfo::exists(pdf), c.Written);
            EXPECT_EQ(errors.isEmpty(), c.Written) << errors.join(QLatin1Char('\n')).toStdString();
        }
        FPrint->Closing();
        FBackstage->hide();
        FPrint->Closed();
    }
}

// The calculator a row belongs to is named by its window's cover title; a row
// whose window is gone is the unassigned calculator's.
TEST_F(PrintRequestTest, RowsNameTheirCalculator)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    FActive = &window;
    FPrint->RequestPrint();
    TfrmZARQPrint* print = FPrint->PrintWindow();
    ASSERT_NE(print, nullptr);
    QTreeWidgetItem* report = print->FindNodeByReportID("1450");
    ASSERT_NE(report, nullptr);
    QTreeWidgetItem* calculator = report;
    while (calculator->parent())
        calculator = calculator->parent();
    EXPECT_EQ(print->GetCalculatorName(report), "Request Test");
    EXPECT_EQ(print->GetCalculatorName(calculator), "Request Test");
    QTreeWidgetItem orphan;
    orphan.setData(treReportsReportID, Qt::UserRole, QStringLiteral("no-such-report"));
    orphan.setData(treReportsSource, Qt::UserRole, int(TZARQReportSource::trsDBReport));
    EXPECT_EQ(print->GetCalculatorName(&orphan), "Unassigned Calculator");
}

// "Save Report to Archive" starts every request from the archive settings.
TEST_F(PrintRequestTest, EachRequestStartsTheArchiveChoiceFromTheSettings)
{
    TPrintRequestWindow window;
    window.SetPrintAvailable(true);
    FActive = &window;
    auto& archives = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    const bool kept = archives.AlwaysPrintToArchive;
    for (const bool always : {true, false}) {
        SCOPED_TRACE(always);
        archives.AlwaysPrintToArchive = always;
        FPrint->RequestPrint();
        ASSERT_NE(FPrint->PrintWindow(), nullptr);
        QAction* item = FPrint->PrintWindow()->SaveToArchiveItem();
        EXPECT_EQ(item->isChecked(), always);
        item->setChecked(!always);
        FPrint->Closing();
        FBackstage->hide();
        FPrint->Closed();
        FPrint->RequestPrint();
        EXPECT_EQ(item->isChecked(), always) << "the last request's tick is not kept";
        FPrint->Closing();
        FBackstage->hide();
        FPrint->Closed();
    }
    archives.AlwaysPrintToArchive = kept;
}
