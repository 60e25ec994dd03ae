#pragma once

#include "foundation/settings/BaseConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// Stored as their ordinals; a stored value out of range reads as the default.
enum TReportDefaultLocation : std::uint8_t { rdlSpecificPath, rdlLastPath };
enum TReportImageLocation : std::uint8_t { rilTopRight, rilTopLeft };
enum TReportCoverPageLayout : std::uint8_t { rcplAuto, rcplLandscape, rcplPortrait };
enum TReportPreviewTime : std::uint8_t { rptSlow, rptMedium, rptFast, rptInstant };
enum TTableOfContentsInclude : std::uint8_t { tciNumReportsSelected, tciSelect, tciNever, tciAlways };
enum TDisclaimerPageOption : std::uint8_t { dpoRequired, dpoOptional, dpoDoNotShow };
enum TDisclaimerPageLocation : std::uint8_t { dplFirst, dplLast };
enum TAfterCreatePDFAction : std::uint8_t { acpaNone, acpaOpenFile, acpaOpenFolder };
enum TReportDefaultFileNaming : std::uint8_t { rdfnFirstLast, rdfnLastFirstID, rdfnFirstLastID, rdfnIDLastFirst };
enum TReportFooterContinuePos : std::uint8_t { rfcpLeft, rfcpRight };

// "Top-Right", "Top-Left".
QString ReportImageLocationText(TReportImageLocation aValue);
// "Required Report", "Optional Report", "Do Not Show".
QString DisclaimerPageOptionText(TDisclaimerPageOption aValue);
// "First Page (After Cover)", "Last Page".
QString DisclaimerPageLocationText(TDisclaimerPageLocation aValue);
// "Left of Branding", "Right of Branding".
QString ReportFooterContinuePosText(TReportFooterContinuePos aValue);
// The hover delay before a report's preview picture shows, in milliseconds.
int ReportPreviewDelayMs(TReportPreviewTime aValue);

// One calculator's report selection: the ticked reports and the user's order.
struct TCalculatorReportConfig
{
    QString ReportType;
    QString Category;
    QStringList CheckedReportIDs;
    QStringList ReportIdOrder;
    bool OrderSet() const { return !ReportIdOrder.isEmpty(); }
    bool HasSelectedReports() const { return !CheckedReportIDs.isEmpty(); }
};

class TCalculatorReportConfigs
{
public:
    TCalculatorReportConfig& Add(std::unique_ptr<TCalculatorReportConfig> aConfig);
    // The entry of the type and category (letter case ignored), appended when none.
    TCalculatorReportConfig& Add(const QString& aReportType, const QString& aCategory);
    // First match in list order, letter case ignored on both; null when none.
    TCalculatorReportConfig* GetByTypeAndCat(const QString& aReportType, const QString& aCategory) const;
    int Count() const { return int(FItems.size()); }
    TCalculatorReportConfig& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }
    // A diagnostic listing: "Report Type: %s; Category: %s [%s]" per entry.
    QString Values() const;

private:
    std::vector<std::unique_ptr<TCalculatorReportConfig>> FItems;
};

struct TNamedCalculatorReportConfig
{
    QString Name;
    TCalculatorReportConfigs Configs;
    // False for configurations of the site's shared settings file.
    bool CanModify = true;
};

class TNamedCalculatorReportConfigs
{
public:
    // Searches from the last entry back (letter case ignored): a found entry
    // only takes aCanModify; else a new entry is appended.
    TNamedCalculatorReportConfig& CreateNew(const QString& aName, bool aCanModify);
    // Removes every entry of the name.
    void DeleteByName(const QString& aName);
    TNamedCalculatorReportConfig* GetByName(const QString& aName) const;
    int IndexOf(const QString& aName) const;
    int Count() const { return int(FItems.size()); }
    TNamedCalculatorReportConfig& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }

private:
    std::vector<std::unique_ptr<TNamedCalculatorReportConfig>> FItems;
};

struct TCalculatorNamedReportConfigs
{
    QString CalcName;
    TNamedCalculatorReportConfigs Configs;
};

