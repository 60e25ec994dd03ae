#pragma once

// "Product Comparison": two savings products side by side, each taxed by its
// kind; the year grid, the accumulation and final-value charts and the two
// after-tax final values.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QCPBars;
class QCPGraph;
class QCustomPlot;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TdmProduct;

class TfrmChildProductComp : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildProductComp(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmChildProductComp() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("PRO"); }
    QString GetCoverTitle() const override { return QStringLiteral("Product Comparison Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Product Comparison"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {rcmMarginalTax, rcmtROR}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1146, 1153"); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    void SkinChanged() override;

    TdmProduct& Data() const { return *FdmProduct; }
    // Calculates both products and shows the grid, the charts and the footer.
    void CalcData();
    void UpdateBonusControls(int aProduct);
    QTableWidget* Grid() const { return FGrid; }
    QCustomPlot* AccumulationChart() const { return FGrowthChart; }
    QCustomPlot* FinalValueChart() const { return FFinalChart; }

private:
    struct TProductEditors
    {
        QComboBox* FundType = nullptr;
        QDoubleSpinBox* InitialValue = nullptr;
        QDoubleSpinBox* OngoingDeposits = nullptr;
        QDoubleSpinBox* InterestRate = nullptr;
        QComboBox* BonusType = nullptr;
        QDoubleSpinBox* BonusValue = nullptr;
        QSpinBox* BonusTerm = nullptr;
        QDoubleSpinBox* PercentFee = nullptr;
        QDoubleSpinBox* DollarFee = nullptr;
        QLabel* FooterName = nullptr;
        QLabel* FooterValue = nullptr;
        QCPGraph* Series = nullptr;
    };
    QWidget* BuildInputs(QWidget* aParent);
    QWidget* BuildResults(QWidget* aParent);
    void ShowRow();
    // Writes the editors into the row; answers whether an input of the tax
    // equivalent changed.
    bool StoreRow();
    void EditorLeft();
    void ApplyTaxEquivalent();
    void FillGrid();
    void FillCharts();

    TCalcClientSource FSource;
    std::unique_ptr<TdmProduct> FdmProduct;
    QGroupBox* FInputs = nullptr;
    QSpinBox* FYears = nullptr;
    QSpinBox* FDepositsYear = nullptr;
    QDoubleSpinBox* FTaxRate = nullptr;
    QComboBox* FDepositPeriod = nullptr;
    TProductEditors FProducts[2];
    QCheckBox* FFullScreen = nullptr;
    QWidget* FResults = nullptr;
    QLabel* FNoData = nullptr;
    QTabWidget* FTabs = nullptr;
    QTableWidget* FGrid = nullptr;
    QCustomPlot* FGrowthChart = nullptr;
    QCustomPlot* FFinalChart = nullptr;
    QCPBars* FFinalBars = nullptr;
    int FLoading = 0;
};

void RegisterProductComparison();
