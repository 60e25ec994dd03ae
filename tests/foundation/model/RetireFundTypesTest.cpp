#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/ContributionLimits.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Invented round figures for three years, so the rules show apart from the
// published tables (those are tested with the tax library).
class TFakeLimits final : public IContributionLimits
{
public:
    int FirstYear() const override { return 2024; }
    int LimitTableYear() const override { return 2026; }
    bool TryGetLimit(TContribLimitKind aKind, int aYear, Currency& aValue) const override
    {
        const auto row = FTable.find(aKind);
        const int i = aYear - 2024;
        if (row == FTable.end() || i < 0 || i > 2 || row->second[static_cast<std::size_t>(i)] == 0)
            return false;
        aValue = Currency(row->second[static_cast<std::size_t>(i)]);
        return true;
    }

private:
    using K = TContribLimitKind;
    const std::map<K, std::array<int, 3>> FTable{
        {K::ElectiveDeferral, {20000, 21000, 22000}},  {K::CatchUp, {6000, 6000, 7000}},
        {K::CatchUpAge60To63, {0, 9000, 9500}},        {K::TotalAdditions, {60000, 61000, 62000}},
        {K::Compensation, {300000, 310000, 320000}},   {K::IRA, {6000, 6000, 6500}},
        {K::IRACatchUp, {1000, 1000, 1100}},           {K::SimpleIRA, {14000, 14500, 15000}},
        {K::SimpleIRACatchUp, {3000, 3000, 3500}},     {K::SimpleIRACatchUpAge60To63, {0, 4500, 4800}},
    };
};

class FundTypes : public ::testing::Test
{
protected:
    void SetUp() override { ContributionLimits::Install(&FLimits); }
    void TearDown() override { ContributionLimits::Install(nullptr); }

    // Limits of the year for a person of that age at year end, with the flags
    // the account model passes for that age.
    static void Update(TAnnualContribInfo& aInfo, int aYear, int aAge, double aCOLA = 2.5, bool aRMD = false)
    {
        aInfo.UpdateLimitsForYear(aYear, aYear - aAge, true, aAge >= 50, aAge >= 60 && aAge <= 63, aRMD, aCOLA);
    }

    TFakeLimits FLimits;
};

} // namespace

TEST_F(FundTypes, RegistryIsSortedByNameAndFindsByIDAndName)
{
    const TRetireFundTypeClasses& r = RetireFundTypeClasses();
    QStringList names;
    for (int i = 0; i < r.Count(); ++i)
        names << r.Items(i)->FundName();
    EXPECT_EQ(names, (QStringList{"401(a)", "401(k)", "403(b)", "403(b)(7)", "457(b)", "Custom Plan", "IRA", "SEP IRA",
                                  "SIMPLE IRA", "TDA", "TSA", "TSP"}));
    EXPECT_EQ(r.GetIDByName(QStringLiteral("sep ira")), 3);
    EXPECT_EQ(r.GetIDByName(QStringLiteral("Keogh")), 10);
    EXPECT_EQ(r.GetIdxByName(QStringLiteral("Keogh")), -1);
    EXPECT_EQ(r.GetIdxByID(7), 11);
    EXPECT_EQ(r.GetByID(42), nullptr);
    EXPECT_EQ(r.GetFundByID(1), T401kFund::Class());
    EXPECT_EQ(r.DefaultFundClass(), TTSAFund::Class());

    QList<TFundTypeListItem> plain, withCustom;
    r.GetFundTypes(false, plain, {});
    r.GetFundTypes(true, withCustom, {dcftIRA});
    ASSERT_EQ(plain.size(), 11);
    ASSERT_EQ(withCustom.size(), 11);
    EXPECT_EQ(plain[0].Name, QStringLiteral("401(a)"));
    EXPECT_EQ(plain[0].ID, 10);
    EXPECT_TRUE(std::none_of(plain.begin(), plain.end(), [](auto& i) { return i.Name == "Custom Plan"; }));
    EXPECT_TRUE(std::any_of(withCustom.begin(), withCustom.end(), [](auto& i) { return i.ID == 10000; }));
    EXPECT_TRUE(std::none_of(withCustom.begin(), withCustom.end(), [](auto& i) { return i.Name == "IRA"; }));
}

