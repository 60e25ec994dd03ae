#include "foundation/settings/PensionConfig.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString PensionSection = QStringLiteral("Pension");
const QString PensionConfigSection = QStringLiteral("PENSION_CONFIG");
const QString RetireYearsSection = QStringLiteral("RetireYearsReport");
const QString ScenariosSection = QStringLiteral("Gap_Scenarios");
const QString QuickGapVisibleSection = QStringLiteral("QuickGapTabVisible");
const QString AdvancedCalcSection = QStringLiteral("AdvanedCalc");
const QString SortOrderSection = QStringLiteral("Pension Analysis Sort Order");
const QString PageOrderSection = QStringLiteral("Gap Analysis Page Order");
const QString VisibleGroupsSection = QStringLiteral("Gap Analysis Calc Nav Bar Visible Groups");
const QString RenamedPlansSection = QStringLiteral("RenamedPlans");
const QString SolutionsSection = QStringLiteral("RetireSolutions_PrintChart");
const QString BudgetSection = QStringLiteral("GACalc_RetireBudet");
const QString BudgetColorsSection = QStringLiteral("RetireBudgetChartColors");
const QString ExcludedPayoutSection = QStringLiteral("ExcludedRetirePayoutMethods");
const QString TaxNeutralSection = QStringLiteral("GapTaxNeutralActDistPriority");
const QString PayoutOrderSection = QStringLiteral("GapTaxNeutralDistPayoutMethod");

// Blue in the high byte, as stored colours are.
constexpr std::array<int, 8> PensionBudgetDefaultColors{0x9FA660, 0xD9B678, 0xBB8266, 0x8271A3,
                                                        0x69BAEE, 0x58BA90, 0x686C45, 0xA46575};

// An enumeration key; a value outside the enumeration gives aOutside.
template <class E>
E PensionReadEnum(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aDefault, E aOutside)
{
    const int v = aIF.ReadInteger(aSection, aKey, static_cast<int>(aDefault));
    return v >= TEnumTraits<E>::Low && v <= TEnumTraits<E>::High ? static_cast<E>(v) : aOutside;
}

template <class E>
E PensionReadEnum(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aDefault)
{
    return PensionReadEnum(aIF, aSection, aKey, aDefault, aDefault);
}

template <class E>
void PensionWriteEnum(TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aValue)
{
    aIF.WriteInteger(aSection, aKey, static_cast<int>(aValue));
}

QList<int> PensionReadIDs(const TMemIniFile& aIF, const QString& aKey, const QList<int>& aMissing)
{
    if (!aIF.ValueExists(PensionSection, aKey))
        return aMissing;
    QList<int> ids;
    for (const QString& part : SplitCommaText(aIF.ReadString(PensionSection, aKey, QString()))) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        ids << (ok ? v : 0);
    }
    return ids;
}

QString PensionIDsText(const QList<int>& aIDs)
{
    QStringList parts;
    for (int id : aIDs)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

std::vector<TGapPageClassInfo>& PensionPageClasses()
{
    static std::vector<TGapPageClassInfo> classes;
    return classes;
}

const TGapPageClassInfo* PensionPageClassByName(const QString& aClassName)
{
    for (const TGapPageClassInfo& c : PensionPageClasses())
        if (QString::compare(c.ClassName, aClassName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

void RegisterGapPageClassInfo(const TGapPageClassInfo& aInfo) { PensionPageClasses().push_back(aInfo); }
const std::vector<TGapPageClassInfo>& GapPageClassInfos() { return PensionPageClasses(); }
void ClearGapPageClassInfos() { PensionPageClasses().clear(); }

// ---------------------------------------------------------------- renamed plans

TRenamedPensionPlan& TRenamedPensionPlans::Add()
{
    FItems.push_back(std::make_unique<TRenamedPensionPlan>());
    return *FItems.back();
}

TRenamedPensionPlan& TRenamedPensionPlans::Add(std::int32_t aPlanID, const QString& aNickName)
{
    TRenamedPensionPlan& p = Add();
    p.PlanID = aPlanID;
    p.NickName = aNickName;
    return p;
}

int TRenamedPensionPlans::IndexOfPlanID(std::int32_t aPlanID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->PlanID == aPlanID)
            return i;
    return -1;
}

// ---------------------------------------------------------------- analysis pages

TPensionAnalysisWindow::TPensionAnalysisWindow(QString aClassPageName, QString aName, bool aShowInQuickGap,
                                               bool aDefaultVisibleInQuickGap, int aSortOrder)
    : ClassPageName(std::move(aClassPageName)), ShowInQuickGap(aShowInQuickGap), Name(std::move(aName)),
      SortOrder(aSortOrder), DefaultVisibleInQuickGap(aDefaultVisibleInQuickGap)
{
}

bool TPensionAnalysisWindow::IsDebug() const
{
    const TGapPageClassInfo* c = PensionPageClassByName(ClassPageName);
    return c && c->ClassDebugPage;
}

bool TPensionAnalysisWindow::Visible() const
{
    const TGapPageClassInfo* c = PensionPageClassByName(ClassPageName);
    return c && c->ClassPageVisible;
}

int TPensionAnalysisWindows::Add(const QString& aClassName, const QString& aName, bool aShowInQuickGap,
                                 bool aDefaultVisibleInQuickGap, int aSortOrder)
{
    Append(aClassName, aName, aShowInQuickGap, aDefaultVisibleInQuickGap, aSortOrder);
    const int index = Count() - 1;
    UpdateOrder();
    return index;
}

TPensionAnalysisWindow& TPensionAnalysisWindows::Append(const QString& aClassName, const QString& aName,
                                                        bool aShowInQuickGap, bool aDefaultVisibleInQuickGap,
                                                        int aSortOrder)
{
    FItems.push_back(std::make_unique<TPensionAnalysisWindow>(aClassName, aName, aShowInQuickGap,
                                                              aDefaultVisibleInQuickGap, aSortOrder));
    return *FItems.back();
}

void TPensionAnalysisWindows::Assign(const TPensionAnalysisWindows& aItems)
{
    if (&aItems == this)
        return;
    for (const auto& w : aItems.FItems) {
        FItems.push_back(std::make_unique<TPensionAnalysisWindow>(*w));
    }
    UpdateOrder();
}

void TPensionAnalysisWindows::UpdateOrder()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        if (a->ShowInQuickGap != b->ShowInQuickGap)
            return a->ShowInQuickGap;
        return a->SortOrder < b->SortOrder;
    });
    for (int i = 0; i < Count(); ++i)
        FItems[static_cast<std::size_t>(i)]->SortOrder = i;
}

