#include "batch/gap/GapFunding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

TEST(GapFunding, ThresholdTest)
{
    struct TCase
    {
        const char* Name;
        double MinRel, MaxRel, MinAbs, MaxAbs;
        TRetireShortfallErrorType Status;
        double Add;
        TBGFundingSolution Expected;
    };
    const TCase cases[] = {
        {"no thresholds, solved", 0, 0, 0, 0, rsetNone, 12, bgfsUnassigned},
        {"no thresholds, unable", 0, 0, 0, 0, rsetUnableToFund, 0, bgfsUnderFunded},
        {"below the minimum relative", 1, 0, 0, 0, rsetNone, 0.5, bgfsOverfunded},
        {"at the minimum relative", 1, 0, 0, 0, rsetNone, 1, bgfsUnassigned},
        {"total below the minimum absolute", 0, 0, 10, 0, rsetNone, 5, bgfsOverfunded},
        {"above the maximum relative", 0, 3, 0, 0, rsetNone, 5, bgfsUnderFunded},
        {"total above the maximum absolute", 0, 0, 0, 8, rsetNone, 5, bgfsUnderFunded},
        {"nothing added never exceeds the maximum absolute", 0, 0, 0, 3, rsetNone, 0, bgfsUnassigned},
    };
    for (const TCase& c : cases) {
        TBGFundingChangeOptions options;
        options.MinRelativeValue = c.MinRel;
        options.MaxRelativeValue = c.MaxRel;
        options.MinAbsoluteValue = c.MinAbs;
        options.MaxAbsoluteValue = c.MaxAbs;
        // The participant contributes 4 % today.
        EXPECT_EQ(GetFundingThreshold(options, c.Status, c.Add, 4), c.Expected) << c.Name;
    }
}

TEST(GapFunding, FundingChangesMoveTowardTheirLimits)
{
    struct TCase
    {
        const char* Name;
        TBGOutputChangeType Direction;
        TBGFundingChange Change;
        TBGFundingValues Values;
        std::optional<double> Expected;
    };
    const TBGFundingValues base{100, 66, 55, 80};
    const TCase cases[] = {
        {"SS share down by 10", bgoctOverFunded, {bgffcSocialSecurity, 80, 10}, base, 90},
        {"SS share down, not below the limit", bgoctOverFunded, {bgffcSocialSecurity, 95, 10}, base, 95},
        {"SS share at the limit", bgoctOverFunded, {bgffcSocialSecurity, 100, 10}, base, std::nullopt},
        {"SS share up to the limit", bgoctUnderFunded, {bgffcSocialSecurity, 105, 10}, {80, 66, 55, 80}, 90},
        {"retire age 66 by 2, limit 67", bgoctUnderFunded, {bgffcRetireAge, 67, 2}, base, 67},
        {"retire age earlier by 2", bgoctOverFunded, {bgffcRetireAge, 60, 2}, base, 64},
        {"retire age not within a year of today", bgoctOverFunded, {bgffcRetireAge, 60, 2}, {100, 66, 65.5, 80},
         std::nullopt},
        {"income percent up", bgoctOverFunded, {bgffcPercentOfIncome, 90, 5}, base, 85},
        {"income percent down to the limit", bgoctUnderFunded, {bgffcPercentOfIncome, 70, 15}, base, 70},
        {"a change of nothing does not apply", bgoctUnderFunded, {bgffcPercentOfIncome, 70, 0}, base, std::nullopt},
    };
    for (const TCase& c : cases) {
        const auto step = FindFundingChange({c.Change}, c.Direction, c.Values);
        ASSERT_EQ(step.has_value(), c.Expected.has_value()) << c.Name;
        if (step) {
            EXPECT_DOUBLE_EQ(step->NewValue, *c.Expected) << c.Name;
            EXPECT_DOUBLE_EQ(step->PrevValue, c.Values.Value(c.Change.ChangeField)) << c.Name;
        }
    }
    // The first change of the list that applies is taken.
    const auto step = FindFundingChange({{bgffcSocialSecurity, 100, 10}, {bgffcPercentOfIncome, 90, 5}},
                                        bgoctOverFunded, base);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Field, bgffcPercentOfIncome);
}

namespace {

// A participant whose additional percent follows the funding values.
class TFakeFundingModel : public IGapFundingModel
{
public:
    using TNeed = std::function<TRetireShortfallErrorType(const TBGFundingValues&, double& aPercent)>;
    explicit TFakeFundingModel(TNeed aNeed) : Need(std::move(aNeed)) {}

