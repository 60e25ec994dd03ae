#include "../../database/access/ClientDBFixture.h"

#include "calculators/interest/InterestCalcDM.h"
#include "calculators/interest/InterestCalculator.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

namespace {

class InterestCalculatorTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        Config().INIFile().Clear();
        Config().Get<TIntCalcSetup>().IncludeTaxRate = false;
        Config().Get<TIntCalcSetup>().GridDisplayType = gdtIndividual;
        ClientID = AddClient(QStringLiteral("Saver"));
    }
    void TearDown() override
    {
        Window.reset();
        ClientDBTest::TearDown();
    }
    TfrmChildInterest& Open()
    {
        Window.reset();
        Window = std::make_unique<TfrmChildInterest>(nullptr, &DB(), [this] { return ClientID; });
        Window->resize(1400, 900);
        EXPECT_TRUE(Window->LoadClient());
        return *Window;
    }
    static void Type(TZARQNumberEdit* aEdit, double aValue)
    {
        aEdit->setText(QString::number(aValue, 'f', 4));
        aEdit->Validate();
    }
    static void Choose(QComboBox* aCombo, int aData)
    {
        const int index = aCombo->findData(aData);
        ASSERT_GE(index, 0) << aCombo->objectName().toStdString() << " has no " << aData;
        aCombo->setCurrentIndex(index);
        emit aCombo->activated(index);
    }
    static void TypeAccount(TfrmChildInterest& w, double aPresentValue, double aRate, double aYears,
                            double aDepositsAYear, double aDeposit)
    {
        Type(w.edPresentValue, aPresentValue);
        Type(w.edInterestRate, aRate);
        Type(w.edNumberOfYears, aYears);
        Type(w.edDepositsAYear, aDepositsAYear);
        Type(w.edAmountOfDeposit, aDeposit);
    }
    // A loan of aAmount at 6 % over aYears, paid monthly, its payment calculated.
    static void TypeMonthlyLoan(TfrmChildInterest& w, double aAmount, double aYears)
    {
        Choose(w.cbTypeOfFund, tofLoan);
        Choose(w.cbCalculation, cifAmountOfDeposit);
        Type(w.edPresentValue, aAmount);
        Type(w.edInterestRate, 6);
        Type(w.edNumberOfYears, aYears);
        Type(w.edDepositsAYear, 12);
        Type(w.edFutureValue, 0);
    }
    // 1,000 at 5 % for 2.3 years with 100 at each year end.
    void TypeScheduleCase(TfrmChildInterest& w) { TypeAccount(w, 1000, 5, 2.3, 1, 100); }
    // Ten yearly distributions at 5 %, down to nothing unless aToZero is off.
    static void TypeDistributionCase(TfrmChildInterest& w, bool aToZero = true)
    {
        Type(w.edNumberOfYearsDist, 10);
        Type(w.edDepositsAYearDist, 1);
        Type(w.edInterestRateDist, 5);
        if (aToZero)
            Type(w.edFutureValueDist, 0);
    }

    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int ClientID = 0;
    std::unique_ptr<TfrmChildInterest> Window;
};

TEST_F(InterestCalculatorTest, NewClientGetsTheDefaultRowAndTheFutureValueCalculates)
{
    TfrmChildInterest& w = Open();
    const TdmInterestCalc& dm = w.Data();
    EXPECT_EQ(dm.Integer("Calculation_ID"), cifFutureValue);
    EXPECT_EQ(dm.Integer("TypeOfFund_Id"), 0);
    EXPECT_EQ(dm.Integer("DepositType_Id"), 0);
    EXPECT_EQ(w.cbDepositsOccur->currentText(), "End of Period");
    EXPECT_EQ(w.lblResultCaption->text(), "Calculated Future Value");
    EXPECT_TRUE(w.edFutureValue->isHidden());

    TypeScheduleCase(w);
    EXPECT_EQ(w.lblResult->text(), "$1,326.78");
    EXPECT_DOUBLE_EQ(dm.Float("FutureValue"), 0) << "a calculated future value is only shown";
    EXPECT_TRUE(w.GetDataChanged());
    // A partial last year with end-of-period deposits has no deposit to edit.
    TAccumDistGridData& grid = w.GridData();
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.index(3, TAccumDistGridData::colDeposit).data().toString(), "N/A");
    EXPECT_FALSE(grid.flags(grid.index(3, TAccumDistGridData::colDeposit)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.index(3, TAccumDistGridData::colBalance).data().toString(), "$1,326.78");

    w.SaveClient();
    EXPECT_FALSE(w.GetDataChanged());
    TfrmChildInterest& again = Open();
    EXPECT_DOUBLE_EQ(again.Data().Float("NumberOfYears"), 2.3);
    EXPECT_EQ(again.lblResult->text(), "$1,326.78");
}

