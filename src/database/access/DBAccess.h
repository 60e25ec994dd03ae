#pragma once

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBConnection.h"
#include "platform/registry/DataConnSettings.h"
#include "platform/registry/FBConnLibConfig.h"

#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TFBDataSet;
class TFBField;
class TFBStatement;
class TFBTransaction;
class TDBAccess;
enum class TFieldType;

enum TDBConnectionTypeEnum { dbctNone, dbctDBLocal, dbctDBServer };

// The codes ErrorCode() reports for the last connect, disconnect or upgrade.
namespace DBErrorCode {
inline constexpr int None = 0;
inline constexpr int OtherDBError = 100;   // any other engine error while connecting
inline constexpr int IOError = 101;        // file missing, locked or unreadable, bad path
inline constexpr int Unavailable = 102;    // database unavailable
inline constexpr int NetworkError = 103;   // the host could not be reached
inline constexpr int Timeout = 104;        // the connection timed out
inline constexpr int Exception = 200;      // any other failure, and every failure of an upgrade
} // namespace DBErrorCode

// Raised by the schema upgrade when the database holds encrypted rows.
ZARQ_DECLARE_EXCEPTION(EEncryptedDatabase, Exception)

// Receives the status texts of a schema upgrade; may be empty.
using TDBUpdateStatusMsg = std::function<void(const QString& aMsg)>;
// Runs the registered upgrade steps on the attached database; true when any was due.
using TDBUpgradeRunner = std::function<bool(TDBAccess& aDBAccess, bool aCheckAll, const TDBUpdateStatusMsg& aStatus)>;

// The client database's defaults: the embedded file in the user's data folder.
struct TDBConnectionParams;
namespace ClientDB {
inline constexpr const char* FileName = ClientDBFileName;
// The connection settings' default file (TBaseDBConnSettings::DefaultClientDBName).
QString DefaultFileName();
// The installation's database password (InstallDefaultDBPassword).
// A secret: never log or show it.
QString DefaultPassword();
// Embedded on DefaultFileName(), as SYSDBA with DefaultPassword(), in UTF8.
TFBConnectParams DefaultParams();
// A connection set of the settings as connection parameters, in UTF8; a set
// without TCP/IP is the embedded file.
TFBConnectParams ParamsFromSettings(const TDBConnectionParams& aSettings);
// The client database the connection settings name (the active set, with the
// command line's overrides): what the program opens.
TFBConnectParams ConfiguredParams();
// The text of the script that builds a new client database.
QString CreationScript();
} // namespace ClientDB

// What the program tells the adviser when the client database cannot be
// connected: the box caption and text for the connection's ErrorCode() and
// Error(); EndsProgram when retrying with another login cannot help.
struct TDBConnectFailure
{
    QString Caption;
    QString Text;
    bool EndsProgram = false;
};
TDBConnectFailure DescribeConnectFailure(int aErrorCode, const QString& aDatabasePath, const QString& aError);

// A transaction on a connection of its own, for a worker thread.
class TDBThreadTransaction
{
public:
    TDBThreadTransaction(const TFBConnectParams& aParams, bool aReadOnly);
    ~TDBThreadTransaction();
    TFBConnection& Connection() { return *FConn; }
    TFBTransaction& Transaction() { return *FTx; }

private:
    std::unique_ptr<TFBConnection> FConn;
    std::unique_ptr<TFBTransaction> FTx;
};

// The one data-access object of the client database: the shared connection,
// factories of transactions, statements and live data sets, SQL builders,
// scripts, generators and catalogue questions. Everything it hands out belongs
// to the caller and must be freed before the object goes.
//
// Operations that take a transaction run in it; with a null transaction they
// run in the connection's default transaction, which commits each statement.
// Table and column names that must be spliced into SQL are checked: the
// builders accept only plain identifiers, the operations that run SQL only
// names the database's own catalogue knows. Where-texts are program text;
// values always go in as parameters.
class TDBAccess
{
public:
    // The first instance alive is the process-wide one (DBAccess()).
    TDBAccess();
    ~TDBAccess();
    TDBAccess(const TDBAccess&) = delete;
    TDBAccess& operator=(const TDBAccess&) = delete;

    // Where and as whom to connect; applies at the next connect.
    void SetConnectParams(const TFBConnectParams& aParams);
    const TFBConnectParams& ConnectParams() const;
    // "hostname", "database" and "port" (any letter case) re-target the
    // connection (reconnecting when connected); "user_name" or "user name",
    // "password", "sql_role_name" and "lc_ctype" are connection parameters.
    // Raises EDatabaseError for any other name.
    QString Param(const QString& aName) const;
    void SetParam(const QString& aName, const QString& aValue);

