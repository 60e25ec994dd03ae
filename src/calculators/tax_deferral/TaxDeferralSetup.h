#pragma once

// What the Tax Deferral shows: which of its four accounts, charts in 3D or
// flat, and annual or accumulated deposits in its grid and report.

#include "calculators/tax_deferral/TaxProductComparison.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>

class TTaxDeferralSetup : public TBaseConfig
{
public:
    explicit TTaxDeferralSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TTaxDeferralSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ShowAfterTaxAct = true;
    bool ShowTaxDeferredGrowthAct = false;
    bool ShowTaxFreeGrowthAct = true;
    bool ShowTaxDeferred = true;
    bool View3D = false;
    TTaxDeferralShowDepositType DepositType = TTaxDeferralShowDepositType::tdsdtAnnualDep;
};

// Puts the class in the "TaxDeferral" registration; safe to call again.
void RegisterTaxDeferralSetup();
// The program's one "TaxDeferral" settings object.
TTaxDeferralSetup& TaxDeferralSetup();
