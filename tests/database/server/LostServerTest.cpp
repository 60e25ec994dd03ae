// The client record while the shared server goes away and comes back, on a
// server of the test's own so that no other test sees it go.

#include "../access/PrivateServer.h"

#include "database/master/MasterServices.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <memory>

namespace {

class LostServerMasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ZARQ_FB_TEST_SERVER_SCRIPT").isEmpty())
            GTEST_SKIP() << "ZARQ_FB_TEST_SERVER_SCRIPT names no server script";
        ASSERT_TRUE(Server.Ok()) << "the private server did not start";
        RegisterSettingsClasses();
        MasterServices() = TMasterServices();
        DB.SetConnectParams(Server.Params(CopyPristineClientDB(QStringLiteral("lost-server-master/ZARQClientData.FDB"))));
        DB.Connect();
        ASSERT_TRUE(DB.Connected()) << DB.Error().toStdString();
        Config = std::make_unique<TConfig>();
        Master = std::make_unique<TdmMaster>(DB, *Config);
        ASSERT_TRUE(Master->LoginAgent(false, false, QString(), QString()));
    }
    void TearDown() override
    {
        Master.reset();
        Config.reset();
        MasterServices() = TMasterServices();
    }
    int InsertClient(const QString& aFirst)
    {
        auto tx = DB.CreateTransaction(false);
        TFBStatement q(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME) values (:F, 'Away') returning CLIENT_ID");
        q.ParamByName("F").SetString(aFirst);
        q.Execute();
        const int id = q.FieldByName("CLIENT_ID").AsInteger();
        tx->Commit();
        return id;
    }
    QString StoredFirstName(int aClientID)
    {
        auto tx = DB.CreateTransaction(true);
        TFBStatement q(*tx, "select FIRSTNAME from CLIENTINFO where CLIENT_ID = :ID");
        q.ParamByName("ID").SetInteger(aClientID);
        q.Open();
        const QString r = q.Eof() ? QStringLiteral("<none>") : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return r;
    }
    void SetFirstName(const QString& aValue)
    {
        Master->dsqMaster().Edit();
        Master->dsqMaster().FieldByName(QStringLiteral("FirstName")).SetAsString(aValue);
    }

    TPrivateServer Server;
    TDBAccess DB;
    std::unique_ptr<TConfig> Config;
    std::unique_ptr<TdmMaster> Master;
};

} // namespace

TEST_F(LostServerMasterTest, AnEditSavedWhileTheServerIsGoneStaysOnScreenAndIsSavedOnceItIsBack)
{
    const int ann = InsertClient(QStringLiteral("Ann"));
    Master->LoadFile(ann);
    ASSERT_TRUE(Server.Kill());

    SetFirstName(QStringLiteral("Anna"));
    try {
        Master->SaveData();
        ADD_FAILURE() << "a save without a server went through";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), ConnectionLostText());
    }
    EXPECT_EQ(Master->dsqMaster().FieldByName(QStringLiteral("FirstName")).AsString(), "Anna");
    EXPECT_TRUE(Master->EditingData());
    // Saying it again while the server is still away changes nothing.
    EXPECT_THROW(Master->SaveData(), EFBConnectionLost);
    ASSERT_TRUE(Master->dsqMaster().Active()) << "the record stays open";
    EXPECT_EQ(Master->dsqMaster().FieldByName(QStringLiteral("FirstName")).AsString(), "Anna");

    // Back: the same save goes through on a new attachment, and the record
    // reads on as before.
    ASSERT_TRUE(Server.Resume());
    Master->SaveData();
    EXPECT_EQ(StoredFirstName(ann), "Anna");
    Master->RefreshData();
    EXPECT_EQ(Master->dsqMaster().FieldByName(QStringLiteral("FirstName")).AsString(), "Anna");
    SetFirstName(QStringLiteral("Annie"));
    Master->SaveData();
    EXPECT_EQ(StoredFirstName(ann), "Annie");
}

TEST_F(LostServerMasterTest, AStartWhileTheServerIsGoneSaysSoInTheAdvisersWords)
{
    ASSERT_TRUE(Server.Kill());
    TDBAccess starting;
    starting.SetConnectParams(DB.ConnectParams());
    starting.UpdateDB(false, {});
    EXPECT_FALSE(starting.Connected());
    EXPECT_EQ(starting.ErrorCode(), DBErrorCode::NetworkError);
    EXPECT_EQ(starting.Error(), ConnectionLostText());
    EXPECT_FALSE(starting.Error().contains("Exception in Update DB"));
}
