#include "reports/ReportPrinterSettings.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/registry/Registry.h"

namespace {

// A stored text that cannot be decoded is kept as it is rather than failing
// the whole load.
QString PrinterSettingsDecode(const QString& aText)
{
    try {
        return TextRoutines::URLDecodeText(aText);
    } catch (const EConvertError&) {
        return aText;
    }
}

} // namespace

TReportPrinterSettings& TReportPrinterSettingsList::Add(const QString& aReportID, bool aActive,
                                                        const QString& aPrinterSettings)
{
    TReportPrinterSettings* entry = ByID(aReportID);
    if (!entry) {
        FItems.push_back(std::make_unique<TReportPrinterSettings>(aReportID));
        entry = FItems.back().get();
    }
    entry->Active = aActive;
    entry->PrinterSettings1 = aPrinterSettings;
    return *entry;
}

int TReportPrinterSettingsList::IndexByID(const QString& aReportID) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->ReportID().compare(aReportID, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TReportPrinterSettings* TReportPrinterSettingsList::ByID(const QString& aReportID) const
{
    const int i = IndexByID(aReportID);
    return i < 0 ? nullptr : FItems.at(size_t(i)).get();
}

void TReportPrinterSettingsList::LoadSettings(bool aDefault, bool aList)
{
    FItems.clear();
    DefaultPrinterName.clear();
    DefaultPrinterSettings.clear();
    if (!aDefault && !aList)
        return;
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
    if (!reg.OpenKeyReadOnly(RegistryKey()))
        return;
    for (const QString& name : reg.GetValueNames()) {
        const QString text = reg.ReadString(name);
        if (text.isEmpty())
            continue;
        if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) {
            // Name and settings, each encoded; read apart from the per-report
            // flag form, so a one-letter printer name stays whole.
            if (!aDefault)
                continue;
            const qsizetype comma = text.indexOf(QLatin1Char(','));
            if (comma >= 0) {
                DefaultPrinterName = PrinterSettingsDecode(text.left(comma));
                DefaultPrinterSettings = PrinterSettingsDecode(text.mid(comma + 1));
            }
            continue;
        }
        if (!aList || name.compare(QLatin1String("Cover"), Qt::CaseInsensitive) == 0)
            continue;
        bool active = true;
        QString settings = text;
        if (text.indexOf(QLatin1Char(',')) == 1) {
            const int flag = text.at(0).isDigit() ? text.at(0).digitValue() : -1;
            active = flag > 0;
            if (flag >= 0)
                settings = PrinterSettingsDecode(text.mid(2));
        }
        Add(name, active, settings);
    }
}

void TReportPrinterSettingsList::SaveSettings(bool aDefault, bool aList) const
{
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, false);
    if (!reg.OpenKey(RegistryKey(), aDefault || aList))
        return;
    for (const QString& name : reg.GetValueNames())
        reg.DeleteValue(name);
    if (aDefault && !DefaultPrinterName.isEmpty())
        reg.WriteString(QStringLiteral("Default"), TextRoutines::URLEncodeText(DefaultPrinterName) + QLatin1Char(',')
                                                       + TextRoutines::URLEncodeText(DefaultPrinterSettings));
    if (aList)
        for (const auto& entry : FItems)
            reg.WriteString(entry->ReportID(), QStringLiteral("%1,%2").arg(entry->Active ? 1 : 0).arg(
                                                   TextRoutines::URLEncodeText(entry->PrinterSettings1)));
    reg.Flush();
}

void TZARQReportFont::LoadFromINIFile(const TMemIniFile& aIF)
{
    const QString& p = FFontInfo.Indent;
    Name = aIF.ReadString(FSection, p + QStringLiteral("_Name"), FFontInfo.Name);
    Size = aIF.ReadInteger(FSection, p + QStringLiteral("_Size"), FFontInfo.Size);
    Color = aIF.ReadInteger(FSection, p + QStringLiteral("_Color"), FFontInfo.Color);
    Bold = aIF.ReadBool(FSection, p + QStringLiteral("_Bold"), FFontInfo.Bold);
}

void TZARQReportFont::SaveToINIFile(TMemIniFile& aIF) const
{
    // A value back at its default drops its key, so the next load does not
    // bring an old choice back.
    const QString& p = FFontInfo.Indent;
    const auto keep = [&](const QString& aKey, bool aDiffers, const auto& aWrite) {
        if (aDiffers)
            aWrite(aKey);
        else
            aIF.DeleteKey(FSection, aKey);
    };
    keep(p + QStringLiteral("_Name"), Name != FFontInfo.Name, [&](const QString& k) { aIF.WriteString(FSection, k, Name); });
    keep(p + QStringLiteral("_Size"), Size != FFontInfo.Size, [&](const QString& k) { aIF.WriteInteger(FSection, k, Size); });
    keep(p + QStringLiteral("_Color"), Color != FFontInfo.Color,
         [&](const QString& k) { aIF.WriteInteger(FSection, k, Color); });
    keep(p + QStringLiteral("_Bold"), Bold != FFontInfo.Bold, [&](const QString& k) { aIF.WriteBool(FSection, k, Bold); });
}

void TReportPrinterSettingsList::RemoveByID(const QString& aReportID)
{
    const int at = IndexByID(aReportID);
    if (at >= 0)
        FItems.erase(FItems.begin() + at);
}
