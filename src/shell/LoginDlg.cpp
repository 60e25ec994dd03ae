#include "shell/LoginDlg.h"

#include "platform/registry/INIFileConfig.h"
#include "shell/ConnSettingsFrame.h"
#include "ui/foundation/ModalRoutines.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* LoginProblemLabel(QWidget* aOwner)
{
    auto* l = new QLabel(aOwner);
    l->setWordWrap(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    l->setPalette(pal);
    l->hide();
    return l;
}

} // namespace

TfrmZARQLoginDlg::TfrmZARQLoginDlg(QWidget* aOwner) : QDialog(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Database Connection"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    btnAdvanced = new QPushButton(QStringLiteral("&Edit Connection Settings"), this);
    layout->addWidget(btnAdvanced);
    lblProblem = LoginProblemLabel(this);
    layout->addWidget(lblProblem);
    auto* group = new QGroupBox(QStringLiteral("Login"), this);
    auto* form = new QFormLayout(group);
    edtAgentName = new QLineEdit(group);
    edtAgentName->setObjectName(QStringLiteral("edtAgentName"));
    edtPassword = new QLineEdit(group);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtAgentName->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    form->addRow(QStringLiteral("User Name"), edtAgentName);
    form->addRow(QStringLiteral("Password"), edtPassword);
    chkRemember = new QCheckBox(QStringLiteral("Remember Login Information"), group);
    chkRemember->setLayoutDirection(Qt::RightToLeft);
    form->addRow(chkRemember);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    chkRemember->setChecked(INIFileConfig().PersistLogin);
    connect(btnAdvanced, &QPushButton::clicked, this, [this] {
        if (OnEditConnectionSettings) {
            OnEditConnectionSettings();
            return;
        }
        TfrmEditDBSettings dlg(this);
        ShowModalWithBackground(dlg);
    });
}

QString TfrmZARQLoginDlg::UserName() const { return edtAgentName->text(); }
void TfrmZARQLoginDlg::SetUserName(const QString& aValue)
{
    edtAgentName->setText(aValue);
    if (!aValue.isEmpty())
        edtPassword->setFocus();
}
QString TfrmZARQLoginDlg::Password() const { return edtPassword->text(); }
void TfrmZARQLoginDlg::SetPassword(const QString& aValue) { edtPassword->setText(aValue); }
bool TfrmZARQLoginDlg::Persist() const { return chkRemember->isChecked(); }
void TfrmZARQLoginDlg::SetPersist(bool aValue) { chkRemember->setChecked(aValue); }

void TfrmZARQLoginDlg::SetProblem(const QString& aText)
{
    lblProblem->setText(aText);
    lblProblem->setVisible(!aText.isEmpty());
}

void TfrmZARQLoginDlg::accept()
{
    INIFileConfig().PersistLogin = Persist();
    QDialog::accept();
}

// ---------------------------------------------------------------- first administrator

TfrmCreateAdministrator::TfrmCreateAdministrator(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Create the Administrator"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* intro = new QLabel(
        QStringLiteral("The client database has no advisers yet. Enter the login name and password of the "
                       "administrator, who can later add the other advisers."),
        this);
    intro->setWordWrap(true);
    intro->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    edtUserName = new QLineEdit(QStringLiteral("Default"), this);
    edtUserName->setMaxLength(20);
    edtPassword = new QLineEdit(this);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtConfirm = new QLineEdit(this);
    edtConfirm->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User Name"), edtUserName);
    form->addRow(QStringLiteral("Password"), edtPassword);
    form->addRow(QStringLiteral("Confirm Password"), edtConfirm);
    layout->addLayout(form);
    chkNoPassword = new QCheckBox(QStringLiteral("No password (only for a computer nobody else uses)"), this);
    layout->addWidget(chkNoPassword);
    connect(chkNoPassword, &QCheckBox::toggled, this, [this](bool aOn) {
        edtPassword->setEnabled(!aOn);
        edtConfirm->setEnabled(!aOn);
    });
    lblProblem = LoginProblemLabel(this);
    layout->addWidget(lblProblem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    edtPassword->setFocus();
}

QString TfrmCreateAdministrator::UserName() const { return edtUserName->text().trimmed(); }

QString TfrmCreateAdministrator::Password() const
{
    return chkNoPassword->isChecked() ? QString() : edtPassword->text();
}

QString TfrmCreateAdministrator::Validate() const
{
    if (UserName().isEmpty())
        return QStringLiteral("Enter a user name.");
    if (chkNoPassword->isChecked())
        return {};
    if (edtPassword->text().isEmpty())
        return QStringLiteral("Enter a password, or tick \"No password\".");
    if (edtPassword->text() != edtConfirm->text())
        return QStringLiteral("The two passwords differ.");
    return {};
}

void TfrmCreateAdministrator::accept()
{
    const QString problem = Validate();
    lblProblem->setText(problem);
    lblProblem->setVisible(!problem.isEmpty());
    if (problem.isEmpty())
        QDialog::accept();
}
