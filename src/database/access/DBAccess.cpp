#include "database/access/DBAccess.h"

#include "foundation/types/Exceptions.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBMetadata.h"
#include "platform/firebird/FBScript.h"
#include "platform/firebird/FBSqlText.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/DataConnSettings.h"
#include "platform/registry/INIFileConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLibrary>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <typeinfo>

static void InitClientDBResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(clientdb); });
}

namespace {

TDBAccess* GDBAccess = nullptr;
std::function<void(TDBAccess&)> GDBAccessGoing;
TDBUpgradeRunner& UpgradeRunner()
{
    static TDBUpgradeRunner runner;
    return runner;
}

struct TGeneratorEntry
{
    const char* Table;
    const char* KeyField;
    const char* Generator;
};

// Tables whose keys come from a generator, with the letter case they are known by.
constexpr TGeneratorEntry GeneratorMap[] = {
    {"ACTINFO", "ACT_ID", "GEN_ACT_ID"},
    {"AGENTINFO", "AGENT_ID", "GEN_AGENT_ID"},
    {"ALTPAYCHECKINFO", "ALTPAYCHECK_ID", "GEN_ALTPAYCHECK_ID"},
    {"AnnuityActInfo", "AnnuityAct_Id", "GEN_ANNUITYACT_ID"},
    {"ANNUITYCOMPINFO", "ANNUITYCOMP_ID", "GEN_ANNUITYCOMP_ID"},
    {"ASSETALLOCINFO", "ASSETALLOC_ID", "GEN_ASSETALLOC_ID"},
    {"CalculatorUseLog", "CalculatorUse_Id", "GEN_CALCULATORUSE_ID"},
    {"CASHINFUSIONINFO", "CASHINFUSION_ID", "GEN_CASHINFUSION_ID"},
    {"CLIENTINFO", "CLIENT_ID", "GEN_CLIENT_ID"},
    {"CLIENTNOTES", "CLIENTNOTE_ID", "GEN_CLIENTNOTE_ID"},
    {"COLLEGEINFO", "COLLEGE_ID", "GEN_COLLEGE_ID"},
    {"COLLEGETYPES", "COLLEGETYPE_ID", "GEN_COLLEGETYPE_ID"},
    {"ConfigInfo", "Config_Id", "GEN_CONFIG_ID"},
    {"CustomPlanInfo", "CustomPlan_ID", "GEN_CUSTOMPLAN_ID"},
    {"DBYOSCOSTINFO", "DBYOSCOST_ID", "GEN_DBYOSCOST_ID"},
    {"EMPLOYERINFO", "EMPLOYER_ID", "GEN_EMPLOYER_ID"},
    {"EMPLOYMENTHISTORYINFO", "EMPLOYMENTHISTORY_ID", "GEN_EMPLOYMENTHISTORY_ID"},
    {"FEGLIDEPENDENTINFO", "FEGLIDEPENDENT_ID", "GEN_FEGLIDEPENDENT_ID"},
    {"FEGLIINFO", "FEGLI_ID", "GEN_FEGLI_ID"},
    {"GroupHist", "GroupHist_Id", "GEN_GROUPHIST_ID"},
    {"GroupInfo", "Group_ID", "GEN_GROUP_ID"},
    {"IMPORTSETTINGSINFO", "IMPORTSETTINGS_ID", "GEN_IMPORTSETTINGS_ID"},
    {"IncomeChangeInfo", "INCOMECHANGE_ID", "GEN_INCOMECHANGE_ID"},
    {"INTERESTCALCINFO", "INTERESTCALC_ID", "GEN_INTERESTCALC_ID"},
    {"KNOWNINCOMEINFO", "KNOWNINCOME_ID", "GEN_KNOWNINCOME_ID"},
    {"LifeInsNeedInfo", "LifeInsNeed_Id", "GEN_LIFEINSNEED_ID"},
    {"LOANACTINFO", "LOANACT_ID", "GEN_LOANACT_ID"},
    {"LOANINFO", "LOAN_ID", "GEN_LOAN_ID"},
    {"MEAINFO", "MEA_ID", "GEN_MEA_ID"},
    {"NTierAnnuityInfo", "NTier_ID", "GEN_NTIER_ID"},
    {"PAPERTRAILINFO", "PaperTrail_ID", "GEN_PAPERTRAIL_ID"},
    {"PAYCHECKFEDERALINFO", "PAYCHECKFEDERAL_ID", "GEN_PAYCHECKFEDERAL_ID"},
    {"PAYCHECKINFO", "PAYCHECK_ID", "GEN_PAYCHECK_ID"},
    {"PENSIONINFO", "PENSION_ID", "GEN_PENSION_ID"},
    {"PensionMaxInfo", "PensionMax_Id", "GEN_PENSIONMAX_ID"},
    {"PERSONINFO", "PERSON_ID", "GEN_PERSON_ID"},
    {"PrintEventLog", "PrintEvent_Id", "GEN_PRINTEVENT_ID"},
    {"PRODUCTCOMPAREINFO", "PRODUCTCOMPARE_ID", "GEN_PRODUCTCOMPARE_ID"},
    {"RATEOFRETURNINFO", "ROR_ID", "GEN_ROR_ID"},
    {"REPORTARCHIVE", "REPORTARCHIVE_ID", "GEN_REPORTARCHIVE_ID"},
    {"ReportLogInfo", "ReportLog_Id", "GEN_REPORTLOG_ID"},
    {"RETIREDISTINFO", "RetireDist_ID", "GEN_RETIREDIST_ID"},
    {"RETIREINCOMEINFO", "RETIREINCOME_ID", "GEN_RETIREINCOME_ID"},
    {"RetireTaxTableInfo", "RetireTaxTable_ID", "GEN_RetireTaxTable_ID"},
    {"RMDINFO", "RMD_ID", "GEN_RMD_ID"},
    {"ROLLOVERINFO", "ROLLOVER_ID", "GEN_ROLLOVER_ID"},
    {"RothConversionInfo", "RothConversion_Id", "GEN_ROTHCONVERSION_ID"},
    {"ROTHIRAINFO", "RothIRA_ID", "GEN_ROTHIRA_ID"},
    {"SAVINGSINFO", "SAVINGS_ID", "GEN_SAVINGS_ID"},
    {"SEVENTY2TINFO", "SEVENTY2T_ID", "GEN_SEVENTY2T_ID"},
    {"SocialSecurityInfo", "SocialSecurity_ID", "GEN_SOCIALSECURITY_ID"},
    {"STRETCHIRABENEINFO", "STRETCHIRABENE_ID", "GEN_STRETCHIRABENE_ID"},
    {"STRETCHIRAESTATEINFO", "STRETCHIRA_ESTATEITEM_ID", "GEN_STRETCHIRA_ESTATEITEM_ID"},
    {"STRETCHIRAINFO", "STRETCHIRA_ID", "GEN_STRETCHIRA_ID"},
    {"TAXDEFERRALINFO", "TAXDEFERRAL_ID", "GEN_TAXDEFERRAL_ID"},
    {"TSPALLOCINFO", "TSPALLOC_ID", "GEN_TSPALLOC_ID"},
    {"TSPCUSTOMALLOCINFO", "TSPCUSTOMALLOC_ID", "GEN_TSPCUSTOMALLOC_ID"},
};

int ConnectErrorCode(const EFBError& aError)
{
    switch (aError.Code()) {
    case FBCode::IOError: return DBErrorCode::IOError;
    case FBCode::Unavailable: return DBErrorCode::Unavailable;
    case FBCode::NetworkError: return DBErrorCode::NetworkError;
    default: return DBErrorCode::OtherDBError;
    }
}

// The errors that another client library might get past.
bool IsLibraryError(const EFBError& aError)
{
    return aError.Code() == FBCode::WrongODS || aError.Code() == FBCode::ConnectReject;
}

// This build talks to the engine through the one client library it is linked
// with, which serves the current on-disk structure only; switching the stored
// choice to a library that cannot be loaded would help nothing and stick.
bool LibraryTypeServed(TFBLibFileType aType)
{
    return aType == flft12;
}

TFBLibFileType OtherLibType(TFBLibFileType aType)
{
    return aType == flft10 ? flft12 : flft10;
}

void RequireIdentifier(const QString& aName)
{
    if (!FBSqlText::IsIdentifier(aName))
        throw EDatabaseError(QStringLiteral("\"%1\" is not a valid table or column name").arg(aName));
}

// Runs the script; a failing statement becomes "Script Error:" and its message.
void RunScript(TFBConnection& aConn, const QString& aScript)
{
    TFBScript script(aConn);
    try {
        script.Execute(aScript);
    } catch (const EFBError& e) {
        RaiseFBError(QStringLiteral("Script Error:") + e.Message(), e.Codes(), e.SqlCode(), e.SqlState());
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("Script Error:") + e.Message());
    }
}

} // namespace

