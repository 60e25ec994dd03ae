#pragma once

// The strategy's result pages: the flow-chart overview, the grid of every
// bucket's settings and figures, one bucket's cash flow and the funding
// transfers.

#include "gap/buckets/RIABaseFrame.h"

#include "foundation/types/Currency.h"

#include <QString>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class TBandedGridView;
class TFlowChart;
class TRetireAllocAct;
class TZARQGridView;
class TframeRetireGridMonthlyValues;
class TdmGapIncomeAllocPrint;

class TframeRIAOverview : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIAOverview(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRIAOverview() override;
    static TframeRIABaseFrameClass ClassInfo();

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    bool GetReportGraphic(TZARQReportGraphic& aRG) override;

    TFlowChart& Chart() const { return *FChart; }
    QWidget* PaintBox() const { return FPaintBox; }
    QLabel* ErrorMsg() const { return FErrorMsg; }

private:
    std::unique_ptr<TFlowChart> FChart;
    QWidget* FPaintBox;
    QLabel* FErrorMsg;
};

// One bucket's settings and figures as the grid page shows them; built fresh
// on every update.
struct TAllocData
{
    TRetireAllocAct* FAct = nullptr;
    int FAllocNo = 0;
    QString FName;
    bool FActive = false;
    int FActTaxType = 0;
    int FAccumFundingOccurs = 0;
    int FAccumProductType = 0;
    double FAccumROR = 0;
    double FAccumAnnualFee = 0;
    QString FAccumSurrenderDescrip;
    int FDistNoYears = 0;
    bool FDistUseFixedAct = false;
    int FDistFixedProductType = 0;
    double FDistFixedROR = 0;
    double FDistFixedAnnualFee = 0;
    double FDistFlexROR = 0;
    QString FCalcAccumYears;
    QString FCalcDistYears;
    QString FCalcDateRange;
    Currency FCalcTotalShortfall;
    Currency FCalcAvgMonthlyShortfall;
    Currency FCalcFundsNeededToday;
    Currency FCalcFundsNeededRetire;
    Currency FCalcFundsNeededClientRetire;
    Currency FCalcFundsNeededSpouseRetire;
    Currency FCalcFundsProvidedToday;
    Currency FCalcFundsProvidedRetire;
    Currency FCalcFundsProvidedClientRetire;
    Currency FCalcFundsProvidedSpouseRetire;
    Currency FCalcFixedIncomeNeeded;
    Currency FCalcFlexAvgIncomeNeeded;
    Currency FCalcTotalAvgIncomeNeeded;
    double FCalcFixedCapitalPercentProvided = 0;
    double FCalcFlexCapitalPercentProvided = 0;
    double FCalcTotalCapitalPercentProvided = 0;
    // Whether the distribution actually pays from a fixed-income account, and
    // whether the bucket is actually funded today (else at a retirement).
    bool FUsesFixed = false;
    bool FFundedToday = false;
};

class TAllocDataList
{
public:
    TAllocData& Add(TRetireAllocAct* aAct);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TAllocData& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TAllocData>> FItems;
};

// The grid's rows over the bucket rows: one column per bucket after the
// captions, category rows between the groups of editor rows.
class TRetireAllocDataSource;

class TframeRIACalcsGrid : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcsGrid(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRIACalcsGrid() override;
    static TframeRIABaseFrameClass ClassInfo();

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    QTableView* Grid() const { return FGrid; }
    const TAllocDataList& Data() const { return FData; }
    // The strategy's settings above the grid, by caption ("Method", "Rate of Return"...).
    QString Setting(const QString& aCaption) const;
    // A shown cell's text by its category and row caption; empty for a row not shown.
    QString Cell(const QString& aCategory, const QString& aCaption, int aBucket) const;
    bool RowShown(const QString& aCategory, const QString& aCaption) const;
    // A cell shown in the disabled (centred, greyed) look.
    bool CellDisabled(const QString& aCategory, const QString& aCaption, int aBucket) const;
    // Check-box rows ("Active", "Use Fixed Account in Distribution"): the box's state.
    Qt::CheckState CellCheck(const QString& aCategory, const QString& aCaption, int aBucket) const;

private:
    int RowOf(const QString& aCategory, const QString& aCaption) const;

    TAllocDataList FData;
    std::unique_ptr<TRetireAllocDataSource> FDS;
    QWidget* FSettingsPanel;
    std::vector<std::pair<QString, QLabel*>> FSettings;
    QTableView* FGrid;
};

// One bucket's balance rows before it pays and its months (or years) of paying.
class TframeRIACalcsCashFlow : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcsCashFlow(QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeRIABaseFrameClass ClassInfo();

    int ActiveAllocID() const override;
    void SetActiveAllocID(int aID) override;
    void UpdateCalcs(TAllocCalcState aCalcState) override;

    QComboBox* Allocations() const { return FAllocations; }
    QRadioButton* Annually() const { return FAnnually; }
    QRadioButton* Monthly() const { return FMonthly; }
    QTabWidget* Tabs() const { return FTabs; }
    TBandedGridView* AccumGrid() const { return FAccumGrid; }
    TBandedGridView* DistGrid() const { return FDistGrid; }
    QStandardItemModel* Accum() const { return FAccum; }
    QStandardItemModel* Dist() const { return FDist; }
    // The distribution grid's columns as the model holds them; the flexible
    // balance shows first in its band.
    enum TDistColumn { dcNumber, dcDate, dcFixedInterest, dcFixedIncome, dcFixedBalance, dcFlexInterest, dcFlexIncome,
                       dcFlexBalance };
    // The bands of the distribution grid: none, "Fixed Account", "Flex Account".
    int FixedBand() const { return FFixedBand; }
    int FlexBand() const { return FFlexBand; }

private:
    TRetireAllocAct* SelectedBucket() const;
    void Fill();

    QComboBox* FAllocations;
    QLabel* FValuesLabel;
    QRadioButton* FAnnually;
    QRadioButton* FMonthly;
    QTabWidget* FTabs;
    TBandedGridView* FAccumGrid;
    TBandedGridView* FDistGrid;
    QStandardItemModel* FAccum;
    QStandardItemModel* FDist;
    int FFixedBand = -1;
    int FFlexBand = -1;
    int FLoading = 0;
    int FWantedID = -1;
};

// Every transfer from a funding account into a bucket.
class TframeRIACalcFundingActs : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcFundingActs(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRIACalcFundingActs() override;
    static TframeRIABaseFrameClass ClassInfo();

    enum TColumn { fcWithdrawnFrom, fcRequested, fcAmount, fcDepositedTo, fcOccurs };

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    TZARQGridView* Grid() const { return FGrid; }
    QStandardItemModel* Rows() const { return FRows; }
    // The sum of "Amount" under the grid.
    QString FooterText() const;
    // A group row's sum: "$,0", in parentheses below 0.
    static QString GroupSumText(double aSum);

private:
    void ShowHeaderMenu(const QPoint& aPos);

    TZARQGridView* FGrid;
    QStandardItemModel* FRows;
    QLabel* FFooter;
};

// The projection month by month, a debug page.
class TframeRIACalcsRetireMonthlyValuesGrid : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcsRetireMonthlyValuesGrid(QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeRIABaseFrameClass ClassInfo();

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    TframeRetireGridMonthlyValues* MonthlyValues() const { return FframeMonthlyValues; }

private:
    TframeRetireGridMonthlyValues* FframeMonthlyValues;
};
