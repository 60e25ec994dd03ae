#include "PayCalculatorFixture.h"

#include "model/tax/tables/TaxTables.h"

#include <QComboBox>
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
