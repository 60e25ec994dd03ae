// The income-related Part B premium of a year is set by the modified adjusted
// gross income of the tax return two years before (CMS; reference
// medicare/README: "MAGI from the tax return two years earlier"). 2026 single
// tiers (PE-IRMAA, CMS fact sheet 2026): up to 109,000 202.90; 137,000-171,000
// 405.80; joint 218,000-274,000 284.10.

#include "NeedsFixtures.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/needs/RetireCustomExpenses.h"

#include <QLocale>

namespace {

class MedicareIncomeYearTest : public NeedsTest
{
protected:
    MedicareIncomeYearTest() : FExpenses(&FMgr)
    {
        FMgr.MakeSingle();
        FMgr.Client.FDOB = D(1960, 5, 10);
        FMgr.Client.FRetireDate = D(2026, 1, 31);
        FMgr.Client.FLifeExpectDate = D(2040, 5, 31);
        // Working through 2025 at 150,000; retired from 2026 on 40,000.
        for (int year = 2023; year <= 2025; ++year)
            FMgr.Incomes[year] = Money(150000);
        for (int year = 2026; year <= 2040; ++year)
            FMgr.Incomes[year] = Money(40000);
    }

    TRetireCustomExpense& Medicare()
    {
        TRetireCustomExpense& e = FExpenses.Add(rceMedicare, 5);
        e.SetName(QStringLiteral("Medicare"));
        e.Medicare()->SetPartBIncome(MedicarePartBFromIncome);
        return e;
    }

    TRetireCustomExpenses FExpenses;
};

} // namespace

TEST_F(MedicareIncomeYearTest, TheCurrentPremiumIsPricedOnTheReturnOfTwoYearsBefore)
{
    TRetireCustomExpense& e = Medicare();
    // 2026 is priced on 2024's 150,000 (third tier), 2028 on 2026's 40,000.
    EXPECT_EQ(e.ExpenseForDate(D(2026, 6, 30)), Money(405.80));
    EXPECT_EQ(e.Medicare()->Monthly().ByDate(D(2026, 6, 30))->PartBIncome(), Money(150000));
    EXPECT_EQ(e.ExpenseForDate(D(2028, 6, 30)), Money(202.90));
    // The premium the description quotes for 2026 is the one the schedule charges.
    EXPECT_EQ(e.Medicare()->PartBCurrentPremium(), Money(405.80));
    const TFormatLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(e.Description(false, false).contains(QStringLiteral("Premium is $406;")))
        << e.Description(false, false).toStdString();
}

TEST_F(MedicareIncomeYearTest, ACoupleIsPricedOnItsJointReturnByTheJointTiers)
{
    // 250,000 on the couple's 2024 return: the second joint tier, where one
    // filing alone would pay the fifth (649.20).
    FMgr.MakeCouple();
    FMgr.Incomes[2024] = Money(250000);
    TRetireCustomExpense& e = Medicare();
    EXPECT_EQ(e.Medicare()->PartBCurrentPremium(), Money(284.10));
    const TFormatLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString text = e.Description(false, false);
    EXPECT_EQ(text.count(QStringLiteral("Premium is $284;")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Medicare premiums shown are for 2026"))) << text.toStdString();
}