// ---------------------------------------------------------------- client database defaults

QString ClientDB::DefaultFileName()
{
    return TBaseDBConnSettings::DefaultClientDBName();
}

QString ClientDB::DefaultPassword()
{
    return InstallDefaultDBPassword();
}

TFBConnectParams ClientDB::DefaultParams()
{
    TFBConnectParams p;
    p.Database = DefaultFileName();
    p.UserName = QStringLiteral("SYSDBA");
    p.Password = DefaultPassword();
    p.CharacterSet = QStringLiteral("UTF8");
    return p;
}

TFBConnectParams ClientDB::ParamsFromSettings(const TDBConnectionParams& aSettings)
{
    TFBConnectParams p;
    // A local set names "localhost" without TCP/IP: the embedded engine. A
    // server set without a name is this computer's server, never an embedded
    // file that the first open would create.
    if (aSettings.TCPIP) {
        p.Host = aSettings.Server.trimmed();
        if (p.Host.isEmpty())
            p.Host = QStringLiteral("localhost");
        // "host/port" names a server that listens on a port of its own.
        const qsizetype slash = p.Host.lastIndexOf(u'/');
        if (slash > 0) {
            const QString port = p.Host.mid(slash + 1).trimmed();
            bool number = false;
            const int value = port.toInt(&number);
            if (number && value > 0 && value <= 65535) {
                p.Port = port;
                p.Host = p.Host.left(slash).trimmed();
            }
        }
    }
    p.Database = aSettings.Database;
    p.UserName = aSettings.UserName.isEmpty() ? QStringLiteral("SYSDBA") : aSettings.UserName;
    p.Password = aSettings.Password;
    p.CharacterSet = QStringLiteral("UTF8");
    return p;
}

TFBConnectParams ClientDB::ConfiguredParams()
{
    return ParamsFromSettings(INIFileConfig().ConfigClientDBConn());
}

QString ClientDB::CreationScript()
{
    InitClientDBResources();
    QFile file(QStringLiteral(":/database/ClientDatabase.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The creation script of the client database is missing"));
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.contains(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))
        throw EFileError(QStringLiteral("The creation script of the client database is damaged"));
    return text;
}

