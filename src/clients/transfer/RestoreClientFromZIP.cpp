#include "clients/transfer/RestoreClientFromZIP.h"

#include "clients/transfer/ShareClientData.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/foundation/ImageRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRestoreClientRecFromZIP::TfrmRestoreClientRecFromZIP(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Load Client File from ZIP File"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    comZipFileName = new QComboBox(this);
    comZipFileName->setObjectName(QStringLiteral("comZipFileName"));
    comZipFileName->setEditable(true);
    comZipFileName->setInsertPolicy(QComboBox::NoInsert);
    comZipFileName->setMinimumContentsLength(48);
    comZipFileName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comZipFileName->lineEdit()->installEventFilter(this);
    fileRow->addWidget(comZipFileName, 1);
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Zip File Name"), fileRow);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), edtPassword);
    chkShowPassword = new QCheckBox(QStringLiteral("Show Password"), this);
    chkShowPassword->setObjectName(QStringLiteral("chkShowPassword"));
    form->addRow(QString(), chkShowPassword);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnLoad = new QPushButton(LoadGlyphFromResource(QStringLiteral("OPEN_32")), QStringLiteral("&Load\nClient"), this);
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    btnLoad->setDefault(true);
    btnCancel = new QPushButton(LoadGlyphFromResource(QStringLiteral("CANCEL_32")), QStringLiteral("&Cancel"), this);
    for (QPushButton* b : {btnLoad, btnCancel}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    GetOpenFileName = [this](const QString& aStart) {
        SystemSetup().BeforeShowCmnDlg();
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), aStart, QStringLiteral("ZIP File (*.zip *.ZIP)"),
                                                          nullptr, QFileDialog::ReadOnly);
        SystemSetup().AfterShowCmnDlg();
        return file;
    };

    connect(btnLoad, &QPushButton::clicked, this, [this] {
        if (btnLoad->isEnabled())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QToolButton::clicked, this, &TfrmRestoreClientRecFromZIP::Browse);
    connect(comZipFileName, &QComboBox::editTextChanged, this, &TfrmRestoreClientRecFromZIP::FileNameEdited);
    connect(chkShowPassword, &QCheckBox::toggled, this, [this] { UpdateControls(); });

    ++FLoading;
    comZipFileName->setEditText(LastClientRecordFileName());
    --FLoading;
    UpdateControls();
    adjustSize();
}

QString TfrmRestoreClientRecFromZIP::ZipFileName() const
{
    return comZipFileName->currentText().trimmed();
}

bool TfrmRestoreClientRecFromZIP::HasPassword() const
{
    return !edtPassword->text().isEmpty();
}

QString TfrmRestoreClientRecFromZIP::Password() const
{
    return edtPassword->text();
}

void TfrmRestoreClientRecFromZIP::UpdateControls()
{
    edtPassword->setEchoMode(chkShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
    const QFileInfo file(ZipFileName());
    btnLoad->setEnabled(!ZipFileName().isEmpty() && file.isFile());
}

void TfrmRestoreClientRecFromZIP::FileNameEdited(const QString& aText)
{
    if (FLoading > 0)
        return;
    ++FLoading;
    QStringList list = ClientRecordFileCompletions(aText);
    if (list.isEmpty() || list.first().compare(aText, Qt::CaseInsensitive) != 0)
        list.prepend(aText);
    comZipFileName->clear();
    comZipFileName->addItems(list);
    comZipFileName->setEditText(aText);
    --FLoading;
    UpdateControls();
}

void TfrmRestoreClientRecFromZIP::Browse()
{
    if (!GetOpenFileName)
        return;
    const QString file = GetOpenFileName(ZipFileName());
    if (!file.isEmpty())
        comZipFileName->setEditText(file);
}

bool TfrmRestoreClientRecFromZIP::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == comZipFileName->lineEdit() && aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            Browse();
            return true;
        }
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}
