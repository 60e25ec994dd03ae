#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class IProvider;
}

class TFBTransaction;

// Where and as whom to connect. An empty host means the embedded engine
// working on a local file.
struct TFBConnectParams
{
    QString Host;
    QString Port;
    QString Database;                       // file path (on the host when a host is named)
    QString UserName = QStringLiteral("SYSDBA");
    QString Password;                       // never logged or shown
    QString Role;
    QString CharacterSet = QStringLiteral("NONE");
    // Writes the database's forced-writes switch at attach or create: 1 on,
    // 0 off (for bulk work such as building a new database), -1 leaves it.
    int ForcedWrites = -1;

    bool IsEmbedded() const { return Host.trimmed().isEmpty(); }
    // The path alone without a host; host:path; host/port:path.
    QString ConnectionString() const;
};

// What the engine reports about the attached database.
struct TFBDatabaseInfo
{
    int OdsMajor = 0;
    int OdsMinor = 0;
    int PageSize = 0;
    int SqlDialect = 0;
    bool ReadOnly = false;
    int64_t Pages = 0;
    bool ForcedWrites = false;
    QString ServerVersion;
    QString FileName;
    QString Site;
    int Attachments = 0;

    int64_t SizeInBytes() const { return Pages * PageSize; }
    QString OdsVersion() const { return QStringLiteral("%1.%2").arg(OdsMajor).arg(OdsMinor); }
};

// An object that holds engine handles of a connection and must let go of them
// when the connection closes.
class IFBConnectionUser
{
public:
    virtual void ConnectionClosing() = 0;
    // The attachment died under the object and a new one takes its place: let
    // go of the dead handles. What the object holds in memory stays.
    virtual void ConnectionLost() { ConnectionClosing(); }

protected:
    ~IFBConnectionUser() = default;
};

// One attachment to a database. Transactions, statements and data sets made on
// it must not outlive it; closing it rolls back what they left uncommitted.
class TFBConnection
{
public:
    TFBConnection();
    explicit TFBConnection(TFBConnectParams aParams);
    ~TFBConnection();
    TFBConnection(const TFBConnection&) = delete;
    TFBConnection& operator=(const TFBConnection&) = delete;

    const TFBConnectParams& Params() const { return FParams; }
    // Applies at the next connect.
    void SetParams(const TFBConnectParams& aParams) { FParams = aParams; }

    void Connect();
    void Disconnect();
    bool Connected() const { return FAttachment != nullptr; }
    // Whether the attachment was lost and not yet made anew.
    bool Lost() const { return FLost; }
    // After a lost server: lets go of the dead attachment and attaches anew
    // with the same parameters. Raises EFBConnectionLost while the server
    // cannot be reached.
    void Reconnect();

    // Creates the database named by the parameters and stays attached. A local
    // file is made readable and writable by its owner only.
    void CreateDatabase(int aPageSize = 4096, int aSqlDialect = 1);
    // Deletes the attached database; the connection is closed afterwards.
    void DropDatabase();

    int SqlDialect() const { return FDialect; }
    TFBDatabaseInfo Info() const;

    // Runs statements that name no transaction; commits after each one.
    TFBTransaction& DefaultTransaction();

    // "TABLE.KEYFIELD=GENERATOR" entries joined by commas. A live data set on
    // such a table draws a missing key from the generator when it posts a new row.
    void SetGeneratorLinks(const QString& aCommaText);
    QString GeneratorLinks() const;
    bool FindGeneratorLink(const QString& aTable, QString* aKeyField, QString* aGenerator) const;

    // Columns a live data set writes last-wins: bookkeeping stamps that
    // triggers also keep, so a changed value there is no conflict between
    // sessions. Every other changed column must still hold what was read.
    void SetLastWriteWinsColumns(const QStringList& aColumns) { FLastWriteWins = aColumns; }
    bool IsLastWriteWinsColumn(const QString& aColumn) const
    {
        return FLastWriteWins.contains(aColumn, Qt::CaseInsensitive);
    }

    // GEN_ID(aName, aIncrement): 0 reads the current value, 1 draws the next.
    // Runs in aTx, or in a transaction of its own when aTx is null.
    int64_t GeneratorValue(const QString& aName, int64_t aIncrement, TFBTransaction* aTx = nullptr);

    // Fired after every connect and every disconnect.
    std::function<void()> OnStatusChanged;
    // Sees the text of every statement before it runs (never the parameter values).
    std::function<void(const QString& aSql)> OnSQLMonitor;

    // For the layer's own classes.
    Firebird::IAttachment* Handle();
    void AddUser(IFBConnectionUser* aUser);
    void RemoveUser(IFBConnectionUser* aUser);

private:
    void Attach(bool aCreate, int aPageSize, int aSqlDialect);
    void ReadDialect();
    void RestrictFileAccess() const;

    struct TLink
    {
        QString Table, KeyField, Generator;
    };

    TFBConnectParams FParams;
    Firebird::IProvider* FProvider = nullptr;
    Firebird::IAttachment* FAttachment = nullptr;
    int FDialect = 3;
    std::unique_ptr<TFBTransaction> FDefaultTx;
    std::vector<IFBConnectionUser*> FUsers;
    std::vector<TLink> FLinks;
    QStringList FLastWriteWins;
    bool FLost = false;
};

// Creates the database file aParams.Database (UTF8, page size 4096) and lets
// aFill make and fill its tables. The file is built under another name and
// takes its own only when complete, so a failed build leaves nothing behind;
// an existing file is refused.
void BuildDatabaseFile(const TFBConnectParams& aParams, const std::function<void(TFBConnection& aConn)>& aFill);
