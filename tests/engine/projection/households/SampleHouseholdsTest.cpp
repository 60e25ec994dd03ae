// The sample households projected month by month, checked against figures
// worked by hand (the short scripts in the comments repeat the arithmetic
// independently of the program: Decimal, cents rounded half to even).

#include "SampleHouseholds.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "engine/SocialSecurityAct.h"
#include "foundation/types/DateTime.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"

#include "../../../TestPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

Currency HC(double aValue) { return Currency(aValue); }

class SampleHouseholdTest : public ::testing::Test
{
protected:
    TRetireSavingValues& Values() { return H->Calcs->RetireValues(); }
    TRetireValuesMonthlyMonies& Months() { return Values().MonthlyValues(); }

    // The table row of a month (index 0 is December 2026, the retirement month).
    const TRetireValuesTimePeriod& Row(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = Months();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return months[i];
        ADD_FAILURE() << "no row for " << aYear << "-" << aMonth;
        return months[0];
    }
    static Currency PreTax(const TRetireValuesTimePeriod& aRow, const TRetireAccount* aAct)
    {
        return aRow.IncomeByAccount(aAct, {}, {}, rittPreTax, false);
    }
    // The sum of a column over the months.
    template <class TFn>
    Currency Sum(TFn aFn)
    {
        Currency total;
        TRetireValuesMonthlyMonies& months = Months();
        for (int i = 0; i < months.Count(); ++i)
            total += aFn(months[i]);
        return total;
    }

    using TEdit = std::function<void(TSampleHousehold&)>;
    struct TEditStep
    {
        const char* Edit;
        TEdit Apply;
    };
    using TActs = std::vector<const TRetireAccount*>;
    // Applies each step to H in turn and, after each, recalculates (twice:
    // the second takes back what the first left) and expects what a household
    // given the same steps from the start shows: every month's need,
    // shortfall, taxes and each of aActs' income and balance, and each
    // Social Security ledger.
    template <std::size_t N>
    void EditInTurn(const TEditStep (&aSteps)[N], std::unique_ptr<TSampleHousehold> (*aMake)(),
                    const std::function<TActs(TSampleHousehold&)>& aActs)
    {
        H->Calcs->RetireValues().MonthlyValues();
        H->Calcs->DataChanged();
        H->Calcs->RetireValues().MonthlyValues();
        std::vector<const TEdit*> applied;
        for (const TEditStep& step : aSteps) {
            SCOPED_TRACE(step.Edit);
            step.Apply(*H);
            H->Calcs->DataChanged();
            applied.push_back(&step.Apply);
            std::unique_ptr<TSampleHousehold> fresh = aMake();
            for (const TEdit* edit : applied)
                (*edit)(*fresh);
            fresh->Calcs->DataChanged();
            ExpectSameRun(*H, *fresh, aActs(*H), aActs(*fresh));
            H->Calcs->DataChanged();
            ExpectSameRun(*H, *fresh, aActs(*H), aActs(*fresh));
        }
    }
    static std::vector<std::pair<TDateTime, Currency>> LedgerOf(const TSocialSecurityAct* aAct)
    {
        std::vector<std::pair<TDateTime, Currency>> months;
        if (!aAct)
            return months;
        const TActRetireMonths& ledger = aAct->MonthlyValues();
        for (int i = 0; i < ledger.Count(); ++i)
            months.emplace_back(ledger[i].Date(), ledger[i].TotalDist());
        return months;
    }
    static void ExpectSameRun(TSampleHousehold& aEdited, TSampleHousehold& aFresh, const TActs& aMine,
                              const TActs& aTheirs)
    {
        const TRetireValuesMonthlyMonies& months = aEdited.Calcs->RetireValues().MonthlyValues();
        const TRetireValuesMonthlyMonies& expected = aFresh.Calcs->RetireValues().MonthlyValues();
        ASSERT_EQ(months.Count(), expected.Count());
        ASSERT_EQ(aMine.size(), aTheirs.size());
        for (int i = 0; i < months.Count(); ++i) {
            SCOPED_TRACE(i);
            const TRetireValuesTimePeriod& m = months[i];
            const TRetireValuesTimePeriod& e = expected[i];
            EXPECT_EQ(m.Date(), e.Date());
            EXPECT_EQ(m.IncomeStatus(), e.IncomeStatus());
            EXPECT_EQ(m.TotalNeed(), e.TotalNeed());
            EXPECT_EQ(m.Shortfall(), e.Shortfall());
            EXPECT_EQ(m.TaxesPaid(), e.TaxesPaid());
            for (std::size_t a = 0; a < aMine.size(); ++a) {
                EXPECT_EQ(PreTax(m, aMine[a]), PreTax(e, aTheirs[a])) << aMine[a]->Name().toStdString();
                EXPECT_EQ(m.BalanceByAccount(aMine[a]), e.BalanceByAccount(aTheirs[a])) << aMine[a]->Name().toStdString();
            }
        }
        EXPECT_EQ(LedgerOf(aEdited.ClientSS), LedgerOf(aFresh.ClientSS));
        EXPECT_EQ(LedgerOf(aEdited.SpouseSS), LedgerOf(aFresh.SpouseSS));
        EXPECT_EQ(aEdited.Calcs->RetireValues().Totals().TaxesPaid(), aFresh.Calcs->RetireValues().Totals().TaxesPaid());
    }

    std::unique_ptr<TSampleHousehold> H;
};

// ---- The single teacher

