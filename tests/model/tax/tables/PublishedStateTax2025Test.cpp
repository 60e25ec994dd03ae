// State income tax of 2025 for every state whose 2025 schedule and deduction are
// published without a flag, worked by hand from the reference files
// state_tax/state_brackets.csv and state_deductions.csv (PolicyEngine-US state
// parameters citing each state's statute or revenue department; sources per row
// there): a single filer with 60,000 and a joint return with 120,000 of taxable
// income, the wage being that plus the standard deduction and personal exemptions
// (the federal 15,750 / 31,500 where the state adopts it). Left out: Ohio (its base
// tax is derived, not published), Wisconsin (schedules flagged), Nebraska single
// (deduction flagged) and Minnesota single (a half cent that no published rule rounds).
// An income on a bracket bound reports the rate of the next bracket.

#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

TEST(PublishedStateTax2025, EveryStateAtOneIncomePerFilingStatus)
{
    struct TCase
    {
        const char* State;
        int Table;
        const char* Status;
        const char* Wage;
        const char* Tax;
        double Bracket;
    };
    const TCase cases[] = {
        {"AK", 75, "S", "60000", "0.00", 0}, // deduction 0
        {"AK", 75, "M", "120000", "0.00", 0}, // deduction 0
        {"AL", 74, "M", "131500", "5920.00", 5}, // deduction 11500
        {"AL", 74, "S", "64500", "2960.00", 5}, // deduction 4500
        {"AR", 77, "S", "62470", "1920.00", 3.9}, // deduction 2470
        {"AR", 77, "M", "124940", "4260.00", 3.9}, // deduction 4940
        {"AZ", 76, "S", "75750", "1500.00", 2.5}, // deduction 15750
        {"AZ", 76, "M", "151500", "3000.00", 2.5}, // deduction 31500
        {"CA", 78, "M", "131412", "4368.10", 8}, // deduction 11412
        {"CA", 78, "S", "65706", "2184.05", 8}, // deduction 5706
        {"CO", 79, "S", "75750", "2640.00", 4.4}, // federal deduction 15750
        {"CO", 79, "M", "151500", "5280.00", 4.4}, // federal deduction 31500
        {"CT", 80, "M", "144000", "5100.00", 5.5}, // deduction 24000
        {"CT", 80, "S", "75000", "2550.00", 5.5}, // deduction 15000
        {"DC", 82, "S", "75000", "3500.00", 8.5}, // deduction 15000; 60,000 is a bound: the next rate
        {"DC", 82, "M", "150000", "8600.00", 8.5}, // deduction 30000
        {"DE", 81, "S", "63250", "2943.50", 6.6}, // deduction 3250; on a bound
        {"DE", 81, "M", "126500", "6903.50", 6.6}, // deduction 6500
        {"FL", 90, "S", "60000", "0.00", 0}, // deduction 0
        {"FL", 90, "M", "120000", "0.00", 0}, // deduction 0
        {"GA", 91, "S", "72000", "3114.00", 5.19}, // deduction 12000
        {"GA", 91, "M", "144000", "6228.00", 5.19}, // deduction 24000
        {"HI", 92, "M", "131088", "6902.40", 7.6}, // deduction 11088
        {"HI", 92, "S", "65544", "3451.20", 7.6}, // deduction 5544
        {"IA", 96, "S", "75750", "2280.00", 3.8}, // federal deduction 15750
        {"IA", 96, "M", "151500", "4560.00", 3.8}, // federal deduction 31500
        {"ID", 93, "M", "151500", "5850.03", 5.3}, // federal deduction 31500
        {"ID", 93, "S", "75750", "2925.02", 5.3}, // federal deduction 15750
        {"IL", 94, "S", "62850", "2970.00", 4.95}, // deduction 2850
        {"IL", 94, "M", "125700", "5940.00", 4.95}, // deduction 5700
        {"IN", 95, "S", "61000", "1800.00", 3}, // deduction 1000
        {"IN", 95, "M", "122000", "3600.00", 3}, // deduction 2000
        {"KS", 97, "M", "146560", "6521.20", 5.58}, // deduction 26560
        {"KS", 97, "S", "72765", "3260.60", 5.58}, // deduction 12765
        {"KY", 98, "S", "63270", "2400.00", 4}, // deduction 3270
        {"KY", 98, "M", "123270", "4800.00", 4}, // deduction 3270
        {"LA", 99, "S", "72500", "1800.00", 3}, // deduction 12500
        {"LA", 99, "M", "145000", "3600.00", 3}, // deduction 25000
        {"MA", 102, "S", "64400", "3000.00", 5}, // deduction 4400
        {"MA", 102, "M", "128800", "6000.00", 5}, // deduction 8800
        {"MD", 101, "M", "133100", "5647.50", 4.75}, // deduction 13100
        {"MD", 101, "S", "66550", "2797.50", 4.75}, // deduction 6550
        {"ME", 100, "M", "160300", "7590.80", 6.75}, // deduction 40300
        {"ME", 100, "S", "80150", "3795.40", 6.75}, // deduction 20150
        {"MI", 103, "S", "65800", "2550.00", 4.25}, // deduction 5800
        {"MI", 103, "M", "131600", "5100.00", 4.25}, // deduction 11600
        {"MN", 104, "M", "149900", "7469.51", 6.8}, // deduction 29900
        {"MO", 106, "S", "75750", "2644.06", 4.7}, // federal deduction 15750
        {"MO", 106, "M", "151500", "5464.06", 4.7}, // federal deduction 31500
        {"MS", 105, "S", "68300", "2200.00", 4.4}, // deduction 8300
        {"MS", 105, "M", "136600", "4840.00", 4.4}, // deduction 16600
        {"MT", 107, "M", "151500", "6573.60", 5.9}, // federal deduction 31500
        {"MT", 107, "S", "75750", "3286.80", 5.9}, // federal deduction 15750
        {"NC", 114, "S", "72750", "2550.00", 4.25}, // deduction 12750
        {"NC", 114, "M", "145500", "5100.00", 4.25}, // deduction 25500
        {"ND", 115, "M", "151500", "760.99", 1.95}, // federal deduction 31500
        {"ND", 115, "S", "75750", "224.74", 1.95}, // federal deduction 15750
        {"NE", 108, "M", "137200", "5284.14", 5.2}, // deduction 17200
        {"NH", 110, "S", "60000", "0.00", 0}, // deduction 0
        {"NH", 110, "M", "120000", "0.00", 0}, // deduction 0
        {"NJ", 111, "M", "122000", "3855.00", 5.525}, // deduction 2000
        {"NJ", 111, "S", "61000", "1822.50", 5.525}, // deduction 1000
        {"NM", 112, "M", "151500", "5069.00", 4.9}, // federal deduction 31500
        {"NM", 112, "S", "75750", "2411.00", 4.7}, // federal deduction 15750
        {"NV", 109, "S", "60000", "0.00", 0}, // deduction 0
        {"NV", 109, "M", "120000", "0.00", 0}, // deduction 0
        {"NY", 113, "M", "136050", "6267.50", 5.5}, // deduction 16050
        {"NY", 113, "S", "68000", "3135.00", 5.5}, // deduction 8000
        {"OK", 117, "M", "134700", "5323.00", 4.75}, // deduction 14700
        {"OK", 117, "S", "67350", "2661.50", 4.75}, // deduction 7350
        {"OR", 118, "M", "125670", "9880.00", 8.75}, // deduction 5670
        {"OR", 118, "S", "62835", "4940.00", 8.75}, // deduction 2835
        {"PA", 119, "S", "60000", "1842.00", 3.07}, // deduction 0
        {"PA", 119, "M", "120000", "3684.00", 3.07}, // deduction 0
        {"RI", 121, "S", "76000", "2250.00", 3.75}, // deduction 16000
        {"RI", 121, "M", "152000", "4901.00", 4.75}, // deduction 32000
        {"SC", 122, "S", "75000", "2958.30", 6}, // deduction 15000
        {"SC", 122, "M", "150000", "6558.30", 6}, // deduction 30000
        {"SD", 123, "S", "60000", "0.00", 0}, // deduction 0
        {"SD", 123, "M", "120000", "0.00", 0}, // deduction 0
        {"TN", 124, "S", "60000", "0.00", 0}, // deduction 0
        {"TN", 124, "M", "120000", "0.00", 0}, // deduction 0
        {"TX", 125, "S", "60000", "0.00", 0}, // deduction 0
        {"TX", 125, "M", "120000", "0.00", 0}, // deduction 0
        {"UT", 126, "S", "60000", "2700.00", 4.5}, // deduction 0
        {"UT", 126, "M", "120000", "5400.00", 4.5}, // deduction 0
        {"VA", 128, "S", "69680", "3192.50", 5.75}, // deduction 9680
        {"VA", 128, "M", "139360", "6642.50", 5.75}, // deduction 19360
        {"VT", 136, "M", "145900", "5238.75", 6.6}, // deduction 25900
        {"VT", 136, "S", "72950", "2354.50", 6.6}, // deduction 12950
        {"WA", 129, "S", "60000", "0.00", 0}, // deduction 0
        {"WA", 129, "M", "120000", "0.00", 0}, // deduction 0
        {"WV", 130, "S", "62000", "2053.50", 4.82}, // deduction 2000; on a bound
        {"WV", 130, "M", "124000", "4945.50", 4.82}, // deduction 4000
        {"WY", 135, "S", "60000", "0.00", 0}, // deduction 0
        {"WY", 135, "M", "120000", "0.00", 0}, // deduction 0
    };
    TTaxTables tables;
    for (const TCase& c : cases) {
        TTaxedPaycheck tax(tables);
        tax.SetTaxTableID(c.Table);
        tax.SetTaxYearID(2025);
        tax.SetStatusAbbr(QString::fromLatin1(c.Status));
        tax.SetIncome(Money(c.Wage));
        const std::string where = std::string(c.State) + " " + c.Status;
        ASSERT_NE(tax.TaxYear(), nullptr) << where;
        EXPECT_EQ(tax.TaxYear()->TaxYearID(), 2025) << where;
        EXPECT_EQ(tax.TaxDue(), Money(c.Tax)) << where;
        EXPECT_DOUBLE_EQ(tax.TaxBracket(), c.Bracket) << where;
        EXPECT_FALSE(tax.Error()) << where << ": " << tax.ErrorMsg().toStdString();
    }
}
