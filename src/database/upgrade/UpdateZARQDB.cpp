#include "database/upgrade/UpdateZARQDB.h"

#include "database/upgrade/RegisteredDBUpdates.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <set>

namespace {

const char* const ToggledTriggers[] = {"TRIG_ASSETALLOCINFO_BI", "TRIG_ASSETALLOCINFO_BU", "TRIG_PAYCHECKINFO_BI",
                                       "TRIG_PAYCHECKINFO_BU",   "TRIG_PENSIONINFO_BI",    "TRIG_PENSIONINFO_BU"};

void RollbackPending(TDBAccess& aDB)
{
    try {
        TFBTransaction& tx = aDB.IBConn().DefaultTransaction();
        if (tx.Active())
            tx.Rollback();
    } catch (const std::exception&) {
        // the connection is closed after the run anyway
    }
}

} // namespace

TUpdateZARQDB::TUpdateZARQDB(TDBAccess& aDBAccess) : FDBAccess(aDBAccess) {}

TUpdateZARQDB::TUpdateZARQDB(TDBAccess& aDBAccess, const TBaseZARQDBUpgradeClasses& aUpdates)
    : FDBAccess(aDBAccess), FGivenUpdates(aUpdates)
{
}

void TUpdateZARQDB::Install()
{
    TDBAccess::SetUpgradeRunner([](TDBAccess& aDB, bool aCheckAll, const TDBUpdateStatusMsg& aStatus) {
        TUpdateZARQDB runner(aDB);
        return runner.Execute(aCheckAll, aStatus);
    });
}

bool TUpdateZARQDB::Execute(bool aCheckAll, const TDBUpdateStatusMsg& aStatus)
{
    // A run killed between switching off and on left the change procedure
    // empty and the triggers inactive; nothing else may run before they are back.
    if (SwitchOffRecorded())
        RestoreAfterUpdate();

    FUpdates = FGivenUpdates ? *FGivenUpdates : TBaseZARQDBUpgradeClasses();
    if (!FGivenUpdates)
        TRegisteredDBUpdates::GetDBUpdates(FUpdates);

    const QString revert = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchRevertDB));
    if (!revert.isEmpty()) {
        bool ok = false;
        int from = revert.trimmed().toInt(&ok);
        if (!ok)
            from = -1;
        if (from > 1000) {
            auto q = FDBAccess.CreateDSQL(nullptr, QStringLiteral("Delete from VersionInfo where VERSION_ID >= :FROMID"));
            q->ParamByName(QStringLiteral("FROMID")).SetInteger(from);
            q->Execute();
            TFBTransaction& tx = FDBAccess.IBConn().DefaultTransaction();
            if (tx.Active())
                tx.Commit();
        }
    }

    std::set<int> applied;
    {
        auto q = FDBAccess.CreateCursor(nullptr, QStringLiteral("Select VERSION_ID from VersionInfo where Version_ID >= 1000"));
        for (q->Open(); !q->Eof(); q->Next())
            applied.insert(q->Field(0).AsInteger());
        q->Close();
    }
    if (!aCheckAll)
        for (int i = FUpdates.Count() - 1; i >= 0; --i)
            if (applied.count(FUpdates.Item(i).UpdateNumber))
                FUpdates.Delete(i);
    if (FUpdates.Count() == 0)
        return false;

    if (DatabaseEncrypted())
        throw EEncryptedDatabase(QStringLiteral("Database is encrypted, unable to update database.\n"
                                                "Please contact ZARQ support for help with updating this database."));
    if (FDBAccess.UserCount() != 1)
        throw ENotSingleConnection(QStringLiteral(
            "Database must be updated and ZARQ must have exclusive access to update the database but another user "
            "is currently logged in. The database cannot be updated."));

    SwitchOffForUpdate();
    try {
        for (int i = 0; i < FUpdates.Count(); ++i) {
            const TBaseZARQDBUpgradeClass& c = FUpdates.Item(i);
            if (OnUpdateMsg)
                OnUpdateMsg(QStringLiteral("Updating Database: ") + QString::fromUtf8(c.Description));
            RunUpdate(c, applied.count(c.UpdateNumber) > 0, aStatus);
        }
    } catch (const std::exception& e) {
        RollbackPending(FDBAccess);
        // The step's error is the one to report; a failed clean-up comes second.
        try {
            RestoreAfterUpdate();
        } catch (const std::exception& cleanUp) {
            throw EDBUpgradeError(ExceptionMessage(e) + QLatin1Char('\n')
                                  + QStringLiteral("Switching the change triggers back on failed too: ")
                                  + ExceptionMessage(cleanUp));
        }
        throw;
    } catch (...) {
        RollbackPending(FDBAccess);
        RestoreAfterUpdate();
        throw;
    }
    RestoreAfterUpdate();
    return true;
}

bool TUpdateZARQDB::SwitchOffRecorded()
{
    auto q = FDBAccess.CreateCursor(nullptr, QStringLiteral("Select VERSION_ID from VersionInfo where VERSION_ID = :ID"));
    q->ParamByName(QStringLiteral("ID")).SetInteger(SwitchOffRecord);
    q->Open();
    const bool found = !q->Eof();
    q->Close();
    return found;
}

