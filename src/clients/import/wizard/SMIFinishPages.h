#pragma once

#include "clients/import/wizard/SMIPageBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

class TframeSMIPagePreview : public TframeSMIBasePage
{
public:
    TframeSMIPagePreview(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipPreview; }
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile&) override {}
    void SaveToINIFile(TMemIniFile&) const override {}
    void SaveSettings() override {}
    QTableWidget* Grid() const { return FGrid; }
    QLabel* ErrorMsg() const { return FErrorMsg; }

private:
    QTableWidget* FGrid;
    QGroupBox* FError;
    QLabel* FErrorMsg;
};

class TframeSMIPageNameGroup : public TframeSMIBasePage
{
public:
    TframeSMIPageNameGroup(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipNameGroup; }
    bool PageOkay() const override;
    void InitializePage() override;
    void UpdatePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QCheckBox* NameGroup() const { return FNameGroup; }
    QLineEdit* NewGroupName() const { return FNewName; }

private:
    QCheckBox* FNameGroup;
    QRadioButton* FUseNew;
    QLineEdit* FNewName;
    QRadioButton* FUseExisting;
    QComboBox* FExisting;
};

class TframeSMIPageImportAction : public TframeSMIBasePage
{
public:
    TframeSMIPageImportAction(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipImportAction; }
    bool PageOkay() const override;
    void UpdatePage() override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    // The chosen action, 0 (add all) also when none is chosen.
    int GetImportActionType() const;
    // The chosen condition of a record existing, 0 when none can count.
    int GetRecordExistsCondition() const;
    QRadioButton* Action(int aIndex) const { return FActions[aIndex]; }
    // SSN, names, names and employer.
    QRadioButton* Condition(int aIndex) const { return FConditions[aIndex]; }

private:
    QRadioButton* FActions[4];
    QRadioButton* FConditions[3];
    QGroupBox* FExistsBox;
    QCheckBox* FCaseSensitive;
    QLabel* FNote;
};

class TframeSMIPageMergeConfig : public TframeSMIBasePage
{
public:
    TframeSMIPageMergeConfig(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipMergeFields; }
    bool PageVisible() const override;
    bool PageOkay() const override;
    void FocusPage() override;
    void UpdatePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QListWidget* Fields() const { return FList; }
    QRadioButton* AllFields() const { return FAll; }
    QRadioButton* SelectedFields() const { return FSelected; }

private:
    void Collect();
    QRadioButton* FAll;
    QRadioButton* FSelected;
    QListWidget* FList;
    QStringList FUnmerged;
};

class TframeSMIPageFinished : public TframeSMIBasePage
{
public:
    TframeSMIPageFinished(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipFinished; }
    void UpdatePage() override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override {}
    QCheckBox* SaveSettingsBox() const { return FSave; }
    QLineEdit* SettingsName() const { return FName; }
    QCheckBox* Overwrite() const { return FOverwrite; }
    QPushButton* ImportButton() const { return FImport; }
    // Stores the settings when asked, then writes the clients with progress
    // and shows the log; true when the clients were written.
    bool ImportData();
    // Shows the log of the run; tests replace it to read the window.
    std::function<void(QWidget* aOwner)> ShowLog;

private:
    bool RunImport();
    QCheckBox* FSave;
    QGroupBox* FNameBox;
    QLineEdit* FName;
    QCheckBox* FOverwrite;
    QPushButton* FImport;
};
