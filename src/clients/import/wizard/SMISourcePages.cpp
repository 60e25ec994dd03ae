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
#include <QDateTime>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include "foundation/types/DateTime.h"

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
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FStored(new QComboBox(this)), FDelete(new QToolButton(this)),
      FChooserRow(new QWidget(this))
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
    FStored->setObjectName(QStringLiteral("icbImportSettings"));
    FDelete->setObjectName(QStringLiteral("btnDeleteImportSettings"));
    FDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    FDelete->setToolTip(QStringLiteral("Delete"));
    auto* chooser = new QVBoxLayout(FChooserRow);
    chooser->setContentsMargins(0, 0, 0, 0);
    chooser->addWidget(new QLabel(QStringLiteral("Load Previously Saved Import Settings"), FChooserRow));
    auto* line = new QHBoxLayout;
    line->addWidget(FStored, 1);
    line->addWidget(FDelete);
    chooser->addLayout(line);
    FLayout->addWidget(FChooserRow);
    FLayout->addStretch();
    ConfirmDelete = [this](const QString& aQuestion) {
        return QMessageBox::question(this, QStringLiteral("Confirm"), aQuestion, QMessageBox::Yes | QMessageBox::Cancel) ==
               QMessageBox::Yes;
    };
    connect(FStored, &QComboBox::currentIndexChanged, this, [this] { UpdatePage(); });
    connect(FDelete, &QToolButton::clicked, this, [this] { DeleteChosen(); });
}

void TframeSMIPageWelcome::InitializePage()
{
    ++FLoading;
    FillChooser();
    --FLoading;
    UpdatePage();
}

void TframeSMIPageWelcome::FillChooser()
{
    FStored->clear();
    FStored->addItem(QStringLiteral("Start with Default Values"), -1);
    TImportSettingsList list;
    FdmImportZARQData.GetImportSettingsList(list);
    for (int i = 0; i < list.Count(); ++i) {
        const TImportSettings& s = list.Items(i);
        const QString updated = DateTime::ToQDateTime(s.UpdatedDateTime()).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
        FStored->addItem(QStringLiteral("%1 [Updated: %2]").arg(s.Name(), updated), s.ID());
    }
    FStored->setCurrentIndex(0);
}

void TframeSMIPageWelcome::UpdatePage()
{
    if (FLoading > 0)
        return;
    FChooserRow->setVisible(FStored->count() > 1);
    FDelete->setVisible(FStored->currentIndex() > 0 && FStored->currentData().toInt() != KUseCurrent);
}

void TframeSMIPageWelcome::FocusPage()
{
    if (FChooserRow->isVisibleTo(this))
        FStored->setFocus();
}

void TframeSMIPageWelcome::BeforeLoadNextPage(bool& aAllow)
{
    (void)aAllow;
    if (FChooserRow->isVisibleTo(this) && FStored->currentData().toInt() != KUseCurrent)
        LoadChosen();
}

void TframeSMIPageWelcome::LoadChosen()
{
    const int id = FStored->currentIndex() < 0 ? -1 : FStored->currentData().toInt();
    QString text;
    if (id > 0)
        FdmImportZARQData.LoadImportSetting(id, text);
    if (OnLoadSettings)
        OnLoadSettings(text);
}

void TframeSMIPageWelcome::LoadFromINIFile(const TMemIniFile&)
{
    ++FLoading;
    if (FStored->findData(KUseCurrent) < 0)
        FStored->addItem(QStringLiteral("<Use Current Settings>"), KUseCurrent);
    FStored->setCurrentIndex(FStored->findData(KUseCurrent));
    --FLoading;
    UpdatePage();
}

void TframeSMIPageWelcome::DeleteChosen()
{
    const int at = FStored->currentIndex();
    const int id = at < 0 ? -1 : FStored->currentData().toInt();
    if (at <= 0 || id == KUseCurrent)
        return;
    if (!ConfirmDelete || !ConfirmDelete(QStringLiteral("Do you wish to delete the \"%1\" import settings?").arg(FStored->currentText())))
        return;
    FdmImportZARQData.DeleteImportSettings(id);
    ++FLoading;
    FillChooser();
    FStored->setCurrentIndex(at < FStored->count() ? at : FStored->count() - 1);
    --FLoading;
    UpdatePage();
}

