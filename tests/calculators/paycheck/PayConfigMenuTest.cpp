#include "PayCalculatorFixture.h"

#include "calculators/paycheck/window/PayConfigMenu.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/tables/TaxTables.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace {

QAction* PayMenuItem(const QMenu& aMenu, const QString& aText)
{
    for (QAction* a : aMenu.actions())
        if (a->text() == aText)
            return a;
    return nullptr;
}

class PayConfigMenuTest : public PayCalculatorTest
{
protected:
    void SetUp() override
    {
        PayCalculatorTest::SetUp();
        SavedBand = Pay->BandEditors;
        SavedFICA = Pay->FICAMedicareMethod;
        SavedFedYear = TaxTables().FederalTable().Years().ActiveYearIdx();
    }
    void TearDown() override
    {
        Pay->BandEditors = SavedBand;
        Pay->FICAMedicareMethod = SavedFICA;
        TaxTables().FederalTable().Years().SetActiveYearIdx(SavedFedYear);
        PayCalculatorTest::TearDown();
    }
    bool SavedBand = false;
    TFICAMedicareMethod SavedFICA = fmvShowSeparately;
    int SavedFedYear = -1;
};

TEST_F(PayConfigMenuTest, WithoutAnEmployerNeitherTheButtonNorTheShortcutOpensTheMenu)
{
    StoreClient(2800, false);
    TfrmPayCalc& w = Open();
    EXPECT_FALSE(w.btnConfig->isEnabled());
    EXPECT_FALSE(w.PrepareConfigMenu());
    w.atConfig->trigger();
    EXPECT_FALSE(w.mnuConfig->isVisible());
    EXPECT_TRUE(w.mnuConfig->actions().isEmpty());
}

TEST_F(PayConfigMenuTest, BandEditorsStartsAsStoredAndStoresItsTick)
{
    StoreClient(2800);
    for (bool stored : {true, false}) {
        Pay->BandEditors = stored;
        TfrmPayCalc& w = Open();
        ASSERT_TRUE(w.PrepareConfigMenu());
        QAction* band = PayMenuItem(*w.mnuConfig, "Band Editors");
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->isChecked(), stored);
        band->trigger();
        EXPECT_EQ(Pay->BandEditors, !stored);
    }
}

TEST_F(PayConfigMenuTest, ThePayPeriodOverrideRecalculatesThePaychecks)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.PrepareConfigMenu());
    QAction* overrideItem = PayMenuItem(*w.mnuConfig, "Override Employer's Paychecks per &Year");
    ASSERT_NE(overrideItem, nullptr);
    auto* spin = w.mnuConfig->findChild<TZARQNumberEdit*>("dxbeiNumPayPerYear");
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(spin->Value(), std::optional<double>(26));

    overrideItem->trigger();
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_TRUE(w.ActivePaycheck().OverrideERPayPerYear());
    EXPECT_TRUE(w.DataChanged());
    spin->setText(QStringLiteral("12"));
    spin->Validate();
    EXPECT_EQ(w.ActivePaycheck().ActualPayPerYear(), 12);
    // The proposals follow the current paycheck.
    EXPECT_EQ(w.PayCalcs().Paycheck(csClient, pitProposed1).ActualPayPerYear(), 12);
}

TEST_F(PayConfigMenuTest, TheFederalYearListShowsTheTablesYearsWithTheActiveOneTicked)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.PrepareConfigMenu());
    auto* years = w.mnuConfig->findChild<QMenu*>("dxbsiFederalYear");
    ASSERT_NE(years, nullptr);
    TTaxYears& table = TaxTables().FederalTable().Years();
    ASSERT_EQ(years->actions().size(), table.Count());
    EXPECT_EQ(years->isEnabled(), table.Count() > 1);
    for (int i = 0; i < table.Count(); ++i)
        EXPECT_EQ(years->actions()[i]->isChecked(), i == table.ActiveYearIdx()) << i;
    if (table.Count() < 2)
        GTEST_SKIP() << "one federal year only";
    const int other = table.ActiveYearIdx() == 0 ? 1 : 0;
    years->actions()[other]->trigger();
    EXPECT_EQ(table.ActiveYearIdx(), other);
    EXPECT_TRUE(w.DataChanged());
}

} // namespace

