// The couple's search as plain records must give every generated scenario, in
// the list's order, with the figures of its full month-by-month calculation,
// and pick the scenario the list picks; a dually entitled spouse's pick follows
// the excess that loses her own credits.

#include "model/socialsecurity/SSCalcClass.h"

#include "SSClaimingSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

struct TSSSearchCase
{
    const char* Name;
    std::function<void(TSocialSecurityData&)> SetUp;
    TSSCompareIncomeMethod Method;
    double Rate;
};

class SSClaimSearchTest : public SSClaimingTest
{
protected:
    void ExpectSearchEqualsFullList(const TSSSearchCase& aCase)
    {
        SCOPED_TRACE(aCase.Name);
        aCase.SetUp(FData);
        FData.CalcPersons();
        TSocialSecurityCalcs calcs(&FData);
        TSSClaimSearch search;
        ASSERT_TRUE(calcs.SearchClaims(search, aCase.Method, aCase.Rate));
        EXPECT_EQ(calcs.GeneratedScenarios().Count(), 0);

        TSocialSecurityCalcs fullCalcs(&FData);
        fullCalcs.GenerateAllScenarios();
        TSSGenScenarios& full = fullCalcs.GeneratedScenarios();
        for (int i = 0; i < full.Count(); ++i) {
            full.Items(i).SetTimeValueRate(aCase.Rate);
            full.Items(i).Calculate();
        }
        full.AfterCalculate();
        full.SetCompareIncomeMethod(aCase.Method);
        ASSERT_EQ(static_cast<int>(search.Records.size()), full.Count());
        int startsKnown = 0;
        for (int i = 0; i < full.Count(); ++i) {
            SCOPED_TRACE(i);
            const TSSClaimRecord& record = search.Records[static_cast<std::size_t>(i)];
            TSSScenario& scenario = full.Items(i);
            EXPECT_EQ(record.ClientDate, scenario.OrigClientDate1);
            EXPECT_EQ(record.SpouseDate, scenario.OrigSpouseDate1);
            EXPECT_EQ(record.Lifetime, scenario.LifetimeIncome());
            EXPECT_NEAR(record.TimeValue, scenario.TimeValueOfMoney(), 0.005);
            // The quick selects and the list read a record's first payments in place of its scenario's.
            if (record.StartsKnown) {
                ++startsKnown;
                EXPECT_EQ(record.ClientStart, scenario.Client().IncomeStartDate());
                EXPECT_EQ(record.SpouseStart, scenario.Spouse().IncomeStartDate());
                EXPECT_EQ(std::min(record.ClientStart, record.SpouseStart), scenario.IncomeStartDate());
                EXPECT_EQ(record.ClientDate, scenario.Client().Actions().Items(0).Date()) << "the first claim is the own one";
                EXPECT_EQ(record.SpouseDate, scenario.Spouse().Actions().Items(0).Date());
            }
        }
        EXPECT_GT(startsKnown, full.Count() / 4);
        ASSERT_NE(full.HighestIncome(), nullptr);
        EXPECT_EQ(search.Best, full.IndexOf(full.HighestIncome()));
        ASSERT_NE(search.BestScenario, nullptr);
        EXPECT_TRUE(TSSScenarios::SameScenario(*search.BestScenario, *full.HighestIncome()));
        EXPECT_EQ(search.BestScenario->LifetimeIncome(), full.HighestIncome()->LifetimeIncome());
        EXPECT_EQ(search.BestScenario->TimeValueOfMoney(), full.HighestIncome()->TimeValueOfMoney());
    }

    static void Earner(TSSPerson& aPerson, int aRetireAge, int aIncome)
    {
        aPerson.SetRetireAge(aRetireAge);
        aPerson.SetRetireMonth(1);
        aPerson.Income().SetPayPerYear(1);
        aPerson.Income().SetIncome(Currency(aIncome));
    }
};

} // namespace

