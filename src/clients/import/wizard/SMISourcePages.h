#pragma once

#include "clients/import/wizard/SMIPageBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// Welcome: start from stored settings or from the defaults.
class TframeSMIPageWelcome : public TframeSMIBasePage
{
public:
    TframeSMIPageWelcome(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipWelcome; }
    void InitializePage() override;
    void LoadFromINIFile(const TMemIniFile&) override {}
    void SaveToINIFile(TMemIniFile&) const override {}
    void SaveSettings() override {}
    QComboBox* StoredSettings() const { return FStored; }
    // Gives every page the chosen stored settings (-1: the defaults).
    void LoadChosen();

private:
    QComboBox* FStored;
};

class TframeSMIPageFileType : public TframeSMIBasePage
{
public:
    TframeSMIPageFileType(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipFileType; }
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QRadioButton* Spreadsheet() const { return FSheet; }
    QRadioButton* Text() const { return FText; }

private:
    QRadioButton* FSheet;
    QRadioButton* FText;
};

class TframeSMIPageFileName : public TframeSMIBasePage
{
public:
    TframeSMIPageFileName(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipFileName; }
    bool PageOkay() const override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QLineEdit* FileName() const { return FFileName; }

private:
    QLineEdit* FFileName;
};

class TframeSMIPageTextFileSettings : public TframeSMIBasePage
{
public:
    TframeSMIPageTextFileSettings(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipTextFileSettings; }
    bool PageOkay() const override;
    bool PageVisible() const override;
    void UpdatePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;

    QRadioButton* Delimited() const { return FDelimited; }
    QRadioButton* FixedWidth() const { return FFixed; }
    // Tab, semicolon, comma, space, other.
    QRadioButton* Delimiter(int aIndex) const { return FDelimiters[aIndex]; }
    QLineEdit* OtherDelimiter() const { return FOther; }
    QComboBox* RecordSeparator() const { return FRecordSep; }
    QComboBox* TextQualifier() const { return FQualifier; }
    QComboBox* CharacterSet() const { return FCharSet; }
    QComboBox* TrimSpaces() const { return FTrim; }

private:
    QRadioButton* FDelimited;
    QRadioButton* FFixed;
    QRadioButton* FDelimiters[5];
    QLineEdit* FOther;
    QComboBox* FRecordSep;
    QComboBox* FQualifier;
    QComboBox* FCharSet;
    QComboBox* FTrim;
};

class TframeSMIPageDataConfig : public TframeSMIBasePage
{
public:
    TframeSMIPageDataConfig(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipDataFormat; }
    void UpdatePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;

    QSpinBox* FirstRow() const { return FFirst; }
    QSpinBox* LastRow() const { return FLast; }
    QSpinBox* FieldNameRow() const { return FNameRow; }
    QSpinBox* AddActCount() const { return FActs; }
    QComboBox* ZipFormat() const { return FZip; }
    QComboBox* DateFormat() const { return FDateOrder; }
    // Decimal, thousands, currency, date, time.
    QLineEdit* Separator(int aIndex) const { return FSeps[aIndex]; }

private:
    QSpinBox* FFirst;
    QSpinBox* FLast;
    QSpinBox* FNameRow;
    QSpinBox* FActs;
    QComboBox* FZip;
    QComboBox* FDateOrder;
    QCheckBox* FUseCustom;
    QLineEdit* FCustom;
    QCheckBox* FFourDigit;
    QCheckBox* FLeadingZero;
    QLineEdit* FSeps[5];
};

class TframeSMIPageEmployer : public TframeSMIBasePage
{
public:
    TframeSMIPageEmployer(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipEmployer; }
    bool PageOkay() const override;
    void InitializePage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QComboBox* Employers() const { return FEmployers; }
    QComboBox* W4() const { return FW4; }

private:
    void FillEmployers();
    QComboBox* FEmployers;
    QComboBox* FW4;
    QCheckBox* FPercentAndDollar;
};
