#include "model/accountbase/RetireActMgr.h"

#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"

#include <QDate>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// Clears the flag however the pass ends.
class TProcessingGuard
{
public:
    explicit TProcessingGuard(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
    ~TProcessingGuard() { FFlag = false; }

private:
    bool& FFlag;
};

} // namespace

// ---- TRetireActMgrTansfers

TRetireActMgrTansfers::TRetireActMgrTansfers(TRetireActMgr* aMgr) : FMgr(aMgr)
{
    Invalidate();
}

void TRetireActMgrTansfers::Invalidate()
{
    FTodayDone = false;
    FRetireDone = false;
}

void TRetireActMgrTansfers::SetEnabled(bool aValue)
{
    if (FEnabled == aValue)
        return;
    FEnabled = aValue;
    if (aValue)
        Invalidate();
}

void TRetireActMgrTansfers::ProcessTransfers()
{
    if (!FEnabled)
        return;
    Invalidate();
    ProcessTodayTransfers();
}

void TRetireActMgrTansfers::EnsureTransfers(TTxTiming aTiming)
{
    if (FProcessing || !FEnabled)
        return;
    if (!FTodayDone)
        ProcessTodayTransfers();
    if (aTiming == ttRetire && !FRetireDone)
        ProcessRetireTransfers();
}

void TRetireActMgrTansfers::ProcessTodayTransfers()
{
    if (!FEnabled)
        return;
    if (FHasTransfers)
        ProcessAllocTransfers(ttToday);
    else
        ProcessRequestTransfers(ttToday);
    FTodayDone = true;
}

void TRetireActMgrTansfers::ProcessRetireTransfers()
{
    if (!FEnabled)
        return;
    if (FHasTransfers)
        ProcessAllocTransfers(ttRetire);
    else
        ProcessRequestTransfers(ttRetire);
    FRetireDone = true;
}

Currency TRetireActMgrTansfers::GetWithdrawalTotal(TRetireAccount* aAct, TTxTiming aTiming)
{
    if (!FEnabled)
        return Currency();
    EnsureTransfers(aTiming);
    ITxWithdrawalAct* source = aAct ? aAct->TransferWithdrawalSide() : nullptr;
    return source ? source->GetWithdrawals().GetWithdrawalTotal(aTiming) : Currency();
}

Currency TRetireActMgrTansfers::GetDepositTotal(TRetireAccount* aAct, TTxTiming aTiming)
{
    if (!FEnabled)
        return Currency();
    EnsureTransfers(aTiming);
    auto* target = dynamic_cast<ITxDepositAct*>(aAct);
    return target ? target->GetDeposits().GetTotalForTiming(aTiming) : Currency();
}

Currency TRetireActMgrTansfers::GetNetTransfer(TRetireAccount* aAct, TTxTiming aTiming)
{
    if (!FEnabled)
        return Currency();
    EnsureTransfers(aTiming);
    Currency net;
    if (!aAct)
        return net;
    if (IBaseTxDepositAct* target = aAct->TransferDepositSide())
        net += target->GetDeposits().GetTotalForTiming(aTiming);
    if (ITxWithdrawalAct* source = aAct->TransferWithdrawalSide())
        net -= source->GetWithdrawals().GetWithdrawalTotal(aTiming);
    return net;
}

bool TRetireActMgrTansfers::TTxParticipant::IsSource() const
{
    return Withdrawal && Act->Active() && Act->SupportsTransferWithdrawals();
}

bool TRetireActMgrTansfers::ParticipantsMatchAccounts() const
{
    const std::vector<TRetireAccount*>& acts = FMgr->Accounts().List();
    if (acts.size() != FParticipants.size())
        return false;
    for (std::size_t i = 0; i < acts.size(); ++i)
        if (acts[i] != FParticipants[i].Act)
            return false;
    return true;
}

const std::vector<TRetireActMgrTansfers::TTxParticipant>& TRetireActMgrTansfers::Participants() const
{
    // The list is compared too, as callers may change it without registering.
    if (FParticipantsStale || !ParticipantsMatchAccounts()) {
        FParticipants.clear();
        for (TRetireAccount* act : FMgr->Accounts())
            FParticipants.push_back({act, dynamic_cast<ITxDepositAct*>(act), dynamic_cast<ITxWithdrawalAct*>(act),
                                     dynamic_cast<ITxIncomeAllocDepositAct*>(act)});
        FParticipantsStale = false;
    }
    return FParticipants;
}

