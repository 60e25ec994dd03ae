#include "batch/engine/BPClass.h"
#include "batch/engine/ContribColumns.h"

#include <gtest/gtest.h>

namespace {

struct Col { QString Text; double PreTax; TBPPaycheckType Type; };

std::vector<Col> Columns(const TBPClient& aClient)
{
    std::vector<Col> out;
    for (int i = 0; i < aClient.Columns.Count(); ++i) {
        const TPaycheckContribColumn& c = aClient.Columns.Item(i);
        out.push_back({c.DisplayText, c.PreTaxValue, c.CheckType});
    }
    return out;
}

void ExpectColumns(const TBPClient& aClient, const std::vector<Col>& aExpected)
{
    const std::vector<Col> got = Columns(aClient);
    ASSERT_EQ(got.size(), aExpected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Text, aExpected[i].Text) << i;
        EXPECT_NEAR(got[i].PreTax, aExpected[i].PreTax, 1e-9) << i;
        EXPECT_EQ(got[i].Type, aExpected[i].Type) << i;
    }
}

} // namespace

TEST(BatchContribColumns, OffsetLevelsAddToTheCurrentContribution)
{
    TBPPaycheckOptions o;
    o.ContribValues = {5, 0, 2.5};   // sorted before use
    TContribColumnInputs in;
    in.TSAPercentCalc = 4;
    TBPClient c;
    BuildContribColumns(o, in, c);
    // The level 0 gives the pair of Current, so it adds no column.
    ExpectColumns(c, {{"Current", 4, bpptCurrent}, {"+2.50%", 6.5, bpptNormal}, {"+5.00%", 9, bpptNormal}});
}

TEST(BatchContribColumns, OffsetRoundingActions)
{
    struct Case { TBPContribValueAction Action; double Expected; };
    for (const Case& k : {Case{bpcvaLeave, 6.7}, Case{bpcvaRound, 7}, Case{pbcvaRoundUp, 7}}) {
        TBPPaycheckOptions o;
        o.ContribValues = {2.5};
        o.ContribValueAction = k.Action;
        TContribColumnInputs in;
        in.TSAPercentCalc = 4.2;
        TBPClient c;
        BuildContribColumns(o, in, c);
        ASSERT_EQ(c.Columns.Count(), 2);
        EXPECT_NEAR(c.Columns.Item(1).PreTaxValue, k.Expected, 1e-9) << k.Action;
    }
    // Half to even: 4 + 2.5 = 6.5 rounds to 6; rounding up gives 7.
    TBPPaycheckOptions o;
    o.ContribValues = {2.5};
    o.ContribValueAction = bpcvaRound;
    TContribColumnInputs in;
    in.TSAPercentCalc = 4;
    TBPClient c;
    BuildContribColumns(o, in, c);
    EXPECT_NEAR(c.Columns.Item(1).PreTaxValue, 6, 1e-9);
}

TEST(BatchContribColumns, AbsoluteLevelsWithCurrentAndQuickMax)
{
    TBPPaycheckOptions o;
    o.StoredContribValueType = bpcvtAbsolute;
    o.ContribValues = {15, 5, 10};
    o.ShowMaxContrib = true;
    TContribColumnInputs in;
    in.TSAPercentCalc = 5;   // equal to a level: that level becomes Current
    in.GrossPerCheck = Currency(2000);
    in.QuickMax = 11;
    TBPClient c;
    BuildContribColumns(o, in, c);
    ExpectColumns(c, {{"Current", 5, bpptCurrent}, {"10.00%", 10, bpptNormal}, {"Quick Max", 11, bpptMax},
                      {"15.00%", 15, bpptNormal}});

    o.HideContribsAboveQuickMax = true;
    BuildContribColumns(o, in, c);
    ExpectColumns(c, {{"Current", 5, bpptCurrent}, {"10.00%", 10, bpptNormal}, {"Quick Max", 11, bpptMax}});
}

// Hiding the values above Quick Max in offset mode: a current contribution
// already above it stays unless the layout hides it too.
TEST(BatchContribColumns, CurrentAboveQuickMaxIsHiddenOnlyWhenTheLayoutSaysSo)
{
    struct Case { bool HideCurrentToo; std::vector<Col> Expected; };
    const Case cases[] = {
        {false, {{"Current", 12, bpptCurrent}}},
        {true, {}},
    };
    for (const Case& k : cases) {
        TBPPaycheckOptions o;
        o.ContribValues = {0, 2.5};
        o.HideContribsAboveQuickMax = true;
        o.ShowCurrentContribEvenIfAboveQuickMax = k.HideCurrentToo;
        TContribColumnInputs in;
        in.TSAPercentCalc = 12;
        in.GrossPerCheck = Currency(2000);
        in.QuickMax = 10;
        TBPClient c;
        BuildContribColumns(o, in, c);
        SCOPED_TRACE(k.HideCurrentToo);
        ExpectColumns(c, k.Expected);
    }
}

