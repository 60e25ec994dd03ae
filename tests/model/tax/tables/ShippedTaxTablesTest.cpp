#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include "../TaxTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

// The state, local and federal withholding tables built into the program,
// checked against figures worked by hand from the published schedules.

namespace {

struct TCase
{
    int Table;
    int Year; // 0: the table's default year
    const char* Status;
    const char* Income;
    int Allow;
    const char* Tax;
    double Bracket;
};

void Check(TTaxedPaycheck& aTax, const TCase& c)
{
    aTax.SetTaxTableID(c.Table);
    if (c.Year != 0)
        aTax.SetTaxYearID(c.Year);
    aTax.SetStatusAbbr(QString::fromLatin1(c.Status));
    aTax.SetAllow(c.Allow);
    aTax.SetIncome(Money(c.Income));
    const std::string where = std::to_string(c.Table) + " " + std::to_string(c.Year) + " " + c.Status + " " + c.Income;
    EXPECT_EQ(aTax.TaxDue(), Money(c.Tax)) << where;
    EXPECT_DOUBLE_EQ(aTax.TaxBracket(), c.Bracket) << where;
    EXPECT_FALSE(aTax.Error()) << where << ": " << aTax.ErrorMsg().toStdString();
}

void CheckAll(const std::vector<TCase>& aCases)
{
    TTaxTables tables;
    for (const TCase& c : aCases) {
        TTaxedPaycheck tax(tables); // a fresh calculation: the default year is not carried over
        Check(tax, c);
    }
}

} // namespace

TEST(ShippedStateTables, TaxAtAndAroundBracketBounds2026)
{
    // Income is the annual wage; taxable income = income - (deduction + allowances x exemption).
    CheckAll({
        // New York 2026, single: deduction 8,000; 5.9% from 80,650 of taxable income.
        // 8,500 x 3.9% + 3,200 x 4.4% + 2,200 x 5.15% + 66,750 x 5.4% = 4,190.10.
        {113, 0, "S", "88649", 0, "4190.05", 5.4},
        {113, 0, "S", "88650", 0, "4190.10", 5.9},
        {113, 0, "S", "88651", 0, "4190.16", 5.9},
        // Status text as a paycheck stores it, and a dependent exemption of 1,000 per allowance.
        {113, 0, "Single", "89650", 1, "4190.10", 5.9},
        // New York 2026, joint: deduction 16,050; 5.4% from 27,900.
        // 17,150 x 3.9% + 6,450 x 4.4% + 4,300 x 5.15% = 1,174.10.
        {113, 0, "M", "43949", 0, "1174.05", 5.15},
        {113, 0, "M", "43950", 0, "1174.10", 5.4},
        // Minnesota 2026, joint: deduction 30,600; 6.8% from 48,700; 48,700 x 5.35% = 2,605.45.
        {104, 0, "M", "79299", 0, "2605.40", 5.35},
        {104, 0, "M", "79300", 0, "2605.45", 6.8},
        {104, 0, "M", "79301", 0, "2605.52", 6.8},
        // Two allowances of 5,300 move the same tax up the wage scale.
        {104, 0, "Married", "89900", 2, "2605.45", 6.8},
        // Ohio 2026: exemption 2,400; nothing up to 26,050, then a 332 base plus 2.75%.
        {116, 0, "S", "28449", 0, "0", 0},
        {116, 0, "S", "28450", 0, "332.00", 2.75},
        {116, 0, "S", "38450", 0, "607.00", 2.75},
        // The hidden Ohio table is replaced by the Ohio table.
        {142, 0, "S", "28450", 0, "332.00", 2.75},
        // Flat rates: Georgia 4.99% after a 15,000 / 30,000 deduction and 5,000 per dependent;
        // Pennsylvania 3.07% of every dollar.
        {91, 0, "S", "65000", 0, "2495.00", 4.99},
        {91, 0, "M", "100000", 2, "2994.00", 4.99},
        {91, 0, "S", "14999", 0, "0", 4.99},
        {119, 0, "M", "50000", 0, "1535.00", 3.07},
        // No wage tax.
        {125, 0, "S", "250000", 0, "0", 0},
        {90, 0, "M", "250000", 3, "0", 0},
        // 2025 where a year is asked for: California single, deduction 5,706, 2% from 11,079.
        {78, 2025, "S", "16785", 0, "110.79", 2},
        // Idaho 2025: the federal standard deduction 15,750; 5.3% over 4,811.
        {93, 2025, "S", "25750", 0, "275.02", 5.3},
    });
}

