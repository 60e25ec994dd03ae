#include "batch/engine/BPReportLayout.h"
#include "batch/gap/BatchGapLayout.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

TBatchGapReportLayout ChangedGapLayout()
{
    TBatchGapReportLayout l(7, QStringLiteral("Teachers"));
    l.RetireInflation = 2.25;
    l.RoundContribUp = false;
    l.ContribPercentDecimalCount = 2;
    l.SocialSecurity.Include = false;
    l.SocialSecurity.StartMethod = bgsssmNoPenalty;
    l.DBAct.Name = QStringLiteral("State plan, tier 2");
    l.ESOP.RetireDistOption = edoFromESOP;
    l.RothAct.ContribChangeBasis = bpccbIncome;
    l.RothAct.Tiers.Items = {{50000, rsifoRothOnly, bppioEven}, {90000, rsifoPreTaxOnly, bppioRoth}};
    l.FundingChangeOptions.AllowAdjScenario = true;
    l.FundingChangeOptions.MaxRelativeValue = 4.5;
    l.FundingChangeOptions.UnderFundedChanges = {{bgffcRetireAge, 67, 2}, {bgffcPercentOfIncome, 70, 5}};
    l.PropAutoInc.AutoIncAct = bpaiaBoth;
    l.PropAutoInc.Steps.NumYears = {2, 2, 12};
    l.RetireIncomeMethod = bgpimIncomeBased;
    l.RetireIncomeTiers = {{40000, 90}, {80000, 80}};
    return l;
}

} // namespace

TEST(BatchLayoutIni, GapLayoutRoundTripsEveryPart)
{
    const TBatchGapReportLayout saved = ChangedGapLayout();
    TMemIniFile ini{QString()};
    saved.SaveSettings(ini, QStringLiteral("BatchGap"));
    TBatchGapReportLayout read;
    read.LoadSettings(ini, QStringLiteral("BatchGap"));
    EXPECT_EQ(read.Name, QStringLiteral("Teachers"));
    EXPECT_DOUBLE_EQ(read.RetireInflation, 2.25);
    EXPECT_FALSE(read.RoundContribUp);
    EXPECT_EQ(read.ContribPercentDecimalCount, 2);
    EXPECT_FALSE(read.SocialSecurity.Include);
    EXPECT_EQ(read.SocialSecurity.StartMethod, bgsssmNoPenalty);
    EXPECT_EQ(read.DBAct.Name, QStringLiteral("State plan, tier 2"));
    EXPECT_EQ(read.ESOP.RetireDistOption, edoFromESOP);
    ASSERT_EQ(read.RothAct.Tiers.Items.size(), 2u);
    EXPECT_DOUBLE_EQ(read.RothAct.Tiers.Items[1].Limit, 90000);
    EXPECT_EQ(read.RothAct.Tiers.Items[1].IncFundOption, rsifoPreTaxOnly);
    EXPECT_EQ(read.RothAct.Tiers.Items[1].ProportionalIncOption, bppioRoth);
    ASSERT_EQ(read.FundingChangeOptions.UnderFundedChanges.size(), 2u);
    EXPECT_EQ(read.FundingChangeOptions.UnderFundedChanges[1].ChangeField, bgffcPercentOfIncome);
    EXPECT_DOUBLE_EQ(read.FundingChangeOptions.UnderFundedChanges[1].ChangeLimit, 70);
    EXPECT_TRUE(read.FundingChangeOptions.OverFundedChanges.empty());
    EXPECT_DOUBLE_EQ(read.FundingChangeOptions.MaxRelativeValue, 4.5);
    EXPECT_EQ(read.PropAutoInc.AutoIncAct, bpaiaBoth);
    EXPECT_DOUBLE_EQ(read.PropAutoInc.Steps.NumYears.Max, 12);
    ASSERT_EQ(read.RetireIncomeTiers.size(), 2u);
    EXPECT_DOUBLE_EQ(read.RetireIncomeTiers[0].PercentOfIncome, 90);

    // Saving again gives the same text.
    TMemIniFile again{QString()};
    read.SaveSettings(again, QStringLiteral("BatchGap"));
    EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());
}

