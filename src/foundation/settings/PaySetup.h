#pragma once

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PaycheckTypes.h"
#include "foundation/settings/BaseConfig.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

ZARQ_ENUM(TPaycheckChartType, pctPie, pctBarVert, pctBarHorz)
ZARQ_ENUM(TPayProjectionShowing, ppsDetails, ppsSummary)
ZARQ_ENUM(TPayProjChartHortzAxisTitleType, ppchattYear, ppchattAge, ppchattCalendarYear)
ZARQ_ENUM(TCostToWaitDisplayData, ctwddActValue, ctwddActValueChangeDollar, ctwddActValueChangePercent,
    ctwddAvgPayout, ctwddAvgPayoutChangeDollar, ctwddAvgPayoutChangePercent)
ZARQ_ENUM(T1040InitialIll, tfiiActivePaycheck, tfiiWholeYear, tfiiPartialYear, tfiiProposed1)
ZARQ_ENUM(TFICAMedicareMethod, fmvOneValue, fmvShowSeparately)
ZARQ_ENUM(TPaycheckChartHighlightItem, pchiTaxes, pchiTSA, pchiNone)
ZARQ_ENUM(TPaycheckFedPre2020W4, pfpwPrompt, pfpwPre2020, pfpwPost2019)
ZARQ_ENUM(TPaycheckTaxDisplayMethod, ptdmDetails, ptdmTotal)
ZARQ_ENUM(TPaycheckReportWithholding, prwCopyUI, prwDetails, prwTotal)
ZARQ_ENUM(TPaycheckReportVertSpacing, prvsNormal, prvsTight, prvsVeryTight)
ZARQ_ENUM(TPaycheckERContribReportDisplay, pecrdAlways, pecrdERHasContrib, pecrdNever)
ZARQ_ENUM(TPayReportBoldValues, pbvCalcs, pbvData, pbvNone)
ZARQ_ENUM(TCTWBalanceChart, ctwbcChangeInBalnce, ctwbcBalance)
ZARQ_ENUM(TCTWIncomeChart, ctwicChangeInIncome, ctwicIncome)
ZARQ_ENUM(TPayProjGridLayout, ppglVert, ppglTabs)
ZARQ_ENUM(TPayProjColorMethod, ppcmArray, ppcmCustomize)
ZARQ_ENUM(TPayProjHighlightOption, pphoNone, pphoPrimaryAct)

// A colour as the settings store it: red + 256 x green + 65536 x blue.
using TColor = int;
constexpr TColor RGBColor(int aRed, int aGreen, int aBlue) { return aRed + 256 * aGreen + 65536 * aBlue; }

// The colour arrays of the active report colour scheme.
struct TReportColorArrays
{
    QList<TColor> Primary, Secondary, Contrast;
};

// The colours and options of the pay-projection charts.
class TPayProjSetup
{
public:
    static constexpr int MaxOtherActColors = 1000;

    // The report settings install the source of their active scheme; without
    // one the built-in gradient is used.
    static void SetReportColorArraysSource(std::function<TReportColorArrays()> aSource);

