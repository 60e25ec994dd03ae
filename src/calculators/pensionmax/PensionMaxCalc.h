#pragma once

// "Pension Max": the stand-alone pension maximization calculator for the
// loaded client. Input pages, then the "Calculations" tab with the result
// sub-frames; saved with the client and printed as the report set.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class IPMaxClientRecord;
class TdmPMaxCalcs;
class TdmPMaxData;
class TdmPMaxPrinting;
class TDBActBaseOption;
class TframePMaxBaseData;
class TframePMaxCalcBase;
class TframePMaxCalcBaseList;
class TframePMaxConfig;
class TZARQSidePanel;
class TZARQSidePanels;
class TPensionMaxCalcs;
class TPensionMaxConfig;
class TPmaxDataInputErrors;

class TfrmPensionMaxCalc : public TCalculateForm
{
    Q_OBJECT
public:
    // aRecord null: the client record of the client data module.
    explicit TfrmPensionMaxCalc(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr,
                                IPMaxClientRecord* aRecord = nullptr);
    ~TfrmPensionMaxCalc() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("PENSION"); }
    QString GetCoverTitle() const override { return QStringLiteral("Pension Maximization Report"); }
    bool GetHasLiveImages() const override { return true; }
    bool GetSupportsReportTOC() const override { return false; }
    QString DefaultReportIds() const override
    {
        return QStringLiteral("1185, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1199, 1224, 1331, 1369");
    }
    QString GetDefaultSetup() const override { return QStringLiteral("Gap Analysis:Pension Max"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aProperties,
                                       const QStringList& aPropertyList) override;
    void FindConfigAlias(QString& aReportType, QString& aCategory) override;
    bool PreparePrint() override;
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    int PensionPlanID() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void SkinChanged() override;
    void AfterShowDelayed() override;

    // The input check: tabs after an erroneous page and "Calculations" disabled.
    bool CheckInputErrors();
    void RecalculateResults();
    void ShowCalculations();

    TPensionMaxCalcs& Calcs() const { return *FPMaxCalcs; }
    TdmPMaxData& Data() const { return *FdmPMData; }
    const std::vector<TframePMaxBaseData*>& InputFrames() const { return FInputFrames; }
    const std::vector<TframePMaxCalcBase*>& CalcPages() const;
    template <class T>
    T* Page() const
    {
        for (TframePMaxBaseData* p : FInputFrames)
            if (auto* t = dynamic_cast<T*>(p))
                return t;
        return nullptr;
    }
    template <class T>
    T* CalcPage() const
    {
        for (TframePMaxCalcBase* p : CalcPages())
            if (auto* t = dynamic_cast<T*>(p))
                return t;
        return nullptr;
    }
    // The errors of the active input page, as the error button lists them.
    QStringList ActivePageErrors() const;

    QTabWidget* pgctrlPMax = nullptr;
    QWidget* tsCalcs = nullptr;
    QTabWidget* pgctrlCalcs = nullptr;
    QComboBox* icbOption1 = nullptr;
    QLabel* lliSelectedOption = nullptr;
    QComboBox* icbOption2 = nullptr;
    QLabel* lliIncomeOption = nullptr;
    QPushButton* btnErrorMsgs = nullptr;
    QWidget* lgOption1 = nullptr;
    TZARQSidePanels* dstMain = nullptr;
    TZARQSidePanel* FdpnlConfig = nullptr;
    TframePMaxConfig* FframePMaxConfig = nullptr;

private:
    void InputPageChanged();
    void UpdatePrimaryOptionList();
    void UpdateDetailOptionList();
    void CreateCalcPages();
    void ShowErrorMessages();
    TDBActBaseOption* SelectedOption(QComboBox* aCombo) const;

    TCalcClientSource FSource;
    std::unique_ptr<IPMaxClientRecord> FOwnRecord;
    IPMaxClientRecord* FRecord = nullptr;
    std::unique_ptr<TPensionMaxCalcs> FPMaxCalcs;
    std::unique_ptr<TdmPMaxCalcs> FdmPMaxCalcs;
    std::unique_ptr<TdmPMaxPrinting> FdmPMaxPrinting;
    std::unique_ptr<TdmPMaxData> FdmPMData;
    std::unique_ptr<TframePMaxCalcBaseList> FCalcPages;
    std::vector<TframePMaxBaseData*> FInputFrames;
    TPensionMaxConfig& FCOnfig;
    bool FDataChanged = false;
    bool FCreatedCalcPages = false;
    int FLoading = 0;
};

// Makes the calculator's icons known to the program's resources, once.
void InitPensionMaxResources();
void RegisterPensionMaxCalculator();