std::vector<ITxIncomeAllocDepositAct*> TRetireActMgrTansfers::AllocDepositActs() const
{
    std::vector<ITxIncomeAllocDepositAct*> result;
    for (const TTxParticipant& p : Participants())
        if (p.Alloc)
            result.push_back(p.Alloc);
    return result;
}

std::vector<ITxWithdrawalAct*> TRetireActMgrTansfers::WithdrawalActs() const
{
    std::vector<ITxWithdrawalAct*> result;
    for (const TTxParticipant& p : Participants())
        if (p.IsSource())
            result.push_back(p.Withdrawal);
    return result;
}

std::vector<ITxDepositAct*> TRetireActMgrTansfers::RequestDepositActs() const
{
    std::vector<ITxDepositAct*> result;
    for (const TTxParticipant& p : Participants())
        if (p.Deposit)
            result.push_back(p.Deposit);
    return result;
}

void TRetireActMgrTansfers::ResetTransfers(TTxTimings aTimings)
{
    // Asked once: clearing records registers no account.
    const std::vector<TTxParticipant>& participants = Participants();
    for (const TTxParticipant& p : participants)
        if (p.Deposit)
            p.Deposit->GetDeposits().ClearTimings(aTimings);
    for (const TTxParticipant& p : participants)
        if (p.IsSource())
            p.Withdrawal->GetWithdrawals().ClearTimings(aTimings);
    for (const TTxParticipant& p : participants)
        if (p.Alloc)
            p.Alloc->GetDeposits().ClearTimings(aTimings);
}

void TRetireActMgrTansfers::ProcessAllocTransfers(TTxTiming aTiming)
{
    if (FProcessing || !FEnabled)
        return;
    TProcessingGuard guard(FProcessing);
    ResetTransfers(aTiming == ttToday ? TTxTimings{} : TTxTimings{ttRetire});

    std::vector<ITxIncomeAllocDepositAct*> buckets = AllocDepositActs();
    std::stable_sort(buckets.begin(), buckets.end(), [](ITxIncomeAllocDepositAct* l, ITxIncomeAllocDepositAct* r) {
        const int ld = DateTime::FloorDays(l->GetDistStartDate());
        const int rd = DateTime::FloorDays(r->GetDistStartDate());
        if (ld != rd)
            return ld < rd;
        return l->GetActID() < r->GetActID();
    });
    const bool sameRetireDate = FMgr->SameRetireDate();
    std::vector<const TAllocWithdrawalActs*> pruned;
    for (ITxIncomeAllocDepositAct* bucket : buckets) {
        const TRetireAllocActFundingOccurs occurs = bucket->GetFundingOccurs();
        const TTxTiming timing = occurs == raafoToday ? ttToday : ttRetire;
        if (timing != aTiming)
            continue;
        Currency needed = bucket->GetFundsNeeded();
        TAllocWithdrawalActs& funding = bucket->GetFundingActs();
        if (std::find(pruned.begin(), pruned.end(), &funding) == pruned.end()) {
            funding.Prune();
            pruned.push_back(&funding);
        }
        for (int i = 0; i < funding.Count() && needed > Currency(); ++i) {
            TAllocWithdrawalAct& entry = funding.Items(i);
            if (!entry.Account || !entry.AppliesTo(aTiming))
                continue;
            if (aTiming == ttRetire && !sameRetireDate) {
                const TClientSpouse owner = entry.Account->GetOwner();
                if ((owner == csClient && occurs != raafoClientRetire) ||
                    (owner == csSpouse && occurs != raafoSpouseRetire))
                    continue;
            }
            TTxWithdrawals& withdrawals = entry.Account->GetWithdrawals();
            TTxWithdrawal& record = withdrawals.AddWithdrawal(txwmDollar, aTiming, bucket, needed.ToDouble());
            needed = std::max(needed - withdrawals.ProcessWithdrawal(record), Currency());
        }
    }
}