// 64 with 30 years at the end of December 2026, 6,000 a month: the plan pays
// 2 % x 30 x 72,000 = 43,200 a year, 3,600 a month, and adds 2 % of that
// first benefit (72) each September once a full year retired (September 2028
// and 2029, not compounded). The need is 5,000 after a flat 10 % tax; the
// 403(b)'s 60,000 (no growth) pays the rest, grossed up, until it runs out.
//
//   from decimal import Decimal as D, ROUND_HALF_EVEN
//   c = lambda x: D(x).quantize(D('0.01'), rounding=ROUND_HALF_EVEN)
//   B = D(60000)
//   for each month from January 2027 to December 2029:
//       P = 3600 (+72 from 2028-09, +72 more from 2029-09); tP = c(P/10)
//       R = 5000 - (P - tP); draw = min(c(R / D('0.9')), B); B -= draw
//       tD = c(draw/10); shortfall = max(R - (draw - tD), 0)
//
// gives 1,955.56 a month (555.56 of taxes) to August 2028, 1,883.56 from
// September 2028, 169.64 left for August 2029 (1,542.52 short), then
// 1,630.40 short a month from September 2029; in all 8,064.12 short, 19,104.12
// of taxes, and 8,960.15 before tax to save (each shortfall x 1/0.9, cents).
class SingleTeacherTest : public SampleHouseholdTest
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        ASSERT_NE(H->TeacherDB, nullptr);
        ASSERT_NE(H->Teacher403b, nullptr);
    }
};

TEST_F(SingleTeacherTest, FirstYearsMonthByMonth)
{
    TRetireValuesMonthlyMonies& months = Months();
    ASSERT_EQ(months.Count(), 37);
    EXPECT_EQ(months[0].TotalNeed(), HC(0));
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        const TRetireValuesTimePeriod& row = months[k];
        EXPECT_EQ(row.TotalNeed(), HC(5000));
        EXPECT_EQ(PreTax(row, H->TeacherDB), HC(3600));
        EXPECT_EQ(PreTax(row, H->Teacher403b), HC(1955.56));
        EXPECT_EQ(row.TaxesPaid(), HC(555.56));
        EXPECT_EQ(row.Shortfall(), HC(0));
        EXPECT_EQ(row.BalanceByAccount(H->Teacher403b), HC(60000 - 1955.56 * k));
    }
    const TRetireValuesTimePeriod& september = Row(2028, 9);
    EXPECT_EQ(PreTax(september, H->TeacherDB), HC(3672));
    EXPECT_EQ(PreTax(september, H->Teacher403b), HC(1883.56));
    EXPECT_EQ(PreTax(Row(2029, 9), H->TeacherDB), HC(3744));
}

TEST_F(SingleTeacherTest, The403bRunsOutAndTheShortfallFollows)
{
    EXPECT_EQ(Row(2029, 7).BalanceByAccount(H->Teacher403b), HC(169.64));
    const TRetireValuesTimePeriod& august = Row(2029, 8);
    EXPECT_EQ(PreTax(august, H->Teacher403b), HC(169.64));
    EXPECT_EQ(august.Shortfall(), HC(1542.52));
    EXPECT_EQ(august.TaxesPaid(), HC(384.16));
    for (int m = 9; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(PreTax(Row(2029, m), H->Teacher403b), HC(0));
        EXPECT_EQ(Row(2029, m).Shortfall(), HC(1630.40));
    }
    EXPECT_EQ(Sum([](const TRetireValuesTimePeriod& r) { return r.SideFundBalance(); }), HC(0));
}

TEST_F(SingleTeacherTest, TotalsAndTheSavingsNeeded)
{
    EXPECT_EQ(Values().Totals().Shortfall(), HC(8064.12));
    EXPECT_EQ(Values().Totals().TaxesPaid(), HC(19104.12));
    // With a tax there is no tax-free figure; at 0 % the lump sum is the sum of the shortfalls.
    EXPECT_EQ(Values().RetireSavingsNeeded(), HC(-1));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), HC(8064.12));
    EXPECT_EQ(Values().SavingsNeededPreTax(), HC(8960.15));
}

// The result object recalculates only after a change, and a change is seen:
// a mark left in the 403(b)'s ledger survives every read while nothing
// changes; a smaller 403(b) is seen on the next read (it runs out sooner).
TEST_F(SingleTeacherTest, ResultsRecalculateOnlyAfterAChangeAndSeeIt)
{
    ASSERT_EQ(Months().Count(), 37);
    TActRetireMonth& mark = H->Teacher403b->MonthlyValues().Last();
    mark.SetFee(HC(12.34));
    Months();
    Values().AnnualValues();
    Values().Totals();
    Values().SavingsNeededAfterTax();
    EXPECT_FALSE(Values().Dirty());
    EXPECT_EQ(H->Teacher403b->MonthlyValues().Last().Fee(), HC(12.34)) << "a read recalculated";

    H->Teacher403b->SetActBalance(HC(30000));
    EXPECT_TRUE(Values().Dirty());
    // 30,000 / 1,955.56 lasts 15 months: April 2028 is the first short one.
    EXPECT_EQ(Row(2028, 3).Shortfall(), HC(0));
    EXPECT_GT(Row(2028, 4).Shortfall(), HC(0));
    EXPECT_EQ(H->Teacher403b->MonthlyValues().Last().Fee(), HC(0));
    EXPECT_GT(Values().SavingsNeededAfterTax(), HC(8064.12));
}

// ---- The private-sector couple