// File type

TframeSMIPageFileType::TframeSMIPageFileType(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    auto* box = AddGroup(QStringLiteral("Select the File Type to Import The Data From"));
    FSheet = new QRadioButton(QLatin1Char('&') + SMIConsts::FileTypeNames().at(teXLS), this);
    FText = new QRadioButton(QLatin1Char('&') + SMIConsts::FileTypeNames().at(teText), this);
    FSheet->setObjectName(QStringLiteral("rbSpreadsheet"));
    FText->setObjectName(QStringLiteral("rbText"));
    box->addRow(FSheet);
    box->addRow(FText);
    FLayout->addStretch();
    for (QRadioButton* b : {FSheet, FText})
        connect(b, &QRadioButton::toggled, this, [this] { DoDataChanged(); });
}

bool TframeSMIPageFileType::PageOkay() const { return FSheet->isChecked() || FText->isChecked(); }

bool TframeSMIPageFileType::EvaluateKey(QChar aKey)
{
    for (QRadioButton* b : {FSheet, FText}) {
        const QString name = b->text().remove(QLatin1Char('&'));
        if (!name.isEmpty() && name.at(0).toUpper() == aKey.toUpper()) {
            b->setChecked(true);
            return true;
        }
    }
    return false;
}

bool TframeSMIPageFileType::EvaluateKeyPress(QKeyEvent* aEvent)
{
    // Plain letters only: Alt and Ctrl keys stay the window's.
    if (aEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    return !aEvent->text().isEmpty() && EvaluateKey(aEvent->text().at(0));
}

void TframeSMIPageFileType::keyPressEvent(QKeyEvent* aEvent)
{
    if (EvaluateKeyPress(aEvent))
        aEvent->accept();
    else
        TframeSMIBasePage::keyPressEvent(aEvent);
}

void TframeSMIPageFileType::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const QString name = aIF.ReadString(QStringLiteral("Data Format"), QStringLiteral("Format"), QString());
    // A name that matches no offered type leaves none chosen.
    for (QRadioButton* b : {FSheet, FText}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (name.compare(SMIConsts::FileTypeNames().at(teXLS), Qt::CaseInsensitive) == 0)
        FSheet->setChecked(true);
    else if (name.compare(SMIConsts::FileTypeNames().at(teText), Qt::CaseInsensitive) == 0)
        FText->setChecked(true);
    --FLoading;
}

void TframeSMIPageFileType::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteString(QStringLiteral("Data Format"), QStringLiteral("Format"),
                    FSheet->isChecked()  ? SMIConsts::FileTypeNames().at(teXLS)
                    : FText->isChecked() ? SMIConsts::FileTypeNames().at(teText)
                                         : QString());
}

// With none chosen the first offered type counts.
void TframeSMIPageFileType::SaveSettings() { FSettings.FileType = FText->isChecked() ? teText : teXLS; }

// File name

TframeSMIPageFileName::TframeSMIPageFileName(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FFileName(new QComboBox(this))
{
    FFileName->setEditable(true);
    FFileName->setInsertPolicy(QComboBox::NoInsert);
    FFileName->lineEdit()->setObjectName(QStringLiteral("edtFileName"));
    FFileName->setObjectName(QStringLiteral("comFileName"));
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    row->addWidget(FFileName, 1);
    row->addWidget(browse);
    form->addRow(QStringLiteral("File Name"), row);
    FLayout->addLayout(form);
    auto* note = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    auto* noteText = new QLabel(QStringLiteral("The file to be imported must be located on the local machine.  Files "
                                               "located on remote hard drives or accessed through UNC paths may lock "
                                               "up during the import process."),
                                this);
    noteText->setWordWrap(true);
    FLayout->addWidget(note);
    FLayout->addWidget(noteText);
    FLayout->addStretch();
    connect(FFileName, &QComboBox::editTextChanged, this, [this] {
        // Column associations belong to a file: a new file drops them.
        if (FLoading == 0)
            FSettings.FieldConfigs().Clear();
        DoDataChanged();
    });
    connect(FFileName->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!FFileName->currentText().trimmed().isEmpty())
            AddToHistory(FFileName->currentText());
    });
    connect(browse, &QToolButton::clicked, this, [this] { Browse(); });
    auto* ctrlEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), FFileName, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(ctrlEnter, &QShortcut::activated, this, [this] { Browse(); });
}

