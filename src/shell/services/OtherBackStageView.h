#pragma once

// The back-stage pages "Other" (backup and restore, documents and tools,
// client data import, the forms exchange, database version update) and
// "Help & Support". They only present commands; the main window does the
// work through the events.

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QVBoxLayout;
class TToolFolder;
class TfrmToolsEditor;

class TframeOtherBackStageView : public QWidget
{
    Q_OBJECT
public:
    explicit TframeOtherBackStageView(QWidget* aParent = nullptr);

    void UpdateDisplay();
    void ConfigureTools();

    bool BackupRestoreEnabled = true;
    std::function<void()> OnDBBackup, OnDBRestore, OnImportFromFile, OnImportFromDB, OnLaserApp, OnUpdateDatabase;
    // How the tools editor is shown (tests replace it); true on OK.
    std::function<bool(TfrmToolsEditor& aEditor)> ShowToolsEditor;
    // Whether the database needs the version update (and the text saying so).
    std::function<bool(QString& aInfo)> DatabaseUpdateNeeded;
    // Whether this program can run that update here (a local database of an accepted version).
    std::function<bool()> DatabaseUpdateAllowed;
    // Whether the forms exchange folder is set.
    std::function<bool()> LaserAppAvailable;

    QWidget* ToolsList() const { return FToolsList; }
    QPushButton* BackupButton() const { return FBackup; }
    QPushButton* RestoreButton() const { return FRestore; }
    QPushButton* LaserAppButton() const { return FLaserApp; }
    QLabel* NotLocalNote() const { return FNotLocal; }
    QGroupBox* UpdateGroup() const { return FUpdateGroup; }
    QPushButton* UpdateButton() const { return FUpdateButton; }

private:
    void AddToolSubItems(const TToolFolder& aFolder, QVBoxLayout* aInto, int aLevel);
    void RebuildTools();

    QPushButton* FBackup;
    QPushButton* FRestore;
    QLabel* FNotLocal;
    QWidget* FToolsList;
    QPushButton* FLaserApp;
    QPushButton* FImportDB;
    QGroupBox* FUpdateGroup;
    QLabel* FUpdateInfo;
    QPushButton* FUpdateButton;
};

class TframeZARQSupport : public QWidget
{
    Q_OBJECT
public:
    explicit TframeZARQSupport(QWidget* aParent = nullptr);
    static QString GettingStartedFileName();
    // Shows the getting-started document in the page's viewer; the viewer is
    // hidden when the file is missing or no PDF.
    bool LoadGettingStarted(const QString& aFileName);
    QGroupBox* GettingStartedGroup() const { return FGuideGroup; }
    QPdfDocument* GettingStartedDocument() const { return FGuide; }
    // Opens a document or address (tests replace it).
    std::function<bool(const QString& aTarget)> Open;

private:
    QGroupBox* FGuideGroup;
    QPdfDocument* FGuide;
    QPdfView* FGuideView;
};
