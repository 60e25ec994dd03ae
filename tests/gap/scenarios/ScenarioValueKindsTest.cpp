// Each kind of scenario value applied to the sample households: the
// projection equals a direct recalculation with that input, and applying the
// current scenario gives the client's own figures and inputs back.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "gap/scenarios/ScenarioPlanActs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "foundation/settings/DefaultSetup.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TKindFigures
{
    Currency AfterTax, PreTax, AtEnd;
    std::vector<Currency> Income;
    bool operator==(const TKindFigures&) const = default;
};

TKindFigures KindFigures(TRetireCalcs& aCalcs)
{
    TRetireSavingValues& v = aCalcs.RetireValues();
    TKindFigures f{v.SavingsNeededAfterTax(), v.SavingsNeededPreTax(), v.BalanceAtEnd(), {}};
    for (int year = 2027; year <= 2033; ++year)
        f.Income.push_back(v.RetireIncomeForYear(year));
    return f;
}

void PrintTo(const TKindFigures& f, std::ostream* os)
{
    *os << "after tax " << f.AfterTax.ToString().toStdString() << ", pre-tax " << f.PreTax.ToString().toStdString()
        << ", at end " << f.AtEnd.ToString().toStdString();
    for (const Currency& c : f.Income)
        *os << ", " << c.ToString().toStdString();
}

using THouseholdMaker = std::unique_ptr<TSampleHousehold> (*)();
using THouseholdStep = std::function<void(TSampleHousehold&)>;

// The private couple's client in a 401(k) of his own plan, so that the
// scenario's plan-account rows edit it.
void ClientIn401kPlan(TSampleHousehold& h)
{
    TRetirePerson& client = h.Calcs->Client();
    client.SetPlanID(Sample401kPlanID);
    TDCAccount* dc = client.DCAct();
    ASSERT_NE(dc, nullptr);
    dc->SetActBalance(Currency(90000));
    dc->SetAccumROR(0);
    dc->SetContribMethod(radmDollar);
    dc->SetElectiveDollar(Currency());
    dc->SetAllowRothAct(false);
    dc->Payout().SetPayoutMethod(rpmAsNeeded);
    dc->Payout().SetPayoutROR(0);
}

// Payout methods and rates of every account from the analysis's defaults.
void DefaultPayouts(TSampleHousehold& h)
{
    TRetireCalcSettings& s = h.Calcs->Settings();
    s.UseDefaultPayoutMethod = true;
    s.SetUseDefaultPayoutROR(true);
    s.DefaultPayoutMethod = rpmAsNeeded;
    s.DefaultPayoutROR = 0;
    h.Calcs->DataChanged();
}

// The client's Social Security calculated from pay rather than entered.
void CalculatedSocialSecurity(TSampleHousehold& h)
{
    h.ClientSS->SetValueMethod(ssvmCalculate);
    h.ClientSS->SetStartMethod(sssmRetireAge);
    h.Calcs->DataChanged();
}

// The need as percents of pay, the three fixed ones.
void PercentNeed(TSampleHousehold& h)
{
    TRetireIncomeModels& models = h.Calcs->RetireValues().IncomeModels();
    models.SetIncomeMethod(ritnmPercent);
    TRetireIncomePercentModel& percent = models.PercentModel();
    percent.SetPercentMethod(rpimPercent);
    percent.SetFirstRetired(70);
    percent.SetBothRetired(70);
    percent.SetSurvivor(60);
    h.Calcs->DataChanged();
}

struct TKindCase
{
    const char* Name;
    THouseholdMaker Make;
    THouseholdStep Setup;
    TRetireScenarioDataType Type;
    QVariant Value;
    // The same input made by hand.
    THouseholdStep Direct;
    // The input read back, to see it changed and came back.
    std::function<double(TSampleHousehold&)> Read;
};

class ScenarioValueKindsTest : public testing::TestWithParam<TKindCase>
{
};

