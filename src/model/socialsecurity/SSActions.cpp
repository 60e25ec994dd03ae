#include "model/socialsecurity/SSActions.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPIACalc.h"
#include "model/socialsecurity/SSPersons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <mutex>

namespace {

// Blocks of one size carved from chunks kept for the program's life and
// handed out again once freed, by any thread: a pool holds no more than the
// most blocks in use at once.
template <std::size_t Size>
class TSSBlocks
{
public:
    static constexpr std::size_t BlockSize =
        (Size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

    static void* Take()
    {
        TSSBlocks& pool = Instance();
        std::lock_guard lock(pool.FLock);
        if (pool.FFree) {
            TFree* block = pool.FFree;
            pool.FFree = block->Next;
            return block;
        }
        if (pool.FNext == pool.FEnd) {
            pool.FChunks.push_back(std::make_unique_for_overwrite<TChunk>());
            pool.FNext = pool.FChunks.back()->Bytes;
            pool.FEnd = pool.FNext + sizeof(TChunk::Bytes);
        }
        void* block = pool.FNext;
        pool.FNext += BlockSize;
        return block;
    }

    static void Give(void* aBlock) noexcept
    {
        TSSBlocks& pool = Instance();
        std::lock_guard lock(pool.FLock);
        auto* block = static_cast<TFree*>(aBlock);
        block->Next = pool.FFree;
        pool.FFree = block;
    }

private:
    struct TFree
    {
        TFree* Next;
    };
    struct TChunk
    {
        alignas(std::max_align_t) std::byte Bytes[BlockSize * 512];
    };
    static TSSBlocks& Instance()
    {
        // Never destroyed: actions of static lists may be freed after it would be.
        static auto* pool = new TSSBlocks;
        return *pool;
    }
    std::mutex FLock;
    std::vector<std::unique_ptr<TChunk>> FChunks;
    std::byte* FNext = nullptr;
    std::byte* FEnd = nullptr;
    TFree* FFree = nullptr;
};

using TSSActionBlocks = TSSBlocks<sizeof(TSSAction)>;
using TSSActionListBlocks = TSSBlocks<SSActionListRoom * sizeof(void*)>;

} // namespace

void* SSTakeActionList() { return TSSActionListBlocks::Take(); }

void SSGiveActionList(void* aList) noexcept
{
    if (aList)
        TSSActionListBlocks::Give(aList);
}

void* TSSAction::operator new(std::size_t aSize)
{
    // A derived action is larger: it comes from the heap.
    return aSize == sizeof(TSSAction) ? TSSActionBlocks::Take() : ::operator new(aSize);
}

void TSSAction::operator delete(void* aBlock, std::size_t aSize) noexcept
{
    if (!aBlock)
        return;
    if (aSize == sizeof(TSSAction))
        TSSActionBlocks::Give(aBlock);
    else
        ::operator delete(aBlock, aSize);
}

TSSAction::TSSAction(TSSActionType aType, TDateTime aDate, double aIncome, int aMonthsEarly)
    : ActionType(aType), Income(aIncome), MonthsEarly(aMonthsEarly),
      SubjectToGPO(aType == ssaSpousal || aType == ssaSurvivor)
{
    SetDate(aDate);
}

TSSAction::TSSAction(const TSSAction& aAction) { TSSAction::Assign(aAction); }

void TSSAction::SetDate(TDateTime aValue)
{
    FDate = aValue != 0 ? FirstDayOfMonth(std::trunc(aValue)) : 0;
    FDateInt = static_cast<int>(std::trunc(FDate));
}

void TSSAction::Assign(const TSSAction& aAction)
{
    ActionType = aAction.ActionType;
    Years = aAction.Years;
    Months = aAction.Months;
    // Already the first of its month, as SetDate left it.
    FDate = aAction.FDate;
    FDateInt = aAction.FDateInt;
    Income = aAction.Income;
    IncomeFV = aAction.IncomeFV;
    Notes = aAction.Notes;
    MonthsEarly = aAction.MonthsEarly;
    SubjectToGPO = aAction.SubjectToGPO;
    DisplayIncome = aAction.DisplayIncome;
}

void TSSPIAAdjAction::Assign(const TSSAction& aAction)
{
    TSSAction::Assign(aAction);
    if (const auto* adj = dynamic_cast<const TSSPIAAdjAction*>(&aAction))
        EarnedIncomeAdjMonths = adj->EarnedIncomeAdjMonths;
}

bool SSActionLess(const TSSAction& a, const TSSAction& b)
{
    if (a.DateInt() != b.DateInt())
        return a.DateInt() < b.DateInt();
    const auto first = [](const TSSAction& x) { return x.ActionType == ssaFile || x.ActionType == ssaCurrBenefits; };
    return first(a) && !first(b);
}

int TSSActions::IndexOf(const TSSAction* aAction) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == aAction)
            return static_cast<int>(i);
    return -1;
}

int TSSActions::Add(std::unique_ptr<TSSAction> aItem)
{
    if (!aItem)
        return -1;
    CalcYearsMonths(*aItem);
    return AddPrepared(std::move(aItem));
}

