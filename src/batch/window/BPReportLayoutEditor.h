#pragma once

// The stored Contribution Analysis layouts: the list of the layout editors
// and the chosen layout's values in the vertical property grid, grouped as
// the layout groups them (paycheck, projections, cost to wait, payout and
// retirement age). Lists of numbers are typed comma-separated and refused,
// with the reason, when an entry is not a number in range.

#include "batch/engine/BPReportLayout.h"
#include "batch/window/BatchLayoutEditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

class TfrmBPReportLayoutEditor : public TBatchLayoutEditorOf<TBPReportLayout>
{
    Q_OBJECT
public:
    explicit TfrmBPReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner = nullptr);


    // Paycheck
    QCheckBox* chkShowCurrentContrib = nullptr;
    QCheckBox* chkShowMaxContrib = nullptr;
    QCheckBox* chkHideZeroValueFields = nullptr;
    QCheckBox* chkShowFICAMedicareOnOneLine = nullptr;
    QComboBox* cbContribMethod = nullptr;
    QLineEdit* edtContribValues = nullptr;
    QComboBox* cbContribValueType = nullptr;
    QComboBox* cbContribValueAction = nullptr;
    QCheckBox* chkHideContribsAboveQuickMax = nullptr;
    QCheckBox* chkShowCurrentContribEvenIfAboveQuickMax = nullptr;
    QCheckBox* chkHideLowerValuePaychecks = nullptr;
    QCheckBox* chkShowAnnualIncrease = nullptr;
    QDoubleSpinBox* speImmediateInc = nullptr;
    QDoubleSpinBox* speAnnualIncPercent = nullptr;
    QCheckBox* chkIncContribForYears = nullptr;
    QSpinBox* speNumYearsIncContrib = nullptr;
    QComboBox* cbAutoIncAct = nullptr;
    QCheckBox* chkAutoIncPreTaxActIfNoRoth = nullptr;
    QCheckBox* chkAllowAutoIncOnCurrContrib = nullptr;
    QCheckBox* chkAutoIncHasMaxContrib = nullptr;
    QDoubleSpinBox* speAutoIncMaxContrib = nullptr;
    QComboBox* cbTaxDisplayMethod = nullptr;
    QCheckBox* chkPrintTaxSavings = nullptr;
    QCheckBox* chkPrintTaxBracket = nullptr;
    QComboBox* cbPreTaxValuesToDisplay = nullptr;
    QCheckBox* chkShowSubMatchingWarning = nullptr;
    QCheckBox* chkIncludeTHPFields = nullptr;
    QCheckBox* chkShowNativeTHPinRed = nullptr;
    QCheckBox* chkRothInclude = nullptr;
    // Roth increases: one choice for all, or by income or age tier.
    QComboBox* cbRothChangeBasis = nullptr;
    QComboBox* cbRothIncFundOption = nullptr;
    QComboBox* cbRothProportionalIncOption = nullptr;
    TLayoutTierTable* tblRothIncomeTiers = nullptr;
    TLayoutTierTable* tblRothAgeTiers = nullptr;
    QComboBox* cbRothDisplayValues = nullptr;
    // Projections
    QCheckBox* chkUseEmployerRaises = nullptr;
    QDoubleSpinBox* speAnnualRaise = nullptr;
    QComboBox* cbProjectionDisplay = nullptr;
    QComboBox* cbAccumType = nullptr;
    QComboBox* cbAbridgeAccumType = nullptr;
    QLineEdit* edtRates = nullptr;
    QLineEdit* edtRatesInCostToWait = nullptr;
    QLineEdit* edtRatesInPayout = nullptr;
    QLineEdit* edtYears = nullptr;
    QSpinBox* speRemoveYearsCloseToRetire = nullptr;
    QCheckBox* chkShowNonRetireYears = nullptr;
    QCheckBox* chkShowRetireYear = nullptr;
    QCheckBox* chkShowRetireYearDetails = nullptr;
    QComboBox* cbRothAccumValueOption = nullptr;
    // Cost to wait
    QCheckBox* chkShowCostToWait = nullptr;
    QLineEdit* edtYearsToWait = nullptr;
    QComboBox* cbCostToWaitDisplay = nullptr;
    // Payout
    QComboBox* cbLifeExpectMethod = nullptr;
    QDoubleSpinBox* speLifeExpectAge = nullptr;
    QDoubleSpinBox* speLifeExpectYears = nullptr;
    QDoubleSpinBox* speInflationRate = nullptr;
    QLineEdit* edtPayoutRates = nullptr;
    QComboBox* cbPayoutDisplay = nullptr;
    std::array<QCheckBox*, 4> chkPayoutVisible{};
    // Retirement age
    QComboBox* cbRetireAgeMethod = nullptr;
    QSpinBox* speCustomRetireAge = nullptr;
    QCheckBox* chkSkipRetiredClients = nullptr;
    QComboBox* cbCloseToRetireAction = nullptr;

protected:
    void ShowValues(int aID, const QString& aName, TMemIniFile& aIni) override;
    bool ReadValues() override;
};

// Reads a comma-separated list of numbers between aMin and aMax; empty, with
// aError set to a message naming aWhat, when an entry is not.
std::vector<double> ReadNumberList(const QString& aText, double aMin, double aMax, const QString& aWhat,
                                   QString& aError);
QString NumberListText(const std::vector<double>& aValues);
