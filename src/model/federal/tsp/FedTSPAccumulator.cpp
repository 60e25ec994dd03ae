#include "model/federal/tsp/FedTSPAccumulator.h"

#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/PreRetireValues.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/federal/FedCents.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

// --- fund rates -------------------------------------------------------------

TTSPFundRate::TTSPFundRate(TGFCSIFundType aFundType, double aRate, std::function<void()> aOnChanged)
    : FFundType(aFundType), FRate(aRate - 1)
{
    SetRate(aRate);
    OnChanged = std::move(aOnChanged);
}

void TTSPFundRate::SetRate(double aValue)
{
    if (!FloatDiffers(FRate, aValue))
        return;
    FRate = aValue;
    FRate365 = DeAnnualizeReturn(aValue, 365) + 1;
    FRate366 = DeAnnualizeReturn(aValue, 366) + 1;
    if (OnChanged)
        OnChanged();
}

QString TTSPFundRate::Name() const
{
    static const char* const names[] = {"G", "F", "C", "S", "I"};
    return QString::fromLatin1(names[FFundType]);
}

void TTSPFundRates::Add(std::unique_ptr<TTSPFundRate> aRate)
{
    aRate->OnChanged = [this] {
        if (OnChanged)
            OnChanged();
    };
    FItems.push_back(std::move(aRate));
    if (OnChanged)
        OnChanged();
}

void TTSPFundRates::Add(TGFCSIFundType aFundType, double aRate)
{
    if (TTSPFundRate* r = GetByType(aFundType))
        r->SetRate(aRate);
    else
        Add(std::make_unique<TTSPFundRate>(aFundType, aRate));
}

void TTSPFundRates::Assign(const TTSPFundRates& aOther)
{
    FItems.clear();
    for (const auto& r : aOther.FItems)
        Add(std::make_unique<TTSPFundRate>(r->FundType(), r->Rate()));
}

TTSPFundRate* TTSPFundRates::GetByType(TGFCSIFundType aFundType) const
{
    for (const auto& r : FItems)
        if (r->FundType() == aFundType)
            return r.get();
    return nullptr;
}

bool TTSPFundRates::AllAssigned() const
{
    for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
        if (!GetByType(t))
            return false;
    return true;
}

double TTSPFundRates::GetAllocROR(const TTSPAllocQuarter& aQuarter, bool aLeapYear) const
{
    double sum = 0;
    for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI}) {
        const TTSPFundRate* r = GetByType(t);
        if (!r)
            throw ETSPAccumulatorError(QStringLiteral("The rate of return of the %1 fund is not set.")
                                           .arg(TTSPFundRate(t, 0).Name()));
        sum += aQuarter.GetAllocByFundType(t) * (aLeapYear ? r->Rate366() : r->Rate365());
    }
    return sum;
}

double TTSPFundRates::GetLifeCycleROR(const TBaseTSPLifeCycleFund& aFund, bool aLeapYear, TDateTime aDate,
                                      int aDays) const
{
    const TTSPAllocQuarter* q = aFund.GetTSPValuesForDate(aDate);
    if (!q)
        return 1;
    return std::pow(GetAllocROR(*q, aLeapYear), aDays);
}

// --- fund positions ---------------------------------------------------------

void TBaseTSPContribInfo::ApplyROR(double aRate)
{
    EEInterest = FedCents(EEBalance * aRate);
    EEBalance = EEBalance + EEInterest + EEContrib + LoanPayment;
    ERInterest = FedCents(ERBalance * aRate);
    ERBalance = ERBalance + ERInterest + ERContrib;
    Interest = FedCents(Balance * aRate);
    Balance = Balance + Interest;
}

void TBaseTSPContribInfo::ApplyMarketHit(double aFraction)
{
    if (aFraction <= 0)
        return;
    EEBalance = FedCents(EEBalance * (1 - aFraction));
    ERBalance = FedCents(ERBalance * (1 - aFraction));
    Balance = FedCents(Balance * (1 - aFraction));
}

