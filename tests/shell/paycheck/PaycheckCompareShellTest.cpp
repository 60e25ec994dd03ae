// The Paycheck Comparison as an adviser reaches it: the federal couple
// stored as a client, a 26-period employer file given to the client's
// paycheck, the Gap Analysis opened from its ribbon button, a pre-tax
// percent changed, saved with the client and found again, the comparison
// printed through the print window.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/types/Clock.h"
#include "gap/savings/paycheck/DBCalcPaycheckCompare.h"
#include "gap/savings/paycheck/RetirePaycheckCompare.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/tables/TaxTables.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/socialsecurity/SSScenarios.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "../../engine/projection/households/SampleHouseholds.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QDoubleSpinBox>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int StorePaycheckEmployer(const QString& aName, int aStateTable = 0)
{
    const int id = static_cast<int>(DBAccess().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
        q.ParamByName("id").SetInteger(id);
        q.ParamByName("name").SetString(aName);
        q.Execute();
        tx->Commit();
    }
    TEmployer er;
    dmEmployer().LoadEmployer(id, er);
    er.EmployerID = id;
    er.EmployerName = aName;
    er.EditorMode = eemAdvanced;
    er.SetPayPerYear(26);
    er.SetWithholdingTable(wtBiWeekly);
    er.TSA().SetPreTaxContribMethod(ecmPercent);
    if (aStateTable > 0)
        er.SetStateTaxTableID(aStateTable);
    dmEmployer().SaveEmployer(er);
    TPayCalcMasterPersons persons(dmMaster());
    TdmPayCalc payCalc(DBAccess(), dmEmployer(), persons);
    payCalc.LoadClient();
    payCalc.AssignNewEmployerFile(csClient, id);
    payCalc.SaveClient();
    return id;
}

TframePaychecCompare* OpenPaycheckPage(TfrmMaster& aMaster)
{
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(aMaster, "TfrmGapAnalysis");
    if (!gap)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget()))
        sub->showMaximized();
    auto* calcs = qobject_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    if (!calcs)
        return nullptr;
    gap->SetActiveTab(gap->CalcPages().IndexOf(calcs));
    ShellSpin(300);
    calcs->SelectCalcPageLink(QStringLiteral("Paycheck Comparison"));
    ShellSpin(300);
    return dynamic_cast<TframePaychecCompare*>(calcs->ActiveCalculator());
}

} // namespace

