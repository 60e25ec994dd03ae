#include "FreshClientDB.h"

#include "database/lists/ClientWordLists.h"
#include "database/lists/WordLists.h"
#include "platform/firebird/FBError.h"

#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <stdexcept>

namespace {

class WordListTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Classes.Register(WordListClassOf<TNoteTypes>());
        Classes.Register(WordListClassOf<TStatusTypes>());
        Classes.Register(WordListClassOf<TKeywordTypes>());
        Classes.Register(WordListClassOf<TContactTypes>());
        Mgr = std::make_unique<TWordTypesMgr>(Classes, [this]() -> TDBAccess& { return DB(); });
    }
    void TearDown() override
    {
        Mgr.reset();
        FreshClientDBTest::TearDown();
    }
    // id -> name of every row of a word table.
    QMap<int, QString> Rows(const QString& aPrefix)
    {
        QMap<int, QString> rows;
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1_ID, %1_NAME from %1S").arg(aPrefix));
        for (q.Open(); !q.Eof(); q.Next())
            rows[q.Field(0).AsInteger()] = q.Field(1).AsString();
        tx->Commit();
        return rows;
    }
    static QStringList Words(const TBaseWords& aList)
    {
        QStringList words;
        for (int i = 0; i < aList.Count(); ++i)
            words << aList[i].Word();
        return words;
    }

    TWordListClasses Classes;
    std::unique_ptr<TWordTypesMgr> Mgr;
};

} // namespace

TEST(WordTest, OnlyADifferentTextMarksAWordChanged)
{
    TZARQWord word(4, "Active");
    word.SetWord("Active");
    EXPECT_FALSE(word.Changed());
    word.SetWord("ACTIVE");
    EXPECT_TRUE(word.Changed());
    EXPECT_EQ(word.Word(), "ACTIVE");
}

TEST(WordTest, NewWordsCountDownTemporaryIDsAndAssignCopiesTheWords)
{
    TNoteTypes list;
    EXPECT_EQ(list.NextAvailableID(), 0);
    EXPECT_EQ(list.NextAvailableID(), -1);
    EXPECT_EQ(list.NextAvailableID(), -2);
    list.Add(7, "General");
    list.Add(9, "Personal").SetWord("Private");
    EXPECT_TRUE(list.IDExists(9));
    EXPECT_FALSE(list.IDExists(8));

    TNoteTypes copy;
    copy.Add(1, "gone");
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[1].ID(), 9);
    EXPECT_EQ(copy[1].Word(), "Private");
    EXPECT_FALSE(copy[1].Changed());
    EXPECT_THROW(copy[2], ERangeError);
}

TEST(WordTest, TheClientListsNameTheirTablesAndDescriptions)
{
    const struct
    {
        std::unique_ptr<TBaseWords> List;
        const char* Prefix;
        const char* Table;
        const char* Description;
    } cases[] = {
        {std::make_unique<TNoteTypes>(), "NoteType", "NoteTypes", "Note Types"},
        {std::make_unique<TStatusTypes>(), "StatusType", "StatusTypes", "Status Type"},
        {std::make_unique<TKeywordTypes>(), "KeywordType", "KeywordTypes", "Keywords"},
        {std::make_unique<TContactTypes>(), "ContactType", "ContactTypes", "Contact Types"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.List->FieldPrefix(), c.Prefix);
        EXPECT_EQ(c.List->TableName(), c.Table);
        EXPECT_EQ(c.List->Description(), c.Description);
    }
}

