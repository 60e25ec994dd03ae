#include "database/import/ImportZARQDBdm.h"

#include "database/access/DBAccess.h"
#include "database/backup/FBBackupRestoreData.h"
#include "database/import/ImportDefaults.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBSqlText.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString ClientTable = QStringLiteral("CLIENTINFO");
const QString ClientKey = QStringLiteral("CLIENT_ID");
const QString EmployerTable = QStringLiteral("EMPLOYERINFO");
const QString EmployerKey = QStringLiteral("EMPLOYER_ID");
const QString EmployerName = QStringLiteral("EMPLOYER_NAME");
const QString GroupTable = QStringLiteral("GROUPINFO");
const QString GroupListTable = QStringLiteral("CLIENTGROUPLIST");
const QString CustomPlanTable = QStringLiteral("CUSTOMPLANINFO");
const QString CustomPlanKey = QStringLiteral("CUSTOMPLAN_ID");
const QString PlanColumn = QStringLiteral("PENSIONPLAN_ID");
const QString AgentColumn = QStringLiteral("AGENT_ID");

// The user's own custom plans; lower ids are plans of the plan library.
constexpr int64_t FirstCustomPlanID = 10000000;
constexpr int64_t LastCustomPlanID = 99999999;

TImportRestoreBackup& RestoreBackupHook()
{
    static TImportRestoreBackup hook = TdmImportZARQDB::RestoreWithBackupEngine;
    return hook;
}

void TraceMsg(const QString& aMsg)
{
    if (Trace::TraceLoggingOn())
        Trace::LogCategoryMsg(QStringLiteral("Import"), 0, aMsg);
}

QString ExceptionText(const std::exception& aError)
{
    if (const auto* e = dynamic_cast<const Exception*>(&aError)) {
        const char* cls = dynamic_cast<const EFBError*>(&aError) ? "EFBError"
                          : dynamic_cast<const EDatabaseError*>(&aError) ? "EDatabaseError"
                                                                         : "Exception";
        return QStringLiteral("%1 [%2]").arg(e->Message(), QLatin1String(cls));
    }
    return QStringLiteral("%1 [%2]").arg(QString::fromLocal8Bit(aError.what()), QStringLiteral("exception"));
}

// The last upgrade step a database records (0 when it records none).
int SchemaVersion(TFBTransaction& aTx)
{
    TFBStatement q(aTx, "select max(VERSION_ID) from VERSIONINFO");
    q.Open();
    const int version = q.Eof() || q.Field(0).IsNull() ? 0 : q.Field(0).AsInteger();
    q.Close();
    return version;
}

} // namespace

// The rows of one source table for one master row, read whole so that no
// cursor stays open while their details are read.
struct TdmImportZARQDB::TSourceRows
{
    QStringList Columns;
    QHash<QString, int> Index;
    std::vector<std::vector<TFBValue>> Rows;

    TFBValue Value(size_t aRow, const QString& aField) const
    {
        const int i = Index.value(aField, -1);
        return i < 0 ? TFBValue() : Rows[aRow][size_t(i)];
    }
};

// How each destination column of a table is filled.
struct TdmImportZARQDB::TInsertPlan
{
    enum TKind { ckSource, ckDefault, ckKey, ckAgent, ckMapped, ckEmployer, ckReference, ckCustomPlan };
    struct TColumn
    {
        QString Field;
        TKind Kind = ckSource;
        TCatalogueFK FK;
    };
    QString Table;
    QString PK;
    QString Generator;
    bool Returning = false;
    std::vector<TColumn> Columns;
    std::unique_ptr<TFBStatement> Statement;
};

TdmImportZARQDB::TdmImportZARQDB(TDBAccess& aDest) : FDest(aDest) {}

TdmImportZARQDB::~TdmImportZARQDB()
{
    FSource.reset();
    DeleteTempFiles();
}

