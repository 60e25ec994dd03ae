#pragma once

#include "clients/import/wizard/SMIPageBase.h"

class QCheckBox;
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
    void UpdatePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    // None, the row's pay periods, a fixed number.
    QRadioButton* IncomeMethod(int aIndex) const { return FIncome[aIndex]; }

private:
    QRadioButton* FIncome[3];
    QSpinBox* FCustomChecks;
    QCheckBox* FCustomState;
    QCheckBox* FContribPercent;
    QCheckBox* FSec125;
    QSpinBox* FSec125Checks;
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
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;

private:
    QCheckBox* FAllow;
    QComboBox* FAct;
    QDoubleSpinBox* FPercent;
    QCheckBox* FOnlyWithContribs;
    QCheckBox* FDouble;
    QDoubleSpinBox* FMaxContrib;
    QCheckBox* FLimit;
    QDoubleSpinBox* FMaxInc;
};
