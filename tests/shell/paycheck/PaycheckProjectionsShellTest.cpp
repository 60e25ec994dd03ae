// The paycheck projections as an adviser reaches them: the paycheck
// calculator opened from the ribbon on the loaded client, the employer with
// its TSA plan chosen, the projections shown, the contribution slider moved,
// every tab visited, the reports printed to PDF, the inputs saved with the
// client and found again.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "calculators/paycheck/PaycheckDataFrame.h"
#include "calculators/paycheck/projection/PayProj.h"
#include "calculators/paycheck/projection/PayProjActs.h"
#include "calculators/paycheck/projection/PayProjCalcGrids.h"
#include "calculators/paycheck/projection/PayProjInput.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "calculators/paycheck/projection/PayProjQuickChange.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int StoreSchoolDistrict()
{
    const int id = static_cast<int>(DBAccess().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
        q.ParamByName("id").SetInteger(id);
        q.ParamByName("name").SetString(QStringLiteral("Lakeside Schools"));
        q.Execute();
        tx->Commit();
    }
    TEmployer er;
    dmEmployer().LoadEmployer(id, er);
    er.EmployerID = id;
    er.EmployerName = QStringLiteral("Lakeside Schools");
    er.SetPayPerYear(26);
    dmEmployer().SaveEmployer(er);
    return id;
}

void Type(TZARQNumberEdit& aEdit, double aValue)
{
    aEdit.setText(QString::number(aValue, 'f', 2));
    aEdit.Validate();
}

void Shot(TfrmMaster& aMaster, const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aMaster.grab().save(dir + QLatin1Char('/') + QLatin1String(aName));
    }
}

void ShotWidget(QWidget& aWidget, const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aWidget.grab().save(dir + QLatin1Char('/') + QLatin1String(aName));
    }
}

QString Money(double aDollars)
{
    return PayProjWholeDollars(aDollars);
}

} // namespace