void TBaseTSPContribInfo::UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed)
{
    if (!aAllowed)
        ERContrib = Currency();
    else if (!aTotalEE.IsZero())
        ERContrib = EEContrib > Currency() ? FedCents(static_cast<long double>(EEContrib / aTotalEE) * aTotalER.ToExtended())
                                           : Currency();
    else
        // No employee money on the date: the position takes its set-up share of the whole agency amount.
        ERContrib = FedCents((aFixed > Currency() ? aFixed : aTotalER) * ERAllocatePercent);
}

void TGFCSIContribInfo::InitDesiredContribs(Currency aContrib)
{
    EEDesiredAlloc = FedCents(aContrib * EEAllocatePercent).ToDouble();
    EEDesiredContrib = FedCents(aContrib * EEAllocatePercent);
}

void TGFCSIContribInfo::InitContribs(Currency aContrib)
{
    EEContrib = FedCents(aContrib * EEAllocatePercent);
}

void TGFCSIContribInfo::UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed)
{
    ERContrib = aAllowed ? (aFixed > Currency() ? aFixed : aTotalER) * ERAllocatePercent : Currency();
}

TGFCSIContribInfo& TGFCSIContribInfos::Add(TGFCSIFundType aFundType)
{
    FItems.push_back(std::make_unique<TGFCSIContribInfo>(aFundType));
    return *FItems.back();
}

TGFCSIContribInfo* TGFCSIContribInfos::ByFundType(TGFCSIFundType aFundType) const
{
    for (const auto& i : FItems)
        if (i->FundType == aFundType)
            return i.get();
    return nullptr;
}

Currency TGFCSIContribInfos::Total(Currency TBaseTSPContribInfo::* aField) const
{
    Currency sum;
    for (const auto& i : FItems)
        sum += (*i).*aField;
    return sum;
}

double TGFCSIContribInfos::TotalEEDesiredAlloc() const
{
    double sum = 0;
    for (const auto& i : FItems)
        sum += i->EEDesiredAlloc;
    return sum;
}

int TGFCSIContribInfos::LastIndexOf(const std::function<bool(const TGFCSIContribInfo&)>& aTest) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (aTest(Items(i)))
            return i;
    return -1;
}

// --- accumulators -----------------------------------------------------------

TFedAccumAct::TFedAccumAct(TTSPBaseAccount* aAct) : FGiven(aAct), FAct(aAct) {}

// Asked only of an account not known as a TSP account: the cast walks the
// whole class tree, dearer than the rest of an accumulator's making.
TFedAccumAct::TFedAccumAct(TRetireAccount* aAct) : FGiven(aAct), FAct(dynamic_cast<TTSPBaseAccount*>(aAct)) {}

TBaseFedActAccum::TBaseFedActAccum(TFedAccumAct aAct, const QString& aClassName)
    : FAct(aAct.Act())
{
    if (!FAct)
        throw ETSPAccumulatorError(QStringLiteral("Unusable acccount class \"%1\" for accumulator [%2]")
                                       .arg(aAct.Given() ? aAct.Given()->GetClassName() : QStringLiteral("nil"), aClassName));
    FTaxType = FAct->TaxType();
    FPreRetireValues = &FAct->PreRetireValues().ItemizedValues();
}

double TBaseFedActAccum::MarketHitPercent() const
{
    return FAct->ActMgr() ? FAct->ActMgr()->Settings().MarketHitPercent() : 0;
}

void TBaseFedActAccum::AddRow(TDateTime aDate, double aRate, const TBaseTSPContribInfo& aValues)
{
    FPreRetireValues->AddRow(aDate, aRate, aValues.EEContrib, aValues.EEInterest, aValues.EEBalance,
                             aValues.ERContrib, aValues.ERInterest, aValues.ERBalance, aValues.LoanPayment,
                             aValues.Interest, aValues.Balance, Currency(), Currency());
}