// Both retire at the end of December 2026 and live to December 2029; the
// need is 8,000 after a flat 20 % tax. The annuity pays 1,500 (1,200 after
// tax) from December 2026, whose payment meets no need yet and waits in the
// side fund; then 6,800 is drawn each month, grossed up to 8,500, in the
// adviser's order: the spouse's IRA (20,000), the client's IRA (30,000), the
// spouse's 401(k) (40,000), the client's 401(k) (90,000), none growing. In
// June 2028 the tax-free 40,000 home sale covers the month and parks 33,200
// in the side fund, which pays the next months before any account. Money in
// the side fund is taxed already and is not taxed again.
//
//   B = [20000, 30000, 40000, 90000]; side = 1200  (December 2026)
//   for each month from January 2027 to December 2029:
//       R = 8000 - 1200; tax = 300
//       if June 2028: R -= 40000; if R < 0: side += -R; R = 0
//       w = min(side, R); side -= w; R -= w
//       for each account in order while R > 0:
//           d = min(c(R / D('0.8')), B[i]); B[i] -= d; t = c(d/5); tax += t; R -= d - t
//       shortfall = max(R, 0)
//
// January 2027 takes 1,200 from the side fund and 7,000 from the spouse's
// IRA (1,700 of taxes); that IRA is empty in March (4,500, then 4,000 from
// the client's), the client's IRA in July (500 + 8,000 from the spouse's
// 401(k)), the spouse's 401(k) in November (6,500 + 2,000); the side fund
// pays 6,800 from July to October 2028 and 6,000 in November (with 1,000 from
// the 401(k)); the client's 401(k) has 2,000 left for April 2029 (5,200
// short), then 6,800 is short each month to December: 59,600 short in all,
// 74,500 before tax; the totals count the 36 months of need, 36 x 300 +
// 20 % of 180,000 = 46,800 of taxes.
class PrivateCoupleTest : public SampleHouseholdTest
{
protected:
    void SetUp() override
    {
        H = MakePrivateCouple();
        ASSERT_TRUE(H->Client401k && H->Spouse401k && H->ClientIRA && H->SpouseIRA && H->Annuity && H->LumpSum);
    }
    // A test that installs the sample schedule leaves none behind, even when it stops part-way.
    void TearDown() override { DropSampleTaxSchedule(); }
};

TEST_F(PrivateCoupleTest, DistributionsFollowThePriorityOrder)
{
    struct TCase
    {
        int Year, Month;
        double SpouseIRA, ClientIRA, Spouse401k, Client401k, Shortfall;
    };
    const TCase cases[] = {
        {2027, 1, 7000, 0, 0, 0, 0},      {2027, 2, 8500, 0, 0, 0, 0},    {2027, 3, 4500, 4000, 0, 0, 0},
        {2027, 4, 0, 8500, 0, 0, 0},      {2027, 6, 0, 8500, 0, 0, 0},    {2027, 7, 0, 500, 8000, 0, 0},
        {2027, 11, 0, 0, 6500, 2000, 0},  {2027, 12, 0, 0, 0, 8500, 0},   {2029, 3, 0, 0, 0, 8500, 0},
        {2029, 4, 0, 0, 0, 2000, 5200},   {2029, 5, 0, 0, 0, 0, 6800},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month);
        const TRetireValuesTimePeriod& row = Row(c.Year, c.Month);
        EXPECT_EQ(row.TotalNeed(), HC(8000));
        EXPECT_EQ(PreTax(row, H->Annuity), HC(1500));
        EXPECT_EQ(PreTax(row, H->SpouseIRA), HC(c.SpouseIRA));
        EXPECT_EQ(PreTax(row, H->ClientIRA), HC(c.ClientIRA));
        EXPECT_EQ(PreTax(row, H->Spouse401k), HC(c.Spouse401k));
        EXPECT_EQ(PreTax(row, H->Client401k), HC(c.Client401k));
        EXPECT_EQ(row.Shortfall(), HC(c.Shortfall));
    }
    EXPECT_EQ(Row(2027, 3).BalanceByAccount(H->ClientIRA), HC(26000));
}

TEST_F(PrivateCoupleTest, MoneyWaitingInTheSideFundIsNotTaxedAgain)
{
    const TRetireValuesTimePeriod& december = Row(2026, 12);
    EXPECT_EQ(december.TotalNeed(), HC(0));
    EXPECT_EQ(PreTax(december, H->Annuity), HC(1500));
    EXPECT_EQ(december.SideFundBalance(), HC(1200));
    const TRetireValuesTimePeriod& january = Row(2027, 1);
    EXPECT_EQ(january.GetSideFundIncome(rittPreTax), HC(1200));
    EXPECT_EQ(PreTax(january, H->SpouseIRA), HC(7000));
    EXPECT_EQ(january.TaxesPaid(), HC(1700));
    EXPECT_EQ(january.Shortfall(), HC(0));
}

TEST_F(PrivateCoupleTest, TheLumpSumsExcessWaitsInTheSideFund)
{
    const TRetireValuesTimePeriod& june = Row(2028, 6);
    EXPECT_EQ(PreTax(june, H->LumpSum), HC(40000));
    EXPECT_EQ(PreTax(june, H->Client401k), HC(0));
    EXPECT_EQ(june.TaxesPaid(), HC(300));
    EXPECT_EQ(june.SideFundBalance(), HC(33200));
    const double left[] = {26400, 19600, 12800, 6000};
    for (int m = 7; m <= 10; ++m) {
        SCOPED_TRACE(m);
        const TRetireValuesTimePeriod& row = Row(2028, m);
        EXPECT_EQ(row.GetSideFundIncome(rittPreTax), HC(6800));
        EXPECT_EQ(PreTax(row, H->Client401k), HC(0));
        EXPECT_EQ(row.SideFundBalance(), HC(left[m - 7]));
        EXPECT_EQ(row.TaxesPaid(), HC(300));
    }
    const TRetireValuesTimePeriod& november = Row(2028, 11);
    EXPECT_EQ(november.GetSideFundIncome(rittPreTax), HC(6000));
    EXPECT_EQ(PreTax(november, H->Client401k), HC(1000));
    EXPECT_EQ(november.SideFundBalance(), HC(0));
    // The fund stays empty to the year's end.
    EXPECT_EQ(Row(2028, 12).SideFundBalance(), HC(0));
    EXPECT_EQ(Row(2029, 1).SideFundBalance(), HC(0));
}

