// The federal couple's TSP bought as a life annuity at retirement: each
// month the household draws what the annuity's schedule pays, and the
// payment goes through the TSP's ledger into the month's incomes.

#include "SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

Currency AnnuityCents(double aValue) { return Currency(aValue); }
// Cents as the money routines round them, halves to the even cent.
Currency RoundedCents(long double aValue) { return RoundCurrencyToCents(Currency(aValue)); }

// What is paid once the client, the annuitant, has died.
enum class TAfterDeath { Nothing, All, Half };

struct TAnnuityCase
{
    TFedTSPAnnuityOption Option;
    bool Increasing;
    TAfterDeath AfterDeath;
    bool IgnoreOtherBeneficiary = false;
};

class TSPAnnuityPayoutTest : public ::testing::Test
{
protected:
    void TearDown() override { DropSampleTaxSchedule(); }

    // The couple with the TSP bought at the client's retirement (December
    // 2026, at 62) as aCase's annuity. The client dies at 64 (December 2028);
    // the spouse, 60 then, retires at 62 and lives to 65 (December 2031). The
    // other joint annuitant is 60 too.
    static std::unique_ptr<TSampleHousehold> Couple(const TAnnuityCase& aCase)
    {
        std::unique_ptr<TSampleHousehold> h = MakeFederalCouple();
        h->Calcs->Client().SetRetireLifeExpectAgeData(64);
        h->Calcs->Spouse().SetDOB(SampleDate(1966, 12, 5));
        h->Calcs->Settings().TSPAnnuityOtherBeneIgnoreCashFlow = aCase.IgnoreOtherBeneficiary;
        if (h->TSP) {
            h->TSP->SetPayoutMethod(rpmTSPAnnuity);
            h->TSP->SetAnnuityOption(aCase.Option);
            h->TSP->Annuities().SetOtherDOB(SampleDate(1966, 12, 1));
        }
        h->Calcs->DataChanged();
        return h;
    }
    static Currency Paid(const TRetireValuesTimePeriod& aRow, const TRetireAccount* aAct)
    {
        return aRow.IncomeByAccount(aAct, {}, {}, rittPreTax, false);
    }
};

} // namespace

// The plan's rules: a level annuity pays its first payment every month; an
// increasing one rises by a fixed 2 % on each anniversary of the first
// payment (annuities bought from 1 March 2020, Federal Register final rule
// of the Federal Retirement Thrift Investment Board, 2020). A single-life
// annuity ends with its annuitant, as one shared with another person than
// the spouse does when the settings leave that person's cash flow out; a
// joint annuity pays the survivor all or half of the payment.
TEST_F(TSPAnnuityPayoutTest, EachOptionPaysItsScheduleMonthByMonth)
{
    const TAnnuityCase cases[] = {
        {tao1A, false, TAfterDeath::Nothing},
        {tao2A, true, TAfterDeath::Nothing},
        {tao3A, false, TAfterDeath::All},
        {tao3B, false, TAfterDeath::Half},
        {tao4A, true, TAfterDeath::All},
        {tao4B, true, TAfterDeath::Half},
        {tao5A, false, TAfterDeath::All},
        {tao5B, false, TAfterDeath::Half},
        {tao5B, false, TAfterDeath::Nothing, true},
    };
    for (const TAnnuityCase& c : cases) {
        SCOPED_TRACE(FedTSPAnnuityOptionText[c.Option].toStdString());
        SCOPED_TRACE(c.IgnoreOtherBeneficiary);
        std::unique_ptr<TSampleHousehold> h = Couple(c);
        ASSERT_TRUE(h->FERS && h->TSP);
        const TRetireValuesMonthlyMonies& months = h->Calcs->RetireValues().MonthlyValues();
        ASSERT_EQ(months.Count(), 61);
        const TDateTime clientDies = h->Calcs->Client().RetireLifeExpectDate();
        ASSERT_EQ(DateTime::YearOf(clientDies), 2028);
        const Currency first = h->TSP->AnnuityMonthlyPayment();
        ASSERT_GT(first, AnnuityCents(500));
        const TActRetireMonths& ledger = h->TSP->MonthlyValues();
        for (int k = 1; k < months.Count(); ++k) {
            const TRetireValuesTimePeriod& row = months[k];
            const TDateTime date = row.Date();
            SCOPED_TRACE(DateTime::YearOf(date) * 100 + DateTime::MonthOf(date));
            // The first payment is January 2027's.
            const int years = DateTime::YearOf(date) - 2027;
            Currency expected = c.Increasing ? RoundedCents(first.ToExtended() * std::pow(1.02L, years)) : first;
            if (date > clientDies)
                expected = c.AfterDeath == TAfterDeath::Nothing ? Currency()
                           : c.AfterDeath == TAfterDeath::Half ? RoundedCents(expected.ToExtended() / 2)
                                                               : expected;
            const TActRetireMonth* month = ledger.ItemByDate(date);
            ASSERT_NE(month, nullptr);
            EXPECT_EQ(month->TotalDist(), expected);
            EXPECT_EQ(month->Balance(), Currency());
            EXPECT_EQ(Paid(row, h->TSP), expected);
            EXPECT_EQ(row.BalanceByAccount(h->TSP), Currency());
        }
        // The ledger's year sums hold the payments too.
        EXPECT_EQ(ledger.TotalDistsForYear(2027), first * 12);
    }
}

// The payments worked by hand from the retirement balance of 300,100 (the
// 300,000 and December's automatic 1 % of 10,000 pay) at 62, the spouse 60,
// and the default 2 % annuity rate: factor per 1,000 x 300.1, less 3 points
// of the option's adjustment of it.
//   1A  6.83: 2,049.68 - 614.90 (0.100) = 1,434.78, nothing after the death
//   2A  4.94: 1,482.49 - 542.59 (0.122) = 939.90; 958.70 in 2028
//   3B  6.72: 2,016.67 - 629.20 (0.104) = 1,387.47; the survivor 693.74
//   4B  4.83: 1,449.48 - 552.25 (0.127) = 897.23; 915.17 in 2028; the
//       survivor half of 933.48 in 2029, 466.74
TEST_F(TSPAnnuityPayoutTest, ThePaymentsWorkedByHand)
{
    struct Case { TFedTSPAnnuityOption Option; double Y2027, Y2028, Y2029; };
    const Case cases[] = {
        {tao1A, 1434.78, 1434.78, 0},
        {tao2A, 939.90, 958.70, 0},
        {tao3B, 1387.47, 1387.47, 693.74},
        {tao4B, 897.23, 915.17, 466.74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FedTSPAnnuityOptionText[c.Option].toStdString());
        std::unique_ptr<TSampleHousehold> h = Couple({c.Option, false, TAfterDeath::Nothing});
        ASSERT_TRUE(h->FERS && h->TSP);
        ASSERT_EQ(h->TSP->RetireBalance(), AnnuityCents(300100));
        const TRetireValuesMonthlyMonies& months = h->Calcs->RetireValues().MonthlyValues();
        ASSERT_EQ(months.Count(), 61);
        for (const int k : {1, 12, 13, 24, 25, 36}) {
            SCOPED_TRACE(k);
            EXPECT_EQ(Paid(months[k], h->TSP), AnnuityCents(k <= 12 ? c.Y2027 : k <= 24 ? c.Y2028 : c.Y2029));
        }
    }
}