TEST_P(ScenarioValueKindsTest, AppliedEqualsADirectRecalculationAndTheCurrentScenarioRestoresIt)
{
    const TKindCase& c = GetParam();
    // The same input made by hand, in a household of its own that is gone
    // before the scenario's is made: two living households of one plan
    // would share what the plan keeps.
    TKindFigures direct;
    {
        auto d = c.Make();
        if (c.Setup)
            c.Setup(*d);
        c.Direct(*d);
        direct = KindFigures(*d->Calcs);
    }
    auto h = c.Make();
    if (c.Setup)
        c.Setup(*h);
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    ASSERT_NE(current.ByType(c.Type, false), nullptr) << "the current scenario holds the value";
    const TKindFigures before = KindFigures(*h->Calcs);
    const double input = c.Read(*h);

    TScenarioDataItems scenario(QString::fromLatin1(c.Name), &current);
    scenario.Add(c.Type, c.Value);
    applier.Apply(scenario);
    const TKindFigures inScenario = KindFigures(*h->Calcs);
    EXPECT_NE(c.Read(*h), input);
    EXPECT_EQ(inScenario, direct);
    EXPECT_NE(inScenario, before) << "the value moves the projection";

    applier.Apply(current);
    EXPECT_EQ(c.Read(*h), input);
    EXPECT_EQ(KindFigures(*h->Calcs), before);
}