TEST_F(WordListTest, TheManagerLoadsAListOnceAndFindsItWithoutLetterCase)
{
    EXPECT_EQ(Mgr->ListByName("Note Types"), nullptr);
    TBaseWords* notes = Mgr->GetWordList("note types");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Description(), "Note Types");
    EXPECT_EQ(Words(*notes), QStringList({"General", "Personal", "Transaction"}));

    // Asking again gives the same object without reading the table again.
    Run("insert into NOTETYPES (NOTETYPE_NAME) values ('Later')");
    EXPECT_EQ(Mgr->GetWordList("NOTE TYPES"), notes);
    EXPECT_EQ(notes->Count(), 3);
    EXPECT_EQ(Mgr->ListByName("Note types"), notes);

    TBaseWords* keywords = Mgr->GetWordList("keywords");
    ASSERT_NE(keywords, nullptr);
    EXPECT_EQ(keywords->TableName(), "KeywordTypes");
    EXPECT_EQ(keywords->Count(), 0);

    EXPECT_EQ(Mgr->GetWordList("Colours"), nullptr);
    EXPECT_EQ(Classes.ClassByName("status type")->ClassName, "TStatusTypes");
    EXPECT_EQ(Classes.ClassByName("Colours"), nullptr);
}

TEST_F(WordListTest, SavingDeletesRemovedWordsUpdatesChangedOnesAndInsertsNewOnes)
{
    TBaseWords* notes = Mgr->GetWordList("Note Types");
    ASSERT_NE(notes, nullptr);
    const QMap<int, QString> before = Rows("NOTETYPE");
    ASSERT_EQ(before.size(), 3);
    const int general = notes->Items(0).ID();
    const int personal = notes->Items(1).ID();
    const int transaction = notes->Items(2).ID();

    notes->Items(0).SetWord("GENERAL");  // case only
    notes->Delete(1);                    // Personal
    notes->Add(notes->NextAvailableID(), "Meeting");
    notes->Add(notes->NextAvailableID(), "Call");
    notes->Add(987, "Stale id");         // no row has it
    notes->SaveWords(DB());

    const QMap<int, QString> after = Rows("NOTETYPE");
    EXPECT_EQ(after.value(general), "GENERAL");
    EXPECT_FALSE(after.contains(personal));
    EXPECT_EQ(after.value(transaction), "Transaction");
    EXPECT_EQ(after.size(), 5);
    QSet<int> ids;
    for (int i = 0; i < notes->Count(); ++i) {
        EXPECT_GT(notes->Items(i).ID(), 0);
        EXPECT_FALSE(notes->Items(i).Changed());
        EXPECT_EQ(after.value(notes->Items(i).ID()), notes->Items(i).Word());
        ids.insert(notes->Items(i).ID());
    }
    EXPECT_EQ(ids.size(), 5);
    EXPECT_NE(notes->Items(4).ID(), 987);

    // Saving again without changes leaves every row and id as it was.
    notes->SaveWords(DB());
    EXPECT_EQ(Rows("NOTETYPE"), after);

    // A fresh load reads what was saved.
    TNoteTypes reread;
    reread.LoadWords(DB());
    EXPECT_EQ(Words(reread).size(), 5);
    EXPECT_TRUE(Words(reread).contains("Meeting"));
}

TEST_F(WordListTest, AFailedSaveWritesNothing)
{
    TBaseWords* status = Mgr->GetWordList("Status Type");
    ASSERT_NE(status, nullptr);
    const QMap<int, QString> before = Rows("STATUSTYPE");
    status->Delete(0);
    status->Add(status->NextAvailableID(), QString(150, QChar('x')));  // longer than the column
    EXPECT_THROW(status->SaveWords(DB()), EDatabaseError);
    EXPECT_EQ(Rows("STATUSTYPE"), before);
}

