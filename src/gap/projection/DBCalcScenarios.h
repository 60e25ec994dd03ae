#pragma once

// The Scenario Compare result page: two to four of the client's what-if
// scenarios (or all of them) drawn side by side as areas of after-tax
// income or of balances over the retirement years. The page switches the
// analysis to each compared scenario in turn and puts the scenario that
// was active back, whatever happens.

#include "ui/framework/DBCalcBaseFrame.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;
class TfrmGapScenarios;
class TComapreScenarios;

class TfrmDBCalcScenarios : public TfrmDBCalcBaseFrame
{
    Q_OBJECT

public:
    TfrmDBCalcScenarios(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                        TRetireCalcs& aCalcs);
    ~TfrmDBCalcScenarios() override;
    static QString ClassName() { return QStringLiteral("TfrmDBCalcScenarios"); }
    static TDBCalcFrameClass ClassInfo();

    void UpdateDisplay(TPensionActionState aState) override;
    // Every scenario input changes what the scenarios compare.
    TRetireSavingsSolutionSet GetConfigurableControls(bool) override { return TRetireSavingsSolutionSet::All(); }

    // What the last build compared, for tests.
    const TComapreScenarios& Compared() const { return *FScenarios; }
    QString ErrorText() const;
    bool CompareIncomes() const;
    void SetCompareIncomes(bool aValue);
    QCheckBox* CompareAll() const { return chkCompareAll; }
    QSpinBox* NumToCompare() const { return spnNumToCompare; }
    QComboBox* ScenarioEditorCombo(int aIndex) const { return FEditors.at(static_cast<std::size_t>(aIndex)); }
    QCustomPlot* Chart() const { return chrtCompare; }

private:
    int NumToCompare(int aScenarioCount) const;
    void RefillEditors(const QStringList& aNames, const QList<int>& aIDs);
    void BuildChart();
    void OptionChanged();

    int FLoading = 0;
    std::unique_ptr<TComapreScenarios> FScenarios;
    QWidget* FCompareGroup = nullptr;
    QWidget* FErrorGroup = nullptr;
    QWidget* FSelectGroup = nullptr;
    QWidget* FEditorGroup = nullptr;
    QLabel* lblError = nullptr;
    QRadioButton* lrbnCompareIncomes = nullptr;
    QRadioButton* lrbnCompareBalances = nullptr;
    QWidget* FIncomeAxisGroup = nullptr;
    QRadioButton* lrbnMonthlyIncome = nullptr;
    QRadioButton* lrbnAnnualIncome = nullptr;
    QCheckBox* chkCompareAll = nullptr;
    QLabel* lblNumToCompare = nullptr;
    QSpinBox* spnNumToCompare = nullptr;
    std::array<QComboBox*, 4> FEditors{};
    std::array<QWidget*, 4> FEditorItems{};
    QCustomPlot* chrtCompare = nullptr;
};

// Adds the page to the Gap Analysis result pages.
void RegisterScenarioComparePage();