TEST_F(InterestCalculatorTest, APercentOfThePaycheckOfAnExactHalfCentGoesToTheEvenCent)
{
    // 6.5 % of a 1,011.00 paycheck is 65.715.
    TfrmChildInterest& w = Open();
    Choose(w.cbDepositType, dtPercentPaycheck);
    TypeAccount(w, 0, 0, 1, 1, 1011);
    Type(w.edPercentOfIncome, 6.5);
    EXPECT_EQ(w.Calc1().DepValue, Currency(65.72));
    EXPECT_EQ(w.Calc1().Deposits().Items(1).Deposit(), Currency(65.72));
}

TEST_F(InterestCalculatorTest, EachTypeSolvesAndWritesTheValueBack)
{
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    Type(w.edFutureValue, 1326.78);
    Choose(w.cbCalculation, cifInterestRate);
    EXPECT_EQ(w.lblResultCaption->text(), "Calculated Interest Rate");
    EXPECT_TRUE(w.edInterestRate->isHidden());
    // Interest in cents makes the balance flat over a few ten-thousandths of a
    // rate: any of them reaches the wanted value, and the field holds it to four places.
    EXPECT_NEAR(w.Data().Float("InterestRate"), 5, 0.0005);
    EXPECT_DOUBLE_EQ(w.Calc1().FutureValue.ToDouble(), 1326.78);
    EXPECT_EQ(w.lblResult->text(), TrimmedPercent(w.Data().Float("InterestRate"), 4));

    Choose(w.cbCalculation, cifNumOfYears);
    EXPECT_NEAR(w.Data().Float("NumberOfYears"), 2.3, 0.0001);
    Choose(w.cbCalculation, cifPresentValue);
    EXPECT_NEAR(w.Data().Float("PresentValue"), 1000, 0.011);
    Choose(w.cbCalculation, cifAmountOfDeposit);
    EXPECT_NEAR(w.Data().Float("AmountOfDeposit"), 100, 0.011);
    Choose(w.cbCalculation, cifNumDepPerYear);
    EXPECT_EQ(w.Data().Integer("DepositsAYear"), 1);

    // 10,000 at 6 % APR over 5 years, 12 payments: r = 0.5 % a month (Regulation Z,
    // 12 CFR 1026.22), r x P / (1 - (1 + r)^-60) = 193.33, the published payment.
    TypeMonthlyLoan(w, 10000, 5);
    EXPECT_EQ(w.cbCalculation->itemText(w.cbCalculation->findData(cifFutureValue)), "Balloon Payment");
    EXPECT_EQ(w.lblResultCaption->text(), "Calculated Payment Amount");
    EXPECT_EQ(w.lblResult->text(), "$193.33");
    EXPECT_DOUBLE_EQ(w.Data().Float("AmountOfDeposit"), 193.33);
    EXPECT_NEAR(w.Data().Float("FutureValue"), 0, 0.13); // 60 payments rounded to the cent
    EXPECT_EQ(w.GetCoverTitle(), "Hypothetical Loan Report");
    EXPECT_EQ(w.GetReportType(), "INTCALC");

    // A distribution keeps the effective annual rate: 1.06^(1/12) - 1 a month, 192.59.
    Choose(w.cbTypeOfFund, tofDistributions);
    EXPECT_EQ(w.cbCalculation->itemText(w.cbCalculation->findData(cifAmountOfDeposit)), "Withdrawal Amount");
    EXPECT_EQ(w.lblResult->text(), "$192.59");
    Choose(w.cbTypeOfFund, tofAccumAndDist);
    EXPECT_TRUE(w.cbCalculation->isHidden());
    EXPECT_EQ(w.GetReportType(), "INTCALCAD");
}

