// The two steps that turn the TSP account pair's per-fund rows into the
// projection's working objects: the contribution weights of the fund rows,
// and the accumulators of one calculation.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/federal/FedCents.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

#include <algorithm>

namespace {


Currency TSPSetupReduced(Currency aBalance, double aFraction)
{
    return FedCents(aBalance.ToExtended() * (1 - aFraction));
}

// Employee weights over the single-fund rows and, for a mixed fund, the lifecycle rows.
void TSPSetupEmployeeWeights(TTSPBaseAccount& aAct, bool aMixed)
{
    TGFCSIFunds& funds = aAct.GFCSIFunds();
    const double fundTotal = funds.TotalEEContribAlloc();
    for (int i = 0; i < funds.Count(); ++i) {
        TGFCSIFund& row = funds.Items(i);
        row.EEFundsWeightedAlloc = fundTotal > 0 && row.EEContribAlloc() > 0 ? row.EEContribAlloc() / fundTotal : 0;
    }
    double sum = fundTotal;
    if (aMixed)
        sum += aAct.MixedAllocs().TotalContrib().ToDouble();
    for (int i = 0; i < funds.Count(); ++i) {
        TGFCSIFund& row = funds.Items(i);
        row.EEWeightedAlloc = sum > 0 && row.EEContribAlloc() > 0 ? row.EEContribAlloc() / sum : 0;
    }
    for (int i = 0; i < aAct.MixedAllocs().Count(); ++i) {
        TTSPMixedAlloc& row = aAct.MixedAllocs().Items(i);
        row.EEWeightedAlloc = aMixed && sum > 0 && row.Contrib > Currency() ? row.Contrib.ToDouble() / sum : 0;
    }
}

double TSPSetupMixedWeight(const TTSPMixedAllocs& aRows)
{
    double sum = 0;
    for (int i = 0; i < aRows.Count(); ++i)
        sum += aRows.Items(i).EEWeightedAlloc;
    return sum;
}

void TSPSetupShares(TTSPBaseAccount& aAct, bool aMixed)
{
    if (aMixed) {
        const double g = aAct.GFCSIFunds().TotalEEContribAlloc();
        const double m = aAct.MixedAllocs().TotalContrib().ToDouble();
        aAct.GFCSIFunds().Allocation = g + m > 0 ? g / (g + m) : 0;
        aAct.MixedAllocs().Allocation = g + m > 0 ? m / (g + m) : 0;
    } else {
        aAct.GFCSIFunds().Allocation = 1;
        aAct.MixedAllocs().Allocation = 0;
    }
}

} // namespace