TDBConnectFailure DescribeConnectFailure(int aErrorCode, const QString& aDatabasePath, const QString& aError)
{
    switch (aErrorCode) {
    case DBErrorCode::Unavailable:
        return {QStringLiteral("Database Unavailable"),
                QStringLiteral("Could not connect to the database software. Please check that it is installed and "
                               "configured correctly.\r\n\r\n(Exception: %1)")
                    .arg(aError),
                true};
    case DBErrorCode::IOError:
        return {QStringLiteral("Unable to Locate Database"),
                QStringLiteral("Unable to locate the database file (%1). Check the database connection "
                               "configuration.\r\n\r\n(Exception: %2)")
                    .arg(aDatabasePath, aError),
                false};
    case DBErrorCode::NetworkError:
        return {QStringLiteral("Network Error"),
                QStringLiteral("There was a network error connecting to the database. Error was: %1").arg(aError),
                false};
    case DBErrorCode::Timeout:
        return {QStringLiteral("Timeout Error"),
                QStringLiteral("The connection to the database timed out. Error was: %1").arg(aError), false};
    default:
        return {QStringLiteral("Database Connection Error"),
                QStringLiteral("There was an unhandled exception connecting to the database. Exception raised: %1")
                    .arg(aError),
                false};
    }
}

// ---------------------------------------------------------------- worker transactions

TDBThreadTransaction::TDBThreadTransaction(const TFBConnectParams& aParams, bool aReadOnly)
    : FConn(std::make_unique<TFBConnection>(aParams))
{
    FConn->Connect();
    FTx = std::make_unique<TFBTransaction>(*FConn, aReadOnly);
}

TDBThreadTransaction::~TDBThreadTransaction()
{
    FTx.reset();
    FConn.reset();
}

// ---------------------------------------------------------------- TDBAccess

TDBAccess::TDBAccess() : FConn(std::make_unique<TFBConnection>(ClientDB::DefaultParams()))
{
    AssignFBClientLib();
    FConn->SetGeneratorLinks(GeneratorLinks());
    // The schema's triggers stamp these whenever a client's rows change.
    FConn->SetLastWriteWinsColumns({QStringLiteral("CREATED_DATETIME"), QStringLiteral("UPDATED_DATETIME")});
    FConn->OnStatusChanged = [this] { StatusChanged(); };
    if (CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchDBMonitor))) {
        // Statement texts only; parameter values never reach the monitor.
        FConn->OnSQLMonitor = [](const QString& aSql) {
            if (Trace::TraceLoggingOn())
                Trace::LogCategoryMsg(QStringLiteral("DB Monitor"), 0, aSql);
        };
    }
    if (!GDBAccess)
        GDBAccess = this;
}

TDBAccess::~TDBAccess()
{
    if (GDBAccess == this) {
        if (GDBAccessGoing)
            GDBAccessGoing(*this);
        GDBAccess = nullptr;
    }
    FConn->OnStatusChanged = nullptr;
    FConn->OnSQLMonitor = nullptr;
    FConn.reset();
}

TDBAccess& DBAccess()
{
    if (!GDBAccess)
        throw EDatabaseError(QStringLiteral("The data-access object has not been created"));
    return *GDBAccess;
}

bool DBAccessExists()
{
    return GDBAccess != nullptr;
}

void SetDBAccessGoingHook(std::function<void(TDBAccess&)> aHook)
{
    GDBAccessGoing = std::move(aHook);
}

void TDBAccess::SetConnectParams(const TFBConnectParams& aParams)
{
    FConn->SetParams(aParams);
}

const TFBConnectParams& TDBAccess::ConnectParams() const
{
    return FConn->Params();
}

QString TDBAccess::Param(const QString& aName) const
{
    const QString name = aName.trimmed().toLower();
    const TFBConnectParams& p = FConn->Params();
    if (name == u"hostname")
        return p.Host;
    if (name == u"database")
        return p.Database;
    if (name == u"port")
        return p.Port;
    if (name == u"user_name" || name == u"user name")
        return p.UserName;
    if (name == u"password")
        return p.Password;
    if (name == u"sql_role_name")
        return p.Role;
    if (name == u"lc_ctype")
        return p.CharacterSet;
    throw EDatabaseError(QStringLiteral("Unknown connection parameter \"%1\"").arg(aName));
}

void TDBAccess::SetParam(const QString& aName, const QString& aValue)
{
    const QString name = aName.trimmed().toLower();
    TFBConnectParams p = FConn->Params();
    bool target = true;
    if (name == u"hostname")
        p.Host = aValue;
    else if (name == u"database")
        p.Database = aValue;
    else if (name == u"port")
        p.Port = aValue;
    else {
        target = false;
        if (name == u"user_name" || name == u"user name")
            p.UserName = aValue;
        else if (name == u"password")
            p.Password = aValue;
        else if (name == u"sql_role_name")
            p.Role = aValue;
        else if (name == u"lc_ctype")
            p.CharacterSet = aValue;
        else
            throw EDatabaseError(QStringLiteral("Unknown connection parameter \"%1\"").arg(aName));
    }
    FConn->SetParams(p);
    if (target)
        Retarget();
}

void TDBAccess::Retarget()
{
    if (!Connected())
        return;
    SetConnected(false);
    SetConnected(true);
}

bool TDBAccess::Connected() const
{
    return FConn->Connected();
}

void TDBAccess::AssignFBClientLib()
{
    const QString configured = FBConnLibConfig().ClientDBLibFileName();
    if (FClientLibFileName.compare(configured, Qt::CaseInsensitive) != 0)
        FClientLibFileName = configured;
}