    TRetireShortfallErrorType Solve(bool, QString& aMessage, double& aPercent) override
    {
        const TRetireShortfallErrorType status = Need(Values, aPercent);
        aMessage = status == rsetNone ? QString() : Message;
        return status;
    }
    TBGFundingValues FundingValues() const override { return Values; }
    void SetFundingValue(TBGFundingFieldChange aField, double aValue) override
    {
        switch (aField) {
        case bgffcSocialSecurity: Values.SocialSecurityPercent = aValue; break;
        case bgffcRetireAge: Values.RetireAge = static_cast<int>(aValue); break;
        case bgffcPercentOfIncome: Values.IncomePercent = aValue; break;
        }
    }
    double CurrElectivePercent() const override { return 4; }

    TNeed Need;
    TBGFundingValues Values{100, 66, 50, 80};
    QString Message = QStringLiteral("The solver could not fund the shortfall.");
};

TBatchGapReportLayout AdjustingLayout()
{
    TBatchGapReportLayout layout;
    layout.FundingChangeOptions.AllowAdjScenario = true;
    return layout;
}

// Over-funded below 1 % more, when the Social Security share may drop.
TBatchGapReportLayout SocialSecurityDropLayout(double aLimit, double aBy)
{
    TBatchGapReportLayout layout = AdjustingLayout();
    layout.FundingChangeOptions.MinRelativeValue = 1;
    layout.FundingChangeOptions.OverFundedChanges = {{bgffcSocialSecurity, aLimit, aBy}};
    return layout;
}

} // namespace

TEST(GapFundingSolver, WithoutChangesTheSolveDecides)
{
    TBatchGapReportLayout layout;
    TBatchGapClientDataChanges changes;
    TFakeFundingModel solved([](const TBGFundingValues&, double& p) { p = 3.5; return rsetNone; });
    TGapSolveResult r = TGapFundingSolver(layout, bptGap).Run(solved, changes);
    EXPECT_EQ(r.ErrorType, rsetNone);
    EXPECT_DOUBLE_EQ(r.AddPercent, 3.5);
    EXPECT_TRUE(r.Errors.isEmpty());

    TFakeFundingModel unable([](const TBGFundingValues&, double& p) { p = 0; return rsetUnableToFund; });
    r = TGapFundingSolver(layout, bptGap).Run(unable, changes);
    EXPECT_EQ(r.ErrorType, rsetUnableToFund);
    EXPECT_EQ(r.Errors, QStringList{unable.Message});
    unable.Message.clear();
    r = TGapFundingSolver(layout, bptGap).Run(unable, changes);
    EXPECT_EQ(r.Errors, QStringList{TGapFundingSolver::DefaultUnableMessage()});
}

TEST(GapFundingSolver, OverFundedSocialSecurityShareDropsAndTheSolveRepeats)
{
    const TBatchGapReportLayout layout = SocialSecurityDropLayout(95, 10);
    TBatchGapClientDataChanges changes;
    // 0.5 % more at the full estimate; each point less of it adds 0.1 %.
    TFakeFundingModel model([](const TBGFundingValues& v, double& p) {
        p = 0.5 + (100 - v.SocialSecurityPercent) * 0.1;
        return rsetNone;
    });
    const TGapSolveResult r = TGapFundingSolver(layout, bptGap).Run(model, changes);
    EXPECT_EQ(r.ErrorType, rsetNone);
    EXPECT_DOUBLE_EQ(model.Values.SocialSecurityPercent, 95);   // not below the limit
    EXPECT_EQ(r.Solves, 2);
    EXPECT_DOUBLE_EQ(r.AddPercent, 1.0);
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_EQ(changes.Item(0).ChangeType, bgoctOverFunded);
    EXPECT_DOUBLE_EQ(changes.Item(0).NewValue, 95);
    EXPECT_DOUBLE_EQ(changes.Item(0).OriginalValue, 100);
    EXPECT_EQ(changes.SolveFor, bgfsOverfunded);
}

TEST(GapFundingSolver, UnderFundedRetirementAgeMovesToItsLimit)
{
    TBatchGapReportLayout layout = AdjustingLayout();
    layout.FundingChangeOptions.UnderFundedChanges = {{bgffcRetireAge, 67, 2}};
    TBatchGapClientDataChanges changes;
    TFakeFundingModel model([](const TBGFundingValues& v, double& p) {
        p = v.RetireAge >= 67 ? 6 : 0;
        return v.RetireAge >= 67 ? rsetNone : rsetUnableToFund;
    });
    const TGapSolveResult r = TGapFundingSolver(layout, bptGap).Run(model, changes);
    EXPECT_EQ(r.ErrorType, rsetNone);
    EXPECT_EQ(model.Values.RetireAge, 67);
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_DOUBLE_EQ(changes.Item(0).PrevValue, 66);
    EXPECT_EQ(changes.SolveFor, bgfsUnderFunded);

    // A change the process type does not allow: the summary run keeps the data.
    TFakeFundingModel summary(model.Need);
    TBatchGapClientDataChanges none;
    const TGapSolveResult s = TGapFundingSolver(layout, bptGapSummary).Run(summary, none);
    EXPECT_EQ(s.ErrorType, rsetUnableToFund);
    EXPECT_EQ(summary.Values.RetireAge, 66);
    EXPECT_EQ(none.Count(), 0);
}

