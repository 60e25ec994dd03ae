#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "database/lists/WordLists.h"
#include "database/master/MasterServices.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <algorithm>
#include <optional>

namespace {

const QStringList MasterFields{
    QStringLiteral("Client_Id"), QStringLiteral("Agent_Id"), QStringLiteral("FirstName"),
    QStringLiteral("SpouseName"), QStringLiteral("LastName"), QStringLiteral("SSN"),
    QStringLiteral("Created_DateTime"), QStringLiteral("Updated_DateTime"), QStringLiteral("Address"),
    QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("HomePhone"),
    QStringLiteral("Fax"), QStringLiteral("Encrypted"), QStringLiteral("Marital_Status"),
    QStringLiteral("Spouse_SSN"), QStringLiteral("Spouse_LastName"), QStringLiteral("Representative"),
    QStringLiteral("Client_Number"), QStringLiteral("RiskProfile_Id"), QStringLiteral("ImportID")};

const QString ClientWhere = QStringLiteral("Person_Type_Id=0 and client_Id=:client_Id");
const QString SpouseWhere = QStringLiteral("person_type_Id=1 and Client_Id=:client_Id");

// Fields shown left-aligned in the person editors.
const QStringList LeftAlignedPersonFields{
    QStringLiteral("PensionPlan_Id"), QStringLiteral("PaycheckValue"), QStringLiteral("FedEmployeeType_Id"),
    QStringLiteral("FedRetirementType_Id"), QStringLiteral("FedTSPModel_Id"), QStringLiteral("DCTransferMethod_Id"),
    QStringLiteral("FedDistStartMethod_Id"), QStringLiteral("SSWEPYears"), QStringLiteral("SSIncomeYears"),
    QStringLiteral("RaiseMethod_Id"), QStringLiteral("DBCOLAIncMethod_Id"), QStringLiteral("DBCOLAIncFreq_Id"),
    QStringLiteral("DBMaxCOLARate"), QStringLiteral("DBPercentOfCOLA"), QStringLiteral("DBFixedCOLARate"),
    QStringLiteral("Raises"), QStringLiteral("DCRate"), QStringLiteral("DCRothPreRetireRate"),
    QStringLiteral("SSMinimumAnnualRaise")};

// Raises a counter for a scope; lowered again on every way out.
class TCounterGuard
{
public:
    explicit TCounterGuard(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    ~TCounterGuard() { --FCounter; }
    TCounterGuard(const TCounterGuard&) = delete;
    TCounterGuard& operator=(const TCounterGuard&) = delete;

private:
    int& FCounter;
};

bool IsEditing(const TFBDataSet& aDataSet)
{
    const TDataSetState s = aDataSet.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

// A data set with a row to read or write: browsing one or inserting one.
bool HasRow(const TFBDataSet& aDataSet)
{
    return aDataSet.Active() && (!aDataSet.IsEmpty() || aDataSet.State() == TDataSetState::dsInsert);
}

QString FieldText(const TFBDataSet& aDataSet, const QString& aName)
{
    return aDataSet.Active() ? aDataSet.FieldByName(aName).AsString() : QString();
}

QString SSNDisplay(const QString& aStored)
{
    const QString t = aStored.trimmed();
    return t.size() > 5 ? TextRoutines::MaskLastFourDigits(t) : t;
}

TGender OppositeGender(TGender aGender)
{
    return aGender == geMale ? geFemale : geMale;
}

// The first column of the client's row of that person type; none without a row.
std::optional<TFBValue> PersonValue(TDBAccess& aDB, int aClientID, const QString& aSql, TClientSpouse aCS,
                                    bool aReadOnly = true)
{
    auto tx = aDB.CreateTransaction(aReadOnly);
    std::optional<TFBValue> result;
    {
        auto q = aDB.CreateCursor(tx.get(), aSql);
        q->ParamByName(QStringLiteral("clientid")).SetInteger(aClientID);
        q->ParamByName(QStringLiteral("persontype")).SetInteger(aCS);
        q->Open();
        if (!q->Eof())
            result = q->Field(0);
    }
    tx->Commit();
    return result;
}

} // namespace

// ------------------------------------------------------------ data sets

void TdmMaster::CreateObjectDatasets()
{
    TFBConnection& conn = FDB.IBConn();
    // Program text only: the statements never take outside input.
    FMaster = std::make_unique<TFBDataSet>(
        conn, nullptr, QStringLiteral("select ") + MasterFields.join(u',') + QStringLiteral(" from ClientInfo"));
    FMaster->Name = QStringLiteral("dsqMaster");
    FMaster->OnNewRecord = [this](TFBDataSet& ds) { qryMasterNewRecord(ds); };
    FMaster->OnCalcFields = [this](TFBDataSet& ds) { qryMasterCalcFields(ds); };

    FClient = std::make_unique<TFBDataSet>(conn, nullptr, QStringLiteral("select * from PersonInfo where ") + ClientWhere);
    FClient->Name = QStringLiteral("dsqClient");
    FClient->Tag = csClient;
    FSpouse = std::make_unique<TFBDataSet>(conn, nullptr, QStringLiteral("select * from PersonInfo where ") + SpouseWhere);
    FSpouse->Name = QStringLiteral("dsqSpouse");
    FSpouse->Tag = csSpouse;
    for (TFBDataSet* ds : {FClient.get(), FSpouse.get()}) {
        ds->SetMasterSource(FMaster.get());
        ds->OnNewRecord = [this](TFBDataSet& d) { qryPersonNewRecord(d); };
        ds->OnCalcFields = [this](TFBDataSet& d) { qryPersonCalcFields(d); };
    }
    FDatasets = {FMaster.get(), FClient.get(), FSpouse.get()};
    if (FDB.Connected()) {
        CreateMasterCalcFields();
        CreatePersonCalcFields(*FClient);
        CreatePersonCalcFields(*FSpouse);
    }
}

void TdmMaster::CreateMasterCalcFields()
{
    TFBDataSet& ds = *FMaster;
    if (!ds.Prepared())
        ds.Prepare();
    ds.FieldByName(QStringLiteral("Client_Id")).SetDisplayLabel(QStringLiteral("ID"));
    ds.FieldByName(QStringLiteral("SpouseName")).SetDisplayLabel(QStringLiteral("Spouse Name"));
    ds.FieldByName(QStringLiteral("LastName")).SetDisplayLabel(QStringLiteral("Last Name"));
    ds.FieldByName(QStringLiteral("State")).SetDisplayLabel(QStringLiteral("State Abbr."));
    // The mask is for display only; the editor gets the real number.
    ds.FieldByName(QStringLiteral("SSN")).OnGetText = [](TFBField& f, QString& aText, bool aDisplayText) {
        aText = aDisplayText ? SSNDisplay(f.AsString()) : f.AsString();
    };
    if (ds.Active())
        return;
    TDBAccess::CreateCalculatedField(ds, TFieldType::ftString, QStringLiteral("FullName"), QStringLiteral("Full Name"), 60);
    TDBAccess::CreateCalculatedField(ds, TFieldType::ftString, QStringLiteral("CityStateZip"), QStringLiteral("City, State  Zip"), 50);
    TDBAccess::CreateCalculatedField(ds, TFieldType::ftString, QStringLiteral("FullAddress"), {}, 255);
    TDBAccess::CreateCalculatedField(ds, TFieldType::ftString, QStringLiteral("ClientAndSpouseName"), {}, 60);
}

void TdmMaster::CreatePersonCalcFields(TFBDataSet& aDataSet)
{
    if (!aDataSet.Prepared())
        aDataSet.Prepare();
    TFBField& dobField = aDataSet.FieldByName(&aDataSet == FSpouse.get() ? QStringLiteral("DOB") : QStringLiteral("SpouseDOB"));
    if (&aDataSet == FSpouse.get())
        dobField.OnChange = [this](TFBField& f) { qrySpouseDOBChange(f); };
    else
        dobField.OnChange = [this](TFBField& f) { qryClientSpouseDOBChange(f); };
    if (aDataSet.Active())
        return;
    auto calc = [&](TFieldType aType, const char* aName, int aSize, const char* aFormat) {
        if (TFBField* f = TDBAccess::CreateCalculatedField(aDataSet, aType, QLatin1String(aName), {}, aSize); f && aFormat)
            f->SetDisplayFormat(QLatin1String(aFormat));
    };
    calc(TFieldType::ftString, "FullName", 25, nullptr);
    calc(TFieldType::ftString, "FirstName", 25, nullptr);
    calc(TFieldType::ftFloat, "RetireAgeCalc", 0, "#,0.00");
    calc(TFieldType::ftFloat, "CurrAgeCalc", 0, "#,0.00");
    calc(TFieldType::ftDateTime, "RetireDateCalc", 0, nullptr);
    calc(TFieldType::ftFloat, "YearsUntilRetireCalc", 0, ",0.00");
    calc(TFieldType::ftString, "CurrAgeDescripCalc", 20, nullptr);
    calc(TFieldType::ftString, "YearsUntilRetireDescrip", 20, nullptr);
    calc(TFieldType::ftString, "RetireAgeDescrip", 20, nullptr);
}

void TdmMaster::qryMasterNewRecord(TFBDataSet& aDataSet)
{
    aDataSet.FieldByName(QStringLiteral("Agent_Id")).SetAsInteger(FAgentID);
}

void TdmMaster::qryMasterCalcFields(TFBDataSet& aDataSet)
{
    const QString first = aDataSet.FieldByName(QStringLiteral("FirstName")).AsString();
    const QString last = aDataSet.FieldByName(QStringLiteral("LastName")).AsString();
    aDataSet.FieldByName(QStringLiteral("FullName")).SetAsString(first + u' ' + last);
    aDataSet.FieldByName(QStringLiteral("CityStateZip"))
        .SetAsString(TextRoutines::CityStateZipText(aDataSet.FieldByName(QStringLiteral("City")).AsString(),
                                      aDataSet.FieldByName(QStringLiteral("State")).AsString(),
                                      aDataSet.FieldByName(QStringLiteral("Zip")).AsString()));
    aDataSet.FieldByName(QStringLiteral("FullAddress")).SetAsString(FullAddress());
    aDataSet.FieldByName(QStringLiteral("ClientAndSpouseName")).SetAsString(ClientSpouseName());
}

void TdmMaster::qryPersonNewRecord(TFBDataSet& aDataSet)
{
    TCounterGuard guard(FSettingSpouseDOB);
    if (MasterServices().InitializePerson)
        MasterServices().InitializePerson(aDataSet);
    aDataSet.FieldByName(QStringLiteral("Person_Id")).SetAsInteger(FDB.GeneratorValue(QStringLiteral("GEN_PERSON_ID"), 1));
    if (aDataSet.Tag == csSpouse) {
        aDataSet.FieldByName(QStringLiteral("PERSON_TYPE_ID")).SetAsInteger(csSpouse);
        aDataSet.FieldByName(QStringLiteral("GENDER_ID")).SetAsInteger(OppositeGender(GetGender(csClient)));
        if (HasRow(*FClient)) {
            const TFBField& spouseDOB = FClient->FieldByName(QStringLiteral("SpouseDOB"));
            if (!spouseDOB.IsNull())
                SetFieldDate(aDataSet.FieldByName(QStringLiteral("DOB")), spouseDOB.AsDateTime());
        }
    } else {
        aDataSet.FieldByName(QStringLiteral("PERSON_TYPE_ID")).SetAsInteger(csClient);
    }
}

void TdmMaster::qryPersonCalcFields(TFBDataSet& aDataSet)
{
    Trace::TraceMethod(QStringLiteral("TdmMaster.qryPersonCalcFields"));
    const bool spouse = aDataSet.FieldByName(QStringLiteral("PERSON_TYPE_ID")).AsInteger() == csSpouse;
    const QString first = FieldText(*FMaster, spouse ? QStringLiteral("SpouseName") : QStringLiteral("FirstName"));
    aDataSet.FieldByName(QStringLiteral("FirstName")).SetAsString(first);
    aDataSet.FieldByName(QStringLiteral("FullName"))
        .SetAsString((first + u' ' + FieldText(*FMaster, QStringLiteral("LastName"))).trimmed());

    const TFBField& dobField = aDataSet.FieldByName(QStringLiteral("DOB"));
    if (dobField.IsNull())
        return;
    const TDateTime dob = dobField.AsDateTime();
    const TDateTime today = Clock::Today();
    const bool fracMonths = FSystemSetup->ShowFractionalMonthsInYearDescrip;
    auto describe = [&](double aYears) { return GetYearsDescription(aYears, true, fracMonths, true); };
    const double age = CalculateAge(dob, today);
    aDataSet.FieldByName(QStringLiteral("CurrAgeCalc")).SetAsFloat(age);
    aDataSet.FieldByName(QStringLiteral("CurrAgeDescripCalc")).SetAsString(describe(age));

    const TDateTime retire = PersonRetireDate(aDataSet);
    if (retire == 0)
        return;
    aDataSet.FieldByName(QStringLiteral("RetireDateCalc")).SetAsDateTime(retire);
    const double retireAge = CalculateYears(dob, retire);
    aDataSet.FieldByName(QStringLiteral("RetireAgeCalc")).SetAsFloat(retireAge);
    aDataSet.FieldByName(QStringLiteral("RetireAgeDescrip")).SetAsString(describe(retireAge));
    const double untilRetire = today < retire ? CalculateAge(today, retire) : 0.0;
    aDataSet.FieldByName(QStringLiteral("YearsUntilRetireCalc")).SetAsFloat(untilRetire);
    aDataSet.FieldByName(QStringLiteral("YearsUntilRetireDescrip")).SetAsString(describe(untilRetire));
}

// The spouse's date of birth is kept twice: as DOB of the spouse row and as
// SpouseDOB of the client row.
void TdmMaster::qrySpouseDOBChange(TFBField& aField)
{
    if (FSettingSpouseDOB > 0)
        return;
    TCounterGuard guard(FSettingSpouseDOB);
    // Writing into an empty client data set would insert a client row.
    if (!HasRow(*FClient))
        return;
    TFBField& target = FClient->FieldByName(QStringLiteral("SpouseDOB"));
    if (!aField.IsNull() && IsValidDOB(aField.AsDateTime()))
        SetFieldDate(target, aField.AsDateTime());
    else
        ClearFieldValue(target);
}

void TdmMaster::qryClientSpouseDOBChange(TFBField& aField)
{
    if (FSettingSpouseDOB > 0)
        return;
    TCounterGuard guard(FSettingSpouseDOB);
    if (HasRow(*FSpouse) && !aField.IsNull())
        SetFieldDate(FSpouse->FieldByName(QStringLiteral("DOB")), aField.AsDateTime());
}

// ------------------------------------------------------------ loading and saving

void TdmMaster::LoadFile(int aClientID)
{
    Trace::TraceMethod(QStringLiteral("TdmMaster.LoadFile"));
    FClientID = aClientID;
    {
        auto tx = FDB.CreateTransaction(false);
        bool found = false;
        {
            auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select * from clientinfo where client_Id=:clientid"));
            q->ParamByName(QStringLiteral("clientid")).SetInteger(FClientID);
            q->Open();
            found = !q->Eof();
        }
        if (!found) {
            auto first = [&]() {
                auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Client_Id from clientinfo order by client_id"));
                q->Open();
                return q->Eof() ? -1 : q->Field(0).AsInteger();
            };
            int id = first();
            if (id < 0) {
                auto ins = FDB.CreateDSQL(tx.get(), QStringLiteral("insert into clientinfo (Agent_Id, FirstName, LastName, SSN, Encrypted) values (:agentid,:firstname,:lastname,:ssn,:encrypted)"));
                ins->ParamByName(QStringLiteral("agentid")).SetInteger(FAgentID);
                ins->ParamByName(QStringLiteral("firstname")).SetString(QStringLiteral("Jane"));
                ins->ParamByName(QStringLiteral("lastname")).SetString(QStringLiteral("Doe"));
                ins->ParamByName(QStringLiteral("ssn")).SetString(QString());
                ins->ParamByName(QStringLiteral("encrypted")).SetString(QStringLiteral("F"));
                ins->Execute();
                id = first();
                if (id < 0)
                    throw EDatabaseError(QStringLiteral("unable to create initial client"));
            }
            FClientID = id;
        }
        tx->Commit();
    }

    if (!FMaster->Active()) {
        CreateMasterCalcFields();
        FMaster->Open();
    }
    // A client added since the master opened is not among its rows yet.
    if (!FMaster->Locate(QStringLiteral("Client_Id"), FClientID)) {
        FMaster->Refresh();
        FMaster->Locate(QStringLiteral("Client_Id"), FClientID);
    }
    for (TFBDataSet* ds : {FClient.get(), FSpouse.get()}) {
        if (!ds->Active()) {
            CreatePersonCalcFields(*ds);
            ds->Open();
        }
    }
    if (FClient->IsEmpty())
        AddPerson(csClient);
    AlignPersonFields(*FClient);
    AlignPersonFields(*FSpouse);
    ClearNumericDisplayFormats(*FClient);
    ClearNumericDisplayFormats(*FSpouse);
    MapPlanID(*FClient);
    if (!FSpouse->IsEmpty())
        MapPlanID(*FSpouse);
}

void TdmMaster::AlignPersonFields(TFBDataSet& aDataSet)
{
    if (!aDataSet.Active())
        return;
    for (const QString& name : LeftAlignedPersonFields)
        if (TFBField* f = aDataSet.FindField(name))
            f->SetAlignment(TAlignment::taLeftJustify);
}

// A library plan the library now knows by another id is stored under the new
// id; the change waits for the caller's save.
void TdmMaster::MapPlanID(TFBDataSet& aDataSet)
{
    if (aDataSet.IsEmpty() || !MasterServices().PensionPlanMappingId)
        return;
    TFBField& field = aDataSet.FieldByName(QStringLiteral("PensionPlan_ID"));
    const int stored = field.AsInteger();
    const int mapped = MasterServices().PensionPlanMappingId(stored);
    if (mapped >= 0 && mapped != stored)
        SetFieldInteger(field, mapped);
}

void TdmMaster::AddPerson(TClientSpouse aCS)
{
    auto tx = FDB.CreateTransaction(false);
    bool exists = false;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select * from personinfo where client_Id=:clientid and person_type_id=:persontype"));
        q->ParamByName(QStringLiteral("clientid")).SetInteger(FClientID);
        q->ParamByName(QStringLiteral("persontype")).SetInteger(aCS);
        q->Open();
        exists = !q->Eof();
    }
    tx->Commit();
    if (exists)
        return;
    TFBDataSet& ds = GetCSDataset(aCS);
    if (!ds.Active()) {
        CreatePersonCalcFields(ds);
        ds.Open();
    }
    PostIfEditing(ds);
    ds.Append();
    ds.Post();
    if (ds.State() == TDataSetState::dsBrowse)
        ds.Refresh();
}

bool TdmMaster::HasSpouse() const
{
    return FSpouse->Active() && !FSpouse->IsEmpty();
}

void TdmMaster::SetHasSpouse(bool aValue)
{
    auto personID = [this](TFBTransaction* aTx, TClientSpouse aCS) {
        auto q = FDB.CreateCursor(aTx, QStringLiteral("select Person_Id from PersonInfo where Client_Id=:clientid and person_Type_Id=:persontype"));
        q->ParamByName(QStringLiteral("clientid")).SetInteger(FClientID);
        q->ParamByName(QStringLiteral("persontype")).SetInteger(aCS);
        q->Open();
        return q->Eof() ? 0 : q->Field(0).AsInteger();
    };
    bool addClient = false;
    bool addSpouse = false;
    {
        auto tx = FDB.CreateTransaction(false);
        addClient = personID(tx.get(), csClient) == 0;
        const int spouseID = personID(tx.get(), csSpouse);
        if (aValue)
            addSpouse = spouseID == 0;
        else if (spouseID != 0
                 && (!FShowSpouseDeleteWarningMsg
                     || ConfirmBox(QStringLiteral("Deleting the spouse will remove all spouse files, including paycheck, pension and personal information. Do you wish to continue?"),
                                   QStringLiteral("Delete Spouse"))))
            FDB.DeleteRecord(tx.get(), QStringLiteral("PersonInfo"), QStringLiteral("Person_Id"), spouseID);
        tx->Commit();
    }
    // The rows are appended through the live data sets, which post in the
    // connection's own transaction.
    if (addClient)
        AddPerson(csClient);
    if (addSpouse)
        AddPerson(csSpouse);
}

bool TdmMaster::EditingData() const
{
    return std::any_of(FDatasets.begin(), FDatasets.end(), [](const TFBDataSet* ds) { return IsEditing(*ds); });
}

void TdmMaster::SaveData()
{
    for (TFBDataSet* ds : FDatasets)
        if (IsEditing(*ds))
            ds->Post();
}

void TdmMaster::PostClientSpouseDS()
{
    PostIfEditing(*FClient);
    PostIfEditing(*FSpouse);
}

void TdmMaster::RefreshData()
{
    for (TFBDataSet* ds : FDatasets)
        if (ds->Active())
            ds->Refresh();
}

void TdmMaster::UpdateClientUpdateDateTime()
{
    FMaster->Edit();
    FMaster->FieldByName(QStringLiteral("Updated_DateTime")).SetAsDateTime(Clock::Now());
    FMaster->Post();
}

void TdmMaster::UpdateRecords()
{
    Trace::TraceMsg(QStringLiteral("TdmMaster.UpdateRecords undefined!"));
}

TFBDataSet& TdmMaster::GetCSDataset(TClientSpouse aCS) const
{
    return aCS == csSpouse ? *FSpouse : *FClient;
}

// ------------------------------------------------------------ the open client

QString TdmMaster::ClientName() const
{
    return (FieldText(*FMaster, QStringLiteral("FirstName")).trimmed() + u' '
            + FieldText(*FMaster, QStringLiteral("LastName")).trimmed())
        .trimmed();
}

QString TdmMaster::MasterFullName() const
{
    return FieldText(*FMaster, QStringLiteral("FullName"));
}

QString TdmMaster::ClientSpouseName()
{
    if (!FMaster->Active())
        return FLastClientSpouseName;
    const QString first = FMaster->FieldByName(QStringLiteral("FirstName")).AsString().trimmed();
    const QString last = FMaster->FieldByName(QStringLiteral("LastName")).AsString();
    const QString spouse = FMaster->FieldByName(QStringLiteral("SpouseName")).AsString().trimmed();
    QString result;
    if (spouse.isEmpty()) {
        result = first + u' ' + last;
    } else {
        const QString surname2 = FMaster->FieldByName(QStringLiteral("SPOUSE_LASTNAME")).AsString().trimmed();
        if (!surname2.isEmpty() && surname2.compare(last, Qt::CaseInsensitive) != 0)
            result = QStringLiteral("%1 %2 and %3 %4").arg(first, last, spouse, surname2);
        else
            result = QStringLiteral("%1 and %2 %3").arg(first, spouse, last);
    }
    FLastClientSpouseName = result;
    return result;
}

QString TdmMaster::ClientAddress() const
{
    return FieldText(*FMaster, QStringLiteral("Address")).trimmed();
}

void TdmMaster::SetClientAddress(const QString& aValue)
{
    SetFieldString(FMaster->FieldByName(QStringLiteral("Address")), aValue);
}

QString TdmMaster::FullAddress() const
{
    return TextRoutines::AddressText(ClientAddress(), FieldText(*FMaster, QStringLiteral("City")),
                       FieldText(*FMaster, QStringLiteral("State")), FieldText(*FMaster, QStringLiteral("Zip")));
}

TDateTime TdmMaster::ClientCreatedDateTime() const
{
    return FMaster->Active() ? FMaster->FieldByName(QStringLiteral("Created_DateTime")).AsDateTime() : 0;
}

TDateTime TdmMaster::ClientDOB()
{
    return GetPersonDOB(csClient);
}

TDateTime TdmMaster::SpouseDOB()
{
    return GetDOB(csSpouse);
}

bool TdmMaster::SpouseDOBValid()
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select DOB from personInfo where client_Id=:clientid and person_type_id=:persontype"), csSpouse);
    return v && IsValidDOB(v->AsDateTime());
}

