// The TSP page as an adviser reaches it: the stored federal couple loaded
// through the main window, the Gap Analysis opened from its ribbon button, the
// client's TSP worked, saved through the main window, reopened and printed.

#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"
#include "../engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "gap/federal/TSPHistoricalValues.h"
#include "gap/input/FedTSP.h"
#include "gap/input/PlanPayoutEditors.h"
#include "gap/pension/DBCalcTSPSummary.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "gap/pension/TSPAnnuityOptions.h"
#include "gap/pension/TSPSummaryCharts.h"
#include "gap/settings/TSPAnnuityValues.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <qcustomplot.h>
#include <QToolButton>

namespace {

class TSPPageShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
        Config().Get<TSystemSetup>().ShowTSPAllocMethodChange = false;
        SavedDetail = Config().Get<TPensionConfig>().TSPShowDetails;
    }
    void TearDown() override
    {
        FMaster.reset();
        Config().Get<TPensionConfig>().TSPShowDetails = SavedDetail;
    }
    TfrmMaster& Master()
    {
        if (!FMaster) {
            FMaster = std::make_unique<TfrmMaster>();
            FMaster->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
            FMaster->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::No;
            };
            FMaster->Prompts.EndProgram = [](int) {};
        }
        return *FMaster;
    }
    TfrmGapAnalysis* OpenGap()
    {
        QAction* button = Master().Action(QStringLiteral("calc_TfrmGapAnalysis"));
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        button->trigger();
        QApplication::processEvents();
        for (TCalculateForm* c : Master().CalculatorList(false))
            if (auto* gap = qobject_cast<TfrmGapAnalysis*>(c))
                return gap;
        return nullptr;
    }
    static TframeFedBaseTSP* TSPPage(TfrmGapAnalysis& aWindow, TClientSpouse aCS = csClient)
    {
        return dynamic_cast<TframeFedBaseTSP*>(aWindow.PageOf(
            aCS == csClient ? QStringLiteral("TframeFedClientTSP") : QStringLiteral("TframeFedSposueTSP")));
    }
    static void Pick(QComboBox* aBox, int aValue)
    {
        const int i = aBox->findData(aValue);
        ASSERT_GE(i, 0);
        aBox->setCurrentIndex(i);
        emit aBox->activated(i);
    }
    // Thirteen months of a made-up history, enough to draw both charts.
    static QString WriteSampleHistory(const QTemporaryDir& aDir)
    {
        const QString name = aDir.filePath(QStringLiteral("history.csv"));
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            return {};
        QTextStream out(&f);
        out << "date,G,F,C,S,I\n";
        for (int m = 0; m < 36; ++m) {
            const QDate d = QDate(2023, 12, 1).addMonths(m + 1).addDays(-1);
            out << d.toString(Qt::ISODate) << "," << 0.3 + 0.01 * (m % 5) << "," << 0.4 - 0.1 * (m % 3) << ","
                << 1.5 - 0.4 * (m % 4) << "," << 1.2 - 0.5 * (m % 3) << "," << 0.8 - 0.3 * (m % 5) << "\n";
        }
        return name;
    }

    // The Calculations page's "TSP Account Summary".
    static TfrmTSPOverview* SummaryPage(TfrmGapAnalysis& aWindow)
    {
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(aWindow.PageOf(QStringLiteral("TframeFederalCalcs")));
        if (!calcs)
            return nullptr;
        aWindow.SetActiveTab(aWindow.CalcPages().IndexOf(calcs));
        QApplication::processEvents();
        calcs->SelectCalcPageLink(QStringLiteral("TSP Account Summary"));
        // A shown window creates the page once its queued events have run.
        for (int i = 0; i < 20 && !dynamic_cast<TfrmTSPOverview*>(calcs->ActiveCalculator()); ++i)
            QTest::qWait(50);
        return dynamic_cast<TfrmTSPOverview*>(calcs->ActiveCalculator());
    }

    // A column of the client's own person row as another session reads it:
    // only what was committed.
    static int StoredPersonInt(int aClientID, const char* aColumn)
    {
        TDBAccess other;
        other.SetConnectParams(DBAccess().ConnectParams());
        other.Connect();
        auto tx = other.CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from PERSONINFO where CLIENT_ID = :c and PERSON_TYPE_ID = 0")
                                .arg(QLatin1String(aColumn)));
        q.ParamByName(QStringLiteral("c")).SetInteger(aClientID);
        q.Open();
        const int value = q.Eof() || q.Field(0).IsNull() ? -1 : q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return value;
    }
    // The TSP fund rows stored for the client's own person.
    static int StoredTSPRows(int aClientID)
    {
        TDBAccess other;
        other.SetConnectParams(DBAccess().ConnectParams());
        other.Connect();
        auto tx = other.CreateTransaction(true);
        TFBStatement q(*tx, "select count(*) from TSPALLOCINFO a join PERSONINFO p on p.PERSON_ID = a.PERSON_ID "
                            "where p.CLIENT_ID = :c and p.PERSON_TYPE_ID = 0");
        q.ParamByName(QStringLiteral("c")).SetInteger(aClientID);
        q.Open();
        const int value = q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return value;
    }
    // The logged-in client in the Gap Analysis, the client's TSP page in
    // detail mode with L 2050 chosen and nothing saved yet.
    TfrmGapAnalysis* OpenWithL2050Chosen()
    {
        // The settings are read at login: detail mode goes in after it.
        Config().Get<TPensionConfig>().TSPShowDetails = true;
        TfrmGapAnalysis* gap = OpenGap();
        if (!gap)
            return nullptr;
        EXPECT_TRUE(gap->RetireCalcs().Settings().TSPUseDetailMode);
        TframeFedBaseTSP* tsp = TSPPage(*gap);
        EXPECT_NE(tsp, nullptr);
        if (!tsp)
            return nullptr;
        gap->SetActiveTab(gap->CalcPages().IndexOf(tsp));
        Pick(tsp->FundMethods(), 2050);
        QApplication::processEvents();
        return gap;
    }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    std::unique_ptr<TfrmMaster> FMaster;
    QStringList Errors;
    bool SavedDetail = false;
};

} // namespace

