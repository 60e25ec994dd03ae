#include "calculators/paycheck/projection/PayProjQuickChange.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

QWidget* PayProjSliderItem(QWidget* aParent, QLabel*& aCaption, QSlider*& aSlider)
{
    auto* item = new QWidget(aParent);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(4, 0, 4, 0);
    aCaption = new QLabel(item);
    aSlider = new QSlider(Qt::Horizontal, item);
    aSlider->setSingleStep(1);
    aSlider->setPageStep(1);
    aSlider->setTickPosition(QSlider::NoTicks);
    layout->addWidget(aCaption);
    layout->addWidget(aSlider);
    return item;
}

}  // namespace

TframePayProjQuickChange::TframePayProjQuickChange(QWidget* aOwner) : TZARQBaseFrame(aOwner)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FGroup = new QGroupBox(QStringLiteral("Quick Change"), this);
    auto* row = new QHBoxLayout(FGroup);
    FContribItem = PayProjSliderItem(FGroup, lblContribLevel, trkbrQuickChangeContribLevel);
    FGrowthItem = PayProjSliderItem(FGroup, lblGrowthRate, trkbrQuickChangeGrowthRate);
    FPayoutItem = PayProjSliderItem(FGroup, lblPayoutRate, trkbrQuickChangePayoutRate);
    for (QWidget* item : {FContribItem, FGrowthItem, FPayoutItem})
        row->addWidget(item);
    row->addStretch(1);
    outer->addWidget(FGroup);
    // Tenths of a percent, 0 % to 12 %.
    for (QSlider* s : {trkbrQuickChangeGrowthRate, trkbrQuickChangePayoutRate}) {
        s->setRange(0, 120);
        s->setValue(5);
    }
    for (QSlider* s : {trkbrQuickChangeContribLevel, trkbrQuickChangeGrowthRate, trkbrQuickChangePayoutRate})
        connect(s, &QSlider::valueChanged, this, [this] { SliderChanged(); });
    FContribItem->setVisible(false);
    UpdateCaptions();
}

TEEContribMethod TframePayProjQuickChange::ContribMethod() const
{
    return FPaycheck ? FPaycheck->TSAContribMethod() : ecmPercent;
}

void TframePayProjQuickChange::SetPaycheck(TPaycheck* aValue)
{
    if (aValue == FPaycheck)
        return;
    FPaycheck = aValue;
    CalcContribScale();
    SetSliderPositions();
}

void TframePayProjQuickChange::SetActiveScenario(TPaycheckIllustrationType aValue)
{
    if (aValue == FActiveScenario)
        return;
    FActiveScenario = aValue;
    SetSliderPositions();
    ArrangeSliderWidths();
}

void TframePayProjQuickChange::SetAccumROR(double aValue)
{
    if (!FloatDiffers(aValue, FAccumROR))
        return;
    FAccumROR = aValue;
    SetSliderPositions();
}

void TframePayProjQuickChange::SetPayoutROR(double aValue)
{
    if (!FloatDiffers(aValue, FPayoutROR))
        return;
    FPayoutROR = aValue;
    SetSliderPositions();
}

bool TframePayProjQuickChange::IsVisible() const
{
    return !FContribItem->isHidden() || !FGrowthItem->isHidden() || !FPayoutItem->isHidden();
}

bool TframePayProjQuickChange::ShowAccumROR() const { return !FGrowthItem->isHidden(); }
void TframePayProjQuickChange::SetShowAccumROR(bool aValue) { FGrowthItem->setVisible(aValue); }
bool TframePayProjQuickChange::ShowPayoutROR() const { return !FPayoutItem->isHidden(); }
void TframePayProjQuickChange::SetShowPayoutROR(bool aValue) { FPayoutItem->setVisible(aValue); }

void TframePayProjQuickChange::UpdateDisplay()
{
    ArrangeSliderWidths();
    SetSliderPositions();
}

int TframePayProjQuickChange::RequiredHeight() const { return sizeHint().height(); }

void TframePayProjQuickChange::CalcContribScale()
{
    if (!FPaycheck)
        return;
    // The plan's own count of checks stands for the deposits remaining.
    const double mac = std::trunc(FPaycheck->GetMACDollars(eptTSA, Currency(), true, true, 0).ToDouble());
    int maximum;
    if (FPaycheck->TSAContribMethod() == ecmDollar) {
        FContribChangeFactor = 1;
        maximum = static_cast<int>(mac);
    } else {
        FContribChangeFactor = 10;
        const double income = FPaycheck->Income().ToDouble();
        if (income > 0)
            maximum = static_cast<int>(std::trunc(10 * std::min(99.0, mac * 100 / income)));
        else
            maximum = 100;
    }
    FContribChangeFactorInverse = 1.0 / FContribChangeFactor;
    const bool setting = std::exchange(FSettingPosition, true);
    trkbrQuickChangeContribLevel->setRange(0, std::max(0, maximum));
    FSettingPosition = setting;
}