    void LoadSettings(TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;
    void AssignDefaultArrayColors();
    void AssignDefaultCustomColors();

    TColor PrimaryClr() const;
    TColor PrimaryRothClr() const;
    TColor SecondaryClr() const;
    TColor SecondaryRothClr() const;
    TColor GroupedDistClr() const;
    int OtherActCount() const;
    void SetOtherActCount(int aValue);
    TColor GetOtherActClrs(int aIndex) const;
    void SetOtherActClrs(int aIndex, TColor aValue);
    TColor CTWColor() const;

    void SetPrimaryClr(TColor v) { FPrimaryClr = v; }
    void SetPrimaryRothClr(TColor v) { FPrimaryRothClr = v; }
    void SetSecondaryClr(TColor v) { FSecondaryClr = v; }
    void SetSecondaryRothClr(TColor v) { FSecondaryRothClr = v; }
    void SetGroupedDistClr(TColor v) { FGroupedDistClr = v; }

    bool ShowProjRetireIncomePercent = true;
    TPayProjColorMethod ColorMethod = ppcmArray;
    bool UseDefaultCustomColors = true;
    TColor ColorArrayHi = RGBColor(0, 0, 255);
    TPayProjHighlightOption HighlightOption = pphoPrimaryAct;
    TColor ColorArrayLo = RGBColor(0, 0, 85);
    TColor HighlightColor = RGBColor(242, 102, 72);
    TColor CTWCustomColor = RGBColor(36, 63, 143);
    bool UseCustomCTWColor = false;

private:
    TColor FPrimaryRothClr = 0;
    TColor FPrimaryClr = 0;
    TColor FSecondaryRothClr = 0;
    TColor FSecondaryClr = 0;
    QList<TColor> FOtherActClrs;
    TColor FGroupedDistClr = 0;
};

// "Paycheck": the adviser's choices for the paycheck calculator and its reports.
class TPaySetup : public TBaseConfig
{
public:
    explicit TPaySetup(TMemIniFile* aINIFile = nullptr);
    ~TPaySetup() override;
    static QString ClassName() { return QStringLiteral("TPaySetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    static QStringList BuiltIn125Items();
    static QStringList BuiltInAfterTaxItems();

    int TSA1TypeID() const { return FTSA1TypeID; }
    int TSA2TypeID() const { return FTSA2TypeID; }
    const QStringList& Default125Items() const { return FDefault125Items; }
    const QStringList& DefaultAfterTaxItems() const { return FDefaultAfterTaxItems; }
    QStringList& Default125Items() { return FDefault125Items; }
    QStringList& DefaultAfterTaxItems() { return FDefaultAfterTaxItems; }
    TPayProjSetup& Projection() { return *FProjection; }
    const TPayProjSetup& Projection() const { return *FProjection; }

    bool PaycheckShowState1040 = false;
    TPaycheckChartType GraphType = pctPie;
    bool GroupPieSlice = false;
    int GroupPieSlicePercent = 5;
    TProposed1Options InitialCalc = pp1MaxContrib;
    bool BandEditors = false;
    TPayProjectionShowing PayProjShowing = ppsDetails;
    bool PayProjShowAsOneChart = true;
    bool PayProjGroupAddSavings = true;
    TPayProjChartHortzAxisTitleType PayProjAccumChartHorzAxisTitle = ppchattYear;
    bool PayProjGroupDistYears = true;
    TCostToWaitDisplayData CostToWaitDisplay = ctwddActValueChangeDollar;
    T1040InitialIll Initial1040Ill = tfiiWholeYear;
    TFICAMedicareMethod FICAMedicareMethod = fmvShowSeparately;
    TPaycheckChartHighlightItem PayPieHighlightItem = pchiTaxes;
    TPaycheckFedPre2020W4 FedPre2020W4Option = pfpwPrompt;
    TPaycheckTaxDisplayMethod TaxDisplayMethod = ptdmDetails;
    int InitialCheckCount = 1;
    TPaycheckReportWithholding PaycheckReportWithholding = prwCopyUI;
    bool HighlightStateTaxes = false;
    bool ItemizeReportValues = false;
    TPaycheckReportVertSpacing ReportVertSpacing = prvsNormal;
    bool Fed1040PrintData = true;
    bool Fed1040PrintOverview = true;
    bool Fed1040PrintBrackets = true;
    TPaycheckERContribReportDisplay ERContribInReports = pecrdAlways;
    bool ShowQuickGapOnRightInreport = false;
    bool FedShowAnnualContrib = true;
    bool ShowFedBrackets = true;
    bool PrintItemizeSec125 = false;
    bool PrintItemizeAfterTax = false;
    bool PrintShowItemizationTotal = true;
    bool ShowFed1040TopBracketAnalysis = true;
    bool ShowFedBracketTotals = true;
    TPayReportBoldValues ReportBoldValues = pbvCalcs;
    TCTWBalanceChart CTWBalanceChart = ctwbcChangeInBalnce;
    TCTWIncomeChart CTWIncomeChart = ctwicChangeInIncome;
    TPayFedWithholdChange FedWithholdChage = pfwcPreTax;
    TPayProjGridLayout PayProjGridLayout = ppglVert;

private:
    int FTSA1TypeID = 0;
    int FTSA2TypeID = 0;
    QStringList FDefault125Items;
    QStringList FDefaultAfterTaxItems;
    std::unique_ptr<TPayProjSetup> FProjection;
};
