#pragma once

#include "database/import/ImportZARQDBClass.h"
#include "foundation/types/Exceptions.h"
#include "platform/registry/FBConnLibConfig.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDBAccess;
class TFBConnection;
class TFBStatement;
class TFBTransaction;
class TFBValue;

ZARQ_DECLARE_EXCEPTION(EImportError, Exception)
// The user cancelled through the progress callback; nothing was committed.
ZARQ_DECLARE_EXCEPTION(EImportCancelled, EImportError)
// The import is committed, but deleting the clients from the source failed;
// the source is as it was.
ZARQ_DECLARE_EXCEPTION(EImportSourceDeleteError, EImportError)

enum TDatabaseFileType { dbftUnknown, dbftBackup, dbftDatabase };
enum TImportListType { iltUnknown, iltAllClients, iltSelected };
enum TImportERMatchingOption { iemoUnknown, iemoUseExisting, iemoAddSuffix };

using TClientListProgressEvent = std::function<void(const QString& aDescrip)>;
// aCancel set true stops the import; nothing is committed.
using TOnImportProgressEvent = std::function<void(int aRecordIdx, int aRecordCount, bool& aCancel)>;
using THideProgressEvent = std::function<void()>;
// Polled while a backup source is restored; true stops the restore.
using TImportRestoreCancelled = std::function<bool()>;
// Restores a backup archive into a new database file (the backup engine's
// restore); raises EImportCancelled when aCancelled stopped it.
using TImportRestoreBackup = std::function<void(const QString& aBackupFile, const QString& aPassword,
                                                const QString& aDatabaseFile, const TImportRestoreCancelled& aCancelled)>;

// Copies clients with every row they own from another client database (the
// source) into the connected one (the destination). Every copied row gets a
// new key from the destination's generators and every column that points to a
// copied row, an employer or a custom plan is rewritten. All destination
// writes go in one transaction, committed at the end; the source is only read,
// and imported clients are deleted from it only after that commit.
class TdmImportZARQDB
{
public:
    explicit TdmImportZARQDB(TDBAccess& aDest);
    ~TdmImportZARQDB();
    TdmImportZARQDB(const TdmImportZARQDB&) = delete;
    TdmImportZARQDB& operator=(const TdmImportZARQDB&) = delete;

    TDatabaseFileType DatabaseFileType = dbftDatabase;
    TFBLibFileType ODSVersion = flft12;
    QString DatabaseFileName;
    QString BackupFileName;
    QString BackupPassword;  // a secret: never logged
    TImportListType ImportListType = iltAllClients;
    TImportERMatchingOption ERMatchingOption = iemoUseExisting;
    QString ERSuffix;
    bool CreateGroup = false;
    QString GroupName;
    int AgentID = 0;
    bool DeleteImportClients = false;
    TClientListProgressEvent OnClientListProgressEvent;
    TOnImportProgressEvent OnImportDataProgress;
    // Asked during the restore of a backup source (none: it runs to its end).
    TImportRestoreCancelled OnRestoreCancelled;

    // With iltSelected, only these source clients are imported.
    const std::vector<int>& ClientIDList() const { return FClientIDList; }
    void SetClientIDList(const std::vector<int>& aIDs) { FClientIDList = aIDs; }

    // Opens the source and lists its clients, all selected. False when the
    // source could not be opened: ConnectError() says why (the caller shows it
    // under ConnectErrorCaption, after aHideProgress hid its progress window).
    bool GetClientList(TImportClientList& aClientList, const THideProgressEvent& aHideProgress = {});
    const QString& ConnectError() const { return FConnectError; }
    // The last GetClientList stopped because the user cancelled the restore.
    bool ClientListCancelled() const { return FClientListCancelled; }
    static QString ConnectErrorCaption();

    // Copies the clients. Raises on failure with nothing committed to the
    // destination and the source untouched; EImportSourceDeleteError when only
    // the deletion from the source failed. Connects the source when needed.
    void ImportData();

    // Key changes of the last import, by table (upper-case name).
    const TIDChangeList* IDChanges(const QString& aTable) const;
    // Warnings of the last import (references that could not be kept).
    const QStringList& Messages() const { return FMessages; }

    // The restore of a backup archive source; the backup engine's by default.
    static void SetRestoreBackup(TImportRestoreBackup aRestore);
    // The backup engine's restore under a new name; a failure raises.
    static void RestoreWithBackupEngine(const QString& aBackupFile, const QString& aPassword,
                                        const QString& aDatabaseFile, const TImportRestoreCancelled& aCancelled = {});

private:
    struct TSourceRows;
    struct TInsertPlan;

    QString NewTempFile(const QString& aExtension);
    void DeleteTempFiles();
    bool RestoreBackup();
    bool ConnectSource(const THideProgressEvent& aHideProgress);

    void LoadSourceEmployerNames();
    void LoadDestEmployerNames();
    void ImportDataClientTables(const TTableInfo& aInfo, int64_t aMasterOldKey);
    void ImportGroups();
    void ImportLinkTables();
    void CreateImportGroup();
    void DeleteSourceClients();

    TSourceRows ReadSourceRows(const QString& aTable, const QString& aWhereField, const TFBValue* aValue);
    TInsertPlan& Plan(const QString& aTable);
    // Inserts one source row; answers the new key (0 when the table has none).
    int64_t InsertRow(const QString& aTable, const TSourceRows& aRows, size_t aRow);
    TFBValue MapReference(const TCatalogueFK& aFK, const TFBValue& aValue);
    int64_t ImportEmployer(int64_t aOldID);
    int64_t ImportCustomPlan(int64_t aOldID);
    bool EmployerNameExists(const QString& aName);
    QString SuffixedEmployerName(const QString& aName);
    int64_t NextKey(const QString& aGenerator);
    TIDChangeList& Changes(const QString& aTable) { return FIDChanges[aTable]; }
    void Progress(int aIdx, int aCount);

    TDBAccess& FDest;
    std::unique_ptr<TFBConnection> FSource;
    QString FDBFileName;
    QStringList FTempFileList;
    std::vector<int> FClientIDList;
    QString FConnectError;
    bool FClientListCancelled = false;
    QStringList FMessages;

    // Alive during ImportData only.
    std::unique_ptr<TFBTransaction> FtxRead;
    std::unique_ptr<TFBTransaction> FtxWrite;
    std::unique_ptr<TImportCatalogue> FSourceCat;
    std::unique_ptr<TImportCatalogue> FDestCat;
    std::unique_ptr<TImportTableTree> FTree;
    QHash<QString, TIDChangeList> FIDChanges;
    QHash<QString, std::shared_ptr<TInsertPlan>> FPlans;
    QHash<QString, std::shared_ptr<TFBStatement>> FSourceCursors;
    QHash<QString, std::shared_ptr<TFBStatement>> FGenerators;
    QHash<int64_t, QString> FSourceERNames;  // employer id -> name
    QHash<QString, int64_t> FDestERNames;    // upper-cased name -> employer id
};
