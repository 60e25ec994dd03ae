#pragma once

#include "foundation/settings/BaseConfig.h"

// "Employer": the rates simple employer files use, the default employer of
// new paychecks and the employer file last opened in the editor. Rates are
// percent values (6.2 is 6.2 %).
class TEmployerSetup : public TBaseConfig
{
public:
    // The statutory employee rates that simple employer files use.
    static constexpr double StandardFICARate = 6.2;
    static constexpr double StandardMedicareRate = 1.45;

    explicit TEmployerSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TEmployerSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    double UsedFICARate() const { return UseDefaultFICAMedicareRates ? StandardFICARate : DefaultFICARate; }
    double UsedMedicareRate() const
    {
        return UseDefaultFICAMedicareRates ? StandardMedicareRate : DefaultMedicareRate;
    }

    int DefaultEmployer = 4;
    double DefaultFICARate = StandardFICARate;
    double DefaultMedicareRate = StandardMedicareRate;
    bool UseDefaultFICAMedicareRates = true;
    int LastERFile = -1;
    bool UseDefaultER = false;
};
