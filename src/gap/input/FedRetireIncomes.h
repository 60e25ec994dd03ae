#pragma once

// The Retirement Income page of the Gap Analysis: how much the client (and
// the spouse) need in retirement, as a percent of the income at retirement
// (flat, a predefined model or tiers of the client's own), as monthly amounts
// in today's dollars with later changes, or (tax-wise) as after-tax monthly
// amounts; the cost-of-living adjustments and the cash balance wanted at life
// expectancy. It edits the PensionInfo row and the tier and change rows of the
// federal pension data and hands every edit to the analysis' need models.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/FieldLinks.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableView;
class QToolButton;
class TFBDataSet;
class TGapSpecialExpensesEditor;
class TRetirencomeLevels;
class TRetireBudgetGrid;
class TBudgetOptionsPanel;
class QMenu;
class QSortFilterProxyModel;
class TRetireIncomeDollarModel;
class TRetireIncomePercentModel;

// The rows of one of the page's grids (tiers of the custom model, changes of
// the dollar need). Edits are posted at once; the numbers of a cell shown as
// "N/A" stay stored and reach the model all the same.
class TNeedRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TKind { nkChoice, nkNumber, nkMoney, nkPercent, nkEventValue };
    struct TColumn
    {
        QString Field;
        QString Header;
        TKind Kind = nkNumber;
        double Min = 0;
        double Max = 0;
        // Choice columns: value and text.
        std::vector<std::pair<int, QString>> Choices;
        // The cell shows "N/A" for this row.
        std::function<bool(int aRow)> NotApplicable;
    };
    using TDataSetGetter = std::function<TFBDataSet*()>;
    TNeedRowsModel(QObject* aParent, TDataSetGetter aDataSet, std::vector<TColumn> aColumns);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

    const TColumn& Column(int aColumn) const { return FColumns.at(std::size_t(aColumn)); }
    int ColumnOf(const QString& aField) const;
    // The stored value of a cell; null when empty.
    QVariant Value(int aRow, const QString& aField) const;
    // The choices a choice cell of aRow offers (all of the column's unless limited).
    std::function<std::vector<std::pair<int, QString>>(int aRow, int aColumn)> RowChoices;
    // The event of a change row decides how its event value is edited and shown.
    std::function<int(int aRow)> EventOfRow;
    // Appends a row with the data module's defaults; returns its index.
    int AppendRow();
    void DeleteRow(int aRow);
    void Refresh();

signals:
    void RowsEdited();

private:
    TFBDataSet* DataSet() const;
    TDataSetGetter FDataSet;
    std::vector<TColumn> FColumns;
};

// Editors of the grid cells by column kind.
class TNeedRowsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TNeedRowsDelegate(TNeedRowsModel& aModel, QObject* aParent) : QStyledItemDelegate(aParent), FModel(aModel) {}
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override;
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override;

private:
    TNeedRowsModel& FModel;
};

