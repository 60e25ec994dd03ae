#pragma once

// The college funding overview: total expenses, current savings and whether
// they fund college; the monthly savings recommended today and after the
// wait, or, when the savings change over time, every change of both plans.

#include "calculators/college/CFBaseCalc.h"

class QGroupBox;
class QLabel;
class QTreeWidget;

class TframeCFOverview : public TframeBaseCollegeFundingCalc
{
    Q_OBJECT
public:
    TframeCFOverview(QWidget* aOwner, const TCollegeFundingCalc& aCalcs);
    static const TframeCollegeFundingCalcClass& Class();
    void InitControls() override {}
    void UpdateControls() override;

    QLabel* TotalExpenses() const { return lblTotalExpenses; }
    QLabel* CurrentSavings() const { return lblCurrentSavings; }
    QLabel* Note() const { return lblNote; }
    QLabel* StartToday() const { return lblStartToday; }
    QLabel* WaitCaption() const { return lblWaitCaption; }
    QLabel* WaitValue() const { return lblWaitValue; }
    QGroupBox* SingleTierGroup() const { return FSingleTier; }
    QGroupBox* TiersGroup() const { return FTiers; }
    QTreeWidget* TiersGrid() const { return grdTiers; }

private:
    QLabel* lblTotalExpenses = nullptr;
    QLabel* lblCurrentSavings = nullptr;
    QLabel* lblNote = nullptr;
    QGroupBox* FSingleTier = nullptr;
    QLabel* lblStartToday = nullptr;
    QLabel* lblWaitCaption = nullptr;
    QLabel* lblWaitValue = nullptr;
    QGroupBox* FTiers = nullptr;
    QTreeWidget* grdTiers = nullptr;
};
