#include "gap/scenarios/GapScenarioApply.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/SocialSecurityAct.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "gap/scenarios/ScenarioPlanActs.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SSScenarios.h"

#include <algorithm>
#include <cmath>

namespace {

TRetireScenarioDataTypes HandledScenarioTypes()
{
    TRetireScenarioDataTypes s = {
        rsdtInflationBeforeReitre, rsdtInflationRetire, rsdtAdjIncome, rsdtRORSideFundPreRetire,
        rsdtRORSideFundRetire, rsdtIncomePercentFirst, rsdtIncomePercentBoth, rsdtIncomePercentSurvivor,
        radtFlatTax, radtTaxFactorYear, radtTaxFactorRate, radtFedTaxDeduduct, radtStateTaxDeduct,
        radtTaxDistThreshold, rsdtDefaultCashActDistMethod, rsdtDefaultCashActDistROR,
        rsdtDefaultCashActDistPayoutPercent, radtDefaultCashActAnnuityReduceMethod,
        radtDefaultCashActAnnuityReduceValue, rsdtClientRetireAge, rsdtClientRetireMonth, rsdtSpouseRetireAge,
        rsdtSpouseRetireMonth, rsdtClientAdjLifeExpect, rsdtSpouseAdjLifeExpect, rsdtClientLifeExpectPercentile,
        rsdtSpouseLifeExpectPercentile, rsdtClientLifeExpectAge, rsdtSpouseLifeExpectAge, rsdtClientSSStartAge,
        rsdtSpouseSSStartAge, rsdtClientSSScenario, rsdtClientSSValue, rsdtSpouseSSValue, rsdtClientDBOption, rsdtSpouseDBOption,
        rsdtSavingsContribDollar, rsdtSavingsContribPercent, rsdtSavingsAccumROR, rsdtSavingsActive,
        rsdtSavingsPayoutMethod, rsdtSavingsDistROR, rsdtSavingsDistPercent, rsdtSavingsDistDollar,
        rsdtSavingsPayoutAnnuityReduceMethod, rsdtSavingsPayoutAnnuityReduceValue, rsdtSavingsContribMethod,
        radtSpecialExpenseActive,
        rsdtClientDBCustomField, rsdtSpouseDBCustomField};
    for (TClientSpouse cs : {csClient, csSpouse})
        for (TSceanrioRetireActType act : {sratPreTax, sratRoth})
            s = s + TScenarioPlanActTypes::Of(cs, act).All();
    return s;
}

TRetireNeedBase* ActiveNeed(const TRetireCalcs& aCalcs)
{
    return aCalcs.RetireValues().IncomeModels().ActiveModel();
}

QVariant Value(const TScenarioDataItems& aData, TRetireScenarioDataType aType)
{
    const TScenarioDataItem* item = aData.ByType(aType, true);
    return item ? item->Value : QVariant();
}

QVariant ActValue(const TScenarioDataItems& aData, TRetireScenarioDataType aType, int aActID)
{
    const TScenarioDataItem* item = aData.ByType(aType, aActID, true);
    return item ? item->Value : QVariant();
}

// A value stored before a change of units or a hand-edited text can hold a
// non-number; only numbers reach the engine.
bool Number(const QVariant& aValue, double& aOut)
{
    if (aValue.isNull())
        return false;
    bool ok = false;
    aOut = aValue.toDouble(&ok);
    return ok && std::isfinite(aOut);
}

// A plan prompt the scenario window offers: marked for it and holding a value.
bool IsScenarioPrompt(const TCustomPromptData& aPrompt)
{
    return aPrompt.PromptDef && aPrompt.PromptDef->ShowInScenarioEditor && aPrompt.PromptDef->HasData() &&
           !aPrompt.PromptDef->IsNotation();
}

} // namespace

double SavingsPayoutRateMax(int aPayoutMethod)
{
    return aPayoutMethod == rpmAnnuitize ? 50 : 12;
}

TGapScenarioApplier::TGapScenarioApplier(TRetireCalcs& aCalcs) : FCalcs(aCalcs) {}

TGapScenarioApplier::~TGapScenarioApplier() = default;

TRetireScenarioDataTypes TGapScenarioApplier::HandledTypes()
{
    static const TRetireScenarioDataTypes handled = HandledScenarioTypes();
    return handled;
}

