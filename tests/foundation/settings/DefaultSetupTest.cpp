#include "SettingsFixture.h"

#include "foundation/settings/DefaultSetup.h"

#include <functional>

namespace {

using DefaultSetupTest = SettingsTest;

void LoadKey(TDefaultSetup& d, const QString& aKey, const QString& aValue)
{
    TMemIniFile ini;
    ini.WriteString(QStringLiteral("Default"), aKey, aValue);
    d.LoadSettings(ini);
}

} // namespace

TEST_F(DefaultSetupTest, EmptyTextGivesTheDefaults)
{
    TDefaultSetup d;
    TMemIniFile ini;
    d.LoadSettings(ini);
    EXPECT_TRUE(d.UseNullDOB);
    EXPECT_EQ(d.DOB, DateTime::EncodeDate(1980, 1, 1));
    EXPECT_EQ(d.ChildDOB, DateTime::EncodeDate(2000, 1, 1));
    EXPECT_EQ(d.RetireAge, 65);
    EXPECT_EQ(d.RetireMonth, 6);
    EXPECT_EQ(d.FedStatus, QStringLiteral("Married"));
    EXPECT_TRUE(d.FedMultipleJobs);
    // Before any settings text is read the object already holds that default.
    EXPECT_TRUE(TDefaultSetup().FedMultipleJobs);
    EXPECT_EQ(d.SSStartMethod, sssmRetireAge);
    EXPECT_EQ(d.GapPayoutMethod(), rpmAsNeeded);
    EXPECT_DOUBLE_EQ(d.TSP_G(), 4.497);
    EXPECT_DOUBLE_EQ(d.GetDefaultTSPFund(1), 5.247);
    EXPECT_DOUBLE_EQ(d.GetDefaultTSPFund(2), 9.66);
    EXPECT_DOUBLE_EQ(d.GetDefaultTSPFund(3), 10.543);
    EXPECT_DOUBLE_EQ(d.GetDefaultTSPFund(4), 6.398);
    EXPECT_DOUBLE_EQ(d.GetDefaultTSPFund(9), 4.497);
    EXPECT_DOUBLE_EQ(d.DefaultAccumRate, 6.0);
    EXPECT_DOUBLE_EQ(d.ESOP_ROR, 6.0);
    EXPECT_DOUBLE_EQ(d.ESOPPayoutROR, 4.0);
    EXPECT_DOUBLE_EQ(d.SlushFundThreshhold, 2.0);
    EXPECT_TRUE(d.AnnuallyIncAddSavings);
}

