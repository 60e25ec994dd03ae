#pragma once

// The editors of the bucket window: the common base the window loads,
// recalculates and refreshes in one call, the funding-account editor and
// the bucket editor.

#include "gap/buckets/AllocFunding.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "gap/buckets/RIABaseFrame.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QPoint;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TMemIniFile;
class TRetireAllocAct;
class TRetireAllocActs;
class TRetireCalcs;

enum TAssetAllocEditorType { aaetFundingActs, aaetActEditor, aaetChart };
enum TAllocEditDataChanged { aedcNone, aedcChart, aedcAlloc };

class TframeAllocBaseEditor : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeAllocBaseEditor(QWidget* aOwner, TRetireCalcs& aCalcs) : TZARQBaseFrame(aOwner), FRetireCalcs(aCalcs) {}
    virtual TAssetAllocEditorType EditorType() const = 0;
    virtual void LoadData() = 0;
    virtual void UpdateCalcs(TAllocCalcState) {}
    virtual void UpdateControls() {}
    virtual void ClearCalcs() {}
    int LoadSortOrder() const { return static_cast<int>(EditorType()); }

protected:
    TRetireCalcs& FRetireCalcs;
};

class TAllocEditors
{
public:
    void Add(TframeAllocBaseEditor* aEditor) { FItems.push_back(aEditor); }
    // Sorts by load order (funding, buckets, chart) and keeps that order.
    void LoadData();
    void UpdateCalcs(TAllocCalcState aState);
    void UpdateControls();
    void ClearCalcs();
    int Count() const { return static_cast<int>(FItems.size()); }
    TframeAllocBaseEditor* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TframeAllocBaseEditor*> FItems;
};

class TframeRetireIncomeAllocFunding : public TframeAllocBaseEditor
{
    Q_OBJECT
public:
    TframeRetireIncomeAllocFunding(QWidget* aOwner, TRetireCalcs& aCalcs);
    TAssetAllocEditorType EditorType() const override { return aaetFundingActs; }
    void LoadData() override;
    void UpdateCalcs(TAllocCalcState aState) override;
    void UpdateControls() override;
    void ClearCalcs() override;
    void SaveData();
    void UpdateActList();

    TAllocFundingLists& Lists() { return FLists; }
    QComboBox* AllocFunding() const { return FAllocFunding; }
    QTableWidget* NotUsed() const { return FNotUsedGrid; }
    QTableWidget* Funding() const { return FFundingGrid; }
    // The value beside a totals caption ("Today", "Before Transfer"...); "-" when cleared.
    QString Total(int aRow, int aColumn) const;
    bool TotalsVisible() const;
    int RequiredWidth() const;

    TMemIniFile* FINIFile = nullptr;
    std::function<void()> OnDataChanged;
    std::function<void()> OnRequestUpdateCalcs;
    std::function<void()> OnUpdateDisplay;
    std::function<void()> OnClearAllBuckets;
    std::function<bool()> OnGetPageIsActive;

    // Moves the given rows (list 0 not used, 1 funding) and tells the window.
    bool MoveRows(bool aFromFunding, const std::vector<int>& aRows, bool aToFunding, int aTarget);
    // A drag of aSource's selected rows over aTarget at aOverRow (-1: no row):
    // whether it may drop there and, with aDrop, the move.
    bool DropRows(QTableWidget* aSource, QTableWidget* aTarget, int aOverRow, bool aDrop);
    // The same at a point of the screen: over one of the two lists, or nothing.
    bool DropAt(QTableWidget* aSource, const QPoint& aGlobal, bool aDrop);
    // With the debug switch: the group of "Resize Grid Height", "Clear All Buckets" and "Values to Trace Log".
    QWidget* DebugGroup() const { return FDebugGroup; }
    QPushButton* ClearAllButton() const { return FClearAll; }
    // The funding list, its totals and the accounts not used, as the trace log gets them.
    QStringList FundingValues() const;
    void ValuesToTraceLog() const;

private:
    void FillGrids();
    void FitGridHeights();
    void Changed();
    bool PageActive() const { return OnGetPageIsActive && OnGetPageIsActive(); }

    TAllocFundingLists FLists;
    QComboBox* FAllocFunding;
    QTableWidget* FNotUsedGrid;
    QTableWidget* FFundingGrid;
    QWidget* FTotalsGroup;
    QLabel* FTotals[4][4] = {};
    QLabel* FTotalCaptions[4] = {};
    QLabel* FNote;
    QWidget* FDebugGroup;
    QPushButton* FClearAll;
    int FLoading = 0;
};

