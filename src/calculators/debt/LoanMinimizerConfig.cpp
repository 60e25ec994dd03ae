#include "calculators/debt/LoanMinimizerConfig.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/MemIniFile.h"

namespace {
const QString Section = QStringLiteral("DebtMinimizer");
const QString PlanKey = QStringLiteral("PlanID");
} // namespace

void TLoanMinimizerConfig::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    const int id = aINIFile.ReadInteger(Section, PlanKey, FallbackPlanTypeID);
    FPlanTypeID = RetireFundTypeClasses().GetByID(id) ? id : FallbackPlanTypeID;
}

void TLoanMinimizerConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(Section, PlanKey, FPlanTypeID);
}

void TLoanMinimizerConfig::SetPlanTypeID(int aID)
{
    if (aID == FPlanTypeID)
        return;
    FPlanTypeID = aID;
    if (OnAccountTypeChanged)
        OnAccountTypeChanged();
}

QString TLoanMinimizerConfig::QualifiedPlanName() const
{
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    if (const TBaseRetireFundTypeClass chosen = types.GetByID(FPlanTypeID); chosen && chosen->SupportsLoans())
        return chosen->FundName();
    const int tsa = types.GetIdxByName(QStringLiteral("TSA"));
    if (tsa >= 0 && types.Items(tsa)->SupportsLoans())
        return types.Items(tsa)->FundName();
    for (int i = 0; i < types.Count(); ++i)
        if (types.Items(i)->SupportsLoans())
            return types.Items(i)->FundName();
    return QStringLiteral("TSA");
}

void RegisterLoanMinimizerConfig()
{
    InstallConfigClass(QStringLiteral("DebtMinimizer"), ConfigClassOf<TLoanMinimizerConfig>());
}