int TdmMaster::ClientRetireAge()
{
    return GetPersonRetireAge(csClient);
}

double TdmMaster::ClientRetireAgeDbl()
{
    return CalculateAge(ClientRetireDate(), ClientDOB());
}

double TdmMaster::SpouseRetireAgeDbl()
{
    return CalculateAge(SpouseRetireDate(), SpouseDOB());
}

TDateTime TdmMaster::PersonRetireDate(const TFBDataSet& aDataSet)
{
    if (!HasRow(aDataSet))
        return 0;
    const int month = aDataSet.FieldByName(QStringLiteral("RetireMonth")).AsInteger();
    const TFBField& dob = aDataSet.FieldByName(QStringLiteral("DOB"));
    // A row without a usable month or birth date has no retirement date yet.
    if (month < 1 || month > 12 || dob.IsNull())
        return 0;
    return CalculateDateOfRetire(dob.AsDateTime(), aDataSet.FieldByName(QStringLiteral("REtireAge")).AsInteger(), month);
}

double TdmMaster::ClientCalculatedRetireLifeExpect()
{
    const auto& lifeExpect = MasterServices().NeutralLifeExpectancy;
    return lifeExpect ? lifeExpect(ClientRetireAge()) : 0.0;
}

// ------------------------------------------------------------ persons

