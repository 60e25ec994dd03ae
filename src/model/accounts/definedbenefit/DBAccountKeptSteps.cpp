// The defined-benefit calculation's steps kept with their inputs: most
// recalculations change nothing the benefit start, the average salary, the
// crediting, the penalty, the options or the COLA set-up read, and take their
// results back instead of working them out again.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <typeinfo>

bool TDBAccount::CalcStepsKeepable() const
{
    // The steps write notes and messages onto none (the calculation cleared
    // them), so that the kept notes are all the steps wrote. A plan that
    // crediting by Social Security integration reads the wage base tables:
    // not kept.
    return typeid(*this) == typeid(TDBAccount) && FCalcScriptless && !OnBeforeCalculate && !FInflationCalc && FDBPlan
           && Person() && !(FCrediting && FCrediting->CreditingMethod == dbcmISS) && Notations().isEmpty()
           && Errors().Count() == 0;
}

void TDBAccount::ReadCalcInputs(TCalcInputs& aInputs)
{
    TCalcInputs& a = aInputs;
    const TRetirePersonBase& p = *Person();
    a.Plan = FDBPlan;
    a.Crediting = FCrediting;
    a.PlanID = PlanID();
    a.Today = Clock::Today();
    a.CurrentMonthEnd = ActMgr() ? ActMgr()->CurrentMonthEnd() : 0;
    a.Person = &p;
    a.DOB = p.DOB();
    a.DOE = p.DOE();
    a.YOSMethod = static_cast<int>(p.YOSMethod());
    a.YOSDate = p.YOSDate();
    a.YOSThroughDate = p.YOSThroughDate();
    a.RetireDate = p.RetireDate();
    a.RetireAgeDbl = p.RetireAgeDbl();
    // The service at retirement also follows the service's end, which the
    // person may take from another account.
    a.RetireYOS = p.RetireYOS();
    a.RetireYOSAdjust = p.RetireYOSAdjust();
    a.SSFRA = p.SSFRA();
    a.RetireLifeExpectDate = p.RetireLifeExpectDate();
    a.HasSpouse = p.HasSpouse();
    a.Spouse = p.Spouse();
    a.SpouseDOB = p.Spouse() ? p.Spouse()->DOB() : 0;
    a.SpousesDOB = p.SpousesDOB();
    a.PreRetireCOLA = p.PreRetireCOLA();
    a.RetireCOLA = p.RetireCOLA();
    const TEmploymentHistory& history = p.PlanHistory();
    a.HistoryStart = history.StartDate();
    a.History.clear();
    for (int i = 0; i < history.Count(); ++i) {
        const TEmploymentHistoryItem& t = history.GetTier(i);
        a.History.push_back({t.StartDate(), t.EndDate(), t.Percent()});
    }
    // Taken before the salary window's date, which may bring them up to date.
    a.DeferredDates = FDeferredRetire->Dates();
    a.FAS = FASInputs(FASDate());
    a.AddCreditingYOS = FAddCreditingYOS;
    a.AddQualifyingYOS = FAddQualifyingYOS;
    a.FASMethod = static_cast<int>(FFASMethod);
    a.FASManual = FFASManual;
    a.AutoValue = FAutoValue;
    a.PrePenaltyValue = FPrePenaltyValue;
    a.AutoCrediting = FAutoCrediting;
    a.CreditingValue = FCreditingValue;
    a.DivorceReduceMethod = FDivorceReduceMethod;
    a.DivorceReducePercent = FDivorceReducePercent;
    a.DivorceReduceDollar = FDivorceReduceDollar;
    a.DivorceReduceYOS = FDivorceReduceYOS;
    a.ActiveOptionIdx = FActiveOptionIdx;
    a.ScriptedYOSEndDate = ScriptedYOSEndDate();
    a.ScriptDelayedStartDate = FScriptDelayedStartDate;
    a.COLAOverride = FCOLA->OverrideCOLA();
    a.COLAFrequency = FCOLA->Frequency();
    const TDBActDeferredRetireData& d = FDeferredRetire->Data();
    a.Election = d.Election();
    a.DeferMethod = static_cast<int>(d.Method());
    a.SeparationStartAge = d.SeparationStartAge();
    a.SeparationStartMonth = d.SeparationStartMonth();
    a.SeparationStartDate = d.SeparationStartDate();
    a.BenefitStartTime = d.BenefitStartTime();
    a.DelayStartAge = d.DelayStartAge();
    a.DelayStartMonth = d.DelayStartMonth();
    a.DelayStartDate = d.DelayStartDate();
    // Without a script only the eligibility's cache reads prompts, those that
    // bear on eligibility.
    const TCustomPromptDatas& prompts = Custom().Prompts;
    a.Prompts.clear();
    for (int i = 0; i < prompts.Count(); ++i)
        if (const TCustomPromptData& v = prompts.Items(i); v.PromptDef && v.PromptDef->EffectsRetireElgibility)
            a.Prompts.push_back({v.Name, v.Value()});
    a.Options.clear();
    for (int i = 0; i < FOptions->Count(); ++i)
        a.Options.push_back(FOptions->Items(i).CalcState());
}

