#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TDBAccess;
class TFBRowSetGuard;

// One word of a word list.
class TZARQWord
{
public:
    TZARQWord(int aID, const QString& aWord) : FID(aID), FWord(aWord) {}

    int ID() const { return FID; }
    void SetID(int aID) { FID = aID; }
    const QString& Word() const { return FWord; }
    // A text that differs, if only in letter case, is stored and marks the word changed.
    void SetWord(const QString& aWord);
    bool Changed() const { return FChanged; }
    void ClearChanged() { FChanged = false; }

private:
    bool FChanged = false;
    int FID;
    QString FWord;
};

// A small user-edited list of words with integer ids, kept in a table of its
// own: for the prefix P the table has the key P_ID, the text P_Name and the
// key generator GEN_P_ID. New words carry temporary ids (0, -1, -2, ...)
// until SaveWords gives them generator values.
class TBaseWords
{
public:
    TBaseWords();
    virtual ~TBaseWords();
    TBaseWords(const TBaseWords&) = delete;
    TBaseWords& operator=(const TBaseWords&) = delete;

    virtual QString FieldPrefix() const = 0;
    virtual QString TableName() const = 0;
    // The list's name, shown to users and used to find it.
    virtual QString Description() const = 0;

    int Count() const { return int(FItems.size()); }
    TZARQWord& Items(int aIndex) const;
    TZARQWord& operator[](int aIndex) const { return Items(aIndex); }
    // Appends a word (not marked changed).
    TZARQWord& Add(int aID, const QString& aWord);
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    int IndexOfID(int aID) const;
    bool IDExists(int aID) const { return IndexOfID(aID) >= 0; }
    // The current temporary id; the next call answers one less.
    int NextAvailableID();
    // A copy of each word (id and text) of the other list.
    void Assign(const TBaseWords& aList);

    // Replaces the list with the table's rows, in the order read.
    virtual void LoadWords(TDBAccess& aDB);
    // Writes the list to the table in one transaction: rows of removed words
    // are deleted, changed words updated, new words inserted with generator ids.
    // A list loaded or saved before writes only over the rows it last read or
    // wrote: when another session added, renamed or deleted a word meanwhile,
    // ERecordChanged (EDatabaseError for a word only deleted) and nothing
    // written, the list as edited. A list never loaded replaces the table's words.
    virtual void SaveWords(TDBAccess& aDB);
    // The same on the process-wide data-access object.
    void LoadWords();
    void SaveWords();

private:
    std::vector<std::unique_ptr<TZARQWord>> FItems;
    int FNewWordID = 0;
    // The table's rows as last read or written; null before the first.
    std::unique_ptr<TFBRowSetGuard> FStored;
};

// A registered word-list class: its description and a factory.
struct TWordListClass
{
    QString ClassName;
    QString Description;
    std::function<std::unique_ptr<TBaseWords>()> Create;
};

// The registered word-list classes.
class TWordListClasses
{
public:
    // A class whose description is registered already is not added again.
    void Register(const TWordListClass& aClass);
    // By description, letter case ignored; null when none.
    const TWordListClass* ClassByName(const QString& aName) const;
    int Count() const { return int(FClasses.size()); }
    const TWordListClass& Items(int aIndex) const { return FClasses.at(size_t(aIndex)); }

private:
    std::vector<TWordListClass> FClasses;
};

// The word lists made so far, each loaded from the database on first request.
class TWordTypesMgr
{
public:
    explicit TWordTypesMgr(const TWordListClasses& aClasses, std::function<TDBAccess&()> aDB = {});
    ~TWordTypesMgr();

    // The list of that description (letter case ignored), made and loaded on
    // first request; null when no class has that description.
    TBaseWords* GetWordList(const QString& aValue);
    // Only among the lists made so far.
    TBaseWords* ListByName(const QString& aName) const;
    // Drops the lists made so far (a new database was opened).
    void Clear() { FLists.clear(); }

private:
    const TWordListClasses& FClasses;
    std::function<TDBAccess&()> FDB;
    std::vector<std::unique_ptr<TBaseWords>> FLists;
};

// The process-wide registry and manager (over the process-wide data-access object).
TWordListClasses& WordListClasses();
TWordTypesMgr& WordTypesMgr();
void RegisterWordListClasses(std::initializer_list<TWordListClass> aClasses);