TEST(PaycheckCompareShellTest, TheComparisonIsEditedSavedAndPrintedFromTheRibbon)
{
    ShellForgetLogin();
    const int client = ShellStoreFederalCouple(QStringLiteral("paycheckcompare/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1500, 950);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    const int employer = StorePaycheckEmployer(QStringLiteral("Capitol Agency"));

    TframePaychecCompare* page = OpenPaycheckPage(*master);
    ASSERT_NE(page, nullptr) << errors.join('\n').toStdString();
    TframeRetirePaychecksCompare& frame = page->Frame();
    EXPECT_EQ(frame.EmployerSelector(0)->currentData().toInt(), employer);
    EXPECT_TRUE(frame.ColumnShown(rpctClientProp));
    auto* percent = qobject_cast<QDoubleSpinBox*>(frame.CellEditor(frame.LineOfRow(pitPreTax1Percent), rpctClientProp));
    ASSERT_NE(percent, nullptr);
    const QString before = frame.CellText(frame.LineOfRow(pitNetPay), rpctClientProp);
    percent->setValue(6);
    emit percent->editingFinished();
    ShellSpin(200);
    EXPECT_NE(frame.CellText(frame.LineOfRow(pitNetPay), rpctClientProp), before) << "the proposed paycheck follows at once";
    EXPECT_EQ(frame.Calc().PropPaycheck(0).TSADollarCalc(), Currency(600));

    // The comparison with retirement prints.
    frame.SetCompareType(rpctPreAndRetireChecks);
    for (int c : {1, 2})
        frame.EmployerSelector(c)->setCurrentIndex(frame.EmployerSelector(c)->findData(employer));
    ShellSpin(200);
    ASSERT_TRUE(frame.ReadyToPrint());
    QTemporaryDir out;
    const QString text = ShellPrintToPdf(*master, "2035", out.filePath(QStringLiteral("paycheck.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Paycheck Comparison"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Net Take Home Pay")));
    EXPECT_TRUE(text.contains(frame.Calc().Money(Currency(10000))));

    // Saved with the client and found on opening again.
    master->SaveClientData(false);
    master->CloseChildren();
    QApplication::processEvents();
    page = OpenPaycheckPage(*master);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Frame().Calc().Inputs.Proposed[0].PreTax1Percent, 6);
    EXPECT_EQ(page->Frame().Calc().GetCompareType(), rpctPreAndRetireChecks);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A walk for the eye: Retirement Solutions comparing the client's stored
// claiming scenarios in 3-D, and the Paycheck Comparison asking a state
// table's own questions, both reached from the ribbon and printed from File >
// Print; the screen (the X display's root window when there is one) is saved
// at each sight into ZARQ_SCREENSHOT_DIR.
TEST(PaycheckCompareShellTest, ClaimingChartAndStatePromptsScreenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const QString file = QStringLiteral("claimwalk/ZARQClientData.FDB");
    const int client = ShellStoreFederalCouple(file);
    const QList<int> ids = ShellStoreClaimingScenarios(file, client);
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1550, 980);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    // Printed here; the print step copies each file into the screenshot folder.
    QTemporaryDir out;
    const auto sight = [&](const QString& aName) {
        ShellSpin(400);
        const QString path = QDir(dir).filePath(aName + QStringLiteral(".png"));
        if (!qEnvironmentVariableIsEmpty("DISPLAY") && QApplication::platformName() == QLatin1String("xcb"))
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        else
            master->grab().save(path);
    };

    // A state table that asks a question of its own, for the client's employer.
    std::vector<TNamedID> states;
    TaxTables().GetTaxTableNames(true, true, states);
    ASSERT_FALSE(states.empty());
    TTaxYear* year = TaxTables().TaxTableByID(states[0].ID).DefaultYear();
    ASSERT_NE(year, nullptr);
    const bool active = year->CustomPromptsActive();
    const QString prompts = year->CustomPromptsData();
    const auto restore = qScopeGuard([&] {
        year->SetCustomPromptsActive(active);
        year->SetCustomPromptsData(prompts);
    });
    year->SetCustomPromptsActive(true);
    year->SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n"
                                              "[CustomPrompts0]\nName=County\nCaption=County Rate\nPromptType=3\n"
                                              "DecimalPlaces=2\nDefaultValue=1.5\n"));
    const int employer = StorePaycheckEmployer(QStringLiteral("Capitol Agency"), states[0].ID);

    TframePaychecCompare* page = OpenPaycheckPage(*master);
    ASSERT_NE(page, nullptr) << errors.join('\n').toStdString();
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetCompareType(rpctPreAndRetireChecks);
    for (int c : {1, 2})
        frame.EmployerSelector(c)->setCurrentIndex(frame.EmployerSelector(c)->findData(employer));
    frame.SetExpanded(true, false, true, true);
    ShellSpin(300);
    ASSERT_NE(frame.StatePromptsGroup(0), nullptr);
    EXPECT_FALSE(frame.StatePromptsGroup(0)->isHidden()) << "the client's state table asks its question";
    // The options panel steps aside and the state rows come into view.
    for (QWidget* panel : page->findChildren<QWidget*>(QStringLiteral("dpnlRetirePayOptions")))
        panel->hide();
    for (QWidget* w = frame.StatePromptsGroup(0); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(frame.StatePromptsGroup(0), 50, 200);
            break;
        }
    sight(QStringLiteral("walk-paycheck-state-prompts"));
    const QString paycheck = ShellPrintToPdf(*master, "2035", out.filePath(QStringLiteral("walk-paycheck.pdf")));
    EXPECT_TRUE(paycheck.contains(QStringLiteral("Paycheck Comparison"))) << paycheck.toStdString();

    // Retirement Solutions on the client claiming by a stored scenario.
    TfrmGapAnalysis* gap = nullptr;
    for (QWidget* w = page; w && !gap; w = w->parentWidget())
        gap = dynamic_cast<TfrmGapAnalysis*>(w);
    ASSERT_NE(gap, nullptr);
    ASSERT_EQ(gap->RetireCalcs().Client().SocialSecurity().Scenario()->ID, ids[0]);
    auto* calcs = qobject_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Retirement Solutions"));
    ShellSpin(300);
    auto* solutions = dynamic_cast<TfrmDBCalcSavingsAnalysis*>(calcs->ActiveCalculator());
    ASSERT_NE(solutions, nullptr);
    // A need the couple falls short of, so each claim has savings to show.
    SampleDollarNeed(gap->RetireCalcs(), 16000);
    gap->RetireCalcs().Invalidate();
    solutions->SetActiveComparison(cvSS);
    solutions->UpdateSavingsChart(false);
    EXPECT_GT(solutions->CurrentChart().Bars.at(0).PreTax, Currency());
    EXPECT_EQ(solutions->CurrentChart().Bars.size(), 2u) << "a bar per stored scenario";
    auto* view3D = solutions->findChild<QCheckBox*>(QStringLiteral("lcbView3D"));
    ASSERT_NE(view3D, nullptr);
    if (view3D->isVisible())
        QTest::mouseClick(view3D, Qt::LeftButton, {}, QPoint(8, view3D->height() / 2));
    else
        view3D->setChecked(true);
    sight(QStringLiteral("walk-solutions-claiming-3d"));
    const QString printed = ShellPrintToPdf(*master, "1670", out.filePath(QStringLiteral("walk-solutions.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Savings Solutions"))) << printed.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    gap->CancelDataChanges();
}
