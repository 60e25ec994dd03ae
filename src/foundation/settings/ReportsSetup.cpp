#include "foundation/settings/ReportsSetup.h"

#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString ReportDefSection = QStringLiteral("ReportDef");

// The scalar colours of a scheme by their key names, in key order.
struct TReportDefColorField
{
    const char* Name;
    int TReportDef::*Field;
};

constexpr std::array<TReportDefColorField, 17> ReportDefColorFields{{
    {"CaptionFontColor", &TReportDef::CaptionFontColor},
    {"TitleFontColor", &TReportDef::TitleFontColor},
    {"TitleLineColor", &TReportDef::TitleLineColor},
    {"HeaderFontColor", &TReportDef::HeaderFontColor},
    {"SubHeaderFontColor", &TReportDef::SubHeaderFontColor},
    {"TeriaryFontColor", &TReportDef::TeriaryFontColor},
    {"CaptionLineColor", &TReportDef::CaptionLineColor},
    {"VertLineColor", &TReportDef::VertLineColor},
    {"HorzLineColor", &TReportDef::HorzLineColor},
    {"FooterLineColor", &TReportDef::FooterLineColor},
    {"FooterFontColor", &TReportDef::FooterFontColor},
    {"ShadePrimaryColor", &TReportDef::ShadePrimaryColor},
    {"ShadeSecondaryColor", &TReportDef::ShadeSecondaryColor},
    {"GridGroupHeaderFontColor", &TReportDef::GridGroupHeaderFontColor},
    {"GridHeaderFontColor", &TReportDef::GridHeaderFontColor},
    {"GridAltRowBackColor", &TReportDef::GridAltRowBackColor},
    {"TeriaryGradiantStart", &TReportDef::TeriaryGradiantStart},
}};

struct TReportDefOffsetField
{
    const char* Name;
    double TReportDef::*Field;
};

constexpr std::array<TReportDefOffsetField, 3> ReportDefOffsetFields{{
    {"TitleBottomOffset", &TReportDef::TitleBottomOffset},
    {"ContentBtmOffset", &TReportDef::ContentBtmOffset},
    {"HorzLineBtmOffset", &TReportDef::HorzLineBtmOffset},
}};

const TReportDefIntegerArray ReportDefBuiltInOrder{5, 4, 2, 0, 3, 6, 1};

TReportDef ReportDefMake(std::array<int, 17> aColors, TReportDefColorArray aPrimary, TReportDefColorArray aSecondary,
                         TReportDefIntegerArray aContrast)
{
    TReportDef d;
    for (size_t i = 0; i < ReportDefColorFields.size(); ++i)
        d.*(ReportDefColorFields[i].Field) = aColors[i];
    d.PrimaryColorArray = std::move(aPrimary);
    d.PrimaryColorOrder = ReportDefBuiltInOrder;
    d.SecondaryColorArray = std::move(aSecondary);
    d.SecondaryColorOrder = ReportDefBuiltInOrder;
    d.ContrastColorArray = std::move(aContrast);
    return d;
}

