#include "model/accountbase/RetireActTransfers.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/RetireActMsgs.h"

#include <QVariant>
#include <algorithm>
#include <unordered_set>

namespace {

void Notify(const TTxNotifyEvent& aEvent, void* aSender)
{
    if (aEvent)
        aEvent(aSender);
}

const TTxTiming AllTimings[] = {ttRetire, ttToday};

} // namespace

// ---- TRetireActTxRequest

void TRetireActTxRequest::SetMethod(quint8 aValue)
{
    if (FMethod == aValue)
        return;
    FMethod = aValue;
    Changed();
}

void TRetireActTxRequest::SetDollar(Currency aValue)
{
    if (!CurrencyDiffers(FDollar, aValue))
        return;
    FDollar = aValue;
    Changed();
}

void TRetireActTxRequest::SetPercent(double aValue)
{
    if (!FloatDiffers(FPercent, aValue))
        return;
    FPercent = aValue;
    Changed();
}

void TRetireActTxRequest::SetTiming(TTxTiming aValue)
{
    if (FTiming == aValue)
        return;
    FTiming = aValue;
    Changed();
}

void TRetireActTxRequest::SetOwner(TClientSpouse aValue)
{
    if (FOwner == aValue)
        return;
    FOwner = aValue;
    Changed();
}

void TRetireActTxRequest::Changed()
{
    Notify(FOnChange, this);
}

double TRetireActTxRequest::GetValue() const
{
    switch (FMethod) {
    case txwmPercent:
        return FPercent;
    case txwmDollar:
    case txwmLeaveBalance:
        return FDollar.ToDouble();
    default:
        return 0;
    }
}

void TRetireActTxRequest::Assign(const TRetireActTxRequest& aItem)
{
    FMethod = aItem.FMethod;
    FDollar = aItem.FDollar;
    FPercent = aItem.FPercent;
    FTiming = aItem.FTiming;
    FOwner = aItem.FOwner;
}

bool TRetireActTxRequest::SourceNameIsOfClass(const QString& aSourceName, const QString& aClassName)
{
    return aSourceName.startsWith(aClassName);
}

// ---- TRetireActTxRequests

TRetireActTxRequests::TRetireActTxRequests(ITxDepositAct* aTarget, TTxNotifyEvent aOnChange)
    : FTarget(aTarget), FOnChange(std::move(aOnChange))
{
}

TRetireActTxRequest& TRetireActTxRequests::Add()
{
    FItems.push_back(std::make_unique<TRetireActTxRequest>([this](void*) { Notify(FOnChange, this); }));
    return *FItems.back();
}

void TRetireActTxRequests::Assign(const TRetireActTxRequests& aList)
{
    if (&aList == this)
        return;
    FItems.clear();
    for (const auto& item : aList.FItems) {
        TRetireActTxRequest& copy = Add();
        copy.Assign(*item);
        copy.SourceNames() = item->SourceNames();
    }
}

// ---- TTxWithdrawal

QString TTxWithdrawal::GetMethodText() const
{
    switch (Method) {
    case txwmNone:
        return QStringLiteral("None");
    case txwmFullBalance:
        return QStringLiteral("Full Balance");
    case txwmPercent:
        return TrimmedPercent(Value, 4);
    case txwmDollar:
        return TrimmedDollar(Value);
    case txwmLeaveBalance:
        return QStringLiteral("Leave Balnace of ") + TrimmedDollar(Value);
    default:
        return QStringLiteral("Unknown Withdrawal Method");
    }
}

double TTxWithdrawal::GetFraction(Currency aBalance) const
{
    const double balance = aBalance.ToDouble();
    switch (Method) {
    case txwmFullBalance:
        return 1;
    case txwmPercent:
        return Value * 0.01;
    case txwmDollar:
        return balance > 0 ? std::min(Value / balance, 1.0) : 0;
    case txwmLeaveBalance:
        return balance > Value ? std::min((balance - Value) / balance, 1.0) : 0;
    default:
        return 0;
    }
}

// ---- TTxWithdrawals

TTxWithdrawal& TTxWithdrawals::AddWithdrawal(quint8 aMethod, TTxTiming aTiming, IBaseTxDepositAct* aTarget,
                                             double aValue)
{
    FItems.push_back(std::make_unique<TTxWithdrawal>(aMethod, aTarget, aValue, aTiming));
    TTxWithdrawal& record = *FItems.back();
    if (aTiming == ttToday && FSource)
        FSource->Changed();
    return record;
}