void TGapScenarioApplier::ReadCurrent(TScenarioDataItems& aData, bool aAsCurrent)
{
    aData.Clear();
    const TRetireCalcSettings& settings = FCalcs.Settings();
    TRetireIncomeModels& models = FCalcs.RetireValues().IncomeModels();
    if (settings.TaxMethod() == rtmFlatTax)
        aData.Add(radtFlatTax, models.FlatTaxRate());
    if (settings.TaxMethod() == rtmTaxWise) {
        const TRetireIncomeDollarModel& dollar = models.DollarModel();
        aData.Add(radtTaxFactorYear, dollar.TaxFactorYear());
        aData.Add(radtTaxFactorRate, static_cast<int>(dollar.TaxFactorRate()));
        aData.Add(radtFedTaxDeduduct, dollar.FedDeduct().ToDouble());
        if (dollar.StateTaxMethod() != stmNone)
            aData.Add(radtStateTaxDeduct, dollar.StateDeduct().ToDouble());
        const TTaxWisePriorityConfig& taxWise = FCalcs.RetireValues().DistMgr().TaxWise();
        if (taxWise.DistMethod() == twdcActType)
            aData.Add(radtTaxDistThreshold, taxWise.ActType().BracketThreshold());
    }
    aData.Add(rsdtInflationBeforeReitre, FCalcs.PreRetireInflation());
    aData.Add(rsdtInflationRetire, FCalcs.RetireInflation());
    if (TRetireNeedBase* need = ActiveNeed(FCalcs))
        aData.Add(rsdtAdjIncome, need->PercentOffset());
    aData.Add(rsdtRORSideFundPreRetire, FCalcs.RetireValues().PreRetireROR());
    aData.Add(rsdtRORSideFundRetire, FCalcs.RetireValues().RetireROR());
    const TGapScenarioConfig config(FCalcs);
    if (config.ShowIncomePercentMethod()) {
        const TRetireIncomePercentModel& percent = models.PercentModel();
        aData.Add(rsdtIncomePercentFirst, percent.FirstRetired());
        if (FCalcs.HasSpouse()) {
            aData.Add(rsdtIncomePercentBoth, percent.BothRetired());
            aData.Add(rsdtIncomePercentSurvivor, percent.Survivor());
        }
    }
    if (settings.UseDefaultPayoutMethod) {
        const bool annuitize = settings.DefaultPayoutMethod == rpmAnnuitize;
        aData.Add(rsdtDefaultCashActDistMethod, static_cast<int>(settings.DefaultPayoutMethod));
        aData.Add(rsdtDefaultCashActDistROR, annuitize ? settings.DefaultAnnuityRate : settings.DefaultPayoutROR);
        aData.Add(rsdtDefaultCashActDistPayoutPercent, settings.DefaultPayoutPercent);
        aData.Add(radtDefaultCashActAnnuityReduceMethod, static_cast<int>(settings.DefaultAnnuityReduceMethod));
        aData.Add(radtDefaultCashActAnnuityReduceValue, settings.DefaultAnnuityReduceValue);
    }
    // The claiming scenario is chosen only while the client's start comes from one.
    const TSocialSecurityAct& clientSS = FCalcs.Client().SocialSecurity();
    if (clientSS.StartMethod() == sssmScenario) {
        const TSSScenario* own = clientSS.Scenario();
        aData.Add(rsdtClientSSScenario, own ? own->ID : -1);
        if (aAsCurrent && own) {
            FOwnSSData = std::make_unique<TSocialSecurityData>();
            FOwnSSData->Assign(own->Data());
            FOwnSSScenario = std::make_unique<TSSScenario>(FOwnSSData.get(), own->OrigClientDate1, own->OrigSpouseDate1);
            FOwnSSScenario->Assign(*own);
        }
    } else if (aAsCurrent) {
        FOwnSSScenario.reset();
        FOwnSSData.reset();
    }
    for (int cs = 0; cs <= FCalcs.HighCS(); ++cs) {
        ReadPerson(aData, cs);
        if (aAsCurrent) {
            const TRetirePerson& p = FCalcs.Persons(cs);
            FMethods[cs] = {true, static_cast<int>(p.RetireLifeExpectMethod()), p.RetireLifeExpectAgeData(),
                            p.SocialSecurity().ManualStartAge()};
        }
    }
    const TSavingsActs& acts = FCalcs.SavingsActs();
    for (int i = 0; i < acts.Count(); ++i) {
        const TSavingsAct* act = acts.Items(i);
        aData.Add(rsdtSavingsContribDollar, act->ActID(), act->DepDollar().ToDouble());
        aData.Add(rsdtSavingsContribPercent, act->ActID(), act->DepPercent());
        aData.Add(rsdtSavingsAccumROR, act->ActID(), act->PreRetireInt());
        aData.Add(rsdtSavingsActive, act->ActID(), act->Active());
        aData.Add(rsdtSavingsPayoutMethod, act->ActID(), int(act->PayoutMethod()));
        aData.Add(rsdtSavingsDistROR, act->ActID(), act->PayoutROR());
        aData.Add(rsdtSavingsDistPercent, act->ActID(), act->PayoutPercent());
        aData.Add(rsdtSavingsDistDollar, act->ActID(), act->PayoutDollar().ToDouble());
        aData.Add(rsdtSavingsPayoutAnnuityReduceMethod, act->ActID(), static_cast<int>(act->AnnuityReduceMethod()));
        aData.Add(rsdtSavingsPayoutAnnuityReduceValue, act->ActID(), act->AnnuityReduceValue());
        aData.Add(rsdtSavingsContribMethod, act->ActID(), static_cast<int>(act->DepType()));
    }
    if (TRetireNeedBase* need = ActiveNeed(FCalcs)) {
        const TRetireCustomExpenses& expenses = need->CustomExpenses();
        for (int i = 0; i < expenses.Count(); ++i)
            aData.Add(radtSpecialExpenseActive, expenses[i].ID(), expenses[i].Active());
    }
}

