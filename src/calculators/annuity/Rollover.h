#pragma once

// "Lump Sum Transfer": a balance moved from account #1 (less its surrender
// fees) to account #2, both grown year by year with the same deposits; the
// year table, its chart, and the two final values published for the Annuity
// Comparison.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>

class QComboBox;
class QCPGraph;
class QCustomPlot;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TdmRollover;

class TfrmChildRollover : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildRollover(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmChildRollover() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("ROL"); }
    QString GetCoverTitle() const override { return QStringLiteral("Lump Sum Transfer Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {rcmtROR}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1145, 1151"); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    void SkinChanged() override;

    TdmRollover& Data() const { return *FdmRollover; }
    // Projects the row, fills the grid and the chart and publishes the values.
    void CalcProjection();
    void UpdateBonusControls(int aAccount);
    QTableWidget* Grid() const { return FGrid; }
    QCustomPlot* Chart() const { return FChart; }

private:
    struct TAccountEditors
    {
        QLineEdit* Name = nullptr;
        QDoubleSpinBox* InitialValue = nullptr;
        QDoubleSpinBox* InterestRate = nullptr;
        QComboBox* BonusType = nullptr;
        QDoubleSpinBox* BonusValue = nullptr;
        QSpinBox* BonusTerm = nullptr;
        QDoubleSpinBox* DollarFee = nullptr;
        QDoubleSpinBox* PercentFee = nullptr;
        QDoubleSpinBox* SurrenderPercent = nullptr;
        QDoubleSpinBox* SurrenderDollar = nullptr;
        QCPGraph* Series = nullptr;
    };
    QWidget* BuildDataEntry(QWidget* aParent);
    QWidget* BuildResults(QWidget* aParent);
    void ShowRow();
    void StoreRow();
    void EditorLeft(QWidget* aEditor);
    void FillGrid();
    void FillChart();
    void PublishValues();

    TCalcClientSource FSource;
    std::unique_ptr<TdmRollover> FdmRollover;
    QSpinBox* FYears = nullptr;
    QSpinBox* FDepPerYear = nullptr;
    QDoubleSpinBox* FDepAmount = nullptr;
    TAccountEditors FAccounts[2];
    QTabWidget* FTabs = nullptr;
    QTableWidget* FGrid = nullptr;
    QCustomPlot* FChart = nullptr;
    int FLoading = 0;
};

void RegisterLumpSumTransfer();
