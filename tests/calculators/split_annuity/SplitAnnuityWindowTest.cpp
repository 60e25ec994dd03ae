#include "SplitAnnuityFixture.h"

#include "calculators/split_annuity/NTierAnnuityInput.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierCalcPages.h"
#include "calculators/split_annuity/NTierCalcsdm.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportCatalogue.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

namespace {

class SplitAnnuityWindow : public SplitAnnuityWindowFixture
{
protected:
    // One of the window's reports, printed as the print window does: the
    // window prepares it, hands over its pipelines and hooks and draws the
    // pictures as they print.
    TPageArchive PrintReport(TfrmNTierAnnuity& aWindow, const QString& aTemplate)
    {
        EXPECT_TRUE(aWindow.PreparePrint());
        TPipelineSet pipes;
        TReportHooks hooks;
        aWindow.GetReportPipelines(pipes, hooks);
        const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + aTemplate,
                                                               [](const QString&) { return QColor(0x1f3a5f); });
        hooks.ReportGraphics = [&aWindow](TZARQReportGraphics& aGraphics) { aWindow.GetReportGraphics(aGraphics); };
        hooks.LiveImage = [this, &aWindow](TZARQReportGraphic& aGraphic) {
            TZARQReportGraphics one;
            auto live = std::make_shared<TZARQReportGraphic>(aGraphic);
            one.Add(live);
            ZeroReturnDrawn << aWindow.ReportData().PrintingDetailChartZeroReturn();
            aWindow.GetReportGraphics(one);
            aGraphic = *live;
        };
        TReportGenerator generator(pipes, hooks);
        return generator.Generate(def);
    }
    static QString Texts(const TPageArchive& aArchive)
    {
        QStringList texts;
        for (const TArchivePage& p : aArchive.Pages)
            texts << p.Texts();
        return texts.join(QLatin1Char('\n'));
    }
    static int Pictures(const TPageArchive& aArchive)
    {
        int pictures = 0;
        for (const TArchivePage& p : aArchive.Pages)
            for (const TArchiveItem& item : p.Items)
                pictures += item.Kind == TArchiveItemKind::Picture && item.Picture;
        return pictures;
    }
    // The PDF written and read back; empty without pdftotext.
    QString PdfText(const TPageArchive& aArchive, const QString& aName)
    {
        const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
        const QString pdf = (keep.isEmpty() ? FPdfDir.path() : keep) + QLatin1Char('/') + aName;
        ReportDevices::WritePdfFile(aArchive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return {};
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(tool.waitForFinished(30000));
        return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    }
    void MakeFinalVariable()
    {
        Find<QListWidget>("lbxTiers")->setCurrentRow(1);
        Choose("icbTierAccumAnnuityType", static_cast<int>(TNTierAccumAnnuityType::ntaatVariable));
    }
    // 7, 6 and 5% on the final allocation's first three years.
    void TypeSurrenderSchedule()
    {
        Find<QListWidget>("lbxTiers")->setCurrentRow(1);
        Choose("icbTierAccumSurrenderFeeMethod", static_cast<int>(TNTierSurrenderFeeMethod::ntsfmCommaText));
        Type("spnTierAccumSurrenderFeeYears", 3);
        auto* fees = Find<QLineEdit>("edtSurrenderAnnualFeeText");
        fees->setText(QStringLiteral("7,6,5"));
        fees->setModified(true);
        emit fees->editingFinished();
    }
    QList<bool> ZeroReturnDrawn;
    QTemporaryDir FPdfDir;
};

TEST_F(SplitAnnuityWindow, WorkedIncomeTypedInSavedAndReopened)
{
    TfrmNTierAnnuity& w = Open();
    EXPECT_EQ(w.Calcs().TierCount(), 2);
    // Nothing to calculate yet: the calculations stay closed.
    EXPECT_FALSE(w.Pages()->isTabEnabled(1));
    EXPECT_EQ(w.ErrorLabel()->text(), QStringLiteral("Initial principal value must be greater than zero."));
    TypeWorkedCase();
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    EXPECT_TRUE(w.Pages()->isTabEnabled(1));
    EXPECT_EQ(w.Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
    EXPECT_NEAR(w.Calcs().Tier(0).PayoutDollar().ToDouble(), 486.76, 0.01);
    EXPECT_EQ(Find<QLabel>("lliTierAllocatedPrincpal")->text(), QStringLiteral("$25,274"));
    EXPECT_EQ(Find<QLabel>("lliTierMonthlyIncome")->text(), QStringLiteral("$487"));
    EXPECT_EQ(Find<QLabel>("lliFinalTierBalance")->text(), QStringLiteral("$74,726"));
    w.Pages()->setCurrentIndex(1);
    ASSERT_NE(w.ResultPage<TframeNTierCalcGridOverview>(), nullptr);
    EXPECT_EQ(w.ResultPage<TframeNTierCalcGridOverview>()->Model()->rowCount(), 6);
    w.Pages()->setCurrentIndex(0);
    EXPECT_TRUE(w.GetDataChanged());

    w.SaveClient();
    EXPECT_FALSE(w.GetDataChanged());
    const QString saved = w.DataText();
    w.SaveClient(); // a second save replaces the row
    TfrmNTierAnnuity& again = Open();
    EXPECT_EQ(again.DataText(), saved);
    EXPECT_EQ(again.Calcs().FinalTier().StartPrincipal(), Currency(74725.82));
}


// The read-outs keep their dollar signs on a machine whose locale names no currency.
TEST_F(SplitAnnuityWindow, ReadOutsShowDollarsWhateverTheLocale)
{
    const TFormatLocaleScope plain{QLocale::c()};
    TfrmNTierAnnuity& w = Open();
    TypeWorkedCase();
    EXPECT_EQ(Find<QLabel>("lliTierAllocatedPrincpal")->text(), QStringLiteral("$25,274"));
    EXPECT_EQ(Find<QLabel>("lliTierMonthlyIncome")->text(), QStringLiteral("$487"));
    EXPECT_EQ(Find<QLabel>("lliFinalTierBalance")->text(), QStringLiteral("$74,726"));
    // And so does the printed report: its narratives, tables and the year grid's
    // first row (later rows carry no sign).
    w.Pages()->setCurrentIndex(1);
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipes;
    TReportHooks hooks;
    w.GetReportPipelines(pipes, hooks);
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "SplitAnnuity1309.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipes, hooks);
    QStringList texts;
    for (const TArchivePage& p : generator.Generate(def).Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* amount : {"$100,000", "$25,274", "$74,726", "$487"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(amount))) << amount;
}
TEST_F(SplitAnnuityWindow, PrincipalSolveEnablesTheEditorsItNeeds)
{
    TfrmNTierAnnuity& w = Open();
    TypeWorkedCase();
    Choose("icbSolveFor", static_cast<int>(TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome));
    TfrmNTierAnnuityInput& in = w.Input();
    EXPECT_FALSE(in.ItemShown(in.curPrincipal));
    EXPECT_TRUE(in.ItemShown(in.icbFinalTierBalanceGoal));
    EXPECT_TRUE(in.ItemShown(in.curTierPayoutIncomeRequired));
    Choose("icbFinalTierBalanceGoal", static_cast<int>(TNTierFinalTierBalanceGoal::ntftbgStatedValue));
    // The target is the final allocation's own.
    EXPECT_FALSE(in.ItemShown(in.curFinalTierBalance));
    auto* list = Find<QListWidget>("lbxTiers");
    list->setCurrentRow(1);
    EXPECT_TRUE(in.ItemShown(in.curFinalTierBalance));
    EXPECT_FALSE(in.ItemShown(in.curTierPayoutIncomeRequired));
    Type("curFinalTierBalance", 100000);
    list->setCurrentRow(0);
    Type("curTierPayoutIncomeRequired", 1000);
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    // 1,000 x 51.9238 + 100,000 / 1.06^5.
    EXPECT_NEAR(w.Calcs().InitialPrincipal(), 126649.64, 0.005);
    EXPECT_NEAR(Find<QDoubleSpinBox>("curPrincipal")->value(), 126649.64, 0.005);
}

TEST(SplitAnnuityIdentity, TheClassAndReportIdsOfTheCalculatorTableAndTheFormerOnesStillFindThem)
{
    EXPECT_EQ(TfrmNTierAnnuity::ClassInfo().ClassName, QStringLiteral("TfrmCalcNTierAnnuity"));
    EXPECT_TRUE(TfrmNTierAnnuity::ClassInfo().FormerClassNames.contains(QStringLiteral("TfrmNTierAnnuity")));
    const TReportTemplatesDB& db = TReportTemplatesDB::BuiltIn();
    const struct
    {
        int Stored;
        int Current;
        const char* Name;
    } reports[] = {{1309, 1309, "Split Annuity Report"}, {1311, 1311, "Split Annuity 0% Variable Return"},
                   {1395, 1395, "Split Annuity Surrender Fees"}, {2080, 1309, "Split Annuity Report"},
                   {2081, 1311, "Split Annuity 0% Variable Return"}, {2082, 1395, "Split Annuity Surrender Fees"}};
    for (const auto& r : reports) {
        const TReportTemplateRow* row = db.Row(r.Stored);
        ASSERT_NE(row, nullptr) << r.Stored;
        EXPECT_EQ(row->ReportID, r.Current);
        EXPECT_EQ(row->ReportName, QString::fromLatin1(r.Name));
        EXPECT_EQ(row->TypeOfReport, QStringLiteral("NTIER"));
        EXPECT_FALSE(db.TemplateText(r.Stored).isEmpty());
    }
    EXPECT_EQ(CurrentReportID(QStringLiteral("2081")), QStringLiteral("1311"));
    EXPECT_EQ(CurrentReportID(QStringLiteral("1270")), QStringLiteral("1270")) << "other ids stay as stored";
}

TEST_F(SplitAnnuityWindow, ReportPrintsToPdf)
{
    TfrmNTierAnnuity& w = Open();
    TypeWorkedCase();
    QString name;
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("ntier"), QString(), name, {}), treTrue);
    // The 0% and the surrender reports need a variable allocation and a surrender schedule.
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Variable")}), treFalse);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Surrender")}), treFalse);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("RMD"), {}, name, {}), treUnassigned);
    EXPECT_EQ(w.DefaultReportIds(), QStringLiteral("1309,1311,1395"));
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipes;
    TReportHooks hooks;
    w.GetReportPipelines(pipes, hooks);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        w.show();
        w.grab().save(dir + QStringLiteral("/split-annuity-data.png"));
        w.Pages()->setCurrentIndex(1);
        w.grab().save(dir + QStringLiteral("/split-annuity-grid.png"));
    }
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "SplitAnnuity1309.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    // The window draws the flow chart and the chart by years as they print.
    hooks.ReportGraphics = [&w](TZARQReportGraphics& aGraphics) { w.GetReportGraphics(aGraphics); };
    hooks.LiveImage = [&w](TZARQReportGraphic& aGraphic) {
        ASSERT_TRUE(w.GetHasLiveImages());
        TZARQReportGraphics one;
        auto live = std::make_shared<TZARQReportGraphic>(aGraphic);
        one.Add(live);
        w.GetReportGraphics(one);
        aGraphic = *live;
    };
    TReportGenerator generator(pipes, hooks);
    const TPageArchive archive = generator.Generate(def);
    ASSERT_FALSE(archive.Pages.isEmpty());
    int images = 0, pictures = 0;
    for (const TArchivePage& p : archive.Pages)
        for (const TArchiveItem& item : p.Items) {
            images += item.Kind == TArchiveItemKind::Image && !item.Image.isNull();
            pictures += item.Kind == TArchiveItemKind::Picture && item.Picture;
        }
    EXPECT_EQ(images, 1) << "the flow chart";
    EXPECT_EQ(pictures, 1) << "the chart by years";
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/SplitAnnuity1309.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString printed = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Split Annuity Report", "Personal Information", "Initial Principal:", "$100,000",
                                 "Initial Investment Allocations", "$25,274", "$487", "Final Allocation",
                                 "This illustration is not complete",
                                 // the allocations side by side and the year-by-year values
                                 "Initial Principal Allocated", "$74,726", "After-Tax", "$79,209", "The grid below"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(SplitAnnuityWindow, PrintingWaitsForTheCalculationsTab)
{
    TfrmNTierAnnuity& w = Open();
    int told = 0;
    w.OnPrintStatusChanged = [&told](TfrmZARQPrintable*) { ++told; };
    w.show();
    QTest::qWait(20);
    // A new case cannot calculate: nothing to print.
    EXPECT_FALSE(w.PrintAvailable());
    TypeWorkedCase();
    EXPECT_FALSE(w.PrintAvailable()) << "the Data tab does not print";
    w.Pages()->setCurrentIndex(1);
    EXPECT_TRUE(w.PrintAvailable());
    EXPECT_GE(told, 1);
    w.Pages()->setCurrentIndex(0);
    EXPECT_FALSE(w.PrintAvailable());
    // Shown again on the Data tab, the window still does not print.
    w.hide();
    w.show();
    QTest::qWait(20);
    EXPECT_FALSE(w.PrintAvailable());
    w.Pages()->setCurrentIndex(1);
    w.hide();
    w.show();
    QTest::qWait(20);
    EXPECT_TRUE(w.PrintAvailable());
}

