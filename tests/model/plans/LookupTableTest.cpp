// Lookup tables of plan scripts: positions between and beyond the keys, cells
// without a value, and the table list text.

#include "PlanTestSupport.h"

#include "model/plans/definitions/PlanScriptSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// X keys 60, 65, 70 and Y keys 10, 20; V[x][y] = 10*x + y + 1 unless cleared.
TCustomCalcLookupTable LookupAgeTable()
{
    TCustomCalcLookupTable t;
    t.XAxis.Values = {60, 65, 70};
    t.YAxis.Values = {10, 20};
    t.InitTable();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            t.SetValueByIndex(x, y, 10.0 * x + y + 1);
    return t;
}

struct TLookupCase
{
    const char* Name;
    bool Interpolate;
    bool Extrapolate;
    double X;
    double Y;
    std::optional<double> Expected;
};

} // namespace

TEST(LookupTables, ValuesBetweenAndBeyondTheKeys)
{
    const TLookupCase cases[] = {
        {"on a key", true, false, 65, 20, 12},
        {"last keys exactly", true, false, 70, 20, 22},
        {"midway along X", true, false, 62.5, 10, 6},
        {"midway along Y", true, false, 60, 15, 1.5},
        {"both fractions", true, false, 62.5, 15, 6.5},
        {"beyond X without extrapolation", true, false, 71, 20, std::nullopt},
        {"below Y without extrapolation", true, false, 60, 5, std::nullopt},
        {"truncated, still blends", false, false, 62.9, 10, 1 + 0.4 * 10},
        {"extrapolate above X", true, true, 80, 10, 41},
        {"extrapolate below X", true, true, 50, 10, -19},
        {"extrapolate above Y", true, true, 65, 30, 13},
        {"both outside", true, true, 80, 30, std::nullopt},
    };
    for (const TLookupCase& c : cases) {
        TCustomCalcLookupTable t = LookupAgeTable();
        t.Interpolate = c.Interpolate;
        t.Extrapolate = c.Extrapolate;
        const std::optional<double> got = t.LookupByValue(c.X, c.Y);
        ASSERT_EQ(got.has_value(), c.Expected.has_value()) << c.Name;
        if (got) {
            EXPECT_NEAR(*got, *c.Expected, 1e-9) << c.Name;
        }
        EXPECT_DOUBLE_EQ(t.GetTableByValue(c.X, c.Y), c.Expected.value_or(-1)) << c.Name;
    }
}

TEST(LookupTables, ExtrapolationUsesOnlyPairsOfValidCells)
{
    TCustomCalcLookupTable t;
    t.XAxis.Values = {60, 65, 70};
    t.YAxis.Values = {10};
    t.InitTable();
    t.SetValueByIndex(1, 0, 5);
    t.SetValueByIndex(2, 0, 6);
    t.Extrapolate = true;
    EXPECT_EQ(t.LookupByValue(80, 10), 8);
    EXPECT_EQ(t.LookupByValue(50, 10), 2);

    // A single key cannot be extrapolated.
    TCustomCalcLookupTable one;
    one.XAxis.Values = {60};
    one.YAxis.Values = {10};
    one.InitTable();
    one.SetValueByIndex(0, 0, 3);
    one.Extrapolate = true;
    EXPECT_FALSE(one.LookupByValue(61, 10));
    EXPECT_EQ(one.LookupByValue(60, 10), 3);
}

TEST(LookupTables, AnEmptyNeighbourCellGivesNoAnswerInsteadOfBlendingZero)
{
    TCustomCalcLookupTable t = LookupAgeTable();
    t.SetValidByIndex(1, 0, false);
    EXPECT_EQ(t.GetValueByIndex(1, 0), 0);
    EXPECT_FALSE(t.LookupByValue(62.5, 10));  // blends V[0][0] with the empty V[1][0]
    EXPECT_FALSE(t.LookupByValue(65, 10));    // the empty cell itself
    EXPECT_EQ(t.GetTableByValue(65, 10), -1);
    EXPECT_EQ(t.LookupByValue(60, 10), 1);    // its neighbour carries no weight here
    EXPECT_EQ(t.LookupByValue(67.5, 20), 17); // other cells are untouched
}

TEST(LookupTables, RowsByIndexAndByKey)
{
    const TCustomCalcLookupTable t = LookupAgeTable();
    EXPECT_EQ(t.GetRow(1), (TPensionLookupRow{2, 12, 22}));
    EXPECT_TRUE(t.GetRow(2).empty());
    EXPECT_EQ(t.GetRowByValue(10), (TPensionLookupRow{1, 11, 21}));
    EXPECT_TRUE(t.GetRowByValue(15).empty());
}

TEST(LookupTables, TableListTextRoundTrips)
{
    TMemIniFile ini;
    TTextPlans::Load(QStringLiteral("[T]\nCount=4\n"
                                    "[T_0]\nName=Factors\nHasShortName=1\nShortName=F\nInterpolate=0\nXAxisValues=70,60,65\n"
                                    "YAxisValues=1,2\nXAxisDataTrend=2\nTableRow0=1.5,-\nTableRow1=x,2,99\nTableRow2=3,4\n"
                                    "[T_1]\nShortName=nameless\n"
                                    "[T_2]\nName=factors\nXAxisValues=1\n"
                                    "[T_3]\nName=Second\nXAxisValues=1\nYAxisValues=1\nTableRow0=7\nNotes=a+b%25\n"),
                     ini);
    TCustomCalcLookupTables tables;
    tables.LoadFromINIFile(ini, QStringLiteral("T"), false);
    ASSERT_EQ(tables.Count(), 2); // the nameless section and the repeated name are skipped
    const TCustomCalcLookupTable& f = *tables.ByName(QStringLiteral("FACTORS"));
    EXPECT_EQ(tables.ByShortName(QStringLiteral("f")), &f);
    EXPECT_EQ(tables.ByName(QStringLiteral("f")), &f);
    EXPECT_EQ(f.XAxis.Values, (std::vector<int>{60, 65, 70}));
    EXPECT_EQ(f.XTrend, ccatNoTrend); // trends only when asked for
    EXPECT_FALSE(f.Interpolate);
    EXPECT_TRUE(f.GetValidByIndex(0, 0));
    EXPECT_FALSE(f.GetValidByIndex(0, 1)); // "-"
    EXPECT_FALSE(f.GetValidByIndex(1, 0)); // not a number
    EXPECT_EQ(f.GetValueByIndex(1, 1), 2);  // the item past the last key is ignored
    EXPECT_EQ(tables.Items(1).Notes, QStringLiteral("a b%"));

    TMemIniFile out;
    tables.SaveToINIFile(out, QStringLiteral("L"));
    EXPECT_FALSE(out.ValueExists(QStringLiteral("L_0"), QStringLiteral("Notes")));
    EXPECT_EQ(out.ReadString(QStringLiteral("L_0"), QStringLiteral("TableRow0"), {}), QStringLiteral("1.5,-"));
    EXPECT_EQ(out.ReadString(QStringLiteral("L_0"), QStringLiteral("TableRow1"), {}), QStringLiteral("-,2"));
    TCustomCalcLookupTables back;
    back.LoadFromINIFile(out, QStringLiteral("L"), true);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Items(0).Name, QStringLiteral("Factors"));
    EXPECT_EQ(back.Items(0).XTrend, ccatNoTrend);
    EXPECT_TRUE(back.Items(0).HasShortName());
    EXPECT_EQ(back.Items(0).GetRow(0), f.GetRow(0));
    EXPECT_EQ(back.Items(1).Notes, QStringLiteral("a b%"));
}
