#include "model/tax/medicare/MedicareCosts.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxDataText.h"
#include "../TaxTestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(MedicareCosts, ShippedTablesHoldThePublishedFigures)
{
    const TMedicareTables& t = MedicareTables();
    EXPECT_EQ(t.FirstYear(), 2020);
    EXPECT_EQ(t.LastYear(), 2026);
    struct TCase
    {
        int Year;
        const char* PartA;
        const char* Standard;
    };
    const TCase cases[] = {
        {2020, "458", "144.60"}, {2021, "471", "148.50"}, {2022, "499", "170.10"},
        {2024, "505", "174.70"}, {2026, "565", "202.90"},
    };
    for (const TCase& c : cases) {
        const TMedicareCostRec rec = GetMedicareCostsForYear(c.Year);
        EXPECT_EQ(rec.TableYear, c.Year);
        EXPECT_EQ(GetMedicarePartAPremium(rec, mpaNonQualified), Money(c.PartA)) << c.Year;
        EXPECT_EQ(GetMedicarePartAPremium(rec, mpaQualified), Currency()) << c.Year;
        EXPECT_EQ(GetMedicareTierPremium(rec, 0), Money(c.Standard)) << c.Year;
        EXPECT_EQ(GetMedicareTierThreshold(rec, 5, false), Currency(-1));
    }
    // Outside the tables: the nearest table, keeping its own year.
    EXPECT_EQ(GetMedicareCostsForYear(2019).TableYear, 2020);
    EXPECT_EQ(GetMedicareCostsForYear(2031).TableYear, 2026);
}

TEST(MedicareCosts, CurrentYearComesFromTheClock)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2025, 3, 1));
    EXPECT_EQ(GetCurrentMedicareCosts().TableYear, 2025);
}

TEST(MedicareCosts, TierAccessorsOutsideTheTiers)
{
    const TMedicareCostRec rec = GetMedicareCostsForYear(2024);
    EXPECT_EQ(GetMedicareTierThreshold(rec, 1, true), Currency(258000));
    EXPECT_EQ(GetMedicareTierThreshold(rec, 6, true), Currency());
    EXPECT_EQ(GetMedicareTierPremium(rec, -1), Currency());
    EXPECT_EQ(GetMedicareTierPremiumOrLast(rec, 6), Money("594.00"));
    EXPECT_EQ(GetMedicareTierPremiumOrLast(rec, 2), Money("349.40"));
}

TEST(MedicareCosts, PartBPremiumByIncome)
{
    struct TCase
    {
        bool Joint;
        int Year;
        double Income;
        double Inflation; // thresholds and premiums alike
        const char* Premium;
    };
    const TCase cases[] = {
        {false, 2024, 103000.00, 0, "174.70"},
        {false, 2024, 103000.01, 0, "244.60"},
        {true, 2024, 206000.00, 0, "174.70"},
        {true, 2024, 206000.01, 0, "244.60"},
        {false, 2024, 499999.99, 0, "559.00"},
        {false, 2024, 500000.00, 0, "594.00"}, // 500,000 and more is the top tier
        {true, 2024, 749999.99, 0, "559.00"},
        {true, 2024, 800000.00, 0, "594.00"},
        {false, 2026, 109000.00, 3, "202.90"}, // a table year is never inflated
        // After the last table: 112,000 / 1.0404 = 107,650.90, tier 0; 202.90 x 1.0404.
        {false, 2028, 112000.00, 2, "211.10"},
        // 114,000 / 1.0404 = 109,573.24, tier 1; 284.10 x 1.0404 = 295.578.
        {false, 2028, 114000.00, 2, "295.58"},
        // Before the first table: 88,000 x 1.02 = 89,760, tier 1 of 2020; 202.40 / 1.02.
        {false, 2019, 88000.00, 2, "198.43"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CalcMedicarePartBPremium(c.Joint, c.Year, c.Income, c.Inflation, c.Inflation), Money(c.Premium))
            << c.Year << " " << c.Income << (c.Joint ? " joint" : " single");
    // The two rates act separately.
    EXPECT_EQ(CalcMedicarePartBPremium(false, 2028, 114000, 0, 2), Money("295.58"));
    EXPECT_EQ(CalcMedicarePartBPremium(false, 2028, 114000, 2, 0), Money("284.10"));
}

TEST(MedicareCosts, TierRangeTexts)
{
    TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const TMedicareCostRec rec = GetMedicareCostsForYear(2024);
    EXPECT_EQ(FormatMedicareTierRange(rec, 0, false), QStringLiteral("At or below $103,000"));
    EXPECT_EQ(FormatMedicareTierRange(rec, 2, false), QStringLiteral("Above $129,000 and at or below $161,000"));
    EXPECT_EQ(FormatMedicareTierRange(rec, 2, true), QStringLiteral("Above $258,000 and at or below $322,000"));
    EXPECT_EQ(FormatMedicareTierRange(rec, 4, false), QStringLiteral("Above $193,000 and below $500,000"));
    EXPECT_EQ(FormatMedicareTierRange(rec, 5, true), QStringLiteral("At or above $750,000"));
    EXPECT_EQ(FormatMedicareTierRange(rec, 6, false), QStringLiteral("Index out of range: 6"));
}

TEST(MedicareCosts, MalformedTablesAreRefused)
{
    const QByteArray header = "year,tier,lower_op,magi_single_lower,upper_op,magi_single_upper,magi_joint_lower,"
                              "magi_joint_upper,part_b_total_monthly\n";
    const QByteArray good = header
                            + "2030,1,,,<=,100,,200,10\n2030,2,>,100,<=,110,200,220,20\n"
                              "2030,3,>,110,<=,120,220,240,30\n2030,4,>,120,<=,130,240,260,40\n"
                              "2030,5,>,130,<,500,260,750,50\n2030,6,>=,500,,,750,,60\n";
    const QByteArray yearly = "year,part_a_premium_under_30_quarters\n2030,600\n";
    ASSERT_NO_THROW(TMedicareTables::FromText(good, yearly));

    struct TCase
    {
        const char* What;
        QByteArray Tiers, Yearly;
        const char* Message;
    };
    QByteArray missingTier = good;
    missingTier.replace("2030,6,>=,500,,,750,,60\n", "");
    QByteArray gap = good;
    gap.replace("2030,4,>,120,", "2030,4,>,125,");
    QByteArray order = good;
    order.replace("2030,2,", "2030,3,");
    QByteArray topBound = good;
    topBound.replace("2030,6,>=,500,,,750,,60", "2030,6,>=,500,,900,750,,60");
    QByteArray badOp = good;
    badOp.replace("2030,3,>,110,<=", "2030,3,>,110,=<");
    const TCase cases[] = {
        {"missing tier", missingTier, yearly, "has 5 tiers"},
        {"bound gap", gap, yearly, "does not continue"},
        {"order", order, yearly, "out of order"},
        {"top bound", topBound, yearly, "top tier has an upper bound"},
        {"operator", badOp, yearly, "not an upper bound operator"},
        {"no part A", good, "year,part_a_premium_under_30_quarters\n", "has no Part A premium"},
        {"part A only", good, yearly + "2031,610\n", "has no Part B tiers"},
        {"amount", good, "year,part_a_premium_under_30_quarters\n2030,6x0\n", "is not an amount"},
        {"empty", header, yearly, "holds no years"},
    };
    for (const TCase& c : cases) {
        try {
            TMedicareTables::FromText(c.Tiers, c.Yearly);
            ADD_FAILURE() << c.What;
        } catch (const ETaxDataError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Message))) << c.What << ": " << e.what();
        }
    }
}

} // namespace
