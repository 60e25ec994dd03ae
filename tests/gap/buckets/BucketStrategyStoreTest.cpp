#include "gap/buckets/BucketStrategyStore.h"

#include "database/lists/dmActs.h"
#include "foundation/types/MemIniFile.h"

#include "../../database/lists/FreshClientDB.h"

#include <memory>

namespace {

class BucketStrategyStoreTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Acts = std::make_unique<TdmActs>(DB());
    }

    TBucketStrategyStore Store(int aAgent = 7) { return TBucketStrategyStore(*Acts, aAgent); }

    const QStringList Lines{QStringLiteral("[Config]"), QStringLiteral("AccumFundingOccurs=2")};
    std::unique_ptr<TdmActs> Acts;
};

TEST_F(BucketStrategyStoreTest, NamesShorterThanFiveAreRefusedAndLongOnesCut)
{
    TBucketStrategyStore store = Store();
    EXPECT_EQ(store.CheckSaveAsName("abcd"), TBucketStrategyStore::ncTooShort);
    EXPECT_EQ(store.CheckSaveAsName("abcde"), TBucketStrategyStore::ncOk);
    const QString forty = QStringLiteral("A").repeated(40);
    const int id = store.SaveAsNew(forty, Lines);
    EXPECT_EQ(store.Name(id), QStringLiteral("A").repeated(30));
    EXPECT_EQ(store.CheckSaveAsName(forty), TBucketStrategyStore::ncExists) << "the cut name is the one taken";
    EXPECT_EQ(store.CheckSaveAsName(QStringLiteral("a").repeated(30)), TBucketStrategyStore::ncExists);
}

TEST_F(BucketStrategyStoreTest, TheProposedNameIsTheNextFreeNumber)
{
    TBucketStrategyStore store = Store();
    EXPECT_EQ(store.ProposedName(-1), "Bucket Strategy #1");
    store.SaveAsNew("Bucket Strategy #1", Lines);
    const int second = store.SaveAsNew("Bucket Strategy #3", Lines);
    EXPECT_EQ(store.ProposedName(-1), "Bucket Strategy #2");
    EXPECT_EQ(store.ProposedName(second), "Bucket Strategy #3") << "the current strategy's own name";
}

TEST_F(BucketStrategyStoreTest, RenamesToAnyNameInUseAreRefused)
{
    TBucketStrategyStore store = Store();
    const int a = store.SaveAsNew("Conservative", Lines);
    store.SaveAsNew("Growth Ladder", Lines);
    EXPECT_TRUE(store.RenameRefused(a, "CONSERVATIVE")) << "its own name in other case";
    EXPECT_TRUE(store.RenameRefused(a, "growth ladder"));
    EXPECT_FALSE(store.Rename(a, "growth ladder"));
    EXPECT_TRUE(store.Rename(a, "Income First"));
    EXPECT_EQ(store.Name(a), "Income First");
}

TEST_F(BucketStrategyStoreTest, TheSaverRecordedKeepsChangesWhileAnyoneLoads)
{
    TBucketStrategyStore mine = Store(7);
    TBucketStrategyStore theirs = Store(8);
    const int id = mine.SaveAsNew("Three Buckets", Lines);
    EXPECT_EQ(mine.OwnerOf(id), 7);
    TMemIniFile loaded;
    loaded.SetStrings(theirs.Load(id));
    EXPECT_EQ(loaded.ReadInteger("Config", "AccumFundingOccurs", 0), 2) << "another adviser loads it";
    EXPECT_FALSE(theirs.Save(id, {"[Config]", "AccumFundingOccurs=3"}));
    EXPECT_FALSE(theirs.Rename(id, "Taken Over"));
    EXPECT_EQ(theirs.Delete({id}), 0);
    EXPECT_EQ(mine.Name(id), "Three Buckets");
    EXPECT_TRUE(mine.Save(id, {"[Config]", "AccumFundingOccurs=3"}));
    EXPECT_EQ(mine.Delete({id}), 1);
    EXPECT_FALSE(mine.Exists());
}

TEST_F(BucketStrategyStoreTest, DeletingAsksByNameOrByCount)
{
    EXPECT_EQ(TBucketStrategyStore::DeleteQuestion({"Ladder"}),
              (std::pair<QString, QString>{"Do you want to delete the \"Ladder\" strategy?", "Deleting Bucket Strategy"}));
    EXPECT_EQ(TBucketStrategyStore::DeleteQuestion({"Ladder", "Growth"}),
              (std::pair<QString, QString>{"Do you want to delete 2 strategies?", "Deleting Bucket Strategies"}));
}

} // namespace
