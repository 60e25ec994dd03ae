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
class QTabWidget;
class QTableWidget;
class TFlowChart;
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

class TframeRIACalcsCashFlow : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcsCashFlow(QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeRIABaseFrameClass ClassInfo();

    int ActiveAllocID() const override;
    void SetActiveAllocID(int aID) override;
    void UpdateCalcs(TAllocCalcState aCalcState) override;
    QTableWidget* Accum() const { return FAccum; }
    QTableWidget* Dist() const { return FDist; }
    QRadioButton* Monthly() const { return FMonthly; }

private:
    void Fill();

    QComboBox* FAllocations;
    QRadioButton* FAnnually;
    QRadioButton* FMonthly;
    QTabWidget* FTabs;
    QTableWidget* FAccum;
    QTableWidget* FDist;
    int FLoading = 0;
    int FWantedID = -1;
};

class TframeRIACalcFundingActs : public TframeRIABaseFrame
{
    Q_OBJECT
public:
    TframeRIACalcFundingActs(QWidget* aOwner, TRetireCalcs& aCalcs);
    ~TframeRIACalcFundingActs() override;
    static TframeRIABaseFrameClass ClassInfo();

    void UpdateCalcs(TAllocCalcState aCalcState) override;
    QTableWidget* Grid() const { return FGrid; }

private:
    std::unique_ptr<TdmGapIncomeAllocPrint> FData;
    QTableWidget* FGrid;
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