TPensionAnalysisWindow* TPensionAnalysisWindows::ByName(const QString& aName) const
{
    for (const auto& w : FItems)
        if (QString::compare(w->Name, aName, Qt::CaseInsensitive) == 0)
            return w.get();
    return nullptr;
}

TPensionAnalysisWindow* TPensionAnalysisWindows::ByClassName(const QString& aClassName) const
{
    for (const auto& w : FItems)
        if (QString::compare(w->ClassPageName, aClassName, Qt::CaseInsensitive) == 0)
            return w.get();
    return nullptr;
}

// ---------------------------------------------------------------- budget page

int TRetireBudgetSetup::GetDefaultColor(int aIndex)
{
    return PensionBudgetDefaultColors[static_cast<std::size_t>(std::max(0, aIndex) % DefaultColorCount)];
}

void TRetireBudgetSetup::SetSeriesColors(const QList<int>& aColors)
{
    FSeriesColors = aColors;
    FColorArrayChanged = true;
}

void TRetireBudgetSetup::SetUseDefaultChartColors(bool aValue)
{
    if (aValue == FUseDefaultChartColors)
        return;
    FUseDefaultChartColors = aValue;
    FColorArrayChanged = true;
}

QList<int> TRetireBudgetSetup::SeriesColorArray() const
{
    if (!FUseDefaultChartColors)
        return FSeriesColors;
    return QList<int>(PensionBudgetDefaultColors.begin(), PensionBudgetDefaultColors.end());
}

void TRetireBudgetSetup::LoadSettings(const TMemIniFile& aIF)
{
    EventMethod = PensionReadEnum(aIF, BudgetSection, QStringLiteral("EventMethod"), rbsemAge);
    RenameAllBudgetItems = aIF.ReadBool(BudgetSection, QStringLiteral("RenameAllBudgetItems"), false);
    ChartType = PensionReadEnum(aIF, BudgetSection, QStringLiteral("ChartType"), rbctMultiYearBar);
    DisplayValue = PensionReadEnum(aIF, BudgetSection, QStringLiteral("DisplayValue"), rbdvAvgMonthly);
    ValueOption = PensionReadEnum(aIF, BudgetSection, QStringLiteral("ValueOption"), rbvoItemizeValue);
    IncludeImportantPriority = aIF.ReadBool(BudgetSection, QStringLiteral("IncludeImportantPriority"), true);
    IncludeDiscretionaryPriority = aIF.ReadBool(BudgetSection, QStringLiteral("IncludeDiscretionaryPriority"), true);
    FUseDefaultChartColors = aIF.ReadBool(BudgetColorsSection, QStringLiteral("UseDefaultColors"), true);
    const int count = aIF.ReadInteger(BudgetColorsSection, QStringLiteral("Count"), 0);
    FSeriesColors.clear();
    if (count < 1) {
        FSeriesColors = QList<int>(PensionBudgetDefaultColors.begin(), PensionBudgetDefaultColors.end());
    } else {
        for (int i = 1; i <= count; ++i) {
            const int c = aIF.ReadInteger(BudgetColorsSection, QStringLiteral("Color%1").arg(i), -1);
            if (c > 0)
                FSeriesColors << c;
        }
    }
    FColorArrayChanged = true;
}

void TRetireBudgetSetup::SaveSettings(TMemIniFile& aIF) const
{
    PensionWriteEnum(aIF, BudgetSection, QStringLiteral("EventMethod"), EventMethod);
    aIF.WriteBool(BudgetSection, QStringLiteral("RenameAllBudgetItems"), RenameAllBudgetItems);
    PensionWriteEnum(aIF, BudgetSection, QStringLiteral("ChartType"), ChartType);
    PensionWriteEnum(aIF, BudgetSection, QStringLiteral("DisplayValue"), DisplayValue);
    PensionWriteEnum(aIF, BudgetSection, QStringLiteral("ValueOption"), ValueOption);
    aIF.WriteBool(BudgetSection, QStringLiteral("IncludeImportantPriority"), IncludeImportantPriority);
    aIF.WriteBool(BudgetSection, QStringLiteral("IncludeDiscretionaryPriority"), IncludeDiscretionaryPriority);
    aIF.WriteBool(BudgetColorsSection, QStringLiteral("UseDefaultColors"), FUseDefaultChartColors);
    aIF.WriteInteger(BudgetColorsSection, QStringLiteral("Count"), static_cast<int>(FSeriesColors.size()));
    for (int i = 0; i < FSeriesColors.size(); ++i)
        aIF.WriteInteger(BudgetColorsSection, QStringLiteral("Color%1").arg(i + 1), FSeriesColors[i]);
}

void TRetireSolutionsConfig::LoadSettings(const TMemIniFile& aIF)
{
    for (int i = 0; i < TEnumTraits<TRetireSavingsSolution>::Count; ++i)
        FConfigValue[static_cast<std::size_t>(i)] =
            aIF.ReadBool(SolutionsSection, RetireSavingsSolutionTitle[static_cast<TRetireSavingsSolution>(i)], true);
}