void TRetireActMgrTansfers::ProcessRequestTransfers(TTxTiming aTiming)
{
    if (FProcessing || !FEnabled)
        return;
    TProcessingGuard guard(FProcessing);
    ResetTransfers(aTiming == ttToday ? TTxTimings{} : TTxTimings{ttRetire});

    // The targets and sources straight from the participants, in their
    // order, without lists of their own: most runs have no request to match.
    const std::vector<TTxParticipant>& participants = Participants();
    std::vector<ITxWithdrawalAct*> touched;
    for (const TTxParticipant& t : participants) {
        ITxDepositAct* target = t.Deposit;
        if (!target)
            continue;
        TRetireActTxRequests& requests = target->GetRequests();
        for (int r = 0; r < requests.Count(); ++r) {
            const TRetireActTxRequest& request = requests.Items(r);
            if (!request.HasMethod() || request.Timing() != aTiming)
                continue;
            for (const QString& name : request.SourceNames()) {
                const auto it = std::find_if(participants.begin(), participants.end(), [&name](const TTxParticipant& s) {
                    return s.IsSource() && QString::compare(s.Withdrawal->GetUniqueName(), name, Qt::CaseInsensitive) == 0;
                });
                if (it == participants.end() || it->Withdrawal->GetOwner() != request.Owner())
                    continue;
                ITxWithdrawalAct* source = it->Withdrawal;
                source->GetWithdrawals().AddWithdrawal(request.Method(), request.Timing(), target, request.GetValue());
                if (std::find(touched.begin(), touched.end(), source) == touched.end())
                    touched.push_back(source);
            }
        }
    }
    for (ITxWithdrawalAct* source : touched)
        source->GetWithdrawals().ProcessAll(aTiming);
}

// ---- TRetireActMgr

TRetireActMgr::TRetireActMgr(TGlidePaths* aGlidePaths)
    : FTransfers(std::make_unique<TRetireActMgrTansfers>(this)), FAccounts(std::make_unique<TRetireAccounts>(this)),
      FSettings(std::make_unique<TRetireCalcSettings>([this](TRetireCalcSettings&) { InvalidateCalcs(); })), FGlidePaths(aGlidePaths),
      FCurrentYear(static_cast<quint16>(DateTime::YearOf(Clock::Today()))),
      FCurrentMonthEnd(LastDayOfMonth(Clock::Today()))
{
}

TRetireActMgr::~TRetireActMgr()
{
    // Accounts that outlive the manager must not call back into it.
    for (TRetireAccount* act : FAccounts->List())
        act->ClearActMgr();
    for (TRetirePersonBase* person : {FClient, FSpouse})
        if (person)
            person->ClearActMgr();
}

void TRetireActMgr::RegisterAct(TRetireAccount* aAct)
{
    FAccounts->AddIfAbsent(aAct);
    FTransfers->AccountsChanged();
}

void TRetireActMgr::UnregisterAct(TRetireAccount* aAct)
{
    FAccounts->Remove(aAct);
    FTransfers->AccountsChanged();
    if (FPersonsAttached) {
        if (FClient)
            FClient->RemoveAccount(aAct);
        if (FSpouse)
            FSpouse->RemoveAccount(aAct);
    }
    if (OnActRemoved)
        OnActRemoved(this, aAct);
}

bool TRetireActMgr::IsValidAct(const TRetireAccount* aAct) const
{
    return FAccounts->Contains(aAct);
}

void TRetireActMgr::Assign(const TRetireActMgr& aActMgr)
{
    if (&aActMgr == this)
        return;
    // Copying the settings does not notify, so the calculations are invalidated here.
    FSettings->Assign(*aActMgr.FSettings);
    InvalidateCalcs();
}

void TRetireActMgr::ActChanged()
{
    FTransfers->Invalidate();
}

void TRetireActMgr::InvalidateCalcs()
{
    if (IsUpdating())
        return;
    DataChanged();
    if (OnChange)
        OnChange(this);
}

void TRetireActMgr::SetPerson(TClientSpouse aCS, TRetirePersonBase* aPerson)
{
    (aCS == csSpouse ? FSpouse : FClient) = aPerson;
}

bool TRetireActMgr::HasSpouse() const
{
    return FClient && FClient->HasSpouse() && FSpouse;
}

bool TRetireActMgr::SameRetireDate() const
{
    return HasSpouse() && FClient->RetireDate() == FSpouse->RetireDate();
}

TClientSpouseSet TRetireActMgr::GetRetiredPersons(TDateTime aDate) const
{
    if (!HasSpouse())
        return TClientSpouseSet{csClient};
    TClientSpouseSet set;
    if (aDate >= FClient->RetireDate())
        set.Include(csClient);
    if (aDate >= FSpouse->RetireDate())
        set.Include(csSpouse);
    return set;
}

