#pragma once

// The settings object "PensionBudget": how the notes of budget items show and
// the options of the budget's spreadsheet export and import.

#include "foundation/model/EnumTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/BaseConfig.h"

ZARQ_ENUM(TBudgetNoteVisible, bnvWithContent, bnvAlways, bnvNever)

class TPensionBudgetConfig : public TBaseConfig
{
public:
    explicit TPensionBudgetConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TPensionBudgetConfig"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ResetValuesOnImport = false;
    bool InlcudeNotesClmWhenExporting = false;
    TBudgetNoteVisible DisplayNoteOption = bnvWithContent;
    TAfterExportFileAction AfterExportAction = aeaOpenFolder;
};
