#include "foundation/settings/SetupPensionSeriesColorsClass.h"

#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString GapChartColorsSection = QStringLiteral("GapChartColors");
const QString GapArrayColorsSection = QStringLiteral("GapActArrayColors");

// Colours are written blue first (0xBBGGRR), as the settings keep them.
// Rows in TGapSeriesKind order: Default, Contrast.
constexpr TColor GapSeriesThemeColors[][2] = {
    {0xAC8643, 0x142DA3}, // client pension
    {0xBD9E69, 0x3A89CF}, // client rollover
    {0xCDB68E, 0x8DC79A}, // client federal supplement
    {0xDECFB4, 0xDECFB4}, // client Social Security
    {0xBEC164, 0xBEC164}, // client Roth
    {0x9E6267, 0x256B99}, // spouse pension
    {0xB18185, 0x4FA861}, // spouse rollover
    {0xC5A1A4, 0xCCAC74}, // spouse federal supplement
    {0xD8C0C2, 0xFFB2B9}, // spouse Social Security
    {0xB47BB6, 0x096CE3}, // spouse Roth
    {0xB4AA8C, 0x3C7D49}, // income need
    {0x0000FF, 0x0000FF}, // shortfall
    {0x7896E1, 0xB08946}, // side fund
    {0x9F7621, 0xC5969A}, // grouped income
    {0x9496D9, 0xCCCCCC}, // taxation
};

// Rows in TGapTSPFund order, which is also the fund's palette index.
constexpr TColor GapTSPThemeColors[][2] = {
    {0xA36644, 0xD48D54}, {0x359CF3, 0x7A495F}, {0x144CF1, 0x4D50C0}, {0xA8974E, 0x3C9276},
    {0x6B402B, 0x685821}, {0x637B1D, 0xDCCD92}, {0x0E08B3, 0x9495D9}, {0x5DC0F2, 0x9BD9C2},
    {0x9EB75D, 0x8FBFCD}, {0x707070, 0xC7A1B2}, {0x096CE3, 0x548A94}, {0x21B31F, 0x70A4DB},
    {0xF2A77C, 0x70DB71}, {0x7986BD, 0xDBA770}, {0x5534CB, 0xDB70DA}, {0xB37BD6, 0xD88386},
    {0xD349C3, 0xD56F92},
};

// Grouped income of the array method, by palette (Custom uses the stored colour).
constexpr TColor GapArrayGroupedIncome[] = {0xAF8A53, 0xFCB65E, 0xAF8A53, 0xBB626A, 0x70C92F,
                                            0xCBC87B, 0xACC371, 0xCB715E, 0xA13D73};

const std::initializer_list<TColor> GapPaletteDefault = {
    0x958B5F, 0x514DBA, 0x538AAF, 0x715F95, 0x669685, 0x8C687E, 0xC7BD91, 0x837FEC, 0x85BCE1,
    0xA391C7, 0x98C8B7, 0xBE9AB0, 0x63592D, 0x6A66D3, 0x21587D, 0x3F2D63, 0x346453, 0x5A364C};
const std::initializer_list<TColor> GapPaletteHarmony = {
    0x5EB6FC, 0xC59E67, 0xCE79AD, 0x5CBD7A, 0x928EE1, 0x23D6B6, 0xEAABB7, 0xD5DB85,
    0x459DE3, 0xAC854E, 0xB56094, 0x43A461, 0x7975C8, 0x0ABD9D, 0xD1929E, 0xBCC26C,
    0x2C84CA, 0x936C35, 0x9C477B, 0x2A8B48, 0x605CAF, 0x00A484, 0xB87985, 0xA3A953};
const std::initializer_list<TColor> GapPaletteSoftPastel = {
    0x9FA660, 0xD9B678, 0xBB8266, 0x8271A3, 0x69BAEE, 0x58BA90, 0x686C45, 0xA46575,
    0x868D47, 0xC09D5F, 0xEDB498, 0xB4A3D5, 0x50A1D5, 0x3FA177, 0x9A9E77, 0xD697A7,
    0x6D742E, 0xA78446, 0x895034, 0x503F71, 0x3788BC, 0x26885E, 0x81855E, 0x723343};