void TframePayProjQuickChange::SetSliderPositions()
{
    // Cleared again however the setting ends.
    const QScopedValueRollback<bool> setting(FSettingPosition, true);
    FContribItem->setVisible(ContribVisible());
    if (ContribVisible() && FPaycheck) {
        if (ContribMethod() == ecmDollar) {
            trkbrQuickChangeContribLevel->setValue(static_cast<int>(std::trunc(FPaycheck->TSADollar().ToDouble())));
            FContribValue = FPaycheck->TSADollar().ToDouble();
        } else {
            trkbrQuickChangeContribLevel->setValue(
                static_cast<int>(std::lround(FContribChangeFactor * FPaycheck->TSAPercent())));
            FContribValue = FPaycheck->TSAPercentCalc();
        }
    }
    trkbrQuickChangeGrowthRate->setValue(static_cast<int>(std::lround(FAccumROR * 10)));
    trkbrQuickChangePayoutRate->setValue(static_cast<int>(std::lround(FPayoutROR * 10)));
    UpdateCaptions();
}

void TframePayProjQuickChange::SliderChanged()
{
    if (FSettingPosition)
        return;
    bool changed = false;
    if (ContribVisible() && FPaycheck) {
        const int position = trkbrQuickChangeContribLevel->value();
        if (ContribMethod() == ecmDollar) {
            if (std::abs(position - FPaycheck->TSADollar().ToDouble()) > 0.01) {
                FContribValue = position;
                changed = true;
            }
        } else {
            // Ten positions a percent: 55 is 5.5 %.
            const double value = position * FContribChangeFactorInverse;
            if (std::abs(value - FPaycheck->TSAPercent()) > 0.0001) {
                FContribValue = value;
                changed = true;
            }
        }
    }
    const double growth = trkbrQuickChangeGrowthRate->value() * 0.1;
    if (FloatDiffers(growth, FAccumROR)) {
        FAccumROR = growth;
        changed = true;
    }
    const double payout = trkbrQuickChangePayoutRate->value() * 0.1;
    if (FloatDiffers(payout, FPayoutROR)) {
        FPayoutROR = payout;
        changed = true;
    }
    if (!changed)
        return;
    FAllowNextChange = std::chrono::steady_clock::now() + QuietTime;
    if (!FQuickUpdatePending) {
        FQuickUpdatePending = true;
        PostQuickUpdate();
    }
    UpdateCaptions();
}

void TframePayProjQuickChange::PostQuickUpdate()
{
    // A posted event dies with the bar.
    QCoreApplication::postEvent(this, new QEvent(QuickUpdateEvent));
}

bool TframePayProjQuickChange::event(QEvent* aEvent)
{
    if (aEvent->type() != QuickUpdateEvent)
        return TZARQBaseFrame::event(aEvent);
    if (std::chrono::steady_clock::now() >= FAllowNextChange) {
        FQuickUpdatePending = false;
        if (OnDataChanged)
            OnDataChanged(this);
        Trace::TraceMsg(QStringLiteral("Called TSAValueChanged"));
    } else {
        update();
        PostQuickUpdate();
    }
    return true;
}

void TframePayProjQuickChange::UpdateCaptions()
{
    if (ContribVisible()) {
        const QString value = ContribMethod() == ecmDollar
                                  ? Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(FContribValue))})
                                  : TrimmedPercent(FContribValue, 4);
        lblContribLevel->setText(QStringLiteral("Contribution Level: %1").arg(value));
    }
    lblGrowthRate->setText(QStringLiteral("Accumulation Rate of Return: ") + TrimmedPercent(FAccumROR, 4));
    lblPayoutRate->setText(QStringLiteral("Distribution Rate of Return: ") + TrimmedPercent(FPayoutROR, 4));
}

void TframePayProjQuickChange::ArrangeSliderWidths()
{
    const int shown = (ContribVisible() ? 1 : 0) + (FGrowthItem->isHidden() ? 0 : 1) + (FPayoutItem->isHidden() ? 0 : 1);
    if (shown == 0 || !parentWidget())
        return;
    int width = (parentWidget()->width() - 80) / shown;
    if (width < 101)
        width = 100;
    for (QSlider* s : {trkbrQuickChangeContribLevel, trkbrQuickChangeGrowthRate, trkbrQuickChangePayoutRate})
        s->setFixedWidth(width);
}

void TframePayProjQuickChange::resizeEvent(QResizeEvent* aEvent)
{
    TZARQBaseFrame::resizeEvent(aEvent);
    ArrangeSliderWidths();
}

#include "moc_PayProjQuickChange.cpp"
