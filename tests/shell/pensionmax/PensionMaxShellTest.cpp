// "Pension Max" as an adviser reaches it: the federal couple of the sample
// households stored as a client, loaded through the main window, the
// calculator opened from its ribbon button, the insurance set up, every
// result tab read, the report set printed with both live pictures, and the
// edit saved through the main window and read back.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"

#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "calculators/pensionmax/PMaxData.h"
#include "calculators/pensionmax/PMaxInputPages.h"
#include "calculators/interest/InterestCalculator.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "clients/NewName.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/CSRSOffset.h"
#include "model/federal/FederalAccount.h"
#include "foundation/types/Clock.h"
#include "gap/federal/FedQuickCalcs.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/AgentAccounts.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/ZARQSidePanels.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include <qcustomplot.h>

namespace {

class PensionMaxShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
        RegisterPensionMaxCalculator();
        RegisterPensionMaxGapPage();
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
    void Shot(const QString& aName)
    {
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            ShellSpin(250);
            Master().grab().save(dir + QStringLiteral("/pensionmax-") + aName + QStringLiteral(".png"));
        }
    }
    // Prints aIDs through the print window to aPdf; the pages' texts.
    // aClear: rows taken out of the choice first.
    QString PrintSet(const QStringList& aIDs, const QString& aPdf, const QStringList& aClear = {})
    {
        ShellSpin(300);
        Master().Print()->RequestPrint();
        TfrmZARQPrint* print = Master().Print()->PrintWindow();
        if (!print)
            return {};
        for (const QString& id : aClear)
            if (auto* node = print->FindNodeByReportID(id); node && print->IsNodeSelected(node))
                print->ClickRow(node);
        for (const QString& id : aIDs) {
            auto* node = print->FindNodeByReportID(id);
            EXPECT_NE(node, nullptr) << id.toStdString();
            if (node && !print->IsNodeSelected(node))
                print->ClickRow(node);
        }
        print->Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
        print->Prompts.OpenPath = [](const QString&) {};
        print->UpdateSelectedOutput(trooPDF);
        print->btnPrintClick();
        QStringList texts;
        if (print->HasArchive())
            for (const TArchivePage& page : print->Archive().Pages)
                texts << page.Texts();
        Master().ShowBackstage(false);
        return texts.join(QLatin1Char('\n')).simplified();
    }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    std::unique_ptr<TfrmMaster> FMaster;
    QStringList Errors;
};

} // namespace