void TDBAccess::SetConnected(bool aValue)
{
    FErrorCode = DBErrorCode::None;
    FErrorMsg.clear();
    if (Connected() == aValue)
        return;
    bool firstAttempt = true;
    for (;;) {
        try {
            if (aValue) {
                AssignFBClientLib();
                FConn->Connect();
            } else {
                FConn->Disconnect();
            }
            return;
        } catch (const EFBError& e) {
            if (aValue && IsLibraryError(e)) {
                const TFBLibFileType other = OtherLibType(FBConnLibConfig().ClientDBLibFileType());
                if (firstAttempt && LibraryTypeServed(other)) {
                    firstAttempt = false;
                    FBConnLibConfig().SwitchClientDBLibFileType();
                    continue;
                }
                throw;
            }
            FErrorMsg = e.Message();
            FErrorCode = ConnectErrorCode(e);
            return;
        } catch (const std::exception& e) {
            FErrorMsg = QString::fromUtf8(e.what());
            FErrorCode = DBErrorCode::Exception;
            return;
        }
    }
}

void TDBAccess::StatusChanged()
{
    if (OnDBConnStatusChanged)
        OnDBConnStatusChanged();
    if (Connected())
        LogVersion();
}

void TDBAccess::LogVersion()
{
    const QString version = GetAppVersion();
    if (FVersionLogChecked || FUpdatingDB || version.isEmpty())
        return;
    FVersionLogChecked = true;
    try {
        TFBTransaction tx(*FConn, false);
        TFBStatement find(tx, QStringLiteral("Select first 1 APPVERSION_ID from APPVERSIONLOG where APPVERSION = :AppVersion"));
        find.ParamByName(QStringLiteral("AppVersion")).SetString(version);
        find.Open();
        const bool known = !find.Eof();
        find.Close();
        if (!known) {
            TFBStatement add(tx, QStringLiteral("Insert into AppVersionLog(APPVERSION, EXE_DATE, APP_TYPE)\n"
                                                "values (:AppVersion, :ExeDate, :AppType)"));
            add.ParamByName(QStringLiteral("AppVersion")).SetString(version);
            add.ParamByName(QStringLiteral("ExeDate")).SetDateTime(GetAppFileDate());
            add.ParamByName(QStringLiteral("AppType")).SetString(QStringLiteral("Tarrow"));
            add.Execute();
        }
        tx.Commit();
    } catch (const Exception& e) {
        // The log is a diagnostic; a database without it still serves.
        Trace::TraceValue(QStringLiteral("Program version not logged"), e.Message());
    }
}

bool TDBAccess::IsLocalServer(const QString& aServer)
{
    const QString server = aServer.trimmed();
    if (server.isEmpty() || server.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0
        || server == u"127.0.0.1")
        return true;
    if (server.compare(GetComputerNameText(), Qt::CaseInsensitive) == 0)
        return true;
    return server == GetLocalIPAddress();
}

TDBConnectionTypeEnum TDBAccess::ConnectionType() const
{
    if (!Connected())
        return dbctNone;
    return IsLocalServer(FConn->Params().Host) ? dbctDBLocal : dbctDBServer;
}

QString TDBAccess::DatabasePath() const
{
    return FConn->Params().Database;
}

QString TDBAccess::DatabaseODSVersion() const
{
    if (!Connected())
        return QStringLiteral("N/A");
    return FConn->Info().OdsVersion();
}

TFBLibFileType TDBAccess::DatabaseODSFileType() const
{
    if (Connected()) {
        const QString ods = FConn->Info().OdsVersion();
        if (ods == QString::fromLatin1(FBLibODSVersions[flft10]))
            return flft10;
        if (ods == QString::fromLatin1(FBLibODSVersions[flft12]))
            return flft12;
    }
    throw EDatabaseError(QStringLiteral("Unable to access DB ODS Version. (Database Connected: %1.)")
                             .arg(Connected() ? QStringLiteral("True") : QStringLiteral("False")));
}

int64_t TDBAccess::DBSize() const
{
    return FConn->Info().SizeInBytes();
}

const QStringList& TDBAccess::Info()
{
    FInformation.clear();
    if (!Connected())
        return FInformation;
    const TFBDatabaseInfo info = FConn->Info();
    static const QRegularExpression versionNumber(QStringLiteral("(\\d+)\\.(\\d+)"));
    const auto m = versionNumber.match(info.ServerVersion);
    const QString engineVersion = m.hasMatch() ? m.captured(1) + u'.' + m.captured(2) : QString();
    FInformation << QStringLiteral("DB File: ") + info.FileName << QStringLiteral("DB Site: ") + info.Site
                 << QStringLiteral("DB Version: ") + info.ServerVersion
                 << QStringLiteral("FB DB Version: ") + engineVersion
                 << QStringLiteral("ODS Version: ") + info.OdsVersion()
                 << QStringLiteral("Page Size: ") + QString::number(info.PageSize)
                 << QStringLiteral("SQL Dialect: ") + QString::number(info.SqlDialect)
                 << QStringLiteral("Read Only: ") + (info.ReadOnly ? QStringLiteral("True") : QStringLiteral("False"))
                 << QStringLiteral("Size in Pages: ") + QString::number(info.Pages)
                 << QStringLiteral("Forced Writes: ") + QString::number(info.ForcedWrites ? 1 : 0);
    return FInformation;
}

