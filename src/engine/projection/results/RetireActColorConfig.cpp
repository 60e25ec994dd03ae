#include "engine/projection/results/RetireActColorConfig.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/model/EnumTypes.h"
#include "foundation/settings/AccountColors.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include <algorithm>

namespace {

template <class TList>
int RetireActColorIndexIn(const TList& aList, const TRetireAccount& aAct)
{
    const auto& items = aList.List();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (static_cast<const TRetireAccount*>(items[i]) == &aAct)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TRetireActColorConfig::TRetireActColorConfig(TGapChartConfig& aGapChartConfig, TRetireActColorMgr& aColorMgr)
    : FGapChartConfig(&aGapChartConfig), FColorMgr(&aColorMgr)
{
}

TGapChartConfig& TRetireActColorConfig::GapChartConfig() const
{
    return FGapChartConfig ? *FGapChartConfig : GetGapChartConfig();
}

TRetireActColorMgr& TRetireActColorConfig::ColorMgr() const
{
    return FColorMgr ? *FColorMgr : GetRetireActColorMgr();
}

void TRetireActColorConfig::InitActColors(const std::vector<const TRetireAccount*>& aActs)
{
    if (GapChartConfig().ColorMethod() != racmArray)
        return;
    TColorList palette;
    GapChartConfig().AssignColorArray(palette);
    std::vector<TRetireActKey> keys(aActs.begin(), aActs.end());
    ColorMgr().InitActColors(palette, keys);
}

TColor TRetireActColorConfig::GetActChartColor(const TRetireCalcs& aRetireCalcs, const TRetireAccount& aAct) const
{
    const TRetireAccountType kind = aAct.RetireAccountType();
    if (kind == ratSideFund)
        return GapChartConfig().SideFund();
    if (GapChartConfig().ColorMethod() == racmArray)
        return ColorMgr().ActColor(&aAct);

    switch (kind) {
    case ratSS:
    case ratPension:
    case ratRolloverTSP:
    case ratTSPRoth:
    case ratFedSupp: {
        const TClientSpouse cs = aAct.Person() ? aAct.Person()->ClientSpouse() : csClient;
        return GapChartConfig().ColorByType(cs, kind, 0);
    }
    default: break;
    }

    // A running position over the other-account lists, in their order.
    const int savings = aRetireCalcs.SavingsActs().Count();
    const int known = aRetireCalcs.KnownIncomeActs().Count();
    const int lumpSums = aRetireCalcs.LumpSumActs().Count();
    const int annuities = aRetireCalcs.AnnuityIncomeActs().Count();
    int position = -1;
    switch (kind) {
    case ratSavings: position = RetireActColorIndexIn(aRetireCalcs.SavingsActs(), aAct); break;
    case ratKnownIncome: position = savings + RetireActColorIndexIn(aRetireCalcs.KnownIncomeActs(), aAct); break;
    case ratCashInfusion:
        position = savings + known + RetireActColorIndexIn(aRetireCalcs.LumpSumActs(), aAct);
        break;
    case ratIncomeAnnuity:
        position = savings + known + lumpSums + RetireActColorIndexIn(aRetireCalcs.AnnuityIncomeActs(), aAct);
        break;
    case ratAllocIncome:
        position = savings + known + lumpSums + annuities +
                   RetireActColorIndexIn(aRetireCalcs.IncomeAllocActs(), aAct);
        break;
    default:
        throw Exception(QStringLiteral("Unknown RetireAccountType: Class: %1; Type: %2")
                            .arg(aAct.GetClassName(), EnumName(kind)));
    }
    return GapChartConfig().AccountColorByIndex(std::max(position, 0));
}

TRetireActColorConfig& GetRetireActColorConfig()
{
    static TRetireActColorConfig config;
    return config;
}