QLineEdit* TframeSMIPageFileName::FileName() const { return FFileName->lineEdit(); }

QString TframeSMIPageFileName::FileFilter(TTableTypeImport aType)
{
    QString mask = SMIConsts::FileTypeMask(aType);
    mask.remove(QLatin1Char(';'));
    return QStringLiteral("%1 (%2)").arg(SMIConsts::FileTypeNames().value(aType), mask);
}

void TframeSMIPageFileName::AddToHistory(const QString& aName)
{
    if (aName.isEmpty())
        return;
    ++FLoading;
    const QString text = FFileName->currentText();
    const int at = FFileName->findText(aName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0)
        FFileName->removeItem(at);
    FFileName->insertItem(0, aName);
    FFileName->setEditText(text);
    --FLoading;
}

void TframeSMIPageFileName::Browse()
{
    QString dir = FInitialDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString current = FFileName->currentText().trimmed();
    QString filter = FileFilter(FSettings.FileType);
    // Masks match in any letter case.
    const QString lower = SMIConsts::FileTypeMask(FSettings.FileType).toLower().remove(QLatin1Char(';'));
    filter += QStringLiteral(";;%1 (%2)").arg(SMIConsts::FileTypeNames().value(FSettings.FileType), lower);
    filter += QStringLiteral(";;All Files (*)");
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Open"),
                                                   current.isEmpty() ? dir : current, filter);
    if (!f.isEmpty()) {
        FInitialDir = QFileInfo(f).absolutePath();
        FFileName->setEditText(f);
    }
    AddToHistory(FFileName->currentText());
    DoDataChanged();
}

bool TframeSMIPageFileName::PageOkay() const
{
    const QFileInfo f(FFileName->currentText().trimmed());
    return !FFileName->currentText().trimmed().isEmpty() && f.isFile() && f.isReadable();
}

void TframeSMIPageFileName::FocusPage() { FFileName->setFocus(); }

void TframeSMIPageFileName::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FFileName->setEditText(aIF.ReadString(QStringLiteral("File Name"), QStringLiteral("File Name"), QString()));
    --FLoading;
}

void TframeSMIPageFileName::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteString(QStringLiteral("File Name"), QStringLiteral("File Name"), FFileName->currentText().trimmed());
}

void TframeSMIPageFileName::SaveSettings() { FSettings.FileName = FFileName->currentText().trimmed(); }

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
    QFormLayout* kind = AddGroup(QString());
    FDelimited = new QRadioButton(QStringLiteral("&Delimited - Characters such as commas or tabs separate each field"), this);
    FFixed = new QRadioButton(QStringLiteral("Fixed &Width - Fields are aligned in columns with spaces between each field"), this);
    FDelimited->setObjectName(QStringLiteral("rbtASCIIDelimited"));
    FFixed->setObjectName(QStringLiteral("rbtASCIIFixedWidth"));
    kind->addRow(FDelimited);
    kind->addRow(FFixed);
    QFormLayout* delim = AddGroup(QStringLiteral("Field Delimiter"));
    FDelimiterGroup = delim->parentWidget();
    auto* row = new QHBoxLayout;
    const char* const captions[] = {"Tab", "Semicolon (;)", "Comma (,)", "Space", "Other"};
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
    QFormLayout* opts = AddGroup(QString());
    FRecordSep = Combo(this, SMIConsts::RecordSeparatorTexts());
    FQualifier = Combo(this, SMIConsts::TextQualifierTexts());
    FCharSet = Combo(this, SMIConsts::CharacterSetTexts());
    FTrim = Combo(this, SMIConsts::TrimSpacesTexts());
    opts->addRow(QStringLiteral("Record Separator"), FRecordSep);
    opts->addRow(QStringLiteral("Text Qualifier"), FQualifier);
    opts->addRow(QStringLiteral("Character Set"), FCharSet);
    opts->addRow(QStringLiteral("Trim Space"), FTrim);
    FLayout->addStretch();
    FDelimited->setChecked(true);
    FDelimiters[2]->setChecked(true);
    FQualifier->setCurrentIndex(smtqDoubleQuote);
    FTrim->setCurrentIndex(tsBothSides);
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
    if (!FDelimited->isChecked())
        return FFixed->isChecked();
    for (int i = 0; i < 4; ++i)
        if (FDelimiters[i]->isChecked())
            return true;
    return FDelimiters[4]->isChecked() && FOther->text().size() == 1;
}

