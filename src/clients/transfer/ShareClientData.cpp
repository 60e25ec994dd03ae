#include "clients/transfer/ShareClientData.h"

#include "clients/transfer/SupportClientDataTx.h"
#include "clients/transfer/SupportLogin.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QString ShareClientDataStateCaption(TShareClientDataCurrentState aState)
{
    switch (aState) {
    case scdcsInitializing: return QStringLiteral("Initializing");
    case scdcsInput: return QStringLiteral("n/a");
    case scdcsAccessingNames: return QStringLiteral("Accessing Support Personnel");
    }
    return {};
}

QString ClientRecordZipFileName(const QString& aTyped)
{
    const QString typed = aTyped.trimmed();
    if (typed.isEmpty())
        return {};
    // The extension is the part after the last dot of the name, not of a folder.
    const int slash = std::max(typed.lastIndexOf(u'/'), typed.lastIndexOf(u'\\'));
    const int dot = typed.lastIndexOf(u'.');
    const QString stem = dot > slash ? typed.left(dot) : typed;
    return stem + QStringLiteral(".zip");
}

QStringList ClientRecordFileCompletions(const QString& aTyped)
{
    QStringList list;
    if (!aTyped.trimmed().isEmpty())
        FindFilesInDir(aTyped.trimmed(), QStringLiteral("*.ZIP"), list, false, 20);
    return list;
}

QString DefaultClientRecordFileName()
{
    return QDir(GetUserDocsCompanyDir()).filePath(QStringLiteral("ZARQClientRecord.ZIP"));
}

namespace {
QString& SavedClientRecordFile()
{
    static QString file;
    return file;
}
} // namespace

QString LastClientRecordFileName()
{
    const QString saved = SavedClientRecordFile();
    return !saved.isEmpty() && QFileInfo::exists(saved) ? saved : DefaultClientRecordFileName();
}

void RememberSavedClientRecordFile(const QString& aFileName)
{
    SavedClientRecordFile() = aFileName;
}

namespace {

QPushButton* ShareButton(const QString& aCaption, const char* aImage, QWidget* aParent)
{
    auto* b = new QPushButton(LoadGlyphFromResource(QString::fromLatin1(aImage)), aCaption, aParent);
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(48);
    return b;
}

// The box's ellipsis button, inside its row.
QToolButton* EllipsisButton(QWidget* aParent)
{
    auto* b = new QToolButton(aParent);
    b->setText(QStringLiteral("..."));
    return b;
}

QLabel* SubHeader(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TfrmShareClientData::TfrmShareClientData(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Save Client Data"));
    auto* root = new QVBoxLayout(this);

    auto* supportRow = new QHBoxLayout;
    lblSupportPerson = new QLabel(QStringLiteral("Support Person"), this);
    comSupportPersons = new QComboBox(this);
    comSupportPersons->setObjectName(QStringLiteral("comSupportPersons"));
    comSupportPersons->setMinimumContentsLength(24);
    lblSupportPersonName = new QLabel(QStringLiteral("Support Person's Name"), this);
    supportRow->addWidget(lblSupportPerson);
    supportRow->addWidget(comSupportPersons, 1);
    supportRow->addWidget(lblSupportPersonName);
    btnSupportLogin = new QPushButton(QStringLiteral("Support &Login..."), this);
    btnSupportLogin->setObjectName(QStringLiteral("btnSupportLogin"));
    btnSupportLogin->setVisible(false);
    supportRow->addStretch(1);
    supportRow->addWidget(btnSupportLogin);
    root->addLayout(supportRow);

    auto* data = new QGroupBox(QStringLiteral("Client Data"), this);
    auto* dataGrid = new QGridLayout(data);
    rbActiveClient = new QRadioButton(QStringLiteral("Active Client File"), data);
    rbActiveClient->setObjectName(QStringLiteral("rbActiveClient"));
    rbActiveClient->setChecked(true);
    lblClientName = new QLabel(data);
    lblClientName->setObjectName(QStringLiteral("lblClientName"));
    rbClientGroup = new QRadioButton(QStringLiteral("Client Group"), data);
    rbClientGroup->setObjectName(QStringLiteral("rbClientGroup"));
    icbClientGroupName = new QComboBox(data);
    icbClientGroupName->setObjectName(QStringLiteral("icbClientGroupName"));
    chkExcludeClientInfo = new QCheckBox(QStringLiteral("Do Not Include Client's Name when Saving to File"), data);
    chkExcludeClientInfo->setObjectName(QStringLiteral("chkExcludeClientInfo"));
    dataGrid->addWidget(rbActiveClient, 0, 0);
    dataGrid->addWidget(lblClientName, 0, 1);
    dataGrid->addWidget(rbClientGroup, 1, 0);
    dataGrid->addWidget(icbClientGroupName, 1, 1);
    dataGrid->addWidget(chkExcludeClientInfo, 2, 0, 1, 2);
    dataGrid->setColumnStretch(1, 1);
    root->addWidget(data);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("File Name"), this));
    comZipFileName = new QComboBox(this);
    comZipFileName->setObjectName(QStringLiteral("comZipFileName"));
    comZipFileName->setEditable(true);
    comZipFileName->setInsertPolicy(QComboBox::NoInsert);
    comZipFileName->setMinimumContentsLength(48);
    comZipFileName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fileRow->addWidget(comZipFileName, 1);
    QToolButton* browse = EllipsisButton(this);
    fileRow->addWidget(browse);
    root->addLayout(fileRow);

