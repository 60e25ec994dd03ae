#pragma once

// Editing how the program reaches its databases: the local or remote client
// database and the support databases, with connection tests. The frame edits
// the connection settings of INIFileConfig and never opens the program's own
// connection.

#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QMessageBox>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataConnSettings;

class TframeConnSettings : public TZARQBaseFrame
{
    Q_OBJECT
public:
    explicit TframeConnSettings(QWidget* aOwner = nullptr);

    void LoadSettings();
    void SaveSettings();
    void UpdateControls();
    bool DataChanged() const { return FDataChanged; }
    int RequiredWidth() const;

    // Fills a history box: the history, the current value moved (or put) on
    // top, aExtra appended when missing and not empty; the first item chosen.
    static void FillHistoryBox(QComboBox& aBox, const QString& aCurrent, const QStringList& aHistory,
                               const QString& aExtra = {});
    // Moves the box's text to the top of its own list.
    static void MoveTextToTop(QComboBox& aBox);

    // The two connection tests; true when every connection answered.
    bool TestLocalConnections();
    bool TestRemoteConnections();
    // Tries the support databases' report templates file in aFolder; the
    // error text on failure, empty on success.
    static QString TestSupportConnection(const QString& aServer, const QString& aFolder, const QString& aUserName,
                                         const QString& aPassword);

    // How the frame shows its boxes; a message box unless set (tests).
    std::function<void(QMessageBox::Icon aIcon, const QString& aCaption, const QString& aText)> OnShowMessage;

    // The controls, for the host windows and tests.
    QComboBox* icbDBConnectionType;
    QComboBox* comLocalClientDB;
    QLineEdit* edtLocalDBUserName;
    QLineEdit* edtLocalDBPassword;
    QCheckBox* lcbLocalUseCustomDBSupportDir;
    QComboBox* comLocalSupportDir;
    QPushButton* btnLocalDBSupportToDefalt;
    QComboBox* comRemoteDBServer;
    QComboBox* comRemoteClientDB;
    QLineEdit* edtRemoteClientDBUserName;
    QLineEdit* edtRemoteClientDBPassword;
    QCheckBox* lcbRemoteSuportDBsLocal;
    QLineEdit* edtRemoteSupportServer;
    QComboBox* comRemoteDBSupportDir;
    QLineEdit* edtRemoteSupportDBUserName;
    QLineEdit* edtRemoteSupportDBPassword;
    QGroupBox* lgLocal;
    QGroupBox* lgRemote;
    QLabel* lliCmdLineOverride;
    QLabel* lliCmdLineOverrideSupport;
    QToolButton* btnAssignLocalDefault;
    QAction* actAssignUserAndPassword;
    QAction* actAssignDBName;
    QPushButton* btnTestLocalDBConns;
    QPushButton* btnTestRemoteDBConns;

    // The three custom support connections, shown in debug mode only.
    struct TCustomConn
    {
        QGroupBox* Group;
        QCheckBox* Use;
        QLineEdit* Server;
        QLineEdit* Path;
        QLineEdit* UserName;
        QLineEdit* Password;
    };
    TCustomConn FCustom[3];

private:
    void Changed();
    void ShowMessage(QMessageBox::Icon aIcon, const QString& aCaption, const QString& aText);
    void RefreshLocalClientDBList();
    void AssignUserAndPassword();
    void AssignDBName();
    QComboBox* HistoryCombo(QWidget* aParent, const QString& aName);
    TCustomConn AddCustomConn(QWidget* aParent, const QString& aCaption);

    TDataConnSettings* FConnSettings;
    QWidget* FSupportDirRow = nullptr;
    bool FLoading = false;
    bool FDataChanged = false;
};

// The "DB Connection" editor of the main window.
class TfrmDBConnEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDBConnEditor(QWidget* aOwner = nullptr);
    static QString ClassDescription();
    TframeConnSettings* Frame() const { return FFrame; }

protected:
    void accept() override;

private:
    TframeConnSettings* FFrame;
};

// The connection dialog of the login dialog.
class TfrmEditDBSettings : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmEditDBSettings(QWidget* aOwner = nullptr);
    TframeConnSettings* Frame() const { return FFrame; }
    void UpdateControls();
    bool DataChanged() const;

protected:
    void accept() override;

private:
    TframeConnSettings* FFrame;
};
