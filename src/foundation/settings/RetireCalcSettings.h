#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/settings/BaseConfig.h"

#include <functional>

ZARQ_ENUM(TRetireAllocationChartOption, racoSimple, racoShowActs, racoShortfallOnly)
ZARQ_ENUM(TAllocChartBottomAxis, acbaCalendarYear, acbaYearOfRetire, acbaAges)
inline constexpr auto AllocChartBottomAxisText = MakeEnumTexts<TAllocChartBottomAxis>({
    "Calendar Year", "Year of Retirement", "Client's Age"});
ZARQ_ENUM(TAllocChartDisplayValues, acdvAnnual, acdvAvgMonthly)
inline constexpr auto AllocChartDisplayValuesText = MakeEnumTexts<TAllocChartDisplayValues>({
    "Annual", "Avg. Monthly"});
ZARQ_ENUM(TAccumDistEditorDisplayOption, adedoTabs, adedoVertical)

// The options of one analysis that the engine reads while it calculates. A
// change of an option that affects results tells the analysis through the
// handler given at creation. Not a registered settings object: the market-hit
// values travel with the analysis's own INI text.
class TRetireCalcSettings
{
public:
    using TNotifyEvent = std::function<void(TRetireCalcSettings& aSender)>;
    explicit TRetireCalcSettings(TNotifyEvent aOnInvalidateCalcs = {});

    // Every value, not the handler; no notification.
    void Assign(const TRetireCalcSettings& aItem);
    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;

    QString TSPActName() const;
    QString TSPActNameShort() const;
    double MarketHitPercent() const { return static_cast<int>(FMarketHitValue) * 0.05; }
    bool UseDefaultPayoutROR() const { return UseDefaultPayoutMethod && FUseDefaultPayoutROR; }
    void SetUseDefaultPayoutROR(bool aValue) { FUseDefaultPayoutROR = aValue; }

    bool GlidePathsAllowed() const { return FGlidePathsAllowed; }
    void SetGlidePathsAllowed(bool aValue) { Change(FGlidePathsAllowed, aValue); }
    bool UsesMasterGlidePath() const { return FUsesMasterGlidePath; }
    void SetUsesMasterGlidePath(bool aValue) { Change(FUsesMasterGlidePath, aValue); }
    int MasterGlidePathID() const { return FMasterGlidePathID; }
    void SetMasterGlidePathID(int aValue) { Change(FMasterGlidePathID, aValue); }
    // Never while sequence-of-returns analysis is active.
    bool MarketHitAllowed() const { return FMarketHitAllowed && !FSeqOfReturnActive; }
    void SetMarketHitAllowed(bool aValue) { Change(FMarketHitAllowed, aValue); }
    bool MarketHitActive() const { return FMarketHitActive; }
    void SetMarketHitActive(bool aValue) { Change(FMarketHitActive, aValue); }
    TGapMarketHitValue MarketHitValue() const { return FMarketHitValue; }
    void SetMarketHitValue(TGapMarketHitValue aValue) { Change(FMarketHitValue, aValue); }
    int MarketHitYearIdx() const { return FMarketHitYearIdx; }
    void SetMarketHitYearIdx(int aValue) { Change(FMarketHitYearIdx, aValue); }
    bool MarketHitAffectsSideFundDist() const { return FMarketHitAffectsSideFundDist; }
    void SetMarketHitAffectsSideFundDist(bool aValue) { Change(FMarketHitAffectsSideFundDist, aValue); }
    bool MarketHitAffectsTSPAccum() const { return FMarketHItAffectsTSPAccum; }
    void SetMarketHitAffectsTSPAccum(bool aValue) { Change(FMarketHItAffectsTSPAccum, aValue); }
    bool SeqOfReturnActive() const { return FSeqOfReturnActive; }
    void SetSeqOfReturnActive(bool aValue) { Change(FSeqOfReturnActive, aValue); }
    bool RMDsFrom401kRoth() const { return FRMDsFrom401kRoth; }
    void SetRMDsFrom401kRoth(bool aValue) { Change(FRMDsFrom401kRoth, aValue); }
    bool RMDsFromTSPRoth() const { return FRMDsFromTSPRoth; }
    void SetRMDsFromTSPRoth(bool aValue) { Change(FRMDsFromTSPRoth, aValue); }
    double TaxWiseMaxTaxRate() const { return FTaxWiseMaxTaxRate; }
    // Changes of 0.0001 or less are no change.
    void SetTaxWiseMaxTaxRate(double aValue);
    TRetireTaxMethod TaxMethod() const { return FTaxMethod; }
    void SetTaxMethod(TRetireTaxMethod aValue) { Change(FTaxMethod, aValue); }
    bool IndexContribLimits() const { return FIndexContribLimits; }
    void SetIndexContribLimits(bool aValue) { Change(FIndexContribLimits, aValue); }
    TRetireHandleExcessIncome HandleExcessIncome() const { return FHandleExcessIncome; }
    void SetHandleExcessIncome(TRetireHandleExcessIncome aValue) { Change(FHandleExcessIncome, aValue); }

