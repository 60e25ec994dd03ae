#include "batch/calc/ParticipantCalc.h"

#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include "support/BiweeklyPaycheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using DateTime::EncodeDate;

namespace {

// A biweekly employer without matching, 2,000 a check and 4 % pre-tax today;
// a participant born 1976-06-10 who retires at 65 in June 2041 and lives to 90.
// Nothing grows and nothing inflates, so the figures follow the deposits; the
// need is a fifth of the pay.
class ParticipantCalcTest : public ::testing::Test
{
protected:
    ParticipantCalcTest() : FClock(EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        SetUpBiweeklyPaycheck(ER, P);

        Client.FirstName = QStringLiteral("Ann");
        Client.LastName = QStringLiteral("Lee");
        Client.SetDOB(EncodeDate(1976, 6, 10));
        Client.SetRetireAgeInt(65);
        Client.SetRetireMonth(5);
        Client.SetLifeExpectMethod(bplemSpecifyAge);
        Client.SetLifeExpectAge(90);
        Client.CurrTSAPercent = 4;
        Client.CurrTSABalance = Currency(50000);
        Client.AnnualIncome = Currency(52000);
        Client.PayPerYear = 26;

        Layout.RetireInflation = 0;
        Layout.PreRetireReturn = 0;
        Layout.RetireROR = 0;
        Layout.SocialSecurity.Include = false;
        Layout.IncludeAutoIncSolutions = false;
        Layout.RetireIncomePercent = 20;
    }

    TBPParticipantCalc& Calc(TBatchProcessType aType = bptGap)
    {
        FCalc = std::make_unique<TBPParticipantCalc>(aType, Layout);
        FCalc->KeepAnalysis = true;
        FCalc->GapSummary = &Summary;
        return *FCalc;
    }
    TBatchGapValues& Values() { return *Client.GapValues; }
    TRetireCalcs& Analysis() { return *FCalc->LastAnalysis(); }
    // Whether the kept analysis is funded with aPercent pre-tax.
    bool FundedAt(double aPercent)
    {
        TDCAccount& dc = *Analysis().Client().DCAct();
        dc.SetElectivePercent(aPercent);
        Analysis().RetireValues().Invalidate();
        return Analysis().RetireValues().GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0) < Currency(1);
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
    TBPClient Client;
    TBatchGapReportLayout Layout;
    TBPGapSummary Summary;
    std::unique_ptr<TBPParticipantCalc> FCalc;
};

} // namespace

TEST_F(ParticipantCalcTest, ProposedPercentIsTheSmallestWholePercentThatFundsTheNeed)
{
    Calc().CalculateClient(Client, P);
    TBatchGapValues& v = Values();
    ASSERT_EQ(v.ErrorType, rsetNone) << v.Errors.join('\n').toStdString();
    EXPECT_FALSE(v.FullyFunded());
    EXPECT_EQ(v.CurrentPreTaxBalance, Currency(50000));
    // The balance at retirement holds today's balance plus the 4 % deposits of 80 a check.
    const int checks = Analysis().Client().PaychecksUntilRetire();
    EXPECT_GT(checks, 26 * 15);
    EXPECT_EQ(v.RetirePreTaxBalance, Currency(50000) + Currency(80) * checks);

    const TBatchGapPaychecks& pay = v.Paychecks;
    EXPECT_DOUBLE_EQ(pay.Current.PreTaxPercent, 4);
    EXPECT_EQ(pay.Current.PreTaxDollar, Currency(80));
    const double proposed = pay.Proposed.PreTaxPercent;
    EXPECT_GT(proposed, 4);
    EXPECT_DOUBLE_EQ(proposed, std::ceil(proposed)) << "a proposal rounds up to a whole percent";
    EXPECT_EQ(pay.Proposed.PreTaxDollar, Currency(20 * proposed));
    // Waiting a year costs more; retiring a year later costs less.
    EXPECT_GE(pay.WaitOneYear.PreTaxPercent, proposed);
    EXPECT_LE(pay.RetireYearLater.PreTaxPercent, proposed);
    EXPECT_GT(pay.RetireYearLater.PreTaxPercent, 0);
    EXPECT_EQ(Analysis().Client().RetireAgeInt(), 65) << "the retirement age is put back";

    // The engine itself agrees: funded at the proposal, short one percent below.
    EXPECT_TRUE(FundedAt(proposed));
    EXPECT_FALSE(FundedAt(proposed - 1));
    EXPECT_GT(v.LumpSumAtRetirement, Currency());
    EXPECT_DOUBLE_EQ(v.RetireIncomePercent, 20);
    EXPECT_NEAR(v.RetireIncomeNeed, 52000.0 / 12 * 0.2, 0.005);
}