const std::initializer_list<TColor> GapPalettePastel = {
    0x6278BB, 0xA1B370, 0x6A62BB, 0x857D05, 0x4B39AB, 0x99C5DA, 0x593415, 0xC6D2B1,
    0x94AAED, 0x889A57, 0x9C94ED, 0xB7AF37, 0x7D6BDD, 0x80ACC1, 0x8B6647, 0xADB998,
    0x304689, 0x6F813E, 0x383089, 0x534B00, 0x6452C4, 0x6793A8, 0x724D2E, 0x94A07F};
const std::initializer_list<TColor> GapPaletteBright = {
    0x2FC970, 0x00CAF8, 0x5015BD, 0x027FE9, 0x9C419D, 0x52447E, 0x7EB59A, 0xA6A336,
    0x61FBA2, 0x32FCFF, 0x8247EF, 0x34B1FF, 0xCE73CF, 0x8476B0, 0x659C81, 0x8D8A1D,
    0x00973E, 0x0098C6, 0x692ED6, 0x004DB7, 0xB55AB6, 0x6B5D97, 0x4C8368, 0x747104};
const std::initializer_list<TColor> GapPaletteSoft = {
    0x7BC8CB, 0x7EB59A, 0x5352E5, 0x52447E, 0x67C2E8, 0x775056, 0xACAB6B, 0x8260AD,
    0x62AFB2, 0x659C81, 0x8584FF, 0x8476B0, 0x4EA9CF, 0xA98288, 0x939252, 0xB492DF,
    0x499699, 0x4C8368, 0x6C6BFE, 0x6B5D97, 0x3590B6, 0x90696F, 0x7A7939, 0x502E7B};
const std::initializer_list<TColor> GapPaletteOcean = {
    0x99C075, 0x71C3AC, 0x8A8A37, 0x6AA25F, 0x704906, 0xD2C538, 0xC6A700, 0xBB846F,
    0x80A75C, 0x58AA93, 0xBCBC69, 0x9CD491, 0xA27B38, 0xB9AC1F, 0xAD8E00, 0xEDB6A1,
    0x678E43, 0x3F917A, 0x585805, 0x38702D, 0x89621F, 0xA09306, 0x947500, 0x89523D};
const std::initializer_list<TColor> GapPaletteVintage = {
    0x84A4DE, 0x9CC5EF, 0x5E71CB, 0x9296EB, 0x4C5CA8, 0xB5C0F2, 0x7463C9, 0x6C95DD,
    0x6B8BC5, 0x83ACD6, 0x90A3FD, 0x797DD2, 0x7E8EDA, 0x9CA7D9, 0xA695FB, 0x9EC7FF,
    0x5272AC, 0x6A93BD, 0x2C3F99, 0x6064B9, 0x6575C1, 0x838EC0, 0x423197, 0x3A63AB};
const std::initializer_list<TColor> GapPaletteViolet = {
    0xD1A1D1, 0xC5ACEE, 0x85567B, 0xAD7C7E, 0x733DA1, 0xAB415B, 0xE287E2, 0xC19C68,
    0xB888B8, 0xAC93D5, 0xB788AD, 0xDFAEB0, 0xA56FD3, 0xDD738D, 0xC96EC9, 0xA8834F,
    0x9F6F9F, 0x937ABC, 0x9E6F94, 0x7B4A4C, 0x8C56BA, 0xC45A74, 0xB055B0, 0x8F6A36};

const std::initializer_list<TColor> GapContrastRamps = {0x785414, 0xB1787D, 0xA3A3A3, 0xADBCFF,
                                                        0x964B52, 0x858585, 0x647BF5, 0xADE7FF,
                                                        0x545454, 0x1A3CDB, 0x5FB4ED, 0xC1E0C7};
constexpr TColor GapDefaultRamps[][2] = {{0x63B173, 0xC1E0C7}, {0x924E5B, 0xD7B5BB}, {0x294449, 0x97BDC4},
                                         {0x343795, 0xB7B9E5}, {0x3C9276, 0x76E3D7}, {0xA5A5A5, 0xD8D8D8}};