// The 2026 figures that arrived after the first tables: Arizona, Maine, North
// Dakota, Nebraska and Vermont, and the later Massachusetts surtax threshold.
TEST(ShippedStateTables, Later2026Figures)
{
    CheckAll({
        // Arizona: 2.5% after the federal-sized deduction of 16,100.
        {76, 0, "S", "66100", 0, "1250.00", 2.5},
        // Maine, single: deduction 15,700 + exemption 5,300; 6.75% from 27,400;
        // 27,400 x 5.8% + 10,000 x 6.75% = 2,264.20.
        {100, 0, "S", "58400", 0, "2264.20", 6.75},
        // North Dakota, joint: the federal 32,200; nothing up to 82,800, then 1.95%.
        {115, 0, "M", "115000", 0, "0", 1.95},
        {115, 0, "M", "125000", 0, "195.00", 1.95},
        // Nebraska, single: deduction 8,850; 4,130 x 2.46% + 20,630 x 3.51% = 825.711.
        {108, 0, "S", "33610", 0, "825.71", 4.55},
        // Vermont, joint: deduction 15,700 + 2 x 5,400; 84,700 x 3.35% = 2,837.45;
        // an allowance of 5,400 moves it up the wage scale.
        {136, 0, "M", "111200", 0, "2837.45", 6.6},
        {136, 0, "M", "116600", 1, "2837.45", 6.6},
        // Massachusetts: 5% up to 1,107,750, then 9%; exemption 4,400.
        {102, 0, "S", "1112150", 0, "55387.50", 9},
        {102, 0, "S", "1122150", 0, "56287.50", 9},
    });
}

TEST(ShippedStateTables, YearsWithoutPublishedFiguresGiveNoTax)
{
    struct TNoTable
    {
        int Table;
        int Year;
    };
    // California 2026 (deductions unpublished), Idaho 2026 (thresholds unpublished), a 2024
    // request that falls back to the default year 2026, and a table with no years at all.
    const TNoTable cases[] = {{78, 0}, {78, 2026}, {93, 0}, {93, 2024}, {85, 0}, {127, 0}};
    TTaxTables tables;
    for (const TNoTable& c : cases) {
        TTaxedPaycheck tax(tables);
        tax.SetValues(c.Table, Currency(80000), QStringLiteral("Single"), false, false, {}, {}, {}, 1, 0, 26);
        if (c.Year != 0)
            tax.SetTaxYearID(c.Year);
        EXPECT_EQ(tax.TaxDue(), Currency()) << c.Table;
        EXPECT_TRUE(tax.ErrorMsg().contains(QStringLiteral("no table for that year"), Qt::CaseInsensitive))
            << c.Table << ": " << tax.ErrorMsg().toStdString();
        EXPECT_TRUE(tax.Notations().last().startsWith(QStringLiteral("Tax Due: ")));
        EXPECT_FALSE(tax.HasCalcs());
    }
}

TEST(ShippedStateTables, EveryStateHasAYear2026)
{
    TTaxTables tables;
    int withFigures = 0;
    for (const int id : {74, 75, 76, 77, 78, 79, 80, 81, 82, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101,
                         102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                         121, 122, 123, 124, 125, 126, 128, 129, 130, 131, 135, 136, 140}) {
        TTaxTable* table = &tables.TaxTableByID(id);
        ASSERT_NE(table->DefaultYear(), nullptr) << id;
        EXPECT_EQ(table->DefaultYear()->TaxYearID(), 2026) << id;
        if (!table->DefaultYear()->HasCalcs())
            continue;
        ++withFigures;
        const TTaxStatuses& statuses = table->DefaultYear()->Statuses();
        ASSERT_NE(statuses.StatusByAbbr(QStringLiteral("M")), nullptr) << id;
        ASSERT_NE(statuses.StatusByAbbr(QStringLiteral("S")), nullptr) << id;
    }
    // Seven states lack a published 2026 bracket threshold or deduction: Arkansas,
    // California, DC, Idaho, Maryland, Michigan and Wisconsin.
    EXPECT_EQ(withFigures, 52 - 7 - 1); // Wisconsin has two tables
}