TEST(BatchLayoutIni, MissingAndDamagedKeysKeepTheDefaults)
{
    TMemIniFile ini{QString()};
    ini.SetStrings({"[BatchGap]", "RetireInflation=abc", "WordChoiceRaises=9", "ContribPercentDecimalCount=-3",
                    "[BatchGap_FundingChanges_UnderFunded]", "Count=2", "Item0=7,67,x"});
    TBatchGapReportLayout read;
    read.LoadSettings(ini, QStringLiteral("BatchGap"));
    const TBatchGapReportLayout defaults;
    EXPECT_DOUBLE_EQ(read.RetireInflation, defaults.RetireInflation);
    EXPECT_EQ(read.WordChoiceRaises, defaults.WordChoiceRaises);
    EXPECT_EQ(read.ContribPercentDecimalCount, defaults.ContribPercentDecimalCount);
    EXPECT_DOUBLE_EQ(read.PreRetireReturn, defaults.PreRetireReturn);
    // An item that cannot be read becomes a harmless change; a missing one an empty change.
    ASSERT_EQ(read.FundingChangeOptions.UnderFundedChanges.size(), 2u);
    EXPECT_EQ(read.FundingChangeOptions.UnderFundedChanges[0].ChangeField, bgffcSocialSecurity);
    EXPECT_DOUBLE_EQ(read.FundingChangeOptions.UnderFundedChanges[0].ChangeLimit, 67);
    EXPECT_DOUBLE_EQ(read.FundingChangeOptions.UnderFundedChanges[0].ChangeValue, 0);
}

