#include "../../database/access/ClientDBFixture.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

class SSDataModuleTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClient.ClientID = AddClient(QStringLiteral("Ames"));
        FClient.ClientDOB = DateTime::EncodeDate(1964, 6, 15);
        FClient.SpouseDOB = DateTime::EncodeDate(1965, 9, 10);
        FClient.HasSpouse = true;
        FClient.ClientFirstName = QStringLiteral("Pat");
        FClient.SpouseFirstName = QStringLiteral("Lee");
    }
    QString Storage()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select STORAGE from SOCIALSECURITYINFO where CLIENT_ID = :C");
        q.ParamByName("C").SetInteger(FClient.ClientID);
        q.Open();
        return q.Eof() ? QStringLiteral("<no row>") : q.Field(0).AsString();
    }
    Clock::TFixedClock FClock{DateTime::EncodeDate(2026, 3, 15)};
    TSSClientRecord FClient;
};

} // namespace

TEST_F(SSDataModuleTest, RowAndStoredScenariosRoundTrip)
{
    TSetupSocialSecurity settings;
    settings.ScenarioFrequency = sfAnnual;
    QString firstStorage;
    int savedCount = 0;
    double savedIncome = 0;
    {
        TdmSocialSecData dm(DB(), &settings);
        dm.LoadClient(FClient);
        ASSERT_TRUE(dm.Loaded());
        TSocialSecurityData& data = dm.Data();
        EXPECT_TRUE(data.IncludeSpouse());
        EXPECT_EQ(data.Client().LifeExpectAge(), 90);
        EXPECT_EQ(data.ScenarioFreq, sfAnnual);
        data.SetCOLAMethod(ssimZero);
        data.Client().SetSSIncomeFRA(Currency(2000));
        data.Spouse().SetSSIncomeFRA(Currency(800));
        data.Spouse().SetLifeExpectAge(92);
        data.CalcPersons();
        dm.SetDataText(QStringLiteral("[Window]\r\nTab=2"));

        TSocialSecurityCalcs calcs(&data);
        calcs.Calculate();
        ASSERT_GT(calcs.GeneratedScenarios().Count(), 2);
        calcs.GeneratedScenarios().Items(0).ID = dm.NextSaveID();
        calcs.GeneratedScenarios().Items(1).ID = dm.NextSaveID();
        calcs.SaveGeneratedScenarios();
        savedCount = calcs.SavedScenarios().Count();
        savedIncome = calcs.SavedScenarios().Items(0).LifetimeIncome();
        dm.SaveScenarios(calcs.SavedScenarios());
        firstStorage = Storage();
    }
    EXPECT_EQ(savedCount, 2);
    EXPECT_TRUE(firstStorage.contains("[Scenario1]"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SOCIALSECURITYINFO where CLIENT_ID = %1").arg(FClient.ClientID)), 1);

    // As after a restart: the input, the window data and the scenarios come back.
    TdmSocialSecData dm(DB(), &settings);
    dm.LoadClient(FClient);
    EXPECT_EQ(dm.DataText(), "[Window]\r\nTab=2");
    EXPECT_EQ(dm.Data().COLAMethod(), ssimZero);
    EXPECT_EQ(dm.Data().Client().PIA(), Currency(2000));
    EXPECT_EQ(dm.Data().Spouse().LifeExpectAge(), 92);
    EXPECT_EQ(dm.Data().Client().FirstName(), "Pat");
    TSSScenarios loaded;
    dm.LoadStoredScenarios(loaded);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0).TagName, "Scenario 1");
    EXPECT_NEAR(loaded.Items(0).LifetimeIncome(), savedIncome, 0.01);
    EXPECT_EQ(dm.NextSaveID(), 3);

    // Years on, saving keeps the scenarios that now lie in the past.
    Clock::TFixedClock later(DateTime::EncodeDate(2031, 2, 1));
    TdmSocialSecData after(DB(), &settings);
    after.LoadClient(FClient);
    TSSScenarios past;
    after.LoadStoredScenarios(past);
    ASSERT_EQ(past.Count(), 2);
    EXPECT_TRUE(past.Items(0).IsPast());
    after.SaveScenarios(past);
    EXPECT_EQ(Storage(), firstStorage);
}