TDateTime TdmMaster::GetDOB(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select DOB from personInfo where Client_Id=:ClientId and Person_Type_Id=:persontype"), aCS, false);
    return v ? v->AsDateTime() : FallbackDOB;
}

int TdmMaster::GetPersonDOB(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select DOB from personinfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    return v ? int(v->AsDateTime()) : 0;
}

TDateTime TdmMaster::GetPersonDOE(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select DOE from personInfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    return v ? v->AsDateTime() : 0;
}

int TdmMaster::GetPersonRetireAge(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select RetireAge from personInfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    return v ? v->AsInteger() : 65;
}

TMonth TdmMaster::GetPersonRetireMonth(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select RetireMonth from personInfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    const int month = v ? v->AsInteger() - 1 : 0;
    return month >= moJanuary && month <= moDecember ? TMonth(month) : moJanuary;
}

QString TdmMaster::GetPersonSalutation(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select Salutation from personInfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    return v ? v->AsString().trimmed() : QString();
}

TGender TdmMaster::GetGender(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select Gender_Id from personInfo where client_Id=:clientid and person_type_id=:persontype"), aCS);
    if (v)
        return v->AsInteger() == geMale ? geMale : geFemale;
    return aCS == csSpouse ? OppositeGender(GetGender(csClient)) : geFemale;
}

