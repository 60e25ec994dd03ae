#include "foundation/settings/PensionBudgetConfig.h"

#include "foundation/types/MemIniFile.h"

namespace {
const QString GapBudgetSection = QStringLiteral("GapBudget");

// A stored value outside 0 to 2 reads as 0.
int BudgetChoiceInRange(int aValue) { return aValue >= 0 && aValue <= 2 ? aValue : 0; }
} // namespace

void TPensionBudgetConfig::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    ResetValuesOnImport = aINIFile.ReadBool(GapBudgetSection, QStringLiteral("ResetValuesOnImport"), false);
    InlcudeNotesClmWhenExporting = aINIFile.ReadBool(GapBudgetSection, QStringLiteral("InlcudeNotesClmWhenExporting"), false);
    DisplayNoteOption =
        static_cast<TBudgetNoteVisible>(BudgetChoiceInRange(aINIFile.ReadInteger(GapBudgetSection, QStringLiteral("DisplayNoteOption"), 0)));
    AfterExportAction = static_cast<TAfterExportFileAction>(
        BudgetChoiceInRange(aINIFile.ReadInteger(GapBudgetSection, QStringLiteral("AfterExportAction"), int(aeaOpenFolder))));
}

void TPensionBudgetConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteBool(GapBudgetSection, QStringLiteral("ResetValuesOnImport"), ResetValuesOnImport);
    aINIFile.WriteBool(GapBudgetSection, QStringLiteral("InlcudeNotesClmWhenExporting"), InlcudeNotesClmWhenExporting);
    aINIFile.WriteInteger(GapBudgetSection, QStringLiteral("DisplayNoteOption"), int(DisplayNoteOption));
    aINIFile.WriteInteger(GapBudgetSection, QStringLiteral("AfterExportAction"), int(AfterExportAction));
}
