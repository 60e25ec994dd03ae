#pragma once

// The messages that stop a college funding calculation, numbered; shown in
// place of the other pages while there are any.

#include "calculators/college/CFBaseCalc.h"

class QTableWidget;

class TframeCollegeCalcErrorMsgs : public TframeBaseCollegeFundingCalc
{
    Q_OBJECT
public:
    TframeCollegeCalcErrorMsgs(QWidget* aOwner, const TCollegeFundingCalc& aCalcs);
    static const TframeCollegeFundingCalcClass& Class();
    void InitControls() override {}
    void UpdateControls() override;
    QTableWidget* Grid() const { return grdErrors; }

private:
    QTableWidget* grdErrors = nullptr;
};