TEST_F(TSPPageShellTest, TheClientsTSPIsWorkedFromTheRibbonSavedReopenedAndPrinted)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("tsp/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    TframeFedBaseTSP* tsp = TSPPage(*gap);
    ASSERT_NE(tsp, nullptr);
    const int tab = gap->CalcPages().IndexOf(tsp);
    EXPECT_TRUE(gap->PageControl()->isTabVisible(tab));
    EXPECT_TRUE(gap->PageControl()->isTabEnabled(tab));
    EXPECT_EQ(gap->PageControl()->tabText(tab), QStringLiteral("Pat's Federal Savings Plan"));
    gap->SetActiveTab(tab);
    EXPECT_EQ(tsp->BalanceEditor(false)->value(), 300000.0);
    EXPECT_EQ(tsp->Payout(false).MethodBox()->currentText(), QStringLiteral("Use Funds as Needed"));

    Pick(tsp->Payout(false).MethodBox(), rpmInterest);
    EXPECT_TRUE(gap->GetDataChanged());
    Master().SaveClientData(false);
    EXPECT_FALSE(gap->GetDataChanged());
    Master().CloseChildren();
    QApplication::processEvents();

    gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    tsp = TSPPage(*gap);
    ASSERT_NE(tsp, nullptr);
    EXPECT_EQ(tsp->Payout(false).MethodBox()->currentText(), QStringLiteral("Retain Principal"));
    auto* fed = dynamic_cast<TFederalAccount*>(gap->RetireCalcs().Client().PlanAccount());
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(fed->TSPAct()->PayoutMethod(), rpmInterest);

    // The analysis with the edited TSP prints from the Calculations page.
    gap->SetActiveTab(gap->PageControl()->count() - 1);
    ASSERT_TRUE(gap->PrintAvailable());
    gap->RequestPrintDlg();
    QTest::qWait(0);
    EXPECT_NE(Master().Print()->PrintWindow(), nullptr);
    Master().ShowBackstage(false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TSPPageShellTest, TheTSPSummaryKeepsTheAnnuityChoiceAndPrintsTheAnnuityReport)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("tspsum/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    TfrmTSPOverview* page = SummaryPage(*gap);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->WorkingWith(), csClient);
    page->Tabs()->setCurrentIndex(page->AnnuityTab());
    TframeTSPAnnuityOptions& frame = page->AnnuityFrame();
    EXPECT_EQ(frame.ClientAgeLabel()->text(), QStringLiteral("62"));
    EXPECT_TRUE(frame.ProjectedBalanceButton()->isChecked());
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("lblProjectedBalance"))->text(), QStringLiteral("300,100"));

    // A custom balance of 250,000, saved through the main window.
    frame.CustomBalanceButton()->click();
    frame.CustomBalanceEdit()->setValue(250000);
    emit frame.CustomBalanceEdit()->editingFinished();
    EXPECT_TRUE(page->GetDataChanged());
    EXPECT_TRUE(gap->GetDataChanged());
    Master().SaveClientData(false);
    EXPECT_FALSE(page->GetDataChanged());
    Master().CloseChildren();
    QApplication::processEvents();

    gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    page = SummaryPage(*gap);
    ASSERT_NE(page, nullptr);
    page->Tabs()->setCurrentIndex(page->AnnuityTab());
    const TTSPPayoutData& d = page->AnnuityFrame().TSPData().GetData(csClient, tspattPreTax);
    EXPECT_TRUE(d.HasCustomBalance());
    EXPECT_DOUBLE_EQ(d.CustomBalance1(), 250000.0);
    EXPECT_TRUE(page->AnnuityFrame().CustomBalanceButton()->isChecked());
    EXPECT_DOUBLE_EQ(page->AnnuityFrame().CustomBalanceEdit()->value(), 250000.0);

    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("tsp-annuity.pdf"));
    // A print failure is told, not left in a message box.
    Master().Print()->RequestPrint();
    TfrmZARQPrint* print = Master().Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    print->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
    const QString printed = ShellPrintToPdf(Master(), "2060", pdf);
    for (const char* expected : {"TSP Annuity Payout Analysis", "Pre-Tax Account", "$250,000", "Standard Annuity",
                                 "Cash Refund Option", "N/A", "Break Even Time", "cannot exceed 3% per year"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    Master().ShowBackstage(false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// In TSP detail mode the summary's three overview tabs show the client's TSP;
// its report prints the fund rows and the pies of the person it is on.
TEST_F(TSPPageShellTest, TheTSPSummaryChartsAreWorkedAndPrintedWithTheirPictures)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("tspcharts/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    // Detail mode asks for the funds: the client's TSP goes into L 2050.
    TfrmGapAnalysis* gap = OpenWithL2050Chosen();
    ASSERT_NE(gap, nullptr);
    {
        TframeFedBaseTSP* tsp = TSPPage(*gap);
        QStringList msgs;
        for (int i = 0; i < tsp->ErrorMsgs().Count(); ++i)
            msgs << tsp->ErrorMsgs().Items(i).Text;
        const int tab = gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
        ASSERT_TRUE(gap->PageControl()->isTabEnabled(tab)) << msgs.join(QLatin1Char('|')).toStdString();
        // Not saved: the fund rows and the person's choice are still pending when the print starts.
        ASSERT_TRUE(gap->GetDataChanged());
        ASSERT_TRUE(dmMaster().EditingData());
    }
    TfrmTSPOverview* page = SummaryPage(*gap);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Tabs()->isTabVisible(0));
    EXPECT_TRUE(page->Tabs()->isTabVisible(2));
    // The stored couple's 300,000 today and 300,100 at retirement, by fund.
    double current = 0, retire = 0;
    for (const TTSPPieSlice& slice : page->ContribPie(2).Slices)
        current += slice.Value;
    for (const TTSPPieSlice& slice : page->ContribPie(3).Slices)
        retire += slice.Value;
    EXPECT_NEAR(current, 300000.0, 0.005);
    // At retirement what the account projects with L 2050's rates.
    auto* fed = dynamic_cast<TFederalAccount*>(gap->RetireCalcs().Client().PlanAccount());
    ASSERT_NE(fed, nullptr);
    EXPECT_NEAR(retire, fed->TSPAct()->RetireBalance().ToDouble(), 0.005);
    EXPECT_GT(retire, 300100.0);
    ASSERT_EQ(page->ContribPie(2).Slices.size(), 1u);
    EXPECT_EQ(page->ContribPie(2).Slices[0].Label, QStringLiteral("L 2050"));
    // The allocation tab against the L Income fund.
    page->Tabs()->setCurrentIndex(2);
    const int income = page->ViewFundBox()->findData(TTSPIncome::FundID);
    ASSERT_GE(income, 0);
    page->ViewFundBox()->setCurrentIndex(income);
    page->ViewButton(TfrmTSPOverview::avBoth)->click();
    EXPECT_TRUE(page->LifeCycleAllocPie().Active);
    EXPECT_EQ(page->LifeCycleAllocPie().Title, QStringLiteral("L Income"));
    page->Tabs()->setCurrentIndex(1);
    page->HistoricFundBox()->setCurrentIndex(income);
    EXPECT_EQ(page->LifeCycleChart()->graphCount(), 5);

    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("tsp-summary.pdf"));
    Master().Print()->RequestPrint();
    TfrmZARQPrint* print = Master().Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    print->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
    const QString printed = ShellPrintToPdf(Master(), "2061", pdf);
    for (const char* expected : {"TSP Account Summary", "Contribution Allocation", "Current Balance",
                                 "Retirement Balance (est)", "Current Allocation", "L 2050", "$300,000"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The four pies are pictures on the page, each drawn for the client.
    ASSERT_TRUE(print->HasArchive());
    int pictures = 0;
    for (const TArchivePage& p : print->Archive().Pages)
        for (const TArchiveItem& item : p.Items)
            pictures += item.Kind == TArchiveItemKind::Picture && item.Picture && !item.Picture->isNull() ? 1 : 0;
    EXPECT_GE(pictures, 4);
    // Without a Roth TSP no Roth pies.
    EXPECT_FALSE(printed.contains(QLatin1String("Roth Current Balance"))) << printed.toStdString();
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
        ReportDevices::WritePngPages(print->Archive(), shots, QStringLiteral("tsp-summary-report"), 100);
    Master().ShowBackstage(false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // The print stored what was pending, as a save does: nothing is left to ask about.
    EXPECT_EQ(StoredPersonInt(client, "FEDTSPMODEL_ID"), 2050);
    EXPECT_GT(StoredTSPRows(client), 0);
    EXPECT_FALSE(gap->GetDataChanged());
    EXPECT_FALSE(dmMaster().EditingData());
}

// Another session stored a fund choice for the client after this one read the
// row: the print does not overwrite it, says so, and keeps the edit shown.
TEST_F(TSPPageShellTest, APrintOverAnotherSessionsChangeOfThePersonRowReportsTheConflict)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("tspconflict/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    {
        TDBAccess other;
        other.SetConnectParams(DBAccess().ConnectParams());
        other.Connect();
        auto tx = other.CreateTransaction(false);
        TFBStatement q(*tx, "update PERSONINFO set FEDTSPMODEL_ID = 2040 where CLIENT_ID = :c and PERSON_TYPE_ID = 0");
        q.ParamByName(QStringLiteral("c")).SetInteger(client);
        q.Execute();
        tx->Commit();
    }
    TfrmGapAnalysis* gap = OpenWithL2050Chosen();
    ASSERT_NE(gap, nullptr);
    ASSERT_NE(SummaryPage(*gap), nullptr);
    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("tsp-conflict.pdf"));
    QFile::remove(pdf);
    Master().Print()->RequestPrint();
    TfrmZARQPrint* print = Master().Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    print->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
    ShellPrintToPdf(Master(), "2061", pdf);
    EXPECT_EQ(Errors, QStringList{RecordChangedText(QStringLiteral("PERSONINFO"))});
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing prints over edits that could not be stored";
    EXPECT_EQ(StoredPersonInt(client, "FEDTSPMODEL_ID"), 2040);
    EXPECT_TRUE(dmMaster().EditingData()) << "the adviser's edit is still shown";
}

// A person with a Roth TSP gets a second row of pies, the Roth account's,
// below the pre-tax ones; the spouse without one gets none.
TEST_F(TSPPageShellTest, TheTSPSummaryPrintsTheRothPiesOfAPersonWithARothTSP)
{
    const int client = ShellStoreFederalCoupleWithRoth(QStringLiteral("tsproth/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    Config().Get<TPensionConfig>().TSPShowDetails = true;
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    auto* fed = dynamic_cast<TFederalAccount*>(gap->RetireCalcs().Client().PlanAccount());
    ASSERT_NE(fed, nullptr);
    ASSERT_NE(fed->TSPRothAct(), nullptr);
    ASSERT_TRUE(fed->TSPRothAct()->Active());
    {
        TframeFedBaseTSP* tsp = TSPPage(*gap);
        ASSERT_NE(tsp, nullptr);
        gap->SetActiveTab(gap->CalcPages().IndexOf(tsp));
        Pick(tsp->FundMethods(), 2050);
        QApplication::processEvents();
        // A plain save of the pending fund rows and person choice: both stored, no conflict between them.
        Master().SaveClientData(false);
        EXPECT_EQ(StoredPersonInt(client, "FEDTSPMODEL_ID"), 2050);
        EXPECT_GT(StoredTSPRows(client), 0);
        EXPECT_FALSE(gap->GetDataChanged());
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_NE(SummaryPage(*gap), nullptr);
    const QString pdf = QDir(ShellTestFolder()).filePath(QStringLiteral("tsp-summary-roth.pdf"));
    Master().Print()->RequestPrint();
    TfrmZARQPrint* print = Master().Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    print->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
    const QString printed = ShellPrintToPdf(Master(), "2061", pdf);
    for (const char* expected : {"TSP Account Summary", "Current Balance", "Roth Contribution Allocation",
                                 "Roth Current Balance", "Roth Retirement Balance (est)", "Roth Current Allocation",
                                 "$40,000"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    // Only the client has a Roth TSP: its captions print once.
    EXPECT_EQ(printed.count(QLatin1String("Roth Current Balance")), 1) << printed.toStdString();
    ASSERT_TRUE(print->HasArchive());
    int pictures = 0;
    for (const TArchivePage& p : print->Archive().Pages)
        for (const TArchiveItem& item : p.Items)
            pictures += item.Kind == TArchiveItemKind::Picture && item.Picture && !item.Picture->isNull() ? 1 : 0;
    // The client's pre-tax and Roth pies, and the spouse's pre-tax ones when the spouse has a TSP.
    EXPECT_GE(pictures, 8);
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
        ReportDevices::WritePngPages(print->Archive(), shots, QStringLiteral("tsp-summary-roth-report"), 100);
    Master().ShowBackstage(false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TSPPageShellTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    const int client = ShellStoreFederalCouple(QStringLiteral("tspshots/ZARQClientData.FDB"));
    TfrmMaster& master = Master();
    master.resize(1500, 950);
    master.show();
    ASSERT_TRUE(master.ConnectAndLogin(true, client));
    QTest::qWait(300);
    master.ShowBackstage(false);
    // The settings are read at login: the history goes in after it.
    QTemporaryDir tmp;
    QString error;
    ASSERT_TRUE(Config().Get<TTSPHistoricalData>().ImportFromFile(WriteSampleHistory(tmp), error))
        << error.toStdString();

    {
        // The TSP Account Summary with its annuity options, and their report.
        TfrmGapAnalysis* gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        TfrmTSPOverview* summary = SummaryPage(*gap);
        ASSERT_NE(summary, nullptr);
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-contributions.png");
        summary->Tabs()->setCurrentIndex(summary->AnnuityTab());
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-annuity-options.png");
        summary->AnnuityFrame().PurchaseDateEdit()->setDate(QDate(2028, 12, 31));
        summary->AnnuityFrame().CustomDateButton()->click();
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-annuity-custom-date.png");
        gap->CancelDataChanges();
        const QString pdf = dir + "/tsp-annuity.pdf";
        ShellPrintToPdf(Master(), "2060", pdf);
        Master().ShowBackstage(false);
    }
    for (bool detail : {false, true}) {
        Config().Get<TPensionConfig>().TSPShowDetails = detail;
        Master().CloseChildren();
        QApplication::processEvents();
        master.resize(1500, 950);
        TfrmGapAnalysis* gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        for (TClientSpouse cs : {csClient, csSpouse}) {
            TframeFedBaseTSP* page = TSPPage(*gap, cs);
            ASSERT_NE(page, nullptr);
            gap->SetActiveTab(gap->CalcPages().IndexOf(page));
            QTest::qWait(300);
            master.grab().save(QStringLiteral("%1/tsp-%2-%3.png")
                                   .arg(dir, detail ? QStringLiteral("detail") : QStringLiteral("summary"),
                                        cs == csClient ? QStringLiteral("client") : QStringLiteral("spouse")));
        }
        TframeFedBaseTSP* page = TSPPage(*gap);
        gap->SetActiveTab(gap->CalcPages().IndexOf(page));
        if (!detail) {
            Pick(page->Payout(false).MethodBox(), rpmTSPAnnuity);
            QTest::qWait(200);
            master.grab().save(dir + "/tsp-summary-annuity.png");
            TfrmTSPAnnuityValues values(page, gap->RetireCalcs(), csClient, 1);
            values.FAllowRoth = false;
            values.show();
            QTest::qWait(300);
            values.grab().save(dir + "/tsp-annuity-values.png");
            continue;
        }
        Pick(page->FundMethods(), TSPCustomGFCSIID);
        QTest::qWait(200);
        master.grab().save(dir + "/tsp-detail-custom.png");
        Pick(page->FundMethods(), TSPMixedID);
        page->AllocLevels()->setCurrentIndex(1);
        QTest::qWait(200);
        master.grab().save(dir + "/tsp-detail-mixed.png");
        Pick(page->FundMethods(), 2050);
        QTest::qWait(200);
        master.grab().save(dir + "/tsp-detail-l2050.png");
        QToolButton* rates = page->findChild<QToolButton*>(QStringLiteral("btnRatesOfReturn"));
        ASSERT_NE(rates, nullptr);
        page->RatesMenu()->popup(rates->mapToGlobal(QPoint(0, rates->height())));
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-rates-menu.png");
        page->RatesMenu()->hide();
        gap->CancelDataChanges();
    }
    {
        // The summary's overview tabs in detail mode, the allocation with both pies.
        Config().Get<TPensionConfig>().TSPShowDetails = true;
        Master().CloseChildren();
        QApplication::processEvents();
        TfrmGapAnalysis* gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        TframeFedBaseTSP* tsp = TSPPage(*gap);
        ASSERT_NE(tsp, nullptr);
        gap->SetActiveTab(gap->CalcPages().IndexOf(tsp));
        Pick(tsp->FundMethods(), 2050);
        QApplication::processEvents();
        Master().SaveClientData(false);
        TfrmTSPOverview* summary = SummaryPage(*gap);
        ASSERT_NE(summary, nullptr);
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-detail-contributions.png");
        summary->Tabs()->setCurrentIndex(1);
        summary->HistoricFundBox()->setCurrentIndex(summary->HistoricFundBox()->findData(2050));
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-detail-lifecycle.png");
        summary->Tabs()->setCurrentIndex(2);
        summary->ViewFundBox()->setCurrentIndex(summary->ViewFundBox()->findData(2050));
        summary->ViewButton(TfrmTSPOverview::avBoth)->click();
        QTest::qWait(300);
        master.grab().save(dir + "/tsp-summary-detail-allocation.png");
        ShellPrintToPdf(Master(), "2061", dir + "/tsp-summary.pdf");
        if (TfrmZARQPrint* print = Master().Print()->PrintWindow(); print && print->HasArchive())
            ReportDevices::WritePngPages(print->Archive(), dir, QStringLiteral("tsp-summary-report"), 100);
        Master().ShowBackstage(false);
        gap->CancelDataChanges();
    }
    TfrmTSPHistoricalValues window(&master);
    window.show();
    QTest::qWait(400);
    window.grab().save(dir + "/tsp-history-monthly.png");
    window.AnnualButton()->setChecked(true);
    QTest::qWait(300);
    window.grab().save(dir + "/tsp-history-annual.png");
    window.close();

    TfrmSetup setup(&master);
    setup.resize(1000, 900);
    setup.show();
    EXPECT_TRUE(setup.SelectSetup(QStringLiteral("Gap Analysis:Federal Plans")));
    QTest::qWait(300);
    setup.grab().save(dir + "/settings-federal-plans.png");
}
