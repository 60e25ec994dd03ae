#include "calculators/paycheck/fed1040/PayFed1040Values.h"
#include "calculators/paycheck/fed1040/PayFedDialogs.h"

#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/framework/Editors.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Lines of 10 %, 12 %, 22 % ... as the 2026 single brackets run.
void AddLines(TTaxedPaycheckTiers& aTiers, int aCount, double aTaxedInLast)
{
    const double highs[] = {12400, 50400, 105700, 201775, 256225, 640600, 1000000};
    const double rates[] = {10, 12, 22, 24, 32, 35, 37};
    double low = 0;
    for (int i = 0; i < aCount; ++i) {
        const double width = highs[i] - low;
        const double taxed = i + 1 == aCount ? aTaxedInLast : width;
        aTiers.Add(Currency(highs[i]), rates[i], Currency(width), Currency(taxed), Currency(taxed * rates[i] / 100));
        low = highs[i];
    }
}

TEST(Fed1040BracketsTest, LongerListGivesTheBracketColumns)
{
    TTaxedPaycheckTiers cur, prop;
    AddLines(cur, 7, 100);
    AddLines(prop, 5, 1000);
    TdsFedBrackets ds;
    EXPECT_EQ(ds.RecordCount(), 0); // no lists
    ds.SetCurrBracket(&cur);
    EXPECT_EQ(ds.RecordCount(), 0); // one list is not enough
    ds.SetPropBracket(&prop);
    EXPECT_EQ(ds.RecordCount(), 7);
    EXPECT_EQ(ds.rowCount(), 7);
    struct TCase
    {
        int Row, Column;
        std::optional<double> Value;
    };
    const TCase cases[] = {
        {0, 0, 10},         {6, 0, 37},          {6, 1, 1000000},       {6, 2, 1000000 - 640600},
        {6, 3, 100},        {6, 4, 37},          {5, 5, std::nullopt},  {5, 6, std::nullopt},
        {4, 5, 1000},       {4, 6, 320},         {1, 2, 38000},         {7, 0, std::nullopt},
        {0, 7, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ds.Value(c.Row, c.Column), c.Value) << c.Row << "," << c.Column;
    // Proposed longer: it gives the bracket columns.
    ds.SetCurrBracket(&prop);
    ds.SetPropBracket(&cur);
    EXPECT_EQ(ds.Value(6, 0), 37);
    EXPECT_EQ(ds.Value(6, 3), std::nullopt);
    EXPECT_EQ(ds.data(ds.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("12.00%"));
}

TEST(Fed1040BracketsTest, TopBracketAnalysis)
{
    // Money shows in the regional format (no symbol in the tests' locale).
    // 10,000 at 10 %, then 5,000 of a 50,000-wide 12 % bracket.
    TTaxedPaycheckTiers tiers;
    tiers.Add(Currency(10000), 10, Currency(10000), Currency(10000), Currency(1000));
    tiers.Add(Currency(60000), 12, Currency(50000), Currency(5000), Currency(600));
    tiers.Add(Currency(100000), 22, Currency(40000), Currency(0), Currency(0));
    const T1040TopBracketTexts own = Fed1040TopBracket(tiers, nullptr);
    const QStringList expected = {QStringLiteral("12%"),     QStringLiteral("5,000"), QStringLiteral("33.3%"),
                                  QStringLiteral("600"),    QStringLiteral("37.5%"),  QStringLiteral("45,000"),
                                  QStringLiteral("N/A")};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(own.Values[i], expected[i]) << i;

    // Against a current estimate of 2,000 in taxes: 1,600 is 20 % less.
    TTaxedPaycheckTiers current;
    current.Add(Currency(20000), 10, Currency(20000), Currency(20000), Currency(2000));
    EXPECT_EQ(Fed1040TopBracket(tiers, &current).Values[6], QStringLiteral("-20%"));
    // No tax at all: every value reads N/A, and so does the change against it.
    TTaxedPaycheckTiers none;
    for (const QString& v : Fed1040TopBracket(none, nullptr).Values)
        EXPECT_EQ(v, QStringLiteral("N/A"));
    EXPECT_EQ(Fed1040TopBracket(tiers, &none).Values[6], QStringLiteral("N/A"));
}

TEST(Fed1040BracketsTest, PercentTexts)
{
    const std::pair<double, const char*> cases[] = {
        {12, "12%"}, {12.5, "12.5%"}, {33.333, "33.3%"}, {0.04, "0%"}, {99.96, "100%"}, {-2.25, "-2.3%"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Fed1040PercentText(value), QString::fromLatin1(text)) << value;
}

// ---------------------------------------------------------------- dialogs

class Fed1040DialogsTest : public ::testing::Test
{
protected:
    static void Type(TZARQNumberEdit& aEdit, const QString& aText)
    {
        aEdit.setFocus();
        aEdit.setText(aText);
        emit aEdit.editingFinished();
    }
};

TEST_F(Fed1040DialogsTest, RangesOfTheThreeDialogs)
{
    SetValidationMessageHandler([](QWidget*, const QString&) {});
    TfrmPayFedAddIncome add;
    TfrmPayFedAdjIncome adj;
    TfrmPayFedSchA schA;
    HookEditorValidation(&add);
    HookEditorValidation(&adj);
    HookEditorValidation(&schA);
    add.show();
    adj.show();
    schA.show();
    // 12,000,000 is above what an adjustment takes; additional income has no range.
    Type(*adj.Editor(TfrmPayFedAdjIncome::IRA), QStringLiteral("12000000"));
    EXPECT_LE(adj.Amount(TfrmPayFedAdjIncome::IRA), Currency(9999999.99));
    Type(*add.Editor(TfrmPayFedAddIncome::Interest), QStringLiteral("12000000"));
    EXPECT_EQ(add.Amount(TfrmPayFedAddIncome::Interest), Currency(12000000));
    // A loss lowers the total.
    Type(*add.Editor(TfrmPayFedAddIncome::CapitalGain), QStringLiteral("-2000"));
    EXPECT_EQ(add.Total(), Currency(11998000));
    EXPECT_EQ(add.lblTotal->text(), QStringLiteral("11,998,000"));
    // Past the money limit an amount is set back to it.
    Type(*add.Editor(TfrmPayFedAddIncome::Other), QStringLiteral("100000000000"));
    EXPECT_EQ(add.Amount(TfrmPayFedAddIncome::Other), Currency(99999999900.0));
    EXPECT_EQ(schA.AmountCount(), TfrmPayFedSchA::AmountsCount);
    EXPECT_EQ(adj.AmountCount(), TfrmPayFedAdjIncome::AmountsCount);
    EXPECT_EQ(add.AmountCount(), TfrmPayFedAddIncome::AmountsCount);
    SetValidationMessageHandler({});
}

TEST_F(Fed1040DialogsTest, ClosingSavesOnlyAfterAChange)
{
    TfrmPayFedSchA dlg;
    int saves = 0;
    dlg.OnSaveData = [&](QObject* aSender) {
        EXPECT_EQ(aSender, &dlg);
        ++saves;
    };
    dlg.SetAmount(TfrmPayFedSchA::MortgageInterest, Currency(9000));
    dlg.show();
    dlg.close();
    EXPECT_EQ(saves, 0);
    dlg.show();
    Type(*dlg.Editor(TfrmPayFedSchA::Charity), QStringLiteral("2500"));
    EXPECT_EQ(dlg.lblTotal->text(), QStringLiteral("11,500"));
    dlg.close();
    EXPECT_EQ(saves, 1);
    // Escape closes it from an editor, and OK after a queued turn.
    dlg.show();
    Type(*dlg.Editor(TfrmPayFedSchA::Points), QStringLiteral("100"));
    QTest::keyClick(dlg.Editor(TfrmPayFedSchA::Points), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(saves, 2);
    dlg.show();
    dlg.btnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(saves, 2);
}

TEST(Fed1040IncomeLogTest, HeightsFollowTheEntries)
{
    // Header 20, rows of 18: at least 10 rows, at most 15, 30 pixels without rows.
    const std::pair<int, int> cases[] = {{0, 52}, {3, 202}, {10, 202}, {12, 238}, {40, 292}};
    for (const auto& [entries, height] : cases)
        EXPECT_EQ(TfrmFedIncomeLog::GridHeight(20, 24, false, 18, entries), height) << entries;
    EXPECT_EQ(TfrmFedIncomeLog::GridHeight(20, 24, true, 18, 3), 226);

    TPayIncomeEvents three, ten;
    for (int i = 0; i < 10; ++i) {
        if (i < 3)
            three.Add(QStringLiteral("Check #%1").arg(i + 1), Currency(1000));
        ten.Add(QStringLiteral("Check #%1").arg(i + 1), Currency(1000));
    }
    TfrmFedIncomeLog a(nullptr, three, QStringLiteral("Current Client Income Log"));
    TfrmFedIncomeLog b(nullptr, ten, QStringLiteral("Current Client Income Log"));
    EXPECT_EQ(a.grdLog->height(), b.grdLog->height());
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Current Client Income Log"));
    EXPECT_EQ(a.grdLog->topLevelItemCount(), 3);
    EXPECT_EQ(a.lblFooter->text(), QStringLiteral("$3,000.00"));
}

} // namespace
