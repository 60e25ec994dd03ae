#include "model/federal/storage/FedPenDataDM.h"

#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "model/federal/storage/FedTSPRowsDM.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/tax/storage/DBInit.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBTransaction.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace {

// The column as INI text; empty when null.
void FedPenDataReadIni(const TFBField& aField, TMemIniFile& aIni)
{
    aIni.SetStrings(aField.IsNull() ? QStringList() : aField.AsString().split(QLatin1Char('\n')));
}

QString FedPenDataIniText(const TMemIniFile& aIni)
{
    QStringList lines;
    aIni.GetStrings(lines);
    return lines.join(QLatin1Char('\n'));
}

bool FedPenDataEditing(const TFBDataSet& aDS)
{
    const TDataSetState s = aDS.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

void FedPenDataSetZero(TFBDataSet& aDS, std::initializer_list<const char*> aFields)
{
    for (const char* f : aFields)
        aDS.FieldByName(QLatin1String(f)).SetAsFloat(0);
}

} // namespace

TdmFedPenData::TdmFedPenData(TDBAccess& aDB, bool aAdvanced, const TDefaultSetup* aDefaults)
    : FDB(aDB), FAdvanced(aAdvanced), FDefaults(aDefaults)
{
    FTx = FDB.CreateTransaction(false);
    TFBTransaction* tx = FTx.get();
    // Program text only: every value goes in as a parameter.
    FPension = FDB.CreateDataset(tx, QStringLiteral("PensionInfo"), QStringLiteral("Client_ID = :ClientID"));
    for (int cs = 0; cs < 2; ++cs) {
        const std::size_t i = Idx(cs);
        FBIS[i] = FDB.CreateDataset(tx, QStringLiteral("EmploymentHistoryInfo"),
                                    QStringLiteral("Person_ID = :Person_Id and HistoryKind_ID = 1"));
        FBIS[i]->OnNewRecord = [this, cs](TFBDataSet& ds) { NewPlanHistoryRow(ds, cs); };
        FTSPAlloc[i] = FDB.CreateDataset(tx, QStringLiteral("TSPAllocInfo"), QStringLiteral("Person_ID = :Person_Id"));
        FTSPAlloc[i]->OnNewRecord = [this, cs](TFBDataSet& ds) { NewTSPAllocRow(ds, cs); };
        FTSPCustomAlloc[i] =
            FDB.CreateDataset(tx, QStringLiteral("TSPCustomAllocInfo"), QStringLiteral("Person_ID = :PersonID"));
        FTSPCustomAlloc[i]->OnNewRecord = [this, cs](TFBDataSet& ds) { NewCustomAllocRow(ds, cs); };
        TDBAccess::CreateCalculatedField(*FTSPCustomAlloc[i], TFieldType::ftString, QStringLiteral("Name"), {}, 40);
        FTSPCustomAlloc[i]->OnCalcFields = [this](TFBDataSet& ds) { CustomAllocName(ds); };
    }
    FRetireIncomes = FDB.CreateDataset(tx, QStringLiteral("RetireIncomeInfo"), QStringLiteral("Client_ID = :ClientID"));
    FRetireIncomes->OnNewRecord = [this](TFBDataSet& ds) { NewRetireIncomeRow(ds); };
    FRetireDistInfo = FDB.CreateDataset(tx, QStringLiteral("RetireDistInfo"), QStringLiteral("Client_ID = :ClientID"));
    FRetireDistInfo->OnNewRecord = [this](TFBDataSet& ds) { NewRetireDistRow(ds); };
    FRetireDistInfo->FieldByName(QStringLiteral("EVENTTYPE_ID")).OnChange = [this](TFBField& f) { EventTypeChanged(f); };
    FIncomeChange = FDB.CreateDataset(tx, QStringLiteral("IncomeChangeInfo"), QStringLiteral("Client_ID = :ClientID"));
    FIncomeChange->OnNewRecord = [this](TFBDataSet& ds) { NewIncomeChangeRow(ds); };
    // What the adviser posts stays in the data sets until the save writes it
    // all: a row written at once would hold the client's row (its change
    // stamp) from every other session for as long as the window is open, and
    // a cancel must leave the rows as stored.
    for (TFBDataSet* ds : DataSets()) {
        ds->SetCachedUpdates(true);
        // An edit posted without a change leaves nothing to save.
        ds->BeforePost = [this](TFBDataSet& aDS) {
            if (aDS.State() == TDataSetState::dsInsert || aDS.Modified())
                RowPosted();
        };
        ds->BeforeDelete = [this](TFBDataSet&) { RowPosted(); };
    }
}

