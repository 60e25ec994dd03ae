#pragma once

// The report archive of the client database: archived print runs grouped by
// client and calculator, the chosen one shown as PDF, and deleting one, the
// listed ones or all.

#include "ui/framework/ZARQBaseForm.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBAccess;
class TframeReportViewer;

// Asks for "yes" before every archive shown (or in the table) is deleted.
class TfrmDeleteAllArchive : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDeleteAllArchive(QWidget* aOwner = nullptr);
    void SetRecordCount(int aCount);
    int RecordCount() const { return FRecordCount; }
    QLabel* lblMessage;
    QLineEdit* edtText;
    QPushButton *btnOK, *btnCancel;

private:
    void edtTextPropertiesChange();
    int FRecordCount = 0;
};

class TfrmArchiveViewer : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aClientID answers the current client (0 without one).
    TfrmArchiveViewer(TDBAccess& aDB, std::function<int()> aClientID, QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmArchiveViewer"); }

    // Empties the list and reads it again after the current event.
    void LoadArchiveList();
    // Reads the list now (what the queued load runs).
    void InternalLoadArchiveList();

    // The host's close request; nothing here raises it.
    std::function<void()> OnRequestClose;
    // Questions and messages; tests replace them.
    struct TPrompts
    {
        std::function<bool(const QString& aText)> Confirm;
        std::function<bool(int aCount)> ConfirmDeleteAll;
        std::function<void(const QString& aText)> Error;
    } Prompts;

    int PrintedArchiveID() const { return FPrintedArchiveID; }
    int DocumentLoads() const { return FDocumentLoads; }
    // The archive id of a data row (0 for group rows).
    static int RowArchiveID(const QTreeWidgetItem* aItem);
    QList<QTreeWidgetItem*> DataRows() const;
    void FocusRow(QTreeWidgetItem* aItem);

    void btnDeleteArchiveClick();
    void dxbbDeleteListedClick();
    void dxbbDeleteAllClick();

    QCheckBox *chkViewTime, *chkShowOnlyActiveClientArchives;
    QToolButton* btnDeleteArchive;
    QMenu* dxpumDeleteBtn;
    QAction *dxbbDeleteListed, *dxbbDeleteAll;
    QTreeWidget* grdReports;
    QLabel* lliCounts;
    TframeReportViewer* FframeViewer;

protected:
    void AfterShow() override;

private:
    void tblvwReportsFocusedRecordChanged();
    void tmrFocusReportTimer();
    void tmrAfterLoadTimer();
    void UpdateDeleteButton();
    void UpdateDateTexts();
    void ShowError(const QString& aStage, const std::exception& aError);

    TDBAccess& FDB;
    std::function<int()> FClientID;
    QTimer *tmrFocusReport, *tmrInternalLoadArchiveList, *tmrAfterLoad;
    QWidget* FLeftPanel = nullptr;
    QSplitter* FSplitter = nullptr;
    int FPrintedArchiveID = 0;
    int FLoading = 0;
    int FDocumentLoads = 0;
};
