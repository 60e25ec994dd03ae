#pragma once

// The user's description of one extra retirement expense (nursing home,
// long-term-care insurance, a car ...) or of the Medicare premiums of client
// and spouse: defaults, validation messages and storage as INI keys. The
// income-need models turn each item into a TRetireCustomExpense.

#include "foundation/model/EnumTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/needs/NeedsTypes.h"
#include "model/tax/medicare/MedicareCosts.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class IRetireNeedsPerson;
class TBadDataMsgs;
class TMemIniFile;
class TSpecialExpenseItems;

ZARQ_ENUM(TSpecialExpenseSection, sesNormal, sesMedicare)
// Empty: both groups.
using TSpecialExpenseSections = TEnumSet<TSpecialExpenseSection>;

// The tier value that has Part B recomputed from each year's income.
inline constexpr int MedicarePartBFromIncome = 9999;

class TSpecialExpenseItem
{
public:
    explicit TSpecialExpenseItem(TSpecialExpenseItems* aItems);

    // Every field but the owner list, the id included.
    void Assign(const TSpecialExpenseItem& aSource);
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF, TSpecialExpenseSections aSections = {});
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF, TSpecialExpenseSections aSections = {}) const;
    // Adds at most one error message naming the item.
    void GetErrors(bool aHasSpouse, TBadDataMsgs& aMsgs) const;

    int ID() const { return FID; }
    void SetID(int aValue) { FID = aValue; }
    TSpecialExpenseItems* Items() const { return FItems; }

    TSpecialExpenseKind Kind = sekNormal;
    QString Name;
    bool Active = true;
    TClientSpouse Person = csClient;
    TSpecialExpenseFreq Freq = sefMonthly;
    TSpecialExpenseStartMethod StartMethod = resmAge;
    double StartYears = 10;
    TDateTime StartDate;
    double StartAge = 75;
    TSpecialExpenseEndMethod EndMethod = seemNumYears;
    double EndYears = 10;
    TDateTime EndDate;
    double EndAge = 80;
    int EndMonths = 60;
    Currency Value;
    double COLA = 0;
    bool Taxable = true;
    int PartBIncome = 0; // tier 0..5, or MedicarePartBFromIncome
    double AnnualIncomeTierIncrease = 0;

    TMedicarePartAQualified PartA40Quarters(TClientSpouse aCS) const { return FPartA40Quarters[aCS]; }
    void SetPartA40Quarters(TClientSpouse aCS, TMedicarePartAQualified aValue) { FPartA40Quarters[aCS] = aValue; }
    Currency PartCPremium(TClientSpouse aCS) const { return FPartCPremium[aCS]; }
    void SetPartCPremium(TClientSpouse aCS, Currency aValue) { FPartCPremium[aCS] = aValue; }
    Currency PartDPremium(TClientSpouse aCS) const { return FPartDPremium[aCS]; }
    void SetPartDPremium(TClientSpouse aCS, Currency aValue) { FPartDPremium[aCS] = aValue; }

    // The age, date or years of the start method; 0 for the others.
    double StartValue() const;
    // The months, years, age or date of the end method; 0 for the others.
    double EndValue() const;

private:
    int FID = 0;
    TSpecialExpenseItems* FItems;
    std::array<TMedicarePartAQualified, 2> FPartA40Quarters{mpaQualified, mpaQualified};
    std::array<Currency, 2> FPartCPremium{};
    std::array<Currency, 2> FPartDPremium{};
};

class TSpecialExpenseItems
{
public:
    // Either person may be null.
    TSpecialExpenseItems(IRetireNeedsPerson* aClient = nullptr, IRetireNeedsPerson* aSpouse = nullptr);
    ~TSpecialExpenseItems();
    TSpecialExpenseItems(const TSpecialExpenseItems&) = delete;
    TSpecialExpenseItems& operator=(const TSpecialExpenseItems&) = delete;

    // A new item with the defaults and the next unused negative id.
    TSpecialExpenseItem& Add();
    void Assign(const TSpecialExpenseItems& aSource);
    void Delete(int aIndex);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TSpecialExpenseItem& operator[](int aIndex) const { return *FList.at(static_cast<std::size_t>(aIndex)); }

    // "Special Expense #n" for an empty base name, else the base name, then "<base> #n".
    QString GetNewName(const QString& aBaseName) const;
    // The last item of that name (any case); -1 when none.
    int IndexOfName(const QString& aName) const;
    TSpecialExpenseItem* ItemByID(int aID) const;
    // The spouse when asked for and the client has one; else the client (may be null).
    IRetireNeedsPerson* PersonFor(TClientSpouse aCS) const;
    bool HasUnsavedItems() const;
    bool HasMedicareExpense() const;

    // Sections "<section>_1" ...; an empty list never initialized gets the three default items.
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const;
    void AddDefaultItems();

private:
    IRetireNeedsPerson* FClient;
    IRetireNeedsPerson* FSpouse;
    std::vector<std::unique_ptr<TSpecialExpenseItem>> FList;
};
