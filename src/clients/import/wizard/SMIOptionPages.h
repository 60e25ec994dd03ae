#pragma once

#include "clients/import/wizard/SMIPageBase.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TframeSMIPageConvertData : public TframeSMIBasePage
{
public:
    TframeSMIPageConvertData(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipDataConversion; }
    bool PageOkay() const override;
    void UpdatePage() override;
    void FocusPage() override { UpdatePage(); }
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    // None, the row's pay periods, a custom number.
    QRadioButton* IncomeMethod(int aIndex) const { return FIncome[aIndex]; }
    QSpinBox* CustomNumber() const { return FCustomChecks; }
    QGroupBox* IncomeGroup() const { return FIncomeGroup; }
    QGroupBox* StateGroup() const { return FStateGroup; }
    QCheckBox* CustomState() const { return FCustomState; }
    QGroupBox* Sec125Group() const { return FSec125Group; }
    QSpinBox* Sec125Checks() const { return FSec125Checks; }
    QGroupBox* PlanGroup() const { return FPlanGroup; }
    // Do not convert, convert.
    QRadioButton* PlanChoice(int aIndex) const { return FPlan[aIndex]; }
    // The configuration button's two check items.
    QAction* ModifySec125() const { return FModifySec125; }
    QAction* ModifyPlan() const { return FModifyPlan; }

private:
    void SetIncomeMethod(int aMethod);
    void SetPlanChoice(int aChoice);
    QGroupBox* FIncomeGroup;
    QRadioButton* FIncome[3];
    QSpinBox* FCustomChecks;
    QGroupBox* FStateGroup;
    QCheckBox* FCustomState;
    QGroupBox* FSec125Group;
    QSpinBox* FSec125Checks;
    QGroupBox* FPlanGroup;
    QRadioButton* FPlan[2];
    QAction* FModifySec125;
    QAction* FModifyPlan;
};

// Values for the fields that no column supplies.
class TframeSMIPageDefaults : public TframeSMIBasePage
{
public:
    TframeSMIPageDefaults(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipDefaultValues; }
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QTableWidget* Grid() const { return FGrid; }
    // Name and value of every default given.
    QList<QPair<QString, QString>> Values() const;

private:
    void Rebuild();
    QTableWidget* FGrid;
    QList<QPair<QString, QString>> FValues;
    bool FSetQuickGap = false;
    int FQuickGapMode = 0;
};

class TframeSMIPageAutoInc : public TframeSMIBasePage
{
public:
    TframeSMIPageAutoInc(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipAutoInc; }
    bool PageVisible() const override;
    bool PageOkay() const override;
    void UpdatePage() override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QCheckBox* Allow() const { return FAllow; }
    QGroupBox* AccountsGroup() const { return FAccounts; }
    QComboBox* Account() const { return FAct; }
    QDoubleSpinBox* AnnualIncrease() const { return FPercent; }
    QCheckBox* OnlyWithContribs() const { return FOnlyWithContribs; }
    QCheckBox* DoubleIncrease() const { return FDouble; }
    QDoubleSpinBox* MaxContrib() const { return FMaxContrib; }
    QCheckBox* Limit() const { return FLimit; }
    QDoubleSpinBox* MaxInc() const { return FMaxInc; }
    QLabel* MaxIncError() const { return FMaxIncError; }

private:
    bool Used(const char* aField) const;
    QCheckBox* FAllow;
    QGroupBox* FAccounts;
    QComboBox* FAct;
    QDoubleSpinBox* FPercent;
    QCheckBox* FOnlyWithContribs;
    QCheckBox* FDouble;
    QDoubleSpinBox* FMaxContrib;
    QCheckBox* FLimit;
    QDoubleSpinBox* FMaxInc;
    QLabel* FMaxIncError;
};
