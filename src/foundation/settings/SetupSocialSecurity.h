#pragma once

// "Social Security Timing": the adviser's defaults for the claiming analysis
// (how scenarios are compared, generated and inflated) and the layout of its
// comparison window.

#include "foundation/model/SocialSecurityEnums.h"
#include "foundation/settings/BaseConfig.h"

class TSocialSecurityCompareConfig
{
public:
    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;

    TSSCompareChartDisplayType ChartType = sscdtCompareCashFlow;
    TSocialSecurityGridMode GridMode = gmAnnual;
    bool ClientSpouseAges = true;
    bool ClientSpouseIncome = true;
    bool TotalIncome = false;
    bool AccumIncome = true;
    TSSCashFlowChangeLineType CashFlowLineType = sscfcltAlways;
    TSSLeftAxisType ChartVertAxis = sslatAverage;
    TBottomAxisType ChartHorzAxis = batAges;
    int DescripWidth = -1;
};

class TSetupSocialSecurity : public TBaseConfig
{
public:
    explicit TSetupSocialSecurity(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TSetupSocialSecurity"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    TSSCompareIncomeMethod CalcAnalysis = sscaNone;
    TSSCOLAMethod COLAMethod = ssim10YearAvg;
    double CustomCOLA = 0;
    TScenarioFrequency ScenarioFrequency = sfQuick;
    bool AlwaysReportHighIncome = true;
    double RetireCOLA = 3;
    double RetireROR = 5;
    int TimeValueAge = 62;
    int LumpSumAge = 62;
    TSSCustomAgeMethod CustomAgeMethod = sscamEditors;
    bool ShowGridMaxEarnings = true;
    bool ShowGridSubstantialEarnings = false;
    TSocialSecurityCompareConfig& Compare() { return FCompare; }

private:
    TSocialSecurityCompareConfig FCompare;
};
