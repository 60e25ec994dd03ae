#include "NeedsFixtures.h"

#include "foundation/routines/DateRoutines.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include <QLocale>

namespace {

class BudgetModelTest : public NeedsTest
{
protected:
    BudgetModelTest() : FModel(&FMgr, {})
    {
        FMgr.MakeSingle();
        FMgr.Client.FRetireDate = D(2028, 6, 30);
    }

    TRetireBudgetItem& Item(double aValue, TRetireBudgetPriority aPriority = rbpEssential)
    {
        return FModel.Items().Add(aPriority, rbcMeals, Money(aValue), QStringLiteral("Food"), rbdGroceries);
    }
    Currency Budget(TDateTime aDate) { return At(aDate).BudgetedNeed(); }

    TRetireIncomeBudgetModel FModel;
};

TEST_F(BudgetModelTest, MonthlyItemGrowsToRetirementThenEachJanuary)
{
    Item(500);
    FModel.SetPreRetireCOLA(3);
    FModel.SetRetireCOLA(2);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(Budget(D(2028, 6, 30)), Money(0));
    EXPECT_EQ(Budget(D(2028, 7, 31)), Money(530.45)); // 500 x 1.03^2
    EXPECT_EQ(Budget(D(2028, 12, 31)), Money(530.45));
    EXPECT_EQ(Budget(D(2029, 1, 31)), Money(541.06));
    EXPECT_EQ(Budget(D(2030, 1, 31)), Money(551.88));
    const TRetireBudgetIncomeNeed& entry = At(D(2028, 7, 31)).BudgetItems()[0];
    EXPECT_EQ(entry.ID(), 21);
    EXPECT_EQ(entry.Value(rbpEssential), Money(530.45));
}

TEST_F(BudgetModelTest, CustomStartIsGrownAtTheRetirementRateBeforeItStarts)
{
    TRetireBudgetItem& item = Item(1000);
    item.Duration.CustomStart = true;
    item.Duration.StartDate = D(2031, 3, 10);
    FModel.SetPreRetireCOLA(3);
    FModel.SetRetireCOLA(2);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(Budget(D(2031, 2, 28)), Money(0));
    // 1000 x 1.02^3 = 1061.21, then x 1.03^2 = 1125.84; no further raise in 2031.
    EXPECT_EQ(Budget(D(2031, 3, 31)), Money(1125.84));
    EXPECT_EQ(Budget(D(2031, 12, 31)), Money(1125.84));
    EXPECT_EQ(Budget(D(2032, 1, 31)), Money(1148.36));
}

TEST_F(BudgetModelTest, CustomEndOnAMonthEndOrInsideAMonth)
{
    TRetireBudgetItem& full = Item(100);
    full.Duration.CustomEnd = true;
    full.Duration.EndDate = D(2040, 6, 30);
    TRetireBudgetItem& partial = Item(10, rbpDiscretionary);
    partial.Duration.CustomEnd = true;
    partial.Duration.EndDate = D(2040, 6, 15);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(At(D(2040, 5, 31)).BudgetItems().GetPriorityValue(rbpDiscretionary), Money(10));
    EXPECT_EQ(At(D(2040, 6, 30)).BudgetItems().GetPriorityValue(rbpDiscretionary), Money(0));
    EXPECT_EQ(At(D(2040, 6, 30)).BudgetItems().GetPriorityValue(rbpEssential), Money(100));
    EXPECT_EQ(Budget(D(2040, 7, 31)), Money(0));
}

TEST_F(BudgetModelTest, CoupleReductionAtFirstDeathAndPersonsRetirement)
{
    FMgr.MakeCouple();
    FMgr.Spouse.FRetireDate = D(2030, 1, 31);
    FMgr.Client.FRetireDate = D(2031, 3, 31);
    FModel.SetHasSpouse(true);
    TRetireBudgetItem& shared = Item(800);
    shared.ReductionOnFirstDeath = 50;
    TRetireBudgetItem& golf = FModel.Items().Add(rbpDiscretionary, rbcLeisure, Money(120), QStringLiteral("Golf"), rbdHobbies);
    golf.Owner = rboClient;
    golf.Occurs = rboRetired;
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(FTable.Items(0).Date(), D(2030, 1, 31));
    EXPECT_EQ(At(D(2031, 3, 31)).BudgetItems().GetCategoryValue(rbpDiscretionary, rbcLeisure), Money(0));
    EXPECT_EQ(At(D(2031, 4, 30)).BudgetItems().GetCategoryValue(rbpDiscretionary, rbcLeisure), Money(120));
    EXPECT_EQ(At(D(2055, 5, 31)).BudgetItems().GetPriorityValue(rbpEssential), Money(800));
    EXPECT_EQ(At(D(2055, 6, 30)).BudgetItems().GetPriorityValue(rbpEssential), Money(400));
    // The client's own item ends with him.
    EXPECT_EQ(At(D(2055, 7, 31)).BudgetItems().GetCategoryValue(rbpDiscretionary, rbcLeisure), Money(0));

    // For a single client the owner settings have no effect: from the second period on.
    FMgr.MakeSingle();
    FMgr.Client.FRetireDate = D(2031, 3, 31);
    FModel.SetHasSpouse(false);
    TRetireIncomeNeeds single(rmtMonthly, nullptr, &FMgr);
    FModel.UpdateDataAndIncomes(single);
    EXPECT_EQ(single.ByDate(D(2031, 4, 30))->BudgetItems().GetCategoryValue(rbpDiscretionary, rbcLeisure), Money(120));
}

TEST_F(BudgetModelTest, SchedulesPayInTheirMonths)
{
    TRetireBudgetItem& annual = Item(1200);
    annual.Freq.Freq = rbifAnnually; // at retirement: the second period's month, July
    TRetireBudgetItem& quarterly = FModel.Items().Add(rbpImportant, rbcHousing, Money(300), QString(), rbdPropertyTax);
    quarterly.Freq.Freq = rbifQuarterly;
    quarterly.Freq.QrtrlySched = rbqsMarJuneSepDec;
    TRetireBudgetItem& once = FModel.Items().Add(rbpDiscretionary, rbcLeisure, Money(5000), QString(), rbdVacation);
    once.Freq.Freq = rbifOneTime;
    once.Freq.OneTimeDate = D(2033, 9, 12);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(At(D(2029, 7, 31)).BudgetItems().GetPriorityValue(rbpEssential), Money(1200));
    EXPECT_EQ(At(D(2029, 8, 31)).BudgetItems().GetPriorityValue(rbpEssential), Money(0));
    for (int m = 1; m <= 12; ++m) {
        const TDateTime d = LastDayOfMonth(D(2030, m, 1));
        EXPECT_EQ(At(d).BudgetItems().GetPriorityValue(rbpImportant), Money(m % 3 == 0 ? 300 : 0)) << m;
    }
    EXPECT_EQ(At(D(2033, 9, 30)).BudgetItems().GetPriorityValue(rbpDiscretionary), Money(5000));
    EXPECT_EQ(At(D(2033, 10, 31)).BudgetItems().GetPriorityValue(rbpDiscretionary), Money(0));
}

TEST_F(BudgetModelTest, CustomizedScheduleWithoutMonthsPaysNothing)
{
    TRetireBudgetItem& item = Item(75);
    item.Freq.Freq = rbifCustomized;
    EXPECT_EQ(item.Value(), Money(0));
    EXPECT_EQ(item.Freq.PayPerYear(), 0);
    FModel.UpdateDataAndIncomes(FTable);
    EXPECT_EQ(Budget(D(2030, 1, 31)), Money(0));
}

TEST_F(BudgetModelTest, CustomDetailsDescribeWhatDiffersFromTheAnalysis)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const TDateTime start = D(2028, 6, 30);
    const TDateTime end = D(2055, 6, 30);
    TRetireBudgetItem& item = Item(75);
    EXPECT_FALSE(item.GetCustomConfiged(false, 3, 2, start, end));
    EXPECT_EQ(item.GetCustomDetails(false, 3, 2, start, end), QString());