TEST_F(PrivateCoupleTest, TotalsAndTheSavingsNeeded)
{
    EXPECT_EQ(Values().Totals().Shortfall(), HC(59600));
    EXPECT_EQ(Values().Totals().TaxesPaid(), HC(46800));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), HC(59600));
    EXPECT_EQ(Values().SavingsNeededPreTax(), HC(74500));
    // Everything the four accounts held was paid out.
    for (const TRetireAccount* act : {static_cast<const TRetireAccount*>(H->SpouseIRA),
                                      static_cast<const TRetireAccount*>(H->ClientIRA),
                                      static_cast<const TRetireAccount*>(H->Spouse401k),
                                      static_cast<const TRetireAccount*>(H->Client401k)})
        EXPECT_EQ(Months()[Months().Count() - 1].BalanceByAccount(act), HC(0)) << act->Name().toStdString();
}

// A recalculation takes the need periods of the last one back when the
// persons' dates are unchanged: after each edit of a date the table must be
// the one a household given that date from the start makes, whether the
// analysis is told again or the edit's own notices are all it gets.
TEST_F(PrivateCoupleTest, ARecalculationAfterADateEditMatchesAHouseholdMadeWithIt)
{
    struct TCase
    {
        const char* Edit;
        std::function<void(TRetireCalcs&)> Apply;
    };
    const TCase cases[] = {
        {"the client born three months earlier",
         [](TRetireCalcs& c) { c.Client().SetDOB(DateTime::IncMonth(c.Client().DOB(), -3)); }},
        {"the spouse retiring half a year later",
         [](TRetireCalcs& c) { c.Spouse().SetRetireDate(DateTime::EncodeDate(2027, 6, 30)); }},
        {"the client dying a year before the spouse",
         [](TRetireCalcs& c) { c.Client().SetRetireLifeExpectAgeData(67); }},
        {"the spouse born a day later", [](TRetireCalcs& c) { c.Spouse().SetDOB(c.Spouse().DOB() + 1); }},
    };
    for (const TCase& c : cases) {
        for (const bool toldAgain : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Edit << (toldAgain ? "" : ", no further notice"));
            std::unique_ptr<TSampleHousehold> edited = MakePrivateCouple();
            edited->Calcs->RetireValues().MonthlyValues();
            edited->Calcs->DataChanged();
            edited->Calcs->RetireValues().MonthlyValues();
            c.Apply(*edited->Calcs);
            if (toldAgain)
                edited->Calcs->DataChanged();
            const TRetireValuesMonthlyMonies& months = edited->Calcs->RetireValues().MonthlyValues();

            std::unique_ptr<TSampleHousehold> fresh = MakePrivateCouple();
            c.Apply(*fresh->Calcs);
            fresh->Calcs->DataChanged();
            const TRetireValuesMonthlyMonies& expected = fresh->Calcs->RetireValues().MonthlyValues();
            ASSERT_EQ(months.Count(), expected.Count());
            for (int i = 0; i < months.Count(); ++i) {
                SCOPED_TRACE(i);
                const TRetireValuesTimePeriod& m = months[i];
                const TRetireValuesTimePeriod& e = expected[i];
                EXPECT_EQ(m.Date(), e.Date());
                EXPECT_EQ(m.RetireStatus(), e.RetireStatus());
                EXPECT_EQ(m.IncomeStatus(), e.IncomeStatus());
                for (const TClientSpouse cs : {csClient, csSpouse}) {
                    EXPECT_EQ(m.Age(cs), e.Age(cs));
                    EXPECT_EQ(m.EOYAge(cs), e.EOYAge(cs));
                    EXPECT_EQ(m.Alive(cs), e.Alive(cs));
                    EXPECT_EQ(m.RMDRequired(cs), e.RMDRequired(cs));
                    EXPECT_EQ(m.YearsRetired(cs), e.YearsRetired(cs));
                }
                EXPECT_EQ(m.TotalNeed(), e.TotalNeed());
                EXPECT_EQ(m.Shortfall(), e.Shortfall());
                EXPECT_EQ(m.TotalBalance(), e.TotalBalance());
            }
        }
    }
}

// A birth date tells both persons; the run's accounts no person owns are
// marked for the next run once the edit is whole, and an edit inside a
// longer one of a person waits for that one's end.
TEST_F(PrivateCoupleTest, ABirthDateEditMarksTheAccountsNoPersonOwns)
{
    Months();
    const TRetireAccount* unowned[] = {H->Annuity};
    for (const TRetireAccount* act : unowned) {
        ASSERT_FALSE(act->Dirty()) << act->Name().toStdString();
        ASSERT_EQ(act->Person(), nullptr) << act->Name().toStdString();
    }
    H->Calcs->Client().SetDOB(H->Calcs->Client().DOB() + 1);
    for (const TRetireAccount* act : unowned)
        EXPECT_TRUE(act->Dirty()) << act->Name().toStdString();

    Months();
    TRetireActMgr& mgr = H->Calcs->ActMgr();
    mgr.BeginPersonEdit();
    H->Calcs->Spouse().SetDOB(H->Calcs->Spouse().DOB() - 1);
    for (const TRetireAccount* act : unowned)
        EXPECT_FALSE(act->Dirty()) << act->Name().toStdString();
    mgr.EndPersonEdit();
    for (const TRetireAccount* act : unowned)
        EXPECT_TRUE(act->Dirty()) << act->Name().toStdString();
}