void TGapScenarioApplier::Apply(const TScenarioDataItems& aScenario) const
{
    double v = 0;
    ApplyTaxes(aScenario);
    if (Number(Value(aScenario, rsdtInflationBeforeReitre), v))
        FCalcs.SetPreRetireInflation(v);
    if (Number(Value(aScenario, rsdtInflationRetire), v))
        FCalcs.SetRetireInflation(v);
    if (TRetireNeedBase* need = ActiveNeed(FCalcs); need && Number(Value(aScenario, rsdtAdjIncome), v))
        need->SetPercentOffset(v);
    if (TGapScenarioConfig(FCalcs).ShowIncomePercentMethod()) {
        TRetireIncomePercentModel& percent = FCalcs.RetireValues().IncomeModels().PercentModel();
        if (Number(Value(aScenario, rsdtIncomePercentFirst), v) && v > 0)
            percent.SetFirstRetired(v);
        if (FCalcs.HasSpouse()) {
            if (Number(Value(aScenario, rsdtIncomePercentBoth), v) && v > 0)
                percent.SetBothRetired(v);
            if (Number(Value(aScenario, rsdtIncomePercentSurvivor), v) && v > 0)
                percent.SetSurvivor(v);
        }
    }
    if (Number(Value(aScenario, rsdtRORSideFundPreRetire), v))
        FCalcs.RetireValues().SetPreRetireROR(v);
    if (Number(Value(aScenario, rsdtRORSideFundRetire), v))
        FCalcs.RetireValues().SetRetireROR(v);
    ApplyCashDefaults(aScenario);
    ApplySSScenario(aScenario);
    for (int cs = 0; cs <= FCalcs.HighCS(); ++cs) {
        ApplyPerson(aScenario, cs);
        ApplyPlanActs(aScenario, cs);
    }
    TSavingsActs& acts = FCalcs.SavingsActs();
    for (int i = 0; i < acts.Count(); ++i) {
        TSavingsAct* act = acts.Items(i);
        if (Number(ActValue(aScenario, rsdtSavingsContribMethod, act->ActID()), v) && v >= int(radmPercentOfPay) &&
            v <= int(radmMaximum))
            act->SetDepType(static_cast<TRetireActDepMethod>(static_cast<int>(v)));
        if (Number(ActValue(aScenario, rsdtSavingsContribDollar, act->ActID()), v) && v >= 0)
            act->SetDepDollar(Currency(v));
        if (Number(ActValue(aScenario, rsdtSavingsContribPercent, act->ActID()), v) && v >= 0)
            act->SetDepPercent(v);
        if (Number(ActValue(aScenario, rsdtSavingsAccumROR, act->ActID()), v))
            act->SetPreRetireInt(v);
        if (const QVariant active = ActValue(aScenario, rsdtSavingsActive, act->ActID()); active.typeId() == QMetaType::Bool)
            act->SetActActive(active.toBool());
        if (Number(ActValue(aScenario, rsdtSavingsPayoutMethod, act->ActID()), v) && v >= 0 && v <= int(rpmMarketResponsive))
            act->SetPayoutMethod(static_cast<TRetirePayoutMethod>(static_cast<int>(v)));
        if (Number(ActValue(aScenario, rsdtSavingsDistROR, act->ActID()), v) && v >= 0)
            act->SetPayoutROR(std::min(v, SavingsPayoutRateMax(act->PayoutMethod())));
        if (Number(ActValue(aScenario, rsdtSavingsDistPercent, act->ActID()), v) && v >= 0 && v <= 100)
            act->SetPayoutPercent(v);
        if (Number(ActValue(aScenario, rsdtSavingsDistDollar, act->ActID()), v) && v >= 0)
            act->SetPayoutDollar(Currency(v));
        if (Number(ActValue(aScenario, rsdtSavingsPayoutAnnuityReduceMethod, act->ActID()), v) && v >= int(asrmNone) &&
            v <= int(asrmOwnerDemise))
            act->SetAnnuityReduceMethod(static_cast<TAnnuitySurvivorReduceMethod>(static_cast<int>(v)));
        if (Number(ActValue(aScenario, rsdtSavingsPayoutAnnuityReduceValue, act->ActID()), v) && v >= 0 && v <= 100)
            act->SetAnnuityReduceValue(v);
    }
    if (TRetireNeedBase* need = ActiveNeed(FCalcs)) {
        TRetireCustomExpenses& expenses = need->CustomExpenses();
        for (int i = 0; i < expenses.Count(); ++i) {
            const QVariant active = ActValue(aScenario, radtSpecialExpenseActive, expenses[i].ID());
            if (active.typeId() == QMetaType::Bool)
                expenses[i].SetActive(active.toBool());
        }
    }
    FCalcs.DataChanged();
}