void TTSPAccount::UpdateAllocations()
{
    if (!FFund || !FFund->IsCustom())
        return;
    const bool mixed = FFund->IsMixed();
    TTSPRothAccount* roth = FRothAccount && FRothAccount->Active() ? FRothAccount : nullptr;
    if (roth)
        TSPSetupEmployeeWeights(*roth, mixed);
    TSPSetupEmployeeWeights(*this, mixed);

    if (FHasERContrib) {
        // Agency money on Roth contributions needs a pre-tax home of the same fund.
        if (roth)
            for (int i = 0; i < roth->GFCSIFunds().Count(); ++i) {
                const TGFCSIFund& r = roth->GFCSIFunds().Items(i);
                if (r.EEContribAlloc() > 0 && !FGFCSIFunds.GetByType(r.FundType()))
                    FGFCSIFunds.Add(r.FundType(), Currency(), 0);
            }
        if (roth && mixed)
            for (int i = 0; i < roth->MixedAllocs().Count(); ++i) {
                const TTSPMixedAlloc& r = roth->MixedAllocs().Items(i);
                if (r.Contrib > Currency() && !FMixedAllocs.FindByFund(r.Fund))
                    FMixedAllocs.Add(r.Fund, Currency(), Currency());
            }
        const Currency pay = Person() ? Person()->PayrollIncome() : Currency();
        auto perCheck = [&](const TTSPBaseAccount& aAct) {
            return FContribMethod != TSPContribPercent ? RoundCurrencyToCents(aAct.ContribDollar())
                                                       : FedCents(pay.ToExtended() * aAct.ContribPercent() / 100);
        };
        const Currency pt = perCheck(*this);
        const Currency rt = roth ? perCheck(*roth) : Currency();
        const double mp = mixed ? pt.ToDouble() * TSPSetupMixedWeight(FMixedAllocs) : 0;
        const double mr = mixed && roth ? rt.ToDouble() * TSPSetupMixedWeight(roth->MixedAllocs()) : 0;
        const double t = (pt + rt).ToDouble();
        double erSum = 0;
        if (t > 0)
            for (int i = 0; i < FGFCSIFunds.Count(); ++i) {
                TGFCSIFund& row = FGFCSIFunds.Items(i);
                double amount = row.EEWeightedAlloc > 0 ? FedCents(pt.ToExtended() * row.EEWeightedAlloc).ToDouble() : 0;
                if (roth)
                    if (const TGFCSIFund* r = roth->GFCSIFunds().GetByType(row.FundType()); r && r->EEWeightedAlloc > 0)
                        amount += rt.ToDouble() * r->EEWeightedAlloc;
                const double rest = t - mp - mr;
                row.ERFundsWeightedAlloc = rest > 0 ? amount / rest : 0;
                row.ERWeightedAlloc = amount / t;
                erSum += row.ERWeightedAlloc;
            }
        if (erSum <= 0 && mp <= 0 && mr <= 0) {
            // No employee money: the agency money goes to the G fund.
            TGFCSIFund* g = FGFCSIFunds.GetByType(tspG);
            if (!g)
                g = &FGFCSIFunds.Add(tspG, Currency(), 0);
            g->ERWeightedAlloc = 1;
            g->ERFundsWeightedAlloc = 1;
        }
    }
    if (roth)
        TSPSetupShares(*roth, mixed);
    TSPSetupShares(*this, mixed);
}

double TTSPAccount::WithdrawnFraction(TTSPBaseAccount& aAct, Currency aBalance)
{
    // Only an account that is a transfer source has withdrawals to honour.
    auto* source = dynamic_cast<ITxWithdrawalAct*>(&aAct);
    if (!source || aBalance <= Currency())
        return 0;
    const TTxWithdrawals& withdrawals = source->GetWithdrawals();
    if (!withdrawals.HasActiveTodayWithdrawals())
        return 0;
    return std::clamp(withdrawals.GetWithdrawnFraction(ttToday, aBalance), 0.0, 1.0);
}

