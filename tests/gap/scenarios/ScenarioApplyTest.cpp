#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/needs/RetireNeedBase.h"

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

} // namespace
