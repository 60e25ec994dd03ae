#pragma once

// The adviser's default order in which accounts are drawn on: the tax-neutral
// order of account kinds and payout methods, and for each tax-wise method the
// order and the allowed kinds of taxation. The Gap Analysis settings own one;
// the distribution priority manager of an analysis starts from it.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"

#include <QString>
#include <array>
#include <vector>

ZARQ_ENUM(TRetireTaxNeutralDistPriority,
    rtndpLowerRetireROR, rtndpHigherRetireROR, rtndpLowerRetireBalance, rtndpHigherRetireBalance, rtndpRetireActs,
    rtndpSavingsActs, rtndpSideFund, rtndpPayoutMethod, rtndpDBCashAct, rtndpIncomeAnnuity)

// An ordered list of distinct values of E.
template <typename E>
class TDistPriorityList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    E Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    E operator[](int aIndex) const { return Items(aIndex); }
    void Clear() { FItems.clear(); }
    // A value already listed is not added again; answers its index.
    int Add(E aValue)
    {
        const int i = IndexOf(aValue);
        if (i >= 0)
            return i;
        FItems.push_back(aValue);
        return Count() - 1;
    }
    int IndexOf(E aValue) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] == aValue)
                return static_cast<int>(i);
        return -1;
    }
    // Moves the entry at aFrom to aTo; indexes outside the list do nothing.
    void Move(int aFrom, int aTo)
    {
        if (aFrom < 0 || aFrom >= Count() || aTo < 0 || aTo >= Count() || aFrom == aTo)
            return;
        const E v = FItems[static_cast<std::size_t>(aFrom)];
        FItems.erase(FItems.begin() + aFrom);
        FItems.insert(FItems.begin() + aTo, v);
    }
    // The values' enumeration names, separated by commas.
    QString CommaText() const
    {
        QStringList names;
        for (E v : FItems)
            names << EnumName(v);
        return names.join(QLatin1Char(','));
    }
    bool operator==(const TDistPriorityList&) const = default;

private:
    std::vector<E> FItems;
};

class TTaxNeutralDistPriroties : public TDistPriorityList<TRetireTaxNeutralDistPriority>
{
public:
    // The side fund, then the lower rate of return, then the lower balance.
    void AddDefaultItems()
    {
        Clear();
        Add(rtndpSideFund);
        Add(rtndpLowerRetireROR);
        Add(rtndpLowerRetireBalance);
    }
};

using TPayoutMethodPriority = TDistPriorityList<TRetirePayoutMethod>;
using TTaxWiseDistPriorities = TDistPriorityList<TRetireTaxWiseDistPriority>;

struct TRetireTaxNeutralDistConfig
{
    TRetireTaxNeutralDistConfig();
    // Every payout method in its enumeration order.
    void DefaultPayoutMethods();
    TPayoutMethodPriority FPayoutMethodPriority;
    TTaxNeutralDistPriroties FPriorities;
};

class TTaxWiseBaseActTypeDistOrder
{
public:
    TTaxWiseBaseActTypeDistOrder();
    TTaxWiseDistPriorities& GetPriority(TTaxWiseDistPrioirtyMethod aMethod) { return FPriority[aMethod]; }
    const TTaxWiseDistPriorities& GetPriority(TTaxWiseDistPrioirtyMethod aMethod) const { return FPriority[aMethod]; }
    TTaxWiseDistPriorities& GetAllowDist(TTaxWiseDistPrioirtyMethod aMethod) { return FAllowed[aMethod]; }
    const TTaxWiseDistPriorities& GetAllowDist(TTaxWiseDistPrioirtyMethod aMethod) const { return FAllowed[aMethod]; }
    // Every kind of taxation, in enumeration order.
    static void AddAll(TTaxWiseDistPriorities& aList);
    // The default order of a sensitivity: ignoring brackets and at or below
    // the threshold, fully taxable first; above it, non-taxable first.
    static void AssignDefaultItems(TTaxWiseDistPrioirtyMethod aMethod, TTaxWiseDistPriorities& aList);

private:
    std::array<TTaxWiseDistPriorities, 3> FPriority;
    std::array<TTaxWiseDistPriorities, 3> FAllowed;
};

struct TRetireTaxWiseDistConfig
{
    TTaxWiseBaseActTypeDistOrder FActTypeConfig;
};

class TRetireActDistPriority
{
public:
    TRetireTaxNeutralDistConfig FTaxNeutral;
    TRetireTaxWiseDistConfig FTaxWise;
};

inline TRetireTaxNeutralDistConfig::TRetireTaxNeutralDistConfig()
{
    DefaultPayoutMethods();
    FPriorities.AddDefaultItems();
}

inline void TRetireTaxNeutralDistConfig::DefaultPayoutMethods()
{
    FPayoutMethodPriority.Clear();
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m)
        FPayoutMethodPriority.Add(static_cast<TRetirePayoutMethod>(m));
}

inline TTaxWiseBaseActTypeDistOrder::TTaxWiseBaseActTypeDistOrder()
{
    for (std::size_t m = 0; m < 3; ++m) {
        AssignDefaultItems(static_cast<TTaxWiseDistPrioirtyMethod>(m), FPriority[m]);
        AddAll(FAllowed[m]);
    }
}

inline void TTaxWiseBaseActTypeDistOrder::AssignDefaultItems(TTaxWiseDistPrioirtyMethod aMethod,
                                                             TTaxWiseDistPriorities& aList)
{
    aList.Clear();
    if (aMethod == twdpmAboveValue)
        for (auto v : {rtwdpNonTaxable, rtwdpCapGains, rtwdpPartiallyTaxable, rtwdpFullyTaxable})
            aList.Add(v);
    else
        for (auto v : {rtwdpFullyTaxable, rtwdpPartiallyTaxable, rtwdpCapGains, rtwdpNonTaxable})
            aList.Add(v);
    // Any kind still missing follows (Add skips the ones present).
    for (int v = TEnumTraits<TRetireTaxWiseDistPriority>::Low; v <= TEnumTraits<TRetireTaxWiseDistPriority>::High; ++v)
        aList.Add(static_cast<TRetireTaxWiseDistPriority>(v));
}

inline void TTaxWiseBaseActTypeDistOrder::AddAll(TTaxWiseDistPriorities& aList)
{
    aList.Clear();
    for (int v = TEnumTraits<TRetireTaxWiseDistPriority>::Low; v <= TEnumTraits<TRetireTaxWiseDistPriority>::High; ++v)
        aList.Add(static_cast<TRetireTaxWiseDistPriority>(v));
}