void TRetireSolutionsConfig::SaveSettings(TMemIniFile& aIF) const
{
    for (int i = 0; i < TEnumTraits<TRetireSavingsSolution>::Count; ++i)
        aIF.WriteBool(SolutionsSection, RetireSavingsSolutionTitle[static_cast<TRetireSavingsSolution>(i)],
                      FConfigValue[static_cast<std::size_t>(i)]);
}

// ---------------------------------------------------------------- the settings object

TPensionConfig::TPensionConfig(TMemIniFile* aINIFile) : TBaseConfig(aINIFile) { UpdateAnalysisWindows(FAnalysisWindows); }

TPensionConfig::~TPensionConfig() = default;

void TPensionConfig::UpdateAnalysisWindows(TPensionAnalysisWindows& aItems)
{
    aItems.Clear();
    // Built whole, then ordered once, so each page keeps its class's page order.
    for (const TGapPageClassInfo& c : GapPageClassInfos())
        aItems.Append(c.ClassName, c.ClassPageName, true, c.ClassDefaultVisibleInQuickGap, c.ClassPageOrder);
    aItems.UpdateOrder();
}

TRetirePayoutMethodSet TPensionConfig::GetAvailablePayoutMethods(TRetirePayoutMethodSet aExclude) const
{
    const TRetirePayoutMethodSet result = ActivePayoutMethods - ExcludedPayoutMethods() - aExclude;
    if (!result.IsEmpty())
        return result;
    return TRetirePayoutMethodSet::All() - ExcludedPayoutMethods() - aExclude;
}

bool TPensionConfig::ScenarioShowCalcs() const
{
    return ScenarioCalcAddMonthlySavings || ScenarioCalcAddLumpSumToday || ScenarioCalcAddLumpSumRetire
           || ScenarioCalcFirstShortfallDate || ScenarioCalcCashAvailableAtLifeExpect;
}

void TPensionConfig::LoadSettings(TMemIniFile& aINIFile)
{
    try {
        TBaseConfig::LoadSettings(aINIFile);
        OptionErrorOccurred = false;
        TopTaxTierMinPercentIncome = 2.0;
        LoadPension(aINIFile);
        LoadPages(aINIFile);
        LoadRenamedPlans(aINIFile);
        FRetireSolutions.LoadSettings(aINIFile);
        FBudget.LoadSettings(aINIFile);
        LoadPayoutMethods(aINIFile);
        LoadActDist(aINIFile);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TPensionConfig.LoadSettings"), ExceptionMessage(e));
        throw;
    }
}

void TPensionConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    SavePension(aINIFile);
    SavePages(aINIFile);
    SaveRenamedPlans(aINIFile);
    FRetireSolutions.SaveSettings(aINIFile);
    FBudget.SaveSettings(aINIFile);
    SavePayoutMethods(aINIFile);
    SaveActDist(aINIFile);
}

