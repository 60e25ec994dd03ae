#include "engine/income/KnownIncomeAct.h"

#include "OtherActsFixture.h"
#include "foundation/settings/RetireCalcSettings.h"

namespace {

class KnownIncomeActTest : public OtherActsTest
{
protected:
    TKnownIncomeActs Acts{&Mgr};

    // 1,000 a payment without growth, from aStart to aEnd.
    TKnownIncomeAct* Add(int aPayPerYear, TKnownIncomeStarting aStart, double aStartValue, TKnownIncomeEnding aEnd,
                         double aEndValue, TRetireActOwner aOwner = raoClient)
    {
        return Acts.AddAccount(Acts.Count() + 1, QStringLiteral("Rent %1").arg(Acts.Count() + 1), aOwner, C(1000),
                               aPayPerYear, 0, 0, true, aStart, aStartValue, aEnd, aEndValue, 0, 100);
    }
    static QList<int> PaidMonths(TKnownIncomeAct& aAct, TDateTime aFrom, int aCount)
    {
        QList<int> months;
        TDateTime d = aFrom;
        for (int i = 0; i < aCount; ++i, d = LastDayOfMonthAfter(1, d))
            if (aAct.IncomeForDate(d) > Currency())
                months << DateTime::MonthOf(d);
        return months;
    }
};

} // namespace

#include "foundation/routines/DateRoutines.h"

