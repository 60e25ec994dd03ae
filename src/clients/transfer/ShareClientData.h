#pragma once

// The window that collects what a client record file is to hold: the open
// client or a client group, the optional data, the ZIP file and its
// password. The shell writes the file.

#include "ui/framework/ZARQBaseForm.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSupportClientDataTx;

enum TClientDataType { cdtActiveClient, cdtGroup };

enum TShareClientDataCurrentState { scdcsInitializing, scdcsInput, scdcsAccessingNames };
QString ShareClientDataStateCaption(TShareClientDataCurrentState aState);

// The name with its extension replaced by ".zip" (added when it has none).
QString ClientRecordZipFileName(const QString& aTyped);
// Up to 20 paths completing aTyped: the ZIP files it matches, then the
// folders whose names continue it.
QStringList ClientRecordFileCompletions(const QString& aTyped);
// The documents company folder's "ZARQClientRecord.ZIP".
QString DefaultClientRecordFileName();
// The record file this run saved last, else the default one: what loading offers.
QString LastClientRecordFileName();
void RememberSavedClientRecordFile(const QString& aFileName);

class TfrmShareClientData : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmShareClientData(QWidget* aOwner = nullptr);

    // The result of "Send Client Data to Support".
    static constexpr int SendToSupportResult = 2;

    // Set by the caller before the window is shown.
    // A logged-in support transfer shows the support-person row and the send button.
    TSupportClientDataTx* TxDataTools() const { return FTxDataTools; }
    void SetTxDataTools(TSupportClientDataTx* aValue);
    // The chosen support person; empty without one.
    QString SupportPerson() const;
    void SendToSupportClicked();
    bool AllowEmployer() const { return FAllowEmployer; }
    void SetAllowEmployer(bool aValue);
    bool AllowCustomRetirePlan() const { return FAllowCustomRetirePlan; }
    void SetAllowCustomRetirePlan(bool aValue);
    bool AllowArchivedReports() const { return FAllowArchivedReports; }
    void SetAllowArchivedReports(bool aValue);
    bool AllowClientGroups() const { return FAllowClientGroups; }
    void SetAllowClientGroups(bool aValue);
    // The client groups offered, key and name; the caller fills them (sorted here).
    std::function<QList<QPair<int, QString>>()> OnGetClientGroups;
    // The open client's names.
    std::function<QString()> OnGetClientName;

    TClientDataType DataType() const;
    int GroupID() const;
    bool IncludeArchiveReports() const;
    bool IncludeEmployerFile() const;
    bool IncludeCustomRetirePlans() const;
    bool ExcludeClientInfo() const;
    void SetExcludeClientInfo(bool aValue);
    QString ZipFileName() const;
    bool HasPassword() const;
    QString Password() const;

    TShareClientDataCurrentState State() const { return FState; }
    // The password note shown ("No password entered", "Passwords do not match."), or empty.
    QString PasswordNote() const { return FPasswordNote; }

    // A support transfer not yet logged in offers "Support &Login...": it runs
    // the login window (true: logged in); replaceable for tests.
    std::function<bool(TSupportClientDataTx& aTransfer)> RunSupportLogin;
    void SupportLoginClicked();
    QPushButton* SupportLoginButton() const { return btnSupportLogin; }

    // The overwrite question (Yes) and the save dialog; replaceable for tests.
    std::function<bool(const QString& aText)> AskOverwrite;
    std::function<QString(const QString& aStart)> GetSaveFileName;

    void UpdateControls();
    void SaveClicked();

    QRadioButton* ActiveClientOption() const { return rbActiveClient; }
    QRadioButton* ClientGroupOption() const { return rbClientGroup; }
    QComboBox* GroupBox() const { return icbClientGroupName; }
    QCheckBox* ExcludeCheck() const { return chkExcludeClientInfo; }
    QComboBox* FileNameBox() const { return comZipFileName; }
    QCheckBox* PasswordProtectCheck() const { return chkPasswordProtect; }
    QLineEdit* Password1Edit() const { return edtPassword1; }
    QLineEdit* Password2Edit() const { return edtPassword2; }
    QCheckBox* ShowPasswordCheck() const { return chkShowPassword; }
    QCheckBox* EmployerCheck() const { return chkEmployer; }
    QCheckBox* CustomPlanCheck() const { return chkCustomPlan; }
    QCheckBox* ArchivedReportsCheck() const { return chkArchivedReports; }
    QLabel* IncludeLabel() const { return lblInclude; }
    QPushButton* SaveButton() const { return btnSave; }
    QPushButton* SendToSupportButton() const { return btnSendToSupport; }
    QComboBox* SupportPersonsBox() const { return comSupportPersons; }
    QString ErrorText() const;

protected:
    void AfterCreate() override;

private:
    void FileNameEdited(const QString& aText);
    void Browse();
    void FillGroups();
    void FillSupportPersons();
    bool SupportAvailable() const;

    bool FAllowEmployer = false;
    bool FAllowArchivedReports = false;
    bool FAllowCustomRetirePlan = false;
    TShareClientDataCurrentState FState = scdcsInitializing;
    bool FErrorOccurred = false;
    bool FAllowClientGroups = false;
    QString FDefaultFileName;
    int FLoading = 0;
    QString FPasswordNote;

    TSupportClientDataTx* FTxDataTools = nullptr;
    QStringList FSupportPersons;
    QLabel* lblSupportPerson = nullptr;
    QComboBox* comSupportPersons = nullptr;
    QLabel* lblSupportPersonName = nullptr;
    QLabel* lblErrorHeader = nullptr;
    QLabel* lblErrorMsg = nullptr;
    QLabel* lblClientName = nullptr;
    QRadioButton* rbActiveClient = nullptr;
    QRadioButton* rbClientGroup = nullptr;
    QComboBox* icbClientGroupName = nullptr;
    QCheckBox* chkExcludeClientInfo = nullptr;
    QComboBox* comZipFileName = nullptr;
    QCheckBox* chkPasswordProtect = nullptr;
    QLabel* lblPassword1 = nullptr;
    QLineEdit* edtPassword1 = nullptr;
    QLabel* lblPassword2 = nullptr;
    QLineEdit* edtPassword2 = nullptr;
    QLabel* lblNoteCaption = nullptr;
    QLabel* lblPasswordNote = nullptr;
    QCheckBox* chkShowPassword = nullptr;
    QGroupBox* grpError = nullptr;
    QLabel* lblInclude = nullptr;
    QCheckBox* chkEmployer = nullptr;
    QCheckBox* chkCustomPlan = nullptr;
    QCheckBox* chkArchivedReports = nullptr;
    QGroupBox* grpStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSendToSupport = nullptr;
    QPushButton* btnSupportLogin = nullptr;
    QPushButton* btnCancel = nullptr;
};
