#pragma once

#include <QString>

#include <memory>
#include <vector>

class TMemIniFile;

// The printer a report remembers: its settings text (the print window's
// own form) and whether it is in use.
class TReportPrinterSettings
{
public:
    explicit TReportPrinterSettings(QString aReportID) : FReportID(std::move(aReportID)) {}
    const QString& ReportID() const { return FReportID; }
    QString PrinterSettings1;
    bool Active = false;

private:
    QString FReportID;
};

// The printer of each report and the default printer, kept in the current
// user's "\Software\Marrowind, Inc.\Printer" key.
class TReportPrinterSettingsList
{
public:
    static QString RegistryKey() { return QStringLiteral("\\Software\\Marrowind, Inc.\\Printer"); }

    // The entry of that id (created when missing) takes the flag and the text.
    TReportPrinterSettings& Add(const QString& aReportID, bool aActive, const QString& aPrinterSettings);
    // Letter case ignored; -1 or null when absent.
    int IndexByID(const QString& aReportID) const;
    // Drops the entry of that id (letter case ignored), when there is one.
    void RemoveByID(const QString& aReportID);
    TReportPrinterSettings* ByID(const QString& aReportID) const;
    int Count() const { return int(FItems.size()); }
    TReportPrinterSettings& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }

    // Empties the list and the default, then reads the kinds asked for; a
    // missing key loads nothing.
    void LoadSettings(bool aDefault, bool aList);
    // Replaces every value under the key with the kinds asked for.
    void SaveSettings(bool aDefault, bool aList) const;

    QString DefaultPrinterName;
    QString DefaultPrinterSettings;

private:
    std::vector<std::unique_ptr<TReportPrinterSettings>> FItems;
};

// A report font's key prefix in its INI section and its default look.
struct TZARQReportFontInfo
{
    QString Indent;
    QString Name;
    int Size = 0;
    int Color = 0; // 0x00BBGGRR
    bool Bold = false;
};

// A report font the user may choose, kept in an INI section as the keys
// Indent + "_Name", "_Size", "_Color" and "_Bold"; only values that differ
// from the defaults are kept.
class TZARQReportFont
{
public:
    TZARQReportFont(QString aSection, TZARQReportFontInfo aFontInfo)
        : FSection(std::move(aSection)), FFontInfo(std::move(aFontInfo)) {}
    const QString& Section() const { return FSection; }
    const TZARQReportFontInfo& FontInfo() const { return FFontInfo; }
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;

    QString Name;
    int Color = 0;
    int Size = 0;
    bool Bold = false;

private:
    QString FSection;
    TZARQReportFontInfo FFontInfo;
};
