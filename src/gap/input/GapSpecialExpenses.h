#pragma once

// The special retirement expenses of the Retirement Income page: the list of
// expenses and the editor of the chosen one (name, owner, frequency, start,
// end, amount, yearly increase, taxable), over the model's item list. The
// page loads the list from its rows and stores it back only when it saves.

#include "model/needs/SpecialExpenseItems.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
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

    QListWidget* List() const { return FList; }
    QLineEdit* NameEditor() const { return FName; }
    QDoubleSpinBox* ValueEditor() const { return FValue; }

    // An edit of the expenses (the page reports a change and checks again).
    std::function<void()> OnDataChanged;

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
    QPushButton* FDelete = nullptr;
};
