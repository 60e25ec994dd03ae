#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../TeacherClaims.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/needs/RetireNeedBase.h"
#include "engine/SocialSecurityAct.h"
#include "model/socialsecurity/SSActions.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SSScenarios.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The figures the General Overview and Retirement Years pages show.
struct TFigures
{
    Currency AfterTax, PreTax, AtEnd;
    std::vector<Currency> Income;
    bool operator==(const TFigures&) const = default;
};

TFigures Figures(TRetireCalcs& aCalcs)
{
    TRetireSavingValues& v = aCalcs.RetireValues();
    TFigures f{v.SavingsNeededAfterTax(), v.SavingsNeededPreTax(), v.BalanceAtEnd(), {}};
    for (int year = 2027; year <= 2033; ++year)
        f.Income.push_back(v.RetireIncomeForYear(year));
    return f;
}

void PrintTo(const TFigures& f, std::ostream* os)
{
    *os << "after tax " << f.AfterTax.ToString().toStdString() << ", pre-tax " << f.PreTax.ToString().toStdString()
        << ", at end " << f.AtEnd.ToString().toStdString();
}

TRetireNeedBase& Need(TRetireCalcs& aCalcs) { return *aCalcs.RetireValues().IncomeModels().ActiveModel(); }

TEST(ScenarioApplyTest, AnotherIncomeNeedForTheTeacherEqualsADirectRecalculationAndSwitchingBackRestoresIt)
{
    auto h = MakeSingleTeacher();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const TFigures before = Figures(*h->Calcs);
    // The projection tests' hand-worked figures.
    EXPECT_EQ(before.AfterTax, Currency(8064.12));
    EXPECT_EQ(before.PreTax, Currency(8960.15));

    TScenarioDataItems lower(QStringLiteral("Need less"), &current);
    lower.Add(rsdtAdjIncome, -20.0);
    applier.Apply(lower);
    const TFigures inScenario = Figures(*h->Calcs);

    auto direct = MakeSingleTeacher();
    Need(*direct->Calcs).SetPercentOffset(-20.0);
    EXPECT_EQ(inScenario, Figures(*direct->Calcs));
    EXPECT_LT(inScenario.AfterTax, before.AfterTax);

    applier.Apply(current);
    EXPECT_EQ(Figures(*h->Calcs), before);
}

TEST(ScenarioApplyTest, AnotherRetirementAgeAndContributionForTheCoupleEqualADirectRecalculation)
{
    auto h = MakePrivateCouple();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const TFigures before = Figures(*h->Calcs);
    const int age = h->Calcs->Client().RetireAgeInt();
    const int ira = h->ClientIRA->ActID();

    TScenarioDataItems later(QStringLiteral("Two years later"), &current);
    later.Add(rsdtClientRetireAge, age + 2);
    later.Add(rsdtSavingsContribDollar, ira, 450.0);
    applier.Apply(later);
    const TFigures inScenario = Figures(*h->Calcs);
    // Only what the scenario holds changed.
    EXPECT_EQ(h->Calcs->Spouse().RetireAgeInt(), current.ByType(rsdtSpouseRetireAge, false)->Value.toInt());
    EXPECT_EQ(h->SpouseIRA->DepDollar(), Currency(current.ByType(rsdtSavingsContribDollar, h->SpouseIRA->ActID(), false)->Value.toDouble()));

    auto direct = MakePrivateCouple();
    direct->Calcs->Client().SetRetireAgeInt(age + 2);
    direct->ClientIRA->SetDepDollar(Currency(450));
    EXPECT_EQ(inScenario, Figures(*direct->Calcs));
    EXPECT_NE(inScenario, before);

    applier.Apply(current);
    EXPECT_EQ(h->Calcs->Client().RetireAgeInt(), age);
    EXPECT_EQ(h->ClientIRA->DepDollar(), Currency());
    EXPECT_EQ(Figures(*h->Calcs), before);
}

TEST(ScenarioApplyTest, TheGuardPutsTheScenarioInForceBackEvenWhenTheWorkThrows)
{
    auto h = MakePrivateCouple();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const TFigures before = Figures(*h->Calcs);
    TScenarioDataItems other(QStringLiteral("Other"), &current);
    other.Add(rsdtInflationRetire, 4.0);
    other.Add(rsdtClientRetireAge, h->Calcs->Client().RetireAgeInt() + 1);

    EXPECT_THROW(
        {
            TScenarioApplyGuard guard(applier, current);
            applier.Apply(other);
            EXPECT_DOUBLE_EQ(h->Calcs->RetireInflation(), 4.0);
            throw std::runtime_error("engine failure");
        },
        std::runtime_error);
    EXPECT_DOUBLE_EQ(h->Calcs->RetireInflation(), current.ByType(rsdtInflationRetire, false)->Value.toDouble());
    EXPECT_EQ(Figures(*h->Calcs), before);
}