TEST_F(SSClaimSearchTest, EveryPairHasTheFiguresOfItsFullCalculation)
{
    const TSSSearchCase cases[] = {
        // The spouse takes a spousal excess on the client's record and then his benefit as a widow.
        {"spousal and survivor", [](TSocialSecurityData&) {}, sscaNone, 0},
        {"monthly, cost-of-living increases, picked by time value",
         [](TSocialSecurityData& aData) {
             aData.SetCOLAMethod(ssim10YearAvg);
             aData.ScenarioFreq = sfMonthly;
         },
         sscaTimeValueMoney, 0.03},
        // The client outlives a spouse with the larger record: his spousal excess
        // loses the credits of an own claim after full retirement age.
        {"the client survives on a larger record",
         [](TSocialSecurityData& aData) {
             aData.SetCOLAMethod(ssim20YearAvg);
             SetPerson(aData.Client(), SSDate(1964, 6, 15), 900, 93);
             SetPerson(aData.Spouse(), SSDate(1963, 2, 1), 2600, 84);
             aData.ScenarioFreq = sfQuarterly;
         },
         sscaLumpSumInvestment, 0.05},
        // The spouse dies at 66: the client's own claims after it are dropped for the survivor's claim.
        {"a claim after the survivor's",
         [](TSocialSecurityData& aData) {
             SetPerson(aData.Spouse(), SSDate(1965, 9, 10), 2400, 66.5);
             aData.ScenarioFreq = sfQuarterly;
         },
         sscaNone, 0},
        {"both die in one year",
         [](TSocialSecurityData& aData) {
             SetPerson(aData.Client(), SSDate(1964, 6, 15), 2000, 86);
             SetPerson(aData.Spouse(), SSDate(1965, 12, 10), 900, 85);
             aData.ScenarioFreq = sfQuarterly;
         },
         sscaTimeValueMoney, 0.01},
        {"the same life expectancy date: no survivor",
         [](TSocialSecurityData& aData) {
             SetPerson(aData.Client(), SSDate(1964, 6, 15), 2000, 88);
             SetPerson(aData.Spouse(), SSDate(1964, 6, 15), 700, 88);
         },
         sscaNone, 0},
        // Ages attained the day before the birthday: the client's first month is his
        // birth month, the spouse's the month after hers.
        {"born on the 1st and the 15th",
         [](TSocialSecurityData& aData) {
             SetPerson(aData.Client(), SSDate(1965, 7, 1), 2100, 89);
             SetPerson(aData.Spouse(), SSDate(1966, 1, 15), 1000, 91);
             aData.ScenarioFreq = sfMonthly;
         },
         sscaNone, 0},
        // Pairs under the earnings test are scored from their scenarios.
        {"the earnings test",
         [](TSocialSecurityData& aData) {
             Earner(aData.Client(), 66, 60000);
             Earner(aData.Spouse(), 64, 45000);
             aData.Spouse().SetSSIncomeFRA(Currency(600));
             aData.ScenarioFreq = sfQuarterly;
         },
         sscaNone, 0},
    };
    for (const TSSSearchCase& c : cases) {
        SetUp();
        ExpectSearchEqualsFullList(c);
    }
}

TEST_F(SSClaimSearchTest, InputThatNeedsItsScenariosIsLeftToTheGeneration)
{
    const std::function<void(TSocialSecurityData&)> cases[] = {
        [](TSocialSecurityData& aData) { aData.SetIncludeSpouse(false); },
        [](TSocialSecurityData& aData) {
            aData.Client().SetBenefitMethod(ssbmMonthlyIncome);
            aData.Client().SetCurrentBenefit(Currency(2100));
        },
        [](TSocialSecurityData& aData) { aData.ScenarioFreq = sfQuick; },
        // A pension under the offset changes the spousal and survivor claims month by month.
        [](TSocialSecurityData& aData) {
            aData.Spouse().Pension().SetSubjectToGPO(true);
            aData.Spouse().Pension().SetIncome(Currency(1500));
        },
    };
    for (const auto& setUp : cases) {
        SetUp();
        setUp(FData);
        FData.CalcPersons();
        TSocialSecurityCalcs calcs(&FData);
        TSSClaimSearch search;
        search.Best = 5;
        EXPECT_FALSE(calcs.SearchClaims(search));
        EXPECT_TRUE(search.Records.empty());
        EXPECT_EQ(search.Best, -1);
        EXPECT_EQ(search.BestScenario, nullptr);
    }
}

TEST_F(SSClaimSearchTest, AStoppedSearchKeepsNoRecordsAndNoBest)
{
    FData.ScenarioFreq = sfMonthly;
    FData.CalcPersons();
    TSocialSecurityCalcs calcs(&FData);
    calcs.StopCalculations();
    TSSClaimSearch search;
    EXPECT_TRUE(calcs.SearchClaims(search));
    EXPECT_TRUE(search.Records.empty());
    EXPECT_EQ(search.Best, -1);
    EXPECT_EQ(search.BestScenario, nullptr);
}

