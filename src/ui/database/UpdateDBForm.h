#pragma once

// The offer to bring a client database file of an older format up to date:
// what is wrong, the update with its status, a log file of the run, and the
// choice to be reminded only after some days.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSpinBox;
class TUpdateFBDatabase;

class TfrmUpdateDB : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUpdateDB(QWidget* aOwner = nullptr);
    ~TfrmUpdateDB() override;

    bool ShowDelayOption() const { return FShowDelayOption; }
    void SetShowDelayOption(bool aValue) { FShowDelayOption = aValue; }
    bool ShowDescrip() const { return FShowDescrip; }
    void SetShowDescrip(bool aValue) { FShowDescrip = aValue; }
    // The owner closes its connection before the update and opens it again after.
    std::function<void()> OnDisconnectData;
    std::function<void()> OnConnectData;
    // How the window shows a box; a message box unless set (tests).
    std::function<void(bool aError, const QString& aTitle, const QString& aText)> OnShowMessage;

    TUpdateFBDatabase& DBUpdate() const { return *FDBUpdate; }
    // Runs the update (the "Update Database" button); true on success.
    bool UpdateDB();
    // The lines of the last run's log.
    const QStringList& LogLines() const { return FLog; }
    QString LastLogFile() const { return FLastLogFile; }

    // "Database Update Log.txt" in aFolder, or "Database Update Log<n>.txt"
    // for the first n whose file does not exist.
    static QString LogFileName(const QString& aFolder);
    // Where the log goes: the program's common data folder unless set.
    QString LogFolder;

    QLabel* lliHeader;
    QLabel* lliDBUpdateMsg;
    QLabel* lliStatusMsg;
    QLabel* lliErrorMsg;
    QPushButton* btnUpdateDB;
    QPushButton* btnClose;
    QSpinBox* spnHideUpdateMsg;
    QWidget* liHideUpdateMsg;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void done(int aResult) override;

private:
    void ShowMessage(bool aError, const QString& aTitle, const QString& aText);
    void AddStatus(const QString& aText);
    void SaveLog();

    std::unique_ptr<TUpdateFBDatabase> FDBUpdate;
    QWidget* FStatusGroup;
    QLabel* FErrorHeader;
    QStringList FLog;
    QString FLastLogFile;
    bool FShowDescrip = false;
    bool FShowDelayOption = true;
    bool FShown = false;
};