void TPensionConfig::LoadPension(TMemIniFile& f)
{
    const QString& P = PensionSection;
    PensionGenderMethod = PensionReadEnum(f, P, QStringLiteral("PensionGenderMethod"), gmGenderNeutral);
    GapAnalysisUseLargeCalcIcons = f.ReadBool(P, QStringLiteral("GapAnalysisUseLargeCalcIcons"), false);
    ShowAllAnalysisPages = f.ReadBool(P, QStringLiteral("Show All Analysis"), true);
    OptionErrorAction = PensionReadEnum(f, P, QStringLiteral("OptionErrorAction"), oeaHideOption);
    MainReportOrder = PensionReadEnum(f, P, QStringLiteral("MainReportOrder"), pmroDataThenCalcs);
    ReportCaption = PensionReadEnum(f, P, QStringLiteral("ReportTitle"), prtGapAnalysis);
    AllowSavingsSolutionsOneChartReport = f.ReadBool(P, QStringLiteral("AllowSavingsSolutionsOneChartReport"), false);
    IndexAnnualLimits = f.ReadBool(P, QStringLiteral("IndexAnnualLimits"), true);
    AlwaysShowTSPTab = f.ReadBool(P, QStringLiteral("AlwaysShowTSPTab"), true);
    TSPShowDetails = f.ReadBool(P, QStringLiteral("ShowTSPDetails"), false);
    CustomizeTSPRORNoteInReport = f.ReadBool(P, QStringLiteral("CustomizeTSPRORNoteInReport"), false);
    CustomTSPRORNoteForReport = TextRoutines::URLDecodeText(f.ReadString(P, QStringLiteral("CustomTSPRORNoteForReport"), QString()));
    AllowGlidePaths = f.ReadBool(P, QStringLiteral("AllowGlidePaths"), true);
    FEGLISummaryPremiumCalcs = PensionReadEnum(f, P, QStringLiteral("FEGLISummaryPremiumCalcs"), fspcDetail);
    FEGLIYearDisplayMethod = PensionReadEnum(f, P, QStringLiteral("FEGLIYearDisplayMethod"), fydmShowKeyYears);
    const bool printCharts = f.ReadBool(P, QStringLiteral("PrintFEGLICharts"), true);
    PrintFEGLIPremium = f.ReadBool(P, QStringLiteral("PrintFEGLIPremium"), printCharts);
    PrintFEGLIAccumPremium = f.ReadBool(P, QStringLiteral("PrintFEGLIAccumPremium"), printCharts);
    PrintFEGLICoverage = f.ReadBool(P, QStringLiteral("PrintFEGLICoverage"), printCharts);
    FEGLICustomDefineKeyYears = f.ReadBool(P, QStringLiteral("FEGLICustomDefineKeyYears"), false);
    FEGLIShowCurrentYear = f.ReadBool(P, QStringLiteral("FEGLIShowCurrentYear"), false);
    FEGLIShowAgesDivisibleBy = f.ReadBool(P, QStringLiteral("FEGLIShowAgesDivisibleBy"), true);
    FEGLIAgesDivisibleBy = f.ReadInteger(P, QStringLiteral("FEGLIAgesDivisibleBy"), 5);
    FEGLIShowYearsDivisibleBy = f.ReadBool(P, QStringLiteral("FEGLIShowYearsDivisibleBy"), false);
    FEGLIYearsDivisibleBy = f.ReadInteger(P, QStringLiteral("FEGLIYearsDivisibleBy"), 5);
    FEGLIShowAllYearsBetween = f.ReadBool(P, QStringLiteral("FEGLIShowAllYearsBetween"), true);
    FEGLIAllYearsStartAge = f.ReadInteger(P, QStringLiteral("FEGLIAllYearsStartAge"), 55);
    FEGLIAllYearsEndAge = f.ReadInteger(P, QStringLiteral("FEGLIAllYearsEndAge"), 65);
    FEGLIShowAgesNearRetire = f.ReadBool(P, QStringLiteral("FEGLIShowAgesNearRetire"), true);
    FEGLIShowAgesBeforeRetire = f.ReadInteger(P, QStringLiteral("FEGLIShowAgesBeforeRetire"), 5);
    FEGLIShowAgesAfterRetire = f.ReadInteger(P, QStringLiteral("FEGLIShowAgesAfterRetire"), 2);
    UseDefaultSettingsOnTSP = f.ReadBool(P, QStringLiteral("UseDefaultValuesOnTSP"), true);
    GridPageOrientation = PensionReadEnum(f, P, QStringLiteral("GridPageOrientation"), gpoDefault);
    FEGLIChartColors = PensionReadEnum(f, P, QStringLiteral("FEGLIChartColors"), fccmReportTheme);
    GraphWindowState = PensionReadEnum(f, P, QStringLiteral("GraphWindowState"), wsNormal);
    GraphSelected = PensionReadEnum(f, P, QStringLiteral("GraphSelected"), pgPrimary);
    ShowAllPlans = f.ReadBool(P, QStringLiteral("ShowAllPlans"), true);
    ShowPlanCateogryColumn = f.ReadBool(P, QStringLiteral("howPlanCateogryColumn"), false);
    ShowPlanIDS = PensionReadIDs(f, QStringLiteral("ShowPlanIDS"), {});
    ShowStateIDs = PensionReadIDs(f, QStringLiteral("ShowStateIDs"), {0, 100});
    DefaultPlanID = f.ReadInteger(P, QStringLiteral("DefaultPlanID"), 156);
    DefaultPlanTypeID = f.ReadInteger(P, QStringLiteral("DefaultPlanTypeID"), 1);
    TaxWiseMaxTaxRate = std::clamp(f.ReadFloat(P, QStringLiteral("TaxWiseMaxTaxRate"), 90.0), 50.0, 90.0);
    AppendPlanNameWithID = f.ReadBool(P, QStringLiteral("AppendPlanNameWithID"), false);
    f.DeleteKey(P, QStringLiteral("RetirementYearsGridContents"));
    RetirementYearsGridContents = f.ReadInteger(P, QStringLiteral("RetirementYearsDisplayMode"), 0);
    if (RetirementYearsGridContents < 0 || RetirementYearsGridContents > 1)
        RetirementYearsGridContents = 0;
    RetireYearsChartsFullPage = f.ReadBool(P, QStringLiteral("RetireYearsChartsFullPage"), false);
    RetireYearsGridIncomeAllocActSeparateIncomeClms =
        f.ReadBool(P, QStringLiteral("RetireYearsGridIncomeAllocActSeparateIncomeClms"), true);
    MarketHitAllowed = f.ReadBool(P, QStringLiteral("MarketHitAllowed"), true);
    MarketHitAffectsTSPInAccum = f.ReadBool(P, QStringLiteral("MarketHitAffectsTSPInAccum"), true);
    MarketHitAffectsSideFundInDist = f.ReadBool(P, QStringLiteral("MarketHitAffectsSideFundInDist"), true);
    ShowIncomeInOneColumn = f.ReadBool(P, QStringLiteral("ShowIncomeInOneColumn"), false);
    ShowSpecialExpenses = PensionReadEnum(f, P, QStringLiteral("ShowSpecialExpenses"), sseInIneed);
    GapCalcNavBarMaxVisibleGroups = f.ReadInteger(P, QStringLiteral("GapCalcNavBarMaxVisibleGroups"), -1);
    GapAnalysisHideDisabledPages = f.ReadBool(P, QStringLiteral("GapAnalysisHideDisabledPages"), true);
    SSReductionDefaultYear = f.ReadInteger(P, QStringLiteral("SSReductionDefaultYear"), 2035);
    QuickGapDBAlwaysShowAddFundsYOSPrompts = f.ReadBool(P, QStringLiteral("QuickGapDBAlwaysShowAddFundsYOSPrompts"), false);
    QuickGapAlwaysShowCashActPayoutStartMethod =
        f.ReadBool(P, QStringLiteral("QuickGapAlwaysShowCashActPayoutStartMethod"), false);
    LifeExpectDisplayOption = PensionReadEnum(f, P, QStringLiteral("LifeExpectDisplayOption"),
                                              static_cast<TLifeExpectDisplayOption>(0));
    DBOptionGridFullSize = f.ReadBool(P, QStringLiteral("DBOptionGridFullSize"), false);
    DBOptionGridAllowHSizing = f.ReadBool(P, QStringLiteral("FDBOptionGridAllowHSizing"), false);
    DBOptionGridHSizing = f.ReadInteger(P, QStringLiteral("FDBOptionGridHSizing"), 0);
    AddSavingsFreq = PensionReadEnum(f, P, QStringLiteral("AddSavingsFreq"), static_cast<TAddSavingsFreq>(0));
    RMDsFrom401kRoth = f.ReadBool(P, QStringLiteral("RMDsFrom401kRoth"), false);
    RMDsFromTSPRoth = f.ReadBool(P, QStringLiteral("RMDsFromTSPRoth"), false);
    TSPAnnuityOtherBeneIgnoreCashFlow = f.ReadBool(P, QStringLiteral("TSPAnnuityOtherBeneIgnoreCashFlow"), true);
    ShortfallCalcMethod = PensionReadEnum(f, P, QStringLiteral("ShortfallCalcMethod"), gscmPercentFunded);

    const QString& C = PensionConfigSection;
    ShowDetailAccum = f.ReadBool(C, QStringLiteral("ShowAccumBalanceDetail"), false);
    ShowInterestClms = f.ReadBool(C, QStringLiteral("ShowInterestColumns"), false);
    AccumPreRetireValueType = PensionReadEnum(f, C, QStringLiteral("AccumDisplayMethod"), aprvtAnnualized);
    ReportVerticalLayout = PensionReadEnum(f, C, QStringLiteral("ReportVertLayout"), grvlNormal);
    AllowFlatTax = f.ReadBool(C, QStringLiteral("QuickGapAllowFlatTax"), true);
    QG2COLAs = f.ReadBool(C, QStringLiteral("QuickGap2COLAS"), false);
    QuickGapAllowDBDeferredRetire = f.ReadBool(C, QStringLiteral("QGDBAllowDeferredRetire"), true);

    const QString& R = RetireYearsSection;
    RetireYearsGridShowYear = f.ReadBool(R, QStringLiteral("ShowYearColumn"), true);
    RetireYearsGridShowDate = f.ReadBool(R, QStringLiteral("ShowDate"), true);
    RetireYearsGridAgeOption = PensionReadEnum(f, R, QStringLiteral("AgeOption"), ryghacClientOnly);
    RetireYearsGridAgeDecimals = f.ReadInteger(R, QStringLiteral("AgeDecimals"), 0);

    const QString& S = ScenariosSection;
    ScenarioCalcAddMonthlySavings = f.ReadBool(S, QStringLiteral("CalcAddMonthlySavings"), true);
    ScenarioCalcAddLumpSumToday = f.ReadBool(S, QStringLiteral("CalcAddLumpSumToday"), true);
    ScenarioCalcAddLumpSumRetire = f.ReadBool(S, QStringLiteral("CalcAddLumpSumRetire"), true);
    ScenarioCalcFirstShortfallDate = f.ReadBool(S, QStringLiteral("CalcFirstShortfallDate"), true);
    ScenarioCalcCashAvailableAtLifeExpect = f.ReadBool(S, QStringLiteral("CalcCashAvailableAtLifeExpect"), true);
}

