#pragma once

// "Tax Deferral": one savings pattern and two tax rates, four accounts taxed
// differently, what each is worth after taxes, year by year and in charts.

#include "calculators/common/CalcClientRow.h"
#include "calculators/tax_deferral/TaxProductComparison.h"
#include "ui/framework/CalcForm.h"

#include <QAbstractTableModel>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QCPBars;
class QCPGraph;
class QCustomPlot;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class TdmTaxDefer;
class TdmTaxDeferralPrint;
class TTaxDeferralSetup;

// The year grid over the comparison: the year, then each account's deposit
// and balance.
class TTaxDeferralYearsDataSource : public QAbstractTableModel
{
public:
    TTaxDeferralYearsDataSource(TTaxProductComparison& aComparison, const TTaxDeferralSetup& aSetup,
                                QObject* aParent = nullptr);
    int GetRecordCount() const;
    QVariant GetValue(int aRecord, int aItem) const;
    void DataChanged();
    void SetCaptions(const QStringList& aCaptions);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    TTaxProductComparison& FComparison;
    const TTaxDeferralSetup& FSetup;
    QStringList FCaptions;
};

class TfrmChildTaxDeferral : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildTaxDeferral(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmChildTaxDeferral() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("TDA"); }
    QString GetCoverTitle() const override { return QStringLiteral("Hypothetical Tax Deferral Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Savings Comparison"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {rcmtROR}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1318,1319"); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    void SkinChanged() override;

    TTaxProductComparison& Comparison() { return FComparison; }
    TdmTaxDefer& Data() const { return *FdmTaxDefer; }
    TdmTaxDeferralPrint* PrintData() const { return FdmPrint.get(); }
    TTaxDeferralYearsDataSource& YearsDataSource() const { return *FYearsData; }
    void Recalc();
    // The quick-configuration menu as the button opens it.
    void PrepareQuickConfig();
    QAction* ShowAction(int aAccount) const { return FShowActions[aAccount]; }
    QCustomPlot* AccumulationChart() const { return FAreaChart; }
    QCustomPlot* PayoutChart() const { return FBarChart; }
    QAction* View3DAction() const { return FView3D; }
    // "View Charts in 3D": how far the charts' back faces are set off, in pixels.
    static constexpr int ChartDepthPixels = 10;
    int ChartDepth() const;

private:
    void ApplyView3D();
    QWidget* BuildInputs(QWidget* aParent);
    QWidget* BuildResults(QWidget* aParent);
    void BuildQuickConfig(QToolButton* aButton);
    void ShowRow();
    void StoreRow();
    void UpdateDepositVisibility();
    void ShowAccountsChanged();
    void ApplyAccountVisibility();
    void ApplyDepositCaptions();
    void FillAreaChart();
    void FillBarChart();

    TCalcClientSource FSource;
    TTaxDeferralSetup& FSetup;
    TTaxProductComparison FComparison;
    std::unique_ptr<TdmTaxDefer> FdmTaxDefer;
    std::unique_ptr<TdmTaxDeferralPrint> FdmPrint;
    TTaxDeferralYearsDataSource* FYearsData = nullptr;
    QSplitter* FSplitter = nullptr;
    QComboBox* FDepositType = nullptr;
    QSpinBox* FYears = nullptr;
    QDoubleSpinBox* FInterestRate = nullptr;
    QGroupBox* FDepositGroup = nullptr;
    QSpinBox* FDepositsPerYear = nullptr;
    QDoubleSpinBox* FDepositAmount = nullptr;
    QWidget* FPercentIncRow[2] = {};
    QDoubleSpinBox* FPercentInc = nullptr;
    QWidget* FDollarIncRow[2] = {};
    QDoubleSpinBox* FDollarInc = nullptr;
    QGroupBox* FPaycheckGroup = nullptr;
    QDoubleSpinBox* FIncome = nullptr;
    QSpinBox* FPayPerYear = nullptr;
    QDoubleSpinBox* FPercentOfIncome = nullptr;
    QDoubleSpinBox* FRaises = nullptr;
    QDoubleSpinBox* FAccumRate = nullptr;
    QDoubleSpinBox* FDistRate = nullptr;
    QAction* FShowActions[4] = {};
    QAction* FView3D = nullptr;
    QAction* FAnnualDeposits = nullptr;
    QAction* FAccumDeposits = nullptr;
    QTabWidget* FTabs = nullptr;
    QGroupBox* FFinalGroups[4] = {};
    QLabel* FFinalValues[4] = {};
    QTableView* FGrid = nullptr;
    QCustomPlot* FAreaChart = nullptr;
    QCPGraph* FAreas[4] = {};
    QCustomPlot* FBarChart = nullptr;
    QCheckBox* FFullPage = nullptr;
    int FLoading = 0;
};

void RegisterTaxDeferralCalculator();
