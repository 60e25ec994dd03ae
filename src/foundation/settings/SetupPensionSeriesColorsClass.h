#pragma once

// "PensionSeriesClrs": the colour of every series of the Gap Analysis charts.
// Either a palette shared out over the accounts (the array method) or one
// colour per kind of series from a theme or the adviser's own colours.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/AccountColors.h"
#include "foundation/settings/BaseConfig.h"

#include <QList>
#include <QStringList>
#include <array>
#include <initializer_list>

ZARQ_ENUM(TRetireActColorMethod,
    racmArray, racmPerAct)
inline constexpr auto RetireActColorMethodText = MakeEnumTexts<TRetireActColorMethod>({
    "Color Array", "Assign Account Colors"});

ZARQ_ENUM(TRetireActColorTheme,
    pctDefault, pctContrast, pctCustom)
inline constexpr auto RetireActColorThemeText = MakeEnumTexts<TRetireActColorTheme>({
    "Default", "Contrast", "Custom"});

ZARQ_ENUM(TRetireActArrayColorTheme,
    raactDefault, raactHarmony, raactSoftPastel, raactPastel, raactBright, raactSoft, raactOcean,
    raactVintage, raactViolet, raactCustom)
inline constexpr auto RetireActArrayColorThemeText = MakeEnumTexts<TRetireActArrayColorTheme>({
    "Default", "Harmony", "Soft-Pastel", "Pastel", "Bright", "Soft", "Ocean", "Vintage", "Violet",
    "Custom"});

class TColorList : public QList<TColor>
{
public:
    using QList<TColor>::QList;
    void Add(std::initializer_list<TColor> aColors) { for (TColor c : aColors) append(c); }
};

// The series whose colour comes from the theme table.
ZARQ_ENUM(TGapSeriesKind,
    gskClientPension, gskClientRollover, gskClientFedSupp, gskClientSS, gskClientRoth,
    gskSpousePension, gskSpouseRollover, gskSpouseFedSupp, gskSpouseSS, gskSpouseRoth,
    gskIncomeNeed, gskShortfall, gskSideFund, gskGroupedIncome, gskTaxation)

// The funds of the Thrift Savings Plan in the order of their palette index.
ZARQ_ENUM(TGapTSPFund,
    gtfG, gtfF, gtfC, gtfS, gtfI, gtf2010, gtf2020, gtf2030, gtf2040, gtf2050, gtfIncome,
    gtf2025, gtf2035, gtf2045, gtf2055, gtf2060, gtf2065)

