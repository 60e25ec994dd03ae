#include "calculators/rate_of_return/RateOfReturn.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"

#include <algorithm>
#include <cmath>
#include <set>

QString WithdrawalDepositActionName(TWithdrawalDepositAction aAction)
{
    return aAction == TWithdrawalDepositAction::wdaWithdrawal ? QStringLiteral("Withdrawal") : QStringLiteral("Deposit");
}

namespace {

bool HasCents(Currency aValue) { return CurrencyDiffers(aValue, Currency(aValue.Trunc())); }

} // namespace

void TWithdrawalDepositItem::Changed() const
{
    if (FOnDataChanged)
        FOnDataChanged();
}

void TWithdrawalDepositItem::SetValue(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FValue))
        return;
    FValue = aValue;
    Changed();
}

void TWithdrawalDepositItem::SetActionDate(QDate aDate)
{
    if (aDate == FDate)
        return;
    FDate = aDate;
    Changed();
}

void TWithdrawalDepositItem::SetActionType(TWithdrawalDepositAction aType)
{
    if (aType == FActionType)
        return;
    FActionType = aType;
    Changed();
}

void TWithdrawalDepositItems::Changed() const
{
    if (FOnDataChanged)
        FOnDataChanged();
}

TWithdrawalDepositItem& TWithdrawalDepositItems::Add()
{
    FItems.push_back(std::make_unique<TWithdrawalDepositItem>([this] { Changed(); }));
    Changed();
    return *FItems.back();
}

TWithdrawalDepositItem& TWithdrawalDepositItems::Add(QDate aDate, TWithdrawalDepositAction aType, Currency aValue)
{
    FItems.push_back(std::make_unique<TWithdrawalDepositItem>([this] { Changed(); }));
    TWithdrawalDepositItem& item = *FItems.back();
    item.FDate = aDate;
    item.FActionType = aType;
    item.FValue = aValue;
    Changed();
    return item;
}

void TWithdrawalDepositItems::Delete(int aIndex)
{
    FItems.erase(FItems.begin() + aIndex);
    Changed();
}

void TWithdrawalDepositItems::Clear()
{
    FItems.clear();
    Changed();
}

void TWithdrawalDepositItems::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->ActionDate() < b->ActionDate(); });
}

bool TWithdrawalDepositItems::HasPennyValues() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& i) { return HasCents(i->Value()); });
}

TRORCalcItem::TRORCalcItem(QDate aDate, Currency aValue)
    : FLeapYear(QDate::isLeapYear(aDate.year())),
      FValue(aValue),
      FDate(aDate),
      FYear(aDate.year()),
      FLastDayOfYear(aDate.month() == 12 && aDate.day() == 31)
{
}

void TRORCalcItems::Add(QDate aDate, Currency aValue) { FItems.emplace_back(aDate, aValue); }

void TRORCalcItems::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a.Date() < b.Date(); });
}

void TRORCalcItems::UpdateList(QDate aStartDate, QDate aEndDate, Currency aStartValue, Currency aEndValue,
                               const TWithdrawalDepositItems& aList)
{
    FItems.clear();
    Add(aStartDate, aStartValue);
    Add(aEndDate, -aEndValue);
    for (int i = 0; i < aList.Count(); ++i) {
        const TWithdrawalDepositItem& item = aList.Items(i);
        Add(item.ActionDate(),
            item.ActionType() == TWithdrawalDepositAction::wdaDeposit ? item.Value() : -item.Value());
    }
    Sort();
    Currency sum;
    for (const TRORCalcItem& f : FItems)
        sum += f.Value();
    FNetReturn = -sum;
    // Every year end between the first flow and a later one, so each interval
    // lies in one calendar year (a later flow on 31 December needs them too).
    const int firstYear = FItems.front().Year();
    std::set<int> yearEnds;
    for (std::size_t i = 1; i < FItems.size(); ++i)
        for (int y = firstYear; y < FItems[i].Year(); ++y)
            yearEnds.insert(y);
    for (int y : yearEnds) {
        const QDate end(y, 12, 31);
        const bool present = std::any_of(FItems.begin(), FItems.end(), [&](const auto& f) { return f.Date() == end; });
        if (!present)
            Add(end, Currency());
    }
    Sort();
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i].SetDays(i == 0 ? 0 : static_cast<int>(FItems[i - 1].Date().daysTo(FItems[i].Date())));
}

Currency TRORCalcItems::AccumulatedValue(double aRate) const
{
    if (FItems.empty())
        return {};
    const long double growth = 1.0L + aRate / 100.0L;
    const long double d365 = std::pow(growth, 1.0L / 365.0L) - 1.0L;
    const long double d366 = std::pow(growth, 1.0L / 366.0L) - 1.0L;
    Currency value = FItems.front().Value();
    for (std::size_t i = 1; i < FItems.size(); ++i) {
        const TRORCalcItem& f = FItems[i];
        const long double d = f.LeapYear() ? d366 : d365;
        value = CentsHalfEven(value.ToExtended() * std::pow(1.0L + d, static_cast<long double>(f.Days()))) + f.Value();
    }
    return value;
}

TRORAccount::TRORAccount()
    : FStartDate(1990, 1, 1),
      FEndDate(DateTime::ToQDate(Clock::Today())),
      FStartValue(1000),
      FEndValue(1000),
      FActions([this] { FDirty = true; })
{
}