void TPensionConfig::SavePension(TMemIniFile& f) const
{
    const QString& P = PensionSection;
    PensionWriteEnum(f, P, QStringLiteral("PensionGenderMethod"), PensionGenderMethod);
    f.WriteBool(P, QStringLiteral("GapAnalysisUseLargeCalcIcons"), GapAnalysisUseLargeCalcIcons);
    f.WriteBool(P, QStringLiteral("Show All Analysis"), ShowAllAnalysisPages);
    PensionWriteEnum(f, P, QStringLiteral("MainReportOrder"), MainReportOrder);
    PensionWriteEnum(f, P, QStringLiteral("ReportTitle"), ReportCaption);
    f.WriteBool(P, QStringLiteral("AllowSavingsSolutionsOneChartReport"), AllowSavingsSolutionsOneChartReport);
    f.WriteBool(P, QStringLiteral("IndexAnnualLimits"), IndexAnnualLimits);
    f.WriteBool(P, QStringLiteral("AlwaysShowTSPTab"), AlwaysShowTSPTab);
    f.WriteBool(P, QStringLiteral("ShowTSPDetails"), TSPShowDetails);
    f.WriteBool(P, QStringLiteral("CustomizeTSPRORNoteInReport"), CustomizeTSPRORNoteInReport);
    f.WriteString(P, QStringLiteral("CustomTSPRORNoteForReport"), TextRoutines::URLEncodeText(CustomTSPRORNoteForReport));
    f.WriteBool(P, QStringLiteral("AllowGlidePaths"), AllowGlidePaths);
    PensionWriteEnum(f, P, QStringLiteral("FEGLISummaryPremiumCalcs"), FEGLISummaryPremiumCalcs);
    PensionWriteEnum(f, P, QStringLiteral("FEGLIYearDisplayMethod"), FEGLIYearDisplayMethod);
    f.WriteBool(P, QStringLiteral("PrintFEGLIPremium"), PrintFEGLIPremium);
    f.WriteBool(P, QStringLiteral("PrintFEGLIAccumPremium"), PrintFEGLIAccumPremium);
    f.WriteBool(P, QStringLiteral("PrintFEGLICoverage"), PrintFEGLICoverage);
    f.WriteBool(P, QStringLiteral("FEGLICustomDefineKeyYears"), FEGLICustomDefineKeyYears);
    f.WriteBool(P, QStringLiteral("FEGLIShowCurrentYear"), FEGLIShowCurrentYear);
    f.WriteBool(P, QStringLiteral("FEGLIShowAgesDivisibleBy"), FEGLIShowAgesDivisibleBy);
    f.WriteInteger(P, QStringLiteral("FEGLIAgesDivisibleBy"), FEGLIAgesDivisibleBy);
    f.WriteBool(P, QStringLiteral("FEGLIShowYearsDivisibleBy"), FEGLIShowYearsDivisibleBy);
    f.WriteInteger(P, QStringLiteral("FEGLIYearsDivisibleBy"), FEGLIYearsDivisibleBy);
    f.WriteBool(P, QStringLiteral("FEGLIShowAllYearsBetween"), FEGLIShowAllYearsBetween);
    f.WriteInteger(P, QStringLiteral("FEGLIAllYearsStartAge"), FEGLIAllYearsStartAge);
    f.WriteInteger(P, QStringLiteral("FEGLIAllYearsEndAge"), FEGLIAllYearsEndAge);
    f.WriteBool(P, QStringLiteral("FEGLIShowAgesNearRetire"), FEGLIShowAgesNearRetire);
    f.WriteInteger(P, QStringLiteral("FEGLIShowAgesBeforeRetire"), FEGLIShowAgesBeforeRetire);
    f.WriteInteger(P, QStringLiteral("FEGLIShowAgesAfterRetire"), FEGLIShowAgesAfterRetire);
    f.WriteBool(P, QStringLiteral("UseDefaultValuesOnTSP"), UseDefaultSettingsOnTSP);
    PensionWriteEnum(f, P, QStringLiteral("GridPageOrientation"), GridPageOrientation);
    PensionWriteEnum(f, P, QStringLiteral("FEGLIChartColors"), FEGLIChartColors);
    PensionWriteEnum(f, P, QStringLiteral("GraphWindowState"), GraphWindowState);
    PensionWriteEnum(f, P, QStringLiteral("GraphSelected"), GraphSelected);
    f.WriteBool(P, QStringLiteral("ShowAllPlans"), ShowAllPlans);
    f.WriteBool(P, QStringLiteral("howPlanCateogryColumn"), ShowPlanCateogryColumn);
    f.WriteString(P, QStringLiteral("ShowPlanIDS"), PensionIDsText(ShowPlanIDS));
    f.WriteString(P, QStringLiteral("ShowStateIDs"), PensionIDsText(ShowStateIDs));
    f.WriteInteger(P, QStringLiteral("DefaultPlanID"), DefaultPlanID);
    f.WriteInteger(P, QStringLiteral("DefaultPlanTypeID"), DefaultPlanTypeID);
    f.WriteFloat(P, QStringLiteral("TaxWiseMaxTaxRate"), TaxWiseMaxTaxRate);
    f.WriteBool(P, QStringLiteral("AppendPlanNameWithID"), AppendPlanNameWithID);
    f.WriteInteger(P, QStringLiteral("RetirementYearsDisplayMode"), RetirementYearsGridContents);
    f.WriteBool(P, QStringLiteral("RetireYearsChartsFullPage"), RetireYearsChartsFullPage);
    f.WriteBool(P, QStringLiteral("RetireYearsGridIncomeAllocActSeparateIncomeClms"),
                RetireYearsGridIncomeAllocActSeparateIncomeClms);
    f.WriteBool(P, QStringLiteral("MarketHitAllowed"), MarketHitAllowed);
    f.WriteBool(P, QStringLiteral("MarketHitAffectsTSPInAccum"), MarketHitAffectsTSPInAccum);
    f.WriteBool(P, QStringLiteral("MarketHitAffectsSideFundInDist"), MarketHitAffectsSideFundInDist);
    f.WriteBool(P, QStringLiteral("ShowIncomeInOneColumn"), ShowIncomeInOneColumn);
    PensionWriteEnum(f, P, QStringLiteral("ShowSpecialExpenses"), ShowSpecialExpenses);
    f.WriteInteger(P, QStringLiteral("GapCalcNavBarMaxVisibleGroups"), GapCalcNavBarMaxVisibleGroups);
    f.WriteBool(P, QStringLiteral("GapAnalysisHideDisabledPages"), GapAnalysisHideDisabledPages);
    f.WriteInteger(P, QStringLiteral("SSReductionDefaultYear"), SSReductionDefaultYear);
    f.WriteBool(P, QStringLiteral("QuickGapDBAlwaysShowAddFundsYOSPrompts"), QuickGapDBAlwaysShowAddFundsYOSPrompts);
    f.WriteBool(P, QStringLiteral("QuickGapAlwaysShowCashActPayoutStartMethod"), QuickGapAlwaysShowCashActPayoutStartMethod);
    PensionWriteEnum(f, P, QStringLiteral("LifeExpectDisplayOption"), LifeExpectDisplayOption);
    f.WriteBool(P, QStringLiteral("DBOptionGridFullSize"), DBOptionGridFullSize);
    f.WriteBool(P, QStringLiteral("FDBOptionGridAllowHSizing"), DBOptionGridAllowHSizing);
    f.WriteInteger(P, QStringLiteral("FDBOptionGridHSizing"), DBOptionGridHSizing);
    PensionWriteEnum(f, P, QStringLiteral("AddSavingsFreq"), AddSavingsFreq);
    f.WriteBool(P, QStringLiteral("RMDsFrom401kRoth"), RMDsFrom401kRoth);
    f.WriteBool(P, QStringLiteral("RMDsFromTSPRoth"), RMDsFromTSPRoth);
    f.WriteBool(P, QStringLiteral("TSPAnnuityOtherBeneIgnoreCashFlow"), TSPAnnuityOtherBeneIgnoreCashFlow);
    PensionWriteEnum(f, P, QStringLiteral("ShortfallCalcMethod"), ShortfallCalcMethod);

    const QString& C = PensionConfigSection;
    f.WriteBool(C, QStringLiteral("ShowAccumBalanceDetail"), ShowDetailAccum);
    f.WriteBool(C, QStringLiteral("ShowInterestColumns"), ShowInterestClms);
    PensionWriteEnum(f, C, QStringLiteral("AccumDisplayMethod"), AccumPreRetireValueType);
    PensionWriteEnum(f, C, QStringLiteral("ReportVertLayout"), ReportVerticalLayout);
    f.WriteBool(C, QStringLiteral("QuickGapAllowFlatTax"), AllowFlatTax);
    f.WriteBool(C, QStringLiteral("QuickGap2COLAS"), QG2COLAs);
    f.WriteBool(C, QStringLiteral("QGDBAllowDeferredRetire"), QuickGapAllowDBDeferredRetire);

    const QString& R = RetireYearsSection;
    f.WriteBool(R, QStringLiteral("ShowYearColumn"), RetireYearsGridShowYear);
    f.WriteBool(R, QStringLiteral("ShowDate"), RetireYearsGridShowDate);
    PensionWriteEnum(f, R, QStringLiteral("AgeOption"), RetireYearsGridAgeOption);
    f.WriteInteger(R, QStringLiteral("AgeDecimals"), RetireYearsGridAgeDecimals);

    const QString& S = ScenariosSection;
    f.WriteBool(S, QStringLiteral("CalcAddMonthlySavings"), ScenarioCalcAddMonthlySavings);
    f.WriteBool(S, QStringLiteral("CalcAddLumpSumToday"), ScenarioCalcAddLumpSumToday);
    f.WriteBool(S, QStringLiteral("CalcAddLumpSumRetire"), ScenarioCalcAddLumpSumRetire);
    f.WriteBool(S, QStringLiteral("CalcFirstShortfallDate"), ScenarioCalcFirstShortfallDate);
    f.WriteBool(S, QStringLiteral("CalcCashAvailableAtLifeExpect"), ScenarioCalcCashAvailableAtLifeExpect);
}