class TGapChartConfig : public TBaseConfig
{
public:
    explicit TGapChartConfig(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TGapChartConfig"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
    void LoadFromStrs(const QStringList& aStrs);
    void SaveToStrs(QStringList& aStrs);

    // Theme, series colours, transparency, ramps and TSP colours; the
    // method, the palettes and the offsets flag stay.
    void Assign(const TGapChartConfig& aColors);
    // The palette of ColorArrayTheme (the custom one for raactCustom).
    void AssignColorArray(TColorList& aColors) const;
    // Savings and known income by ramp; the person's stored colour for the
    // person's own accounts; clNone for any other kind.
    TColor ColorByType(TClientSpouse aCS, TRetireAccountType aType, int aIdx) const;
    TColor AccountColorByIndex(int aIndex) const { return FAccountColors.GetAccountColorByIndex(aIndex); }
    TColor GetColorIndex(int aIdx) const;
    // The array method's colour aIdx: the account colour manager's, or the
    // palette's (aIdx mod its size) while the manager holds none.
    TColor ArrayColor(int aIdx) const;
    TColor GetTSPFundColor(TGFCSIFundType aFundType) const;
    // 3 is the Income fund, a year its lifecycle fund; black for any other id.
    TColor GetTSPLifeCycleColor(int aId) const;
    TColor GetTSPActColor(TTSPActType aActType, TGFCSIFundType aFundType, int aLifeCycleFundID) const;

    TRetireActColorMethod ColorMethod() const { return FColorMethod; }
    void SetColorMethod(TRetireActColorMethod aValue) { FColorMethod = aValue; }
    TRetireActArrayColorTheme ColorArrayTheme() const { return FColorArrayTheme; }
    void SetColorArrayTheme(TRetireActArrayColorTheme aValue) { FColorArrayTheme = aValue; }
    bool ColorArrayUsesOffsets() const { return FColorArrayUsesOffsets; }
    void SetColorArrayUsesOffsets(bool aValue) { FColorArrayUsesOffsets = aValue; }
    TColorList& ColorArrayCustomColors() { return FColorArrayCustomColors; }
    const TColorList& ColorArrayCustomColors() const { return FColorArrayCustomColors; }
    TRetireActColorTheme ActColorTheme() const { return FActColorTheme; }
    // Also resets the account ramps for the theme.
    void SetActColorTheme(TRetireActColorTheme aValue);
    int ShortfallTransparency() const { return FShortfallTransparency; }
    void SetShortfallTransparency(int aValue) { FShortfallTransparency = aValue; }
    TAccountColorItems& AccountColors() { return FAccountColors; }
    const TAccountColorItems& AccountColors() const { return FAccountColors; }

    // The effective colour of a series; the setters store the custom colour.
    TColor SeriesColor(TGapSeriesKind aKind) const;
    TColor CustomSeriesColor(TGapSeriesKind aKind) const { return FSeries[aKind]; }
    void SetSeriesColor(TGapSeriesKind aKind, TColor aColor) { FSeries[aKind] = aColor; }
    TColor TSPColor(TGapTSPFund aFund) const;
    TColor CustomTSPColor(TGapTSPFund aFund) const { return FTSP[aFund]; }
    void SetTSPColor(TGapTSPFund aFund, TColor aColor) { FTSP[aFund] = aColor; }

    TColor ClientPension() const { return SeriesColor(gskClientPension); }
    TColor ClientRollover() const { return SeriesColor(gskClientRollover); }
    TColor ClientSS() const { return SeriesColor(gskClientSS); }
    TColor ClientRoth() const { return SeriesColor(gskClientRoth); }
    TColor ClientFedSupp() const { return SeriesColor(gskClientFedSupp); }
    TColor SpousePension() const { return SeriesColor(gskSpousePension); }
    TColor SpouseRollover() const { return SeriesColor(gskSpouseRollover); }
    TColor SpouseSS() const { return SeriesColor(gskSpouseSS); }
    TColor SpouseRoth() const { return SeriesColor(gskSpouseRoth); }
    TColor SpouseFedSupp() const { return SeriesColor(gskSpouseFedSupp); }
    TColor IncomeNeed() const { return SeriesColor(gskIncomeNeed); }
    TColor Shortfall() const { return SeriesColor(gskShortfall); }
    TColor SideFund() const { return SeriesColor(gskSideFund); }
    TColor GroupedIncome() const { return SeriesColor(gskGroupedIncome); }
    TColor Taxation() const { return SeriesColor(gskTaxation); }

    // Theme table colours (pctDefault, pctContrast).
    static TColor ThemeSeriesColor(TRetireActColorTheme aTheme, TGapSeriesKind aKind);
    static TColor ThemeTSPColor(TRetireActColorTheme aTheme, TGapTSPFund aFund);

private:
    void ResetAccountColors();

    TRetireActColorTheme FActColorTheme = pctDefault;
    std::array<TColor, TEnumTraits<TGapSeriesKind>::Count> FSeries{};
    int FShortfallTransparency = 25;
    TAccountColorItems FAccountColors;
    std::array<TColor, TEnumTraits<TGapTSPFund>::Count> FTSP{};
    TRetireActColorMethod FColorMethod = racmArray;
    TRetireActArrayColorTheme FColorArrayTheme = raactDefault;
    TColorList FColorArrayCustomColors;
    bool FColorArrayUsesOffsets = false;
};

// The "PensionSeriesClrs" object of the program's settings (looked up each
// time: the holder may have been freed and made anew).
TGapChartConfig& GetGapChartConfig();