// With 3 % raises the printed need is a fifth of the pay of the retirement
// month: 52,000 / 12 x 20 % = 866.67 today, grown by the 15 or 16 raises
// between March 2026 and June 2041 (x 1.558 to x 1.605), not today's 866.67.
TEST_F(ParticipantCalcTest, TheInitialNeedReplacesThePayAtRetirementAfterTheRaises)
{
    Client.Raises = 3;
    Calc().CalculateClient(Client, P);
    const TBatchGapValues& v = Values();
    ASSERT_EQ(v.ErrorType, rsetNone) << v.Errors.join('\n').toStdString();
    EXPECT_GT(v.RetireIncomeNeed, 866.67 * 1.5579) << v.RetireIncomeNeed;
    EXPECT_LT(v.RetireIncomeNeed, 866.67 * 1.6047) << v.RetireIncomeNeed;
}

TEST_F(ParticipantCalcTest, ParticipantRetiringAt66IsSolvedWellInsideTheAnnualLimit)
{
    // Retiring at 66 at the end of June 2042: 423 checks from today, then 288
    // months to 90. With 4 % the account holds 50,000 + 80 x 423 = 83,840.
    //   need 22 %: 52,000 / 12 x 22 % = 953.33 a month x 288 = 274,559.04, short
    //     190,719.04 = 450.87 a check = 22.54 % more: 26.54 %, proposed 27 %;
    //   need 26 %: 1,126.67 x 288 = 324,480.96, short 240,640.96 = 568.89 a check
    //     = 28.44 % more: proposed 33 %;
    //   need 31 %: 1,343.33 x 288 = 386,879.04, short 303,039.04 = 716.40 a check
    //     = 35.82 % more: proposed 40 %, 20,800 a year, under the 24,500 allowed.
    // The employer shows Roth, so the Roth side account is in the solve at 0 %.
    struct Case { double Need; double Short; double Proposed; };
    for (const Case& c : {Case{22, 190719.04, 27}, Case{26, 240640.96, 33}, Case{31, 303039.04, 40}}) {
        SCOPED_TRACE(c.Need);
        Client.SetRetireAgeInt(66);
        Layout.RetireIncomePercent = c.Need;
        Client.GapValues.reset();
        Calc().CalculateClient(Client, P);
        TBatchGapValues& v = Values();
        ASSERT_TRUE(v.HasRothAct);
        EXPECT_EQ(Analysis().Client().PaychecksUntilRetire(), 423);
        EXPECT_EQ(v.RetirePreTaxBalance, Currency(83840));
        EXPECT_EQ(v.LumpSumAtRetirement, Currency(c.Short));
        ASSERT_EQ(v.ErrorType, rsetNone) << v.Errors.join('\n').toStdString();
        EXPECT_DOUBLE_EQ(v.Paychecks.Proposed.PreTaxPercent, c.Proposed);
        EXPECT_EQ(v.Paychecks.Proposed.PreTaxDollar, Currency(20 * c.Proposed));
        EXPECT_GE(v.Paychecks.WaitOneYear.PreTaxPercent, c.Proposed);
        EXPECT_LT(v.Paychecks.RetireYearLater.PreTaxPercent, c.Proposed);
        EXPECT_GT(v.Paychecks.RetireYearLater.PreTaxPercent, 4);
        EXPECT_TRUE(FundedAt(c.Proposed));
        EXPECT_FALSE(FundedAt(c.Proposed - 1));
    }
}

