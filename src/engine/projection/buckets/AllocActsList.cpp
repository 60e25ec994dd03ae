// The bucket list's own operations: adding and naming buckets, their years,
// the shared calendar, the run steps, the totals the pages show and storage.

#include "engine/projection/analysis/RetireAllocActs.h"

#include "model/accountbase/RetireActMgr.h"
#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/AllocSteps.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <vector>

namespace {

const QString AllocListCountSection = QStringLiteral("RetireRetireAllocs");
const QString AllocListBucketPrefix = QStringLiteral("RetireAllocAct_");
// More buckets than this in a stored text means the text is damaged.
constexpr int AllocListMaxBuckets = 1000;

} // namespace

TRetireAllocAct* TRetireAllocActs::Bucket(int aIndex) const
{
    auto* bucket = dynamic_cast<TRetireAllocAct*>(Items(aIndex));
    if (!bucket)
        throw ERangeError(QStringLiteral("Item %1 of the bucket list is not a bucket").arg(aIndex));
    return bucket;
}

TRetireAllocAct& TRetireAllocActs::AddBucket(int aID, const QString& aName)
{
    auto* bucket = new TRetireAllocAct(Owner(), this, aID, aName);
    Add(bucket);
    return *bucket;
}

TRetireAllocAct& TRetireAllocActs::AddNew()
{
    int id = 0;
    for (TRetireAccount* act : List())
        id = std::max(id, act->ActID());
    // Against the stored names: the shown ones follow the positions.
    const auto taken = [this](const QString& aName) {
        return std::any_of(List().begin(), List().end(), [&aName](TRetireAccount* act) {
            return QString::compare(act->TRetireAccount::Name(), aName, Qt::CaseInsensitive) == 0;
        });
    };
    QString name;
    for (int n = Count() + 1;; ++n) {
        name = QStringLiteral("%1 #%2").arg(KindName()).arg(n);
        if (!taken(name))
            break;
    }
    return AddBucket(id + 1, name);
}

void TRetireAllocActs::DeleteBucket(int aIndex)
{
    if (Owner())
        Owner()->Transfers().ClearTransfers();
    RemoveAt(aIndex);
}

bool TRetireAllocActs::UseCustomNames() const { return FSaving || FSetup->GetAllocationCustomNames(); }

int TRetireAllocActs::GetStartYearIdx(const TRetireAllocAct* aBucket) const
{
    int years = 0;
    for (int i = 0; i < Count(); ++i) {
        const TRetireAllocAct* bucket = Bucket(i);
        if (bucket == aBucket)
            break;
        years += bucket->Dist().NumYears();
    }
    return years;
}

int TRetireAllocActs::CountBucketsEndingAfter(int aYears) const
{
    int years = 0;
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        years += Bucket(i)->Dist().NumYears();
        if (years > aYears)
            ++count;
    }
    return count;
}

bool TRetireAllocActs::UsesFixedIncomeAct() const
{
    if (!FSetup->DistAllowFixedAct())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Bucket(i)->Dist().GetCalcUsesFixedIncomeAct())
            return true;
    return false;
}

void TRetireAllocActs::RecalcDates(const TRetireAllocAct* aBucket)
{
    int from = aBucket ? IndexOf(aBucket) + 1 : 1;
    for (int i = std::max(from, 0); i < Count(); ++i)
        Bucket(i)->CalcDistributionDates();
}

void TRetireAllocActs::CalcAllocations()
{
    for (int i = 0; i < Count(); ++i) {
        TRetireAllocAct* bucket = Bucket(i);
        bucket->CalcAllocateIncomes();
        bucket->CalcPresentValueOfNeeds();
    }
}

void TRetireAllocActs::CalcAccumValues()
{
    for (int i = 0; i < Count(); ++i)
        Bucket(i)->CalcAccumValues();
}

