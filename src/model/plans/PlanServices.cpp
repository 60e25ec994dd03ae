#include "model/plans/PlanServices.h"

#include "database/access/DBAccess.h"
#include "database/master/MasterServices.h"
#include "database/master/PensionPlanChoices.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/plans/factory/PensionFactory.h"
#include "model/plans/library/PensionManager.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/paycheck/PayrollTaxes.h"
#include "platform/registry/Registry.h"

#include <QDate>

std::unique_ptr<TPensionPlan> LoadLibraryPlan(int aPlanID)
{
    TPensionManager& manager = PensionManager();
    const int id = manager.PlanMappingPlanId(aPlanID);
    if (!manager.PlanIdExists(id, false))
        return nullptr;
    TPensionFactory factory;
    manager.GetPensionTemplates(factory.Templates());
    factory.SetPensionLoader([&manager](int aID, TMemIniFile& aIF) { manager.GetPlanData(aID, false, aIF); });
    return factory.CreatePension(id);
}

void PlanEEContribForPay(const TPensionPlan& aPlan, Currency aSalary, TDateTime aDOE, TDateTime aDOB, TDateTime aToday,
                         double& aPercent, Currency& aDollars)
{
    const TEEContrib& ee = *aPlan.EEContrib;
    const double doeAge = ee.PreTaxContribRequiresEmploymentAge() && aDOE > 0 && aDOB > 0 ? CalculateAge(aDOB, aDOE) : 0;
    const double age = ee.PreTaxContribRequiresContribAge() && aDOB > 0 ? CalculateAge(aDOB, aToday) : 0;
    const double yos = ee.PreTaxContribRequiresYOS() && aDOE > 0 ? CalculateYears(aDOE, aToday) : 0;
    aPercent = ee.PreTaxPercentContrib(Currency(), aSalary, aDOE, doeAge, aToday, age, yos);
    aDollars = ee.PreTaxDollarContrib(Currency(), aSalary, aDOE, doeAge, aToday, age, yos);
}

TDCPlanERCustomPlan::TDCPlanERCustomPlan(std::unique_ptr<TDCPlan> aPlan) : FPlan(std::move(aPlan)) {}

TDCPlanERCustomPlan::~TDCPlanERCustomPlan() = default;

std::unique_ptr<TERCustomPlan> TDCPlanERCustomPlan::Clone() const
{
    std::unique_ptr<TPensionPlan> copy = FPlan->CreateClone();
    return std::make_unique<TDCPlanERCustomPlan>(std::unique_ptr<TDCPlan>(static_cast<TDCPlan*>(copy.release())));
}

TBaseRetireFundTypeClass TDCPlanERCustomPlan::FundClass() const { return FPlan->ContribLimits->FundClass(); }

QString TDCPlanERCustomPlan::FundName() const
{
    const TBaseRetireFundTypeClass fund = FundClass();
    return fund ? fund->FundName() : FPlan->DCPlanType;
}

bool TDCPlanERCustomPlan::HasRothAct() const { return FPlan->HasRothAct(); }

bool TDCPlanERCustomPlan::RothMatchesWithPreTax() const { return FPlan->ERRothContrib->ERMatchesWithPreTaxContrib; }

bool TDCPlanERCustomPlan::HasERContrib() const { return FPlan->ERContrib->HasERContrib(); }

bool TDCPlanERCustomPlan::HasERRothContrib() const { return FPlan->ERRothContrib->HasERContrib(); }

bool TDCPlanERCustomPlan::RequiresDOEDOB() const { return FPlan->RequiresDOEDOB(); }

double TDCPlanERCustomPlan::MaxYOSRequired() const { return FPlan->MaxYOSRequired(); }

bool TDCPlanERCustomPlan::AllowElective() const { return FPlan->EEContrib->AllowElective; }

bool TDCPlanERCustomPlan::ESOPActive() const { return FPlan->ESOP.Active; }

bool TDCPlanERCustomPlan::CustomAllowERContrib() const { return FPlan->ContribLimits->CustomLimits(); }

Currency TDCPlanERCustomPlan::CustomERLimit() const
{
    return FPlan->ContribLimits->CustomLimits() ? FPlan->ContribLimits->ERAnnualLimit() : Currency(-1);
}

