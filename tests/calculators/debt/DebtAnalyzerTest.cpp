#include "../../database/access/ClientDBFixture.h"

#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/debt/LoanMinimizerConfig.h"
#include "calculators/debt/SetupDebtMinimizer.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class DebtAnalyzerTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Borrower"));
    }
    void TearDown() override
    {
        Window.reset();
        ClientDBTest::TearDown();
    }
    TfrmDebtMinimizer& Open()
    {
        Window.reset();
        Window = std::make_unique<TfrmDebtMinimizer>(nullptr, &DB(), [this] { return ClientID; });
        Window->resize(1400, 900);
        EXPECT_TRUE(Window->LoadClient());
        return *Window;
    }
    static void AddDebt(TfrmDebtMinimizer& w, TDebtAccountType aType, double aBalance, double aAPR, double aPayment)
    {
        TDebtGridModel& grid = w.Debts();
        grid.AddDebt();
        const int row = grid.rowCount() - 1;
        grid.setData(grid.index(row, TDebtGridModel::colType), int(aType));
        grid.setData(grid.index(row, TDebtGridModel::colBalance), aBalance);
        grid.setData(grid.index(row, TDebtGridModel::colAPR), aAPR);
        grid.setData(grid.index(row, TDebtGridModel::colPayment), aPayment);
    }
    static void SetBalance(TfrmDebtMinimizer& w, double aBalance)
    {
        w.edActBalance->setText(QString::number(aBalance, 'f', 2));
        w.edActBalance->Validate();
    }
    // The Calculations tab shown and its print readied.
    static bool PrintCalculations(TfrmDebtMinimizer& w)
    {
        w.tabMain->setCurrentIndex(1);
        return w.PreparePrint();
    }
    static QString Cell(TDebtGridModel& aGrid, int aRow, int aColumn)
    {
        return aGrid.index(aRow, aColumn).data().toString();
    }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 3, 15)};
    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int ClientID = 0;
    std::unique_ptr<TfrmDebtMinimizer> Window;
};

TEST_F(DebtAnalyzerTest, DebtRowsAndTheCalculationsTab)
{
    TfrmDebtMinimizer& w = Open();
    EXPECT_DOUBLE_EQ(w.edDeposit->Value().value_or(-1), 200);
    EXPECT_DOUBLE_EQ(w.edTaxBracket->Value().value_or(-1), 28);
    EXPECT_DOUBLE_EQ(w.edLoanablePercent->Value().value_or(-1), 50);
    EXPECT_FALSE(w.CalculationsEnabled()) << "no debts yet";

    AddDebt(w, datOther, 1000, 0, 100);
    TDebtGridModel& grid = w.Debts();
    EXPECT_EQ(Cell(grid, 0, TDebtGridModel::colNumPeriods), "10.00");
    EXPECT_EQ(Cell(grid, 0, TDebtGridModel::colInterestPaid), "$0");
    EXPECT_TRUE(w.CalculationsEnabled()) << "balance 0, but 200 deposited 12 times a year";

    AddDebt(w, datVisa, 10000, 24, 100);
    EXPECT_EQ(Cell(grid, 1, TDebtGridModel::colNumPeriods), "Payment too low");
    EXPECT_FALSE(w.CalculationsEnabled());
    grid.setData(grid.index(1, TDebtGridModel::colBalance), 0.0);
    EXPECT_EQ(Cell(grid, 1, TDebtGridModel::colNumPeriods), "No balance");
    EXPECT_FALSE(w.CalculationsEnabled());
    grid.DeleteDebt(1);
    EXPECT_TRUE(w.CalculationsEnabled());

    EXPECT_FALSE(w.PreparePrint()) << "printing needs the Calculations tab";
    w.SaveClient();
    TfrmDebtMinimizer& again = Open();
    ASSERT_EQ(again.Debts().rowCount(), 1);
    EXPECT_EQ(Cell(again.Debts(), 0, TDebtGridModel::colBalance), "$1,000");
}

