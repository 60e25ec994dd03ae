#include "foundation/settings/ReportsSetup.h"

#include "foundation/routines/ColorValues.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/RtfReader.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/SettingsText.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>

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

namespace {

const QString ReportsSetupSection = QStringLiteral("Reports");
const QString ReportsSetupDisclaimerSection = QStringLiteral("ReportDisclaimer");

template <class E>
E ReportsSetupReadEnum(const TMemIniFile& aINI, const QString& aKey, E aDefault, int aCount)
{
    const int v = aINI.ReadInteger(ReportsSetupSection, aKey, int(aDefault));
    return v >= 0 && v < aCount ? E(v) : aDefault;
}

bool ReportsSetupMakeDir(const QString& aPath)
{
    return !aPath.isEmpty() && QDir().mkpath(aPath);
}

void ReportsSetupReadList(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, QStringList& aList)
{
    const QString text = aINI.ReadString(aSection, aKey, QString());
    aList = text.isEmpty() ? QStringList() : SettingsText::FromCommaText(text);
}

// The pixel size a JPEG (or PNG) header declares; empty when it is neither.
// Read from the header alone, so the settings need no image library.
QSize ReportsSetupImageSize(const QByteArray& aBytes)
{
    const auto at = [&](qsizetype i) { return i < aBytes.size() ? int(static_cast<unsigned char>(aBytes[i])) : -1; };
    if (aBytes.startsWith("\x89PNG\r\n\x1a\n") && aBytes.size() >= 24) {
        const auto be32 = [&](qsizetype i) { return (at(i) << 24) | (at(i + 1) << 16) | (at(i + 2) << 8) | at(i + 3); };
        return {be32(16), be32(20)};
    }
    if (at(0) != 0xFF || at(1) != 0xD8)
        return {};
    qsizetype i = 2;
    while (i + 3 < aBytes.size()) {
        if (at(i) != 0xFF)
            return {};
        const int marker = at(i + 1);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const int length = (at(i + 2) << 8) | at(i + 3);
        if (length < 2)
            return {};
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 8 >= aBytes.size())
                return {};
            return {(at(i + 7) << 8) | at(i + 8), (at(i + 5) << 8) | at(i + 6)};
        }
        i += 2 + length;
    }
    return {};
}

} // namespace

QString ReportImageLocationText(TReportImageLocation aValue)
{
    return aValue == rilTopLeft ? QStringLiteral("Top-Left") : QStringLiteral("Top-Right");
}

QString DisclaimerPageOptionText(TDisclaimerPageOption aValue)
{
    switch (aValue) {
    case dpoRequired: return QStringLiteral("Required Report");
    case dpoOptional: return QStringLiteral("Optional Report");
    case dpoDoNotShow: return QStringLiteral("Do Not Show");
    }
    return {};
}

QString DisclaimerPageLocationText(TDisclaimerPageLocation aValue)
{
    return aValue == dplLast ? QStringLiteral("Last Page") : QStringLiteral("First Page (After Cover)");
}

QString ReportFooterContinuePosText(TReportFooterContinuePos aValue)
{
    return aValue == rfcpRight ? QStringLiteral("Right of Branding") : QStringLiteral("Left of Branding");
}

int ReportPreviewDelayMs(TReportPreviewTime aValue)
{
    switch (aValue) {
    case rptSlow: return 1000;
    case rptMedium: return 500;
    case rptFast: return 250;
    case rptInstant: return 10;
    }
    return 250;
}

TCalculatorReportConfig& TCalculatorReportConfigs::Add(std::unique_ptr<TCalculatorReportConfig> aConfig)
{
    FItems.push_back(std::move(aConfig));
    return *FItems.back();
}

TCalculatorReportConfig& TCalculatorReportConfigs::Add(const QString& aReportType, const QString& aCategory)
{
    if (TCalculatorReportConfig* found = GetByTypeAndCat(aReportType, aCategory))
        return *found;
    auto config = std::make_unique<TCalculatorReportConfig>();
    config->ReportType = aReportType;
    config->Category = aCategory;
    return Add(std::move(config));
}

