#pragma once

// The stored Participant Gap layouts: the list of the layout editors and the
// chosen layout's main values in the vertical property grid.

#include "batch/gap/BatchGapLayout.h"
#include "batch/window/BatchLayoutEditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QLineEdit;
class TReportColorButton;

class TfrmBatchGapReportLayoutEditor : public TBatchLayoutEditorOf<TBatchGapReportLayout>
{
    Q_OBJECT
public:
    explicit TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner = nullptr);


    QDoubleSpinBox* speRetireIncomePercent = nullptr;
    QDoubleSpinBox* speRetireInflation = nullptr;
    QDoubleSpinBox* spePreRetireReturn = nullptr;
    QDoubleSpinBox* speRetireROR = nullptr;
    QComboBox* cbLifeExpectMethod = nullptr;
    QDoubleSpinBox* speLifeExpectAge = nullptr;
    QDoubleSpinBox* speLifeExpectYears = nullptr;
    QSpinBox* speCustomRetireAge = nullptr;
    QCheckBox* chkIncludeSocialSecurity = nullptr;
    QCheckBox* chkUseMinimumRaise = nullptr;
    QDoubleSpinBox* speMinimumAnnualRaise = nullptr;
    QComboBox* cbWordChoiceRaises = nullptr;
    // Roth increases: one choice for all, or by income or age tier.
    QComboBox* cbRothIncFundOption = nullptr;
    QComboBox* cbRothProportionalIncOption = nullptr;
    QComboBox* cbRothContribChangeBasis = nullptr;
    TLayoutTierTable* tblRothTiers = nullptr;
    // The summary report: its tables and charts.
    QCheckBox* chkVisibleGrids = nullptr;
    QCheckBox* chkCharts3D = nullptr;
    QCheckBox* chkShowIncomeAboveNeed = nullptr;
    // The range charts' bar colours in turn, as "#RRGGBB" typed comma-separated; empty: the report's own.
    QLineEdit* edtSummaryColors = nullptr;
    // Whether each summary chart prints, by chart id (TBGSummaryChartID) less one.
    std::array<QCheckBox*, 6> chkSummaryCharts{};
    // The income sources wherever the gap reports chart them.
    TReportColorButton* clrSSAct = nullptr;
    TReportColorButton* clrPreTaxAct = nullptr;
    TReportColorButton* clrShortfall = nullptr;

protected:
    void ShowValues(int aID, const QString& aName, TMemIniFile& aIni) override;
    bool ReadValues() override;
};