void TTxWithdrawals::DeleteAt(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (FSource)
        FSource->Changed();
    FItems.erase(FItems.begin() + aIndex);
}

void TTxWithdrawals::RemoveTarget(const IBaseTxDepositAct* aTarget)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->Target == aTarget)
            DeleteAt(i);
}

void TTxWithdrawals::ClearTimings(TTxTimings aTimings)
{
    bool hadToday = HasActiveTiming(ttToday);
    bool hadRetire = HasActiveTiming(ttRetire);
    if (aTimings.IsEmpty()) {
        FItems.clear();
    } else {
        for (int i = Count() - 1; i >= 0; --i)
            if (aTimings.Contains(FItems[static_cast<std::size_t>(i)]->Timing))
                DeleteAt(i);
        hadToday = hadToday && aTimings.Contains(ttToday);
        hadRetire = hadRetire && aTimings.Contains(ttRetire);
    }
    if (hadToday && FSource)
        FSource->Changed();
    if (hadRetire && FSource && FSource->GetActMgr())
        FSource->GetActMgr()->InvalidateCalcs();
}

void TTxWithdrawals::Assign(const TTxWithdrawals& aList)
{
    if (&aList == this)
        return;
    ClearTimings({});
    for (const auto& item : aList.FItems)
        FItems.push_back(std::make_unique<TTxWithdrawal>(item->Method, nullptr, item->Value, item->Timing));
}

bool TTxWithdrawals::HasActiveTiming(TTxTiming aTiming) const
{
    return std::any_of(FItems.begin(), FItems.end(), [aTiming](const auto& w) {
        return w->Timing == aTiming && w->Method != txwmNone && (w->Method == txwmFullBalance || w->Value > 0);
    });
}

bool TTxWithdrawals::HasWithdrawnAmounts() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& w) { return w->Amount > Currency(); });
}

Currency TTxWithdrawals::GetWithdrawalTotal(TTxTiming aTiming) const
{
    Currency total;
    for (const auto& w : FItems)
        if (w->Timing == aTiming)
            total += w->Amount;
    return total;
}

double TTxWithdrawals::GetWithdrawnFraction(TTxTiming aTiming, Currency aBalance) const
{
    double total = 0;
    for (const auto& w : FItems)
        if (w->Timing == aTiming)
            total += w->GetFraction(aBalance);
    return std::min(total, 1.0);
}

void TTxWithdrawals::Sort()
{
    const auto rank = [](quint8 aMethod) {
        switch (aMethod) {
        case txwmNone:
            return 0;
        case txwmPercent:
            return 1;
        case txwmDollar:
            return 2;
        case txwmLeaveBalance:
            return 3;
        case txwmFullBalance:
            return 10;
        default:
            return 20;
        }
    };
    std::stable_sort(FItems.begin(), FItems.end(), [&](const auto& l, const auto& r) {
        if (l->Timing != r->Timing)
            return l->Timing == ttRetire;
        if (rank(l->Method) != rank(r->Method))
            return rank(l->Method) < rank(r->Method);
        if (l->Value != r->Value) {
            if (l->Method == txwmPercent || l->Method == txwmDollar)
                return l->Value < r->Value;
            if (l->Method == txwmLeaveBalance)
                return l->Value > r->Value;
        }
        const int lid = l->Target ? l->Target->GetActID() : -1;
        const int rid = r->Target ? r->Target->GetActID() : -1;
        return lid < rid;
    });
}

