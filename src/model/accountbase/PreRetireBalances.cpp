#include "model/accountbase/PreRetireBalances.h"

#include "foundation/types/DateTime.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TPreRetireBalance::TPreRetireBalance(TDateTime aDate, double aROR, Currency aEEContrib, Currency aEEInterest,
                                     Currency aEEBalance, Currency aERContrib, Currency aERInterest,
                                     Currency aERBalance, Currency aLoanPayment, Currency aInterest,
                                     Currency aBalance, Currency aFee, Currency aRMD)
    : ROR(aROR), EEContrib(aEEContrib), EEInterest(aEEInterest), EEBalance(aEEBalance), ERContrib(aERContrib),
      ERInterest(aERInterest), ERBalance(aERBalance), LoanPayment(aLoanPayment), Interest(aInterest),
      Balance(aBalance), TotalContrib(aEEContrib + aERContrib + aLoanPayment), Fee(aFee), RMD(aRMD)
{
    SetDate(aDate);
}

void TPreRetireBalance::SetDate(TDateTime aValue)
{
    FDate = aValue;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    FYear = y;
    FMonth = m;
}

void TPreRetireBalance::Reset(TDateTime aDate)
{
    ROR = 0;
    EEContrib = EEInterest = EEBalance = Currency();
    ERContrib = ERInterest = ERBalance = Currency();
    LoanPayment = Interest = Balance = TotalContrib = Fee = RMD = Currency();
    SetDate(aDate);
    FTxs.Clear();
}

void TPreRetireBalance::AddValues(const TPreRetireBalance& aItem, bool aAddBalances)
{
    ROR = (ROR + 1) * (aItem.ROR + 1) - 1;
    LoanPayment += aItem.LoanPayment;
    EEInterest += aItem.EEInterest;
    EEContrib += aItem.EEContrib;
    ERInterest += aItem.ERInterest;
    ERContrib += aItem.ERContrib;
    TotalContrib += aItem.TotalContrib;
    Interest += aItem.Interest;
    if (aAddBalances) {
        EEBalance += aItem.EEBalance;
        ERBalance += aItem.ERBalance;
        Balance += aItem.Balance;
    }
    Fee += aItem.Fee;
    RMD += aItem.RMD;
    FTxs.AppendAll(aItem.FTxs);
}

void TPreRetireBalance::CopyDate(const TPreRetireBalance& aItem)
{
    FDate = aItem.FDate;
    FYear = aItem.FYear;
    FMonth = aItem.FMonth;
}

void TPreRetireBalance::AssignDateValues(const TPreRetireBalance& aItem)
{
    CopyDate(aItem);
    EEBalance = aItem.EEBalance;
    ERBalance = aItem.ERBalance;
    Balance = aItem.Balance;
    FTxs.Assign(aItem.FTxs);
}

void TPreRetireBalance::AssignAll(const TPreRetireBalance& aItem)
{
    if (&aItem == this)
        return;
    CopyDate(aItem);
    ROR = aItem.ROR;
    EEContrib = aItem.EEContrib;
    EEInterest = aItem.EEInterest;
    EEBalance = aItem.EEBalance;
    ERContrib = aItem.ERContrib;
    ERInterest = aItem.ERInterest;
    ERBalance = aItem.ERBalance;
    LoanPayment = aItem.LoanPayment;
    Interest = aItem.Interest;
    Balance = aItem.Balance;
    TotalContrib = aItem.TotalContrib;
    Fee = aItem.Fee;
    RMD = aItem.RMD;
    FTxs.Assign(aItem.FTxs);
}

TPreRetireBalance& TPreRetireBalances::AddRow(TDateTime aDate, double aROR, Currency aEEContrib,
                                              Currency aEEInterest, Currency aEEBalance, Currency aERContrib,
                                              Currency aERInterest, Currency aERBalance, Currency aLoanPayment,
                                              Currency aInterest, Currency aBalance, Currency aFee, Currency aRMD)
{
    TPreRetireBalance& row = AppendRow(aDate);
    row.ROR = aROR;
    row.EEContrib = aEEContrib;
    row.EEInterest = aEEInterest;
    row.EEBalance = aEEBalance;
    row.ERContrib = aERContrib;
    row.ERInterest = aERInterest;
    row.ERBalance = aERBalance;
    row.LoanPayment = aLoanPayment;
    row.Interest = aInterest;
    row.Balance = aBalance;
    row.TotalContrib = aEEContrib + aERContrib + aLoanPayment;
    row.Fee = aFee;
    row.RMD = aRMD;
    return row;
}

TPreRetireBalance& TPreRetireBalances::AddDate(TDateTime aDate)
{
    return AppendRow(aDate);
}

