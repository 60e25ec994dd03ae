#include "ShellTestEnvironment.h"

#include "../engine/projection/households/StoredHouseholds.h"
#include "../engine/projection/households/SampleHouseholds.h"
#include "../gap/StoredClaimingScenarios.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/settings/BackupRestoreSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/registry/ProtectedText.h"
#include "platform/registry/Registry.h"
#include "shell/AgentAccounts.h"
#include "shell/ShellStartup.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TShellTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(FDir->isValid());
        const QDir root(FDir->path());
        // Every folder the program derives from the home stays in the run's folder.
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString path = root.filePath(QString::fromLatin1(var).toLower());
            QDir().mkpath(path);
            qputenv(var, path.toLocal8Bit());
        }
        qputenv("HOME", root.filePath("home").toLocal8Bit());
        static int argc = 1;
        static char name[] = "zarq_shell_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        TRegistry::SetStorageFolder(root.filePath("registry"));
        ProtectedText::SetKeyFileName(root.filePath("registry/key"));
        FBEnvironment::Prepare(root.filePath("engine"));
        CmdLine::SetCommandLine({QStringLiteral("zarq_shell_tests")});
        RegisterProgram();
        const TRetireNeedsModelClasses& models = RetireNeedsModelClasses();
        NeedModelsAtStart = models.Contains(TRetireIncomePercentModel::Class()) &&
                            models.Contains(TRetireIncomeBudgetModel::Class()) &&
                            models.Contains(TRetireIncomeDollarModel::Class());
        // Closing a main window backs up only in the tests of the automatic backup.
        TBaseConfig::OpenRegistry()->WriteInteger(QStringLiteral("Auto DB Backup"), QStringLiteral("AutoBackup"), 0);
        Config().Get<TBackupRestoreSetup>(QStringLiteral("BackupRestore")).AutoBackup = false;
    }
    void TearDown() override
    {
        FreeINIFileConfig();
        FreeConfig();
        FBEnvironment::ShutdownEngine();
        FApp.reset();
        FDir.reset();
    }
    QString Folder() const { return FDir->path(); }
    bool NeedModelsAtStart = false;

private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QApplication> FApp;
};

TShellTestEnvironment* GShellEnvironment =
    static_cast<TShellTestEnvironment*>(::testing::AddGlobalTestEnvironment(new TShellTestEnvironment));

} // namespace

bool ShellNeedModelsRegisteredAtStart()
{
    return GShellEnvironment->NeedModelsAtStart;
}

QString ShellTestFolder()
{
    return GShellEnvironment->Folder();
}

