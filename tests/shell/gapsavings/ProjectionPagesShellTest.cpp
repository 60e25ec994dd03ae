// The projection and savings result pages as an adviser reaches them: a
// stored client loaded by the main window, the Gap Analysis opened from its
// ribbon button, each page chosen on the Calculations page and worked, its
// reports printed through the print window to PDF and read back.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "gap/projection/AccountValuesAtRetirement.h"
#include "gap/projection/AverageValues.h"
#include "gap/projection/AverageValuesData.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/RetireBudget.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireNeedBase.h"
#include "gap/savings/DBCalcTaxation.h"
#include "gap/savings/accum/ActAccumulationValues.h"
#include "gap/savings/accum/RetireAccumChart.h"
#include "gap/savings/contrib/DBContribAnalysis.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>

#include <cmath>
#include <gtest/gtest.h>

namespace {

TframeFederalCalcs* OpenCalculations(TfrmMaster& aMaster, double aNeed, TfrmGapAnalysis** aGap = nullptr)
{
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(aMaster, "TfrmGapAnalysis");
    if (aGap)
        *aGap = gap;
    if (!gap)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget()))
        sub->showMaximized();
    // The stored need model is entered as the need page would.
    SampleDollarNeed(gap->RetireCalcs(), aNeed);
    auto* calcs = qobject_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    if (!calcs)
        return nullptr;
    gap->SetActiveTab(gap->CalcPages().IndexOf(calcs));
    ShellSpin(300);
    return calcs;
}

template <class T>
T* ShowPage(TframeFederalCalcs& aCalcs, const char* aName)
{
    aCalcs.SelectCalcPageLink(QLatin1String(aName));
    ShellSpin(300);
    return dynamic_cast<T*>(aCalcs.ActiveCalculator());
}

// The printed file as a reader of the PDF sees it; the print's own text when
// the reader is missing.
QString PrintedText(TfrmMaster& aMaster, const char* aID, const QString& aName)
{
    const QString pdf = QDir(ShellTestFolder()).filePath(aName);
    const QString printed = ShellPrintToPdf(aMaster, aID, pdf);
    if (printed.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return printed;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void Shot(TfrmMaster& aMaster, const QString& aName)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    ShellSpin(250);
    aMaster.grab().save(QDir(dir).filePath(aName));
}

// The shortfall of each year on the page's annual chart.
QMap<int, double> YearShortfalls(TfrmDBCalcRetirementYears& aPage, TRetireCalcs& aCalcs)
{
    aPage.SetChartVertAxis(rvAnnual);
    QMap<int, double> out;
    const TRetireYearsSeries* s = aPage.ChartData(0).SeriesByTitle(QStringLiteral("Shortfall"));
    TRetireValuesTimePeriods& years = aCalcs.RetireValues().AnnualValues();
    for (int i = 0; s && i < years.Count(); ++i) {
        const double v = s->Values[static_cast<std::size_t>(i)];
        out[years[i].Year()] = std::isnan(v) ? 0 : v;
    }
    return out;
}

void ExpectAll(const QString& aText, const char* aID, std::initializer_list<const char*> aExpected)
{
    for (const char* e : aExpected)
        EXPECT_TRUE(aText.contains(QLatin1String(e))) << aID << ": " << e << "\n" << aText.left(4000).toStdString();
}

} // namespace