    void Connect() { SetConnected(true); }
    void Disconnect() { SetConnected(false); }
    bool Connected() const;
    // Reports failures through ErrorCode() and Error() instead of raising,
    // except a repeated wrong on-disk structure or rejected connection.
    void SetConnected(bool aValue);
    int ErrorCode() const { return FErrorCode; }
    const QString& Error() const { return FErrorMsg; }
    // Fired after every connect and every disconnect.
    std::function<void()> OnDBConnStatusChanged;

    TDBConnectionTypeEnum ConnectionType() const;
    // Whether a server name means this computer.
    static bool IsLocalServer(const QString& aServer);
    QString DatabasePath() const;
    QString DatabaseODSVersion() const;          // "N/A" when not connected
    TFBLibFileType DatabaseODSFileType() const;  // raises for other structures
    int64_t DBSize() const;
    const QStringList& Info();
    int UserCount() const;
    TFBConnection& IBConn() { return *FConn; }

    // Tries a connection of its own; the stored library choice never changes.
    bool TestConnection(const QString& aServer, const QString& aPort, const QString& aDatabasePath,
                        const QString& aUserName, const QString& aPassword);
    const QString& TestError() const { return FErrorMsg; }
    static bool CanLoadFB3Lib();

    // Connects, runs the upgrade runner and always disconnects again; failures
    // give ErrorCode 200, and an encrypted database also raises EEncryptedDatabase.
    void UpdateDB(bool aCheckAll, const TDBUpdateStatusMsg& aStatus);
    // The upgrade library installs its runner here at start-up.
    static void SetUpgradeRunner(TDBUpgradeRunner aRunner);

    // The embedded file of the connection parameters exists (always true for a server).
    bool ClientDatabaseExists() const;
    // Builds a new client database from the creation script. An embedded file
    // is built under a temporary name and moved into place only when complete,
    // readable and writable by its owner only. Raises on failure; an existing
    // database is never touched.
    void CreateClientDatabase();
    // The same with another script (a dialect 1 database, UTF8, 8 KB pages).
    void CreateDatabaseFromScript(const QString& aScript);
    // Creates the embedded database when its file is missing, brings the schema
    // up to date and connects. False with ErrorCode() and Error() set on failure.
    bool OpenClientDatabase();

    // Factories. Statements and data sets are bound to aTx, or to the default
    // transaction when it is null.
    std::unique_ptr<TFBTransaction> CreateTransaction(bool aReadOnly);
    void AssignTransaction(TFBStatement& aStatement, TFBTransaction* aTx);
    void AssignTransaction(TFBDataSet& aDataSet, TFBTransaction* aTx);
    std::unique_ptr<TFBStatement> CreateCursor(TFBTransaction* aTx, const QString& aSQL);
    std::unique_ptr<TFBStatement> CreateDSQL(TFBTransaction* aTx, const QString& aSQL);
    // Live data sets, prepared but not open, so parameters can be set first.
    std::unique_ptr<TFBDataSet> CreateDataset(TFBTransaction* aTx, const QString& aTablename,
                                              const QString& aWhere);
    std::unique_ptr<TFBDataSet> CreateDataset(TFBTransaction* aTx, const QString& aTablename,
                                              const QStringList& aFields, const QString& aWhere);
    std::unique_ptr<TFBDataSet> CreateDatasetSQL(TFBTransaction* aTx, const QString& aSQL);
    // Null when the data set already has a field of that name.
    static TFBField* CreateCalculatedField(TFBDataSet& aDS, TFieldType aFieldType, const QString& aName,
                                           const QString& aDisplayName, int aSize);
    static TFBField* CreateLookupField(TFBDataSet& aDS, TFieldType aFieldType, const QString& aName,
                                       const QString& aDisplayName, TFBDataSet* aLookupDataset,
                                       const QString& aKeyField, const QString& aLookupKeyField,
                                       const QString& aResultField, int aSize);

    // "insert into T (A,B) values (:A,:B)" and "update T set A=:A,B=:B where ...".
    static QString BuildInsert(const QString& aTablename, const QString& aFields);
    static QString BuildUpdate(const QString& aTablename, const QString& aFields, const QString& aWhere);

