#include "PayProjFixture.h"

#include "calculators/paycheck/projection/PayProjActs.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableWidget>

class PayProjActsTest : public PayProjTest
{
protected:
    void SetUp() override
    {
        PayProjTest::SetUp();
        StoreAndLoad(2000, 5);
        SetUpAnalysis(65, 6, 10000);
        TSavingsAct* ira = PayCalc->RetireCalcs().SavingsActs().AddNew(7);
        ira->SetName(QStringLiteral("Rollover IRA"));
        ira->SetBalance(Currency(20000));
        Acts = std::make_unique<TfrmPayProjActs>();
        Acts->SetdmPayCalcs(PayCalc.get());
        Acts->SetAccumROR(6);
        Acts->CurrentActNames() << QStringLiteral("Lakeside TSA") << QStringLiteral("Lakeside TSA Roth");
        Acts->OnGetOtherActNames = [] { return QStringList{QStringLiteral("Teacher Pension")}; };
        Acts->OnWarning = [this](const QString& aText) { Warnings << aText; };
        Acts->LoadFromAccounts();
    }
    void TearDown() override
    {
        Acts.reset();
        PayProjTest::TearDown();
    }
    void Rename(int aRow, const QString& aName) { Acts->grdActs->item(aRow, 1)->setText(aName); }
    QString NameAt(int aRow) const { return Acts->grdActs->item(aRow, 1)->text(); }

    std::unique_ptr<TfrmPayProjActs> Acts;
    QStringList Warnings;
};

TEST_F(PayProjActsTest, NewRowsTakeTheFirstFreeNegativeIDAndName)
{
    ASSERT_EQ(Acts->Rows().size(), 1u);
    Acts->AddRow();
    Acts->AddRow();
    EXPECT_EQ(Acts->Rows()[1].ID, -1);
    EXPECT_EQ(Acts->Rows()[1].Name, QStringLiteral("Retirement Account #1"));
    EXPECT_EQ(Acts->Rows()[2].ID, -2);
    EXPECT_EQ(Acts->Rows()[2].Name, QStringLiteral("Retirement Account #2"));
    Acts->DeleteRow(1, [](const QString& aQuestion) {
        EXPECT_EQ(aQuestion, QStringLiteral("Do you want to delete \"Retirement Account #1\"?"));
        return true;
    });
    Acts->AddRow();
    EXPECT_EQ(Acts->Rows()[2].ID, -1);
    EXPECT_EQ(Acts->Rows()[2].Name, QStringLiteral("Retirement Account #1"));
}

TEST_F(PayProjActsTest, TakenAndBlankNamesAreReplacedWithAWarning)
{
    const QString inUse = QStringLiteral("Account name already in use.  The account name was modified.");
    const QString blank = QStringLiteral("Account name cannot be blank.  Account name assigned.");
    const QString long30 = QStringLiteral("Rollover IRA From First School");  // 30 characters
    ASSERT_EQ(long30.length(), 30);
    struct TCase
    {
        QString Entered, Result, Warning;
    };
    const TCase cases[] = {
        {QStringLiteral("lakeside tsa"), QStringLiteral("lakeside tsa_1"), inUse},
        {QStringLiteral("   "), QStringLiteral("Retire Account"), blank},
        {QStringLiteral("TEACHER PENSION"), QStringLiteral("TEACHER PENSION_1"), inUse},
        {QStringLiteral("College Fund"), QStringLiteral("College Fund"), QString()},
    };
    Acts->AddRow();
    for (const TCase& c : cases) {
        Warnings.clear();
        Rename(1, c.Entered);
        EXPECT_EQ(NameAt(1), c.Result) << c.Entered.toStdString();
        EXPECT_EQ(Warnings.value(0), c.Warning) << c.Entered.toStdString();
    }
    // A taken blank replacement gets a number; a taken 30-character name is cut to 28 before "_1".
    Rename(0, QStringLiteral("Retire Account"));
    Warnings.clear();
    Rename(1, QString());
    EXPECT_EQ(NameAt(1), QStringLiteral("Retire Account_1"));
    EXPECT_EQ(Warnings.value(0), blank);
    Rename(0, long30);
    Rename(1, long30);
    EXPECT_EQ(NameAt(1), long30.left(28) + QStringLiteral("_1"));
}

TEST_F(PayProjActsTest, LeavingTheWindowWritesTheRowsIntoTheAnalysis)
{
    TSavingsActs& acts = PayCalc->RetireCalcs().SavingsActs();
    const double estimate = Acts->EstimateRetireBalance(20000);
    EXPECT_GT(estimate, 20000);  // 15 years at 6 %
    EXPECT_EQ(acts.Count(), 1);  // the estimate leaves no account behind

    Acts->AddRow();
    Acts->grdActs->item(1, 2)->setText(QStringLiteral("5000"));
    Acts->DeleteRow(0, [](const QString&) { return true; });
    Acts->WriteBack();
    ASSERT_EQ(acts.Count(), 1);
    EXPECT_EQ(acts[0]->ActID(), -1);
    EXPECT_EQ(acts[0]->Name(), QStringLiteral("Retirement Account #1"));
    EXPECT_EQ(acts[0]->Balance(), Currency(5000));
    EXPECT_EQ(acts[0]->DepDollar(), Currency());
    EXPECT_DOUBLE_EQ(Acts->TotalCurrBalance(), 5000);
}

TEST_F(PayProjActsTest, Screenshot)
{
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR names no folder";
    Acts->show();
    Acts->AddRow();
    Acts->grdActs->item(1, 2)->setText(QStringLiteral("5000"));
    Acts->adjustSize();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Acts->grab().save(QDir(shots).filePath(QStringLiteral("payproj-accounts.png"))));
}