TEST_F(InterestCalculatorTest, AccumulationAndDistributionRunsFromTheAccumulatedValue)
{
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    Choose(w.cbTypeOfFund, tofAccumAndDist);
    EXPECT_TRUE(w.cbCalculation->isHidden());
    EXPECT_FALSE(w.grpDistribution->isHidden());
    TypeDistributionCase(w);
    // The distribution starts from the accumulated 1,326.78: ten yearly withdrawals at 5 %
    // are 1,326.78 x 0.05 / (1 - 1.05^-10) = 171.8238; with each year's interest in
    // cents the search lands on a neighbouring cent, whose final balance is the
    // smaller miss (a cent of withdrawal moves it by 0.13).
    EXPECT_EQ(w.lblCalculatedAccum->text(), "$1,326.78");
    EXPECT_DOUBLE_EQ(w.DistCalc().CurrentValue.ToDouble(), 1326.78);
    EXPECT_EQ(w.lblDistResultCaption->text(), "Calculated Withdrawal Amount");
    EXPECT_NEAR(w.DistCalc().DepValue.ToDouble(), 171.8238, 0.011);
    EXPECT_EQ(w.lblDistResult->text(), Format(QStringLiteral("%m"), {w.DistCalc().DepValue.ToDouble()}));
    EXPECT_NEAR(w.DistCalc().FutureValue.ToDouble(), 0, 0.13);
    EXPECT_DOUBLE_EQ(w.Data().Float("AmountOfDepositDist"), 0) << "the distribution result is not stored";
    EXPECT_EQ(w.GetCoverTitle(), "Hypothetical Accum. & Dist. Report");

    Choose(w.cbDistCalcField, 1);
    Type(w.edAmountOfDepositDist, 100);
    EXPECT_EQ(w.lblDistResultCaption->text(), "Calculated Future Value");
    EXPECT_FALSE(w.lblDistResult->text().isEmpty());
    EXPECT_FALSE(w.ErrorShown());
}

TEST_F(InterestCalculatorTest, FullPageComparesASecondAccountWhereComplianceAllows)
{
    TSystemCompliance& compliance = Config().Get<TSystemSetup>(QStringLiteral("System")).Compliance();
    const TComplianceCompany saved = compliance.Company();
    TfrmChildInterest& w = Open();
    TypeAccount(w, 1000, 5, 5, 1, 100);
    TAccumDistGridData& grid = w.GridData();
    const QString account1 = grid.index(5, TAccumDistGridData::colBalance).data().toString();

    compliance.SetCompany(ccNone);
    w.chkFullPage->setChecked(true);
    EXPECT_TRUE(w.pnlInputs->isHidden());
    ASSERT_TRUE(w.TwoAccounts());
    EXPECT_FALSE(w.grdAccount->View()->isColumnHidden(TAccumDistGridData::colGain));
    ASSERT_TRUE(grid.setData(grid.index(1, TAccumDistGridData::colRate2), 8.0));
    QApplication::processEvents();
    EXPECT_EQ(grid.index(5, TAccumDistGridData::colBalance).data().toString(), account1) << "account 1 stays";
    const double gain = grid.index(5, TAccumDistGridData::colGain).data(Qt::EditRole).toDouble();
    // Account 2 earns 8 % in its first year: 30.00 more at the end of year 1, grown
    // at 5 % for four years, 30 x 1.05^4 = 36.47 less interest in cents: 36.46 ahead.
    EXPECT_NEAR(gain, -36.46, 1e-9);
    TZARQCalculatorReports reports;
    w.GetReportInfo(reports);
    w.Calculate();
    EXPECT_FALSE(w.pnlInputs->isHidden()) << "calculating leaves full page";

    compliance.SetCompany(ccKDV);
    w.chkFullPage->setChecked(true);
    EXPECT_TRUE(w.pnlInputs->isHidden());
    EXPECT_FALSE(w.TwoAccounts());
    EXPECT_TRUE(w.grdAccount->View()->isColumnHidden(TAccumDistGridData::colGain));
    EXPECT_FALSE(grid.index(1, TAccumDistGridData::colRate2).data().isValid());
    compliance.SetCompany(saved);
}