namespace {

QMenu* PaySubMenu(const QMenu& aMenu, const QString& aName)
{
    return aMenu.findChild<QMenu*>(aName);
}

TEST_F(PayConfigMenuTest, TheStateListFallsBackToCaliforniaAndIsSortedWithAccelerators)
{
    QList<QPair<QString, int>> items;
    const int unknown = TPayConfigMenu::FillStateTableList(items, 999999);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[unknown].first, QStringLiteral("&California"));
    for (int i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1].first.compare(items[i].first, Qt::CaseInsensitive), 0);
    EXPECT_EQ(items[TPayConfigMenu::FillStateTableList(items, 78)].second, 78);
}

TEST_F(PayConfigMenuTest, TheEmployersStateChangesTheEmployerFileTheCustomStateOnlyThisPaycheck)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.PrepareConfigMenu());
    QMenu* employerStates = PaySubMenu(*w.mnuConfig, QStringLiteral("dxblstEmployerStates"));
    QMenu* customStates = PaySubMenu(*w.mnuConfig, QStringLiteral("dxbliCustomWithholdingTable"));
    ASSERT_TRUE(employerStates && customStates);
    const auto pick = [](QMenu& aMenu, const QString& aText) {
        for (QAction* a : aMenu.actions())
            if (a->text() == aText) {
                a->trigger();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(pick(*customStates, QStringLiteral("&California")));
    EXPECT_EQ(w.ActivePaycheck().StateMethod(), smUseCustomState);
    EXPECT_EQ(w.ActivePaycheck().UsedStateTaxTableID(), 78);
    TEmployer stored;
    Employers->LoadEmployer(EmployerID, stored);
    EXPECT_NE(stored.StateTaxTableID(), 78);
    EXPECT_TRUE(w.DataChanged());

    ASSERT_TRUE(w.PrepareConfigMenu());
    employerStates = PaySubMenu(*w.mnuConfig, QStringLiteral("dxblstEmployerStates"));
    ASSERT_TRUE(pick(*employerStates, QStringLiteral("&California")));
    EXPECT_EQ(w.ActivePaycheck().StateMethod(), smERState);
    Employers->LoadEmployer(EmployerID, stored);
    EXPECT_EQ(stored.StateTaxTableID(), 78);
}

TEST_F(PayConfigMenuTest, FundTypesAndVisiblePromptsChangeTheEmployerRecord)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.PrepareConfigMenu());
    QMenu* primary = PaySubMenu(*w.mnuConfig, QStringLiteral("dxbrsubTSA1Type"));
    ASSERT_NE(primary, nullptr);
    QAction* b403 = PayMenuItem(*primary, QStringLiteral("403(b)"));
    ASSERT_NE(b403, nullptr);
    b403->trigger();
    TEmployer stored;
    Employers->LoadEmployer(EmployerID, stored);
    EXPECT_EQ(stored.TSA().FundName(), QStringLiteral("403(b)"));
    EXPECT_EQ(w.CalcsFrame().Row(TframePayCalcs::rTSA1).Caption->text(), QStringLiteral("403(b)  Contribution"));

    ASSERT_TRUE(w.PrepareConfigMenu());
    QMenu* prompts = PaySubMenu(*w.mnuConfig, QStringLiteral("dxblbVisibleERPrompts"));
    ASSERT_NE(prompts, nullptr);
    QAction* qualified = nullptr;
    QAction* qualifiedRoth = nullptr;
    QAction* sec125 = PayMenuItem(*prompts, QStringLiteral("Section &125"));
    for (QAction* a : prompts->actions()) {
        if (a->data().toInt() == 4)
            qualified = a;
        if (a->data().toInt() == 11)
            qualifiedRoth = a;
    }
    ASSERT_TRUE(qualified && qualifiedRoth && sec125);
    ASSERT_TRUE(sec125->isChecked());
    sec125->trigger();
    Employers->LoadEmployer(EmployerID, stored);
    EXPECT_TRUE(stored.HiddenFields().HideSec125());
    EXPECT_TRUE(w.CalcsFrame().Row(TframePayCalcs::rSec125).Caption->isHidden());
    ASSERT_TRUE(qualified->isEnabled());
    if (!qualified->isChecked())
        qualified->trigger();
    EXPECT_TRUE(qualifiedRoth->isEnabled());
    qualified->trigger();
    EXPECT_FALSE(qualifiedRoth->isEnabled());
    Employers->LoadEmployer(EmployerID, stored);
    EXPECT_TRUE(stored.HiddenFields().Hide457());
}

} // namespace