const std::initializer_list<TColor>& GapPalette(TRetireActArrayColorTheme aTheme)
{
    switch (aTheme) {
    case raactHarmony: return GapPaletteHarmony;
    case raactSoftPastel: return GapPaletteSoftPastel;
    case raactPastel: return GapPalettePastel;
    case raactBright: return GapPaletteBright;
    case raactSoft: return GapPaletteSoft;
    case raactOcean: return GapPaletteOcean;
    case raactVintage: return GapPaletteVintage;
    case raactViolet: return GapPaletteViolet;
    default: return GapPaletteDefault;
    }
}

// Stored keys of the series colours; the Roth colours are not stored.
const char* GapSeriesKey(TGapSeriesKind aKind)
{
    switch (aKind) {
    case gskClientPension: return "ClientPension";
    case gskClientRollover: return "ClientRollover";
    case gskClientFedSupp: return "ClientFedSupp";
    case gskClientSS: return "ClientSS";
    case gskSpousePension: return "SpousePension";
    case gskSpouseRollover: return "SpouseRollover";
    case gskSpouseFedSupp: return "SpouseFedSupp";
    case gskSpouseSS: return "SpouseSS";
    case gskIncomeNeed: return "IncomeNeed";
    case gskShortfall: return "ShortfallColor";
    case gskSideFund: return "ExcessIncome";
    case gskGroupedIncome: return "Income";
    case gskTaxation: return "Taxation";
    default: return nullptr;
    }
}

constexpr const char* GapTSPKeys[] = {"TSPGFund", "TSPFFund", "TSPCFund", "TSPSFund", "TSPIFund",
                                      "TSP2010fund", "TSP2020fund", "TSP2030fund", "TSP2040fund",
                                      "TSP2050fund", "TSPIncomeFund", "TSP2025fund", "TSP2035fund",
                                      "TSP2045fund", "TSP2055fund", "TSP2060fund", "TSP2065fund"};
// The order in which the TSP keys are read and written.
constexpr TGapTSPFund GapTSPKeyOrder[] = {gtfG, gtfF, gtfC, gtfS, gtfI, gtf2010, gtf2020, gtf2030, gtf2040,
                                          gtf2050, gtf2025, gtf2035, gtf2045, gtf2055, gtf2060, gtf2065,
                                          gtfIncome};

QString GapKey(const char* aKey) { return QString::fromLatin1(aKey); }

template <typename E>
E GapReadEnum(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, int aDefault, E aOutside)
{
    const int v = aINI.ReadInteger(aSection, aKey, aDefault);
    return v < TEnumTraits<E>::Low || v > TEnumTraits<E>::High ? aOutside : static_cast<E>(v);
}

} // namespace

TGapChartConfig::TGapChartConfig(TMemIniFile* aINIFile) : TBaseConfig(aINIFile)
{
    for (int k = 0; k < TEnumTraits<TGapSeriesKind>::Count; ++k)
        FSeries[static_cast<std::size_t>(k)] = GapSeriesThemeColors[k][0];
    for (int f = 0; f < TEnumTraits<TGapTSPFund>::Count; ++f)
        FTSP[static_cast<std::size_t>(f)] = GapTSPThemeColors[f][0];
    ResetAccountColors();
}

TColor TGapChartConfig::ThemeSeriesColor(TRetireActColorTheme aTheme, TGapSeriesKind aKind)
{
    return GapSeriesThemeColors[aKind][aTheme == pctContrast ? 1 : 0];
}

TColor TGapChartConfig::ThemeTSPColor(TRetireActColorTheme aTheme, TGapTSPFund aFund)
{
    return GapTSPThemeColors[aFund][aTheme == pctContrast ? 1 : 0];
}

void TGapChartConfig::ResetAccountColors()
{
    FAccountColors.Clear();
    if (FActColorTheme == pctContrast) {
        FAccountColors.SetColorsPerArray(1);
        for (TColor c : GapContrastRamps)
            FAccountColors.Add(c, c);
    } else {
        FAccountColors.SetColorsPerArray(4);
        for (const auto& ramp : GapDefaultRamps)
            FAccountColors.Add(ramp[0], ramp[1]);
    }
}