class TframeFedRetireIncomes : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedRetireIncomes(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override;
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;
    void UpdateCurrScenario() override;

    TRetireIncomeTaxNeutralMethod GetIncomeNeedsMethod() const;
    void SetIncomeNeedsMethod(int aValue);
    TRetirePercentIncomeMethod GetPercentIncomeMethod() const;
    void SetPercentIncomeMethod(int aValue);
    // Binds the four monthly editors to the after-tax or the today's-dollar columns.
    void SetDollarNeedFields();
    void AssignPercentModel(TRetireIncomePercentModel& aNeed);
    void AssignDollarModel(TRetireIncomeDollarModel& aNeed);
    void UpdateIncomeModelItems();
    void UpdateTierEvents(int aFocusedRow);
    // Replaces the tier rows by the events of the model with aModelID.
    void CopyModel(int aModelID);
    // The special expenses from the RetireDistInfo rows, and back (new only: append the unsaved ones).
    void LoadSpecialExpenses();
    // Appended expenses take their rows' ids, in the analysis too.
    void SaveSpecialExpenses(bool aNewOnly);
    // The editor's expenses as the active need model's (none under the budget method).
    void AssignSpecialExpenses();
    // The household's income in aYear: each person's pay carried forward with their raises.
    Currency GetAnnualIncome(int aYear) const;
    TGapSpecialExpensesEditor& SpecialExpenseEditor() const { return *FSpecialExpenseEditor; }
    TRetireBudgetGrid& Budget() const { return *FBudget; }
    QTableView* BudgetGrid() const { return FBudgetGrid; }
    // The budget text is read into the grid; written back by SaveData only when it changed.
    void LoadBudget();
    void SaveBudget();
    // The configuration panel of the focused budget item and the budget menu.
    void ShowBudgetOptions();
    void StoreBudgetOptions();
    void UpdateBudgetControls();
    void SetBudgetFilter(bool aOnlyValues);
    // The budget row (of the grid's model) the panel shows; -1 when none.
    int FocusedBudgetRow() const { return FBudgetRow; }
    void FocusBudgetRow(int aRow);
    TBudgetOptionsPanel& BudgetPanel() const { return *FBudgetPanel; }
    QMenu* BudgetMenu() const { return FBudgetMenu; }
    QToolButton* BudgetConfigButton() const { return FBudgetConfigButton; }
    // Pops the budget menu up at the "Config" button unless it is open.
    void PopupBudgetMenu();
    // Asks for a file, then exports or imports; the ...To and ...From forms take
    // the file and report a failure in a message box, false then.
    void ExportBudgetData();
    void ImportBudgetData();
    bool ExportBudgetTo(const QString& aFileName);
    bool LoadBudgetFromFile(const QString& aFileName);

    QRadioButton* MethodButton(TRetireIncomeTaxNeutralMethod aMethod) const { return FMethod[std::size_t(aMethod)]; }
    QRadioButton* PercentMethodButton(TRetirePercentIncomeMethod aMethod) const { return FPercentMethod[std::size_t(aMethod)]; }
    QDoubleSpinBox* ClientNeedEditor() const { return FClientNeed; }
    QDoubleSpinBox* PhaseNeedEditor(int aIndex) const { return FPhaseNeed[std::size_t(aIndex)]; }
    // 0 client, 1 first retirement, 2 both retired, 3 survivor.
    QDoubleSpinBox* MonthlyEditor(int aIndex) const { return FMonthly[std::size_t(aIndex)]; }
    QString MonthlyField(int aIndex) const { return FMonthlyFields[std::size_t(aIndex)]; }
    QComboBox* ModelCombo() const { return FModelCombo; }
    QDoubleSpinBox* PreRetireCOLAEditor() const { return FPreRetireCOLA; }
    QDoubleSpinBox* RetireCOLAEditor() const { return FRetireCOLA; }
    QDoubleSpinBox* CashBalanceEditor() const { return FCashBalance; }
    TNeedRowsModel& TierModel() const { return *FTierModel; }
    TNeedRowsModel& ChangeModel() const { return *FChangeModel; }
    QTableView* TierGrid() const { return FTierGrid; }
    QTableView* ChangeGrid() const { return FChangeGrid; }
    QGroupBox* Group(const char* aName) const;
    // Which groups the page's rules show, whatever tab is on display.
    bool GroupShown(const char* aName) const;

protected:
    void CheckData() override;
    void AfterLoad() override { ClearDataChangedFlag(); }

private:
    TFBDataSet* PensionRow() const;
    // The two method choices, written as soon as they are clicked.
    void SaveChoices();
    void BuildControls();
    QWidget* BuildTierGrid(QWidget* aParent);
    QWidget* BuildChangeGrid(QWidget* aParent);
    void LoadMonthly();
    void StoreMonthly(int aIndex);
    void ShowGroup(QGroupBox* aGroup, bool aShown);
    void ReportChange();
    double StoredFloat(const char* aField, double aDefault) const;

    TFieldLinks FLinks;
    TRetirencomeLevels* FIncomeModels = nullptr;
    bool FUpdatingControls = false;
    std::array<QRadioButton*, 3> FMethod{};
    std::array<QRadioButton*, 3> FPercentMethod{};
    QDoubleSpinBox* FClientNeed = nullptr;
    QComboBox* FModelCombo = nullptr;
    std::array<QDoubleSpinBox*, 3> FPhaseNeed{};
    std::array<QDoubleSpinBox*, 4> FMonthly{};
    std::array<QString, 4> FMonthlyFields;
    QFormLayout* FMonthlyForm = nullptr;
    QDoubleSpinBox* FPreRetireCOLA = nullptr;
    QDoubleSpinBox* FRetireCOLA = nullptr;
    QDoubleSpinBox* FCashBalance = nullptr;
    QFormLayout* FPercentForm = nullptr;
    QToolButton* FCopyModel = nullptr;
    TGapSpecialExpensesEditor* FSpecialExpenseEditor = nullptr;
    TNeedRowsModel* FTierModel = nullptr;
    TRetireBudgetGrid* FBudget = nullptr;
    QTableView* FBudgetGrid = nullptr;
    bool FBudgetChanged = false;
    QWidget* BuildBudgetGrid(QWidget* aParent);
    void UpdateBudgetColumns();
    void BuildBudgetMenu();
    // The "Config" button above the grid, the filter under it and the panel beside it.
    QWidget* BuildBudgetPanel(QWidget* aParent);
    void BudgetPanelClicked(QObject* aControl);
    void BudgetEditorExited(QObject* aControl);
    // The moments of the panel in the form not in force, from the one in force, for the panel's owner.
    void RecomputeBudgetMoments();
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    TBudgetOptionsPanel* FBudgetPanel = nullptr;
    QSortFilterProxyModel* FBudgetFilter = nullptr;
    QToolButton* FBudgetConfigButton = nullptr;
    QMenu* FBudgetMenu = nullptr;
    int FBudgetRow = -1;
    TNeedRowsModel* FChangeModel = nullptr;
    QTableView* FTierGrid = nullptr;
    QTableView* FChangeGrid = nullptr;
    TRetireIncomeEventSet FTierOffered = RETIRE_INCOME_EVENTS_ALL;
    std::vector<QGroupBox*> FGroups;
    std::vector<QString> FShownGroups;
};
