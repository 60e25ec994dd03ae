#pragma once

// "PENSION_CONFIG": the adviser's options of the Gap Analysis and Quick Gap
// windows and of the pages, reports and calculations behind them: which
// analysis pages exist and in which order, which plans and states the plan
// lists show, report titles and layouts, the FEGLI tables, the
// retirement-years grid, TSP display, the payout methods offered, the
// distribution priorities, market-hit and scenario options, the budget page
// and the retirement-solutions report.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/RetireActDistPriority.h"
#include "foundation/settings/BaseConfig.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

ZARQ_ENUM(TOptionErrorAction, oeaCloseWindow, oeaHideOption)
ZARQ_ENUM(TPensionReportCaption,
    prtGapAnalysis, prtPensionReport, prtRetirePlanningRpt, prtFedBeneAnalysis, prtRetireIncomePlan)
inline constexpr auto PensionReportCaptionText = MakeEnumTexts<TPensionReportCaption>({
    "Gap Analysis Report", "Pension Report", "Retirement Planning Report", "Federal Benefit Analysis",
    "Retirement Income Plan"});
ZARQ_ENUM(TPensionMainReportOrder, pmroDataThenCalcs, pmroCalcsThenData)
ZARQ_ENUM(TRetireChartIncomeDisplay, rccByAct, rccIncomeVsShortfall)
ZARQ_ENUM(TGapReportVertLayout, grvlNormal, grvlTight, grvlVeryTight)
inline constexpr auto GapReportVertLayoutText = MakeEnumTexts<TGapReportVertLayout>({"Normal", "Tight", "Very Tight"});
ZARQ_ENUM(TRetireYearsGridRowHeaderAgeConfig,
    ryghacNoAgeClm, ryghacClientOnly, ryghacClientSpouseTwoClms, ryghacClientSpouseOneClm)
ZARQ_ENUM(TFEGLIChartColorMethod, fccmReportTheme, fccmContrastColors)
ZARQ_ENUM(TFEGLISummaryPremiumCalcs, fspcDetail, fspcShort)
ZARQ_ENUM(TFEGLIYearsDisplayMethod, fydmShowKeyYears, fydmShowYears, fydmPerPaycheck)
ZARQ_ENUM(TGapShortfallCalcMethod, gscmPercentFunded, gscmFundingAvailable)
ZARQ_ENUM(TDBGridAddSavingsPosition, aspBeforeValues, aspAfterValues)
inline constexpr auto DBGridAddSavingsPositionText = MakeEnumTexts<TDBGridAddSavingsPosition>({
    "Left of Values", "Right of Values"});
ZARQ_ENUM(TShowSpecialExpenses, sseInIneed, sseSingleColumn, sseColumnPerExpense)
inline constexpr auto ShowSpecialExpensesText = MakeEnumTexts<TShowSpecialExpenses>({
    "Include with Need", "Single Column", "Column per Expense"});
ZARQ_ENUM(TRetireBudgetChartType, rbctMultiYearBar, rbctOnePie, rbctAnnualPie)
ZARQ_ENUM(TRetireBudgetDisplayValue, rbdvAvgMonthly, rbdvAnnual, rbdvPercent)
ZARQ_ENUM(TRetireBudgetValueOption, rbvoItemizeValue, rbvoCategoryValue, rbvoPriorityValue)
// A window's state and a printed grid's page orientation, as stored.
ZARQ_ENUM(TFormWindowState, wsNormal, wsMinimized, wsMaximized)
ZARQ_ENUM(TGridPageOrientation, gpoDefault, gpoPortrait, gpoLandscape)

// A Gap Analysis page class as the page registry describes it. The window
// framework registers its page classes here, so the settings can list them.
struct TGapPageClassInfo
{
    QString ClassName;
    QString ClassPageName;
    int ClassPageOrder = 0;
    bool ClassDefaultVisibleInQuickGap = false;
    bool ClassDebugPage = false;
    bool ClassPageVisible = true;
};
void RegisterGapPageClassInfo(const TGapPageClassInfo& aInfo);
const std::vector<TGapPageClassInfo>& GapPageClassInfos();
// Empties the registrations (tests).
void ClearGapPageClassInfos();

