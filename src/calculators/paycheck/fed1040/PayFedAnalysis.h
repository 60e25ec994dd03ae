#pragma once

// The 1040 view of the paycheck calculator: an input page and an analysis
// page (the current paycheck against one proposal beside their 1040
// estimates). The analysis page is built in steps after the window shows,
// or at once when it is asked for.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class Currency;
class QPushButton;
class QWidget;
class TdmPayCalc;
class Tframe1040Input;
class Tframe1040Values;
class TframePayCalcs;
class TPaySetup;

class Tfrm1040Analysis : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit Tfrm1040Analysis(QWidget* aOwner = nullptr);
    ~Tfrm1040Analysis() override;

    TdmPayCalc* dmPayCalcs() const { return FdmPayCalcs; }
    void SetdmPayCalcs(TdmPayCalc* aValue);
    TClientSpouse ActivePerson() const;
    TPaycheckIllustrationType ActiveScenario() const;
    void SetActiveScenario(TPaycheckIllustrationType aValue) { FActiveScenario = aValue; }
    bool ShowingInput() const;
    bool ShowingCalcs() const;
    bool AllowContribSolver() const;
    std::function<void()> OnDataChanged;
    std::function<void()> OnStateChanged;

    void ShowInput();
    void ShowCalcs();
    void RefreshDisplay();
    void EmployerFileChanged() { RefreshDisplay(); }
    void AssignPaycheckToEditors();
    void ContribSolver();
    // Performs the first pending step of the analysis page (all of them with aAll).
    void CreateNextCalcFrame(bool aAll);
    bool CalcFramesFinished() const { return FCalcsLoaded; }

    Tframe1040Input* InputFrame() const { return FframeInput; }
    TframePayCalcs* PayCalcsFrame() const { return FframePayCalcs; }
    Tframe1040Values* ValuesFrame() const { return FframeValues; }
    QWidget *pnlData, *pnl1040Calcs, *pnl1040CalcHeader;
    QPushButton *btn1040Calcs, *btnShow1040Input;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void CreateNextCalcFrame2();
    void UpdateFrameWidths();
    void UpdateProposedScenario();
    void UpdatePersonFlags();
    void FitInputHeight();
    void InputDataChanged();
    void CalcsDataChanged();
    void SetFederalRefund(Currency aNewValue);

    TdmPayCalc* FdmPayCalcs = nullptr;
    TPaySetup& FPaySetup;
    Tframe1040Input* FframeInput;
    TframePayCalcs* FframePayCalcs = nullptr;
    Tframe1040Values* FframeValues = nullptr;
    TPaycheckIllustrationType FActiveScenario = pitCurrent;
    bool FDestroying = false;
    bool FCalcsLoaded = false;
    bool FPayWidthDone = false;
    bool FValuesWidthDone = false;
    bool FCreating = false;
};
