// The Contribution Comparison page offscreen on the projection's private
// couple (the client working to December 2031, the client's IRA taking 6 % of
// pay), and on the Gap Analysis window with its report printed to PDF.

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../support/FormRows.h"
#include "TeacherCalcPageFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/MemIniFile.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "gap/savings/contrib/DBContribAnalysis.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/plans/definitions/DCPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <qcustomplot.h>

namespace {

class ContribAnalysisPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakePrivateCouple();
        Calcs().Client().SetRetireAgeInt(70);
        Calcs().Client().SetRetireLifeExpectAgeData(90);
        H->ClientIRA->SetDepType(radmPercentOfPay);
        H->ClientIRA->SetDepPercent(6);
    }
    TRetireCalcs& Calcs() { return *H->Calcs; }
    // Only the client's IRA is left to compare.
    void LeaveOneAccount()
    {
        // An IRA's yearly limit is what offers "Maximum".
        for (int i = 0; i < RetireFundTypeClasses().Count(); ++i)
            if (RetireFundTypeClasses().Items(i)->FundType() == dcftIRA) {
                H->ClientIRA->ContribInfo().SetFundClass(RetireFundTypeClasses().Items(i));
                break;
            }
        TRetireAccounts acts;
        GetContribActs(Calcs(), acts);
        for (TRetireAccount* a : acts)
            if (a != H->ClientIRA) {
                if (auto* sav = dynamic_cast<TSavingsAct*>(a))
                    sav->SetActActive(false);
                else if (auto* dc = dynamic_cast<TDCAccount*>(a))
                    dc->SetContribMethod(radmDollar), dc->DCPlan()->EEContrib->AllowElective = false;
            }
    }
    std::unique_ptr<TfrmDBContribAnalysis> MakePage()
    {
        auto page = std::make_unique<TfrmDBContribAnalysis>(TfrmDBContribAnalysis::ClassInfo(), nullptr, true, nullptr,
                                                             Calcs());
        page->LoadData();
        return page;
    }
    std::unique_ptr<TSampleHousehold> H;
};

} // namespace

TEST_F(ContribAnalysisPageTest, OneAccountShowsAsACaptionAndNoneHidesThePage)
{
    LeaveOneAccount();
    auto page = MakePage();
    EXPECT_TRUE(page->AccountSelector()->isHidden());
    EXPECT_FALSE(page->AccountCaption()->isHidden());
    EXPECT_EQ(page->AccountCaption()->text(), H->ClientIRA->ActName(true));
    EXPECT_TRUE(TfrmDBContribAnalysis::ClassInfo()->ShowPage(csClient, pasDisplay, Calcs()));
    // The Summary tab first; one alternative equal to the current one.
    EXPECT_EQ(page->ResultTabs()->currentIndex(), 0);
    EXPECT_EQ(page->SummaryText(0, 0), QStringLiteral("Contributes 6% of gross pay."));
    EXPECT_EQ(page->SummaryText(1, 0), QStringLiteral("62,940"));
    EXPECT_EQ(page->SummaryText(2, 0), QStringLiteral("N/A"));
    EXPECT_EQ(page->SummaryText(2, 1), QStringLiteral("0"));
    EXPECT_FALSE(page->GetDataChanged());

    H->ClientIRA->SetActActive(false);
    EXPECT_FALSE(TfrmDBContribAnalysis::ClassInfo()->ShowPage(csClient, pasDisplay, Calcs()));
}

TEST_F(ContribAnalysisPageTest, EditorsFollowTheMethodsAndTheStrategyCount)
{
    LeaveOneAccount();
    auto page = MakePage();
    const TfrmDBContribAnalysis::TStrategyEditors& e = page->Editors(1);
    EXPECT_FALSE(page->AddStrategyButton()->isHidden());
    page->AddStrategy();
    page->AddStrategy();
    EXPECT_EQ(page->StrategyCount()->currentIndex(), 2);
    EXPECT_TRUE(page->AddStrategyButton()->isHidden());
    EXPECT_TRUE(page->SummaryColumnVisible(2));

    // Dollars with a percentage increase: the percent editor under its own caption.
    e.ContribMethod->setCurrentIndex(e.ContribMethod->findData(radmDollar));
    e.ContribIncMethod->setCurrentIndex(e.ContribIncMethod->findData(sadimIncContribPercent));
    EXPECT_TRUE(page->EditorRowVisible(1, e.ContribIncPercent));
    EXPECT_FALSE(page->EditorRowVisible(1, e.ContribIncDollar));
    EXPECT_TRUE(page->EditorRowVisible(1, e.ContribDollar));
    auto* caption = qobject_cast<QLabel*>(e.Form->labelForField(e.ContribIncPercent));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Annual Percentage Increase"));
    EXPECT_TRUE(page->EditorRowVisible(1, e.IncLimitMethod));

    // "Maximum" hides every increase editor.
    const int max = e.ContribMethod->findData(radmMaximum);
    ASSERT_GE(max, 0) << "an IRA has a yearly limit";
    e.ContribMethod->setCurrentIndex(max);
    for (QWidget* w : {static_cast<QWidget*>(e.ContribIncMethod), static_cast<QWidget*>(e.ContribIncPercent),
                       static_cast<QWidget*>(e.ContribIncDollar), static_cast<QWidget*>(e.IncLimitMethod),
                       static_cast<QWidget*>(e.YearsInc), static_cast<QWidget*>(e.HasMaxContrib)})
        EXPECT_FALSE(page->EditorRowVisible(1, w));
    EXPECT_TRUE(page->GetDataChanged());
}

