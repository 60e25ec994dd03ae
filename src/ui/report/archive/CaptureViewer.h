#pragma once

// The paper trail of the open client: its screen captures listed by date,
// the chosen one shown with its note, deleted after asking, and all of them
// printed through the paper-trail report.

#include "reports/CaptureStore.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QVariant>
#include <functional>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDBAccess;
class TframeReportViewer;
class TSetupCapture;

class TfrmCaptureViewer : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aClientID answers the open client (0 without one), aClientName its
    // full name for the printed title.
    TfrmCaptureViewer(TDBAccess& aDB, std::function<int()> aClientID, std::function<QString()> aClientName,
                      QWidget* aOwner = nullptr);
    ~TfrmCaptureViewer() override;
    static QString ClassName() { return QStringLiteral("TfrmCaptureViewer"); }

    void LoadCaptureList();

    // Questions and messages; tests replace them.
    struct TPrompts
    {
        std::function<bool(const QString& aText)> Confirm;
        std::function<void(const QString& aText)> Error;
    } Prompts;

    // The capture id of a data row (0 for date rows and none).
    static int RowCaptureID(const QTreeWidgetItem* aItem);
    QList<QTreeWidgetItem*> DataRows() const;
    void FocusRow(QTreeWidgetItem* aItem);
    const QImage& ShownPicture() const { return FShownPicture; }
    int CachedContents() const { return FContents.Count(); }

    void btnDeleteClick();
    // Generates the paper-trail report of the listed captures and shows it
    // in the "Print" tab; the document's bytes.
    QByteArray PrintCaptures();
    // What the report's pipeline answers for the listed row aRecord.
    QVariant plArchiveDataGetFieldValue(int aRecord, const QString& aField);

    QTabWidget *lgData, *lgTabs;
    QTreeWidget* grdCaptures;
    QPushButton* btnDelete;
    QDoubleSpinBox *curMaxImageHeight, *curMaxImageWidth;
    QScrollArea* FScroll;
    QLabel* Image1;
    QTextEdit* reNote;
    TframeReportViewer* FframePDFViewer = nullptr;

private:
    void tblvwCapturesFocusedRecordChanged();
    void lgTabsTabChanged(int aIndex);
    void curMaxImageHeightExit();
    TCaptureItemContent& Content(int aID);
    void UpdateDeleteButton();

    TDBAccess& FDB;
    TdmCap FCap;
    std::function<int()> FClientID;
    std::function<QString()> FClientName;
    TSetupCapture& FSetupCapture;
    TCaptureItemContents FContents;
    QList<QTreeWidgetItem*> FRecordIdxs;
    // The client whose captures the list shows.
    int FListedClientID = 0;
    QImage FShownPicture;
    int FMaxImageWidth = 0, FMaxImageHeight = 0;
    bool FCreated = false;
};