TEST_F(DebtAnalyzerTest, CalculationsShowTheSummaryAndTheActions)
{
    TfrmDebtMinimizer& w = Open();
    SetBalance(w, 30000);
    AddDebt(w, datVisa, 5000, 18, 200);
    ASSERT_TRUE(w.CalculationsEnabled());
    w.tabMain->setCurrentIndex(1);
    EXPECT_TRUE(w.PreparePrint());
    EXPECT_EQ(w.lblTotalDebt->text(), "$5,000");
    EXPECT_EQ(w.lblTotalPayment->text(), "$200");
    ASSERT_GE(w.grdActions->rowCount(), 2);
    EXPECT_EQ(w.grdActions->item(0, 0)->text(), "Immediately");
    EXPECT_TRUE(w.grdActions->item(0, 1)->text().startsWith("Take a loan against your TSA account of "));
    EXPECT_EQ(w.grdComparison->item(3, 1)->text(), "$0");
    EXPECT_EQ(w.grdComparison->verticalHeaderItem(2)->text(), w.Data().EstFutureActBalanceLbl());

    w.SetPlanName(QStringLiteral("401(k)"));
    EXPECT_EQ(w.grpAccount->title(), " 401(k) Account Information ");
    EXPECT_EQ(w.grpLoan->title(), " 401(k) Loan Information ");
    EXPECT_TRUE(w.grdActions->item(0, 1)->text().startsWith("Take a loan against your 401(k) account of "));
    EXPECT_TRUE(w.Data().GetPercentCaption().contains("contributed to your 401(k) account?"));

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("debt_calculations.png"))));
        w.tabMain->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("debt_data.png"))));
    }
}

TEST(DebtAnalyzerDisclaimerTest, FourDisclaimersInOrder)
{
    const auto& list = TdmDebtMinimizer::Disclaimers();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Heading, "Circular 230 Disclosure");
    EXPECT_EQ(list[3].Heading, "IRS Loan Requirements - IRS section 72(p)");
    EXPECT_TRUE(list[1].Disclaimer.startsWith("This hypothetical illustration shows how a how high interest rate"));
    EXPECT_TRUE(list[3].Disclaimer.contains("\r\n\r\n"));
}

} // namespace

#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>