TEST_F(FundTypes, EachTypeAnswersItsRules)
{
    struct Case { TBaseRetireFundTypeClass fund; int id; TDCFundType type; bool roth, loans, stretch, erAct, ee, er; };
    const Case cases[] = {
        {T401aFund::Class(), 10, dcft401a, false, false, false, true, true, true},
        {T401kFund::Class(), 1, dcft401k, true, true, true, true, true, true},
        {T403bFund::Class(), 4, dcft403b, true, true, true, true, true, true},
        {T403b7Fund::Class(), 5, dcft403b7, true, false, false, true, true, true},
        {T457Fund::Class(), 2, dcft457, true, true, true, true, true, true},
        {TCustomFund::Class(), 10000, dcftCustom, false, false, false, true, true, true},
        {TIRAFund::Class(), 9, dcftIRA, false, false, true, false, true, false},
        {TSEPIRAFund::Class(), 3, dcftSEP_IRA, true, false, false, true, false, true},
        {TSimpleIRA::Class(), 8, dcftSimpleIRA, true, false, false, true, true, true},
        {TTDAFund::Class(), 6, dcftTDA, true, true, false, true, true, true},
        {TTSAFund::Class(), 0, dcftTSA, true, true, false, true, true, true},
        {TTSPFundLimits::Class(), 7, dcftTSP, true, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fund->FundName().toStdString());
        EXPECT_EQ(c.fund->ID(), c.id);
        EXPECT_EQ(c.fund->FundType(), c.type);
        EXPECT_EQ(c.fund->SupportsRoth(), c.roth);
        EXPECT_EQ(c.fund->SupportsLoans(), c.loans);
        EXPECT_EQ(c.fund->SupportsStrechIRA(), c.stretch);
        EXPECT_EQ(c.fund->AllowedAsERAct(), c.erAct);
        EXPECT_EQ(c.fund->AllowEEContrib(), c.ee);
        EXPECT_EQ(c.fund->AllowERContrib(), c.er);
        EXPECT_EQ(c.fund->Custom(), c.type == dcftCustom);
        EXPECT_EQ(c.fund->DefaultFundClass(), c.type == dcftTSA);
        EXPECT_FALSE(c.fund->ContribsStopAtRMDAge());
        EXPECT_EQ(c.fund->ContribLimitYear(), 2026);
        EXPECT_EQ(c.fund->MaxActValue(), Currency(-1));
        EXPECT_EQ(c.fund->ERContribLimit(55), Currency(-1));
    }
}

TEST_F(FundTypes, LimitsByYearAndAge)
{
    struct Case { TBaseRetireFundTypeClass fund; int year, age; bool index; int ee, total; };
    const Case cases[] = {
        {T401kFund::Class(), 2024, 49, false, 20000, 60000},
        {T401kFund::Class(), 2024, 50, false, 26000, 66000},
        {T401kFund::Class(), 2024, 60, false, 26000, 66000}, // the higher catch-up starts in 2025
        {T401kFund::Class(), 2025, 59, false, 27000, 67000},
        {T401kFund::Class(), 2025, 60, false, 30000, 70000}, // published 9,000 replaces the 6,000 catch-up
        {T401kFund::Class(), 2026, 63, false, 31500, 71500},
        {T401kFund::Class(), 2026, 64, false, 29000, 69000},
        {T401kFund::Class(), 2027, 50, false, 29000, 69000}, // not indexed: the last year's limits
        {T401kFund::Class(), 2027, 50, true, 29500, 70500},  // 22,550 -> 22,500; 7,175 -> 7,000; 63,550 -> 63,500
        {T401kFund::Class(), 2028, 61, true, 32500, 74500},  // x1.050625: 23,000 + 9,500; 65,000 + 9,500
        {T457Fund::Class(), 2026, 55, false, 29000, 69000},
        {TSimpleIRA::Class(), 2025, 60, false, 19000, 0},
        {TSimpleIRA::Class(), 2026, 55, false, 18500, 0},
        {TSimpleIRA::Class(), 2026, 62, false, 19800, 0},
        {TIRAFund::Class(), 2026, 60, false, 7600, 0}, // no higher catch-up for IRAs
        {TIRAFund::Class(), 2024, 40, false, 6000, 0},
        {T401aFund::Class(), 2026, 55, false, 62000, 62000},
        {TSEPIRAFund::Class(), 2026, 61, false, 62000, 62000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 age %3 index %4").arg(c.fund->FundName()).arg(c.year).arg(c.age).arg(c.index)
                         .toStdString());
        TAnnualContribInfo info;
        info.SetFundClass(c.fund);
        info.SetIndexContribLimits(c.index);
        Update(info, c.year, c.age);
        EXPECT_EQ(info.EEAnnualLimit(), Currency(c.ee));
        EXPECT_EQ(info.TotalAnnualLimit(), Currency(c.total));
        EXPECT_EQ(info.EOYAge(), c.age);
    }
}