// A save that fails part way leaves the list as edited: a retry stores the
// rename it wrote before the failure, and the new word once.
TEST_F(WordListTest, ARetryAfterAFailedSaveStoresEveryEdit)
{
    TBaseWords* status = Mgr->GetWordList("Status Type");
    ASSERT_NE(status, nullptr);
    ASSERT_GT(status->Count(), 0);
    const int renamed = status->Items(0).ID();
    status->Items(0).SetWord("Renamed");
    const int newID = status->NextAvailableID();
    status->Add(newID, QString(150, QChar('x')));  // longer than the column
    const int added = status->Count() - 1;
    EXPECT_THROW(status->SaveWords(DB()), EDatabaseError);
    EXPECT_TRUE(status->Items(0).Changed());
    EXPECT_EQ(status->Items(added).ID(), newID);

    status->Items(added).SetWord("Pending");
    status->SaveWords(DB());
    const QMap<int, QString> after = Rows("STATUSTYPE");
    EXPECT_EQ(after.value(renamed), "Renamed");
    EXPECT_EQ(after.value(status->Items(added).ID()), "Pending");
    EXPECT_EQ(after.size(), status->Count());
}

TEST_F(WordListTest, ASaveNeverLosesAWordAnotherSessionSavedMeanwhile)
{
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB().ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    const QString changed = RecordChangedText(QStringLiteral("NOTETYPES"));
    const QString gone = RowNotFoundText(QStringLiteral("NOTETYPES"));
    const auto at = [](TBaseWords& aList, const char* aWord) -> TZARQWord& {
        for (int i = 0; i < aList.Count(); ++i)
            if (aList[i].Word() == QLatin1String(aWord))
                return aList[i];
        throw std::logic_error(aWord);
    };
    const auto drop = [](TBaseWords& aList, const char* aWord) {
        for (int i = 0; i < aList.Count(); ++i)
            if (aList[i].Word() == QLatin1String(aWord))
                return aList.Delete(i);
    };

    // Both advisers have the note types open; the second saves first.
    const struct
    {
        const char* Case;
        std::function<void(TBaseWords&)> Other;
        std::function<void(TBaseWords&)> Edit;
        QString Refusal;
        QStringList Stored;
    } cases[] = {
        {"added while the list only adds",
         [&](TBaseWords& aList) { aList.Add(aList.NextAvailableID(), "Later"); },
         [&](TBaseWords& aList) { aList.Add(aList.NextAvailableID(), "Meeting"); },
         changed,
         {"General", "Later", "Personal", "Transaction"}},
        {"renamed, the list drops it",
         [&](TBaseWords& aList) { at(aList, "Personal").SetWord("Private"); },
         [&](TBaseWords& aList) { drop(aList, "Personal"); },
         changed,
         {"General", "Private", "Transaction"}},
        {"renamed, the list renames it too",
         [&](TBaseWords& aList) { at(aList, "Personal").SetWord("Private"); },
         [&](TBaseWords& aList) { at(aList, "Personal").SetWord("Own"); },
         changed,
         {"General", "Private", "Transaction"}},
        {"deleted, the list renames it",
         [&](TBaseWords& aList) { drop(aList, "Personal"); },
         [&](TBaseWords& aList) { at(aList, "Personal").SetWord("Own"); },
         gone,
         {"General", "Transaction"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        {
            TNoteTypes fresh;
            for (const char* word : {"General", "Personal", "Transaction"})
                fresh.Add(fresh.NextAvailableID(), QLatin1String(word));
            fresh.SaveWords(DB());
        }
        TNoteTypes first;
        first.LoadWords(DB());
        TNoteTypes second;
        second.LoadWords(otherDB);
        c.Other(second);
        second.SaveWords(otherDB);
        c.Edit(first);
        const QStringList edited = Words(first);
        try {
            first.SaveWords(DB());
            ADD_FAILURE() << "the save went through";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.Refusal);
        }
        QStringList stored = Rows("NOTETYPE").values();
        stored.sort();
        EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(Words(first), edited);

        // Reloaded, the first adviser's next saves go through.
        first.LoadWords(DB());
        first.Add(first.NextAvailableID(), "Meeting");
        first.SaveWords(DB());
        at(first, "Meeting").SetWord("Meetings");
        first.SaveWords(DB());
        stored = Rows("NOTETYPE").values();
        stored.sort();
        QStringList now = c.Stored;
        now << "Meetings";
        now.sort();
        EXPECT_EQ(stored, now);
    }
}
