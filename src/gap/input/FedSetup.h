#pragma once

// The first page of the Gap Analysis: whether the spouse takes part, the
// retirement income model, how income above the need is handled, the
// defaults of the cash balance accounts, the side fund and the bucket
// switch. It edits the client's PensionInfo row of the federal pension data;
// its choices decide which other pages are offered.

#include "foundation/model/PensionTypes.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/FieldLinks.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TFBDataSet;

class TframeFedSetup : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedSetup(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override;
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;

    // The income model the page's choices make.
    TRetireTaxMethod IncomeModel() const;
    bool SpouseIncluded() const;

    QRadioButton* SpouseButton(bool aIncluded) const { return aIncluded ? FSpouseInclude : FSpouseExclude; }
    QRadioButton* IncomeModelButton(TRetireTaxMethod aMethod) const { return FIncomeModel[std::size_t(aMethod)]; }
    QRadioButton* ExcessIncomeButton(int aIndex) const { return FExcess[std::size_t(aIndex)]; }
    QCheckBox* BucketBox() const { return FUseBuckets; }
    QDoubleSpinBox* FlatTaxEditor() const { return FFlatTax; }
    QComboBox* TierInclusionEditor() const { return FTierInclusion; }
    QSpinBox* TierCountEditor() const { return FTierCount; }
    QComboBox* DistMethodEditor() const { return FDistMethod; }
    QCheckBox* SameDistMethodBox() const { return FSameDistMethod; }
    QCheckBox* SameDistValuesBox() const { return FSameDistValues; }
    QDoubleSpinBox* PayoutRateEditor() const { return FPayoutRate; }
    QDoubleSpinBox* AnnuityRateEditor() const { return FAnnuityRate; }
    QDoubleSpinBox* PreRetireSideFundEditor() const { return FPreRetSideFund; }
    QComboBox* GlidePathEditor(bool aSideFund) const { return aSideFund ? FSideFundGlidePath : FGlidePath; }
    QWidget* GlidePathRowOf(bool aSideFund) const { return aSideFund ? FSideFundGlidePathRow : FGlidePathRow; }

protected:
    void AfterLoad() override { ClearDataChangedFlag(); }
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TFBDataSet* PensionRow() const;
    void BuildControls();
    void ChoiceClicked();
    void EnsureSpouseRecord();
    void FillDistMethods();
    void FillGlidePaths();
    // The combo with a button beside it that opens the glide path settings page.
    QWidget* GlidePathRow(QComboBox* aCombo, const char* aButtonName);
    void EditGlidePaths(QComboBox* aCombo);
    void EnsureDefaultDistMethod();
    int StoredInt(const char* aField, int aDefault) const;

    TFieldLinks FLinks;
    QRadioButton* FSpouseExclude = nullptr;
    QRadioButton* FSpouseInclude = nullptr;
    std::array<QRadioButton*, 3> FIncomeModel{};  // by TRetireTaxMethod
    QFormLayout* FModelForm = nullptr;
    QDoubleSpinBox* FFlatTax = nullptr;
    QRadioButton* FActTypeControl = nullptr;
    QRadioButton* FSpecificActControl = nullptr;
    QDoubleSpinBox* FTaxWiseThreshold = nullptr;
    std::array<QRadioButton*, 3> FExcess{};
    QGroupBox* FConfigGroup = nullptr;
    QFormLayout* FConfigForm = nullptr;
    QCheckBox* FUseBuckets = nullptr;
    QCheckBox* FUsesGlidePath = nullptr;
    QComboBox* FGlidePath = nullptr;
    QWidget* FGlidePathRow = nullptr;
    QCheckBox* FSameAccumRate = nullptr;
    QDoubleSpinBox* FAccumRate = nullptr;
    QCheckBox* FSameDistMethod = nullptr;
    QComboBox* FDistMethod = nullptr;
    QCheckBox* FSameDistValues = nullptr;
    QDoubleSpinBox* FPayoutRate = nullptr;
    QDoubleSpinBox* FPayoutPercent = nullptr;
    QDoubleSpinBox* FAnnuityRate = nullptr;
    QComboBox* FAnnuityReduceMethod = nullptr;
    QDoubleSpinBox* FAnnuityReduceValue = nullptr;
    QDoubleSpinBox* FPayoutDollar = nullptr;
    QFormLayout* FSideFundForm = nullptr;
    QDoubleSpinBox* FPreRetSideFund = nullptr;
    QDoubleSpinBox* FPostRetSideFund = nullptr;
    QCheckBox* FSideFundUsesGlidePath = nullptr;
    QComboBox* FSideFundGlidePath = nullptr;
    QWidget* FSideFundGlidePathRow = nullptr;
    QComboBox* FTierInclusion = nullptr;
    QSpinBox* FTierCount = nullptr;
    QDoubleSpinBox* FTierValue = nullptr;
    QCheckBox* FIncMonthlySavings = nullptr;
    QGroupBox* FRestrictedGroup = nullptr;
    QCheckBox* FRestrictedDist = nullptr;
    QCheckBox* FRestrictedTax = nullptr;
};