TEST(GapFundingSolver, AnOverFundedChangeThatFailsIsUndoneAndTheRestoredValuesSolvedAgain)
{
    const TBatchGapReportLayout layout = SocialSecurityDropLayout(50, 20);
    TBatchGapClientDataChanges changes;
    // Below 90 % of the estimate the shortfall cannot be funded.
    TFakeFundingModel model([](const TBGFundingValues& v, double& p) {
        p = v.SocialSecurityPercent >= 90 ? 0.4 : 0;
        return v.SocialSecurityPercent >= 90 ? rsetNone : rsetUnableToFund;
    });
    const TGapSolveResult r = TGapFundingSolver(layout, bptGap).Run(model, changes);
    // The proposal is the last solve that succeeded, never the failed one.
    EXPECT_EQ(r.ErrorType, rsetNone);
    EXPECT_DOUBLE_EQ(r.AddPercent, 0.4);
    EXPECT_EQ(r.Solves, 3);
    EXPECT_DOUBLE_EQ(model.Values.SocialSecurityPercent, 100);
    // The change ends where it started, so the list keeps nothing to notate.
    EXPECT_EQ(changes.Count(), 0);
}

TEST(GapFundingSolver, ChangesThatNeverFundEndAsUnableWithinTheBound)
{
    TBatchGapReportLayout layout = AdjustingLayout();
    layout.FundingChangeOptions.UnderFundedChanges = {{bgffcSocialSecurity, 1.0e9, 0.001}};
    TBatchGapClientDataChanges changes;
    TFakeFundingModel model([](const TBGFundingValues&, double& p) { p = 0; return rsetUnableToFund; });
    model.Message.clear();
    const TGapSolveResult r = TGapFundingSolver(layout, bptGap).Run(model, changes);
    EXPECT_EQ(r.ErrorType, rsetUnableToFund);
    EXPECT_EQ(r.Solves, TGapFundingSolver::MaxFundingSolves);
    EXPECT_EQ(r.Errors, QStringList{TGapFundingSolver::DefaultUnableMessage()});
}

TEST(GapFunding, AdditionalPercentSplitsByFundingOption)
{
    struct TCase
    {
        const char* Name;
        TBGShortfallIncFundingOption Option;
        double Add;
        bool HasRoth;
        double PreTaxCurr, RothCurr;
        bool HasPay;
        int Decimals;
        double PreTax, Roth;
    };
    const TCase cases[] = {
        {"proportional", rsifoBothProportionally, 3, true, 4, 2, true, 2, 2, 1},
        {"proportional, one decimal", rsifoBothProportionally, 1, true, 2, 1, true, 1, 0.7, 0.3},
        {"proportional without pay", rsifoBothProportionally, 3, true, 4, 2, false, 2, 3, 0},
        {"same value", rsifoBothSameValue, 3, true, 4, 2, true, 2, 1.5, 1.5},
        {"Roth only", rsifoRothOnly, 3, true, 4, 2, true, 2, 0, 3},
        {"pre-tax only", rsifoPreTaxOnly, 3, true, 4, 2, true, 2, 3, 0},
        {"no Roth account", rsifoRothOnly, 3, false, 4, 0, true, 2, 3, 0},
    };
    for (const TCase& c : cases) {
        const TBGContribShares s =
            SplitAdditionalPercent(c.Option, c.Add, c.HasRoth, c.PreTaxCurr, c.RothCurr, c.HasPay, c.Decimals);
        EXPECT_DOUBLE_EQ(s.PreTax, c.PreTax) << c.Name;
        EXPECT_DOUBLE_EQ(s.Roth, c.Roth) << c.Name;
    }
    EXPECT_DOUBLE_EQ(GapContribPercent(6.2, true, 1), 7);
    EXPECT_DOUBLE_EQ(GapContribPercent(7.0, true, 1), 7);
    EXPECT_DOUBLE_EQ(GapContribPercent(6.24, false, 1), 6.2);
}