namespace {

TEST_F(DebtAnalyzerTest, TheAnalysisPrintsPromptsSummaryActionsAndDisclaimers)
{
    TfrmDebtMinimizer& w = Open();
    SetBalance(w, 30000);
    AddDebt(w, datVisa, 5000, 18, 200);
    ASSERT_TRUE(PrintCalculations(w));
    EXPECT_EQ(w.Data().Prompts().size(), 14u) << "no open loan: the two loan-balance lines stay out";
    EXPECT_EQ(w.Data().Prompts()[2].Prompt, "TSA Account Information");

    TPipelineSet pipelines;
    TReportHooks hooks;
    w.GetReportPipelines(pipelines, hooks);
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plDebtMinDisclaimers"))->Value(4, QStringLiteral("Header")).isValid());
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plLoanConfig"))->Value(0, QStringLiteral("Nothing")).isValid());
    const QStringList colours{"TitleFontColor", "TitleLineColor", "HeaderFontColor", "FooterFontColor",
                              "FooterLineColor"};
    const TReportDefinition def = ReportTemplate::ReadFile(
        QStringLiteral(ZARQ_TEMPLATE_DIR "DebtMin1257.rpt"),
        [colours](const QString& aName) { return colours.contains(aName) ? QColor(0x1f3a5f) : QColor(); });
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(def);
    ASSERT_FALSE(archive.Pages.isEmpty());
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n')).simplified();
    for (const char* expected : {"Tax Bracket", "28%", "TSA Loan Information", "Current Total Debt", "$5,000",
                                 "Time to Payout Loans", "Immediately", "Take a loan against your TSA account of",
                                 "Circular 230 Disclosure", "IRS Loan Requirements - IRS section 72(p)"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
        ReportDevices::WritePdfFile(archive, QDir(keep).filePath(QStringLiteral("DebtMin1257.pdf")));
}

} // namespace

namespace {

TEST(LoanMinimizerConfigTest, ThePlanKindComesFromTheStoredFundTypeWhenItAllowsLoans)
{
    const struct
    {
        const char* Text;
        int ID;
        const char* Name;
    } cases[] = {
        {"", 5, "TSA"},                               // nothing stored: 403(b)(7), which allows no loans
        {"[DebtMinimizer]\nPlanID=1\n", 1, "401(k)"},
        {"[DebtMinimizer]\nPlanID=2\n", 2, "457(b)"},
        {"[DebtMinimizer]\nPlanID=9\n", 9, "TSA"},    // an IRA allows no loans
        {"[DebtMinimizer]\nPlanID=999\n", 5, "TSA"},  // no such fund type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TMemIniFile ini;
        ini.LoadFromBytes(QByteArray(c.Text));
        TLoanMinimizerConfig config;
        config.LoadSettings(ini);
        EXPECT_EQ(config.PlanTypeID(), c.ID);
        EXPECT_EQ(config.QualifiedPlanName(), QString::fromLatin1(c.Name));
    }
    TLoanMinimizerConfig config;
    int changes = 0;
    config.OnAccountTypeChanged = [&] { ++changes; };
    config.SetPlanTypeID(5);
    config.SetPlanTypeID(1);
    EXPECT_EQ(changes, 1);
    TMemIniFile ini;
    config.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DebtMinimizer"), QStringLiteral("PlanID"), -1), 1);
}

TEST_F(DebtAnalyzerTest, TheSettingsPageRenamesTheOpenAnalyzer)
{
    RegisterDebtAnalyzer();
    TLoanMinimizerConfig& config = Config().Get<TLoanMinimizerConfig>();
    config.SetPlanTypeID(5);
    TfrmDebtMinimizer& w = Open();
    EXPECT_EQ(w.grpAccount->title().trimmed(), QStringLiteral("TSA Account Information"));

    TTSetupDebtMinimizer page;
    page.LoadSettings();
    QStringList items;
    for (int i = 0; i < page.cmbPlanType->count(); ++i)
        items << page.cmbPlanType->itemText(i);
    EXPECT_TRUE(items.contains(QStringLiteral("401(k)")));
    EXPECT_TRUE(items.contains(QStringLiteral("TSA")));
    for (const char* none : {"403(b)(7)", "IRA", "Custom Plan"})
        EXPECT_FALSE(items.contains(QString::fromLatin1(none))) << none;
    EXPECT_EQ(page.cmbPlanType->currentIndex(), 0) << "403(b)(7) is not offered, so the first entry shows";

    page.cmbPlanType->setCurrentIndex(page.cmbPlanType->findText(QStringLiteral("401(k)")));
    page.SaveSettings();
    EXPECT_EQ(config.PlanTypeID(), 1);
    EXPECT_EQ(w.grpAccount->title().trimmed(), QStringLiteral("401(k) Account Information"));
    EXPECT_EQ(w.grpLoan->title().trimmed(), QStringLiteral("401(k) Loan Information"));
    Window.reset();
    config.SetPlanTypeID(5);
    EXPECT_FALSE(config.OnAccountTypeChanged) << "a closed window is no longer told";
}

} // namespace

#include "platform/report/ReportGraphics.h"

#include <QRadioButton>
#include <qcustomplot.h>

namespace {

TEST_F(DebtAnalyzerTest, TheComparisonChartFollowsItsModeAndPrints)
{
    TfrmDebtMinimizer& w = Open();
    SetBalance(w, 30000);
    // $1,000 at no interest paid $100 a month: the debt falls by $100 a month.
    AddDebt(w, datOther, 1000, 0, 100);
    ASSERT_TRUE(PrintCalculations(w));
    QCustomPlot& chart = *w.chrtCompare;
    EXPECT_EQ(w.rbActValues->text(), "Comparison of Current and Proposed TSA Account Values");
    EXPECT_EQ(w.ChartMode(), 0);
    EXPECT_TRUE(chart.graph(0)->visible() && chart.graph(1)->visible());
    EXPECT_FALSE(chart.graph(2)->visible() || chart.graph(3)->visible());
    EXPECT_EQ(chart.graph(0)->name(), "Proposed TSA Balance");
    EXPECT_EQ(chart.graph(1)->name(), "Current TSA Balance");
    EXPECT_EQ(chart.graph(0)->dataCount(), w.Minimizer().Proposed().TSAAccount().Count());
    EXPECT_GT(chart.graph(0)->dataCount(), 0);

    w.rbTotalDebt->setChecked(true);
    EXPECT_EQ(w.ChartMode(), 1);
    EXPECT_FALSE(chart.graph(0)->visible() || chart.graph(1)->visible());
    QCPGraph& currentDebt = *chart.graph(2);
    ASSERT_TRUE(currentDebt.visible());
    ASSERT_GE(currentDebt.dataCount(), 11);
    const auto value = [&](int i) { return currentDebt.data()->at(i)->value; };
    for (int i = 1; i < currentDebt.dataCount() && value(i - 1) > 0; ++i)
        EXPECT_NEAR(value(i - 1) - value(i), 100, 0.005) << i;
    EXPECT_NEAR(value(currentDebt.dataCount() - 1), 0, 0.005);
    EXPECT_NEAR(chart.graph(3)->data()->at(chart.graph(3)->dataCount() - 1)->value, 0, 0.005)
        << "the proposed plan's loan is repaid too";

    w.rbBalancesAndDebt->setChecked(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(chart.graph(i)->visible()) << i;
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        w.tabCalcs->setCurrentIndex(1);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("debt_chart.png"))));
    }