void TPensionConfig::LoadPages(TMemIniFile& aIF)
{
    for (int i = 0; i < FAnalysisWindows.Count(); ++i) {
        TPensionAnalysisWindow& w = FAnalysisWindows[i];
        w.ShowInQuickGap = aIF.ReadBool(QuickGapVisibleSection, w.Name, w.DefaultVisibleInQuickGap);
        w.AdvancedCalc = aIF.ReadBool(AdvancedCalcSection, w.Name, w.AdvancedCalc);
        w.SortOrder = aIF.ReadInteger(SortOrderSection, w.Name, w.SortOrder);
    }
    const QString initialKey = QStringLiteral("InitialAnalysisPage");
    if (aIF.ValueExists(PensionSection, initialKey)) {
        if (TPensionAnalysisWindow* w = FAnalysisWindows.ByName(aIF.ReadString(PensionSection, initialKey, QString())))
            w->SortOrder = -1;
        aIF.DeleteKey(PensionSection, initialKey);
        try {
            if (!aIF.FileName().isEmpty())
                aIF.UpdateFile();
        } catch (const std::exception&) {
            Trace::TraceMsg(QStringLiteral("Unable to update INI File while loading Pension File Settings"));
        }
    }
    FAnalysisWindows.UpdateOrder();
    aIF.ReadSection(PageOrderSection, GAPageOrder);
    aIF.ReadSection(VisibleGroupsSection, GAVisibleGroups);
}

