#pragma once

// The projection's inputs at the left of the projections window: the
// paycheck scenario shown, the retirement age, the account balances, the
// raises and the two rates of return, copied between the editors and the
// analysis client; the slider bar's moves go into the shown paycheck and
// the TSA account here.

#include "calculators/paycheck/projection/PayProjBase.h"

#include <functional>

class QComboBox;
class QLabel;
class TframePayProjQuickChange;
class TZARQNumberEdit;

class TframePayProjInput : public TframePayProjBase
{
    Q_OBJECT
public:
    TframePayProjInput(QWidget* aOwner, TdmPayCalc* aDMPayCalc);

    bool Allow1040Scenarios() const { return FAllow1040Scenarios; }
    void SetAllow1040Scenarios(bool aValue);
    void SetQuickChangeToolbar(TframePayProjQuickChange* aValue);
    TframePayProjQuickChange* QuickChangeToolbar() const { return FQuickChange; }

    // While loading, editor changes are not reported.
    void StartLoading() { ++FLoading; }
    void EndLoading() { --FLoading; }
    bool Loading() const { return FLoading > 0; }
    void AssignToEditors();
    void AssignFromEditors();
    // The total of the account balances.
    void UpdateCalcs();
    void EmployerFileChanged() { AssignToEditors(); }
    void Activate();
    int RequiredWidth() const;
    double TotalBalance() const;

    std::function<void()> OnDataChanged;
    std::function<void()> OnWidthRequiredChanged;
    std::function<void()> OnActiveScenarioChanged;
    std::function<void(const QString& aSetupName, const QString& aInitDetails)> OnEditSetup;

    QComboBox* cbScenario = nullptr;
    TZARQNumberEdit *edtRetireAge = nullptr, *edtRaises = nullptr;
    TZARQNumberEdit *edtDCBalance = nullptr, *edtRothBalance = nullptr, *edt457Balance = nullptr;
    TZARQNumberEdit *edtAccumROR = nullptr, *edtPayoutROR = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel *lblRothBalance = nullptr, *lbl457Balance = nullptr;

protected:
    void ActiveScenarioChanged() override;
    void ActiveScenarioInitialized() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void FillScenarios();
    void EditorChanged();
    void ApplyQuickChange();
    void ApplyAccountRates(TDCAccount& aAct);

    TframePayProjQuickChange* FQuickChange = nullptr;
    bool FAllow1040Scenarios = false;
    int FLoading = 0;
    int FLastRequiredWidth = 0;
};
