#include "clients/transfer/SupportLogin.h"

#include "clients/transfer/SupportClientDataTx.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSupportLogin::TfrmSupportLogin(TSupportClientDataTx& aTransfer, QWidget* aOwner)
    : TZARQBaseForm(aOwner), FTransfer(aTransfer)
{
    setObjectName(QStringLiteral("TfrmSupportLogin"));
    setWindowTitle(QStringLiteral("Support Login"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtLoginName = new QLineEdit(this);
    edtLoginName->setObjectName(QStringLiteral("edtLoginName"));
    edtLoginName->setMaxLength(64);
    form->addRow(QStringLiteral("Login Name"), edtLoginName);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    // No copying out, no input history for the password.
    edtPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    edtPassword->setMaxLength(128);
    form->addRow(QStringLiteral("Password"), edtPassword);
    root->addLayout(form);
    lblErrorHeader = new QLabel(this);
    lblErrorHeader->setObjectName(QStringLiteral("lblErrorHeader"));
    QFont bold = lblErrorHeader->font();
    bold.setBold(true);
    lblErrorHeader->setFont(bold);
    lblErrorMsg = new QLabel(this);
    lblErrorMsg->setObjectName(QStringLiteral("lblErrorMsg"));
    lblErrorMsg->setWordWrap(true);
    root->addWidget(lblErrorHeader);
    root->addWidget(lblErrorMsg);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnLogin = new QPushButton(QStringLiteral("&Log In"), this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    connect(btnLogin, &QPushButton::clicked, this, [this] { LoginClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtLoginName, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(edtPassword, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    lblErrorHeader->hide();
    lblErrorMsg->hide();
    UpdateControls();
    setMinimumWidth(ScaleByPPI(360));
}

QString TfrmSupportLogin::ErrorText() const
{
    return lblErrorHeader->isHidden() ? QString() : lblErrorHeader->text() + QLatin1Char('\n') + lblErrorMsg->text();
}

void TfrmSupportLogin::UpdateControls()
{
    btnLogin->setEnabled(!edtLoginName->text().trimmed().isEmpty() && !edtPassword->text().isEmpty());
}

bool TfrmSupportLogin::LoginClicked()
{
    UpdateControls();
    if (!btnLogin->isEnabled())
        return false;
    QString header, message;
    {
        QString password = edtPassword->text();
        // Wiped from the editor before the call, so no failure path leaves it behind.
        edtPassword->clear();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FTransfer.SupportLogin(edtLoginName->text().trimmed(), password, header, message);
        QApplication::restoreOverrideCursor();
        password.fill(QLatin1Char('\0'));
    }
    const bool failed = !header.isEmpty() || !FTransfer.LoggedIn();
    if (failed && header.isEmpty())
        header = QStringLiteral("Exception Returned from Server");
    lblErrorHeader->setText(header);
    lblErrorMsg->setText(message);
    lblErrorHeader->setVisible(failed);
    lblErrorMsg->setVisible(failed);
    if (failed) {
        edtPassword->setFocus();
        return false;
    }
    accept();
    return true;
}