bool TGapScenarioApplier::Applies(const TScenarioDataItem& aItem) const
{
    if (aItem.ClientSpouse() == csSpouse && !FCalcs.HasSpouse())
        return false;
    switch (aItem.DataType()) {
    case rsdtSavingsContribDollar:
    case rsdtSavingsContribPercent:
    case rsdtSavingsAccumROR:
    case rsdtSavingsDistROR:
    case rsdtSavingsDistPercent:
    case rsdtSavingsActive:
    case rsdtSavingsPayoutMethod:
    case rsdtSavingsDistDollar:
    case rsdtSavingsPayoutAnnuityReduceMethod:
    case rsdtSavingsPayoutAnnuityReduceValue:
    case rsdtSavingsContribMethod:
        return aItem.ItemType() == sitAccount && FCalcs.SavingsActs().IndexOfID(aItem.ActID) >= 0;
    case rsdtClientDBOption:
    case rsdtSpouseDBOption: {
        const int cs = aItem.ClientSpouse() == csSpouse ? 1 : 0;
        return cs <= FCalcs.HighCS() && FCalcs.Persons(cs).PensionActType() == pptDB && FCalcs.Persons(cs).DBAct();
    }
    case rsdtClientDBCustomField:
    case rsdtSpouseDBCustomField: {
        const int cs = aItem.ClientSpouse() == csSpouse ? 1 : 0;
        if (cs > FCalcs.HighCS() || aItem.ItemType() != sitCustomPrompt)
            return false;
        const TRetirePerson& p = FCalcs.Persons(cs);
        TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr;
        const TCustomPromptData* d = db ? db->Custom().Prompts.GetByName(aItem.PromptName) : nullptr;
        return d && p.PlanID() == aItem.PlanID && IsScenarioPrompt(*d);
    }
    case radtSpecialExpenseActive: {
        const TRetireNeedBase* need = ActiveNeed(FCalcs);
        return aItem.ItemType() == sitAccount && need && need->CustomExpenses().IDExists(aItem.ActID);
    }
    default:
        break;
    }
    for (TClientSpouse cs : {csClient, csSpouse})
        for (TSceanrioRetireActType act : {sratPreTax, sratRoth})
            if (TScenarioPlanActTypes::Of(cs, act).All().Contains(aItem.DataType()))
                return TScenarioPlanAct(FCalcs, cs, act).Valid();
    return true;
}

TScenarioApplyGuard::~TScenarioApplyGuard()
{
    try {
        FApplier.Apply(FInForce);
    } catch (const std::exception& e) {
        // A destructor must not throw; the failure is traced without values.
        Trace::TraceMsg(QStringLiteral("Restoring the scenario in force failed: %1").arg(ExceptionMessage(e)));
    }
}

