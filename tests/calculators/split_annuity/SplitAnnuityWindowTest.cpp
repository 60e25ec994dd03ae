#include "SplitAnnuityFixture.h"

#include "calculators/split_annuity/NTierAnnuityInput.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierCalcPages.h"
#include "calculators/split_annuity/NTierCalcsdm.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SplitAnnuityWindow = SplitAnnuityWindowFixture;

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

TEST_F(SplitAnnuityWindow, ReportPrintsToPdf)
{
    TfrmNTierAnnuity& w = Open();
    TypeWorkedCase();
    QString name;
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("ntier"), QStringLiteral("Split Annuity Report"), name, {}), treTrue);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("NTIER"), QStringLiteral("Variable Annuity Report"), name, {}), treFalse);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("RMD"), {}, name, {}), treUnassigned);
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
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "SplitAnnuity2080.rpt"),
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
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/SplitAnnuity2080.pdf");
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

} // namespace