TEST_F(FundTypes, HigherCatchUpIsTheGreaterOfMinimumAndPercentOfCatchUp)
{
    struct Case { int year, catchUp; bool index; int ee; };
    const Case cases[] = {
        {2026, 5000, false, 30000},  // 10,000 minimum beats 150 % (7,500)
        {2026, 7500, false, 31250},  // 150 % of 7,500
        {2027, 7500, true, 35750},   // base 2025, x1.050625: 24,500 + max(10,500, 11,250)
    };
    for (const Case& c : cases) {
        TAnnualContribInfo info;
        info.SetFundClass(TCustomFund::Class());
        info.SetCustomLimits(true);
        info.SetCustomContribLimitYear(2025);
        info.SetCustomizeEEContribLimit(true);
        info.SetCustomEELimit(Currency(c.index ? 23500 : 20000));
        info.SetCustomEECatchupLimit(Currency(c.catchUp));
        info.SetCustomEECatchUpAge60Dollar(Currency(10000));
        info.SetCustomEECatchupAge60IncPercent(150.0);
        info.SetIndexContribLimits(c.index);
        Update(info, c.year, 61);
        EXPECT_EQ(info.EEAnnualLimit(), Currency(c.ee)) << c.year << " " << c.catchUp;
    }
}

TEST_F(FundTypes, ContributionsAtTheRequiredDistributionAge)
{
    struct Case { TBaseRetireFundTypeClass fund; int year; bool custom; int ee; };
    const Case cases[] = {
        {TIRAFund::Class(), 2019, false, 0},      // the IRA age limit still applied
        {TIRAFund::Class(), 2020, false, 7000},   // from 2020 on IRA contributions go on
        {TSEPIRAFund::Class(), 2026, false, 62000},
        {TSimpleIRA::Class(), 2026, false, 18500},
        {T401kFund::Class(), 2026, true, 0},      // a custom stop rule still stops
    };
    for (const Case& c : cases) {
        TAnnualContribInfo info;
        info.SetFundClass(c.fund);
        if (c.custom) {
            info.SetCustomLimits(true);
            info.SetCustomContribsStopAfterRMDAge(true);
        }
        Update(info, c.year, 73, 2.5, true);
        EXPECT_EQ(info.EEAnnualLimit(), Currency(c.ee)) << c.fund->FundName().toStdString() << " " << c.year;
    }
}

TEST_F(FundTypes, ActualContributionsStayInsideTheLimits)
{
    TAnnualContribInfo info;
    info.SetFundClass(T401kFund::Class());
    Update(info, 2026, 40); // 22,000 employee, 62,000 combined

    EXPECT_EQ(info.GetEEActualContrib(Currency(-5), Currency()), Currency(-5));
    EXPECT_EQ(info.GetEEActualContrib(Currency(0), Currency()), Currency(0));
    EXPECT_EQ(info.YTDEEContrib(), Currency());

    EXPECT_EQ(info.GetEEActualContrib(Currency(15000), Currency()), Currency(15000));
    EXPECT_EQ(info.GetEEActualContrib(Currency(15000), Currency()), Currency(7000));
    EXPECT_EQ(info.GetEEActualContrib(Currency(100), Currency()), Currency(0));
    EXPECT_EQ(info.RemainingEEContrib(), Currency());
    // Employer: capped by year-to-date pay, then by the combined limit.
    EXPECT_EQ(info.GetERActualContrib(Currency(5000), Currency(3000), Currency()), Currency(3000));
    EXPECT_EQ(info.GetERActualContrib(Currency(50000), Currency(900000), Currency()), Currency(37000));
    EXPECT_EQ(info.YTDTotalContrib(), Currency(62000));
    EXPECT_EQ(info.GetERActualContrib(Currency(10), Currency(900000), Currency()), Currency(0));

    // Year-to-date amounts above the combined limit never give a negative contribution.
    info.SetYTDValues(Currency(22000), Currency(45000));
    EXPECT_EQ(info.YTDTotalContrib(), Currency(67000));
    EXPECT_EQ(info.GetEEActualContrib(Currency(100), Currency()), Currency(0));
    EXPECT_EQ(info.GetERActualContrib(Currency(100), Currency(900000), Currency()), Currency(0));

    info.ClearYTDContrib();
    EXPECT_EQ(info.YTDTotalContrib(), Currency());
}