void TframeSMIPageTextFileSettings::UpdatePage()
{
    const bool delimited = FDelimited->isChecked();
    FDelimiterGroup->setEnabled(delimited);
    FOther->setEnabled(delimited && FDelimiters[4]->isChecked());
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
    // A spreadsheet keeps the text settings as they were.
    if (!PageVisible())
        return;
    TSMITextFileSettings& t = FSettings.TextFileSettings();
    t.FixedWidth = FFixed->isChecked();
    if (FDelimited->isChecked()) {
        t.FieldDelimiter = QChar(0);
        for (int i = 0; i < 4; ++i)
            if (FDelimiters[i]->isChecked())
                t.FieldDelimiter = KDelimiters[i];
        if (FDelimiters[4]->isChecked() && !FOther->text().isEmpty())
            t.FieldDelimiter = FOther->text().at(0);
    }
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
    QFormLayout* rows = AddGroup(QString());
    FFirst = new QSpinBox(this);
    FFirst->setObjectName(QStringLiteral("spnFirstRow"));
    FFirst->setRange(1, 99999);
    FLast = new QSpinBox(this);
    FLast->setObjectName(QStringLiteral("spnLastRowNu"));
    FLast->setRange(0, 99999);
    FNameRow = new QSpinBox(this);
    FNameRow->setObjectName(QStringLiteral("spnFieldNameRow"));
    FActs = new QSpinBox(this);
    FActs->setObjectName(QStringLiteral("spnNumAddAccounts"));
    FActs->setRange(0, 4);
    rows->addRow(QStringLiteral("First Row of Data"), FFirst);
    rows->addRow(QStringLiteral("Last Row of Data (Use \"0\" for All)"), FLast);
    rows->addRow(QStringLiteral("Field Name Row (Use \"0\" for None)"), FNameRow);
    rows->addRow(QStringLiteral("Number of Additional Accounts"), FActs);
    // The logical texts are kept for the stored settings; the adviser never sees them.
    QFormLayout* logical = AddGroup(QStringLiteral("Logical Values"));
    FTrue = new QLineEdit(QStringLiteral("True"), this);
    FFalse = new QLineEdit(QStringLiteral("False"), this);
    logical->addRow(QStringLiteral("True"), FTrue);
    logical->addRow(QStringLiteral("False"), FFalse);
    logical->parentWidget()->setVisible(false);
    FFormats = AddGroup(QString());
    FZip = Combo(this, SMIConsts::ZipCodeFormatTexts());
    FDateOrder = new QComboBox(this);
    FDateOrder->setObjectName(QStringLiteral("icbDateFormat"));
    for (int i = 0; i < SMIConsts::DateOrderTexts().size(); ++i)
        FDateOrder->addItem(SMIConsts::DateOrderTexts().at(i), i);
    FDateOrder->addItem(QStringLiteral("Custom"), -1);
    FCustom = new QLineEdit(this);
    FCustom->setObjectName(QStringLiteral("comCustomDateFormat"));
    FLeadingZero = new QCheckBox(QStringLiteral("Leading Zeros in Dates"), this);
    FFourDigit = new QCheckBox(QStringLiteral("Four Digit Years"), this);
    FFormats->addRow(QStringLiteral("Date Format"), FDateOrder);
    FFormats->addRow(QStringLiteral("Custom Format"), FCustom);
    FFormats->addRow(FLeadingZero);
    FFormats->addRow(FFourDigit);
    FFormats->addRow(QStringLiteral("Zip Code Format"), FZip);
    FSymbols = AddGroup(QString());
    // Time, date, currency, thousands, decimal on the page; Separator() keeps the stored order.
    const char* const captions[] = {"Decimal Separator", "Thousand's Separator", "Currency Symbol", "Date Delimiter",
                                    "Time Delimiter"};
    for (int i = 0; i < 5; ++i) {
        FSeps[i] = new QLineEdit(QLatin1String(KSepDefaults[i]), this);
        FSeps[i]->setMaxLength(1);
        FSeps[i]->setMaximumWidth(FSeps[i]->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
    }
    for (int i : {4, 3, 2, 1, 0})
        FSymbols->addRow(QLatin1String(captions[i]), FSeps[i]);
    FLayout->addStretch();
    FFourDigit->setChecked(true);
    connect(FFirst, &QSpinBox::valueChanged, this, [this] { UpdatePage(); });
    connect(FDateOrder, &QComboBox::currentIndexChanged, this, [this] { UpdatePage(); });
    UpdatePage();
}

void TframeSMIPageDataConfig::UpdatePage()
{
    if (FLoading > 0)
        return;
    // The field names come before the data.
    const int first = FFirst->value();
    FNameRow->setEnabled(first > 1);
    FNameRow->setRange(0, std::max(0, first - 1));
    FCustom->setEnabled(FDateOrder->currentData().toInt() < 0);
    const bool sheet = FSettings.FileType == teXLS, text = FSettings.FileType == teText;
    FFormats->setRowVisible(FZip, sheet);
    for (int i : {0, 1, 3, 4})
        FSymbols->setRowVisible(FSeps[i], text);
}

void TframeSMIPageDataConfig::FocusPage()
{
    FFirst->setFocus();
    UpdatePage();
}

void TframeSMIPageDataConfig::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    FFirst->setValue(std::max(1, aIF.ReadInteger(KFormats, QStringLiteral("First Row"), 1)));
    FLast->setValue(std::max(0, aIF.ReadInteger(KFormats, QStringLiteral("Last Row"), 0)));
    FNameRow->setRange(0, std::max(0, FFirst->value() - 1));
    FNameRow->setValue(aIF.ReadInteger(KFormats, QStringLiteral("Field Name Row"), 0));
    FActs->setValue(aIF.ReadInteger(KFormats, QStringLiteral("Add Act Count"), 0));
    FZip->setCurrentIndex(Clamped(aIF.ReadInteger(KFormats, QStringLiteral("ZipFormat"), 0), 3, 0));
    const QString order = aIF.ReadString(KFormats, QStringLiteral("Date Format"), QString());
    FDateOrder->setCurrentIndex(std::max(0, FDateOrder->findText(order, Qt::MatchFixedString)));
    FTrue->setText(aIF.ReadString(KFormats, QStringLiteral("True Value"), QStringLiteral("True")));
    FFalse->setText(aIF.ReadString(KFormats, QStringLiteral("False Value"), QStringLiteral("False")));
    FCustom->setText(aIF.ReadString(KFormats, QStringLiteral("Custom Date Format"), QString()));
    FFourDigit->setChecked(aIF.ReadBool(KFormats, QStringLiteral("Four Digit Years"), true));
    FLeadingZero->setChecked(aIF.ReadBool(KFormats, QStringLiteral("Dates Have Leading Zeros"), false));
    for (int i = 0; i < 5; ++i)
        FSeps[i]->setText(aIF.ReadString(KFormats, QLatin1String(KSepKeys[i]), QLatin1String(KSepDefaults[i])));
    --FLoading;
    UpdatePage();
}