TEST_F(ParticipantCalcTest, WaitingAYearPastTheAnnualLimitGivesNoPaycheck)
{
    // Retiring at 66 with a need of 35 %: 1,516.67 a month x 288 = 436,800.96,
    // short 352,960.96. Now that is 834.42 a check, 45.72 % in all, proposed 46 %
    // (23,920 a year). A year later 397 checks remain: 889.07 a check, 48.45 % in
    // all, 25,196 a year, more than the 24,500 allowed.
    Client.SetRetireAgeInt(66);
    Layout.RetireIncomePercent = 35;
    Calc().CalculateClient(Client, P);
    TBatchGapValues& v = Values();
    ASSERT_EQ(v.ErrorType, rsetNone) << v.Errors.join('\n').toStdString();
    EXPECT_EQ(v.LumpSumAtRetirement, Currency(352960.96));
    EXPECT_DOUBLE_EQ(v.Paychecks.Proposed.PreTaxPercent, 46);
    EXPECT_EQ(v.Paychecks.WaitOneYear.GrossPay, Currency()) << "a wait that cannot be funded is not filled";
    EXPECT_DOUBLE_EQ(v.Paychecks.WaitOneYear.PreTaxPercent, 0);
    EXPECT_GT(v.Paychecks.RetireYearLater.GrossPay, Currency());
}

TEST_F(ParticipantCalcTest, FullyFundedParticipantHasOnlyTheRetireLaterPaycheck)
{
    Client.CurrTSABalance = Currency(5000000);
    Calc().CalculateClient(Client, P);
    TBatchGapValues& v = Values();
    EXPECT_EQ(v.ErrorType, rsetNone);
    EXPECT_TRUE(v.FullyFunded());
    EXPECT_EQ(v.InitialShortfallYears, -1);
    EXPECT_EQ(v.Paychecks.Proposed.GrossPay, Currency());
    EXPECT_EQ(v.Paychecks.WaitOneYear.GrossPay, Currency());
    EXPECT_EQ(v.Paychecks.RetireYearLater.GrossPay, Currency(2000));
    EXPECT_DOUBLE_EQ(v.Paychecks.RetireYearLater.PreTaxPercent, 4);
}

