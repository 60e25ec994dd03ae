#pragma once

// Books whose texts are computed rather than stored: long dates and spans of
// years and months, with Spanish forms for language 13.

#include "foundation/types/DateTime.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The language whose custom books answer in Spanish.
inline constexpr int SpanishLanguageID = 13;

class TCustomBook
{
public:
    virtual ~TCustomBook() = default;
    virtual QString Name() const = 0;
    int Language() const { return FLanguage; }
    void SetLanguage(int aValue) { FLanguage = aValue; }

protected:
    int FLanguage = 0;
};

// A registered kind of custom book: its name and how to make one.
struct TCustomBookClass
{
    QString Name;
    std::function<std::unique_ptr<TCustomBook>()> Create;
};

class TCustomBookClasses
{
public:
    void Add(TCustomBookClass aClass) { FItems.push_back(std::move(aClass)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TCustomBookClass& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TCustomBookClass> FItems;
};

// Owns one book of each class it was made from.
class TCustomBooks
{
public:
    TCustomBooks() = default;
    explicit TCustomBooks(const TCustomBookClasses& aClasses);
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomBook& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The first book of that name, compared without regard to case; null when none.
    TCustomBook* Find(const QString& aName) const;

private:
    std::vector<std::unique_ptr<TCustomBook>> FItems;
};

// The process-wide list of classes.
TCustomBookClasses& CustomBookClasses();
void RegisterCustomBookClasses(std::vector<TCustomBookClass> aClasses);
// The process-wide books, one of each class registered when it is first asked for.
TCustomBooks& CustomBooks();
// Registers the date and years books; once per process, at start-up.
void RegisterTextBookClasses();

// "March 5, 2025"; "5 de marzo de 2025" in Spanish.
class TDateBook : public TCustomBook
{
public:
    static QString ClassName() { return QStringLiteral("Dates"); }
    QString Name() const override { return ClassName(); }
    QString GetLongDate(TDateTime aDate) const;
};

// "2 Years, 6 Months"; "2 años y 6 meses" in Spanish.
class TYearsDescripBook : public TCustomBook
{
public:
    static QString ClassName() { return QStringLiteral("YearsDescrip"); }
    QString Name() const override { return ClassName(); }
    QString GetYearsDescrip(double aYears) const;
};
