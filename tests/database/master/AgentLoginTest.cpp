#include "../access/ClientDBFixture.h"

#include "database/master/AgentPassword.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/settings/SystemSetup.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <memory>

TEST(AgentPasswordTest, HashedFormsAreSaltedAndCheckedAgainstTheTypedPassword)
{
    const QString a = AgentPassword::Hash("s3cret Wörd");
    const QString b = AgentPassword::Hash("s3cret Wörd");
    EXPECT_TRUE(AgentPassword::IsHashed(a));
    EXPECT_NE(a, b); // a salt of its own each time
    EXPECT_LE(a.size(), 200);
    EXPECT_FALSE(a.contains("s3cret"));
    EXPECT_TRUE(AgentPassword::Matches(a, "s3cret Wörd"));
    EXPECT_TRUE(AgentPassword::Matches(b, "s3cret Wörd"));
    EXPECT_EQ(AgentPassword::Hash(""), "");

    const struct
    {
        QString Stored;
        QString Typed;
        bool Match;
    } cases[] = {
        {a, "s3cret wörd", false},
        {a, "", false},
        {"", "", true},
        {"", "x", false},
        {"Plain", "Plain", true},
        {"Plain", "plain", false},
        // Damaged hashed forms never match, nor hang on a huge count.
        {"pbkdf2-sha256$1$AAAA$AAAA", "x", false},
        {"pbkdf2-sha256$999999999$" + a.section('$', 2), "s3cret Wörd", false},
        {"pbkdf2-sha256$210000$!!$??", "x", false},
        {a.section('$', 0, 2), "s3cret Wörd", false},
        {AgentPassword::Locked(), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString() + " / " + c.Typed.toStdString());
        EXPECT_EQ(AgentPassword::Matches(c.Stored, c.Typed), c.Match);
    }
}

namespace {

class MasterAgentTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterSettingsClasses();
        Run("delete from AGENTINFO");
        FConfig = std::make_unique<TConfig>();
        FMaster = std::make_unique<TdmMaster>(DB(), *FConfig);
    }
    void TearDown() override
    {
        FMaster.reset();
        FConfig.reset();
        ClientDBTest::TearDown();
    }
    int AddAgent(const QString& aName, const QString& aStoredPassword)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "insert into AGENTINFO (LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) values (:N, :P, 'F') returning AGENT_ID");
        q.ParamByName("N").SetString(aName);
        q.ParamByName("P").SetString(aStoredPassword);
        q.Execute();
        const int id = q.FieldByName("AGENT_ID").AsInteger();
        tx->Commit();
        return id;
    }
    QString StoredPassword(int aAgentID)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select LOGINPASSWORD from AGENTINFO where AGENT_ID = :Id");
        q.ParamByName("Id").SetInteger(aAgentID);
        q.Open();
        const QString r = q.Eof() ? QStringLiteral("<no row>") : q.Field(0).AsString();
        tx->Commit();
        return r;
    }
    QByteArray StoredSettings(int aAgentID)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select SETTINGS from AGENTINFO where AGENT_ID = :Id");
        q.ParamByName("Id").SetInteger(aAgentID);
        q.Open();
        const QByteArray r = q.Eof() ? QByteArray() : q.Field(0).AsBytes();
        tx->Commit();
        return r;
    }

    std::unique_ptr<TConfig> FConfig;
    std::unique_ptr<TdmMaster> FMaster;
};

} // namespace

TEST_F(MasterAgentTest, FirstStartCreatesTheDefaultAdviserWithDefaultSettings)
{
    ASSERT_TRUE(FMaster->LoginAgent(false, false, "anyone", "whatever"));
    EXPECT_EQ(FMaster->AgentCount(), 1);
    EXPECT_GT(FMaster->AgentID(), 0);
    EXPECT_EQ(FConfig->Get<TAgentSetup>().AgentID(), FMaster->AgentID());
    EXPECT_TRUE(FMaster->FirstTime());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AGENTINFO where LOGINNAME = 'Default' and LOGINPASSWORD = '' and ADMINRIGHTS = 'T' and AGENT_ID = %1").arg(FMaster->AgentID())), 1);

    // With a login required an empty table creates nobody.
    Run("delete from AGENTINFO");
    TdmMaster other(DB(), *FConfig);
    EXPECT_FALSE(other.LoginAgent(true, false, "Default", ""));
    EXPECT_EQ(other.AgentCount(), 0);
    EXPECT_EQ(other.AgentID(), 0);
}