TEST_F(PensionMaxShellTest, TheStoredCoupleIsWorkedPrintedAndSavedFromTheRibbon)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("pensionmax/ZARQClientData.FDB"));
    // Shown first: its start-up login runs before the client is loaded.
    Master().resize(1500, 950);
    Master().show();
    ShellSpin(300);
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    auto* window = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();

    auto* personal = window->Page<TfrmPMaxDataPersonal>();
    auto* plan = window->Page<TfrmPMaxDataRetirePlan>();
    auto* insurance = window->Page<TfrmPMaxDataInsurance>();
    ASSERT_TRUE(personal && plan && insurance);
    // The stored couple: born December 1964, FERS, retiring at 62.
    EXPECT_EQ(personal->dteDOB->date(), QDate(1964, 12, 10));
    EXPECT_EQ(personal->spnRetireAge->value(), 62);
    EXPECT_EQ(plan->RetirePlanID(), 440);
    // A new "PensionInfo" text: the documented defaults.
    EXPECT_EQ(personal->Client.Method->currentText(), QStringLiteral("IRS Tables"));
    EXPECT_DOUBLE_EQ(personal->curRetireTaxBracket->value(), 30);
    EXPECT_EQ(insurance->bndvwTermPolicies->rowCount(), 2);
    EXPECT_EQ(insurance->bndvwTermPolicies->item(1, 0)->text(), QStringLiteral("Term Life #2"));
    EXPECT_EQ(insurance->edtPolicyName->text(), QStringLiteral("Life Insurance"));
    EXPECT_DOUBLE_EQ(insurance->curFinalActBalance->value(), 100000);
    EXPECT_TRUE(window->pgctrlPMax->isTabEnabled(window->pgctrlPMax->indexOf(window->tsCalcs)))
        << window->ActivePageErrors().join('\n').toStdString();
    Shot(QStringLiteral("personal"));
    window->pgctrlPMax->setCurrentWidget(plan);
    Shot(QStringLiteral("plan"));

    // The adviser's insurance: interest at 3 % on the reserve fund and a named policy.
    window->pgctrlPMax->setCurrentWidget(insurance);
    insurance->curSideFundROR->setFocus();
    insurance->curSideFundROR->setValue(3);
    emit insurance->curSideFundROR->editingFinished();
    insurance->edtPolicyName->setText(QStringLiteral("Universal Life"));
    emit insurance->edtPolicyName->textEdited(insurance->edtPolicyName->text());
    emit insurance->edtPolicyName->editingFinished();
    EXPECT_TRUE(window->DataChanged());
    Shot(QStringLiteral("insurance"));

    window->ShowCalculations();
    ShellSpin(200);
    ASSERT_EQ(Master().CalculatorList(false).size(), 1u) << Errors.join('\n').toStdString();
    ASSERT_EQ(window->CalcPages().size(), 8u);
    TPMaxPerson& pat = window->Calcs().GetPerson(csClient);
    ASSERT_NE(pat.Option1(), nullptr);
    ASSERT_NE(pat.Option2(), nullptr);
    ASSERT_GT(pat.Options().Count(), 0);
    auto* overview = window->CalcPage<TframePMaxCalcOverview>();
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->bndvwOptions->rowCount(), pat.Options().Count());
    // The overview reads the engine's figures, and names the whole-life policy.
    EXPECT_EQ(overview->bndvwOptions->item(0, 0)->text(), pat.Options().Items(0).Option2Name);
    bool namesPolicy = false;
    for (int c = 0; c < overview->bndvwOptions->columnCount(); ++c)
        namesPolicy = namesPolicy || overview->bndvwOptions->horizontalHeaderItem(c)->text().contains("Universal Life");
    EXPECT_TRUE(namesPolicy);
    for (int i = 0; i < window->pgctrlCalcs->count(); ++i) {
        window->pgctrlCalcs->setCurrentIndex(i);
        Shot(QStringLiteral("calc-%1").arg(i));
    }
    auto* cost = window->CalcPage<TframePMaxCostOfOptionChart>();
    ASSERT_NE(cost, nullptr);
    ASSERT_FALSE(cost->PointLabels.isEmpty());
    EXPECT_EQ(cost->PointLabels.first(), QStringLiteral("At Retirement"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pensionmax.pdf"));
    const QString printed =
        PrintSet({"1185", "1191", "1192", "1193", "1194", "1195", "1196", "1197", "1199", "1224", "1331", "1369"}, pdf);
    for (const char* expected : {"Congratulations on your upcoming retirement!", "Comparison of Two Retirement Strategies",
                                 "The Cumulative Costs of the Survivor Benefit Option", "Understanding the Projected Cash Flow",
                                 "Pension Maximization Options"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFile::exists(pdf));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/pensionmax.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/pensionmax.pdf"));
    }

    ShellSpin(200);
    Master().SaveClientData(false);
    EXPECT_FALSE(window->DataChanged());
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(Master().CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(again, nullptr);
    auto* ins = again->Page<TfrmPMaxDataInsurance>();
    EXPECT_DOUBLE_EQ(ins->curSideFundROR->value(), 3);
    EXPECT_EQ(ins->edtPolicyName->text(), QStringLiteral("Universal Life"));
    EXPECT_FALSE(again->DataChanged());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
}

TEST_F(PensionMaxShellTest, TheGapAnalysisShowsThePensionMaxPageAndPrintsItsReports)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("pensionmaxgap/ZARQClientData.FDB"));
    Master().resize(1500, 950);
    Master().show();
    ShellSpin(300);
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(Master(), "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget()))
        sub->showMaximized();
    auto* calcs = qobject_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    ASSERT_NE(calcs, nullptr);
    gap->SetActiveTab(gap->CalcPages().IndexOf(calcs));
    ShellSpin(300);
    ASSERT_TRUE(calcs->LinkCaptions().contains(QStringLiteral("Pension Max"))) << calcs->LinkCaptions().join(", ").toStdString();
    calcs->SelectCalcPageLink(QStringLiteral("Pension Max"));
    ShellSpin(300);
    auto* page = dynamic_cast<TfrmDBPensionMax*>(calcs->ActiveCalculator());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ErrorVisible()) << page->ErrorText().toStdString();
    EXPECT_TRUE(TfrmDBPensionMax::PageShown());
    TPMaxPerson& pat = page->Calcs().GetPerson(csClient);
    ASSERT_NE(pat.Option1(), nullptr);
    ASSERT_NE(pat.Option2(), nullptr);
    EXPECT_EQ(page->icbOption1->currentText(), pat.Option1()->Name());
    EXPECT_GT(pat.Options().Count(), 0);
    Shot(QStringLiteral("gap-page"));
    // The page's "Config" panel slides out from its right edge.
    auto* dock = page->findChild<TZARQSidePanels*>(QStringLiteral("dstMain"));
    ASSERT_TRUE(dock && page->FdpnlConfig);
    dock->TabOf(page->FdpnlConfig)->click();
    ShellSpin(200);
    EXPECT_TRUE(dock->PanelSlidOut(page->FdpnlConfig));
    Shot(QStringLiteral("gap-config"));
    dock->SlideIn();
    for (int i = 0; i < page->pgctrlCalcs->count(); ++i) {
        page->pgctrlCalcs->setCurrentIndex(i);
        Shot(QStringLiteral("gap-calc-%1").arg(i));
    }

    QTemporaryDir out;
    // A Gap print without any of the page's reports leaves its report data alone.
    const QString summary = PrintSet({"1610"}, out.filePath(QStringLiteral("gap-summary.pdf")), TfrmDBPensionMax::ReportIDs());
    EXPECT_FALSE(summary.isEmpty());
    EXPECT_FALSE(page->BeforePrintRun()) << "prepared though none of its reports was chosen";
    const QString pdf = out.filePath(QStringLiteral("pensionmax-gap.pdf"));
    const QString printed = PrintSet({"1192", "1197", "1369"}, pdf);
    EXPECT_TRUE(page->BeforePrintRun());
    for (const char* expected : {"Comparison of Two Retirement Strategies", "Understanding the Projected Cash Flow",
                                 "Pension Maximization Options"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/pensionmax-gap.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/pensionmax-gap.pdf"));
    }

    // The spouse has no pension of her own: the error group instead of results.
    calcs->SetWorkingWith(csSpouse);
    ShellSpin(300);
    page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page->ErrorVisible());
    Shot(QStringLiteral("gap-spouse"));
    calcs->SetWorkingWith(csClient);
    ShellSpin(100);
    gap->CancelDataChanges();
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
}