TEST_F(InterestCalculatorTest, FailuresShowTheMessageAndNA)
{
    TfrmChildInterest& w = Open();
    Type(w.edInterestRate, 6);
    Type(w.edNumberOfYears, 10);
    Type(w.edDepositsAYear, 12);
    Type(w.edAmountOfDeposit, 100);
    Type(w.edFutureValue, 10000);
    Choose(w.cbCalculation, cifPresentValue);
    EXPECT_TRUE(w.ErrorShown());
    EXPECT_EQ(w.lblError->text(), "Can not calculate Present Value. Future value too low.\rCalculation not available.");
    EXPECT_EQ(w.lblResult->text(), "N/A");
    EXPECT_FALSE(w.PreparePrint());
    Type(w.edFutureValue, 20000);
    EXPECT_FALSE(w.ErrorShown());
    EXPECT_TRUE(w.PreparePrint());
}

TEST_F(InterestCalculatorTest, StoredCodesOutsideTheirListsAreRepaired)
{
    {
        TfrmChildInterest& w = Open();
        w.Data().SetInteger("TypeOfFund_Id", 7);
        w.Data().SetInteger("DepositsOccur_Id", 5);
        w.SaveClient();
    }
    TfrmChildInterest& w = Open();
    EXPECT_EQ(w.Data().Integer("TypeOfFund_Id"), 0);
    EXPECT_EQ(w.Data().Integer("DepositsOccur_Id"), doEndOfPeriod);
    EXPECT_EQ(w.cbDepositsOccur->currentText(), "End of Period");
    EXPECT_EQ(w.GetCoverTitle(), "Hypothetical Accumulation Report") << "printing never meets an unknown type";
}

TEST_F(InterestCalculatorTest, GridEditsRecalculateAfterTheEdit)
{
    TfrmChildInterest& w = Open();
    TypeAccount(w, 1000, 5, 5, 1, 100);
    TAccumDistGridData& grid = w.GridData();
    const QString before = grid.index(5, TAccumDistGridData::colBalance).data().toString();

    w.chkCarryValues->setChecked(true);
    ASSERT_TRUE(grid.setData(grid.index(3, TAccumDistGridData::colRate), 7.0));
    EXPECT_EQ(grid.index(5, TAccumDistGridData::colBalance).data().toString(), before)
        << "the recalculation is posted, never run inside the edit";
    QApplication::processEvents();
    for (int year = 1; year <= 5; ++year)
        EXPECT_DOUBLE_EQ(w.Calc1().Years().Items(year).ROR(), year >= 3 ? 7 : 5) << year;
    EXPECT_TRUE(grid.index(4, TAccumDistGridData::colRate).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid.index(2, TAccumDistGridData::colRate).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_NE(grid.index(5, TAccumDistGridData::colBalance).data().toString(), before);
    EXPECT_FALSE(w.lblFootnote->isHidden());

    w.chkCarryValues->setChecked(false);
    ASSERT_TRUE(grid.setData(grid.index(2, TAccumDistGridData::colRate), 3.0));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.Calc1().Years().Items(2).ROR(), 3);
    EXPECT_DOUBLE_EQ(w.Calc1().Years().Items(3).ROR(), 7);

    // An annual amount of 1,200 with 12 deposits a year is 100.00 a period.
    Type(w.edDepositsAYear, 12);
    Type(w.edAmountOfDeposit, 50);
    ASSERT_TRUE(grid.setData(grid.index(1, TAccumDistGridData::colAnnualDep), 1200.0));
    QApplication::processEvents();
    for (int i = 1; i <= 12; ++i)
        EXPECT_DOUBLE_EQ(w.Calc1().Deposits().Items(i).Deposit().ToDouble(), 100);
    EXPECT_FALSE(grid.setData(grid.index(0, TAccumDistGridData::colRate), 9.0)) << "the opening row is not edited";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("interest.csv"));
    EXPECT_EQ(w.SaveGridToFile(file), file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Balance"));
}

} // namespace

