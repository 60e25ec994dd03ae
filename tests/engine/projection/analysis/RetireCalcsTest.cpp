#include "engine/projection/analysis/RetireCalcs.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

namespace {

class RetireCalcsTest : public AnalysisTest
{
protected:
    void AddSpouse()
    {
        SetUpPerson(Calcs->Spouse(), AD(1967, 2, 10));
        Calcs->Client().SetSpousesDOB(AD(1967, 2, 10));
        Calcs->SetHasSpouse(true);
    }
};

TEST_F(RetireCalcsTest, WithoutASpouseEveryDateIsTheClients)
{
    // A spouse with other dates is ignored while the analysis has none.
    SetUpPerson(Calcs->Spouse(), AD(1960, 1, 10));
    const TRetirePerson& client = Calcs->Client();
    EXPECT_EQ(Calcs->HighCS(), 0);
    EXPECT_EQ(Calcs->RetireStartDate(), client.RetireDate());
    EXPECT_EQ(Calcs->BothRetiredDate(), client.RetireDate());
    EXPECT_EQ(Calcs->RetireEndDate(), client.RetireLifeExpectDate());
    EXPECT_EQ(Calcs->FirstRetireYear(), client.RetireYear());
    EXPECT_EQ(Calcs->LastLifeExpectYear(), client.RetireLifeExpectYear());
    EXPECT_DOUBLE_EQ(Calcs->MinYearsUntilRetire(), client.YearsUntilRetire());
    EXPECT_EQ(Calcs->RetireMonthCount(), client.RetireMonths() + 1);
    EXPECT_FALSE(Calcs->SameRetireDate());
}

TEST_F(RetireCalcsTest, ACoupleSpansFromTheFirstRetirementToTheLastLifeExpectancy)
{
    AddSpouse();
    const TRetirePerson& client = Calcs->Client();
    const TRetirePerson& spouse = Calcs->Spouse();
    EXPECT_EQ(Calcs->HighCS(), 1);
    ASSERT_LT(client.RetireDate(), spouse.RetireDate());
    EXPECT_EQ(Calcs->RetireStartDate(), client.RetireDate());
    EXPECT_EQ(Calcs->BothRetiredDate(), spouse.RetireDate());
    EXPECT_EQ(Calcs->RetireEndDate(), spouse.RetireLifeExpectDate());
    // Calendar months from the client's retirement to the spouse's end, plus the starting month.
    const int months = (DateTime::YearOf(spouse.RetireLifeExpectDate()) - DateTime::YearOf(client.RetireDate())) * 12 +
                       DateTime::MonthOf(spouse.RetireLifeExpectDate()) - DateTime::MonthOf(client.RetireDate());
    EXPECT_EQ(Calcs->RetireMonthCount(), months + 1);
    EXPECT_EQ(Calcs->RetireValues().MonthlyValues().Count(), months + 1);
}

TEST_F(RetireCalcsTest, PersonsAreTheClientThenTheSpouseAndNothingBeyond)
{
    EXPECT_EQ(&Calcs->Persons(0), &Calcs->Client());
    EXPECT_EQ(&Calcs->Persons(1), &Calcs->Spouse());
    EXPECT_EQ(Calcs->Persons(0).ClientSpouse(), csClient);
    EXPECT_EQ(Calcs->Persons(1).ClientSpouse(), csSpouse);
    for (const int outside : {-1, 2})
        EXPECT_THROW(Calcs->Persons(outside), ERangeError) << outside;
}

TEST_F(RetireCalcsTest, InflationSettersIgnoreTinyChanges)
{
    Calcs->SetPreRetireInflation(3.0);
    Calcs->RetireValues().MonthlyValues();
    Calcs->Calculate();
    ASSERT_FALSE(Calcs->Dirty());
    Calcs->SetPreRetireInflation(3.00005);
    EXPECT_FALSE(Calcs->Dirty());
    EXPECT_DOUBLE_EQ(Calcs->PreRetireInflation(), 3.0);
    EXPECT_FALSE(Calcs->RetireValues().Dirty());
    Calcs->SetPreRetireInflation(3.5);
    EXPECT_TRUE(Calcs->Dirty());
    EXPECT_DOUBLE_EQ(Calcs->Client().PreRetireCOLA(), 3.5);
    EXPECT_TRUE(Calcs->RetireValues().Dirty());
}

TEST_F(RetireCalcsTest, RemovingTheSpouseMovesTheSpousesAccounts)
{
    AddSpouse();
    TSavingsAct* savings = Calcs->SavingsActs().AddNew(3);
    savings->SetOwner(csSpouse);
    TKnownIncomeAct* income = Calcs->KnownIncomeActs().AddDefaultAct(4);
    income->SetActOwner(raoSpouse);
    Calcs->Calculate();
    ASSERT_FALSE(Calcs->Dirty());

    Calcs->SetHasSpouse(true); // the same value: nothing happens
    EXPECT_FALSE(Calcs->Dirty());
    Calcs->SetHasSpouse(false);
    EXPECT_TRUE(Calcs->Dirty());
    EXPECT_EQ(savings->Owner(), csClient);
    EXPECT_EQ(income->ActOwner(), raoClient);
    EXPECT_FALSE(Calcs->Client().HasSpouse());
}

TEST_F(RetireCalcsTest, AccountNamesAndLookups)
{
    TSavingsAct* a = Calcs->SavingsActs().AddNew(3);
    a->SetName(QStringLiteral("Rainy Day"));
    EXPECT_FALSE(Calcs->IsUniqueActName(QStringLiteral("shortfall")));
    EXPECT_FALSE(Calcs->IsUniqueActName(QStringLiteral("rainy day")));
    EXPECT_TRUE(Calcs->IsUniqueActName(QStringLiteral("Boat Fund")));

    EXPECT_EQ(Calcs->GetActByUniqueName(a->UniqueName().toLower()), a);
    // Two accounts of one unique name: no answer.
    auto twin = std::make_unique<TScheduledIncomeAct>(&Mgr(), &Calcs->Client(), a->UniqueName());
    EXPECT_EQ(Calcs->GetActByUniqueName(a->UniqueName()), nullptr);
    EXPECT_TRUE(TRetireCalcs::IsOtherAccount(a));
    EXPECT_FALSE(TRetireCalcs::IsOtherAccount(twin.get()));
}

TEST_F(RetireCalcsTest, TaxWiseModeNeedsAnAdvancedAnalysis)
{
    Calcs->Settings().SetTaxMethod(rtmTaxWise);
    EXPECT_EQ(Calcs->GetTaxWiseMode(), 0);
    TRetireCalcs advanced(true);
    advanced.Settings().SetTaxMethod(rtmTaxWise);
    EXPECT_EQ(advanced.GetTaxWiseMode(), 1);
    advanced.RetireValues().DistMgr().TaxWise().SetDistMethod(twdcActBracket);
    EXPECT_EQ(advanced.GetTaxWiseMode(), 2);
    advanced.Settings().SetTaxMethod(rtmFlatTax);
    EXPECT_EQ(advanced.GetTaxWiseMode(), 0);
}

TEST_F(RetireCalcsTest, GoesDownWithAccountsInEveryList)
{
    auto calcs = std::make_unique<TRetireCalcs>(true);
    SetUpPerson(calcs->Client(), AD(1965, 6, 15));
    calcs->SavingsActs().AddNew(1);
    calcs->KnownIncomeActs().AddDefaultAct(2);
    calcs->RetireValues().MonthlyValues();
    // Lists go while the manager still answers; the manager goes last.
    EXPECT_NO_THROW(calcs.reset());
}

// A person without a date of birth is projected as one born on 1 January
// 1980: the RMD start age, the income need's RMD years and the IRA's
// distributions read that birth year. The person retires at 65 at the end of
// January 2045 and lives to 67, alone or beside a client born in 1965.
TEST_F(RetireCalcsTest, APersonWithoutABirthDateIsProjectedFromTheFallbackDay)
{
    struct Case
    {
        const char* Name;
        TClientSpouse Undated;
        bool GivenNoDate;
    };
    const Case cases[] = {
        {"a client never given a date", csClient, false},
        {"a client given no date", csClient, true},
        {"a spouse never given a date", csSpouse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto calcs = std::make_unique<TRetireCalcs>(false);
        calcs->Settings().SetTaxMethod(rtmNone);
        TRetirePerson& undated = calcs->Persons(c.Undated);
        if (c.Undated == csSpouse) {
            SetUpPerson(calcs->Client(), AD(1965, 6, 15));
            calcs->SetHasSpouse(true);
        }
        if (c.GivenNoDate)
            undated.SetDOB(0);
        undated.SetRetireAgeInt(65);
        undated.SetRetireMonth(1);
        undated.SetRetireLifeExpectMethod(lemAge);
        undated.SetRetireLifeExpectAgeData(67);
        undated.SetPayPerYear(12);
        undated.SetPayrollIncome(AC(6000));
        TSavingsAct* ira = calcs->SavingsActs().AddNew(3);
        ira->SetOwner(c.Undated);
        ira->SetBalance(AC(500000));
        ira->SetTaxMethod(rstbFullyTaxable);
        ira->SetPayoutMethod(rpmAsNeeded);
        ira->SetPayoutROR(0);
        ira->SetPreRetireInt(0);
        TRetireIncomeModels& models = calcs->RetireValues().IncomeModels();
        models.SetIncomeMethod(ritnmPercent);
        models.PercentModel().SetFirstRetired(80);
        models.PercentModel().SetBothRetired(80);
        models.PercentModel().SetSurvivor(80);

        EXPECT_NO_THROW(calcs->Calculate());
        EXPECT_EQ(undated.BirthYear(), 1980);
        EXPECT_EQ(undated.RMDYear(), 2055);
        EXPECT_EQ(undated.RetireDate(), AD(2045, 1, 31));
        EXPECT_EQ(calcs->RetireEndDate(), undated.RetireLifeExpectDate());
        // Alone, the IRA pays the whole need.
        if (c.Undated == csClient) {
            EXPECT_EQ(calcs->RetireValues().Totals().Shortfall(), AC(0));
        }
    }
}

} // namespace
