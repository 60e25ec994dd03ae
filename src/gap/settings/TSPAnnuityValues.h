#pragma once

// "TSP Annuity Values": the annuity options one TSP account of a person can
// buy, priced at retirement; a click on an option's values picks it and
// closes the window.

#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQBaseForm.h"

class TRetireCalcs;
class TframeTSPAnnuityOptions;

class TfrmTSPAnnuityValues : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aActType: 1 the pre-tax account, 0 the Roth account.
    TfrmTSPAnnuityValues(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TClientSpouse aCS, int aActType);

    bool FSelectedAnnuity = false;
    // The picked option (TFedTSPAnnuityOption).
    int FAnnuityOption = 0;
    bool FAllowPreTax = true;
    bool FAllowRoth = true;

    TframeTSPAnnuityOptions& Frame() const { return *FFrame; }
    void UpdateDisplay();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TframeTSPAnnuityOptions* FFrame = nullptr;
};