class TCalculatorNamedReportConfigsList
{
public:
    // Searches from the last entry back, letter case ignored; null when none.
    TCalculatorNamedReportConfigs* GetByCalcType(const QString& aCalcName) const;
    // The calculator's entry, appended when none.
    TCalculatorNamedReportConfigs& Add(const QString& aCalcName);
    int Count() const { return int(FItems.size()); }
    TCalculatorNamedReportConfigs& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCalculatorNamedReportConfigs>> FItems;
};

class TMemIniFile;

enum TReportDefType : std::uint8_t { rdtGreen, rdtOrange, rdtCustom1, rdtBlue, rdbDeepBlue };
inline constexpr int ReportDefTypeCount = 5;
// "Green (Default)", "Orange", "Custom", "Blue", "Deep Blue".
QString ReportDefTypeText(TReportDefType aType);

// Colours as 0x00BBGGRR integers (red in the low byte).
using TReportDefColorArray = QList<int>;
using TReportDefIntegerArray = QList<int>;

// A report colour scheme: colours as integers, offsets in inches.
struct TReportDef
{
    int CaptionFontColor = 0;
    int TitleFontColor = 0;
    int TitleLineColor = 0;
    double TitleBottomOffset = 0.075;
    int HeaderFontColor = 0;
    int SubHeaderFontColor = 0;
    int TeriaryFontColor = 0;
    double ContentBtmOffset = 0.025;
    double HorzLineBtmOffset = 0.075;
    int CaptionLineColor = 0;
    int VertLineColor = 0;
    int HorzLineColor = 0;
    int FooterLineColor = 0;
    int FooterFontColor = 0;
    int ShadePrimaryColor = 0;
    int ShadeSecondaryColor = 0;
    int GridGroupHeaderFontColor = 0;
    int GridHeaderFontColor = 0;
    int GridAltRowBackColor = 0;
    int TeriaryGradiantStart = 0;
    TReportDefColorArray PrimaryColorArray;
    TReportDefIntegerArray PrimaryColorOrder;
    TReportDefColorArray SecondaryColorArray;
    TReportDefIntegerArray SecondaryColorOrder;
    TReportDefIntegerArray ContrastColorArray;

    bool operator==(const TReportDef&) const = default;
    // A scheme colour by its field name ("TitleFontColor"); -1 when no colour has it.
    int ColorByName(const QString& aName) const;
};


// The colour schemes of the reports: four built in and the adviser's own;
// the active one is what prints.
class TReportDefs
{
public:
    TReportDefs();
    TReportDefType ActiveReportType() const { return FActiveReportType; }
    // Custom takes CustomReportDef; any other type its built-in scheme.
    void SetActiveReportType(TReportDefType aType);
    const TReportDef& ActiveDef() const { return FActiveDef; }
    static TReportDef DefaultDef() { return GetReportDef(rdtGreen); }
    static TReportDefType DefaultReportType() { return rdtGreen; }
    // A copy of a built-in scheme (the Custom entry is a placeholder).
    static TReportDef GetReportDef(TReportDefType aType);
    // aCount chart colours of the active scheme, picked by priority when it has
    // enough, else blended between its colours.
    TReportDefColorArray GetPrimaryColorArray(int aCount) const;
    TReportDefColorArray GetSecondaryColorArray(int aCount) const;
    void LoadSettings(const TMemIniFile& aINIFile);
    void SaveSettings(TMemIniFile& aINIFile) const;

    TReportDef CustomReportDef;
    bool CustomReportDefActive = false;

private:
    TReportDefType FActiveReportType = rdtGreen;
    TReportDef FActiveDef;
};

// "Reports": what the printing side remembers per adviser: cover, preview,
// image, disclaimer, file-naming and table-of-contents options, each
// calculator's report selections, the named configurations and the colour
// schemes.
class TReportsSetup : public TBaseConfig
{
public:
    explicit TReportsSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TReportsSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // The documents company folder's "Reports".
    static QString GetDefaultReportsDir();
    // The custom reports folder: "/CustomReports" when it names an existing
    // folder, else the shared data folder's "Reports/"; ends with a slash.
    static QString CustomSupportPath();
    // The site's shared named configurations in the custom reports folder.
    static QString SharedSettingsFileName();