TEST_F(ParticipantCalcTest, DataErrorsAndUnableToFundEndTheCalculation)
{
    struct Case
    {
        const char* Name;
        double Income;
        int RetireAge;
        TRetireShortfallErrorType Status;
        const char* Message;
    };
    const Case cases[] = {
        {"no pay", 0, 65, rsetDataError, "Client has no income to illustrate"},
        // Retiring this year with a need no balance covers.
        {"no time", 2000, 49, rsetUnableToFund, "Insufficient time for additional savings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        P.SetIncome(Currency(c.Income));
        Client.SetRetireAgeInt(c.RetireAge);
        Client.SetRetireMonth(11);
        Client.GapValues.reset();
        Summary.Clear();
        Calc().CalculateClient(Client, P);
        EXPECT_EQ(Values().ErrorType, c.Status);
        ASSERT_FALSE(Values().Errors.isEmpty());
        EXPECT_TRUE(Values().Errors.first().startsWith(QString::fromUtf8(c.Message)))
            << Values().Errors.first().toStdString();
        ASSERT_EQ(Summary.Count(), 1);
        EXPECT_EQ(Summary.Item(0).PropContribPercent, -1);
    }
}

TEST_F(ParticipantCalcTest, UnderFundedChangeMovesTheRetireAgeToTheLimit)
{
    Client.SetRetireAgeInt(66);
    Layout.FundingChangeOptions.AllowAdjScenario = true;
    Layout.FundingChangeOptions.MaxRelativeValue = 0.5;
    Layout.FundingChangeOptions.UnderFundedChanges = {{bgffcRetireAge, 67, 2}};
    Calc().CalculateClient(Client, P);
    const TBatchGapClientDataChanges& changes = Values().DataChanges;
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_EQ(changes.Item(0).ChangeType, bgoctUnderFunded);
    EXPECT_EQ(changes.Item(0).NewValue, 67);
    EXPECT_EQ(changes.Item(0).PrevValue, 66);
    EXPECT_EQ(Client.RetireAgeInt(), 67);
    EXPECT_EQ(Analysis().Client().RetireAgeInt(), 67);
    // Without the layout's life-expectancy adjustment the age of death stays.
    EXPECT_EQ(Client.LifeExpectMethod(), bplemSpecifyAge);
    EXPECT_DOUBLE_EQ(Analysis().Client().RetireLifeExpectAgeData(), 90);
}

TEST_F(ParticipantCalcTest, SummaryRowOfASolvedParticipant)
{
    Calc().CalculateClient(Client, P);
    ASSERT_EQ(Summary.Count(), 1);
    const TBPGapSumClient& row = Summary.Item(0);
    EXPECT_EQ(row.LastName, QStringLiteral("Lee"));
    EXPECT_DOUBLE_EQ(row.Income, 52000);
    EXPECT_DOUBLE_EQ(row.AccountBalance, 50000);
    EXPECT_DOUBLE_EQ(row.CurrContribPercent, 4);
    EXPECT_DOUBLE_EQ(row.ContribAmount, 80);
    EXPECT_DOUBLE_EQ(row.PropContribPercent, Values().Paychecks.Proposed.TotalContribPercent());
    EXPECT_GT(row.ShortFallPercent, 0);
    EXPECT_DOUBLE_EQ(row.RetireIncomePercent, 100 - row.ShortFallPercent);
    // Without Social Security the accounts carry all of the funded share.
    EXPECT_DOUBLE_EQ(row.SSIncomePercent, 0);
    EXPECT_NEAR(row.AccountIncomePercent, 100 - row.ShortFallPercent, 1e-9);
}

// The summary averages the proposed contributions: a funded participant keeps
// today's 4 % and does not count as a proposal to stop contributing.
TEST_F(ParticipantCalcTest, SummaryRowOfAFullyFundedParticipantProposesTodaysContribution)
{
    Client.CurrTSABalance = Currency(5000000);
    Calc(bptGapSummary).CalculateClient(Client, P);
    ASSERT_TRUE(Values().FullyFunded());
    ASSERT_EQ(Summary.Count(), 1);
    EXPECT_DOUBLE_EQ(Summary.Item(0).CurrContribPercent, 4);
    EXPECT_DOUBLE_EQ(Summary.Item(0).PropContribPercent, 4);
}

TEST_F(ParticipantCalcTest, LifeExpectancyAndAdditionalIncomeReachTheAnalysis)
{
    // 25 years after a retirement at 65 and 0 months.
    Client.SetDOB(EncodeDate(1976, 1, 31));
    Client.SetRetireMonth(0);
    Client.SetLifeExpectMethod(bplemSpecifyYears);
    Client.SetLifeExpectYears(25);
    ER.SetAddIncomeSubjectToRetCont(true);
    P.SetAddIncome(Currency(100));
    Calc().CalculateClient(Client, P);
    TRetirePerson& person = Analysis().Client();
    // The engine keeps the entered age to two decimals.
    EXPECT_DOUBLE_EQ(person.RetireAgeDbl(), 65);
    EXPECT_DOUBLE_EQ(person.RetireLifeExpectAgeData(), 90);
    EXPECT_EQ(person.PayPerYear(), 26);
    TIntegerList checks;
    ER.GetAddIncomeChecks(checks);
    if (checks.Count() == 26) {
        EXPECT_EQ(person.PayrollIncome(), Currency(2100)) << "income on every check joins the pay";
        EXPECT_EQ(person.AddIncome(), Currency());
    } else {
        EXPECT_EQ(person.PayrollIncome(), Currency(2000));
        EXPECT_EQ(person.AddIncome(), Currency(100));
        EXPECT_EQ(person.AddIncomeChecks().Count(), checks.Count());
    }
}

TEST_F(ParticipantCalcTest, OnlyAPureGapRunLeavesTheSolvedContributionInThePaycheck)
{
    struct Case { TBatchProcessType Type; bool Restored; };
    for (const Case& c : {Case{bptGap, false}, Case{bptGapWithPay, true}, Case{bptGapSummary, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        P.SetTSAPercent(4);
        Client.GapValues.reset();
        Calc(c.Type).CalculateClient(Client, P);
        if (c.Restored)
            EXPECT_DOUBLE_EQ(P.TSAPercent(), 4);
        else
            EXPECT_DOUBLE_EQ(P.TSAPercent(), Values().Paychecks.RetireYearLater.PreTaxPercent);
    }
}

TEST_F(ParticipantCalcTest, AutomaticIncreaseSolutionIsTheSmallestStepThatFunds)
{
    // Yearly increases of 1 % for 1 to 10 years.
    Layout.IncludeAutoIncSolutions = true;
    Layout.PropAutoInc.AutoIncAct = bpaiaPreTax;
    struct Case { const char* Name; double Balance; bool Found; };
    for (const Case& c : {Case{"small gap", 180000, true}, Case{"gap beyond ten steps", 50000, false}}) {
        SCOPED_TRACE(c.Name);
        Client.CurrTSABalance = Currency(c.Balance);
        Client.GapValues.reset();
        Calc().CalculateClient(Client, P);
        TBatchGapValues& v = Values();
        ASSERT_EQ(v.ErrorType, rsetNone);
        ASSERT_FALSE(v.FullyFunded());
        EXPECT_EQ(v.ShowAutoInc, c.Found);
        if (!c.Found) {
            EXPECT_EQ(v.Paychecks.AutoInc.GrossPay, Currency());
            continue;
        }
        const TBatchGapPaycheckInc& inc = v.Paychecks.AutoInc.IncPreTax;
        EXPECT_EQ(inc.Method, sadimIncContribValue);
        EXPECT_DOUBLE_EQ(inc.IncPercent, 1);
        ASSERT_GE(inc.IncYears, 1);
        EXPECT_DOUBLE_EQ(v.Paychecks.AutoInc.PreTaxPercent, 4);
        // The engine: the step funds fully, one year fewer does not.
        TRetireSavingValues& results = Analysis().RetireValues();
        TCashContribDepositInc& own = Analysis().Client().DCAct()->IncInfo();
        own.SetMethod(sadimIncContribValue);
        own.SetIncPercent(1);
        own.SetIncLimitMethod(saditYears);
        own.SetIncYears(inc.IncYears);
        results.Invalidate();
        EXPECT_GE(results.Averages().PercentFunded(), 100);
        own.SetIncYears(inc.IncYears - 1);
        results.Invalidate();
        EXPECT_LT(results.Averages().PercentFunded(), 100);
    }
}

TEST_F(ParticipantCalcTest, TheParticipantsOwnIncreaseShowsOnTheCurrentPaycheck)
{
    Client.PreTaxAutoInc.SetMethodID(sadimIncContribValue);
    Client.PreTaxAutoInc.IncPercent1 = 0.5;
    Client.PreTaxAutoInc.IncYears = 6;
    struct Case { bool Allowed; double Expected; };
    for (const Case& c : {Case{true, 0.5}, Case{false, 0}}) {
        Layout.CurrPayAllowAutoInc = c.Allowed;
        Client.GapValues.reset();
        Calc().CalculateClient(Client, P);
        const TBatchGapPaycheckInc& inc = Values().Paychecks.Current.IncPreTax;
        EXPECT_DOUBLE_EQ(inc.IncPercent, c.Expected);
        EXPECT_EQ(inc.IncYears, c.Allowed ? 6 : 0);
        EXPECT_DOUBLE_EQ(inc.InitialInc, 0);
    }
}

TEST_F(ParticipantCalcTest, RothSideAccountOfAContributionAnalysis)
{
    // The employer shows Roth; the layout hides zero fields; no Roth money yet.
    struct Case { bool Include; TBPRothActIncFundOption Option; bool HasRoth; bool Expected; };
    const Case cases[] = {{false, bpraicoAddValue, false, false}, {true, bpraicoPreTaxOnly, false, false},
                          {true, bpraicoProportional, false, false}, {true, bpraicoAddValue, false, true},
                          {true, bpraicoPreTaxOnly, true, true}};
    ER.TSA().SetRothContribMethod(ecmPercent);
    ASSERT_TRUE(ER.ShowTSARoth());
    for (const Case& c : cases) {
        TBPParticipantCalc& calc = Calc(bptPaycheck);
        calc.PayLayoutHideZeroValueFields = true;
        calc.PayLayoutRothInclude = c.Include;
        calc.PayLayoutRothAct.Include = c.Include;
        calc.PayLayoutRothAct.IncFundOption = c.Option;
        EXPECT_EQ(calc.IncludeRothInProjection(Client, c.HasRoth, ER, false), c.Expected) << static_cast<int>(c.Option);
    }
    // A gap run follows the employer alone.
    EXPECT_TRUE(Calc(bptGap).IncludeRothInProjection(Client, false, ER, false));
}

TEST_F(ParticipantCalcTest, PensionIncomeCoversTheNeed)
{
    // Without growth, 1,000 a month from retirement covers the monthly need of 866.67 in full.
    Client.DBAccountIncome = Currency(1000);
    Layout.DBAct.Include = true;
    Calc().CalculateClient(Client, P);
    EXPECT_TRUE(Values().ActiveActs(bgatDBAct));
    EXPECT_TRUE(Values().FullyFunded());
    ASSERT_GT(Values().AvgMonthlyValues.Count(), 0);
    // The chart shows the pension up to the need, or all of it when the layout shows income above the need.
    struct Case { bool AboveNeed; Currency Shown; };
    for (const Case& c : {Case{false, Currency(866.67)}, Case{true, Currency(1000)}}) {
        Layout.ShowIncomeAboveNeed = c.AboveNeed;
        Client.GapValues.reset();
        Calc().CalculateClient(Client, P);
        ASSERT_GT(Values().AvgMonthlyValues.Count(), 0);
        EXPECT_EQ(Values().AvgMonthlyValues.Item(0).IncomeByActType(bgatDBAct), c.Shown) << c.AboveNeed;
        EXPECT_EQ(Values().AvgMonthlyValues.Item(0).Need, Currency(866.67));
        EXPECT_TRUE(Values().FullyFunded()) << "what the chart shows changes no figure of the analysis";
    }
    Layout.ShowIncomeAboveNeed = false;
    // Left out by the layout, the participant is short again.
    Layout.DBAct.Include = false;
    Client.GapValues.reset();
    Calc().CalculateClient(Client, P);
    EXPECT_FALSE(Values().ActiveActs(bgatDBAct));
    EXPECT_FALSE(Values().FullyFunded());
}

TEST_F(ParticipantCalcTest, ContributionAnalysisProjectsEveryLevelAtEveryRate)
{
    // Nothing grows at 0 %: five years of 26 checks add 130 deposits to the
    // 50,000 of today, 80 a check at 4 % of 2,000 and 130 at 6.5 %.
    TBPReportLayout layout;
    layout.Paycheck.ContribValues = {0, 2.5};
    layout.Paycheck.HideZeroValueFields = false;
    layout.Projections.Rates = AccumRates({0, 6});
    layout.Projections.Years = {5, 10, 30};
    layout.Projections.RemoveYearsCloseToRetire = 2;
    TBPParticipantCalc& calc = Calc(bptPaycheck);
    calc.PayLayout = &layout.Paycheck;
    calc.PayProjections = &layout;
    calc.CalculateClient(Client, P);

    // 15.2 years to retirement: 30 is past it, 5 and 10 lie before the cut-off of 13.2.
    EXPECT_EQ(calc.AccumYears, (std::vector<double>{5, 10}));
    const TBPAccumGroups& groups = Client.AccumGroup;
    ASSERT_EQ(groups.Count(), 3);
    const TBPAccumGroup& five = *groups.FindGroup(5);
    ASSERT_EQ(five.Records.Count(), 3);
    const TBPAccumRecord& flat = *five.Records.Find(bpatNA, 0);
    ASSERT_EQ(flat.Values.Count(), 2);
    EXPECT_NEAR(flat.Values.Item(0).Value, 50000 + 130 * 80, 80);
    EXPECT_NEAR(flat.Values.Item(1).Value, 50000 + 130 * 130, 130);
    const TBPAccumRecord& six = *five.Records.Find(bpatNA, 6);
    EXPECT_GT(six.Values.Item(0).Value, flat.Values.Item(0).Value + 10000) << "50,000 at 6 % for five years";
    ASSERT_NE(groups.Retirement(), nullptr);
    const TBPAccumRecord& retire = *groups.Retirement()->Records.Find(bpatNA, 0);
    // To June 2041 from March 2026: about 394 checks.
    EXPECT_NEAR(retire.Values.Item(0).Value, 50000 + 394 * 80, 3 * 80);
    // The account is left as the participant has it.
    EXPECT_DOUBLE_EQ(Analysis().Client().DCAct()->ElectivePercent(), 4);

    layout.Projections.AccumType = artNone;
    TBPClient again;
    again.SetDOB(Client.DOB());
    again.SetRetireAgeInt(65);
    again.SetRetireMonth(5);
    again.CurrTSAPercent = 4;
    again.AnnualIncome = Currency(52000);
    again.PayPerYear = 26;
    Calc(bptPaycheck).PayLayout = &layout.Paycheck;
    FCalc->PayProjections = &layout;
    FCalc->CalculateClient(again, P);
    EXPECT_EQ(again.AccumGroup.Count(), 0);
}

namespace {

const TBPRecord* PayoutRow(const TBPRetireAccumGroup& aRetirement, TBPPayoutMethod aMethod, double aAccumRate,
                           int aRow)
{
    const TBPPayoutMethodGroup* group = aRetirement.PayoutMethods.FindGroup(aMethod);
    const TBPPayoutRate* rate = group ? group->Rates.FindRate(aAccumRate) : nullptr;
    return rate && aRow < rate->Records.Count() ? &rate->Records.Item(aRow) : nullptr;
}

} // namespace

TEST_F(ParticipantCalcTest, CostToWaitAndPayoutsFromTheProjectedAccount)
{
    // Nothing grows before retirement: 397 checks to June 2041 at 80 (today's
    // 4 %) and at 130 (2.5 points more) on top of 50,000.
    TBPReportLayout layout;
    layout.Paycheck.ContribValues = {0, 2.5};
    layout.Paycheck.HideZeroValueFields = false;
    layout.Projections.Rates = AccumRates({0});
    layout.Projections.Years = {};
    layout.CostToWait.Years = {1, 2.5};
    layout.Payout.Rates = {0, 6};
    layout.Payout.InflationRate = 3;
    TBPParticipantCalc& calc = Calc(bptPaycheck);
    calc.PayLayout = &layout.Paycheck;
    calc.PayProjections = &layout;
    calc.CalculateClient(Client, P);

    const TBPRetireAccumGroup& retire = *Client.AccumGroup.Retirement();
    const TBPAccumRecord& atRetire = *retire.Records.Find(bpatNA, 0);
    ASSERT_EQ(atRetire.Values.Count(), 2);
    EXPECT_DOUBLE_EQ(atRetire.Values.Item(0).Value, 50000 + 397 * 80.0);
    EXPECT_DOUBLE_EQ(atRetire.Values.Item(1).Value, 50000 + 397 * 130.0);

    // Waiting keeps 80 a check instead of 130 for 26 and for 65 checks.
    ASSERT_EQ(retire.CostToWait.Count(), 1);
    const TBPAccumGroup& ctw = retire.CostToWait.Item(0);
    struct Wait { double Years; QString Title; double Cost; };
    for (const Wait& w : {Wait{1, QStringLiteral("1 Year"), 26 * 50.0},
                          Wait{2.5, QString::fromUtf8("2\u00BD Years"), 65 * 50.0}}) {
        const TBPAccumRecord* row = ctw.Records.Find(bpatNA, w.Years);
        ASSERT_NE(row, nullptr) << w.Years;
        EXPECT_EQ(row->Title, w.Title);
        EXPECT_EQ(row->Values.Item(0).DisplayValue, QStringLiteral("N/A")) << "the current column waits for nothing";
        EXPECT_DOUBLE_EQ(row->Values.Item(1).Value, w.Cost) << w.Years;
    }

    // Payouts over the 300 months from July 2041 to 90 in June 2066.
    const double low = 50000 + 397 * 80.0;
    const auto income = [&](TBPPayoutMethod aMethod, int aRow) {
        const TBPRecord* row = PayoutRow(retire, aMethod, 0, aRow);
        return row && row->Values.Count() > 0 ? row->Values.Item(0).Value : -1.0;
    };
    // The title row carries the balance at retirement.
    EXPECT_DOUBLE_EQ(income(bppmDepleteNoInflation, 0), low);
    EXPECT_EQ(PayoutRow(retire, bppmDepleteNoInflation, 0, 1)->Title, QStringLiteral("0.00%"));
    // Depleted at 0 %: the balance spread evenly.
    EXPECT_NEAR(income(bppmDepleteNoInflation, 1), low / 300, 1);
    // Kept whole at 0 % nothing can be paid; at 6 % the month's interest is.
    EXPECT_DOUBLE_EQ(income(bppmRetainNoInflation, 1), 0);
    EXPECT_NEAR(income(bppmRetainNoInflation, 2), low * (std::pow(1.06, 1.0 / 12) - 1), 1);
    // Rising 3 % a year for 25 years at 0 %: 12 x (1.03^25 - 1) / 0.03 payments of the first.
    EXPECT_NEAR(income(bppmDepleteInflation, 1), low / (12 * (std::pow(1.03, 25) - 1) / 0.03), 1);
    EXPECT_DOUBLE_EQ(income(bppmRetainInflation, 1), 0);

    // The accounts are left as the participant calculation had them.
    TDCAccount& dc = *Analysis().Client().DCAct();
    EXPECT_EQ(dc.Payout().PayoutMethod(), rpmAmortizeWithInflation);
    EXPECT_EQ(dc.CustomContribChanges().Events().Count(), 0);
    EXPECT_EQ(dc.IncInfo().Method(), sadimNone);
    EXPECT_DOUBLE_EQ(dc.ElectivePercent(), 4);

    // The whole analysis, calculated again, pays the first month after retirement what the table shows.
    dc.SetAccumROR(0);
    for (const auto& [method, inflation, row] : {std::tuple{rpmAmortizeNoInflation, 0.0, 2},
                                                 std::tuple{rpmAmortizeWithInflation, 3.0, 2}}) {
        dc.Payout().SetPayoutMethod(method);
        dc.Payout().SetPayoutROR(6);
        Analysis().SetRetireInflation(inflation);
        Analysis().RetireValues().Invalidate();
        Analysis().RetireValues().Calculate();
        const TActRetireMonths& months = dc.Payout().MonthlyValues();
        ASSERT_GT(months.Count(), 1);
        EXPECT_GT(months[1].Date(), Analysis().Client().RetireDate());
        EXPECT_DOUBLE_EQ(months[1].TotalDist().ToDouble(),
                         income(inflation > 0 ? bppmDepleteInflation : bppmDepleteNoInflation, row));
    }
}

TEST_F(ParticipantCalcTest, CostToWaitInPercentAndTheSectionsEachRateTakesPartIn)
{
    TBPReportLayout layout;
    layout.Paycheck.ContribValues = {0, 2.5};
    layout.Paycheck.HideZeroValueFields = false;
    layout.Projections.Rates = {{0, false, true}, {6, true, false}};
    layout.Projections.Years = {};
    layout.CostToWait.Years = {1};
    layout.CostToWait.DisplayMethod = ctwdmPercent;
    layout.Payout.Rates = {5};
    layout.Payout.Visible = {true, false, false, false};
    TBPParticipantCalc& calc = Calc(bptPaycheck);
    calc.PayLayout = &layout.Paycheck;
    calc.PayProjections = &layout;
    calc.CalculateClient(Client, P);
    const TBPRetireAccumGroup& retire = *Client.AccumGroup.Retirement();

    // Only 0 % has a cost-to-wait table: 1,300 of 101,610 is 1.28 %.
    ASSERT_EQ(retire.CostToWait.Count(), 1);
    EXPECT_DOUBLE_EQ(retire.CostToWait.Item(0).Years, 0);
    const TBPAccumRecord& year = *retire.CostToWait.Item(0).Records.Find(bpatNA, 1);
    EXPECT_EQ(year.Values.Item(1).DisplayValue, QStringLiteral("1.28%"));
    EXPECT_NEAR(year.Values.Item(1).Value, (1 - (50000 + 397 * 130.0 - 1300) / (50000 + 397 * 130.0)) * 100, 1e-9);

    // Only 6 % has payout tables, and only the method shown.
    ASSERT_EQ(retire.PayoutMethods.Count(), 1);
    EXPECT_EQ(retire.PayoutMethods.Item(0).PayoutMethod, bppmDepleteNoInflation);
    EXPECT_EQ(retire.PayoutMethods.Item(0).Rates.Count(), 1);
    EXPECT_NE(retire.PayoutMethods.Item(0).Rates.FindRate(6), nullptr);

    // Without the cost to wait, and without the retirement details, neither section.
    layout.CostToWait.ShowCostToWait = false;
    layout.Projections.ShowRetireYearDetails = false;
    TBPClient again;
    again.SetDOB(Client.DOB());
    again.SetRetireAgeInt(65);
    again.SetRetireMonth(5);
    again.SetLifeExpectMethod(bplemSpecifyAge);
    again.SetLifeExpectAge(90);
    again.CurrTSAPercent = 4;
    again.CurrTSABalance = Currency(50000);
    again.AnnualIncome = Currency(52000);
    again.PayPerYear = 26;
    calc.CalculateClient(again, P);
    ASSERT_NE(again.AccumGroup.Retirement(), nullptr);
    EXPECT_EQ(again.AccumGroup.Retirement()->CostToWait.Count(), 0);
    EXPECT_EQ(again.AccumGroup.Retirement()->PayoutMethods.Count(), 0);
}