// ---------------------------------------------------------------------------
// Persons, plan accounts, taxes and the cash-balance defaults

namespace {

TRetireScenarioDataType PersonType(int aCS, TRetireScenarioDataType aClient, TRetireScenarioDataType aSpouse)
{
    return aCS == 0 ? aClient : aSpouse;
}

// The Social Security start as one stored value: the method, or the age when entered.
double SSStartCode(const TSocialSecurityAct& aSS)
{
    switch (aSS.StartMethod()) {
    case sssmNone:
        return 0;
    case sssmRetireAge:
        return 1;
    case sssmNoPenalty:
        return 2;
    case sssmManualAge:
        return aSS.ManualStartAge();
    case sssmScenario:
        return aSS.Scenario() && aSS.Scenario()->ID >= 0 ? aSS.Scenario()->ID : 0;
    }
    return 0;
}

} // namespace

void TGapScenarioApplier::ReadPerson(TScenarioDataItems& aData, int aCS) const
{
    const TRetirePerson& p = FCalcs.Persons(aCS);
    aData.Add(PersonType(aCS, rsdtClientRetireAge, rsdtSpouseRetireAge), p.RetireAgeInt());
    aData.Add(PersonType(aCS, rsdtClientRetireMonth, rsdtSpouseRetireMonth), p.RetireMonth());
    switch (p.RetireLifeExpectMethod()) {
    case lemIRSTablesPlusYears:
        aData.Add(PersonType(aCS, rsdtClientAdjLifeExpect, rsdtSpouseAdjLifeExpect), p.RetireLifeExpectAddYears());
        break;
    case lemPercentile:
        aData.Add(PersonType(aCS, rsdtClientLifeExpectPercentile, rsdtSpouseLifeExpectPercentile),
                  p.RetireLifeExpectProb());
        break;
    default:
        aData.Add(PersonType(aCS, rsdtClientLifeExpectAge, rsdtSpouseLifeExpectAge), p.RetireLifeExpectAgeData());
        break;
    }
    const TSocialSecurityAct& ss = p.SocialSecurity();
    if (TGapScenarioConfig(FCalcs).ShowSSStartMethod(static_cast<TClientSpouse>(aCS)))
        aData.Add(PersonType(aCS, rsdtClientSSStartAge, rsdtSpouseSSStartAge), SSStartCode(ss));
    if (ss.GetUsesManualBenefit())
        aData.Add(PersonType(aCS, rsdtClientSSValue, rsdtSpouseSSValue), ss.ManualValue().ToDouble());
    if (p.PensionActType() == pptDB && p.DBAct())
        aData.Add(PersonType(aCS, rsdtClientDBOption, rsdtSpouseDBOption), p.DBAct()->ActiveOptionID());
    if (TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr) {
        const TRetireScenarioDataType type = PersonType(aCS, rsdtClientDBCustomField, rsdtSpouseDBCustomField);
        const TCustomPromptDatas& prompts = db->Custom().Prompts;
        for (int i = 0; i < prompts.Count(); ++i) {
            const TCustomPromptData& d = prompts.Items(i);
            if (!IsScenarioPrompt(d))
                continue;
            if (d.IsContrib())
                aData.Add(type, p.PlanID(), d.Name, d.ContribMethod(), d.ContribPercent(), d.ContribDollar());
            else
                aData.Add(type, p.PlanID(), d.Name, d.Value());
        }
    }
    for (TSceanrioRetireActType kind : {sratPreTax, sratRoth}) {
        const TScenarioPlanAct act(FCalcs, static_cast<TClientSpouse>(aCS), kind);
        if (!act.Valid())
            continue;
        const TScenarioPlanActTypes& t = act.Types();
        const TCashValueAccount& payout = act.Payout();
        aData.Add(t.ContribMethod, static_cast<int>(act.ContribMethod()));
        aData.Add(t.ContribDollar, act.ContribDollar().ToDouble());
        aData.Add(t.ContribPercent, act.ContribPercent());
        aData.Add(t.AccumROR, act.AccumROR());
        aData.Add(t.PayoutMethod, static_cast<int>(payout.PayoutMethod()));
        aData.Add(t.PayoutROR, payout.PayoutROR());
        aData.Add(t.PayoutPercent, payout.PayoutPercent());
        aData.Add(t.PayoutDollar, payout.PayoutDollar().ToDouble());
        aData.Add(t.ReduceMethod, static_cast<int>(payout.AnnuityReduceMethod()));
        aData.Add(t.ReduceValue, payout.AnnuityReduceValue());
        if (act.Federal())
            aData.Add(t.TSPAnnuity, act.TSPAnnuity());
    }
}