    item.Freq.Freq = rbifAnnually;
    EXPECT_TRUE(item.GetCustomConfiged(false, 3, 2, start, end));
    EXPECT_EQ(item.GetCustomDetails(false, 3, 2, start, end), QStringLiteral("Expense occurs July."));

    item.Freq.Freq = rbifCustomized;
    EXPECT_EQ(item.GetCustomDetails(false, 3, 2, start, end), QStringLiteral("No Expense Schedule."));
    item.Freq.SetCustomSched(moMarch, true);
    EXPECT_EQ(item.GetCustomDetails(false, 3, 2, start, end), QStringLiteral("Expense occurs Mar."));
    item.Freq.SetCustomSched(moJuly, true);
    item.Freq.SetCustomSched(moDecember, true);
    EXPECT_EQ(item.GetCustomDetails(false, 3, 2, start, end), QStringLiteral("Expense occurs Mar, July and Dec."));

    item.Freq.Freq = rbifMonthly;
    item.Owner = rboSpouse;
    item.Occurs = rboRetired;
    item.Duration.CustomStart = true;
    item.Duration.StartDate = D(2031, 1, 31);
    item.ReductionOnFirstDeath = 25;
    item.COLA.Custom = true;
    item.COLA.SetPreRetire(4);
    item.COLA.SetRetire(4);
    EXPECT_EQ(item.GetCustomDetails(true, 3, 2, start, end),
              QStringLiteral("Spouse retirement expense starts on January, 2031; Reduces at first death by 25%; COLA "
                             "rate for all years: 4%."));
    QLocale::setDefault(QLocale::c());
}

TEST(BudgetItems, FindItemsAndMappingChanges)
{
    TRetireBudgetItems items;
    items.Add(rbpDiscretionary, rbcMeals, Money(50), QString(), rbdDiningOut);
    items.Add(rbpEssential, rbcMeals, Money(20), QString(), rbdDiningOut);
    items.Add(rbpEssential, rbcLeisure, Money(30), QString(), rbdDiningOut);
    std::vector<TRetireBudgetItem*> found;
    EXPECT_FALSE(items.FindItems(rbcTaxes, rbdVacation, found));
    EXPECT_TRUE(found.empty());
    ASSERT_TRUE(items.FindItems(rbcMeals, rbdDiningOut, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Priority, rbpEssential);
    EXPECT_EQ(found[0]->ID(), 22);
    EXPECT_EQ(items[2].ID(), 111);

    TBudgetMappingChanges changes;
    EXPECT_EQ(changes.Add(5, 999, QStringLiteral("Anything")).NewDescrip, QStringLiteral("Item not founds"));
    EXPECT_EQ(changes.Add(5, 22, QString()).NewDescrip, QStringLiteral("Meals: Dining Out"));
    EXPECT_EQ(changes.Add(5, 22, QStringLiteral("Lunches")).NewDescrip, QStringLiteral("Meals: Lunches"));
}

} // namespace
