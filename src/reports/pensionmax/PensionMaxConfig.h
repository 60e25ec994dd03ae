#pragma once

// The agent-wide settings of pension maximization ("PensionMax"): the chart
// series and their colours, what the calculation and its fund are called,
// the report fonts, colours and margins, and the disclaimer.

#include "foundation/model/EnumTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "reports/ReportPrinterSettings.h"

#include <QString>
#include <array>
#include <memory>

ZARQ_ENUM(TPensionMaxName, pmnPMax, pmnRetireIncomeMax)
inline constexpr auto PensionMaxLongNameText =
    MakeEnumTexts<TPensionMaxName>({"Pension Maximization", "Retirement Income Maximization"});
inline constexpr auto PensionMaxShortNameText = MakeEnumTexts<TPensionMaxName>({"Pension Max", "Retire Income Max"});

ZARQ_ENUM(TPMaxReserveFundName, pmrfnRerserve, pmrfnSide)
inline constexpr auto PMaxReserveFundNameText = MakeEnumTexts<TPMaxReserveFundName>({"Reserve", "Side"});

ZARQ_ENUM(TPenMaxChartBottomAxis, pmcbaSpouseAge, pmcbaRetireYear, pmcbaCalendarYear)
inline constexpr auto PenMaxChartBottomAxisText =
    MakeEnumTexts<TPenMaxChartBottomAxis>({"Spouse Age", "Year", "Date"});

ZARQ_ENUM(TPenMaxCashFlowIncomeType, pmcfitAnnual, pmcfitAvgMonthly)
inline constexpr auto PenMaxChartCashFlowIncomeTypeText =
    MakeEnumTexts<TPenMaxCashFlowIncomeType>({"Annual", "Average Monthly"});
inline constexpr auto PenMaxGridCashFlowIncomeTypeText =
    MakeEnumTexts<TPenMaxCashFlowIncomeType>({"Annual", "Average Monthly"});

// Colours are 0x00BBGGRR.
class TPMChartColors
{
public:
    TPMChartColors() { AssignDefaultColors(); }
    void AssignDefaultColors();
    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;

    int CostOfOptionPirmary = 0;
    int CostOfOptionAltOption = 0;
    int CashFlowPensionPreTax = 0;
    int CashFlowPensionAfterTax = 0;
    int CashFlowAnnuityPreTax = 0;
    int CashFlowAnnuityAfterTax = 0;
    int CashFlowSideFundWithdrawalDeposit = 0;
    int CashFlowAccumDifference = 0;
    int CostOfOptionAccumDiff = 0;
    int CashFlowSideFundBalance = 0;
};

// The disclaimer printed with the reports unless the adviser writes one.
QString PMaxDefaultDisclaimer();

class TPensionMaxConfig : public TBaseConfig
{
public:
    explicit TPensionMaxConfig(TMemIniFile* aINIFile = nullptr);
    ~TPensionMaxConfig() override;
    static QString ClassName() { return QStringLiteral("TPensionMaxConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    QString LongName() const { return PensionMaxLongNameText[PensionMaxName]; }
    QString ShortName() const { return PensionMaxShortNameText[PensionMaxName]; }
    QString ReserveName() const { return PMaxReserveFundNameText[ReserveFundName]; }
    TPMChartColors& ChartColors() { return FChartColors; }
    const TPMChartColors& ChartColors() const { return FChartColors; }
    TZARQReportFont& HeaderFont() const { return *FFonts[0]; }
    TZARQReportFont& SubheaderFont() const { return *FFonts[1]; }
    TZARQReportFont& BodyFont() const { return *FFonts[2]; }
    TZARQReportFont& NotationFont() const { return *FFonts[3]; }
    TZARQReportFont& GridHeaderFont() const { return *FFonts[4]; }
    TZARQReportFont& GridFont() const { return *FFonts[5]; }
    TZARQReportFont& FooterFont() const { return *FFonts[6]; }

    TPenMaxChartBottomAxis CashFlowChartBottomAxis = pmcbaSpouseAge;
    TPenMaxCashFlowIncomeType ChartCashFlowIncomeType1 = pmcfitAnnual;
    TPenMaxCashFlowIncomeType GridCashFlowIncomeType = pmcfitAvgMonthly;
    bool ChartSeriesPensionAfterTax = true;
    bool ChartSeriesPensionPreTax = false;
    bool ChartSeriesAnnuityPreTax = false;
    bool ChartSeriesAnnuityAfterTax = true;
    bool ChartSeriesSideFundWithdrawalDeposit = false;
    bool ChartSeriesSideFundBalance = true;
    bool ChartSeriesAccumAfterTaxDiff = true;
    TPensionMaxName PensionMaxName = pmnPMax;
    bool AlwaysAllowPensionMaxReports = false;
    int ReportPensionColor = 0;
    int ReportPMaxColor = 0;
    double BottomOffsetBody = 0;
    double BottomOffsetHeader = 0;
    bool UseCustomDisclaimer = false;
    QString CustomDisclaimerHeader;
    QString CustomDisclaimer;
    TPMaxReserveFundName ReserveFundName = pmrfnRerserve;

private:
    TPMChartColors FChartColors;
    std::array<std::unique_ptr<TZARQReportFont>, 7> FFonts;
};

// Puts the class in the place "PensionMax" holds in the settings; once at start-up.
void RegisterPensionMaxConfig();
// The settings object of the program.
TPensionMaxConfig& PensionMaxConfig();