void TPensionConfig::SavePages(TMemIniFile& aIF) const
{
    aIF.EraseSection(QStringLiteral("Gap Calc Form-Up Front"));
    for (int i = 0; i < FAnalysisWindows.Count(); ++i) {
        const TPensionAnalysisWindow& w = FAnalysisWindows[i];
        aIF.WriteBool(QuickGapVisibleSection, w.Name, w.ShowInQuickGap);
        aIF.WriteBool(AdvancedCalcSection, w.Name, w.AdvancedCalc);
        aIF.WriteInteger(SortOrderSection, w.Name, w.SortOrder);
    }
    aIF.EraseSection(PageOrderSection);
    for (int i = 0; i < GAPageOrder.size(); ++i)
        aIF.WriteInteger(PageOrderSection, GAPageOrder[i], i);
    aIF.EraseSection(VisibleGroupsSection);
    for (const QString& name : GAVisibleGroups)
        aIF.WriteInteger(VisibleGroupsSection, name, 0);
}

void TPensionConfig::LoadRenamedPlans(const TMemIniFile& aIF)
{
    FRenamedPlans.Clear();
    const int count = aIF.ReadInteger(RenamedPlansSection, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const int id = aIF.ReadInteger(RenamedPlansSection, QStringLiteral("Plan_ID%1").arg(i), -1);
        const QString name = aIF.ReadString(RenamedPlansSection, QStringLiteral("Name%1").arg(i), QString());
        if (id >= 1 && !name.isEmpty() && FRenamedPlans.IndexOfPlanID(id) < 0)
            FRenamedPlans.Add(id, name);
    }
}

void TPensionConfig::SaveRenamedPlans(TMemIniFile& aIF) const
{
    aIF.EraseSection(RenamedPlansSection);
    QList<int> written;
    for (int i = 0; i < FRenamedPlans.Count(); ++i) {
        const TRenamedPensionPlan& p = FRenamedPlans[i];
        if (written.contains(p.PlanID))
            continue;
        aIF.WriteInteger(RenamedPlansSection, QStringLiteral("Plan_ID%1").arg(written.size()), p.PlanID);
        aIF.WriteString(RenamedPlansSection, QStringLiteral("Name%1").arg(written.size()), p.NickName);
        written << p.PlanID;
    }
    aIF.WriteInteger(RenamedPlansSection, QStringLiteral("Count"), static_cast<int>(written.size()));
}

void TPensionConfig::LoadPayoutMethods(const TMemIniFile& aIF)
{
    ActivePayoutMethods = {};
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m)
        if (!aIF.ValueExists(ExcludedPayoutSection, QString::number(m)))
            ActivePayoutMethods.Include(static_cast<TRetirePayoutMethod>(m));
}

void TPensionConfig::SavePayoutMethods(TMemIniFile& aIF) const
{
    aIF.EraseSection(ExcludedPayoutSection);
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m)
        if (!ActivePayoutMethods.Contains(static_cast<TRetirePayoutMethod>(m)))
            aIF.WriteBool(ExcludedPayoutSection, QString::number(m), false);
}

