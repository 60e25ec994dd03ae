#pragma once

// How the Gap Analysis answers the print window: its report caption, which
// catalogue reports it enables for the persons' plans and accounts, the
// report data it hands a print run, and the passes over the result pages
// before the reports print. The window holds one and delegates to it.

#include "ui/framework/ZARQPrintableForm.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFormLayout;
class QLabel;
class IGapPrintConfig;
class TPipelineSet;
class TZARQReportGraphics;
class TdmDBCalcs;
class TfrmGapAnalysis;
class TframeFederalCalcs;
class TfrmZARQPrint;
struct TReportHooks;

// Shown while every result page is made for a print.
class TfrmCreatingCalcPages : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCreatingCalcPages(QWidget* aOwner);
    void SetMessage(const QString& aText);
    QString Message() const;

private:
    QLabel* FMessage;
};

class TGapAnalysisPrinting
{
public:
    explicit TGapAnalysisPrinting(TfrmGapAnalysis& aWindow);
    ~TGapAnalysisPrinting();

    // The caption of the "PENSION_CONFIG" setting ReportCaption.
    static QString ReportCaption();
    TZARQReportEnabled EnableReport(const QString& aReportType, const QStringList& aProperties);
    bool PreparePrint();
    // aGetReportInfo: the print window's answer on each report, passed to the pages.
    void BeforePrint(const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo);
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    // Each picture asked of the result pages until one draws it.
    void GetReportGraphics(TZARQReportGraphics& aGraphics);
    bool HasPrintConfig() const;
    void ConfigPrintOptions(QFormLayout* aGroup);
    // Each page that took part in the print puts back what it changed for it.
    void AfterPrint();
    void AfterPrintPrepared();
    // True on the Calculations page when there are scenarios and the adviser
    // chose "Print All Scenarios".
    bool GetCustomHandlePrinting() const;
    // Prints the chosen reports once per scenario, the current one first:
    // later scenarios to numbered files, only the first one when previewing,
    // none after a cancel; the scenario in force before is put back.
    void HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel);
    // The scenario printing, by name, while the scenarios print; else empty.
    QString CoverSubTitle() const;
    bool PrintingScenarios() const { return FPrintingScenarios; }
    // Creates every listed result page (a progress window while some are missing).
    void LoadAllCalcScreens();

    // The Calculations page's report data and print options (null without
    // the page or without the gap library's factories).
    TdmDBCalcs* ReportData() const;
    IGapPrintConfig* PrintConfig() const;
    // Told of each progress text while the pages are made (tests).
    std::function<void(const QString&)> OnCreatingPage;

    // The file of the n-th scenario's print (n from 1): "report.pdf" gives
    // "report_n.pdf" in the same folder, the first n whose file is missing.
    static QString ScenarioFileName(const QString& aReportFile, int aFirstNumber = 1);

private:
    // The page printed from: the active one when it is the Calculations page.
    TframeFederalCalcs* CalcsPage() const;
    // The Calculations page whichever page is shown.
    TframeFederalCalcs* CalcsHost() const;

    TfrmGapAnalysis& FWindow;
    bool FLoadedAllCalcScreens = false;
    bool FPrintingScenarios = false;
};
