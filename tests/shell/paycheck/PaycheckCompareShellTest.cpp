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
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int StorePaycheckEmployer(const QString& aName)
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