int TDBAccess::UserCount() const
{
    // A server lists its own cache writer and garbage collector among the
    // attachments; only the users' attachments count.
    try {
        TFBTransaction tx(*FConn, true);
        TFBStatement q(tx, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
        q.Open();
        const int users = q.Field(0).AsInteger();
        q.Close();
        tx.Commit();
        if (users > 0)
            return users;
    } catch (const EDatabaseError&) {
        // without the monitoring tables, the engine's own count
    }
    return FConn->Info().Attachments;
}

bool TDBAccess::TestConnection(const QString& aServer, const QString& aPort, const QString& aDatabasePath,
                               const QString& aUserName, const QString& aPassword)
{
    TFBConnLibConfig& libs = FBConnLibConfig();
    const TFBLibFileType saved = libs.ClientDBLibFileType();
    libs.SetAllowSave(false);
    FErrorMsg.clear();
    bool attached = false;
    try {
        TFBConnectParams p;
        p.Host = aServer;
        p.Port = aPort;
        p.Database = aDatabasePath;
        p.UserName = aUserName;
        p.Password = aPassword;
        p.CharacterSet = FConn->Params().CharacterSet;
        TFBConnection conn(p);
        bool firstAttempt = true;
        for (;;) {
            try {
                conn.Connect();
            } catch (const EFBError& e) {
                const TFBLibFileType other = OtherLibType(libs.ClientDBLibFileType());
                if (IsLibraryError(e) && firstAttempt && LibraryTypeServed(other)) {
                    firstAttempt = false;
                    libs.SwitchClientDBLibFileType();
                    continue;
                }
                throw;
            }
            break;
        }
        attached = conn.Connected();
        conn.Disconnect();
    } catch (const std::exception& e) {
        FErrorMsg = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
    libs.SetClientDBLibFileType(saved);
    libs.SetAllowSave(true);
    return attached;
}

bool TDBAccess::CanLoadFB3Lib()
{
    QLibrary lib(TFBConnLibConfig::LibraryFileFor(flft12));
    const bool loaded = lib.load();
    if (loaded)
        lib.unload();
    return loaded;
}

void TDBAccess::SetUpgradeRunner(TDBUpgradeRunner aRunner)
{
    UpgradeRunner() = std::move(aRunner);
}

void TDBAccess::UpdateDB(bool aCheckAll, const TDBUpdateStatusMsg& aStatus)
{
    FErrorCode = DBErrorCode::None;
    const TDBUpdateStatusMsg status = [&aStatus](const QString& aMsg) {
        if (aStatus)
            aStatus(aMsg);
    };
    auto finish = [this] {
        try {
            FConn->Disconnect();
        } catch (const Exception&) {
            // the next connect starts afresh
        }
        FUpdatingDB = false;
    };
    bool firstAttempt = true;
    for (;;) {
        try {
            FUpdatingDB = true;
            AssignFBClientLib();
            FConn->Connect();
            if (UpgradeRunner())
                UpgradeRunner()(*this, aCheckAll, status);
            finish();
            return;
        } catch (const EEncryptedDatabase& e) {
            finish();
            Trace::TraceValue(QStringLiteral("UpdateDB"), e.Message());
            FErrorMsg = QStringLiteral("Encrypted Database ") + e.Message();
            FErrorCode = DBErrorCode::Exception;
            throw;
        } catch (const std::exception& e) {
            finish();
            const auto* fb = dynamic_cast<const EFBError*>(&e);
            if (fb && IsLibraryError(*fb) && firstAttempt
                && LibraryTypeServed(OtherLibType(FBConnLibConfig().ClientDBLibFileType()))) {
                firstAttempt = false;
                FBConnLibConfig().SwitchClientDBLibFileType();
                continue;
            }
            const QString message = ExceptionMessage(e);
            Trace::TraceValue(QStringLiteral("UpdateDB"), message);
            // A server that cannot be reached is told in the adviser's words.
            if (fb && !FConn->Params().IsEmbedded()
                && (fb->Kind() == TFBErrorKind::NetworkError || fb->Kind() == TFBErrorKind::ConnectionLost
                    || fb->Kind() == TFBErrorKind::Unavailable)) {
                FErrorMsg = ConnectionLostText();
                FErrorCode = DBErrorCode::NetworkError;
                return;
            }
            FErrorMsg = QStringLiteral("Exception in Update DB: %1").arg(message);
            FErrorCode = DBErrorCode::Exception;
            return;
        }
    }
}

bool TDBAccess::ClientDatabaseExists() const
{
    const TFBConnectParams& p = FConn->Params();
    return !p.IsEmbedded() || QFileInfo::exists(p.Database);
}

void TDBAccess::CreateClientDatabase()
{
    CreateDatabaseFromScript(ClientDB::CreationScript());
}

void TDBAccess::CreateDatabaseFromScript(const QString& aScript)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Disconnect before creating the client database"));
    const QString& script = aScript;
    TFBConnectParams p = FConn->Params();
    p.CharacterSet = QStringLiteral("UTF8");
    // The script commits after every statement; waiting for the disk each time
    // would make the first start crawl, so forced writes come on at the end.
    p.ForcedWrites = 0;
    const QString target = p.Database;
    // Creates the file, runs the script and turns forced writes on; on failure
    // drops what it created and passes the first error on.
    auto build = [&script](const TFBConnectParams& aParams) {
        TFBConnection conn(aParams);
        conn.CreateDatabase(8192, 1);
        try {
            RunScript(conn, script);
            conn.Disconnect();
            TFBConnectParams forced = aParams;
            forced.ForcedWrites = 1;
            TFBConnection again(forced);
            again.Connect();
            again.Disconnect();
        } catch (...) {
            try {
                if (conn.Connected())
                    conn.DropDatabase();
            } catch (const Exception&) {
                // the first error is the one to report
            }
            throw;
        }
    };
    if (!p.IsEmbedded()) {
        build(p);
        return;
    }

    const QFileInfo info(target);
    if (info.exists())
        throw EFileError(QStringLiteral("The database file %1 already exists").arg(target));
    if (!QDir().mkpath(info.absolutePath()))
        throw EFileError(QStringLiteral("Unable to create the folder %1").arg(info.absolutePath()));
    // Built under another name, so an interrupted creation never leaves a
    // half-made database where the program looks for its data.
    const QString building = info.absoluteFilePath() + QStringLiteral(".creating");
    QFile::remove(building);
    p.Database = building;
    try {
        build(p);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, target)) {
        QFile::remove(building);
        throw EFileError(QStringLiteral("Unable to create the database file %1").arg(target));
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TDBAccess::OpenClientDatabase()
{
    FErrorCode = DBErrorCode::None;
    FErrorMsg.clear();
    try {
        if (!ClientDatabaseExists())
            CreateClientDatabase();
        UpdateDB(CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchUpdateDB)), {});
        if (FErrorCode != DBErrorCode::None)
            return false;
        SetConnected(true);
    } catch (const EFBError& e) {
        FErrorMsg = e.Message();
        FErrorCode = ConnectErrorCode(e);
    } catch (const Exception& e) {
        FErrorMsg = e.Message();
        FErrorCode = DBErrorCode::Exception;
    }
    return FErrorCode == DBErrorCode::None && Connected();
}

