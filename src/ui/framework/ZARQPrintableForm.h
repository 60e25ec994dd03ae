#pragma once

// The base of every window that prints reports: the questions the print
// window asks and the hooks it calls, with their base answers.

#include "foundation/model/EnumTypes.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QList>
#include <functional>

class TZARQReportGraphics;
class TPipelineSet;
struct TReportHooks;
class QFormLayout;
class TfrmZARQPrint;

enum TZARQReportEnabled { treUnassigned, treTrue, treFalse };

// The calculation methods the printed reports explain.
ZARQ_ENUM(TReportClacMetodTypes, rcmtTaxation, rcmMarginalTax, rcmtCTW, rcmtExclusion, rcmtROR)
using TReportClacMetodTypeSet = TEnumSet<TReportClacMetodTypes>;
// The field names of the calculation-method pipeline for the members of
// aSet: "Taxes", "MarginalTaxes", "CTW", "Exclusion", "ROR", in that order.
QStringList ReportCalcMethodNames(TReportClacMetodTypeSet aSet);

// What the print window knows of one report of the current generation; the
// sizes (inches) are -1.0 when the report has no child report in it.
struct TZARQReportInfo
{
    bool Found = false;
    bool Selected = false;
    double PrintableHeight = -1.0;
    double PrintableWidth = -1.0;
};

// The callbacks the print window hands to BeforePrint: set the status text
// shown while reports are prepared, ask whether the user cancelled, and ask
// about one report by id.
using TPrintSetStatus = std::function<void(const QString& aStatus)>;
using TPrintGetCancel = std::function<bool()>;
using TZARQReportInfoProc = std::function<TZARQReportInfo(const QString& aReportID)>;

class TfrmZARQPrintable;
// Told with true when the window goes, so the print window drops it.
using TOnResetPrinter = std::function<void(TfrmZARQPrintable* aSender, bool aDestroying)>;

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
    // Adds the window's own report data and the hooks its templates name,
    // read by its reports while they print.
    virtual void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) {}
    virtual bool GetCustomHandlePrinting() const { return false; }
    virtual bool GetSupportsOpenPDFReport() const { return true; }
    virtual bool GetSupportsReportColorScheme() const { return true; }
    virtual bool GetUseFileStreamForCreatingReports() const { return false; }
    virtual bool GetSupportsReportTOC() const { return true; }
    virtual bool GetPrintMultipleFiles() const { return false; }
    virtual bool ClassSupportsAutoGenPreview() const { return true; }
    virtual bool ClassOverrideClientCoverInfo() const { return false; }
    // The calculation methods used by the reports of these categories.
    virtual TReportClacMetodTypeSet GetReportCalcMethods(const QStringList& aReportCatagories) = 0;
    // Adds the window's catalogue entry.
    virtual void GetReportInfo(TZARQCalculatorReports& aReports) = 0;
    virtual TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory,
        QString& aReportName, const QStringList& aProperties) = 0;
    virtual QVariant GetClientCoverFieldValue(const QString& aFieldName) { return {}; }
    virtual void FindConfigAlias(QString& aReportType, QString& aCategory) {}
    // Adds the window's own controls to the print window's options (only
    // asked when GetHasPrintConfig answers true).
    virtual void ConfigPrintOptions(QFormLayout* aGroup) {}
    // Generates the reports itself through aSender (only asked when
    // GetCustomHandlePrinting answers true); sets aCancel when cancelled.
    virtual void HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel) {}
    virtual bool PreparePrint() = 0;
    virtual void PrepareToPrint() {}
    virtual QString DefaultReportIds() const { return {}; }
    // Fills the window's report data before a generation.
    virtual void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                             const TZARQReportInfoProc& aGetReportInfo) {}
    virtual void AfterPrint() {}
    virtual void AfterPrintPrepared() {}
    // A report row of the window changed; the window may add entries to
    // aSelectedReports to choose or clear other rows of its own.
    virtual void CheckSelectedReports(QObject* aSender, const QString& aReportType, const TSelectedReport& aReport,
                                      TSelectedReports& aSelectedReports) {}
    virtual void SelectedReportsChanged(TSelectedReports& aSelectedReports) {}
    // Every printable window prints landscape unless a report says otherwise.
    TReportOrientation DefaultOrientation() const { return TReportOrientation::poLandscape; }

    bool PrintAvailable() const { return FPrintAvailable; }
    void SetPrintAvailable(bool aValue) { FPrintAvailable = aValue; }

    TOnResetPrinter OnResetPrinter;
    std::function<void(TfrmZARQPrintable* aSender)> OnPrint;
    std::function<void(TfrmZARQPrintable* aSender)> OnPrintStatusChanged;
    std::function<void(TfrmZARQPrintable* aSender)> OnCancelPrint;
    void DoPrint();
    void DoPrintStatusChanged();
    void DoCancelPrint();

private:
    bool FPrintAvailable = false;
};

// The windows taking part in one print run (not owned).
using TfrmZARQPrintables = QList<TfrmZARQPrintable*>;
// True when every window allows automatic previews (and for none).
bool SupportsAutoGenPreview(const TfrmZARQPrintables& aPrintables);