TEST_F(MasterAgentTest, OnlyAMatchingNameAndPasswordLogInWhenALoginIsRequired)
{
    const int low = AddAgent("ann", AgentPassword::Hash("Tulip-42"));
    const int plain = AddAgent("bob", "Plain");
    const int none = AddAgent("cyd", "");
    const struct
    {
        bool RequiresPassword;
        const char* Name;
        const char* Password;
        int Expected; // 0: no login
    } cases[] = {
        {true, "ANN", "Tulip-42", low},
        {true, "ann", "tulip-42", 0},
        {true, "ann", "", 0},
        {true, "Bob", "plain", 0},
        {true, "cyd", "", none},
        {true, "cyd", "x", 0},
        {false, "ann", "wrong", low},
        {true, "nobody", "", 0},
        {true, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " / " + c.Password);
        TdmMaster m(DB(), *FConfig);
        EXPECT_EQ(m.LoginAgent(true, c.RequiresPassword, c.Name, c.Password), c.Expected != 0);
        EXPECT_EQ(m.AgentID(), c.Expected);
    }
    // Failed logins leave the old form alone.
    EXPECT_EQ(StoredPassword(plain), "Plain");

    // Without a required login the lowest id is taken, whatever the name.
    EXPECT_TRUE(FMaster->LoginAgent(false, true, "bob", "nonsense"));
    EXPECT_EQ(FMaster->AgentID(), low);
}

