#include "database/lists/WordLists.h"

#include "database/access/DBAccess.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

void TZARQWord::SetWord(const QString& aWord)
{
    if (aWord != FWord) {
        FWord = aWord;
        FChanged = true;
    }
}

TBaseWords::TBaseWords() = default;

TBaseWords::~TBaseWords() = default;

namespace {

// The whole table is the one set a list holds; a word read and now gone is named so.
constexpr int64_t WordsScope = 1;

std::unique_ptr<TFBRowSetGuard> WordsGuard(const QString& aTable, const QString& aPrefix)
{
    return std::make_unique<TFBRowSetGuard>(aTable, aPrefix + QStringLiteral("_ID"),
                                            QStringList{aPrefix + QStringLiteral("_Name")}, QStringLiteral("1=1"),
                                            TFBRowSetGuard::TRemoved::NotFound);
}

} // namespace

TZARQWord& TBaseWords::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[size_t(aIndex)];
}

TZARQWord& TBaseWords::Add(int aID, const QString& aWord)
{
    FItems.push_back(std::make_unique<TZARQWord>(aID, aWord));
    return *FItems.back();
}

void TBaseWords::Delete(int aIndex)
{
    Items(aIndex);
    FItems.erase(FItems.begin() + aIndex);
}

int TBaseWords::IndexOfID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->ID() == aID)
            return i;
    return -1;
}

int TBaseWords::NextAvailableID()
{
    return FNewWordID--;
}

void TBaseWords::Assign(const TBaseWords& aList)
{
    if (&aList == this)
        return;
    Clear();
    for (const auto& word : aList.FItems)
        Add(word->ID(), word->Word());
}

void TBaseWords::LoadWords(TDBAccess& aDB)
{
    const QString p = FieldPrefix();
    auto tx = aDB.CreateTransaction(true);
    const QString table = aDB.CheckedTable(TableName());
    TFBStatement q(*tx, QStringLiteral("select %1_ID,%1_Name from %2").arg(p, table));
    Clear();
    std::map<int64_t, std::vector<TFBValue>> rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        Add(q.Field(0).AsInteger(), q.Field(1).AsString());
        rows[q.Field(0).AsInt64()] = {q.Field(1)};
    }
    q.Close();
    tx->Commit();
    FStored = WordsGuard(table, p);
    FStored->Take(WordsScope, std::move(rows));
}

void TBaseWords::SaveWords(TDBAccess& aDB)
{
    const QString p = FieldPrefix();
    const QString table = aDB.CheckedTable(TableName());
    const QString idField = p + QStringLiteral("_ID");
    const QString nameField = p + QStringLiteral("_Name");
    auto tx = aDB.CreateTransaction(false);
    // Words another session added, renamed or deleted since this list read
    // the table are never deleted, overwritten or brought back unseen.
    if (FStored)
        FStored->Check(*tx, WordsScope, {});

    // Once checked, the table holds the rows last read or written.
    std::unordered_set<int> stored;
    if (FStored) {
        for (const int64_t id : FStored->Keys())
            stored.insert(int(id));
    } else {
        TFBStatement q(*tx, QStringLiteral("select %1 from %2").arg(idField, table));
        for (q.Open(); !q.Eof(); q.Next())
            stored.insert(q.Field(0).AsInteger());
        q.Close();
    }
    TFBStatement del(*tx, QStringLiteral("delete from %1 where %2=:Id").arg(table, idField));
    for (const int id : stored) {
        if (!IDExists(id)) {
            del.ParamByName("Id").SetInteger(id);
            del.Execute();
        }
    }
    TFBStatement upd(*tx, TDBAccess::BuildUpdate(table, nameField, idField + QStringLiteral("=:Id")));
    TFBStatement ins(*tx, TDBAccess::BuildInsert(table, idField + QLatin1Char(',') + nameField));
    // Words are marked stored, and new ones take their keys, only once the
    // whole list is: a failed save leaves every edit for the retry.
    std::vector<std::pair<TZARQWord*, int>> written;
    for (const auto& word : FItems) {
        if (word->ID() != 0 && stored.contains(word->ID())) {
            if (word->Changed()) {
                upd.ParamByName(nameField).SetString(word->Word());
                upd.ParamByName("Id").SetInteger(word->ID());
                upd.Execute();
                written.emplace_back(word.get(), word->ID());
            }
        } else {
            const int id = int(aDB.GeneratorValue(QStringLiteral("GEN_") + idField, 1));
            ins.ParamByName(idField).SetInteger(id);
            ins.ParamByName(nameField).SetString(word->Word());
            ins.Execute();
            written.emplace_back(word.get(), id);
        }
    }
    // This list's own save is no conflict for its next one.
    std::unique_ptr<TFBRowSetGuard> rows = WordsGuard(table, p);
    rows->Read(*tx, WordsScope, {});
    tx->Commit();
    for (auto& [word, id] : written) {
        word->SetID(id);
        word->ClearChanged();
    }
    FStored = std::move(rows);
}

void TBaseWords::LoadWords()
{
    LoadWords(DBAccess());
}

void TBaseWords::SaveWords()
{
    SaveWords(DBAccess());
}

void TWordListClasses::Register(const TWordListClass& aClass)
{
    if (!ClassByName(aClass.Description))
        FClasses.push_back(aClass);
}

const TWordListClass* TWordListClasses::ClassByName(const QString& aName) const
{
    for (const TWordListClass& c : FClasses)
        if (c.Description.compare(aName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TWordTypesMgr::TWordTypesMgr(const TWordListClasses& aClasses, std::function<TDBAccess&()> aDB)
    : FClasses(aClasses), FDB(aDB ? std::move(aDB) : std::function<TDBAccess&()>([]() -> TDBAccess& { return DBAccess(); }))
{
}

TWordTypesMgr::~TWordTypesMgr() = default;

TBaseWords* TWordTypesMgr::GetWordList(const QString& aValue)
{
    if (TBaseWords* list = ListByName(aValue))
        return list;
    const TWordListClass* cls = FClasses.ClassByName(aValue);
    if (!cls || !cls->Create)
        return nullptr;
    std::unique_ptr<TBaseWords> list = cls->Create();
    list->LoadWords(FDB());
    FLists.push_back(std::move(list));
    return FLists.back().get();
}

TBaseWords* TWordTypesMgr::ListByName(const QString& aName) const
{
    for (const auto& list : FLists)
        if (list->Description().compare(aName, Qt::CaseInsensitive) == 0)
            return list.get();
    return nullptr;
}

TWordListClasses& WordListClasses()
{
    static TWordListClasses classes;
    return classes;
}

TWordTypesMgr& WordTypesMgr()
{
    static TWordTypesMgr mgr(WordListClasses());
    return mgr;
}

void RegisterWordListClasses(std::initializer_list<TWordListClass> aClasses)
{
    for (const TWordListClass& c : aClasses)
        WordListClasses().Register(c);
}
