#include "NeedsFixtures.h"

#include "foundation/model/BadDataMsgs.h"
#include "foundation/types/MemIniFile.h"
#include "model/needs/SpecialExpenseItems.h"

#include <QLocale>

namespace {

QStringList IniLines(const TMemIniFile& aIF)
{
    QStringList lines;
    aIF.GetStrings(lines);
    return lines;
}

TEST(SpecialExpenseItems, NewItemsGetDefaultsAndDescendingNegativeIds)
{
    const Clock::TFixedClock clock(D(2026, 3, 1));
    TSpecialExpenseItems items;
    for (int expected : {-1, -2, -3})
        EXPECT_EQ(items.Add().ID(), expected);
    EXPECT_TRUE(items.HasUnsavedItems());
    const TSpecialExpenseItem& item = items[0];
    EXPECT_EQ(item.Freq, sefMonthly);
    EXPECT_EQ(item.StartDate, D(2026, 3, 1));
    EXPECT_EQ(item.EndDate, D(2036, 12, 31));
    EXPECT_DOUBLE_EQ(item.StartValue(), 75);
    EXPECT_DOUBLE_EQ(item.EndValue(), 10);
    items.Delete(1);
    EXPECT_EQ(items.Add().ID(), -2);
}

TEST(SpecialExpenseItems, NewNamesSkipTakenOnesIgnoringCase)
{
    TSpecialExpenseItems items;
    items.Add().Name = QStringLiteral("Car");
    items.Add().Name = QStringLiteral("car #1");
    items.Add().Name = QStringLiteral("Special Expense #1");
    EXPECT_EQ(items.GetNewName(QStringLiteral("Car")), QStringLiteral("Car #2"));
    EXPECT_EQ(items.GetNewName(QStringLiteral("Boat")), QStringLiteral("Boat"));
    EXPECT_EQ(items.GetNewName(QString()), QStringLiteral("Special Expense #2"));
    EXPECT_EQ(items.IndexOfName(QStringLiteral("CAR")), 0);
}

TEST(SpecialExpenseItems, ListRoundTripsAndDefaultsOnlyOnce)
{
    const Clock::TFixedClock clock(D(2026, 3, 1));
    TMemIniFile ini;
    TSpecialExpenseItems items;
    items.LoadFromINIFile(QStringLiteral("DefaultSpecialExpeses"), ini);
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0].Name, QStringLiteral("Nursing Home"));
    EXPECT_EQ(items[0].EndMethod, seemmMonths);
    EXPECT_EQ(items[0].EndMonths, 42);
    EXPECT_EQ(items[0].Value, Money(6000));
    EXPECT_FALSE(items[0].Active);
    EXPECT_EQ(items[1].Name, QStringLiteral("LTCI"));
    EXPECT_EQ(items[1].StartMethod, resmRetirement);
    EXPECT_DOUBLE_EQ(items[1].COLA, 2.5);
    EXPECT_EQ(items[2].EndMonths, 3);

    TSpecialExpenseItem& medicare = items.Add();
    medicare.Kind = sekMedicare;
    medicare.Name = QStringLiteral("Medicare");
    medicare.PartBIncome = MedicarePartBFromIncome;
    medicare.SetPartA40Quarters(csSpouse, mpaNonQualified);
    medicare.SetPartDPremium(csClient, Money(34.5));
    medicare.AnnualIncomeTierIncrease = 2.25;
    items[0].StartMethod = resmDate;
    items[0].StartDate = D(2031, 6, 15);
    items[0].EndMethod = seemDate;
    items[0].EndDate = D(2033, 8, 31);
    items.SaveToINIFile(QStringLiteral("DefaultSpecialExpeses"), ini);
    // Dates are kept as day numbers, not as date text of a locale.
    EXPECT_EQ(ini.ReadString(QStringLiteral("DefaultSpecialExpeses_1"), QStringLiteral("EndDate"), QString()),
              QStringLiteral("48822"));

    TMemIniFile reread;
    reread.LoadFromBytes(ini.SaveToBytes());
    TSpecialExpenseItems back;
    back.LoadFromINIFile(QStringLiteral("DefaultSpecialExpeses"), reread);
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(back[0].StartDate, D(2031, 6, 15));
    EXPECT_EQ(back[0].EndDate, D(2033, 8, 31));
    EXPECT_TRUE(back.HasMedicareExpense());
    EXPECT_EQ(back[3].PartBIncome, MedicarePartBFromIncome);
    EXPECT_EQ(back[3].PartA40Quarters(csSpouse), mpaNonQualified);
    EXPECT_EQ(back[3].PartDPremium(csClient), Money(34.5));
    EXPECT_DOUBLE_EQ(back[3].AnnualIncomeTierIncrease, 2.25);
    TMemIniFile again;
    back.SaveToINIFile(QStringLiteral("DefaultSpecialExpeses"), again);
    EXPECT_EQ(IniLines(again), IniLines(reread));

    // A list emptied and saved stays empty.
    back.Clear();
    TMemIniFile empty;
    back.SaveToINIFile(QStringLiteral("S"), empty);
    back.LoadFromINIFile(QStringLiteral("S"), empty);
    EXPECT_EQ(back.Count(), 0);
}