int TdmMaster::GetPersonID(TClientSpouse aCS)
{
    const auto v = PersonValue(FDB, FClientID, QStringLiteral("select person_id from personInfo where client_id=:clientid and person_type_id=:persontype"), aCS);
    return v ? v->AsInteger() : 0;
}

TClientSpouse TdmMaster::GetPersonTypeByID(int aID)
{
    auto tx = FDB.CreateTransaction(true);
    TClientSpouse result = csClient;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Person_Type_Id from personInfo where person_Id=:personid"));
        q->ParamByName(QStringLiteral("personid")).SetInteger(aID);
        q->Open();
        if (!q->Eof() && q->Field(0).AsInteger() == csSpouse)
            result = csSpouse;
    }
    tx->Commit();
    return result;
}

namespace {

// Text columns of one ClientInfo row (aColumns is a constant list); none
// without the row.
QStringList ClientInfoTexts(TDBAccess& aDB, int aClientID, const char* aColumns)
{
    const int count = int(QString::fromLatin1(aColumns).count(u',')) + 1;
    QStringList result;
    auto tx = aDB.CreateTransaction(true);
    {
        auto q = aDB.CreateCursor(tx.get(), QStringLiteral("select %1 from clientinfo where client_Id=:clientid").arg(QLatin1String(aColumns)));
        q->ParamByName(QStringLiteral("clientid")).SetInteger(aClientID);
        q->Open();
        if (!q->Eof())
            for (int i = 0; i < count; ++i)
                result << q->Field(i).AsString();
    }
    tx->Commit();
    return result;
}

} // namespace

