#pragma once

// The "Contribution Comparison" result page: one account's current
// contribution strategy beside up to two alternatives, each in editors on the
// left; on the right a summary of seven values per strategy, a chart and a
// grid of contributions and balances. A click on an alternative's heading
// adopts it.

#include "gap/savings/contrib/ContribStrategies.h"
#include "gap/savings/contrib/DCContribAnalysisCalcs.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QVector>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TfrmDBContribAnalysis : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBContribAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                          TRetireCalcs& aCalcs);
    ~TfrmDBContribAnalysis() override;

    static QString ClassName() { return QStringLiteral("TfrmDBContribAnalysis"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("GAP_CONTRIB_ANALYSIS"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void LoadData() override;
    void SaveData() override;
    void UpdateDisplay(TPensionActionState aState) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void SkinChanged() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override
    {
        FdmCalcs.AddPipelines(aPipelines);
        FdmCalcs.AddHooks(aHooks);
    }
    // Any account with a stored alternative strategy.
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override { BeforePrint(); }
    // Every account with a stored alternative in the report data.
    void BeforePrint();

    TContribStrategies& Strategies() { return *FStrategies; }
    TdmDCContribAnalysisCalcs& ReportModule() { return FdmCalcs; }

    // One alternative strategy's editors (n = 1 the second, 2 the third).
    struct TStrategyEditors
    {
        QGroupBox* Group = nullptr;
        QFormLayout* Form = nullptr;
        QPushButton* Remove = nullptr;
        QDoubleSpinBox* IncDelayYears = nullptr;
        QComboBox* ContribMethod = nullptr;
        QDoubleSpinBox* ContribPercent = nullptr;
        QDoubleSpinBox* ContribDollar = nullptr;
        QSpinBox* PercentToPreTax = nullptr;
        QComboBox* ContribIncMethod = nullptr;
        QDoubleSpinBox* ContribIncPercent = nullptr;
        QDoubleSpinBox* ContribIncDollar = nullptr;
        QComboBox* IncLimitMethod = nullptr;
        QSpinBox* YearsInc = nullptr;
        QDoubleSpinBox* MaxIncDollar = nullptr;
        QDoubleSpinBox* MaxIncPercent = nullptr;
        QCheckBox* HasMaxContrib = nullptr;
        QDoubleSpinBox* MaxContribDollar = nullptr;
        QDoubleSpinBox* MaxContribPercent = nullptr;
    };
    const TStrategyEditors& Editors(int aStrategy) const { return FEditors[aStrategy == 2 ? 1 : 0]; }
    QComboBox* AccountSelector() const { return FicbAccounts; }
    QLabel* AccountCaption() const { return FlblAccount; }
    QComboBox* StrategyCount() const { return FicbNumAltStrategies; }
    QPushButton* AddStrategyButton() const { return FbtnAddStrategy; }
    QTabWidget* ResultTabs() const { return FTabs; }
    QCustomPlot* Chart() const { return FChart; }
    QTableWidget* Grid() const { return FGrid; }
    QRadioButton* AccumulationChoice() const { return FrbAccumulation; }
    QRadioButton* RetireBalanceChoice() const { return FrbRetireBalance; }
    QRadioButton* EachDepositChoice() const { return FrbEachDeposit; }
    // The summary cell of a value row (0 description ... 6 additional savings) and strategy.
    QString SummaryText(int aRow, int aStrategy) const;
    QString SummaryCaption(int aRow) const;
    bool SummaryColumnVisible(int aStrategy) const;
    // Whether the editor's row is shown.
    bool EditorRowVisible(int aStrategy, QWidget* aEditor) const;

    // What the editors and the heading clicks do.
    void StrategyEdited(int aStrategy);
    void SetStrategyCountIndex(int aCount);
    void AddStrategy();
    void RemoveStrategy(int aStrategy);
    void AdoptStrategy(int aStrategy);
    void RefreshResults();

private:
    void BuildEditors(int aStrategy, QWidget* aParent);
    void LoadPage();
    void LoadActList();
    void LoadAccountStrategies();
    void LoadStrategyEditors(int aStrategy);
    void ReadStrategyEditors(int aStrategy);
    void UpdateStrategyVisibility();
    void UpdateEditors();
    void UpdateSummary();
    void UpdateGrid();
    void UpdateChart(bool aAccumulation);
    void StrategyCountChanged();
    void SelectAccount(const QString& aUniqueName);
    QString SelectedUniqueName() const;

    TMemIniFile* FOwnSettings = nullptr;
    std::unique_ptr<TContribStrategies> FStrategies;
    TdmDCContribAnalysisCalcs FdmCalcs;
    int FLoading = 0;
    int FPreparingPrint = 0;
    int FLastMaxScenario = 0;
    bool FDataChanged = false;
    std::array<TStrategyEditors, 2> FEditors;

    QLabel* FlblAccount = nullptr;
    QLabel* FlblAccountCaption = nullptr;
    QComboBox* FicbAccounts = nullptr;
    QComboBox* FicbNumAltStrategies = nullptr;
    QPushButton* FbtnAddStrategy = nullptr;
    QTabWidget* FTabs = nullptr;
    QGridLayout* FSummary = nullptr;
    std::array<QPushButton*, 2> FHeadings{};
    QLabel* FCurrentHeading = nullptr;
    std::array<std::array<QLabel*, 3>, 7> FSummaryCells{};
    std::array<QLabel*, 7> FSummaryCaptions{};
    QLabel* FlblAddSavingsNote = nullptr;
    QCustomPlot* FChart = nullptr;
    QRadioButton* FrbAccumulation = nullptr;
    QRadioButton* FrbRetireBalance = nullptr;
    QTableWidget* FGrid = nullptr;
    QRadioButton* FrbAnnual = nullptr;
    QRadioButton* FrbEachDeposit = nullptr;
};

void RegisterContribAnalysisPage();