TEST(GapFunding, AutoIncreaseStepSearch)
{
    TBGPaycheckAutoInc autoInc;
    autoInc.Steps.AnnualContrib = {1, 0, 1};
    autoInc.Steps.NumYears = {1, 1, 10};
    autoInc.Steps.Count = 10;
    // Each year of 1 % increases funds 5 points more.
    int asked = 0;
    const auto funded = [&asked](int aStep) {
        ++asked;
        return std::min(100.0, 60.0 + 5.0 * aStep);
    };
    TAutoIncStepResult r = FindAutoIncStep(autoInc, 4, funded);
    EXPECT_EQ(r.Status, rsetNone);
    EXPECT_EQ(r.StepIdx, 8);
    EXPECT_LT(asked, 10);   // halving, not every step

    r = FindAutoIncStep(autoInc, 4, [](int) { return 100.0; });
    EXPECT_EQ(r.StepIdx, 0);

    // A maximum of 10 % from 4 % today allows at most six years of increases.
    autoInc.HasMaxContrib = true;
    autoInc.MaxContrib = 10;
    r = FindAutoIncStep(autoInc, 4, funded);
    EXPECT_EQ(r.Status, rsetUnableToFund);
    EXPECT_EQ(r.Message, TGapFundingSolver::DefaultUnableMessage());
    EXPECT_DOUBLE_EQ(autoInc.Steps.StepTotal(5), 6);

    autoInc.Steps.Count = 0;
    r = FindAutoIncStep(autoInc, 4, funded);
    EXPECT_EQ(r.Message, QStringLiteral("No auto-increment steps included in configuration data."));
}

// Each step tried is a whole projection. Growing steps fund at least what
// the step before funds, so a participant funded without an increase stops
// at step 0 after one projection; steps that shrink keep the highest-first
// order, whose answer differs when the highest step falls short.
TEST(GapFunding, AutoIncreaseStepSearchTriesFewStepsAndNoneTwice)
{
    TBGPaycheckAutoInc growing;
    growing.Steps.AnnualContrib = {1, 0, 1};
    growing.Steps.NumYears = {1, 1, 10};
    growing.Steps.Count = 10;
    TBGPaycheckAutoInc shrinking = growing;
    shrinking.Steps.NumYears = {10, -1, 10};
    struct TCase
    {
        const char* Name;
        const TBGPaycheckAutoInc* AutoInc;
        double Base;   // percent funded of step 0; each step adds 5
        bool LikelyFunded;
        int StepIdx;
        int Asked;
    };
    const TCase cases[] = {
        {"funded at once, growing", &growing, 100, true, 0, 1},
        {"funded at once, told unlikely", &growing, 100, false, 0, 2},
        {"never funded, told unlikely", &growing, 20, false, -1, 1},
        {"never funded, told likely", &growing, 20, true, -1, 2},
        {"funded from step 8", &growing, 60, true, 8, 6},
    };
    for (const TCase& c : cases) {
        std::vector<int> asked;
        const TAutoIncStepResult r = FindAutoIncStep(*c.AutoInc, 4, [&](int aStep) {
            asked.push_back(aStep);
            return std::min(100.0, c.Base + 5.0 * aStep);
        }, c.LikelyFunded);
        EXPECT_EQ(r.StepIdx, c.StepIdx) << c.Name;
        EXPECT_EQ(r.Status, c.StepIdx < 0 ? rsetUnableToFund : rsetNone) << c.Name;
        EXPECT_EQ(static_cast<int>(asked.size()), c.Asked) << c.Name;
        std::vector<int> distinct = asked;
        std::sort(distinct.begin(), distinct.end());
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << c.Name << ": a step asked twice";
    }
    // Shrinking steps: step 0 funds and the highest does not, so no step is the answer.
    const TAutoIncStepResult r = FindAutoIncStep(shrinking, 4, [](int aStep) { return aStep == 0 ? 100.0 : 90.0; }, true);
    EXPECT_EQ(r.StepIdx, -1);
    EXPECT_EQ(r.Status, rsetUnableToFund);
}