TEST(ScenarioApplyTest, StoredItemsOfAccountsAndPersonsTheClientNoLongerHasDoNotApply)
{
    auto single = MakeSingleTeacher();
    auto couple = MakePrivateCouple();
    const int ira = couple->ClientIRA->ActID();
    TScenarioDataItems s;
    const struct
    {
        TScenarioDataItem* Item;
        bool Single, Couple;
    } cases[] = {
        {s.Add(rsdtSpouseRetireAge, 60), false, true},
        {s.Add(rsdtClientRetireAge, 60), true, true},
        {s.Add(rsdtSavingsContribDollar, ira, 10.0), false, true},
        {s.Add(rsdtSavingsAccumROR, 999, 5.0), false, false},
        {s.Add(radtSpecialExpenseActive, 77, true), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ScenarioDataTypeName(c.Item->DataType()).toStdString());
        EXPECT_EQ(TGapScenarioApplier(*single->Calcs).Applies(*c.Item), c.Single);
        EXPECT_EQ(TGapScenarioApplier(*couple->Calcs).Applies(*c.Item), c.Couple);
    }
}

TEST(ScenarioApplyTest, AnotherStoredClaimingScenarioEqualsADirectRecalculationAndSwitchingBackRestoresIt)
{
    TTeacherClaims claims;
    auto h = TeacherClaiming(&claims.List.Items(0));
    TGapScenarioApplier applier(*h->Calcs);
    applier.SetSSScenarios(&claims.List);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    ASSERT_NE(current.ByType(rsdtClientSSScenario, false), nullptr);
    EXPECT_EQ(current.ByType(rsdtClientSSScenario, false)->Value.toInt(), 1);
    const TFigures before = Figures(*h->Calcs);
    // 30 months before the full retirement age of 67 a benefit of 2,000 is cut by 5/9 of 1 % a month
    // to 1,666.67, paid as 1,666 (SSA, "Benefit Reduction for Early Retirement",
    // ssa.gov/benefits/retirement/planner/agereduction.html; benefits are rounded down to the dollar).
    EXPECT_EQ(h->Calcs->Client().SocialSecurity().InitialValue(), Currency(1666));

    const struct
    {
        int ID;
        const TSSScenario* Direct;
    } cases[] = {{2, &claims.List.Items(1)}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ID);
        TScenarioDataItems other(QStringLiteral("Other claim"), &current);
        other.Add(rsdtClientSSScenario, c.ID);
        applier.Apply(other);
        EXPECT_EQ(h->Calcs->Client().SocialSecurity().Scenario()->ID, c.ID);
        const TFigures inScenario = Figures(*h->Calcs);
        EXPECT_EQ(inScenario, Figures(*TeacherClaiming(c.Direct)->Calcs));
        EXPECT_NE(inScenario, before);

        applier.Apply(current);
        EXPECT_EQ(h->Calcs->Client().SocialSecurity().Scenario()->ID, 1);
        EXPECT_EQ(Figures(*h->Calcs), before);
    }
}

TEST(ScenarioApplyTest, TheClientsOwnClaimingScenarioComesBackWhenTheStoredListNoLongerHoldsIt)
{
    TTeacherClaims claims;
    auto h = TeacherClaiming(&claims.List.Items(0));
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const TFigures before = Figures(*h->Calcs);
    // Scenario 1 deleted in the Social Security window since the client was loaded.
    claims.List.Delete(0);
    applier.SetSSScenarios(&claims.List);

    TScenarioDataItems later(QStringLiteral("Later claim"), &current);
    later.Add(rsdtClientSSScenario, 2);
    applier.Apply(later);
    EXPECT_EQ(Figures(*h->Calcs), Figures(*TeacherClaiming(&claims.List.Items(0))->Calcs));
    applier.Apply(current);
    EXPECT_EQ(Figures(*h->Calcs), before);

    // An id no list holds leaves the claim as it is.
    TScenarioDataItems gone(QStringLiteral("Gone"), &current);
    gone.Add(rsdtClientSSScenario, 9);
    applier.Apply(gone);
    EXPECT_EQ(Figures(*h->Calcs), before);
}

TEST(ScenarioApplyTest, TheClaimingScenarioIsNoValueWhileTheStartIsNotTakenFromOne)
{
    auto h = MakePrivateCouple();
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    TGapScenarioApplier(*h->Calcs).ReadCurrent(current);
    EXPECT_EQ(current.ByType(rsdtClientSSScenario, false), nullptr);
}

} // namespace
