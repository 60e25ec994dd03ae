#pragma once

#include "clients/transfer/TransferStream.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDBAccess;
class TFBTransaction;

struct TExportOptions
{
    bool ReportArchive = false;
    bool Employer = false;
    bool CustomPlan = false;
    bool ExcludeClientInfo = false;
};

struct TReplcaeFieldInfo
{
    QString Field;  // Table.Column
    QString Value;  // one %d: the row's key
};

// The export and import action lists and the anonymizing lists.
namespace ClientTransferActions {
const QStringList& ExportActions();
const QStringList& ImportActions();
const std::vector<TReplcaeFieldInfo>& ReplaceFields();
const QStringList& ExcludeFields();
// The table of an action of either list.
QString ActionTable(const QString& aAction);
} // namespace ClientTransferActions

class TBaseHandler
{
public:
    virtual ~TBaseHandler() = default;
    void SetDebugHandler(std::function<void(const QString&)> aFunc) { FDebugHandler = std::move(aFunc); }
    virtual void Execute() {}

protected:
    void Trace(const QString& aText) const
    {
        if (FDebugHandler)
            FDebugHandler(aText);
    }
    std::function<void(const QString&)> FDebugHandler;
};

class TExportHandler : public TBaseHandler
{
public:
    TExportHandler(TDBAccess& aDB, QByteArray& aStream);
    ~TExportHandler() override;
    void SetValue(const QString& aName, int aValue);
    void SetActions(const QStringList& aActions) { FActions = aActions; }
    void SetReplaceFields(const std::vector<TReplcaeFieldInfo>& aFields) { FReplaceFields = aFields; }
    void SetExcludeFields(const QStringList& aFields) { FExcludeFields = aFields; }
    void ClearOptional() { FOptional.clear(); }
    void AddOptional(int aValue) { FOptional.push_back(aValue); }
    const std::vector<int>& HasOptional() const { return FHasOptional; }
    bool WriteToStream() const { return FWriteToStream; }
    void SetWriteToStream(bool aValue) { FWriteToStream = aValue; }
    // Rows that could not be written, each with the reason; empty when all went in.
    const QStringList& SkippedRows() const { return FSkipped; }
    void Execute() override;

private:
    void ExportAction(TFBTransaction& aTx, const QString& aAction);
    QByteArray BuildRow(const QString& aTable, const QString& aKeyField, class TFBStatement& aRow, int aKey);
    QString AssignGuid(const QString& aTable, const QString& aKeyField, int aKey);
    void CommitGuids();

    TDBAccess& FDB;
    QByteArray& FStream;
    std::map<QString, std::vector<int>> FValues;
    QStringList FActions;
    TTransferWriter FWriter;
    std::vector<int> FOptional;
    std::vector<int> FHasOptional;
    bool FWriteToStream = false;
    std::vector<TReplcaeFieldInfo> FReplaceFields;
    QStringList FExcludeFields;
    QStringList FSkipped;
    std::unique_ptr<TFBTransaction> FGuidTx;
};

class TImportHandler : public TBaseHandler
{
public:
    TImportHandler(TDBAccess& aDB, const QByteArray& aStream);
    void SetActions(const QStringList& aActions) { FActions = aActions; }
    void SetValue(const QString& aName, int aValue);
    // Reads and imports everything in one transaction; raises on a damaged
    // stream or a database error, and then nothing stays in the database.
    void Execute() override;
    const QString& Error() const { return FError; }
    // Every row is inserted as new: no GUID or person matches (a record
    // from outside, such as one the support service pushed).
    void SetImportAsNew(bool aValue) { FImportAsNew = aValue; }
    // Runs the import and takes it back: only MatchedClients is learnt.
    void SetTrialRun(bool aValue) { FTrialRun = aValue; }
    // The stored clients whose rows the import overwrites.
    const QList<int>& MatchedClients() const { return FMatchedClients; }
    QList<int> GetIds(const QString& aName) const;
    int GetId(const QString& aName) const;

    // The new key of aValue under aName: its own entry, else the default
    // (old key 0) entry; 0 when there is neither.
    int MappedValue(const QString& aName, int aValue) const;

private:
    struct Action;
    // aFirst: the client rows, whose matches the import reports.
    void ImportAction(TFBTransaction& aTx, const Action& aAction, bool aFirst);

    TDBAccess& FDB;
    TTransferReader FReader;
    std::map<QString, QMap<int, int>> FValues;
    QString FError;
    uint16_t FVersion = 0;
    QStringList FActions;
    bool FImportAsNew = false;
    bool FTrialRun = false;
    QList<int> FMatchedClients;
};

// Row GUIDs in registry form.
class TGuidHandler
{
public:
    // Reads the row's GUID, assigning and committing a new one when it has none.
    static bool GetGuid(TDBAccess& aDB, const QString& aTablename, int aId, QString& aGuid);
    static int GetIdFromGuid(TDBAccess& aDB, TFBTransaction& aTx, const QString& aTablename, const QString& aGuid,
                             const QString& aWhere = {}, int aWhereValue = 0);
    // The same for a table known to carry GUIDs, optionally only among rows
    // whose aWhere column holds aWhereValue.
    static int FindByGuid(TFBTransaction& aTx, const QString& aTable, const QString& aKey, const QString& aGuid,
                          const QString& aWhere = {}, int aWhereValue = 0);
};

// What the shell uses.
class TClientExport
{
public:
    explicit TClientExport(TDBAccess& aDB);
    TClientExport();  // the process-wide database
    void ClientOptions(int aClientId, TExportOptions& aOptions);
    void ClientOptions(const QList<int>& aClientIds, TExportOptions& aOptions);
    // Raises when a row could not be written, naming it: an incomplete record is no record.
    void ExportClient(int aClientId, const TExportOptions& aOptions, QByteArray& aStream);
    void ExportClient(const QList<int>& aClientIds, const TExportOptions& aOptions, QByteArray& aStream);
    // The keys the stream's clients now have; empty for an empty or foreign
    // stream (aError then says why). Raises on a damaged stream.
    // aAsNew: the clients are added as new ones, matching nothing stored.
    QList<int> ImportClient(int aAgentId, const QByteArray& aStream, QString* aError = nullptr, bool aAsNew = false);
    // The stored clients the stream's import would overwrite (it matches
    // them); nothing is written. Raises on a damaged stream.
    QList<int> StoredClientsOf(int aAgentId, const QByteArray& aStream);

private:
    TDBAccess& FDB;
};