QString TdmMaster::GetPersonName(TClientSpouse aCS)
{
    const QStringList row = ClientInfoTexts(FDB, FClientID, "firstname,lastname,spousename");
    if (row.isEmpty())
        return {};
    const QString& last = row[1];
    if (aCS == csClient)
        return (row[0] + u' ' + last).trimmed();
    return !row[2].isEmpty() ? (row[2] + u' ' + last).trimmed() : last + QStringLiteral(" (Spouse)");
}

QString TdmMaster::GetPersonsFirstName(TClientSpouse aCS, const QString& aDefault)
{
    const QStringList row = ClientInfoTexts(FDB, FClientID, "firstname,spousename");
    const QString client = row.value(0).trimmed();
    const QString spouse = row.value(1).trimmed();
    const QString result = aCS == csSpouse ? spouse : client;
    if (result.isEmpty() || client.compare(spouse, Qt::CaseInsensitive) == 0)
        return !aDefault.isEmpty() ? aDefault : QString::fromLatin1(ClientSpouseNames[aCS]);
    return result;
}

QString TdmMaster::GetPersonsLastName(TClientSpouse aCS)
{
    return ClientInfoTexts(FDB, FClientID, "LastName,Spouse_Lastname").value(aCS == csSpouse ? 1 : 0);
}