TCalculatorReportConfig* TCalculatorReportConfigs::GetByTypeAndCat(const QString& aReportType,
                                                                  const QString& aCategory) const
{
    for (const auto& c : FItems)
        if (c->ReportType.compare(aReportType, Qt::CaseInsensitive) == 0
            && c->Category.compare(aCategory, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

QString TCalculatorReportConfigs::Values() const
{
    QString result;
    for (const auto& c : FItems)
        result += QStringLiteral("\r\nReport Type: %1; Category: %2 [%3]")
                      .arg(c->ReportType, c->Category, c->CheckedReportIDs.join(QStringLiteral("\r\n")).trimmed());
    return result.trimmed();
}

TNamedCalculatorReportConfig& TNamedCalculatorReportConfigs::CreateNew(const QString& aName, bool aCanModify)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Name.compare(aName, Qt::CaseInsensitive) == 0) {
            (*it)->CanModify = aCanModify;
            return **it;
        }
    auto config = std::make_unique<TNamedCalculatorReportConfig>();
    config->Name = aName;
    config->CanModify = aCanModify;
    FItems.push_back(std::move(config));
    return *FItems.back();
}

void TNamedCalculatorReportConfigs::DeleteByName(const QString& aName)
{
    std::erase_if(FItems, [&](const auto& c) { return c->Name.compare(aName, Qt::CaseInsensitive) == 0; });
}

TNamedCalculatorReportConfig* TNamedCalculatorReportConfigs::GetByName(const QString& aName) const
{
    const int i = IndexOf(aName);
    return i < 0 ? nullptr : FItems.at(size_t(i)).get();
}

int TNamedCalculatorReportConfigs::IndexOf(const QString& aName) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TCalculatorNamedReportConfigs* TCalculatorNamedReportConfigsList::GetByCalcType(const QString& aCalcName) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->CalcName.compare(aCalcName, Qt::CaseInsensitive) == 0)
            return it->get();
    return nullptr;
}

TCalculatorNamedReportConfigs& TCalculatorNamedReportConfigsList::Add(const QString& aCalcName)
{
    if (TCalculatorNamedReportConfigs* found = GetByCalcType(aCalcName))
        return *found;
    auto entry = std::make_unique<TCalculatorNamedReportConfigs>();
    entry->CalcName = aCalcName;
    FItems.push_back(std::move(entry));
    return *FItems.back();
}

QString TReportsSetup::GetDefaultReportsDir()
{
    return GetUserDocsCompanyDir() + QStringLiteral("Reports");
}

QString TReportsSetup::CustomSupportPath()
{
    const QString given = CmdLine::GetCmdLineSwitchValue(QLatin1String(CmdLine::SwitchCustomReports)).trimmed();
    if (!given.isEmpty() && QFileInfo(given).isDir())
        return QDir::cleanPath(QFileInfo(given).absoluteFilePath()) + QLatin1Char('/');
    return GetCommonAppDataCompanyDir() + QStringLiteral("Reports/");
}

QString TReportsSetup::SharedSettingsFileName()
{
    return CustomSupportPath() + QStringLiteral("Tarrow") + QLatin1Char('_') + QStringLiteral("ReportSettings.INI");
}

QString TReportsSetup::GetSelectedCoverID(int aOrientation) const
{
    return aOrientation == 0 || aOrientation == 1 ? FSelectedCoverID[aOrientation] : QString();
}

void TReportsSetup::SetSelectedCoverID(int aOrientation, const QString& aID)
{
    if (aOrientation == 0 || aOrientation == 1)
        FSelectedCoverID[aOrientation] = aID;
}

QString TReportsSetup::ActiveReportPath() const
{
    if (ReportDefaultLocation == rdlLastPath && !LastReportPath.isEmpty() && QFileInfo(LastReportPath).isDir())
        return LastReportPath;
    return DefaultReportPath;
}

bool TReportsSetup::WaterMarkVisible() const
{
    if (!FWaterMarkVisible || WaterMarkImage.isEmpty())
        return false;
    const QSize size = ReportsSetupImageSize(WaterMarkImage);
    return size.width() > 0 && size.height() > 0;
}