TEST(BatchLayoutIni, ActiveRetireIncomePercentByTier)
{
    TBatchGapReportLayout l;
    EXPECT_DOUBLE_EQ(l.ActiveRetireIncomePercent(2040, 1e6), 80) << "flat";
    l.RetireIncomeMethod = bgpimIncomeBased;
    l.RetireIncomeTiers = {{40000, 90}, {80000, 80}, {150000, 70}};
    struct Case { int Year; double Income; double Percent; };
    // Tiers of 2026 grow 2.5 % a year: by 2028 the first reaches 42,025.
    l.TierCOLA = 2.5;
    l.RetireIncomeTierYear = 2026;
    const Case cases[] = {{2026, 40000, 90}, {2026, 40001, 80}, {2028, 42025, 90}, {2028, 42026, 80},
                          {2026, 500000, 70}, {2020, 40000, 90}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(l.ActiveRetireIncomePercent(c.Year, c.Income), c.Percent) << c.Year << " " << c.Income;
}

TEST(BatchLayoutIni, ContributionLayoutDefaultsAndRoundTrip)
{
    TBPReportLayout l;
    EXPECT_EQ(l.Name, QStringLiteral("Default"));
    EXPECT_EQ(l.Paycheck.ContribValues, (std::vector<double>{0, 2.5, 5, 7.5, 10, 12.5, 15}));
    EXPECT_EQ(l.Projections.RateValues(), (std::vector<double>{4, 6, 8, 10, 12}));
    EXPECT_EQ(l.Projections.Years, (std::vector<double>{20, 25}));
    EXPECT_EQ(l.Payout.Rates, (std::vector<double>{1.5, 2.5, 3.5, 5.5}));
    EXPECT_TRUE(l.Paycheck.HideZeroValueFields);

    l.Name = QStringLiteral("Short");
    l.Paycheck.ContribMethod = ecmDollar;
    l.Paycheck.ContribValues = {0, 25, 50};
    l.Projections.Years = {10};
    l.Payout.LifeExpectMethod = bplemSpecifyYears;
    l.RetireAge.CloseToRetireAction = bgcraPush6Months;
    l.Paycheck.TaxDisplayMethod = bgtdmTotal;
    l.Paycheck.PreTaxValuesToDisplay = bpvtdDollar;
    l.Paycheck.PrintTaxBracket = true;
    l.Paycheck.AnnualIncPercent = 1.5;
    l.Paycheck.NumYearsIncContrib = 7;
    l.Projections.Rates = {{5, true, false}, {7, false, true}, {9, false, false}};
    l.Projections.AbridgeAccumType = aatOneRORDiffYears;
    l.Projections.RothAccumValueOption = bprabShowBelowPreTax;
    l.CostToWait.Years = {0.5, 2};
    l.CostToWait.DisplayMethod = ctwdmPercent;
    l.Payout.Visible = {false, true, false, true};
    l.Paycheck.RothAct.ChangeBasis = bprcbIncome;
    l.Paycheck.RothAct.IncFundOption = bpraicoRothOnly;
    l.Paycheck.RothAct.ProportionalIncOption = bppioRoth;
    l.Paycheck.RothAct.DisplayValues = bpvtdDollarPercent;
    l.Paycheck.RothAct.IncomeTiers.Items = {{Currency(40000), bpraicoPreTaxOnly, bppioPreTax},
                                            {Currency(120000), bpraicoProportional, bppioRoth}};
    l.Paycheck.RothAct.AgeTiers.Items = {{Currency(35), bpraicoRothOnly, bppioEven}};
    l.Paycheck.HideLowerValuePaychecks = true;
    l.Projections.UseEmployerRaises1 = false;
    l.Projections.AnnualRaise = 2.75;
    l.Projections.DisplayMethod = bprdmTable;
    l.Payout.DisplayMethod = bprdmChart;
    TMemIniFile ini{QString()};
    l.SaveSettings(ini, QStringLiteral("BatchPaycheck"));
    TBPReportLayout read(3, QStringLiteral("x"));
    read.LoadSettings(ini, QStringLiteral("BatchPaycheck"), rdtShort);
    EXPECT_EQ(read.ID, 3);
    EXPECT_EQ(read.Name, QStringLiteral("Short"));
    EXPECT_EQ(read.DefaultType, rdtShort);
    EXPECT_EQ(read.Paycheck.ContribMethod, ecmDollar);
    EXPECT_EQ(read.Paycheck.ContribValues, (std::vector<double>{0, 25, 50}));
    EXPECT_EQ(read.Projections.Years, (std::vector<double>{10}));
    EXPECT_EQ(read.Projections.Rates, l.Projections.Rates);
    EXPECT_EQ(read.Payout.LifeExpectMethod, bplemSpecifyYears);
    EXPECT_EQ(read.RetireAge.CloseToRetireAction, bgcraPush6Months);
    EXPECT_EQ(read.Paycheck.TaxDisplayMethod, bgtdmTotal);
    EXPECT_EQ(read.Paycheck.PreTaxValuesToDisplay, bpvtdDollar);
    EXPECT_TRUE(read.Paycheck.PrintTaxBracket);
    EXPECT_DOUBLE_EQ(read.Paycheck.AnnualIncPercent, 1.5);
    EXPECT_EQ(read.Paycheck.NumYearsIncContrib, 7);
    EXPECT_EQ(read.Projections.AbridgeAccumType, aatOneRORDiffYears);
    EXPECT_EQ(read.Projections.RothAccumValueOption, bprabShowBelowPreTax);
    EXPECT_EQ(read.CostToWait.Years, (std::vector<double>{0.5, 2}));
    EXPECT_EQ(read.CostToWait.DisplayMethod, ctwdmPercent);
    EXPECT_EQ(read.Payout.Visible, (std::array<bool, 4>{false, true, false, true}));
    const TBPRothActOptions& roth = read.Paycheck.RothAct;
    EXPECT_EQ(roth.ChangeBasis, bprcbIncome);
    EXPECT_EQ(roth.IncFundOption, bpraicoRothOnly);
    EXPECT_EQ(roth.ProportionalIncOption, bppioRoth);
    EXPECT_EQ(roth.DisplayValues, bpvtdDollarPercent);
    ASSERT_EQ(roth.IncomeTiers.Items.size(), 2u);
    EXPECT_EQ(roth.IncomeTiers.Items[1].Limit, Currency(120000));
    EXPECT_EQ(roth.IncomeTiers.Items[1].IncFundOption, bpraicoProportional);
    EXPECT_EQ(roth.IncomeTiers.Items[1].ProportionalIncOption, bppioRoth);
    ASSERT_EQ(roth.AgeTiers.Items.size(), 1u);
    EXPECT_EQ(roth.AgeTiers.Items[0].Limit, Currency(35));
    // The tiers read back choose as they did: 60,000 of income falls in the second tier.
    EXPECT_EQ(roth.GetInfFundOption(Currency(60000), 40).IncFundOption, bpraicoProportional);
    EXPECT_EQ(roth.GetInfFundOption(Currency(200000), 40).IncFundOption, bpraicoRothOnly) << "past the tiers: flat";
    EXPECT_TRUE(read.Paycheck.HideLowerValuePaychecks);
    EXPECT_FALSE(read.Projections.UseEmployerRaises1);
    EXPECT_DOUBLE_EQ(read.Projections.AnnualRaise, 2.75);
    EXPECT_EQ(read.Projections.DisplayMethod, bprdmTable);
    EXPECT_EQ(read.Payout.DisplayMethod, bprdmChart);

    // Saving again gives the same text.
    TMemIniFile again{QString()};
    read.SaveSettings(again, QStringLiteral("BatchPaycheck"));
    EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());
}