void TFedActAccum::SetPreRetireROR(double aValue)
{
    // The factors are the rate's alone, and every run makes its accumulators
    // afresh with the same rate: the last rate's factors, per thread, serve again.
    struct TRateFactors
    {
        std::uint64_t RateBits = 0;
        bool Used = false;
        std::array<double, 2> Daily{1, 1};
        std::array<std::array<double, 2>, 4> Monthly{};
    };
    thread_local TRateFactors last;
    FPreRetireROR = aValue;
    const auto bits = std::bit_cast<std::uint64_t>(aValue);
    if (!last.Used || last.RateBits != bits) {
        last.Daily[0] = std::pow(1 + aValue / 100, 1.0 / 365);
        last.Daily[1] = std::pow(1 + aValue / 100, 1.0 / 366);
        for (int d = 0; d < 4; ++d)
            for (int leap = 0; leap < 2; ++leap)
                last.Monthly[d][leap] = std::pow(last.Daily[leap], 28 + d);
        last.RateBits = bits;
        last.Used = true;
    }
    FDailyROR = last.Daily;
    FMonthlyROR = last.Monthly;
}

void TFedActAccum::Initialize(TDateTime aDate)
{
    FPreRetireValues->Clear();
    FPreRetireValues->Add(aDate, FValues.Balance);
    FUsesGlidePath = GlidePathID >= 0;
}

void TFedActAccum::ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays)
{
    const int leap = aLeapYear ? 1 : 0;
    double r;
    if (FUsesGlidePath && OnGetGlidePathROR)
        r = OnGetGlidePathROR(this, nullptr, GlidePathID, aDays, aDate, RetireDate, aLeapYear) - 1;
    else if (aDays >= 28 && aDays <= 31)
        r = FMonthlyROR[aDays - 28][leap] - 1;
    else
        r = std::pow(FDailyROR[leap], aDays) - 1;
    FValues.ApplyROR(r);
    if (aMarketHit)
        FValues.ApplyMarketHit(MarketHitPercent());
    AddRow(aDate, r, FValues);
}

TBaseTSPAccumulator::TBaseTSPAccumulator(TFedAccumAct aAct, const QString& aClassName,
                                         const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues)
    : TBaseFedActAccum(aAct, aClassName), FTSPRates(aRates)
{
    if (aPreRetireValues)
        FPreRetireValues = aPreRetireValues;
}

TBaseTSPLifeCycleAccum::TBaseTSPLifeCycleAccum(TFedAccumAct aAct, const QString& aClassName,
                                               const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues,
                                               const TBaseTSPLifeCycleFund* aFund)
    : TBaseTSPAccumulator(aAct, aClassName, aRates, aPreRetireValues), FFund(aFund)
{
}

void TBaseTSPLifeCycleAccum::InitDesiredContribs(const TTSPContribPair& aPair)
{
    ContribInfo.EEDesiredContrib = FedCents(aPair[TaxType()] * ContribInfo.EEAllocatePercent);
}

void TBaseTSPLifeCycleAccum::InitContribs(const TTSPContribPair& aPair)
{
    ContribInfo.EEContrib = FedCents(aPair[TaxType()] * ContribInfo.EEAllocatePercent);
}

void TBaseTSPLifeCycleAccum::UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed)
{
    ContribInfo.UpdateERContrib(aAllowed && (ContribInfo.EEAllocatePercent > 0 || ContribInfo.ERAllocatePercent > 0),
                                aTotalEE, aTotalER, aFixed);
}

void TBaseTSPLifeCycleAccum::ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays)
{
    if (HasERContrib)
        TakeERDeposit(ContribInfo.ERContrib, aDate);
    const double g = TSPRates()->GetLifeCycleROR(*FFund, aLeapYear, aDate, aDays);
    ContribInfo.ApplyROR(g - 1);
    if (aMarketHit)
        ContribInfo.ApplyMarketHit(MarketHitPercent());
    AddRow(aDate, g - 1, ContribInfo);
}

void TBaseTSPLifeCycleAccum::Initialize(TDateTime aDate)
{
    FPreRetireValues->Clear();
    FPreRetireValues->Add(aDate, ContribInfo.Balance);
}

void TTSPLifeCycleRothAccum::TakeERDeposit(Currency& aAmount, TDateTime aDate)
{
    if (aAmount > Currency()) {
        PendingERDepDate = aDate;
        PendingERDep = aAmount;
        aAmount = Currency();
    }
}

void TTSPLifeCycleRothAccum::ClearPendingDep()
{
    PendingERDepDate = 0;
    PendingERDep = Currency();
}