void TDBAccount::KeepCalcResults(TCalcResults& aResults) const
{
    TCalcResults& r = aResults;
    r.BenefitStartDate = FBenefitStartDate;
    r.BenefitStartAge = FBenefitStartAge;
    r.BenefitStartYOS = FBenefitStartYOS;
    r.DistStartDate = FDistStartDateValue;
    r.DeferredDates = FDeferredRetire->Dates();
    r.SurvivorElectionDate = FSurvivorBenefitElectionDate;
    r.SurvivorClientAge = FSurvivorBenefitClientAge;
    r.SurvivorSpouseAge = FSurvivorBenefitSpouseAge;
    r.FASExact = FFASExact;
    r.FASSimple = FFASSimple;
    r.FASManual = FFASManual;
    r.CalcFAS = FCalcFAS;
    r.UseAnnualCrediting = FUseAnnualCrediting;
    r.CreditingValue = FCreditingValue;
    r.FinalYearCrediting = FFinalYearCrediting;
    r.AnnualCrediting = FAnnualCrediting;
    r.MaxPercentCreditingUsed = FMaxPercentCreditingUsed;
    r.PrePenaltyValue = FPrePenaltyValue;
    r.EarlyRetire = FEarlyRetire->Result();
    r.Options.clear();
    r.OptionsCalculated.clear();
    for (int i = 0; i < FOptions->Count(); ++i) {
        const TDBActBaseOption& o = FOptions->Items(i);
        r.Options.push_back(o.CalcState());
        // The primary is calculated always, an alternative when it is shown.
        r.OptionsCalculated.push_back(&o == FPrimaryOption || (i > 0 && o.Visible()));
    }
    r.ActiveOptionIdx = FActiveOptionIdx;
    r.COLAMonth = FCOLAMonth;
    r.FirstFullCOLADate = FFirstFullCOLADate;
    r.COLAActive = FCOLAActive;
    r.InflationRate = FInflationRate;
    r.FrequencyOffset = FFrequencyOffset;
    r.Notes.clear();
    const QStringList& notes = Notations();
    for (int i = 0; i < notes.size(); ++i)
        r.Notes.emplace_back(NotationID(i), notes.at(i));
}

void TDBAccount::TakeCalcResults(const TCalcResults& aResults)
{
    const TCalcResults& r = aResults;
    FBenefitStartDate = r.BenefitStartDate;
    FBenefitStartAge = r.BenefitStartAge;
    FBenefitStartYOS = r.BenefitStartYOS;
    FDistStartDateValue = r.DistStartDate;
    FDeferredRetire->TakeDates(r.DeferredDates);
    FSurvivorBenefitElectionDate = r.SurvivorElectionDate;
    FSurvivorBenefitClientAge = r.SurvivorClientAge;
    FSurvivorBenefitSpouseAge = r.SurvivorSpouseAge;
    FReductionPrompt->Reset();
    FSSOffsetLivingStatusSet = TEnumSet<TRetireLivingStatus>{rlsBothAlive, rlsClientAlone};
    FFASExact = r.FASExact;
    FFASSimple = r.FASSimple;
    FFASManual = r.FASManual;
    FCalcFAS = r.CalcFAS;
    FUseAnnualCrediting = r.UseAnnualCrediting;
    FCreditingValue = r.CreditingValue;
    FFinalYearCrediting = r.FinalYearCrediting;
    FAnnualCrediting = r.AnnualCrediting;
    FMaxPercentCreditingUsed = r.MaxPercentCreditingUsed;
    FPrePenaltyValue = r.PrePenaltyValue;
    FEarlyRetire->TakeResult(r.EarlyRetire);
    for (int i = 0; i < FOptions->Count(); ++i)
        FOptions->Items(i).TakeCalcState(r.Options[static_cast<std::size_t>(i)],
                                         r.OptionsCalculated[static_cast<std::size_t>(i)]);
    FActiveOptionIdx = r.ActiveOptionIdx;
    FCOLAMonth = r.COLAMonth;
    FFirstFullCOLADate = r.FirstFullCOLADate;
    FCOLAActive = r.COLAActive;
    FInflationRate = r.InflationRate;
    FFrequencyOffset = r.FrequencyOffset;
    for (const auto& [id, text] : r.Notes)
        AddCustomNotation(id, text);
}