TRetireIncomeDollarModel& Dollar(TSampleHousehold& h) { return h.Calcs->RetireValues().IncomeModels().DollarModel(); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScenarioValueKindsTest,
    testing::Values(
        TKindCase{"LifeExpectancyAge", MakeFederalCouple, {}, rsdtClientLifeExpectAge, 66.5,
                  [](TSampleHousehold& h) { h.Calcs->Client().SetRetireLifeExpectAgeData(66.5); },
                  [](TSampleHousehold& h) { return h.Calcs->Client().RetireLifeExpectAgeData(); }},
        TKindCase{"SpouseLifeExpectancyAge", MakeFederalCouple, {}, rsdtSpouseLifeExpectAge, 67.0,
                  [](TSampleHousehold& h) { h.Calcs->Spouse().SetRetireLifeExpectAgeData(67); },
                  [](TSampleHousehold& h) { return h.Calcs->Spouse().RetireLifeExpectAgeData(); }},
        TKindCase{"TaxFactorRate", MakeFederalCouple, {}, radtTaxFactorRate, int(rtfr150),
                  [](TSampleHousehold& h) { Dollar(h).SetTaxFactorRate(rtfr150); },
                  [](TSampleHousehold& h) { return double(Dollar(h).TaxFactorRate()); }},
        TKindCase{"FederalDeduction", MakeFederalCouple, {}, radtFedTaxDeduduct, 24000.0,
                  [](TSampleHousehold& h) { Dollar(h).SetFedDeduct(Currency(24000)); },
                  [](TSampleHousehold& h) { return Dollar(h).FedDeduct().ToDouble(); }},
        TKindCase{"ManualSocialSecurity", MakeFederalCouple, {}, rsdtClientSSValue, 2500.0,
                  [](TSampleHousehold& h) { h.ClientSS->SetManualValue(Currency(2500)); },
                  [](TSampleHousehold& h) { return h.ClientSS->ManualValue().ToDouble(); }},
        TKindCase{"TSPPayoutRate", MakeFederalCouple, {}, rsdtClientDCPreTaxRetireROR, 4.0,
                  [](TSampleHousehold& h) { h.TSP->SetPayoutROR(4); },
                  [](TSampleHousehold& h) { return h.TSP->PayoutROR(); }},
        TKindCase{"TSPPayoutMethod", MakeFederalCouple, {}, rsdtClientDCPreTaxPayoutMethod, int(rpmInterest),
                  [](TSampleHousehold& h) {
                      h.TSP->SetPayoutROR(0);
                      h.TSP->SetPayoutMethod(rpmInterest);
                  },
                  [](TSampleHousehold& h) { return double(h.TSP->PayoutMethod()); }},
        TKindCase{"SocialSecurityStartAge", MakeFederalCouple, CalculatedSocialSecurity, rsdtClientSSStartAge, 67.0,
                  [](TSampleHousehold& h) {
                      h.ClientSS->SetStartMethod(sssmManualAge);
                      h.ClientSS->SetManualStartAge(67);
                  },
                  [](TSampleHousehold& h) { return double(h.ClientSS->StartMethod()) * 100 + h.ClientSS->ManualStartAge(); }},
        TKindCase{"IncomePercentBothRetired", MakePrivateCouple, PercentNeed, rsdtIncomePercentBoth, 80.0,
                  [](TSampleHousehold& h) { h.Calcs->RetireValues().IncomeModels().PercentModel().SetBothRetired(80); },
                  [](TSampleHousehold& h) { return h.Calcs->RetireValues().IncomeModels().PercentModel().BothRetired(); }},
        TKindCase{"FlatTax", MakePrivateCouple, {}, radtFlatTax, 25.0,
                  [](TSampleHousehold& h) { h.Calcs->RetireValues().IncomeModels().SetFlatTaxRate(25); },
                  [](TSampleHousehold& h) { return h.Calcs->RetireValues().IncomeModels().FlatTaxRate(); }},
        TKindCase{"DefaultPayoutRate", MakePrivateCouple, DefaultPayouts, rsdtDefaultCashActDistROR, 5.0,
                  [](TSampleHousehold& h) {
                      h.Calcs->Settings().DefaultPayoutROR = 5;
                      h.Calcs->DataChanged();
                  },
                  [](TSampleHousehold& h) { return h.Calcs->Settings().DefaultPayoutROR; }}),
    [](const testing::TestParamInfo<TKindCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(ScenarioValueKindsTest, AnAgeTypedUnderTheTablesBecomesAnEnteredAgeUntilTheCurrentScenarioReturns)
{
    auto h = MakeFederalCouple();
    TRetirePerson& client = h->Calcs->Client();
    client.SetRetireLifeExpectMethod(lemIRSTables);
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const TKindFigures before = KindFigures(*h->Calcs);
    const double tables = client.RetireLifeExpectAgeData();

    TScenarioDataItems longer(QStringLiteral("Longer"), &current);
    longer.Add(rsdtClientLifeExpectAge, tables + 3);
    applier.Apply(longer);
    EXPECT_EQ(client.RetireLifeExpectMethod(), lemAge);
    EXPECT_NEAR(client.RetireLifeExpectAgeData(), tables + 3, 0.005);
    EXPECT_NE(KindFigures(*h->Calcs), before);

    applier.Apply(current);
    EXPECT_EQ(client.RetireLifeExpectMethod(), lemIRSTables);
    EXPECT_NEAR(client.RetireLifeExpectAgeData(), tables, 0.005);
    EXPECT_EQ(KindFigures(*h->Calcs), before);
}

TEST(ScenarioValueKindsTest, ADefinedContributionPlansValuesGoToItsAccountAndComeBack)
{
    auto h = MakePrivateCouple();
    ClientIn401kPlan(*h);
    TDCAccount& dc = *h->Calcs->Client().DCAct();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    TScenarioDataItems s(QStringLiteral("Plan"), &current);
    s.Add(rsdtClientDCPreTaxContribMethod, int(radmPercentOfPay));
    s.Add(rsdtClientDCPreTaxContribPercent, 6.0);
    s.Add(rsdtClientDCPreTaxAccumROR, 5.0);
    s.Add(rsdtClientDCPreTaxPayoutMethod, int(rpmInterest));
    s.Add(rsdtClientDCPreTaxRetireROR, 4.0);
    applier.Apply(s);
    EXPECT_EQ(dc.ContribMethod(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(dc.ElectivePercent(), 6.0);
    EXPECT_DOUBLE_EQ(dc.AccumROR(), 5.0);
    EXPECT_EQ(dc.Payout().PayoutMethod(), rpmInterest);
    EXPECT_DOUBLE_EQ(dc.Payout().PayoutROR(), 4.0);

    applier.Apply(current);
    EXPECT_EQ(dc.ContribMethod(), radmDollar);
    EXPECT_DOUBLE_EQ(dc.ElectivePercent(), 0.0);
    EXPECT_DOUBLE_EQ(dc.AccumROR(), 0.0);
    EXPECT_EQ(dc.Payout().PayoutMethod(), rpmAsNeeded);
    EXPECT_DOUBLE_EQ(dc.Payout().PayoutROR(), 0.0);
}

// The client's 401(k) plan account and the 401(k) of the same plan he already
// had tie on every key of the withdrawal order; the projection must not
// depend on which of them the heap placed first.
TEST(ScenarioValueKindsTest, TheDefinedContributionScenarioGivesTheSameFiguresWhateverRanBefore)
{
    auto run = [] {
        auto h = MakePrivateCouple();
        ClientIn401kPlan(*h);
        TGapScenarioApplier applier(*h->Calcs);
        TScenarioDataItems current(QStringLiteral("Current Scenario"));
        applier.ReadCurrent(current);
        TScenarioDataItems s(QStringLiteral("Plan"), &current);
        s.Add(rsdtClientDCPreTaxContribMethod, int(radmPercentOfPay));
        s.Add(rsdtClientDCPreTaxContribPercent, 6.0);
        s.Add(rsdtClientDCPreTaxAccumROR, 5.0);
        s.Add(rsdtClientDCPreTaxPayoutMethod, int(rpmInterest));
        s.Add(rsdtClientDCPreTaxRetireROR, 4.0);
        applier.Apply(s);
        return KindFigures(*h->Calcs);
    };
    const TKindFigures first = run();
    EXPECT_NE(first.Income[2], first.Income[1]) << "the savings run out in 2029: the order of the draws shows";
    // Other analyses in between, some kept alive, so that the accounts of the
    // next run are made in other places.
    std::vector<std::unique_ptr<TSampleHousehold>> kept;
    const THouseholdMaker makers[] = {MakeFederalCouple, MakeSingleTeacher, MakePrivateCouple, MakeFederalCouple};
    for (std::size_t i = 0; i < std::size(makers); ++i) {
        auto other = makers[i]();
        other->Calcs->Calculate();
        if (i % 2 == 0)
            kept.push_back(std::move(other));
        EXPECT_EQ(run(), first) << "after " << i + 1 << " other analyses";
    }
    // Last made, first gone: each household's fixed clock gives back the one before it.
    while (!kept.empty())
        kept.pop_back();
}

TEST(ScenarioValueKindsTest, PlanAccountItemsApplyOnlyWhereThePersonHasThatAccount)
{
    auto federal = MakeFederalCouple();
    auto teacher = MakeSingleTeacher();
    TScenarioDataItems s;
    const struct
    {
        TScenarioDataItem* Item;
        bool Federal, Teacher;
    } cases[] = {
        {s.Add(rsdtClientDCPreTaxContribPercent, 5.0), true, false},
        {s.Add(rsdtClientDCPreTaxPayoutTSPAnnuity, 2), true, false},
        // No Roth TSP account in use, and the spouse has no plan.
        {s.Add(rsdtClientDCRothContribPercent, 5.0), false, false},
        {s.Add(rsdtSpouseDCPreTaxRetireROR, 4.0), false, false},
        {s.Add(rsdtClientDBOption, 1), true, true},
        {s.Add(rsdtSpouseDBOption, 1), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ScenarioDataTypeName(c.Item->DataType()).toStdString());
        EXPECT_EQ(TGapScenarioApplier(*federal->Calcs).Applies(*c.Item), c.Federal);
        EXPECT_EQ(TGapScenarioApplier(*teacher->Calcs).Applies(*c.Item), c.Teacher);
    }
}

TEST(ScenarioValueKindsTest, TheTSPAccountAnswersForTheFederalClientsPlanValues)
{
    auto h = MakeFederalCouple();
    const TScenarioPlanAct tsp(*h->Calcs, csClient, sratPreTax);
    ASSERT_TRUE(tsp.Valid());
    EXPECT_TRUE(tsp.Federal());
    EXPECT_EQ(&tsp.Payout(), static_cast<TCashValueAccount*>(h->TSP));
    EXPECT_FALSE(TScenarioPlanAct(*h->Calcs, csClient, sratRoth).Valid());
    EXPECT_FALSE(TScenarioPlanAct(*h->Calcs, csSpouse, sratPreTax).Valid());
    // The stored ordinals of the four accounts.
    EXPECT_EQ(TScenarioPlanActTypes::Of(csClient, sratRoth).ContribDollar, rsdtClientDCRothContribDollar);
    EXPECT_EQ(TScenarioPlanActTypes::Of(csSpouse, sratPreTax).ReduceValue, rsdtSpouseDCPreTaxAnnuityReduceValue);
    EXPECT_EQ(TScenarioPlanActTypes::Of(csSpouse, sratRoth).ContribMethod, rsdtSpouseDCRothContribMethod);
}

} // namespace

namespace {

// The teacher's plan with three prompts marked for the scenario window: a
// number, a contribution and a notation (which holds nothing to change).
class ScenarioPlanPromptsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Teacher = MakeSingleTeacher();
        DB = Teacher->Calcs->Client().DBAct();
        ASSERT_NE(DB, nullptr);
        const auto def = [this](const char* aName, TCustomEditorType aType) -> TCustomPromptDef& {
            TCustomPromptDef& d = Defs.Add();
            d.Name = QLatin1String(aName);
            d.PromptType = aType;
            d.ShowInScenarioEditor = true;
            return d;
        };
        DB->Custom().Prompts.Add(&def("Bonus", cetFloat)).SetValue(2.0);
        TCustomPromptData& extra = DB->Custom().Prompts.Add(&def("Extra", cetContrib));
        extra.SetContribMethod(ccmPercent);
        extra.SetContribPercent(3);
        DB->Custom().Prompts.Add(&def("Note", cetNotation));
    }
    TCustomPromptData& Prompt(const char* aName) { return *DB->Custom().Prompts.GetByName(QLatin1String(aName)); }

    std::unique_ptr<TSampleHousehold> Teacher;
    TDBAccount* DB = nullptr;
    TCustomPromptDefs Defs{nullptr};
};

TEST_F(ScenarioPlanPromptsTest, PromptValuesSwitchWithTheScenarioAndComeBack)
{
    TGapScenarioApplier applier(*Teacher->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    const int plan = Teacher->Calcs->Client().PlanID();
    ASSERT_NE(current.ByType(rsdtClientDBCustomField, plan, QStringLiteral("Bonus"), false), nullptr);
    ASSERT_NE(current.ByType(rsdtClientDBCustomField, plan, QStringLiteral("Extra"), false), nullptr);
    EXPECT_EQ(current.ByType(rsdtClientDBCustomField, plan, QStringLiteral("Note"), false), nullptr);

    TScenarioDataItems s(QStringLiteral("Prompts"), &current);
    s.Add(rsdtClientDBCustomField, plan, QStringLiteral("Bonus"), 5.5);
    s.Add(rsdtClientDBCustomField, plan, QStringLiteral("Extra"), ccmDollar, 3, Currency(250));
    applier.Apply(s);
    EXPECT_DOUBLE_EQ(Prompt("Bonus").Value().toDouble(), 5.5);
    EXPECT_EQ(Prompt("Extra").ContribMethod(), ccmDollar);
    EXPECT_EQ(Prompt("Extra").ContribDollar(), Currency(250));

    applier.Apply(current);
    EXPECT_DOUBLE_EQ(Prompt("Bonus").Value().toDouble(), 2.0);
    EXPECT_EQ(Prompt("Extra").ContribMethod(), ccmPercent);
    EXPECT_DOUBLE_EQ(Prompt("Extra").ContribPercent(), 3.0);

    // Items of another plan or a prompt the plan no longer has do not apply.
    TScenarioDataItems stale;
    EXPECT_TRUE(applier.Applies(*stale.Add(rsdtClientDBCustomField, plan, QStringLiteral("bonus"), 1.0)));
    EXPECT_FALSE(applier.Applies(*stale.Add(rsdtClientDBCustomField, plan + 1, QStringLiteral("Bonus"), 1.0)));
    EXPECT_FALSE(applier.Applies(*stale.Add(rsdtClientDBCustomField, plan, QStringLiteral("Gone"), 1.0)));
    EXPECT_FALSE(applier.Applies(*stale.Add(rsdtClientDBCustomField, plan, QStringLiteral("Note"), 1.0)));
}

} // namespace