void TframeSMIPageDataConfig::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(KFormats, QStringLiteral("First Row"), std::max(1, FFirst->value()));
    aIF.WriteInteger(KFormats, QStringLiteral("Last Row"), FLast->value());
    // 0 is "no field-name row" and is kept as 0, so that it reads back as none.
    aIF.WriteInteger(KFormats, QStringLiteral("Field Name Row"), FNameRow->value());
    aIF.WriteInteger(KFormats, QStringLiteral("Add Act Count"), FActs->value());
    aIF.WriteString(KFormats, QStringLiteral("Date Format"), FDateOrder->currentText());
    aIF.WriteInteger(KFormats, QStringLiteral("ZipFormat"), FZip->currentIndex());
    aIF.WriteString(KFormats, QStringLiteral("True Value"), FTrue->text());
    aIF.WriteString(KFormats, QStringLiteral("False Value"), FFalse->text());
    aIF.WriteString(KFormats, QStringLiteral("Custom Date Format"), FCustom->text());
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
    d.ZipFormat = static_cast<TImportZipCodeFormat>(std::max(0, FZip->currentIndex()));
    const int order = FDateOrder->currentData().toInt();
    d.UseCustomDateFormat = order < 0;
    if (d.UseCustomDateFormat)
        d.CustomDateFormat = FCustom->text().trimmed();
    else
        d.DateFormat = static_cast<TSMIDateOrder>(order);
    d.FourDigitYear = FFourDigit->isChecked();
    d.LeadingZeroInDates = FLeadingZero->isChecked();
    // Empty symbols take the defaults.
    d.DecimalSeparator = CharOf(FSeps[0], QLatin1Char('.'));
    d.ThousandsSeparator = CharOf(FSeps[1], QLatin1Char(','));
    d.CurrencySymbol = QString(CharOf(FSeps[2], QLatin1Char('$')));
    d.DateDelimiter = CharOf(FSeps[3], QLatin1Char('/'));
    d.TimeDelimiter = CharOf(FSeps[4], QLatin1Char(':'));
}

