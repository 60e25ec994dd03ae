#pragma once

#include "foundation/settings/BaseConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

enum TDisclaimerPageOption : std::uint8_t { dpoRequired, dpoOptional, dpoDoNotShow };
enum TReportFooterContinuePos : std::uint8_t { rfcpLeft, rfcpRight };

// A report colour scheme: colours as integers, offsets in inches.
struct TReportDef
{
    int CaptionFontColor = 0;
    int CaptionLineColor = 0;
    int TitleFontColor = 0;
    int TitleLineColor = 0;
    int HeaderFontColor = 0;
    int SubHeaderFontColor = 0;
    int TeriaryFontColor = 0;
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
    double TitleBottomOffset = 0;
    double ContentBtmOffset = 0;
    double HorzLineBtmOffset = 0;
};

// The colour schemes of the reports; the active one is what prints.
class TReportDefs
{
public:
    QList<TReportDef> Items{TReportDef()};
    int ActiveIndex = 0;
    // A copy of the active scheme; the first one when the index is out of range.
    TReportDef ActiveDef() const;
};

// "Reports": what every printed report shares. Its keys come with the report
// settings page; the values here are those the report header data reads.
class TReportsSetup : public TBaseConfig
{
public:
    explicit TReportsSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TReportsSetup"); }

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
