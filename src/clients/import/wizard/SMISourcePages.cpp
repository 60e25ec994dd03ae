#include "clients/import/wizard/SMISourcePages.h"

#include "clients/import/SMIConsts.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QComboBox* Combo(QWidget* aParent, const QStringList& aItems)
{
    auto* c = new QComboBox(aParent);
    c->addItems(aItems);
    return c;
}

// The first character of a separator edit, or the default when it is empty.
QChar CharOf(const QLineEdit* aEdit, QChar aDefault)
{
    const QString t = aEdit->text();
    return t.isEmpty() ? aDefault : t.at(0);
}

int Clamped(int aValue, int aCount, int aDefault) { return aValue >= 0 && aValue < aCount ? aValue : aDefault; }

} // namespace

// Welcome

TframeSMIPageWelcome::TframeSMIPageWelcome(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FStored(new QComboBox(this))
{
    auto* intro = new QLabel(QStringLiteral("Choose stored import settings to start from, or start with the default "
                                            "values. Right-click the wizard to copy settings to the clipboard or a "
                                            "file, or to load them from there."),
                             this);
    intro->setWordWrap(true);
    auto* row = new QHBoxLayout;
    auto* flag = new QLabel(this);
    flag->setPixmap(SMIPicture(TSMIPicture::StartFlag, 128));
    row->addWidget(flag, 0, Qt::AlignTop);
    row->addWidget(intro, 1, Qt::AlignTop);
    FLayout->addLayout(row);
    QFormLayout* form = AddGroup(QStringLiteral("Import Settings"));
    form->addRow(QStringLiteral("Start with:"), FStored);
    FLayout->addStretch();
    connect(FStored, &QComboBox::activated, this, [this] { LoadChosen(); });
}

void TframeSMIPageWelcome::InitializePage()
{
    FStored->clear();
    FStored->addItem(QStringLiteral("Start with Default Values"), -1);
    TImportSettingsList list;
    FdmImportZARQData.GetImportSettingsList(list);
    for (int i = 0; i < list.Count(); ++i)
        FStored->addItem(list.Items(i).Name(), list.Items(i).ID());
}

void TframeSMIPageWelcome::LoadChosen()
{
    const int id = FStored->currentData().toInt();
    QString text;
    if (id > 0)
        FdmImportZARQData.LoadImportSetting(id, text);
    if (OnLoadSettings)
        OnLoadSettings(text);
}

// File type

TframeSMIPageFileType::TframeSMIPageFileType(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    auto* box = AddGroup(QStringLiteral("Source File Type"));
    FSheet = new QRadioButton(QStringLiteral("Excel Spreadsheet (*.xlsx)"), this);
    FText = new QRadioButton(QStringLiteral("Text (ASCII) file: delimited or fixed width (*.txt, *.csv)"), this);
    FSheet->setObjectName(QStringLiteral("rbSpreadsheet"));
    FText->setObjectName(QStringLiteral("rbText"));
    box->addRow(FSheet);
    box->addRow(FText);
    FText->setChecked(true);
    FLayout->addStretch();
    for (QRadioButton* b : {FSheet, FText})
        connect(b, &QRadioButton::toggled, this, [this] { DoDataChanged(); });
}

void TframeSMIPageFileType::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const QString name = aIF.ReadString(QStringLiteral("Data Format"), QStringLiteral("Format"), QString());
    const bool sheet = name.compare(SMIConsts::FileTypeNames().at(teXLS), Qt::CaseInsensitive) == 0;
    (sheet ? FSheet : FText)->setChecked(true);
    --FLoading;
}

void TframeSMIPageFileType::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteString(QStringLiteral("Data Format"), QStringLiteral("Format"),
                    SMIConsts::FileTypeNames().at(FSheet->isChecked() ? teXLS : teText));
}

void TframeSMIPageFileType::SaveSettings() { FSettings.FileType = FSheet->isChecked() ? teXLS : teText; }

// File name