// Typed-in options with a COLA of their own and the "Config" panel: worked
// from the ribbon, printed, saved through the main window and back after reopening.
TEST_F(PensionMaxShellTest, EnteredOptionsAndTheConfigPanelAreWorkedPrintedAndSaved)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("pensionmaxentered/ZARQClientData.FDB"));
    Master().resize(1500, 950);
    Master().show();
    ShellSpin(300);
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    auto* window = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(window, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
    auto* plan = window->Page<TfrmPMaxDataRetirePlan>();
    ASSERT_NE(plan, nullptr);
    window->pgctrlPMax->setCurrentWidget(plan);
    plan->chkCalcUsingPlanValues->click();
    plan->spnNumOptions->setValue(3);
    const char* names[] = {"Life Only", "Half to Survivor", "Full to Survivor"};
    const char* joint[] = {"2000", "1800", "1700"};
    const char* survivor[] = {"0", "900", "1700"};
    for (int r = 0; r < 3; ++r) {
        plan->bndvwOptions->item(r, 0)->setText(names[r]);
        plan->bndvwOptions->item(r, 1)->setText(joint[r]);
        plan->bndvwOptions->item(r, 2)->setText(survivor[r]);
    }
    plan->dbicbCOLAMethod->setCurrentIndex(plan->dbicbCOLAMethod->findData(int(dbccmFixedRateCompound)));
    plan->dbcurCOLAFixedRate->setValue(2);
    emit plan->dbcurCOLAFixedRate->editingFinished();
    ShellSpin(100);
    EXPECT_EQ(plan->RetirePlanID(), -200);
    EXPECT_TRUE(window->pgctrlPMax->isTabEnabled(window->pgctrlPMax->indexOf(window->tsCalcs)))
        << window->ActivePageErrors().join('\n').toStdString();
    Shot(QStringLiteral("entered-plan"));

    window->ShowCalculations();
    ShellSpin(200);
    TPMaxPerson& pat = window->Calcs().GetPerson(csClient);
    ASSERT_NE(pat.Option1(), nullptr);
    ASSERT_NE(pat.Option2(), nullptr);
    EXPECT_EQ(pat.Option1()->MonthlyValue(), Currency(2000));
    // The cash-flow grid in years, chosen on the slid-out "Config" panel.
    window->pgctrlCalcs->setCurrentWidget(window->CalcPage<TframePMaxCashFlowGrid>());
    window->dstMain->TabOf(window->FdpnlConfig)->click();
    ShellSpin(200);
    EXPECT_TRUE(window->dstMain->PanelSlidOut(window->FdpnlConfig));
    window->FframePMaxConfig->icbCashFlowDisplayValues->setCurrentIndex(0);
    ShellSpin(100);
    Shot(QStringLiteral("entered-config"));
    window->dstMain->SlideIn();
    auto* grid = window->CalcPage<TframePMaxCashFlowGrid>()->bndvwCashFlow;
    TPMaxLifeInsOption* selected = pat.Options().SelectedOption();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(grid->rowCount(), selected->InsNeeded.SpouseYears.Count());
    Shot(QStringLiteral("entered-cashflow"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pensionmax-entered.pdf"));
    const QString printed = PrintSet({"1192", "1197", "1369"}, pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Half to Survivor")) || printed.contains(QStringLiteral("Full to Survivor")))
        << printed.left(2000).toStdString();
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/pensionmax-entered.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/pensionmax-entered.pdf"));
    }

    ShellSpin(200);
    Master().SaveClientData(false);
    EXPECT_FALSE(window->DataChanged());
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    auto* again = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(again, nullptr);
    auto* plan2 = again->Page<TfrmPMaxDataRetirePlan>();
    EXPECT_FALSE(plan2->chkCalcUsingPlanValues->isChecked());
    ASSERT_EQ(plan2->bndvwOptions->rowCount(), 3);
    EXPECT_EQ(plan2->bndvwOptions->item(1, 0)->text(), QStringLiteral("Half to Survivor"));
    EXPECT_EQ(plan2->bndvwOptions->item(1, 2)->text(), QStringLiteral("900"));
    EXPECT_EQ(plan2->dbicbCOLAMethod->currentData().toInt(), int(dbccmFixedRateCompound));
    EXPECT_FALSE(again->DataChanged());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
}

// The federal particulars of the plan page as an adviser works them: three
// years of unpurchased military time inside the service computation date
// and 2,087 hours of unused sick leave leave 28 creditable years, so the FERS
// annuity is 1.1 % x 28 x 120,000 / 12 = 3,080 a month (5 U.S.C. 8415(g));
// printed, saved through the main window and back after reopening.
TEST_F(PensionMaxShellTest, TheFederalParticularsAreWorkedPrintedAndSaved)
{
    const int client = ShellStoreFederalCouple(QStringLiteral("pensionmaxfederal/ZARQClientData.FDB"));
    Master().resize(1500, 950);
    Master().show();
    ShellSpin(300);
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    auto* window = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(window, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->showMaximized();
    auto* plan = window->Page<TfrmPMaxDataRetirePlan>();
    ASSERT_NE(plan, nullptr);
    window->pgctrlPMax->setCurrentWidget(plan);
    ShellSpin(100);
    ASSERT_TRUE(plan->lgFederal->isVisible());
    const auto primary = [&] {
        TDBAccount* act = window->Calcs().GetPerson(csClient).PensionMax().DBAct();
        return act && act->Options().Count() > 0 ? act->Options().Items(0).MonthlyValue() : Currency(-1);
    };
    EXPECT_EQ(primary(), Currency(3300));

    plan->chkSCDIncludesUnpuchasedMilitaryTime->click();
    plan->dbcurMilitaryYOSUnpurchased->setFocus();
    plan->dbcurMilitaryYOSUnpurchased->setValue(3);
    emit plan->dbcurMilitaryYOSUnpurchased->editingFinished();
    ShellSpin(50);
    EXPECT_EQ(primary(), Currency(2970));
    plan->btnFedSickLeave->click();
    ShellSpin(100);
    TFederalAddFundsQuickCalc* sick = plan->SickLeaveWindow();
    ASSERT_TRUE(sick && sick->isVisible());
    sick->HoursSavedEditor()->setValue(2087);
    emit sick->HoursSavedEditor()->editingFinished();
    ShellSpin(100);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        sick->grab().save(dir + QStringLiteral("/pensionmax-federal-sickleave-window.png"));
    sick->hide();
    ShellSpin(50);
    EXPECT_EQ(plan->lliFedRetireSickLeave->text(), QStringLiteral("1y 0m 0d"));
    EXPECT_EQ(primary(), Currency(3080));
    EXPECT_TRUE(window->DataChanged());
    Shot(QStringLiteral("federal-plan"));

    window->ShowCalculations();
    ShellSpin(200);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pensionmax-federal.pdf"));
    const QString printed = PrintSet({"1369"}, pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("$3,080.00"))) << printed.left(1500).toStdString();

    ShellSpin(200);
    Master().SaveClientData(false);
    EXPECT_FALSE(window->DataChanged());
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    auto* again = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(again, nullptr);
    auto* plan2 = again->Page<TfrmPMaxDataRetirePlan>();
    EXPECT_TRUE(plan2->chkSCDIncludesUnpuchasedMilitaryTime->isChecked());
    EXPECT_DOUBLE_EQ(plan2->dbcurMilitaryYOSUnpurchased->value(), 3);
    EXPECT_EQ(plan2->lliFedRetireSickLeave->text(), QStringLiteral("1y 0m 0d"));
    TDBAccount* act = again->Calcs().GetPerson(csClient).PensionMax().DBAct();
    ASSERT_TRUE(act && act->Options().Count() > 0);
    EXPECT_EQ(act->Options().Items(0).MonthlyValue(), Currency(3080)) << "the stored particulars reach the calculation";
    EXPECT_FALSE(again->DataChanged());

    // CSRS Offset (5 U.S.C. 8349): the lesser of 1,800 - 1,000 = 800 and
    // 1,800 x 27 / 40 = 1,215 for the offset service from 2000 to the end of 2026.
    again->pgctrlPMax->setCurrentWidget(plan2);
    plan2->dbicbRetirePlan->setCurrentIndex(plan2->dbicbRetirePlan->findData(CSRS_OFFSET_ID));
    ShellSpin(100);
    ASSERT_EQ(plan2->RetirePlanID(), CSRS_OFFSET_ID);
    ASSERT_TRUE(plan2->lgCSRSOffset->isVisible());
    plan2->btnCSRSOffset->click();
    ShellSpin(100);
    TfrmCSRSOffsetCalc* offset = plan2->CSRSOffsetWindow();
    ASSERT_TRUE(offset && offset->isVisible());
    offset->OffsetDateEditor()->setDate(QDate(2000, 1, 1));
    for (const auto& [editor, value] : {std::pair{offset->SS62Editor(), 1800.0}, std::pair{offset->SS62WithoutEditor(), 1000.0}}) {
        editor->setValue(value);
        emit editor->editingFinished();
    }
    ShellSpin(50);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        offset->grab().save(dir + QStringLiteral("/pensionmax-federal-csrsoffset-window.png"));
    offset->hide();
    ShellSpin(50);
    EXPECT_EQ(plan2->lliCSRSOffset->text(), QStringLiteral("$800"));
    Shot(QStringLiteral("federal-csrsoffset"));
    Master().SaveClientData(false);
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    auto* third = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(third, nullptr);
    auto* plan3 = third->Page<TfrmPMaxDataRetirePlan>();
    EXPECT_EQ(plan3->RetirePlanID(), CSRS_OFFSET_ID);
    EXPECT_EQ(plan3->lliCSRSOffset->text(), QStringLiteral("$800"));
    auto* fed = dynamic_cast<TFederalAccount*>(third->Calcs().GetPerson(csClient).PensionMax().DBAct());
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(fed->CSRSOffset().OffsetValue(), Currency(800)) << "the stored offset figures reach the calculation";
    EXPECT_FALSE(third->DataChanged());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
}

// A new client without a spouse, opened with nothing edited: the spouse's
// date shows blank and is reported missing, and neither the client's record
// nor the window has anything to save.
TEST_F(PensionMaxShellTest, ANewClientWithoutSpouseOpensWithNothingToSave)
{
    ShellClientDBWithAdministrator(QStringLiteral("pensionmaxnew/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    master->Clients()->ShowModal = [](QDialog& aDialog) {
        auto& d = dynamic_cast<TfrmNewName&>(aDialog);
        d.FirstNameEdit()->setText(QStringLiteral("Gail"));
        d.LastNameEdit()->setText(QStringLiteral("Gray"));
        d.SpouseCheck()->setChecked(false);
        d.accept();
        return d.result();
    };
    ASSERT_TRUE(master->Clients()->NewEditClient(false));
    dmMaster().SaveData();
    ASSERT_FALSE(dmMaster().HasSpouse());
    ASSERT_FALSE(master->HasChangedData(false));
    const TFBDataSet& person = dmMaster().GetCSDataset(csClient);
    QHash<QString, QString> stored;
    for (int i = 0; i < person.FieldCount(); ++i)
        stored.insert(person.Field(i).FieldName(), person.Field(i).AsVariant().toString());

    auto* window = ShellOpenFromRibbon<TfrmPensionMaxCalc>(*master, "TfrmPensionMaxCalc");
    ASSERT_NE(window, nullptr) << errors.join('\n').toStdString();
    auto* personal = window->Page<TfrmPMaxDataPersonal>();
    ASSERT_NE(personal, nullptr);
    auto* spouseDOB = personal->dteSpousesDOB->findChild<QLineEdit*>();
    ASSERT_NE(spouseDOB, nullptr);
    EXPECT_TRUE(spouseDOB->text().trimmed().isEmpty()) << spouseDOB->text().toStdString();
    EXPECT_TRUE(window->ActivePageErrors().contains(QStringLiteral("No date of birth is entered for the spouse.")))
        << window->ActivePageErrors().join('\n').toStdString();
    // Focus passing through the spouse's date enters nothing either.
    personal->dteSpousesDOB->setFocus();
    ShellSpin(50);
    personal->dbcurPaycheckIncome->setFocus();
    ShellSpin(50);
    EXPECT_TRUE(spouseDOB->text().trimmed().isEmpty()) << spouseDOB->text().toStdString();

    QStringList written;
    for (int i = 0; i < person.FieldCount(); ++i)
        if (person.Field(i).AsVariant().toString() != stored.value(person.Field(i).FieldName()))
            written << person.Field(i).FieldName() + QLatin1Char('=') + person.Field(i).AsVariant().toString();
    EXPECT_TRUE(written.isEmpty()) << written.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(dmMaster().EditingData());
    EXPECT_FALSE(window->DataChanged());
    EXPECT_FALSE(master->HasChangedData(false));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(100);
}

// The calculators stay open while the client is modified; their headers name
// the client and spouse as they now are, as the main window's header does.
TEST_F(PensionMaxShellTest, TheHeadersNameTheClientAsModifiedWhileTheWindowsStayOpen)
{
    const int client = ShellStoreSingleTeacher(QStringLiteral("pensionmaxnames/ZARQClientData.FDB"));
    Master().show();
    ShellSpin(300);
    ASSERT_TRUE(Master().ConnectAndLogin(true, client));
    auto* window = ShellOpenFromRibbon<TfrmPensionMaxCalc>(Master(), "TfrmPensionMaxCalc");
    ASSERT_NE(window, nullptr);
    auto* name = window->findChild<QLabel*>(QStringLiteral("lliClientName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Tess Reed"));
    // Any other calculator open beside it follows the same edits.
    Master().Action(QStringLiteral("calc_TfrmChildInterest"))->trigger();
    TfrmChildInterest* other = nullptr;
    for (TCalculateForm* calc : Master().CalculatorList(false))
        if (auto* interest = dynamic_cast<TfrmChildInterest*>(calc))
            other = interest;
    ASSERT_NE(other, nullptr);
    auto* otherName = other->findChild<QLabel*>(QStringLiteral("lliClientName"));
    ASSERT_NE(otherName, nullptr);
    // Removing the spouse is confirmed.
    Master().Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };

    const struct
    {
        const char* First;
        const char* SpouseFirst;
        const char* SpouseLast;
        const char* Header;
    } steps[] = {
        {"Tess", "Sam", "", "Tess and Sam Reed"},        // a spouse added
        {"Tess", "Sam", "Ortiz", "Tess Reed and Sam Ortiz"}, // the spouse's own surname
        {"Theresa", "Sam", "Ortiz", "Theresa Reed and Sam Ortiz"},
        {"Theresa", "", "", "Theresa Reed"},             // the spouse removed
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Header);
        ShellOnNextModal<TfrmNewName>([&step](TfrmNewName& aDialog) {
            aDialog.FirstNameEdit()->setText(QString::fromLatin1(step.First));
            aDialog.SpouseCheck()->setChecked(*step.SpouseFirst != 0);
            aDialog.SpouseFirstNameEdit()->setText(QString::fromLatin1(step.SpouseFirst));
            aDialog.SpouseLastNameEdit()->setText(QString::fromLatin1(step.SpouseLast));
            aDialog.accept();
        });
        ASSERT_TRUE(Master().Clients()->NewEditClient(true));
        ShellSpin(100);
        ASSERT_EQ(Master().CalculatorList(false).size(), 2u) << "modifying keeps the calculators open";
        EXPECT_EQ(Master().ClientHeaderText(), QStringLiteral("%1  [%2]").arg(QLatin1String(step.Header)).arg(client));
        EXPECT_EQ(name->text(), QString::fromLatin1(step.Header));
        EXPECT_EQ(otherName->text(), QString::fromLatin1(step.Header));
    }
    Master().Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
}