TAllocMonths& TRetireAllocActs::GetAllocMonths()
{
    if (!FMonies || FMonies->Count() == 0) {
        FMonths->Clear();
        return *FMonths;
    }
    const TDateTime currentEnd = Owner() ? Owner()->CurrentMonthEnd() : (*FMonies)[0].Date();
    const bool stale = FMonths->IsEmpty() || AllocDay(FMonths->First().FDate) != AllocDay(currentEnd) ||
                       AllocDay(FMonths->Last().FDate) != AllocDay(FMonies->Last().Date()) ||
                       AllocDay(FMonths->ClientRetiredDate()) != AllocDay(FMonies->ClientRetiredDate()) ||
                       AllocDay(FMonths->SpouseRetiredDate()) != AllocDay(FMonies->SpouseRetiredDate());
    if (stale)
        RebuildAllocMonths();
    return *FMonths;
}

void TRetireAllocActs::RebuildAllocMonths()
{
    FMonths->Clear();
    const TRetireValuesMonthlyMonies& months = *FMonies;
    const TDateTime firstProjection = months[0].Date();
    TDateTime date = Owner() ? Owner()->CurrentMonthEnd() : firstProjection;
    TDateTime prev = 0;
    while (AllocDay(date) < AllocDay(firstProjection)) {
        FMonths->Add(FMonths->IsEmpty() ? 0 : static_cast<int>(date - prev), 0, date);
        prev = date;
        date = LastDayOfMonthAfter(1, date);
    }
    const bool hasSpouse = Owner() && Owner()->HasSpouse();
    TRetirementStatusSet before;
    for (int i = 0; i < months.Count(); ++i) {
        const TRetireValuesTimePeriod& p = months[i];
        int days = p.Days();
        if (i == 0)
            days = FMonths->IsEmpty() ? 0 : static_cast<int>(p.Date() - FMonths->Last().FDate);
        const TRetirementStatusSet now = p.RetireStatus();
        int who = 0;
        if (now.Contains(csClient) && !before.Contains(csClient))
            who |= 1;
        if (hasSpouse && now.Contains(csSpouse) && !before.Contains(csSpouse))
            who |= 2;
        before = now;
        FMonths->Add(days, who, p.Date());
    }
}

// ---- totals

Currency TRetireAllocActs::GetTotalFundsNeeded()
{
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Bucket(i)->GetFundsNeeded();
    return total;
}

Currency TRetireAllocActs::GetTotalFunded()
{
    Currency deposits;
    for (int i = 0; i < Count(); ++i)
        deposits += Bucket(i)->GetTotalDeposits();
    return std::min(deposits, GetTotalFundsNeeded());
}

Currency TRetireAllocActs::GetFundsNeededToday()
{
    const quint8 funding = FSetup->FundingOccurs();
    Currency total;
    for (int i = 0; i < Count(); ++i) {
        TRetireAllocAct* bucket = Bucket(i);
        if (funding == 1 || (funding == 3 && bucket->GetFundingOccurs() == raafoToday))
            total += bucket->GetFundsNeededToday();
    }
    return total;
}

Currency TRetireAllocActs::GetFundsNeededAtRetire(TClientSpouse aWho)
{
    const quint8 funding = FSetup->FundingOccurs();
    const TRetireAllocActFundingOccurs own = aWho == csSpouse ? raafoSpouseRetire : raafoClientRetire;
    Currency total;
    for (int i = 0; i < Count(); ++i) {
        TRetireAllocAct* bucket = Bucket(i);
        if (funding == 2 || (funding == 3 && bucket->GetFundingOccurs() == own))
            total += bucket->GetFundsNeededAtRetire(aWho == csSpouse ? 1 : 0);
    }
    return total;
}

Currency TRetireAllocActs::GetClientRetireDeposits() const
{
    if (FSetup->FundingOccurs() == 1 || (Owner() && Owner()->SameRetireDate()))
        return Currency();
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Bucket(i)->GetRetireDeposits(csClient);
    return total;
}

Currency TRetireAllocActs::GetSpouseRetireDeposits() const
{
    if (FSetup->FundingOccurs() == 1 || !Owner() || !Owner()->HasSpouse() || Owner()->SameRetireDate())
        return Currency();
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Bucket(i)->GetRetireDeposits(csSpouse);
    return total;
}