const std::array<TReportDef, ReportDefTypeCount>& ReportDefBuiltIns()
{
    // Colour order as ReportDefColorFields.
    static const std::array<TReportDef, ReportDefTypeCount> defs = [] {
        std::array<TReportDef, ReportDefTypeCount> d;
        d[rdtGreen] = ReportDefMake(
            {0x201F23, 0x46BB5F, 0x46BB5F, 0xF1BF24, 0xF1BF24, 0x67553C, 0x46BB5F, 0xCFC6BD, 0xADA9A8, 0x46BB5F,
             0x201F23, 0xD9EEE2, 0xEFF8F3, 0x585858, 0x787878, 0xD9EEE2, 0xE8E5E1},
            {0xF9E5A5, 0xEAD38C, 0xDBC173, 0xCCAF5A, 0xBD9D41, 0xAE8B28, 0x9A780A},
            {0xB3D5BA, 0xA5CAA9, 0x97BF98, 0x89B487, 0x7BA976, 0x6D9E65, 0x5D8F4F},
            {0x46BB5F, 0x5F46BB, 0x4675BB, 0xBB7946, 0x2465F1, 0x24CBF1, 0xF124A2});
        d[rdtOrange] = ReportDefMake(
            {0x201F23, 0x07A4FF, 0x07A4FF, 0xF1BF24, 0xF1BF24, 0x67553C, 0x07A4FF, 0xCFC6BD, 0xADA9A8, 0x07A4FF,
             0x201F23, 0xD7E0FD, 0xEBEFFE, 0x585858, 0x787878, 0xD7E0FD, 0xE8E5E1},
            {0xFFC78F, 0xF29537, 0xE78A2C, 0xDC7F21, 0xD17416, 0xC6690B, 0xBB5E00},
            {0xA3B4EB, 0x94A8E8, 0x859CE5, 0x7690E2, 0x6784DF, 0x5878DC, 0x4568D7},
            {0x4907FF, 0xFF07BD, 0xBDFF07, 0x24BFF1, 0xF16524, 0xF1CB24, 0xA224F1});
        TReportDef custom;
        custom.PrimaryColorArray = {0, 0, 0, 0};
        custom.PrimaryColorOrder = {0, 1, 2, 3};
        custom.SecondaryColorArray = {0, 0, 0, 0};
        custom.SecondaryColorOrder = {0, 1, 2, 3};
        d[rdtCustom1] = custom;
        d[rdtBlue] = ReportDefMake(
            {0x713800, 0xAE5700, 0x800000, 0xBB5E00, 0xCA6500, 0x67553C, 0x280000, 0x280000, 0x280000, 0x280000,
             0xBB5E00, 0xFFE0C1, 0xFFF0E1, 0x585858, 0x787878, 0xFFF0E1, 0xE8E5E1},
            {0xFF9D61, 0xF29251, 0xE58741, 0xD87C31, 0xCB7121, 0xBE6611, 0xAE5700},
            {0xB8E389, 0xABD879, 0x9ECD69, 0x91C259, 0x84B749, 0x77AC39, 0x659E26},
            {0xAE5700, 0x0043AE, 0x009AAE, 0xAE0083, 0x034AFF, 0xFFDD03, 0xFF0392, 0x03C8FF});
        d[rdbDeepBlue] = ReportDefMake(
            {0xA87345, 0x5C8A45, 0x5C8A45, 0xA87345, 0xC4976F, 0x67553C, 0x5C8A45, 0x500000, 0x500000, 0x5C8A45,
             0x714E2F, 0xDFC7B0, 0xECDDCE, 0x6C5858, 0x8C7878, 0xDFC7B0, 0xE8E5E1},
            {0xCAA17C, 0xBF9671, 0xB48B66, 0xA9805B, 0x9E7550, 0x936A45, 0x885E38},
            {0x9DD7BB, 0x8DCCAE, 0x7DC1A1, 0x6DB694, 0x5DAB87, 0x4DA07A, 0x3D956B},
            {0x5C8A45, 0x454B8A, 0x456D8A, 0x8A4550, 0xC4976F, 0x6F8FC4, 0x6FBAC4, 0xC46FB0});
        return d;
    }();
    return defs;
}

TReportDefColorArray ReportDefPickColors(const TReportDefColorArray& aSource, const TReportDefIntegerArray& aOrder,
                                         int aCount)
{
    TReportDefColorArray result;
    const int n = int(aSource.size());
    if (aCount <= 0 || n == 0)
        return result;
    if (n >= aCount) {
        for (int i = 0; i < n && result.size() < aCount; ++i)
            if (i < aOrder.size() && aOrder.at(i) < aCount)
                result.append(aSource.at(i));
        return result;
    }
    const double step = double(n - 1) / aCount;
    for (int i = 0; i < aCount; ++i) {
        const double a = step * i;
        const int lo = int(std::floor(a));
        const int hi = std::min(n - 1, int(std::ceil(a)));
        result.append(lo == hi ? aSource.at(lo) : BlendColor(aSource.at(lo), aSource.at(hi), a - lo));
    }
    return result;
}

void ReportDefReadArray(const TMemIniFile& aINI, const QString& aCountKey, const QString& aItemKey,
                        const TReportDefColorArray& aDefault, TReportDefColorArray& aColors,
                        TReportDefIntegerArray* aOrder)
{
    // A count beyond any scheme's reach reads as none stored.
    const int n = aINI.ReadInteger(ReportDefSection, aCountKey, 0);
    aColors.clear();
    if (aOrder)
        aOrder->clear();
    if (n > 0 && n <= 256) {
        for (int k = 1; k <= n; ++k)
            aColors.append(aINI.ReadInteger(ReportDefSection, aItemKey + QString::number(k), 255));
    } else {
        aColors = aDefault;
    }
    if (aOrder)
        for (int i = 0; i < aColors.size(); ++i)
            aOrder->append(i);
}

void ReportDefWriteArray(TMemIniFile& aINI, const QString& aCountKey, const QString& aItemKey,
                         const TReportDefColorArray& aColors)
{
    aINI.WriteInteger(ReportDefSection, aCountKey, int(aColors.size()));
    for (int k = 1; k <= aColors.size(); ++k)
        aINI.WriteInteger(ReportDefSection, aItemKey + QString::number(k), aColors.at(k - 1));
}

} // namespace

QString ReportDefTypeText(TReportDefType aType)
{
    switch (aType) {
    case rdtGreen: return QStringLiteral("Green (Default)");
    case rdtOrange: return QStringLiteral("Orange");
    case rdtCustom1: return QStringLiteral("Custom");
    case rdtBlue: return QStringLiteral("Blue");
    case rdbDeepBlue: return QStringLiteral("Deep Blue");
    }
    return {};
}

int TReportDef::ColorByName(const QString& aName) const
{
    for (const TReportDefColorField& f : ReportDefColorFields)
        if (aName.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0)
            return this->*(f.Field);
    return -1;
}

