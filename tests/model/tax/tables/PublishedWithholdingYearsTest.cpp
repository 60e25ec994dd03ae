// Federal withholding of every shipped year against the published Pub 15-T
// "Percentage Method Tables for Automated Payroll Systems" (annual, Forms W-4
// 2020 or later), Worksheet 1A: adjusted annual wage = wage - line 1g
// (12,900 married filing jointly, 8,600 otherwise, 0 with the Step 2 box
// checked; a 2019-or-earlier Form W-4 takes 4,300 per allowance instead);
// tentative withholding = the row's base + its rate x (adjusted wage - the
// row's start). Each row used below was read in the year's table:
//   2020 IRS early-release page; 2021 IRS Pub 15-T proof pages; 2022
//   Suburban Computer Services and Halfpricesoft copies; 2023 Halfpricesoft;
//   2024 Suburban and Halfpricesoft; 2025 and 2026 Suburban.
// 2025 is the table the IRS left in force after July 2025: it is built on the
// earlier standard deduction (15,000 single), not the amended 15,750.

#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TWithholdingCase
{
    int Year;
    const char* Status; // the W-4 schedule: S/M/H standard, ..2 Step 2 checked, ..1 a 2019-or-earlier form
    const char* Wage;
    int Allowances;
    const char* Tax;
    double Bracket;
};

constexpr int FederalWithholdingTable = 88;

void CheckWithholding(const std::vector<TWithholdingCase>& aCases)
{
    TTaxTables tables;
    for (const TWithholdingCase& c : aCases) {
        TTaxedPaycheck tax(tables);
        tax.SetTaxTableID(FederalWithholdingTable);
        tax.SetTaxYearID(c.Year);
        tax.SetStatusAbbr(QString::fromLatin1(c.Status));
        tax.SetAllow(c.Allowances);
        tax.SetIncome(Money(c.Wage));
        const std::string where = std::to_string(c.Year) + " " + c.Status + " " + c.Wage;
        ASSERT_NE(tax.TaxYear(), nullptr) << where;
        EXPECT_EQ(tax.TaxYear()->TaxYearID(), c.Year) << where;
        EXPECT_EQ(tax.TaxDue(), Money(c.Tax)) << where;
        EXPECT_DOUBLE_EQ(tax.TaxBracket(), c.Bracket) << where;
        EXPECT_FALSE(tax.Error()) << where << ": " << tax.ErrorMsg().toStdString();
    }
}

} // namespace

TEST(PublishedWithholdingYears, StandardSchedulesOfEveryYear)
{
    // 10,000 into the 22 % row: base + 2,200.
    CheckWithholding({
        // Married filing jointly: wage = row start + 10,000 + 12,900.
        {2020, "M", "115050", 0, "11435.00", 22}, // 92,150 row, base 9,235
        {2021, "M", "116150", 0, "11528.00", 22}, // 93,250 row, base 9,328
        {2022, "M", "119450", 0, "11815.00", 22}, // 96,550 row, base 9,615
        {2023, "M", "127150", 0, "12494.00", 22}, // 104,250 row, base 10,294
        {2024, "M", "133500", 0, "13052.00", 22}, // 110,600 row, base 10,852
        {2025, "M", "136950", 0, "13357.00", 22}, // 114,050 row, base 11,157
        {2026, "M", "143000", 0, "13800.00", 22}, // 120,100 row, base 11,600
        // Single or married filing separately: wage = row start + 10,000 + 8,600.
        {2020, "S", "62525", 0, "6817.50", 22},   // 43,925 row, base 4,617.50
        {2021, "S", "63075", 0, "6864.00", 22},   // 44,475 row, base 4,664
        {2022, "S", "64725", 0, "7007.50", 22},   // 46,125 row, base 4,807.50
        {2023, "S", "68575", 0, "7347.00", 22},   // 49,975 row, base 5,147
        {2024, "S", "71750", 0, "7626.00", 22},   // 53,150 row, base 5,426
        {2025, "S", "73475", 0, "7778.50", 22},   // 54,875 row, base 5,578.50
        {2026, "S", "76500", 0, "8000.00", 22},   // 57,900 row, base 5,800
        // Head of household (2021's schedule was not read).
        {2020, "H", "82350", 0, "8362.00", 22},   // 63,750 row, base 6,162
        {2022, "H", "85300", 0, "8615.00", 22},   // 66,700 row, base 6,415
        {2023, "H", "90650", 0, "9068.00", 22},   // 72,050 row, base 6,868
        {2024, "H", "95000", 0, "9441.00", 22},   // 76,400 row, base 7,241
        {2025, "H", "97350", 0, "9642.00", 22},   // 78,750 row, base 7,442
        {2026, "H", "101600", 0, "9940.00", 22},  // 83,000 row, base 7,740
    });
}

