#pragma once

// The "Option Values at Various Ages" result page: a column per retirement
// date with the primary option's annuity, its change against the planned
// date, the calculation inputs and the survivor options' values, for the
// client or the spouse with a defined-benefit plan; printed as
// "Gap_DBOptionsAtAges".

#include "gap/pension/DBCalcDBOptionValuesdm.h"
#include "gap/pension/DBOptionValuesClass.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

enum TDBPlanGridData { dbpgdAnnualAndMonthly, dbpgdAnnual, dbpgdMonthly };

struct TCategoryItem
{
    int ItemID = 0;
    int CategoryIdx = 0;
};

// The grid's rows over the columns: which display codes show, in which group,
// with which captions; no widgets.
class TDBOptionDisplayGridData
{
public:
    TDBPlanGridData DisplayValues = dbpgdMonthly;
    bool ShowAltOptions = true;
    bool ShowDate = true;
    bool ShowCalcValues = true;
    bool ShowDelayedAge = false;
    bool ShowPenalties = true;
    bool ShowPenaltyDollar = true;
    bool ShowPenaltyPercent = true;
    bool ShowPensionComparisons = true;

    // Rebuilds the row index from the flags and the columns (none without a plan).
    void DataChanged(const TRetirementAgeValuesList* aData, bool aHasPlan, const QString& aFASTerm,
                     const QString& aCreditingTerm);
    const std::vector<TCategoryItem>& Indexes() const { return FIndexes; }
    int RecordCount() const { return static_cast<int>(FIndexes.size()); }
    QString RowCaption(int aRecord) const;
    QString GroupCaption(int aGroup) const;
    // The text of a date column for a row; "Column information not found" past the columns.
    QString CellText(int aRecord, int aColumn) const;

private:
    const TRetirementAgeValuesList* FData = nullptr;
    std::vector<TCategoryItem> FIndexes;
    // Groups of comparison rows between the calculations and the primary option.
    int FComparisonGroups = 0;
    QStringList FRowHeaders;
};

class TfrmDBCalcDBOptionAtAges : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcDBOptionAtAges(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                             TRetireCalcs& aCalcs);
    ~TfrmDBCalcDBOptionAtAges() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcDBOptionAtAges"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_DBOptionsAtAges"); }

    void SetDirty(bool aValue) override;
    void UpdateDisplay(TPensionActionState aState) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void SaveSettings() override;
    void LoadSettings() override;
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList) override;

    // Builds the columns of a person and shows them.
    void UpdateDisplayValues(TClientSpouse aCS);
    void ApplyDisplayOptions();
    TDBPlanGridData GetDisplayValuesMode();
    const TDBOptionAtAgesCalc& Calc() const { return FCalc; }
    const TDBOptionDisplayGridData& GridData() const { return FGridDS; }
    QTreeWidget* Grid() const { return FGrid; }
    QLabel* DatesBand() const { return FDatesBand; }
    TdmDBOptionAtAges& PrintData() { return *FdmDBOptionAtAges; }
    bool NoAnalysisShown() const;
    QStringList FootnoteTexts() const;

private:
    void BuildOptions(QWidget* aPanel);
    void FillGrid();
    // The row choices of the display options into the grid's rows.
    void CopyDisplayFlags();
    TDBOptionAtAgesOptions CalcOptions() const;

    TDBOptionDisplayGridData FGridDS;
    TDBOptionAtAgesCalc FCalc;
    std::unique_ptr<TdmDBOptionAtAges> FdmDBOptionAtAges;
    TClientSpouse FShownCS = csClient;
    bool FHasShown = false;
    int FLoading = 0;
    bool FShowPenaltyRowOnlyWhenValue = true;
    bool FShowDBPlanKeyYears = true;

    QTreeWidget* FGrid = nullptr;
    QLabel* FDatesBand = nullptr;
    QWidget* FDatesBandIndent = nullptr;
    void AlignDatesBand();
    QLabel* FNoAnalysis = nullptr;
    QWidget* FFootnoteGroup = nullptr;
    QLabel* FFootnoteCaption = nullptr;
    QLabel* FFootnotes = nullptr;
    QRadioButton* FrbMonthly = nullptr;
    QRadioButton* FrbAnnual = nullptr;
    QRadioButton* FrbMonthlyAndAnnual = nullptr;
    QCheckBox* FcbKeyYears = nullptr;
    QSpinBox* FspnBefore = nullptr;
    QSpinBox* FspnAfter = nullptr;
    QCheckBox* FcbShowDate = nullptr;
    QCheckBox* FcbCalcValues = nullptr;
    QCheckBox* FcbPenaltyPercent = nullptr;
    QCheckBox* FcbPenaltyDollar = nullptr;
    QCheckBox* FcbPenaltyOnlyIfValue = nullptr;
    QCheckBox* FcbSurvivorOptions = nullptr;
    QCheckBox* FcbComparisons = nullptr;
    QWidget* FPenaltyGroup = nullptr;
};

void RegisterOptionAtAgesPage();
