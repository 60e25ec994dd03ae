#pragma once

// The order in which the projection draws on the accounts of one analysis:
// tax-neutral (by criteria, or by a custom order from a year on), tax-wise by
// the taxation of each account (with an order and allowed kinds on either side
// of a bracket threshold), and tax-wise by bracket (custom orders for a year
// and a bracket). The custom orders are kept in the analysis's settings text.

#include "engine/distribution/RetireActDistSetup.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TMemIniFile;
class TRetireAccount;
class TRetireAccounts;
class TRetireActDistMgr;
class TRetireIncomeTaxTiers;

// The tax category of an account's distributions.
TRetireTaxWiseDistPriority ActTaxWisePriority(TRetireAccount* aAct);

// One custom tax-neutral order, from a year on.
class TRetireDateActPriorty
{
public:
    explicit TRetireDateActPriorty(int aYear = 0) : FYear(aYear) {}
    int Year() const { return FYear; }
    void SetYear(int aYear) { FYear = aYear; }
    QStringList& Acts() { return FActs; }
    const QStringList& Acts() const { return FActs; }

private:
    int FYear;
    QStringList FActs;
};

// The custom rows of the distribution orders, kept by year and then by a
// second key of the row (a bracket, a method).
template <class TRow>
class TDistYearRows
{
public:
    bool HasYearInList(int aYear) const
    {
        return std::any_of(FItems.begin(), FItems.end(), [aYear](const auto& r) { return r->Year() == aYear; });
    }
    // Every row of that year goes; false when there was none.
    bool ClearCustomizationForYear(int aYear)
    {
        const auto before = FItems.size();
        std::erase_if(FItems, [aYear](const auto& r) { return r->Year() == aYear; });
        return FItems.size() != before;
    }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRow& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

protected:
    // The row at aIndex, or a new one made of aArgs when aIndex is negative.
    template <class... TArgs>
    TRow& RowAt(int aIndex, TArgs&&... aArgs)
    {
        if (aIndex < 0)
            return *FItems.emplace_back(std::make_unique<TRow>(std::forward<TArgs>(aArgs)...));
        return *FItems[static_cast<std::size_t>(aIndex)];
    }
    // By year, then by aKey of the row; rows equal in both keep their order.
    template <class TKey>
    void SortByYearThen(TKey aKey)
    {
        std::stable_sort(FItems.begin(), FItems.end(), [&aKey](const auto& l, const auto& r) {
            if (l->Year() != r->Year())
                return l->Year() < r->Year();
            return aKey(*l) < aKey(*r);
        });
    }

    std::vector<std::unique_ptr<TRow>> FItems;
};

class TRetireDateActPriorties : public TDistYearRows<TRetireDateActPriorty>
{
public:
    TRetireDateActPriorty& Add(int aYear, const QStringList* aActs = nullptr);
    void Assign(const TRetireDateActPriorties& aSource);
    int GetYearIndex(int aYear) const;
    // The row of the greatest year not after aYear; null when none.
    const TRetireDateActPriorty* RowInForce(int aYear) const;
    void SortByYear()
    {
        SortByYearThen([](const TRetireDateActPriorty&) { return 0; });
    }
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;
};

// One custom order for a year and a bracket.
class TTaxWiseTaxBracketYear
{
public:
    TTaxWiseTaxBracketYear(int aYear, double aBracket) : FYear(aYear), FBracket(aBracket) {}
    int Year() const { return FYear; }
    double Bracket() const { return FBracket; }
    QStringList& Acts() { return FActs; }
    const QStringList& Acts() const { return FActs; }

private:
    int FYear;
    double FBracket;
    QStringList FActs;
};

class TTaxWiseTaxBracketYears : public TDistYearRows<TTaxWiseTaxBracketYear>
{
public:
    // The row of exactly that year and bracket (within 0.0001), created when missing.
    TTaxWiseTaxBracketYear& Add(int aYear, double aBracket, const QStringList* aActs = nullptr);
    void Assign(const TTaxWiseTaxBracketYears& aSource);
    int GetYearBracketIndex(int aYear, double aBracket) const;
    // Among the rows of aYear or earlier: the latest with that bracket, else
    // the one whose bracket lies closest. Null when no row is that early.
    const TTaxWiseTaxBracketYear* GetSortOrderForYearBracket(int aYear, double aBracket) const;
    void Sort()
    {
        SortByYearThen([](const TTaxWiseTaxBracketYear& aRow) { return aRow.Bracket(); });
    }
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;
};

