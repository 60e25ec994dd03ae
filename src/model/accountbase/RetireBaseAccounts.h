#pragma once

// The generic account lists of an analysis: TBaseRetireAccounts refers to
// accounts it does not own (the manager's list, a person's list);
// TBaseRetireOtherAccounts owns the accounts of one family of other accounts.

#include "model/accountbase/RetireAccount.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

class TActsPopupMenuItems;
class TFBRowSetGuard;
class TMemIniFile;

namespace RetireAccountLists {
// The rule of TBaseRetireOtherAccounts::MonthsOutOfStep over any list.
bool MonthsOutOfStep(const TRetireActMgr* aMgr, const std::vector<TRetireAccount*>& aAccounts);
// Trace line written when an owning list goes.
void TraceListDestroyed(const QString& aClassName, int aCount);
} // namespace RetireAccountLists

template <class T>
class TBaseRetireAccounts
{
public:
    explicit TBaseRetireAccounts(TRetireActMgr* aOwner) : FOwner(aOwner) {}
    virtual ~TBaseRetireAccounts()
    {
        if (FOwnsObjects)
            FreeAll();
    }
    TBaseRetireAccounts(const TBaseRetireAccounts&) = delete;
    TBaseRetireAccounts& operator=(const TBaseRetireAccounts&) = delete;

    TRetireActMgr* Owner() const { return FOwner; }
    bool OwnsObjects() const { return FOwnsObjects; }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // Raises ERangeError outside the list.
    T* Items(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
        return FItems[static_cast<std::size_t>(aIndex)];
    }
    T* operator[](int aIndex) const { return Items(aIndex); }
    const std::vector<T*>& List() const { return FItems; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    int Add(T* aAccount)
    {
        FItems.push_back(aAccount);
        return Count() - 1;
    }
    int AddIfAbsent(T* aAccount)
    {
        const int idx = IndexOf(aAccount);
        return idx >= 0 ? idx : Add(aAccount);
    }
    int IndexOf(const T* aAccount) const
    {
        const auto it = std::find(FItems.begin(), FItems.end(), aAccount);
        return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
    }
    bool Contains(const T* aAccount) const { return IndexOf(aAccount) >= 0; }
    // Takes the account out; an owning list frees it.
    void Remove(T* aAccount)
    {
        const int idx = IndexOf(aAccount);
        if (idx >= 0)
            RemoveAt(idx);
    }
    void RemoveAt(int aIndex)
    {
        T* act = Items(aIndex);
        FItems.erase(FItems.begin() + aIndex);
        if (FOwnsObjects)
            delete act;
    }
    void Clear()
    {
        if (FOwnsObjects)
            FreeAll();
        FItems.clear();
    }

    // Calls the account's Changed first, then removes it; nothing for an unknown ID.
    virtual void Delete(int aActID)
    {
        const int idx = IndexOfID(aActID);
        if (idx < 0)
            return;
        FItems[static_cast<std::size_t>(idx)]->Changed();
        RemoveAt(idx);
    }

    int IndexOfID(int aActID) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FItems[static_cast<std::size_t>(i)]->ActID() == aActID)
                return i;
        return -1;
    }
    T* ByID(int aActID) const
    {
        const int idx = IndexOfID(aActID);
        return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)];
    }
    int IndexOfName(const QString& aName) const
    {
        for (int i = 0; i < Count(); ++i)
            if (QString::compare(FItems[static_cast<std::size_t>(i)]->Name(), aName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    T* ByName(const QString& aName) const
    {
        const int idx = IndexOfName(aName);
        return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)];
    }
    int IndexOfInternalName(const QString& aName) const
    {
        for (int i = 0; i < Count(); ++i)
            if (QString::compare(FItems[static_cast<std::size_t>(i)]->InternalName(), aName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    T* ByInternalName(const QString& aName) const
    {
        const int idx = IndexOfInternalName(aName);
        return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)];
    }
    // The aIndex-th account (from 0) of that kind, in list order.
    T* ByTypeAndIndex(int aType, int aIndex) const
    {
        int n = 0;
        for (T* act : FItems)
            if (static_cast<int>(act->RetireAccountType()) == aType && n++ == aIndex)
                return act;
        return nullptr;
    }
    int CountActive() const
    {
        return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const T* a) { return a->Active(); }));
    }
    bool AnyHasRMDMoney() const
    {
        return std::any_of(FItems.begin(), FItems.end(), [](const T* a) { return a->HasRMDMoney(); });
    }
    void InvalidateAll()
    {
        for (T* act : std::vector<T*>(FItems))
            act->Invalidate();
    }
    void ChangedAll()
    {
        for (T* act : std::vector<T*>(FItems))
            act->Changed();
    }
    // No account's reset adds to or takes from a list: the list itself is walked.
    void ResetRequests()
    {
        for (T* act : FItems)
            act->ResetRequests();
    }

    // Equal keys keep their order.
    // Stable. A household's few accounts are sorted in place, as the tax-wise
    // pass sorts them for every bracket of every year; a long list merges.
    template <class TLess>
    void Sort(const TLess& aLess)
    {
        if (FItems.size() > 16) {
            std::stable_sort(FItems.begin(), FItems.end(), aLess);
            return;
        }
        for (std::size_t i = 1; i < FItems.size(); ++i) {
            T* item = FItems[i];
            std::size_t j = i;
            for (; j > 0 && aLess(item, FItems[j - 1]); --j)
                FItems[j] = FItems[j - 1];
            FItems[j] = item;
        }
    }
    void SortByName()
    {
        Sort([](const T* l, const T* r) { return QString::localeAwareCompare(l->Name().toLower(), r->Name().toLower()) < 0; });
    }

    // Orders the accounts for one tax bracket; those with the all-brackets
    // distribution model go last.
    void SortByBracket(double aBracketPosition, Currency aCapGainsAdvantage)
    {
        for (T* act : FItems) {
            const double v = std::fabs(1.0 - aBracketPosition - act->TaxableFraction());
            if (act->TaxModel() == aitmCapitalGains)
                act->BracketSortValue = (v * 10000.0 - static_cast<double>(aCapGainsAdvantage.Raw())) / 10000.0;
            else
                act->BracketSortValue = v;
        }
        Sort([](const T* l, const T* r) {
            const bool l0 = l->TaxDistModel() == rtdmAllTiers;
            const bool r0 = r->TaxDistModel() == rtdmAllTiers;
            if (l0 != r0)
                return r0;
            return l->BracketSortValue < r->BracketSortValue;
        });
    }

