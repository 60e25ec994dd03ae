// Several advisers' sessions on one client database. In the run against the
// test server every session goes through it; the embedded run checks the
// same rules between two connections of one process.

#include "../master/MasterFixture.h"

#include "database/backup/FBBackupRestoreData.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBPageCache.h"
#include "platform/registry/INIFileConfig.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A second adviser's session: a connection, settings and client module of
// its own on the shared database.
class TAdviserSession
{
public:
    TAdviserSession()
    {
        FDB.SetConnectParams(TestDBParams(SharedClientDBPath()));
        FDB.Connect();
        EXPECT_TRUE(FDB.Connected()) << FDB.Error().toStdString();
        FMaster = std::make_unique<TdmMaster>(FDB, FConfig);
        EXPECT_TRUE(FMaster->LoginAgent(false, false, QString(), QString()));
    }
    ~TAdviserSession() { FMaster.reset(); }
    TdmMaster& M() { return *FMaster; }
    TDBAccess& DB() { return FDB; }

private:
    TDBAccess FDB;
    TConfig FConfig;
    std::unique_ptr<TdmMaster> FMaster;
};

void SetMasterField(TdmMaster& aMaster, const char* aField, const QString& aValue)
{
    aMaster.dsqMaster().Edit();
    aMaster.dsqMaster().FieldByName(QString::fromLatin1(aField)).SetAsString(aValue);
}

} // namespace

class SharedDatabaseTest : public MasterTest
{
protected:
    // The stored value of one client column, read on a connection of its own.
    QString Stored(int aClientID, const char* aField)
    {
        TDBAccess db;
        db.SetConnectParams(TestDBParams(SharedClientDBPath()));
        db.Connect();
        EXPECT_TRUE(db.Connected()) << db.Error().toStdString();
        auto tx = db.CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from CLIENTINFO where CLIENT_ID = :ID").arg(QString::fromLatin1(aField)));
        q.ParamByName("ID").SetInteger(aClientID);
        q.Open();
        const QString value = q.Eof() ? QStringLiteral("<none>") : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return value;
    }
};

TEST_F(SharedDatabaseTest, TwoAdvisersSaveDifferentClients)
{
    const int ann = InsertClient("Ann", "Alder");
    const int bob = InsertClient("Bob", "Birch");
    TAdviserSession second;
    M().LoadFile(ann);
    second.M().LoadFile(bob);
    ASSERT_EQ(M().ClientID(), ann);
    ASSERT_EQ(second.M().ClientID(), bob);

    SetMasterField(M(), "FirstName", "Anna");
    SetMasterField(second.M(), "FirstName", "Robert");
    M().SaveData();
    second.M().SaveData();

    EXPECT_EQ(Stored(ann, "FIRSTNAME"), "Anna");
    EXPECT_EQ(Stored(bob, "FIRSTNAME"), "Robert");
}

TEST_F(SharedDatabaseTest, EditsOfDifferentFieldsOfOneClientAreBothKept)
{
    const int ann = InsertClient("Ann", "Alder");
    TAdviserSession second;
    M().LoadFile(ann);
    second.M().LoadFile(ann);

    SetMasterField(M(), "LastName", "Alder-Moss");
    M().SaveData();
    SetMasterField(second.M(), "City", "Dayton");
    second.M().SaveData();

    EXPECT_EQ(Stored(ann, "LASTNAME"), "Alder-Moss");
    EXPECT_EQ(Stored(ann, "CITY"), "Dayton");
}

TEST_F(SharedDatabaseTest, TheSecondSaveOfOneFieldReportsTheConflictAndKeepsBothChanges)
{
    const int ann = InsertClient("Ann", "Alder");
    TAdviserSession second;
    M().LoadFile(ann);
    second.M().LoadFile(ann);

    SetMasterField(M(), "FirstName", "Anna");
    M().SaveData();
    SetMasterField(second.M(), "FirstName", "Annie");
    try {
        second.M().SaveData();
        FAIL() << "the second save overwrote the first";
    } catch (const ERecordChanged& e) {
        EXPECT_EQ(e.Message(), "Another user changed this record (CLIENTINFO) after you opened it, so your changes "
                               "were not saved. They are still shown: reload the record to see the other changes, "
                               "then make yours again.");
    }
    // The first adviser's change is stored, the second's is still on screen.
    EXPECT_EQ(Stored(ann, "FIRSTNAME"), "Anna");
    EXPECT_TRUE(second.M().EditingData());
    EXPECT_EQ(second.M().dsqMaster().FieldByName("FirstName").AsString(), "Annie");

    // After reloading, the second adviser's change goes in over the first.
    second.M().dsqMaster().Cancel();
    second.M().RefreshData();
    EXPECT_EQ(second.M().dsqMaster().FieldByName("FirstName").AsString(), "Anna");
    SetMasterField(second.M(), "FirstName", "Annie");
    second.M().SaveData();
    EXPECT_EQ(Stored(ann, "FIRSTNAME"), "Annie");
}