void TGapScenarioApplier::ApplyTaxes(const TScenarioDataItems& aScenario) const
{
    double v = 0;
    TRetireIncomeModels& models = FCalcs.RetireValues().IncomeModels();
    switch (FCalcs.Settings().TaxMethod()) {
    case rtmFlatTax:
        // The model refuses 100 % and more: nothing would be left after tax.
        if (Number(Value(aScenario, radtFlatTax), v) && v >= 0 && v < 100)
            models.SetFlatTaxRate(v);
        break;
    case rtmTaxWise: {
        TRetireIncomeDollarModel& dollar = models.DollarModel();
        if (Number(Value(aScenario, radtTaxFactorRate), v) && v >= 0 && v <= int(rtfr300))
            dollar.SetTaxFactorRate(static_cast<TRetireTaxFactorRate>(static_cast<int>(v)));
        if (Number(Value(aScenario, radtTaxFactorYear), v) && v >= 1 && v <= 25)
            dollar.SetTaxFactorYear(static_cast<int>(v));
        if (Number(Value(aScenario, radtFedTaxDeduduct), v) && v >= 0)
            dollar.SetFedDeduct(Currency(v));
        if (dollar.StateTaxMethod() != stmNone && Number(Value(aScenario, radtStateTaxDeduct), v) && v >= 0)
            dollar.SetStateDeduct(Currency(v));
        TTaxWisePriorityConfig& taxWise = FCalcs.RetireValues().DistMgr().TaxWise();
        if (taxWise.DistMethod() == twdcActType && Number(Value(aScenario, radtTaxDistThreshold), v) && v >= 0)
            taxWise.ActType().SetBracketThreshold(v);
        break;
    }
    default:
        break;
    }
}

void TGapScenarioApplier::ApplyCashDefaults(const TScenarioDataItems& aScenario) const
{
    TRetireCalcSettings& s = FCalcs.Settings();
    if (!s.UseDefaultPayoutMethod)
        return;
    double v = 0;
    if (Number(Value(aScenario, rsdtDefaultCashActDistMethod), v) && v >= 0 && v <= int(rpmMarketResponsive) &&
        static_cast<int>(v) != int(rpmTSPAnnuity))
        s.DefaultPayoutMethod = static_cast<TRetirePayoutMethod>(static_cast<int>(v));
    if (!s.UseDefaultPayoutROR())
        return;
    if (s.DefaultPayoutMethod != rpmAnnuitize) {
        if (Number(Value(aScenario, rsdtDefaultCashActDistROR), v) && v >= 0)
            s.DefaultPayoutROR = std::min(v, SavingsPayoutRateMax(s.DefaultPayoutMethod));
        // The payout percent is applied too: a scenario that holds one must also change the projection.
        if ((s.DefaultPayoutMethod == rpmPercentOfAct || s.DefaultPayoutMethod == rpmMarketResponsive) &&
            Number(Value(aScenario, rsdtDefaultCashActDistPayoutPercent), v) && v >= 0 && v <= 100)
            s.DefaultPayoutPercent = v;
        return;
    }
    if (Number(Value(aScenario, rsdtDefaultCashActDistROR), v) && v >= 0)
        s.DefaultAnnuityRate = std::min(v, SavingsPayoutRateMax(rpmAnnuitize));
    if (!FCalcs.HasSpouse())
        return;
    if (Number(Value(aScenario, radtDefaultCashActAnnuityReduceMethod), v) && v >= int(asrmNone) && v <= int(asrmOwnerDemise))
        s.DefaultAnnuityReduceMethod = static_cast<TAnnuitySurvivorReduceMethod>(static_cast<int>(v));
    if (s.DefaultAnnuityReduceMethod != asrmNone && Number(Value(aScenario, radtDefaultCashActAnnuityReduceValue), v) &&
        v >= 0 && v <= 100)
        s.DefaultAnnuityReduceValue = v;
}