void TdmImportZARQDB::RestoreWithBackupEngine(const QString& aBackupFile, const QString& aPassword, const QString& aDatabaseFile,
                                              const TImportRestoreCancelled& aCancelled)
{
    TFBRestoreData restore;
    restore.SetSourceFileName(aBackupFile);
    restore.SetPassword(aPassword);
    restore.SetDestFileName(aDatabaseFile);
    restore.SetDatabaseAction(draRename);
    bool cancelled = false;
    if (aCancelled)
        restore.SetOnProgress([&](TFBBackupRestore*, TBackupRestoreStepType, const QString&, double, bool& aCancel) {
            cancelled = cancelled || aCancelled();
            aCancel = cancelled;
        });
    QString error;
    try {
        restore.Execute(false, error);
    } catch (const ECancel&) {
        cancelled = true;
    }
    // A restore that ran on past the stop is not used either.
    if (cancelled)
        throw EImportCancelled(QStringLiteral("The restore was cancelled."));
    if (!restore.Success())
        throw Exception(error.isEmpty() ? QStringLiteral("The backup could not be restored.") : error);
}

void TdmImportZARQDB::SetRestoreBackup(TImportRestoreBackup aRestore)
{
    RestoreBackupHook() = std::move(aRestore);
}

QString TdmImportZARQDB::ConnectErrorCaption()
{
    return QStringLiteral("Unable to Connect to Database");
}

const TIDChangeList* TdmImportZARQDB::IDChanges(const QString& aTable) const
{
    const auto it = FIDChanges.constFind(aTable.trimmed().toUpper());
    return it == FIDChanges.cend() ? nullptr : &it.value();
}

// ---------------------------------------------------------------- source

QString TdmImportZARQDB::NewTempFile(const QString& aExtension)
{
    QString name = CreateTempFileName(QString());
    if (!aExtension.isEmpty()) {
        QFile::remove(name);
        name = QFileInfo(name).path() + u'/' + QFileInfo(name).completeBaseName() + aExtension;
        QFile::remove(name);
    }
    FTempFileList << name;
    return name;
}

void TdmImportZARQDB::DeleteTempFiles()
{
    while (!FTempFileList.isEmpty())
        QFile::remove(FTempFileList.takeLast());
}

bool TdmImportZARQDB::RestoreBackup()
{
    if (!RestoreBackupHook()) {
        FConnectError = QStringLiteral("Restoring a backup archive is not available.");
        return false;
    }
    try {
        RestoreBackupHook()(BackupFileName, BackupPassword, FDBFileName, OnRestoreCancelled);
    } catch (const EImportCancelled& e) {
        FClientListCancelled = true;
        FConnectError = e.Message();
        return false;
    } catch (const std::exception& e) {
        // Shows up as the connection failure, as an unreadable archive would.
        TraceMsg(QStringLiteral("Restoring the backup failed: ") + ExceptionText(e));
    }
    return true;
}

bool TdmImportZARQDB::ConnectSource(const THideProgressEvent& aHideProgress)
{
    auto fail = [&](const QString& aText) {
        if (aHideProgress)
            aHideProgress();
        FConnectError = QStringLiteral("Exception occurred attempting to connect to database:\r\r") + aText;
        return false;
    };
    if (FSource && FSource->Connected())
        FSource->Disconnect();
    const QFileInfo file(FDBFileName);
    if (FDBFileName.trimmed().isEmpty() || !file.isFile() || !file.isReadable())
        return fail(QStringLiteral("The database file \"%1\" does not exist or cannot be read [EFileError]")
                        .arg(FDBFileName));
    const QFileInfo dest(FDest.DatabasePath());
    if (dest.exists() && dest.canonicalFilePath() == file.canonicalFilePath())
        return fail(QStringLiteral("The database file \"%1\" is the connected client database [EImportError]")
                        .arg(FDBFileName));
    TFBConnectParams params = FDest.ConnectParams();
    params.Host.clear();
    params.Port.clear();
    params.Database = file.absoluteFilePath();
    params.ForcedWrites = -1;
    if (!FSource)
        FSource = std::make_unique<TFBConnection>();
    FSource->SetParams(params);
    try {
        FSource->Connect();
    } catch (const std::exception& e) {
        return fail(ExceptionText(e));
    }
    return true;
}