// The single teacher: Retirement Years with its grid, the dock's retirement
// age tool moved and back, the grid's report and the charts printed; the
// contribution comparison worked and printed.
TEST(ProjectionPagesShellTest, TheTeachersRetirementYearsToolsAndContributionsFromTheRibbonToPdf)
{
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const int client = ShellStoreSingleTeacher(QStringLiteral("projectionpages/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1500, 950);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    TfrmGapAnalysis* gap = nullptr;
    TframeFederalCalcs* calcs = OpenCalculations(*master, 5000, &gap);
    ASSERT_NE(calcs, nullptr) << errors.join('\n').toStdString();
    TRetireCalcs* analysis = &gap->RetireCalcs();

    auto* years = ShowPage<TfrmDBCalcRetirementYears>(*calcs, "Retirement Years");
    ASSERT_NE(years, nullptr);
    const QMap<int, double> before = YearShortfalls(*years, *analysis);
    EXPECT_NEAR(before.value(2027), 0, 0.005);
    EXPECT_NEAR(before.value(2028), 0, 0.005);
    EXPECT_NEAR(before.value(2029), 8064.12, 0.005);
    Shot(*master, QStringLiteral("walk-retire-years-chart.png"));
    years->Tabs()->setCurrentIndex(1);
    ShellSpin(300);
    ASSERT_NE(years->MonthlyValues(), nullptr);
    Shot(*master, QStringLiteral("walk-retire-years-grid.png"));
    years->Tabs()->setCurrentIndex(0);

    // The dock's retirement age tool, one year on and back.
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    int panel = -1;
    for (int i = 0; i < dock->PanelCount(); ++i)
        if (dock->PanelClass(i) == TframeGAQuickChangeClient::ClassInfo())
            panel = i;
    ASSERT_GE(panel, 0);
    dock->PanelTab(panel)->click();
    ShellSpin(200);
    auto* tool = dynamic_cast<TframeGAQuickChangeClient*>(dock->FindTool(TframeGAQuickChangeClient::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    Shot(*master, QStringLiteral("walk-retire-years-tool.png"));
    const int age = analysis->Client().RetireAgeInt();
    QSlider* bar = tool->RetireAgeBar();
    bar->setValue(bar->value() + 12);
    ShellSpin(150);
    EXPECT_EQ(analysis->Client().RetireAgeInt(), age + 1);
    EXPECT_NE(YearShortfalls(*years, *analysis), before);
    bar->setValue(bar->value() - 12);
    ShellSpin(150);
    EXPECT_EQ(analysis->Client().RetireAgeInt(), age);
    const QMap<int, double> after = YearShortfalls(*years, *analysis);
    for (int year : before.keys())
        EXPECT_NEAR(after.value(year), before.value(year), 0.005) << year;
    dock->PanelTab(panel)->click();
    ShellSpin(100);

    // The grid's report of the months before tax and the charts on one page
    // (the print settings' default).
    TfrmPensionMonthlyValues* grid = years->MonthlyValues();
    grid->SetDisplayValues(rgdvMonthly);
    grid->PreTaxRadio()->click();
    ShellSpin(100);
    Config().Get<TPensionConfig>().RetireYearsChartsFullPage = false;
    ExpectAll(PrintedText(*master, "1364", QStringLiteral("walk-1364.pdf")), "1364",
              {"Retirement Needs and Incomes", "$5,000", "$3,600", "$3,672", "$1,543", "$1,630", "Shortfall"});
    ExpectAll(PrintedText(*master, "2066", QStringLiteral("walk-2066.pdf")), "2066",
              {"Retirement Years", "Retirement Income by Source", "Account Balances"});

    // Account Accumulation: the 403(b) at 60,000 to retirement, its tables printed.
    auto* accum = ShowPage<TframeActAccumulationValues>(*calcs, "Account Accumulation");
    ASSERT_NE(accum, nullptr);
    ASSERT_EQ(accum->ChartFrame()->Data().Series.size(), 1u);
    EXPECT_DOUBLE_EQ(accum->ChartFrame()->Data().Series[0].Points.back().Balance, 60000);
    Shot(*master, QStringLiteral("walk-account-accumulation.png"));
    ExpectAll(PrintedText(*master, "2031", QStringLiteral("walk-2031.pdf")), "2031", {"Account Accumulation", "403(b)", "60,000"});

    // Contribution Comparison: a second strategy of 500 a paycheck, printed.
    auto* contrib = ShowPage<TfrmDBContribAnalysis>(*calcs, "Contribution Comparison");
    ASSERT_NE(contrib, nullptr);
    EXPECT_EQ(contrib->SummaryText(1, 0), QStringLiteral("60,000"));
    const TfrmDBContribAnalysis::TStrategyEditors& e = contrib->Editors(1);
    e.ContribMethod->setCurrentIndex(e.ContribMethod->findData(radmDollar));
    e.ContribDollar->setValue(500);
    ShellSpin(200);
    Shot(*master, QStringLiteral("walk-contribution-comparison.png"));
    ExpectAll(PrintedText(*master, "2030", QStringLiteral("walk-2030.pdf")), "2030",
              {"Contribution Comparison", "Current Strategy", "Second Strategy", "Contributes 500 per paycheck", "60,000"});

    // A budget of two items in two categories as the need (entered as the
    // need page would): the Retirement Budget page and its six charts printed.
    TRetireSavingValues& values = analysis->RetireValues();
    values.IncomeModels().SetIncomeMethod(ritnmBudget);
    TRetireBudgetItems& items = values.IncomeModels().BudgetMethod().Items();
    items.Add(rbpImportant, rbcMeals, Currency(1200), QStringLiteral("Groceries"), rbdGroceries);
    items.Add(rbpEssential, rbcHousing, Currency(3000), QStringLiteral("Mortgage"), rbdMortage);
    values.IncomeModels().Invalidate();
    analysis->Invalidate();
    // The page list follows the analysis as it does when the adviser comes back to it.
    calcs->UpdateControls();
    ShellSpin(200);
    auto* budget = ShowPage<TfrmRetireBudget>(*calcs, "Retirement Budget");
    ASSERT_NE(budget, nullptr) << calcs->LinkCaptions().join(", ").toStdString();
    Shot(*master, QStringLiteral("walk-retirement-budget.png"));
    ExpectAll(PrintedText(*master, "2065", QStringLiteral("walk-2065.pdf")), "2065",
              {"Retirement Budget", "Expenses by Item", "Average Expenses by Category", "Expenses by Priority"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The federal couple: the overview and taxation pages worked and printed.
TEST(ProjectionPagesShellTest, TheCouplesOverviewAndTaxationPagesFromTheRibbonToPdf)
{
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const int client = ShellStoreFederalCouple(QStringLiteral("overviewpages/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1500, 950);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    TframeFederalCalcs* calcs = OpenCalculations(*master, 7000);
    ASSERT_NE(calcs, nullptr) << errors.join('\n').toStdString();

    auto* overview = ShowPage<TfrmDBCalcGeneralOverview>(*calcs, "General Overview");
    ASSERT_NE(overview, nullptr);
    Shot(*master, QStringLiteral("walk-general-overview.png"));
    auto* average = ShowPage<TfrmDBCalcAverageValues>(*calcs, "Average Values");
    ASSERT_NE(average, nullptr);
    Shot(*master, QStringLiteral("walk-average-values.png"));
    auto* accounts = ShowPage<TfrmAccountValuesAtRetirement>(*calcs, "Accounts at Retirement");
    ASSERT_NE(accounts, nullptr);
    ASSERT_EQ(accounts->ChartValues().Points.size(), 1u);
    EXPECT_NEAR(accounts->ChartValues().Points[0].Value, 300100, 0.005);
    Shot(*master, QStringLiteral("walk-accounts-at-retirement.png"));
    auto* taxation = ShowPage<TframeTaxation>(*calcs, "Taxation");
    ASSERT_NE(taxation, nullptr);
    Shot(*master, QStringLiteral("walk-taxation.png"));

    ExpectAll(PrintedText(*master, "2000", QStringLiteral("walk-2000.pdf")), "2000",
              {"General Overview", "Retirement Income Needed", "Sources of Income", "$7,000"});
    ExpectAll(PrintedText(*master, "2001", QStringLiteral("walk-2001.pdf")), "2001", {"Average Values"});
    ExpectAll(PrintedText(*master, "2002", QStringLiteral("walk-2002.pdf")), "2002", {"Accounts at Retirement"});
    ExpectAll(PrintedText(*master, "2003", QStringLiteral("walk-2003.pdf")), "2003", {"Taxation"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