TEST(ShippedLocalTables, NewYorkCityAndYonkers2026)
{
    CheckAll({
        // New York City on New York taxable income (deduction 8,000 single, 11,200 head of household):
        // 12,000 x 3.078% + 13,000 x 3.762% + 25,000 x 3.819% = 1,813.17.
        {83, 0, "S", "58000", 0, "1813.17", 3.876},
        {83, 0, "S", "68000", 0, "2200.77", 3.876},
        {83, 0, "H", "26200", 0, "465.80", 3.762},
        // Yonkers residents: 16.75% of the New York State tax of 4,190.10 on the same wage.
        {86, 0, "S", "88650", 0, "701.84", 0.98825},
        // Yonkers nonresidents: 0.5% of wages.
        {84, 0, "M", "50000", 0, "250.00", 0.5},
    });
}

TEST(ShippedWithholdingTable, PercentageMethodForFormsFrom2020)
{
    // Pub 15-T annual tables, Worksheet 1A: adjusted wage = annual wage - line 1g
    // (12,900 married filing jointly, 8,600 otherwise, 0 with the Step 2 box checked);
    // tax = base + rate x (adjusted wage - bracket start).
    CheckAll({
        // 2026 single: 51,400 in 19,900-57,900: 1,240 + 12% x 31,500.
        {88, 0, "S", "60000", 0, "5020.00", 12},
        {88, 0, "Single", "66500", 0, "5800.00", 22}, // adjusted 57,900: the next bracket's base
        {88, 0, "S", "16099", 0, "0", 0},             // inside the zero bracket (7,500)
        // 2026 married: 107,100 in 44,100-120,100: 2,480 + 12% x 63,000.
        {88, 0, "Married", "120000", 0, "10040.00", 12},
        // 2026 head of household: 91,400 in 83,000-121,250: 7,740 + 22% x 8,400.
        {88, 0, "H", "100000", 0, "9588.00", 22},
        // The hidden schedules a Form W-4 selects. Step 2 checked, single: 60,000 in
        // 33,250-60,900: 2,900 + 22% x 26,750.
        {88, 0, "S2", "60000", 0, "8785.00", 22},
        // Form W-4 of 2019 or earlier, married: 4,300 per allowance and no line 1g, so
        // three allowances match the 2020 form; none taxes 75,900 at 12% over 44,100.
        {88, 0, "M1", "120000", 3, "10040.00", 12},
        {88, 0, "M1", "120000", 0, "11588.00", 12},
        // 2024 single: 51,400 in 17,600-53,150: 1,160 + 12% x 33,800.
        {88, 2024, "S", "60000", 0, "5216.00", 12},
    });
}

TEST(ShippedWithholdingTable, YearsStatusesAndScript)
{
    TTaxTables tables;
    TTaxTable* table = &tables.TaxTableByID(88);
    ASSERT_NE(table->DefaultYear(), nullptr);
    EXPECT_EQ(table->DefaultYear()->TaxYearID(), 2026);
    for (int year = 2020; year <= 2026; ++year) {
        TTaxYear* y = table->Years().YearByID(year);
        ASSERT_NE(y, nullptr) << year;
        std::vector<TNamedID> visible;
        std::vector<TNamedID> all;
        y->Statuses().GetStatusAbbrList(visible);
        y->Statuses().GetStatusAbbrList(all, true);
        QStringList shown;
        for (const TNamedID& s : visible)
            shown << s.Name;
        EXPECT_EQ(shown, QStringList({QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("H")})) << year;
        EXPECT_EQ(all.size(), 9u) << year;
        // Each status holds the eight rows of its Pub 15-T schedule.
        for (int i = 0; i < y->Statuses().Count(); ++i)
            EXPECT_EQ(y->Statuses()[i].TaxBrackets().Count(), 8) << year;
        // The script that picks the schedule of a W-4 is shipped with every year.
        EXPECT_TRUE(y->TMSScript().join(QLatin1Char('\n')).contains(QStringLiteral("procedure BeforeCalculate")))
            << year;
    }
}
