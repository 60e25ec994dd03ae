#include "platform/firebird/FBConnection.h"

#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBInternal.h"
#include "platform/firebird/FBPageCache.h"
#include "platform/firebird/FBSqlText.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace FBInternal;

QString TFBConnectParams::ConnectionString() const
{
    const QString host = Host.trimmed();
    const QString port = Port.trimmed();
    if (host.isEmpty())
        return Database;
    if (port.isEmpty())
        return host + u':' + Database;
    return host + u'/' + port + u':' + Database;
}

TFBConnection::TFBConnection() = default;

TFBConnection::TFBConnection(TFBConnectParams aParams) : FParams(std::move(aParams)) {}

TFBConnection::~TFBConnection()
{
    try {
        Disconnect();
    } catch (...) {
        // a failing detach at shutdown leaves nothing to save
    }
    FDefaultTx.reset();
    if (FProvider)
        FProvider->release();
}

Firebird::IAttachment* TFBConnection::Handle()
{
    // The first use after a lost server attaches anew.
    if (!FAttachment && FLost)
        Reconnect();
    if (!FAttachment)
        throw EDatabaseError(QStringLiteral("The database is not connected"));
    return FAttachment;
}

void TFBConnection::Connect()
{
    if (FAttachment)
        return;
    Attach(false, 0, 0);
}

void TFBConnection::CreateDatabase(int aPageSize, int aSqlDialect)
{
    if (FAttachment)
        throw EDatabaseError(QStringLiteral("Disconnect before creating a database"));
    if (aSqlDialect != 1 && aSqlDialect != 3)
        throw EDatabaseError(QStringLiteral("SQL dialect %1 is not supported").arg(aSqlDialect));
    Attach(true, aPageSize, aSqlDialect);
    RestrictFileAccess();
}

