// The search scores every scenario without keeping its months; a scenario's
// months, made when asked for, must give the very same figures.

#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "SSClaimingSupport.h"

#include <functional>
#include <vector>

namespace {

struct TSSScoredFigures
{
    double Lifetime, TimeValue;
    TDateTime Start, IncomeStart, End, ClientStart, SpouseStart, ClientLast, SpouseLast;
    double ClientStartAge, SpouseStartAge;
};

TSSScoredFigures SSScoreFigures(TSSScenario& aScenario)
{
    return {aScenario.LifetimeIncome(),          aScenario.TimeValueOfMoney(),
            aScenario.StartDate(),               aScenario.IncomeStartDate(),
            aScenario.EndDate(),                 aScenario.Client().IncomeStartDate(),
            aScenario.Spouse().IncomeStartDate(), aScenario.Client().LastIncomeDate(),
            aScenario.Spouse().LastIncomeDate(), aScenario.Client().IncomeStartAge(),
            aScenario.Spouse().IncomeStartAge()};
}

// What a scenario's descriptions and claims carry once calculated.
struct TSSClaimFigures
{
    std::vector<double> IncomeFV;
    std::vector<QStringList> Notes;
    QStringList Descriptions;
};

TSSClaimFigures SSClaimFigures(const TSSScenario& aScenario)
{
    TSSClaimFigures figures;
    for (TClientSpouse cs : {csClient, csSpouse})
        for (int i = 0; i < aScenario.GetPerson(cs).Actions().Count(); ++i) {
            figures.IncomeFV.push_back(aScenario.GetPerson(cs).Actions().Items(i).IncomeFV);
            figures.Notes.push_back(aScenario.GetPerson(cs).Actions().Items(i).Notes);
        }
    for (TSSDescriptionType type : {ssdtCSSeparate, ssdtCSTogether, ssdtShort})
        figures.Descriptions << aScenario.GetDescription(type);
    return figures;
}

void ExpectSameFigures(const TSSScoredFigures& aFast, const TSSScoredFigures& aFull)
{
    EXPECT_EQ(aFast.Lifetime, aFull.Lifetime);
    EXPECT_EQ(aFast.TimeValue, aFull.TimeValue);
    EXPECT_EQ(aFast.Start, aFull.Start);
    EXPECT_EQ(aFast.IncomeStart, aFull.IncomeStart);
    EXPECT_EQ(aFast.End, aFull.End);
    EXPECT_EQ(aFast.ClientStart, aFull.ClientStart);
    EXPECT_EQ(aFast.SpouseStart, aFull.SpouseStart);
    EXPECT_EQ(aFast.ClientLast, aFull.ClientLast);
    EXPECT_EQ(aFast.SpouseLast, aFull.SpouseLast);
    EXPECT_EQ(aFast.ClientStartAge, aFull.ClientStartAge);
    EXPECT_EQ(aFast.SpouseStartAge, aFull.SpouseStartAge);
}

class SSScoreTest : public SSClaimingTest
{
protected:
    // Scores every scenario as the search does, calculates the same scenarios
    // month by month in a second list, and compares; then makes each scored
    // one's months and compares again. aAllFromTables: no scenario of the
    // set-up needs the months to be scored.
    void ExpectScoresEqualFullScenarios(double aRate, bool aAllFromTables)
    {
        FData.CalcPersons();
        TSocialSecurityCalcs calcs(&FData);
        calcs.Calculate();
        TSSGenScenarios& list = calcs.GeneratedScenarios();
        ASSERT_GT(list.Count(), 0);
        TSSScenario* best = list.HighestIncome();

        TSocialSecurityCalcs fullCalcs(&FData);
        fullCalcs.GenerateAllScenarios();
        TSSGenScenarios& fullList = fullCalcs.GeneratedScenarios();
        for (int i = 0; i < fullList.Count(); ++i) {
            fullList.Items(i).SetTimeValueRate(aRate);
            fullList.Items(i).Calculate();
        }
        fullList.AfterCalculate();
        ASSERT_EQ(fullList.Count(), list.Count());
        EXPECT_EQ(fullList.IndexOf(fullList.HighestIncome()), list.IndexOf(best));
        if (aRate != 0) {
            // Picked by time value: every scenario scored again at the rate.
            for (int i = 0; i < list.Count(); ++i)
                list.Items(i).SetTimeValueRate(aRate);
            list.SetCompareIncomeMethod(sscaTimeValueMoney);
            fullList.SetCompareIncomeMethod(sscaTimeValueMoney);
            best = list.HighestIncome();
            EXPECT_EQ(fullList.IndexOf(fullList.HighestIncome()), list.IndexOf(best));
        }

        int fromTables = 0;
        std::vector<TSSScoredFigures> scored;
        for (int i = 0; i < list.Count(); ++i) {
            SCOPED_TRACE(i);
            TSSScenario& s = list.Items(i);
            s.SetTimeValueRate(aRate);
            scored.push_back(SSScoreFigures(s));
            ASSERT_TRUE(s.Scored());
            fromTables += s.ScoredFromTables() ? 1 : 0;
            TSSScenario& full = fullList.Items(i);
            ASSERT_TRUE(TSSScenarios::SameScenario(s, full));
            ExpectSameFigures(scored.back(), SSScoreFigures(full));
            const TSSClaimFigures fast = SSClaimFigures(s), months = SSClaimFigures(full);
            EXPECT_EQ(fast.IncomeFV, months.IncomeFV);
            EXPECT_EQ(fast.Notes, months.Notes);
            EXPECT_EQ(fast.Descriptions, months.Descriptions);
        }
        if (aAllFromTables)
            EXPECT_EQ(fromTables, list.Count());
        else
            EXPECT_LT(fromTables, list.Count());

        for (int i = 0; i < list.Count(); ++i) {
            SCOPED_TRACE(i);
            TSSScenario& s = list.Items(i);
            ASSERT_GE(s.Client().Incomes().Count() + s.Spouse().Incomes().Count(), 1);
            ASSERT_FALSE(s.Scored());
            ExpectSameFigures(scored[static_cast<std::size_t>(i)], SSScoreFigures(s));
        }
        list.UpdateIncomeScenarios();
        EXPECT_EQ(list.HighestIncome(), best);
    }
};

} // namespace

