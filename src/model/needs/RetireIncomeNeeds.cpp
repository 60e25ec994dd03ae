#include "model/needs/RetireIncomeNeeds.h"

#include "model/tax/retirement/RetireActTaxInfo.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>

TRetireCustomExpenseItem& TRetireCustomExpenseItems::Add(int aID, TCustomExpenseTaxType aTaxType, Currency aValue)
{
    const int i = IndexOf(aID, aTaxType);
    if (i >= 0) {
        FItems[static_cast<std::size_t>(i)].Value += aValue;
        return FItems[static_cast<std::size_t>(i)];
    }
    FItems.push_back({aID, aTaxType, aValue});
    return FItems.back();
}

void TRetireCustomExpenseItems::AddItems(const TRetireCustomExpenseItems& aItems)
{
    // Adding a list to itself walks a copy, as Add may grow the list.
    if (&aItems == this) {
        const std::vector<TRetireCustomExpenseItem> source = aItems.FItems;
        for (const TRetireCustomExpenseItem& i : source)
            Add(i.ID, i.TaxType, i.Value);
        return;
    }
    for (const TRetireCustomExpenseItem& i : aItems.FItems)
        Add(i.ID, i.TaxType, i.Value);
}

void TRetireCustomExpenseItems::Assign(const TRetireCustomExpenseItems& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    Add(aItems);
}

int TRetireCustomExpenseItems::IndexOf(int aID, TCustomExpenseTaxType aTaxType) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].ID == aID && FItems[i].TaxType == aTaxType)
            return static_cast<int>(i);
    return -1;
}

Currency TRetireCustomExpenseItems::GetExpense(int aID, TCustomExpenseTaxType aTaxType) const
{
    const int i = IndexOf(aID, aTaxType);
    return i < 0 ? Currency() : FItems[static_cast<std::size_t>(i)].Value;
}

Currency TRetireCustomExpenseItems::GetByID(int aID) const
{
    Currency sum;
    for (const TRetireCustomExpenseItem& i : FItems)
        if (i.ID == aID)
            sum += i.Value;
    return sum;
}

Currency TRetireCustomExpenseItems::GetExpense(TCustomExpenseTaxType aTaxType) const
{
    Currency sum;
    for (const TRetireCustomExpenseItem& i : FItems)
        if (i.TaxType == aTaxType)
            sum += i.Value;
    return sum;
}

void TRetireCustomExpenseItems::AverageValues(double aReciprocal)
{
    for (TRetireCustomExpenseItem& i : FItems)
        i.Value = RoundToCents(i.Value.ToExtended() * aReciprocal);
}

TRetireIncomeNeed::TRetireIncomeNeed(IRetireNeedsActMgr* aActMgr)
    : FActMgr(aActMgr), FActTaxes(std::make_unique<TRetireActTaxes>())
{
}

TRetireIncomeNeed::~TRetireIncomeNeed() = default;

void TRetireIncomeNeed::Initialize(TRetirementStatusSet aRetireStatus, TIncomeTimePeriods aIncomeStatus,
                                   TDateTime aDate)
{
    if (aDate > 0) {
        FFill.Date = aDate;
        // A recycled period mostly takes the date it had before: decoded once.
        if (aDate != FDecoded.Date) {
            int day = 0;
            DateTime::DecodeDate(aDate, FDecoded.Year, FDecoded.Month, day);
            FDecoded.LeapYear = DateTime::IsLeapYear(FDecoded.Year);
            FDecoded.Date = aDate;
        }
        FFill.Year = FDecoded.Year;
        FFill.Month = FDecoded.Month;
        FFill.CalendarMonth = static_cast<TMonth>(FFill.Month - 1);
        FFill.LeapYear = FDecoded.LeapYear;
    }
    FFill.RetireStatus = aRetireStatus;
    FFill.IncomeStatus = aIncomeStatus;
}

void TRetireIncomeNeed::Assign(const TRetireIncomeNeed& aSource)
{
    if (&aSource == this)
        return;
    FFill.Date = aSource.FFill.Date;
    FFill.Year = aSource.FFill.Year;
    FFill.Month = aSource.FFill.Month;
    FFill.LeapYear = aSource.FFill.LeapYear;
    FNumMonths = aSource.FNumMonths;
    FFill.Age = aSource.FFill.Age;
    FFill.EOYAge = aSource.FFill.EOYAge;
    FFill.RMDRequired = aSource.FFill.RMDRequired;
    FFill.Alive = aSource.FFill.Alive;
    FFill.LivingStatus = aSource.FFill.LivingStatus;
    FFill.RetireStatus = aSource.FFill.RetireStatus;
    FCSNeed = aSource.FCSNeed;
    FBudgetItems.Assign(aSource.FBudgetItems);
    FCustomExpenses.Assign(aSource.FCustomExpenses);
    FActTaxes->Assign(*aSource.FActTaxes);
    FFill.Days = 0;
}

