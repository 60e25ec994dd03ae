#include "PaycheckHost.h"
#include "PaycheckHostFixture.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/types/DateTime.h"
#include "model/tax/employer/Employer.h"
#include "calculators/paycheck/PaycheckDialogs.h"
#include "calculators/paycheck/PaycheckValuesForm.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QToolButton>

namespace {

class PaycheckHostEndToEndTest : public PaycheckSettingsTest
{
protected:
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        Pay->InitialCheckCount = 3;
        Pay->InitialCalc = pp1Proposed1;
        EmployerID = AddEmployer(QStringLiteral("Lakeside Schools"));
        // A stored client: the current paycheck written through the data module.
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetDOB(DateTime::FromQDate(QDate(1975, 4, 2)));
        cur.SetIncome(Currency(2800));
        cur.SetTSADollar(Currency(150));
        pc.ResetCalcedPaychecks(csClient);
        pc.SaveClient();
    }
    void TearDown() override
    {
        Host.reset();
        PaycheckSettingsTest::TearDown();
    }
    TPaycheckHost& OpenHost()
    {
        Host.reset();
        TdmPayCalc& pc = LoadPayCalc();
        Host = std::make_unique<TPaycheckHost>(pc, [this] { return EmployerNames(); });
        Host->resize(1500, 900);
        Host->LoadClient(csClient);
        return *Host;
    }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }

    std::unique_ptr<TPaycheckHost> Host;
};

TEST_F(PaycheckHostEndToEndTest, AnEditedProposalIsFiguredByThePaycheckModelSavedAndReadBack)
{
    TPaycheckHost& host = OpenHost();
    ASSERT_TRUE(host.ComparisonShown());
    EXPECT_EQ(host.Input->curIncome->Value(), std::optional<double>(2800));
    TframePayCalcs& cmp = *host.Compare;
    ASSERT_EQ(cmp.Prop1Scenario(), pitProposed1);
    Type(*cmp.Editor(TframePayCalcs::rIncome, pcsProposed1), 3100);
    Type(*cmp.Editor(TframePayCalcs::rTSA1, pcsProposed1), 275);
    EXPECT_TRUE(host.Changed);

    // The same inputs in a paycheck of its own, over the same employer.
    TPaycheck same;
    same.Assign(PayCalc->Paycheck(csClient, pitCurrent));
    same.SetEmployer(PayCalc->Paycheck(csClient, pitCurrent).Employer());
    same.SetIncome(Currency(3100));
    same.SetTSADollar(Currency(275));
    const Currency thp = same.THP();
    EXPECT_EQ(cmp.Editor(TframePayCalcs::rNetPay, pcsProposed1)->Value(), std::optional<double>(thp.ToDouble()));
    EXPECT_EQ(PayCalc->Paycheck(csClient, pitProposed1).THP(), thp);

    PayCalc->SaveClient();
    TPaycheckHost& again = OpenHost();
    EXPECT_EQ(PayCalc->Paycheck(csClient, pitProposed1).Income(), Currency(3100));
    EXPECT_EQ(PayCalc->Paycheck(csClient, pitProposed1).TSADollar(), Currency(275));
    EXPECT_EQ(again.Compare->Editor(TframePayCalcs::rIncome, pcsProposed1)->Value(), std::optional<double>(3100));
    EXPECT_EQ(again.Compare->Editor(TframePayCalcs::rNetPay, pcsProposed1)->Value(),
              std::optional<double>(thp.ToDouble()));
}

TEST_F(PaycheckHostEndToEndTest, WithoutAnEmployerTheHostListsTheProblemsInsteadOfTheComparison)
{
    TPaycheckHost& host = OpenHost();
    host.Input->cbEmployer->setCurrentIndex(-1);
    host.ShowComparisonOrProblems();
    EXPECT_FALSE(host.ComparisonShown());
    EXPECT_EQ(host.Problems->text(), QStringLiteral("1) Employer File not selected"));
}

// Screens of the host for a look; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(PaycheckHostEndToEndTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    TPaycheckHost& host = OpenHost();
    host.show();
    QTest::qWait(300);
    host.grab().save(dir + "/paycheck-host.png");
    host.Compare->AddColumn(pcsProposed2);
    host.Input->btnSec125Items->click();
    QTest::qWait(300);
    if (QWidget* form = host.Input->PaycheckValuesForm())
        form->grab().save(dir + "/paycheck-items.png");
    host.Input->ShowContribMethod(host.Input->curTSADollar, qppcTSA);
    QTest::qWait(200);
    host.Input->ContribMethodForm()->grab().save(dir + "/paycheck-contrib-method.png");
    host.Input->RunSummerPayDialog = [&dir](TfrmSummerPay& aDialog) {
        aDialog.show();
        QTest::qWait(200);
        aDialog.grab().save(dir + "/paycheck-summer-pay.png");
        return int(QDialog::Rejected);
    };
    host.Input->EditSummerPay();
    host.Input->cbEmployer->setCurrentIndex(-1);
    host.ShowComparisonOrProblems();
    QTest::qWait(200);
    host.grab().save(dir + "/paycheck-problems.png");
}

} // namespace