int BlendColor(int aColor1, int aColor2, double aFraction)
{
    int result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c1 = (aColor1 >> shift) & 0xFF;
        const int c2 = (aColor2 >> shift) & 0xFF;
        const int c = std::clamp(int(std::lround(c1 + (c2 - c1) * aFraction)), 0, 255);
        result |= c << shift;
    }
    return result;
}

TReportDefs::TReportDefs()
{
    CustomReportDef = GetReportDef(rdtGreen);
    SetActiveReportType(rdtGreen);
}

TReportDef TReportDefs::GetReportDef(TReportDefType aType)
{
    const int i = int(aType);
    return ReportDefBuiltIns().at(i >= 0 && i < ReportDefTypeCount ? i : 0);
}

void TReportDefs::SetActiveReportType(TReportDefType aType)
{
    FActiveReportType = int(aType) < ReportDefTypeCount ? aType : rdtGreen;
    FActiveDef = FActiveReportType == rdtCustom1 ? CustomReportDef : GetReportDef(FActiveReportType);
}

TReportDefColorArray TReportDefs::GetPrimaryColorArray(int aCount) const
{
    return ReportDefPickColors(FActiveDef.PrimaryColorArray, FActiveDef.PrimaryColorOrder, aCount);
}

TReportDefColorArray TReportDefs::GetSecondaryColorArray(int aCount) const
{
    return ReportDefPickColors(FActiveDef.SecondaryColorArray, FActiveDef.SecondaryColorOrder, aCount);
}

void TReportDefs::LoadSettings(const TMemIniFile& aINIFile)
{
    int stored = aINIFile.ReadInteger(ReportDefSection, QStringLiteral("ActiveReportDef"), 0);
    if (stored < 0 || stored >= ReportDefTypeCount)
        stored = 0;
    const auto type = TReportDefType(stored);
    CustomReportDefActive = aINIFile.ReadBool(ReportDefSection, QStringLiteral("CustomReportDefActive"), false);
    const TReportDef base = GetReportDef(type == rdtCustom1 ? rdtGreen : type);
    const TReportDef green = GetReportDef(rdtGreen);
    TReportDef custom = base;
    for (const TReportDefColorField& f : ReportDefColorFields)
        custom.*(f.Field) = aINIFile.ReadInteger(ReportDefSection, QLatin1String(f.Name), base.*(f.Field));
    for (const TReportDefOffsetField& f : ReportDefOffsetFields)
        custom.*(f.Field) = aINIFile.ReadFloat(ReportDefSection, QLatin1String(f.Name), base.*(f.Field));
    ReportDefReadArray(aINIFile, QStringLiteral("PrimaryArrayCount"), QStringLiteral("PrimaryColor_"),
                       green.PrimaryColorArray, custom.PrimaryColorArray, &custom.PrimaryColorOrder);
    ReportDefReadArray(aINIFile, QStringLiteral("SecondaryArrayCount"), QStringLiteral("SecondaryColor_"),
                       green.SecondaryColorArray, custom.SecondaryColorArray, &custom.SecondaryColorOrder);
    ReportDefReadArray(aINIFile, QStringLiteral("ContrastArrayCount"), QStringLiteral("ContrastColor_"),
                       green.ContrastColorArray, custom.ContrastColorArray, nullptr);
    CustomReportDef = custom;
    SetActiveReportType(type);
}

void TReportDefs::SaveSettings(TMemIniFile& aINIFile) const
{
    aINIFile.WriteInteger(ReportDefSection, QStringLiteral("ActiveReportDef"), int(FActiveReportType));
    aINIFile.WriteBool(ReportDefSection, QStringLiteral("CustomReportDefActive"), CustomReportDefActive);
    for (const TReportDefColorField& f : ReportDefColorFields)
        aINIFile.WriteInteger(ReportDefSection, QLatin1String(f.Name), CustomReportDef.*(f.Field));
    for (const TReportDefOffsetField& f : ReportDefOffsetFields)
        aINIFile.WriteFloat(ReportDefSection, QLatin1String(f.Name), CustomReportDef.*(f.Field));
    ReportDefWriteArray(aINIFile, QStringLiteral("PrimaryArrayCount"), QStringLiteral("PrimaryColor_"),
                        CustomReportDef.PrimaryColorArray);
    ReportDefWriteArray(aINIFile, QStringLiteral("SecondaryArrayCount"), QStringLiteral("SecondaryColor_"),
                        CustomReportDef.SecondaryColorArray);
    ReportDefWriteArray(aINIFile, QStringLiteral("ContrastArrayCount"), QStringLiteral("ContrastColor_"),
                        CustomReportDef.ContrastColorArray);
}

void TReportsSetup::LoadSettings(TMemIniFile& aINIFile)
{
    ReportDefs.LoadSettings(aINIFile);
}

void TReportsSetup::SaveSettings(TMemIniFile& aINIFile)
{
    ReportDefs.SaveSettings(aINIFile);
}
