#include "StoredHouseholds.h"

#include "SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "engine/SocialSecurityAct.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/firebird/FBDataSet.h"

namespace {

void Set(TFBDataSet& aDS, const char* aField, const TFBValue& aValue)
{
    if (aDS.State() != TDataSetState::dsEdit && aDS.State() != TDataSetState::dsInsert)
        aDS.Edit();
    aDS.FieldByName(QLatin1String(aField)).SetValue(aValue);
}

void StorePerson(TFBDataSet& aDS, const TRetirePerson& aPerson)
{
    Set(aDS, "DOB", TFBValue::FromDateTime(aPerson.DOB()));
    Set(aDS, "DOE", aPerson.DOE() > 0 ? TFBValue::FromDateTime(aPerson.DOE()) : TFBValue());
    Set(aDS, "PayPerYear", TFBValue::FromInteger(aPerson.PayPerYear()));
    Set(aDS, "PaycheckValue", TFBValue::FromDouble(aPerson.PayrollIncome().ToDouble()));
    Set(aDS, "Raises", TFBValue::FromDouble(0));
    Set(aDS, "RetireAge", TFBValue::FromInteger(aPerson.RetireAgeInt()));
    Set(aDS, "RETIREMONTH", TFBValue::FromInteger(aPerson.RetireMonth()));
    Set(aDS, "LifeExpectMethod", TFBValue::FromInteger(aPerson.RetireLifeExpectMethod()));
    Set(aDS, "LifeExpectAge", TFBValue::FromDouble(aPerson.RetireLifeExpectAgeData()));
    Set(aDS, "PensionPlan_ID", TFBValue::FromInteger(aPerson.PlanID() > 0 ? aPerson.PlanID() : 212));
    const TSocialSecurityAct& ss = aPerson.SocialSecurity();
    Set(aDS, "SSStartMethod", TFBValue::FromInteger(ss.StartMethod()));
    Set(aDS, "SSValueMethod", TFBValue::FromInteger(ss.ValueMethod()));
    Set(aDS, "SSKNOWNVALUE", TFBValue::FromDouble(ss.ManualValue().ToDouble()));
    Set(aDS, "SSPercentTaxable", TFBValue::FromDouble(ss.PercentTaxable()));
    aDS.Post();
}

void StorePersons(TDBAccess& aDB, int aClientID, const TRetireCalcs& aCalcs)
{
    TdmMaster master(aDB, Config());
    master.LoadFile(aClientID);
    StorePerson(master.dsqClient(), aCalcs.Client());
    if (aCalcs.HasSpouse()) {
        master.AddPerson(csSpouse);
        master.dsqSpouse().Refresh();
        StorePerson(master.dsqSpouse(), aCalcs.Spouse());
    }
    master.SaveData();
}

// The income model codes the pension row stores.
int StoredIncomeModel(TRetireTaxMethod aMethod)
{
    return aMethod == rtmTaxWise ? 1 : aMethod == rtmFlatTax ? 2 : 0;
}

void StorePensionRow(TDBAccess& aDB, int aClientID, const TRetireCalcs& aCalcs)
{
    TdmFedPenData data(aDB, true);
    data.LoadClient(aClientID, TFedPenPerson{}, TFedPenPerson{});
    TFBDataSet& row = data.Pension();
    Set(row, "SpouseMethod_ID", TFBValue::FromInteger(aCalcs.HasSpouse() ? 1 : 0));
    Set(row, "IncomeNeedsMethod_ID", TFBValue::FromInteger(StoredIncomeModel(aCalcs.Settings().TaxMethod())));
    Set(row, "FlatTaxPercent", TFBValue::FromDouble(aCalcs.RetireValues().IncomeModels().FlatTaxRate()));
    Set(row, "PreRetSideFundInt", TFBValue::FromDouble(0));
    Set(row, "PostRetSideFundInt", TFBValue::FromDouble(0));
    // The income need: its method, the cost-of-living adjustments and the
    // monthly amounts in the columns of the analysis' tax method.
    const TRetireIncomeModels& models = aCalcs.RetireValues().IncomeModels();
    Set(row, "TaxNeutralIncomeNeedsMethod_ID", TFBValue::FromInteger(models.StoredIncomeMethod()));
    Set(row, "PreRetireInflation", TFBValue::FromDouble(aCalcs.PreRetireInflation()));
    Set(row, "Inflation", TFBValue::FromDouble(aCalcs.RetireInflation()));
    const TRetireIncomeDollarModel& dollar = models.DollarModel();
    const bool taxWise = aCalcs.Settings().TaxMethod() == rtmTaxWise;
    const char* const afterTax[] = {"NeedAfterTaxClient", "NeedAfterTaxFirst", "NeedAfterTaxBoth", "NeedAfterTaxSurvivor"};
    const char* const today[] = {"NEEDDOLLARCLIENT", "NEEDDOLLARFIRST", "NEEDDOLLARBOTH", "NEEDDOLLARSURVIVOR"};
    const Currency amounts[] = {dollar.ClientIncome(), dollar.FirstRetireIncome(), dollar.BothRetiredIncome(),
                                dollar.SurvivorIncome()};
    for (int i = 0; i < 4; ++i)
        Set(row, taxWise ? afterTax[i] : today[i], TFBValue::FromDouble(amounts[i].ToDouble()));
    row.Post();
    data.SaveClient();
}

void StoreSavings(TDBAccess& aDB, int aClientID, const TSavingsAct& aSource)
{
    TSavingsActs acts(nullptr);
    TdmSavingsActs store(aDB, nullptr, true);
    int id = 0;
    TSavingsAct* act = store.AddSavingsAct(aClientID, acts, aSource.Name(), id);
    act->SetOwner(aSource.Owner());
    act->SetBalance(aSource.Balance());
    act->SetTaxMethod(aSource.TaxMethod());
    act->SetDepType(aSource.DepType());
    act->SetDepDollar(aSource.DepDollar());
    act->SetPreRetireInt(0);
    act->SetPayoutMethod(aSource.PayoutMethod());
    act->SetPayoutROR(0);
    store.UpdateFullSavingsAct(*act);
}

void StoreHousehold(TDBAccess& aDB, int aClientID, TSampleHousehold& aHousehold)
{
    TRetireCalcs& calcs = *aHousehold.Calcs;
    StorePersons(aDB, aClientID, calcs);
    StorePensionRow(aDB, aClientID, calcs);
    for (const TSavingsAct* act : calcs.SavingsActs())
        StoreSavings(aDB, aClientID, *act);
    TdmOtherActs other(aDB);
    if (calcs.AnnuityIncomeActs().Count() > 0)
        other.SaveAnnuities(aClientID, calcs.AnnuityIncomeActs());
    if (calcs.LumpSumActs().Count() > 0)
        other.SaveLumpSums(aClientID, calcs.LumpSumActs());
}

} // namespace

void StoreSingleTeacher(TDBAccess& aDB, int aClientID)
{
    auto h = MakeSingleTeacher();
    // One plan per person: the 403(b) becomes a retirement savings account
    // of the same balance, fully taxable, drawn as needed, without growth.
    if (h->Teacher403b)
        SampleAddIRA(*h->Calcs, 1, csClient, QStringLiteral("403(b)"), h->Teacher403b->ActBalance().ToDouble());
    StoreHousehold(aDB, aClientID, *h);
}

void StoreFederalCouple(TDBAccess& aDB, int aClientID)
{
    auto h = MakeFederalCouple();
    StoreHousehold(aDB, aClientID, *h);
    DropSampleTaxSchedule();
}

void StorePrivateCouple(TDBAccess& aDB, int aClientID)
{
    auto h = MakePrivateCouple();
    StoreHousehold(aDB, aClientID, *h);
}