// The private couple under the tax-wise pass, on the federal couple's schedule.
std::unique_ptr<TSampleHousehold> MakeTaxWisePrivateCouple()
{
    std::unique_ptr<TSampleHousehold> h = MakePrivateCouple();
    UseSampleTaxSchedule();
    h->Calcs->Settings().SetTaxMethod(rtmTaxWise);
    TRetireIncomeDollarModel& dollar = h->Calcs->RetireValues().IncomeModels().DollarModel();
    dollar.SetFedTaxMethod(ftmCustomModel);
    dollar.SetFedTaxModelID(SampleTaxScheduleID);
    return h;
}

// The tax-wise pass reads each account's taxation once a run: after each
// edit of an account in turn the run is the one of a household made so.
TEST_F(PrivateCoupleTest, TaxWiseEditsInTurnMatchAHouseholdMadeWithThem)
{
    H = MakeTaxWisePrivateCouple();
    const TEditStep steps[] = {
        {"the spouse's IRA untaxed", [](TSampleHousehold& h) { h.SpouseIRA->SetTaxMethod(rstbNoTaxes); }},
        {"the client's IRA taxed as capital gains",
         [](TSampleHousehold& h) { h.ClientIRA->SetTaxModel(aitmCapitalGains); }},
        {"the client's IRA holding 60,000", [](TSampleHousehold& h) { h.ClientIRA->SetBalance(HC(60000)); }},
        {"the spouse's IRA taxed again", [](TSampleHousehold& h) { h.SpouseIRA->SetTaxMethod(rstbFullyTaxable); }},
        {"the spouse dying at 65", [](TSampleHousehold& h) { h.Calcs->Spouse().SetRetireLifeExpectAgeData(65); }},
    };
    EditInTurn(steps, MakeTaxWisePrivateCouple, [](TSampleHousehold& h) {
        return TActs{h.Client401k, h.Spouse401k, h.ClientIRA, h.SpouseIRA, h.Annuity, h.LumpSum};
    });
}

// Tax-wise, on the 12 / 22 / 32 % schedule without a deduction, money already
// taxed stands in for the year's most taxed draws, not its least. December
// 2026 is taxed on top of the year's 168,000 of pay: the annuity's 1,500 at
// 32 % leaves 1,020 in the side fund for January 2027. In 2027 the annuity's
// 18,000 stays in the 12 % bracket (18,000 at 12 %: 15,840 after tax), leaving
// 2,000 of it; the need is 96,000 after tax. The 401(k)s pay the rest:
//   2,000 at 12 % (1,760) + 30,000 at 22 % (23,400) + R at 32 %,
//   15,840 + 1,020 + 1,760 + 23,400 + 0.68 R = 96,000, R = 53,980 / 0.68 = 79,382.35,
// so 111,382.35 drawn and 2,160 + 240 + 6,600 + 25,402.35 = 34,402.35 of
// taxes, the schedule's tax on 129,382.35 of taxable income (9,000 + 0.32 x
// 79,382.35). January: 1,320 from the annuity, 1,020 from the side fund, and
// the client's 401(k) pays 2,000 at 12 % and 5,000 at 22 % (3,900 after tax):
// 7,000 drawn, 180 + 240 + 1,100 = 1,520 of taxes. Had the side fund's 1,020
// taken the 12 % bracket's place, 1,159.09 of the draws would be taxed at
// 32 % instead of 12 % (231.82 more tax, 340.91 more drawn).
TEST_F(PrivateCoupleTest, TaxWiseMoneyAlreadyTaxedTakesTheTopOfTheYearsNeed)
{
    H = MakeTaxWisePrivateCouple();
    EXPECT_EQ(Row(2026, 12).SideFundBalance(), HC(1020));
    const TRetireValuesTimePeriod& january = Row(2027, 1);
    EXPECT_EQ(january.GetSideFundIncome(rittPreTax), HC(1020));
    // A gross-up may take a cent more than the exact 7,000.
    EXPECT_NEAR((PreTax(january, H->Client401k) + PreTax(january, H->Spouse401k)).ToDouble(), 7000, 0.011);
    EXPECT_EQ(january.TaxesPaid(), HC(1520));
    EXPECT_EQ(january.Shortfall(), HC(0));

    Currency drawn, taxes;
    for (int m = 1; m <= 12; ++m) {
        const TRetireValuesTimePeriod& row = Row(2027, m);
        drawn += PreTax(row, H->Client401k) + PreTax(row, H->Spouse401k) + PreTax(row, H->ClientIRA)
                 + PreTax(row, H->SpouseIRA);
        taxes += row.TaxesPaid();
        EXPECT_EQ(row.Shortfall(), HC(0)) << m;
    }
    // Each month's draw is in cents: the year's sums may be off by a few.
    EXPECT_NEAR(drawn.ToDouble(), 111382.35, 0.10);
    EXPECT_NEAR(taxes.ToDouble(), 34402.35, 0.10);
}

// ---- The federal couple