TEST_F(FundTypes, ScalingLimitsKeepsTheNoLimitValues)
{
    TAnnualContribInfo info;
    info.SetFundClass(T401kFund::Class());
    Update(info, 2026, 40);
    info.SetLimitsToPercent(0.333);
    EXPECT_EQ(info.EEAnnualLimit(), Currency(7326));
    EXPECT_EQ(info.TotalAnnualLimit(), Currency(20646));
    EXPECT_EQ(info.ERAnnualLimit(), Currency(-1)); // no employer limit stays none
    EXPECT_EQ(info.GetERActualContrib(Currency(500), Currency(), Currency()), Currency(500));
}

TEST_F(FundTypes, FundClassByIDAndChangeNotice)
{
    int changes = 0;
    TAnnualContribInfo info([&](TAnnualContribInfo&) { ++changes; });
    EXPECT_EQ(info.FundClassID(), -9999);
    EXPECT_EQ(info.Description(), QStringLiteral("None"));
    EXPECT_TRUE(info.AllowERContrib());
    info.SetFundClassID(42);
    EXPECT_EQ(info.FundClass(), nullptr);
    EXPECT_EQ(changes, 0);
    info.SetFundClassID(9);
    info.SetFundClassID(9);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(info.FundClass(), TIRAFund::Class());
    EXPECT_FALSE(info.AllowERContrib());

    TAnnualContribInfo copy([&](TAnnualContribInfo&) { changes += 100; });
    copy.Assign(info);
    EXPECT_EQ(copy.FundClassID(), 9);
    EXPECT_EQ(changes, 1);

    // Without a fund type every limit is 0; the pay limit still follows the year.
    TAnnualContribInfo none;
    none.UpdateLimitsForYear(2025, 1970, true, true, false, false, 2.5);
    EXPECT_EQ(none.EEAnnualLimit(), Currency());
    EXPECT_EQ(none.AnnualSalaryLimit(), Currency(310000));
    EXPECT_EQ(none.GetEEActualContrib(Currency(100), Currency()), Currency(100));
}

TEST_F(FundTypes, DescriptionsNameTheLimits)
{
    struct Case { TBaseRetireFundTypeClass fund; const char* text; };
    const Case cases[] = {
        {T401kFund::Class(),
         "Participant contributions are limited to $22,000 with an additional $7,000 of contribution allowed when "
         "the participant is age 50 or over. The total combined employee and employer contributions may not exceed "
         "$62,000. Base year for limits is 2026."},
        {TIRAFund::Class(),
         "Participant contributions are limited to $6,500 with an additional $1,100 of contribution allowed when "
         "the participant is age 50 or over. No employer contributions are allowed. Base year for limits is 2026."},
        {TSEPIRAFund::Class(),
         "No employee contributions allowed. Employer contributions are limited to $62,000 per year. Base year for "
         "limits is 2026."},
        {T401aFund::Class(),
         "The total combined employee and employer contributions may not exceed $62,000. Base year for limits is "
         "2026."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fund->Description(), QString::fromLatin1(c.text));

    TAnnualContribInfo info;
    info.SetCustomLimits(true);
    info.SetCustomAllowEEContrib(true);
    info.SetCustomContribLimitYear(2021);
    info.SetCustomEELimit(Currency(12345.5));
    info.SetCustomTotalLimit(Currency(1234567));
    EXPECT_EQ(info.Description(),
              QStringLiteral("Participant contributions are limited to $12,346. No employer contributions are "
                             "allowed. Base year for limits is 2021."));
}

TEST_F(FundTypes, SalaryLimitByYear)
{
    struct Case { int year; double cola; int limit; };
    const Case cases[] = {
        {2000, 2.5, 300000}, {2024, 2.5, 300000}, {2026, 9.0, 320000},
        {2027, 2.5, 328000}, {2028, 2.5, 336000}, {2028, 0.0, 320000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAnnualSalaryLimit::GetSalaryLimitForYear(c.year, c.cola), Currency(c.limit)) << c.year;
}

TEST(FundTypesWithoutTables, ReadingLimitsRaises)
{
    ContributionLimits::Install(nullptr);
    EXPECT_FALSE(ContributionLimits::IsInstalled());
    EXPECT_THROW(T401kFund::Class()->AnnualEEContribLimit(), EContributionLimitsMissing);
    EXPECT_THROW(TAnnualContribInfo info, EContributionLimitsMissing);
    // The registry itself needs no limits.
    EXPECT_EQ(RetireFundTypeClasses().GetByID(1)->FundName(), QStringLiteral("401(k)"));
}
