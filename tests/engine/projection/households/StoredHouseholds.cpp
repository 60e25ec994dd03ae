#include "StoredHouseholds.h"

#include "SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "engine/SocialSecurityAct.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "foundation/types/MemIniFile.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/RetireTaxTablesDM.h"
#include "platform/firebird/FBDataSet.h"

#include <QHash>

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
    // A household's 401(k) is the person's one plan in the Gap Analysis: its
    // plan and figures go in the plan's columns.
    const TDCAccount* dc = nullptr;
    for (int i = 0; i < aPerson.PensionAccounts().Count() && !dc; ++i)
        dc = dynamic_cast<const TDCAccount*>(&aPerson.PensionAccounts().Items(i));
    const int plan = aPerson.PlanID() > 0 ? aPerson.PlanID() : dc ? dc->PlanID() : 212;
    Set(aDS, "PensionPlan_ID", TFBValue::FromInteger(plan));
    if (dc && aPerson.PlanID() <= 0) {
        Set(aDS, "DCBalance", TFBValue::FromDouble(dc->ActBalance().ToDouble()));
        Set(aDS, "DCRate", TFBValue::FromDouble(dc->AccumROR()));
        Set(aDS, "DCEEContribMethod_ID", TFBValue::FromInteger(int(dc->ContribMethod())));
        Set(aDS, "DCEEElectiveDollar", TFBValue::FromDouble(dc->ElectiveDollar().ToDouble()));
        Set(aDS, "DCPayoutMethod_ID", TFBValue::FromInteger(int(dc->GetPayoutMethod())));
        Set(aDS, "DCPayoutRate", TFBValue::FromDouble(dc->Payout().PayoutROR()));
    }
    const TSocialSecurityAct& ss = aPerson.SocialSecurity();
    Set(aDS, "SSStartMethod", TFBValue::FromInteger(ss.StartMethod()));
    Set(aDS, "SSValueMethod", TFBValue::FromInteger(ss.ValueMethod()));
    Set(aDS, "SSKNOWNVALUE", TFBValue::FromDouble(ss.ManualValue().ToDouble()));
    Set(aDS, "SSPercentTaxable", TFBValue::FromDouble(ss.PercentTaxable()));
    if (const auto* fed = dynamic_cast<const TFederalAccount*>(aPerson.PlanAccount()); fed && fed->TSPAct()) {
        const TTSPAccount& tsp = *fed->TSPAct();
        Set(aDS, "FedTSPBalance", TFBValue::FromDouble(tsp.CurrentBalance().ToDouble()));
        Set(aDS, "DCPayoutMethod_ID", TFBValue::FromInteger(int(tsp.PayoutMethod())));
        Set(aDS, "DCPayoutRate", TFBValue::FromDouble(tsp.PayoutROR()));
    }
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

// The engine names an account in the distribution order by its class and id;
// a stored account takes the id of its new row.
using TActNameMap = QHash<QString, QString>;

QString RenamedAct(const TRetireAccount& aAct, int aNewID)
{
    const QString old = aAct.InternalName();
    const QString prefix = QStringLiteral("%1_%2").arg(aAct.GetClassName()).arg(aAct.ActID());
    return QStringLiteral("%1_%2").arg(aAct.GetClassName()).arg(aNewID) + old.mid(prefix.size());
}

// The households' custom orders (tax-neutral ones) with the stored accounts' names.
void RenameOrders(TRetireActDistMgr& aDist, const TActNameMap& aNames)
{
    TRetireDateActPriorties& neutral = aDist.TaxNeutral().Years();
    for (int i = 0; i < neutral.Count(); ++i)
        for (QString& name : neutral.Items(i).Acts())
            name = aNames.value(name, name);
}

// The adviser's own copy of the household's custom federal schedule, a new
// row of RetireTaxTableInfo; its key, or 0 without a custom schedule.
int StoreFederalSchedule(TDBAccess& aDB, const TRetireIncomeDollarModel& aDollar)
{
    if (aDollar.FedTaxMethod() != ftmCustomModel)
        return 0;
    const TCustomTaxTableModel* source = SampleTaxSchedule().ByID(aDollar.FedTaxModelID());
    if (!source)
        return 0;
    TCustomTaxTableModels fed, state;
    TRetireTaxTablesDM store(aDB);
    store.Load(fed, state);
    TCustomTaxTableModel& copy = fed.Add();
    const int unstored = copy.ID();
    copy.Assign(*source);
    copy.SetID(unstored);
    if (copy.Name().isEmpty())
        copy.SetName(QStringLiteral("Household brackets"));
    store.SaveToDB(fed, state);
    return copy.ID();
}

void StorePensionRow(TDBAccess& aDB, int aClientID, TRetireCalcs& aCalcs, const TActNameMap& aNames)
{
    const int schedule = StoreFederalSchedule(aDB, aCalcs.RetireValues().IncomeModels().DollarModel());
    // Loading reads the stored (empty) order into the analysis: keep the household's.
    RenameOrders(aCalcs.RetireValues().DistMgr(), aNames);
    TMemIniFile order;
    aCalcs.SaveDistPriority(order);
    TdmFedPenAnalysisData data(aDB, true, aCalcs);
    data.LoadClient(aClientID, TFedPenPerson{}, TFedPenPerson{});
    aCalcs.LoadDistPriority(order);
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
    // The Quick Gap's one rate, so it does not keep the default setup the process happened to hold when the row was made.
    Set(row, "OneInflation", TFBValue::FromDouble(aCalcs.RetireInflation()));
    const TRetireIncomeDollarModel& dollar = models.DollarModel();
    const bool taxWise = aCalcs.Settings().TaxMethod() == rtmTaxWise;
    const char* const afterTax[] = {"NeedAfterTaxClient", "NeedAfterTaxFirst", "NeedAfterTaxBoth", "NeedAfterTaxSurvivor"};
    const char* const today[] = {"NEEDDOLLARCLIENT", "NEEDDOLLARFIRST", "NEEDDOLLARBOTH", "NEEDDOLLARSURVIVOR"};
    const Currency amounts[] = {dollar.ClientIncome(), dollar.FirstRetireIncome(), dollar.BothRetiredIncome(),
                                dollar.SurvivorIncome()};
    for (int i = 0; i < 4; ++i)
        Set(row, taxWise ? afterTax[i] : today[i], TFBValue::FromDouble(amounts[i].ToDouble()));
    if (schedule > 0) {
        Set(row, "FedTaxMethod_ID", TFBValue::FromInteger(int(ftmCustomModel)));
        Set(row, "FedTaxCustomTable_ID", TFBValue::FromInteger(schedule));
    }
    row.Post();
    data.SaveClient();
}

// The account's new row id.
int StoreSavings(TDBAccess& aDB, int aClientID, const TSavingsAct& aSource)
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
    return id;
}

void StoreHousehold(TDBAccess& aDB, int aClientID, TSampleHousehold& aHousehold)
{
    TRetireCalcs& calcs = *aHousehold.Calcs;
    StorePersons(aDB, aClientID, calcs);
    TActNameMap names;
    for (const TSavingsAct* act : calcs.SavingsActs())
        names.insert(act->InternalName(), RenamedAct(*act, StoreSavings(aDB, aClientID, *act)));
    StorePensionRow(aDB, aClientID, calcs, names);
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

void StoreBucketRetiree(TDBAccess& aDB, int aClientID)
{
    auto h = MakeBucketRetiree();
    StoreHousehold(aDB, aClientID, *h);
}