    TZARQReportGraphics graphics;
    graphics.Add(QStringLiteral("imgDebtMinCompare"), QRect(0, 0, 800, 390));
    graphics.Add(QStringLiteral("imgSomethingElse"), QRect(0, 0, 100, 100));
    w.GetReportGraphics(graphics);
    EXPECT_FALSE(graphics.At(0).Metafile.isNull());
    EXPECT_TRUE(graphics.At(1).Metafile.isNull());
}

TEST_F(DebtAnalyzerTest, ASecondPrintListsTheActionsAndDebtsOfTheNewCalculation)
{
    TfrmDebtMinimizer& w = Open();
    SetBalance(w, 30000);
    AddDebt(w, datVisa, 5000, 18, 200);
    ASSERT_TRUE(PrintCalculations(w));
    {
        TPipelineSet pipelines;
        TReportHooks hooks;
        w.GetReportPipelines(pipelines, hooks);
        EXPECT_EQ(pipelines.Find(QStringLiteral("plDebtMinActions"))->RecordCount(), w.grdActions->rowCount());
        const TDataPipeline* accounts = pipelines.Find(QStringLiteral("plAccounts"));
        ASSERT_NE(accounts, nullptr);
        EXPECT_EQ(accounts->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(accounts->Value(0, QStringLiteral("BALANCE")).toDouble(), 5000);
        EXPECT_EQ(accounts->Value(0, QStringLiteral("NumPeriodsCalc")).toString(),
                  w.Debts().index(0, TDebtGridModel::colNumPeriods).data().toString());
        const TDataPipeline* loan = pipelines.Find(QStringLiteral("plLoan"));
        ASSERT_NE(loan, nullptr);
        EXPECT_EQ(loan->RecordCount(), 1);
    }
    const int firstActions = w.grdActions->rowCount();
    w.tabMain->setCurrentIndex(0);
    // A smaller account lends less at first, so the debts are paid off one loan at a time.
    SetBalance(w, 6000);
    AddDebt(w, datOther, 2500, 9, 150);
    AddDebt(w, datOther, 900, 21, 60);
    ASSERT_TRUE(PrintCalculations(w));
    ASSERT_NE(w.grdActions->rowCount(), firstActions);
    TPipelineSet pipelines;
    TReportHooks hooks;
    w.GetReportPipelines(pipelines, hooks);
    EXPECT_EQ(pipelines.Find(QStringLiteral("plDebtMinActions"))->RecordCount(), w.grdActions->rowCount());
    EXPECT_EQ(pipelines.Find(QStringLiteral("plDebtAnalysisPrompts"))->RecordCount(), int(w.Data().Prompts().size()));
    EXPECT_EQ(pipelines.Find(QStringLiteral("plAccounts"))->RecordCount(), 3);
}

} // namespace