bool TTxWithdrawals::IsCircular(const TTxWithdrawal& aRecord) const
{
    if (!aRecord.Target)
        return false;
    TRetireAccount* target = aRecord.Target->GetAccount();
    for (const TTxTiming timing : AllTimings) {
        std::unordered_set<const TRetireAccount*> visited;
        std::vector<TRetireAccount*> pending{target};
        int rounds = 0;
        while (!pending.empty()) {
            TRetireAccount* act = pending.back();
            pending.pop_back();
            if (!act || !visited.insert(act).second)
                continue;
            if (++rounds > MaxCircularWalkRounds) {
                // Treated as circular so no money moves on an unchecked chain.
                if (FSource && FSource->GetAccount())
                    FSource->GetAccount()->Errors().Add(
                        rmtError, FSource->GetActName(false),
                        QStringLiteral("The check for circular transfers stopped after %1 accounts; the transfer "
                                       "does not occur.")
                            .arg(MaxCircularWalkRounds));
                return true;
            }
            auto* source = dynamic_cast<ITxWithdrawalAct*>(act);
            if (!source)
                continue;
            const TTxWithdrawals& list = source->GetWithdrawals();
            for (int i = list.Count() - 1; i >= 0; --i) {
                const TTxWithdrawal& w = list.Items(i);
                if (w.Timing != timing || !w.Target)
                    continue;
                TRetireAccount* next = w.Target->GetAccount();
                if (next == target)
                    return true;
                pending.push_back(next);
            }
        }
    }
    return false;
}

Currency TTxWithdrawals::ProcessWithdrawal(TTxWithdrawal& aRecord)
{
    Currency balance;
    if (aRecord.Timing == ttToday) {
        balance = FSource->GetTodayBalanceAfterTx();
    } else {
        FSource->GetRetireBalance();
        balance = FSource->GetRetireBalanceAfterTx();
    }
    Currency amount;
    if (balance > Currency()) {
        switch (aRecord.Method) {
        case txwmFullBalance:
            amount = balance;
            break;
        case txwmPercent:
            // A percent as entered makes exact half cents: to the even cent.
            amount = std::min(CentsHalfEvenOf(balance, aRecord.Value * 0.01L), balance);
            break;
        case txwmDollar:
            amount = std::min(Currency(aRecord.Value), balance);
            break;
        case txwmLeaveBalance:
            amount = std::max(balance - Currency(aRecord.Value), Currency());
            break;
        default:
            break;
        }
    }
    aRecord.Amount = amount;
    if (aRecord.Timing == ttToday)
        FSource->Changed();
    if (aRecord.Target) {
        aRecord.Target->GetDeposits().AddDeposit(FSource->GetActName(false), aRecord.Timing, FSource->GetOwner(),
                                                 amount);
        if (auto* bucket = dynamic_cast<ITxIncomeAllocDepositAct*>(aRecord.Target))
            bucket->MarkFunded();
    }
    return amount;
}

void TTxWithdrawals::ProcessAll(TTxTiming aTiming)
{
    Sort();
    for (int i = 0; i < Count(); ++i) {
        TTxWithdrawal& w = *FItems[static_cast<std::size_t>(i)];
        if (w.Timing == aTiming && !IsCircular(w))
            ProcessWithdrawal(w);
    }
}

QString TTxWithdrawals::GetDescription() const
{
    QString description;
    for (const TTxTiming timing : {ttToday, ttRetire}) {
        const QString timingText = timing == ttToday ? QStringLiteral("today") : QStringLiteral("at retirement");
        int first = -1, last = -1, counted = 0;
        for (int i = 0; i < Count(); ++i) {
            const TTxWithdrawal& w = *FItems[static_cast<std::size_t>(i)];
            if (w.Timing == timing && w.Amount > Currency()) {
                if (first < 0)
                    first = i;
                last = i;
                ++counted;
            }
        }
        if (first < 0)
            continue;
        QString part;
        for (int i = first; i <= last; ++i) {
            const TTxWithdrawal& w = *FItems[static_cast<std::size_t>(i)];
            if (w.Timing != timing)
                continue;
            if (IsCircular(w)) {
                // Added to what the timing has so far; the transfer after it continues the list.
                if (part.endsWith(QLatin1Char(';')))
                    part.chop(1);
                part += Format(QStringLiteral("%sransfer %s is circular therefore does not occur;"),
                               {description.isEmpty() && part.isEmpty() ? QStringLiteral("T") : QStringLiteral("; and T"),
                                timingText});
                continue;
            }
            if (w.Amount <= Currency())
                continue;
            if (part.isEmpty())
                part = description.isEmpty()
                           ? Format(QStringLiteral("For %s: %s transfer"), {FSource->GetActName(false), timingText})
                           : QStringLiteral("; and ") + timingText;
            if (counted > 1 && i == last)
                part += QStringLiteral(" and");
            const QString targetName =
                w.Target && w.Target->GetAccount() ? w.Target->GetAccount()->Name() : QString();
            part = Format(QStringLiteral("%s %.0m to %s"), {part, QVariant::fromValue(w.Amount.ToDouble()), targetName});
            if (i != last)
                part += QStringLiteral(";");
        }
        description += part;
    }
    if (!description.isEmpty())
        description += QStringLiteral(".");
    return description.trimmed();
}