TEST_F(MasterAgentTest, AnOldPlainOrScrambledPasswordIsAcceptedOnceAndStoredHashed)
{
    const int plain = AddAgent("Dora", "Daisy-7");
    const int scrambled = AddAgent("Eli", TextRoutines::ScrambleText("Elm tree"));
    const struct
    {
        int Id;
        const char* Name;
        const char* Password;
    } cases[] = {{plain, "dora", "Daisy-7"}, {scrambled, "ELI", "Elm tree"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TdmMaster m(DB(), *FConfig);
        ASSERT_TRUE(m.LoginAgent(true, true, c.Name, c.Password));
        EXPECT_EQ(m.AgentID(), c.Id);
        const QString stored = StoredPassword(c.Id);
        EXPECT_TRUE(AgentPassword::IsHashed(stored)) << stored.toStdString();
        EXPECT_TRUE(AgentPassword::Matches(stored, c.Password));
        // The same password logs in again against the hash; the old form does not.
        TdmMaster again(DB(), *FConfig);
        EXPECT_TRUE(again.LoginAgent(true, true, c.Name, c.Password));
        TdmMaster oldForm(DB(), *FConfig);
        EXPECT_FALSE(oldForm.LoginAgent(true, true, c.Name, TextRoutines::ScrambleText(c.Password)));
    }
}

TEST_F(MasterAgentTest, AHashOfFewerRoundsIsStoredAnewAtTheNextGoodLogin)
{
    // New hashes take OWASP's 600,000 rounds of PBKDF2-HMAC-SHA256.
    EXPECT_EQ(AgentPassword::Hash("x").section('$', 1, 1), "600000");
    const QString old = AgentPassword::Hash("Ivy-3", 210000);
    EXPECT_TRUE(AgentPassword::NeedsRehash(old));
    EXPECT_FALSE(AgentPassword::NeedsRehash(AgentPassword::Hash("Ivy-3")));
    EXPECT_FALSE(AgentPassword::NeedsRehash(""));
    const int id = AddAgent("ivy", old);

    // A wrong password leaves the old hash alone.
    TdmMaster wrong(DB(), *FConfig);
    EXPECT_FALSE(wrong.LoginAgent(true, true, "ivy", "ivy-3"));
    EXPECT_EQ(StoredPassword(id), old);

    TdmMaster good(DB(), *FConfig);
    ASSERT_TRUE(good.LoginAgent(true, true, "ivy", "Ivy-3"));
    const QString stored = StoredPassword(id);
    EXPECT_NE(stored, old);
    EXPECT_EQ(stored.section('$', 1, 1), "600000");
    EXPECT_TRUE(AgentPassword::Matches(stored, "Ivy-3"));
    TdmMaster again(DB(), *FConfig);
    EXPECT_TRUE(again.LoginAgent(true, true, "ivy", "Ivy-3"));
    EXPECT_EQ(StoredPassword(id), stored);
}

TEST_F(MasterAgentTest, SetAgentPasswordStoresAHashAndRefusesAnUnknownAdviser)
{
    const int id = AddAgent("fay", "");
    FMaster->SetAgentPassword(id, "Fern");
    EXPECT_TRUE(AgentPassword::IsHashed(StoredPassword(id)));
    EXPECT_TRUE(FMaster->LoginAgent(true, true, "fay", "Fern"));
    EXPECT_THROW(FMaster->SetAgentPassword(id + 1000, "x"), EDatabaseError);
}

TEST_F(MasterAgentTest, SettingsAreStoredCompressedAndReadBackForTheAdviser)
{
    const int id = AddAgent("gus", "");
    ASSERT_TRUE(FMaster->LoginAgent(true, true, "gus", ""));
    EXPECT_TRUE(FMaster->FirstTime());
    FConfig->Get<TSystemSetup>().FileNumber = 4711;
    FMaster->SaveConfig();

    const QByteArray blob = StoredSettings(id);
    ASSERT_FALSE(blob.isEmpty());
    EXPECT_TRUE(DecompressBytes(blob).contains("4711"));

    // Another run: a fresh holder reads the stored text.
    TConfig config;
    TdmMaster next(DB(), config);
    ASSERT_TRUE(next.LoginAgent(true, true, "GUS", ""));
    EXPECT_FALSE(next.FirstTime());
    EXPECT_EQ(config.Get<TSystemSetup>().FileNumber, 4711);

    // Starting over with defaults leaves the stored blob until the next save.
    next.OnConfirmLoseConfigData = [] { return true; };
    next.LoadConfig();
    EXPECT_NE(config.Get<TSystemSetup>().FileNumber, 4711);
    EXPECT_EQ(StoredSettings(id), blob);

    // Clearing on exit stores an empty blob; the next load starts afresh.
    next.SetClearDBConfigOnExit(true);
    next.SaveConfig();
    EXPECT_TRUE(StoredSettings(id).isEmpty());
    next.OnConfirmLoseConfigData = {};
    config.Get<TSystemSetup>().FileNumber = 4711;
    next.LoadConfig();
    EXPECT_TRUE(next.FirstTime());
    EXPECT_NE(config.Get<TSystemSetup>().FileNumber, 4711);
}

TEST_F(MasterAgentTest, SavingForAnAdviserWhoseRowWentAwayKeepsTheSettings)
{
    const int id = AddAgent("hal", "");
    ASSERT_TRUE(FMaster->LoginAgent(true, false, "hal", ""));
    Run("delete from AGENTINFO");
    FConfig->Get<TSystemSetup>().FileNumber = 815;
    FMaster->SaveConfig();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AGENTINFO where AGENT_ID = %1").arg(id)), 1);
    EXPECT_TRUE(DecompressBytes(StoredSettings(id)).contains("815"));
    // The inserted row has no password anyone knows.
    EXPECT_TRUE(AgentPassword::IsHashed(StoredPassword(id)));

    TdmMaster nobody(DB(), *FConfig);
    EXPECT_THROW(nobody.SaveConfig(), EDatabaseError);
}

TEST_F(MasterAgentTest, UsageLogRowsLeaveEmptyDetailsNull)
{
    const int before = Count("select count(*) from CALCULATORUSELOG");
    FMaster->LogProgramEvent(3, 7, 0, "");
    FMaster->LogProgramEvent(4, 8, 0, "opened");
    EXPECT_EQ(Count("select count(*) from CALCULATORUSELOG") - before, 2);
    EXPECT_EQ(Count("select count(*) from CALCULATORUSELOG where EVENTTYPE_ID = 3 and CALCUALTOR_ID = 7 and CLIENT_ID = 0 and DETAILS is null"), 1);
    EXPECT_EQ(Count("select count(*) from CALCULATORUSELOG where EVENTTYPE_ID = 4 and DETAILS = 'opened'"), 1);
}