TframeSMIPageFileName::TframeSMIPageFileName(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FFileName(new QLineEdit(this))
{
    FFileName->setObjectName(QStringLiteral("edtFileName"));
    QFormLayout* form = AddGroup(QStringLiteral("Source File"));
    auto* row = new QHBoxLayout;
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    row->addWidget(FFileName, 1);
    row->addWidget(browse);
    form->addRow(QStringLiteral("File name:"), row);
    FLayout->addStretch();
    connect(FFileName, &QLineEdit::textChanged, this, [this] { DoDataChanged(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString filter = FSettings.FileType == teXLS ? QStringLiteral("Excel Workbook (*.xlsx);;All Files (*)")
                                                           : QStringLiteral("Text Files (*.txt *.csv *.prn);;All Files (*)");
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Open Census File"), FFileName->text(), filter);
        if (!f.isEmpty())
            FFileName->setText(f);
    });
}

bool TframeSMIPageFileName::PageOkay() const
{
    const QFileInfo f(FFileName->text().trimmed());
    return f.isFile() && f.isReadable();
}

void TframeSMIPageFileName::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FFileName->setText(aIF.ReadString(QStringLiteral("File Name"), QStringLiteral("File Name"), QString()));
    --FLoading;
}

void TframeSMIPageFileName::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteString(QStringLiteral("File Name"), QStringLiteral("File Name"), FFileName->text().trimmed());
}

void TframeSMIPageFileName::SaveSettings() { FSettings.FileName = FFileName->text().trimmed(); }

// Text file settings

namespace {
const char* const KDelimiterKeys[] = {"Tab Delimited", "SemiColon Delimited", "Comma Delimited", "Space Delimited",
                                      "Other Delimiter"};
const QChar KDelimiters[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(','), QLatin1Char(' ')};
const QString KTextSection = QStringLiteral("Text File Settings");
} // namespace

