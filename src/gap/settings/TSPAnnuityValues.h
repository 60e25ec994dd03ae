#pragma once

// "TSP Annuity Values": the annuity options one TSP account of a person can
// buy, with their monthly payments; a click on an option picks it and closes
// the window.

#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQBaseForm.h"

class QTableWidget;
class TRetireCalcs;
class TTSPBaseAccount;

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

    QTableWidget* Options() const { return FOptions; }
    // Fills the table for the accounts allowed.
    void UpdateDisplay();
    void ChooseRow(int aRow);

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TTSPBaseAccount* Account() const;

    TRetireCalcs& FRetireCalcs;
    TClientSpouse FCS;
    int FActType;
    QTableWidget* FOptions = nullptr;
};