TEST_F(KnownIncomeActTest, PaymentsFallInTheMonthsOfTheirFrequency)
{
    struct Case
    {
        int PayPerYear;
        QList<int> Months;
    };
    const Case cases[] = {
        {12, {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {4, {11, 2, 5, 8}},
        {0, {}},
        {5, {11, 1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        TKnownIncomeAct* act = Add(c.PayPerYear, kisDate, D(2030, 11, 15), kieYears, 3);
        EXPECT_EQ(act->DistStartDate(), D(2030, 11, 30));
        EXPECT_EQ(act->DistEndDate(), D(2033, 11, 30));
        EXPECT_EQ(PaidMonths(*act, D(2030, 11, 30), 12), c.Months) << c.PayPerYear;
        EXPECT_EQ(act->IncomeForDate(D(2030, 10, 31)), Currency());
        EXPECT_EQ(act->IncomeForDate(D(2033, 12, 31)), Currency());
    }
}

TEST_F(KnownIncomeActTest, ASingleClientsSecondRetirementIsTheClientsOwn)
{
    TKnownIncomeAct* both = Add(12, kisBothRetired, 0, kieOwnersDeath, 0);
    EXPECT_EQ(both->DistStartDate(), D(2030, 4, 30));
    EXPECT_TRUE(both->Active());
    TKnownIncomeAct* second = Add(12, kisToday, 0, kieSecondRetired, 0);
    EXPECT_EQ(second->DistEndDate(), D(2030, 3, 31));

    Marry();
    both->Changed();
    second->Changed();
    EXPECT_EQ(both->DistStartDate(), D(2032, 9, 30));
    EXPECT_EQ(second->DistEndDate(), D(2032, 8, 31));
}

TEST_F(KnownIncomeActTest, ASpouseAccountWithoutASpouseFallsBackToTheClient)
{
    TKnownIncomeAct* act = Add(12, kisOwnerRetire, 0, kieOwnersDeath, 0, raoSpouse);
    EXPECT_TRUE(act->Active());
    EXPECT_EQ(act->DistStartDate(), D(2030, 4, 30));
    EXPECT_EQ(act->Person(), &Client);
    EXPECT_TRUE(HasMessage(*act, QStringLiteral(
                                     "The account names the spouse, but the analysis has no spouse; the client's dates are used.")));
    Marry();
    act->Changed();
    EXPECT_EQ(act->DistStartDate(), D(2032, 9, 30));
    EXPECT_EQ(act->Person(), &Spouse);
    EXPECT_EQ(act->Errors().Count(), 0);
}

TEST_F(KnownIncomeActTest, GrowthBeforeAndAfterRetirement)
{
    // Five whole years from today to retirement.
    TKnownIncomeAct* compound = Add(12, kisOwnerRetire, 0, kieOwnersDeath, 0);
    compound->SetGrowthPreRetire(3);
    compound->SetGrowthPostRetire(2);
    EXPECT_EQ(compound->IncomeForDate(D(2030, 4, 30)), C(1159.27));
    EXPECT_EQ(compound->IncomeForDate(D(2032, 4, 30)), C(1206.10));

    TKnownIncomeAct* simple = Add(12, kisOwnerRetire, 0, kieOwnersDeath, 0);
    simple->SetCompoundGrowth(false);
    simple->SetGrowthPreRetire(3);
    simple->SetGrowthPostRetire(2);
    // Each year after retirement adds 2 % of the payment value.
    EXPECT_EQ(simple->IncomeForDate(D(2032, 4, 30)), C(1190));
    EXPECT_EQ(simple->ValueAtRetire(), C(1150));

    Marry();
    TKnownIncomeAct* joint = Add(12, kisFirstRetire, 0, kieBothDeceased, 0, raoBoth);
    joint->SetGrowthPreRetire(3);
    joint->SetGrowthPostRetire(50);
    EXPECT_FALSE(joint->HasPerson());
    EXPECT_EQ(joint->ValueAtRetire(), Currency());
    EXPECT_EQ(joint->IncomeForDate(D(2032, 4, 30)), C(1229.87)); // 1000 x 1.03^7, never the rate after retirement
}

TEST_F(KnownIncomeActTest, ReductionAfterTheFirstDeath)
{
    Marry();
    struct Case
    {
        double Percent;
        double Paid;
    };
    for (const Case& c : {Case{40, 600}, Case{150, 0}, Case{-10, 1000}}) {
        TKnownIncomeAct* act = Add(12, kisFirstRetire, 0, kieBothDeceased, 0);
        act->SetReduceEvent(kireFristDeath);
        act->SetReducePercent(c.Percent);
        EXPECT_EQ(act->ReduceDateValue(), D(2055, 4, 30));
        EXPECT_EQ(act->IncomeForDate(D(2055, 3, 31)), C(1000));
        EXPECT_EQ(act->IncomeForDate(D(2055, 4, 30)), C(c.Paid)) << c.Percent;
    }
}

TEST_F(KnownIncomeActTest, PaymentsBeforeRetirementAreSavedIntoTheFirstPayment)
{
    Mgr.Settings().PreRetireROR = 0;
    TKnownIncomeAct* act = Add(12, kisToday, 0, kieOwnersDeath, 0);
    act->SetPreRetireIncome(1);
    act->SetSavePercent(50);
    EXPECT_EQ(act->StartDate(), D(2025, 1, 31));
    EXPECT_EQ(act->DistStartDate(), D(2030, 4, 30));
    // 63 monthly payments from January 2025 through March 2030, half saved.
    EXPECT_EQ(act->PreRetireSavingsValue(), C(31500));
    EXPECT_TRUE(Acts.HasPreRetireSavings());
    double share = -1;
    TRetireActRequestContext first = Month(D(2030, 4, 30));
    EXPECT_EQ(act->RequestFunds(first, share), C(32500));
    TRetireActRequestContext next = Month(D(2030, 5, 31));
    EXPECT_EQ(act->RequestFunds(next, share), C(1000));
    EXPECT_EQ(share, 0);
    EXPECT_EQ(act->MonthlyValues().Count(), 2);
    EXPECT_EQ(act->MonthlyValues().Last().Dist(rartRequired), C(1000));

    act->SetPreRetireIncome(0);
    EXPECT_EQ(act->PreRetireSavingsValue(), Currency());
}

TEST_F(KnownIncomeActTest, BadPeriodsMakeTheAccountInactive)
{
    TKnownIncomeAct* late = Add(12, kisDate, D(2056, 1, 1), kieOwnersDeath, 0);
    EXPECT_FALSE(late->Active());
    EXPECT_TRUE(HasMessage(*late, QStringLiteral("Income period occurs after retirement and is not taken into consideration.")));
    TKnownIncomeAct* reversed = Add(12, kisDate, D(2040, 1, 1), kieDate, D(2035, 1, 1));
    EXPECT_FALSE(reversed->Active());
    EXPECT_TRUE(HasMessage(*reversed, QStringLiteral("The end date for the income period is before the start date.")));
}

TEST_F(KnownIncomeActTest, TaxationAndExtraFunds)
{
    TKnownIncomeAct* act = Add(12, kisOwnerRetire, 0, kieOwnersDeath, 0);
    act->SetTaxMethod(kitbPerentTaxable);
    act->SetTaxCostBasis(35);
    double share = -1;
    TRetireActRequestContext month = Month(D(2031, 1, 31));
    act->RequestFunds(month, share);
    EXPECT_DOUBLE_EQ(share, 0.35);
    EXPECT_TRUE(act->IsTaxable());
    Currency balance;
    EXPECT_EQ(act->ReRequestFunds(rartUnrestrictedNeed, D(2031, 1, 31), C(500), share, balance, nullptr), Currency());
    EXPECT_EQ(act->UniqueName(), QStringLiteral("TKnownIncomeAct_1"));
}

TEST_F(KnownIncomeActTest, ListNamesSortsAndCopies)
{
    TKnownIncomeAct* first = Acts.AddDefaultAct(7);
    EXPECT_EQ(first->Name(), QStringLiteral("New Known Income Account #1"));
    Acts.AddAccount(8, QStringLiteral("Alpha"), raoSpouse, C(5), 4, 0, 0, false, kisAge, 66.5, kieYears, 10, 0, 100);
    EXPECT_EQ(Acts[0]->Name(), QStringLiteral("Alpha"));
    EXPECT_EQ(Acts[0]->StartingValueText(), QStringLiteral("66.5"));
    EXPECT_EQ(Acts[1]->EndingValueText(), QStringLiteral("N/A"));

    TKnownIncomeActs copy(&Mgr);
    copy.Assign(Acts);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[0]->ActID(), 8);
    EXPECT_EQ(copy[0]->PayPerYear(), 4);
    copy.ResetOwners();
    EXPECT_EQ(copy[0]->ActOwner(), raoClient);
}
