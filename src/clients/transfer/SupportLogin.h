#pragma once

// "Support Login": the adviser logs in to the support service under a support
// login before a client record can be sent to a support person. The password
// lives only in its editor: it is handed to the login call once, never kept,
// written or logged, and the editor is wiped after every attempt.

#include "ui/framework/ZARQBaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TSupportClientDataTx;

class TfrmSupportLogin : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmSupportLogin(TSupportClientDataTx& aTransfer, QWidget* aOwner = nullptr);

    QLineEdit* LoginNameEdit() const { return edtLoginName; }
    QLineEdit* PasswordEdit() const { return edtPassword; }
    QPushButton* LoginButton() const { return btnLogin; }
    // The failure of the last attempt, header and message; empty after a success.
    QString ErrorText() const;
    // Runs the login with what is typed; true and accepted when the service took it.
    bool LoginClicked();

private:
    void UpdateControls();

    TSupportClientDataTx& FTransfer;
    QLineEdit* edtLoginName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLabel* lblErrorHeader = nullptr;
    QLabel* lblErrorMsg = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnCancel = nullptr;
};