TEST_F(SplitAnnuityWindow, ZeroReturnReportOfTheVariableAllocation)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    MakeFinalVariable();
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    QString name;
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Variable")}), treTrue);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Surrender")}), treFalse);

    // The report: the case as entered, the final allocation at 6% (74,725.82 x 1.06 in year 1).
    const TPageArchive report = PrintReport(w, QStringLiteral("SplitAnnuity1309.rpt"));
    ASSERT_FALSE(ZeroReturnDrawn.isEmpty());
    EXPECT_FALSE(ZeroReturnDrawn.contains(true));
    const QString main = Texts(report);
    EXPECT_TRUE(main.contains(QStringLiteral("$79,209")));
    EXPECT_FALSE(main.contains(QStringLiteral("tabular representation"))) << "the 0% pass has its own report";

    // The 0% report: the chart by years drawn at 0% and the year grid's
    // second pass, where the final allocation stays at its 74,726.
    ZeroReturnDrawn.clear();
    const TPageArchive zero = PrintReport(w, QStringLiteral("SplitAnnuity1311.rpt"));
    ASSERT_FALSE(ZeroReturnDrawn.isEmpty());
    EXPECT_FALSE(ZeroReturnDrawn.contains(false));
    EXPECT_EQ(Pictures(zero), 1) << "the chart by years at 0%";
    const QString printed = Texts(zero);
    for (const QString& expected :
         {QStringLiteral("Variable Annuities at a 0% Rate of Return"), NTierReportTexts::ChartIntros[1].left(60),
          NTierReportTexts::GridIntros[1].left(60), QStringLiteral("$74,726"), QStringLiteral("This illustration is not complete")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("$79,209")));
    EXPECT_FALSE(printed.contains(NTierReportTexts::ChartIntros[0].left(60))) << "only the 0% chart";
    // Printing leaves the case as it was.
    EXPECT_DOUBLE_EQ(w.Calcs().FinalTier().AccumROR(), 0.06);
    const QString pdf = PdfText(zero, QStringLiteral("SplitAnnuity1311.pdf"));
    if (!pdf.isEmpty()) {
        EXPECT_TRUE(pdf.contains(QStringLiteral("Variable Annuities at a 0% Rate of Return")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("$74,726")));
    }
}