// The client, 62 with 30 years at the end of December 2026 on 10,000 a
// month, takes the FERS self-only annuity at the 1.1 % factor:
// 1.1 % x 30 x 120,000 = 39,600 a year, 3,300 a month. Social Security pays
// 2,000 and 1,000 (85 % taxable) from January 2027; the need is 7,000 after
// tax, the TSP (300,000, no growth) pays the rest, taxed 12 % to 20,000,
// 22 % to 50,000 and 32 % above, with no inflation of the brackets. The TSP
// takes the agency's automatic 1 % (100) of the last December paycheck, so
// it holds 300,100 at retirement.
// A year: taxable = 39,600 + 0.85 x 36,000 + T = 70,200 + T, after tax
// 39,600 + 36,000 + T - (2,400 + 6,600 + 0.32 (20,200 + T)) = 84,000, so
// T = 23,864 / 0.68 = 35,094.12 from the TSP and 26,694.12 of taxes. The need
// alone, grossed up bracket by bracket, is 20,000 + 30,000 + 43,000 / 0.68 =
// 113,235.29 before tax.
class FederalCoupleTest : public SampleHouseholdTest
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        ASSERT_TRUE(H->FERS && H->TSP && H->ClientSS && H->SpouseSS);
    }
    void TearDown() override { DropSampleTaxSchedule(); }

    Currency YearSum(int aYear, const std::function<Currency(const TRetireValuesTimePeriod&)>& aFn)
    {
        Currency total;
        TRetireValuesMonthlyMonies& months = Months();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear)
                total += aFn(months[i]);
        return total;
    }
};

TEST_F(FederalCoupleTest, ScheduledIncomeAndTheNeedMonthByMonth)
{
    TRetireValuesMonthlyMonies& months = Months();
    ASSERT_EQ(months.Count(), 37);
    EXPECT_EQ(PreTax(months[0], H->FERS), HC(0)) << "nothing in the retirement month";
    for (int k = 1; k <= 36; ++k) {
        SCOPED_TRACE(k);
        const TRetireValuesTimePeriod& row = months[k];
        EXPECT_EQ(row.TotalNeed(), HC(7000));
        EXPECT_EQ(PreTax(row, H->FERS), HC(3300));
        EXPECT_EQ(PreTax(row, H->ClientSS), HC(2000));
        EXPECT_EQ(PreTax(row, H->SpouseSS), HC(1000));
        EXPECT_EQ(row.Shortfall(), HC(0));
    }
}

TEST_F(FederalCoupleTest, ServiceByDatesAndTheSurvivorOptionsOfTheAnnuity)
{
    // January 1997 to December 2026 is 30 years 0 months 0 days, so counting
    // by dates leaves the 39,600 a year. The couple keeps the self-only
    // annuity; the survivor elections would cost 10 % (full, 50 % to the
    // spouse) or 5 % (partial, 25 %) of it (5 U.S.C. 8419(a), 8442(a)).
    const TFedDurRec service = H->FERS->CreditableService();
    EXPECT_EQ(service.year, 30);
    EXPECT_EQ(service.month, 0);
    EXPECT_EQ(service.day, 0);
    EXPECT_EQ(H->FERS->ActiveOptionIdx(), 0);
    ASSERT_GE(H->FERS->Options().Count(), 3);
    EXPECT_EQ(H->FERS->Options().Items(1).MonthlyValue(), HC(2970));
    EXPECT_EQ(H->FERS->Options().Items(1).SpouseValue(), HC(1650));
    EXPECT_EQ(H->FERS->Options().Items(2).MonthlyValue(), HC(3135));
    EXPECT_EQ(H->FERS->Options().Items(2).SpouseValue(), HC(825));
    // At 62 there is no supplement.
    EXPECT_FALSE(H->FERS->Supplement().Active());
}

TEST_F(FederalCoupleTest, EachYearIsFundedBracketByBracketFromTheTSP)
{
    ASSERT_EQ(Months().Count(), 37);
    for (int year = 2027; year <= 2029; ++year) {
        SCOPED_TRACE(year);
        const TAnnualTaxationItem* item = Values().AnnualTaxationItems().ByYear(year);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PreTaxNeed(), HC(113235.29));
        const Currency tsp = YearSum(year, [this](const TRetireValuesTimePeriod& r) { return PreTax(r, H->TSP); });
        EXPECT_NEAR(tsp.ToDouble(), 35094.12, 1.00);
        const Currency taxes = YearSum(year, [](const TRetireValuesTimePeriod& r) { return r.TaxesPaid(); });
        EXPECT_NEAR(taxes.ToDouble(), 26694.12, 1.00);
    }
}

// 2027 month by month. The annuity commences on 1 January 2027, the day
// after the separation (5 U.S.C. 8464(a)(1)(A)); both claims start in
// January, the first month each is 62 throughout. 85 % of the benefits is
// what IRC 86 taxes: half the benefits (18,000) plus the other income
// (39,600 + 35,094) is far over the joint return's adjusted base amount
// (44,000, 86(c)(2)(B)), so the lesser of 0.85 x 36,000 = 30,600 and
// 0.85 x (92,694 - 44,000) + 6,000 is taxed, 85 %. The year's scheduled
// income alone (39,600 + 30,600 = 70,200 taxable) passes 50,000, so every
// TSP dollar is taxed at 32 %; the scheduled 5,850 taxable a month fills the
// brackets in turn: January to March at 12 % (17,550), April 2,450 at 12 %
// and 3,400 at 22 %, May to August at 22 % (46,800), September 3,200 at 22 %
// and 2,650 at 32 %, then 32 %. Each month the TSP pays, grossed up at 32 %,
// what 6,300 less that tax leaves of the 7,000:
//   January-March  7,000 - (6,300 - 702)   = 1,402 / 0.68 = 2,061.76
//   April          7,000 - (6,300 - 1,042) = 1,742 / 0.68 = 2,561.76
//   May-August     7,000 - (6,300 - 1,287) = 1,987 / 0.68 = 2,922.06
//   September      7,000 - (6,300 - 1,552) = 2,252 / 0.68 = 3,311.76
//   October-       7,000 - (6,300 - 1,872) = 2,572 / 0.68 = 3,782.35
// and the month's tax is the scheduled income's plus 32 % of the draw.
// (December takes what the year's 32 % bracket has left, a few cents less.)
TEST_F(FederalCoupleTest, OneYearMonthByMonthByTheSchedule)
{
    struct TCase
    {
        int FirstMonth, LastMonth;
        double ScheduledTax, TSPAfterTax;
    };
    const TCase cases[] = {{1, 3, 702, 1402}, {4, 4, 1042, 1742}, {5, 8, 1287, 1987}, {9, 9, 1552, 2252},
                           {10, 11, 1872, 2572}};
    for (const TCase& c : cases)
        for (int m = c.FirstMonth; m <= c.LastMonth; ++m) {
            SCOPED_TRACE(m);
            const TRetireValuesTimePeriod& row = Row(2027, m);
            const double draw = c.TSPAfterTax / 0.68;
            // A gross-up takes the draw to a cent either side of the exact amount.
            EXPECT_NEAR(PreTax(row, H->TSP).ToDouble(), draw, 0.011);
            EXPECT_NEAR(row.TaxesPaid().ToDouble(), c.ScheduledTax + 0.32 * draw, 0.011);
            EXPECT_EQ(row.Shortfall(), HC(0));
        }
}