void TReportsSetup::LoadReportConfigs(const TMemIniFile& aINIFile, const QString& aPrefix,
                                      TCalculatorReportConfigs& aList)
{
    aList.Clear();
    const int count = aINIFile.ReadInteger(aPrefix, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const QString section = aPrefix + QString::number(i);
        const QString name = aINIFile.ReadString(section, QStringLiteral("Name"), QString()).trimmed();
        if (name.isEmpty())
            continue;
        const QString category = aINIFile.ReadString(section, QStringLiteral("Category"), QString()).trimmed();
        TCalculatorReportConfig& config = aList.Add(name, category);
        ReportsSetupReadList(aINIFile, section, QStringLiteral("ReportOrder"), config.ReportIdOrder);
        ReportsSetupReadList(aINIFile, section, QStringLiteral("ReportsChecked"), config.CheckedReportIDs);
    }
}

void TReportsSetup::SaveReportConfigs(TMemIniFile& aINIFile, const QString& aPrefix,
                                      const TCalculatorReportConfigs& aList)
{
    aINIFile.WriteInteger(aPrefix, QStringLiteral("Count"), aList.Count());
    for (int i = 0; i < aList.Count(); ++i) {
        const TCalculatorReportConfig& c = aList.Items(i);
        const QString section = aPrefix + QString::number(i);
        aINIFile.WriteString(section, QStringLiteral("Name"), c.ReportType);
        aINIFile.WriteString(section, QStringLiteral("Category"), c.Category);
        aINIFile.WriteString(section, QStringLiteral("ReportOrder"), SettingsText::ToCommaText(c.ReportIdOrder));
        aINIFile.WriteString(section, QStringLiteral("ReportsChecked"), SettingsText::ToCommaText(c.CheckedReportIDs));
    }
}

void TReportsSetup::LoadCustomNamedConfigs(const TMemIniFile& aINIFile, bool aCanModify)
{
    const QString base = QStringLiteral("CustomConfig");
    const int calcCount = aINIFile.ReadInteger(base, QStringLiteral("Count"), 0);
    for (int i = 0; i < calcCount; ++i) {
        const QString calcSection = base + QString::number(i);
        const QString calcName = aINIFile.ReadString(calcSection, QStringLiteral("Name"), QString()).trimmed();
        if (calcName.isEmpty())
            continue;
        TCalculatorNamedReportConfigs& calc = CustomConfigs.Add(calcName);
        const int count = aINIFile.ReadInteger(calcSection, QStringLiteral("Count"), 0);
        for (int j = 0; j < count; ++j) {
            const QString section = calcSection + QLatin1Char('_') + QString::number(j);
            const QString name = aINIFile.ReadString(section, QStringLiteral("Name"), QString()).trimmed();
            if (name.isEmpty())
                continue;
            TNamedCalculatorReportConfig& named = calc.Configs.CreateNew(name, aCanModify);
            LoadReportConfigs(aINIFile, section + QLatin1Char('_'), named.Configs);
        }
    }
}

