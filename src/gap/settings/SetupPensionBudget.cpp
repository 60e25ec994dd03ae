#include "gap/settings/SetupPensionBudget.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionBudgetConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QRadioButton* Radio(QWidget* aParent, QVBoxLayout* aLayout, const char* aName, const QString& aCaption)
{
    auto* b = new QRadioButton(aCaption, aParent);
    b->setObjectName(QLatin1String(aName));
    aLayout->addWidget(b);
    return b;
}
} // namespace

TfrmSetupPensionBudget::TfrmSetupPensionBudget(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FBudgetConfig(Config().Get<TPensionBudgetConfig>(QStringLiteral("PensionBudget")))
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    FlcbResetConfigWhenImporting =
        new QCheckBox(QStringLiteral("When Importing Budget Values, Reset Items \"Configuration\""), this);
    FlcbResetConfigWhenImporting->setObjectName(QStringLiteral("lcbResetConfigWhenImporting"));
    FlcbInlcudeNotesClmWhenExporting = new QCheckBox(QStringLiteral("Include \"Notes\" Column when Exporting"), this);
    FlcbInlcudeNotesClmWhenExporting->setObjectName(QStringLiteral("lcbInlcudeNotesClmWhenExporting"));
    outer->addWidget(FlcbResetConfigWhenImporting);
    outer->addWidget(FlcbInlcudeNotesClmWhenExporting);

    auto* notes = new QGroupBox(QStringLiteral("Budget Notes"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(new QLabel(QStringLiteral("Display Notes Related to Budget Items"), notes));
    FlrbBudgetNotesDisplayAlways = Radio(notes, notesLayout, "lrbBudgetNotesDisplayAlways", QStringLiteral("Always Show"));
    FlrbBudgetNotesDisplayWhenExists =
        Radio(notes, notesLayout, "lrbBudgetNotesDisplayWhenExists", QStringLiteral("Show when Notes Exist"));
    FlrbBudgetNotesDisplayNever = Radio(notes, notesLayout, "lrbBudgetNotesDisplayNever", QStringLiteral("Never Display"));
    outer->addWidget(notes);

    auto* exporting = new QGroupBox(QStringLiteral("After Exporting File After"), this);
    auto* exportLayout = new QVBoxLayout(exporting);
    FlrgAfterExportOpenFile =
        Radio(exporting, exportLayout, "lrgAfterExportOpenFile", QStringLiteral("Open File After Export"));
    FlrgAfterExportOpenFolder = Radio(exporting, exportLayout, "lrgAfterExportOpenFolder", QStringLiteral("Open Folder"));
    FlrgAfterExportNoAction = Radio(exporting, exportLayout, "lrgAfterExportNoAction", QStringLiteral("No Action"));
    outer->addWidget(exporting);
    outer->addStretch(1);
}

void TfrmSetupPensionBudget::LoadSettings()
{
    FlcbResetConfigWhenImporting->setChecked(FBudgetConfig.ResetValuesOnImport);
    FlcbInlcudeNotesClmWhenExporting->setChecked(FBudgetConfig.InlcudeNotesClmWhenExporting);
    (FBudgetConfig.DisplayNoteOption == bnvAlways  ? FlrbBudgetNotesDisplayAlways
     : FBudgetConfig.DisplayNoteOption == bnvNever ? FlrbBudgetNotesDisplayNever
                                                   : FlrbBudgetNotesDisplayWhenExists)
        ->setChecked(true);
    (FBudgetConfig.AfterExportAction == aeaOpenFile     ? FlrgAfterExportOpenFile
     : FBudgetConfig.AfterExportAction == aeaOpenFolder ? FlrgAfterExportOpenFolder
                                                        : FlrgAfterExportNoAction)
        ->setChecked(true);
}

void TfrmSetupPensionBudget::SaveSettings()
{
    FBudgetConfig.ResetValuesOnImport = FlcbResetConfigWhenImporting->isChecked();
    FBudgetConfig.InlcudeNotesClmWhenExporting = FlcbInlcudeNotesClmWhenExporting->isChecked();
    FBudgetConfig.DisplayNoteOption = FlrbBudgetNotesDisplayAlways->isChecked() ? bnvAlways
                                      : FlrbBudgetNotesDisplayNever->isChecked() ? bnvNever
                                                                                 : bnvWithContent;
    FBudgetConfig.AfterExportAction = FlrgAfterExportOpenFile->isChecked()   ? aeaOpenFile
                                      : FlrgAfterExportNoAction->isChecked() ? aeaNone
                                                                             : aeaOpenFolder;
}
