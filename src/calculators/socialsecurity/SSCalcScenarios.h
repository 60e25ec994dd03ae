#pragma once

// "Select Scenarios": starts the background search when the input changed,
// shows its progress with Cancel and the best lifetime income found so far,
// then lists every scenario, lets the adviser pick up to five for comparison
// (check box, Quick Select, instant selects after each run) and shows the
// focused scenario's description, yearly chart and monthly grid.

#include "calculators/socialsecurity/SSBaseForm.h"
#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read these
#include "model/socialsecurity/SSQuickSelect.h"
#endif

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <optional>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;
class TSSScenario;

// The generated scenarios as rows; a row's index is the scenario's index in the
// list. A row still a search's record shows the record's figures; its scenario
// is built when a column needs more.
class QTreeWidget;

// A group row's "Scenarios: n" and "Range: $min - $max" texts.
inline constexpr int SSGroupCountRole = Qt::UserRole + 20;
inline constexpr int SSGroupRangeRole = Qt::UserRole + 21;
class QTreeWidgetItem;

class TSSScenarioListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colID, colIndex, colCompare, colClientActions, colSpouseActions, colLifetimeIncome, colTimeValue, colLumpSum,
                   colIncomeStartDate, colClientAge, colSpouseAge, colStrategy, colCount };
    TSSScenarioListModel(TSSCalcsAsync* aCalcs, QObject* aParent);
    void Reload();
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : colCount; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;

    bool Checked(int aRow) const { return aRow >= 0 && aRow < FChecked.size() && FChecked[aRow]; }
    // A row's figure of a money column without a variant (none for the other columns).
    std::optional<double> MoneyKey(int aRow, int aColumn) const;
    void SetChecked(int aRow, bool aValue);
    int CheckedCount() const;
    // Asked before a box is ticked; false refuses it.
    std::function<bool(int aRow)> OnCanCheck;
    std::function<void(int aRow)> OnCompareChanged;

private:
    // A row's action texts, made when the row is first shown.
    const QString& ActionTexts(int aRow, TClientSpouse aCS) const;

    TSSCalcsAsync* FCalcs;
    QList<bool> FChecked;
    mutable QList<QString> FClientActions, FSpouseActions;
    mutable QList<bool> FActionsMade;
};

// The list sorted on its sort keys; the money columns compare their figures directly.
class TSSScenarioSortModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const override;
};

// The focused scenario's payments, one row per month.
class TframeScenarioGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TframeScenarioGrid(QWidget* aOwner);
    void UpdateControls(const TSSScenario* aScenario, const TSocialSecurityData* aData);
    QTableWidget* Grid() const { return FGrid; }
    double FooterSum(TClientSpouse aCS) const { return FSums[aCS]; }

private:
    QTableWidget* FGrid;
    QLabel* FFooter;
    double FSums[2] = {0, 0};
};

class TfrmSSCalcScenarios : public TfrmBaseSS
{
    Q_OBJECT
public:
    static constexpr int MaxCompare = 5;
    TfrmSSCalcScenarios(QWidget* aOwner, const TSSPageContext& aContext);
    ~TfrmSSCalcScenarios() override;
    static const TSSPageClassInfo& Class();

    bool GetHasDataChanged() const override { return FDataChanged; }
    bool UsesDockSite() const override { return true; }
    bool GetPageEnabled() const override;
    bool GetGraphic(const QString& aImageName, const QSize& aSize, QPicture& aPicture, const TSSScenarios* aScenarios, int aIndex) override;
    void UpdateControls() override;
    void LoadClient(TMemIniFile& aIF) override;
    void SaveClient(TMemIniFile& aIF) override;
    void ActivatePage() override;
    void DeactivatePage() override;
    void FlagCalcChanged() override;
    bool HasCapture() const override { return true; }
    void GetCapture(TCaptureList& aCap) override;
    void SkinChanged() override;