void TGapChartConfig::SetActColorTheme(TRetireActColorTheme aValue)
{
    FActColorTheme = aValue;
    ResetAccountColors();
}

TColor TGapChartConfig::SeriesColor(TGapSeriesKind aKind) const
{
    const bool custom = FActColorTheme == pctCustom;
    if (aKind == gskIncomeNeed && FColorMethod == racmArray)
        return FColorArrayTheme == raactCustom ? FSeries[gskGroupedIncome] : ArrayColor(1);
    if (aKind == gskGroupedIncome && FColorMethod == racmArray)
        return FColorArrayTheme == raactCustom ? FSeries[gskGroupedIncome] : GapArrayGroupedIncome[FColorArrayTheme];
    return custom ? FSeries[aKind] : ThemeSeriesColor(FActColorTheme, aKind);
}

TColor TGapChartConfig::TSPColor(TGapTSPFund aFund) const
{
    if (FColorMethod == racmArray)
        return FColorArrayTheme == raactCustom ? FTSP[aFund] : ArrayColor(static_cast<int>(aFund));
    return FActColorTheme == pctCustom ? FTSP[aFund] : ThemeTSPColor(FActColorTheme, aFund);
}

TColor TGapChartConfig::GetTSPFundColor(TGFCSIFundType aFundType) const
{
    switch (aFundType) {
    case tspG: return TSPColor(gtfG);
    case tspF: return TSPColor(gtfF);
    case tspC: return TSPColor(gtfC);
    case tspS: return TSPColor(gtfS);
    case tspI: return TSPColor(gtfI);
    }
    return clBlack;
}

TColor TGapChartConfig::GetTSPLifeCycleColor(int aId) const
{
    switch (aId) {
    case 3: return TSPColor(gtfIncome);
    case 2010: return TSPColor(gtf2010);
    case 2020: return TSPColor(gtf2020);
    case 2025: return TSPColor(gtf2025);
    case 2030: return TSPColor(gtf2030);
    case 2035: return TSPColor(gtf2035);
    case 2040: return TSPColor(gtf2040);
    case 2045: return TSPColor(gtf2045);
    case 2050: return TSPColor(gtf2050);
    case 2055: return TSPColor(gtf2055);
    case 2060: return TSPColor(gtf2060);
    case 2065: return TSPColor(gtf2065);
    default: return clBlack;
    }
}

TColor TGapChartConfig::GetTSPActColor(TTSPActType aActType, TGFCSIFundType aFundType, int aLifeCycleFundID) const
{
    return aActType == tatLifeCycleFund ? GetTSPLifeCycleColor(aLifeCycleFundID) : GetTSPFundColor(aFundType);
}

TColor TGapChartConfig::ColorByType(TClientSpouse aCS, TRetireAccountType aType, int aIdx) const
{
    const bool spouse = aCS == csSpouse;
    switch (aType) {
    case ratKnownIncome:
    case ratSavings: return FAccountColors.GetAccountColorByIndex(aIdx);
    case ratSS: return FSeries[spouse ? gskSpouseSS : gskClientSS];
    case ratPension: return FSeries[spouse ? gskSpousePension : gskClientPension];
    case ratRolloverTSP: return FSeries[spouse ? gskSpouseRollover : gskClientRollover];
    case ratTSPRoth: return FSeries[spouse ? gskSpouseRoth : gskClientRoth];
    case ratFedSupp: return FSeries[spouse ? gskSpouseFedSupp : gskClientFedSupp];
    default: return clNone;
    }
}

TColor TGapChartConfig::GetColorIndex(int aIdx) const
{
    if (FColorMethod == racmArray)
        return ArrayColor(aIdx);
    static constexpr TGapSeriesKind order[] = {gskClientSS, gskSideFund, gskShortfall, gskIncomeNeed,
                                               gskSpousePension, gskGroupedIncome, gskClientPension,
                                               gskSpouseRollover, gskClientFedSupp, gskClientRollover,
                                               gskSpouseFedSupp, gskSpouseSS, gskTaxation};
    if (aIdx >= 0 && aIdx < static_cast<int>(std::size(order)))
        return SeriesColor(order[aIdx]);
    // Below the first ramp index the ramps answer red, as for no ramps.
    return FAccountColors.GetAccountColorByIndex(aIdx - 11);
}