TdmFedPenData::~TdmFedPenData()
{
    CloseAll();
    if (FTx && FTx->Active())
        FTx->Rollback();
}

std::vector<TFBDataSet*> TdmFedPenData::DataSets() const
{
    return {FPension.get(),       FBIS[0].get(),          FBIS[1].get(),           FTSPAlloc[0].get(),
            FTSPAlloc[1].get(),   FRetireIncomes.get(),   FRetireDistInfo.get(),   FTSPCustomAlloc[0].get(),
            FTSPCustomAlloc[1].get(), FIncomeChange.get()};
}

void TdmFedPenData::CloseAll()
{
    for (TFBDataSet* ds : DataSets())
        if (ds->Active())
            ds->Close();
}

int TdmFedPenData::NewKey(const char* aGenerator) const
{
    return static_cast<int>(FDB.GeneratorValue(QLatin1String(aGenerator), 1));
}

void TdmFedPenData::RowPosted()
{
    if (FDefaultRows == 0)
        FPosted = true;
}

bool TdmFedPenData::DataChanged() const
{
    // Refused edits are posted in the data sets but stored nowhere.
    if (!FRefused.isEmpty())
        return true;
    const std::vector<TFBDataSet*> sets = DataSets();
    if (std::any_of(sets.begin(), sets.end(), [](const TFBDataSet* ds) { return FedPenDataEditing(*ds); }))
        return true;
    return FPosted && std::any_of(sets.begin(), sets.end(), [](const TFBDataSet* ds) { return ds->UpdatesPending(); });
}

int TdmFedPenData::MonthsToWait() const
{
    return FPension->Active() ? FPension->FieldByName(QStringLiteral("MONTHSTOWAIT")).AsInteger() : 0;
}

void TdmFedPenData::SetInputMode(TGapInputMode aValue)
{
    SetFieldInteger(FPension->FieldByName(QStringLiteral("INPUTMODE")), static_cast<int>(aValue));
}

void TdmFedPenData::CheckCustomIncomeModel()
{
    TFBDataSet& ds = *FRetireIncomes;
    const int current = ds.RecNo();
    bool found = false;
    for (ds.First(); !ds.Eof() && !found; ds.Next()) {
        const TFBField& event = ds.FieldByName(QStringLiteral("RETIREEVENT_ID"));
        found = !event.IsNull() && event.AsInteger() == 0;
    }
    if (!found) {
        ds.Append();
        ds.Post();
    } else if (current > 0) {
        ds.SetRecNo(current);
    }
}

void TdmFedPenData::AssignIncomeModel(const TPercentIncomeModel& aModel)
{
    TFBDataSet& ds = *FRetireIncomes;
    if (!ds.Active())
        return;
    PostIfEditing(ds);
    while (!ds.IsEmpty()) {
        ds.First();
        ds.Delete();
    }
    const TPercentIncomeLevelEvents& events = aModel.Events();
    for (int i = 0; i < events.Count(); ++i) {
        const TPercentIncomeLevelEvent& e = events[i];
        ds.Append();
        ds.FieldByName(QStringLiteral("RETIREEVENT_ID")).SetAsInteger(static_cast<int>(e.EventType));
        ds.FieldByName(QStringLiteral("CLIENTAGE")).SetAsFloat(e.Age);
        ds.FieldByName(QStringLiteral("YEARSAFTERRETIRE")).SetAsFloat(e.Years);
        ds.FieldByName(QStringLiteral("INCOMEPERCENT")).SetAsFloat(e.Percent);
        ds.Post();
    }
}

void TdmFedPenData::SetNewBISDates(TFBDataSet& aDataSet, TDateTime aEndDate, TDateTime aStartDate)
{
    if (!FedPenDataEditing(aDataSet))
        aDataSet.Edit();
    aDataSet.FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(aEndDate);
    if (aDataSet.RecNo() == 1) {
        aDataSet.Next();
        aDataSet.Edit();
    }
    aDataSet.FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(aStartDate);
}

// ---- loading and saving -----------------------------------------------------------