namespace {

// Pictures of the window to look at; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(InterestCalculatorTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmChildInterest& w = Open();
    TypeAccount(w, 1000, 5, 10.5, 12, 100);
    w.chkCarryValues->setChecked(true);
    w.GridData().setData(w.GridData().index(3, TAccumDistGridData::colRate), 7.0);
    QApplication::processEvents();
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("interest_grid.png"))));
    Choose(w.cbTypeOfFund, tofLoan);
    Choose(w.cbCalculation, cifAmountOfDeposit);
    Type(w.edFutureValue, 0);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("interest_loan.png"))));
    Choose(w.cbTypeOfFund, tofAccumAndDist);
    TypeDistributionCase(w, false);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("interest_accumdist.png"))));
    w.tabResults->setCurrentIndex(1);
    w.Chart().SetSeriesArea(0, true);
    w.Chart().SetTransparency(0, 6);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("interest_chart.png"))));
}

} // namespace

#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>

namespace {

TReportDefinition IntCalcReportTemplate(const char* aFile)
{
    const QStringList styleColours{"TitleFontColor", "TitleLineColor", "HeaderFontColor", "FooterFontColor",
                                   "FooterLineColor"};
    return ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(aFile),
                                    [styleColours](const QString& aName) {
                                        return styleColours.contains(aName) ? QColor(0x1f3a5f) : QColor();
                                    });
}

TEST_F(InterestCalculatorTest, TheIllustrationPrintsTheInputsTheCalculatedValueAndTheYears)
{
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    ASSERT_TRUE(w.PreparePrint());
    const std::vector<TIntCalcPrompt>& lines = w.Report().Prompts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().RecType, iprSubHeader);
    EXPECT_EQ(lines.back().Caption, "Calculated Projected Value");
    EXPECT_EQ(lines.back().Value, "$1,326.78");
    for (const TIntCalcPrompt& p : lines)
        EXPECT_NE(p.Caption, "Annual Increase in Deposit") << "a level deposit prints no increase";

    TPipelineSet pipelines;
    w.Report().AddPipelines(pipelines);
    ASSERT_NE(pipelines.Find(QStringLiteral("plyears")), nullptr);
    EXPECT_EQ(pipelines.Find(QStringLiteral("plYears"))->RecordCount(), 4);
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plYears"))->Value(0, QStringLiteral("Year")).isValid())
        << "the opening row has only its balance";
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plCalcData"))->Value(99, QStringLiteral("Caption")).isValid());

    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(IntCalcReportTemplate("IntCalc1166.rpt"));
    ASSERT_FALSE(archive.Pages.isEmpty());
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n')).simplified();
    for (const char* expected : {"Hypothetical Future Value Illustration", "Current Account Value", "$1,000",
                                 "Rate of Return", "5%", "Number of Years", "2.3", "Calculated Projected Value",
                                 "$1,326.78", "$1,150.00", "$1,307.50", "Illustrated rate(s) of return are compounded"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
        ReportDevices::WritePdfFile(archive, QDir(keep).filePath(QStringLiteral("IntCalc1166.pdf")));
}

} // namespace

#include "platform/report/ReportGraphics.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSlider>
#include <qcustomplot.h>