TframeSMIPageTextFileSettings::TframeSMIPageTextFileSettings(QWidget* aOwner, TSMImportSettings& aSettings,
                                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* kind = AddGroup(QStringLiteral("File Layout"));
    FDelimited = new QRadioButton(QStringLiteral("&Delimited: characters such as commas or tabs separate the fields"), this);
    FFixed = new QRadioButton(QStringLiteral("&Fixed Width: fields are aligned in columns"), this);
    kind->addRow(FDelimited);
    kind->addRow(FFixed);
    QFormLayout* delim = AddGroup(QStringLiteral("Field Delimiter"));
    auto* row = new QHBoxLayout;
    const char* const captions[] = {"&Tab", "&Semicolon", "&Comma", "S&pace", "&Other:"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        FDelimiters[i] = new QRadioButton(QLatin1String(captions[i]), this);
        FDelimiters[i]->setObjectName(QStringLiteral("rbDelimiter%1").arg(i));
        group->addButton(FDelimiters[i]);
        row->addWidget(FDelimiters[i]);
    }
    FOther = new QLineEdit(this);
    FOther->setObjectName(QStringLiteral("edtOtherDelimiter"));
    FOther->setMaxLength(1);
    FOther->setMaximumWidth(FOther->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
    row->addWidget(FOther);
    row->addStretch();
    delim->addRow(row);
    QFormLayout* opts = AddGroup(QStringLiteral("Options"));
    FRecordSep = Combo(this, SMIConsts::RecordSeparatorTexts());
    FQualifier = Combo(this, SMIConsts::TextQualifierTexts());
    FCharSet = Combo(this, SMIConsts::CharacterSetTexts());
    FTrim = Combo(this, SMIConsts::TrimSpacesTexts());
    opts->addRow(QStringLiteral("Record separator:"), FRecordSep);
    opts->addRow(QStringLiteral("Text qualifier:"), FQualifier);
    opts->addRow(QStringLiteral("Character set:"), FCharSet);
    opts->addRow(QStringLiteral("Trim spaces:"), FTrim);
    FLayout->addStretch();
    FDelimited->setChecked(true);
    FDelimiters[2]->setChecked(true);
    FQualifier->setCurrentIndex(smtqDoubleQuote);
    const auto changed = [this] {
        UpdatePage();
        DoDataChanged();
    };
    for (QRadioButton* b : {FDelimited, FFixed, FDelimiters[0], FDelimiters[1], FDelimiters[2], FDelimiters[3],
                            FDelimiters[4]})
        connect(b, &QRadioButton::toggled, this, changed);
    connect(FOther, &QLineEdit::textChanged, this, changed);
    UpdatePage();
}

bool TframeSMIPageTextFileSettings::PageVisible() const { return FSettings.FileType == teText; }

bool TframeSMIPageTextFileSettings::PageOkay() const
{
    return FFixed->isChecked() || !FDelimiters[4]->isChecked() || !FOther->text().isEmpty();
}

void TframeSMIPageTextFileSettings::UpdatePage()
{
    const bool delimited = FDelimited->isChecked();
    for (QRadioButton* b : FDelimiters)
        b->setEnabled(delimited);
    FOther->setEnabled(delimited && FDelimiters[4]->isChecked());
    FQualifier->setEnabled(delimited);
}

void TframeSMIPageTextFileSettings::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const bool fixed = aIF.ReadBool(KTextSection, QStringLiteral("Fixed Width"), false);
    (fixed ? FFixed : FDelimited)->setChecked(true);
    int chosen = 2;
    for (int i = 0; i < 4; ++i)
        if (aIF.ReadBool(KTextSection, QLatin1String(KDelimiterKeys[i]), false))
            chosen = i;
    // The choice and its character have keys of their own; older settings
    // kept the character under the choice's key.
    const QString other = aIF.ReadString(KTextSection, QStringLiteral("Other Delimiter"), QString());
    QString otherChar = aIF.ReadString(KTextSection, QStringLiteral("Other Delimiter Character"), QString());
    if (other.size() == 1 && other != QLatin1String("0") && other != QLatin1String("1")) {
        chosen = 4;
        otherChar = other;
    } else if (aIF.ReadBool(KTextSection, QStringLiteral("Other Delimiter"), false))
        chosen = 4;
    FDelimiters[chosen]->setChecked(true);
    FOther->setText(otherChar.left(1));
    FRecordSep->setCurrentIndex(Clamped(aIF.ReadInteger(KTextSection, QStringLiteral("Record Separator"), 0), 3, 0));
    FQualifier->setCurrentIndex(
        Clamped(aIF.ReadInteger(KTextSection, QStringLiteral("Text Qualifier"), smtqDoubleQuote), 3, smtqDoubleQuote));
    FCharSet->setCurrentIndex(Clamped(aIF.ReadInteger(KTextSection, QStringLiteral("Character Set"), 0), 3, 0));
    FTrim->setCurrentIndex(Clamped(aIF.ReadInteger(KTextSection, QStringLiteral("Trim Spaces"), 0), 4, 0));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageTextFileSettings::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteBool(KTextSection, QStringLiteral("Delimited"), FDelimited->isChecked());
    aIF.WriteBool(KTextSection, QStringLiteral("Fixed Width"), FFixed->isChecked());
    for (int i = 0; i < 5; ++i)
        aIF.WriteBool(KTextSection, QLatin1String(KDelimiterKeys[i]), FDelimiters[i]->isChecked());
    aIF.WriteString(KTextSection, QStringLiteral("Other Delimiter Character"), FOther->text());
    aIF.WriteInteger(KTextSection, QStringLiteral("Record Separator"), FRecordSep->currentIndex());
    aIF.WriteInteger(KTextSection, QStringLiteral("Text Qualifier"), FQualifier->currentIndex());
    aIF.WriteInteger(KTextSection, QStringLiteral("Character Set"), FCharSet->currentIndex());
    aIF.WriteInteger(KTextSection, QStringLiteral("Trim Spaces"), FTrim->currentIndex());
}

