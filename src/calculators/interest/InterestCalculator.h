#pragma once

// "Interest Calculator": one accumulation, distribution or loan with one of
// its values calculated from the others, its year grid and its print hooks.

#include "calculators/interest/IntCalcChart.h"
#include "calculators/interest/IntCalcClass.h"
#include "calculators/interest/IntCalcGrids.h"
#include "calculators/interest/IntCalcReport.h"
#include "ui/framework/CalcForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QVBoxLayout;
class QToolButton;
class TDBAccess;
class TZARQGridView;
class TZARQNumberEdit;
class TdmInterestCalc;
class TIntCalcSetup;



class TfrmChildInterest : public TCalculateForm
{
    Q_OBJECT
public:
    // Without aDB the program's client database and the client data module's client.
    explicit TfrmChildInterest(QWidget* aOwner = nullptr, TDBAccess* aDB = nullptr,
                               std::function<int()> aClientID = {});
    ~TfrmChildInterest() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override;
    QString GetCoverTitle() const override;
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    bool PreparePrint() override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    TIntCalcReport& Report() { return FReport; }
    QString DefaultReportIds() const override { return QStringLiteral("1166,1167,1169,1172,1402,1403"); }
    QString GetReportCaption() const override { return QStringLiteral("Interest Calculator"); }
    bool LoadClient() override;
    bool SaveClient() override;
    bool GetDataChanged() const override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void SkinChanged() override;

    TIntCalcClass& Calc1() { return FCalc1; }
    TdmInterestCalc& Data() const { return *FdmIntCalc; }
    TAccumDistGridData& GridData() const { return *FGridData; }
    TIntCalcTypeOfFund TypeOfFund() const;
    TIntCalcCalculateInterestField CalcField() const;
    bool ErrorShown() const;

    // Inputs by their table columns; object names are the column names.
    QComboBox* cbTypeOfFund = nullptr;
    QComboBox* cbCalculation = nullptr;
    TZARQNumberEdit* edPresentValue = nullptr;
    TZARQNumberEdit* edInterestRate = nullptr;
    TZARQNumberEdit* edNumberOfYears = nullptr;
    QComboBox* cbDepositType = nullptr;
    TZARQNumberEdit* edDepositsAYear = nullptr;
    TZARQNumberEdit* edAmountOfDeposit = nullptr;
    TZARQNumberEdit* edPercentOfIncome = nullptr;
    TZARQNumberEdit* edIncreaseInDeposit = nullptr;
    QComboBox* cbDepositsOccur = nullptr;
    QCheckBox* chkIncludeTaxRate = nullptr;
    TZARQNumberEdit* edTaxRate = nullptr;
    TZARQNumberEdit* edFutureValue = nullptr;
    QLabel* lblResultCaption = nullptr;
    QLabel* lblResult = nullptr;
    QGroupBox* grpError = nullptr;
    QLabel* lblError = nullptr;
    QToolButton* btnCalculate = nullptr;
    QComboBox* cbGridDisplay = nullptr;
    QCheckBox* chkCarryValues = nullptr;
    QLabel* lblFootnote = nullptr;
    QTabWidget* tabResults = nullptr;
    TZARQGridView* grdAccount = nullptr;
    QWidget* pnlInputs = nullptr;
    QCheckBox* chkFullPage = nullptr;
    // The distribution part of Accumulation & Distribution.
    QGroupBox* grpDistribution = nullptr;
    QLabel* lblCalculatedAccum = nullptr;
    QComboBox* cbDistCalcField = nullptr;
    QComboBox* cbDepositTypeDist = nullptr;
    TZARQNumberEdit* edDepositsAYearDist = nullptr;
    TZARQNumberEdit* edAmountOfDepositDist = nullptr;
    TZARQNumberEdit* edIncreaseInDepositDist = nullptr;
    TZARQNumberEdit* edInterestRateDist = nullptr;
    TZARQNumberEdit* edNumberOfYearsDist = nullptr;
    QComboBox* cbDepositsOccurDist = nullptr;
    TZARQNumberEdit* edTaxRateDist = nullptr;
    TZARQNumberEdit* edFutureValueDist = nullptr;
    QLabel* lblDistResultCaption = nullptr;
    QLabel* lblDistResult = nullptr;
    TZARQGridView* grdDistribution = nullptr;
    QLabel* lblChartFootnote = nullptr;
    QToolButton* btnOptions = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* actIncludeTaxRate = nullptr;
    QAction* actGridDisplay[3] = {};
    QAction* actFullWidth = nullptr;
    QAction* actAlignLeft = nullptr;
    QAction* actBestFit = nullptr;
    TIntGridColumDisplay ColumnDisplay() const { return FColumnDisplay; }
    TIntCalcChart& Chart() const { return *FChart; }
    TIntCalcClass& DistCalc() { return FDistCalc; }
    TIntCalcClass& Calc2() { return FCalc2; }
    // Full page, and the compliance settings allow a second account.
    bool TwoAccounts() const;
    void SetFullPage(bool aValue);

public slots:
    // The calculate action.
    void Calculate();
    // The recalculation an edit of the grid posts.
    void RecalcFromGrid();
    // "Save to File..." of the grid; the file written, or empty.
    QString SaveGridToFile(const QString& aFileName = {});

private:
    void BuildControls();
    void LoadEditors();
    void ConnectEditor(TZARQNumberEdit* aEdit, const char* aField);
    void InputChanged();
    void UpdateControls();
    void CalculateValues();
    void CalculateValuesDist();
    void BuildDistribution(QVBoxLayout* aLeft);
    void ShowError(const QString& aMessage);
    void WriteResult(const QVariant& aValue);
    void UpdateFootnote();
    void DrawChart();
    void BuildOptionsMenu();
    void SetColumnDisplay(TIntGridColumDisplay aValue);
    void BestFitColumns();
    QString Word(const char* aAccum, const char* aDist, const char* aLoan) const;

    TIntCalcClass FCalc1;
    TIntCalcClass FCalc2;
    TIntCalcClass FDistCalc;
    TIntCalcReport FReport{FCalc1};
    std::unique_ptr<TdmInterestCalc> FdmIntCalc;
    TAccumDistGridData* FGridData = nullptr;
    TAccumDistGridData* FDistGridData = nullptr;
    TIntCalcChart* FChart = nullptr;
    TIntGridColumDisplay FColumnDisplay = igcdFullWidth;
    QFormLayout* FDistInputs = nullptr;
    std::function<int()> FClientID;
    TIntCalcSetup* FSetupIntCalc = nullptr;
    QFormLayout* FInputs = nullptr;
    QGroupBox* FValuesGroup = nullptr;
    int FLoading = 0;
    bool FAssigningValues = true;
    bool FFullPage = false;
};

// Adds the window to the calculator registry; once at start-up.
void RegisterInterestCalculator();
