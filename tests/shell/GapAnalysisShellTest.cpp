// The Gap Analysis as an adviser reaches it: the federal couple of the sample
// households stored as a client, loaded through the main window, the window
// opened from its ribbon button, an edit saved through the main window's save.

#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"
#include "../engine/projection/households/StoredHouseholds.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/input/FedSetup.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/FedTaxation.h"
#include "gap/input/FederalPerson.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/settings/SetupRetireTaxTables.h"
#include "gap/windows/FederalCalcs.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/input/FedOtherActs.h"
#include "gap/projection/DBCalcAllocActs.h"
#include "model/accountbase/RetireActMgr.h"
#include "ui/framework/ZARQGridView.h"
#include <QRadioButton>
#include "gap/windows/GapAnalysis.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/AgentAccounts.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTabWidget>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

class GapAnalysisShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
    }
    void TearDown() override { FMaster.reset(); }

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
    static TframeFederalPerson* PersonPage(TfrmGapAnalysis& aWindow, const char* aClass)
    {
        return dynamic_cast<TframeFederalPerson*>(aWindow.PageOf(QLatin1String(aClass)));
    }

    // The print window's options groups, the Gap Analysis' own among them, drawn at least at their minimum height.
    bool OptionsGroupsHaveTheirHeight()
    {
        TfrmZARQPrint* print = Master().Print()->PrintWindow();
        if (!print)
            return false;
        bool found = false, ok = true;
        for (QGroupBox* g : print->findChildren<QGroupBox*>()) {
            if (!g->isVisible())
                continue;
            found = found || g->title() == QLatin1String("Gap Analysis Options");
            if (g->height() < g->minimumSizeHint().height()) {
                ok = false;
                ADD_FAILURE() << g->title().toStdString() << ": " << g->height() << " < " << g->minimumSizeHint().height();
            }
        }
        EXPECT_TRUE(found) << "no \"Gap Analysis Options\" group";
        return found && ok;
    }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    std::unique_ptr<TfrmMaster> FMaster;
    QStringList Errors;
};

} // namespace