void TframeSMIPageTextFileSettings::SaveSettings()
{
    TSMITextFileSettings& t = FSettings.TextFileSettings();
    t.FixedWidth = FFixed->isChecked();
    t.FieldDelimiter = QLatin1Char(',');
    for (int i = 0; i < 4; ++i)
        if (FDelimiters[i]->isChecked())
            t.FieldDelimiter = KDelimiters[i];
    if (FDelimiters[4]->isChecked() && !FOther->text().isEmpty())
        t.FieldDelimiter = FOther->text().at(0);
    t.RecordSeparatorType = static_cast<TSMRecordSeparator>(FRecordSep->currentIndex());
    t.TextQualifierType = static_cast<TSMTextQualifier>(FQualifier->currentIndex());
    t.CharacterSet = static_cast<TSMICharacterSet>(FCharSet->currentIndex());
    t.TrimSpaces = static_cast<TSMITrimSpaces>(FTrim->currentIndex());
}

// Data formats

namespace {
const QString KFormats = QStringLiteral("Data Formats");
const char* const KSepKeys[] = {"Decimal Symbol", "Thousand Separator", "Currency Symbol", "Date Delimiter",
                                "Time Delimiter"};
const char* const KSepDefaults[] = {".", ",", "$", "/", ":"};
} // namespace

TframeSMIPageDataConfig::TframeSMIPageDataConfig(QWidget* aOwner, TSMImportSettings& aSettings,
                                                 TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* rows = AddGroup(QStringLiteral("Rows"));
    FFirst = new QSpinBox(this);
    FFirst->setObjectName(QStringLiteral("spnFirstRow"));
    FFirst->setRange(1, 1000000);
    FLast = new QSpinBox(this);
    FLast->setRange(0, 1000000);
    FLast->setSpecialValueText(QStringLiteral("Last row of the file"));
    FNameRow = new QSpinBox(this);
    FNameRow->setObjectName(QStringLiteral("spnFieldNameRow"));
    FNameRow->setSpecialValueText(QStringLiteral("None"));
    FActs = new QSpinBox(this);
    FActs->setRange(0, 4);
    rows->addRow(QStringLiteral("First data row:"), FFirst);
    rows->addRow(QStringLiteral("Last data row:"), FLast);
    rows->addRow(QStringLiteral("Field name row:"), FNameRow);
    rows->addRow(QStringLiteral("Additional accounts per row:"), FActs);
    QFormLayout* formats = AddGroup(QStringLiteral("Formats"));
    FZip = Combo(this, SMIConsts::ZipCodeFormatTexts());
    FDateOrder = Combo(this, SMIConsts::DateOrderTexts());
    FUseCustom = new QCheckBox(QStringLiteral("Custom date format:"), this);
    FCustom = new QLineEdit(this);
    FFourDigit = new QCheckBox(QStringLiteral("Four digit years"), this);
    FLeadingZero = new QCheckBox(QStringLiteral("Dates have leading zeros"), this);
    formats->addRow(QStringLiteral("Zip code format:"), FZip);
    formats->addRow(QStringLiteral("Date order:"), FDateOrder);
    formats->addRow(FUseCustom, FCustom);
    formats->addRow(FFourDigit);
    formats->addRow(FLeadingZero);
    QFormLayout* seps = AddGroup(QStringLiteral("Symbols"));
    const char* const captions[] = {"Decimal symbol:", "Thousand separator:", "Currency symbol:", "Date delimiter:",
                                    "Time delimiter:"};
    for (int i = 0; i < 5; ++i) {
        FSeps[i] = new QLineEdit(QLatin1String(KSepDefaults[i]), this);
        FSeps[i]->setMaxLength(i == 2 ? 5 : 1);
        seps->addRow(QLatin1String(captions[i]), FSeps[i]);
    }
    FLayout->addStretch();
    FFourDigit->setChecked(true);
    connect(FFirst, &QSpinBox::valueChanged, this, [this] { UpdatePage(); });
    connect(FUseCustom, &QCheckBox::toggled, this, [this] { UpdatePage(); });
    UpdatePage();
}