// ---------------------------------------------------------------- factories

TFBTransaction& TDBAccess::TxOrDefault(TFBTransaction* aTx)
{
    return aTx ? *aTx : FConn->DefaultTransaction();
}

std::unique_ptr<TFBTransaction> TDBAccess::CreateTransaction(bool aReadOnly)
{
    return std::make_unique<TFBTransaction>(*FConn, aReadOnly);
}

void TDBAccess::AssignTransaction(TFBStatement& aStatement, TFBTransaction* aTx)
{
    aStatement.SetTransaction(TxOrDefault(aTx));
}

void TDBAccess::AssignTransaction(TFBDataSet& aDataSet, TFBTransaction* aTx)
{
    aDataSet.SetTransaction(aTx);
}

std::unique_ptr<TFBStatement> TDBAccess::CreateCursor(TFBTransaction* aTx, const QString& aSQL)
{
    return std::make_unique<TFBStatement>(TxOrDefault(aTx), aSQL);
}

std::unique_ptr<TFBStatement> TDBAccess::CreateDSQL(TFBTransaction* aTx, const QString& aSQL)
{
    return std::make_unique<TFBStatement>(TxOrDefault(aTx), aSQL);
}

std::unique_ptr<TFBDataSet> TDBAccess::CreateDataset(TFBTransaction* aTx, const QString& aTablename,
                                                     const QString& aWhere)
{
    QString sql = QStringLiteral("select * from ") + CheckedTable(aTablename);
    if (!aWhere.isEmpty())
        sql += QStringLiteral(" where ") + aWhere;
    return CreateDatasetSQL(aTx, sql);
}

std::unique_ptr<TFBDataSet> TDBAccess::CreateDataset(TFBTransaction* aTx, const QString& aTablename,
                                                     const QStringList& aFields, const QString& aWhere)
{
    if (aFields.isEmpty())
        throw EDatabaseError(QStringLiteral("A data set of %1 needs at least one field").arg(aTablename));
    const QString table = CheckedTable(aTablename);
    QStringList fields;
    for (const QString& f : aFields)
        fields << CheckedField(table, f);
    QString sql = QStringLiteral("select ") + fields.join(u',') + QStringLiteral(" from ") + table;
    if (!aWhere.isEmpty())
        sql += QStringLiteral(" where ") + aWhere;
    return CreateDatasetSQL(aTx, sql);
}

std::unique_ptr<TFBDataSet> TDBAccess::CreateDatasetSQL(TFBTransaction* aTx, const QString& aSQL)
{
    auto ds = std::make_unique<TFBDataSet>(*FConn, aTx, aSQL);
    ds->Prepare();
    return ds;
}

TFBField* TDBAccess::CreateCalculatedField(TFBDataSet& aDS, TFieldType aFieldType, const QString& aName,
                                           const QString& aDisplayName, int aSize)
{
    return aDS.AddCalculatedField(aName, aFieldType, aDisplayName, aSize);
}

TFBField* TDBAccess::CreateLookupField(TFBDataSet& aDS, TFieldType aFieldType, const QString& aName,
                                       const QString& aDisplayName, TFBDataSet* aLookupDataset,
                                       const QString& aKeyField, const QString& aLookupKeyField,
                                       const QString& aResultField, int aSize)
{
    return aDS.AddLookupField(aName, aFieldType, aDisplayName, aLookupDataset, aKeyField, aLookupKeyField,
                              aResultField, aSize);
}

// ---------------------------------------------------------------- SQL texts and execution

QString TDBAccess::BuildInsert(const QString& aTablename, const QString& aFields)
{
    RequireIdentifier(aTablename.trimmed());
    QStringList params;
    for (const QString& f : aFields.split(u',')) {
        RequireIdentifier(f.trimmed());
        params << QStringLiteral(":") + f.trimmed();
    }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(aTablename.trimmed(), aFields, params.join(u','));
}

QString TDBAccess::BuildUpdate(const QString& aTablename, const QString& aFields, const QString& aWhere)
{
    RequireIdentifier(aTablename.trimmed());
    QStringList sets;
    for (const QString& f : aFields.split(u',')) {
        const QString name = f.trimmed();
        RequireIdentifier(name);
        sets << name + QStringLiteral("=:") + name;
    }
    // Always with its where-text: an empty one fails rather than changing every row.
    return QStringLiteral("update %1 set %2 where %3").arg(aTablename.trimmed(), sets.join(u','), aWhere);
}