TEST(BatchLayoutIni, DamagedRothTiersReadAsHarmlessTiers)
{
    TMemIniFile ini{QString()};
    ini.SetStrings({"[BatchPaycheck_Paycheck_RothAct]", "ChangeBasis=7", "DisplayValues=-1",
                    "[BatchPaycheck_Paycheck_RothAct_AgeTiers]", "Count=2", "Item0=40,9,1", "Item1=x"});
    TBPReportLayout read;
    read.LoadSettings(ini, QStringLiteral("BatchPaycheck"));
    const TBPRothActOptions defaults;
    EXPECT_EQ(read.Paycheck.RothAct.ChangeBasis, defaults.ChangeBasis);
    EXPECT_EQ(read.Paycheck.RothAct.DisplayValues, defaults.DisplayValues);
    ASSERT_EQ(read.Paycheck.RothAct.AgeTiers.Items.size(), 2u);
    EXPECT_EQ(read.Paycheck.RothAct.AgeTiers.Items[0].Limit, Currency(40));
    EXPECT_EQ(read.Paycheck.RothAct.AgeTiers.Items[0].IncFundOption, TBaseContribTier().IncFundOption);
    EXPECT_EQ(read.Paycheck.RothAct.AgeTiers.Items[0].ProportionalIncOption, bppioRoth);
    EXPECT_EQ(read.Paycheck.RothAct.AgeTiers.Items[1].Limit, Currency());
}

TEST(BatchLayoutIni, RatesWithoutStoredSectionsTakePartEverywhere)
{
    TMemIniFile ini{QString()};
    ini.WriteString(QStringLiteral("BatchPaycheck_Projections"), QStringLiteral("Rates"), QStringLiteral("3,5"));
    TBPReportLayout read;
    read.LoadSettings(ini, QStringLiteral("BatchPaycheck"));
    EXPECT_EQ(read.Projections.Rates, AccumRates({3, 5}));
    // The payout section needs the expanded tables with their retirement details.
    EXPECT_TRUE(read.Payout.GetIncludePayout(read.Projections));
    read.Projections.AccumType = artAbridged;
    EXPECT_FALSE(read.Payout.GetIncludePayout(read.Projections));
    read.Projections.AccumType = artExpanded;
    read.Payout.Visible = {false, false, false, false};
    EXPECT_FALSE(read.Payout.GetIncludePayout(read.Projections));
}