bool TdmImportZARQDB::GetClientList(TImportClientList& aClientList, const THideProgressEvent& aHideProgress)
{
    auto report = [&](const QString& aText) {
        if (OnClientListProgressEvent)
            OnClientListProgressEvent(aText);
    };
    FConnectError.clear();
    FClientListCancelled = false;
    aClientList.Clear();
    if (FSource && FSource->Connected())
        FSource->Disconnect();
    DeleteTempFiles();
    if (DatabaseFileType == dbftBackup) {
        FDBFileName = NewTempFile(QStringLiteral(".FDB"));
        report(QStringLiteral("Restoring backup"));
        if (!RestoreBackup()) {
            if (aHideProgress)
                aHideProgress();
            return false;
        }
    } else {
        FDBFileName = DatabaseFileName;
    }
    report(QStringLiteral("Connecting to database"));
    if (!ConnectSource(aHideProgress))
        return false;
    // An older source is read with the defaults of the columns it lacks; a
    // newer one may hold data this version cannot keep.
    try {
        TFBTransaction sourceTx(*FSource, true);
        const int sourceVersion = SchemaVersion(sourceTx);
        sourceTx.Commit();
        auto destTx = FDest.CreateTransaction(true);
        const int destVersion = SchemaVersion(*destTx);
        destTx->Commit();
        if (sourceVersion > destVersion) {
            if (aHideProgress)
                aHideProgress();
            FSource->Disconnect();
            FConnectError = QStringLiteral("The database file \"%1\" is of a newer version (%2) than this database (%3) and "
                                           "can not be imported.")
                                .arg(FDBFileName)
                                .arg(sourceVersion)
                                .arg(destVersion);
            return false;
        }
    } catch (const std::exception& e) {
        if (aHideProgress)
            aHideProgress();
        FConnectError = QStringLiteral("The database version could not be read: ") + ExceptionText(e);
        return false;
    }
    report(QStringLiteral("Loading Client List"));
    try {
        TFBTransaction tx(*FSource, true);
        TFBStatement q(tx, "Select Client_ID, FirstName, LastName from ClientInfo");
        for (q.Open(); !q.Eof(); q.Next())
            aClientList.Add(true, q.Field(0).AsInteger(), q.Field(2).AsString(), q.Field(1).AsString());
        q.Close();
        tx.Commit();
    } catch (const std::exception& e) {
        FConnectError = QStringLiteral("The client list could not be read: ") + ExceptionText(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- copying

void TdmImportZARQDB::Progress(int aIdx, int aCount)
{
    TraceMsg(QStringLiteral("%1/%2").arg(aIdx).arg(aCount));
    bool cancel = false;
    if (OnImportDataProgress)
        OnImportDataProgress(aIdx, aCount, cancel);
    if (cancel)
        throw EImportCancelled(QStringLiteral("The import was cancelled; nothing was imported."));
}

void TdmImportZARQDB::ImportData()
{
    FMessages.clear();
    FIDChanges.clear();
    if (!FSource || !FSource->Connected()) {
        if (FDBFileName.isEmpty())
            FDBFileName = DatabaseFileName;
        if (!ConnectSource({}))
            throw EImportError(FConnectError);
    }

    // Statements go before their transactions; an uncommitted destination
    // transaction is rolled back when it goes.
    auto release = [this] {
        FPlans.clear();
        FSourceCursors.clear();
        FGenerators.clear();
        FTree.reset();
        FSourceCat.reset();
        FDestCat.reset();
        FSourceERNames.clear();
        FDestERNames.clear();
        FtxWrite.reset();
        FtxRead.reset();
    };
    try {
        FtxRead = std::make_unique<TFBTransaction>(*FSource, true);
        FtxWrite = FDest.CreateTransaction(false);
        FSourceCat = std::make_unique<TImportCatalogue>();
        FSourceCat->Load(*FtxRead);
        FDestCat = std::make_unique<TImportCatalogue>();
        FDestCat->Load(*FtxWrite);
        FTree = std::make_unique<TImportTableTree>();
        FTree->Build(*FSourceCat, *FDestCat, ClientTable);
        if (!FTree->Root() || FTree->Root()->PK != ClientKey || !FSourceCat->HasField(ClientTable, ClientKey))
            throw EImportError(QStringLiteral("The source database holds no client table that can be imported."));
        if (Trace::TraceLoggingOn())
            for (const TTableInfo* t : FTree->Ordered())
                TraceMsg(QStringLiteral("Client table %1 by %2").arg(t->TableName, t->MasterFieldName));

        LoadSourceEmployerNames();
        LoadDestEmployerNames();

        std::vector<int64_t> ids;
        {
            TFBStatement q(*FtxRead, "select CLIENT_ID from CLIENTINFO");
            for (q.Open(); !q.Eof(); q.Next()) {
                const int64_t id = q.Field(0).AsInt64();
                if (ImportListType != iltSelected ||
                    std::find(FClientIDList.begin(), FClientIDList.end(), id) != FClientIDList.end())
                    ids.push_back(id);
            }
            q.Close();
        }
        const TTableInfo& root = *FTree->Root();
        for (size_t i = 0; i < ids.size(); ++i) {
            Progress(int(i), int(ids.size()));
            const TFBValue key = TFBValue::FromInteger(ids[i]);
            const TSourceRows rows = ReadSourceRows(root.TableName, root.PK, &key);
            for (size_t r = 0; r < rows.Rows.size(); ++r) {
                InsertRow(root.TableName, rows, r);
                for (const TTableInfo* d : root.Details)
                    ImportDataClientTables(*d, ids[i]);
            }
        }
        Progress(int(ids.size()), int(ids.size()));

        ImportGroups();
        ImportLinkTables();
        if (CreateGroup)
            CreateImportGroup();

        FPlans.clear();
        FSourceCursors.clear();
        FGenerators.clear();
        FtxWrite->Commit();
        FtxRead->Commit();
    } catch (...) {
        release();
        throw;
    }
    release();

    if (DeleteImportClients)
        DeleteSourceClients();
}

void TdmImportZARQDB::ImportDataClientTables(const TTableInfo& aInfo, int64_t aMasterOldKey)
{
    const TFBValue master = TFBValue::FromInteger(aMasterOldKey);
    const TSourceRows rows = ReadSourceRows(aInfo.TableName, aInfo.MasterFieldName, &master);
    for (size_t r = 0; r < rows.Rows.size(); ++r) {
        InsertRow(aInfo.TableName, rows, r);
        if (aInfo.Details.empty() || aInfo.PK.isEmpty())
            continue;
        const TFBValue old = rows.Value(r, aInfo.PK);
        if (old.IsNull())
            continue;
        for (const TTableInfo* d : aInfo.Details)
            ImportDataClientTables(*d, old.AsInt64());
    }
}

TdmImportZARQDB::TSourceRows TdmImportZARQDB::ReadSourceRows(const QString& aTable, const QString& aWhereField,
                                                             const TFBValue* aValue)
{
    TSourceRows result;
    result.Columns = FSourceCat->Fields(aTable);
    for (int i = 0; i < result.Columns.size(); ++i)
        result.Index.insert(result.Columns[i], i);
    if (result.Columns.isEmpty())
        return result;
    const QString cacheKey = aTable + u'.' + aWhereField;
    std::shared_ptr<TFBStatement>& q = FSourceCursors[cacheKey];
    if (!q) {
        // Only names of the source's own catalogue are spliced.
        QString sql = QStringLiteral("select %1 from %2").arg(result.Columns.join(u','), aTable);
        if (!aWhereField.isEmpty()) {
            if (!FSourceCat->HasField(aTable, aWhereField))
                throw EImportError(QStringLiteral("The source table %1 has no column %2").arg(aTable, aWhereField));
            sql += QStringLiteral(" where %1 = :%1").arg(aWhereField);
        }
        q = std::make_shared<TFBStatement>(*FtxRead, sql);
        q->Prepare();
    }
    if (!aWhereField.isEmpty() && aValue)
        q->ParamByName(aWhereField).Set(*aValue);
    for (q->Open(); !q->Eof(); q->Next())
        result.Rows.push_back(q->Row());
    q->Close();
    return result;
}

TdmImportZARQDB::TInsertPlan& TdmImportZARQDB::Plan(const QString& aTable)
{
    std::shared_ptr<TInsertPlan>& plan = FPlans[aTable];
    if (plan)
        return *plan;
    plan = std::make_shared<TInsertPlan>();
    plan->Table = aTable;
    const std::vector<TCatalogueFK> links = FTree->LinksOf(aTable);
    auto linkOf = [&](const QString& aField) -> const TCatalogueFK* {
        for (const TCatalogueFK& k : links)
            if (k.Field == aField)
                return &k;
        return nullptr;
    };
    auto mapped = [&](const QString& aMaster) {
        return FTree->Contains(aMaster) || aMaster == GroupTable || aMaster == CustomPlanTable;
    };

    const QString pk = FDestCat->PrimaryKey(aTable);
    if (!pk.isEmpty() && !linkOf(pk) && FSourceCat->HasField(aTable, pk)) {
        plan->PK = pk;
        QString gen = TDBAccess::TableGenerator(aTable).toUpper();
        if (gen.isEmpty() || !FDestCat->HasGenerator(gen))
            gen = QStringLiteral("GEN_") + pk;
        if (FDestCat->HasGenerator(gen))
            plan->Generator = gen;
        else
            plan->Returning = true;  // the destination's insert trigger draws the key
    }

    QStringList fields;
    for (const QString& f : FDestCat->Fields(aTable)) {
        // GUIDs name one row; a copy is another row.
        if (f == QLatin1String("GUID"))
            continue;
        TInsertPlan::TColumn col;
        col.Field = f;
        const bool inSource = FSourceCat->HasField(aTable, f);
        if (f == plan->PK) {
            if (plan->Returning)
                continue;
            col.Kind = TInsertPlan::ckKey;
        } else if (f == AgentColumn) {
            col.Kind = TInsertPlan::ckAgent;
        } else if (const TCatalogueFK* k = linkOf(f)) {
            col.FK = *k;
            col.Kind = k->MasterTable == EmployerTable ? TInsertPlan::ckEmployer
                       : mapped(k->MasterTable)        ? TInsertPlan::ckMapped
                                                       : TInsertPlan::ckReference;
        } else if (f == PlanColumn && inSource) {
            col.Kind = TInsertPlan::ckCustomPlan;
        } else if (inSource) {
            col.Kind = TInsertPlan::ckSource;
        } else if (ImportDefaults::Find(aTable, f)) {
            col.Kind = TInsertPlan::ckDefault;
        } else {
            // Left to the destination's own column default.
            continue;
        }
        plan->Columns.push_back(col);
        fields << f;
    }
    if (fields.isEmpty())
        throw EImportError(QStringLiteral("The table %1 has no columns to import").arg(aTable));
    QString sql = TDBAccess::BuildInsert(aTable, fields.join(u','));
    if (plan->Returning)
        sql += QStringLiteral(" returning ") + pk;
    plan->Statement = std::make_unique<TFBStatement>(*FtxWrite, sql);
    plan->Statement->Prepare();
    return *plan;
}

int64_t TdmImportZARQDB::NextKey(const QString& aGenerator)
{
    std::shared_ptr<TFBStatement>& q = FGenerators[aGenerator];
    if (!q) {
        // A name the destination's catalogue holds; GEN_ID takes no parameter for it.
        q = std::make_shared<TFBStatement>(
            *FtxWrite, QStringLiteral("select GEN_ID(%1, 1) from RDB$DATABASE").arg(FBSqlText::CheckIdentifier(aGenerator)));
        q->Prepare();
    }
    q->Open();
    const int64_t value = q->Field(0).AsInt64();
    q->Close();
    return value;
}

int64_t TdmImportZARQDB::InsertRow(const QString& aTable, const TSourceRows& aRows, size_t aRow)
{
    TInsertPlan& plan = Plan(aTable);
    TFBStatement& st = *plan.Statement;
    const auto source = [&](const QString& aField) { return aRows.Value(aRow, aField); };
    int64_t newKey = 0;
    for (const TInsertPlan::TColumn& col : plan.Columns) {
        TFBParam& p = st.ParamByName(col.Field);
        const TFBValue v = source(col.Field);
        switch (col.Kind) {
        case TInsertPlan::ckSource:
            p.Set(v);
            break;
        case TInsertPlan::ckDefault:
            p.Set(ImportDefaults::DefaultFieldValue(aTable, col.Field, source));
            break;
        case TInsertPlan::ckKey:
            newKey = NextKey(plan.Generator);
            p.SetInteger(newKey);
            break;
        case TInsertPlan::ckAgent:
            p.SetInteger(AgentID);
            break;
        case TInsertPlan::ckMapped: {
            if (v.IsNull()) {
                p.SetNull();
                break;
            }
            const TIDChangeList* changes = IDChanges(col.FK.MasterTable);
            const int64_t mappedID = changes ? changes->GetNewIDByOldID(v.AsInt64()) : -1;
            if (mappedID < 0)
                throw EImportError(QStringLiteral("A row of %1 refers to %2 %3, which was not imported")
                                       .arg(aTable, col.FK.MasterTable)
                                       .arg(v.AsInt64()));
            p.SetInteger(mappedID);
            break;
        }
        case TInsertPlan::ckEmployer: {
            const int64_t id = v.IsNull() ? 0 : ImportEmployer(v.AsInt64());
            if (id > 0)
                p.SetInteger(id);
            else
                p.SetNull();
            break;
        }
        case TInsertPlan::ckReference:
            p.Set(MapReference(col.FK, v));
            break;
        case TInsertPlan::ckCustomPlan: {
            const int64_t id = v.IsNull() ? 0 : v.AsInt64();
            if (id >= FirstCustomPlanID && id <= LastCustomPlanID)
                p.SetInteger(ImportCustomPlan(id));
            else
                p.Set(v);
            break;
        }
        }
    }
    if (aTable == EmployerTable && ERMatchingOption == iemoAddSuffix && st.FindParam(EmployerName)) {
        TFBParam& name = st.ParamByName(EmployerName);
        name.SetString(SuffixedEmployerName(name.Value().AsString()));
    }
    st.Execute();
    if (plan.Returning)
        newKey = st.FieldByName(plan.PK).AsInt64();
    if (!plan.PK.isEmpty() && newKey != 0) {
        const TFBValue old = source(plan.PK);
        if (!old.IsNull() && old.AsInt64() >= 0)
            Changes(aTable).Add(old.AsInt64(), newKey);
    }
    return newKey;
}

// A reference to a list row of the destination: the row of the same name when
// the list has a name column, else the same key when the destination has it.
TFBValue TdmImportZARQDB::MapReference(const TCatalogueFK& aFK, const TFBValue& aValue)
{
    if (aValue.IsNull())
        return {};
    const int64_t old = aValue.AsInt64();
    TIDChangeList& changes = Changes(aFK.MasterTable);
    if (changes.Contains(old)) {
        const int64_t id = changes.GetNewIDByOldID(old);
        return id < 0 ? TFBValue() : TFBValue::FromInteger(id);
    }
    QString nameField;
    for (const QString& f : FDestCat->Fields(aFK.MasterTable))
        if (f.endsWith(QLatin1String("_NAME")) && FSourceCat->HasField(aFK.MasterTable, f)) {
            if (!nameField.isEmpty()) {
                nameField.clear();
                break;
            }
            nameField = f;
        }
    int64_t id = -1;
    if (!nameField.isEmpty()) {
        TFBStatement s(*FtxRead, QStringLiteral("select %1 from %2 where %3 = :ID")
                                     .arg(nameField, aFK.MasterTable, aFK.MasterField));
        s.ParamByName(QStringLiteral("ID")).SetInteger(old);
        s.Open();
        const QString name = s.Eof() ? QString() : s.Field(0).AsString().trimmed();
        s.Close();
        if (!name.isEmpty()) {
            TFBStatement d(*FtxWrite, QStringLiteral("select %1 from %2 where upper(%3) = :NAME")
                                          .arg(aFK.MasterField, aFK.MasterTable, nameField));
            d.ParamByName(QStringLiteral("NAME")).SetString(name.toUpper());
            d.Open();
            if (!d.Eof())
                id = d.Field(0).AsInt64();
            d.Close();
        }
    } else {
        TFBStatement d(*FtxWrite, QStringLiteral("select %1 from %2 where %1 = :ID").arg(aFK.MasterField, aFK.MasterTable));
        d.ParamByName(QStringLiteral("ID")).SetInteger(old);
        d.Open();
        if (!d.Eof())
            id = old;
        d.Close();
    }
    if (id < 0)
        FMessages << QStringLiteral("%1 %2 of the source has no match in this database; the imported rows leave it empty.")
                         .arg(aFK.MasterTable)
                         .arg(old);
    changes.Add(old, id);
    return id < 0 ? TFBValue() : TFBValue::FromInteger(id);
}

void TdmImportZARQDB::LoadSourceEmployerNames()
{
    FSourceERNames.clear();
    if (!FSourceCat->HasField(EmployerTable, EmployerName) || !FSourceCat->HasField(EmployerTable, EmployerKey))
        return;
    TFBStatement q(*FtxRead, "Select Employer_ID, Employer_Name from EmployerInfo");
    for (q.Open(); !q.Eof(); q.Next())
        FSourceERNames.insert(q.Field(0).AsInt64(), q.Field(1).AsString());
    q.Close();
}

void TdmImportZARQDB::LoadDestEmployerNames()
{
    FDestERNames.clear();
    if (!FDestCat->HasField(EmployerTable, EmployerName))
        return;
    TFBStatement q(*FtxWrite, "select Employer_Name, Employer_Id from EmployerInfo");
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString name = q.Field(0).AsString().trimmed().toUpper();
        if (!FDestERNames.contains(name))
            FDestERNames.insert(name, q.Field(1).AsInt64());
    }
    q.Close();
}

int64_t TdmImportZARQDB::ImportEmployer(int64_t aOldID)
{
    TIDChangeList& changes = Changes(EmployerTable);
    if (changes.Contains(aOldID))
        return changes.GetNewIDByOldID(aOldID);
    if (ERMatchingOption == iemoUseExisting && FSourceERNames.contains(aOldID)) {
        const auto it = FDestERNames.constFind(FSourceERNames.value(aOldID).trimmed().toUpper());
        if (it != FDestERNames.cend()) {
            changes.Add(aOldID, it.value());
            return it.value();
        }
    }
    if (!FSourceCat->HasTable(EmployerTable) || !FDestCat->HasTable(EmployerTable))
        return 0;
    const TFBValue key = TFBValue::FromInteger(aOldID);
    const TSourceRows rows = ReadSourceRows(EmployerTable, EmployerKey, &key);
    if (rows.Rows.empty()) {
        FMessages << QStringLiteral("A paycheck refers to employer %1, which the source does not hold; "
                                    "the imported paycheck has no employer.")
                         .arg(aOldID);
        changes.Add(aOldID, 0);
        return 0;
    }
    const int64_t id = InsertRow(EmployerTable, rows, 0);
    if (!changes.Contains(aOldID))
        changes.Add(aOldID, id);
    // Later paychecks with the same employer name use this copy.
    const QString name = FSourceERNames.value(aOldID).trimmed().toUpper();
    if (ERMatchingOption == iemoUseExisting && !name.isEmpty() && !FDestERNames.contains(name))
        FDestERNames.insert(name, id);
    return id;
}

// Checked in the import's own transaction, so employers copied earlier in
// the same import count too.
bool TdmImportZARQDB::EmployerNameExists(const QString& aName)
{
    TFBStatement q(*FtxWrite, "select Employer_Id from EmployerInfo where Upper(Employer_Name)=:Employer_Name");
    q.ParamByName(QStringLiteral("Employer_Name")).SetString(aName.toUpper());
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

QString TdmImportZARQDB::SuffixedEmployerName(const QString& aName)
{
    QString name = NumberedName(aName + ERSuffix, -1);
    for (int i = 1; EmployerNameExists(name); ++i) {
        if (i > 100000)
            throw EImportError(QStringLiteral("No free employer name for \"%1\"").arg(aName));
        name = NumberedName(name, i);
    }
    return name;
}

int64_t TdmImportZARQDB::ImportCustomPlan(int64_t aOldID)
{
    TIDChangeList& changes = Changes(CustomPlanTable);
    if (changes.Contains(aOldID))
        return std::max<int64_t>(changes.GetNewIDByOldID(aOldID), 0);
    TSourceRows rows;
    if (FSourceCat->HasField(CustomPlanTable, CustomPlanKey) && FDestCat->HasTable(CustomPlanTable)) {
        const TFBValue key = TFBValue::FromInteger(aOldID);
        rows = ReadSourceRows(CustomPlanTable, CustomPlanKey, &key);
    }
    if (rows.Rows.empty()) {
        // Another plan may hold this id here; pointing at it would be wrong.
        FMessages << QStringLiteral("Custom plan %1 does not exist in the source; the imported rows have no plan.")
                         .arg(aOldID);
        changes.Add(aOldID, 0);
        return 0;
    }
    const int64_t id = InsertRow(CustomPlanTable, rows, 0);
    if (!changes.Contains(aOldID))
        changes.Add(aOldID, id);
    return id;
}

void TdmImportZARQDB::ImportGroups()
{
    if (!FSourceCat->HasTable(GroupTable) || !FDestCat->HasTable(GroupTable))
        return;
    const TSourceRows rows = ReadSourceRows(GroupTable, {}, nullptr);
    for (size_t r = 0; r < rows.Rows.size(); ++r)
        InsertRow(GroupTable, rows, r);
}

// Rows of tables owned both by a copied row and by another table, such as
// group memberships: copied when every owner was copied.
void TdmImportZARQDB::ImportLinkTables()
{
    for (const QString& table : FTree->LinkTables()) {
        std::vector<TCatalogueFK> owners;
        bool complete = true;
        for (const TCatalogueFK& k : FTree->LinksOf(table)) {
            if (!k.Cascade)
                continue;
            if (!FTree->Contains(k.MasterTable) && k.MasterTable != GroupTable)
                complete = false;
            owners.push_back(k);
        }
        if (!complete || owners.empty())
            continue;
        const TSourceRows rows = ReadSourceRows(table, {}, nullptr);
        for (size_t r = 0; r < rows.Rows.size(); ++r) {
            const bool all = std::all_of(owners.begin(), owners.end(), [&](const TCatalogueFK& k) {
                const TFBValue v = rows.Value(r, k.Field);
                const TIDChangeList* changes = IDChanges(k.MasterTable);
                return !v.IsNull() && changes && changes->GetNewIDByOldID(v.AsInt64()) >= 0;
            });
            if (all)
                InsertRow(table, rows, r);
        }
    }
}

void TdmImportZARQDB::CreateImportGroup()
{
    if (!FDestCat->HasTable(GroupTable) || !FDestCat->HasTable(GroupListTable))
        throw EImportError(QStringLiteral("This database has no client groups"));
    const int64_t group = NextKey(QStringLiteral("GEN_GROUP_ID"));
    TFBStatement g(*FtxWrite, TDBAccess::BuildInsert(GroupTable, QStringLiteral("Group_Id,Group_Name,Group_Date")));
    g.ParamByName(QStringLiteral("Group_Id")).SetInteger(group);
    g.ParamByName(QStringLiteral("Group_Name")).SetString(GroupName);
    g.ParamByName(QStringLiteral("Group_Date")).SetDateTime(Clock::Now());
    g.Execute();
    TFBStatement m(*FtxWrite, TDBAccess::BuildInsert(GroupListTable, QStringLiteral("Group_Id,Client_Id")));
    if (const TIDChangeList* clients = IDChanges(ClientTable))
        for (const TIDChange& c : clients->Items()) {
            m.ParamByName(QStringLiteral("Group_Id")).SetInteger(group);
            m.ParamByName(QStringLiteral("Client_Id")).SetInteger(c.NewID);
            m.Execute();
        }
}

// Runs after the destination is committed. The source's own cascading keys
// remove what they cover; rows the destination knows as owned but the source
// does not cascade are deleted first, details before masters.
void TdmImportZARQDB::DeleteSourceClients()
{
    const TIDChangeList* clients = IDChanges(ClientTable);
    if (!clients || clients->Count() == 0)
        return;
    TImportCatalogue sourceCat;
    TImportCatalogue destCat;
    TImportTableTree tree;
    try {
        TFBTransaction tx(*FSource, false);
        sourceCat.Load(tx);
        {
            auto destTx = FDest.CreateTransaction(true);
            destCat.Load(*destTx);
            destTx->Commit();
        }
        tree.Build(sourceCat, destCat, ClientTable);

        auto deleteBy = [&](const QString& aTable, const QString& aField, const TIDChangeList& aKeys) {
            TFBStatement d(tx, QStringLiteral("delete from %1 where %2 = :ID").arg(aTable, aField));
            for (const TIDChange& c : aKeys.Items()) {
                d.ParamByName(QStringLiteral("ID")).SetInteger(c.OldID);
                d.Execute();
            }
        };
        for (const QString& table : tree.LinkTables())
            for (const TCatalogueFK& k : tree.LinksOf(table))
                if (tree.Contains(k.MasterTable) && !sourceCat.CascadeFK(k.Table, k.Field, k.MasterTable))
                    if (const TIDChangeList* keys = IDChanges(k.MasterTable))
                        deleteBy(k.Table, k.Field, *keys);
        std::vector<const TTableInfo*> order = tree.Ordered();
        std::stable_sort(order.begin(), order.end(),
                         [](const TTableInfo* a, const TTableInfo* b) { return a->Depth > b->Depth; });
        for (const TTableInfo* t : order) {
            if (t == tree.Root() || sourceCat.CascadeFK(t->TableName, t->MasterFieldName, t->MasterTableName))
                continue;
            if (const TIDChangeList* keys = IDChanges(t->MasterTableName))
                deleteBy(t->TableName, t->MasterFieldName, *keys);
        }
        deleteBy(ClientTable, ClientKey, *clients);
        tx.Commit();
    } catch (const std::exception& e) {
        throw EImportSourceDeleteError(
            QStringLiteral("The clients were imported, but they could not be deleted from the source database: ") +
            ExceptionText(e));
    }
}