class TframeRetireIncomeAllocEditors : public TframeAllocBaseEditor
{
    Q_OBJECT
public:
    TframeRetireIncomeAllocEditors(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRetireIncomeAllocEditors() override;
    TAssetAllocEditorType EditorType() const override { return aaetActEditor; }
    void LoadData() override;
    void UpdateCalcs(TAllocCalcState aState) override;
    void UpdateControls() override;
    void ClearCalcs() override;
    void ConfigChanged();
    void LoadDistYears();

    int ActiveAllocID() const;
    void SetActiveAllocID(int aID);
    TRetireAllocActCalcMode CalcMode() const;
    void SetCalcMode(TRetireAllocActCalcMode aValue);
    int BucketCount() const;
    int RequiredWidth() const;
    int BucketStrategyID() const { return FBucketStrategyID; }

    // The controls, for the window and its tests.
    QCheckBox* AllowRecalc() const { return FAllowRecalc; }
    QComboBox* Chooser() const { return FChooser; }
    QLabel* NameLabel() const { return FNameLabel; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* DeleteButton() const { return FDelete; }
    QLineEdit* NameEdit() const { return FName; }
    QComboBox* FundingOccurs() const { return FFundingOccurs; }
    QWidget* AccumGroup() const { return FAccumGroup; }
    QComboBox* TaxType() const { return FTaxType; }
    QComboBox* AccumProductType() const { return FAccumProduct; }
    QComboBox* FeeMethod() const { return FFeeMethod; }
    QSpinBox* FeeYears() const { return FFeeYears; }
    QLineEdit* FeeText() const { return FFeeText; }
    QDoubleSpinBox* FeeInitial() const { return FFeeInitial; }
    QDoubleSpinBox* FeeDecrease() const { return FFeeDecrease; }
    QDoubleSpinBox* FeeMaxDist() const { return FFeeMaxDist; }
    QSpinBox* DistYears() const { return FDistYears; }
    QCheckBox* UseFixed() const { return FUseFixed; }
    QComboBox* DistProductType() const { return FDistProduct; }
    QDoubleSpinBox* FixedROR() const { return FFixedROR; }
    QDoubleSpinBox* FixedFee() const { return FFixedFee; }
    QDoubleSpinBox* FlexROR() const { return FFlexROR; }
    QComboBox* TaxTypeConfig() const { return FTaxTypeConfig; }
    QCheckBox* AllowFixedActs() const { return FAllowFixedActs; }
    QComboBox* FlexRORMethod() const { return FFlexMethod; }
    QDoubleSpinBox* ConfigFlexROR() const { return FConfigFlexROR; }
    QLabel* ChooserCaption() const { return FChooserCaption; }
    // Accumulation and distribution as two tabs, or one below the other.
    QTabWidget* AccumDistTabs() const { return FAccumDistTabs; }
    // Whether the row of a field (its caption with it) is shown.
    bool RowShown(QWidget* aField) const;
    QLabel* Warning() const { return FWarning; }
    QLabel* Value(const QString& aCaption) const;
    QToolButton* StrategyButton() const { return FStrategyButton; }

    // Named strategies; the dialogs ask through these so tests can answer.
    std::function<bool(const QString& aTitle, const QString& aPrompt, QString& aText)> OnAskName;
    std::function<int(const QString& aTitle, const QString& aText, int aButtons)> OnAsk;
    void SaveStrategyAs();
    void SaveStrategy();
    void LoadStrategy(int aID);
    void RenameStrategy();
    void DeleteStrategies();
    int AgentID = 0;

    std::function<void()> OnActiveAllocChanged;
    std::function<void(TAllocEditDataChanged)> OnAllocDataChanged;
    std::function<void()> OnDataChanged;
    std::function<void(QString&)> OnCheckActName;
    std::function<void()> OnRequestResize;
    std::function<void()> OnUpdateCalcs;

private:
    TRetireAllocAct* Selected() const;
    void LoadBucket();
    void BucketListChanged();
    void DataChanged(TAllocEditDataChanged aKind, bool aOption);
    void SelectionChanged();
    void AddBucket();
    void DeleteBucket();
    void NameEdited();
    QLabel* AddValueRow(class QFormLayout* aForm, const QString& aCaption);
    bool MayEdit() const;
    QString Money(Currency aValue) const;
    void ApplyLayoutOption();
    void ShowRow(QWidget* aField, bool aShow);
    void SetDistProductItems(bool aQualified);

    TRetireAllocActs& FAllocs;
    int FLoading = 0;
    QString FHoldActName;
    bool FUsingCustomNames = false;
    int FBucketStrategyID = -1;
    // The accumulation and distribution layout in place (-1 none yet).
    int FLayoutShown = -1;

    QCheckBox* FAllowRecalc;
    QToolButton* FStrategyButton;
    QLabel* FChooserCaption;
    QComboBox* FChooser;
    QLabel* FNameLabel;
    QPushButton* FAdd;
    QPushButton* FDelete;
    QLineEdit* FName;
    QCheckBox* FActive;
    QComboBox* FTaxType;
    QWidget* FAccumDistHolder;
    QTabWidget* FAccumDistTabs;
    QGroupBox* FAccumBox;
    QGroupBox* FDistBox;
    QWidget* FAccumGroup;
    QComboBox* FFundingOccurs;
    QComboBox* FAccumProduct;
    QDoubleSpinBox* FAccumROR;
    QDoubleSpinBox* FAccumFee;
    QComboBox* FFeeMethod;
    QSpinBox* FFeeYears;
    QLineEdit* FFeeText;
    QLabel* FFeeError;
    QDoubleSpinBox* FFeeInitial;
    QDoubleSpinBox* FFeeDecrease;
    QDoubleSpinBox* FFeeMaxDist;
    QSpinBox* FDistYears;
    QCheckBox* FUseFixed;
    QComboBox* FDistProduct;
    QDoubleSpinBox* FFixedROR;
    QDoubleSpinBox* FFixedFee;
    QDoubleSpinBox* FFlexROR;
    QRadioButton* FYears12;
    QRadioButton* FYearsCalendar;
    QComboBox* FTaxTypeConfig;
    QCheckBox* FAllowFixedActs;
    QComboBox* FFlexMethod;
    QDoubleSpinBox* FConfigFlexROR;
    QLabel* FWarning;
    QLabel* FNote;
    std::vector<std::pair<QString, QLabel*>> FValues;
};
