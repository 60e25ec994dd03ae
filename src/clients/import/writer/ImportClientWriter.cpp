// The import run: one write transaction over every row of the import record;
// each row finds or adds its client and writes the person, paycheck and
// accounts beneath it.

#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "clients/import/writer/ImportColumns.h"
#include "database/access/DBAccess.h"
#include "engine/PersonInfoInit.h"
#include "model/tax/storage/DBInit.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDate>
#include <cmath>

namespace {

// The nine digits of an SSN, whatever its punctuation; empty without digits.
QString SSNDigits(const QString& aSSN)
{
    QString digits;
    for (const QChar c : aSSN)
        if (c.isDigit())
            digits += c;
    return digits;
}

const char* const KClientColumns[] = {"Firstname", "Lastname", "SSN",         "Address", "City",
                                      "State",     "Zip",      "HomePhone",   "MobilePhone", "Fax",
                                      "WorkPhone", "SpouseName"};
// The import field of each client column.
const char* const KClientFields[] = {"FirstName", "LastName", "SSN",         "Address", "City",
                                     "State",     "Zip",      "HomePhone",   "MobilePhone", "Fax",
                                     "WorkPhone", "SpouseName"};

} // namespace

QVariant TdmImportZARQData::Value(const QString& aFieldName) const
{
    return FImportData->Value(FRow, aFieldName);
}

QString TdmImportZARQData::Text(const QString& aFieldName) const
{
    const QVariant v = Value(aFieldName);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("M/d/yyyy"));
    return v.isNull() ? QString() : v.toString();
}

double TdmImportZARQData::Number(const QString& aFieldName) const
{
    const QVariant v = Value(aFieldName);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw EConvertError(QStringLiteral("\"%1\" is not a valid floating point value for the field \"%2\"")
                                .arg(v.toString(), aFieldName));
    return d;
}

int TdmImportZARQData::Integer(const QString& aFieldName) const
{
    const double d = Number(aFieldName);
    if (std::fabs(d) > 2147483647.0)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid integer value for the field \"%2\"")
                                .arg(Value(aFieldName).toString(), aFieldName));
    return static_cast<int>(std::llround(d));
}

Currency TdmImportZARQData::Money(const QString& aFieldName) const
{
    const double d = Number(aFieldName);
    if (std::fabs(d) > ImportMaxMoney)
        throw EConvertError(QStringLiteral("\"%1\" is outside what the field \"%2\" holds")
                                .arg(Value(aFieldName).toString(), aFieldName));
    return CentsHalfEven(d);
}

void TdmImportZARQData::Note(const QString& aNote)
{
    if (FClientImportNotes)
        FClientImportNotes->Notes().Add(intRangeError, aNote);
}

TFBStatement& TdmImportZARQData::Statement(const QString& aSql)
{
    // Rows share their statements: prepared once per run, not once per row.
    for (auto& [sql, q] : FStatements)
        if (sql == aSql)
            return *q;
    FStatements.emplace_back(aSql, FDB.CreateDSQL(FTxWrite.get(), aSql));
    return *FStatements.back().second;
}

void TdmImportZARQData::WriteRow(const QString& aTable, const TImportColumns& aColumns, const QString& aWhere)
{
    const QString fields = aColumns.Names().join(QLatin1Char(','));
    TFBStatement& q = Statement(aWhere.isEmpty() ? TDBAccess::BuildInsert(aTable, fields)
                                                 : TDBAccess::BuildUpdate(aTable, fields, aWhere));
    for (const auto& [name, value] : aColumns.Items())
        q.ParamByName(name).Set(value);
    q.Execute();
}

int TdmImportZARQData::NextID(const char* aGenerator)
{
    // Drawn in the run's transaction: a key per row without a commit of its own.
    // The names are the program's own generator names, never outside text.
    TFBStatement& q = Statement(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(aGenerator)));
    q.Open();
    const int id = q.Field(0).AsInteger();
    q.Close();
    return id;
}

int TdmImportZARQData::SelectID(const QString& aSql, const QString& aParam, int aValue)
{
    TFBStatement& q = Statement(aSql);
    q.ParamByName(aParam).SetInteger(aValue);
    q.Open();
    const int id = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    return id;
}

