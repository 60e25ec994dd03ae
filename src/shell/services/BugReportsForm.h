#pragma once

// "ZARQ Bug Reports": every report of the log with its send state, the
// selected report's text and screen picture, and sending or deleting reports.

#include "foundation/types/DateTime.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QMessageBox>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;

class TfrmBugReports : public TZARQBaseForm
{
    Q_OBJECT
public:
    enum TColumn { colDateTime = 0, colSent = 1, colException = 2, colFileName = 3 };

    explicit TfrmBugReports(QWidget* aOwner = nullptr);

    void LoadList();
    void ShowDetails();
    void SendReport();
    void DeleteReport();
    void DeleteAll();
    // The sent event of a report (on the user-interface thread).
    void ReportSent(const QString& aFileName, bool aSent, TDateTime aSentDateTime, const QString& aErrorMsg);

    // The "Delete All" question (tests answer it).
    std::function<QMessageBox::StandardButton(const QString& aText, const QString& aCaption)> Ask;
    // Whether sent reports keep the client's name and id.
    bool KeepClientData = false;

    QTableWidget* Grid() const { return FGrid; }
    QPlainTextEdit* ReportMemo() const { return FReport; }
    QLabel* ImageLabel() const { return FImage; }
    QLabel* TextNotFound() const { return FTextNotFound; }
    QLabel* ImageNotFound() const { return FImageNotFound; }
    QLabel* FileNameLabel() const { return FFileName; }
    QPushButton* SendButton() const { return FSend; }
    QPushButton* DeleteButton() const { return FDelete; }
    QPushButton* DeleteAllButton() const { return FDeleteAll; }
    QTabWidget* Tabs() const { return FTabs; }
    QAction* ShowFileNameAction() const { return FShowFileName; }
    // The focused row's report path without extension, or empty.
    QString FocusedReport() const;

protected:
    void AfterShow() override;

private:
    void UpdateButtons();
    static QString DateText(TDateTime aDate);

    QTableWidget* FGrid;
    QTabWidget* FTabs;
    QPlainTextEdit* FReport;
    QLabel* FFileName;
    QLabel* FTextNotFound;
    QScrollArea* FImageArea;
    QLabel* FImage;
    QLabel* FImageFileName;
    QLabel* FImageNotFound;
    QPushButton* FSend;
    QPushButton* FDelete;
    QPushButton* FDeleteAll;
    QPushButton* FClose;
    QMenu* FActions;
    QAction* FLoadReport;
    QAction* FLoadImage;
    QAction* FShowFileName;
    bool FLoadedOnce = false;
};