// Runs aWork on the shared transaction without its own commits, then commits
// when asked; the transaction's auto-commit setting is restored either way.
void TDBAccess::RunOnDefaultTransaction(bool aAutoCommit, const std::function<void(TFBTransaction&)>& aWork)
{
    TFBTransaction& tx = FConn->DefaultTransaction();
    const bool wasAutoCommit = tx.AutoCommit();
    tx.SetAutoCommit(false);
    try {
        aWork(tx);
    } catch (...) {
        tx.SetAutoCommit(wasAutoCommit);
        throw;
    }
    tx.SetAutoCommit(wasAutoCommit);
    if (aAutoCommit && tx.Active())
        tx.Commit();
}

void TDBAccess::ExecuteSQL(const QString& aSQL, bool aAutoCommit)
{
    if (aSQL.trimmed().isEmpty())
        return;
    RunOnDefaultTransaction(aAutoCommit, [&](TFBTransaction& aTx) {
        TFBStatement q(aTx, aSQL);
        q.Execute();
        q.Close();
    });
}

void TDBAccess::ExecuteScript(const QString& aScript)
{
    RunScript(*FConn, aScript);
}

void TDBAccess::SetFieldFromStream(const QString& aTableName, const QString& aKeyFieldName,
                                   const QVariant& aKeyFieldValue, const QString& aBlobFieldName, QIODevice* aStream,
                                   bool aAutoCommit)
{
    if (!aStream)
        return;
    const QString table = CheckedTable(aTableName);
    const QString blob = CheckedField(table, aBlobFieldName);
    const QString key = CheckedField(table, aKeyFieldName);
    if (!aStream->isSequential())
        aStream->seek(0);
    const QByteArray content = aStream->readAll();
    RunOnDefaultTransaction(aAutoCommit, [&](TFBTransaction& aTx) {
        TFBStatement q(aTx, QStringLiteral("update %1 set %2 = :Blob where %3 = :Key").arg(table, blob, key));
        q.ParamByName(QStringLiteral("Blob")).SetBytes(content);
        q.ParamByName(QStringLiteral("Key")).SetVariant(aKeyFieldValue);
        q.Execute();
    });
}

void TDBAccess::DeleteRecord(TFBTransaction* aTx, const QString& aTablename, const QString& aFieldname, int aValue)
{
    const QString table = CheckedTable(aTablename);
    const QString field = CheckedField(table, aFieldname);
    std::unique_ptr<TFBTransaction> own;
    if (!aTx) {
        own = CreateTransaction(false);
        aTx = own.get();
    }
    TFBStatement q(*aTx, QStringLiteral("delete from %1 where %2=:%2").arg(table, field));
    q.ParamByName(field).SetInteger(aValue);
    q.Execute();
    if (own)
        own->Commit();
}

void TDBAccess::DeleteRecords(TFBTransaction* aTx, const QString& aTablename, const QString& aFieldname,
                              const std::vector<int>& aValues, const std::function<void()>& aProc)
{
    std::unique_ptr<TFBTransaction> own;
    if (!aTx) {
        own = CreateTransaction(false);
        aTx = own.get();
    }
    const QString field = CheckedField(aTablename, aFieldname);
    {
        std::unique_ptr<TFBDataSet> ds = CreateDataset(aTx, aTablename, QString());
        ds->Open();
        ds->First();
        while (!ds->Eof()) {
            const int value = ds->FieldByName(field).AsInteger();
            if (std::find(aValues.begin(), aValues.end(), value) != aValues.end()) {
                if (aProc)
                    aProc();
                ds->Delete();
            } else {
                ds->Next();
            }
        }
    }
    if (own)
        own->Commit();
}

int TDBAccess::GetRecordCount(TFBTransaction* aTx, const QString& aTablename, const QString& aWhere,
                              const QVariantMap& aParams)
{
    QString sql = QStringLiteral("select count(*) from ") + CheckedTable(aTablename);
    if (!aWhere.isEmpty())
        sql += QStringLiteral(" where ") + aWhere;
    TFBStatement q(TxOrDefault(aTx), sql);
    for (auto it = aParams.cbegin(); it != aParams.cend(); ++it)
        q.ParamByName(it.key()).SetVariant(it.value());
    q.Open();
    const int count = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    return count;
}

int64_t TDBAccess::GeneratorValue(const QString& aName, int aInc)
{
    return FConn->GeneratorValue(aName.trimmed().toUpper(), aInc);
}

