#pragma once

// The base of every window that prints reports: the questions the print
// window asks and the hooks it calls, with their base answers.

#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QList>
#include <functional>

class TZARQReportGraphics;

enum TZARQReportEnabled { treUnassigned, treTrue, treFalse };

class TfrmZARQPrintable : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmZARQPrintable(QWidget* aOwner = nullptr);
    ~TfrmZARQPrintable() override;

    virtual QList<int> GetLanguageIDs() const { return {16}; }
    virtual QString GetReportType() const = 0;
    virtual QString GetCoverTitle() const = 0;
    virtual QString GetCoverSubTitle() const { return {}; }
    virtual bool GetShowClientInfoOnCover() const { return true; }
    virtual bool GetAllowPrintToFile() const { return true; }
    virtual bool GetCoverRequired() const { return false; }
    virtual bool GetReportsOnlyAsActiveCalculator() const { return false; }
    virtual bool GetHasPrintConfig() const { return false; }
    virtual bool GetHasLiveImages() const { return false; }
    // Draws the report graphics its reports ask for, by name; a window with
    // live images is asked for each one, alone, as it prints.
    virtual void GetReportGraphics(TZARQReportGraphics& aGraphics) {}
    virtual bool GetCustomHandlePrinting() const { return false; }
    virtual bool GetSupportsOpenPDFReport() const { return true; }
    virtual bool GetSupportsReportColorScheme() const { return true; }
    virtual bool GetUseFileStreamForCreatingReports() const { return false; }
    virtual bool GetSupportsReportTOC() const { return true; }
    virtual bool GetPrintMultipleFiles() const { return false; }
    virtual bool ClassSupportsAutoGenPreview() const { return true; }
    virtual bool ClassOverrideClientCoverInfo() const { return false; }
    // Adds the window's catalogue entry.
    virtual void GetReportInfo(TZARQCalculatorReports& aReports) = 0;
    virtual TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory,
        QString& aReportName, const QStringList& aProperties) = 0;
    virtual QVariant GetClientCoverFieldValue(const QString& aFieldName) { return {}; }
    virtual void FindConfigAlias(QString& aReportType, QString& aCategory) {}
    virtual bool PreparePrint() = 0;
    virtual void PrepareToPrint() {}
    virtual QString DefaultReportIds() const { return {}; }
    virtual void AfterPrint() {}
    virtual void AfterPrintPrepared() {}

    bool PrintAvailable() const { return FPrintAvailable; }
    void SetPrintAvailable(bool aValue) { FPrintAvailable = aValue; }

    // Told with true when the window goes, so the print window drops it.
    std::function<void(TfrmZARQPrintable* aSender, bool aDestroying)> OnResetPrinter;
    std::function<void(TfrmZARQPrintable* aSender)> OnPrint;
    std::function<void(TfrmZARQPrintable* aSender)> OnPrintStatusChanged;
    std::function<void(TfrmZARQPrintable* aSender)> OnCancelPrint;
    void DoPrint();
    void DoPrintStatusChanged();
    void DoCancelPrint();

private:
    bool FPrintAvailable = false;
};

// True when every window allows automatic previews (and for none).
bool SupportsAutoGenPreview(const QList<TfrmZARQPrintable*>& aPrintables);
