#pragma once

// Texts that reports and plan descriptions print in more than one language,
// kept in books of key-text pairs, one book per kind and language.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCustomBook;
class TCustomBooks;
class TdmLanguages;

// The language active when nothing else is chosen.
inline constexpr int DefaultLanguageID = 16;

class TLanguage
{
public:
    TLanguage(int aID, QString aName) : FID(aID), FName(std::move(aName)) {}
    int ID() const { return FID; }
    const QString& Name() const { return FName; }

private:
    int FID;
    QString FName;
};

// One entry of a name list with its ID, as choice lists take them.
struct TNameWithID
{
    QString Name;
    int ID = 0;
};

class TLanguageList
{
public:
    TLanguage& Add(int aID, const QString& aName);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TLanguage& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Each name with its ID, in list order.
    std::vector<TNameWithID> GetLanguageNames() const;
    // The last language of that name (any case); -1 when none.
    int GetLanguageID(const QString& aLangName) const;
    // The last language with that ID; empty when none.
    QString GetLanguageName(int aID) const;

private:
    std::vector<std::unique_ptr<TLanguage>> FItems;
};

class TBook
{
public:
    TBook() = default;
    TBook(int aID, QString aBookType, int aLanguage, bool aVisible)
        : FID(aID), FBookType(std::move(aBookType)), FLanguage(aLanguage), FVisible(aVisible) {}

    int ID() const { return FID; }
    const QString& BookType() const { return FBookType; }
    int Language() const { return FLanguage; }
    bool Visible() const { return FVisible; }
    QHash<QString, QString>& Data() { return FData; }
    const QHash<QString, QString>& Data() const { return FData; }
    bool DataLoaded() const { return FDataLoaded; }
    void SetDataLoaded(bool aValue) { FDataLoaded = aValue; }
    // The text under exactly that key; empty when there is none.
    QString GetValue(const QString& aKey) const { return FData.value(aKey); }

private:
    int FID = 0;
    QString FBookType;
    int FLanguage = 0;
    bool FVisible = false;
    QHash<QString, QString> FData;
    bool FDataLoaded = false;
};

class TBooks
{
public:
    explicit TBooks(const TLanguageList& aLanguages) : FLanguages(aLanguages) {}
    const TLanguageList& Languages() const { return FLanguages; }
    TBook& Add(int aID, const QString& aBookType, int aLanguage, bool aVisible);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TBook& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The last book of that type (any case) in the named language; null when none.
    TBook* GetBook(const QString& aType, const QString& aLanguage) const;
    int GetBookID(const QString& aType, const QString& aLanguage) const;
    // Each book type once, in order of first occurrence (any case).
    QStringList GetBookTypes() const;
    QStringList GetLanguagesForBookType(const QString& aType) const;

private:
    const TLanguageList& FLanguages;
    std::vector<std::unique_ptr<TBook>> FItems;
};

// The text books of the program: the languages, the visible books, the
// active language and the computed books.
class TMultilingual
{
public:
    // Reads the languages and the visible books through aDM.
    explicit TMultilingual(TdmLanguages& aDM, TCustomBooks* aCustomBooks = nullptr);
    ~TMultilingual();
    TMultilingual(const TMultilingual&) = delete;
    TMultilingual& operator=(const TMultilingual&) = delete;

    TBooks& Books() const { return *FBooks; }
    TLanguageList& Languages() const { return *FLanguages; }
    int ActiveLanguage() const { return FActiveLanguage; }
    void SetActiveLanguage(int aValue);
    const QString& ActiveLanguageName() const { return FActiveLanguageName; }

    // The book of that type in the active (or the named) language, its texts
    // read on first use; an empty book when there is none.
    TBook& GetBook(const QString& aBookType);
    TBook& GetBook(const QString& aBookType, const QString& aLanguage);
    QString GetValueInBook(const QString& aBookType, const QString& aKey);
    // Switched to the active language; null when no book has that name.
    TCustomBook* GetCustomBook(const QString& aName);
    QString GetLanguageName(int aID) const;

private:
    TdmLanguages& FDM;
    std::unique_ptr<TLanguageList> FLanguages;
    std::unique_ptr<TBooks> FBooks;
    TBook FBlankBook;
    TCustomBooks* FCustomBooks;
    int FActiveLanguage = 0;
    QString FActiveLanguageName;
};

// The process-wide text books over the process-wide data module, made on first use.
TMultilingual& GetMultilingual();
void FreeMultilingual();