// Hiding the lower paychecks leaves no level below today's contribution.
TEST(BatchContribColumns, HidingLowerPaychecksDropsTheLevelsBelowCurrent)
{
    TBPPaycheckOptions o;
    o.StoredContribValueType = bpcvtAbsolute;
    o.ContribValues = {8, 2, 6, 4};
    TContribColumnInputs in;
    in.TSAPercentCalc = 5;
    in.GrossPerCheck = Currency(2000);
    TBPClient c;
    BuildContribColumns(o, in, c);
    ExpectColumns(c, {{"Current", 5, bpptCurrent}, {"2.00%", 2, bpptNormal}, {"4.00%", 4, bpptNormal},
                      {"6.00%", 6, bpptNormal}, {"8.00%", 8, bpptNormal}});
    o.HideLowerValuePaychecks = true;
    BuildContribColumns(o, in, c);
    ExpectColumns(c, {{"Current", 5, bpptCurrent}, {"6.00%", 6, bpptNormal}, {"8.00%", 8, bpptNormal}});
}

TEST(BatchContribColumns, AZeroPayHasNoQuickMaxColumn)
{
    TBPPaycheckOptions o;
    o.StoredContribValueType = bpcvtAbsolute;
    o.ContribValues = {5, 10};
    o.ShowMaxContrib = true;
    o.HideContribsAboveQuickMax = true;
    TContribColumnInputs in;
    in.TSAPercentCalc = 3;
    TBPClient c;
    BuildContribColumns(o, in, c);
    ExpectColumns(c, {{"Current", 3, bpptCurrent}, {"5.00%", 5, bpptNormal}, {"10.00%", 10, bpptNormal}});
}

TEST(BatchContribColumns, AbsoluteModeRefusesARothIllustration)
{
    TBPPaycheckOptions o;
    o.StoredContribValueType = bpcvtAbsolute;
    TBPClient c;
    c.RothIncludeProj = true;
    EXPECT_FALSE(CheckContribLayout(o, true).isEmpty());
    EXPECT_TRUE(CheckContribLayout(o, false).isEmpty());
    EXPECT_THROW(BuildContribColumns(o, {}, c), EContribColumns);
    // Without the current column the stored offset type reads as absolute.
    o.StoredContribValueType = bpcvtOffset;
    o.ShowCurrentContrib = false;
    EXPECT_EQ(o.ContribValueType(), bpcvtAbsolute);
}

TEST(BatchContribColumns, RothSplitsFollowTheFundingOption)
{
    struct Case { TBPRothActIncFundOption Option; double Pre; double Roth; };
    // Current 4 % pre-tax and 1 % Roth, one level of 2 %.
    const Case cases[] = {{bpraicoSplitValue, 5, 2}, {bpraicoAddValue, 6, 3}, {bpraicoRothOnly, 4, 3},
                          {bpraicoPreTaxOnly, 6, 1}, {bpraicoProportional, 5.6, 1.4}};
    for (const Case& k : cases) {
        TBPPaycheckOptions o;
        o.ContribValues = {2};
        o.RothAct.Include = true;
        o.RothAct.IncFundOption = k.Option;
        TContribColumnInputs in;
        in.TSAPercentCalc = 4;
        in.RothTSAPercentCalc = 1;
        TBPClient c;
        c.RothIncludeProj = true;
        BuildContribColumns(o, in, c);
        ASSERT_EQ(c.Columns.Count(), 2) << k.Option;
        EXPECT_NEAR(c.Columns.Item(1).PreTaxValue, k.Pre, 1e-9) << k.Option;
        EXPECT_NEAR(c.Columns.Item(1).RothValue, k.Roth, 1e-9) << k.Option;
    }
}

TEST(BatchContribColumns, ColumnShares)
{
    TPaycheckContribColumn none;
    EXPECT_EQ(none.PreTaxMaxContribPercent(), 1.0);
    EXPECT_EQ(none.RothMaxContribPercent(), 0.0);
    TPaycheckContribColumn split;
    split.PreTaxValue = 3;
    split.RothValue = 1;
    EXPECT_DOUBLE_EQ(split.PreTaxMaxContribPercent(), 0.75);
}

TEST(BatchContribColumns, RothTiersPickTheFirstTierAtOrAboveTheValue)
{
    TBPRothActOptions r;
    r.ChangeBasis = bprcbIncome;
    r.IncFundOption = bpraicoAddValue;
    r.IncomeTiers.Items = {{Currency(50000), bpraicoRothOnly, bppioEven}, {Currency(100000), bpraicoPreTaxOnly, bppioEven}};
    EXPECT_EQ(r.GetInfFundOption(Currency(50000), 40).IncFundOption, bpraicoRothOnly);
    EXPECT_EQ(r.GetInfFundOption(Currency(50000.01), 40).IncFundOption, bpraicoPreTaxOnly);
    EXPECT_EQ(r.GetInfFundOption(Currency(250000), 40).IncFundOption, bpraicoAddValue) << "past the last tier";
}