void TGapScenarioApplier::ApplyPerson(const TScenarioDataItems& aScenario, int aCS) const
{
    TRetirePerson& p = FCalcs.Persons(aCS);
    double v = 0;
    if (Number(Value(aScenario, PersonType(aCS, rsdtClientRetireAge, rsdtSpouseRetireAge)), v) && v >= 1 && v <= 120)
        p.SetRetireAgeInt(static_cast<int>(v));
    if (Number(Value(aScenario, PersonType(aCS, rsdtClientRetireMonth, rsdtSpouseRetireMonth)), v) && v >= 1 && v <= 12)
        p.SetRetireMonth(static_cast<int>(v));

    // Life expectancy: the client's own method first, so that a scenario that
    // entered an age is undone by the current scenario.
    const TPersonMethods& own = FMethods[aCS];
    if (own.Known) {
        p.SetRetireLifeExpectMethod(static_cast<TLifeExpectMethod>(own.LifeExpectMethod));
        if (own.LifeExpectMethod == lemAge)
            p.SetRetireLifeExpectAgeData(own.LifeExpectAge);
    }
    switch (p.RetireLifeExpectMethod()) {
    case lemIRSTablesPlusYears:
        if (Number(Value(aScenario, PersonType(aCS, rsdtClientAdjLifeExpect, rsdtSpouseAdjLifeExpect)), v) &&
            v >= -20 && v <= 30)
            p.SetRetireLifeExpectAddYears(v);
        break;
    case lemPercentile:
        if (Number(Value(aScenario, PersonType(aCS, rsdtClientLifeExpectPercentile, rsdtSpouseLifeExpectPercentile)), v) &&
            v > 0 && v < 100)
            p.SetRetireLifeExpectProb(v);
        break;
    default: {
        const TRetireScenarioDataType type = PersonType(aCS, rsdtClientLifeExpectAge, rsdtSpouseLifeExpectAge);
        const TScenarioDataItem* item = aScenario.ByType(type, true);
        if (item && Number(item->Value, v) && v > 0 && v <= 120 && std::fabs(v - p.RetireLifeExpectAgeData()) > 0.01) {
            // An age other than the tables give is an entered age.
            p.SetRetireLifeExpectMethod(lemAge);
            p.SetRetireLifeExpectAgeData(v);
        }
        break;
    }
    }

    TSocialSecurityAct& ss = p.SocialSecurity();
    if (TGapScenarioConfig(FCalcs).ShowSSStartMethod(static_cast<TClientSpouse>(aCS)) &&
        Number(Value(aScenario, PersonType(aCS, rsdtClientSSStartAge, rsdtSpouseSSStartAge)), v)) {
        const double ownAge = own.Known ? own.SSManualStartAge : ss.ManualStartAge();
        if (v == 0 || v == 1 || v == 2) {
            ss.SetStartMethod(static_cast<TSocialSecurityStartMethod>(static_cast<int>(v)));
            ss.SetManualStartAge(ownAge);
        } else if (v >= 62 && v <= 70) {
            ss.SetStartMethod(sssmManualAge);
            ss.SetManualStartAge(v);
        }
    }
    if (ss.GetUsesManualBenefit() && Number(Value(aScenario, PersonType(aCS, rsdtClientSSValue, rsdtSpouseSSValue)), v) &&
        v >= 0)
        ss.SetManualValue(Currency(v));

    if (TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr;
        db && Number(Value(aScenario, PersonType(aCS, rsdtClientDBOption, rsdtSpouseDBOption)), v)) {
        QStringList names;
        QList<int> ids;
        db->GetOptionList(names, ids, false);
        if (ids.contains(static_cast<int>(v)) && db->ActiveOptionID() != static_cast<int>(v))
            db->SetActiveOptionID(static_cast<int>(v));
    }
    if (TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr) {
        const TRetireScenarioDataType type = PersonType(aCS, rsdtClientDBCustomField, rsdtSpouseDBCustomField);
        TCustomPromptDatas& prompts = db->Custom().Prompts;
        bool changed = false;
        for (int i = 0; i < prompts.Count(); ++i) {
            TCustomPromptData& d = prompts.Items(i);
            if (!IsScenarioPrompt(d))
                continue;
            const TScenarioDataItem* item = aScenario.ByType(type, p.PlanID(), d.Name, true);
            if (!item)
                continue;
            if (d.IsContrib()) {
                if (!item->StoreContribInfo)
                    continue;
                if (item->ContribMethod != d.ContribMethod()) {
                    d.SetContribMethod(item->ContribMethod);
                    changed = true;
                }
                if (FloatDiffers(item->ContribPercent, d.ContribPercent())) {
                    d.SetContribPercent(item->ContribPercent);
                    changed = true;
                }
                if (CurrencyDiffers(item->ContribDollar, d.ContribDollar())) {
                    d.SetContribDollar(item->ContribDollar);
                    changed = true;
                }
            } else if (item->Value.isValid() && item->Value != d.Value()) {
                d.SetValue(item->Value);
                changed = true;
            }
        }
        // The plan reads its prompts when it calculates: the account is due again.
        if (changed)
            db->Changed();
    }
}