// The final allocation's 74,725.82 grows to 79,209.37 in year 1, when a full
// withdrawal is charged 7%: 5,544.66, leaving 73,664.71; in year 3 (5%) the
// 88,999.65 is charged 4,449.98 and leaves 84,549.67.
TEST_F(SplitAnnuityWindow, SurrenderReportPrintsTheFeesYearByYear)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    TypeSurrenderSchedule();
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    QString name;
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Surrender")}), treTrue);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QString(), name, {QStringLiteral("Variable")}), treFalse);
    const TPageArchive archive = PrintReport(w, QStringLiteral("SplitAnnuity1395.rpt"));
    ASSERT_FALSE(archive.Pages.isEmpty());
    const QString printed = Texts(archive);
    for (const char* expected : {"Surrender Fees and Cash Values", "The grid below shows, for each year", "Final Allocation",
                                 "Cash Value", "$79,209", "$5,545", "$73,665", "4,450", "84,550",
                                 "This illustration is not complete"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
    // No incomes in this grid.
    EXPECT_FALSE(printed.contains(QStringLiteral("After-Tax")));
    const QString pdf = PdfText(archive, QStringLiteral("SplitAnnuity1395.pdf"));
    if (!pdf.isEmpty()) {
        EXPECT_TRUE(pdf.contains(QStringLiteral("Surrender Fees and Cash Values")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("$5,545")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("84,550")));
    }
}

} // namespace
