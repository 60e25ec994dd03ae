#pragma once

// The dialog of the batch window's named participant filters: choose, add,
// rename, delete and clear them, and edit the one shown in simple mode
// (annual income, age and employers). It edits a copy of the window's list;
// only OK hands the copy back, so Cancel leaves the window's filters as
// they were.

#include "batch/filters/FilterList.h"
#include "batch/window/BatchPrompts.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TFilterForm : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aList: the window's filters, copied now and written back by Accept.
    TFilterForm(TFilterList& aList, QWidget* aOwner = nullptr);
    ~TFilterForm() override;

    QString ActiveFilter() const { return FFilterName; }
    void SetActiveFilter(const QString& aName);
    void SetEmployers(const QStringList& aNames);
    // The states the advanced editor's state conditions choose from.
    void SetStates(const QStringList& aNames);
    // What a condition's value is chosen from in the advanced editor:
    // employer and state names; empty for a typed value.
    QStringList ValueChoices(const TBaseFilter* aNode) const;
    // The working copy (tests read it).
    TFilterList& WorkList() { return FWork; }
    TFilterManager* ShownFilter() const { return FFilter; }

    // Stores the shown filter and hands the copy back to the window's list.
    void Accept();
    void ShowNamedFilter(const QString& aName);
    void StoreActiveFilter();
    void BuildSimpleFilter();
    void LoadSimpleControls();
    void ClearSimpleControls();
    bool IsAdvancedMode() const;

    void btnAddClick();
    void btnRenameClick();
    void btnDeleteClick();
    void btnClearClick();
    void cbFilterListClick();
    void rbtnSimpleFilterClick(QObject* aSender);
    // The advanced editor: the shown tree as rows, rebuilt after every drop.
    // Columns: the condition, its comparison, its value, its negation and,
    // for a group, how its members are laid out.
    enum TWorkColumn { wcCondition = 0, wcCompare = 1, wcValue = 2, wcNot = 3, wcLayout = 4 };
    void FilterToTree();
    // Where on a row a drop lands: on it (the drop rules), or on its upper
    // or lower edge, which puts the dragged node beside it in its group.
    enum TDropPlace { dpOn, dpAbove, dpBelow };
    static TDropPlace DropPlaceIn(const QRect& aRowRect, const QPoint& aPoint);
    // A palette entry (by filter class) or a row's node dropped on the node of aTarget (null: the work area).
    void DropPaletteEntry(const QString& aClassName, QTreeWidgetItem* aTarget, TDropPlace aPlace = dpOn);
    void DropTreeNode(QTreeWidgetItem* aSource, QTreeWidgetItem* aTarget, TDropPlace aPlace = dpOn);
    // A group's members stacked (vertical, "Vert") or side by side in its
    // own row (horizontal, "Horz"). Kept while the dialog shows the filter;
    // a filter shown afresh starts vertical.
    enum TDirection { drVert = 0, drHorz = 1 };
    TDirection Direction(const TBaseFilter* aGroup) const;
    void SetDirection(const TBaseFilter* aGroup, TDirection aDirection);
    // Turns the root group horizontal when its rows are taller than the work area.
    void RedrawBestFit();
    void RemoveTreeNode(QTreeWidgetItem* aSource);
    static TBaseFilter* NodeOf(const QTreeWidgetItem* aItem);

    TBatchPrompts Prompts;

    QComboBox* cbFilterList = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClear = nullptr;
    QRadioButton* rbtnSimpleFilter = nullptr;
    QRadioButton* rbtnAdvancedFilter = nullptr;
    QGroupBox* lgSimpleFilter = nullptr;
    QGroupBox* lgAdvancedFilter = nullptr;
    QLabel* lblAdvancedText = nullptr;
    QListWidget* lbxPalette = nullptr;
    QTreeWidget* tvWork = nullptr;
    QCheckBox* chkIncomeFilter = nullptr;
    QRadioButton* rbtnFilterIncomeAbove = nullptr;
    QRadioButton* rbtnFilterIncomeBelow = nullptr;
    QRadioButton* rbtnFilterIncomeBetween = nullptr;
    QDoubleSpinBox* curFilterIncomeAbove = nullptr;
    QDoubleSpinBox* curFilterIncomeBelow = nullptr;
    QDoubleSpinBox* curFilterIncomeBetweenMin = nullptr;
    QDoubleSpinBox* curFilterIncomeBetweenMax = nullptr;
    QCheckBox* chkAgeFilter = nullptr;
    QRadioButton* rbtnFilterAgeBelow = nullptr;
    QRadioButton* rbtnFilterAgeAbove = nullptr;
    QRadioButton* rbtnFilterAgeBetween = nullptr;
    QSpinBox* spnFilterAgeBelow = nullptr;
    QSpinBox* spnFilterAgeAbove = nullptr;
    QSpinBox* spnFilterAgeBetweenMin = nullptr;
    QSpinBox* spnFilterAgeBetweenMax = nullptr;
    QCheckBox* chkEmployerFilter = nullptr;
    QListWidget* ccbxFilterEmployers = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TRangeRows;
    void FillFilterNames();
    void UpdateModeLayout();
    void SetRangeControls(const TRangeRows& aRows, double aValue, bool aGreater);
    void ClearTree();
    // Empty and existing names are refused with their message.
    bool AcceptableNewName(const QString& aName);
    TRangeRows IncomeRows() const;
    TRangeRows AgeRows() const;

    QStringList FEmployers;
    QStringList FStates;
    TFilterList& FTarget;
    TFilterList FWork;
    QString FFilterName;
    TFilterManager* FFilter = nullptr;
    int FLoading = 0;
    int FTreeLoading = 0;
    QHash<const TBaseFilter*, TDirection> FDirections;
};