void TTSPLifeCyclePreTaxAccum::TakeERDeposit(Currency& aAmount, TDateTime aDate)
{
    if (RothAccum && RothAccum->PendingERDep > Currency() && RothAccum->PendingERDepDate == aDate) {
        aAmount += RothAccum->PendingERDep;
        RothAccum->ClearPendingDep();
    }
}

Currency TBaseTSPGFCSIAccum::TotalTotalBalance() const
{
    Currency sum;
    for (int i = 0; i < FundContribs.Count(); ++i)
        sum += FundContribs.Items(i).TotalBalance();
    return sum;
}

double TBaseTSPGFCSIAccum::EEPercentContribAllocated() const
{
    double sum = 0;
    for (int i = 0; i < FundContribs.Count(); ++i)
        sum += FundContribs.Items(i).EEAllocatePercent;
    return sum;
}

void TBaseTSPGFCSIAccum::InitDesiredContribs(const TTSPContribPair& aPair)
{
    OwnEEDesiredContrib = aPair[TaxType()];
    for (int i = 0; i < FundContribs.Count(); ++i)
        FundContribs.Items(i).InitDesiredContribs(OwnEEDesiredContrib);
}

void TBaseTSPGFCSIAccum::InitContribs(const TTSPContribPair& aPair)
{
    OwnEEContrib = aPair[TaxType()];
    for (int i = 0; i < FundContribs.Count(); ++i)
        FundContribs.Items(i).InitContribs(OwnEEContrib);
}

void TBaseTSPGFCSIAccum::ClearEEContrib()
{
    for (int i = 0; i < FundContribs.Count(); ++i)
        FundContribs.Items(i).ClearEEContrib();
}

void TBaseTSPGFCSIAccum::ClearLoanPayment()
{
    for (int i = 0; i < FundContribs.Count(); ++i)
        FundContribs.Items(i).ClearLoanPayment();
}

void TBaseTSPGFCSIAccum::UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed)
{
    for (int i = 0; i < FundContribs.Count(); ++i)
        FundContribs.Items(i).UpdateERContrib(aAllowed, aTotalEE, aTotalER, aFixed);
}

void TBaseTSPGFCSIAccum::ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays)
{
    double rateSum = 0;
    for (int i = 0; i < FundContribs.Count(); ++i) {
        TGFCSIContribInfo& info = FundContribs.Items(i);
        if (HasERContrib)
            TakeERDeposit(info.FundType, info.ERContrib, aDate);
        const TTSPFundRate* rate = TSPRates()->GetByType(info.FundType);
        const double g = rate ? std::pow(aLeapYear ? rate->Rate366() : rate->Rate365(), aDays) : 1.0;
        info.ApplyROR(g - 1);
        rateSum += g - 1;
    }
    if (aMarketHit)
        for (int i = 0; i < FundContribs.Count(); ++i)
            FundContribs.Items(i).ApplyMarketHit(MarketHitPercent());
    TBaseTSPContribInfo totals;
    totals.EEContrib = FundContribs.Total(&TBaseTSPContribInfo::EEContrib);
    totals.EEInterest = FundContribs.Total(&TBaseTSPContribInfo::EEInterest);
    totals.EEBalance = FundContribs.Total(&TBaseTSPContribInfo::EEBalance);
    totals.ERContrib = FundContribs.Total(&TBaseTSPContribInfo::ERContrib);
    totals.ERInterest = FundContribs.Total(&TBaseTSPContribInfo::ERInterest);
    totals.ERBalance = FundContribs.Total(&TBaseTSPContribInfo::ERBalance);
    totals.LoanPayment = FundContribs.Total(&TBaseTSPContribInfo::LoanPayment);
    totals.Interest = FundContribs.Total(&TBaseTSPContribInfo::Interest);
    totals.Balance = FundContribs.Total(&TBaseTSPContribInfo::Balance);
    AddRow(aDate, FundContribs.Count() > 0 ? rateSum / FundContribs.Count() : 0, totals);
}

void TBaseTSPGFCSIAccum::Initialize(TDateTime aDate)
{
    FPreRetireValues->Clear();
    FPreRetireValues->Add(aDate, FundContribs.Total(&TBaseTSPContribInfo::Balance));
}

