#include "model/plans/PensionPlanData.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/factory/PensionFactory.h"
#include "model/plans/library/PensionManager.h"
#include "platform/report/ReportDates.h"

#include <QDate>

namespace {

} // namespace

TPensionPlanData::TPensionPlanData() = default;

TPensionPlanData::~TPensionPlanData() = default;

const TPensionPlan* TPensionPlanData::Cached(int aPlanID)
{
    if (IsCustomPlanID(aPlanID))
        return nullptr;
    std::lock_guard<std::mutex> lock(FLock);
    if (const TPensionPlan* plan = FPensionPlans.ByID(aPlanID))
        return plan;
    if (!PensionManager().PlanIdExists(aPlanID, false))
        return nullptr;
    std::unique_ptr<TPensionPlan> plan = LoadPensionPlanData(aPlanID);
    if (!plan)
        return nullptr;
    plan->PlanID = aPlanID;
    return &FPensionPlans.Add(std::move(plan));
}

const TPensionPlan* TPensionPlanData::GetPensionPlan(int aPlanID)
{
    return Cached(aPlanID);
}

std::unique_ptr<TPensionPlan> TPensionPlanData::CreatePensionPlan(int aPlanID)
{
    if (IsCustomPlanID(aPlanID))
        return dmCustomPensionPlans().LoadPlan(aPlanID);
    const TPensionPlan* plan = Cached(aPlanID);
    return plan ? plan->CreateClone() : nullptr;
}

std::unique_ptr<TPensionPlan> TPensionPlanData::LoadPensionPlanData(int aPlanID)
{
    if (IsCustomPlanID(aPlanID))
        return dmCustomPensionPlans().LoadPlan(aPlanID);
    TPensionManager& manager = PensionManager();
    if (!manager.PlanIdExists(aPlanID, false))
        return nullptr;
    TMemIniFile ini;
    manager.GetPlanData(aPlanID, false, ini);
    return CreatePlanWithData(aPlanID, ini);
}

std::unique_ptr<TPensionPlan> TPensionPlanData::CreatePlanWithData(int aPlanID, TMemIniFile& aSourceIF)
{
    TPensionManager& manager = PensionManager();
    TPensionFactory factory;
    manager.GetPensionTemplates(factory.Templates());
    factory.SetPensionLoader([&manager](int aID, TMemIniFile& aIF) { manager.GetPlanData(aID, false, aIF); });
    return factory.CreatePension(aPlanID, aSourceIF);
}

const TPensionPlan* TPensionPlanData::PlanForContrib(int aPlanID, std::unique_ptr<TPensionPlan>& aCustom)
{
    if (!IsCustomPlanID(aPlanID))
        return Cached(aPlanID);
    aCustom = dmCustomPensionPlans().LoadPlan(aPlanID);
    return aCustom.get();
}

double TPensionPlanData::GetEmployeeContrib(int aPlanID, Currency aYTDSalary, Currency aSalary, TDateTime aDOB,
                                            TDateTime aDOE, double aDOEAge, TDateTime aContribDate, double aContribAge,
                                            double aYOS)
{
    (void)aDOB;
    std::unique_ptr<TPensionPlan> custom;
    const TPensionPlan* plan = PlanForContrib(aPlanID, custom);
    if (!plan)
        return 0;
    return plan->EEContrib->PreTaxDollarContrib(aYTDSalary, aSalary, aDOE, aDOEAge, aContribDate, aContribAge, aYOS)
        .ToDouble();
}

double TPensionPlanData::GetEmployeePercent(int aPlanID, Currency aYTDSalary, Currency aSalary, TDateTime aDOB,
                                            TDateTime aDOE, double aDOEAge, TDateTime aContribDate, double aContribAge,
                                            double aYOS)
{
    (void)aDOB;
    std::unique_ptr<TPensionPlan> custom;
    const TPensionPlan* plan = PlanForContrib(aPlanID, custom);
    if (!plan)
        return 0;
    return plan->EEContrib->PreTaxPercentContrib(aYTDSalary, aSalary, aDOE, aDOEAge, aContribDate, aContribAge, aYOS);
}

TPensionPlanType TPensionPlanData::GetPensionPlanType(int aPlanID)
{
    if (IsCustomPlanID(aPlanID))
        return dmCustomPensionPlans().GetPlanType(aPlanID);
    const TPensionPlan* plan = Cached(aPlanID);
    return plan ? plan->PlanType() : pptNone;
}

void TPensionPlanData::Clear()
{
    std::lock_guard<std::mutex> lock(FLock);
    FPensionPlans = TPensionPlans();
}

int TPensionPlanData::CachedCount()
{
    std::lock_guard<std::mutex> lock(FLock);
    return FPensionPlans.Count();
}

QString TPensionPlanData::GetStateName(int aID)
{
    const QString name = StateNameByID(aID);
    return name.isEmpty() ? QStringLiteral("Unknown State ID: %1").arg(aID) : name;
}

void TPensionPlanData::LoadLookupTable(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTable& aTable)
{
    aTable.LoadFromINIFile(aIF, aSection, false);
}

void TPensionPlanData::LoadLookupTables(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTables& aTables)
{
    aTables.LoadFromINIFile(aIF, aSection, false);
}