TEST_F(GapAnalysisShellTest, TheStoredCoupleOpensFromTheRibbonAndAnEditIsSavedThroughTheMainWindow)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("gap/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    ASSERT_EQ(dmMaster().ClientID(), client);
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    TframeFederalPerson* pat = PersonPage(*gap, "TframeFedClient");
    TframeFederalPerson* sam = PersonPage(*gap, "TframeFedSpouse");
    ASSERT_NE(pat, nullptr);
    ASSERT_NE(sam, nullptr);
    EXPECT_EQ(pat->DOBEditor()->date(), QDate(1964, 12, 10));
    EXPECT_EQ(pat->RetireAgeEditor()->value(), 62);
    EXPECT_EQ(pat->AgeLabel(4)->text(), QLocale().toString(QDate(1997, 1, 1), QLocale::ShortFormat));
    EXPECT_EQ(pat->AgeLabel(5)->text(), "30 yrs 0 mos");
    EXPECT_EQ(pat->AgeLabel(3)->text(), QLocale().toString(QDate(2026, 12, 31), QLocale::ShortFormat));
    EXPECT_EQ(sam->DOBEditor()->date(), QDate(1964, 12, 5));
    EXPECT_FALSE(gap->GetDataChanged());
    // The running program has its retirement need models: the couple's need is figured.
    EXPECT_NE(gap->RetireCalcs().RetireValues().IncomeModels().ActiveModel(), nullptr);

    gap->SetActiveTab(gap->CalcPages().IndexOf(pat));
    pat->IncomeEditor()->setValue(10500);
    emit pat->IncomeEditor()->editingFinished();
    EXPECT_TRUE(gap->GetDataChanged());
    Master().SaveClientData(false);
    EXPECT_FALSE(gap->GetDataChanged());

    // Closed and opened again, the window shows the saved pay.
    Master().CloseChildren();
    QApplication::processEvents();
    gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    EXPECT_DOUBLE_EQ(PersonPage(*gap, "TframeFedClient")->IncomeEditor()->value(), 10500.0);

    // Printing from another page opens the Calculations page itself; the print window lists the window's reports.
    ASSERT_TRUE(gap->PrintAvailable());
    EXPECT_TRUE(gap->PreparePrint());
    EXPECT_NE(dynamic_cast<TframeFederalCalcs*>(gap->ActivePage()), nullptr);
    gap->RequestPrintDlg();
    QTest::qWait(0);
    EXPECT_TRUE(Master().BackstageVisible());
    EXPECT_EQ(Master().Backstage()->CurrentPage(), Master().Print()->PrintTab());
    EXPECT_NE(Master().Print()->PrintWindow(), nullptr);
    Master().ShowBackstage(false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The quick-change dock under the Calculations page: the client's plan tool
// moves the TSP's payout rate once the bar has rested, the window counts
// its data as changed, and moving back restores the projection.
TEST_F(GapAnalysisShellTest, ThePlanToolMovesTheTSPFromTheRibbon)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("gap/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFederalCalcs"))));
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Retirement Years"));
    QApplication::processEvents();
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    int panel = -1;
    for (int i = 0; i < dock->PanelCount(); ++i)
        if (dock->PanelClass(i) == TframeGAQuickChangeClientRetireAct::ClassInfo())
            panel = i;
    ASSERT_GE(panel, 0);
    ASSERT_FALSE(dock->PanelTab(panel)->isHidden());
    dock->PanelTab(panel)->click();
    QApplication::processEvents();
    auto* tool = dynamic_cast<TframeGAQuickChangeClientRetireAct*>(dock->FindTool(TframeGAQuickChangeClientRetireAct::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    auto* fers = dynamic_cast<TFederalAccount*>(gap->RetireCalcs().Client().DBAct());
    ASSERT_TRUE(fers && fers->TSPAct());
    TTSPAccount& tsp = *fers->TSPAct();
    const auto lastBalance = [&] {
        TRetireValuesMonthlyMonies& months = gap->RetireCalcs().RetireValues().MonthlyValues();
        return months.Count() ? months[months.Count() - 1].BalanceByAccount(&tsp) : Currency();
    };
    const Currency before = lastBalance();
    EXPECT_FALSE(gap->GetDataChanged());
    // The debounce's timers run on the event loop: wait for the rate, two seconds at most.
    const auto waitForRate = [&](double aRate) {
        for (int i = 0; i < 200 && tsp.PayoutROR() != aRate; ++i)
            QTest::qWait(10);
    };

    tool->PayoutRORBar()->setValue(30);
    // Nothing applies until the bar has rested.
    EXPECT_DOUBLE_EQ(tsp.PayoutROR(), 0.0);
    waitForRate(3.0);
    EXPECT_DOUBLE_EQ(tsp.PayoutROR(), 3.0);
    EXPECT_GT(lastBalance(), before);
    EXPECT_TRUE(gap->GetDataChanged());

    tool->PayoutRORBar()->setValue(0);
    waitForRate(0.0);
    EXPECT_DOUBLE_EQ(tsp.PayoutROR(), 0.0);
    EXPECT_EQ(lastBalance(), before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GapAnalysisShellTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    const int client = ShellStoreFederalCouple(QStringLiteral("gapshots/ZARQClientData.FDB"));
    TfrmMaster& master = Master();
    master.resize(1400, 900);
    master.show();
    ASSERT_TRUE(master.ConnectAndLogin(true, client));
    QTest::qWait(300);
    master.ShowBackstage(false);
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    QTest::qWait(400);
    QTabWidget* tabs = gap->PageControl();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
            continue;
        gap->SetActiveTab(i);
        QTest::qWait(250);
        master.grab().save(QStringLiteral("%1/gap-%2-%3.png").arg(dir).arg(i).arg(gap->CalcPages().Items(i)->PageClass()->ClassName));
    }
    // An error on the client's page locks the tabs after it.
    TframeFederalPerson* pat = PersonPage(*gap, "TframeFedClient");
    gap->SetActiveTab(gap->CalcPages().IndexOf(pat));
    pat->DOBEditor()->setDate(QDate(1919, 12, 31));
    emit pat->DOBEditor()->editingFinished();
    QTest::qWait(300);
    master.grab().save(dir + "/gap-error-locks.png");
    pat->DOBEditor()->setDate(QDate(1964, 12, 10));
    emit pat->DOBEditor()->editingFinished();
    QTest::qWait(200);
    gap->SetActiveTab(tabs->count() - 1);
    gap->RequestPrintDlg();
    // Preparing the print may outlast the first wait; the pane is laid out by posted events after it.
    QTest::qWait(400);
    QTest::qWait(50);
    master.grab().save(dir + "/gap-print.png");
    // Nothing of the Gap Analysis picked yet: its options show whole.
    EXPECT_TRUE(OptionsGroupsHaveTheirHeight());
    master.ShowBackstage(false);
    pat->DOBEditor()->setDate(QDate(1964, 12, 10));
    emit pat->DOBEditor()->editingFinished();
    gap->CancelDataChanges();

    for (const char* path : {"Gap Analysis:Calculator", "Gap Analysis:Distribution Priority", "Gap Analysis:Retirement Tax Tables"}) {
        TfrmSetup setup(&master);
        setup.resize(1000, 760);
        setup.show();
        EXPECT_TRUE(setup.SelectSetup(QLatin1String(path)));
        QTest::qWait(300);
        setup.grab().save(QStringLiteral("%1/settings-%2.png").arg(dir, QString::fromLatin1(path).section(u':', 1).replace(u' ', u'-')));
    }
}

// The bucket pages walked on a stored retiree, and the couple's Paycheck
// Comparison and Retirement Solutions, each reached from the ribbon.
TEST_F(GapAnalysisShellTest, BucketPagesScreenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    const int client = ShellStoreBucketRetiree(QStringLiteral("bucketshots/ZARQClientData.FDB"));
    TfrmMaster& master = Master();
    master.resize(1500, 950);
    master.show();
    ASSERT_TRUE(master.ConnectAndLogin(true, client));
    QTest::qWait(300);
    master.ShowBackstage(false);
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    QTest::qWait(300);
    if (!gap->RetireCalcs().ActMgr().Transfers().GetHasTransfers())
        gap->SetupPage()->BucketBox()->click();
    gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFedBucketStrategy"))));
    QTest::qWait(300);
    auto* host = dynamic_cast<TframeFedBucketStrategy*>(gap->PageOf(QStringLiteral("TframeFedBucketStrategy")));
    ASSERT_NE(host, nullptr);
    auto* window = dynamic_cast<TfrmRetireIncomeAllocs*>(host->Host());
    ASSERT_NE(window, nullptr);
    TRetireAllocActs& allocs = gap->RetireCalcs().IncomeAllocActs();
    allocs.Setup().SetYearsMethod(1);
    allocs.Setup().SetFundingOccurs(1);
    allocs.Setup().SetCalcMode(raacmAllowRecalc);
    while (allocs.Count() < 3)
        allocs.AddNew();
    const int years[3] = {1, 2, 2};
    for (int i = 0; i < 3; ++i)
        allocs.Bucket(i)->Dist().SetNumYears(years[i]);
    allocs.Bucket(0)->Dist().SetFixedActROR(3);
    allocs.Bucket(1)->Dist().SetUseFixedAct(false);
    allocs.Bucket(2)->Dist().SetUseFixedAct(false);
    allocs.Bucket(2)->Accum().SetROR(5);
    window->LoadData();
    window->UpdateCalcs();
    QTest::qWait(300);
    master.grab().save(dir + "/bucket-editor.png");
    gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFederalCalcs"))));
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Bucket Strategy"));
    QTest::qWait(300);
    auto* page = dynamic_cast<TfrmDBCalcIncomeAllocActs*>(calcs->ActiveCalculator());
    ASSERT_NE(page, nullptr);
    page->UpdateDisplay(pasDisplay);
    for (int i = 0; i < page->Pages()->count(); ++i) {
        page->Pages()->setCurrentIndex(i);
        QTest::qWait(250);
        if (auto* flow = dynamic_cast<TframeRIACalcsCashFlow*>(page->Frames().at(static_cast<std::size_t>(i)))) {
            flow->Tabs()->setCurrentIndex(1);
            QTest::qWait(150);
            master.grab().save(dir + "/bucket-cashflow-annual.png");
            flow->Monthly()->click();
            QTest::qWait(200);
            master.grab().save(dir + "/bucket-cashflow-monthly.png");
            flow->Tabs()->setCurrentIndex(0);
            QTest::qWait(150);
        }
        if (auto* funding = dynamic_cast<TframeRIACalcFundingActs*>(page->Frames().at(static_cast<std::size_t>(i)))) {
            funding->Grid()->GroupByColumn(TframeRIACalcFundingActs::fcDepositedTo);
            funding->Grid()->ExpandAll();
            QTest::qWait(150);
        }
        master.grab().save(QStringLiteral("%1/bucket-page-%2.png").arg(dir).arg(i));
    }
    const QStringList links{QStringLiteral("Retirement Solutions"), QStringLiteral("Paycheck Comparison")};
    for (const QString& link : links) {
        calcs->SelectCalcPageLink(link);
        QTest::qWait(500);
        master.grab().save(QStringLiteral("%1/bucket-%2.png").arg(dir, QString(link).replace(u' ', u'-')));
    }
    gap->CancelDataChanges();
}

// The couple's taxes of 2027 under their own schedule (12 % to 20,000, 22 % to
// 50,000, 32 % above) are 26,694.12, worked out beside the projection's tests.
// Under a schedule of 10 % to 20,000, 20 % to 50,000 and 30 % above, the TSP
// pays T with 39,600 + 36,000 + T - (2,000 + 6,000 + 0.30 (20,200 + T)) =
// 84,000, so T = 22,460 / 0.70 = 32,085.71 and the taxes are 23,685.71.
TEST_F(GapAnalysisShellTest, AScheduleMadeInTheSettingsIsChosenOnTheTaxationPageAndKept)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("gaptaxtables/ZARQClientData.FDB"));
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    auto taxes2027 = [](TfrmGapAnalysis& aGap) {
        aGap.RetireCalcs().Calculate();
        const TRetireValuesMonthlyMonies& months = aGap.RetireCalcs().RetireValues().MonthlyValues();
        Currency total;
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == 2027)
                total += months[i].TaxesPaid();
        return total.ToDouble();
    };
    auto taxation = [](TfrmGapAnalysis& aGap) {
        return dynamic_cast<TframeFedTaxation*>(aGap.PageOf(QStringLiteral("TframeFedTaxation")));
    };
    TframeFedTaxation* page = taxation(*gap);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(taxes2027(*gap), 26694.12, 1.0);
    gap->SetActiveTab(gap->CalcPages().IndexOf(page));

    // The "..." beside the custom table opens the settings at the tax tables page.
    QString shownPage;
    Master().Prompts.ShowSetup = [&](TfrmSetup& aSetup) {
        aSetup.show();
        shownPage = aSetup.ActiveSetup();
        auto* tables = dynamic_cast<TfrmSetupRetireTaxTables*>(aSetup.ActivePage());
        if (!tables)
            return int(QDialog::Rejected);
        EXPECT_EQ(tables->TaxTableBox()->currentText(), QStringLiteral("Household brackets"));
        tables->OnInputName = [](const QString&, const QString&, const QString&) -> std::optional<QString> {
            return QStringLiteral("Couple 10-20-30");
        };
        tables->NewTable();
        TTaxTableTiersDataSource& d = tables->DataSource();
        d.setData(d.index(0, TTaxTableTiersDataSource::colPercent), 30, Qt::EditRole);
        for (const auto& [bound, rate] : {std::pair{50000.0, 20.0}, std::pair{20000.0, 10.0}}) {
            const int row = d.AppendRecord();
            d.setData(d.index(row, TTaxTableTiersDataSource::colPercent), rate, Qt::EditRole);
            d.setData(d.index(row, TTaxTableTiersDataSource::colHigh), bound, Qt::EditRole);
        }
        return int(aSetup.SaveSettings() ? QDialog::Accepted : QDialog::Rejected);
    };
    page->findChild<QToolButton*>(QStringLiteral("btnEditFedTables"))->click();
    QTest::qWait(50);
    EXPECT_EQ(shownPage, QStringLiteral("Gap Analysis:Retirement Tax Tables"));
    const TCustomTaxTableModels& fed = RetireTaxTablesSetup().FedTables();
    ASSERT_EQ(fed.Count(), 2);
    const int id = fed[1].ID();
    EXPECT_GT(id, 0) << "stored";

    // Chosen on the Taxation page, the projection's taxes follow.
    QComboBox* custom = page->FedCustomCombo();
    const int at = custom->findData(id);
    ASSERT_GE(at, 0) << "the Taxation page offers the new table";
    custom->setCurrentIndex(at);
    emit custom->activated(at);
    page->UpdateControls();
    EXPECT_EQ(page->PreviewRows().value(1), (QStringList{"$20,000", "$50,000", "$2,000", "20.00%"}));
    EXPECT_NEAR(taxes2027(*gap), 23685.71, 1.0);
    EXPECT_TRUE(gap->GetDataChanged());
    Master().SaveClientData(false);
    EXPECT_FALSE(gap->GetDataChanged());

    // Read again from the database, closed and opened again: the same table and taxes.
    Master().CloseChildren();
    QApplication::processEvents();
    TMemIniFile none;
    RetireTaxTablesSetup().LoadSettings(none);
    gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    page = taxation(*gap);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FedCustomCombo()->currentText(), QStringLiteral("Couple 10-20-30"));
    EXPECT_NEAR(taxes2027(*gap), 23685.71, 1.0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Escape pressed while editing leaves the window and what was typed in it;
// closing the window then asks to save the change, and Yes stores it.
TEST_F(GapAnalysisShellTest, EscapeKeepsTheWindowAndClosingItAsksToSaveWhatWasTyped)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("gapescape/ZARQClientData.FDB"));
    TfrmMaster& master = Master();
    QStringList asked;
    master.Prompts.Ask = [&asked](const QString& aText, const QString&, QMessageBox::StandardButtons) {
        asked << aText;
        return QMessageBox::Yes;
    };
    master.resize(1280, 800);
    master.show();
    ASSERT_TRUE(master.ConnectAndLogin(true, client));
    QTest::qWait(200);
    master.ShowBackstage(false);
    TfrmGapAnalysis* gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    TframeFederalPerson* pat = PersonPage(*gap, "TframeFedClient");
    ASSERT_NE(pat, nullptr);
    gap->SetActiveTab(gap->CalcPages().IndexOf(pat));
    QTest::qWait(100);
    QDoubleSpinBox* income = pat->IncomeEditor();
    const double stored = income->value();
    income->setFocus();
    income->selectAll();
    QTest::keyClicks(income, QStringLiteral("9876"));
    QTest::keyClick(income, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(gap->isVisible()) << "Escape hid the window's contents";
    EXPECT_TRUE(pat->isVisible());
    EXPECT_TRUE(income->text().contains(QLatin1String("9,876")) || income->text().contains(QLatin1String("9876")))
        << income->text().toStdString();
    // Escape on the window itself, away from any editor, leaves it too.
    QTest::keyClick(gap, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(gap->isVisible());

    auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
    QTest::qWait(50);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Data has changed. Do you wish to save the changes?")});
    EXPECT_TRUE(master.CalculatorList(false).empty());
    gap = OpenGap();
    ASSERT_NE(gap, nullptr);
    EXPECT_DOUBLE_EQ(PersonPage(*gap, "TframeFedClient")->IncomeEditor()->value(), 9876.0) << "stored " << stored;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A period of service added on the plan page is posted at once and waits in
// the window until the save: closing the window asks about it as about a
// typed value. Yes stores it, No drops it, Cancel keeps the window with it.
TEST_F(GapAnalysisShellTest, AnAddedPeriodOfServiceIsAskedAboutWhenTheWindowCloses)
{
    const struct
    {
        const char* File;
        QMessageBox::StandardButton Answer;
        int Stored;         // periods stored once the window is closed
        bool StaysOpen;
    } cases[] = {{"gapbisyes/ZARQClientData.FDB", QMessageBox::Yes, 1, false},
                 {"gapbisno/ZARQClientData.FDB", QMessageBox::No, 0, false},
                 {"gapbiscancel/ZARQClientData.FDB", QMessageBox::Cancel, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        FMaster.reset();
        const int client = ShellStoreFederalCouple(QLatin1String(c.File));
        TfrmMaster& master = Master();
        QStringList asked;
        master.Prompts.Ask = [&asked, &c](const QString& aText, const QString&, QMessageBox::StandardButtons) {
            asked << aText;
            return c.Answer;
        };
        master.resize(1280, 800);
        master.show();
        ASSERT_TRUE(master.ConnectAndLogin(true, client));
        QTest::qWait(200);
        master.ShowBackstage(false);
        TfrmGapAnalysis* gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        auto* plan = dynamic_cast<TframeFedBasePension*>(gap->PageOf(QStringLiteral("TframeFedClientPension")));
        ASSERT_NE(plan, nullptr);
        gap->SetActiveTab(gap->CalcPages().IndexOf(plan));
        QTest::qWait(50);
        const auto stored = [client] {
            TDBAccess other;
            other.SetConnectParams(DBAccess().ConnectParams());
            other.Connect();
            auto tx = other.CreateTransaction(true);
            TFBStatement q(*tx, "select count(*) from EMPLOYMENTHISTORYINFO h join PERSONINFO p on p.PERSON_ID = "
                                "h.PERSON_ID where p.CLIENT_ID = :c and h.HISTORYKIND_ID = 1");
            q.ParamByName("c").SetInteger(client);
            q.Open();
            const int n = q.Field(0).AsInteger();
            q.Close();
            tx->Commit();
            return n;
        };
        plan->BreaksButton(1)->click();
        QTest::qWait(50);
        ASSERT_EQ(plan->BISModel().rowCount(), 1);
        EXPECT_EQ(stored(), 0) << "nothing is written before the save";

        auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->close();
        QTest::qWait(50);
        EXPECT_EQ(asked, QStringList{QStringLiteral("Data has changed. Do you wish to save the changes?")});
        EXPECT_EQ(master.CalculatorList(false).empty(), !c.StaysOpen);
        EXPECT_EQ(stored(), c.Stored);
        if (c.StaysOpen) {
            EXPECT_TRUE(gap->GetDataChanged());
            ASSERT_TRUE(master.SaveClientData(false));
            EXPECT_EQ(stored(), 1);
        }
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    }
}
