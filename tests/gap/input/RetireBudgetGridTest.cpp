#include "../../TestPrinters.h"

#include "gap/input/RetireBudgetGrid.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include <gtest/gtest.h>

namespace {

TDateTime BD(int aY, int aM, int aD) { return DateTime::EncodeDate(aY, aM, aD); }

QString V1(const QList<std::pair<int, double>>& aItems, const QStringList& aOptions = {})
{
    QString t = QStringLiteral("[RetireBudget]\r\nCount=%1\r\n").arg(aItems.size());
    for (int i = 0; i < aItems.size(); ++i) {
        t += QStringLiteral("[RetireBudget_%1]\r\nID=%2\r\nValue=%3\r\n").arg(i).arg(aItems[i].first).arg(aItems[i].second);
        if (i < aOptions.size() && !aOptions[i].isEmpty())
            t += QStringLiteral("Options=%1\r\n").arg(EncodeBudgetText(aOptions[i]));
    }
    return t;
}

class RetireBudgetGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.OwnerDOB = [](TRetireBudgetOwner aOwner) { return aOwner == rboSpouse ? BD(1970, 1, 1) : BD(1960, 1, 1); };
        Grid.PreRetireCOLA = [] { return 3.0; };
        Grid.RetireCOLA = [] { return 2.0; };
        Grid.ShowMessage = [this](const QString& aTitle, const QString& aText) { Messages << aTitle + aText; };
    }
    double Amount(int aID, TRetireBudgetPriority aPriority)
    {
        const int r = Grid.RowOfID(aID);
        EXPECT_GE(r, 0) << aID;
        return r < 0 ? -1 : Grid.Row(r).Amounts[aPriority].value_or(-1);
    }
    TRetireBudgetGrid Grid;
    QStringList Messages;
};

} // namespace

TEST_F(RetireBudgetGridTest, HoldsTheFortyNineItemsInGridOrder)
{
    ASSERT_EQ(Grid.Count(), 49);
    EXPECT_EQ(Grid.Row(0).ID, 1);
    EXPECT_EQ(Grid.Row(0).Text, QStringLiteral("Mortgage/Rent"));
    EXPECT_EQ(Grid.Row(Grid.RowOfID(41)).Text, QStringLiteral("Clothing"));
    EXPECT_EQ(Grid.Row(Grid.RowOfID(85)).Text, QStringLiteral("Repairs/Maintenance"));
    EXPECT_EQ(Grid.Row(48).ID, 123);
    for (int r = 0; r < Grid.Count(); ++r)
        EXPECT_NE(Grid.Row(r).Category, rbcFamilyCare);
}

TEST_F(RetireBudgetGridTest, EncodingSurvivesBlanksPercentPlusAndLineBreaksAndMalformedEscapes)
{
    const QString note = QStringLiteral("Pay 5% + tip\r\non the 1st, \"always\"");
    const QString encoded = EncodeBudgetText(note);
    EXPECT_FALSE(encoded.contains(QLatin1Char(' ')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')));
    EXPECT_EQ(DecodeBudgetText(encoded), note);
    // A damaged escape is kept as it stands.
    EXPECT_EQ(DecodeBudgetText(QStringLiteral("50%+off%4")), QStringLiteral("50% off%4"));
    EXPECT_EQ(DecodeBudgetText(QStringLiteral("%zz%")), QStringLiteral("%zz%"));
}

TEST_F(RetireBudgetGridTest, Version2RoundTripKeepsAmountsTextsNotesAndOptions)
{
    Grid.RenameAllBudgetItems = false;
    TRetireBudgetRow& other = Grid.Row(Grid.RowOfID(7));
    other.Text = QStringLiteral("Pool service");
    other.Amounts[rbpEssential] = 120;
    other.Amounts[rbpImportant] = 30;
    TRetireBudgetItem item;
    Grid.ReadBudgetOptions(item, {});
    item.Notes = QStringList{QStringLiteral("weekly + chemicals 10%"), QStringLiteral("second line")};
    item.Owner = rboSpouse;
    item.Freq.Freq = rbifQuarterly;
    item.Freq.QrtrlySched = rbqsFebMayAugNov;
    other.Options = Grid.WriteBudgetOptions(true, rbsemAge, item);
    Grid.Row(Grid.RowOfID(1)).Amounts[rbpDiscretionary] = 1500;
    Grid.Row(Grid.RowOfID(2)).Amounts[rbpEssential] = 0; // zero is not saved
    const QString text = Grid.SaveBudget();

    TMemIniFile ini;
    ini.SetStrings(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("RetireBudget"), QStringLiteral("Version"), 0), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("RetireBudget"), QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("RetireBudget_0"), QStringLiteral("ID"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("RetireBudget_1"), QStringLiteral("ID"), 0), 7);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("RetireBudget_0"), QStringLiteral("Descrip")));

    TRetireBudgetGrid again;
    again.OwnerDOB = Grid.OwnerDOB;
    again.LoadBudget(text);
    const TRetireBudgetRow& back = again.Row(again.RowOfID(7));
    EXPECT_EQ(back.Text, QStringLiteral("Pool service"));
    EXPECT_EQ(back.Amounts[rbpEssential], 120.0);
    EXPECT_EQ(back.Amounts[rbpImportant], 30.0);
    EXPECT_EQ(again.Row(again.RowOfID(1)).Amounts[rbpDiscretionary], 1500.0);
    EXPECT_FALSE(again.Row(again.RowOfID(2)).Amounts[rbpEssential].has_value());
    TRetireBudgetItem read;
    again.ReadBudgetOptions(read, back.Options);
    EXPECT_EQ(read.Notes, item.Notes);
    EXPECT_EQ(read.Owner, rboSpouse);
    EXPECT_EQ(read.Freq.Freq, rbifQuarterly);
    EXPECT_EQ(read.Freq.QrtrlySched, rbqsFebMayAugNov);
}

