#pragma once

// "Multi-tier Split Annuity": the client's principal split into consecutive
// allocations, edited on the "Data" tab, solved as the inputs change, shown
// year by year on the "Calculations" tab, kept as the client's data text in
// table NTierAnnuityInfo and printed as the split annuity report.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TdmNTierCalcs;
class TNTierCalcClass;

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
    QString DefaultReportIds() const override { return QStringLiteral("2080"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aReportName, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    void GetReportGraphics(TZARQReportGraphics&) override {}
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override { return FChanged; }
    bool LoadClient() override;
    void SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override { FChanged = false; }

    TNTierCalcClass& Calcs() { return *FCalcs; }
    TdmNTierCalcs& ReportData() { return *FdmNTierCalcs; }
    // The model's text of the case, as saved.
    QString DataText();
    void LoadDataText(const QString& aText);

    QTabWidget* Pages() const { return FPages; }
    QListWidget* TierList() const { return FTierList; }
    QTableWidget* YearGrid() const { return FYearGrid; }
    QLabel* ErrorLabel() const { return FError; }

private:
    void BuildDataPage(QWidget* aPage);
    void ShowCase();
    void ShowTier();
    void EditorsChanged();
    void TierEditorsChanged();
    void Recalculate();
    void FillYearGrid();

    TCalcClientSource FSource;
    std::unique_ptr<TNTierCalcClass> FCalcs;
    std::unique_ptr<TdmNTierCalcs> FdmNTierCalcs;
    bool FChanged = false;
    int FLoading = 0;

    QTabWidget* FPages = nullptr;
    QLabel* FError = nullptr;
    QDateEdit* FDOB = nullptr;
    QDoubleSpinBox* FPrincipal = nullptr;
    QComboBox* FSolveFor = nullptr;
    QSpinBox* FTierCount = nullptr;
    QComboBox* FPrincipalType = nullptr;
    QDoubleSpinBox* FTaxRate = nullptr;
    QDoubleSpinBox* FInflation = nullptr;
    QComboBox* FFirstTierType = nullptr;
    QSpinBox* FDeferredYears = nullptr;
    QDoubleSpinBox* FInitialIncome = nullptr;
    QComboBox* FBalanceGoal = nullptr;
    QDoubleSpinBox* FFinalBalance = nullptr;
    QDoubleSpinBox* FGLIRRate = nullptr;
    QListWidget* FTierList = nullptr;
    QSpinBox* FTierYears = nullptr;
    QComboBox* FAccumType = nullptr;
    QDoubleSpinBox* FAccumROR = nullptr;
    QComboBox* FPayoutType = nullptr;
    QDoubleSpinBox* FPayoutROR = nullptr;
    QDoubleSpinBox* FRequiredIncome = nullptr;
    QLabel* FTierResult = nullptr;
    QTableWidget* FYearGrid = nullptr;
};

void RegisterSplitAnnuityCalculator();