void TframeSMIPageDataConfig::UpdatePage()
{
    // The field names come before the data.
    FNameRow->setRange(0, FFirst->value() - 1);
    FCustom->setEnabled(FUseCustom->isChecked());
    FDateOrder->setEnabled(!FUseCustom->isChecked());
}

void TframeSMIPageDataConfig::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FFirst->setValue(std::max(1, aIF.ReadInteger(KFormats, QStringLiteral("First Row"), 1)));
    FLast->setValue(std::max(0, aIF.ReadInteger(KFormats, QStringLiteral("Last Row"), 0)));
    UpdatePage();
    FNameRow->setValue(aIF.ReadInteger(KFormats, QStringLiteral("Field Name Row"), 0));
    FActs->setValue(aIF.ReadInteger(KFormats, QStringLiteral("Add Act Count"), 0));
    FZip->setCurrentIndex(Clamped(aIF.ReadInteger(KFormats, QStringLiteral("ZipFormat"), 0), 3, 0));
    const int order = SMIConsts::DateOrderTexts().indexOf(aIF.ReadString(KFormats, QStringLiteral("Date Format"), QStringLiteral("MDY")));
    FDateOrder->setCurrentIndex(std::max(0, order));
    FCustom->setText(aIF.ReadString(KFormats, QStringLiteral("Custom Date Format"), QString()));
    FUseCustom->setChecked(!FCustom->text().isEmpty());
    FFourDigit->setChecked(aIF.ReadBool(KFormats, QStringLiteral("Four Digit Years"), true));
    FLeadingZero->setChecked(aIF.ReadBool(KFormats, QStringLiteral("Dates Have Leading Zeros"), false));
    for (int i = 0; i < 5; ++i)
        FSeps[i]->setText(aIF.ReadString(KFormats, QLatin1String(KSepKeys[i]), QLatin1String(KSepDefaults[i])));
    UpdatePage();
    --FLoading;
}

void TframeSMIPageDataConfig::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(KFormats, QStringLiteral("First Row"), FFirst->value());
    aIF.WriteInteger(KFormats, QStringLiteral("Last Row"), FLast->value());
    // 0 is "no field-name row" and is kept as 0.
    aIF.WriteInteger(KFormats, QStringLiteral("Field Name Row"), FNameRow->value());
    aIF.WriteInteger(KFormats, QStringLiteral("Add Act Count"), FActs->value());
    aIF.WriteInteger(KFormats, QStringLiteral("ZipFormat"), FZip->currentIndex());
    aIF.WriteString(KFormats, QStringLiteral("Date Format"), FDateOrder->currentText());
    aIF.WriteString(KFormats, QStringLiteral("Custom Date Format"), FUseCustom->isChecked() ? FCustom->text() : QString());
    aIF.WriteBool(KFormats, QStringLiteral("Four Digit Years"), FFourDigit->isChecked());
    aIF.WriteBool(KFormats, QStringLiteral("Dates Have Leading Zeros"), FLeadingZero->isChecked());
    for (int i = 0; i < 5; ++i)
        aIF.WriteString(KFormats, QLatin1String(KSepKeys[i]), FSeps[i]->text());
}

void TframeSMIPageDataConfig::SaveSettings()
{
    TSMIImportDataConfig& d = FSettings.DataConfig();
    d.FirstDataRow = FFirst->value();
    d.LastDataRow = FLast->value();
    d.FieldNameRow = FNameRow->value();
    d.NumAddActs = FActs->value();
    d.ZipFormat = static_cast<TImportZipCodeFormat>(FZip->currentIndex());
    d.DateFormat = static_cast<TSMIDateOrder>(FDateOrder->currentIndex());
    d.UseCustomDateFormat = FUseCustom->isChecked() && !FCustom->text().trimmed().isEmpty();
    d.CustomDateFormat = FCustom->text().trimmed();
    d.FourDigitYear = FFourDigit->isChecked();
    d.LeadingZeroInDates = FLeadingZero->isChecked();
    // Empty symbols take the defaults.
    d.DecimalSeparator = CharOf(FSeps[0], QLatin1Char('.'));
    d.ThousandsSeparator = CharOf(FSeps[1], QLatin1Char(','));
    d.CurrencySymbol = FSeps[2]->text().isEmpty() ? QStringLiteral("$") : FSeps[2]->text();
    d.DateDelimiter = CharOf(FSeps[3], QLatin1Char('/'));
    d.TimeDelimiter = CharOf(FSeps[4], QLatin1Char(':'));
}