TEST_F(ContribAnalysisPageTest, AnEditChangesTheCopyAndAHeadingClickAdoptsIt)
{
    LeaveOneAccount();
    auto page = MakePage();
    int told = 0;
    page->OnCalcValueChanged = [&told](TfrmDBCalcBaseFrame*) { ++told; };
    const TfrmDBContribAnalysis::TStrategyEditors& e = page->Editors(1);
    e.ContribPercent->setValue(0);
    // No contribution for the 61 paychecks of 540.00.
    EXPECT_EQ(page->SummaryText(1, 1), QStringLiteral("30,000"));
    EXPECT_EQ(page->SummaryText(2, 1), QStringLiteral("-32,940"));
    EXPECT_DOUBLE_EQ(H->ClientIRA->ContribPercent(), 6);
    // The delay is held to the whole years before the owner retires.
    e.IncDelayYears->setValue(9);
    EXPECT_DOUBLE_EQ(e.IncDelayYears->value(), 5);

    page->AdoptStrategy(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(H->ClientIRA->CustomContribChanges().Events().Count(), 1);
    EXPECT_EQ(page->SummaryText(0, 0), page->SummaryText(0, 1));
}

TEST_F(ContribAnalysisPageTest, ChartAndGridViews)
{
    LeaveOneAccount();
    auto page = MakePage();
    page->RetireBalanceChoice()->setChecked(true);
    EXPECT_EQ(page->Chart()->xAxis->label(), QStringLiteral("Balance at Retirement"));
    EXPECT_EQ(page->Chart()->plottableCount(), 2);
    page->AccumulationChoice()->setChecked(true);
    EXPECT_EQ(page->Chart()->xAxis->label(), QStringLiteral("Years Until Retirement"));
    EXPECT_EQ(page->Chart()->graphCount(), 2);
    // Annual rows: 2026 to 2031; each deposit: one row per paycheck.
    const int annual = page->Grid()->rowCount();
    EXPECT_EQ(page->Grid()->columnCount(), 5);
    page->EachDepositChoice()->setChecked(true);
    EXPECT_GT(page->Grid()->rowCount(), annual);
    EXPECT_EQ(page->Grid()->item(page->Grid()->rowCount() - 1, 2)->text(), QStringLiteral("62,940"));
}

TEST_F(ContribAnalysisPageTest, ThePrintHoldsOnlyAccountsWithStoredStrategies)
{
    auto page = MakePage();
    ASSERT_GT(page->AccountSelector()->count(), 1);
    EXPECT_FALSE(page->ReportEnabled({}));
    // A stored strategy for the client's IRA only.
    const int ira = page->AccountSelector()->findData(H->ClientIRA->UniqueName());
    ASSERT_GE(ira, 0);
    page->AccountSelector()->setCurrentIndex(ira);
    page->Editors(1).ContribPercent->setValue(10);
    page->AccountSelector()->setCurrentIndex(ira == 0 ? 1 : 0);
    EXPECT_TRUE(page->ReportEnabled({}));
    page->BeforePrint();
    TCompareRetireActs& acts = page->ReportModule().Acts();
    ASSERT_EQ(acts.Count(), 1);
    EXPECT_EQ(acts.Items(0).FActUniqueName, H->ClientIRA->UniqueName());
    EXPECT_TRUE(acts.Items(0).FShow2nd);
    EXPECT_EQ(page->ReportModule().Pipelines().Find(QStringLiteral("plContribAnalysisActs"))->RecordCount(), 1);
    // The page shows the account it showed before.
    EXPECT_NE(page->AccountSelector()->currentData().toString(), H->ClientIRA->UniqueName());
}

namespace {

// The stored single teacher on the Gap Analysis window: its 403(b) is the one
// account to compare.
class ContribAnalysisWindowTest : public TeacherCalcPageTest
{
protected:
    TfrmDBContribAnalysis* OpenPage()
    {
        return OpenCalcPage<TfrmDBContribAnalysis>(QStringLiteral("Contribution Comparison"));
    }
};

} // namespace

TEST_F(ContribAnalysisWindowTest, TheTeachers403bOnTheCalculationsPageAndItsPrintedComparison)
{
    TfrmDBContribAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->AccountSelector()->isHidden());
    EXPECT_TRUE(page->AccountCaption()->text().contains(QLatin1String("403(b)"))) << page->AccountCaption()->text().toStdString();
    // Today's 403(b) takes nothing and holds 60,000 at retirement.
    EXPECT_EQ(page->SummaryText(1, 0), QStringLiteral("60,000"));
    EXPECT_EQ(page->SummaryText(0, 0), QStringLiteral("No contributions are made."));
    // Nothing stored: no report until a strategy is.
    EXPECT_FALSE(page->ReportEnabled({}));
    const TfrmDBContribAnalysis::TStrategyEditors& e = page->Editors(1);
    e.ContribMethod->setCurrentIndex(e.ContribMethod->findData(radmDollar));
    e.ContribDollar->setValue(500);
    EXPECT_TRUE(page->ReportEnabled({}));
    EXPECT_TRUE(Window->GetDataChanged());
    // Kept in the client's settings text, saved with the client.
    const QString stored = Window->PenData()->Settings().ReadString(
        TContribStrategies::StrategySectionName(page->Strategies().SelectedAccount(), 1), QStringLiteral("ContributionDollar"), {});
    EXPECT_EQ(stored, QStringLiteral("500"));

    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    const QString text = PrintToPdf({QStringLiteral("2030")}, QStringLiteral("gap-contrib-analysis"));
    for (const char* expected : {"Contribution Comparison", "Current Strategy", "Second Strategy", "No contributions are made.",
                                 "Contributes 500 per paycheck", "60,000"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

// Pictures of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(ContribAnalysisWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    TfrmDBContribAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    page->AddStrategy();
    page->Editors(1).ContribMethod->setCurrentIndex(1);
    page->Editors(1).ContribDollar->setValue(500);
    page->Editors(2).ContribMethod->setCurrentIndex(0);
    page->Editors(2).ContribPercent->setValue(6);
    page->Editors(2).ContribIncMethod->setCurrentIndex(1);
    for (int tab = 0; tab < 3; ++tab) {
        page->ResultTabs()->setCurrentIndex(tab);
        QTest::qWait(300);
        Window->grab().save(QStringLiteral("%1/gap-contrib-%2.png").arg(dir).arg(tab));
    }
    page->RetireBalanceChoice()->setChecked(true);
    page->ResultTabs()->setCurrentIndex(1);
    QTest::qWait(200);
    Window->grab().save(dir + QStringLiteral("/gap-contrib-bars.png"));
}

// Rows the methods hide and show again get their height: each shown row of a
// strategy's form is as tall as it needs, inside its group, the wrapped
// caption of the pre-tax share of a 401(k) with a Roth account too.
TEST_F(ContribAnalysisPageTest, RowsShownAgainGetTheirHeight)
{
    // Both parts at their maximum: the page asks how the maximum is shared.
    H->Client401k->SetContribMethod(radmMaximum);
    H->Client401k->RothAct().SetContribMethod(radmMaximum);
    ASSERT_TRUE(H->Client401k->RequiresPreTaxPercentOfMax());
    auto page = MakePage();
    page->resize(1400, 900);
    page->show();
    QComboBox* accounts = page->AccountSelector();
    for (int i = 0; i < accounts->count(); ++i)
        if (accounts->itemText(i) == H->Client401k->ActName(true))
            accounts->setCurrentIndex(i);
    page->AddStrategy();
    QTest::qWait(20);
    const TfrmDBContribAnalysis::TStrategyEditors& e = page->Editors(1);
    bool wrappedShown = false;
    const auto check = [&](const std::string& aStep) {
        SCOPED_TRACE(aStep);
        QTest::qWait(30);
        wrappedShown = wrappedShown || e.Form->isRowVisible(e.PercentToPreTax);
        ExpectShownRowsHaveTheirHeight(*e.Form);
    };
    for (int round = 0; round < 2; ++round)
        for (int method = 0; method < e.ContribMethod->count(); ++method)
            for (int inc = 0; inc < e.ContribIncMethod->count(); ++inc) {
                e.ContribMethod->setCurrentIndex(method);
                e.ContribIncMethod->setCurrentIndex(inc);
                for (int limit = 0; limit < e.IncLimitMethod->count(); ++limit) {
                    e.IncLimitMethod->setCurrentIndex(limit);
                    e.HasMaxContrib->setChecked(!e.HasMaxContrib->isChecked());
                    check("method " + std::to_string(method) + ", increase " + std::to_string(inc) + ", limit " +
                          std::to_string(limit));
                }
            }
    EXPECT_TRUE(wrappedShown) << "the wrapped caption's row showed at some step";
}