QString TDBAccess::TableGenerator(const QString& aTablename)
{
    const QString table = aTablename.trimmed();
    for (const TGeneratorEntry& e : GeneratorMap)
        if (table.compare(QString::fromLatin1(e.Table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.Generator);
    return {};
}

QString TDBAccess::GeneratorLinks()
{
    QStringList entries;
    for (const TGeneratorEntry& e : GeneratorMap)
        entries << QStringLiteral("%1.%2=%3").arg(QString::fromLatin1(e.Table), QString::fromLatin1(e.KeyField),
                                                  QString::fromLatin1(e.Generator));
    return entries.join(u',');
}

TDateTime TDBAccess::GetMaxDateTime(const QString& aTable, const QString& aField)
{
    const QString table = aTable.trimmed().toUpper();
    const QString field = aField.trimmed().toUpper();
    if (!FBSqlText::IsIdentifier(table) || !FBSqlText::IsIdentifier(field) || !FieldExists(table, field))
        return -1;
    TFBStatement q(FConn->DefaultTransaction(), QStringLiteral("select max(%1) from %2").arg(field, table));
    q.Open();
    const TDateTime result = (q.Eof() || q.Field(0).IsNull()) ? -1 : q.Field(0).AsDateTime();
    q.Close();
    return result;
}

// ---------------------------------------------------------------- catalogue

QString TDBAccess::CheckedTable(const QString& aTable)
{
    const QString name = aTable.trimmed().toUpper();
    if (!FBSqlText::IsIdentifier(name) || !TableExists(name))
        throw EDatabaseError(QStringLiteral("The database has no table \"%1\"").arg(aTable));
    return name;
}

QString TDBAccess::CheckedField(const QString& aTable, const QString& aField)
{
    const QString name = aField.trimmed().toUpper();
    if (!FBSqlText::IsIdentifier(name) || !FieldExists(aTable, name))
        throw EDatabaseError(QStringLiteral("The table %1 has no column \"%2\"").arg(aTable, aField));
    return name;
}

bool TDBAccess::TableExists(const QString& aTableName)
{
    return TFBMetadata(*FConn).TableExists(aTableName);
}

bool TDBAccess::TableFields(const QString& aTablename, QStringList& aFields)
{
    aFields = TFBMetadata(*FConn).TableFields(aTablename);
    return !aFields.isEmpty();
}

QString TDBAccess::GetTableFields(const QString& aTablename, const QString& aExclude)
{
    QStringList exclude;
    for (const QString& e : aExclude.split(u',', Qt::SkipEmptyParts))
        exclude << e.trimmed();
    QStringList fields;
    TableFields(aTablename, fields);
    QStringList kept;
    for (const QString& f : fields)
        if (!exclude.contains(f, Qt::CaseInsensitive))
            kept << f;
    return kept.join(u',');
}

QString TDBAccess::TablePK(const QString& aTablename)
{
    const QStringList keys = TFBMetadata(*FConn).PrimaryKeyFields(aTablename);
    return keys.isEmpty() ? QString() : keys.front();
}

void TDBAccess::GetPrimaryKeys(const QString& aTableName, QStringList& aNames)
{
    aNames = TFBMetadata(*FConn).PrimaryKeyConstraints(aTableName);
}

bool TDBAccess::FieldExists(const QString& aTableName, const QString& aFieldName)
{
    return TFBMetadata(*FConn).FieldExists(aTableName, aFieldName);
}

bool TDBAccess::GetFieldSource(const QString& aTablename, const QString& aField, QString& aSource)
{
    return TFBMetadata(*FConn).FieldSource(aTablename, aField, &aSource);
}

bool TDBAccess::FieldDomain(const QString& aTableName, const QString& aFieldName, QString& aDomain)
{
    std::unique_ptr<TFBTransaction> tx = CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select RDB$FIELD_SOURCE from RDB$RELATION_FIELDS "
                                       "where upper(RDB$RELATION_NAME) = :TableName and upper(RDB$FIELD_NAME) = :FieldName"));
    q.ParamByName(QStringLiteral("TableName")).SetString(aTableName.trimmed().toUpper());
    q.ParamByName(QStringLiteral("FieldName")).SetString(aFieldName.trimmed().toUpper());
    q.Open();
    const bool found = !q.Eof();
    if (found)
        aDomain = q.Field(0).AsString().trimmed();
    q.Close();
    tx->Commit();
    return found;
}

bool TDBAccess::DomainExists(const QString& aName, QString& aSource)
{
    aSource.clear();
    return TFBMetadata(*FConn).DomainExists(aName, &aSource);
}

bool TDBAccess::GetConstraintExists(const QString& aTableName, const QString& aConstraint, QString& aConstraintType)
{
    return TFBMetadata(*FConn).ConstraintExists(aTableName, aConstraint, &aConstraintType);
}

bool TDBAccess::FKExists(const QString& aTablename, const QString& aForeignKey)
{
    return TFBMetadata(*FConn).ForeignKeyExists(aTablename, aForeignKey);
}

bool TDBAccess::GeneratorExists(const QString& aName)
{
    return TFBMetadata(*FConn).GeneratorExists(aName);
}

bool TDBAccess::TriggerExists(const QString& aTriggerName)
{
    return TFBMetadata(*FConn).TriggerExists(aTriggerName);
}

bool TDBAccess::TriggerExists(const QString& aTriggerName, QString& aTableName, QString& aSource)
{
    return TFBMetadata(*FConn).TriggerExists(aTriggerName, &aTableName, &aSource);
}

std::unique_ptr<TDBThreadTransaction> TDBAccess::CreateTransactionForThread(bool aReadOnly)
{
    return std::make_unique<TDBThreadTransaction>(FConn->Params(), aReadOnly);
}

// ---------------------------------------------------------------- messages

QString RemoteDBUpdateMessage(TDBConnectionTypeEnum aConnType)
{
    const QString ods = DBAccessExists() ? DBAccess().DatabaseODSVersion() : QStringLiteral("N/A");
    const QString tail = aConnType == dbctDBServer
        ? QStringLiteral(" Because the database is remote, this must be done by an administrator on the database server.")
        : QStringLiteral("  Note that this may take a few minutes to complete. Click on the \"Update Database\" button "
                         "below to open a window to start this process. (Current database connection will be be "
                         "disconnect from before update process can start).");
    return QStringLiteral("The remote database needs to be updated to the latest version (database ODS version: %1; "
                          "version to update to: %2). %3")
        .arg(ods, TFBConnLibConfig::LatestODSVersion(), tail);
}