void TBaseTSPGFCSIAccum::AllocateEEContrib()
{
    const double total = FundContribs.TotalEEDesiredAlloc();
    if (total > 0)
        for (int i = 0; i < FundContribs.Count(); ++i)
            FundContribs.Items(i).EEAllocatePercent = FundContribs.Items(i).EEDesiredAlloc / total;
}

void TBaseTSPGFCSIAccum::SetLoanPayment(Currency aValue)
{
    ClearLoanPayment();
    const int n = FundContribs.Count();
    if (aValue.IsZero() || n == 0)
        return;
    const Currency desired = FundContribs.Total(&TBaseTSPContribInfo::EEDesiredContrib);
    if (desired > Currency()) {
        const int k = FundContribs.LastIndexOf([](const TGFCSIContribInfo& i) { return i.EEAllocatePercent > 0; });
        if (k < 0)
            return;
        Currency given;
        for (int i = 0; i < k; ++i) {
            TGFCSIContribInfo& info = FundContribs.Items(i);
            if (info.EEDesiredContrib.IsZero())
                continue;
            info.LoanPayment = FedCents(aValue * static_cast<double>(info.EEDesiredContrib / desired));
            given += info.LoanPayment;
        }
        FundContribs.Items(k).LoanPayment = aValue - given;
    } else {
        Currency given;
        for (int i = 0; i + 1 < n; ++i) {
            FundContribs.Items(i).LoanPayment = FedCents(aValue / n);
            given += FundContribs.Items(i).LoanPayment;
        }
        FundContribs.Items(n - 1).LoanPayment = aValue - given;
    }
}

TGFCSIPendingERDep* TTSPGFCSIRothAccum::PendingDep(TGFCSIFundType aFundType)
{
    for (auto& d : Deposits)
        if (d.FundType == aFundType)
            return &d;
    return nullptr;
}

void TTSPGFCSIRothAccum::TakeERDeposit(TGFCSIFundType aFundType, Currency& aAmount, TDateTime aDate)
{
    if (aAmount > Currency()) {
        Deposits.push_back({aDate, aAmount, aFundType});
        aAmount = Currency();
    }
}

void TTSPGFCSIRothAccum::ClearPendingDep(TGFCSIFundType aFundType)
{
    for (auto it = Deposits.begin(); it != Deposits.end(); ++it)
        if (it->FundType == aFundType) {
            Deposits.erase(it);
            return;
        }
}

void TTSPGFCSIPreTaxAccum::TakeERDeposit(TGFCSIFundType aFundType, Currency& aAmount, TDateTime aDate)
{
    if (!RothAccum)
        return;
    if (TGFCSIPendingERDep* dep = RothAccum->PendingDep(aFundType)) {
        if (dep->PendingERDepDate == aDate)
            aAmount += dep->PendingERDep;
        RothAccum->ClearPendingDep(aFundType);
    }
}

// --- the list ---------------------------------------------------------------

TBaseFedActAccum& TBaseTSPAccumulators::Add(std::unique_ptr<TBaseFedActAccum> aAccum)
{
    FItems.push_back(std::move(aAccum));
    return *FItems.back();
}

void TBaseTSPAccumulators::Clear()
{
    FHasLoan = false;
    FItems.clear();
}

void TBaseTSPAccumulators::ClearEEContrib()
{
    for (auto& a : FItems)
        a->ClearEEContrib();
}

void TBaseTSPAccumulators::ClearLoanPayments()
{
    FHasLoan = false;
    for (auto& a : FItems)
        a->ClearLoanPayment();
}

void TBaseTSPAccumulators::Initialize(TDateTime aDate)
{
    for (auto& a : FItems)
        a->Initialize(aDate);
}

void TBaseTSPAccumulators::InitDesiredContribs(const TTSPContribPair& aPair)
{
    for (auto& a : FItems)
        a->InitDesiredContribs(aPair);
}

void TBaseTSPAccumulators::InitContribs(const TTSPContribPair& aPair)
{
    for (auto& a : FItems)
        a->InitContribs(aPair);
}

void TBaseTSPAccumulators::ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays)
{
    for (auto& a : FItems)
        a->ProcessNextDate(aLeapYear, aMarketHit, aDate, aDays);
}