// One custom tax-wise order by account type, for a year and a method.
class TTaxWiseActTypeDistYear
{
public:
    TTaxWiseActTypeDistYear(int aYear, TTaxWiseDistPrioirtyMethod aMethod);
    int Year() const { return FYear; }
    TTaxWiseDistPrioirtyMethod Method() const { return FMethod; }
    TTaxWiseDistPriorities& Priorities() { return FPriorities; }
    const TTaxWiseDistPriorities& Priorities() const { return FPriorities; }
    TTaxWiseDistPriorities& AllowDists() { return FAllowDists; }
    const TTaxWiseDistPriorities& AllowDists() const { return FAllowDists; }
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aIF, const QString& aSection) const;

private:
    TTaxWiseDistPriorities FPriorities;
    TTaxWiseDistPriorities FAllowDists;
    int FYear;
    TTaxWiseDistPrioirtyMethod FMethod;
};

class TTaxWiseActTypeDistYears : public TDistYearRows<TTaxWiseActTypeDistYear>
{
public:
    TTaxWiseActTypeDistYear& Add(int aYear, TTaxWiseDistPrioirtyMethod aMethod,
                                 const TTaxWiseDistPriorities* aPriorities = nullptr);
    void Assign(const TTaxWiseActTypeDistYears& aSource);
    int GetIndexOfYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    TTaxWiseActTypeDistYear* GetYearAndMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    // The row of that method with the greatest year not after aYear.
    int GetIndexOfUsedYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    TTaxWiseActTypeDistYear* GetYearAndMethodUsed(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    void Sort()
    {
        SortByYearThen([](const TTaxWiseActTypeDistYear& aRow) { return aRow.Method(); });
    }
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;
};

class TTaxNeutralCompareActs
{
public:
    // Negative when aAct1 is drawn first, positive when after, 0 only for the
    // same account: criteria in list order, then the side fund, the internal
    // names, the paycheck kind and the id, so any two accounts are ordered.
    static int CompareActSortOrder(const TTaxNeutralDistSetup& aConfig, TRetireAccount* aAct1,
                                   TRetireAccount* aAct2);
};

class TTaxNeutralConfig
{
public:
    explicit TTaxNeutralConfig(TRetireActDistMgr* aDistMgr) : FDistMgr(aDistMgr) {}
    TRetireDateActPriorties& Years() { return FYears; }
    const TRetireDateActPriorties& Years() const { return FYears; }
    TTaxNeutralDistSetup& DefaultDist() { return FDefaultDist; }
    const TTaxNeutralDistSetup& DefaultDist() const { return FDefaultDist; }

    void SortRetireActs(int aYear, TRetireAccounts& aRetireActs) const;
    void SortRetireActs(TRetireAccounts& aRetireActs) const { SortRetireActs(0, aRetireActs); }
    void SetOrder(int aYear, const QStringList& aActs);
    bool GetHasPostRetirementSortOrder(int aRetireYear) const;
    bool HasCustomizationForYear(int aYear) const { return FYears.HasYearInList(aYear); }
    bool HasYearInList(int aYear) const { return FYears.HasYearInList(aYear); }
    void Clear() { FYears.Clear(); }
    void Assign(const TTaxNeutralConfig& aSource);
    void LoadFromINIFile(const TMemIniFile& aIF) { FYears.LoadFromINIFile(aIF); }
    void SaveToINIFile(TMemIniFile& aIF) const { FYears.SaveToINIFile(aIF); }

private:
    TTaxNeutralDistSetup FDefaultDist;
    TRetireDateActPriorties FYears;
    TRetireActDistMgr* FDistMgr;
};

class TTaxWiseTaxActBracketConfig
{
public:
    explicit TTaxWiseTaxActBracketConfig(TRetireActDistMgr* aDistMgr) : FDistMgr(aDistMgr) {}
    TTaxWiseTaxBracketYears& Years() { return FYears; }
    const TTaxWiseTaxBracketYears& Years() const { return FYears; }

