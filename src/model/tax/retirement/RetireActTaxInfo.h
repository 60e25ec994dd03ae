#pragma once

// What the money an account pays in a period was for and how it is taxed: the
// income of a period split by request kind, and the amounts and taxes of each
// account at each tax bracket. Both are summed over periods and averaged into
// yearly or monthly figures.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TRetireBaseAct;

// The name an account shows; the engine's accounts answer it.
class IRetireActName
{
public:
    virtual QString ActName() const = 0;

protected:
    ~IRetireActName() = default;
};

class TRetireActTaxInfo
{
public:
    explicit TRetireActTaxInfo(TRetireAccountRequestType aRequestType, Currency aPreTaxIncome = {},
                               Currency aTaxableIncome = {}, Currency aTaxableAfterTaxIncome = {},
                               Currency aNontaxableIncome = {});

    void Assign(const TRetireActTaxInfo& aItem);
    void AddIncomes(Currency aPreTaxIncome, Currency aTaxableIncome, Currency aTaxableAfterTaxIncome,
                    Currency aNontaxableIncome);
    void AddIncomes(const TRetireActTaxInfo& aItem);
    // Each amount times aReciprocal, rounded to cents on its own, so the parts
    // need not add up to the averaged whole.
    void AverageValues(double aReciprocal);
    Currency TotalAfterTaxIncome() const { return FTaxableAfterTaxIncome + FNonTaxableIncome; }
    // Pre-tax income for rittPreTax, the after-tax total otherwise.
    Currency GetTotalIncome(TRetireIncomeTaxType aIncomeType) const;

    TRetireAccountRequestType RequestType() const { return FRequestType; }
    Currency PreTaxIncome() const { return FPreTaxIncome; }
    Currency TaxableIncome() const { return FTaxableIncome; }
    Currency TaxableAfterTaxIncome() const { return FTaxableAfterTaxIncome; }
    Currency NonTaxableIncome() const { return FNonTaxableIncome; }

private:
    TRetireAccountRequestType FRequestType;
    Currency FPreTaxIncome;
    Currency FTaxableIncome;
    Currency FTaxableAfterTaxIncome;
    Currency FNonTaxableIncome;
};

class TRetireActTaxInfos
{
public:
    // Adds the amounts to the item of that kind, or appends one when there is none.
    TRetireActTaxInfo& Add(TRetireAccountRequestType aRequestType, Currency aPreTaxIncome, Currency aTaxableIncome,
                           Currency aTaxableAfterTaxIncome, Currency aNonTaxableIncome);
    // Always appends an item with zero amounts.
    TRetireActTaxInfo& Add(TRetireAccountRequestType aRequestType);
    // The first item of that kind; nullptr when none.
    TRetireActTaxInfo* ItemByType(TRetireAccountRequestType aRequestType) const;
    // The items whose kind is in aInclude (an empty set admits every kind) and
    // not in aExclude, summed as GetTotalIncome(aIncomeType).
    Currency GetTotalIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                            TRetireIncomeTaxType aIncomeType) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireActTaxInfo& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRetireActTaxInfo>> FItems;
};

// The amounts and taxes of one account at one tax bracket.
class TRetireActTaxPaid
{
public:
    // aAct is not owned and must outlive the record.
    TRetireActTaxPaid(const TRetireBaseAct* aAct, Currency aPreTax, Currency aTaxable, Currency aTaxableAfterTax,
                      Currency aTaxesPaid, Currency aNonTaxable, double aTaxBracket)
        : FAct(aAct),
          FPreTax1(aPreTax),
          FTaxable(aTaxable),
          FTaxableAfterTax(aTaxableAfterTax),
          FNonTaxable(aNonTaxable),
          FTaxBracket(aTaxBracket),
          FTaxesPaid(aTaxesPaid)
    {
    }

    // Inline: the summaries add records by the thousand each recalculation.
    void AddValues(Currency aPreTax, Currency aTaxable, Currency aTaxableAfterTax, Currency aTaxesPaid,
                   Currency aNonTaxable)
    {
        FPreTax1 += aPreTax;
        FTaxable += aTaxable;
        FTaxableAfterTax += aTaxableAfterTax;
        FTaxesPaid += aTaxesPaid;
        FNonTaxable += aNonTaxable;
    }
    // Taxes paid times aMultiplier, rounded to cents (halves to even, in
    // extended precision). Inline: a flat-tax average scales every entry.
    void AvgTaxes(double aMultiplier)
    {
        FTaxesPaid = CentsHalfEven(FTaxesPaid.ToExtended() * static_cast<long double>(aMultiplier));
    }
    // The account's display name; empty for an account that has none.
    QString ActName() const;
    Currency TotalAfterTaxIncome() const { return FTaxableAfterTax + FNonTaxable; }

