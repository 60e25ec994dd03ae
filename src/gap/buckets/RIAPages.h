#pragma once

// The strategy's result pages: the flow-chart overview, the grid of every
// bucket's settings and figures, one bucket's cash flow and the funding
// transfers.

#include "gap/buckets/RIABaseFrame.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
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

// The rows of every bucket, as the report prints them.
class TframeRIACalcsGrid : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcsGrid(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRIACalcsGrid() override;
    static TframeRIABaseFrameClass ClassInfo();

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    QTableWidget* Grid() const { return FGrid; }
    QTableWidget* Settings() const { return FSettings; }
    // The text of a row's cell by caption (the first row of that caption after aFrom).
    QString Cell(const QString& aCaption, int aBucket, int aFrom = 0) const;

private:
    std::unique_ptr<TdmGapIncomeAllocPrint> FData;
    QTableWidget* FSettings;
    QTableWidget* FGrid;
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
