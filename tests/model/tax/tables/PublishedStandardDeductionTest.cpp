// The basic standard deduction the 1040 estimate takes, every shipped tax year and
// filing status, against the published amounts: Rev. Procs. 2018-57 to 2025-32 as
// transcribed by PolicyEngine-US deductions/standard/amount.yaml, 2018 from the
// statute (TCJA), 2025 as amended by P.L. 119-21 (15,750 / 31,500 / 23,625).

#include "model/tax/tables/TaxTables.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TDeductionRow
{
    int Year;
    int Single, Joint, Separate, Head;
};

constexpr TDeductionRow PublishedDeductions[] = {
    {2018, 12000, 24000, 12000, 18000}, {2019, 12200, 24400, 12200, 18350}, {2020, 12400, 24800, 12400, 18650},
    {2021, 12550, 25100, 12550, 18800}, {2022, 12950, 25900, 12950, 19400}, {2023, 13850, 27700, 13850, 20800},
    {2024, 14600, 29200, 14600, 21900}, {2025, 15750, 31500, 15750, 23625}, {2026, 16100, 32200, 16100, 24150},
};

constexpr int Federal1040Table = 89;

} // namespace

TEST(PublishedStandardDeduction, EveryYearAndFilingStatus)
{
    TTaxTables tables;
    TTaxTable& table = tables.TaxTableByID(Federal1040Table);
    for (const TDeductionRow& row : PublishedDeductions) {
        TTaxYear* year = table.Years().YearByID(row.Year);
        ASSERT_NE(year, nullptr) << row.Year;
        const std::pair<const char*, int> statuses[] = {
            {"S", row.Single}, {"M", row.Joint}, {"E", row.Separate}, {"H", row.Head}};
        for (const auto& [abbr, amount] : statuses) {
            const TTaxStatus* status = year->Statuses().StatusByAbbr(QString::fromLatin1(abbr));
            ASSERT_NE(status, nullptr) << row.Year << " " << abbr;
            EXPECT_EQ(status->StatusAbbr(), QString::fromLatin1(abbr)) << row.Year;
            EXPECT_EQ(status->Deduction(), Currency(amount)) << row.Year << " " << abbr;
        }
    }
}