    auto* password = new QGroupBox(QStringLiteral("Password"), this);
    auto* pwForm = new QFormLayout(password);
    chkPasswordProtect = new QCheckBox(QStringLiteral("Password Protect File"), password);
    chkPasswordProtect->setObjectName(QStringLiteral("chkPasswordProtect"));
    pwForm->addRow(chkPasswordProtect);
    lblPassword1 = new QLabel(QStringLiteral("Password"), password);
    edtPassword1 = new QLineEdit(password);
    edtPassword1->setObjectName(QStringLiteral("edtPassword1"));
    edtPassword1->setEchoMode(QLineEdit::Password);
    pwForm->addRow(lblPassword1, edtPassword1);
    lblPassword2 = new QLabel(QStringLiteral("Password (again)"), password);
    edtPassword2 = new QLineEdit(password);
    edtPassword2->setObjectName(QStringLiteral("edtPassword2"));
    edtPassword2->setEchoMode(QLineEdit::Password);
    pwForm->addRow(lblPassword2, edtPassword2);
    lblNoteCaption = SubHeader(QStringLiteral("Note:"), password);
    lblPasswordNote = new QLabel(password);
    lblPasswordNote->setObjectName(QStringLiteral("lblPasswordNote"));
    QPalette errorPalette = lblPasswordNote->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    lblPasswordNote->setPalette(errorPalette);
    pwForm->addRow(lblNoteCaption, lblPasswordNote);
    chkShowPassword = new QCheckBox(QStringLiteral("Show Password"), password);
    chkShowPassword->setObjectName(QStringLiteral("chkShowPassword"));
    pwForm->addRow(chkShowPassword);
    root->addWidget(password);

    grpError = new QGroupBox(QStringLiteral("Data Access Error"), this);
    grpError->setPalette(errorPalette);
    grpError->setVisible(false);
    auto* errorBox = new QVBoxLayout(grpError);
    lblErrorHeader = SubHeader(QString(), grpError);
    lblErrorMsg = new QLabel(grpError);
    lblErrorMsg->setObjectName(QStringLiteral("lblErrorMsg"));
    lblErrorMsg->setWordWrap(true);
    errorBox->addWidget(lblErrorHeader);
    errorBox->addWidget(lblErrorMsg);
    root->addWidget(grpError);

