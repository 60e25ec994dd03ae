#include "foundation/settings/RetireCalcSettings.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"

namespace {

const QString MarketHit = QStringLiteral("MarketHit");
const QString GapAllocations = QStringLiteral("GapAllocations");

template <class E>
E RetireCalcReadEnum(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aDefault)
{
    const int v = aIF.ReadInteger(aSection, aKey, aDefault);
    return v >= TEnumTraits<E>::Low && v <= TEnumTraits<E>::High ? static_cast<E>(v) : aDefault;
}

} // namespace

TRetireCalcSettings::TRetireCalcSettings(TNotifyEvent aOnInvalidateCalcs) : FOnInvalidateCalcs(std::move(aOnInvalidateCalcs)) {}

void TRetireCalcSettings::Assign(const TRetireCalcSettings& aItem)
{
    TNotifyEvent handler = std::move(FOnInvalidateCalcs);
    *this = aItem;
    FOnInvalidateCalcs = std::move(handler);
}

void TRetireCalcSettings::Invalidate()
{
    if (FOnInvalidateCalcs)
        FOnInvalidateCalcs(*this);
}

void TRetireCalcSettings::SetTaxWiseMaxTaxRate(double aValue)
{
    if (!FloatDiffers(FTaxWiseMaxTaxRate, aValue))
        return;
    FTaxWiseMaxTaxRate = aValue;
    Invalidate();
}

QString TRetireCalcSettings::TSPActName() const
{
    return TSPUseDetailMode ? QStringLiteral("TSP") : QStringLiteral("Federal Savings Plan");
}

QString TRetireCalcSettings::TSPActNameShort() const
{
    return TSPUseDetailMode ? QStringLiteral("TSP") : QStringLiteral("Fed. Savings Plan");
}

void TRetireCalcSettings::LoadSettings(const TMemIniFile& aIF)
{
    FMarketHitActive = aIF.ReadBool(MarketHit, QStringLiteral("Active"), false);
    FMarketHitValue = RetireCalcReadEnum(aIF, MarketHit, QStringLiteral("Percent"), mhvTwentyFive);
    FMarketHitYearIdx = aIF.ReadInteger(MarketHit, QStringLiteral("Index"), 0);
}

void TRetireCalcSettings::SaveSettings(TMemIniFile& aIF) const
{
    aIF.WriteBool(MarketHit, QStringLiteral("Active"), FMarketHitActive);
    aIF.WriteInteger(MarketHit, QStringLiteral("Percent"), FMarketHitValue);
    aIF.WriteInteger(MarketHit, QStringLiteral("Index"), FMarketHitYearIdx);
}

bool TRetireAllocConfig::ShowPenniesInCalcs() const { return CmdLine::LogData() && FShowPenniesInCalcs; }

void TRetireAllocConfig::LoadSettings(TMemIniFile& aINIFile)
{
    const TMemIniFile& f = aINIFile;
    const int years = f.ReadInteger(GapAllocations, QStringLiteral("AllocYearsMethod"), 1);
    DefaultYearsMethod = static_cast<std::uint8_t>(years == 1 || years == 2 ? years : 0);
    AllocationCustomNames = f.ReadBool(GapAllocations, QStringLiteral("AllocationCustomNames"), false);
    AllocationChartOption = RetireCalcReadEnum(f, GapAllocations, QStringLiteral("RetireAllocChartOption"), racoSimple);
    ChartBottomAxis = RetireCalcReadEnum(f, GapAllocations, QStringLiteral("ChartBottomAxis"), acbaCalendarYear);
    ChartDisplayValues = RetireCalcReadEnum(f, GapAllocations, QStringLiteral("ChartDisplayValues"), acdvAnnual);
    AccumDistLayoutOption = RetireCalcReadEnum(f, GapAllocations, QStringLiteral("EditorLayoutDisplayOption"), adedoTabs);
    FShowPenniesInCalcs = f.ReadBool(GapAllocations, QStringLiteral("ShowPenniesInCalcs;"), false);
    BandTransparency = f.ReadInteger(GapAllocations, QStringLiteral("BandTransparency"), 50);
    BandNormalColor = f.ReadInteger(GapAllocations, QStringLiteral("BandNormalColor"), 12632256);
    BandHighlightColor = f.ReadInteger(GapAllocations, QStringLiteral("BandHighlightColor"), 65535);
    UseChartHighlightSeriesColor = f.ReadBool(GapAllocations, QStringLiteral("UseShortfallSrsHighlighColor"), true);
    ChartHighlightSeriesColor = f.ReadInteger(GapAllocations, QStringLiteral("ShortfallSrsHighlighColor"), 170);
    IncomeSeriesColor = f.ReadInteger(GapAllocations, QStringLiteral("IncomeSrsColor"), 16711680);
}

void TRetireAllocConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TMemIniFile& f = aINIFile;
    f.WriteInteger(GapAllocations, QStringLiteral("AllocYearsMethod"), DefaultYearsMethod);
    f.WriteBool(GapAllocations, QStringLiteral("AllocationCustomNames"), AllocationCustomNames);
    f.WriteInteger(GapAllocations, QStringLiteral("RetireAllocChartOption"), AllocationChartOption);
    f.WriteInteger(GapAllocations, QStringLiteral("ChartBottomAxis"), ChartBottomAxis);
    f.WriteInteger(GapAllocations, QStringLiteral("ChartDisplayValues"), ChartDisplayValues);
    f.WriteInteger(GapAllocations, QStringLiteral("EditorLayoutDisplayOption"), AccumDistLayoutOption);
    f.WriteBool(GapAllocations, QStringLiteral("ShowPenniesInCalcs;"), FShowPenniesInCalcs);
    f.WriteInteger(GapAllocations, QStringLiteral("BandTransparency"), BandTransparency);
    f.WriteInteger(GapAllocations, QStringLiteral("BandNormalColor"), BandNormalColor);
    f.WriteInteger(GapAllocations, QStringLiteral("BandHighlightColor"), BandHighlightColor);
    f.WriteBool(GapAllocations, QStringLiteral("UseShortfallSrsHighlighColor"), UseChartHighlightSeriesColor);
    f.WriteInteger(GapAllocations, QStringLiteral("ShortfallSrsHighlighColor"), ChartHighlightSeriesColor);
    f.WriteInteger(GapAllocations, QStringLiteral("IncomeSrsColor"), IncomeSeriesColor);
}