    // Runs one statement in the default transaction; without aAutoCommit its
    // work stays pending there until the next commit.
    void ExecuteSQL(const QString& aSQL, bool aAutoCommit);
    // Runs a script in one transaction ("SET TERM" allowed); a failing
    // statement raises "Script Error:" and its message, nothing committed since.
    void ExecuteScript(const QString& aScript);
    // Writes the whole content of aStream into the blob column of the row;
    // nothing when aStream is null.
    void SetFieldFromStream(const QString& aTableName, const QString& aKeyFieldName, const QVariant& aKeyFieldValue,
                            const QString& aBlobFieldName, QIODevice* aStream, bool aAutoCommit);
    // With a null transaction these run in one of their own, committed at the end.
    void DeleteRecord(TFBTransaction* aTx, const QString& aTablename, const QString& aFieldname, int aValue);
    void DeleteRecords(TFBTransaction* aTx, const QString& aTablename, const QString& aFieldname,
                       const std::vector<int>& aValues, const std::function<void()>& aProc = {});
    // aParams fills the parameters of aWhere by name.
    int GetRecordCount(TFBTransaction* aTx, const QString& aTablename, const QString& aWhere = {},
                       const QVariantMap& aParams = {});
    // GEN_ID(name, aInc): 0 reads the current value, 1 draws the next key.
    int64_t GeneratorValue(const QString& aName, int aInc);
    // The generator of a table's key, empty for a table without one.
    static QString TableGenerator(const QString& aTablename);
    // "TABLE.KEY=GENERATOR" entries joined by commas.
    static QString GeneratorLinks();
    // -1 without the column, without rows or with only nulls.
    TDateTime GetMaxDateTime(const QString& aTable, const QString& aField);

    // The catalogue. Names are compared upper-cased.
    bool TableExists(const QString& aTableName);
    bool TableFields(const QString& aTablename, QStringList& aFields);
    // The columns in position order, less those of the comma list aExclude.
    QString GetTableFields(const QString& aTablename, const QString& aExclude);
    QString TablePK(const QString& aTablename);
    QString GetKeyField(const QString& aTablename) { return TablePK(aTablename); }
    void GetPrimaryKeys(const QString& aTableName, QStringList& aNames);
    bool FieldExists(const QString& aTableName, const QString& aFieldName);
    bool GetFieldSource(const QString& aTablename, const QString& aField, QString& aSource);
    bool FieldDomain(const QString& aTableName, const QString& aFieldName, QString& aDomain);
    bool DomainExists(const QString& aName, QString& aSource);
    bool GetConstraintExists(const QString& aTableName, const QString& aConstraint, QString& aConstraintType);
    bool FKExists(const QString& aTablename, const QString& aForeignKey);
    bool GeneratorExists(const QString& aName);
    bool TriggerExists(const QString& aTriggerName);
    bool TriggerExists(const QString& aTriggerName, QString& aTableName, QString& aSource);

    // A transaction on a connection of its own to the same database.
    std::unique_ptr<TDBThreadTransaction> CreateTransactionForThread(bool aReadOnly);
    void DestroyTransactionForThread(std::unique_ptr<TDBThreadTransaction> aTx) { aTx.reset(); }

    // Raise EDatabaseError unless the catalogue knows the table (the column).
    QString CheckedTable(const QString& aTable);
    QString CheckedField(const QString& aTable, const QString& aField);

private:
    bool AttemptConnect(bool aFirstAttempt);
    void AssignFBClientLib();
    void LogVersion();
    void StatusChanged();
    void Retarget();
    TFBTransaction& TxOrDefault(TFBTransaction* aTx);
    void RunOnDefaultTransaction(bool aAutoCommit, const std::function<void(TFBTransaction&)>& aWork);

    std::unique_ptr<TFBConnection> FConn;
    QString FClientLibFileName;
    QString FErrorMsg;
    QStringList FInformation;
    int FErrorCode = 0;
    bool FVersionLogChecked = false;
    bool FUpdatingDB = false;
};

// The process-wide data-access object; raises EDatabaseError when none exists.
TDBAccess& DBAccess();
bool DBAccessExists();
// Called as the process-wide data-access object is destroyed, while its
// connection still stands: what was made on it (the master data module) lets
// go of it first instead of reaching a connection that is gone.
void SetDBAccessGoingHook(std::function<void(TDBAccess&)> aHook);

// The text the update window shows for a database of the old on-disk structure.
QString RemoteDBUpdateMessage(TDBConnectionTypeEnum aConnType);
