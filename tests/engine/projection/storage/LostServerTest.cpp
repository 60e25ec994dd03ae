// Saves while the shared server goes away and comes back, on a server of the
// test's own so that no other test sees it go.

#include "../../../database/access/PrivateServer.h"

#include "engine/projection/storage/dmSavingsActs.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"


namespace {

class LostServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ZARQ_FB_TEST_SERVER_SCRIPT").isEmpty())
            GTEST_SKIP() << "ZARQ_FB_TEST_SERVER_SCRIPT names no server script";
        ASSERT_TRUE(Server.Ok()) << "the private server did not start";
        Path = CopyPristineClientDB(QStringLiteral("lost-server/ZARQClientData.FDB"));
        DB.SetConnectParams(Server.Params(Path));
        DB.Connect();
        ASSERT_TRUE(DB.Connected()) << DB.Error().toStdString();
        auto tx = DB.CreateTransaction(false);
        TFBStatement q(*tx, "insert into CLIENTINFO (CLIENT_ID, LASTNAME) values (gen_id(GEN_CLIENT_ID, 1), 'Away') returning CLIENT_ID");
        q.Execute();
        ClientID = q.FieldByName("CLIENT_ID").AsInteger();
        tx->Commit();
        Mgr.SetPerson(csClient, &Client);
    }
    TdmSavingsActs Module()
    {
        TdmSavingsActs dm(DB);
        dm.CurrentClientID = [this] { return ClientID; };
        return dm;
    }

    TPrivateServer Server;
    QString Path;
    TDBAccess DB;
    int ClientID = 0;
    TRetireActMgr Mgr;
    TRetirePersonBase Client{&Mgr, csClient};
};

} // namespace

TEST_F(LostServerTest, ASaveWhileTheServerIsGoneEndsInTheAdvisersWordsAndWorksOnceItIsBack)
{
    TSavingsActs acts(&Mgr);
    TSavingsAct* act = acts.AddNew(0);
    act->SetName(QStringLiteral("Rainy Day"));
    act->SetBalance(Currency(1000));
    Module().AddLiteSavingsAct(*act, false);
    const int id = act->ActID();

    ASSERT_TRUE(Server.Kill());
    act->SetBalance(Currency(5000));
    try {
        Module().UpdateFullSavingsAct(*act);
        ADD_FAILURE() << "a save without a server went through";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith("The client database server cannot be reached")) << e.Message().toStdString();
    }
    EXPECT_EQ(act->Balance(), Currency(5000)) << "the edit stays";
    EXPECT_EQ(act->ActID(), id);

    ASSERT_TRUE(Server.Resume());
    Module().UpdateFullSavingsAct(*act);
    auto tx = DB.CreateTransaction(true);
    TFBStatement q(*tx, "select BALANCE from SAVINGSINFO where SAVINGS_ID = :ID");
    q.ParamByName("ID").SetInteger(id);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_DOUBLE_EQ(q.Field(0).AsDouble(), 5000);
}