class TRenamedPensionPlan
{
public:
    std::int32_t PlanID = 0;
    QString NickName;
};

class TRenamedPensionPlans
{
public:
    TRenamedPensionPlan& Add();
    TRenamedPensionPlan& Add(std::int32_t aPlanID, const QString& aNickName);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    int IndexOfPlanID(std::int32_t aPlanID) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TRenamedPensionPlan& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TRenamedPensionPlan>> FItems;
};

// One page of the Gap Analysis as the adviser configured it.
class TPensionAnalysisWindow
{
public:
    TPensionAnalysisWindow(QString aClassPageName, QString aName, bool aShowInQuickGap, bool aDefaultVisibleInQuickGap,
                           int aSortOrder);
    void Assign(const TPensionAnalysisWindow& aCalcWindow) { *this = aCalcWindow; }
    // The registered class's answers; false when no class has the name.
    bool IsDebug() const;
    bool Visible() const;

    QString ClassPageName;
    bool ShowInQuickGap;
    QString Name;
    int SortOrder;
    bool AdvancedCalc = false;
    bool DefaultVisibleInQuickGap;
};

class TPensionAnalysisWindows
{
public:
    // Appends and reorders; answers the index it was appended at.
    int Add(const QString& aClassName, const QString& aName, bool aShowInQuickGap, bool aDefaultVisibleInQuickGap,
            int aSortOrder);
    // Appends without reordering, so a whole list can be built before one UpdateOrder.
    TPensionAnalysisWindow& Append(const QString& aClassName, const QString& aName, bool aShowInQuickGap,
                                   bool aDefaultVisibleInQuickGap, int aSortOrder);
    void Assign(const TPensionAnalysisWindows& aItems);
    // Quick Gap pages first, each group by sort order; then numbered 0, 1, 2 ...
    void UpdateOrder();
    TPensionAnalysisWindow* ByName(const QString& aName) const;
    TPensionAnalysisWindow* ByClassName(const QString& aClassName) const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPensionAnalysisWindow& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TPensionAnalysisWindow>> FItems;
};

class TRetireBudgetSetup
{
public:
    static constexpr int DefaultColorCount = 8;
    static int GetDefaultColor(int aIndex);

    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;

    TRetireBudgetStartEndMethod EventMethod = rbsemAge;
    TRetireBudgetChartType ChartType = rbctMultiYearBar;
    TRetireBudgetDisplayValue DisplayValue = rbdvAvgMonthly;
    TRetireBudgetValueOption ValueOption = rbvoItemizeValue;
    bool RenameAllBudgetItems = false;
    bool IncludeImportantPriority = true;
    bool IncludeDiscretionaryPriority = true;

    const QList<int>& SeriesColors() const { return FSeriesColors; }
    void SetSeriesColors(const QList<int>& aColors);
    bool UseDefaultChartColors() const { return FUseDefaultChartColors; }
    void SetUseDefaultChartColors(bool aValue);
    // The eight default colours, or a copy of the series colours.
    QList<int> SeriesColorArray() const;
    bool ColorArrayChanged() const { return FColorArrayChanged; }
    void ClearColorArrayChanged() { FColorArrayChanged = false; }

private:
    QList<int> FSeriesColors;
    bool FUseDefaultChartColors = true;
    bool FColorArrayChanged = false;
};

class TRetireSolutionsConfig
{
public:
    TRetireSolutionsConfig() { FConfigValue.fill(true); }
    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;
    bool PrintConfigOption(TRetireSavingsSolution aIndex) const { return FConfigValue[aIndex]; }
    void SetPrintConfigOption(TRetireSavingsSolution aIndex, bool aValue) { FConfigValue[aIndex] = aValue; }

private:
    std::array<bool, TEnumTraits<TRetireSavingsSolution>::Count> FConfigValue{};
};