int TRetireActMgr::FirstRetireYear() const
{
    return DateTime::YearOf(FirstRetireDate());
}

TDateTime TRetireActMgr::FirstRetireDate() const
{
    if (!FClient)
        return 0;
    return HasSpouse() ? std::min(FClient->RetireDate(), FSpouse->RetireDate()) : FClient->RetireDate();
}

TDateTime TRetireActMgr::LastRetireDate() const
{
    if (!FClient)
        return 0;
    return HasSpouse() ? std::max(FClient->RetireDate(), FSpouse->RetireDate()) : FClient->RetireDate();
}

TDateTime TRetireActMgr::FirstLifeExpectDate() const
{
    if (!FClient)
        return 0;
    return HasSpouse() ? std::min(FClient->RetireLifeExpectDate(), FSpouse->RetireLifeExpectDate())
                       : FClient->RetireLifeExpectDate();
}

TDateTime TRetireActMgr::RetireEndDate() const
{
    if (!FClient)
        return 0;
    return HasSpouse() ? std::max(FClient->RetireLifeExpectDate(), FSpouse->RetireLifeExpectDate())
                       : FClient->RetireLifeExpectDate();
}

double TRetireActMgr::GetGlidePathRateForPeriod(void* aSender, TRetireAccount* aAct, int aGlidePathID, int aNumDays,
                                                TDateTime aEndDate, TDateTime aRetireDate, bool aIsLeapYear) const
{
    if (!OnGetGlidePathRateForPeriod)
        return 1.0;
    return OnGetGlidePathRateForPeriod(aSender, aAct, aGlidePathID, aNumDays, aEndDate, aRetireDate, aIsLeapYear);
}

Currency TRetireActMgr::GetIncomeForYear(quint16 aYear)
{
    Currency result(-1);
    if (OnGetIncomeForYear)
        OnGetIncomeForYear(this, aYear, result);
    return result;
}

TDateTime TRetireActMgr::ComputedMarketHitDate() const
{
    const TDateTime first = FirstRetireDate();
    if (FSettings->MarketHitYearIdx() <= 0)
        return first;
    return DateTime::EncodeDate(DateTime::YearOf(first) + FSettings->MarketHitYearIdx(), 1, 31);
}

TDateTime TRetireActMgr::GetMarketHitDate()
{
    if (FMarketHitDateCache < 0) {
        if (FSettings->MarketHitAllowed() && FSettings->MarketHitActive() && FSettings->MarketHitValue() != mhvZero)
            FMarketHitDateCache = ComputedMarketHitDate();
        else
            FMarketHitDateCache = 0;
    }
    return FMarketHitDateCache;
}

void TRetireActMgr::GetMarketHitDescrip(const QString& aDefault, QString& aText) const
{
    const TDateTime date = ComputedMarketHitDate();
    if (date <= 0) {
        aText = aDefault;
        return;
    }
    const QString when = QLocale().toString(DateTime::ToQDate(date), QStringLiteral("MMMM, yyyy"));
    QString ending;
    if (FSettings->MarketHitYearIdx() != 0)
        ending = QStringLiteral("in %s.");
    else if (!HasSpouse())
        ending = QStringLiteral("at retirement (%s).");
    else if (SameRetireDate())
        ending = QStringLiteral("at their retirement (%s).");
    else
        ending = QStringLiteral(" at the first retirement (%s).");
    aText = Format(QStringLiteral("This illustration includes a %s reduction of the cash accounts ") + ending,
                   {GapMarketHitValueText[FSettings->MarketHitValue()], when});
}

void TRetireActMgr::GetFilteredActs(TRetireAccounts& aList, bool aIncludeInactive,
                                    const std::function<bool(TRetireAccount*)>& aFilter) const
{
    aList.Clear();
    for (TRetireAccount* act : FAccounts->List()) {
        if (!HasSpouse() && act->Person() && act->Person()->ClientSpouse() == csSpouse)
            continue;
        if (!FTransfers->GetHasTransfers() && act->IsIncomeAllocAccount())
            continue;
        if (aList.Contains(act))
            continue;
        if (!aIncludeInactive && !act->Active())
            continue;
        if (aFilter && !aFilter(act))
            continue;
        aList.Add(act);
    }
}