void TRORAccount::SetStartDate(QDate aDate)
{
    if (aDate == FStartDate)
        return;
    FStartDate = aDate;
    FDirty = true;
}

void TRORAccount::SetEndDate(QDate aDate)
{
    if (aDate == FEndDate)
        return;
    FEndDate = aDate;
    FDirty = true;
}

void TRORAccount::SetStartValue(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FStartValue))
        return;
    FStartValue = aValue;
    FDirty = true;
}

void TRORAccount::SetEndValue(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FEndValue))
        return;
    FEndValue = aValue;
    FDirty = true;
}

double TRORAccount::RateOfReturn()
{
    EnsureCalculated();
    return FRateOfReturn;
}

Currency TRORAccount::NetReturn()
{
    EnsureCalculated();
    return FNetReturn;
}

bool TRORAccount::HasErrors()
{
    EnsureCalculated();
    return !FErrorMsgs.isEmpty();
}

const QStringList& TRORAccount::ErrorMsgs()
{
    EnsureCalculated();
    return FErrorMsgs;
}

bool TRORAccount::HasPennyValues() const
{
    return HasCents(FStartValue) || HasCents(FEndValue) || FActions.HasPennyValues();
}

void TRORAccount::EnsureCalculated()
{
    if (FDirty)
        Calculate();
}

void TRORAccount::CheckData()
{
    if (FEndDate <= FStartDate)
        FErrorMsgs << QStringLiteral("Start date must be before end date.");
    std::vector<const TWithdrawalDepositItem*> byDate;
    for (int i = 0; i < FActions.Count(); ++i)
        byDate.push_back(&FActions.Items(i));
    std::stable_sort(byDate.begin(), byDate.end(),
                     [](const auto* a, const auto* b) { return a->ActionDate() < b->ActionDate(); });
    if (!byDate.empty() && byDate.front()->ActionDate() < FStartDate)
        FErrorMsgs << QStringLiteral("Start date is not before all deposits and withdrawals.");
    if (!byDate.empty() && byDate.back()->ActionDate() > FEndDate)
        FErrorMsgs << QStringLiteral("End date is not after all deposits and withdrawals.");
    if (FStartValue <= Currency()) {
        // Deposits of a day count before its withdrawals, so the order two
        // same-day actions were entered in does not matter.
        std::stable_sort(byDate.begin(), byDate.end(), [](const auto* a, const auto* b) {
            if (a->ActionDate() != b->ActionDate())
                return a->ActionDate() < b->ActionDate();
            return a->ActionType() < b->ActionType();
        });
        bool depositFirst = false;
        for (const TWithdrawalDepositItem* item : byDate) {
            if (item->Value() <= Currency())
                continue;
            depositFirst = item->ActionType() == TWithdrawalDepositAction::wdaDeposit;
            break;
        }
        if (!depositFirst)
            FErrorMsgs << QStringLiteral("A deposit must occur before a withdrawal.");
    }
}

void TRORAccount::Calculate()
{
    FErrorMsgs.clear();
    FRateOfReturn = -1;
    FNetReturn = Currency();
    CheckData();
    if (!FErrorMsgs.isEmpty())
        return; // stays dirty: every later read checks again
    TRORCalcItems flows;
    flows.UpdateList(FStartDate, FEndDate, FStartValue, FEndValue, FActions);
    FNetReturn = flows.NetReturn();
    if (FNetReturn.IsZero()) {
        FRateOfReturn = 0;
        FDirty = false;
        return;
    }
    double lo = 0;
    double hi = 0;
    if (FNetReturn > Currency()) {
        try {
            Currency v;
            do {
                lo = hi;
                hi = std::max(hi + 10, hi * 1.2);
                v = flows.AccumulatedValue(hi);
                if (hi > 100 && v < Currency())
                    throw ERateOfReturnException();
            } while (v < Currency());
        } catch (const std::exception&) {
            FErrorMsgs << QStringLiteral("Rate of return is above maximum calculable value.");
        }
    } else {
        try {
            Currency v;
            do {
                hi = lo;
                lo -= 10;
                v = flows.AccumulatedValue(lo);
            } while (v > Currency() && lo > -100 + 0.00001);
            if (v > Currency()) {
                FErrorMsgs << QStringLiteral("Rate of return is below minimum value.");
                return;
            }
        } catch (const std::exception&) {
            FErrorMsgs << QStringLiteral("Rate of return is below the minimum calculable value.");
        }
    }
    do {
        const double mid = (lo + hi) / 2;
        const Currency v = flows.AccumulatedValue(mid);
        if (v > Currency())
            hi = mid;
        else {
            lo = mid;
            if (v.IsZero())
                break;
        }
    } while (hi - lo >= 0.0001);
    FRateOfReturn = lo;
    FDirty = false;
}

TRORAccount& TRORAccounts::Add()
{
    FItems.push_back(std::make_unique<TRORAccount>());
    return *FItems.back();
}

void TRORAccounts::Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }

TRORAccount* TRORAccounts::ByName(const QString& aName)
{
    for (auto& f : FItems)
        if (f->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

int TRORAccounts::DetailActionCount() const
{
    int n = 0;
    for (const auto& f : FItems)
        n += f->Actions().Count();
    return n;
}

void TRORAccounts::PreparePrint()
{
    for (auto& f : FItems)
        f->Actions().Sort();
}
