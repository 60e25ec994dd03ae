#pragma once

// The settings object "GapRetirePaycheck": how the Gap Analysis's paycheck
// comparison feeds and shows its paychecks, for every client of the user.

#include "foundation/settings/BaseConfig.h"

class TSetupRetirePaycheck : public TBaseConfig
{
public:
    explicit TSetupRetirePaycheck(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TSetupRetirePaycheck"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ShowPennies = false;
    bool ShowOtherPreTaxDeduct = false;
    bool AllowPre2020W4 = false;
    bool ShowAfterTaxDeductForRetire = false;
    bool CurrGrossIncomeEditable = false;
    bool RetireGrossIncomeEditable = false;
    // Kept as stored; nothing reads it.
    bool ShowNonTablableIncome = false;
    bool UseERFilePayPerYear = false;
    bool UsePercentForWithholdingTaxes = true;
    // Not stored.
    bool SaveERChangesToDB = false;
    bool ShowSpousePayForContribCompare = false;
};