class TPensionConfig : public TBaseConfig
{
public:
    explicit TPensionConfig(TMemIniFile* aINIFile = nullptr);
    ~TPensionConfig() override;
    static QString ClassName() { return QStringLiteral("TPensionConfig"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // One entry per registered Gap Analysis page class, in registry order.
    static void UpdateAnalysisWindows(TPensionAnalysisWindows& aItems);
    static TRetirePayoutMethodSet ExcludedPayoutMethods() { return TRetirePayoutMethodSet{rpmMarketResponsive}; }
    static bool IncludePayoutMethodInVersion(TRetirePayoutMethod aMethod) { return !ExcludedPayoutMethods().Contains(aMethod); }
    // The active methods less the excluded ones; every includable method when none is left.
    TRetirePayoutMethodSet GetAvailablePayoutMethods(TRetirePayoutMethodSet aExclude = {}) const;
    bool ScenarioShowCalcs() const;

    TPensionAnalysisWindows& AnalysisWindows() { return FAnalysisWindows; }
    TRenamedPensionPlans& RenamedPlans() { return FRenamedPlans; }
    TRetireBudgetSetup& Budget() { return FBudget; }
    TRetireSolutionsConfig& RetireSolutions() { return FRetireSolutions; }
    TRetireActDistPriority& ActDist() { return FActDist; }
    QStringList GAPageOrder;
    QStringList GAVisibleGroups;

    // Held while the program runs; no key stores them.
    bool OptionErrorOccurred = false;
    double TopTaxTierMinPercentIncome = 2.0;
    // The printed options table's savings columns: the Overview page copies its
    // grid's choice before a print; until then today's savings print, as the
    // grid shows them by default.
    bool DBGridShowAddSavings = true;
    bool DBGridShowAddSavingsInMonths = false;
    TDBGridAddSavingsPosition DBGridAddSavingsPosition = aspBeforeValues;
    TPensionYOSMethod YOSMethod = pymStandard;

    // "Pension".
    TGenderMethod PensionGenderMethod = gmGenderNeutral;
    bool GapAnalysisUseLargeCalcIcons = false;
    bool ShowAllAnalysisPages = true;
    TOptionErrorAction OptionErrorAction = oeaHideOption;
    TPensionMainReportOrder MainReportOrder = pmroDataThenCalcs;
    TPensionReportCaption ReportCaption = prtGapAnalysis;
    bool AllowSavingsSolutionsOneChartReport = false;
    bool IndexAnnualLimits = true;
    bool AlwaysShowTSPTab = true;
    bool TSPShowDetails = false;
    bool CustomizeTSPRORNoteInReport = false;
    QString CustomTSPRORNoteForReport;
    bool AllowGlidePaths = true;
    TFEGLISummaryPremiumCalcs FEGLISummaryPremiumCalcs = fspcDetail;
    TFEGLIYearsDisplayMethod FEGLIYearDisplayMethod = fydmShowKeyYears;
    bool PrintFEGLIPremium = true;
    bool PrintFEGLIAccumPremium = true;
    bool PrintFEGLICoverage = true;
    bool FEGLICustomDefineKeyYears = false;
    bool FEGLIShowCurrentYear = false;
    bool FEGLIShowAgesDivisibleBy = true;
    int FEGLIAgesDivisibleBy = 5;
    bool FEGLIShowYearsDivisibleBy = false;
    int FEGLIYearsDivisibleBy = 5;
    bool FEGLIShowAllYearsBetween = true;
    int FEGLIAllYearsStartAge = 55;
    int FEGLIAllYearsEndAge = 65;
    bool FEGLIShowAgesNearRetire = true;
    int FEGLIShowAgesBeforeRetire = 5;
    int FEGLIShowAgesAfterRetire = 2;
    bool UseDefaultSettingsOnTSP = true;
    TGridPageOrientation GridPageOrientation = gpoDefault;
    TFEGLIChartColorMethod FEGLIChartColors = fccmReportTheme;
    TFormWindowState GraphWindowState = wsNormal;
    TPensionGraph GraphSelected = pgPrimary;
    bool ShowAllPlans = true;
    bool ShowPlanCateogryColumn = false;
    QList<int> ShowPlanIDS;
    QList<int> ShowStateIDs{0, 100};
    int DefaultPlanID = 156;
    int DefaultPlanTypeID = 1;
    double TaxWiseMaxTaxRate = 90.0;
    bool AppendPlanNameWithID = false;
    int RetirementYearsGridContents = 0;
    bool RetireYearsChartsFullPage = false;
    bool RetireYearsGridIncomeAllocActSeparateIncomeClms = true;
    bool MarketHitAllowed = true;
    bool MarketHitAffectsTSPInAccum = true;
    bool MarketHitAffectsSideFundInDist = true;
    bool ShowIncomeInOneColumn = false;
    TShowSpecialExpenses ShowSpecialExpenses = sseInIneed;
    int GapCalcNavBarMaxVisibleGroups = -1;
    bool GapAnalysisHideDisabledPages = true;
    // The year Social Security is shown reduced from, when the adviser sets none.
    int SSReductionDefaultYear = 2035;
    bool QuickGapDBAlwaysShowAddFundsYOSPrompts = false;
    bool QuickGapAlwaysShowCashActPayoutStartMethod = false;
    TLifeExpectDisplayOption LifeExpectDisplayOption = static_cast<TLifeExpectDisplayOption>(0);
    bool DBOptionGridFullSize = false;
    bool DBOptionGridAllowHSizing = false;
    int DBOptionGridHSizing = 0;
    TAddSavingsFreq AddSavingsFreq = static_cast<TAddSavingsFreq>(0);
    bool RMDsFrom401kRoth = false;
    bool RMDsFromTSPRoth = false;
    bool TSPAnnuityOtherBeneIgnoreCashFlow = true;
    TGapShortfallCalcMethod ShortfallCalcMethod = gscmPercentFunded;

    // "PENSION_CONFIG".
    bool ShowDetailAccum = false;
    bool ShowInterestClms = false;
    TAccumPreRetireValueType AccumPreRetireValueType = aprvtAnnualized;
    TGapReportVertLayout ReportVerticalLayout = grvlNormal;
    bool AllowFlatTax = true;
    bool QG2COLAs = false;
    bool QuickGapAllowDBDeferredRetire = true;

    // "RetireYearsReport".
    bool RetireYearsGridShowYear = true;
    bool RetireYearsGridShowDate = true;
    TRetireYearsGridRowHeaderAgeConfig RetireYearsGridAgeOption = ryghacClientOnly;
    int RetireYearsGridAgeDecimals = 0;

    // "Gap_Scenarios".
    bool ScenarioCalcAddMonthlySavings = true;
    bool ScenarioCalcAddLumpSumToday = true;
    bool ScenarioCalcAddLumpSumRetire = true;
    bool ScenarioCalcFirstShortfallDate = true;
    bool ScenarioCalcCashAvailableAtLifeExpect = true;

    TRetirePayoutMethodSet ActivePayoutMethods = TRetirePayoutMethodSet::All();

private:
    void LoadPension(TMemIniFile& aIF);
    void SavePension(TMemIniFile& aIF) const;
    void LoadPages(TMemIniFile& aIF);
    void SavePages(TMemIniFile& aIF) const;
    void LoadRenamedPlans(const TMemIniFile& aIF);
    void SaveRenamedPlans(TMemIniFile& aIF) const;
    void LoadPayoutMethods(const TMemIniFile& aIF);
    void SavePayoutMethods(TMemIniFile& aIF) const;
    void LoadActDist(const TMemIniFile& aIF);
    void SaveActDist(TMemIniFile& aIF) const;

    TPensionAnalysisWindows FAnalysisWindows;
    TRenamedPensionPlans FRenamedPlans;
    TRetireBudgetSetup FBudget;
    TRetireSolutionsConfig FRetireSolutions;
    TRetireActDistPriority FActDist;
};
