#pragma once

// "Multi-tier Split Annuity": the client's principal split into consecutive
// allocations, edited on the "Data" tab, solved as the inputs change, shown
// year by year on the "Calculations" tab, kept as the client's data text in
// table NTierAnnuityInfo and printed as the split annuity report.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QListWidget;
class QSpinBox;
class QTabWidget;
class TCalcBlobRow;
class TdmNTierCalcs;
class TNTierCalcClass;
class TframeNTierBaseCalc;
class TfrmNTierAnnuityInput;

class TfrmNTierAnnuity : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmNTierAnnuity(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmNTierAnnuity() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("NTIER"); }
    QString GetCoverTitle() const override;
    QString GetReportCaption() const override;
    // The report, its 0% view of the variable allocations and the surrender fees.
    QString DefaultReportIds() const override { return QStringLiteral("1309,1311,1395"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    bool PreparePrint() override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    // The chart by years is drawn as it prints.
    bool GetHasLiveImages() const override { return true; }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override;

    TNTierCalcClass& Calcs() { return *FCalcs; }
    TdmNTierCalcs& ReportData() { return *FdmNTierCalcs; }
    // The model's text of the case, as saved.
    QString DataText();
    void LoadDataText(const QString& aText);

    QTabWidget* Pages() const { return FPages; }
    TfrmNTierAnnuityInput& Input() const { return *FInput; }
    QListWidget* TierList() const;
    QTabWidget* CalcPages() const { return FCalcPages; }
    // The result pages, made the first time the Calculations tab shows.
    const std::vector<TframeNTierBaseCalc*>& ResultPages();
    template <class T>
    T* ResultPage()
    {
        for (TframeNTierBaseCalc* p : ResultPages())
            if (auto* page = dynamic_cast<T*>(p))
                return page;
        return nullptr;
    }
    QLabel* ErrorLabel() const;
    QWidget* ProspectusFooter() const;

protected:
    // Printing waits for the Calculations tab.
    void AfterShowDelayed() override;

private:
    void MakeInput();
    void UpdatePrintAvailable();
    void UpdateCalcTabStatus();
    void CreatePages();
    void UpdatePages();

    TCalcClientSource FSource;
    // The client's stored text, as this window read or wrote it.
    std::unique_ptr<TCalcBlobRow> FStored;
    std::unique_ptr<TNTierCalcClass> FCalcs;
    std::unique_ptr<TdmNTierCalcs> FdmNTierCalcs;
    bool FChanged = false;

    QTabWidget* FPages = nullptr;
    QWidget* FDataPage = nullptr;
    TfrmNTierAnnuityInput* FInput = nullptr;
    QFrame* FProspectus = nullptr;
    bool FShowFinraMsg = true;
    QTabWidget* FCalcPages = nullptr;
    std::vector<TframeNTierBaseCalc*> FResultPages;
    bool FPagesMade = false;
};

void RegisterSplitAnnuityCalculator();