// Employer

TframeSMIPageEmployer::TframeSMIPageEmployer(QWidget* aOwner, TSMImportSettings& aSettings,
                                             TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData)
{
    auto* form = new QFormLayout;
    FEmployers = new QComboBox(this);
    FEmployers->setObjectName(QStringLiteral("cmbEmployers"));
    auto* edit = new QToolButton(this);
    edit->setObjectName(QStringLiteral("btnEditEmployer"));
    edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    edit->setToolTip(QStringLiteral("Employer Editor"));
    auto* row = new QHBoxLayout;
    row->addWidget(FEmployers, 1);
    row->addWidget(edit);
    form->addRow(QStringLiteral("Employer File"), row);
    FLayout->addLayout(form);
    FPercentAndDollar = new QCheckBox(QStringLiteral("Import values for qualified plan (pre-tax or after Roth "
                                                     "contributions values) can be either a dollar or a percent value."),
                                      this);
    FPercentAndDollar->setObjectName(QStringLiteral("chkPreTaxContribDollarAndPercent"));
    FLayout->addWidget(FPercentAndDollar);
    FHints = new QWidget(this);
    auto* hints = new QVBoxLayout(FHints);
    hints->setContentsMargins(0, 0, 0, 0);
    for (const char* text : {"The Employer Editor button on the right may be clicked on to edit the employer file (or "
                             "create a new employer file).",
                             "If unchecked, the field to import (dollar or percent) will be determined by the employer "
                             "file's 'Employer Contribution Method'."}) {
        auto* head = new QLabel(QStringLiteral("Hint"), FHints);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        auto* body = new QLabel(QLatin1String(text), FHints);
        body->setWordWrap(true);
        hints->addWidget(head);
        hints->addWidget(body);
    }
    FLayout->addWidget(FHints);
    auto* w4 = new QFormLayout;
    FW4 = Combo(this, SMIConsts::FedW4OptionTexts());
    FW4->setObjectName(QStringLiteral("icbFedW4Withholding"));
    w4->addRow(QStringLiteral("Federal W-4 Form Withholding"), FW4);
    FLayout->addLayout(w4);
    FLayout->addStretch();
    connect(FEmployers, &QComboBox::currentIndexChanged, this, [this] {
        DoDataChanged();
        UpdatePage();
    });
    connect(edit, &QToolButton::clicked, this, [this] { EditEmployer(); });
    auto* ctrlEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), FEmployers, nullptr, nullptr, Qt::WidgetShortcut);
    connect(ctrlEnter, &QShortcut::activated, this, [this] { EditEmployer(); });
}

