#pragma once

// The program-wide defaults of the split annuity calculator ("NTierAnnuity").

#include "calculators/split_annuity/NTierCalc.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <QStringList>

enum class TNTierCalcName { ntcnSplitAnnuity, ntcnSplitIncome };

namespace NTierNames {
// "Multi-tier Split Annuity" / "Multi-tier Split Income".
extern const QStringList CalcName;
// "Split Annuity Report" / "Split Income Report".
extern const QStringList ReportName;
} // namespace NTierNames

class TNTierAnnuitySetup : public TBaseConfig
{
public:
    explicit TNTierAnnuitySetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TNTierAnnuitySetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ShowStartEndYears = false;
    TNTierInflationMethod InflationMethod = TNTierInflationMethod::ntimSingle;
    bool AllowPayoutPremiumBonus = false;
    bool ShowStartEndAge = false;
    TNTierPayoutMethod PayoutMethod = TNTierPayoutMethod::ntpmInterestRate;
    // Kept for the run only: it has no key of its own.
    bool EditTiersName = false;
    bool ShowExclusionRatio = true;
    bool ShowFutureBalance = true;
    bool ShowMonthlyIncome = true;
    TNTierCalcName CalcNameType = TNTierCalcName::ntcnSplitAnnuity;
    bool AllowAnnuityPaymentDelay = false;
    bool ChartLastClmImageVisible = true;

    QString CalcName() const { return NTierNames::CalcName[static_cast<int>(CalcNameType)]; }
    QString ReportName() const { return NTierNames::ReportName[static_cast<int>(CalcNameType)]; }
};

// Puts the class in the "NTierAnnuity" registration; safe to call again.
void RegisterNTierAnnuitySetup();
// The program's one "NTierAnnuity" settings object.
TNTierAnnuitySetup& NTierAnnuitySetup();
