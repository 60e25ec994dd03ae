#pragma once

// The Medicare premiums of the retirement paycheck: Part A by the 40-quarter
// rule, Part B by the income tier, Parts C and D as typed, for the client
// and, when shown, the spouse, from the current year's Medicare cost table.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/tax/medicare/MedicareCosts.h"
#include "ui/framework/ZARQBaseForm.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class TMemIniFile;

class TfrmMedicareCosts : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmMedicareCosts(QWidget* aOwner = nullptr);
    ~TfrmMedicareCosts() override;

    bool ShowSpouse() const { return FShowSpouse; }
    void SetShowSpouse(bool aValue);
    bool ShowPennies() const { return FShowPennies; }
    void SetShowPennies(bool aValue);
    const TMedicareCostRec& Costs() const { return FMedCosts; }

    bool Active() const;
    Currency PartACostClient() const { return PartACost(csClient); }
    Currency PartBCostClient() const { return PartBCost(); }
    Currency PartCCostClient() const { return EditorCost(0); }
    Currency PartDCostClient() const { return EditorCost(1); }
    Currency TotalCostClient() const { return TotalCostOf(csClient); }
    Currency PartACostSpouse() const { return PartACost(csSpouse); }
    Currency PartBCostSpouse() const { return PartBCost(); }
    Currency PartCCostSpouse() const { return EditorCost(2); }
    Currency PartDCostSpouse() const { return EditorCost(3); }
    Currency TotalCostSpouse() const { return TotalCostOf(csSpouse); }
    Currency TotalCost() const;
    Currency GetMedicareCost(TClientSpouse aCS, TMedicarePart aPart) const;

    // 0 qualified, 1 not qualified.
    int PartAStatus(TClientSpouse aCS) const;
    // The selected Part B tier, -1 without one.
    int SelectedTier() const;

    void SaveToINIFile(TMemIniFile& aIF) const;
    void LoadFromINIFile(const TMemIniFile& aIF);

    // Shows the window without blocking with its top left at aGlobal, kept on the desktop.
    void ShowAt(const QPoint& aGlobal);
    // The top left where a window of aSize shows for aGlobal on aDesktop.
    static QPoint PlaceOnDesktop(const QPoint& aGlobal, const QSize& aSize, const QRect& aDesktop);

    QCheckBox* ActiveBox() const { return FActive; }
    QDoubleSpinBox* PartEditor(TClientSpouse aCS, TMedicarePart aPart) const;
    QRadioButton* TierButton(int aTier) const;
    QString TierCaption(int aTier) const;
    QLabel* TotalLabel(TClientSpouse aCS) const { return FTotalValue[aCS == csSpouse ? 1 : 0]; }

    std::function<void()> OnDataChanged;
    std::function<void()> OnClosed;

protected:
    void done(int aResult) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    Currency PartACost(TClientSpouse aCS) const;
    Currency PartBCost() const;
    Currency EditorCost(int aIndex) const;
    Currency TotalCostOf(TClientSpouse aCS) const;
    void UpdateControls();
    void BuildTiers(int aSelected);
    void ApplyActive();
    void RefreshCaptions();
    void DataChanged();
    QString MoneyText(Currency aValue) const;

    bool FShowSpouse = false;
    bool FShowPennies = false;
    int FLoading = 0;
    TMedicareCostRec FMedCosts;

    QCheckBox* FActive = nullptr;
    QRadioButton* FSingleQualified = nullptr;
    QRadioButton* FSingleNotQualified = nullptr;
    QLabel* FMarriedPartALabel = nullptr;
    std::array<QComboBox*, 2> FMarriedPartA{};
    std::array<QLabel*, 2> FHeaders{};
    QWidget* FTierBox = nullptr;
    QButtonGroup* FTierGroup = nullptr;
    std::array<QRadioButton*, MedicareTierCount> FTiers{};
    QLabel* FPartBNote = nullptr;
    // Client C, client D, spouse C, spouse D.
    std::array<QDoubleSpinBox*, 4> FEditors{};
    std::array<QLabel*, 2> FPartAValue{};
    std::array<QLabel*, 2> FPartBValue{};
    std::array<QLabel*, 2> FTotalValue{};
    QGridLayout* FGrid = nullptr;
};
