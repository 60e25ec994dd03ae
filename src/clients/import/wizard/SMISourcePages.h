#pragma once

#include "clients/import/SMIConsts.h"
#include "clients/import/wizard/SMIPageBase.h"

class QKeyEvent;

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// Welcome: start from stored settings or from the defaults.
class TframeSMIPageWelcome : public TframeSMIBasePage
{
public:
    TframeSMIPageWelcome(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipWelcome; }
    void InitializePage() override;
    void UpdatePage() override;
    void FocusPage() override;
    void BeforeLoadNextPage(bool& aAllow) override;
    // Offers the settings just loaded as "<Use Current Settings>"; writes nothing.
    void LoadFromINIFile(const TMemIniFile&) override;
    void SaveToINIFile(TMemIniFile&) const override {}
    void SaveSettings() override {}
    QComboBox* StoredSettings() const { return FStored; }
    QToolButton* DeleteButton() const { return FDelete; }
    // Gives every page the chosen stored settings (-1: the defaults).
    void LoadChosen();
    // Deletes the chosen stored settings after asking.
    void DeleteChosen();
    // Answers the delete question; tests replace it.
    std::function<bool(const QString& aQuestion)> ConfirmDelete;

    static constexpr int KUseCurrent = 1000000;

private:
    void FillChooser();
    QComboBox* FStored;
    QToolButton* FDelete;
    QWidget* FChooserRow;
};

class TframeSMIPageFileType : public TframeSMIBasePage
{
public:
    TframeSMIPageFileType(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipFileType; }
    bool PageOkay() const override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QRadioButton* Spreadsheet() const { return FSheet; }
    QRadioButton* Text() const { return FText; }
    // The first letter of a type's name chooses it; true when the key was used.
    bool EvaluateKey(QChar aKey);
    bool EvaluateKeyPress(QKeyEvent* aEvent) override;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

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
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    // The editor of the file name combo.
    QLineEdit* FileName() const;
    QComboBox* FileNames() const { return FFileName; }
    // Puts a name at the top of the drop-down list.
    void AddToHistory(const QString& aName);
    // The file dialog's filter for a file type: "Text (ASCII) file (*.TXT)".
    static QString FileFilter(TTableTypeImport aType);

private:
    void Browse();
    QComboBox* FFileName;
    QString FInitialDir;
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
    QWidget* FDelimiterGroup;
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
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;

    QSpinBox* FirstRow() const { return FFirst; }
    QSpinBox* LastRow() const { return FLast; }
    QSpinBox* FieldNameRow() const { return FNameRow; }
    QSpinBox* AddActCount() const { return FActs; }
    QComboBox* ZipFormat() const { return FZip; }
    // The six date orders, then "Custom" (value -1).
    QComboBox* DateFormat() const { return FDateOrder; }
    QLineEdit* CustomFormat() const { return FCustom; }
    QLineEdit* TrueValue() const { return FTrue; }
    QLineEdit* FalseValue() const { return FFalse; }
    // Decimal, thousands, currency, date, time.
    QLineEdit* Separator(int aIndex) const { return FSeps[aIndex]; }

private:
    QSpinBox* FFirst;
    QSpinBox* FLast;
    QSpinBox* FNameRow;
    QSpinBox* FActs;
    QComboBox* FZip;
    QComboBox* FDateOrder;
    QLineEdit* FCustom;
    QCheckBox* FFourDigit;
    QCheckBox* FLeadingZero;
    QLineEdit* FSeps[5];
    QLineEdit* FTrue;
    QLineEdit* FFalse;
    QFormLayout* FFormats;
    QFormLayout* FSymbols;
};

class TframeSMIPageEmployer : public TframeSMIBasePage
{
public:
    TframeSMIPageEmployer(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipEmployer; }
    bool PageOkay() const override;
    void InitializePage() override;
    void UpdatePage() override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    QComboBox* Employers() const { return FEmployers; }
    QComboBox* W4() const { return FW4; }
    QCheckBox* PercentAndDollar() const { return FPercentAndDollar; }
    QWidget* Hints() const { return FHints; }
    // The chosen employer file's ID, -1 when none is chosen.
    int EmployerID() const;

private:
    void FillEmployers();
    void EditEmployer();
    QComboBox* FEmployers;
    QComboBox* FW4;
    QCheckBox* FPercentAndDollar;
    QWidget* FHints;
};
