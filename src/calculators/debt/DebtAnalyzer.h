#pragma once

// "Debt Analyzer": the client's debts paid as scheduled against paying them
// off with loans from the plan account, with the recommended actions.

#include "calculators/debt/DebtMinimizer.h"
#include "calculators/debt/DebtMinimizerDM.h"
#include "ui/framework/CalcForm.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>

class QCheckBox;
class QCustomPlot;
class QRadioButton;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeView;
class TDBAccess;
class TLoanMinimizerConfig;
class TZARQNumberEdit;

// The debt rows of LoanActInfo, edited in place.
class TDebtGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colType, colBalance, colPayment, colAPR, colNumPeriods, colInterestPaid, colCount };

    explicit TDebtGridModel(TdmDebtMinimizer& aData, QObject* aParent = nullptr);
    void Refresh();
    void AddDebt();
    void DeleteDebt(int aRow);
    // Every row pays off (and there is at least one).
    bool AllRowsPayOff() const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole = Qt::EditRole) override;

signals:
    void DebtsChanged();

private:
    struct TRow
    {
        int Type = 0;
        double Balance = 0;
        double Payment = 0;
        double APR = 0;
        TDebtRowCalc Calc;
    };
    void ReadRows();

    TdmDebtMinimizer& FData;
    std::vector<TRow> FRows;
};

class TfrmDebtMinimizer : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmDebtMinimizer(QWidget* aOwner = nullptr, TDBAccess* aDB = nullptr, std::function<int()> aClientID = {});
    ~TfrmDebtMinimizer() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("DebtMin"); }
    QString GetCoverTitle() const override { return QStringLiteral("Debt Analysis Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return TReportClacMetodTypeSet{rcmtROR}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    QString DefaultReportIds() const override { return QStringLiteral("1257"); }
    QString GetReportCaption() const override { return QStringLiteral("Debt Analyzer"); }
    bool LoadClient() override;
    bool SaveClient() override;
    bool GetDataChanged() const override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void SkinChanged() override;

    TDebtMinimizer& Minimizer() { return FDebtMinimizer; }
    TdmDebtMinimizer& Data() const { return *FData; }
    TDebtGridModel& Debts() const { return *FDebtGrid; }
    // Renames the plan in the captions and the comparison.
    void SetPlanName(const QString& aName);
    bool CalculationsEnabled() const;
    void ShowCalculations();
    // 0 the plan balances, 1 the total debts, 2 both.
    int ChartMode() const;
    void UpdateChart();

    TZARQNumberEdit* edActBalance = nullptr;
    TZARQNumberEdit* edPayPerYear = nullptr;
    TZARQNumberEdit* edDepPerYear = nullptr;
    TZARQNumberEdit* edDeposit = nullptr;
    TZARQNumberEdit* edRateOfReturn = nullptr;
    TZARQNumberEdit* edTaxBracket = nullptr;
    TZARQNumberEdit* edIncreaseToTSA = nullptr;
    TZARQNumberEdit* edLoanRate = nullptr;
    TZARQNumberEdit* edLoanablePercent = nullptr;
    TZARQNumberEdit* edBaseRate = nullptr;
    QCheckBox* chkCurrentLoan = nullptr;
    TZARQNumberEdit* edLoanBalance = nullptr;
    TZARQNumberEdit* edLoanPayment = nullptr;
    QTreeView* grdDebts = nullptr;
    QToolButton* btnAddDebt = nullptr;
    QToolButton* btnDeleteDebt = nullptr;
    QTabWidget* tabMain = nullptr;
    QGroupBox* grpAccount = nullptr;
    QGroupBox* grpLoan = nullptr;
    QLabel* lblPercentCaption = nullptr;
    QLabel* lblTotalDebt = nullptr;
    QLabel* lblTotalPayment = nullptr;
    QTableWidget* grdComparison = nullptr;
    QTableWidget* grdActions = nullptr;
    QTabWidget* tabCalcs = nullptr;
    QRadioButton* rbActValues = nullptr;
    QRadioButton* rbTotalDebt = nullptr;
    QRadioButton* rbBalancesAndDebt = nullptr;
    QCustomPlot* chrtCompare = nullptr;

private:
    void BuildControls();
    void LoadEditors();
    void UpdateInputState();
    void ApplyPlanName();
    // The process-wide settings, registered on first use.
    static TLoanMinimizerConfig& LoanConfig();

    TDebtMinimizer FDebtMinimizer;
    std::unique_ptr<TdmDebtMinimizer> FData;
    TDebtGridModel* FDebtGrid = nullptr;
    std::function<int()> FClientID;
    int FLoading = 1;
    double FPayPerYearOnEnter = 0;
    QString FPlanName;
};

void RegisterDebtAnalyzer();
