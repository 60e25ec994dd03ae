#pragma once

// The what-if slider bar of the paycheck projections: the pre-tax TSA
// contribution of the shown paycheck and the two rates of return. Captions
// follow the sliders at once; the owner hears of a move only once the
// sliders have rested for 25 ms. The bar never writes into the paycheck.

#include "foundation/model/EmployerTypes.h"
#include "foundation/model/PensionTypes.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QEvent>

#include <chrono>
#include <functional>

class QGroupBox;
class QLabel;
class QSlider;
class TPaycheck;

class TframePayProjQuickChange : public TZARQBaseFrame
{
    Q_OBJECT
public:
    explicit TframePayProjQuickChange(QWidget* aOwner = nullptr);

    TPaycheckIllustrationType ActiveScenario() const { return FActiveScenario; }
    void SetActiveScenario(TPaycheckIllustrationType aValue);
    TClientSpouse ActivePerson() const { return FActivePerson; }
    void SetActivePerson(TClientSpouse aValue) { FActivePerson = aValue; }
    TPaycheck* Paycheck() const { return FPaycheck; }
    void SetPaycheck(TPaycheck* aValue);
    // Shown for the two proposals and the 1040 scenarios.
    bool ContribVisible() const { return FActiveScenario > pitMaximum; }
    TEEContribMethod ContribMethod() const;
    // Dollars per paycheck or percent of pay.
    double ContribValue() const { return FContribValue; }
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    double PayoutROR() const { return FPayoutROR; }
    void SetPayoutROR(double aValue);
    bool IsVisible() const;
    bool ShowAccumROR() const;
    void SetShowAccumROR(bool aValue);
    bool ShowPayoutROR() const;
    void SetShowPayoutROR(bool aValue);
    void LoadData() { SetSliderPositions(); }
    void UpdateDisplay();
    int RequiredHeight() const;
    std::function<void(QObject* aSender)> OnDataChanged;

    // Positions per unit of contribution: 1 for dollars, 10 for a percent.
    int ContribChangeFactor() const { return FContribChangeFactor; }
    QSlider* trkbrQuickChangeContribLevel = nullptr;
    QSlider* trkbrQuickChangeGrowthRate = nullptr;
    QSlider* trkbrQuickChangePayoutRate = nullptr;
    QLabel* lblContribLevel = nullptr;
    QLabel* lblGrowthRate = nullptr;
    QLabel* lblPayoutRate = nullptr;

    // The delay between the last move and the notification.
    static constexpr std::chrono::milliseconds QuietTime{25};

protected:
    bool event(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    static constexpr QEvent::Type QuickUpdateEvent = static_cast<QEvent::Type>(QEvent::User + 2);
    void CalcContribScale();
    void SetSliderPositions();
    void SliderChanged();
    void UpdateCaptions();
    void ArrangeSliderWidths();
    void PostQuickUpdate();

    QGroupBox* FGroup = nullptr;
    QWidget* FContribItem = nullptr;
    QWidget* FGrowthItem = nullptr;
    QWidget* FPayoutItem = nullptr;
    bool FSettingPosition = false;
    int FContribChangeFactor = 10;
    double FContribChangeFactorInverse = 0.1;
    std::chrono::steady_clock::time_point FAllowNextChange{};
    bool FQuickUpdatePending = false;
    TPaycheckIllustrationType FActiveScenario = pitCurrent;
    TClientSpouse FActivePerson = csClient;
    TPaycheck* FPaycheck = nullptr;
    double FAccumROR = 0;
    double FPayoutROR = 0;
    double FContribValue = 0;
};
