#include "gap/input/FedTSPPayout.h"

#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/InputPageEditors.h"
#include "gap/input/PlanPayoutEditors.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "platform/firebird/FBDataSet.h"

#include <algorithm>

namespace {

struct TPayoutRow
{
    const TFBDataSet& Row;
    bool Roth;

    const TFBField* Field(const char* aPreTax, const char* aRoth) const
    {
        const TFBField* f = Row.FindField(QLatin1String(Roth ? aRoth : aPreTax));
        return f && !f->IsNull() ? f : nullptr;
    }
    int Int(const char* aPreTax, const char* aRoth) const
    {
        const TFBField* f = Field(aPreTax, aRoth);
        return f ? f->AsInteger() : 0;
    }
    double Float(const char* aPreTax, const char* aRoth) const
    {
        const TFBField* f = Field(aPreTax, aRoth);
        return f ? f->AsFloat() : 0;
    }
};

template <class TEnum>
TEnum Clamped(int aValue, TEnum aLast)
{
    return static_cast<TEnum>(std::clamp(aValue, 0, int(aLast)));
}

} // namespace

void AssignTSPPayoutValues(const TFBDataSet& aRow, TTSPBaseAccount& aAct, bool aRoth,
                           const TRetireCalcSettings& aSettings, bool aDefaultsOnTSP)
{
    const TPayoutRow row{aRow, aRoth};
    const bool defaultMethod = aDefaultsOnTSP && aSettings.UseDefaultPayoutMethod;
    const bool defaultRate = aDefaultsOnTSP && aSettings.UseDefaultPayoutROR();

    const TRetirePayoutMethod method = defaultMethod
                                           ? aSettings.DefaultPayoutMethod
                                           : Clamped(row.Int("DCPayoutMethod_ID", "DCRothPayoutMethod_ID"),
                                                     rpmMarketResponsive);
    aAct.SetPayoutMethod(method);

    const int option = row.Int("TSPPreTaxAnnity_ID", "TSPRothAnnity_ID");
    aAct.SetAnnuityOption(option >= 0 && option <= int(tao5D) ? static_cast<TFedTSPAnnuityOption>(option) : tao1A);
    if (const TFBField* other = row.Field("TSPPreTaxAnnuityOtherDOB", "TSPRothAnnuityOtherDOB"))
        aAct.Annuities().SetOtherDOB(other->AsDateTime());

    // The method's range holds even for a stored value beyond it.
    const double rateMax = method == rpmAnnuitize ? 50.0 : 12.0;
    aAct.SetPayoutROR(defaultRate ? aSettings.DefaultPayoutROR
                                  : std::min(row.Float("DCPayoutRate", "DCRothPayoutRate"), rateMax));
    if (aAct.PayoutMethod() == rpmAnnuitize) {
        aAct.SetAnnuityReduceMethod(Clamped(row.Int("DCPreTaxAnnuityReduceMethod", "DCRothAnnuityReduceMethod"),
                                            asrmOwnerDemise));
        aAct.SetAnnuityReduceValue(row.Float("DCPreTaxAnnuityReduceValue", "DCRothAnnuityReduceValue"));
    }
    if (defaultRate) {
        aAct.SetPayoutAssetAlloc(aSettings.DefaultPayoutAssetAlloc);
        aAct.SetPayoutTimeHorz(aSettings.DefaultPayoutTimeHorz);
        aAct.SetPayoutPercent(aSettings.DefaultPayoutPercent);
    } else {
        aAct.SetPayoutAssetAlloc(Clamped(row.Int("DCPreTaxAssetAlloc_ID", "DCRothAssetAlloc_ID"), rpaaNone));
        aAct.SetPayoutTimeHorz(Clamped(row.Int("DCPreTaxTimeHorizon_ID", "DCRothTimeHorizon_ID"), rpthNone));
        const double percentMax =
            method == rpmMarketResponsive ? MarketResponsiveMaxPercent(rpthNone, rpaaNone) : 100.0;
        aAct.SetPayoutPercent(std::min(row.Float("DCPayoutPercent", "DCRothPayoutPercent"), percentMax));
    }
    aAct.SetPayoutDollar(GapMoney(row.Float("DCPreTaxPayoutDollar", "DCRothPayoutDollar")));

    // An annuity starts with retirement whatever the start column holds.
    const bool annuity = method == rpmAnnuitize || method == rpmTSPAnnuity;
    aAct.SetDistStartMethod(annuity ? sdsmAtRetirement
                                    : Clamped(row.Int("DCDistStartMethod_ID", "DCRothDistStartMethod_ID"), sdsm59Half));
    aAct.SetDistStartValue(row.Float("DCDISTSTARTVALUE", "DCRothDistStartValue"));

    const auto model = Clamped(row.Int("DCTaxDistModel_Id", "DCRothTaxDistModel_Id"), rtdmTiersAtBelow);
    aAct.SetTaxDistModel(model);
    if (model == rtdmHighestCount || model == rdtmLowestCount)
        aAct.SetTaxDistValue(row.Float("DCTaxDistTierCount", "DCRothTaxDistTierCount"));
    else if (model == rtdmTiersAtAbove || model == rtdmTiersAtBelow)
        aAct.SetTaxDistValue(row.Float("DCTaxDistTierValue", "DCRothTaxDistTierValue"));
}
