#include "gap/settings/RetireIncomeLevels.h"

#include "foundation/types/MemIniFile.h"

namespace {

const QString IncomeModelsName = QStringLiteral("IncomeModels");

} // namespace

// Before any settings text is read the object holds what an empty text gives.
TRetirencomeLevels::TRetirencomeLevels(TMemIniFile* aINIFile) : TBaseConfig(aINIFile) { AddDefaultModel(FIncomeModels); }

void TRetirencomeLevels::AddDefaultModel(TPercentIncomeModels& aModels)
{
    TPercentIncomeModel& m = aModels.Add();
    m.ID = 1;
    m.Name = QStringLiteral("Retire at 90%; Age 70, 80%; Age 80+, 70%");
    m.Events().Add(rieFirstRetire, 90, 0, 0);
    m.Events().Add(rieClientAge, 80, 0, 70);
    m.Events().Add(rieClientAge, 70, 0, 80);
}

void TRetirencomeLevels::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    Clear();
    const int count = aINIFile.ReadInteger(IncomeModelsName, QStringLiteral("Count"), 0);
    for (int n = 1; n <= count; ++n)
        FIncomeModels.Add().LoadFromINIFile(aINIFile, QStringLiteral("IncomeModel%1").arg(n));
    if (count <= 0)
        AddDefaultModel(FIncomeModels);
}

void TRetirencomeLevels::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(IncomeModelsName, QStringLiteral("Count"), FIncomeModels.Count());
    for (int i = 0; i < FIncomeModels.Count(); ++i)
        FIncomeModels[i].SaveToINIfile(aINIFile, QStringLiteral("IncomeModel%1").arg(i + 1));
}

void RegisterRetireIncomeLevels() { ReplaceConfigClass(IncomeModelsName, ConfigClassOf<TRetirencomeLevels>()); }

TRetirencomeLevels& RetireIncomeLevels() { return Config().Get<TRetirencomeLevels>(IncomeModelsName); }
