#include "gap/settings/SpecialExpensesConfig.h"

#include "foundation/types/MemIniFile.h"

namespace {

const QString SpecialExpensesName = QStringLiteral("SpecialExpenses");
// The section name as stored texts have it.
const QString DefaultsSection = QStringLiteral("DefaultSpecialExpeses");

} // namespace

// Before any settings text is read the object holds what an empty text gives.
TSpecialExpensesConfig::TSpecialExpensesConfig(TMemIniFile* aINIFile) : TBaseConfig(aINIFile) { FItems.AddDefaultItems(); }

void TSpecialExpensesConfig::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    FItems.LoadFromINIFile(DefaultsSection, aINIFile);
}

void TSpecialExpensesConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.EraseSection(DefaultsSection);
    FItems.SaveToINIFile(DefaultsSection, aINIFile);
}

void RegisterSpecialExpensesConfig()
{
    ReplaceConfigClass(SpecialExpensesName, ConfigClassOf<TSpecialExpensesConfig>());
}

TSpecialExpensesConfig& SpecialExpensesConfig() { return Config().Get<TSpecialExpensesConfig>(SpecialExpensesName); }