// The annuity's increases with a 2.6 % change in the price index for both:
// FERS pays 2 % of it (8462(b)(1)(A): a change of 3 % or less, 2 % at most),
// the first one, in force from 1 December 2027 and paid in January 2028, for
// the 11 months January to November the annuity was payable before it:
// 2 x 11/12 = 1.83, to the nearest tenth 1.8 % (8462(c)(1)); 3,300 x 1.018 =
// 3,359.40, rounded down to the dollar, 3,359 (8462(d)). January 2029 the whole 2 %:
// 3,359 x 1.02 = 3,426.18, 3,426. The entered benefits grow 2.6 % each
// January from 2028: 2,052 and 1,026. 2028 by hand: 40,308 from the
// annuity, 36,936 of benefits of which 31,395.60 taxable; 71,703.60 is taxed
// 9,000 + 0.32 x 21,703.60 = 15,945.15, so the TSP pays
// (84,000 - 40,308 - 36,936 + 15,945.15) / 0.68 = 33,384.04 and the taxes
// come to 15,945.15 + 0.32 x 33,384.04 = 26,628.04.
TEST_F(FederalCoupleTest, IncreasesPaidInJanuaryAndTheirYear)
{
    H->Calcs->Client().SetRetireCOLA(2.6);
    H->Calcs->Spouse().SetRetireCOLA(2.6);
    H->Calcs->DataChanged();
    struct TCase
    {
        int Year, Month;
        double FERS, ClientSS, SpouseSS;
    };
    const TCase cases[] = {{2027, 1, 3300, 2000, 1000}, {2027, 12, 3300, 2000, 1000}, {2028, 1, 3359, 2052, 1026},
                           {2028, 12, 3359, 2052, 1026}, {2029, 1, 3426, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month);
        const TRetireValuesTimePeriod& row = Row(c.Year, c.Month);
        EXPECT_EQ(PreTax(row, H->FERS), HC(c.FERS));
        if (c.ClientSS > 0) {
            EXPECT_EQ(PreTax(row, H->ClientSS), HC(c.ClientSS));
            EXPECT_EQ(PreTax(row, H->SpouseSS), HC(c.SpouseSS));
        }
    }
    const Currency tsp = YearSum(2028, [this](const TRetireValuesTimePeriod& r) { return PreTax(r, H->TSP); });
    EXPECT_NEAR(tsp.ToDouble(), 33384.04, 0.10);
    const Currency taxes = YearSum(2028, [](const TRetireValuesTimePeriod& r) { return r.TaxesPaid(); });
    EXPECT_NEAR(taxes.ToDouble(), 26628.04, 0.10);
}

TEST_F(FederalCoupleTest, WithoutATaxScheduleTheTSPPaysTheShortfallUntaxed)
{
    // No schedule taxes nothing: the TSP pays 7,000 - 3,300 - 2,000 - 1,000 =
    // 700 a month and the need is met, rather than left 700 short with the
    // TSP untouched.
    DropSampleTaxSchedule();
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const TRetireValuesTimePeriod& row = Row(2027, month);
        EXPECT_NEAR(PreTax(row, H->TSP).ToDouble(), 700, 0.10);
        EXPECT_NEAR(row.Shortfall().ToDouble(), 0, 0.10);
        EXPECT_EQ(row.TaxesPaid(), HC(0));
    }
    EXPECT_EQ(Values().SavingsNeededPreTax(), HC(0));
}

TEST_F(FederalCoupleTest, TotalsAndNoSavingsNeeded)
{
    // A month's request stops within 0.10 of its amount: each December is 0.08 short.
    EXPECT_NEAR(Values().Totals().Shortfall().ToDouble(), 0, 0.30);
    EXPECT_NEAR(Values().Totals().TaxesPaid().ToDouble(), 3 * 26694.12, 3.00);
    EXPECT_EQ(Values().SavingsNeededPreTax(), HC(0));
    EXPECT_EQ(Values().SavingsNeededAfterTax(), HC(0));
    const Currency left = Months()[Months().Count() - 1].BalanceByAccount(H->TSP);
    EXPECT_EQ(Months()[0].BalanceByAccount(H->TSP), HC(300100));
    EXPECT_NEAR(left.ToDouble(), 300100 - 3 * 35094.12, 3.00);
    EXPECT_EQ(Months()[Months().Count() - 1].SideFundBalance(), HC(0));
}