int TSSActions::AddPrepared(std::unique_ptr<TSSAction> aItem)
{
    if (!aItem)
        return -1;
    // A person's scenario has a few actions: room for them at the first.
    if (FItems.capacity() == 0)
        FItems.reserve(SSActionListRoom);
    FItems.push_back(std::move(aItem));
    const int index = Count() - 1;
    SortByDate();
    return index;
}

void TSSActions::CalcYearsMonths(TSSAction& aItem) const
{
    if (FPerson)
        CalcYearsMonths(*FPerson, aItem);
}

void TSSActions::CalcYearsMonths(const TSSBasePerson& aPerson, TSSAction& aItem)
{
    const int months = SSAgeMonthsInMonth(aPerson.DOB(), aItem.Date());
    aItem.Years = months / 12;
    aItem.Months = months % 12;
}

void TSSActions::SortByDate()
{
    const auto less = [](const auto& a, const auto& b) { return SSActionLess(*a, *b); };
    if (std::is_sorted(FItems.begin(), FItems.end(), less))
        return;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return SSActionLess(*a, *b); });
}

void TSSActions::Assign(const TSSActions& aActions)
{
    if (&aActions == this)
        return;
    FItems.clear();
    for (const auto& item : aActions.FItems)
        FItems.push_back(item->Clone());
}

TSSAction* TSSActions::GetActionByType(TSSActionType aType) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->ActionType == aType)
            return it->get();
    return nullptr;
}

TSSAction* TSSActions::GetPrevAction(const TSSAction* aAction) const
{
    const int index = IndexOf(aAction);
    if (index <= 0)
        return nullptr;
    TSSActionType wanted;
    if (aAction->ActionType == ssaEaringIncomePIAAdj)
        wanted = ssaFile;
    else if (aAction->ActionType == ssaEarnedIncomePIASpousalAdj)
        wanted = ssaSpousal;
    else
        return FItems[static_cast<std::size_t>(index - 1)].get();
    for (int i = index - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->ActionType == wanted)
            return FItems[static_cast<std::size_t>(i)].get();
    return FItems.front().get();
}

void TSSActions::GetActionsForDate(TDateTime aDate, std::vector<TSSAction*>& aActions, TDateTime& aNextActionDate) const
{
    aNextActionDate = SSNoNextActionDate;
    aActions.clear();
    const int date = static_cast<int>(std::trunc(aDate));
    const auto taken = [&aActions](TSSActionType aType) {
        return std::any_of(aActions.begin(), aActions.end(), [aType](const TSSAction* a) { return a->ActionType == aType; });
    };
    for (int i = Count() - 1; i >= 0; --i) {
        TSSAction* action = FItems[static_cast<std::size_t>(i)].get();
        if (action->Income <= 0)
            continue;
        if (action->DateInt() > date) {
            aNextActionDate = action->Date();
            continue;
        }
        // The next claim that pays; a note never changes what is in effect.
        for (int j = i + 1; j < Count(); ++j)
            if (FItems[static_cast<std::size_t>(j)]->Income > 0) {
                aNextActionDate = FItems[static_cast<std::size_t>(j)]->Date();
                break;
            }
        bool superseded = false;
        switch (action->ActionType) {
        case ssaFile:
        case ssaCurrBenefits:
            superseded = taken(ssaEaringIncomePIAAdj);
            break;
        case ssaSpousal:
            superseded = taken(ssaEarnedIncomePIASpousalAdj);
            break;
        case ssaEarnedIncomePIASpousalAdj:
            superseded = taken(ssaSpousal);
            break;
        default:
            break;
        }
        if (!superseded) {
            // Walking backwards, inserting before equals keeps the list's order on one day.
            const auto pos = std::lower_bound(aActions.begin(), aActions.end(), action,
                                              [](const TSSAction* a, const TSSAction* b) { return SSActionLess(*a, *b); });
            aActions.insert(pos, action);
        }
        if ((taken(ssaSpousal) && taken(ssaEaringIncomePIAAdj))
            || (taken(ssaEarnedIncomePIASpousalAdj)
                && (taken(ssaEaringIncomePIAAdj) || taken(ssaFile) || taken(ssaCurrBenefits)))
            || action->ActionType == ssaSurvivor)
            break;
    }
}

TSSAction* TSSActions::AddAdj(TSSActionType aType, TDateTime aFRAYearMonth)
{
    auto* action = dynamic_cast<TSSPIAAdjAction*>(GetActionByType(aType));
    if (!action) {
        TDateTime date = aFRAYearMonth;
        const TDateTime nextMonth = FirstDayOfNextMonth(Clock::Today());
        if (nextMonth > date)
            date = nextMonth;
        auto created = std::make_unique<TSSPIAAdjAction>(aType, date, 1.0, 0);
        action = created.get();
        Add(std::move(created));
    }
    action->IncEarnedIncomeAdjMonths();
    return action;
}

void TSSActions::ResetAdj(TSSActionType aType)
{
    if (auto* found = dynamic_cast<TSSPIAAdjAction*>(GetActionByType(aType)))
        found->ResetEarnedIncomeAdjMonths();
}