TEST(PaycheckProjectionsShellTest, ProjectionsAreWorkedPrintedAndSavedFromTheRibbon)
{
    ShellForgetLogin();
    ShellClientDBWithAdministrator(QStringLiteral("payproj/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_GT(dmMaster().ClientID(), 0);
    const int employer = StoreSchoolDistrict();
    master->EmployerFileChanged(-1);

    auto* w = ShellOpenFromRibbon<TfrmPayCalc>(*master, "TfrmPayCalc");
    ASSERT_NE(w, nullptr);
    QComboBox& cb = *w->DataFrame().cbEmployer;
    cb.setCurrentIndex(cb.findData(employer));
    emit cb.activated(cb.currentIndex());
    w->DataFrame().deDOB->SetDate(QDate(1975, 4, 2));
    w->DataFrame().deDOB->Validate();
    Type(*w->DataFrame().curIncome, 2800);
    ASSERT_TRUE(w->CalcsShown()) << w->ErrorMessages().join('\n').toStdString();
    w->PayCalcs().Paycheck(csClient, pitProposed1).SetTSADollar(Currency(300));
    // The spouse is paid by the same district.
    w->AddSpousePaycheck();
    ASSERT_EQ(w->ActivePerson(), csSpouse);
    cb.setCurrentIndex(cb.findData(employer));
    emit cb.activated(cb.currentIndex());
    w->DataFrame().deDOB->SetDate(QDate(1980, 9, 12));
    w->DataFrame().deDOB->Validate();
    Type(*w->DataFrame().curIncome, 1900);
    ASSERT_TRUE(w->CalcsShown()) << w->ErrorMessages().join('\n').toStdString();
    w->SelectPerson(csClient);

    ASSERT_TRUE(w->actProjection->isEnabled());
    w->actProjection->trigger();
    ShellSpin(400);
    TfrmPaycheckProjections* p = w->ProjectionsIfMade();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(w->ShowingProjections());
    // Opened from the paychecks, the 1040 year scenarios are offered too.
    EXPECT_EQ(w->Analysis1040IfMade(), nullptr);
    EXPECT_GE(p->InputFrame()->icbScenario->findData(int(pitWholeYear)), 0);
    EXPECT_GE(p->InputFrame()->icbScenario->findData(int(pitPartialYear)), 0);
    // The first proposal, its contribution slider moved up by ten dollars.
    p->InputFrame()->icbScenario->setCurrentIndex(p->InputFrame()->icbScenario->findData(int(pitProposed1)));
    emit p->InputFrame()->icbScenario->activated(p->InputFrame()->icbScenario->currentIndex());
    ShellSpin(200);
    Type(*p->InputFrame()->curAccumROR, 6);
    Type(*p->InputFrame()->Line(praTSAPreTax).Balance, 20000);
    ShellSpin(200);
    // The deposit changes in two years to 10 % of pay, then rises by 1 % a year.
    TframePayProjInput& in = *p->InputFrame();
    const TframePayProjInput::TChangeContribLine& tsa = in.Line(praTSAPreTax);
    ASSERT_TRUE(in.Shown(tsa.ContribDollar));
    in.PrepareContribMenu(tsa.ContribDollar);
    in.miChangeContrib->trigger();
    Type(*tsa.ChangeContribYears, 2);
    in.PrepareContribMenu(tsa.FutureContribPercent);
    in.miIncByValue->trigger();
    Type(*tsa.FutureContribPercent, 10);
    Type(*tsa.IncContribPercent, 1);
    Type(*in.curCOLA, 2.5);
    // Life expectancy by percentile: the person's row keeps it.
    in.icbLifeExpectMethod->setCurrentIndex(in.icbLifeExpectMethod->findData(int(lemPercentile)));
    emit in.icbLifeExpectMethod->activated(in.icbLifeExpectMethod->currentIndex());
    Type(*in.curLifeExpectPercentile, 75);
    ShellSpin(200);
    EXPECT_TRUE(in.Shown(tsa.IncContribPercent));
    EXPECT_TRUE(in.Shown(tsa.IncLimitYears));
    const TPayActContribChange& change =
        w->PayCalcs().Paycheck(csClient, pitProposed1).ContribChanges().GetChanges(praTSAPreTax);
    EXPECT_TRUE(change.ChangeContrib());
    EXPECT_DOUBLE_EQ(change.FutureContribPercent(), 10);
    EXPECT_DOUBLE_EQ(change.IncPercent(), 1);
    Shot(*master, "shell-payproj-inputs.png");
    in.ShowContribMenu(tsa.FutureContribPercent);
    ShellSpin(200);
    EXPECT_TRUE(in.dxpumContribConfig->isVisible());
    ShotWidget(*in.dxpumContribConfig, "shell-payproj-contribmenu.png");
    in.dxpumContribConfig->close();
    ShellSpin(100);
    // The other accounts open below their button.
    in.btnActBalances->click();
    ShellSpin(300);
    ASSERT_NE(in.ActsDialog(), nullptr);
    EXPECT_TRUE(in.ActsDialog()->isVisible());
    ShotWidget(*in.ActsDialog(), "shell-payproj-accounts.png");
    in.ActsDialog()->close();
    ShellSpin(100);
    QSlider* slider = p->QuickChangeToolbar()->trkbrQuickChangeContribLevel;
    ASSERT_TRUE(slider->isVisibleTo(p));
    slider->setValue(slider->value() + 10);
    ShellSpin(300);
    Shot(*master, "shell-payproj-charts.png");

    p->pgctrlCalcPages->setCurrentIndex(1);
    ShellSpin(300);
    auto* grids = dynamic_cast<TframePayProjCalcGrids*>(p->TabPage(1));
    ASSERT_NE(grids, nullptr);
    grids->dxbbViewEveryYear->trigger();
    ShellSpin(100);
    TPreRetireBalances& engine = w->PayCalcs().RetireCalcs().Client().DCAct()->PreRetireValues().AnnualValues();
    ASSERT_GT(engine.Count(), 1);
    TPayProjAccumDS& ds = *grids->AccumDS();
    ASSERT_EQ(ds.rowCount(), engine.Count());
    const QString last = ds.data(ds.index(ds.rowCount() - 1, 12), Qt::DisplayRole).toString();
    EXPECT_EQ(last, Money(engine.Items(engine.Count() - 1).TotalBalance().ToDouble()));
    Shot(*master, "shell-payproj-grids.png");
    p->pgctrlCalcPages->setCurrentIndex(2);
    ShellSpin(300);
    EXPECT_TRUE(p->HasCostToWaitTab());
    Shot(*master, "shell-payproj-ctw.png");

    // The spouse's projection: the analysis person stands for the spouse now.
    w->SelectPerson(csSpouse);
    ShellSpin(300);
    EXPECT_EQ(p->ActivePerson(), csSpouse);
    EXPECT_EQ(w->PayCalcs().RetireCalcs().Client().DOB(), DateTime::EncodeDate(1980, 9, 12));
    p->pgctrlCalcPages->setCurrentIndex(0);
    ShellSpin(300);
    Shot(*master, "shell-payproj-spouse.png");
    QSlider* growth = p->QuickChangeToolbar()->trkbrQuickChangeGrowthRate;
    growth->setValue(growth->value() + 10);
    ShellSpin(300);
    w->SelectPerson(csClient);
    ShellSpin(300);
    EXPECT_EQ(p->ActivePerson(), csClient);
    EXPECT_EQ(p->InputFrame()->Line(praTSAPreTax).Balance->Value().value_or(0), 20000);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("payproj.pdf"));
    const QString printed = ShellPrintToPdf(*master, "2053", pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Account Growth and Payout Charts"))) << printed.toStdString();
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-payproj.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-payproj.pdf"));
    }
    const QString ctw = ShellPrintToPdf(*master, "2052", out.filePath(QStringLiteral("ctw.pdf")));
    EXPECT_TRUE(ctw.contains(QStringLiteral("Cost of Waiting"))) << ctw.toStdString();

    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    w = ShellOpenFromRibbon<TfrmPayCalc>(*master, "TfrmPayCalc");
    ASSERT_NE(w, nullptr);
    w->actProjection->trigger();
    ShellSpin(400);
    p = w->ProjectionsIfMade();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->InputFrame()->Line(praTSAPreTax).Balance->Value().value_or(0), 20000);
    EXPECT_EQ(p->InputFrame()->curAccumROR->Value().value_or(0), 6);
    EXPECT_EQ(p->InputFrame()->curCOLA->Value().value_or(0), 2.5);
    EXPECT_EQ(p->InputFrame()->icbLifeExpectMethod->currentData().toInt(), int(lemPercentile));
    EXPECT_EQ(p->InputFrame()->curLifeExpectPercentile->Value().value_or(0), 75);
    {
        const TPayActContribChange& back =
            w->PayCalcs().Paycheck(csClient, pitProposed1).ContribChanges().GetChanges(praTSAPreTax);
        EXPECT_TRUE(back.ChangeContrib());
        EXPECT_DOUBLE_EQ(back.FutureContribPercent(), 10);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