// Employer

TframeSMIPageEmployer::TframeSMIPageEmployer(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    QFormLayout* form = AddGroup(QStringLiteral("Employer File"));
    FEmployers = new QComboBox(this);
    FEmployers->setObjectName(QStringLiteral("cmbEmployers"));
    auto* edit = new QPushButton(QStringLiteral("&Edit..."), this);
    auto* row = new QHBoxLayout;
    row->addWidget(FEmployers, 1);
    row->addWidget(edit);
    form->addRow(QStringLiteral("Employer:"), row);
    FW4 = Combo(this, SMIConsts::FedW4OptionTexts());
    form->addRow(QStringLiteral("Federal Form W-4:"), FW4);
    FPercentAndDollar = new QCheckBox(QStringLiteral("Import contributions as both a dollar amount and a percent"), this);
    form->addRow(FPercentAndDollar);
    FLayout->addStretch();
    connect(FEmployers, &QComboBox::currentIndexChanged, this, [this] { DoDataChanged(); });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (OnEditEmployerFile)
            OnEditEmployerFile(FEmployers->currentData().toInt());
        FillEmployers();
    });
}

void TframeSMIPageEmployer::InitializePage() { FillEmployers(); }

void TframeSMIPageEmployer::FillEmployers()
{
    const int current = FEmployers->currentData().toInt();
    ++FLoading;
    FEmployers->clear();
    for (const auto& [id, name] : TdmEmployer(FdmImportZARQData.DB()).GetEmployerNames(false))
        FEmployers->addItem(name, id);
    FEmployers->setCurrentIndex(std::max(0, FEmployers->findData(current)));
    --FLoading;
}

bool TframeSMIPageEmployer::PageOkay() const { return FEmployers->currentData().toInt() > 0; }

void TframeSMIPageEmployer::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const int id = aIF.ReadInteger(QStringLiteral("Employer"), QStringLiteral("Default ID"), 0);
    const int at = FEmployers->findData(id);
    if (at >= 0)
        FEmployers->setCurrentIndex(at);
    FW4->setCurrentIndex(Clamped(aIF.ReadInteger(QStringLiteral("Employer"), QStringLiteral("FedW4Filing"), 0), 3, 0));
    FPercentAndDollar->setChecked(aIF.ReadBool(QStringLiteral("Employer"), QStringLiteral("PercentAndDollar"), false));
    --FLoading;
}

void TframeSMIPageEmployer::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(QStringLiteral("Employer"), QStringLiteral("Default ID"), FEmployers->currentData().toInt());
    aIF.WriteInteger(QStringLiteral("Employer"), QStringLiteral("FedW4Filing"), FW4->currentIndex());
    aIF.WriteBool(QStringLiteral("Employer"), QStringLiteral("PercentAndDollar"), FPercentAndDollar->isChecked());
}

void TframeSMIPageEmployer::SaveSettings()
{
    FSettings.EmployerID = FEmployers->currentData().toInt();
    FSettings.FedW4Method = static_cast<TSMFedW4Option>(FW4->currentIndex());
    FSettings.AllowDollarAndPercentContrib = FPercentAndDollar->isChecked();
    TdmEmployer(FdmImportZARQData.DB()).LoadEmployer(FSettings.EmployerID, FSettings.Employer());
    FSettings.Employer().LoadCustomPlans();
    FdmImportZARQData.UpdateLocalTaxFields(FSettings.EmployerID);
}
