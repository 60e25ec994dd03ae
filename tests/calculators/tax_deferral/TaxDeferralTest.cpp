// The Tax Deferral window over a stored client of the embedded test database:
// the new client's row, the deposit kinds' editors, a worked comparison in the
// window, the quick configuration, the printed rows and both reports.
//
// Worked by hand (the comparison's own tests carry the years): 2,000 a year
// for 3 years at 5 %, 25 % tax in and out. The after-tax deposit is 1,500;
// tax-free growth ends at 4,728.75, the pre-tax account at 6,305.00 (4,728.75
// after tax), tax-deferred growth at 4,728.75 less 25 % of its 228.75 growth
// (4,671.56), and the taxed account at 4,670.86.

#include "../CalcWindowTest.h"

#include "ui/foundation/ChartDepth.h"
#include "calculators/tax_deferral/TaxDeferral.h"
#include "calculators/tax_deferral/TaxDeferralSetup.h"
#include "calculators/tax_deferral/TaxDeferraldm.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include <qcustomplot.h>

namespace {

class TaxDeferralWindow : public CalcWindowTest<TfrmChildTaxDeferral>
{
protected:
    void SetUp() override
    {
        CalcWindowTest::SetUp();
        ResetSetup();
    }
    void TearDown() override
    {
        CalcWindowTest::TearDown();
        ResetSetup();
    }
    static void ResetSetup()
    {
        TTaxDeferralSetup& s = TaxDeferralSetup();
        s.ShowAfterTaxAct = true;
        s.ShowTaxDeferredGrowthAct = false;
        s.ShowTaxFreeGrowthAct = true;
        s.ShowTaxDeferred = true;
        s.View3D = false;
        s.DepositType = TTaxDeferralShowDepositType::tdsdtAnnualDep;
    }
    void ChooseDeposits(int aType)
    {
        auto* c = Find<QComboBox>("cbDepositType");
        c->setCurrentIndex(aType);
        emit c->activated(aType);
    }
    void TypeWorkedComparison()
    {
        ChooseDeposits(0);
        Type("edtNumberOfYears", 3);
        Type("edtDepositsPerYear", 1);
        Type("edtDepositAmount", 2000);
        Type("edtInterestRate", 5);
        Type("edtMarginalTaxRate", 25);
        Type("edtDistTaxRate", 25);
    }
    void Show(int aAccount, bool aOn)
    {
        QAction* a = FWindow->ShowAction(aAccount);
        a->setChecked(aOn);
        emit a->triggered(aOn);
    }
    QStringList PromptCaptions() const
    {
        QStringList captions;
        for (const TTaxDeferralPrompt& p : FWindow->PrintData()->Prompts())
            captions << p.Caption;
        return captions;
    }
};

TEST_F(TaxDeferralWindow, NewClientGetsTheDefaultsAndTheEditorsOfItsDepositKind)
{
    Open();
    FWindow->show();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TAXDEFERRALINFO where CLIENT_ID = %1").arg(FClient)), 1);
    EXPECT_EQ(Find<QComboBox>("cbDepositType")->currentText(), QStringLiteral("Level Deposits"));
    EXPECT_EQ(Find<QSpinBox>("edtNumberOfYears")->value(), 25);
    EXPECT_EQ(Find<QSpinBox>("edtDepositsPerYear")->value(), 12);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtDepositAmount")->value(), 250);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInterestRate")->value(), 6);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIncome")->value(), 5000);
    EXPECT_EQ(FWindow->Comparison().Years().size(), 25u);
    EXPECT_FALSE(FWindow->GetDataChanged());

    const struct { int Type; bool Paycheck, PercentInc, DollarInc; } kinds[] = {
        {0, false, false, false}, {1, false, true, false}, {2, false, false, true}, {3, true, false, false}};
    for (const auto& k : kinds) {
        ChooseDeposits(k.Type);
        EXPECT_EQ(Find<QDoubleSpinBox>("edtIncome")->isVisible(), k.Paycheck) << k.Type;
        EXPECT_EQ(Find<QSpinBox>("edtDepositsPerYear")->isVisible(), !k.Paycheck) << k.Type;
        EXPECT_EQ(Find<QDoubleSpinBox>("edtPercentInc")->isVisible(), k.PercentInc) << k.Type;
        EXPECT_EQ(Find<QDoubleSpinBox>("edtDollarInc")->isVisible(), k.DollarInc) << k.Type;
    }
}