TColor TGapChartConfig::ArrayColor(int aIdx) const
{
    // The analysis deals the palette to the account colour manager before it
    // draws; before any analysis has, the palette itself gives the colour.
    const TRetireActColorMgr& dealt = GetRetireActColorMgr();
    if (dealt.Count() > 0)
        return dealt.ColorByIndex(aIdx);
    TColorList palette;
    AssignColorArray(palette);
    if (palette.isEmpty() || aIdx < 0)
        return clBlack;
    return palette.at(aIdx % palette.size());
}

void TGapChartConfig::AssignColorArray(TColorList& aColors) const
{
    aColors.clear();
    if (FColorArrayTheme == raactCustom)
        aColors.append(FColorArrayCustomColors);
    else
        aColors.Add(GapPalette(FColorArrayTheme));
}

void TGapChartConfig::Assign(const TGapChartConfig& aColors)
{
    if (&aColors == this)
        return;
    FActColorTheme = aColors.FActColorTheme;
    FSeries = aColors.FSeries;
    FShortfallTransparency = aColors.FShortfallTransparency;
    FAccountColors.Clear();
    FAccountColors.SetColorsPerArray(aColors.FAccountColors.ColorsPerArray());
    for (int i = 0; i < aColors.FAccountColors.Count(); ++i)
        FAccountColors.Add(aColors.FAccountColors.Items(i).Color1, aColors.FAccountColors.Items(i).Color2);
    FTSP = aColors.FTSP;
}

void TGapChartConfig::LoadSettings(TMemIniFile& aINIFile)
{
    const QString& gc = GapChartColorsSection;
    const QString& ac = GapArrayColorsSection;
    FColorMethod = GapReadEnum(aINIFile, gc, QStringLiteral("ColorMethod"), 0, racmArray);
    FColorArrayTheme = GapReadEnum(aINIFile, ac, QStringLiteral("ArrayTheme"), 2, raactSoftPastel);
    const int customCount = aINIFile.ReadInteger(ac, QStringLiteral("CustomColorCount"), -1);
    FColorArrayCustomColors.clear();
    if (customCount >= 2) {
        for (int i = 0; i < customCount; ++i) {
            const int c = aINIFile.ReadInteger(ac, QStringLiteral("CustomColor_%1").arg(i), -1);
            if (c != -1)
                FColorArrayCustomColors.append(c);
        }
        FColorArrayUsesOffsets = aINIFile.ReadBool(ac, QStringLiteral("UsesOffset"), true);
    } else {
        auto first = GapPaletteDefault.begin();
        for (int i = 0; i < 6; ++i)
            FColorArrayCustomColors.append(*first++);
        FColorArrayUsesOffsets = true;
    }
    // Stored directly: the ramps come from their own keys below.
    FActColorTheme = GapReadEnum(aINIFile, gc, QStringLiteral("ChartConfig"), 0, pctDefault);
    for (TGapSeriesKind k : {gskClientPension, gskClientRollover, gskClientFedSupp, gskClientSS, gskSpousePension,
                             gskSpouseRollover, gskSpouseFedSupp, gskSpouseSS, gskIncomeNeed})
        FSeries[k] = aINIFile.ReadInteger(gc, GapKey(GapSeriesKey(k)), FSeries[k]);
    FShortfallTransparency = aINIFile.ReadInteger(gc, QStringLiteral("ShortfallTransparency"), 60);
    for (TGapSeriesKind k : {gskShortfall, gskSideFund, gskGroupedIncome, gskTaxation})
        FSeries[k] = aINIFile.ReadInteger(gc, GapKey(GapSeriesKey(k)), FSeries[k]);
    FAccountColors.Clear();
    const int rampCount = aINIFile.ReadInteger(gc, QStringLiteral("AddAccountsColorCount"), -1);
    if (rampCount >= 1) {
        FAccountColors.SetColorsPerArray(aINIFile.ReadInteger(gc, QStringLiteral("AddAccountsArrayCount"), 4));
        for (int i = 0; i < rampCount; ++i)
            FAccountColors.Add(aINIFile.ReadInteger(gc, QStringLiteral("Array_%1_Color1").arg(i), 0),
                               aINIFile.ReadInteger(gc, QStringLiteral("Array_%1_Color2").arg(i), 0));
    } else {
        ResetAccountColors();
    }
    for (TGapTSPFund f : GapTSPKeyOrder)
        FTSP[f] = aINIFile.ReadInteger(gc, GapKey(GapTSPKeys[f]), FTSP[f]);
}