void TPensionPlanData::SaveLookupTable(TMemIniFile& aIF, const QString& aSection, const TCustomCalcLookupTable& aTable)
{
    aTable.SaveToINIFile(aIF, aSection);
}

void TPensionPlanData::SaveLookupTables(TMemIniFile& aIF, const QString& aSection, const TCustomCalcLookupTables& aTables)
{
    aTables.SaveToINIFile(aIF, aSection);
}

TPensionPlanData& PensionPlanData()
{
    static TPensionPlanData instance;
    return instance;
}

bool GetIsFederalPlan(int aPlanID)
{
    return aPlanID == 439 || aPlanID == 440 || aPlanID == 441;
}

bool GetIsCSRSOffset(int aPlanID)
{
    return aPlanID == 441;
}

bool GetFERTransferDateValid(TDateTime aDate)
{
    const QDate d = DateTime::ToQDate(aDate);
    return (d >= QDate(1987, 7, 1) && d <= QDate(1988, 6, 30)) || (d >= QDate(1998, 7, 1) && d <= QDate(1998, 12, 31));
}

QString GetLifeExpectMethodDescrip(TLifeExpectMethod aMethod, double aOffset)
{
    switch (aMethod) {
    case lemIRSTables: return QStringLiteral("IRS Tables");
    case lemIRSTablesPlusYears: return QStringLiteral("IRS Tables plus ") + GetYearsDescription(aOffset, true, false, true);
    case lemAge: return QStringLiteral("Entered Age");
    case lemPercentile: return QStringLiteral("Percentile");
    }
    throw EArgumentError(QStringLiteral("GetLifeExpectMethodDescrip: Unknown life expectancy method: %1").arg(int(aMethod)));
}

QString GetPensionPlanDOEWarningMsg(const TPensionPlan* aPlan, TDateTime aDOE)
{
    if (!aPlan)
        return {};
    const bool first = aPlan->DOEStarting > 0;
    const bool last = aPlan->DOEEnding > 0;
    const TDateTime from = aPlan->DOEStarting;
    const TDateTime to = aPlan->DOEEnding;
    if (first && last) {
        if (aDOE < from || aDOE > to)
            return QStringLiteral("Warning: Retirement plan expects a date of employment between ") + ReportDateText(from)
                   + QStringLiteral(" and ") + ReportDateText(to) + QStringLiteral(".");
    } else if (first) {
        if (aDOE < from)
            return QStringLiteral("Warning: Retirement plan expects a date of employment after ")
                   + ReportDateText(from - 1) + QStringLiteral(".");
    } else if (last) {
        if (aDOE > to)
            return QStringLiteral("Warning: Retirement plan expects a date of employment before ")
                   + ReportDateText(to + 1) + QStringLiteral(".");
    }
    return {};
}

QString IncomeNeedCaption(bool aShowTaxKind, bool aAfterTax, TRetireGridDisplayValues aDisplay, TRetireIncomeType aType)
{
    QString text;
    if (aShowTaxKind)
        text = aAfterTax ? QStringLiteral("After-Tax ") : QStringLiteral("Pre-Tax ");
    switch (aDisplay) {
    case rgdvAnnual: text += QStringLiteral("Annual "); break;
    case rgdvMonthlyAvgs: text += QStringLiteral("Average Monthly "); break;
    case rgdvMonthly: text += QStringLiteral("Monthly "); break;
    }
    return text + (aType == ritNeed ? QStringLiteral("Need") : QStringLiteral("Income from Various Sources"));
}

std::vector<std::pair<QString, int>> RetirePayoutMethodItems(TEnumSet<TRetirePayoutMethod> aMethods)
{
    std::vector<std::pair<QString, int>> items;
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m) {
        const auto method = static_cast<TRetirePayoutMethod>(m);
        if (aMethods.IsEmpty() || aMethods.Contains(method))
            items.emplace_back(RetirePayoutMethodText[method], m);
    }
    return items;
}

TPensionManager& GetPensionManager()
{
    return PensionManager();
}

TPensionPlanType PensionPlanType(int aPlanID)
{
    return PensionManager().PlanType(aPlanID);
}

bool PensionPlanIdExists(int aPlanID, bool aFilter)
{
    return PensionManager().PlanIdExists(aPlanID, aFilter);
}

QString PensionPlanName(int aPlanID)
{
    return PensionManager().PlanName(aPlanID);
}

int PensionPlanMappingId(int aPlanID)
{
    return PensionManager().PlanMappingPlanId(aPlanID);
}

bool PensionPlanNameExists(const QString& aName)
{
    return PensionManager().PlanNameExists(aName);
}

void DisconnectPensionData()
{
    PensionManager().Disconnect();
    PensionPlanData().Clear();
}

TDateTime PensionDataLastUpdated()
{
    return PensionManager().LastUpdated();
}

void SetPensionDataSource(bool aFromFile)
{
    PensionManager().SetPensionSource(aFromFile ? psFile : psRes);
    PensionPlanData().Clear();
}

bool PensionDataFromFile()
{
    return PensionManager().PensionSource() == psFile;
}

void SetPensionDataFileName(const QString& aFileName)
{
    PensionManager().SetPensionFileName(aFileName);
    PensionPlanData().Clear();
}