QString TdmMaster::GetPersonHisHer(TClientSpouse aCS, const QString& aDefault)
{
    if (FSystemSetup->AllowGenderPronouns)
        return QString::fromLatin1(GenderPossessive[GetGender(aCS)]);
    return GetPersonsFirstName(aCS, aDefault);
}

QString TdmMaster::GetPersonHimHer(TClientSpouse aCS)
{
    if (FSystemSetup->AllowGenderPronouns)
        return QString::fromLatin1(GenderObjective[GetGender(aCS)]);
    return GetPersonsFirstName(aCS, QString::fromLatin1(ClientSpouseNames[aCS]));
}

QString TdmMaster::GetPersonHeShe(TClientSpouse aCS, const QString& aDefault)
{
    if (FSystemSetup->AllowGenderPronouns)
        return QString::fromLatin1(GenderSubjective[GetGender(aCS)]);
    return GetPersonsFirstName(aCS, aDefault);
}

QString TdmMaster::GetRetirePlanName(TClientSpouse aCS) const
{
    const TFBDataSet& ds = GetCSDataset(aCS);
    const int planID = HasRow(ds) ? ds.FieldByName(QStringLiteral("PensionPlan_ID")).AsInteger() : 0;
    if (IsCustomPlanID(planID))
        return CustomPlanName(planID);
    const auto& name = MasterServices().PensionPlanName;
    return name ? name(planID).trimmed() : QString();
}