int TdmImportZARQData::CreateGroup()
{
    const int id = NextID("GEN_GROUP_ID");
    TImportColumns c;
    c.Text(QStringLiteral("Group_Name"), FSettings->GroupConfig().NewGroupName.left(50));
    c.Date(QStringLiteral("Group_Date"), Clock::Now());
    c.Int(QStringLiteral("Group_Id"), id);
    WriteRow(QStringLiteral("GroupInfo"), c);
    return id;
}

void TdmImportZARQData::LinkGroup(int aGroupID, int aClientID)
{
    TFBStatement& q = Statement(QStringLiteral(
        "select Group_Id,Client_Id from ClientGroupList where Client_Id=:Client_Id and Group_Id=:Group_Id"));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    q.ParamByName(QStringLiteral("Group_Id")).SetInteger(aGroupID);
    q.Open();
    const bool linked = !q.Eof();
    q.Close();
    if (linked)
        return;
    TImportColumns c;
    c.Int(QStringLiteral("Client_Id"), aClientID);
    c.Int(QStringLiteral("Group_Id"), aGroupID);
    WriteRow(QStringLiteral("ClientGroupList"), c);
}

int TdmImportZARQData::FindClient(TSMIImportRecordExists aIRE, bool aCaseSensitive)
{
    // Only the importing adviser's clients match, and a blank key matches nothing.
    QString sql;
    TFBStatement* q = nullptr;
    if (aIRE == ireSSN) {
        const QString ssn = SSNDigits(Text(QStringLiteral("SSN")));
        if (ssn.isEmpty())
            return 0;
        q = &Statement(QStringLiteral("select Client_Id from ClientInfo where "
                                      "replace(replace(replace(SSN,'-',''),' ',''),'.','')=:SSN and Agent_Id=:Agent_Id"));
        q->ParamByName(QStringLiteral("SSN")).SetString(ssn);
    } else if (aIRE == ireFirstLastName || aIRE == ireFirstLastEmployer) {
        QString first = Text(QStringLiteral("FirstName")).trimmed();
        QString last = Text(QStringLiteral("LastName")).trimmed();
        if (first.isEmpty() || last.isEmpty())
            return 0;
        const QString names = aCaseSensitive ? QStringLiteral("ci.Firstname=:Firstname and\rci.Lastname=:Lastname")
                                             : QStringLiteral("Upper(ci.Firstname)=:Firstname and\r"
                                                              "Upper(ci.Lastname)=:Lastname");
        if (!aCaseSensitive) {
            first = first.toUpper();
            last = last.toUpper();
        }
        if (aIRE == ireFirstLastName)
            sql = QStringLiteral("select ci.Client_Id from ClientInfo ci\rwhere\r") + names;
        else
            sql = QStringLiteral("select ci.Client_Id from ClientInfo ci join PersonInfo pi on pi.Client_Id=ci.Client_Id "
                                 "join PaycheckInfo py on py.Person_Id=pi.Person_Id\rwhere\r") +
                  names + QStringLiteral(" and\rpy.Employer_Id=:Employer_Id");
        q = &Statement(sql + QStringLiteral(" and\rci.Agent_Id=:Agent_Id"));
        q->ParamByName(QStringLiteral("Firstname")).SetString(first);
        q->ParamByName(QStringLiteral("Lastname")).SetString(last);
        if (aIRE == ireFirstLastEmployer)
            q->ParamByName(QStringLiteral("Employer_Id")).SetInteger(FSettings->EmployerID);
    } else
        return 0;
    q->ParamByName(QStringLiteral("Agent_Id")).SetInteger(FAgentID);
    q->Open();
    const int id = q->Eof() ? 0 : q->Field(0).AsInteger();
    q->Close();
    return id;
}

