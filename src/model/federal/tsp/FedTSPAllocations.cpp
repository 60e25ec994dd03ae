#include "model/federal/tsp/FedTSPAllocations.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/federal/FedCents.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

QString TSPFundLetter(TGFCSIFundType aFundType)
{
    static const char* const letters[] = {"G", "F", "C", "S", "I"};
    return aFundType <= tspI ? QString::fromLatin1(letters[aFundType]) : QString();
}

TGFCSIFund::TGFCSIFund(TGFCSIFundType aFundType, std::function<void()> aOnChanged)
    : OnChanged(std::move(aOnChanged)), FFundType(aFundType)
{
}

void TGFCSIFund::SetEEContribAlloc(double aValue)
{
    if (FloatDiffers(FEEContribAlloc, aValue)) {
        FEEContribAlloc = aValue;
        if (OnChanged)
            OnChanged();
    }
}

void TGFCSIFund::SetBalance(Currency aValue)
{
    if (CurrencyDiffers(FBalance, aValue)) {
        FBalance = aValue;
        if (OnChanged)
            OnChanged();
    }
}

void TGFCSIFund::SetValues1(Currency aBalance, double aAllocation)
{
    SetBalance(aBalance);
    SetEEContribAlloc(aAllocation);
}

void TGFCSIFund::Assign(const TGFCSIFund& aOther)
{
    FFundType = aOther.FFundType;
    FEEContribAlloc = aOther.FEEContribAlloc;
    FBalance = aOther.FBalance;
    RetireBalance = aOther.RetireBalance;
    EEWeightedAlloc = aOther.EEWeightedAlloc;
    ERWeightedAlloc = aOther.ERWeightedAlloc;
    EEFundsWeightedAlloc = aOther.EEFundsWeightedAlloc;
    ERFundsWeightedAlloc = aOther.ERFundsWeightedAlloc;
}

TGFCSIFund& TGFCSIFunds::Add(TGFCSIFundType aFundType, Currency aBalance, double aAllocation)
{
    auto row = std::make_unique<TGFCSIFund>(aFundType);
    row->SetValues1(aBalance, aAllocation);
    row->OnChanged = [this] {
        if (OnChanged)
            OnChanged();
    };
    FItems.push_back(std::move(row));
    if (OnChanged)
        OnChanged();
    return *FItems.back();
}

TGFCSIFund* TGFCSIFunds::GetByType(TGFCSIFundType aFundType) const
{
    for (const auto& r : FItems)
        if (r->FundType() == aFundType)
            return r.get();
    return nullptr;
}

double TGFCSIFunds::TotalEEContribAlloc() const
{
    double sum = 0;
    for (const auto& r : FItems)
        sum += r->EEContribAlloc();
    return sum;
}

Currency TGFCSIFunds::TotalBalance() const
{
    Currency sum;
    for (const auto& r : FItems)
        sum += r->Balance();
    return sum;
}

double TGFCSIFunds::GetElectivePercent(TGFCSIFundType aFundType) const
{
    const TGFCSIFund* r = GetByType(aFundType);
    return r ? r->EEWeightedAlloc * 100 : 0;
}

void TGFCSIFunds::UpdateFundsWeights()
{
    const double total = TotalEEContribAlloc();
    for (const auto& r : FItems)
        r->EEFundsWeightedAlloc = total > 0 && r->EEContribAlloc() > 0 ? r->EEContribAlloc() / total : 0;
}

void TGFCSIFunds::Assign(const TGFCSIFunds& aOther)
{
    Allocation = aOther.Allocation;
    FItems.clear();
    for (const auto& r : aOther.FItems) {
        auto row = std::make_unique<TGFCSIFund>(r->FundType());
        row->Assign(*r);
        row->OnChanged = [this] {
            if (OnChanged)
                OnChanged();
        };
        FItems.push_back(std::move(row));
    }
}

TTSPMixedAlloc::TTSPMixedAlloc(TRetireActMgr* aActMgr, Currency aContrib, Currency aBalance,
                               const TBaseTSPLifeCycleFund* aFund)
    : Balance(aBalance), Contrib(aContrib), Fund(aFund), FPreRetireValues(std::make_unique<TPreRetireValues>(aActMgr))
{
}

TTSPMixedAlloc::~TTSPMixedAlloc() = default;

void TTSPMixedAlloc::Assign(const TTSPMixedAlloc& aOther)
{
    Balance = aOther.Balance;
    Contrib = aOther.Contrib;
    Fund = aOther.Fund;
    EEWeightedAlloc = aOther.EEWeightedAlloc;
}