void TBaseTSPAccumulators::UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed)
{
    for (auto& a : FItems)
        a->UpdateERContrib(aAllowed, aTotalEE, aTotalER, aFixed);
}

Currency TBaseTSPAccumulators::EEContrib() const
{
    Currency sum;
    for (const auto& a : FItems)
        sum += a->EEContrib();
    return sum;
}

Currency TBaseTSPAccumulators::TotalTotalBalance() const
{
    Currency sum;
    for (const auto& a : FItems)
        sum += a->TotalTotalBalance();
    return sum;
}

Currency TBaseTSPAccumulators::GetBalanceByTaxType(TTSPActTaxType aTaxType) const
{
    Currency sum;
    for (const auto& a : FItems)
        if (a->TaxType() == aTaxType)
            sum += a->TotalTotalBalance();
    return sum;
}

void TBaseTSPAccumulators::SetHasERContrib(bool aValue)
{
    for (auto& a : FItems)
        a->HasERContrib = aValue;
}

int TBaseTSPAccumulators::GetERAllocations() const
{
    int n = 0;
    for (const auto& a : FItems)
        if (a->HasERContrib)
            ++n;
    return n;
}

TTSPLifeCyclePreTaxAccum* TBaseTSPAccumulators::FindLifeCyclePreTaxByFund(const TBaseTSPLifeCycleFund* aFund) const
{
    for (const auto& a : FItems)
        if (auto* p = dynamic_cast<TTSPLifeCyclePreTaxAccum*>(a.get()); p && p->Fund() == aFund)
            return p;
    return nullptr;
}

void TBaseTSPAccumulators::InitLoanPayments(Currency aPayment, double aRothPercent)
{
    Currency parts[2];
    std::vector<TTSPActTaxType> types;
    if (aRothPercent > 0) {
        parts[tspattRoth] = std::min(FedCents(aPayment * (aRothPercent / 100)), aPayment);
        parts[tspattPreTax] = std::max(aPayment - parts[tspattRoth], Currency());
        types = {tspattRoth, tspattPreTax};
    } else {
        parts[tspattPreTax] = aPayment;
        types = {tspattPreTax};
    }
    ClearLoanPayments();
    FHasLoan = true;
    for (TTSPActTaxType t : types) {
        std::vector<TBaseFedActAccum*> candidates;
        for (auto& a : FItems)
            if (a->TaxType() == t && a->EEContrib() > Currency())
                candidates.push_back(a.get());
        if (candidates.empty())
            for (auto& a : FItems)
                if (a->TaxType() == t)
                    candidates.push_back(a.get());
        if (candidates.empty())
            throw ETSPAccumulatorError(QStringLiteral("Unable to locate accumulators for TSP ") +
                                       (t == tspattRoth ? QStringLiteral("Roth Account") : QStringLiteral("Pre-Tax Account")) +
                                       QStringLiteral(" for loan payments."));
        const Currency part = parts[t];
        if (candidates.size() == 1) {
            candidates.front()->SetLoanPayment(part);
            continue;
        }
        Currency total;
        for (auto* c : candidates)
            total += c->EEContrib();
        const int n = static_cast<int>(candidates.size());
        Currency given;
        for (int i = 0; i + 1 < n; ++i) {
            const Currency share = total.IsZero()
                                       ? FedCents(part / n)
                                       : FedCents(part * static_cast<double>(candidates[i]->EEContrib() / total));
            if (share > Currency()) {
                candidates[i]->SetLoanPayment(share);
                given += share;
            }
        }
        const Currency last = part - given;
        if (last > Currency())
            candidates.back()->SetLoanPayment(last);
    }
}

QString TBaseTSPAccumulators::MatchingPreRetireObjects() const
{
    QString text = QStringLiteral("Count: %1: ").arg(Count());
    for (int i = 0; i < Count(); ++i)
        for (int j = i + 1; j < Count(); ++j)
            if (Items(i).PreRetireValues() == Items(j).PreRetireValues())
                text += QStringLiteral("%1 %2 = %3; ").arg(Items(i).GetClassName()).arg(i).arg(j);
    return text;
}