TEST(SpecialExpenseItems, StoredValuesOutOfRangeReadAsFirstValues)
{
    TMemIniFile ini;
    ini.LoadFromBytes("[S]\r\nCount=1\r\n[S_1]\r\nKind=7\r\nEventFreq=9\r\nStartMethod=12\r\nEndMethod=\r\n"
                      "Owner=5\r\nMedicarePartBIncome=44\r\nEndDate=2034-05-31\r\n");
    TSpecialExpenseItems items;
    items.LoadFromINIFile(QStringLiteral("S"), ini);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0].Kind, sekNormal);
    EXPECT_EQ(items[0].Freq, sefLumpSum);
    EXPECT_EQ(items[0].StartMethod, resmAge);
    EXPECT_EQ(items[0].EndMethod, seemOwnersLife);
    EXPECT_EQ(items[0].Person, csClient);
    // A date written as text by an earlier version still reads.
    EXPECT_EQ(items[0].EndDate, D(2034, 5, 31));
    EXPECT_EQ(VarToSpecialExpenseEndMethod(QVariant(9)), seemOwnersLife);
    EXPECT_EQ(VarToSpecialExpenseEndMethod(QVariant(QString())), seemOwnersLife);
    EXPECT_EQ(VarToSpecialExpenseStartMethod(QVariant(4)), resmSecondRetire);
}

TEST(SpecialExpenseItems, MedicareSectionAlone)
{
    TSpecialExpenseItems items;
    TSpecialExpenseItem& item = items.Add();
    item.Kind = sekMedicare;
    TMemIniFile ini;
    item.SaveToINIFile(QStringLiteral("M"), ini, {sesMedicare});
    QStringList keys;
    ini.ReadSection(QStringLiteral("M"), keys);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Kind"), QStringLiteral("MedicarePartAClient"),
                                 QStringLiteral("MedicarePartASpouse"), QStringLiteral("MedicarePartBIncome"),
                                 QStringLiteral("MedicarePartCPremiumClient"), QStringLiteral("MedicarePartCPremiumSpouse"),
                                 QStringLiteral("MedicarePartDPremiumClient"), QStringLiteral("MedicarePartDPremiumSpouse"),
                                 QStringLiteral("AnnualIncomeTierIncrease")}));
}

class SpecialExpenseErrorsTest : public NeedsTest
{
protected:
    SpecialExpenseErrorsTest() : FItems(&FMgr.Client, &FMgr.Spouse) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SpecialExpenseErrorsTest() override { QLocale::setDefault(QLocale::c()); }

    QStringList Errors(const TSpecialExpenseItem& aItem, bool aHasSpouse)
    {
        TBadDataMsgs msgs;
        aItem.GetErrors(aHasSpouse, msgs);
        QStringList out;
        for (int i = 0; i < msgs.Count(); ++i) {
            EXPECT_EQ(msgs.Items(i).MsgType, bdtError);
            out << msgs.Items(i).Text;
        }
        return out;
    }

    TSpecialExpenseItems FItems;
};

TEST_F(SpecialExpenseErrorsTest, OneMessageNamingTheItem)
{
    TSpecialExpenseItem& car = FItems.Add();
    car.Name = QStringLiteral("Car");
    EXPECT_TRUE(Errors(car, true).isEmpty());
    car.StartAge = 121;
    EXPECT_EQ(Errors(car, true),
              QStringList{QStringLiteral("Special Expense \"Car\":  Age (121) for Start Method is not a valid value "
                                         "(should be between 40 and 120).")});
    car.StartAge = 75;
    car.StartMethod = resmSecondRetire;
    car.EndMethod = seemmMonths;
    car.EndMonths = 0;
    EXPECT_EQ(Errors(car, false),
              QStringList{QStringLiteral("Special Expense \"Car\":  #1) Start Method requires spouse but there is no "
                                         "spouse. #2) # of Months (0) for End Method is not a valid value (should be "
                                         "between 1 and 999).")});
}

TEST_F(SpecialExpenseErrorsTest, StartAfterEndIsReported)
{
    TSpecialExpenseItem& item = FItems.Add();
    item.Name = QStringLiteral("Boat");
    item.StartMethod = resmAge;
    item.StartAge = 80;
    item.EndMethod = seemAge;
    item.EndAge = 70;
    const QStringList errors = Errors(item, true);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Special Expense \"Boat\":  The Start Date (")));
    EXPECT_TRUE(errors.front().contains(QStringLiteral("occurs after the End Date")));
}

} // namespace
