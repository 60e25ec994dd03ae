#pragma once

// The embedded PDF viewer of archived reports and screen captures.

#include "ui/framework/ZARQBaseFrame.h"

#include <QBuffer>
#include <QByteArray>
#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QToolButton;

// ArchiveType_ID of table ReportArchive.
enum TReportArchiveType : int { ratArchive = 0, ratPDF = 1 };

class TframeReportViewer : public TZARQBaseFrame
{
    Q_OBJECT
public:
    explicit TframeReportViewer(QWidget* aOwner = nullptr);
    ~TframeReportViewer() override;

    void Clear();
    void UpdateControls();
    void LoadFromStream(const QByteArray& aStream);
    // Old-format archives (the report engine's own pages) cannot be shown
    // here; the viewer says so and stays empty.
    void LoadFromStream(int aArchiveID, const QString& aClientName, const QByteArray& aStream,
                        TReportArchiveType aType, const QString& aDescription, const QString& aCategory);

    const QByteArray& PDF() const { return FstmPDF; }
    bool HasDocument() const;
    int PageCount() const;
    QString Message() const;
    // Every page of the shown document on aPrinter; false without one.
    bool PrintTo(QPrinter& aPrinter);
    // Writes the shown document as PDFFileName(aFileName); false when the
    // file could not be written completely.
    bool SaveTo(const QString& aFileName);
    // aFileName with ".PDF" unless it already ends in ".pdf" in any case.
    static QString PDFFileName(const QString& aFileName);

    // The file the "Open" button saves to; empty cancels. Tests replace it.
    std::function<QString(const QString& aFolder)> OnAskSaveFileName;
    // Save's questions and messages; empty ones use message boxes.
    struct TPrompts
    {
        std::function<bool(const QString& aText)> Confirm;
        std::function<void(const QString& aText)> Error;
    } Prompts;

    QToolButton *btnSave, *btnPrint, *btnZoomIn, *btnZoomOut, *btnFirst, *btnPrev, *btnNext, *btnLast;

private:
    void SaveClicked();
    void PrintClicked();
    void GoToPage(int aPage);

    QPdfDocument* FDocument;
    QPdfView* dxPDFViewer1;
    QLabel* FMessage;
    QByteArray FstmPDF;
    QBuffer FBuffer;
    QString FDescription, FClientName, FCategoryName;
};