void TdmFedPenData::LoadClient(int aClientID, const TFedPenPerson& aClient, const TFedPenPerson& aSpouse)
{
    // What the load fills in (a first pension row) is no change of the adviser's.
    const TDefaultRows loading(this);
    FPosted = false;
    CloseAll();
    if (FTx->Active())
        FTx->Rollback();
    FRefused.clear();
    FClientID = aClientID;
    FPersons = {aClient, aSpouse};
    // Expired lifecycle funds are folded into L Income (committed on their own)
    // before the module's transaction sees the rows.
    TdmFedTSPRows tspRows(FDB);
    for (const TFedPenPerson& p : FPersons)
        if (p.PersonID > 0)
            tspRows.MoveExpiredLCF(p.PersonID);

    OpenPension();
    for (TFBDataSet* ds : {FRetireIncomes.get(), FRetireDistInfo.get(), FIncomeChange.get()}) {
        ds->ParamByName(QStringLiteral("ClientID")).SetInteger(aClientID);
        ds->Open();
    }
    for (int cs = 0; cs < 2; ++cs) {
        FTSPCustomAlloc[Idx(cs)]->ParamByName(QStringLiteral("PersonID")).SetInteger(FPersons[Idx(cs)].PersonID);
        FTSPCustomAlloc[Idx(cs)]->Open();
        UpdateClientSpouseDatasets(cs, FPersons[Idx(cs)]);
    }
    ReadTexts();
    LoadPersons();
}

void TdmFedPenData::UpdateClientSpouseDatasets(int aCS, const TFedPenPerson& aPerson)
{
    const bool samePerson = FPersons[Idx(aCS)].PersonID == aPerson.PersonID;
    FPersons[Idx(aCS)] = aPerson;
    for (TFBDataSet* ds : {FBIS[Idx(aCS)].get(), FTSPAlloc[Idx(aCS)].get()}) {
        if (ds->Active()) {
            PostIfEditing(*ds);
            // The person's rows not yet saved are kept for the save, not dropped.
            if (samePerson && ds->UpdatesPending())
                continue;
            ds->Close();
        }
        ds->ParamByName(QStringLiteral("Person_Id")).SetInteger(aPerson.PersonID);
        ds->Open();
    }
}

void TdmFedPenData::OpenPension()
{
    FPension->ParamByName(QStringLiteral("ClientID")).SetInteger(FClientID);
    FPension->Open();
    if (!FPension->IsEmpty())
        return;
    FPension->Append();
    TPensionInfoInit::Initialize(*FPension, FDefaults);
    FPension->FieldByName(QStringLiteral("PENSION_ID")).SetAsInteger(NewKey("GEN_PENSION_ID"));
    FPension->FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
    FPension->Post();
}

void TdmFedPenData::ReadTexts()
{
    const TFBField& customField = FPension->FieldByName(QStringLiteral("CUSTOMVALUES"));
    TMemIniFile custom;
    FedPenDataReadIni(customField, custom);
    LoadCustomValues(custom);
    FCustomWritten = CustomValuesText(customField);
    FedPenDataReadIni(FPension->FieldByName(QStringLiteral("SETTINGS")), FSettings);
    FSettingsWritten = FedPenDataIniText(FSettings);
    if (FAdvanced)
        FedPenDataReadIni(FPension->FieldByName(QStringLiteral("INCOMEBUCKETS")), FRetireAllocActs);
    else
        FRetireAllocActs.SetStrings({});
    FBucketsWritten = FedPenDataIniText(FRetireAllocActs);
}

QString TdmFedPenData::CustomValuesText(const TFBField& aField)
{
    TMemIniFile custom;
    FedPenDataReadIni(aField, custom);
    SaveCustomValues(custom);
    return FedPenDataIniText(custom);
}