    bool TSPUseDetailMode = false;
    TRetirePayoutMethod DefaultPayoutMethod = rpmAnnuitize;
    bool UseDefaultPayoutMethod = false;
    double DefaultPayoutROR = 0;
    double DefaultPayoutPercent = 0;
    double DefaultAnnuityRate = 0;
    double DefaultPayoutDollar = 0;
    bool UseDefaultAccumROR = false;
    double DefaultAccumROR = 0;
    TRetirePayoutTimeHorizons DefaultPayoutTimeHorz{};
    TRetirePayoutAssetAlloc DefaultPayoutAssetAlloc{};
    TAddSavingsFreq AddSavingsFreq = asfMonthly;
    bool TrackAssetClasses = false;
    bool TSPAnnuityOtherBeneIgnoreCashFlow = false;
    TAnnuitySurvivorReduceMethod DefaultAnnuityReduceMethod{};
    double DefaultAnnuityReduceValue = 0;
    bool TSPUsesDefaultSettings = false;
    double PreRetireROR = 0;

private:
    template <class V>
    void Change(V& aField, V aValue)
    {
        if (aField == aValue)
            return;
        aField = aValue;
        Invalidate();
    }
    void Invalidate();

    TNotifyEvent FOnInvalidateCalcs;
    bool FUseDefaultPayoutROR = false;
    bool FGlidePathsAllowed = false;
    bool FUsesMasterGlidePath = false;
    int FMasterGlidePathID = 0;
    bool FMarketHitAllowed = false;
    bool FMarketHitActive = false;
    TGapMarketHitValue FMarketHitValue = mhvZero;
    int FMarketHitYearIdx = 0;
    bool FMarketHitAffectsSideFundDist = false;
    bool FMarketHItAffectsTSPAccum = false;
    bool FSeqOfReturnActive = false;
    bool FRMDsFrom401kRoth = false;
    bool FRMDsFromTSPRoth = false;
    double FTaxWiseMaxTaxRate = 90.0;
    TRetireTaxMethod FTaxMethod = rtmNone;
    bool FIndexContribLimits = false;
    TRetireHandleExcessIncome FHandleExcessIncome = rheiDepositSideFund;
};

// "GapAllocations": display options of the income allocation charts and editors.
// Colours are 0x00BBGGRR.
class TRetireAllocConfig : public TBaseConfig
{
public:
    explicit TRetireAllocConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TRetireAllocConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // Only with "/debug".
    bool ShowPenniesInCalcs() const;
    void SetShowPenniesInCalcs(bool aValue) { FShowPenniesInCalcs = aValue; }

    // The same defaults as an empty settings text gives, so an object never
    // loaded draws in them too rather than in black.
    int BandTransparency = 50;
    int BandNormalColor = 12632256;
    int BandHighlightColor = 65535;
    int ChartHighlightSeriesColor = 170;
    bool UseChartHighlightSeriesColor = true;
    bool AllocationCustomNames = false;
    TRetireAllocationChartOption AllocationChartOption = racoSimple;
    int IncomeSeriesColor = 16711680;
    TAllocChartBottomAxis ChartBottomAxis = acbaCalendarYear;
    // 1 twelve-month periods from retirement, 2 calendar years, 0 not set.
    std::uint8_t DefaultYearsMethod = 0;
    TAllocChartDisplayValues ChartDisplayValues = acdvAnnual;
    TAccumDistEditorDisplayOption AccumDistLayoutOption = adedoTabs;

private:
    bool FShowPenniesInCalcs = false;
};