void TGapScenarioApplier::ApplySSScenario(const TScenarioDataItems& aScenario) const
{
    TSocialSecurityAct& ss = FCalcs.Client().SocialSecurity();
    TSSScenario* own = ss.Scenario();
    double v = 0;
    if (ss.StartMethod() != sssmScenario || !own || !Number(Value(aScenario, rsdtClientSSScenario), v))
        return;
    const int id = static_cast<int>(std::lround(v));
    if (id == own->ID)
        return;
    if (id < 0) {
        own->Clear();
    } else {
        // The client's own scenario first: it is put back as it was read.
        const TSSScenario* source = FOwnSSScenario && FOwnSSScenario->ID == id ? FOwnSSScenario.get() : nullptr;
        if (!source && FSSScenarios)
            source = FSSScenarios->ByID(id);
        // A claiming scenario deleted since leaves the account's as it is.
        if (!source)
            return;
        own->Assign(*source);
    }
    own->Invalidate();
    ss.Changed();
    // The spouse's benefit is read from the client's scenario.
    if (FCalcs.HasSpouse())
        FCalcs.Spouse().SocialSecurity().Changed();
}

void TGapScenarioApplier::ApplyPlanActs(const TScenarioDataItems& aScenario, int aCS) const
{
    const bool payouts = !FCalcs.Settings().UseDefaultPayoutMethod;
    for (TSceanrioRetireActType kind : {sratPreTax, sratRoth}) {
        TScenarioPlanAct act(FCalcs, static_cast<TClientSpouse>(aCS), kind);
        if (!act.Valid())
            continue;
        const TScenarioPlanActTypes& t = act.Types();
        double v = 0;
        // A Roth TSP account follows the pre-tax account's method.
        if (!(act.Federal() && kind == sratRoth) && Number(Value(aScenario, t.ContribMethod), v) && v >= int(radmPercentOfPay) &&
            v <= int(radmMaximum))
            act.SetContribMethod(static_cast<TRetireActDepMethod>(static_cast<int>(v)));
        if (Number(Value(aScenario, t.ContribDollar), v) && v >= 0)
            act.SetContribDollar(Currency(v));
        if (Number(Value(aScenario, t.ContribPercent), v) && v >= 0 && v <= 100)
            act.SetContribPercent(v);
        if (Number(Value(aScenario, t.AccumROR), v))
            act.SetAccumROR(v);
        if (!payouts)
            continue;
        TCashValueAccount& payout = act.Payout();
        if (Number(Value(aScenario, t.PayoutMethod), v) && v >= 0 && v <= int(rpmMarketResponsive)) {
            const auto method = static_cast<TRetirePayoutMethod>(static_cast<int>(v));
            if (method != payout.PayoutMethod() && payout.SupportsPayoutMethod(method))
                payout.SetPayoutMethod(method);
        }
        if (Number(Value(aScenario, t.PayoutROR), v) && v >= 0)
            payout.SetPayoutROR(std::min(v, SavingsPayoutRateMax(payout.PayoutMethod())));
        if (Number(Value(aScenario, t.PayoutPercent), v) && v >= 0 && v <= 100)
            payout.SetPayoutPercent(v);
        if (Number(Value(aScenario, t.PayoutDollar), v) && v >= 0)
            payout.SetPayoutDollar(Currency(v));
        if (Number(Value(aScenario, t.ReduceMethod), v) && v >= int(asrmNone) && v <= int(asrmOwnerDemise))
            payout.SetAnnuityReduceMethod(static_cast<TAnnuitySurvivorReduceMethod>(static_cast<int>(v)));
        if (Number(Value(aScenario, t.ReduceValue), v) && v >= 0 && v <= 100)
            payout.SetAnnuityReduceValue(v);
        if (act.Federal() && Number(Value(aScenario, t.TSPAnnuity), v) && v >= 0 && v < TSPAnnuityOptionCount)
            act.SetTSPAnnuity(static_cast<int>(v));
    }
}