    lblInclude = SubHeader(QStringLiteral("Include the Following Data:"), this);
    root->addWidget(lblInclude);
    chkEmployer = new QCheckBox(QStringLiteral("Employer File"), this);
    chkEmployer->setObjectName(QStringLiteral("chkEmployer"));
    chkCustomPlan = new QCheckBox(QStringLiteral("Custom Retirement Plan"), this);
    chkCustomPlan->setObjectName(QStringLiteral("chkCustomPlan"));
    chkArchivedReports = new QCheckBox(QStringLiteral("Archived Reports"), this);
    chkArchivedReports->setObjectName(QStringLiteral("chkArchivedReports"));
    for (QCheckBox* c : {chkEmployer, chkCustomPlan, chkArchivedReports})
        root->addWidget(c);

    grpStatus = new QGroupBox(QStringLiteral("Status"), this);
    auto* statusBox = new QVBoxLayout(grpStatus);
    lblStatus = SubHeader(ShareClientDataStateCaption(FState), grpStatus);
    statusBox->addWidget(lblStatus);
    root->addWidget(grpStatus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = ShareButton(QStringLiteral("&Save Client\nData"), "SAVE_32", this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnSendToSupport = ShareButton(QStringLiteral("&Send Client\nData to Support"), "DATA_UPLOAD_32", this);
    btnSendToSupport->setObjectName(QStringLiteral("btnSendToSupport"));
    btnSendToSupport->setVisible(false);
    btnCancel = ShareButton(QStringLiteral("&Cancel"), "CANCEL_32", this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnSendToSupport);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    RunSupportLogin = [this](TSupportClientDataTx& aTransfer) {
        TfrmSupportLogin login(aTransfer, this);
        return login.exec() == QDialog::Accepted && aTransfer.LoggedIn();
    };
    AskOverwrite = [this](const QString& aText) {
        return QMessageBox::warning(this, windowTitle(), aText, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
    };
    GetSaveFileName = [this](const QString& aStart) {
        SystemSetup().BeforeShowCmnDlg();
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save Client Data"), aStart,
                                                          QStringLiteral("Zip File (*.ZIP *.zip)"));
        SystemSetup().AfterShowCmnDlg();
        return file;
    };

    ++FLoading;
    FDefaultFileName = DefaultClientRecordFileName();
    comZipFileName->setEditText(FDefaultFileName);
    --FLoading;

    connect(btnSave, &QPushButton::clicked, this, &TfrmShareClientData::SaveClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSendToSupport, &QPushButton::clicked, this, &TfrmShareClientData::SendToSupportClicked);
    connect(btnSupportLogin, &QPushButton::clicked, this, &TfrmShareClientData::SupportLoginClicked);
    connect(comSupportPersons, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(browse, &QToolButton::clicked, this, &TfrmShareClientData::Browse);
    connect(comZipFileName, &QComboBox::editTextChanged, this, &TfrmShareClientData::FileNameEdited);
    for (QRadioButton* r : {rbActiveClient, rbClientGroup})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    for (QCheckBox* c : {chkExcludeClientInfo, chkPasswordProtect, chkShowPassword, chkEmployer, chkCustomPlan, chkArchivedReports})
        connect(c, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    for (QLineEdit* e : {edtPassword1, edtPassword2})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    UpdateControls();
}

void TfrmShareClientData::SetAllowEmployer(bool aValue)
{
    FAllowEmployer = aValue;
    UpdateControls();
}

void TfrmShareClientData::SetAllowCustomRetirePlan(bool aValue)
{
    FAllowCustomRetirePlan = aValue;
    UpdateControls();
}

void TfrmShareClientData::SetAllowArchivedReports(bool aValue)
{
    FAllowArchivedReports = aValue;
    UpdateControls();
}

void TfrmShareClientData::SetAllowClientGroups(bool aValue)
{
    FAllowClientGroups = aValue;
    UpdateControls();
}

void TfrmShareClientData::SetTxDataTools(TSupportClientDataTx* aValue)
{
    FTxDataTools = aValue;
    if (SupportAvailable())
        FillSupportPersons();
    UpdateControls();
}

bool TfrmShareClientData::SupportAvailable() const { return FTxDataTools && FTxDataTools->LoggedIn(); }

QString TfrmShareClientData::SupportPerson() const
{
    return SupportAvailable() && comSupportPersons->currentIndex() >= 0 ? comSupportPersons->currentText() : QString();
}

QString TfrmShareClientData::ErrorText() const
{
    return FErrorOccurred ? lblErrorHeader->text() + QLatin1Char('\n') + lblErrorMsg->text() : QString();
}

void TfrmShareClientData::FillSupportPersons()
{
    const TShareClientDataCurrentState state = FState;
    FState = scdcsAccessingNames;
    UpdateControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString header, message;
    FTxDataTools->GetSupportNames(FSupportPersons, header, message);
    QApplication::restoreOverrideCursor();
    ++FLoading;
    comSupportPersons->clear();
    comSupportPersons->addItems(FSupportPersons);
    --FLoading;
    if (!header.isEmpty()) {
        FErrorOccurred = true;
        lblErrorHeader->setText(header);
        lblErrorMsg->setText(message);
    }
    FState = state;
}

void TfrmShareClientData::SupportLoginClicked()
{
    if (!FTxDataTools || FTxDataTools->LoggedIn() || !RunSupportLogin)
        return;
    if (!RunSupportLogin(*FTxDataTools) || !FTxDataTools->LoggedIn())
        return;
    FErrorOccurred = false;
    FillSupportPersons();
    UpdateControls();
}

void TfrmShareClientData::SendToSupportClicked()
{
    UpdateControls();
    if (btnSendToSupport->isHidden() || !btnSendToSupport->isEnabled())
        return;
    done(SendToSupportResult);
}

void TfrmShareClientData::AfterCreate()
{
    TZARQBaseForm::AfterCreate();
    FState = scdcsInput;
    UpdateControls();
    adjustSize();
    comZipFileName->setFocus();
}

TClientDataType TfrmShareClientData::DataType() const
{
    return rbClientGroup->isChecked() ? cdtGroup : cdtActiveClient;
}

int TfrmShareClientData::GroupID() const
{
    const QVariant key = icbClientGroupName->currentData();
    return icbClientGroupName->currentIndex() >= 0 && key.isValid() ? key.toInt() : -1;
}

bool TfrmShareClientData::IncludeEmployerFile() const
{
    return chkEmployer->isChecked() && (FAllowEmployer || rbClientGroup->isChecked());
}

bool TfrmShareClientData::IncludeCustomRetirePlans() const
{
    return chkCustomPlan->isChecked() && (FAllowCustomRetirePlan || rbClientGroup->isChecked());
}

bool TfrmShareClientData::IncludeArchiveReports() const
{
    return chkArchivedReports->isChecked() && (FAllowArchivedReports || rbClientGroup->isChecked());
}

bool TfrmShareClientData::ExcludeClientInfo() const
{
    return chkExcludeClientInfo->isChecked();
}

void TfrmShareClientData::SetExcludeClientInfo(bool aValue)
{
    chkExcludeClientInfo->setChecked(aValue);
}

QString TfrmShareClientData::ZipFileName() const
{
    return ClientRecordZipFileName(comZipFileName->currentText());
}

bool TfrmShareClientData::HasPassword() const
{
    return chkPasswordProtect->isChecked() && !edtPassword1->text().isEmpty();
}

QString TfrmShareClientData::Password() const
{
    return HasPassword() ? edtPassword1->text() : QString();
}

void TfrmShareClientData::FillGroups()
{
    QList<QPair<int, QString>> groups = OnGetClientGroups ? OnGetClientGroups() : QList<QPair<int, QString>>();
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++FLoading;
    for (const auto& g : groups)
        icbClientGroupName->addItem(g.second, g.first);
    if (icbClientGroupName->count() > 0)
        icbClientGroupName->setCurrentIndex(0);
    --FLoading;
    QApplication::restoreOverrideCursor();
}

void TfrmShareClientData::UpdateControls()
{
    if (FLoading > 0)
        return;
    ++FLoading;
    setWindowTitle(QStringLiteral("Save Client Data"));
    const bool ready = FState == scdcsInput && !FErrorOccurred;
    grpStatus->setVisible(!ready && !FErrorOccurred);
    lblStatus->setText(ShareClientDataStateCaption(FState));
    grpError->setVisible(FErrorOccurred);
    lblClientName->setText(OnGetClientName ? OnGetClientName() : QString());

    rbClientGroup->setEnabled(FAllowClientGroups);
    if (!FAllowClientGroups && rbClientGroup->isChecked())
        rbActiveClient->setChecked(true);
    const bool group = rbClientGroup->isChecked();
    lblClientName->setEnabled(!group);
    icbClientGroupName->setEnabled(group);
    if (group && icbClientGroupName->count() == 0)
        FillGroups();

    lblInclude->setVisible(ready && (group || FAllowEmployer || FAllowCustomRetirePlan || FAllowArchivedReports));
    chkEmployer->setVisible(ready && (FAllowEmployer || group));
    chkCustomPlan->setVisible(ready && (FAllowCustomRetirePlan || group));
    chkArchivedReports->setVisible(ready && (FAllowArchivedReports || group));

    const bool protect = chkPasswordProtect->isChecked();
    const bool show = chkShowPassword->isChecked();
    lblPassword1->setVisible(protect);
    edtPassword1->setVisible(protect);
    edtPassword1->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    lblPassword2->setVisible(protect && !show);
    edtPassword2->setVisible(protect && !show);
    chkShowPassword->setVisible(protect);
    FPasswordNote.clear();
    if (protect) {
        if (edtPassword1->text().isEmpty())
            FPasswordNote = QStringLiteral("No password entered");
        else if (!show && edtPassword1->text() != edtPassword2->text())
            FPasswordNote = QStringLiteral("Passwords do not match.");
    }
    lblPasswordNote->setText(FPasswordNote);
    lblNoteCaption->setVisible(protect && !FPasswordNote.isEmpty());
    lblPasswordNote->setVisible(protect && !FPasswordNote.isEmpty());

    btnSave->setEnabled((!protect || FPasswordNote.isEmpty()) && !ZipFileName().isEmpty());
    const bool support = SupportAvailable();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSupportPerson, comSupportPersons, lblSupportPersonName})
        w->setVisible(support);
    btnSendToSupport->setVisible(support);
    btnSupportLogin->setVisible(FTxDataTools && !support);
    btnSendToSupport->setEnabled(support && !FErrorOccurred && FState != scdcsAccessingNames && comSupportPersons->currentIndex() >= 0);
    btnCancel->setEnabled(ready || FErrorOccurred);
    --FLoading;
}

void TfrmShareClientData::SaveClicked()
{
    UpdateControls();
    if (!btnSave->isEnabled())
        return;
    if (QFileInfo::exists(ZipFileName()) && !(AskOverwrite && AskOverwrite(QStringLiteral("The file already exists. Do you want to overwrite it?"))))
        return;
    accept();
}

void TfrmShareClientData::FileNameEdited(const QString& aText)
{
    if (FLoading > 0)
        return;
    ++FLoading;
    QStringList list = ClientRecordFileCompletions(aText);
    if (!list.contains(FDefaultFileName, Qt::CaseInsensitive))
        list << FDefaultFileName;
    comZipFileName->clear();
    comZipFileName->addItems(list);
    comZipFileName->setEditText(aText);
    --FLoading;
    UpdateControls();
}

void TfrmShareClientData::Browse()
{
    if (!GetSaveFileName)
        return;
    const QString file = GetSaveFileName(comZipFileName->currentText().trimmed());
    if (!file.isEmpty())
        comZipFileName->setEditText(file);
}