    void SortRetireActs(int aYear, TRetireAccounts& aRetireActs, double aBracket) const;
    void DefineDefaultActDist(TRetireAccounts& aRetireActs, const TRetireIncomeTaxTiers& aBrackets,
                              double aCapGainsTaxRate) const;
    void SetOrder(int aYear, const QStringList& aActs, double aBracket);
    bool HasCustomizationForYear(int aYear, double aBracket) const
    {
        return FYears.GetYearBracketIndex(aYear, aBracket) >= 0;
    }
    bool GetHasPostRetirementSortOrder(int aRetireYear) const;
    void Clear() { FYears.Clear(); }
    void Assign(const TTaxWiseTaxActBracketConfig& aSource) { FYears.Assign(aSource.FYears); }
    void LoadFromINIFile(const TMemIniFile& aIF) { FYears.LoadFromINIFile(aIF); }
    void SaveToINIFile(TMemIniFile& aIF) const { FYears.SaveToINIFile(aIF); }

private:
    TTaxWiseTaxBracketYears FYears;
    TRetireActDistMgr* FDistMgr;
};

class TTaxWiseActTypeDistConfig
{
public:
    explicit TTaxWiseActTypeDistConfig(TRetireActDistMgr* aDistMgr) : FDistMgr(aDistMgr) {}
    TTaxWiseActTypeDistYears& Years() { return FYears; }
    const TTaxWiseActTypeDistYears& Years() const { return FYears; }
    TTaxWiseActTypeDistSetup& DefaultDist() { return FDefaultDist; }
    const TTaxWiseActTypeDistSetup& DefaultDist() const { return FDefaultDist; }
    double BracketThreshold() const { return FBracketThreshold; }
    void SetBracketThreshold(double aValue);

    // The method in force at a marginal bracket.
    TTaxWiseDistPrioirtyMethod MethodForBracket(double aBracket) const;
    void SortRetireActs(int aYear, TRetireAccounts& aRetireActs, double aBracket) const;
    bool GetAllowsDist(int aYear, TRetireAccount* aAct, double aBracket) const;
    // The same, with the account's ActTaxWisePriority already known.
    bool GetAllowsDist(int aYear, TRetireAccount* aAct, double aBracket, TRetireTaxWiseDistPriority aPriority) const;
    TTaxWiseDistPriorities& GetSortOrderForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod);
    const TTaxWiseDistPriorities& GetSortOrderForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    TTaxWiseDistPriorities& GetAllowDistForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod);
    const TTaxWiseDistPriorities& GetAllowDistForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const;
    void SetOrder(int aYear, TTaxWiseDistPrioirtyMethod aMethod, const TTaxWiseDistPriorities& aPriorities);
    bool SetAllowDistForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aBracketMethod, bool aAllow,
                                   TRetireTaxWiseDistPriority aTaxMethod);
    bool HasCustomizationForYear(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const
    {
        return FYears.GetIndexOfYearMethod(aYear, aMethod) >= 0;
    }
    bool GetHasPostRetirementSortOrder(int aRetireYear) const;
    void Clear() { FYears.Clear(); }
    void Assign(const TTaxWiseActTypeDistConfig& aSource);
    void LoadFromINIFile(const TMemIniFile& aIF) { FYears.LoadFromINIFile(aIF); }
    void SaveToINIFile(TMemIniFile& aIF) const { FYears.SaveToINIFile(aIF); }

private:
    // What a comparison of the order may read of one account, by the criteria.
    struct TSortRead
    {
        const TRetireAccount* Act = nullptr;
        int Rank = 0;
        int Kind = 0;
        bool SideFund = false;
        bool HasROR = false;
        double ROR = 0;
        Currency Balance;
        bool HasPayout = false;
        TRetirePayoutMethod Payout = rpmInterest;
        QString Name;
        int PaycheckType = 0;
        int ActID = 0;
        int Made = 0;
        bool operator==(const TSortRead&) const = default;
    };
    // The last sort's order and criteria, what it read of each account (in
    // the list's order) and the order it gave.
    struct TKeptSort
    {
        bool Known = false;
        // Whether the last sort compared names.
        bool NamesCompared = false;
        TTaxWiseDistPriorities Order;
        TTaxNeutralDistPriroties Criteria;
        TPayoutMethodPriority Payouts;
        std::vector<TSortRead> Reads;
        std::vector<const TRetireAccount*> Sorted;
    };
    // What the criteria read of each account of aActs, in aReads; false when
    // an account waits for its calculation, which a read would start.
    static bool ReadSortKeys(const TTaxWiseDistPriorities& aOrder, const TTaxNeutralDistSetup& aSetup,
                             const std::vector<TRetireAccount*>& aActs, std::vector<TSortRead>& aReads);

    TRetireActDistMgr* FDistMgr;
    TTaxWiseActTypeDistYears FYears;
    double FBracketThreshold = 0;
    TTaxWiseActTypeDistSetup FDefaultDist;
    mutable TKeptSort FKeptSort;
    mutable std::vector<TSortRead> FSortReads;
    mutable std::vector<TRetireAccount*> FSortInput;
};

