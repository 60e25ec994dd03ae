#pragma once

// The Taxation page of the Gap Analysis: the tax model of a tax-wise
// analysis. The federal table (a built-in year or one of the adviser's
// own), deductions and the capital gains rate, the state taxation (none, an
// own table or a flat percent), the marginal bracket of this year and the
// tax rate factor from a chosen retirement year on; a preview shows the
// combined brackets of the current year. It edits the PensionInfo row and
// hands every value to the analysis' dollar income model.

#include "gap/input/BaseAdvPension.h"
#include "gap/input/FieldLinks.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSlider;
class QTableWidget;
class TFBDataSet;

class TframeFedTaxation : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedTaxation(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override;
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;

    // The preview's rows: low, high ("N/A" on the last), base tax and rate as shown.
    QList<QStringList> PreviewRows() const;
    void RefreshPreview();

    QRadioButton* FedMethodButton(int aMethod) const { return FFedMethod[std::size_t(aMethod)]; }
    QRadioButton* StateMethodButton(int aMethod) const { return FStateMethod[std::size_t(aMethod)]; }
    QComboBox* FedModelCombo() const { return FFedModel; }
    QComboBox* FedCustomCombo() const { return FFedCustom; }
    QComboBox* StateCustomCombo() const { return FStateCustom; }
    QDoubleSpinBox* StateRateEditor() const { return FStateRate; }
    QDoubleSpinBox* FedDeductEditor() const { return FFedDeduct; }
    QSlider* FactorSlider() const { return FFactor; }
    QSlider* FactorYearSlider() const { return FFactorYear; }
    QCheckBox* ShowAdjustment() const { return FShowAdjustment; }
    QCheckBox* AdjustThreshold() const { return FAdjustThreshold; }
    QLabel* FactorLabel() const { return FFactorLabel; }

protected:
    void CheckData() override;

private:
    TFBDataSet* PensionRow() const;
    void BuildControls();
    void FillCustomTables();
    void MethodClicked();
    int FedMethod() const;
    int StateMethod() const;

    TFieldLinks FLinks;
    bool FUpdatingControls = false;
    std::array<QRadioButton*, 2> FFedMethod{};
    std::array<QRadioButton*, 3> FStateMethod{};
    QComboBox* FFedModel = nullptr;
    QComboBox* FFedCustom = nullptr;
    QComboBox* FStateCustom = nullptr;
    QDoubleSpinBox* FFedDeduct = nullptr;
    QDoubleSpinBox* FCapGains = nullptr;
    QDoubleSpinBox* FMarginal = nullptr;
    QDoubleSpinBox* FStateRate = nullptr;
    QDoubleSpinBox* FStateDeduct = nullptr;
    QSlider* FFactor = nullptr;
    QSlider* FFactorYear = nullptr;
    QLabel* FFactorLabel = nullptr;
    QLabel* FYearLabel = nullptr;
    QCheckBox* FAdjustThreshold = nullptr;
    QCheckBox* FShowAdjustment = nullptr;
    QTableWidget* FPreview = nullptr;
};