void TTSPAccount::InitAccumulators()
{
    FAccumulators.Clear();
    TTSPRothAccount* roth = FRothAccount;
    const bool rothActive = roth && roth->Active();
    const double rothFraction = rothActive ? WithdrawnFraction(*roth, roth->TodayBalance()) : 0;
    const double preFraction = WithdrawnFraction(*this, TodayBalance());
    const bool detail = DetailMode();

    if (detail && FFund && FFund->IsMixed()) {
        auto fill = [](TBaseTSPLifeCycleAccum& aAccum, const TTSPMixedAlloc& aRow, Currency aFigure, double aFraction) {
            aAccum.ContribFigure = aFigure;
            aAccum.ContribInfo.EEContrib = aRow.Contrib;
            aAccum.ContribInfo.EEAllocatePercent = aRow.EEWeightedAlloc;
            aAccum.ContribInfo.Balance = TSPSetupReduced(aRow.Balance, aFraction);
        };
        if (rothActive)
            for (int i = 0; i < roth->MixedAllocs().Count(); ++i) {
                TTSPMixedAlloc& r = roth->MixedAllocs().Items(i);
                auto& ra = FAccumulators.AddNew(std::make_unique<TTSPLifeCycleRothAccum>(
                    roth, &FTSPRates, &r.PreRetireValues().ItemizedValues(), r.Fund));
                fill(ra, r, roth->ContribPerPaycheck(), rothFraction);
                if (FHasERContrib)
                    if (TTSPMixedAlloc* pre = FMixedAllocs.FindByFund(r.Fund)) {
                        auto& pa = FAccumulators.AddNew(std::make_unique<TTSPLifeCyclePreTaxAccum>(
                            this, &FTSPRates, &pre->PreRetireValues().ItemizedValues(), pre->Fund, &ra));
                        fill(pa, *pre, ContribPerPaycheck(), preFraction);
                    }
            }
        for (int i = 0; i < FMixedAllocs.Count(); ++i) {
            TTSPMixedAlloc& pre = FMixedAllocs.Items(i);
            if (FAccumulators.FindLifeCyclePreTaxByFund(pre.Fund))
                continue;
            auto& pa = FAccumulators.AddNew(std::make_unique<TTSPLifeCyclePreTaxAccum>(
                this, &FTSPRates, &pre.PreRetireValues().ItemizedValues(), pre.Fund, nullptr));
            fill(pa, pre, ContribPerPaycheck(), preFraction);
        }
    }

    if (detail && FFund && FFund->IsCustom()) {
        TTSPGFCSIPreTaxAccum* pre = nullptr;
        auto addInfo = [](TBaseTSPGFCSIAccum& aAccum, const TGFCSIFund* aRow, TGFCSIFundType aType, double aFraction) {
            TGFCSIContribInfo& info = aAccum.FundContribs.Add(aType);
            if (aRow) {
                info.Balance = TSPSetupReduced(aRow->Balance(), aFraction);
                info.EEAllocatePercent = aRow->EEWeightedAlloc;
                info.ERAllocatePercent = aRow->ERWeightedAlloc;
            }
        };
        if (rothActive && roth->GFCSIFunds().Count() > 0) {
            auto& ra = FAccumulators.AddNew(std::make_unique<TTSPGFCSIRothAccum>(
                roth, &FTSPRates, &roth->FundPreRetireValues().ItemizedValues()));
            ra.ContribFigure = roth->ContribPerPaycheck();
            pre = &FAccumulators.AddNew(std::make_unique<TTSPGFCSIPreTaxAccum>(
                this, &FTSPRates, &FFundPreRetireValues->ItemizedValues(), &ra));
            pre->ContribFigure = ContribPerPaycheck();
            for (int i = 0; i < roth->GFCSIFunds().Count(); ++i) {
                const TGFCSIFund& r = roth->GFCSIFunds().Items(i);
                TGFCSIContribInfo& info = ra.FundContribs.Add(r.FundType());
                info.Balance = TSPSetupReduced(r.Balance(), rothFraction);
                info.EEAllocatePercent = r.EEWeightedAlloc;
                if (FHasERContrib && !pre->FundContribs.ByFundType(r.FundType()))
                    addInfo(*pre, FGFCSIFunds.GetByType(r.FundType()), r.FundType(), preFraction);
            }
        } else if (FGFCSIFunds.Count() > 0) {
            pre = &FAccumulators.AddNew(std::make_unique<TTSPGFCSIPreTaxAccum>(
                this, &FTSPRates, &FFundPreRetireValues->ItemizedValues(), nullptr));
            pre->ContribFigure = ContribPerPaycheck();
        }
        if (pre) {
            bool anyWeight = false;
            for (int i = 0; i < FGFCSIFunds.Count(); ++i) {
                const TGFCSIFund& row = FGFCSIFunds.Items(i);
                anyWeight = anyWeight || row.EEWeightedAlloc > 0;
                if (!pre->FundContribs.ByFundType(row.FundType()))
                    addInfo(*pre, &row, row.FundType(), preFraction);
            }
            if (!anyWeight && pre->FundContribs.Count() == 0)
                pre->FundContribs.Add(tspG).ERAllocatePercent = 1;
        }
    }

    // Lifecycle accumulators share the agency money of a date without employee
    // money by their employee weights, after the single funds' share.
    if (detail && FFund && FFund->IsMixed()) {
        double fundShare = 0;
        for (int i = 0; i < FGFCSIFunds.Count(); ++i)
            fundShare += FGFCSIFunds.Items(i).ERWeightedAlloc;
        double weights = 0;
        for (int i = 0; i < FAccumulators.Count(); ++i)
            if (auto* a = dynamic_cast<TTSPLifeCyclePreTaxAccum*>(&FAccumulators.Items(i)))
                weights += a->ContribInfo.EEAllocatePercent;
        for (int i = 0; i < FAccumulators.Count(); ++i)
            if (auto* a = dynamic_cast<TTSPLifeCyclePreTaxAccum*>(&FAccumulators.Items(i)))
                a->ContribInfo.ERAllocatePercent =
                    weights > 0 ? std::max(0.0, 1 - fundShare) * a->ContribInfo.EEAllocatePercent / weights : 0;
    }

    if (FAccumulators.IsEmpty() && detail) {
        const TBaseTSPLifeCycleFund* fund = FFund;
        if (!fund || fund->IsCustom())
            fund = TSPLifeCycleFunds().ByID(TTSPIncome::FundID);
        TTSPLifeCycleRothAccum* ra = nullptr;
        if (RothInUse()) {
            ra = &FAccumulators.AddNew(std::make_unique<TTSPLifeCycleRothAccum>(
                roth, &FTSPRates, &roth->PreRetireValues().ItemizedValues(), fund));
            ra->ContribFigure = roth->ContribPerPaycheck();
            ra->ContribInfo.EEContrib = roth->ContribPerPaycheck();
            ra->ContribInfo.Balance = TSPSetupReduced(roth->CurrentBalance(), rothFraction);
            ra->ContribInfo.EEAllocatePercent = 1;
        }
        auto& pa = FAccumulators.AddNew(std::make_unique<TTSPLifeCyclePreTaxAccum>(
            this, &FTSPRates, &PreRetireValues().ItemizedValues(), fund, ra));
        pa.ContribFigure = ContribPerPaycheck();
        pa.ContribInfo.EEContrib = ContribPerPaycheck();
        pa.ContribInfo.Balance = TSPSetupReduced(FCurrentBalance, preFraction);
        pa.ContribInfo.EEAllocatePercent = 1;
        pa.ContribInfo.ERAllocatePercent = 1;
    } else if (FAccumulators.IsEmpty()) {
        TRetireActMgr* mgr = ActMgr();
        auto fill = [&](TFedActAccum& aAccum, const TTSPBaseAccount& aAct) {
            const TRetireCalcSettings* s = mgr ? &mgr->Settings() : nullptr;
            aAccum.GlidePathID = aAct.GlidePathMethod() == 0   ? (s ? s->MasterGlidePathID() : -1)
                                 : aAct.GlidePathMethod() == 3 ? aAct.GlidePathID()
                                                               : -1;
            if (mgr)
                aAccum.OnGetGlidePathROR = [mgr](void* aSender, TRetireAccount* aAct, int aID, int aDays,
                                                 TDateTime aEnd, TDateTime aRetire, bool aLeap) {
                    return mgr->GetGlidePathRateForPeriod(aSender, aAct, aID, aDays, aEnd, aRetire, aLeap);
                };
            aAccum.RetireDate = Person() ? Person()->RetireDate() : 0;
            aAccum.SetBalance(std::max(aAct.CurrentBalance(), Currency()));
            aAccum.SetPreRetireROR(s && s->UseDefaultAccumROR && aAct.GlidePathMethod() == 1 ? s->DefaultAccumROR
                                                                                            : aAct.AccumROR());
        };
        if (RothInUse())
            fill(FAccumulators.AddNew(std::make_unique<TFedRothActAccum>(roth)), *roth);
        fill(FAccumulators.AddNew(std::make_unique<TFedPreTaxActAccum>(this)), *this);
    }
    FAccumulators.SetHasERContrib(FHasERContrib);
}