TEST_F(SSClaimSearchTest, TheWifeFilesAtFullRetirementAgeWhenHerCreditsComeOffTheExcess)
{
    // The husband (client, born 15 June 1964, PIA 2,000, FRA 67 attained 14 June 2031, 70 on
    // 14 June 2034) lives to 90, June 2054; the wife (spouse, born 10 September 1965, PIA 730, FRA
    // 67 attained 9 September 2032) to 85, September 2050. No COLA, every claim month, scored by
    // lifetime income: each person is paid through the month of the life expectancy date.
    // Her spousal benefit is the excess of half his PIA over hers, 1,000 - 730 = 270.00 (42 U.S.C.
    // 402(b), POMS RS 00615.020), from the later of the two filings, less the delayed credits her
    // own benefit carries (42 U.S.C. 402(k)(3)(A)); credits are 2/3 % a month, those of the year
    // of filing paid from the January after (20 CFR 404.313(a), (c)); each benefit is paid cut
    // down to the dollar on its own (42 U.S.C. 415(g)). He files at 70 either way: 2,000 x 1.24 =
    // $2,480 for the 241 months June 2034 - June 2054, 597,680.
    // - She files at FRA, September 2032: own $730 for 217 months, 158,410; spousal $270 from June
    //   2034 for 196, 52,920. In all 809,010.
    // - She files with him, June 2034, 21 months after FRA. In 2034 the 16 months before the year:
    //   730 x (1 + 16 x 2/3 %) = 807.87 -> 807.80, credits 77.80, spousal 270 - 77.80 = 192.20,
    //   $807 + $192 for 7 months; from January 2035 all 21: 730 x 1.14 = 832.20, credits 102.20,
    //   spousal 167.80, $832 + $167 for 189 months. 7 x 999 + 189 x 999 = 195,804; in all 793,484.
    // With the credits paid on top of the whole excess the second paid $807 + $270, then $832 +
    // $270: 162,897 + 52,920 + 597,680 = 813,497, more than 809,010, and was the pick.
    SetPerson(FData.Spouse(), SSDate(1965, 9, 10), 730, 85);
    FData.ScenarioFreq = sfMonthly;
    FData.CalcPersons();
    TSocialSecurityCalcs calcs(&FData);
    TSSClaimSearch search;
    ASSERT_TRUE(calcs.SearchClaims(search));
    ASSERT_NE(search.BestScenario, nullptr);
    const TSSClaimRecord& best = search.Records.at(static_cast<std::size_t>(search.Best));
    EXPECT_EQ(best.ClientDate, SSDate(2034, 6, 1));
    EXPECT_EQ(best.SpouseDate, SSDate(2032, 9, 1));
    EXPECT_EQ(best.Lifetime, 809010);
    EXPECT_EQ(search.BestScenario->LifetimeIncome(), 809010);
    const auto together = std::find_if(search.Records.begin(), search.Records.end(), [](const TSSClaimRecord& aRecord) {
        return aRecord.ClientDate == SSDate(2034, 6, 1) && aRecord.SpouseDate == SSDate(2034, 6, 1);
    });
    ASSERT_NE(together, search.Records.end());
    EXPECT_EQ(together->Lifetime, 793484);
    auto delayed = calcs.PairScenario(SSDate(2034, 6, 1), SSDate(2034, 6, 1));
    ASSERT_NE(delayed, nullptr);
    delayed->Calculate();
    EXPECT_EQ(delayed->LifetimeIncome(), 793484);

    struct TMonth
    {
        const TSSScenario* Scenario;
        TClientSpouse CS;
        int Year, Month;
        double Own, Spousal;
    };
    const TMonth months[] = {
        {search.BestScenario.get(), csClient, 2034, 6, 2480, 0},
        {search.BestScenario.get(), csClient, 2054, 6, 2480, 0},
        {search.BestScenario.get(), csSpouse, 2032, 9, 730, 0},
        {search.BestScenario.get(), csSpouse, 2034, 5, 730, 0},
        {search.BestScenario.get(), csSpouse, 2034, 6, 730, 270},
        {search.BestScenario.get(), csSpouse, 2050, 9, 730, 270},
        {delayed.get(), csClient, 2034, 6, 2480, 0},
        {delayed.get(), csSpouse, 2034, 5, 0, 0},
        {delayed.get(), csSpouse, 2034, 6, 807, 192},
        {delayed.get(), csSpouse, 2034, 12, 807, 192},
        {delayed.get(), csSpouse, 2035, 1, 832, 167},
        {delayed.get(), csSpouse, 2050, 9, 832, 167},
    };
    for (const TMonth& m : months) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3-%4")
                         .arg(m.Scenario == delayed.get() ? "together" : "best")
                         .arg(m.CS == csClient ? "client" : "spouse")
                         .arg(m.Year)
                         .arg(m.Month)
                         .toStdString());
        const TSSPersonScenario& person = m.Scenario->GetPerson(m.CS);
        const TDateTime paid = SSPaymentDate(person.Person().SSDayOfMonth(), SSDate(m.Year, m.Month, 1));
        EXPECT_EQ(person.Incomes().IncomeByType(paid, {ssaFile}), m.Own);
        EXPECT_EQ(person.Incomes().IncomeByType(paid, {ssaSpousal}), m.Spousal);
    }
}