TEST_F(TaxDeferralWindow, WorkedComparisonFillsTheValuesTheGridAndTheCharts)
{
    Open();
    TypeWorkedComparison();
    const char* finals[] = {"$4,671", "$4,672", "$4,729", "$4,729"};
    for (int a = 0; a < 4; ++a)
        EXPECT_EQ(FWindow->findChild<QLabel*>(QStringLiteral("lblFinalValue%1").arg(a + 1))->text(),
                  QString::fromLatin1(finals[a])) << a;
    const TTaxDeferralYearsDataSource& grid = FWindow->YearsDataSource();
    ASSERT_EQ(grid.GetRecordCount(), 3);
    EXPECT_EQ(grid.GetValue(2, 0).toInt(), 3);
    EXPECT_DOUBLE_EQ(grid.GetValue(2, 7).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(grid.GetValue(2, 8).toDouble(), 6305);
    EXPECT_DOUBLE_EQ(grid.GetValue(0, 1).toDouble(), 1500);

    // The pre-tax account's bar stands at its own after-tax value; the hidden
    // tax-deferred growth account has none.
    QCustomPlot* bars = FWindow->PayoutChart();
    ASSERT_EQ(bars->plottableCount(), 3);
    auto* preTax = qobject_cast<QCPBars*>(bars->plottable(2));
    ASSERT_NE(preTax, nullptr);
    EXPECT_DOUBLE_EQ(preTax->data()->at(0)->value, 4728.75);
    EXPECT_EQ(preTax->brush().color(), QColor(51, 153, 153));
    // The largest balance is drawn first, behind the others.
    QCPLayer* main = FWindow->AccumulationChart()->layer(QStringLiteral("main"));
    QList<QCPGraph*> drawn;
    for (QCPLayerable* l : main->children())
        if (auto* g = qobject_cast<QCPGraph*>(l))
            drawn << g;
    ASSERT_EQ(drawn.size(), 4);
    EXPECT_EQ(drawn.front()->name(), TaxDeferralAccountName(tdaTaxDeferred));
    EXPECT_EQ(drawn.back()->name(), TaxDeferralAccountName(tdaAfterTax));
}

TEST_F(TaxDeferralWindow, PercentOfPaycheckDepositsFollowTheIncomeAndItsRaises)
{
    Open();
    ChooseDeposits(3);
    Type("edtIncome", 5000);
    Type("edtPercentOfIncome", 5);
    Type("edtPayPerYear", 26);
    Type("edtRaises", 3);
    const auto& years = FWindow->Comparison().Years();
    ASSERT_GE(years.size(), 2u);
    EXPECT_DOUBLE_EQ(years[0].TaxDeferred.AnnualDep, 250 * 26);
    EXPECT_DOUBLE_EQ(years[1].TaxDeferred.AnnualDep, 257.50 * 26);
    // Leaving the income editor with a new value recalculates.
    Type("edtIncome", 6000);
    EXPECT_DOUBLE_EQ(FWindow->Comparison().Years()[0].TaxDeferred.AnnualDep, 300 * 26);
}

TEST_F(TaxDeferralWindow, QuickConfigurationKeepsOneAccountAndChoosesTheGridDeposits)
{
    Open();
    FWindow->show();
    TypeWorkedComparison();
    FWindow->PrepareQuickConfig();
    Show(tdaTaxFreeGrowth, false);
    Show(tdaTaxDeferred, false);
    EXPECT_FALSE(FWindow->ShowAction(tdaAfterTax)->isEnabled()) << "the last account shown cannot be cleared";
    EXPECT_TRUE(FWindow->ShowAction(tdaTaxDeferred)->isEnabled());
    EXPECT_FALSE(FWindow->findChild<QLabel*>(QStringLiteral("lblFinalValue4"))->isVisible());
    EXPECT_EQ(FWindow->PayoutChart()->plottableCount(), 1);

    // A stored setting with nothing shown shows the after-tax investment.
    TaxDeferralSetup().ShowAfterTaxAct = false;
    FWindow->PrepareQuickConfig();
    EXPECT_TRUE(FWindow->ShowAction(tdaAfterTax)->isChecked());
    EXPECT_TRUE(TaxDeferralSetup().ShowAfterTaxAct);

    for (QAction* a : FWindow->findChildren<QAction*>())
        if (a->text() == QLatin1String("Accumulated Deposits"))
            a->trigger();
    EXPECT_EQ(TaxDeferralSetup().DepositType, TTaxDeferralShowDepositType::tdsdtAccumDep);
    EXPECT_TRUE(FWindow->YearsDataSource().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(
        QStringLiteral("Accumulated After-Tax\nDeposits")));
    EXPECT_TRUE(FWindow->YearsDataSource().headerData(7, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(
        QStringLiteral("Accumulated Pre-Tax\nDeposits")));
    EXPECT_DOUBLE_EQ(FWindow->YearsDataSource().GetValue(2, 7).toDouble(), 6000);
}

TEST_F(TaxDeferralWindow, ChartsIn3DDrawTheirDepthAndTheChoiceIsKept)
{
    Open();
    FWindow->show();
    TypeWorkedComparison();
    QCustomPlot* bars = FWindow->PayoutChart();
    for (QTabWidget* tabs : FWindow->findChildren<QTabWidget*>())
        if (tabs->indexOf(bars) >= 0)
            tabs->setCurrentWidget(bars);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bars->isVisible());
    bars->replot();
    ASSERT_GT(bars->plottableCount(), 0);
    auto* first = dynamic_cast<TDepthBars*>(bars->plottable(0));
    ASSERT_NE(first, nullptr);
    const double key = first->data()->constBegin()->key;
    const double value = first->data()->constBegin()->value;
    const QRgb side = first->brush().color().darker(140).rgb();
    const auto pixelAt = [bars](const QPolygonF& aFace) {
        const QImage image = bars->toPixmap().toImage();
        return image.pixel(aFace.boundingRect().center().toPoint());
    };
    // Flat: no faces, nothing drawn where a side face would be.
    EXPECT_EQ(FWindow->ChartDepth(), 0);
    EXPECT_TRUE(first->SideFace(key, value).isEmpty());
    first->Depth = TfrmChildTaxDeferral::ChartDepthPixels;
    const QPolygonF face = first->SideFace(key, value);
    first->Depth = 0;
    ASSERT_FALSE(face.isEmpty());
    EXPECT_NE(pixelAt(face), side);

    FWindow->PrepareQuickConfig();
    FWindow->View3DAction()->setChecked(true);
    emit FWindow->View3DAction()->triggered(true);
    EXPECT_TRUE(TaxDeferralSetup().View3D);
    EXPECT_EQ(FWindow->ChartDepth(), TfrmChildTaxDeferral::ChartDepthPixels);
    for (int i = 0; i < bars->plottableCount(); ++i)
        EXPECT_EQ(dynamic_cast<TDepthBars*>(bars->plottable(i))->Depth, TfrmChildTaxDeferral::ChartDepthPixels);
    QCustomPlot* areas = FWindow->AccumulationChart();
    for (int i = 0; i < areas->graphCount(); ++i)
        EXPECT_EQ(dynamic_cast<TDepthGraph*>(areas->graph(i))->Depth, TfrmChildTaxDeferral::ChartDepthPixels);
    // The side face is drawn in the bar's darker shade (the plot keeps room
    // above and to the right for the depth, so the bar may have moved).
    bars->replot();
    const QPolygonF deepFace = first->SideFace(key, value);
    ASSERT_FALSE(deepFace.isEmpty());
    EXPECT_EQ(pixelAt(deepFace), side);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        FWindow->resize(1300, 800);
        QCoreApplication::processEvents();
        bars->replot();
        FWindow->grab().save(dir + QStringLiteral("/taxdeferral-3d-payouts.png"));
        for (QTabWidget* tabs : FWindow->findChildren<QTabWidget*>())
            if (tabs->indexOf(FWindow->AccumulationChart()) >= 0)
                tabs->setCurrentWidget(FWindow->AccumulationChart());
        QCoreApplication::processEvents();
        FWindow->AccumulationChart()->replot();
        FWindow->grab().save(dir + QStringLiteral("/taxdeferral-3d-accumulation.png"));
    }
    // The printed picture comes from the same drawing: the side face is there too.
    const auto printed = [this](const char* aName) {
        TZARQReportGraphics graphics;
        graphics.Add(QString::fromLatin1(aName), QRect(0, 0, 640, 420));
        FWindow->GetReportGraphics(graphics);
        QImage image(640, 420, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        graphics.At(0).Metafile.play(&painter);
        painter.end();
        return image;
    };
    const QImage deep = printed("imgTaxDeferralBarChart");
    FWindow->View3DAction()->setChecked(false);
    emit FWindow->View3DAction()->triggered(false);
    const QImage flat = printed("imgTaxDeferralBarChart");
    EXPECT_NE(deep, flat);
    FWindow->View3DAction()->setChecked(true);
    emit FWindow->View3DAction()->triggered(true);

    // Bars made again (another account shown) keep the depth.
    Show(tdaTaxDeferredGrowth, true);
    for (int i = 0; i < bars->plottableCount(); ++i)
        EXPECT_EQ(dynamic_cast<TDepthBars*>(bars->plottable(i))->Depth, TfrmChildTaxDeferral::ChartDepthPixels);

    // Off again, and reopened the window starts as chosen.
    FWindow->View3DAction()->setChecked(false);
    emit FWindow->View3DAction()->triggered(false);
    EXPECT_EQ(dynamic_cast<TDepthBars*>(bars->plottable(0))->Depth, 0);
    TaxDeferralSetup().View3D = true;
    Open();
    EXPECT_TRUE(FWindow->View3DAction()->isChecked());
    EXPECT_EQ(dynamic_cast<TDepthGraph*>(FWindow->AccumulationChart()->graph(0))->Depth,
              TfrmChildTaxDeferral::ChartDepthPixels);
}

TEST(TaxDeferralSetupTest, StoredSettingsReadBackAndAnUnknownDepositKindIsAnnual)
{
    TMemIniFile ini;
    TTaxDeferralSetup stored;
    stored.ShowTaxDeferredGrowthAct = true;
    stored.ShowTaxFreeGrowthAct = false;
    stored.View3D = true;
    stored.DepositType = TTaxDeferralShowDepositType::tdsdtAccumDep;
    stored.SaveSettings(ini);
    TTaxDeferralSetup read;
    read.LoadSettings(ini);
    EXPECT_TRUE(read.ShowTaxDeferredGrowthAct);
    EXPECT_FALSE(read.ShowTaxFreeGrowthAct);
    EXPECT_TRUE(read.View3D);
    EXPECT_EQ(read.DepositType, TTaxDeferralShowDepositType::tdsdtAccumDep);
    ini.WriteInteger(QStringLiteral("TaxDeferral"), QStringLiteral("DepositType"), 5);
    read.LoadSettings(ini);
    EXPECT_EQ(read.DepositType, TTaxDeferralShowDepositType::tdsdtAnnualDep);
}

TEST_F(TaxDeferralWindow, PrintedRowsAndBothReports)
{
    Open();
    // All four accounts over the default 25 years.
    for (int a = 0; a < 4; ++a)
        SetTaxDeferralAccountShown(TaxDeferralSetup(), a, true);
    ASSERT_TRUE(FWindow->PreparePrint());
    const TdmTaxDeferralPrint& print = *FWindow->PrintData();
    EXPECT_EQ(print.DataColumnCount(), 8);
    ASSERT_EQ(print.GridValues().size(), 200u);
    for (std::size_t i = 0; i < print.GridValues().size(); ++i)
        EXPECT_EQ(print.GridValues()[i].ShowLine, (i + 1) % 8 != 0) << i;
    EXPECT_EQ(print.ClmSubHeaderField(6, QStringLiteral("SubHeader")).toString(), QStringLiteral("Annual Deposits"));
    EXPECT_EQ(print.ClmSubHeaderField(7, QStringLiteral("subheader")).toString(), QStringLiteral("Balance"));
    EXPECT_FALSE(print.ClmSubHeaderField(7, QStringLiteral("ShowLine")).toBool());
    EXPECT_TRUE(print.ClmSubHeaderField(8, QStringLiteral("SubHeader")).isNull());
    EXPECT_EQ(print.YearRecField(0, QStringLiteral("Year")).toInt(), 1);
    EXPECT_FALSE(PromptCaptions().contains(QStringLiteral("Annual Increase in Deposit:")));
    EXPECT_EQ(TdmTaxDefer::FundTypeField(QStringLiteral("TaxFreeGrowth")).toString(),
              QStringLiteral("Field Name not Defined: TaxFreeGrowth"));
    EXPECT_EQ(TdmTaxDefer::FundTypeField(QStringLiteral("AllAfterTax")).toString(),
              QStringLiteral("After-Tax Investment"));

    // Only the after-tax investment: each year's balance ends its row.
    for (int a = 1; a < 4; ++a)
        SetTaxDeferralAccountShown(TaxDeferralSetup(), a, false);
    ChooseDeposits(2);
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_EQ(print.DataColumnCount(), 2);
    EXPECT_FALSE(print.GridValues()[1].ShowLine);
    EXPECT_TRUE(print.GridValues()[0].ShowLine);
    EXPECT_EQ(PromptCaptions().count(QStringLiteral("Annual Increase in Deposit:")), 1);

    // Printed with three accounts and the worked comparison.
    SetTaxDeferralAccountShown(TaxDeferralSetup(), tdaTaxFreeGrowth, true);
    SetTaxDeferralAccountShown(TaxDeferralSetup(), tdaTaxDeferred, true);
    TypeWorkedComparison();
    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    hooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) { FWindow->GetReportGraphics(aGraphics); };
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    QStringList texts;
    for (const char* file : {"TaxDeferral1318.rpt", "TaxDeferral1319.rpt"}) {
        TReportGenerator generator(pipelines, hooks);
        const TPageArchive archive = generator.Generate(ReportTemplate::ReadFile(
            QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(file),
            [](const QString&) { return QColor(0x1f3a5f); }));
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + QString::fromLatin1(file) +
                            QStringLiteral(".pdf");
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0) << file;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
    }
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Savings Comparison", "Number of Years:", "Deposit Information", "$2,000",
                                 "Rate During Distribution:", "25%", "After-Tax Investment", "$4,671", "$4,729",
                                 "DISCLAIMER", "Growth of the Accounts", "Annual", "$6,305"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;

    if (!keep.isEmpty()) {
        FWindow->show();
        QApplication::processEvents();
        EXPECT_TRUE(FWindow->grab().save(QDir(keep).filePath(QStringLiteral("tax_deferral.png"))));
    }
}

TEST_F(TaxDeferralWindow, SavedRowComesBack)
{
    Open();
    TypeWorkedComparison();
    ChooseDeposits(1);
    Type("edtPercentInc", 4);
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    Open();
    EXPECT_EQ(Find<QComboBox>("cbDepositType")->currentIndex(), 1);
    EXPECT_EQ(Find<QSpinBox>("edtNumberOfYears")->value(), 3);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtPercentInc")->value(), 4);
    EXPECT_DOUBLE_EQ(FWindow->Comparison().Years()[1].TaxDeferred.AnnualDep, 2080);
    EXPECT_FALSE(FWindow->GetDataChanged());
}

} // namespace