int TdmImportZARQData::AddUpdateClientInfo(bool aFound, int aClientID)
{
    TraceLogger().Send(QStringLiteral("AddUpdateClientInfo"));
    TImportColumns c;
    for (size_t i = 0; i < std::size(KClientColumns); ++i) {
        const QString field = QLatin1String(KClientFields[i]);
        // An update keeps what the run gives no value for.
        if (aFound && !Imported(field))
            continue;
        c.Text(QLatin1String(KClientColumns[i]), Text(field));
    }
    c.Flag(QStringLiteral("Encrypted"), false);
    c.Date(QStringLiteral("Updated_Datetime"), Clock::Now());
    int id = aClientID;
    if (aFound) {
        c.Int(QStringLiteral("Client_Id"), id);
        WriteRow(QStringLiteral("ClientInfo"), c, QStringLiteral("Client_Id=:Client_Id"));
        FClientImportNotes->ClientRecordAction = iraUpdated;
    } else {
        id = NextID("GEN_CLIENT_ID");
        c.Int(QStringLiteral("Agent_Id"), FAgentID);
        c.Int(QStringLiteral("Client_Id"), id);
        c.Date(QStringLiteral("Created_Datetime"), Clock::Now());
        c.Int(QStringLiteral("RiskProfile_Id"), 0);
        const QString importID = Imported(QStringLiteral("Import ID")) ? Text(QStringLiteral("Import ID")).trimmed()
                                                                       : QString();
        if (importID.isEmpty())
            c.Null(QStringLiteral("ImportID"));
        else
            c.Text(QStringLiteral("ImportID"), importID.left(20));
        WriteRow(QStringLiteral("ClientInfo"), c);
        FClientImportNotes->ClientRecordAction = iraAdded;
    }
    FClientImportNotes->ZARQID = id;

    AddUpdatePersonInfo(aFound, id);
    if (QuickGapInputMode1 || Imported(QStringLiteral("Percent of Income")))
        AddUpdatePensionInfo(aFound, id);
    if (!aFound) {
        bool accounts = false;
        for (int i = 1; i <= 4 && !accounts; ++i)
            for (const char* kind : {"Name", "Balance", "Contribution", "Contribs. Per Year"})
                accounts = accounts || Imported(QStringLiteral("Act #%1 %2").arg(i).arg(QLatin1String(kind)));
        if (accounts)
            AddSavingsAccounts(id);
    }
    return id;
}

void TdmImportZARQData::LoadDataSetToDatabase(TSMIImportActionType aIAT, TSMIImportRecordExists aIRE,
                                              bool aCaseSensitive)
{
    TraceLogger().Send(QStringLiteral("LoadDataSetToDatabase"));
    FDefaults = &Config().Get<TDefaultSetup>();
    FAgentID = AgentID >= 0 ? AgentID : (dmMasterAssigned() ? dmMaster().AgentID() : 0);
    FEmployer = std::make_unique<TEmployer>();
    TdmEmployer(FDB).LoadEmployer(FSettings->EmployerID, *FEmployer);
    FEmployer->LoadCustomPlans();
    FImportLog->Clear();
    FClientImportNotes = nullptr;
    FPersonInit = std::make_unique<TImportColumns>();
    for (const auto& [column, value] : TPersonInfoInit::DefaultValues(*FDefaults))
        FPersonInit->SetVariant(column, value);
    FPaycheckInit = std::make_unique<TImportColumns>();
    TPaycheckInfoInit::Initialize(static_cast<IParamSet&>(*FPaycheckInit));

    const bool matching = aIAT == iatUpdateAdd || aIAT == iatUpdateOnly || aIAT == iatAddDontUpdate;
    const int count = FImportData->RowCount();
    FTxWrite = FDB.CreateTransaction(false);
    try {
        // A new group belongs to the run: it goes when the run is undone.
        int groupID = 0;
        if (FSettings->GroupConfig().CreateNewGroup)
            groupID = CreateGroup();
        else if (FSettings->GroupConfig().UseExistingGroup)
            groupID = FSettings->GroupConfig().ExistingGroupID;

        for (FRow = 0; FRow < count; ++FRow) {
            int clientID = matching ? FindClient(aIRE, aCaseSensitive) : 0;
            const bool found = clientID > 0;
            FRowMatched = found;
            FClientImportNotes = &FImportLog->Add(clientID, Text(QStringLiteral("FirstName")),
                                                  Text(QStringLiteral("LastName")), found);
            // A matched client under "add, don't update" stays as it was.
            const bool write = found ? aIAT != iatAddDontUpdate : aIAT != iatUpdateOnly;
            if (write)
                clientID = AddUpdateClientInfo(found, clientID);
            if (write && groupID > 0 && clientID > 0)
                LinkGroup(groupID, clientID);
            if (OnProgress && OnProgress(FRow + 1, count))
                throw EImportAborted(QStringLiteral("Operation aborted"));
        }
        FStatements.clear();
        FTxWrite->Commit();
    } catch (...) {
        FStatements.clear();
        FTxWrite->Rollback();
        FTxWrite.reset();
        FClientImportNotes = nullptr;
        FRow = -1;
        throw;
    }
    FTxWrite.reset();
    FClientImportNotes = nullptr;
    FRow = -1;
}