void TRetireIncomeNeed::Clear()
{
    FFill.Date = 0;
    FFill.Year = 0;
    FFill.Month = 0;
    FFill.Days = 0;
    FFill.LeapYear = false;
    FFill.Age = {};
    FFill.RMDRequired = {};
    FFill.Alive = {true, true};
    FFill.LivingStatus = {rlsBothAlive, rlsBothAlive};
    FFill.RetireStatus = TRetirementStatusSet{csClient, csSpouse};
    FCSNeed = {};
    FActTaxes->Clear();
    FCustomExpenses.Clear();
    FBudgetItems.Clear();
}

bool TRetireIncomeNeed::ClearRunValues()
{
    if (typeid(*this) != typeid(TRetireIncomeNeed))
        return false;
    ClearNeedRunValues();
    return true;
}

bool TRetireIncomeNeed::ClearFillRunValues(std::span<const std::unique_ptr<TRetireIncomeNeed>> aFill)
{
    for (const std::unique_ptr<TRetireIncomeNeed>& item : aFill)
        if (!item->ClearRunValues())
            return false;
    return true;
}

void TRetireIncomeNeed::AddValues(const TRetireIncomeNeed& aOther)
{
    AddNeedSums(aOther);
    FActTaxes->AddValues(*aOther.FActTaxes);
}

void TRetireIncomeNeed::AverageValues(int aCount)
{
    if (aCount < 1)
        return;
    const double r = 1.0 / aCount;
    for (Currency& n : FCSNeed)
        n = RoundToCents(n.ToExtended() * r);
    FBudgetItems.AverageValues(r);
    FCustomExpenses.AverageValues(r);
}

TRetireIncomeNeeds::TRetireIncomeNeeds(TRetireMoneyType aMoneyType, TRetireSideFundAct* aSideFund,
                                       IRetireNeedsActMgr* aActMgr)
    : FActMgr(aActMgr), FConfig(std::make_unique<TRetireIncomeNeedConfig>(aMoneyType, aSideFund))
{
}

TRetireIncomeNeeds::~TRetireIncomeNeeds() = default;

void TRetireIncomeNeeds::OutOfRange(int aIndex) const
{
    throw std::out_of_range("period " + std::to_string(aIndex) + " of a table of " + std::to_string(FCount));
}

std::unique_ptr<TRetireIncomeNeed> TRetireIncomeNeeds::NewItem() { return std::make_unique<TRetireIncomeNeed>(FActMgr); }

TRetireIncomeNeed& TRetireIncomeNeeds::Add(TRetirementStatusSet aRetireStatus, TIncomeTimePeriods aIncomeStatus,
                                           TDateTime aDate)
{
    FKeptCount = -1;
    const auto slot = static_cast<std::size_t>(FCount);
    if (slot < FItems.size()) {
        TRetireIncomeNeed& spare = *FItems[slot];
        if (FItemType && typeid(spare) == *FItemType && spare.Recycle()) {
            spare.Initialize(aRetireStatus, aIncomeStatus, aDate);
            Appended(spare);
            return spare;
        }
        // A period that cannot be recycled ends the spares.
        FItems.resize(slot);
    }
    std::unique_ptr<TRetireIncomeNeed> item = NewItem();
    FItemType = &typeid(*item);
    item->Initialize(aRetireStatus, aIncomeStatus, aDate);
    TRetireIncomeNeed& ref = *item;
    Add(std::move(item));
    return ref;
}

int TRetireIncomeNeeds::Add(std::unique_ptr<TRetireIncomeNeed> aItem)
{
    FKeptCount = -1;
    TRetireIncomeNeed& item = *aItem;
    // Before the spares, which stay for later periods; the last spare gives
    // up its room, so periods handed in never grow the table past its largest fill.
    if (static_cast<std::size_t>(FCount) < FItems.size())
        FItems.pop_back();
    FItems.insert(FItems.begin() + FCount, std::move(aItem));
    Appended(item);
    return Count() - 1;
}