class TTaxWisePriorityConfig
{
public:
    explicit TTaxWisePriorityConfig(TRetireActDistMgr* aDistMgr)
        : FDistMgr(aDistMgr), FActBracketConfig(aDistMgr), FActTypeConfig(aDistMgr) {}
    TTaxWiseTaxActBracketConfig& ActBracket() { return FActBracketConfig; }
    const TTaxWiseTaxActBracketConfig& ActBracket() const { return FActBracketConfig; }
    TTaxWiseActTypeDistConfig& ActType() { return FActTypeConfig; }
    const TTaxWiseActTypeDistConfig& ActType() const { return FActTypeConfig; }
    TTaxWiseDistributionControl DistMethod() const { return FDistMethod; }
    void SetDistMethod(TTaxWiseDistributionControl aValue);
    void Assign(const TTaxWisePriorityConfig& aSource);
    void Clear();
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;

private:
    TRetireActDistMgr* FDistMgr;
    TTaxWiseTaxActBracketConfig FActBracketConfig;
    TTaxWiseActTypeDistConfig FActTypeConfig;
    TTaxWiseDistributionControl FDistMethod = twdcActType;
};

class TRetireActDistMgr
{
public:
    using TNotifyEvent = std::function<void(TRetireActDistMgr* aSender)>;

    TRetireActDistMgr();
    TRetireActDistMgr(const TRetireActDistMgr&) = delete;
    TRetireActDistMgr& operator=(const TRetireActDistMgr&) = delete;

    TTaxNeutralConfig& TaxNeutral() { return FTaxNeutral; }
    const TTaxNeutralConfig& TaxNeutral() const { return FTaxNeutral; }
    TTaxWisePriorityConfig& TaxWise() { return FTaxWise; }
    const TTaxWisePriorityConfig& TaxWise() const { return FTaxWise; }

    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;
    // The custom rows, the default set-ups and the threshold; not the switches or DistMethod.
    void Assign(const TRetireActDistMgr& aItem);
    void AssignDefaultsDist(const TRetireActDistPriority& aDefaults);
    bool GetHasCustomOrdering(TRetireActDistMode aDistMode) const;
    bool GetHasCustomizationForYear(TRetireActDistMode aDistMode, int aYear) const;
    void ClearCustomOrdering(TRetireActDistMode aDistMode);
    void ClearCustomOrderingForYear(TRetireActDistMode aDistMode, int aYear);

    TRetireAccountRequestType HighRequestType() const
    {
        return FAllowAccessToRestricedDistFunds ? rartUnrestrictedNeed : rartRestrictedNeed;
    }
    bool AllowAccessToRestricedDistFunds() const { return FAllowAccessToRestricedDistFunds; }
    void SetAllowAccessToRestricedDistFunds(bool aValue);
    bool AllowAccessToRestricedTaxFunds() const { return FAllowAccessToRestricedTaxFunds; }
    void SetAllowAccessToRestricedTaxFunds(bool aValue);
    bool BracketSensative() const { return FBracketSensative; }
    void SetBracketSensative(bool aValue);

    // Calls OnChanged.
    void DoChanged();
    TNotifyEvent OnChanged;

private:
    TTaxNeutralConfig FTaxNeutral;
    TTaxWisePriorityConfig FTaxWise;
    bool FAllowAccessToRestricedDistFunds = false;
    bool FAllowAccessToRestricedTaxFunds = false;
    bool FBracketSensative = true;
};