    // What the tests and the window read.
    bool ShowingProgress() const;
    bool Polling() const;
    QString ProgressCaption() const;
    QString ErrorText() const;
    QString AllScenariosCaption() const;
    QString CompareCaption() const;
    TSSScenarioListModel* ScenarioList() const { return FList; }
    QTableWidget* CompareList() const { return FCompare; }
    QComboBox* GroupByBox() const { return FGroupBy; }
    QTreeWidget* GroupView() const { return FGroupView; }
    TframeScenarioGrid* DetailGrid() const { return FDetailGrid; }
    QMenu* QuickSelectMenu() const { return FQuickMenu; }
    QAction* QuickSelectAction(TSSQuickSelectType aType) const;
    QCheckBox* InstantSelectBox(TSSQuickSelectType aType) const;
    const QList<int>& InstantSelects() const { return FInstantSelects; }
    const TSSScenario* ActiveScenario() const { return FActiveScenario; }
    QPushButton* CancelButton() const { return FCancel; }
    QCustomPlot* Chart() const { return FChart; }
    // Ticks or clears the Compare box of a row of the generated list, as a click does.
    bool SetCompare(int aIndex, bool aChecked);
    void ClearComparisons();
    void UpdateQuickSelectMenu();
    // The warning of a sixth pick; replaced by tests.
    std::function<void(const QString& aText)> OnWarning;
    static QString LimitWarning();

private:
    void BuildPage();
    void ShowProgress(bool aShow);
    void TimerTick();
    void UpdateProgress();
    void DoneCalculating();
    void LoadScenarios();
    void ToggleScenario(int aIndex);
    void AddCompareRow(int aIndex);
    void RemoveCompareRowByIndex(int aIndex);
    void SelectionChanged();
    void SaveScenarioSelection();
    bool AssignIDs();
    void DisplayScenario(const TSSScenario* aScenario);
    void DrawScenarioChart(const TSSScenario* aScenario);
    void UpdateColumnVisibility();
    // Rebuilds the grouped view by the Group By choice, all groups collapsed.
    void ApplyGrouping();
    void SyncGroupChecks();
    void UpdateInstantSelectEnables();
    void RestorePageSettings();
    void SavePageSettings();
    void ShowError(const QString& aText);
    QString MoneyText(double aValue) const;
    void CompareRowChanged(int aRow);

    bool FDataChanged = false;
    bool FFlagCalcsChanged = true;
    bool FLoading = true;
    const TSSScenario* FActiveScenario = nullptr;
    TSSLeftAxisType FChartVertAxis = sslatAverage;
    TBottomAxisType FChartHorzAxis = batAges;
    QList<int> FInstantSelects;
    int FUpdatingCompare = 0;

    QWidget* FProgressArea = nullptr;
    QLabel* FProgressCaption = nullptr;
    QLabel* FBestSoFar = nullptr;
    QProgressBar* FProgressBar = nullptr;
    QPushButton* FCancel = nullptr;
    QWidget* FResults = nullptr;
    QLabel* FAllCaption = nullptr;
    QComboBox* FGroupBy = nullptr;
    QToolButton* FQuickSelect = nullptr;
    QMenu* FQuickMenu = nullptr;
    QLabel* FQuickMenuCaption = nullptr;
    QTableView* FListView = nullptr;
    // The scenarios grouped by a start age; shown in place of the list while grouped.
    QTreeWidget* FGroupView = nullptr;
    int FExpandedCount = 0;
    int FUpdatingGroups = 0;
    int FGroupCompareColumn = -1;
    TSSScenarioListModel* FList = nullptr;
    QSortFilterProxyModel* FSorted = nullptr;
    QWidget* FErrorsGroup = nullptr;
    QLabel* FErrorLabel = nullptr;
    QLabel* FCompareCaption = nullptr;
    QTableWidget* FCompare = nullptr;
    QPushButton* FClear = nullptr;
    QLabel* FDescripCaption = nullptr;
    QLabel* FDescrip = nullptr;
    QTabWidget* FDisplayTabs = nullptr;
    QCustomPlot* FChart = nullptr;
    TframeScenarioGrid* FDetailGrid = nullptr;
    QTimer* tmrCalculating = nullptr;
    QCheckBox* FShowStartDate = nullptr;
    QCheckBox* FShowActions = nullptr;
    QPushButton* FAxisAge = nullptr;
    QPushButton* FAxisYear = nullptr;
    QPushButton* FAxisAverage = nullptr;
    QPushButton* FAxisAnnual = nullptr;
    TSSSidePanel* FdpnlDisplayOptions = nullptr;
    TSSSidePanel* FdpnlInstantSelect = nullptr;
    QList<QCheckBox*> FInstantBoxes;
    QList<QAction*> FQuickActions;
    QAction* FClearAll = nullptr;
};