std::vector<TClientNameItem> TdmMaster::GetClientNames(const QList<int>& aClientIDs)
{
    std::vector<TClientNameItem> names;
    if (aClientIDs.isEmpty())
        return names;
    {
        auto tx = FDB.CreateTransaction(true);
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Client_id,Firstname,Spousename,Lastname from clientinfo"));
        for (q->Open(); !q->Eof(); q->Next()) {
            const int id = q->Field(0).AsInteger();
            if (!aClientIDs.contains(id))
                continue;
            const QString first = q->Field(1).AsString();
            const QString spouse = q->Field(2).AsString();
            const QString last = q->Field(3).AsString();
            const QString name = spouse.isEmpty() ? (first + u' ' + last).trimmed()
                                                  : (first + QStringLiteral(" & ") + spouse + u' ' + last).trimmed();
            if (!name.isEmpty())
                names.push_back({name, id});
        }
        q->Close();
        tx->Commit();
    }
    // In the order of the ids asked for.
    size_t pos = 0;
    for (const int id : aClientIDs) {
        auto it = std::find_if(names.begin() + qsizetype(pos), names.end(), [id](const TClientNameItem& n) { return n.ClientID == id; });
        if (it == names.end())
            continue;
        std::rotate(names.begin() + qsizetype(pos), it, it + 1);
        ++pos;
    }
    return names;
}

TBaseWords* TdmMaster::GetWordList(const QString& aTypeName) const
{
    return WordTypesMgr().GetWordList(aTypeName);
}

// ------------------------------------------------------------ message boxes

void TdmMaster::ErrorBox(const QString& aText, const QString& aCaption) const
{
    if (OnShowBox)
        OnShowBox(TMasterBoxKind::mbkError, aText, aCaption);
    else
        Trace::TraceValue(aCaption, aText);
}

bool TdmMaster::ConfirmWarningBox(const QString& aText, const QString& aCaption) const
{
    return OnShowBox && OnShowBox(TMasterBoxKind::mbkConfirmWarning, aText, aCaption);
}

bool TdmMaster::ConfirmBox(const QString& aText, const QString& aCaption) const
{
    return OnShowBox && OnShowBox(TMasterBoxKind::mbkConfirm, aText, aCaption);
}