void TReportsSetup::LoadSettings(TMemIniFile& aINIFile)
{
    try {
        const QString& R = ReportsSetupSection;
        const TMemIniFile& ini = aINIFile;
        ShowReportTitleOnCover = ini.ReadBool(R, QStringLiteral("ShowTitleOnCover"), true);
        CoverHasFaxNumber = ini.ReadBool(R, QStringLiteral("CoverHasFaxNumber"), true);
        AlwaysSelectCoverPage = ini.ReadBool(R, QStringLiteral("AlwaysSelectCoverPage"), true);
        CoverPageLayout = ReportsSetupReadEnum(ini, QStringLiteral("CoverPageLayout"), rcplAuto, 3);
        ReportDefaultLocation = ReportsSetupReadEnum(ini, QStringLiteral("ReportDefaultLocation"), rdlSpecificPath, 2);

        DefaultReportPath = ini.ReadString(R, QStringLiteral("DefaultReportPath"), QString()).trimmed();
        if (DefaultReportPath.isEmpty())
            DefaultReportPath = GetDefaultReportsDir();
        if (!ReportsSetupMakeDir(DefaultReportPath)) {
            DefaultReportPath = GetDefaultReportsDir();
            ReportsSetupMakeDir(DefaultReportPath);
        }
        if (ini.ValueExists(R, QStringLiteral("LastReprotPath"))) {
            LastReportPath = ini.ReadString(R, QStringLiteral("LastReprotPath"), QString());
            if (!ReportsSetupMakeDir(LastReportPath))
                LastReportPath = DefaultReportPath;
        } else {
            LastReportPath = DefaultReportPath;
        }

        OutlineVisible = ini.ReadBool(R, QStringLiteral("OutlineVisible"), true);
        ForceDirectDraw = ini.ReadBool(R, QStringLiteral("ForceDirectDraw"), true);
        AllowTransparentImages = ini.ReadBool(R, QStringLiteral("AllowTransparentImages"), false);
        AutoNameReports = ini.ReadBool(R, QStringLiteral("AutoName"), false);
        AutoGeneratePreview = ini.ReadBool(R, QStringLiteral("AutoGeneratePreview"), true);
        PrintDirectlyToPrinter = ini.ReadBool(R, QStringLiteral("PrintDirectlyToPrinter"), false);
        PrintCoverPage = ini.ReadBool(R, QStringLiteral("PrintCoverPage"), false);
        HeaderImageVisible = ini.ReadBool(R, QStringLiteral("HeaderImageVisible"), true);
        ShowCustomCoverImage = ini.ReadBool(R, QStringLiteral("ShowCustomCoverImage"), false);
        HeaderImage.clear();
        ReadJPEG(ini, HeaderImage, QStringLiteral("HeaderImage"), R);
        HeaderImageLocation = ReportsSetupReadEnum(ini, QStringLiteral("HeaderImageLocation"), rilTopRight, 2);
        HeaderImageLineBelow = ini.ReadBool(R, QStringLiteral("HeaderImageLine"), true);
        FWaterMarkVisible = ini.ReadBool(R, QStringLiteral("WaterMarkVisible"), true);
        WaterMarkImage.clear();
        ReadJPEG(ini, WaterMarkImage, QStringLiteral("WaterMarkImage"), R);
        IncludeCalcMethodRpt = ini.ReadBool(R, QStringLiteral("IncludeCalcMethodRpt"), true);
        RequireCalcMethodRpt = ini.ReadBool(R, QStringLiteral("RequireCalcMethodRpt"), true);
        FooterShowContinue = ini.ReadBool(R, QStringLiteral("FooterShowContinue"), false);
        FooterContinueLocation = ReportsSetupReadEnum(ini, QStringLiteral("FooterContinueLocation"), rfcpLeft, 2);
        ShowCustomCoverDisclaimer = ini.ReadBool(R, QStringLiteral("ShowCustomCoverDisclaimer"), false);
        try {
            CustomCoverDisclaimer = TextRoutines::URLDecodeText(ini.ReadString(R, QStringLiteral("CustomCoverDisclaimer"), QString()));
        } catch (const EConvertError&) {
            // A damaged text is kept as stored rather than lost.
            CustomCoverDisclaimer = ini.ReadString(R, QStringLiteral("CustomCoverDisclaimer"), QString());
        }
        DisclaimerPageInclusion = ReportsSetupReadEnum(ini, QStringLiteral("DisclaimerPageInclusion"), dpoRequired, 3);
        DisclaimerPageLocation = ReportsSetupReadEnum(ini, QStringLiteral("DisclaimerPageLocation"), dplFirst, 2);
        UseDefaultPageDisclaimer = ini.ReadBool(R, QStringLiteral("UseDefaultPageDisclaimer"), true);
        CustomPageDisclaimerHeader = ini.ReadString(R, QStringLiteral("DisclaimerHeader"), QStringLiteral("Disclaimer"));
        CustomPageDisclaimerText.clear();
        FCustomDisclaimerUpdated = false;
        QByteArray oldDisclaimer;
        bool converted = false;
        // A value that is not hexadecimal reads as nothing; it is left alone rather than erased.
        if (ini.ValueExists(R, QStringLiteral("DisclaimerPageText"))
            && (ini.ReadBinaryStream(R, QStringLiteral("DisclaimerPageText"), oldDisclaimer) > 0
                || ini.ReadString(R, QStringLiteral("DisclaimerPageText"), QString()).trimmed().isEmpty())) {
            // The older key held rich text; the page text is plain text with tags now.
            try {
                const QString text = Rtf::IsRtf(oldDisclaimer) ? Rtf::ToPlainText(Rtf::Parse(oldDisclaimer))
                                                               : QString::fromLatin1(oldDisclaimer);
                CustomPageDisclaimerText = text.toUtf8();
                converted = true;
            } catch (const ERtfError& e) {
                // An unreadable old text stays where it is, so nothing the adviser wrote is lost.
                Trace::TraceMsg(QStringLiteral("Disclaimer page text not converted: %1").arg(ExceptionMessage(e)));
            }
        }
        if (converted) {
            aINIFile.DeleteKey(R, QStringLiteral("DisclaimerPageText"));
            aINIFile.DeleteKey(R, QStringLiteral("DisclaimerPageText2"));
            aINIFile.WriteBinaryStream(R, QStringLiteral("DisclaimerPageText2"), CustomPageDisclaimerText);
            FCustomDisclaimerUpdated = !UseDefaultPageDisclaimer;
        } else {
            aINIFile.ReadBinaryStream(R, QStringLiteral("DisclaimerPageText2"), CustomPageDisclaimerText);
        }
        const QString& D = ReportsSetupDisclaimerSection;
        UseCustomFooterDisclaimer = ini.ReadBool(D, QStringLiteral("UseCustomFooterDisclaimer"), false);
        CustomPageFooterLine1 = ini.ReadString(D, QStringLiteral("CustomPageFooterLine1"), QString());
        CustomPageFooterLine2 = ini.ReadString(D, QStringLiteral("CustomPageFooterLine2"), QString());
        FSelectedCoverID[0] = ini.ReadString(R, QStringLiteral("SelectedCoverID"), QString());
        FSelectedCoverID[1] = ini.ReadString(R, QStringLiteral("SelectedCoverIDLandscape"), QString());

        if (ini.ValueExists(R, QStringLiteral("ConfigCount"))) {
            aINIFile.WriteInteger(QStringLiteral("ReportConfig"), QStringLiteral("Count"),
                                  ini.ReadInteger(R, QStringLiteral("ConfigCount"), 0));
            aINIFile.DeleteKey(R, QStringLiteral("ConfigCount"));
        }
        if (Trace::TraceLoggingOn()) {
            QStringList lines;
            aINIFile.GetStrings(lines);
            TraceLogger().Send(QStringLiteral("INIFile Contents"), lines);
        }
        LoadReportConfigs(ini, QStringLiteral("ReportConfig"), DefaultConfigs);
        CustomConfigs.Clear();
        LoadCustomNamedConfigs(ini, true);
        const QString shared = SharedSettingsFileName();
        const bool sharedExists = QFileInfo(shared).isFile();
        if (Trace::TraceLoggingOn())
            TraceLogger().Send(QStringLiteral("Custom Printer Settings File Exists"),
                               sharedExists ? QStringLiteral("True") : QStringLiteral("False"));
        if (sharedExists) {
            if (Trace::TraceLoggingOn())
                TraceLogger().Send(QStringLiteral("Loading custom printer settings"), shared);
            const TMemIniFile sharedINI(shared);
            LoadCustomNamedConfigs(sharedINI, false);
        }

        AllowArchiveToFile = ini.ReadBool(R, QStringLiteral("AllowArchiveToFile"), false);
        AutoSelectDefaultReports = ini.ReadBool(R, QStringLiteral("AutoSelectDefaultReports"), true);
        ShowReportPreview = ini.ReadBool(R, QStringLiteral("ShowPreview"), true);
        PreviewTime = ReportsSetupReadEnum(ini, QStringLiteral("PreviewTime"), rptFast, 4);
        if (ini.ValueExists(R, QStringLiteral("OpenPDF"))) {
            AfterCreatePDFAction = ini.ReadBool(R, QStringLiteral("OpenPDF"), false) ? acpaOpenFile : acpaNone;
            aINIFile.DeleteKey(R, QStringLiteral("OpenPDF"));
        } else {
            AfterCreatePDFAction = ReportsSetupReadEnum(ini, QStringLiteral("AfterCreatePDFAction"), acpaNone, 3);
        }
        LanguageID = ini.ReadInteger(R, QStringLiteral("LanguageID"), 16);
        DefaultFileNameMethod = ReportsSetupReadEnum(ini, QStringLiteral("DefaultFileName"), rdfnFirstLast, 4);
        DefaultNameUseImportID = ini.ReadBool(R, QStringLiteral("DefaultNameUseImportID"), false);
        IncludeTableOfContents =
            ReportsSetupReadEnum(ini, QStringLiteral("IncludeTableOfContents"), tciNumReportsSelected, 4);
        TableOfContentsMinReports = ini.ReadInteger(R, QStringLiteral("TableOfContentsMinReports"), 4);
        TableOfContentsChecked = ini.ReadBool(R, QStringLiteral("TableOfContentsChecked"), true);

        ReportDefs.LoadSettings(aINIFile);
    } catch (const std::exception& e) {
        if (Trace::TraceLoggingOn())
            TraceLogger().Send(QStringLiteral("TReportsSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TReportsSetup::SaveSettings(TMemIniFile& aINIFile)
{
    const QString& R = ReportsSetupSection;
    aINIFile.WriteBool(R, QStringLiteral("ShowTitleOnCover"), ShowReportTitleOnCover);
    aINIFile.WriteBool(R, QStringLiteral("CoverHasFaxNumber"), CoverHasFaxNumber);
    aINIFile.WriteBool(R, QStringLiteral("AlwaysSelectCoverPage"), AlwaysSelectCoverPage);
    aINIFile.WriteInteger(R, QStringLiteral("CoverPageLayout"), int(CoverPageLayout));
    aINIFile.WriteInteger(R, QStringLiteral("ReportDefaultLocation"), int(ReportDefaultLocation));
    aINIFile.WriteString(R, QStringLiteral("DefaultReportPath"), DefaultReportPath);
    aINIFile.WriteString(R, QStringLiteral("LastReprotPath"), LastReportPath);
    aINIFile.WriteBool(R, QStringLiteral("OutlineVisible"), OutlineVisible);
    aINIFile.WriteBool(R, QStringLiteral("ForceDirectDraw"), ForceDirectDraw);
    aINIFile.WriteBool(R, QStringLiteral("AllowTransparentImages"), AllowTransparentImages);
    aINIFile.WriteBool(R, QStringLiteral("AutoName"), AutoNameReports);
    aINIFile.WriteBool(R, QStringLiteral("AutoGeneratePreview"), AutoGeneratePreview);
    aINIFile.WriteBool(R, QStringLiteral("PrintDirectlyToPrinter"), PrintDirectlyToPrinter);
    aINIFile.WriteBool(R, QStringLiteral("PrintCoverPage"), PrintCoverPage);
    aINIFile.WriteBool(R, QStringLiteral("HeaderImageVisible"), HeaderImageVisible);
    aINIFile.WriteBool(R, QStringLiteral("ShowCustomCoverImage"), ShowCustomCoverImage);
    if (HeaderImageVisible || ShowCustomCoverImage)
        WriteJPEG(aINIFile, HeaderImage, QStringLiteral("HeaderImage"), R);
    aINIFile.WriteInteger(R, QStringLiteral("HeaderImageLocation"), int(HeaderImageLocation));
    aINIFile.WriteBool(R, QStringLiteral("HeaderImageLine"), HeaderImageLineBelow);
    aINIFile.WriteBool(R, QStringLiteral("WaterMarkVisible"), FWaterMarkVisible);
    if (FWaterMarkVisible)
        WriteJPEG(aINIFile, WaterMarkImage, QStringLiteral("WaterMarkImage"), R);
    aINIFile.WriteBool(R, QStringLiteral("IncludeCalcMethodRpt"), IncludeCalcMethodRpt);
    aINIFile.WriteBool(R, QStringLiteral("RequireCalcMethodRpt"), RequireCalcMethodRpt);
    aINIFile.WriteBool(R, QStringLiteral("FooterShowContinue"), FooterShowContinue);
    aINIFile.WriteInteger(R, QStringLiteral("FooterContinueLocation"), int(FooterContinueLocation));
    aINIFile.WriteBool(R, QStringLiteral("ShowCustomCoverDisclaimer"), ShowCustomCoverDisclaimer);
    aINIFile.WriteString(R, QStringLiteral("CustomCoverDisclaimer"), TextRoutines::URLEncodeText(CustomCoverDisclaimer));
    aINIFile.WriteInteger(R, QStringLiteral("DisclaimerPageInclusion"), int(DisclaimerPageInclusion));
    aINIFile.WriteInteger(R, QStringLiteral("DisclaimerPageLocation"), int(DisclaimerPageLocation));
    aINIFile.WriteBool(R, QStringLiteral("UseDefaultPageDisclaimer"), UseDefaultPageDisclaimer);
    aINIFile.WriteString(R, QStringLiteral("DisclaimerHeader"), CustomPageDisclaimerHeader);
    aINIFile.WriteBinaryStream(R, QStringLiteral("DisclaimerPageText2"), CustomPageDisclaimerText);
    const QString& D = ReportsSetupDisclaimerSection;
    aINIFile.WriteBool(D, QStringLiteral("UseCustomFooterDisclaimer"), UseCustomFooterDisclaimer);
    aINIFile.WriteString(D, QStringLiteral("CustomPageFooterLine1"), CustomPageFooterLine1);
    aINIFile.WriteString(D, QStringLiteral("CustomPageFooterLine2"), CustomPageFooterLine2);
    aINIFile.WriteString(R, QStringLiteral("SelectedCoverID"), FSelectedCoverID[0]);
    aINIFile.WriteString(R, QStringLiteral("SelectedCoverIDLandscape"), FSelectedCoverID[1]);

    SaveReportConfigs(aINIFile, QStringLiteral("ReportConfig"), DefaultConfigs);
    const QString base = QStringLiteral("CustomConfig");
    aINIFile.WriteInteger(base, QStringLiteral("Count"), CustomConfigs.Count());
    for (int i = 0; i < CustomConfigs.Count(); ++i) {
        const TCalculatorNamedReportConfigs& calc = CustomConfigs.Items(i);
        const QString calcSection = base + QString::number(i);
        aINIFile.WriteString(calcSection, QStringLiteral("Name"), calc.CalcName);
        aINIFile.WriteInteger(calcSection, QStringLiteral("Count"), calc.Configs.Count());
        for (int j = 0; j < calc.Configs.Count(); ++j) {
            const TNamedCalculatorReportConfig& named = calc.Configs.Items(j);
            const QString section = calcSection + QLatin1Char('_') + QString::number(j);
            aINIFile.WriteString(section, QStringLiteral("Name"), named.Name);
            SaveReportConfigs(aINIFile, section + QLatin1Char('_'), named.Configs);
        }
    }

    aINIFile.WriteBool(R, QStringLiteral("AllowArchiveToFile"), AllowArchiveToFile);
    aINIFile.WriteBool(R, QStringLiteral("AutoSelectDefaultReports"), AutoSelectDefaultReports);
    aINIFile.WriteBool(R, QStringLiteral("ShowPreview"), ShowReportPreview);
    aINIFile.WriteInteger(R, QStringLiteral("PreviewTime"), int(PreviewTime));
    aINIFile.WriteInteger(R, QStringLiteral("AfterCreatePDFAction"), int(AfterCreatePDFAction));
    aINIFile.WriteInteger(R, QStringLiteral("LanguageID"), LanguageID);
    aINIFile.WriteInteger(R, QStringLiteral("DefaultFileName"), int(DefaultFileNameMethod));
    aINIFile.WriteBool(R, QStringLiteral("DefaultNameUseImportID"), DefaultNameUseImportID);
    aINIFile.WriteInteger(R, QStringLiteral("IncludeTableOfContents"), int(IncludeTableOfContents));
    aINIFile.WriteInteger(R, QStringLiteral("TableOfContentsMinReports"), TableOfContentsMinReports);
    aINIFile.WriteBool(R, QStringLiteral("TableOfContentsChecked"), TableOfContentsChecked);

    ReportDefs.SaveSettings(aINIFile);
}