void TTSPMixedAlloc::Clear() { FPreRetireValues->Clear(); }

Currency TTSPMixedAlloc::RetireBalance() const
{
    const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
    return rows.IsEmpty() ? Currency() : rows.Last().TotalBalance();
}

Currency TTSPMixedAlloc::InitEEContrib() const
{
    const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
    return rows.Count() < 2 ? Contrib : rows.Items(1).EEContrib;
}

Currency TTSPMixedAlloc::InitERContrib() const
{
    const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
    return rows.Count() < 2 ? Currency() : rows.Items(1).ERContrib;
}

TTSPMixedAlloc& TTSPMixedAllocs::Add(const TBaseTSPLifeCycleFund* aFund, Currency aContrib, Currency aBalance)
{
    FItems.push_back(std::make_unique<TTSPMixedAlloc>(FActMgr, aContrib, aBalance, aFund));
    if (OnChanged)
        OnChanged();
    return *FItems.back();
}

void TTSPMixedAllocs::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    if (OnChanged)
        OnChanged();
}

TTSPMixedAlloc* TTSPMixedAllocs::FindByFund(const TBaseTSPLifeCycleFund* aFund) const
{
    if (!aFund)
        return nullptr;
    for (const auto& r : FItems)
        if (r->Fund && r->Fund->ID() == aFund->ID())
            return r.get();
    return nullptr;
}

void TTSPMixedAllocs::Assign(const TTSPMixedAllocs& aOther)
{
    Allocation = aOther.Allocation;
    FItems.clear();
    for (const auto& r : aOther.FItems) {
        auto row = std::make_unique<TTSPMixedAlloc>(FActMgr, r->Contrib, r->Balance, r->Fund);
        row->Assign(*r);
        FItems.push_back(std::move(row));
    }
}

Currency TTSPMixedAllocs::TotalContrib() const
{
    Currency sum;
    for (const auto& r : FItems)
        sum += r->Contrib;
    return sum;
}

Currency TTSPMixedAllocs::TotalBalance() const
{
    Currency sum;
    for (const auto& r : FItems)
        sum += r->Balance;
    return sum;
}

bool TTSPMixedAllocs::HasExpiredFunds() const
{
    for (const auto& r : FItems)
        if (r->Fund && r->Fund->GetHasExpired())
            return true;
    return false;
}

void TTSPFundAllocs::Add(TGFCSIFundType aFundType, Currency aBalance)
{
    for (auto& r : FItems)
        if (r.Fund == aFundType) {
            r.Balance += aBalance;
            return;
        }
    FItems.push_back({aBalance, aFundType});
}

Currency TTSPFundAllocs::GetBalanceByFundType(TGFCSIFundType aFundType) const
{
    for (const auto& r : FItems)
        if (r.Fund == aFundType)
            return r.Balance;
    return {};
}

Currency TTSPFundAllocs::TotalBalance() const
{
    Currency sum;
    for (const auto& r : FItems)
        sum += r.Balance;
    return sum;
}

double TTSPFundAllocs::GetFundTypeAlloc(TGFCSIFundType aFundType) const
{
    const Currency total = TotalBalance();
    if (total <= Currency())
        return 0;
    return static_cast<double>(GetBalanceByFundType(aFundType) / total) * 100;
}

void TTSPCurrentAlloc::AddFundMix(const TBaseTSPLifeCycleFund& aFund, Currency aAmount, TTSPFundAllocs& aList)
{
    const TTSPAllocQuarter* q = aFund.GetTSPValuesForDate(Clock::Today());
    if (!q)
        return;
    for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
        aList.Add(t, FedCents(aAmount.ToExtended() * q->GetAllocByFundType(t)));
}

void TTSPCurrentAlloc::GetClientAlloc(const TBaseTSPLifeCycleFund* aFund, TTSPFundAllocs& aList) const
{
    if (!aFund || !Act)
        return;
    if (!aFund->IsCustom()) {
        if (Act->CurrentBalance() > Currency())
            AddFundMix(*aFund, Act->CurrentBalance(), aList);
        return;
    }
    for (int i = 0; i < Act->GFCSIFunds().Count(); ++i) {
        const TGFCSIFund& row = Act->GFCSIFunds().Items(i);
        if (row.Balance() > Currency())
            aList.Add(row.FundType(), row.Balance());
    }
    if (aFund->IsMixed())
        for (int i = 0; i < Act->MixedAllocs().Count(); ++i) {
            const TTSPMixedAlloc& row = Act->MixedAllocs().Items(i);
            if (row.Balance > Currency() && row.Fund)
                AddFundMix(*row.Fund, row.Balance, aList);
        }
}

