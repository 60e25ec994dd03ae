#pragma once

// A small printable window for the print window's tests, a templates
// database with its reports beside the built-in covers, disclaimers and
// contents, and the print window over both.

#include "../../../TestPrinters.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QAction>
#include <QMarginsF>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Report type "TESTCALC": category "Overview" with 9001 (portrait) and 9002
// (landscape), category "Options" with the radio pair 9003 and 9004
// (landscape). Report type "SECONDCALC": 9101 in "Overview". Every report
// prints its caption and the test pipeline's "Amount".
class TTestPrintable : public TfrmZARQPrintable
{
public:
    explicit TTestPrintable(QString aReportType = QStringLiteral("TESTCALC"), QString aDescription = QStringLiteral("Test Analysis"));
    QString GetReportType() const override { return FReportType; }
    QString GetCoverTitle() const override { return FDescription; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override { aReports.Add(this, FReportType, FDescription); }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return treTrue; }
    bool PreparePrint() override { return Prepare; }
    QString DefaultReportIds() const override { return DefaultIDs; }
    bool GetSupportsReportTOC() const override { return SupportsTOC; }
    void PrepareToPrint() override { ++PrepareCount; }
    void AfterPrint() override { ++AfterPrintCount; }
    QList<int> GetLanguageIDs() const override { return Languages; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList& aCategories) override
    {
        CalcMethodAsks.append(aCategories);
        return CalcMethods ? CalcMethods(aCategories) : TReportClacMetodTypeSet();
    }
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetCancel,
                     const TZARQReportInfoProc& aGetInfo) override
    {
        ++BeforePrintCount;
        if (OnBeforePrint)
            OnBeforePrint(aSender, aSetStatus, aGetCancel, aGetInfo);
    }
    void CheckSelectedReports(QObject*, const QString&, const TSelectedReport& aReport, TSelectedReports& aList) override
    {
        if (OnCheckSelected)
            OnCheckSelected(aReport, aList);
    }
    void SelectedReportsChanged(TSelectedReports& aList) override { ChangedCount += aList.Count(); }
    bool GetCustomHandlePrinting() const override { return bool(OnHandleCustomPrinting); }
    void HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel) override
    {
        OnHandleCustomPrinting(aSender, aPreview, aCancel);
    }
    bool GetPrintMultipleFiles() const override { return MultipleFiles; }
    bool GetHasPrintConfig() const override { return bool(OnConfigPrintOptions); }
    bool GetHasLiveImages() const override { return HasLiveImages; }
    bool GetUseFileStreamForCreatingReports() const override { return UseFileStream; }
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override
    {
        if (OnReportGraphics)
            OnReportGraphics(aGraphics);
    }
    void ConfigPrintOptions(QFormLayout* aGroup) override { OnConfigPrintOptions(aGroup); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override
    {
        if (OnGetReportPipelines)
            OnGetReportPipelines(aPipelines, aHooks);
    }

    bool Prepare = true;
    bool SupportsTOC = true;
    QString DefaultIDs;
    QList<int> Languages{16};
    int PrepareCount = 0;
    int AfterPrintCount = 0;
    int BeforePrintCount = 0;
    int ChangedCount = 0;
    bool MultipleFiles = false;
    bool HasLiveImages = false;
    bool UseFileStream = false;
    std::function<void(TZARQReportGraphics&)> OnReportGraphics;
    QList<QStringList> CalcMethodAsks;
    std::function<TReportClacMetodTypeSet(const QStringList&)> CalcMethods;
    std::function<void(QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&)> OnBeforePrint;
    std::function<void(const TSelectedReport&, TSelectedReports&)> OnCheckSelected;
    std::function<void(TfrmZARQPrint*, bool, bool&)> OnHandleCustomPrinting;
    std::function<void(QFormLayout*)> OnConfigPrintOptions;
    std::function<void(TPipelineSet&, TReportHooks&)> OnGetReportPipelines;

private:
    QString FReportType;
    QString FDescription;
};

// The item of a menu with that caption; null when none.
QAction* PrintMenuItem(const QMenu* aMenu, const QString& aText);

// The text of each page of a PDF file, read back with pdftotext; empty when
// the tool is missing.
QStringList PrintPdfPageTexts(const QString& aPdfFile);
bool PrintHavePdfToText();

// The built-in templates database with the test reports added.
const TReportTemplatesDB& PrintTestTemplates();

// A print window over the test templates; the test fills Reports().
class PrintWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Empties the request, lets each window add its catalogue, prepares the display.
    void Request(const QList<TTestPrintable*>& aWindows);
    QTreeWidgetItem* Row(const QString& aReportID) const;
    bool Selected(const QString& aReportID) const;
    QStringList Children(QTreeWidgetItem* aRow) const;
    TReportsSetup& Settings();
    // The database archive rows and logs go to; none here.
    virtual TDBAccess* PrintDB() { return nullptr; }
    // TarrowReports.INI: a category of one required report (hidden), a
    // custom report at index 1 of "Overview", an entry whose file lies outside
    // the folder (skipped), and the landscape custom cover 1000001.
    void WriteCustomReports();

    std::unique_ptr<TdmZARQPrint> FCatalogue;
    std::unique_ptr<TTestPrintable> FWindow;
    std::unique_ptr<TfrmZARQPrint> FPrint;
    QStringList FErrors;
    QTemporaryDir FCustomDir;
    // The margins of a new report on the default printer: the combined report's.
    QMarginsF FPageMargins{0.25, 0.3, 0.25, 0.3};
    // What the test pipeline's one row prints.
    QString FAmount = QStringLiteral("Amount 1,234");
};