TEST_F(SSScoreTest, CoupleWithAdjustmentsAndATimeValue)
{
    FData.SetCOLAMethod(ssim10YearAvg);
    FData.ScenarioFreq = sfQuarterly;
    ExpectScoresEqualFullScenarios(0.03, true);
}

TEST_F(SSScoreTest, CoupleUnderTheEarningsTest)
{
    // Both keep working past 62, above the exempt amount: withholding, refunds and the
    // recalculation at full retirement age, for own and spousal benefits.
    for (TSSPerson* p : {static_cast<TSSPerson*>(&FData.Client()), &FData.Spouse()}) {
        p->SetRetireAge(66);
        p->SetRetireMonth(12);
        p->Income().SetPayPerYear(1);
        p->Income().SetIncome(Currency(60000));
    }
    FData.Spouse().SetSSIncomeFRA(Currency(600));
    ExpectScoresEqualFullScenarios(0, false);
}

TEST_F(SSScoreTest, SingleWidowAndExSpouse)
{
    FData.SetIncludeSpouse(false);
    FData.SetCOLAMethod(ssim20YearAvg);
    SetPerson(FData.Client(), SSDate(1966, 4, 20), 1000, 90);
    FData.Client().SetHasWidowBenes(true);
    FData.Client().SetPredeceasedPIA(Currency(2000));
    FData.Client().SetHasExSpouseBenes(true);
    FData.Client().SetExSpousePIA(Currency(3000));
    FData.ScenarioFreq = sfQuarterly;
    ExpectScoresEqualFullScenarios(0.02, true);
}

TEST_F(SSScoreTest, CoupleWithACurrentBenefitAndASmallRecord)
{
    // The client already receives a benefit and dies first: the spouse, with a
    // small record of her own, takes spousal and then survivor benefits on his.
    FData.SetCOLAMethod(ssim20YearAvg);
    SetPerson(FData.Client(), SSDate(1958, 2, 5), 0, 79);
    FData.Client().SetBenefitMethod(ssbmMonthlyIncome);
    FData.Client().SetCurrentBenefit(Currency(2100));
    FData.Spouse().SetSSIncomeFRA(Currency(300));
    FData.ScenarioFreq = sfMonthly;
    ExpectScoresEqualFullScenarios(0.025, true);
}

TEST_F(SSScoreTest, CoupleDyingInOneYearUnderAnEarningsTestFromLaterStarts)
{
    // The spouse works to 64 (the earnings test for the early starts only) and
    // both die in 2050, the spouse in the last month of the year.
    SetPerson(FData.Client(), SSDate(1964, 6, 15), 2000, 86);
    SetPerson(FData.Spouse(), SSDate(1965, 12, 10), 900, 85);
    FData.Spouse().SetRetireAge(64);
    FData.Spouse().SetRetireMonth(1);
    FData.Spouse().Income().SetPayPerYear(1);
    FData.Spouse().Income().SetIncome(Currency(45000));
    FData.ScenarioFreq = sfQuarterly;
    ExpectScoresEqualFullScenarios(0.01, false);
}