void TdmFedPenData::SaveClient()
{
    if (!FPension->Active())
        return;
    if (!FRefused.isEmpty()) {
        // Rows posted since the refusal are not held either.
        if (FTx->Active())
            FTx->Rollback();
        throw ERecordChanged(FRefused);
    }
    try {
        // The analysis's values join what other parts of the program keep in the column.
        // Values unchanged since the text was read leave it as stored, whatever
        // order or number forms it has: a rewrite would refuse another
        // session's save of the row for a change that is none.
        TFBField& customField = FPension->FieldByName(QStringLiteral("CUSTOMVALUES"));
        const QString customText = CustomValuesText(customField);
        if (customText != FCustomWritten)
            SetFieldString(customField, customText);
        const QString settingsText = FedPenDataIniText(FSettings);
        if (settingsText != FSettingsWritten)
            SetFieldString(FPension->FieldByName(QStringLiteral("SETTINGS")), settingsText);
        const QString bucketsText = FedPenDataIniText(FRetireAllocActs);
        if (FAdvanced && bucketsText != FBucketsWritten)
            SetFieldString(FPension->FieldByName(QStringLiteral("INCOMEBUCKETS")), bucketsText);
        for (TFBDataSet* ds : DataSets())
            if (ds->Active())
                PostIfEditing(*ds);
        for (TFBDataSet* ds : DataSets())
            ds->ApplyUpdates();
        SavePersons(*FTx);
        FTx->CommitRetaining();
        for (TFBDataSet* ds : DataSets())
            ds->CommitUpdates();
        FCustomWritten = customText;
        FSettingsWritten = settingsText;
        FBucketsWritten = bucketsText;
        FPosted = false;
    } catch (const ERecordChanged& e) {
        // Another session saved over what was read. The edits stay in the
        // data sets and texts, shown as they are and still unsaved, but
        // nothing of the save stays written: an open write would hold the
        // client's row from every other session until this window closes.
        // Every later try is refused too until the rows are read anew.
        FTx->Rollback();
        FRefused = e.Message();
        throw;
    } catch (...) {
        // Nothing of a failed save stays: the rows are read again as stored.
        FTx->Rollback();
        LoadClient(FClientID, FPersons[0], FPersons[1]);
        throw;
    }
    // The persons' plan histories may have been written anew: show the stored rows.
    for (const auto& bis : FBIS) {
        bis->Close();
        bis->Open();
    }
}

void TdmFedPenData::CancelChanges()
{
    LoadClient(FClientID, FPersons[0], FPersons[1]);
}

// ---- new rows ---------------------------------------------------------------------

void TdmFedPenData::NewPlanHistoryRow(TFBDataSet& aDS, int aCS)
{
    const TFedPenPerson& p = FPersons[Idx(aCS)];
    aDS.FieldByName(QStringLiteral("EMPLOYMENTHISTORY_ID")).SetAsInteger(NewKey("GEN_EMPLOYMENTHISTORY_ID"));
    aDS.FieldByName(QStringLiteral("PERSON_ID")).SetAsInteger(p.PersonID);
    aDS.FieldByName(QStringLiteral("PERCENTEMPLOYED")).SetAsFloat(100.0);
    aDS.FieldByName(QStringLiteral("HISTORYKIND_ID")).SetAsInteger(1);
    aDS.FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(p.SCD);
    const TDateTime retire = FRetireDates ? FRetireDates(aCS) : 0;
    aDS.FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(retire > 0 ? retire : p.RetireDate);
    aDS.FieldByName(QStringLiteral("TEMPORARYSVC")).SetAsString(QStringLiteral("F"));
    aDS.FieldByName(QStringLiteral("BUYBACKCOST")).SetAsFloat(0);
}

void TdmFedPenData::NewTSPAllocRow(TFBDataSet& aDS, int aCS)
{
    aDS.FieldByName(QStringLiteral("TSPALLOC_ID")).SetAsInteger(NewKey("GEN_TSPALLOC_ID"));
    aDS.FieldByName(QStringLiteral("PERSON_ID")).SetAsInteger(FPersons[Idx(aCS)].PersonID);
    FedPenDataSetZero(aDS, {"RATE", "ALLOCATION", "BALANCE", "CONTRIBDOLLAR", "CONTRIBPERCENT", "ROTHALLOCATION",
                            "ROTHBALANCE", "ROTHCONTRIBDOLLAR", "ROTHCONTRIBPERCENT"});
}

void TdmFedPenData::NewCustomAllocRow(TFBDataSet& aDS, int aCS)
{
    aDS.FieldByName(QStringLiteral("TSPCUSTOMALLOC_ID")).SetAsInteger(NewKey("GEN_TSPCUSTOMALLOC_ID"));
    aDS.FieldByName(QStringLiteral("PERSON_ID")).SetAsInteger(FPersons[Idx(aCS)].PersonID);
    FedPenDataSetZero(aDS, {"BALANCE", "CONTRIBPERCENT", "CONTRIBDOLLAR", "ROTHBALANCE", "ROTHCONTRIBDOLLAR",
                            "ROTHCONTRIBPERCENT", "ALLOCATION", "ROTHALLOCATION"});
}

void TdmFedPenData::CustomAllocName(TFBDataSet& aDS)
{
    const TFBField& id = aDS.FieldByName(QStringLiteral("LIFECYCLE_ID"));
    const TBaseTSPLifeCycleFund* fund = id.IsNull() ? nullptr : TSPLifeCycleFunds().ByID(id.AsInteger());
    aDS.FieldByName(QStringLiteral("Name"))
        .SetAsString(fund ? fund->Name() : QStringLiteral("Unknown [%1]").arg(id.AsInteger()));
}