// Sections that cannot be loaded stay as stored through every save: no new
// scenario takes the id their names hold.
TEST_F(SSDataModuleTest, ASetAsideScenarioStaysAsideAndStoredThroughSaves)
{
    TSetupSocialSecurity settings;
    settings.ScenarioFrequency = sfAnnual;
    const QString noID = QStringLiteral("[Scenario3]\r\nScenarioTagName=Damaged\r\nClientActionCount=1\r\nClientAction0=garbage");
    const QString otherID = QStringLiteral("[Scenario5]\r\nScenarioID=4\r\nScenarioTagName=Other\r\nClientActionCount=9");
    {
        TdmSocialSecData dm(DB(), &settings);
        dm.LoadClient(FClient);
        dm.Data().SetCOLAMethod(ssimZero);
        dm.Data().Client().SetSSIncomeFRA(Currency(2000));
        dm.Data().Spouse().SetSSIncomeFRA(Currency(800));
        dm.Data().CalcPersons();
        TSocialSecurityCalcs calcs(&dm.Data());
        calcs.Calculate();
        ASSERT_GT(calcs.GeneratedScenarios().Count(), 3);
        calcs.GeneratedScenarios().Items(0).ID = 1;
        calcs.GeneratedScenarios().Items(1).ID = 2;
        calcs.SaveGeneratedScenarios();
        dm.SaveScenarios(calcs.SavedScenarios());
    }
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "update SOCIALSECURITYINFO set STORAGE = STORAGE || :S where CLIENT_ID = :C");
        q.ParamByName("S").SetString("\r\n" + noID + "\r\n" + otherID);
        q.ParamByName("C").SetInteger(FClient.ClientID);
        q.Execute();
        tx->Commit();
    }
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        TdmSocialSecData dm(DB(), &settings);
        dm.LoadClient(FClient);
        TSSScenarios loaded;
        dm.LoadStoredScenarios(loaded);
        ASSERT_EQ(loaded.Count(), save + 1);
        for (int i = 0; i < loaded.Count(); ++i)
            EXPECT_TRUE(loaded.Items(i).TagName != "Damaged" && loaded.Items(i).TagName != "Other");
        // The adviser saves one more scenario.
        TSocialSecurityCalcs calcs(&dm.Data());
        calcs.Calculate();
        auto added = std::make_unique<TSSScenario>(&dm.Data(), 0, 0);
        added->Assign(calcs.GeneratedScenarios().Items(1 + save));
        added->ID = dm.NextSaveID();
        EXPECT_TRUE(added->ID != 3 && added->ID != 4 && added->ID != 5) << added->ID;
        loaded.Add(std::move(added));
        dm.SaveScenarios(loaded);
        EXPECT_TRUE(Storage().contains(noID));
        EXPECT_TRUE(Storage().contains(otherID));
    }
}

// Two advisers' sessions on one client's analysis: B reads, A saves, B's save
// is refused with the words of any changed record and writes nothing, and
// after reloading B saves over what it has now seen.
TEST_F(SSDataModuleTest, TheSecondSessionsSaveOfAChangedRowIsRefused)
{
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB().ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    TdmSocialSecData a(DB(), nullptr);
    TdmSocialSecData b(otherDB, nullptr);
    a.LoadClient(FClient);
    b.LoadClient(FClient);

    a.Data().Client().SetSSIncomeFRA(Currency(2100));
    a.SetDataText(QStringLiteral("[Window]\r\nTab=1"));
    a.SaveClient();
    b.Data().Client().SetSSIncomeFRA(Currency(1900));
    const QString storedBefore = Storage();
    try {
        b.SaveScenarios(TSSScenarios());
        FAIL() << "the second save overwrote the first";
    } catch (const ERecordChanged& e) {
        EXPECT_EQ(e.Message(), RecordChangedText(QStringLiteral("SOCIALSECURITYINFO")));
    }
    EXPECT_EQ(Storage(), storedBefore);
    // B's change is still in its session.
    EXPECT_EQ(b.Data().Client().SSIncomeFRA(), Currency(1900));

    // A's own later saves go through; so do B's after it reloads.
    a.Data().Client().SetSSIncomeFRA(Currency(2200));
    a.SaveClient();
    TdmSocialSecData check(DB(), nullptr);
    check.LoadClient(FClient);
    EXPECT_EQ(check.Data().Client().SSIncomeFRA(), Currency(2200));
    EXPECT_EQ(check.DataText(), "[Window]\r\nTab=1");
    b.LoadClient(FClient);
    b.Data().Client().SetSSIncomeFRA(Currency(1900));
    b.SaveClient();
    check.LoadClient(FClient);
    EXPECT_EQ(check.Data().Client().SSIncomeFRA(), Currency(1900));
}
