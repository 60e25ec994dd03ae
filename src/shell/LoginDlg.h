#pragma once

// The adviser's login: name, password, "remember", and a way to correct the
// connection settings before the next attempt.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmZARQLoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZARQLoginDlg(QWidget* aOwner = nullptr);

    QString UserName() const;
    void SetUserName(const QString& aValue);
    QString Password() const;
    void SetPassword(const QString& aValue);
    bool Persist() const;
    void SetPersist(bool aValue);
    // A line above the boxes saying why the dialog is shown (hidden when empty).
    void SetProblem(const QString& aText);

    QPushButton* btnAdvanced;
    QLineEdit* edtAgentName;
    QLineEdit* edtPassword;
    QCheckBox* chkRemember;
    QLabel* lblProblem;

    // Opens the connection settings dialog; a modal one unless set (tests).
    std::function<void()> OnEditConnectionSettings;

protected:
    void accept() override;
};

// The first start of a database without advisers: the administrator's name
// and a password the user sets, or no password when the user chooses so.
class TfrmCreateAdministrator : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCreateAdministrator(QWidget* aOwner = nullptr);

    QString UserName() const;
    QString Password() const;
    // Empty when the entries can be taken, else what is wrong.
    QString Validate() const;

    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLineEdit* edtConfirm;
    QCheckBox* chkNoPassword;
    QLabel* lblProblem;

protected:
    void accept() override;
};
