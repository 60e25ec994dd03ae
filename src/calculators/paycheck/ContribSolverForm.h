#pragma once

// The contribution solver's dialog: which proposal to change and how (the
// quick maximum after the year's deposits so far, a percent of gross pay, or
// a dollar amount). The comparison frame acts on its answers after OK.

#include "calculators/paycheck/PayCalcsFrame.h"
#include "ui/framework/ZARQBaseForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TZARQNumberEdit;

class TfrmPaycheckContribSolver : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmPaycheckContribSolver(QWidget* aOwner = nullptr);

    // Takes the choices of a request (scenarios, active one, plan name, pay
    // periods) into the controls.
    void Prepare(const TContribSolverRequest& aRequest);
    // Writes the answers into aRequest.
    void ReadAnswers(TContribSolverRequest& aRequest) const;

    TPaycheckSolveItAction SolveItAction() const;
    TPaycheckIllustrationType ActivePaycheck() const;

    QLabel* lblPaycheckCaption;
    QLabel* lliPaycheckToModify;
    QComboBox* icbPaycheckToModify;
    QRadioButton *rbQuickMax, *rbPercent, *rbDollar;
    QLabel *lblYTD, *lblRemaining;
    TZARQNumberEdit *curYTDTSA, *spnNumChecksRemaining, *curTSAPercent, *curTSADollar;
    QPushButton *btnOK, *btnCancel;

private:
    void UpdateControls();
};

// Runs the dialog over aRequest (modal; true: OK, the answers written).
bool RunContribSolverDialog(QWidget* aOwner, TContribSolverRequest& aRequest);
