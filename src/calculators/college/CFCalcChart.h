#pragma once

// The college funding chart: college expenses as bars, the balances of the
// current savings and of the proposed plan as areas, by month; what the
// report prints as its "CollegeYears" picture.

#include "calculators/college/CFBaseCalc.h"

class QCPBars;
class QCPGraph;
class QCustomPlot;
class QLabel;
class QRadioButton;
class TCollegeFundingCalc;
class TZARQReportGraphics;

class TframeCollegeCalcChart : public TframeBaseCollegeFundingCalc
{
    Q_OBJECT
public:
    TframeCollegeCalcChart(QWidget* aOwner, const TCollegeFundingCalc& aCalcs);

    static const TframeCollegeFundingCalcClass& Class();
    static QString PageName() { return Class().PageName; }
    static int PageOrder() { return Class().PageOrder; }
    void InitControls() override;

    // 0 all series, 1 college expenses, 2 expenses and the current scenario,
    // 3 expenses and the proposed scenario.
    int DisplayChoice() const;
    void SetDisplayChoice(int aChoice);
    void UpdateControls() override;
    void SkinChanged() override;
    // Draws every picture named "CollegeYears", always with all series.
    void GetReportGraphic(TZARQReportGraphics& aGraphics) override;

    QCustomPlot* Chart() const { return FChart; }
    QCPGraph* CurrentArea() const { return FCurrent; }
    QCPGraph* ProposedArea() const { return FProposed; }
    QCPBars* ExpenseBars() const { return FExpenses; }
    // The area drawn behind the other.
    QCPGraph* BackArea() const;

private:
    void ApplyChoice(int aChoice);

    QRadioButton* FChoices[4] = {};
    QCustomPlot* FChart = nullptr;
    QCPGraph* FCurrent = nullptr;
    QCPGraph* FProposed = nullptr;
    QCPBars* FExpenses = nullptr;
    QLabel* lblFooter = nullptr;
};