// The overview's funding solvers project the household over and over; the
// TSP's figures must not depend on how often it was projected before. After
// the solvers have run as they do on each visit to the overview, a need edit
// (and its undo) recalculates the TSP: it still takes the agency's 1 % (100)
// of the December paycheck and holds 300,100 at retirement, as a fresh
// household does.
TEST_F(FederalCoupleTest, TheAgencysOnePercentDoesNotHangOnTheSolversRuns)
{
    const auto runSolvers = [this] {
        TDateTime clientDate = 0, spouseDate = 0;
        Values().FullyFundedRetireDate(clientDate, spouseDate);
        Values().GetPercentOfIncomeFunded(2);
    };
    const auto expectAgencyMoney = [this] {
        EXPECT_EQ(H->TSP->FirstERContrib(), HC(100));
        EXPECT_EQ(H->TSP->RetireBalance(), HC(300100));
        EXPECT_EQ(Months()[0].BalanceByAccount(H->TSP), HC(300100));
    };
    for (int visit = 0; visit < 5; ++visit) {
        SCOPED_TRACE(visit);
        runSolvers();
        H->Calcs->DataChanged();
        Months();
        expectAgencyMoney();
    }
    TRetireIncomeDollarModel& dollar = Values().IncomeModels().DollarModel();
    const Currency need[4] = {dollar.ClientIncome(), dollar.FirstRetireIncome(), dollar.BothRetiredIncome(),
                              dollar.SurvivorIncome()};
    const auto setNeed = [&](Currency aMore) {
        dollar.SetClientIncome(need[0] + aMore);
        dollar.SetFirstRetireIncome(need[1] + aMore);
        dollar.SetBothRetiredIncome(need[2] + aMore);
        dollar.SetSurvivorIncome(need[3] + aMore);
        H->Calcs->DataChanged();
        Months();
    };
    {
        SCOPED_TRACE("the need 100 more");
        setNeed(HC(100));
        expectAgencyMoney();
        runSolvers();
        expectAgencyMoney();
    }
    {
        SCOPED_TRACE("the need undone");
        setNeed(Currency());
        expectAgencyMoney();
        runSolvers();
    }
    {
        // Seven paychecks to the end of June 2027, each with its 100.
        SCOPED_TRACE("retiring six months later");
        TRetirePerson& client = H->Calcs->Client();
        client.SetRetireDate(DateTime::IncMonth(client.RetireDate(), 6));
        H->Calcs->DataChanged();
        Months();
        EXPECT_EQ(H->TSP->FirstERContrib(), HC(100));
        EXPECT_EQ(H->TSP->RetireBalance(), HC(300700));
    }
}

// A recalculation keeps the need periods and the Social Security ledgers of
// the last one while their inputs stand. After each edit in turn (each one
// on top of those before it, some undone again) the edited household must
// show what a household given the same edits from the start shows.
TEST_F(FederalCoupleTest, EditsInTurnMatchAHouseholdMadeWithThem)
{
    const TEditStep steps[] = {
        {"the client's benefit raised to 2,200", [](TSampleHousehold& h) { h.ClientSS->SetManualValue(HC(2200)); }},
        {"the spouse's benefit cut 10 % from 2028",
         [](TSampleHousehold& h) {
             h.SpouseSS->SetReduceInRetirement(true);
             h.SpouseSS->SetReduceYear(2028);
             h.SpouseSS->SetReducePercent(10);
         }},
        {"the client dying at 63, the spouse taking the survivor's benefit",
         [](TSampleHousehold& h) {
             h.ClientSS->SetIncludeSurvivorBenefits(true);
             h.Calcs->Client().SetRetireLifeExpectAgeData(63);
         }},
        {"the client living to 65 again", [](TSampleHousehold& h) { h.Calcs->Client().SetRetireLifeExpectAgeData(65); }},
        {"a 2 % retirement COLA for the client", [](TSampleHousehold& h) { h.Calcs->Client().SetRetireCOLA(2); }},
        {"the spouse left out", [](TSampleHousehold& h) { h.Calcs->SetHasSpouse(false); }},
        {"the spouse back in", [](TSampleHousehold& h) { h.Calcs->SetHasSpouse(true); }},
        {"the client's benefit from 64",
         [](TSampleHousehold& h) {
             h.ClientSS->SetStartMethod(sssmManualAge);
             h.ClientSS->SetManualStartAge(64);
         }},
        {"a need of 70 % of pay",
         [](TSampleHousehold& h) {
             TRetireIncomeModels& models = h.Calcs->RetireValues().IncomeModels();
             models.SetIncomeMethod(ritnmPercent);
             models.PercentModel().SetFirstRetired(70);
             models.PercentModel().SetBothRetired(70);
             models.PercentModel().SetSurvivor(70);
         }},
        {"the dollar need again",
         [](TSampleHousehold& h) { h.Calcs->RetireValues().IncomeModels().SetIncomeMethod(ritnmDollar); }},
        {"50,000 to be left at the end",
         [](TSampleHousehold& h) {
             h.Calcs->RetireValues().IncomeModels().DollarModel().SetDesireLifeExpectBalance(50000);
         }},
        {"a flat 15 % tax",
         [](TSampleHousehold& h) {
             h.Calcs->Settings().SetTaxMethod(rtmFlatTax);
             h.Calcs->RetireValues().IncomeModels().SetFlatTaxRate(15);
         }},
        {"no taxes at all", [](TSampleHousehold& h) { h.Calcs->Settings().SetTaxMethod(rtmNone); }},
        {"the tax-wise pass again", [](TSampleHousehold& h) { h.Calcs->Settings().SetTaxMethod(rtmTaxWise); }},
    };
    EditInTurn(steps, MakeFederalCouple, [](TSampleHousehold& h) {
        return TActs{h.FERS, h.TSP, h.ClientSS, h.SpouseSS};
    });
}

} // namespace