Currency TRetireAllocActs::GetRetireDeposits() const
{
    if (FSetup->FundingOccurs() == 1 || (Owner() && Owner()->HasSpouse() && !Owner()->SameRetireDate()))
        return Currency();
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Bucket(i)->GetDeposits().GetTotalForTiming(ttRetire);
    return total;
}

Currency TRetireAllocActs::GetTodayDeposits() const
{
    if (FSetup->FundingOccurs() == 2)
        return Currency();
    Currency total;
    for (int i = 0; i < Count(); ++i)
        total += Bucket(i)->GetTodayDeposits();
    return total;
}

namespace {

// The sum of aBalance over the funding accounts of aOwner (-1: all), each
// account once however often the list names it.
Currency AllocListFundingSum(const TAllocWithdrawalActs& aList, int aOwner, Currency (ITxWithdrawalAct::*aBalance)())
{
    std::vector<ITxWithdrawalAct*> seen;
    Currency total;
    for (int i = 0; i < aList.Count(); ++i) {
        ITxWithdrawalAct* act = aList.Items(i).Account;
        if (!act || (aOwner >= 0 && static_cast<int>(act->GetOwner()) != aOwner))
            continue;
        if (std::find(seen.begin(), seen.end(), act) != seen.end())
            continue;
        seen.push_back(act);
        total += (act->*aBalance)();
    }
    return total;
}

} // namespace

Currency TRetireAllocActs::GetFundingTodayBalanceAfterTx(int aOwner) const
{
    return AllocListFundingSum(*FFundingActs, aOwner, &ITxWithdrawalAct::GetTodayBalanceAfterTx);
}

Currency TRetireAllocActs::GetFundingRetireBalance(int aOwner) const
{
    return AllocListFundingSum(*FFundingActs, aOwner, &ITxWithdrawalAct::GetRetireBalance);
}

Currency TRetireAllocActs::GetFundingRetireBalanceAfterTx(int aOwner) const
{
    return AllocListFundingSum(*FFundingActs, aOwner, &ITxWithdrawalAct::GetRetireBalanceAfterTx);
}

Currency TRetireAllocActs::GetFundingTodayBalance(int aOwner) const
{
    return AllocListFundingSum(*FFundingActs, aOwner, &ITxWithdrawalAct::GetTodayBalance);
}

// ---- storage

void TRetireAllocActs::LoadFromINIFile(const TMemIniFile& aIF)
{
    FSetup->LoadFromINIFile(aIF);
    Clear();
    const int count = std::clamp(aIF.ReadInteger(AllocListCountSection, QStringLiteral("Count"), 0), 0,
                                 AllocListMaxBuckets);
    for (int i = 0; i < count; ++i) {
        const QString section = AllocListBucketPrefix + QString::number(i);
        TRetireAllocAct& bucket = AddNew();
        bucket.SetName(aIF.ReadString(section, QStringLiteral("ActName"),
                                      QStringLiteral("Allocation #%1").arg(i + 1)));
        bucket.LoadFromINIFile(section, aIF);
    }
}

void TRetireAllocActs::SaveToINIFile(TMemIniFile& aIF)
{
    struct TSavingGuard
    {
        bool& Flag;
        explicit TSavingGuard(bool& aFlag) : Flag(aFlag) { Flag = true; }
        ~TSavingGuard() { Flag = false; }
    } guard(FSaving);

    FSetup->SaveToINIFile(aIF);
    // A shorter list leaves no sections of removed buckets behind.
    QStringList sections;
    aIF.ReadSections(sections);
    for (const QString& section : sections)
        if (section.startsWith(AllocListBucketPrefix, Qt::CaseInsensitive) ||
            section.compare(AllocListCountSection, Qt::CaseInsensitive) == 0)
            aIF.EraseSection(section);
    if (Count() > 0)
        aIF.WriteInteger(AllocListCountSection, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        Bucket(i)->SaveToINIFile(AllocListBucketPrefix + QString::number(i), aIF);
}