void TdmFedPenData::NewRetireIncomeRow(TFBDataSet& aDS)
{
    aDS.FieldByName(QStringLiteral("RETIREINCOME_ID")).SetAsInteger(NewKey("GEN_RETIREINCOME_ID"));
    aDS.FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
    aDS.FieldByName(QStringLiteral("RETIREEVENT_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("CLIENTAGE")).SetAsFloat(65.0);
    aDS.FieldByName(QStringLiteral("YEARSAFTERRETIRE")).SetAsFloat(5);
    aDS.FieldByName(QStringLiteral("INCOMEPERCENT")).SetAsFloat(80.0);
}

void TdmFedPenData::NewRetireDistRow(TFBDataSet& aDS)
{
    ++FInitializing;
    aDS.FieldByName(QStringLiteral("RETIREDIST_ID")).SetAsInteger(NewKey("GEN_RETIREDIST_ID"));
    aDS.FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
    aDS.FieldByName(QStringLiteral("RETIREDISTNAME")).SetAsString(QStringLiteral("Event Name"));
    aDS.FieldByName(QStringLiteral("DISTTYPE_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("DISTVALUE")).SetAsFloat(0);
    aDS.FieldByName(QStringLiteral("EVENTTYPE_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("EVENTSTARTVALUE")).SetAsFloat(0);
    aDS.FieldByName(QStringLiteral("DISTLENGTH")).SetAsInteger(12);
    aDS.FieldByName(QStringLiteral("ANNUALINCREASE")).SetAsFloat(3.0);
    aDS.FieldByName(QStringLiteral("TAXABLE")).SetAsString(QStringLiteral("T"));
    aDS.FieldByName(QStringLiteral("IS_ACTIVE")).SetAsString(QStringLiteral("T"));
    aDS.FieldByName(QStringLiteral("PERSON_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("STARTAGE")).SetAsFloat(70);
    aDS.FieldByName(QStringLiteral("STARTDATE")).SetAsDateTime(DateTime::EncodeDate(2050, 1, 1));
    aDS.FieldByName(QStringLiteral("STARTYEARS")).SetAsFloat(10.0);
    aDS.FieldByName(QStringLiteral("ENDMETHOD_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("ENDAGE")).SetAsFloat(80.0);
    aDS.FieldByName(QStringLiteral("ENDDATE")).SetAsDateTime(DateTime::EncodeDate(2060, 1, 1));
    aDS.FieldByName(QStringLiteral("ENDYEARS")).SetAsFloat(10.0);
    aDS.FieldByName(QStringLiteral("ENDMONTHS")).SetAsInteger(120);
    --FInitializing;
}

void TdmFedPenData::NewIncomeChangeRow(TFBDataSet& aDS)
{
    ++FInitializing;
    aDS.FieldByName(QStringLiteral("INCOMECHANGE_ID")).SetAsInteger(NewKey("GEN_INCOMECHANGE_ID"));
    aDS.FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
    aDS.FieldByName(QStringLiteral("CHANGE_METHOD_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("EVENT_ID")).SetAsInteger(0);
    aDS.FieldByName(QStringLiteral("EVENTVALUE")).SetAsFloat(65.0);
    aDS.FieldByName(QStringLiteral("CHANGE_PERCENT")).SetAsFloat(-10.0);
    aDS.FieldByName(QStringLiteral("CHANGE_DOLLAR")).SetAsFloat(0);
    --FInitializing;
}

void TdmFedPenData::EventTypeChanged(TFBField& aField)
{
    if (FInitializing > 0)
        return;
    TFBField& start = aField.DataSet().FieldByName(QStringLiteral("EVENTSTARTVALUE"));
    switch (aField.IsNull() ? 0 : aField.AsInteger()) {
    case 1: {
        // A date: the end of the month five years after the client retires,
        // on the retirement date as it stands.
        const TDateTime now = FRetireDates ? FRetireDates(0) : 0;
        const TDateTime retire = now > 0 ? now : FPersons[0].RetireDate;
        start.SetAsFloat(LastDayOfMonth(DateTime::IncMonth(retire, 60)));
        break;
    }
    case 2:
        start.SetAsFloat(5.0); // years
        break;
    default:
        start.SetAsFloat(65.0); // an age
        break;
    }
}