TEST_F(RetireBudgetGridTest, OnlyRenameableItemsKeepTheirOwnTexts)
{
    // Item 1 is not renameable: a stored text for it is ignored unless every item may be renamed.
    const QString text = QStringLiteral("[RetireBudget]\r\nVersion=2\r\nCount=2\r\n"
                                        "[RetireBudget_0]\r\nID=1\r\nDescrip=House\r\nEssentialValue=900\r\n"
                                        "[RetireBudget_1]\r\nID=25\r\nDescrip=Other\r\nEssentialValue=10\r\n");
    Grid.LoadBudget(text);
    EXPECT_EQ(Grid.Row(Grid.RowOfID(1)).Text, QStringLiteral("Mortgage/Rent"));
    EXPECT_FALSE(Grid.flags(Grid.index(Grid.RowOfID(1), TRetireBudgetGrid::bcItem)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Grid.flags(Grid.index(Grid.RowOfID(25), TRetireBudgetGrid::bcItem)) & Qt::ItemIsEditable);
    EXPECT_FALSE(Grid.SaveBudget().contains(QStringLiteral("Descrip="))) << "the standard text \"Other\" is not written";
    Grid.RenameAllBudgetItems = true;
    Grid.InitBudgetGrid();
    Grid.LoadBudget(text);
    EXPECT_EQ(Grid.Row(Grid.RowOfID(1)).Text, QStringLiteral("House"));
}

TEST_F(RetireBudgetGridTest, Version1ItemsLandInTheirNewRowsAndColumns)
{
    struct TCase
    {
        const char* Name;
        QList<std::pair<int, double>> Items;
        QStringList Options;
        int ID;
        double Essential, Discretionary;
        bool Message;
    };
    const QString owner = QStringLiteral("[RetireBudget]\r\nPeriodOwner=1\r\n");
    const QString annual = QStringLiteral("[RetireBudget]\r\nExpenseFreq=4\r\n");
    const TCase cases[] = {
        {"141 moves to Discretionary of 41", {{141, 300}}, {}, 41, -1, 300, false},
        {"41 and 141 with other options", {{41, 100}, {141, 50}}, {owner, annual}, 41, 100, 50, true},
        {"41 and 141 with equal options", {{41, 100}, {141, 50}}, {owner, owner}, 41, 100, 50, false},
        {"141 before 41 keeps both amounts", {{141, 50}, {41, 100}}, {}, 41, 100, 50, false},
        {"6 moves to 7 Essential", {{6, 80}}, {annual}, 7, 80, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        Grid.InitBudgetGrid();
        Grid.LoadBudget(V1(c.Items, c.Options));
        EXPECT_EQ(Amount(c.ID, rbpEssential), c.Essential);
        EXPECT_EQ(Amount(c.ID, rbpDiscretionary), c.Discretionary);
        EXPECT_EQ(Messages.size(), c.Message ? 1 : 0);
    }
    // The message of the merged item names it; the row keeps the first item's options.
    Grid.InitBudgetGrid();
    Messages.clear();
    Grid.LoadBudget(V1({{41, 100}, {141, 50}}, {owner, annual}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Budget Data Modified The structure for the Retirement Budget has changed "
                                          "since this client's budget data was last saved. The following discretionary "
                                          "budget item may have different configurations:\r - Clothing"));
    TRetireBudgetItem kept;
    Grid.ReadBudgetOptions(kept, Grid.Row(Grid.RowOfID(41)).Options);
    EXPECT_EQ(kept.Owner, rboClient);
    EXPECT_EQ(kept.Freq.Freq, rbifMonthly);
    // Item 6's own options reach row 7.
    Grid.InitBudgetGrid();
    Grid.LoadBudget(V1({{6, 80}}, {annual}));
    Grid.ReadBudgetOptions(kept, Grid.Row(Grid.RowOfID(7)).Options);
    EXPECT_EQ(kept.Freq.Freq, rbifAnnually);
}

TEST_F(RetireBudgetGridTest, OptionsOutOfRangeTakeTheirFirstValueAndDefaultsFollowThePage)
{
    TRetireBudgetItem item;
    Grid.ReadBudgetOptions(item, QStringLiteral("[RetireBudget]\r\nPeriodOwner=3\r\nPeriodOccurs=2\r\nExpenseFreq=7\r\n"
                                                "ExpenseScheduleAnnual=13\r\n"));
    EXPECT_EQ(item.Owner, rboBoth);
    EXPECT_EQ(item.Occurs, rboAlive);
    EXPECT_EQ(item.Freq.Freq, rbifMonthly);
    EXPECT_EQ(item.Freq.AnnualSched, rbasAtRetirement);
    EXPECT_DOUBLE_EQ(item.COLA.PreRetire(), 3.0);
    EXPECT_DOUBLE_EQ(item.COLA.Retire(), 2.0);
    EXPECT_DOUBLE_EQ(item.Freq.OneTimeAge, 75);
    EXPECT_DOUBLE_EQ(item.Duration.StartAge, 70);
    EXPECT_DOUBLE_EQ(item.Duration.EndAge, 95);
    for (int m = 0; m < 12; ++m)
        EXPECT_TRUE(item.Freq.GetCustomSched(TMonth(m)));
    // A default item writes no compact options at all.
    EXPECT_TRUE(Grid.WriteBudgetOptions(false, rbsemAge, item).isEmpty());
}

TEST_F(RetireBudgetGridTest, AgesAndDatesConvertWithTheOwnersBirthDate)
{
    // The spouse, born 1 January 1970, is 75 on 1 January 2045; the client on 1 January 2035.
    EXPECT_EQ(Grid.OwnerDateAtAge(rboSpouse, 75), BD(2045, 1, 1));
    EXPECT_EQ(Grid.OwnerDateAtAge(rboClient, 75), BD(2035, 1, 1));
    EXPECT_DOUBLE_EQ(Grid.OwnerAgeAtDate(rboSpouse, BD(2040, 7, 1)), 70.5);
    // Options stored by dates are read by dates and show recomputed ages, while the page uses ages.
    Grid.StartEndMethod = rbsemAge;
    TRetireBudgetItem item;
    Grid.ReadBudgetOptions(item, QStringLiteral("[RetireBudget]\r\nPeriodTimeMethod=1\r\nPeriodOwner=2\r\n"
                                                "PeriodHasCustomStart=1\r\nPeriodCustomStartDate=%1\r\n")
                                     .arg(int(BD(2042, 1, 1))));
    EXPECT_TRUE(item.Duration.CustomStart);
    EXPECT_EQ(item.Duration.StartDate, BD(2042, 1, 1));
    EXPECT_DOUBLE_EQ(item.Duration.StartAge, 72);
}

TEST_F(RetireBudgetGridTest, TheAnalysisGetsTheShownPrioritiesAndZerosAreCleared)
{
    Grid.Row(Grid.RowOfID(1)).Amounts = {1500.0, 200.0, 100.0};
    Grid.Row(Grid.RowOfID(21)).Amounts[rbpEssential] = 0.0;
    Grid.ShowImportant = false;
    TRetireIncomeBudgetModel need(nullptr, nullptr);
    Grid.AssignBudgetModel(need);
    ASSERT_EQ(need.Items().Count(), 2);
    EXPECT_EQ(need.Items()[0].Priority, rbpEssential);
    EXPECT_EQ(need.Items()[0].Value(), Currency(1500));
    EXPECT_EQ(need.Items()[0].Description, QStringLiteral("Mortgage/Rent"));
    EXPECT_EQ(need.Items()[1].Priority, rbpDiscretionary);
    EXPECT_EQ(need.Items()[1].Value(), Currency(100));
    EXPECT_FALSE(Grid.Row(Grid.RowOfID(21)).Amounts[rbpEssential].has_value()) << "an amount of 0 becomes empty";
    // The hidden Important amount stays in the grid and in the saved text.
    EXPECT_EQ(Grid.Row(Grid.RowOfID(1)).Amounts[rbpImportant], 200.0);
    EXPECT_TRUE(Grid.SaveBudget().contains(QStringLiteral("ImportantValue=200")));
}
