#include "foundation/routines/ZQTypes.h"

#include "../../TestPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ZQTypes, StateLookups)
{
    struct Case { const char* text; int id; };
    const Case cases[] = {
        {"ca", 5}, {"CA", 5}, {"california", 5}, {"DC", 48}, {"Washington DC", 48}, {"washington", 47},
        {"Federal", 100}, {"Private Plans", 0}, {"generic plans", 101}, {"WY", 51}, {"XX", -1}, {"", -1},
        {"Cal", -1}, {"California ", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateIDByName(QString::fromLatin1(c.text)), c.id) << c.text;
    // Only ASCII letters fold: the Kelvin sign is no K.
    EXPECT_EQ(StateIDByName(QStringLiteral("\u212AS")), -1);

    EXPECT_EQ(StateAbbrevByID(100), QString());
    EXPECT_EQ(StateAbbrevByID(5), QStringLiteral("CA"));
    EXPECT_EQ(StateNameByID(48), QStringLiteral("Washington DC"));
    EXPECT_EQ(StateNameByID(52), QString());
    EXPECT_EQ(StateNameByID(101), QStringLiteral("Generic Plans"));
}

TEST(ZQTypes, StateTableShape)
{
    // Special rows first and last, the 51 jurisdictions in between with IDs 1 to 51.
    EXPECT_EQ(StateTable.front().StateID, 0);
    EXPECT_EQ(StateTable[1].StateID, 101);
    EXPECT_EQ(StateTable.back().StateID, 100);
    QSet<QString> abbrs;
    for (int i = 2; i < StateTableCount - 1; ++i) {
        const TZARQStates& row = StateTable[static_cast<size_t>(i)];
        EXPECT_EQ(row.StateID, i - 1);
        EXPECT_TRUE(row.IsState);
        EXPECT_EQ(row.WithholdingStateID, row.StateID);
        EXPECT_EQ(QString::fromLatin1(row.Abbr).size(), 2) << row.Name;
        abbrs.insert(QString::fromLatin1(row.Abbr));
    }
    EXPECT_EQ(abbrs.size(), 51);
    for (const int i : {0, 1, StateTableCount - 1}) {
        EXPECT_FALSE(StateTable[static_cast<size_t>(i)].IsState);
        EXPECT_EQ(StateTable[static_cast<size_t>(i)].WithholdingStateID, 0);
    }
}

TEST(ZQTypes, EnumerationsAndTexts)
{
    struct Case { int value; TClientSpouse expected; };
    const Case cases[] = {{0, csClient}, {1, csSpouse}, {2, csClient}, {-1, csClient}};
    for (const auto& c : cases)
        EXPECT_EQ(IntToClientSpouse(c.value), c.expected) << c.value;

    EXPECT_STREQ(ClientSpouseNames[csSpouse], "Spouse");
    EXPECT_STREQ(GenderObjective[geMale], "him");
    EXPECT_STREQ(GenderSubjective[geFemale], "she");
    EXPECT_STREQ(ShortMonthNames[moJune], "June");
    EXPECT_STREQ(ShortMonthNames[moSeptember], "Sep");
    EXPECT_STREQ(MonthNames[moDecember], "December");
    EXPECT_STREQ(DepositsOccurNames[doBeginningOfPeriod], "Beginning of Period");
    EXPECT_STREQ(AfterExportFileActionNames[aeaOpenFolder], "Open Folder");
    EXPECT_STREQ(CalcTypeNames[tctLifeInsurance], "Life Ins.");
    EXPECT_STREQ(CalcTypeNames[tct72t], "72(t)");
    EXPECT_STREQ(CalcTypeNames[tctProductCompare], CalcTypeNames[tctProdCompare]);
    EXPECT_STREQ(CalcTypeNames[tctSocialSecurity], "Social Security");
    static_assert(tctSocialSecurity == 23 && moDecember == 11);

    TClientSpouseSet both{csClient, csSpouse};
    EXPECT_TRUE(both.Contains(csSpouse));
    both.Exclude(csClient);
    EXPECT_FALSE(both.Contains(csClient));
    EXPECT_EQ(both, TClientSpouseSet{csSpouse});
    EXPECT_TRUE(TClientSpouseSet().IsEmpty());
}
