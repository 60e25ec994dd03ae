#include "model/accounts/accumulation/KeptAccumRun.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"
#include "foundation/model/ContributionLimits.h"

namespace {

const IContributionLimits* InstalledLimitTables()
{
    return ContributionLimits::IsInstalled() ? &ContributionLimits::Get() : nullptr;
}

} // namespace

bool TKeptAccumRun::SameLimits(const TAnnualContribInfo& aLeft, const TAnnualContribInfo& aRight)
{
    const TAnnualContribInfo& l = aLeft;
    const TAnnualContribInfo& r = aRight;
    return l.YTDEEContrib() == r.YTDEEContrib() && l.YTDERContrib() == r.YTDERContrib() &&
           l.YTDTotalContrib() == r.YTDTotalContrib() && l.EEAnnualLimit() == r.EEAnnualLimit() &&
           l.ERAnnualLimit() == r.ERAnnualLimit() && l.TotalAnnualLimit() == r.TotalAnnualLimit() &&
           l.MaxActValue() == r.MaxActValue() && l.FundClass() == r.FundClass() &&
           l.CustomLimits() == r.CustomLimits() && l.CustomContribLimitYear() == r.CustomContribLimitYear() &&
           l.CustomEELimit() == r.CustomEELimit() && l.CustomEECatchupLimit() == r.CustomEECatchupLimit() &&
           l.CustomEECatchUpAge60Dollar() == r.CustomEECatchUpAge60Dollar() &&
           l.CustomEECatchupAge60IncPercent() == r.CustomEECatchupAge60IncPercent() &&
           l.CustomERLimit() == r.CustomERLimit() && l.CustomTotalLimit() == r.CustomTotalLimit() &&
           l.CustomAllowEEContrib() == r.CustomAllowEEContrib() &&
           l.CustomAllowERContrib() == r.CustomAllowERContrib() &&
           l.CustomContribsStopAfterRMDAge() == r.CustomContribsStopAfterRMDAge() &&
           l.AnnualSalaryLimit() == r.AnnualSalaryLimit() && l.EOYAge() == r.EOYAge() &&
           l.MaxActValueCOLA() == r.MaxActValueCOLA() && l.IndexContribLimits() == r.IndexContribLimits() &&
           l.IndexERContribLimits() == r.IndexERContribLimits() &&
           l.CustomizeEEContribLimit() == r.CustomizeEEContribLimit() &&
           l.CustomERLimitStepValue() == r.CustomERLimitStepValue();
}

bool TKeptAccumRun::StartMatches(const TCashCalcRetireBalance& aCalc, const TBaseActAccumulator& aAct,
                                 const TAnnualContribInfo& aLimits) const
{
    const TRetirePersonBase* p = aCalc.Person();
    // A schedule built again since the kept run may hold other dates or pay.
    return FValid && p && aCalc.BuildCount() == FBuildCount && p == FPerson && p->BirthYear() == FBirthYear &&
           p->RMDYear() == FRMDYear && p->PreRetireCOLA() == FPreRetireCOLA &&
           InstalledLimitTables() == FLimitTables && aAct.RunStart() == FActStart &&
           SameLimits(aLimits, FLimitsStart);
}

void TKeptAccumRun::TakeStart(const TCashCalcRetireBalance& aCalc, const TBaseActAccumulator& aAct,
                              const TAnnualContribInfo& aLimits)
{
    FValid = false;
    const TRetirePersonBase* p = aCalc.Person();
    FBuildCount = aCalc.BuildCount();
    FPerson = p;
    FBirthYear = p ? p->BirthYear() : 0;
    FRMDYear = p ? p->RMDYear() : 0;
    FPreRetireCOLA = p ? p->PreRetireCOLA() : 0;
    FLimitTables = InstalledLimitTables();
    FActStart = aAct.RunStart();
    FLimitsStart.Assign(aLimits);
}

void TKeptAccumRun::TakeEnd(const TBaseActAccumulator& aAct, const TAnnualContribInfo& aLimits,
                            const TPreRetireValues& aValues)
{
    FActEnd = aAct.RunEnd();
    FLimitsEnd.Assign(aLimits);
    FRows.Assign(aValues.ItemizedValues());
    FValid = FPerson != nullptr;
}

void TKeptAccumRun::Restore(TBaseActAccumulator& aAct, TAnnualContribInfo& aLimits, TPreRetireValues& aValues) const
{
    aAct.RestoreRunEnd(FActEnd);
    aLimits.Assign(FLimitsEnd);
    // The opening row is the run's start, written again by Initialize.
    TPreRetireBalances& rows = aValues.ItemizedValues();
    if (rows.Count() != 1 || FRows.Count() == 0 || rows.Items(0).Date() != FRows.Items(0).Date()) {
        rows.Assign(FRows);
        return;
    }
    rows.AppendRows(FRows, 1);
}