void TGapChartConfig::SaveSettings(TMemIniFile& aINIFile)
{
    const QString& gc = GapChartColorsSection;
    const QString& ac = GapArrayColorsSection;
    aINIFile.WriteInteger(gc, QStringLiteral("ColorMethod"), FColorMethod);
    aINIFile.WriteInteger(ac, QStringLiteral("ArrayTheme"), FColorArrayTheme);
    aINIFile.WriteInteger(ac, QStringLiteral("CustomColorCount"), static_cast<int>(FColorArrayCustomColors.size()));
    for (int i = 0; i < FColorArrayCustomColors.size(); ++i)
        aINIFile.WriteInteger(ac, QStringLiteral("CustomColor_%1").arg(i), FColorArrayCustomColors[i]);
    aINIFile.WriteBool(ac, QStringLiteral("UsesOffset"), FColorArrayUsesOffsets);
    aINIFile.WriteInteger(gc, QStringLiteral("ShortfallTransparency"), FShortfallTransparency);
    aINIFile.WriteInteger(gc, QStringLiteral("ShortfallColor"), FSeries[gskShortfall]);
    aINIFile.WriteInteger(gc, QStringLiteral("ChartConfig"), FActColorTheme);
    for (TGapSeriesKind k : {gskClientPension, gskClientRollover, gskClientFedSupp, gskClientSS, gskSpousePension,
                             gskSpouseRollover, gskSpouseFedSupp, gskSpouseSS})
        aINIFile.WriteInteger(gc, GapKey(GapSeriesKey(k)), FSeries[k]);
    // The effective colour, so the next load keeps what the charts showed.
    aINIFile.WriteInteger(gc, QStringLiteral("IncomeNeed"), IncomeNeed());
    for (TGapSeriesKind k : {gskSideFund, gskGroupedIncome, gskTaxation})
        aINIFile.WriteInteger(gc, GapKey(GapSeriesKey(k)), FSeries[k]);
    aINIFile.WriteInteger(gc, QStringLiteral("AddAccountsColorCount"), FAccountColors.Count());
    aINIFile.WriteInteger(gc, QStringLiteral("AddAccountsArrayCount"), FAccountColors.ColorsPerArray());
    for (int i = 0; i < FAccountColors.Count(); ++i) {
        aINIFile.WriteInteger(gc, QStringLiteral("Array_%1_Color1").arg(i), FAccountColors.Items(i).Color1);
        aINIFile.WriteInteger(gc, QStringLiteral("Array_%1_Color2").arg(i), FAccountColors.Items(i).Color2);
    }
    for (TGapTSPFund f : GapTSPKeyOrder)
        aINIFile.WriteInteger(gc, GapKey(GapTSPKeys[f]), FTSP[f]);
}

void TGapChartConfig::LoadFromStrs(const QStringList& aStrs)
{
    TMemIniFile ini;
    ini.SetStrings(aStrs);
    LoadSettings(ini);
}

void TGapChartConfig::SaveToStrs(QStringList& aStrs)
{
    TMemIniFile ini;
    SaveSettings(ini);
    aStrs.clear();
    ini.GetStrings(aStrs);
}

TGapChartConfig& GetGapChartConfig()
{
    return Config().Get<TGapChartConfig>(QStringLiteral("PensionSeriesClrs"));
}