TEST_F(DefaultSetupTest, RangeRules)
{
    struct Case
    {
        const char* Key;
        const char* Value;
        std::function<double(const TDefaultSetup&)> Read;
        double Want;
    };
    const Case cases[] = {
        {"RetireMonth", "12", [](const TDefaultSetup& d) { return d.RetireMonth; }, 12},
        {"RetireMonth", "13", [](const TDefaultSetup& d) { return d.RetireMonth; }, 6},
        {"RetireMonth", "0", [](const TDefaultSetup& d) { return d.RetireMonth; }, 6},
        {"Gender", "1", [](const TDefaultSetup& d) { return d.Gender; }, geMale},
        {"Gender", "2", [](const TDefaultSetup& d) { return d.Gender; }, geFemale},
        {"LifeExpectMethod", "3", [](const TDefaultSetup& d) { return d.LifeExpectMethod; }, lemPercentile},
        {"LifeExpectMethod", "4", [](const TDefaultSetup& d) { return d.LifeExpectMethod; }, lemIRSTables},
        {"SSStartMethod", "4", [](const TDefaultSetup& d) { return d.SSStartMethod; }, sssmScenario},
        {"SSStartMethod", "5", [](const TDefaultSetup& d) { return d.SSStartMethod; }, sssmRetireAge},
        {"SSStartAge", "70", [](const TDefaultSetup& d) { return d.SSStartAge; }, 70},
        {"SSStartAge", "61.9", [](const TDefaultSetup& d) { return d.SSStartAge; }, 67},
        {"SSStartAge", "70.5", [](const TDefaultSetup& d) { return d.SSStartAge; }, 67},
        {"SSValueMethod", "3", [](const TDefaultSetup& d) { return d.SSValueMethod; }, ssvmCalculate},
        {"GapPayoutMethod", "10", [](const TDefaultSetup& d) { return d.GapPayoutMethod(); }, rpmMarketResponsive},
        {"GapPayoutMethod", "11", [](const TDefaultSetup& d) { return d.GapPayoutMethod(); }, rpmAsNeeded},
        {"DBFASMethod", "3", [](const TDefaultSetup& d) { return d.DBFASMethod; }, fasmExact},
        {"GapAnalysisTaxMethod", "2", [](const TDefaultSetup& d) { return d.GapAnalysisTaxMethod; }, rtmTaxWise},
        {"GapAnalysisTaxMethod", "-1", [](const TDefaultSetup& d) { return d.GapAnalysisTaxMethod; }, rtmNone},
        {"TSPContributionMethod", "3", [](const TDefaultSetup& d) { return d.TSPContribMethod; }, radmPercentOfPay},
        {"ESOPREtirePayoutMethod", "2", [](const TDefaultSetup& d) { return d.ESOPTxRetireOption; }, edoFromESOP},
        {"ESOPREtirePayoutMethod", "3", [](const TDefaultSetup& d) { return d.ESOPTxRetireOption; }, edo5Years},
        {"Fed1040Deduct", "12.3456", [](const TDefaultSetup& d) { return d.Fed1040Deduct.ToDouble(); }, 12.3456},
        {"Fed1040Deduct", "1e300", [](const TDefaultSetup& d) { return d.Fed1040Deduct.ToDouble(); }, 0},
        {"Fed1040Deduct", "-1e300", [](const TDefaultSetup& d) { return d.Fed1040Deduct.ToDouble(); }, 0},
        {"Fed1040Deduct", "1e15", [](const TDefaultSetup& d) { return d.Fed1040Deduct.ToDouble(); }, 0},
        {"Inflation", "abc", [](const TDefaultSetup& d) { return d.Inflation; }, 3.0},
        {"Inflation", "2,5", [](const TDefaultSetup& d) { return d.Inflation; }, 2.5},
        {"PreRetireRate", "7", [](const TDefaultSetup& d) { return d.ESOP_ROR; }, 7.0},
        {"AfterRetireRate", "5", [](const TDefaultSetup& d) { return d.ESOPPayoutROR; }, 5.0},
    };
    for (const Case& c : cases) {
        TDefaultSetup d;
        LoadKey(d, QLatin1String(c.Key), QLatin1String(c.Value));
        EXPECT_DOUBLE_EQ(c.Read(d), c.Want) << c.Key << "=" << c.Value;
    }
}

TEST_F(DefaultSetupTest, OlderKeysAreReadAsBefore)
{
    struct LifeCase
    {
        int Method;
        double Age, AddYears;
    };
    for (const LifeCase& c : {LifeCase{2, 90, 10}, LifeCase{1, 95, 90}, LifeCase{0, 95, 10}, LifeCase{3, 95, 10}}) {
        TDefaultSetup d;
        TMemIniFile ini = Ini("[Default]\r\nLifeExpectValue=90\r\n");
        ini.WriteInteger(QStringLiteral("Default"), QStringLiteral("LifeExpectMethod"), c.Method);
        d.LoadSettings(ini);
        EXPECT_DOUBLE_EQ(d.LifeExpectAge, c.Age) << c.Method;
        EXPECT_DOUBLE_EQ(d.LifeExpectAddYears, c.AddYears) << c.Method;
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("Default"), QStringLiteral("LifeExpectValue")));
    }
    const std::pair<int, TRetireActDepMethod> tsp[] = {
        {0, radmPercentOfPay}, {1, radmDollar}, {2, radmDollar}, {3, radmMaximum}, {4, radmPercentOfPay}};
    for (const auto& [stored, want] : tsp) {
        TDefaultSetup d;
        TMemIniFile ini = Ini("[Default]\r\nTSPContributionMethod=0\r\n");
        ini.WriteInteger(QStringLiteral("Default"), QStringLiteral("TSPContribMethod"), stored);
        d.LoadSettings(ini);
        EXPECT_EQ(d.TSPContribMethod, want) << stored;
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Default"), QStringLiteral("TSPContribMethod")));
    }
}