void TPensionConfig::LoadActDist(const TMemIniFile& aIF)
{
    TTaxNeutralDistPriroties& neutral = FActDist.FTaxNeutral.FPriorities;
    neutral.Clear();
    if (aIF.ValueExists(TaxNeutralSection, QStringLiteral("Count"))) {
        const int count = aIF.ReadInteger(TaxNeutralSection, QStringLiteral("Count"), 0);
        for (int i = 0; i < count; ++i) {
            const int v = aIF.ReadInteger(TaxNeutralSection, QStringLiteral("Item_%1").arg(i), -1);
            if (v >= TEnumTraits<TRetireTaxNeutralDistPriority>::Low && v <= TEnumTraits<TRetireTaxNeutralDistPriority>::High)
                neutral.Add(static_cast<TRetireTaxNeutralDistPriority>(v));
        }
    }
    if (neutral.Count() == 0)
        neutral.AddDefaultItems();

    TPayoutMethodPriority& payout = FActDist.FTaxNeutral.FPayoutMethodPriority;
    FActDist.FTaxNeutral.DefaultPayoutMethods();
    const int payoutCount = aIF.ReadInteger(PayoutOrderSection, QStringLiteral("Count"), 0);
    for (int i = 0; i < payoutCount && i < payout.Count(); ++i) {
        const int v = aIF.ReadInteger(PayoutOrderSection, QStringLiteral("Item_%1").arg(i), -1);
        if (v < TEnumTraits<TRetirePayoutMethod>::Low || v > TEnumTraits<TRetirePayoutMethod>::High)
            continue;
        const int at = payout.IndexOf(static_cast<TRetirePayoutMethod>(v));
        if (at >= 0 && at != i)
            payout.Move(at, i);
    }

    TTaxWiseBaseActTypeDistOrder& order = FActDist.FTaxWise.FActTypeConfig;
    for (int m = TEnumTraits<TTaxWiseDistPrioirtyMethod>::Low; m <= TEnumTraits<TTaxWiseDistPrioirtyMethod>::High; ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        TTaxWiseDistPriorities& priority = order.GetPriority(method);
        TTaxWiseBaseActTypeDistOrder::AssignDefaultItems(method, priority);
        const QString section = QStringLiteral("GapTaxWiseActDistPriority_%1").arg(m);
        const int count = aIF.ReadInteger(section, QStringLiteral("Count"), priority.Count());
        int position = 0;
        for (int i = 0; i < count; ++i) {
            const int v = aIF.ReadInteger(section, QStringLiteral("Item_%1").arg(i), -1);
            if (v < TEnumTraits<TRetireTaxWiseDistPriority>::Low || v > TEnumTraits<TRetireTaxWiseDistPriority>::High)
                continue;
            const int at = priority.IndexOf(static_cast<TRetireTaxWiseDistPriority>(v));
            if (at >= position) {
                priority.Move(at, position);
                ++position;
            }
        }
        TTaxWiseDistPriorities& allowed = order.GetAllowDist(method);
        allowed.Clear();
        const QString allowedSection = QStringLiteral("GapTaxWiseActDistAllowed_%1").arg(m);
        if (aIF.SectionExists(allowedSection)) {
            const int allowedCount = aIF.ReadInteger(allowedSection, QStringLiteral("Count"), 0);
            for (int i = 0; i < allowedCount; ++i) {
                const int v = aIF.ReadInteger(allowedSection, QStringLiteral("Item_%1").arg(i), -1);
                if (v >= TEnumTraits<TRetireTaxWiseDistPriority>::Low && v <= TEnumTraits<TRetireTaxWiseDistPriority>::High)
                    allowed.Add(static_cast<TRetireTaxWiseDistPriority>(v));
            }
        } else {
            TTaxWiseBaseActTypeDistOrder::AddAll(allowed);
        }
        if (Trace::TraceLoggingOn())
            Trace::TraceValue(QStringLiteral("Sort order for ") + EnumName(method), allowed.CommaText());
    }
}

void TPensionConfig::SaveActDist(TMemIniFile& aIF) const
{
    const TTaxNeutralDistPriroties& neutral = FActDist.FTaxNeutral.FPriorities;
    aIF.EraseSection(TaxNeutralSection);
    aIF.WriteInteger(TaxNeutralSection, QStringLiteral("Count"), neutral.Count());
    for (int i = 0; i < neutral.Count(); ++i)
        aIF.WriteInteger(TaxNeutralSection, QStringLiteral("Item_%1").arg(i), static_cast<int>(neutral[i]));

    const TPayoutMethodPriority& payout = FActDist.FTaxNeutral.FPayoutMethodPriority;
    aIF.EraseSection(PayoutOrderSection);
    // The last entry follows from the others.
    aIF.WriteInteger(PayoutOrderSection, QStringLiteral("Count"), std::max(0, payout.Count() - 1));
    for (int i = 0; i < payout.Count(); ++i)
        aIF.WriteInteger(PayoutOrderSection, QStringLiteral("Item_%1").arg(i), static_cast<int>(payout[i]));

    const TTaxWiseBaseActTypeDistOrder& order = FActDist.FTaxWise.FActTypeConfig;
    for (int m = TEnumTraits<TTaxWiseDistPrioirtyMethod>::Low; m <= TEnumTraits<TTaxWiseDistPrioirtyMethod>::High; ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        const TTaxWiseDistPriorities& priority = order.GetPriority(method);
        const QString section = QStringLiteral("GapTaxWiseActDistPriority_%1").arg(m);
        aIF.EraseSection(section);
        aIF.WriteInteger(section, QStringLiteral("Count"), priority.Count());
        for (int i = 0; i < priority.Count(); ++i)
            aIF.WriteInteger(section, QStringLiteral("Item_%1").arg(i), static_cast<int>(priority[i]));
        const TTaxWiseDistPriorities& allowed = order.GetAllowDist(method);
        const QString allowedSection = QStringLiteral("GapTaxWiseActDistAllowed_%1").arg(m);
        aIF.EraseSection(allowedSection);
        aIF.WriteInteger(allowedSection, QStringLiteral("Count"), allowed.Count());
        for (int i = 0; i < allowed.Count(); ++i)
            aIF.WriteInteger(allowedSection, QStringLiteral("Item_%1").arg(i), static_cast<int>(allowed[i]));
    }
}