TEST(GapFunding, FundingOptionByTierAndProportionalFallback)
{
    TBatchGapRothAct roth;
    roth.IncFundOption = rsifoBothSameValue;
    roth.Tiers.Items = {{50000, rsifoRothOnly, bppioPreTax}, {100000, rsifoBothProportionally, bppioEven}};
    struct TCase
    {
        const char* Name;
        TBPContribChangeBasis Basis;
        bool HasRoth;
        double Income, PreTax, Roth;
        TBGShortfallIncFundingOption Expected;
    };
    const TCase cases[] = {
        {"no Roth account", bpccbNone, false, 40000, 4, 2, rsifoPreTaxOnly},
        {"one option for all", bpccbNone, true, 40000, 4, 2, rsifoBothSameValue},
        {"income tier at its limit", bpccbIncome, true, 50000, 4, 2, rsifoRothOnly},
        {"second income tier", bpccbIncome, true, 60000, 4, 2, rsifoBothProportionally},
        {"no tier covers the income", bpccbIncome, true, 150000, 4, 2, rsifoBothSameValue},
        {"proportional without Roth, pre-tax given", bpccbIncome, true, 60000, 4, 0, rsifoPreTaxOnly},
        {"proportional with nothing given: the tier's even split", bpccbIncome, true, 60000, 0, 0, rsifoBothSameValue},
    };
    for (const TCase& c : cases) {
        roth.ContribChangeBasis = c.Basis;
        EXPECT_EQ(GapFundingOption(roth, c.HasRoth, c.Income, 45, c.PreTax, c.Roth), c.Expected) << c.Name;
    }
    // By age the tier limit is a number of years.
    roth.ContribChangeBasis = bpccbAge;
    roth.Tiers.Items = {{40, rsifoRothOnly, bppioPreTax}, {200, rsifoPreTaxOnly, bppioPreTax}};
    EXPECT_EQ(GapFundingOption(roth, true, 60000, 39.5, 4, 2), rsifoRothOnly);
    EXPECT_EQ(GapFundingOption(roth, true, 60000, 45, 4, 2), rsifoPreTaxOnly);
}

TEST(GapFunding, PreCheckNamesTheFirstReasonTheGapCannotBeSolved)
{
    const TGapCheckAccount ok{rpmAsNeeded, radmPercentOfPay, false, false, 5};
    const TGapCheckInput good{Currency(2000), 26, 300, 5, {ok}};
    struct TCase
    {
        const char* Name;
        std::function<void(TGapCheckInput&)> Change;
        TRetireShortfallErrorType Status;
        QString Message;
    };
    const TCase cases[] = {
        {"nothing wrong", [](TGapCheckInput&) {}, rsetNone, QString()},
        {"pay below a dollar", [](TGapCheckInput& i) { i.PayrollIncome = Currency(0.99); }, rsetDataError,
         "Client has no income to illustrate"},
        {"no paychecks", [](TGapCheckInput& i) { i.PayPerYear = 0; }, rsetDataError, "Client has no paychecks per year."},
        {"no accounts", [](TGapCheckInput& i) { i.Accounts.clear(); }, rsetDataError,
         "No accounts were included in the account list. Unable to perform calculation."},
        {"retiring now", [](TGapCheckInput& i) { i.ChecksUntilRetire = 0; }, rsetUnableToFund,
         "Insufficient time for additional savings."},
        {"payout method", [](TGapCheckInput& i) { i.Accounts[0].PayoutMethod = rpmAnnuitize; }, rsetDataError,
         "Unable to solve shortfall with account payout method set to \"Annuitize\""},
        {"maximum contributions", [](TGapCheckInput& i) { i.Accounts[0].ContribMethod = radmMaximum; }, rsetDataError,
         "Unable to solve shortfall with contribution method set to \"Maximum\""},
        {"increase method", [](TGapCheckInput& i) { i.Accounts[0].HasShortfallIncMethod = true; }, rsetDataError,
         "Shortfall annual increase method should not be assigned but in fact is."},
        {"contribution changes", [](TGapCheckInput& i) { i.Accounts[0].HasContribChangeEvents = true; }, rsetDataError,
         "Unable to solve shortfall. Future changes in contributions not allowed."},
        {"payout rate", [](TGapCheckInput& i) { i.Accounts[0].PayoutROR = 4.5; }, rsetDataError,
         "Distribution rates of return for side fund (5.00%) and account (4.5000%) must be euqal but are not."},
        {"the first failing account decides",
         [](TGapCheckInput& i) {
             i.Accounts[0].PayoutROR = 4.5;
             i.Accounts.push_back({rpmAnnuitize, radmPercentOfPay, false, false, 5});
         },
         rsetDataError, "Distribution rates of return for side fund (5.00%) and account (4.5000%) must be euqal but are not."},
    };
    for (const TCase& c : cases) {
        TGapCheckInput input = good;
        c.Change(input);
        QString message = QStringLiteral("stale");
        EXPECT_EQ(CheckGapCalcPossible(input, message), c.Status) << c.Name;
        EXPECT_EQ(message, c.Message) << c.Name;
    }
}
