#include "model/tax/limits/ContribLimitTables.h"
#include "model/tax/tables/TaxLibrary.h"

#include "foundation/model/AnnualContribInfo.h"

#include <gtest/gtest.h>

namespace {

using K = TContribLimitKind;

const char* const Header =
    "year,elective_deferral_402g,catch_up_50_plus_414v,catch_up_age_60_63,dc_annual_additions_415c,"
    "compensation_limit_401a17,ira_limit_219b,ira_catch_up_50_plus,simple_deferral_408p,simple_catch_up_50_plus,"
    "simple_catch_up_age_60_63,hce_threshold_414q,sources,comment\n";

QByteArray TableText(const char* aRows)
{
    return QByteArray("# comment line\n") + Header + aRows;
}

} // namespace

TEST(ContribLimitTables, ShippedTableRunsFrom2008ToTheLastPublishedYear)
{
    const TContribLimitTables& t = ContribLimitTables();
    EXPECT_EQ(t.FirstYear(), 2008);
    EXPECT_EQ(t.LimitTableYear(), 2026);
    EXPECT_EQ(LimitTableYear(), 2026);

    // 2008 to 2024 as the limit tables have always held them.
    struct Column { K kind; std::vector<int> values; };
    const Column columns[] = {
        {K::ElectiveDeferral, {15500, 16500, 16500, 16500, 17000, 17500, 17500, 18000, 18000, 18000, 18500, 19000,
                               19500, 19500, 20500, 22500, 23000}},
        {K::CatchUp, {5000, 5500, 5500, 5500, 5500, 5500, 5500, 6000, 6000, 6000, 6000, 6000, 6500, 6500, 6500, 7500,
                      7500}},
        {K::TotalAdditions, {46000, 49000, 49000, 49000, 50000, 51000, 52000, 53000, 53000, 54000, 55000, 56000,
                             57000, 58000, 61000, 66000, 69000}},
        {K::IRA, {5000, 5000, 5000, 5000, 5000, 5500, 5500, 5500, 5500, 5500, 5500, 6000, 6000, 6000, 6000, 6500,
                  7000}},
        {K::IRACatchUp, std::vector<int>(17, 1000)},
        {K::SimpleIRA, {10500, 11500, 11500, 11500, 11500, 12000, 12000, 12500, 12500, 12500, 12500, 13000, 13500,
                        13500, 14000, 15500, 16000}},
        {K::SimpleIRACatchUp, {2500, 2500, 2500, 2500, 2500, 2500, 2500, 3000, 3000, 3000, 3000, 3000, 3000, 3000,
                               3000, 3500, 3500}},
        {K::Compensation, {230000, 245000, 245000, 245000, 250000, 255000, 260000, 265000, 265000, 270000, 275000,
                           280000, 285000, 290000, 305000, 330000, 345000}},
    };
    for (const Column& c : columns)
        for (int year = 2008; year <= 2024; ++year)
            EXPECT_EQ(t.Table(c.kind)[year], Currency(c.values[static_cast<std::size_t>(year - 2008)]))
                << static_cast<int>(c.kind) << " " << year;
    // 2012 is 115,000 as published, not the 110,000 older tables carried.
    const std::vector<int> hce = {105000, 110000, 110000, 110000, 115000, 115000, 115000, 120000, 120000, 120000,
                                  120000, 125000, 130000, 130000, 135000, 150000, 155000, 160000, 160000};
    for (int year = 2008; year <= 2026; ++year)
        EXPECT_EQ(t.HCEThresholds()[year], Currency(hce[static_cast<std::size_t>(year - 2008)])) << year;

    // The higher catch-up of ages 60 to 63 exists from 2025.
    Currency none;
    EXPECT_FALSE(t.CatchUpAge60To63Limits().TryGet(2024, none));
    EXPECT_FALSE(t.SimpleIRACatchUpAge60To63Limits().TryGet(2024, none));
    EXPECT_FALSE(t.ElectiveDeferralLimits().TryGet(2027, none));
    EXPECT_FALSE(t.ElectiveDeferralLimits().TryGet(2007, none));
}

TEST(ContribLimitTables, MalformedTextIsRefused)
{
    struct Case { QByteArray text; const char* message; };
    const Case cases[] = {
        {QByteArray("year,elective_deferral_402g\n2024,1\n"), "the column \"catch_up_50_plus_414v\" is missing"},
        {TableText("2024,1,1,,1,1,1,1,1,1,,1,s,c\n2026,1,1,,1,1,1,1,1,1,,1,s,c\n"), "the year 2026 does not follow 2024"},
        {TableText("2024,1,1,,1,1,1,1,1,1,,1,s\n"), "13 fields where the header has 14"},
        {TableText("2024,23 000,1,,1,1,1,1,1,1,,1,s,c\n"), "\"23 000\" is not an amount"},
        {TableText("2024,-5,1,,1,1,1,1,1,1,,1,s,c\n"), "\"-5\" is not an amount"},
        {TableText("2024,1,,,1,1,1,1,1,1,,1,s,c\n"), "no figure for \"catch_up_50_plus_414v\""},
        {TableText("20x4,1,1,,1,1,1,1,1,1,,1,s,c\n"), "\"20x4\" is not a year"},
        {TableText("2024,1,1,,1,1,1,1,1,1,,1,s,\"open\n"), "a quoted field is not closed"},
        {TableText(""), "holds no years"},
    };
    for (const Case& c : cases) {
        try {
            TContribLimitTables::FromText(c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ELimitTableError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.message))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(TContribLimitTables::FromText(QByteArray(2 << 20, 'x')), ELimitTableError);
}

TEST(ContribLimitTables, ReadsQuotedCommentsAndEmptyCells)
{
    const TContribLimitTables t = TContribLimitTables::FromText(
        TableText("2025,23500,7500,11250,70000,350000,7000,1000,16500,3500,5250,160000,A;B,\"one, \"\"two\"\"\"\r\n"
                  "2026,24500.50,8000,,72000,360000,7500,1100,17000,4000,,160000,C,\n"));
    EXPECT_EQ(t.FirstYear(), 2025);
    EXPECT_EQ(t.LimitTableYear(), 2026);
    EXPECT_EQ(t.ElectiveDeferralLimits()[2026], Currency(24500.5));
    EXPECT_EQ(t.CatchUpAge60To63Limits()[2025], Currency(11250));
    Currency none;
    EXPECT_FALSE(t.CatchUpAge60To63Limits().TryGet(2026, none));
}

class PublishedFundLimits : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTaxLibrary(); }
};

