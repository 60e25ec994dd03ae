#pragma once

// The special retirement expenses of the Retirement Income page: the list of
// expenses and the editor of the chosen one (name, owner, frequency, start,
// end, amount, yearly increase, taxable), over the model's item list. The
// page loads the list from its rows and stores it back only when it saves.

#include "model/needs/SpecialExpenseItems.h"

#include <QWidget>

#include "model/tax/medicare/MedicareCosts.h"

#include <array>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class QPushButton;
class QSpinBox;
class TBadDataMsgs;

class TGapSpecialExpensesEditor : public QWidget
{
    Q_OBJECT
public:
    explicit TGapSpecialExpensesEditor(QWidget* aParent);

    TSpecialExpenseItems& Items() { return FItems; }
    const TSpecialExpenseItems& Items() const { return FItems; }
    void ClearItems();
    // Shows the items (the first chosen).
    void Load();
    // Shows the chosen item's values again.
    void LoadActiveItem();
    void UpdateControls();
    void GetErrors(TBadDataMsgs& aMsgs) const;
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue);
    bool ShowTaxable() const { return FShowTaxable; }
    void SetShowTaxable(bool aValue);
    TSpecialExpenseItem* ActiveItem() const;
    QString ActiveItemName() const;
    void SetActiveIndex(int aIndex);

    // A new expense with the defaults and a unique name; a Medicare item when asked.
    TSpecialExpenseItem& AddItem(TSpecialExpenseKind aKind = sekNormal);
    void DeleteActiveItem();
    // aBase made unique within the list and no longer than a stored name.
    QString UniqueName(const QString& aBase, const TSpecialExpenseItem* aExcept = nullptr) const;

    // Copies of the adviser's default items under names unique in the list;
    // the copies keep the defaults' negative ids, so they count as unsaved.
    void AddAllDefaultItems();
    void AddDefaultItem(int aIndex);
    // Selects the first item of that name (any case); no match leaves the selection.
    void SetActiveItemName(const QString& aName);
    // Without Medicare (the settings page) neither the Medicare item nor the defaults menu is offered.
    void SetAllowMedicare(bool aValue);
    bool AllowMedicare() const { return FAllowMedicare; }
    // The menu of the "Add" drop-down and the list: Medicare, the default items, their settings.
    QMenu* ConfigMenu() const { return FConfigMenu; }
    // The adviser's default items; null or empty offers none.
    std::function<const TSpecialExpenseItems*()> DefaultItems;
    // "&Edit Defaults..." (disabled when unset).
    std::function<void()> OnEditConfig;

    QListWidget* List() const { return FList; }
    QToolButton* AddButton() const { return FAdd; }
    QLineEdit* NameEditor() const { return FName; }
    QDoubleSpinBox* ValueEditor() const { return FValue; }

    // Takes the name typed for the chosen item; an empty name or one another
    // item has (any case) is refused with a message and the old name put back.
    void RenameActiveItem();
    // The refusal's message; a message box when unset.
    std::function<void(const QString& aTitle, const QString& aText)> OnError;

    // An edit of the expenses (the page reports a change and checks again).
    std::function<void()> OnDataChanged;
    // The household's income of a year, for the Part B premium of an automatic income level.
    std::function<Currency(int aYear)> OnGetAnnualIncome;

    // The monthly amounts of a Medicare item by part (A, B, C, D, total) at
    // the cost table the editor was made with.
    std::array<Currency, 5> MedicareAmounts(const TSpecialExpenseItem& aItem) const;
    const TMedicareCostRec& MedicareCosts() const { return FMedCosts; }
    bool MedicareShown() const { return FMedicareShown; }
    QCheckBox* PartAQualified(int aPerson) const { return FPartA[std::size_t(aPerson)]; }
    QComboBox* PartBIncomeLevel() const { return FPartBLevel; }
    QDoubleSpinBox* PartBTierInflation() const { return FPartBInflation; }
    QDoubleSpinBox* PartCPremium(int aPerson) const { return FPartC[std::size_t(aPerson)]; }
    QDoubleSpinBox* PartDPremium(int aPerson) const { return FPartD[std::size_t(aPerson)]; }
    QDoubleSpinBox* PremiumIncrease() const { return FMedicareCOLA; }
    // The shown monthly amount of a part (0 A ... 3 D, 4 the total).
    QString MedicareAmountText(int aPart) const;

    static constexpr int MaxNameLength = 20;

private:
    void Build();
    void FillList();
    void StoreEditors();
    void DataChanged();

    TSpecialExpenseItems FItems;
    bool FHasSpouse = false;
    bool FShowTaxable = false;
    int FLoading = 0;
    QListWidget* FList = nullptr;
    QFormLayout* FForm = nullptr;
    QLineEdit* FName = nullptr;
    QCheckBox* FActive = nullptr;
    QComboBox* FPerson = nullptr;
    QComboBox* FFreq = nullptr;
    QComboBox* FStartMethod = nullptr;
    QDoubleSpinBox* FStartAge = nullptr;
    QDateEdit* FStartDate = nullptr;
    QDoubleSpinBox* FStartYears = nullptr;
    QComboBox* FEndMethod = nullptr;
    QDoubleSpinBox* FEndAge = nullptr;
    QDateEdit* FEndDate = nullptr;
    QDoubleSpinBox* FEndYears = nullptr;
    QSpinBox* FEndMonths = nullptr;
    QDoubleSpinBox* FValue = nullptr;
    QDoubleSpinBox* FCOLA = nullptr;
    QCheckBox* FTaxable = nullptr;
    QLabel* FMedicareNote = nullptr;
    void BuildConfigMenu();
    void AddCopy(const TSpecialExpenseItem& aDefault);
    bool FAllowMedicare = true;
    QToolButton* FAdd = nullptr;
    QMenu* FConfigMenu = nullptr;
    QWidget* BuildMedicare();
    void FillPartBLevels();
    void ShowMedicare(const TSpecialExpenseItem& aItem);
    void StoreMedicare(TSpecialExpenseItem& aItem) const;
    void UpdateMedicare(const TSpecialExpenseItem& aItem);
    TMedicareCostRec FMedCosts;
    QWidget* FMedicare = nullptr;
    bool FMedicareShown = false;
    int FLastPartBHasSpouse = -1;
    std::array<QCheckBox*, 2> FPartA{};
    QComboBox* FPartBLevel = nullptr;
    QDoubleSpinBox* FPartBInflation = nullptr;
    std::array<QDoubleSpinBox*, 2> FPartC{};
    std::array<QDoubleSpinBox*, 2> FPartD{};
    QDoubleSpinBox* FMedicareCOLA = nullptr;
    std::array<QLabel*, 5> FPartAmount{};
    std::array<QLabel*, 3> FPremiumCaption{};
    QPushButton* FDelete = nullptr;
};