void TFBConnection::Attach(bool aCreate, int aPageSize, int aSqlDialect)
{
    if (FParams.Database.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No database file is named"));
    if (!FProvider)
        FProvider = Master()->getDispatcher();

    TStatus st;
    Firebird::IXpbBuilder* dpb = Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    st.Check();
    auto put = [&](unsigned char aTag, const QString& aValue) {
        if (!aValue.isEmpty())
            dpb->insertString(&st, aTag, aValue.toUtf8().constData());
    };
    put(isc_dpb_user_name, FParams.UserName);
    put(isc_dpb_password, FParams.Password);
    put(isc_dpb_sql_role_name, FParams.Role);
    put(isc_dpb_lc_ctype, FParams.CharacterSet);
    if (FParams.ForcedWrites == 0 || FParams.ForcedWrites == 1)
        dpb->insertInt(&st, isc_dpb_force_write, FParams.ForcedWrites);
    // The embedded engine ignores a buffer count; its configuration text
    // bounds the cache.
    if (FParams.IsEmbedded())
        put(isc_dpb_config, QStringLiteral("DefaultDbCachePages=%1").arg(FBPageCache::EmbeddedPages));
    if (aCreate) {
        dpb->insertInt(&st, isc_dpb_page_size, aPageSize);
        dpb->insertInt(&st, isc_dpb_sql_dialect, aSqlDialect);
        put(isc_dpb_set_db_charset, FParams.CharacterSet);
    }
    const QByteArray target = QFile::encodeName(FParams.ConnectionString());
    Firebird::IAttachment* att = aCreate
        ? FProvider->createDatabase(&st, target.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
        : FProvider->attachDatabase(&st, target.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    if (st.Failed()) {
        QString context = (aCreate ? QStringLiteral("Unable to create database %1")
                                   : QStringLiteral("Unable to open database %1"))
                              .arg(FParams.ConnectionString());
        try {
            st.Raise(context);
        } catch (const EFBError& e) {
            // Without the engine plugin every local file is "unavailable"; say why.
            QString problem;
            if (e.Kind() == TFBErrorKind::Unavailable && FParams.IsEmbedded()
                && !FBEnvironment::EmbeddedEngineAvailable(&problem))
                RaiseFBError(e.Message() + u' ' + problem, e.Codes(), e.SqlCode(), e.SqlState());
            throw;
        }
    }
    FAttachment = att;
    ReadDialect();
    if (OnStatusChanged)
        OnStatusChanged();
}

void TFBConnection::ReadDialect()
{
    const unsigned char items[] = {isc_info_db_sql_dialect, isc_info_end};
    unsigned char buffer[32] = {};
    TStatus st;
    FAttachment->getInfo(&st, sizeof(items), items, sizeof(buffer), buffer);
    st.Check();
    FDialect = 3;
    if (buffer[0] == isc_info_db_sql_dialect) {
        const int len = int(ReadInt(buffer + 1, 2));
        FDialect = int(ReadInt(buffer + 3, len));
    }
    // A dialect 2 database is read with dialect 3 rules for statements.
    if (FDialect != 1)
        FDialect = 3;
}

void TFBConnection::RestrictFileAccess() const
{
    if (!FParams.IsEmbedded())
        return;
    QFile::setPermissions(FParams.Database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TFBConnection::Disconnect()
{
    if (!FAttachment)
        return;
    for (IFBConnectionUser* u : std::vector<IFBConnectionUser*>(FUsers))
        u->ConnectionClosing();
    TStatus st;
    FAttachment->detach(&st);
    if (st.Failed()) {
        FAttachment->release();
        FAttachment = nullptr;
        if (OnStatusChanged)
            OnStatusChanged();
        st.Raise();
    }
    FAttachment = nullptr;
    if (OnStatusChanged)
        OnStatusChanged();
}

void TFBConnection::Reconnect()
{
    FLost = true;
    for (IFBConnectionUser* u : std::vector<IFBConnectionUser*>(FUsers))
        u->ConnectionLost();
    if (FAttachment) {
        TStatus st;
        FAttachment->detach(&st);
        if (st.Failed())
            FAttachment->release();
        FAttachment = nullptr;
        if (OnStatusChanged)
            OnStatusChanged();
    }
    try {
        Attach(false, 0, 0);
    } catch (const EFBError& e) {
        RaiseFBError(ConnectionLostText(), {FBCode::LostDbConnection}, e.SqlCode(), e.SqlState());
    }
    FLost = false;
}

void TFBConnection::DropDatabase()
{
    Handle();
    for (IFBConnectionUser* u : std::vector<IFBConnectionUser*>(FUsers))
        u->ConnectionClosing();
    TStatus st;
    FAttachment->dropDatabase(&st);
    st.Check(QStringLiteral("Unable to drop database %1").arg(FParams.ConnectionString()));
    FAttachment = nullptr;
    if (OnStatusChanged)
        OnStatusChanged();
}

TFBDatabaseInfo TFBConnection::Info() const
{
    const unsigned char items[] = {isc_info_ods_version,    isc_info_ods_minor_version, isc_info_page_size,
                                   isc_info_db_sql_dialect, isc_info_db_read_only,      isc_info_allocation,
                                   isc_info_forced_writes,  isc_info_firebird_version,  isc_info_db_id,
                                   isc_info_user_names,     isc_info_end};
    // The remote protocol answers nothing for a buffer past 32 KB.
    std::vector<unsigned char> buffer(32 * 1024 - 1);
    TStatus st;
    if (!FAttachment)
        throw EDatabaseError(QStringLiteral("The database is not connected"));
    FAttachment->getInfo(&st, sizeof(items), items, unsigned(buffer.size()), buffer.data());
    st.Check();

    // Texts inside an item: a count byte, then length-prefixed texts.
    auto texts = [](const unsigned char* p, int len) {
        QStringList list;
        if (len < 1)
            return list;
        int count = p[0];
        int i = 1;
        while (count-- > 0 && i < len) {
            const int l = p[i];
            list << QString::fromUtf8(reinterpret_cast<const char*>(p + i + 1), std::min(l, len - i - 1));
            i += 1 + l;
        }
        return list;
    };

    TFBDatabaseInfo info;
    const unsigned char* p = buffer.data();
    const unsigned char* end = p + buffer.size();
    while (p + 3 <= end && *p != isc_info_end && *p != isc_info_truncated) {
        const unsigned char item = *p;
        const int len = int(ReadInt(p + 1, 2));
        const unsigned char* data = p + 3;
        if (data + len > end)
            break;
        switch (item) {
        case isc_info_ods_version: info.OdsMajor = int(ReadInt(data, len)); break;
        case isc_info_ods_minor_version: info.OdsMinor = int(ReadInt(data, len)); break;
        case isc_info_page_size: info.PageSize = int(ReadInt(data, len)); break;
        case isc_info_db_sql_dialect: info.SqlDialect = int(ReadInt(data, len)); break;
        case isc_info_db_read_only: info.ReadOnly = ReadInt(data, len) != 0; break;
        case isc_info_allocation: info.Pages = ReadInt(data, len); break;
        case isc_info_forced_writes: info.ForcedWrites = ReadInt(data, len) != 0; break;
        case isc_info_firebird_version: {
            const QStringList t = texts(data, len);
            info.ServerVersion = t.isEmpty() ? QString() : t.front();
            break;
        }
        case isc_info_db_id: {
            const QStringList t = texts(data, len);
            if (t.size() > 0) info.FileName = t[0];
            if (t.size() > 1) info.Site = t[1];
            break;
        }
        case isc_info_user_names: ++info.Attachments; break;
        default: break;
        }
        p = data + len;
    }
    return info;
}

int FBPageCache::PageBuffers(TFBConnection& aConn)
{
    const unsigned char items[] = {isc_info_num_buffers, isc_info_end};
    unsigned char buffer[16] = {};
    TStatus st;
    aConn.Handle()->getInfo(&st, sizeof(items), items, sizeof(buffer), buffer);
    st.Check();
    return buffer[0] == isc_info_num_buffers ? int(ReadInt(buffer + 3, int(ReadInt(buffer + 1, 2)))) : 0;
}

TFBTransaction& TFBConnection::DefaultTransaction()
{
    if (!FDefaultTx) {
        FDefaultTx = std::make_unique<TFBTransaction>(*this, false);
        FDefaultTx->SetAutoCommit(true);
    }
    return *FDefaultTx;
}

void TFBConnection::SetGeneratorLinks(const QString& aCommaText)
{
    std::vector<TLink> links;
    for (const QString& raw : aCommaText.split(u',', Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        const int eq = entry.indexOf(u'=');
        const int dot = entry.left(eq).indexOf(u'.');
        if (eq < 0 || dot < 0)
            throw EDatabaseError(QStringLiteral("Generator link \"%1\" is not TABLE.FIELD=GENERATOR").arg(entry));
        TLink link{entry.left(dot).trimmed(), entry.mid(dot + 1, eq - dot - 1).trimmed(), entry.mid(eq + 1).trimmed()};
        FBSqlText::CheckIdentifier(link.Table);
        FBSqlText::CheckIdentifier(link.KeyField);
        FBSqlText::CheckIdentifier(link.Generator);
        links.push_back(link);
    }
    FLinks = std::move(links);
}

QString TFBConnection::GeneratorLinks() const
{
    QStringList parts;
    for (const TLink& l : FLinks)
        parts << QStringLiteral("%1.%2=%3").arg(l.Table, l.KeyField, l.Generator);
    return parts.join(u',');
}

bool TFBConnection::FindGeneratorLink(const QString& aTable, QString* aKeyField, QString* aGenerator) const
{
    for (const TLink& l : FLinks) {
        if (l.Table.compare(aTable.trimmed(), Qt::CaseInsensitive) == 0) {
            if (aKeyField)
                *aKeyField = l.KeyField;
            if (aGenerator)
                *aGenerator = l.Generator;
            return true;
        }
    }
    return false;
}

int64_t TFBConnection::GeneratorValue(const QString& aName, int64_t aIncrement, TFBTransaction* aTx)
{
    const QString name = FBSqlText::CheckIdentifier(aName);
    std::unique_ptr<TFBTransaction> own;
    if (!aTx) {
        own = std::make_unique<TFBTransaction>(*this, false);
        aTx = own.get();
    }
    // Only a checked name and a number are spliced; GEN_ID takes no parameters for them.
    TFBStatement q(*aTx, QStringLiteral("select GEN_ID(%1, %2) from RDB$DATABASE").arg(name).arg(aIncrement));
    q.Open();
    const int64_t value = q.Field(0).AsInt64();
    q.Close();
    if (own)
        own->Commit();
    return value;
}

void TFBConnection::AddUser(IFBConnectionUser* aUser)
{
    if (std::find(FUsers.begin(), FUsers.end(), aUser) == FUsers.end())
        FUsers.push_back(aUser);
}

void TFBConnection::RemoveUser(IFBConnectionUser* aUser)
{
    FUsers.erase(std::remove(FUsers.begin(), FUsers.end(), aUser), FUsers.end());
}

void BuildDatabaseFile(const TFBConnectParams& aParams, const std::function<void(TFBConnection& aConn)>& aFill)
{
    const QFileInfo target(aParams.Database);
    if (target.exists())
        throw EFileError(QStringLiteral("The database file %1 already exists").arg(aParams.Database));
    if (!QDir().mkpath(target.absolutePath()))
        throw EFileError(QStringLiteral("Unable to create the folder %1").arg(target.absolutePath()));
    const QString building = target.absoluteFilePath() + QStringLiteral(".creating");
    QFile::remove(building);

    TFBConnectParams p = aParams;
    p.Database = building;
    p.CharacterSet = QStringLiteral("UTF8");
    p.ForcedWrites = 0;
    try {
        {
            TFBConnection conn(p);
            conn.CreateDatabase(4096, 3);
            aFill(conn);
            conn.Disconnect();
        }
        TFBConnectParams forced = p;
        forced.ForcedWrites = 1;
        TFBConnection again(forced);
        again.Connect();
        again.Disconnect();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, target.absoluteFilePath())) {
        QFile::remove(building);
        throw EFileError(QStringLiteral("Unable to create the database file %1").arg(aParams.Database));
    }
}