TEST(PublishedWithholdingYears, StepTwoCheckboxSchedules)
{
    // No line 1g amount: wage = row start + 10,000.
    CheckWithholding({
        {2021, "M2", "63075", 0, "6864.00", 22}, // 53,075 row, base 4,664
        {2022, "M2", "64725", 0, "7007.50", 22}, // 54,725 row, base 4,807.50
        {2024, "M2", "71750", 0, "7626.00", 22}, // 61,750 row, base 5,426
        {2025, "M2", "73475", 0, "7778.50", 22}, // 63,475 row, base 5,578.50
        {2026, "M2", "76500", 0, "8000.00", 22}, // 66,500 row, base 5,800
        {2021, "S2", "36538", 0, "4532.00", 22}, // 26,538 row, base 2,332
        {2022, "S2", "37363", 0, "4603.75", 22}, // 27,363 row, base 2,403.75
        {2024, "S2", "40875", 0, "4913.00", 22}, // 30,875 row, base 2,713
        {2025, "S2", "23463", 0, "1796.25", 12}, // 13,463 row, base 596.25: + 1,200
        {2026, "S2", "43250", 0, "5100.00", 22}, // 33,250 row, base 2,900
        {2022, "H2", "47650", 0, "5407.50", 22}, // 37,650 row, base 3,207.50
        {2024, "H2", "52500", 0, "5820.50", 22}, // 42,500 row, base 3,620.50
        {2025, "H2", "53675", 0, "5921.00", 22}, // 43,675 row, base 3,721
        {2026, "H2", "30925", 0, "2085.00", 12}, // 20,925 row, base 885: + 1,200
    });
}

TEST(PublishedWithholdingYears, FormsOf2019OrEarlierTakeAllowancesInsteadOfLine1g)
{
    // 4,300 per allowance (read for 2022-2025) on the standard schedule.
    CheckWithholding({
        {2022, "M1", "119450", 3, "11815.00", 22}, // 119,450 - 12,900 = 106,550
        {2023, "S1", "68575", 2, "7347.00", 22},   // 68,575 - 8,600 = 59,975
        {2025, "H1", "93050", 1, "9642.00", 22},   // 93,050 - 4,300 = 88,750
        // No allowance and no line 1g: all 71,750 in the 53,150 row, 5,426 + 22 % x 18,600.
        {2024, "S1", "71750", 0, "9518.00", 22},
    });
}

TEST(PublishedWithholdingYears, TheZeroBracketOfEachYearsStandardDeduction)
{
    // The first taxed dollar sits at the row-1 start + 8,600 (single): 2025's row
    // starts at 6,400, so 15,000 of wages are untaxed even though the amended 2025
    // standard deduction is 15,750.
    CheckWithholding({
        {2020, "S", "12399", 0, "0", 0},    // 3,800 + 8,600 = 12,400
        {2020, "S", "13400", 0, "100.00", 10},
        {2023, "S", "13849", 0, "0", 0},    // 5,250 + 8,600 = 13,850
        {2023, "S", "14850", 0, "100.00", 10},
        {2025, "S", "14999", 0, "0", 0},    // 6,400 + 8,600 = 15,000
        {2025, "S", "15750", 0, "75.00", 10},
        {2025, "M", "29999", 0, "0", 0},    // 17,100 + 12,900 = 30,000
        {2025, "M", "31500", 0, "150.00", 10},
    });
}
