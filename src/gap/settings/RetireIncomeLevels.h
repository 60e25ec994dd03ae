#pragma once

// The settings object "IncomeModels": the adviser's named percent-of-income
// models that the Retirement Income page offers. An empty list (a new
// adviser) reads as the one default model.

#include "foundation/settings/BaseConfig.h"
#include "model/needs/RetireIncomePercentModel.h"

class TRetirencomeLevels : public TBaseConfig
{
public:
    explicit TRetirencomeLevels(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TRetirencomeLevels"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
    void Clear() { FIncomeModels = TPercentIncomeModels(); }

    TPercentIncomeModels& IncomeModels() { return FIncomeModels; }
    const TPercentIncomeModels& IncomeModels() const { return FIncomeModels; }

    // "Retire at 90%; Age 70, 80%; Age 80+, 70%" with id 1.
    static void AddDefaultModel(TPercentIncomeModels& aModels);

private:
    TPercentIncomeModels FIncomeModels;
};

// Puts the class in the place of the settings name "IncomeModels"; once, at start-up.
void RegisterRetireIncomeLevels();
// The holder's object.
TRetirencomeLevels& RetireIncomeLevels();