void TPreRetireBalances::AppendRows(const TPreRetireBalances& aRows, int aFirst)
{
    for (std::size_t i = static_cast<std::size_t>(std::max(aFirst, 0)); i < aRows.FItems.size(); ++i)
        AppendRow(aRows.FItems[i]->Date()).AssignAll(*aRows.FItems[i]);
}

std::unique_ptr<TPreRetireBalance> TPreRetireBalances::TakeRow(TDateTime aDate)
{
    if (FSpares.empty())
        return std::make_unique<TPreRetireBalance>(aDate);
    std::unique_ptr<TPreRetireBalance> row = std::move(FSpares.back());
    FSpares.pop_back();
    row->Reset(aDate);
    return row;
}

void TPreRetireBalances::SpareRows()
{
    for (std::unique_ptr<TPreRetireBalance>& row : FItems)
        FSpares.push_back(std::move(row));
    FItems.clear();
}

TPreRetireBalance& TPreRetireBalances::Add(TDateTime aDate, Currency aBalance)
{
    TPreRetireBalance& row = AddDate(aDate);
    row.Balance = aBalance;
    return row;
}

void TPreRetireBalances::AddAllValues(const TPreRetireBalances& aPreRetireValues)
{
    if (&aPreRetireValues == this)
        return;
    for (const auto& r : aPreRetireValues.FItems) {
        const int idx = IndexOfDate(r->Date());
        if (idx >= 0) {
            Items(idx).AddValues(*r, true);
            continue;
        }
        // A new day goes where its date belongs, so the date searches stay valid.
        std::unique_ptr<TPreRetireBalance> copy = TakeRow(0);
        copy->AssignAll(*r);
        const auto at = std::upper_bound(FItems.begin(), FItems.end(), DateTime::FloorDays(r->Date()),
                                         [](int d, const std::unique_ptr<TPreRetireBalance>& row) {
                                             return d < DateTime::FloorDays(row->Date());
                                         });
        FItems.insert(at, std::move(copy));
    }
}

int TPreRetireBalances::IndexOfDate(TDateTime aDate) const
{
    const int key = DateTime::FloorDays(aDate);
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), key,
                                     [](const std::unique_ptr<TPreRetireBalance>& row, int k) {
                                         return DateTime::FloorDays(row->Date()) < k;
                                     });
    if (it == FItems.end() || DateTime::FloorDays((*it)->Date()) != key)
        return -1;
    return static_cast<int>(it - FItems.begin());
}

int TPreRetireBalances::NearestIndex(TDateTime aDate) const
{
    if (FItems.empty())
        return -1;
    const int exact = IndexOfDate(aDate);
    if (exact >= 0)
        return exact;
    const int key = DateTime::FloorDays(aDate);
    int best = 0;
    int bestDist = std::abs(DateTime::FloorDays(FItems.front()->Date()) - key);
    for (int i = 1; i < Count(); ++i) {
        const int dist = std::abs(DateTime::FloorDays(FItems[static_cast<std::size_t>(i)]->Date()) - key);
        if (dist > bestDist)
            break;
        if (dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

TPreRetireBalance* TPreRetireBalances::NearestRow(TDateTime aDate) const
{
    const int idx = NearestIndex(aDate);
    return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)].get();
}

Currency TPreRetireBalances::BalanceForDate(TDateTime aDate) const
{
    if (FItems.empty())
        return Currency();
    const int idx = IndexOfDate(aDate);
    if (idx >= 0)
        return Items(idx).TotalBalance();
    int r = Count() - 1;
    while (r >= 0 && FItems[static_cast<std::size_t>(r)]->Date() >= aDate)
        --r;
    if (r < 0)
        return Currency();
    const TPreRetireBalance& rr = Items(r);
    if (r == Count() - 1)
        return rr.TotalBalance();
    const TPreRetireBalance& s = Items(r + 1);
    const int days = DateTime::FloorDays(s.Date()) - DateTime::FloorDays(rr.Date());
    if (days < 1)
        return rr.TotalBalance();
    const long double part =
        (s.TotalBalance() - s.TotalContrib - rr.TotalBalance()).ToExtended() * (aDate - rr.Date()) / days;
    return rr.TotalBalance() + Currency(RoundMoneyExt(part));
}

Currency TPreRetireBalances::EOYBalance(int aYear) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Year() == aYear)
            return (*it)->TotalBalance();
    return Currency();
}

Currency TPreRetireBalances::ContribsForYear(int aYear) const
{
    Currency total;
    for (const auto& r : FItems)
        if (r->Year() == aYear)
            total += r->LoanPayment + r->EEContrib + r->ERContrib;
    return total;
}

Currency TPreRetireBalances::EEContribForYear(int aYear) const
{
    Currency total;
    for (const auto& r : FItems) {
        if (r->Year() > aYear)
            break;
        if (r->Year() == aYear)
            total += r->EEContrib;
    }
    return total;
}

bool TPreRetireBalances::HasTxs() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->Txs().Count() > 0; });
}