namespace {

// A loan's report speaks of a loan: its interest rate, payments and the
// balance owed, not a stream of distributions at a rate of return.
TEST_F(InterestCalculatorTest, ALoansIllustrationSpeaksOfALoan)
{
    TfrmChildInterest& w = Open();
    TypeMonthlyLoan(w, 200000, 30);
    EXPECT_EQ(w.lblResult->text(), "$1,199.10");
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipelines;
    w.Report().AddPipelines(pipelines);
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(IntCalcReportTemplate("IntCalc1166.rpt"));
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n')).simplified();
    for (const char* expected : {"Hypothetical Loan Illustration", "Loan Value", "$200,000", "Interest Rate", "6%",
                                 "Calculated Payment Amount", "$1,199.10", "repayment of a hypothetical loan",
                                 "annual percentage rate", "Loan Balance"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    for (const char* absent : {"stream of hypothetical distributions", "Rate of Return", "rate(s) of return",
                               "Account Value"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(absent), Qt::CaseInsensitive)) << absent;
}

TEST_F(InterestCalculatorTest, TheChartDrawsTheScheduleAndPrints)
{
    Config().Get<TIntCalcSetup>().ChartSeries1Area = true;
    Config().Get<TIntCalcSetup>().ChartSeries2Area = false;
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    TIntCalcChart& chart = w.Chart();
    EXPECT_TRUE(chart.SeriesArea(0));
    EXPECT_FALSE(chart.SeriesArea(1));
    QCPGraph& balance = *chart.Series(0);
    QCPGraph& deposits = *chart.Series(1);
    EXPECT_EQ(balance.name(), "Account Balance");
    EXPECT_EQ(deposits.name(), "Accumulated Deposits");
    // The year rows: 1, 2 and the partial third year at 2.3, ending at the worked 1,326.78.
    ASSERT_EQ(balance.dataCount(), w.Calc1().Years().Count());
    const auto last = [](QCPGraph& g) { return g.data()->at(g.dataCount() - 1); };
    EXPECT_NEAR(last(balance)->key, 2.3, 1e-9);
    EXPECT_NEAR(last(balance)->value, 1326.78, 0.005);
    EXPECT_NEAR(last(deposits)->value, 1200, 0.005) << "the 1,000 put in and two year-end deposits of 100";
    EXPECT_FALSE(chart.Series(2)->visible());
    EXPECT_FALSE(chart.DistributionLineShown());
    EXPECT_NE(balance.brush().style(), Qt::NoBrush);

    // The popup offers each series as line or area; sliders only for areas.
    std::unique_ptr<QMenu> menu(chart.CreateMenu(nullptr));
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->text().isEmpty())
            entries << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(entries, QStringList({"Account Balance: Line Series", "Account Balance: Area Series *",
                                    "Accumulated Deposits: Line Series *", "Accumulated Deposits: Area Series"}));
    EXPECT_TRUE(menu->findChild<QSlider*>("sldTransparency1")->isEnabled());
    EXPECT_FALSE(menu->findChild<QSlider*>("sldTransparency2")->isEnabled());
    chart.SetSeriesArea(0, false);
    EXPECT_EQ(balance.brush().style(), Qt::NoBrush);

    // Distributions: an area of over 80 % transparency behind the balance is left clear.
    Choose(w.cbTypeOfFund, tofDistributions);
    chart.SetSeriesArea(1, true);
    chart.SetTransparency(1, 5);
    EXPECT_EQ(deposits.brush().style(), Qt::SolidPattern);
    EXPECT_NEAR(deposits.brush().color().alphaF(), 0.5, 0.01);
    chart.SetTransparency(1, 9);
    EXPECT_EQ(deposits.brush().style(), Qt::NoBrush);
    EXPECT_EQ(deposits.name(), "Accumulated Distributions");

    // Accumulation & Distribution: the distributions follow the accumulation's last year.
    Choose(w.cbTypeOfFund, tofAccumAndDist);
    TypeDistributionCase(w);
    ASSERT_TRUE(chart.Series(2)->visible());
    EXPECT_TRUE(chart.DistributionLineShown());
    EXPECT_EQ(balance.dataCount(), w.Calc1().Years().Count() + w.DistCalc().Years().Count());
    EXPECT_NEAR(last(balance)->key, 2.3 + 10, 1e-9);
    EXPECT_NEAR(last(balance)->value, 0, 0.13);

    TZARQReportGraphics graphics;
    graphics.Add(QStringLiteral("InterestCalcChart"), QRect(0, 0, 768, 365));
    w.GetReportGraphics(graphics);
    EXPECT_TRUE(graphics.At(0).UseBitmap);
    EXPECT_EQ(graphics.At(0).Bitmap.size(), QSize(768, 365));

    Window.reset();
    EXPECT_FALSE(Config().Get<TIntCalcSetup>().ChartSeries1Area) << "the kinds last chosen are kept";
    EXPECT_TRUE(Config().Get<TIntCalcSetup>().ChartSeries2Area);
}

TEST_F(InterestCalculatorTest, TheOptionsMenuSetsTaxRateGridViewAndColumns)
{
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    QStringList sections;
    for (QAction* a : w.mnuOptions->actions())
        if (a->isSeparator() && !a->text().isEmpty())
            sections << a->text();
    EXPECT_EQ(sections, QStringList({"Data Entry Options", "Grid Deposit Values", "Grid Colummns"}));

    EXPECT_TRUE(w.edTaxRate->isHidden());
    w.actIncludeTaxRate->trigger();
    EXPECT_TRUE(w.chkIncludeTaxRate->isChecked());
    EXPECT_FALSE(w.edTaxRate->isHidden());
    w.chkIncludeTaxRate->setChecked(false);
    EXPECT_FALSE(w.actIncludeTaxRate->isChecked());

    // 2.3 years of one deposit a year: three year rows and an opening row, or every period.
    EXPECT_TRUE(w.actGridDisplay[gdtIndividual]->isChecked());
    w.actGridDisplay[gdtAllValues]->trigger();
    EXPECT_EQ(w.GridData().DataView(), gdtAllValues);
    EXPECT_EQ(w.cbGridDisplay->currentIndex(), int(gdtAllValues));
    EXPECT_EQ(w.GridData().rowCount(), w.Calc1().Deposits().Count());
    EXPECT_EQ(w.lblResult->text(), "$1,326.78");
    w.cbGridDisplay->setCurrentIndex(gdtAnnual);
    emit w.cbGridDisplay->activated(gdtAnnual);
    EXPECT_TRUE(w.actGridDisplay[gdtAnnual]->isChecked());

    EXPECT_EQ(w.ColumnDisplay(), igcdFullWidth);
    EXPECT_FALSE(w.actBestFit->isEnabled());
    EXPECT_EQ(w.grdAccount->View()->header()->sectionResizeMode(0), QHeaderView::Stretch);
    w.actAlignLeft->trigger();
    EXPECT_EQ(w.ColumnDisplay(), igcdAlignLeft);
    EXPECT_TRUE(w.actBestFit->isEnabled());
    EXPECT_EQ(w.grdAccount->View()->header()->sectionResizeMode(0), QHeaderView::Interactive);
    w.actFullWidth->trigger();
    EXPECT_FALSE(w.actBestFit->isEnabled());
}

TEST_F(InterestCalculatorTest, AccumulationAndDistributionPrintsBothPhases)
{
    TfrmChildInterest& w = Open();
    TypeScheduleCase(w);
    Choose(w.cbTypeOfFund, tofAccumAndDist);
    TypeDistributionCase(w);
    ASSERT_TRUE(w.PreparePrint());
    QStringList captions;
    for (const TIntCalcPrompt& p : w.Report().Prompts())
        captions << p.Caption + QLatin1Char('=') + p.Value;
    const QString lines = captions.join(QLatin1Char('|'));
    EXPECT_TRUE(lines.startsWith("Accumulation=")) << lines.toStdString();
    for (const char* expected : {"|Distribution=|", "Projected Balance at Start of Distribution=$1,326.78",
                                 "Distributions per Year=1", "Number of Years=10|Projected Value="})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << " in " << lines.toStdString();
    EXPECT_EQ(w.Report().Prompts().back().RecType, iprSubHeader);
    EXPECT_EQ(w.Report().Prompts().back().Caption, "Calculated Distribution Amount");

    TPipelineSet pipelines;
    w.Report().AddPipelines(pipelines);
    const TDataPipeline* dist = pipelines.Find(QStringLiteral("plYearsDist"));
    ASSERT_NE(dist, nullptr);
    ASSERT_EQ(dist->RecordCount(), w.DistCalc().Years().Count());
    EXPECT_DOUBLE_EQ(dist->Value(0, QStringLiteral("AccountValue")).toDouble(), 1326.78);
    EXPECT_FALSE(dist->Value(0, QStringLiteral("Year")).isValid());
    EXPECT_NEAR(dist->Value(dist->RecordCount() - 1, QStringLiteral("AccountValue")).toDouble(), 0, 0.13);
    EXPECT_DOUBLE_EQ(dist->Value(1, QStringLiteral("IntRate")).toDouble(), 5);

    TZARQCalculatorReports reports;
    EXPECT_EQ(w.GetReportType(), "INTCALCAD");
    for (const char* file : {"IntCalc1169.rpt", "IntCalc1172.rpt"}) {
        const TPageArchive archive = TReportGenerator(pipelines).Generate(IntCalcReportTemplate(file));
        QStringList texts;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
        const QString all = texts.join(QLatin1Char('\n')).simplified();
        for (const char* expected : {"Accumulation and Distribution", "Projected Balance at Start of Distribution",
                                     "Accumulated Distributions", "$1,326.78", "Illustrated rate(s) of return"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << file << ": " << expected;
        EXPECT_LT(all.indexOf("Accumulated Distributions"), all.indexOf("Illustrated rate(s) of return"))
            << file << ": the disclaimer follows the distribution rows";
        if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
            ReportDevices::WritePdfFile(archive, QDir(keep).filePath(QString::fromLatin1(file) + ".pdf"));
    }

    // Printed with one account, the second account's columns are empty.
    const TDataPipeline* years = pipelines.Find(QStringLiteral("plYears"));
    EXPECT_FALSE(years->Value(1, QStringLiteral("AccountValue2")).isValid());
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plIntCalcConfig"))->Value(0, QStringLiteral("Show2Acts")).toBool());
}

TEST_F(InterestCalculatorTest, TwoAccountsPrintTheSecondAccountAndTheGain)
{
    TSystemCompliance& compliance = Config().Get<TSystemSetup>(QStringLiteral("System")).Compliance();
    const TComplianceCompany saved = compliance.Company();
    compliance.SetCompany(ccNone);
    TfrmChildInterest& w = Open();
    TypeAccount(w, 1000, 5, 5, 1, 100);
    w.chkFullPage->setChecked(true);
    ASSERT_TRUE(w.TwoAccounts());
    TAccumDistGridData& grid = w.GridData();
    ASSERT_TRUE(grid.setData(grid.index(1, TAccumDistGridData::colRate2), 8.0));
    QApplication::processEvents();
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipelines;
    w.Report().AddPipelines(pipelines);
    EXPECT_TRUE(pipelines.Find(QStringLiteral("plIntCalcConfig"))->Value(0, QStringLiteral("Show2Acts")).toBool());
    EXPECT_TRUE(pipelines.Find(QStringLiteral("plIntCalcConfig"))->Value(0, QStringLiteral("ShowGridChangedFlag")).toBool());
    const TDataPipeline* years = pipelines.Find(QStringLiteral("plYears"));
    EXPECT_DOUBLE_EQ(years->Value(1, QStringLiteral("IntRate2")).toDouble(), 8);
    EXPECT_TRUE(years->Value(1, QStringLiteral("Interest2Edited")).toBool());
    // The worked figure of the window's own comparison: account 2 ends 36.46 ahead.
    EXPECT_NEAR(years->Value(5, QStringLiteral("Act1Gain")).toDouble(), -36.46, 1e-9);

    // The comparison reports replace the one-account ones while both accounts show.
    struct EnableCase { const char* Name; TZARQReportEnabled TwoAccounts, OneAccount; };
    const EnableCase enable[] = {{"Present Value", treFalse, treTrue}, {"Chart", treFalse, treTrue},
                                 {"Account Comparison", treTrue, treFalse},
                                 {"Account Comparison with Chart", treTrue, treFalse}};
    for (const EnableCase& c : enable) {
        QString name = QString::fromLatin1(c.Name);
        EXPECT_EQ(w.GetEnableReport(QStringLiteral("INTCALC"), {}, name, {}), c.TwoAccounts) << c.Name;
    }
    for (const char* file : {"IntCalc1402.rpt", "IntCalc1403.rpt"}) {
        const TPageArchive archive = TReportGenerator(pipelines).Generate(IntCalcReportTemplate(file));
        QStringList texts;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
        const QString all = texts.join(QLatin1Char('\n')).simplified();
        // Year 1: account 1 at 5 % ends 1,000 x 1.05 + 100 = 1,150.00; account 2 at 8 %, 1,180.00.
        for (const char* expected : {"Account #1", "Account #2", "Account #1 Gain", "8.0000%", "$1,150.00",
                                     "$1,180.00", "-$30.00", "-$36.46", "Illustrated rate(s) of return"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << file << ": " << expected;
        if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
            ReportDevices::WritePdfFile(archive, QDir(keep).filePath(QString::fromLatin1(file) + ".pdf"));
    }

    w.chkFullPage->setChecked(false);
    ASSERT_FALSE(w.TwoAccounts());
    for (const EnableCase& c : enable) {
        QString name = QString::fromLatin1(c.Name);
        EXPECT_EQ(w.GetEnableReport(QStringLiteral("INTCALC"), {}, name, {}), c.OneAccount) << c.Name;
    }
    compliance.SetCompany(saved);
}

} // namespace