QString ShellCopyClientDB(const QString& aName)
{
    const QString pristine = PristineClientDBPath();
    const QString target = QDir(ShellTestFolder()).filePath(aName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(pristine, target))
        throw Exception(QStringLiteral("cannot copy the test database to ") + target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

void ShellUseClientDB(const QString& aPath)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SetActiveConnection(dbctLocal);
    ini.ConnSettings().DBLocal().SetClientDB(aPath);
}

QString ShellClientDBWithAdministrator(const QString& aName, const QString& aPassword)
{
    const QString path = ShellCopyClientDB(aName);
    ShellUseClientDB(path);
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = path;
    db.SetConnectParams(p);
    db.Connect();
    AgentAccounts::CreateAdministrator(db, QStringLiteral("Default"), aPassword);
    db.Disconnect();
    return path;
}

namespace {

// A client row named aFirst aLast (and aSpouse) with its primary person in a
// fresh copy under aName, filled by aStore; answers its id.
int ShellStoreHousehold(const QString& aName, const char* aClientInsert, void (*aStore)(TDBAccess&, int))
{
    const QString path = ShellClientDBWithAdministrator(aName);
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = path;
    db.SetConnectParams(p);
    db.Connect();
    int client = 0;
    {
        auto tx = db.CreateTransaction(false);
        TFBStatement c(*tx, aClientInsert);
        c.Execute();
        client = c.FieldByName("CLIENT_ID").AsInteger();
        TFBStatement person(*tx, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:c, 0)");
        person.ParamByName("c").SetInteger(client);
        person.Execute();
        tx->Commit();
    }
    aStore(db, client);
    db.Disconnect();
    // Building the household lent the projection its own schedule and took it
    // back: the analyses read the adviser's tables again, as at start-up.
    SetRetireCustomTaxModels([](TTaxTableType aType) -> const TCustomTaxTableModels* {
        TSetupRetireTaxTables& setup = RetireTaxTablesSetup();
        return aType == tttState ? &setup.StateTables() : &setup.FedTables();
    });
    return client;
}

} // namespace

int ShellStoreFederalCouple(const QString& aName)
{
    return ShellStoreHousehold(aName,
                               "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SPOUSENAME) values ('Pat', 'Rowe', "
                               "'Sam') returning CLIENT_ID",
                               &StoreFederalCouple);
}

namespace {

// The federal couple, the client with a Roth TSP of 40,000 beside the TSP.
void StoreFederalCoupleWithRoth(TDBAccess& aDB, int aClientID)
{
    StoreFederalCouple(aDB, aClientID);
    auto tx = aDB.CreateTransaction(false);
    TFBStatement roth(*tx, "update PERSONINFO set FEDTSPUSEROTHACT = 'T', FEDTSPROTHBALANCE = 40000, "
                           "DCROTHPAYOUTMETHOD_ID = DCPAYOUTMETHOD_ID where CLIENT_ID = :c and PERSON_TYPE_ID = 0");
    roth.ParamByName("c").SetInteger(aClientID);
    roth.Execute();
    tx->Commit();
}

} // namespace

int ShellStoreFederalCoupleWithRoth(const QString& aName)
{
    return ShellStoreHousehold(aName,
                               "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SPOUSENAME) values ('Pat', 'Rowe', "
                               "'Sam') returning CLIENT_ID",
                               &StoreFederalCoupleWithRoth);
}

int ShellStoreSingleTeacher(const QString& aName)
{
    return ShellStoreHousehold(
        aName, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values ('Tess', 'Reed') returning CLIENT_ID",
        &StoreSingleTeacher);
}

int ShellStorePrivateCouple(const QString& aName)
{
    return ShellStoreHousehold(aName,
                               "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SPOUSENAME) values ('Lee', 'Park', "
                               "'Kim') returning CLIENT_ID",
                               &StorePrivateCouple);
}

int ShellStoreBucketRetiree(const QString& aName)
{
    return ShellStoreHousehold(
        aName, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values ('Bea', 'Banks') returning CLIENT_ID",
        &StoreBucketRetiree);
}

void ShellForgetLogin()
{
    TINIFileConfig& ini = INIFileConfig();
    ini.PersistLogin = false;
    ini.AgentName.clear();
    ini.AgentPassword.clear();
    TZARQBaseForm::SetDebugMode(false);
}

void ShellClientDBTest::OpenClientDB(const QString& aName)
{
    ClearMemoryConfigRegistry();
    FDB = std::make_unique<TDBAccess>();
    FDB->SetConnectParams(TestDBParams(ShellCopyClientDB(aName)));
    FDB->Connect();
    ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
    auto tx = FDB->CreateTransaction(false);
    TFBStatement c(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values ('Ann', 'Baker') returning CLIENT_ID");
    c.Execute();
    FClient = c.FieldByName("CLIENT_ID").AsInteger();
    tx->Commit();
}

void ShellClientDBTest::CloseClientDB()
{
    FDB.reset();
    FreeConfig();
    ClearMemoryConfigRegistry();
}

QList<int> ShellStoreClaimingScenarios(const QString& aName, int aClient, const QStringList& aMore)
{
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = QDir(ShellTestFolder()).filePath(aName);
    db.SetConnectParams(p);
    db.Connect();
    QList<int> ids;
    {
        TSSClientRecord r;
        r.ClientID = aClient;
        r.HasSpouse = true;
        r.ClientDOB = SampleDate(1964, 12, 10);
        r.SpouseDOB = SampleDate(1964, 12, 5);
        ids = StoreGeneratedClaimingScenarios(db, r, 2);
    }
    auto tx = db.CreateTransaction(false);
    TFBStatement claim(*tx, "update PersonInfo set SSStartMethod = 4, SSModelID = :m where Client_ID = :c and "
                            "Person_Type_ID = 0");
    claim.ParamByName("m").SetInteger(ids[0]);
    claim.ParamByName("c").SetInteger(aClient);
    claim.Execute();
    for (const QString& sql : aMore) {
        TFBStatement more(*tx, sql);
        more.ParamByName("c").SetInteger(aClient);
        more.Execute();
    }
    tx->Commit();
    db.Disconnect();
    return ids;
}