void TframeSMIPageEmployer::InitializePage()
{
    FillEmployers();
    UpdatePage();
}

int TframeSMIPageEmployer::EmployerID() const
{
    return FEmployers->currentIndex() < 0 ? -1 : FEmployers->currentData().toInt();
}

void TframeSMIPageEmployer::EditEmployer()
{
    if (OnEditEmployerFile)
        OnEditEmployerFile(EmployerID());
    FillEmployers();
    DoDataChanged();
    UpdatePage();
}

void TframeSMIPageEmployer::FillEmployers()
{
    const int current = EmployerID();
    ++FLoading;
    auto names = TdmEmployer(FdmImportZARQData.DB()).GetEmployerNames(false);
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; });
    FEmployers->clear();
    for (const auto& [id, name] : names)
        FEmployers->addItem(name, id);
    FEmployers->setCurrentIndex(current > 0 ? FEmployers->findData(current) : -1);
    --FLoading;
}

bool TframeSMIPageEmployer::PageOkay() const
{
    const int id = EmployerID();
    return id >= 0 && TdmEmployer(FdmImportZARQData.DB()).EmployerIDExists(id);
}

void TframeSMIPageEmployer::UpdatePage()
{
    const bool chosen = EmployerID() > 0;
    FPercentAndDollar->setEnabled(chosen);
    FHints->setEnabled(chosen);
}

void TframeSMIPageEmployer::FocusPage()
{
    UpdatePage();
    FEmployers->setFocus();
}

void TframeSMIPageEmployer::LoadFromINIFile(const TMemIniFile& aIF)
{
    ++FLoading;
    const int id = aIF.ReadInteger(QStringLiteral("Employer"), QStringLiteral("Default ID"), 0);
    // An employer that no longer exists leaves the choice empty.
    FEmployers->setCurrentIndex(FEmployers->findData(id));
    FW4->setCurrentIndex(Clamped(aIF.ReadInteger(QStringLiteral("Employer"), QStringLiteral("FedW4Filing"), 0), 3, 0));
    FPercentAndDollar->setChecked(aIF.ReadBool(QStringLiteral("Employer"), QStringLiteral("PercentAndDollar"), false));
    --FLoading;
    UpdatePage();
}

void TframeSMIPageEmployer::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(QStringLiteral("Employer"), QStringLiteral("Default ID"), EmployerID());
    aIF.WriteInteger(QStringLiteral("Employer"), QStringLiteral("FedW4Filing"), std::max(0, FW4->currentIndex()));
    aIF.WriteBool(QStringLiteral("Employer"), QStringLiteral("PercentAndDollar"), FPercentAndDollar->isChecked());
}

void TframeSMIPageEmployer::SaveSettings()
{
    FSettings.EmployerID = EmployerID();
    FSettings.FedW4Method = static_cast<TSMFedW4Option>(std::max(0, FW4->currentIndex()));
    FSettings.AllowDollarAndPercentContrib = FPercentAndDollar->isChecked();
    TdmEmployer(FdmImportZARQData.DB()).LoadEmployer(FSettings.EmployerID, FSettings.Employer());
    FSettings.Employer().LoadCustomPlans();
    FdmImportZARQData.UpdateLocalTaxFields(FSettings.EmployerID);
}