bool TUpdateZARQDB::DatabaseEncrypted()
{
    if (!FDBAccess.FieldExists(QStringLiteral("CLIENTINFO"), QStringLiteral("ENCRYPTED")))
        return false;
    auto firstRow = [this](const QString& aSql) {
        auto q = FDBAccess.CreateCursor(nullptr, aSql);
        q->Open();
        const bool found = !q->Eof();
        q->Close();
        return found;
    };
    if (firstRow(QStringLiteral("select first 1 Client_ID from ClientInfo where Encrypted = 'T'")))
        return true;
    return FDBAccess.FieldExists(QStringLiteral("PERSONINFO"), QStringLiteral("ENCRYPTED"))
           && firstRow(QStringLiteral("select first 1 Client_ID, person_id, person_type_id from PersonInfo where Encrypted = 'T'"));
}

void TUpdateZARQDB::SwitchOffForUpdate()
{
    if (!SwitchOffRecorded()) {
        auto q = FDBAccess.CreateDSQL(nullptr, QStringLiteral("Insert into VersionInfo (VERSION_ID, VersionNumber, Description)\n"
                                                              "values (:ID, :NUM, 'TUpgradeSwitchOff')"));
        q->ParamByName(QStringLiteral("ID")).SetInteger(SwitchOffRecord);
        q->ParamByName(QStringLiteral("NUM")).SetInteger(SwitchOffRecord);
        q->Execute();
        TFBTransaction& tx = FDBAccess.IBConn().DefaultTransaction();
        if (tx.Active())
            tx.Commit();
    }
    FDBAccess.ExecuteSQL(QStringLiteral("ALTER PROCEDURE CLIENTINFOCHANGED (clientid integer)\nas BEGIN\n exit;\nEND"), true);
    for (const char* name : ToggledTriggers)
        if (FDBAccess.TriggerExists(QString::fromLatin1(name)))
            FDBAccess.ExecuteSQL(QStringLiteral("Alter trigger %1 INACTIVE;").arg(QString::fromLatin1(name)), true);
}

void TUpdateZARQDB::RestoreAfterUpdate()
{
    FDBAccess.ExecuteScript(QStringLiteral(
        "Set Term ^ ;\n"
        "ALTER PROCEDURE CLIENTINFOCHANGED (clientid integer)\n"
        "as BEGIN\n"
        " UPDATE CLIENTINFO SET UPDATED_DATETIME = CURRENT_TIMESTAMP WHERE CLIENT_ID = :CLIENTID;\n"
        "END^\n"
        "Set Term ; ^\n"));
    for (const char* name : ToggledTriggers)
        if (FDBAccess.TriggerExists(QString::fromLatin1(name)))
            FDBAccess.ExecuteSQL(QStringLiteral("Alter trigger %1 ACTIVE;").arg(QString::fromLatin1(name)), true);
    auto q = FDBAccess.CreateDSQL(nullptr, QStringLiteral("Delete from VersionInfo where VERSION_ID = :ID"));
    q->ParamByName(QStringLiteral("ID")).SetInteger(SwitchOffRecord);
    q->Execute();
    TFBTransaction& tx = FDBAccess.IBConn().DefaultTransaction();
    if (tx.Active())
        tx.Commit();
}

void TUpdateZARQDB::RunUpdate(const TBaseZARQDBUpgradeClass& aClass, bool aRecorded, const TDBUpdateStatusMsg& aStatus)
{
    const QString className = QString::fromUtf8(aClass.ClassName);
    if (!aClass.Create) {
        // Recording a step that never ran would lose its change for good.
        throw EDBUpgradeError(QStringLiteral("Update %1 (%2) is not available in this version of ZARQ. "
                                             "The database was updated up to the step before it.")
                                  .arg(aClass.UpdateNumber)
                                  .arg(className));
    }
    try {
        std::unique_ptr<TBaseZARQDBUpgrade> step = aClass.Create(FDBAccess, FDBEncrypted);
        step->SetUpgradeClass(&aClass);
        if (step->RequiresUpdate()) {
            if (aStatus)
                aStatus(step->Description());
            step->SetDBPassword(FDBPassword);
            step->UpdateDB(aStatus);
        }
        TFBTransaction& tx = FDBAccess.IBConn().DefaultTransaction();
        if (tx.Active())
            tx.Commit();
        if (!aRecorded && aClass.UpdateNumber > 0) {
            auto q = FDBAccess.CreateDSQL(
                nullptr, QStringLiteral("Insert into VersionInfo (VERSION_ID, VersionNumber, Description)\n"
                                        "values (:VERSION_ID, :VERSIONNUMBER, :DESCRIPTION)"));
            q->ParamByName(QStringLiteral("VERSION_ID")).SetInteger(aClass.UpdateNumber);
            q->ParamByName(QStringLiteral("VERSIONNUMBER")).SetInteger(aClass.UpdateNumber);
            q->ParamByName(QStringLiteral("DESCRIPTION")).SetString(className);
            q->Execute();
            TFBTransaction& tx2 = FDBAccess.IBConn().DefaultTransaction();
            if (tx2.Active())
                tx2.Commit();
        }
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("Exception upgrading Database. Attempting to apply update object ") + className,
                          ExceptionMessage(e));
        RollbackPending(FDBAccess);
        throw EDBUpgradeError(
            QStringLiteral("Update %1 (%2) failed: %3").arg(aClass.UpdateNumber).arg(className, ExceptionMessage(e)));
    }
}