// ---- TRetireActTxDeposits

void TRetireActTxDeposits::AddDeposit(const QString& aSourceName, TTxTiming aTiming, TClientSpouse aOwner,
                                      Currency aAmount)
{
    if (aAmount <= Currency())
        return;
    for (const auto& d : FItems) {
        if (QString::compare(d->SourceName, aSourceName, Qt::CaseInsensitive) == 0 && d->Timing == aTiming &&
            d->Owner == aOwner) {
            d->Amount += aAmount;
            if (FAccount) {
                if (aTiming == ttToday)
                    FAccount->Changed();
                else if (FAccount->ActMgr())
                    FAccount->ActMgr()->InvalidateCalcs();
            }
            return;
        }
    }
    auto d = std::make_unique<TRetireActTxDeposit>();
    d->SourceName = aSourceName;
    d->Timing = aTiming;
    d->Owner = aOwner;
    d->Amount = aAmount;
    FItems.push_back(std::move(d));
}

void TRetireActTxDeposits::ClearTimings(TTxTimings aTimings)
{
    if (aTimings.IsEmpty()) {
        FItems.clear();
        return;
    }
    std::erase_if(FItems, [aTimings](const auto& d) { return aTimings.Contains(d->Timing); });
}

Currency TRetireActTxDeposits::GetTotal() const
{
    Currency total;
    for (const auto& d : FItems)
        total += d->Amount;
    return total;
}

Currency TRetireActTxDeposits::GetTotalForTiming(TTxTiming aTiming) const
{
    Currency total;
    for (const auto& d : FItems)
        if (d->Timing == aTiming)
            total += d->Amount;
    return total;
}

Currency TRetireActTxDeposits::GetTotalForTimingAndOwner(TTxTiming aTiming, TClientSpouse aOwner) const
{
    Currency total;
    for (const auto& d : FItems)
        if (d->Timing == aTiming && d->Owner == aOwner)
            total += d->Amount;
    return total;
}

bool TRetireActTxDeposits::HasDeposits() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& d) { return d->Amount > Currency(); });
}

// ---- funding accounts of the bucket strategy

bool TAllocWithdrawalAct::AppliesTo(TTxTiming aTiming) const
{
    switch (Available) {
    case 0:
        return aTiming == ttToday;
    case 1:
        return aTiming == ttRetire;
    case 2:
        return true;
    default:
        return false;
    }
}

TAllocWithdrawalAct::TAllocWithdrawalAct(ITxWithdrawalAct* aAccount, quint8 aAvailable)
    : Account(aAccount), RetireAct(aAccount ? aAccount->GetAccount() : nullptr), Available(aAvailable)
{
}

TAllocWithdrawalAct& TAllocWithdrawalActs::Add(ITxWithdrawalAct* aAccount, quint8 aAvailable)
{
    FItems.push_back(std::make_unique<TAllocWithdrawalAct>(aAccount, aAvailable));
    return *FItems.back();
}

bool TAllocWithdrawalActs::ContainsAct(const TRetireAccount* aAct) const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [aAct](const auto& e) { return e->Account && e->RetireAct == aAct; });
}

void TAllocWithdrawalActs::RemoveAct(const TRetireAccount* aAct)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->RetireAct == aAct)
            FItems.erase(FItems.begin() + i);
}

void TAllocWithdrawalActs::Prune()
{
    if (!FMgr)
        return;
    const std::vector<ITxWithdrawalAct*> active = FMgr->Transfers().WithdrawalActs();
    for (int i = Count() - 1; i >= 0; --i) {
        ITxWithdrawalAct* act = FItems[static_cast<std::size_t>(i)]->Account;
        if (std::find(active.begin(), active.end(), act) == active.end())
            FItems.erase(FItems.begin() + i);
    }
}

QString TAllocWithdrawalActs::GetNames() const
{
    QString names;
    for (const auto& e : FItems)
        names += (e->Account ? e->Account->GetActName(false) : QString()) + QStringLiteral("\r");
    return names;
}