void TTSPCurrentAlloc::GetLifeCycleAlloc(int aFundID, TTSPFundAllocs& aList) const
{
    if (const TBaseTSPLifeCycleFund* fund = TSPLifeCycleFunds().ByID(aFundID))
        AddFundMix(*fund, Currency(100000), aList);
}

TTSPActFundContrib::TTSPActFundContrib(TTSPActType aActType, Currency aRetireBalance, Currency aCurrentBalance,
                                       Currency aERYearContrib, Currency aERPayContrib, Currency aEEYearContrib,
                                       Currency aEEPayContrib, TGFCSIFundType aFundType, int aLifeCycleID,
                                       TTSPActTaxType aTaxType)
    : EEPayContrib(aEEPayContrib), EEYearContrib(aEEYearContrib), ERPayContrib(aERPayContrib),
      ERYearContrib(aERYearContrib), RetireBalance(aRetireBalance), CurrentBalance(aCurrentBalance),
      FundType(aFundType), LifeCycleID(aLifeCycleID), ActType(aActType), TaxType(aTaxType)
{
}

Currency TTSPActFundContrib::GetValueByType(TTSPDataValueType aType) const
{
    switch (aType) {
    case ttdvtContrib: return TtlPayContrib();
    case ttdvtCurrBalance: return CurrentBalance;
    case ttdvtRetireBalance: return RetireBalance;
    default: return {};
    }
}

QString TTSPActFundContrib::Name() const
{
    if (ActType == tatLifeCycleFund) {
        const TBaseTSPLifeCycleFund* fund = TSPLifeCycleFunds().ByID(LifeCycleID);
        return fund ? fund->Name() : QStringLiteral("(unassigned)");
    }
    return TSPFundLetter(FundType);
}

TTSPActFundContrib& TTSPActFundContribs::Add(std::unique_ptr<TTSPActFundContrib> aLine)
{
    FItems.push_back(std::move(aLine));
    return *FItems.back();
}

void TTSPContribAlloc::GetContribInfo(const TBaseTSPLifeCycleFund* aFund, TTSPActFundContribs& aList) const
{
    if (!TSPAct)
        return;
    if (TSPAct->Dirty() && !TSPAct->Calculating())
        TSPAct->Calculate();
    const int n = TSPAct->Person() ? TSPAct->Person()->PayPerYear() : 12;
    const TTSPActTaxType tax = TSPAct->TaxType();
    if (aFund && aFund->IsCustom()) {
        for (int i = 0; i < TSPAct->GFCSIFunds().Count(); ++i) {
            const TGFCSIFund& row = TSPAct->GFCSIFunds().Items(i);
            const Currency ee = TSPAct->EEContribForFund(row.FundType());
            const Currency er = TSPAct->ERContribForFund(row.FundType());
            if (row.Balance() > Currency() || row.RetireBalance > Currency() || ee > Currency() || er > Currency())
                aList.Add(std::make_unique<TTSPActFundContrib>(tatGFCSIFund, row.RetireBalance, row.Balance(), er * n,
                                                               er, ee * n, ee, row.FundType(), 0, tax));
        }
        if (aFund->IsMixed())
            for (int i = 0; i < TSPAct->MixedAllocs().Count(); ++i) {
                const TTSPMixedAlloc& row = TSPAct->MixedAllocs().Items(i);
                const Currency ee = row.InitEEContrib();
                const Currency er = row.InitERContrib();
                aList.Add(std::make_unique<TTSPActFundContrib>(tatLifeCycleFund, row.RetireBalance(), row.Balance,
                                                               er * n, er, ee * n, ee, tspG,
                                                               row.Fund ? row.Fund->ID() : 0, tax));
            }
        return;
    }
    const Currency ee = TSPAct->FirstEEContrib();
    const Currency er = TSPAct->FirstERContrib();
    const Currency retire = TSPAct->RetireBalance();
    if (ee > Currency() || er > Currency() || TSPAct->CurrentBalance() > Currency() || retire > Currency())
        aList.Add(std::make_unique<TTSPActFundContrib>(tatLifeCycleFund, retire, TSPAct->CurrentBalance(), er * n, er,
                                                       ee * n, ee, tspG, aFund ? aFund->ID() : 0, tax));
}