TEST_F(PublishedFundLimits, ByYearAndAge)
{
    struct Case { TBaseRetireFundTypeClass fund; int year, age; int ee, total; };
    const Case cases[] = {
        {T401kFund::Class(), 2024, 49, 23000, 69000},
        {T401kFund::Class(), 2024, 50, 30500, 76500},
        {T401kFund::Class(), 2024, 54, 30500, 76500},
        {T401kFund::Class(), 2024, 60, 30500, 76500},
        {T401kFund::Class(), 2025, 50, 31000, 77500},
        {T401kFund::Class(), 2025, 59, 31000, 77500},
        {T401kFund::Class(), 2025, 60, 34750, 81250}, // 23,500 + 11,250
        {T401kFund::Class(), 2025, 63, 34750, 81250},
        {T401kFund::Class(), 2025, 64, 31000, 77500},
        {T401kFund::Class(), 2026, 50, 32500, 80000},
        {T401kFund::Class(), 2026, 59, 32500, 80000},
        {T401kFund::Class(), 2026, 60, 35750, 83250}, // 24,500 + 11,250
        {T401kFund::Class(), 2026, 63, 35750, 83250},
        {T401kFund::Class(), 2026, 64, 32500, 80000},
        {TTSAFund::Class(), 2026, 61, 35750, 83250},
        {TSimpleIRA::Class(), 2024, 50, 19500, 0},
        {TSimpleIRA::Class(), 2024, 60, 19500, 0},
        {TSimpleIRA::Class(), 2025, 59, 20000, 0},
        {TSimpleIRA::Class(), 2025, 60, 21750, 0},    // 16,500 + 5,250
        {TSimpleIRA::Class(), 2026, 63, 22250, 0},    // 17,000 + 5,250
        {TSimpleIRA::Class(), 2026, 64, 21000, 0},
        {TIRAFund::Class(), 2024, 50, 8000, 0},
        {TIRAFund::Class(), 2025, 60, 8000, 0},
        {TIRAFund::Class(), 2026, 49, 7500, 0},
        {TIRAFund::Class(), 2026, 63, 8600, 0},
        {TSEPIRAFund::Class(), 2026, 60, 72000, 72000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 age %3").arg(c.fund->FundName()).arg(c.year).arg(c.age).toStdString());
        TAnnualContribInfo info;
        info.SetFundClass(c.fund);
        info.UpdateLimitsForYear(c.year, c.year - c.age, true, c.age >= 50, c.age >= 60 && c.age <= 63, false, 2.5);
        EXPECT_EQ(info.EEAnnualLimit(), Currency(c.ee));
        EXPECT_EQ(info.TotalAnnualLimit(), Currency(c.total));
    }
}

TEST_F(PublishedFundLimits, IndexedPastTheLastPublishedYear)
{
    struct Case { int year, age; bool index; int ee, total, salary; };
    const Case cases[] = {
        {2027, 40, false, 24500, 72000, 369000}, // pay limit grows by the COLA all the same
        {2027, 40, true, 25000, 73500, 369000},  // 25,112.50 -> 25,000; 73,800 -> 73,500
        {2027, 61, true, 36500, 85000, 369000},  // + 11,531.25 -> 11,500
        {2028, 55, true, 33500, 83500, 378000},  // x1.050625: 25,500 + 8,000; 75,500 + 8,000
    };
    for (const Case& c : cases) {
        TAnnualContribInfo info;
        info.SetFundClass(T401kFund::Class());
        info.SetIndexContribLimits(c.index);
        info.UpdateLimitsForYear(c.year, c.year - c.age, true, c.age >= 50, c.age >= 60 && c.age <= 63, false, 2.5);
        EXPECT_EQ(info.EEAnnualLimit(), Currency(c.ee)) << c.year << " " << c.age;
        EXPECT_EQ(info.TotalAnnualLimit(), Currency(c.total)) << c.year << " " << c.age;
        EXPECT_EQ(info.AnnualSalaryLimit(), Currency(c.salary)) << c.year;
    }
    EXPECT_EQ(TAnnualSalaryLimit::GetSalaryLimitForYear(2000, 2.5), Currency(230000));
    EXPECT_EQ(TAnnualSalaryLimit::GetSalaryLimitForYear(2024, 2.5), Currency(345000));
    EXPECT_EQ(TAnnualContribInfo().AnnualSalaryLimit(), Currency(360000));
    EXPECT_EQ(T401kFund::Class()->ContribLimitYear(), 2026);
}