Currency TDCPlanERCustomPlan::ERContribution(const TERCustomPlanCheck& aCheck, Currency aAnnualSalaryLimit,
                                             Currency aEROutsideContrib, Currency aEEContrib)
{
    TDCPayPeriod period;
    period.Date = aCheck.Date;
    period.NextDate = aCheck.NextDate;
    period.YOS = aCheck.YOS;
    period.Age = aCheck.Age;
    period.PaycheckSalary = aCheck.EEIncome;
    period.YTDSalary = aCheck.YTDIncome;
    period.SSWageBase = SSWageBaseForYear(DateTime::ToQDate(aCheck.Date).year());
    period.EEContrib = aEEContrib;
    period.EROutsideContrib = aEROutsideContrib;
    period.AnnualSalaryLimit = aAnnualSalaryLimit;
    return FPlan->ERContrib->CalcERContribution(period);
}

Currency TDCPlanERCustomPlan::RothMatchContribution(double aYOS, Currency aIncome, Currency aYTDIncome,
                                                    Currency aEEContrib, Currency aAnnualIncomeLimit)
{
    return FPlan->ERRothContrib->Contribution(aYOS, aIncome, aYTDIncome, aEEContrib, aAnnualIncomeLimit);
}

void TDCPlanERCustomPlan::MatchingMaxPercent(double aYOS, Currency aIncome, double& aCombinedPercent,
                                             double& aPreTaxPercent, double& aRothPercent)
{
    FPlan->ERContrib->GetMatchingMaxPercent(aIncome, aYOS, aCombinedPercent, aPreTaxPercent, aRothPercent);
}

QString TDCPlanERCustomPlan::ERContribDescrip(const QString& aProfitSharingClass, bool aAllowBlankDescrip) const
{
    return FPlan->GetERContribDescrip(aProfitSharingClass, aAllowBlankDescrip);
}

bool TDCPlanERCustomPlan::PlanEEContrib(Currency aSalary, TDateTime aDOE, TDateTime aDOB, TDateTime aToday,
                                        double& aPercent, Currency& aDollars) const
{
    PlanEEContribForPay(*FPlan, aSalary, aDOE, aDOB, aToday, aPercent, aDollars);
    return true;
}

QByteArray PlanLibraryKeySetting()
{
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
    if (reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Marrowind, Inc.\\PlanLibrary"))
        && reg.ValueExists(QStringLiteral("RecordKey"))) {
        const QString hex = reg.ReadString(QStringLiteral("RecordKey")).trimmed();
        const QByteArray key = QByteArray::fromHex(hex.toLatin1());
        if (hex.size() == 64 && key.size() == 32)
            return key;
    }
    return QByteArray::fromHex(DefaultPlanLibraryKey());
}

void RegisterPlanLibrary()
{
    PensionManager().SetLibraryKey(PlanLibraryKeySetting());
    TPaycheck::SetDefaultPensionPlanEEContrib([](const TPaycheck::TPensionEEQuery& aQuery, Currency& aAnnual) {
        const std::unique_ptr<TPensionPlan> plan = IsCustomPlanID(aQuery.PlanID)
                                                       ? (DBAccessExists() ? dmCustomPensionPlans().LoadPlan(aQuery.PlanID) : nullptr)
                                                       : LoadLibraryPlan(aQuery.PlanID);
        if (!plan)
            return false;
        double percent = 0;
        PlanEEContribForPay(*plan, aQuery.AnnualPay, aQuery.DOE, aQuery.DOB, aQuery.Today, percent, aAnnual);
        return true;
    });
    SetCustomPlanLoader([](int aPlanID) -> std::unique_ptr<TERCustomPlan> {
        if (!IsCustomPlanID(aPlanID) || !DBAccessExists())
            return nullptr;
        std::unique_ptr<TDCPlan> plan = dmCustomPensionPlans().LoadDCPlan(aPlanID);
        return plan ? std::make_unique<TDCPlanERCustomPlan>(std::move(plan)) : nullptr;
    });
    TMasterServices& services = MasterServices();
    services.PensionPlanMappingId = [](int aPlanID) { return PensionManager().PlanMappingPlanId(aPlanID); };
    services.PensionPlanIdExists = [](int aPlanID) { return PensionPlanIdExists(aPlanID, true); };
    services.PensionPlanName = [](int aPlanID) { return PensionManager().PlanName(aPlanID); };
    services.GetPensionPlans = [](bool aShowAll, const QList<int>& aStateIDs, const QList<int>& aPlanIDs) {
        TPensionPlanAbstracts plans;
        TPensionPlanCountrySet us;
        us.Include(ppcUS);
        PensionManager().GetPensionPlans(plans, us, aShowAll, true, false, aStateIDs, aPlanIDs);
        QList<TPlanChoiceAbstract> out;
        for (int i = 0; i < plans.Count(); ++i) {
            const TPensionPlanAbstract& p = plans.Items(i);
            out.append({p.PlanID, p.PlanName, p.PlanType, p.Category, p.Country});
        }
        return out;
    };
}