void TRetireIncomeNeeds::Appended(TRetireIncomeNeed& aItem)
{
    if (FCount == 0) {
        FClientRetiredDate = -1;
        FSpouseRetiredDate = -1;
    }
    const TRetireIncomeNeed* previous = FCount > 0 ? FItems[static_cast<std::size_t>(FCount - 1)].get() : nullptr;
    if (previous && aItem.Date() > 0 && aItem.Date() > previous->Date())
        aItem.FFill.Days = static_cast<int>(std::trunc(aItem.Date() - previous->Date()));
    else
        aItem.FFill.Days = 0;
    aItem.FConfig = FConfig.get();
    if (FClientRetiredDate == -1 && aItem.RetireStatus().Contains(csClient))
        FClientRetiredDate = aItem.Date();
    if (FSpouseRetiredDate == -1 && aItem.RetireStatus().Contains(csSpouse))
        FSpouseRetiredDate = aItem.Date();
    ++FCount;
}

std::uint64_t TRetireIncomeNeeds::NewFillSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool TRetireIncomeNeeds::TakeBackFill(const TRetireNeedFillKey& aKey, int aCount)
{
    if (!(aKey == FKeptFill))
        return false;
    return TakeBackKept(aCount);
}

bool TRetireIncomeNeeds::TakeBackFillDates(const TRetireNeedFillKey& aKey, int aCount)
{
    if (!aKey.SameDates(FKeptFill) || !TakeBackKept(aCount))
        return false;
    // The ages are about to change: the periods are no longer the kept fill.
    FKeptCount = -1;
    return true;
}

bool TRetireIncomeNeeds::TakeBackKept(int aCount)
{
    if (FCount != 0 || FKeptCount != aCount || aCount <= 0)
        return false;
    // Every period of a fill is of one class (Add drops the spares at a
    // change of class), so the first answers for all: a class that cannot be
    // recycled refuses there, before any period is cleared, and is filled anew.
    const std::span<const std::unique_ptr<TRetireIncomeNeed>> fill(FItems.data(), static_cast<std::size_t>(aCount));
    if (!fill.front()->ClearFillRunValues(fill)) {
        FKeptCount = -1;
        return false;
    }
    // As Appended left them; the retired dates they noted stand, as no
    // period was added since.
    for (const std::unique_ptr<TRetireIncomeNeed>& item : fill)
        item->FConfig = FConfig.get();
    FCount = aCount;
    return true;
}

void TRetireIncomeNeeds::UpdateAnnualIndexes()
{
    // The kept fill's periods keep their years while the fill is kept: indexed
    // once, its indexes copied back for each fill taken back.
    const bool keptFill = FCount > 0 && FCount == FKeptCount;
    if (keptFill && FKeptFillIndexed) {
        FAnnualIndexes.assign(FKeptFillIndexes.begin(), FKeptFillIndexes.end());
        return;
    }
    // The list keeps its room from one run to the next.
    FAnnualIndexes.clear();
    if (FCount == 0)
        return;
    int year = FItems.front()->Year();
    int start = 0;
    for (int i = 1; i < FCount; ++i) {
        const int y = FItems[static_cast<std::size_t>(i)]->Year();
        if (y > year) {
            FAnnualIndexes.push_back({i - 1, start, year});
            start = i;
            year = y;
        }
    }
    FAnnualIndexes.push_back({FCount - 1, start, year});
    if (keptFill) {
        FKeptFillIndexes.assign(FAnnualIndexes.begin(), FAnnualIndexes.end());
        FKeptFillIndexed = true;
    }
}

int TRetireIncomeNeeds::IndexOfDate(TDateTime aDate) const
{
    if (FCount == 0)
        return -1;
    const int last = Count() - 1;
    if (aDate < Items(0).Date())
        return -1;
    if (aDate == Items(0).Date())
        return 0;
    if (aDate > Items(last).Date())
        return -1;
    if (aDate == Items(last).Date())
        return last;
    int lo = 0;
    int hi = last;
    while (hi - lo > 1) {
        const int mid = (hi + lo) / 2;
        const TDateTime d = Items(mid).Date();
        if (aDate < d)
            hi = mid;
        else if (aDate > d)
            lo = mid;
        else
            return mid;
    }
    return -1;
}

TRetireIncomeNeed* TRetireIncomeNeeds::ByDate(TDateTime aDate) const
{
    const int i = IndexOfDate(aDate);
    return i < 0 ? nullptr : &Items(i);
}
