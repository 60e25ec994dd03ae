#include "FreshClientDB.h"

#include "database/lists/dmActs.h"

namespace {

constexpr int KGlidePath = 5;
constexpr int KBucket = 6;

class ActsTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Acts = std::make_unique<TdmActs>(DB());
        Client = AddClient("Rowe");
        Other = AddClient("Tran");
    }
    QStringList Names(int aClientID, int aType)
    {
        std::vector<TActListItem> list;
        Acts->LoadActList(aClientID, aType, list);
        QStringList names;
        for (const auto& item : list)
            names << item.Name;
        return names;
    }

    std::unique_ptr<TdmActs> Acts;
    int Client = 0;
    int Other = 0;
};

} // namespace

TEST(ActsTextTest, DataLinesAreStoredWithLineBreaksAndReadBackTolerantly)
{
    EXPECT_EQ(TdmActs::LinesToText({"a=1", "", "b=2"}), "a=1\r\n\r\nb=2\r\n");
    EXPECT_EQ(TdmActs::LinesToText({}), "");
    const struct
    {
        const char* Text;
        QStringList Lines;
    } cases[] = {
        {"a=1\r\n\r\nb=2\r\n", {"a=1", "", "b=2"}},
        {"a=1\nb=2", {"a=1", "b=2"}},
        {"a=1\rb=2\r", {"a=1", "b=2"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TdmActs::TextToLines(c.Text), c.Lines) << c.Text;
}

TEST_F(ActsTest, NamesAreUniquePerTypeAndOwnerWithoutRegardToCase)
{
    const int shared = Acts->CreateNewAct(KGlidePath, "Growth", nullptr);
    EXPECT_GT(shared, 0);
    EXPECT_EQ(Count("select count(*) from ACTINFO where ACT_ID = :P1 and CLIENT_ID is null", {shared}), 1);
    try {
        Acts->CreateNewAct(KGlidePath, "GROWTH", nullptr);
        ADD_FAILURE() << "a second shared Growth was accepted";
    } catch (const EActInfoError& e) {
        EXPECT_EQ(e.Message(), "Account name already in use. Unable to add account.");
    }
    const int own = Acts->CreateNewAct(Client, KGlidePath, "growth", nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(Count("select CLIENT_ID from ACTINFO where ACT_ID = :P1", {own}), Client);
    EXPECT_GT(Acts->CreateNewAct(KBucket, "Growth", nullptr), 0);
    EXPECT_THROW(Acts->CreateNewAct(Client, KGlidePath, "Growth", nullptr), EActInfoError);

    EXPECT_TRUE(Acts->ActNameExists(KGlidePath, "gROWTH"));
    EXPECT_EQ(Acts->ActIDByName(KGlidePath, "growth"), shared);
    EXPECT_EQ(Acts->ActIDByName(Client, KGlidePath, "GROWTH"), own);
    EXPECT_EQ(Acts->ActIDByName(Other, KGlidePath, "Growth"), -1);
    EXPECT_TRUE(Acts->ActTypeExists(Client, KGlidePath));
    EXPECT_FALSE(Acts->ActTypeExists(Other, KGlidePath));
    EXPECT_FALSE(Acts->ActTypeExists(99));
    EXPECT_EQ(Count("select count(*) from ACTINFO"), 3);
}

TEST_F(ActsTest, ListsAreInNameOrderAndLoadWholeRows)
{
    const int b = Acts->CreateNewAct(Client, KGlidePath, "Balanced", nullptr);
    const QStringList data{"Stocks=60", "Bonds=40"};
    const int a = Acts->CreateNewAct(Client, KGlidePath, "Aggressive", &data);
    Acts->CreateNewAct(Client, KBucket, "Buckets", nullptr);
    Acts->CreateNewAct(KGlidePath, "Shared", nullptr);
    Acts->CreateNewAct(Other, KGlidePath, "Another", nullptr);

    std::vector<TActListItem> list;
    Acts->LoadActList(Client, KGlidePath, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "Aggressive");
    EXPECT_EQ(list[0].ActID, a);
    EXPECT_EQ(list[1].ActID, b);
    EXPECT_EQ(Names(-1, KGlidePath), QStringList{"Shared"});

    TActs acts;
    acts.Add(0, 0, 0, "left over");
    Acts->LoadActs(Client, 0, acts);  // every type of the client
    ASSERT_EQ(acts.Count(), 3);
    EXPECT_EQ(acts[0].ActName(), "Aggressive");
    EXPECT_EQ(acts[0].Data(), data);
    EXPECT_EQ(acts[0].ClientID(), Client);
    EXPECT_EQ(acts[0].ActTypeID(), KGlidePath);
    EXPECT_EQ(acts[2].ActName(), "Buckets");
    EXPECT_EQ(acts[2].ActTypeID(), KBucket);

    Acts->LoadActs(-1, KGlidePath, acts);
    ASSERT_EQ(acts.Count(), 1);
    EXPECT_EQ(acts[0].ClientID(), 0);

    try {
        Acts->LoadActs(-1, 0, acts);
        ADD_FAILURE() << "neither client nor type was accepted";
    } catch (const EActInfoError& e) {
        EXPECT_EQ(e.Message(), "For loading accounts, Client ID or Act Type must be assigned but neither are");
    }
}

TEST_F(ActsTest, DataIsSavedAndLoadedOnlyForTheMatchingRow)
{
    const int id = Acts->CreateNewAct(Client, KBucket, "Income", nullptr);
    EXPECT_TRUE(Value("select DATA from ACTINFO where ACT_ID = :P1", {id}).isNull());
    QStringList data{"stale"};
    Acts->LoadActData(Client, KBucket, id, data);
    EXPECT_TRUE(data.isEmpty());

    Acts->SaveActData(Client, KBucket, id, {"Bucket1=5", "Bucket2=10"});
    Acts->LoadActData(Client, KBucket, id, data);
    EXPECT_EQ(data, QStringList({"Bucket1=5", "Bucket2=10"}));

    // Another client, another type or the shared rows do not reach it.
    const struct
    {
        int ClientID;
        int Type;
    } misses[] = {{Other, KBucket}, {Client, KGlidePath}, {-1, KBucket}};
    for (const auto& m : misses) {
        Acts->LoadActData(m.ClientID, m.Type, id, data);
        EXPECT_TRUE(data.isEmpty());
        try {
            Acts->SaveActData(m.ClientID, m.Type, id, {"x"});
            ADD_FAILURE() << "saved through client " << m.ClientID;
        } catch (const EActInfoError& e) {
            EXPECT_EQ(e.Message(), "Expected to update 1 record when saving account data and 0 records were going to be affected.");
        }
    }
    Acts->LoadActData(Client, KBucket, id, data);
    EXPECT_EQ(data.size(), 2);
}

TEST_F(ActsTest, RenamesAreRefusedForANameInUseAndForAMissingRow)
{
    const int a = Acts->CreateNewAct(Client, KGlidePath, "Alpha", nullptr);
    Acts->CreateNewAct(Client, KGlidePath, "Beta", nullptr);
    try {
        Acts->RenameAct(Client, KGlidePath, a, "BETA");
        ADD_FAILURE() << "renamed onto another definition's name";
    } catch (const EActInfoError& e) {
        EXPECT_EQ(e.Message(), "Account name already in use. Unable to rename account.");
    }
    EXPECT_EQ(Acts->ActName(Client, KGlidePath, a), "Alpha");

    Acts->RenameAct(Client, KGlidePath, a, "ALPHA");  // its own name in other letters
    EXPECT_EQ(Acts->ActName(Client, KGlidePath, a), "ALPHA");
    Acts->RenameAct(Client, KGlidePath, a, "Gamma");
    EXPECT_EQ(Acts->ActName(Client, KGlidePath, a), "Gamma");

    try {
        Acts->RenameAct(Other, KGlidePath, a, "Delta");
        ADD_FAILURE() << "renamed another client's definition";
    } catch (const EActInfoError& e) {
        EXPECT_EQ(e.Message(), "Unable to rename account. Expected 1 row to be affected but 0 rows were going to be. Rename calcelled.");
    }
    try {
        Acts->ActName(Other, KGlidePath, a);
        ADD_FAILURE() << "found another client's definition";
    } catch (const EActInfoError& e) {
        EXPECT_EQ(e.Message(), "Unable to location data in account info table.");
    }
}

TEST_F(ActsTest, DeleteAnswersWhetherItsOneRowWentAndCascadesWithTheClient)
{
    const int shared = Acts->CreateNewAct(KGlidePath, "Shared", nullptr);
    const int own = Acts->CreateNewAct(Client, KGlidePath, "Own", nullptr);
    EXPECT_FALSE(Acts->DeleteAct(KGlidePath, 424242));
    EXPECT_FALSE(Acts->DeleteAct(KGlidePath, own));          // not shared
    EXPECT_FALSE(Acts->DeleteAct(Client, KBucket, own));     // other type
    EXPECT_TRUE(Acts->DeleteAct(Client, KGlidePath, own));
    EXPECT_FALSE(Acts->DeleteAct(Client, KGlidePath, own));
    EXPECT_TRUE(Acts->DeleteAct(KGlidePath, shared));
    EXPECT_EQ(Count("select count(*) from ACTINFO"), 0);

    Acts->CreateNewAct(Other, KBucket, "Kept with its client", nullptr);
    Run("delete from CLIENTINFO where CLIENT_ID = :P1", {Other});
    EXPECT_EQ(Count("select count(*) from ACTINFO"), 0);
}
