#pragma once

#include "foundation/settings/BaseConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

enum TDisclaimerPageOption : std::uint8_t { dpoRequired, dpoOptional, dpoDoNotShow };
enum TReportFooterContinuePos : std::uint8_t { rfcpLeft, rfcpRight };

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

// Mixes two 0x00BBGGRR colours channel by channel: aFraction 0 gives aColor1,
// 1 gives aColor2; each channel is held to 0..255.
int BlendColor(int aColor1, int aColor2, double aFraction);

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

// "Reports": what every printed report shares. Its keys come with the report
// settings page; the values here are those the report header data reads.
class TReportsSetup : public TBaseConfig
{
public:
    explicit TReportsSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TReportsSetup"); }
    // The colour schemes; the other "Reports" keys come with the report settings page.
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool CoverHasFaxNumber = false;
    bool ShowCustomCoverDisclaimer = false;
    bool UseDefaultPageDisclaimer = true;
    bool UseCustomFooterDisclaimer = false;
    bool FooterShowContinue = true;
    bool HeaderImageVisible = false;
    QString CustomCoverDisclaimer;
    QString CustomPageDisclaimerHeader;
    QString CustomPageFooterLine1;
    QString CustomPageFooterLine2;
    TDisclaimerPageOption DisclaimerPageInclusion = dpoOptional;
    TReportFooterContinuePos FooterContinueLocation = rfcpRight;
    // The custom disclaimer as lines of text.
    QByteArray CustomPageDisclaimerText;
    // The header image as stored (JPEG bytes); empty when none.
    QByteArray HeaderImage;
    TReportDefs ReportDefs;
};