TEST_F(SharedDatabaseTest, ABackupRunsWhileAnotherSessionIsConnected)
{
    const int ann = InsertClient("Ann", "Alder");
    TAdviserSession second;
    second.M().LoadFile(ann);
    SetMasterField(second.M(), "City", "Toledo");

    const QString folder = QDir(TestRunFolder()).filePath("shared-backup");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TFBBackupData backup;
    TFBConnectParams params = TestDBParams(SharedClientDBPath());
    backup.SetDBUserName(params.UserName);
    backup.SetDBPassword(params.Password);
    if (const TTestServer* server = TestServer()) {
        backup.SetRemotePorocal(true);
        backup.SetDBServerName(server->Host + u'/' + server->Port);
    }
    backup.SetCompressBackup(false);
    QString error;
    backup.BackupData(SharedClientDBPath(), QDir(folder).filePath("Shared.FBK"), error, {});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(backup.Errors().isEmpty()) << backup.Errors().join("\n").toStdString();
    EXPECT_GT(QFileInfo(backup.DestFileName()).size(), 0);

    // The connected session goes on working after the backup.
    second.M().SaveData();
    EXPECT_EQ(Stored(ann, "CITY"), "Toledo");
}

TEST(ConnectionSettingsTest, ConnectFailuresAreDescribedInTheProgramsWords)
{
    const QString error = QStringLiteral("engine said no");
    const TDBConnectFailure missing = DescribeConnectFailure(DBErrorCode::IOError, "/data/x.fdb", error);
    EXPECT_EQ(missing.Caption, "Unable to Locate Database");
    EXPECT_EQ(missing.Text, "Unable to locate the database file (/data/x.fdb). Check the database connection "
                            "configuration.\r\n\r\n(Exception: engine said no)");
    EXPECT_FALSE(missing.EndsProgram);
    const TDBConnectFailure software = DescribeConnectFailure(DBErrorCode::Unavailable, "/data/x.fdb", error);
    EXPECT_EQ(software.Caption, "Database Unavailable");
    EXPECT_TRUE(software.EndsProgram);
    const TDBConnectFailure other = DescribeConnectFailure(DBErrorCode::OtherDBError, "/data/x.fdb", error);
    EXPECT_EQ(other.Caption, "Database Connection Error");
    EXPECT_EQ(other.Text, "There was an unhandled exception connecting to the database. Exception raised: engine said no");
}

class ServerConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestServer())
            GTEST_SKIP() << "this run has no Firebird server";
    }
    TDBConnectionParams Settings() const
    {
        TDBConnectionParams s;
        s.TCPIP = true;
        s.Server = TestServer()->Host + u'/' + TestServer()->Port;
        s.Database = SharedClientDBPath();
        s.UserName = TestServer()->UserName;
        s.Password = TestServer()->Password;
        return s;
    }
};

TEST_F(ServerConnectionTest, TheRemoteSetOfTheSettingsReachesTheServer)
{
    TDBAccess db;
    db.SetConnectParams(ClientDB::ParamsFromSettings(Settings()));
    db.Connect();
    ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
    auto tx = db.CreateTransaction(true);
    TFBStatement q(*tx, "select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS where MON$ATTACHMENT_ID = current_connection");
    q.Open();
    EXPECT_EQ(q.Field(0).AsString().trimmed(), "TCPv4");
    q.Close();
    tx->Commit();
}

TEST_F(ServerConnectionTest, TheRunsOwnSessionsGoThroughTheServer)
{
    TDBAccess db;
    db.SetConnectParams(TestDBParams(SharedClientDBPath()));
    db.Connect();
    ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
    EXPECT_EQ(db.ConnectionType(), dbctDBLocal);  // the loopback address is this computer
    EXPECT_EQ(db.DatabaseODSVersion(), "12.0");
    EXPECT_EQ(db.UserCount(), 1);
    EXPECT_EQ(FBPageCache::PageBuffers(db.IBConn()), 2048) << "the server keeps its own cache setting";
    auto tx = db.CreateTransaction(true);
    TFBStatement q(*tx, "select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS where MON$ATTACHMENT_ID = current_connection");
    q.Open();
    EXPECT_EQ(q.Field(0).AsString().trimmed(), "TCPv4");
    q.Close();
    tx->Commit();
}

TEST_F(ServerConnectionTest, AWrongPasswordAndAnUnreachableHostAreToldApart)
{
    TDBConnectionParams wrong = Settings();
    wrong.Password = QStringLiteral("not-the-password");
    TDBAccess db;
    db.SetConnectParams(ClientDB::ParamsFromSettings(wrong));
    db.Connect();
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(db.ErrorCode(), DBErrorCode::OtherDBError);
    EXPECT_TRUE(db.Error().contains("user name and password")) << db.Error().toStdString();
    EXPECT_FALSE(db.Error().contains(wrong.Password));
    const TDBConnectFailure login = DescribeConnectFailure(db.ErrorCode(), db.DatabasePath(), db.Error());
    EXPECT_EQ(login.Caption, "Database Connection Error");
    EXPECT_TRUE(login.Text.startsWith("There was an unhandled exception connecting to the database. Exception raised: "));

    // Nothing listens on port 1 of the loopback address.
    TDBConnectionParams away = Settings();
    away.Server = TestServer()->Host + QStringLiteral("/1");
    TDBAccess unreachable;
    unreachable.SetConnectParams(ClientDB::ParamsFromSettings(away));
    unreachable.Connect();
    EXPECT_FALSE(unreachable.Connected());
    EXPECT_EQ(unreachable.ErrorCode(), DBErrorCode::NetworkError) << unreachable.Error().toStdString();
    const TDBConnectFailure network =
        DescribeConnectFailure(unreachable.ErrorCode(), unreachable.DatabasePath(), unreachable.Error());
    EXPECT_EQ(network.Caption, "Network Error");
    EXPECT_EQ(network.Text, "There was a network error connecting to the database. Error was: " + unreachable.Error());
    EXPECT_FALSE(unreachable.Error().contains(away.Password));
}
