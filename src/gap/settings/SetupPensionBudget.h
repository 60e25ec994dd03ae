#pragma once

// The settings page "Gap Analysis:Budget": how budget notes show and the
// options of the budget's spreadsheet export and import.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QRadioButton;
class TPensionBudgetConfig;

class TfrmSetupPensionBudget : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionBudget(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionBudget"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Budget"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QCheckBox* ResetOnImport() const { return FlcbResetConfigWhenImporting; }
    QCheckBox* IncludeNotes() const { return FlcbInlcudeNotesClmWhenExporting; }
    QRadioButton* NotesAlways() const { return FlrbBudgetNotesDisplayAlways; }
    QRadioButton* NotesWhenExist() const { return FlrbBudgetNotesDisplayWhenExists; }
    QRadioButton* NotesNever() const { return FlrbBudgetNotesDisplayNever; }
    QRadioButton* OpenFile() const { return FlrgAfterExportOpenFile; }
    QRadioButton* OpenFolder() const { return FlrgAfterExportOpenFolder; }
    QRadioButton* NoAction() const { return FlrgAfterExportNoAction; }

private:
    TPensionBudgetConfig& FBudgetConfig;
    QCheckBox* FlcbResetConfigWhenImporting = nullptr;
    QCheckBox* FlcbInlcudeNotesClmWhenExporting = nullptr;
    QRadioButton* FlrbBudgetNotesDisplayAlways = nullptr;
    QRadioButton* FlrbBudgetNotesDisplayWhenExists = nullptr;
    QRadioButton* FlrbBudgetNotesDisplayNever = nullptr;
    QRadioButton* FlrgAfterExportOpenFile = nullptr;
    QRadioButton* FlrgAfterExportOpenFolder = nullptr;
    QRadioButton* FlrgAfterExportNoAction = nullptr;
};