    const TRetireBaseAct* Act() const { return FAct; }
    Currency PreTax1() const { return FPreTax1; }
    Currency Taxable() const { return FTaxable; }
    Currency TaxableAfterTax() const { return FTaxableAfterTax; }
    Currency NonTaxable() const { return FNonTaxable; }
    // Percent.
    double TaxBracket() const { return FTaxBracket; }
    Currency TaxesPaid() const { return FTaxesPaid; }

private:
    const TRetireBaseAct* FAct;
    Currency FPreTax1;
    Currency FTaxable;
    Currency FTaxableAfterTax;
    Currency FNonTaxable;
    double FTaxBracket;
    Currency FTaxesPaid;
};

class TRetireActTaxes
{
public:
    TRetireActTaxes() = default;
    TRetireActTaxes(const TRetireActTaxes&) = delete;
    TRetireActTaxes& operator=(const TRetireActTaxes&) = delete;

    // Adds to the first entry of the account whose bracket equals aTaxBracket
    // within 0.0001, or appends an entry when there is none.
    // Inline: called for every tier of every posting and for every entry new
    // to a summed period; most calls append to a short list. Forced: left to
    // itself the compiler calls an out-of-line copy from the passes' other
    // call sites, which measured dearer.
    [[gnu::always_inline]] TRetireActTaxPaid& Add(const TRetireBaseAct* aAct, Currency aPreTax, Currency aTaxable,
                                                  Currency aAfterTax, Currency aTaxesPaid, Currency aNonTaxable,
                                                  double aTaxBracket)
    {
        for (TRetireActTaxPaid& item : FItems)
            if (item.Act() == aAct && std::fabs(item.TaxBracket() - aTaxBracket) <= FloatTolerance) {
                item.AddValues(aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable);
                return item;
            }
        return AppendNew(aAct, aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable, aTaxBracket);
    }
    // Add for a caller that knows, when aNone, that the list holds no entry
    // of the account yet (its first posting of the period): then it only appends.
    [[gnu::always_inline]] TRetireActTaxPaid& AddUnlessNone(bool aNone, const TRetireBaseAct* aAct, Currency aPreTax,
                                                            Currency aTaxable, Currency aAfterTax, Currency aTaxesPaid,
                                                            Currency aNonTaxable, double aTaxBracket)
    {
        if (!aNone)
            for (TRetireActTaxPaid& item : FItems)
                if (item.Act() == aAct && std::fabs(item.TaxBracket() - aTaxBracket) <= FloatTolerance) {
                    item.AddValues(aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable);
                    return item;
                }
        return AppendNew(aAct, aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable, aTaxBracket);
    }
    // Add for every entry of aActTaxes.
    void AddValues(const TRetireActTaxes& aActTaxes);
    // AddValues inlined, for the period sums that add every month.
    [[gnu::always_inline]] void AddValuesInline(const TRetireActTaxes& aActTaxes)
    {
        AddValuesNoting(aActTaxes, [](std::size_t, std::size_t) {});
    }
    // AddValuesInline telling aMet(place, i) where in this list each entry i
    // of aActTaxes went, merged or appended; nothing for a list added to itself.
    template <class TMet>
    [[gnu::always_inline]] void AddValuesNoting(const TRetireActTaxes& aActTaxes, TMet aMet)
    {
        if (&aActTaxes == this) {
            AddOwnValues();
            return;
        }
        // Add appends only what matches no entry, so no two entries match each
        // other, and an entry with the very same account and bracket is the
        // only match. Entries never move, and a list summed period after period
        // brings its entries in the same order: each is tried first after the
        // last one added to, then where the entry at its place went the last
        // time it had to be looked for.
        // The list's bounds are kept here and taken again only after Add;
        // walked by pointer, as an entry's size is no power of two.
        TRetireActTaxPaid* items = FItems.data();
        TRetireActTaxPaid* end = items + FItems.size();
        const auto isEntryFor = [&](const TRetireActTaxPaid* aAt, const TRetireActTaxPaid& aEntry) {
            return aAt < end && aAt->Act() == aEntry.Act() && aAt->TaxBracket() == aEntry.TaxBracket();
        };
        TRetireActTaxPaid* next = items;
        const std::size_t count = aActTaxes.FItems.size();
        const TRetireActTaxPaid* e = aActTaxes.FItems.data();
        // The places aMet is told, kept beside the pointers rather than taken
        // from them (a division by the entry's size); unused without aMet.
        std::size_t nextPlace = 0;
        for (std::size_t i = 0; i < count; ++i, ++e) {
            TRetireActTaxPaid* at = next;
            std::size_t place = nextPlace;
            if (!isEntryFor(at, *e)) {
                const bool hinted = i < FMergedAt.size();
                const bool known = hinted && FMergedAt[i] < static_cast<std::size_t>(end - items);
                at = known ? items + FMergedAt[i] : end;
                place = known ? FMergedAt[i] : 0;
                if (!isEntryFor(at, *e)) {
                    const TRetireActTaxPaid& added = AddEntry(*e);
                    items = FItems.data();
                    end = items + FItems.size();
                    const std::size_t pos = static_cast<std::size_t>(&added - items);
                    if (hinted)
                        FMergedAt[i] = static_cast<std::uint8_t>(std::min<std::size_t>(pos, UINT8_MAX));
                    aMet(pos, i);
                    next = items + pos + 1;
                    nextPlace = pos + 1;
                    continue;
                }
            }
            at->AddValues(e->PreTax1(), e->Taxable(), e->TaxableAfterTax(), e->TaxesPaid(), e->NonTaxable());
            aMet(place, i);
            next = at + 1;
            nextPlace = place + 1;
        }
    }
    // Clears, then AddValues.
    void Assign(const TRetireActTaxes& aActTaxes);
    // Whether AddValues joined an entry to one whose bracket is only within
    // the tolerance of its own, here or in the list this one was assigned
    // from: else every entry added matched one exactly or was appended.
    // Clear resets it.
    bool MergedNearBracket() const { return FMergedNear; }
    // The entry of the account with exactly that bracket; -1 when none.
    int IndexOf(const TRetireBaseAct* aAct, double aTaxBracket) const
    {
        for (auto at = FItems.begin(); at != FItems.end(); ++at)
            if (at->Act() == aAct && at->TaxBracket() == aTaxBracket)
                return static_cast<int>(at - FItems.begin());
        return -1;
    }
    // IndexOf trying the entry at aHint first; aHint moves past the entry
    // found, for a walk over lists that hold their entries mostly in this
    // one's order.
    int IndexOf(const TRetireBaseAct* aAct, double aTaxBracket, std::size_t& aHint) const
    {
        const auto at = FItems.begin() + static_cast<std::ptrdiff_t>(aHint);
        if (at < FItems.end() && at->Act() == aAct && at->TaxBracket() == aTaxBracket)
            return static_cast<int>(aHint++);
        const int i = IndexOf(aAct, aTaxBracket);
        if (i >= 0)
            aHint = static_cast<std::size_t>(i) + 1;
        return i;
    }
    // Whether both lists hold the same accounts and brackets in the same order.
    bool SameKeys(const TRetireActTaxes& aOther) const
    {
        if (FItems.size() != aOther.FItems.size())
            return false;
        for (auto l = FItems.begin(), r = aOther.FItems.begin(); l != FItems.end(); ++l, ++r)
            if (l->Act() != r->Act() || l->TaxBracket() != r->TaxBracket())
                return false;
        return true;
    }
    std::span<const TRetireActTaxPaid> Entries() const { return FItems; }
    void AvgTaxes(double aMultiplier);
    Currency TaxesPaid() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireActTaxPaid& operator[](int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TRetireActTaxPaid& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear()
    {
        FItems.clear();
        FMergedNear = false;
    }

private:
    // An entry appended. With room to spare the append calls nothing, so the
    // common path needs no stack frame.
    [[gnu::always_inline]] TRetireActTaxPaid& AppendNew(const TRetireBaseAct* aAct, Currency aPreTax, Currency aTaxable,
                                                        Currency aAfterTax, Currency aTaxesPaid, Currency aNonTaxable,
                                                        double aTaxBracket)
    {
        if (FItems.size() != FItems.capacity())
            return FItems.emplace_back(aAct, aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable, aTaxBracket);
        return Append(aAct, aPreTax, aTaxable, aAfterTax, aTaxesPaid, aNonTaxable, aTaxBracket);
    }
    // AddValues of the list itself, out of line: no sum asks it.
    void AddOwnValues();
    // Add out of line, for AddValues: inlined there it made the sums dearer.
    [[gnu::noinline]] TRetireActTaxPaid& AddEntry(const TRetireActTaxPaid& aEntry);
    // Appends an entry where the list has no room left.
    TRetireActTaxPaid& Append(const TRetireBaseAct* aAct, Currency aPreTax, Currency aTaxable, Currency aAfterTax,
                              Currency aTaxesPaid, Currency aNonTaxable, double aTaxBracket);

    // By value: every period of a projection fills one. References stay
    // valid until the next entry is appended.
    std::vector<TRetireActTaxPaid> FItems;
    // Where each of the first entries of a list added went when it had to be
    // looked for; only a hint: AddValues checks the entry it names first.
    std::array<std::uint8_t, 16> FMergedAt{};
    bool FMergedNear = false;

};