protected:
    void SetOwnsObjects(bool aValue) { FOwnsObjects = aValue; }
    std::vector<T*> FItems;

private:
    void FreeAll()
    {
        // Each account's destructor may reach back into the lists; take them out first.
        std::vector<T*> items;
        items.swap(FItems);
        for (T* act : items)
            delete act;
    }

    TRetireActMgr* FOwner;
    bool FOwnsObjects = false;
};

template <class T>
class TBaseRetireOtherAccounts : public TBaseRetireAccounts<T>
{
public:
    // aListClassName names the concrete list in the trace when it goes.
    explicit TBaseRetireOtherAccounts(TRetireActMgr* aOwner,
                                      QString aListClassName = QStringLiteral("TBaseRetireOtherAccounts"))
        : TBaseRetireAccounts<T>(aOwner), FListClassName(std::move(aListClassName))
    {
        this->SetOwnsObjects(true);
    }
    ~TBaseRetireOtherAccounts() override { RetireAccountLists::TraceListDestroyed(FListClassName, this->Count()); }

    const QString& ListClassName() const { return FListClassName; }
    virtual QString DefaultAccountName() const = 0;
    // "<default name> #<n>" for the first n from Count + 1 that no account has as its name.
    QString NextFreeName() const
    {
        for (int n = this->Count() + 1;; ++n) {
            const QString name = QStringLiteral("%1 #%2").arg(DefaultAccountName()).arg(n);
            if (this->IndexOfName(name) < 0)
                return name;
        }
    }
    virtual QString GetFooter() const { return QString(); }
    virtual bool HasFooter() const { return false; }
    virtual bool MonthsOutOfStep() const
    {
        std::vector<TRetireAccount*> acts(this->FItems.begin(), this->FItems.end());
        return RetireAccountLists::MonthsOutOfStep(this->Owner(), acts);
    }
    virtual void CalculateAll()
    {
        for (T* act : std::vector<T*>(this->FItems))
            act->Calculate();
    }
    virtual T* NewAccount(int aActID) = 0;
    virtual void ResetOwners() = 0;
    virtual void AddPopupMenuItems(TActsPopupMenuItems& aMenu) {}
    virtual void PopupMenuItemClicked(int aItem, int aValue) {}
    virtual void LoadListSettings(TMemIniFile& aSettings) {}
    virtual void SaveListSettings(TMemIniFile& aSettings) {}
    // The client's rows of the list as this session last read or wrote them,
    // so that a save of the whole list never deletes or overwrites unseen a
    // row another session stored meanwhile; null until the list is loaded or
    // saved. Bookkeeping of the store, so a save of a const list keeps it too.
    const std::shared_ptr<TFBRowSetGuard>& StoredRows() const { return FStoredRows; }
    void SetStoredRows(std::shared_ptr<TFBRowSetGuard> aGuard) const { FStoredRows = std::move(aGuard); }

private:
    QString FListClassName;
    mutable std::shared_ptr<TFBRowSetGuard> FStoredRows;
};