    // 0 portrait, 1 landscape.
    QString GetSelectedCoverID(int aOrientation) const;
    void SetSelectedCoverID(int aOrientation, const QString& aID);
    // LastReportPath when that is chosen and exists, else DefaultReportPath.
    QString ActiveReportPath() const;
    // Reads the named configurations of one settings text into CustomConfigs.
    void LoadCustomNamedConfigs(const TMemIniFile& aINIFile, bool aCanModify);
    // True only with the flag set and a watermark picture of some size.
    bool WaterMarkVisible() const;
    void SetWaterMarkVisible(bool aValue) { FWaterMarkVisible = aValue; }
    bool CustomDisclaimerUpdated() const { return FCustomDisclaimerUpdated; }

    static void LoadReportConfigs(const TMemIniFile& aINIFile, const QString& aPrefix,
                                  TCalculatorReportConfigs& aList);
    static void SaveReportConfigs(TMemIniFile& aINIFile, const QString& aPrefix,
                                  const TCalculatorReportConfigs& aList);

    bool ShowReportTitleOnCover = true;
    bool CoverHasFaxNumber = true;
    bool AlwaysSelectCoverPage = true;
    TReportCoverPageLayout CoverPageLayout = rcplAuto;
    TReportDefaultLocation ReportDefaultLocation = rdlSpecificPath;
    QString DefaultReportPath;
    QString LastReportPath;
    bool OutlineVisible = true;
    bool ForceDirectDraw = true;
    bool AllowTransparentImages = false;
    bool AutoNameReports = false;
    bool AutoGeneratePreview = true;
    bool PrintDirectlyToPrinter = false;
    bool PrintCoverPage = false;
    bool HeaderImageVisible = true;
    bool ShowCustomCoverImage = false;
    // The branding image as stored (JPEG bytes); empty when none.
    QByteArray HeaderImage;
    TReportImageLocation HeaderImageLocation = rilTopRight;
    bool HeaderImageLineBelow = true;
    QByteArray WaterMarkImage;
    bool IncludeCalcMethodRpt = true;
    bool RequireCalcMethodRpt = true;
    bool FooterShowContinue = false;
    TReportFooterContinuePos FooterContinueLocation = rfcpLeft;
    bool ShowCustomCoverDisclaimer = false;
    QString CustomCoverDisclaimer;
    TDisclaimerPageOption DisclaimerPageInclusion = dpoRequired;
    TDisclaimerPageLocation DisclaimerPageLocation = dplFirst;
    bool UseDefaultPageDisclaimer = true;
    QString CustomPageDisclaimerHeader = QStringLiteral("Disclaimer");
    // The custom disclaimer as lines of text.
    QByteArray CustomPageDisclaimerText;
    bool UseCustomFooterDisclaimer = false;
    QString CustomPageFooterLine1;
    QString CustomPageFooterLine2;
    TCalculatorReportConfigs DefaultConfigs;
    TCalculatorNamedReportConfigsList CustomConfigs;
    bool AllowArchiveToFile = false;
    bool AutoSelectDefaultReports = true;
    bool ShowReportPreview = true;
    TReportPreviewTime PreviewTime = rptFast;
    TAfterCreatePDFAction AfterCreatePDFAction = acpaNone;
    int LanguageID = 16;
    TReportDefaultFileNaming DefaultFileNameMethod = rdfnFirstLast;
    bool DefaultNameUseImportID = false;
    TTableOfContentsInclude IncludeTableOfContents = tciNumReportsSelected;
    int TableOfContentsMinReports = 4;
    bool TableOfContentsChecked = true;
    // Not stored.
    bool ShowAllCalcMethods = false;
    TReportDefs ReportDefs;

private:
    QString FSelectedCoverID[2];
    bool FWaterMarkVisible = true;
    bool FCustomDisclaimerUpdated = false;
};
