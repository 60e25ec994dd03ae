#include "model/tax/paycheck/PayrollTaxes.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PayrollTaxes, WageBaseByYearFromTheShippedTable)
{
    struct Case { int Year; const char* Base; };
    const Case cases[] = {
        {1937, "3000"}, {2024, "168600"}, {2025, "176100"}, {2026, "184500"},
        {1900, "3000"},   // before the table: the first year
        {2031, "184500"}, // after the table: the last published year
    };
    for (const auto& c : cases)
        EXPECT_EQ(SSWageBaseForYear(c.Year), Money(c.Base)) << c.Year;
    EXPECT_EQ(SSWageBaseLastYear(), 2026);
}

TEST(PayrollTaxes, SocialSecurityWagesStopAtTheWageBase)
{
    struct Case { const char* Wages; const char* YTD; int Year; const char* Taxable; };
    const Case cases[] = {
        {"5000", "0", 2026, "5000"},
        {"5000", "180000", 2026, "4500"}, // crosses 184,500 on this check
        {"5000", "184500", 2026, "0"},    // base reached already
        {"5000", "190000", 2026, "0"},
        {"5000", "165000", 2024, "3600"}, // the year's own base
        {"5000", "-10", 2026, "5000"},    // a negative year-to-date counts as none
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocialSecurityTaxableWages(Money(c.Wages), Money(c.YTD), c.Year), Money(c.Taxable))
            << c.Wages << " after " << c.YTD;
}

TEST(PayrollTaxes, AdditionalMedicareOnlyOnWagesOverTheThreshold)
{
    struct Case { const char* Wages; const char* YTD; const char* Over; };
    const Case cases[] = {
        {"10000", "0", "0"},
        {"10000", "195000", "5000"},
        {"10000", "200000", "10000"},
        {"10000", "250000", "10000"},
        {"10000", "190000", "0"}, // reaches exactly 200,000
        {"0", "250000", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdditionalMedicareWages(Money(c.Wages), Money(c.YTD)), Money(c.Over)) << c.Wages << " after " << c.YTD;
}

TEST(PayrollTaxes, SelfEmploymentTaxOnNetEarnings)
{
    // 10,000 of business income: earnings 9,235.00; 12.4 % + 2.9 % = 1,412.96 (1,412.955 to the even cent).
    EXPECT_EQ(SelfEmploymentTax(Money("10000"), Money("0"), 2026), Money("1412.96"));
    // Wages above the year's base leave only the Medicare part: 9,235 x 2.9 %.
    EXPECT_EQ(SelfEmploymentTax(Money("10000"), Money("200000"), 2026), Money("267.82"));
    // 4,235 of wage-base room left: 4,235 x 12.4 % + 9,235 x 2.9 % = 525.14 + 267.815, 792.955 to the even cent.
    EXPECT_EQ(SelfEmploymentTax(Money("10000"), Money("180265"), 2026), Money("792.96"));
    EXPECT_EQ(SelfEmploymentTax(Money("0"), Money("0"), 2026), Money("0"));
    EXPECT_EQ(SelfEmploymentTax(Money("-500"), Money("0"), 2026), Money("0"));
}

TEST(PayrollTaxes, SaversCreditRateByStatusAndIncome)
{
    struct Case { const char* Income; const char* Status; double Rate; };
    const Case cases[] = {
        {"40000", "M", 50}, {"43500", "M", 50}, {"43500.01", "M", 20}, {"73000", "M", 10}, {"73000.01", "M", 0},
        {"32625", "h", 50}, {"35625", "H", 20}, {"54750", "H", 10}, {"54750.01", "H", 0},
        {"21750", "S", 50}, {"23750", "E", 20}, {"36500", "S", 10}, {"36500.01", "S", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SaversCreditRate(Money(c.Income), QString::fromLatin1(c.Status), 2023), c.Rate)
            << c.Income << " " << c.Status;
    // Each tax year has its own limits; later years use the last, earlier the first.
    struct YearCase { int Year; const char* Income; const char* Status; double Rate; };
    const YearCase years[] = {
        {2018, "38000", "M", 50}, {2018, "63000.01", "M", 0}, {2018, "31500", "S", 10},
        {2024, "46000", "M", 50}, {2024, "57375", "H", 10}, {2024, "38250.01", "S", 0},
        {2026, "48500", "M", 50}, {2026, "52500", "M", 20}, {2026, "80500", "M", 10}, {2026, "80500.01", "M", 0},
        {2026, "36375", "H", 50}, {2026, "60375", "H", 10}, {2026, "24250", "S", 50}, {2026, "40250", "E", 10},
        {2026, "40250.01", "S", 0},
    };
    for (const auto& c : years)
        EXPECT_DOUBLE_EQ(SaversCreditRate(Money(c.Income), QString::fromLatin1(c.Status), c.Year), c.Rate)
            << c.Year << " " << c.Income << " " << c.Status;
    EXPECT_EQ(SaversCreditLimitYear(2026), 2026);
    EXPECT_EQ(SaversCreditLimitYear(2023), 2023);
    EXPECT_EQ(SaversCreditLimitYear(2030), 2026);
    EXPECT_EQ(SaversCreditLimitYear(2010), 2018);
}

TEST(PayrollTaxes, StateLocalTaxCapByYearStatusAndIncome)
{
    struct Case { int Year; const char* Status; const char* MAGI; const char* Cap; };
    const Case cases[] = {
        {2018, "S", "1000000", "10000"}, {2024, "M", "90000", "10000"}, {2024, "E", "90000", "5000"},
        {2025, "S", "500000", "40000"},  {2025, "M", "510000", "37000"}, {2025, "H", "600000", "10000"},
        {2025, "E", "250000", "20000"},  {2025, "E", "300000", "12500"}, // half the rate on the excess
        {2025, "E", "400000", "5000"},   {2026, "M", "505000", "40400"}, {2026, "S", "505000.50", "40399.85"},
        {2026, "Single", "100000", "40400"}, // a status not among the four reads the single column
        {2029, "S", "100000", "41624"},  {2030, "M", "900000", "10000"}, {2035, "E", "900000", "5000"},
    };
    for (const auto& c : cases) {
        const auto cap = StateLocalTaxCap(c.Year, QString::fromLatin1(c.Status), Money(c.MAGI));
        ASSERT_TRUE(cap.has_value()) << c.Year;
        EXPECT_EQ(*cap, Money(c.Cap)) << c.Year << " " << c.Status << " " << c.MAGI;
    }
    // Before 2018 state and local taxes had no cap.
    EXPECT_FALSE(StateLocalTaxCap(2017, QStringLiteral("S"), Money("50000")).has_value());
}

} // namespace
