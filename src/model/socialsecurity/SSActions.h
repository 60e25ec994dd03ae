#pragma once

// The dated claiming steps of one person: filing for the own, spousal or
// survivor benefit, the earnings-test adjustments the calculation adds, and
// notes. The list decides which actions are in effect at a date.

#include "foundation/model/EnumTypes.h"
#include "foundation/types/DateTime.h"
#include "model/socialsecurity/SocialSecurityTypes.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <vector>

class TSSBasePerson;

using TSSActionTypeSet = TEnumSet<TSSActionType>;

inline constexpr TDateTime SSNoNextActionDate = 9999999.0;
inline const QString SSEarningsTestNote =
    QStringLiteral("(Benefits received before retirement were reduced due to the Earning Test.)");
inline const QString SSGPOReductionNote =
    QStringLiteral("(GPO adjustments due to pension increases eventually cause this benefit to be reduced to $0.)");

class TSSAction
{
public:
    TSSAction(TSSActionType aType, TDateTime aDate, double aIncome, int aMonthsEarly);
    explicit TSSAction(const TSSAction& aAction);
    virtual ~TSSAction() = default;
    TSSAction& operator=(const TSSAction&) = delete;

    virtual void Assign(const TSSAction& aAction);
    virtual std::unique_ptr<TSSAction> Clone() const { return std::make_unique<TSSAction>(*this); }
    // A claiming search makes and frees actions by the tens of thousands:
    // freed ones are kept for the next instead of going back to the heap.
    static void* operator new(std::size_t aSize);
    static void operator delete(void* aBlock, std::size_t aSize) noexcept;

    TSSActionType ActionType = ssaFile;
    int Years = 0;
    int Months = 0;
    TDateTime Date() const { return FDate; }
    // Always the first day of its month; 0 stays 0.
    void SetDate(TDateTime aValue);
    int DateInt() const { return FDateInt; }
    double Income = 0;
    double IncomeFV = 0;
    QStringList Notes;
    int MonthsEarly = 0;
    bool SubjectToGPO = false;
    double DisplayIncome = 0;

    bool HasEarningsTestNote() const { return Notes.contains(SSEarningsTestNote); }
    bool HasGPOReductionNote() const { return Notes.contains(SSGPOReductionNote); }

private:
    TDateTime FDate = 0;
    int FDateInt = 0;
};

// The own or spousal benefit recalculated at full retirement age, crediting
// back the months withheld under the earnings test.
class TSSPIAAdjAction : public TSSAction
{
public:
    using TSSAction::TSSAction;
    explicit TSSPIAAdjAction(const TSSPIAAdjAction& aAction) : TSSAction(aAction), EarnedIncomeAdjMonths(aAction.EarnedIncomeAdjMonths) {}
    void Assign(const TSSAction& aAction) override;
    std::unique_ptr<TSSAction> Clone() const override { return std::make_unique<TSSPIAAdjAction>(*this); }
    void IncEarnedIncomeAdjMonths() { ++EarnedIncomeAdjMonths; }
    void ResetEarnedIncomeAdjMonths() { EarnedIncomeAdjMonths = 0; }
    int EarnedIncomeAdjMonths = 0;
};

// A person's list of actions has room for this many at its first; that room
// comes from a pool of freed blocks, as the actions do.
inline constexpr std::size_t SSActionListRoom = 4;
void* SSTakeActionList();
void SSGiveActionList(void* aList) noexcept;

template <class T>
struct TSSActionListAllocator
{
    using value_type = T;
    TSSActionListAllocator() = default;
    template <class U>
    TSSActionListAllocator(const TSSActionListAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t aCount)
    {
        return aCount == SSActionListRoom && sizeof(T) == sizeof(void*) ? static_cast<T*>(SSTakeActionList())
                                                                       : std::allocator<T>().allocate(aCount);
    }
    void deallocate(T* aItems, std::size_t aCount) noexcept
    {
        if (aCount == SSActionListRoom && sizeof(T) == sizeof(void*))
            SSGiveActionList(aItems);
        else
            std::allocator<T>().deallocate(aItems, aCount);
    }
    friend bool operator==(const TSSActionListAllocator&, const TSSActionListAllocator&) { return true; }
};

// Sorted by day; on one day the own filing and current benefits come first.
bool SSActionLess(const TSSAction& a, const TSSAction& b);

class TSSActions
{
public:
    explicit TSSActions(const TSSBasePerson* aPerson) : FPerson(aPerson) {}
    TSSActions(const TSSActions&) = delete;
    TSSActions& operator=(const TSSActions&) = delete;

    const TSSBasePerson* Person() const { return FPerson; }
    void SetPerson(const TSSBasePerson* aPerson) { FPerson = aPerson; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TSSAction& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOf(const TSSAction* aAction) const;
    // Answers the index it was appended at (-1 for none); the list is then re-sorted.
    int Add(std::unique_ptr<TSSAction> aItem);
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    void Clear() { FItems.clear(); }
    // An action whose age at its date is already set (CalcYearsMonths).
    int AddPrepared(std::unique_ptr<TSSAction> aItem);
    void CalcYearsMonths(TSSAction& aItem) const;
    static void CalcYearsMonths(const TSSBasePerson& aPerson, TSSAction& aItem);
    void SortByDate();
    void Assign(const TSSActions& aActions);

    TSSAction* GetActionByType(TSSActionType aType) const;
    bool HasAction(TSSActionType aType) const { return GetActionByType(aType) != nullptr; }
    TSSAction* GetPrevAction(const TSSAction* aAction) const;
    // The actions in effect at aDate (sorted by date) and the date the set may change.
    void GetActionsForDate(TDateTime aDate, std::vector<TSSAction*>& aActions, TDateTime& aNextActionDate) const;

    TSSAction* AddEarnedIncomeAdj(TDateTime aFRAYearMonth) { return AddAdj(ssaEaringIncomePIAAdj, aFRAYearMonth); }
    TSSAction* AddEarnedIncomeSpousalAdj(TDateTime aFRAYearMonth) { return AddAdj(ssaEarnedIncomePIASpousalAdj, aFRAYearMonth); }
    void ResetEarnedIncomeAdj() { ResetAdj(ssaEaringIncomePIAAdj); }
    void ResetEarnedIncomeSpousalAdj() { ResetAdj(ssaEarnedIncomePIASpousalAdj); }

private:
    TSSAction* AddAdj(TSSActionType aType, TDateTime aFRAYearMonth);
    void ResetAdj(TSSActionType aType);

    const TSSBasePerson* FPerson;
    std::vector<std::unique_ptr<TSSAction>, TSSActionListAllocator<std::unique_ptr<TSSAction>>> FItems;
};
