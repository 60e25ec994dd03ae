// The Quick Gap as an adviser reaches it: the federal couple of the sample
// households stored as a client and loaded, the window opened from its
// ribbon button, a pay edit, Social Security and the spouse's 401(k) with its
// contributions entered and saved, and its pages printed to PDF.

#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"
#include "foundation/types/Clock.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/quickgap/QGDCContribEditors.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "database/access/DBAccess.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/windows/QuickGap.h"
#include "shell/MainForm.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(QuickGapShellTest, TheStoredCoupleOpensFromTheRibbonIsEditedSavedAndPrinted)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("quickgap/ZARQClientData.FDB"));
    QStringList errors;
    auto master = std::make_unique<TfrmMaster>();
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1500, 950);
    master->show();
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    ShellSpin(300);
    master->ShowBackstage(false);
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");

    auto* qg = ShellOpenFromRibbon<TfrmQuickGap>(*master, "TfrmQuickGap");
    ASSERT_NE(qg, nullptr) << "the ribbon's button opens the Quick Gap on the loaded client";
    ShellSpin(400);
    TQGPersonDataFields* pat = qg->DataEntry().PersonColumn(csClient);
    ASSERT_NE(pat, nullptr);
    EXPECT_EQ(pat->DOBEditor()->Date(), QDate(1964, 12, 10));
    EXPECT_FALSE(qg->DataEntry().isHidden());
    EXPECT_TRUE(qg->ErrorGroup()->isHidden());
    EXPECT_GT(qg->CalcTabs()->count(), 0);
    ASSERT_NE(qg->LastCalcPage(), nullptr) << "the shown tab's page is built once the window has settled";
    if (!shots.isEmpty())
        master->grab().save(shots + QStringLiteral("/shell-quickgap.png"));

    pat->PaycheckEditor()->SetValue(10500);
    ShellSpin(100);
    EXPECT_TRUE(qg->GetDataChanged());

    // Social Security from 67, entered in today's dollars.
    EXPECT_TRUE(pat->SocialSecurityGroup()->isVisible());
    QComboBox* start = pat->SSStartMethodBox();
    start->setCurrentIndex(start->findData(int(sssmManualAge)));
    emit start->activated(start->currentIndex());
    pat->SSStartAgeEditor()->setText(QStringLiteral("67"));
    emit pat->SSStartAgeEditor()->editingFinished();
    pat->SSValueMethodButton()->click();
    ShellSpin(100);
    TfrmQGSSCalcMethod& popup = pat->SSValueMethodForm();
    EXPECT_TRUE(popup.isVisible());
    popup.MethodButton(ssvmManualToday)->click();
    if (!shots.isEmpty())
        popup.grab().save(shots + QStringLiteral("/shell-quickgap-ss-method.png"));
    popup.hide();
    EXPECT_EQ(pat->SSValueMethodEdit()->text(), QStringLiteral("Enter in Today's Value"));
    EXPECT_TRUE(pat->SSMonthlyValueEditor()->isVisible());
    pat->SSMonthlyValueEditor()->setText(QStringLiteral("2400"));
    emit pat->SSMonthlyValueEditor()->editingFinished();
    ShellSpin(200);
    const TSocialSecurityAct& ss = qg->RetireCalcs().Client().SocialSecurity();
    EXPECT_EQ(ss.StartMethod(), sssmManualAge);
    EXPECT_DOUBLE_EQ(ss.ManualStartAge(), 67);
    EXPECT_EQ(ss.ValueMethod(), ssvmManualToday);
    EXPECT_EQ(ss.ManualValue(), Currency(2400));
    if (!shots.isEmpty())
        master->grab().save(shots + QStringLiteral("/shell-quickgap-ss.png"));

    // The spouse joins the employer's 401(k): a balance, 6 % of pay rising by
    // 1 % a year for 4 years, and a Roth deferral in dollars, chosen from the
    // contribution menu the editors open with Down.
    TQGPersonDataFields* sam = qg->DataEntry().PersonColumn(csSpouse);
    ASSERT_NE(sam, nullptr);
    qg->DataEntry().ClientSpouseGroup()->setCurrentIndex(1);
    ShellSpin(100);
    QComboBox* plan = sam->RetirePlanBox();
    // A custom plan saved in the editor while the window is open is offered
    // at once, and the spouse keeps the plan chosen.
    const int chosenBefore = plan->currentData().toInt();
    TdmCustomPensionPlans customPlans(DBAccess(), [] { return 1; });
    const int custom = customPlans.CreatePlan(
        QStringLiteral("Acme 401(k)"), true,
        QByteArrayLiteral("[Main]\nVersion=1\nPlanType=2\n[DC]\nERContribEditable=0\nERMatchPercent=50\nERMaxPercent=6\n"));
    master->CustomRetirePlansSaved();
    ShellSpin(100);
    EXPECT_GE(plan->findData(custom), 0) << "the plan saved in the editor is offered";
    EXPECT_EQ(plan->currentData().toInt(), chosenBefore);
    QStringList offered;
    for (int i = 0; i < plan->count(); ++i)
        offered << QStringLiteral("%1 %2").arg(plan->itemData(i).toInt()).arg(plan->itemText(i));
    const int dc = plan->findData(426);
    ASSERT_GE(dc, 0) << "the sample 401(k) is offered: " << offered.join(QStringLiteral("; ")).toStdString();
    plan->setCurrentIndex(dc);
    emit plan->activated(dc);
    ShellSpin(200);
    EXPECT_TRUE(sam->DCPlanGroup()->isVisible());
    TQGDCContribEditors& pre = sam->DCPreTax();
    pre.curActBalance->setText(QStringLiteral("40000"));
    emit pre.curActBalance->editingFinished();
    pre.curElectivePercent->setFocus();
    QTest::keyClick(pre.curElectivePercent, Qt::Key_Down);
    ShellSpin(100);
    QMenu* menu = sam->ContribMenu();
    EXPECT_TRUE(menu->isVisible()) << "Down opens the contribution menu";
    if (!shots.isEmpty())
        menu->grab().save(shots + QStringLiteral("/shell-quickgap-contrib-menu.png"));
    sam->ContribMenuItems().IncValue->trigger();
    menu->hide();
    pre.curElectivePercent->setText(QStringLiteral("6"));
    emit pre.curElectivePercent->editingFinished();
    pre.curContribIncPercent->setText(QStringLiteral("1"));
    emit pre.curContribIncPercent->editingFinished();
    pre.spnContribIncYears->setText(QStringLiteral("4"));
    emit pre.spnContribIncYears->editingFinished();
    TQGDCContribEditors& roth = sam->DCRoth();
    sam->OpenContribMenu(dcctToday, dcatRoth, roth.curElectivePercent);
    sam->ContribMenuItems().DollarValue->trigger();
    menu->hide();
    roth.curElectiveDollar->setText(QStringLiteral("100"));
    emit roth.curElectiveDollar->editingFinished();
    ShellSpin(200);
    TDCAccount* spouse401k = qg->RetireCalcs().Spouse().DCAct();
    ASSERT_NE(spouse401k, nullptr);
    EXPECT_EQ(spouse401k->ActBalance(), Currency(40000));
    EXPECT_EQ(spouse401k->ElectivePercent(), 6);
    EXPECT_EQ(spouse401k->IncInfo().Method(), sadimIncContribValue);
    EXPECT_EQ(spouse401k->IncInfo().IncYears(), 4);
    EXPECT_EQ(spouse401k->RothAct().ElectiveDollar(), Currency(100));
    EXPECT_EQ(roth.Group()->title(), QStringLiteral("Roth Account"));
    if (!shots.isEmpty())
        master->grab().save(shots + QStringLiteral("/shell-quickgap-spouse-401k.png"));

    master->SaveClientData(false);
    EXPECT_FALSE(qg->GetDataChanged());
    TFBDataSet& spouseRow = dmMaster().dsqSpouse();
    EXPECT_EQ(spouseRow.FieldByName(QStringLiteral("PensionPlan_ID")).AsInteger(), 426);
    EXPECT_DOUBLE_EQ(spouseRow.FieldByName(QStringLiteral("DCBalance")).AsFloat(), 40000);
    EXPECT_DOUBLE_EQ(spouseRow.FieldByName(QStringLiteral("DCEEElective")).AsFloat(), 6);
    EXPECT_EQ(spouseRow.FieldByName(QStringLiteral("DCEEContribIncMethod_ID")).AsInteger(), int(sadimIncContribValue));
    EXPECT_DOUBLE_EQ(spouseRow.FieldByName(QStringLiteral("DCEERothElectiveDollar")).AsFloat(), 100);
    EXPECT_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("PaycheckValue")).AsInteger(), 10500);
    EXPECT_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("SSStartMethod")).AsInteger(), int(sssmManualAge));
    EXPECT_DOUBLE_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("SSAge")).AsFloat(), 67);
    EXPECT_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("SSVALUEMETHOD")).AsInteger(), int(ssvmManualToday));
    EXPECT_DOUBLE_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("SSKnownValue")).AsFloat(), 2400);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("quickgap.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1610", pdf);
    for (const char* expected : {"Gap Analysis Report", "Pat", "Sam"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    if (!shots.isEmpty()) {
        QFile::remove(shots + QStringLiteral("/shell-quickgap.pdf"));
        QFile::copy(pdf, shots + QStringLiteral("/shell-quickgap.pdf"));
        for (int i = 1; i < qg->CalcTabs()->count() && i < 4; ++i) {
            qg->CalcTabs()->setCurrentIndex(i);
            ShellSpin(300);
            master->grab().save(shots + QStringLiteral("/shell-quickgap-tab%1.png").arg(i));
        }
        qg->MainPages()->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(shots + QStringLiteral("/shell-quickgap-accounts.png"));
    }
    master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
    ShellSpin(200);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