TEST_F(DefaultSetupTest, SaveRewritesTheSectionAndReadsBackTheSame)
{
    TDefaultSetup d;
    TMemIniFile ini = Ini("[Default]\r\nLifeExpectValue=90\r\nSomethingOld=1\r\n");
    d.LoadSettings(ini);
    d.RetireMonth = 3;
    d.SlushFundROR = 4.25;
    d.TSPContribMethod = radmMaximum;
    d.Fed1040Deduct = Currency(12.3456);
    d.SetGapPayoutMethod({}, rpmInterest);
    d.SaveSettings(ini);
    QStringList keys;
    ini.ReadSection(QStringLiteral("Default"), keys);
    EXPECT_EQ(keys.first(), QStringLiteral("UseNullDOB"));
    EXPECT_EQ(keys.last(), QStringLiteral("ESOPRetire"));
    EXPECT_FALSE(keys.contains(QStringLiteral("SomethingOld")));
    EXPECT_TRUE(keys.contains(QStringLiteral("SlushFundThreshhold "))) << "the key keeps its trailing blank";
    TDefaultSetup again;
    again.LoadSettings(ini);
    EXPECT_EQ(again.RetireMonth, 3);
    EXPECT_DOUBLE_EQ(again.SlushFundROR, 4.25);
    EXPECT_EQ(again.TSPContribMethod, radmMaximum);
    EXPECT_EQ(again.Fed1040Deduct.Raw(), Currency(12.3456).Raw());
    EXPECT_EQ(again.GapPayoutMethod(), rpmInterest);
}

TEST_F(DefaultSetupTest, PayoutMethodStandsInByPreference)
{
    struct Case
    {
        TRetirePayoutMethod Stored;
        TRetirePayoutMethodSet Exclude, Active;
        TRetirePayoutMethod Want;
    };
    const auto all = TRetirePayoutMethodSet::All();
    const Case cases[] = {
        {rpmInterest, {}, all, rpmInterest},
        {rpmInterest, {rpmInterest}, all, rpmAsNeeded},
        {rpmInterest, {rpmInterest, rpmAsNeeded}, all, rpmAmortizeWithInflation},
        {rpmInterest, {rpmInterest}, {rpmInterest, rpmOnlyRMD}, rpmOnlyRMD},
        {rpmInterest, {}, {rpmAnnuitize}, rpmAnnuitize},
        {rpmInterest, all, all, rpmInterest},
    };
    for (const Case& c : cases) {
        TDefaultSetup d;
        d.SetGapPayoutMethod({}, c.Stored);
        EXPECT_EQ(d.GetGapPayoutMethod(c.Exclude, c.Active), c.Want) << int(c.Want);
    }
    TDefaultSetup d;
    d.SetGapPayoutMethod({rpmAnnuitize, rpmAsNeeded}, rpmAnnuitize);
    EXPECT_EQ(d.GapPayoutMethod(), rpmInterest);
    d.SetGapPayoutMethod(TRetirePayoutMethodSet::All(), rpmDollarFlat);
    EXPECT_EQ(d.GapPayoutMethod(), rpmInterest) << "nothing allowed: the stored method stays";
}
