#include "gap/scenarios/ScenarioEditors.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TScenarioTrackBar::TScenarioTrackBar(int aMin, int aMax, THintFunc aHint, std::function<QString(int)> aPositionText,
                                     QWidget* aParent)
    : QWidget(aParent), FBar(new QSlider(Qt::Horizontal, this)), FPosition(new QLabel(this)), FHint(std::move(aHint)),
      FPositionText(std::move(aPositionText))
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FBar->setObjectName(QStringLiteral("tbrBar"));
    FBar->setRange(aMin, aMax);
    FBar->setPageStep(1);
    FBar->setTickPosition(QSlider::TicksBelow);
    FBar->setMinimumWidth(100);
    FPosition->setObjectName(QStringLiteral("lblPosition"));
    FPosition->setMinimumWidth(FPosition->fontMetrics().horizontalAdvance(QStringLiteral("[Year #25]")));
    l->addWidget(FBar, 1);
    l->addWidget(FPosition);
    FBar->installEventFilter(this);
    connect(FBar, &QSlider::valueChanged, this, [this](int aValue) {
        UpdatePositionText();
        emit valueChanged(aValue);
    });
    connect(FBar, &QSlider::sliderMoved, this, [this](int aPosition) {
        if (FLeftDown)
            ShowHint(aPosition);
    });
    connect(FBar, &QSlider::sliderReleased, this, [this] { HideHint(); });
    UpdatePositionText();
}

int TScenarioTrackBar::value() const { return FBar->value(); }
void TScenarioTrackBar::setValue(int aValue) { FBar->setValue(aValue); }
int TScenarioTrackBar::minimum() const { return FBar->minimum(); }
int TScenarioTrackBar::maximum() const { return FBar->maximum(); }

void TScenarioTrackBar::UpdatePositionText()
{
    if (FPositionText)
        FPosition->setText(FPositionText(FBar->value()));
}

bool TScenarioTrackBar::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FBar) {
        switch (aEvent->type()) {
        case QEvent::ToolTip:
            // The bar's own position hint would cover the drag hint.
            return true;
        case QEvent::MouseButtonPress:
            FLeftDown = static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease:
            FLeftDown = false;
            HideHint();
            break;
        case QEvent::Leave:
            HideHint();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TScenarioTrackBar::ShowHint(int aPosition)
{
    if (!FHint || aPosition < FBar->minimum() || aPosition > FBar->maximum()) {
        HideHint();
        return;
    }
    FHintTitle.clear();
    FHintText.clear();
    FHint(aPosition, FHintTitle, FHintText);
    // At the thumb's horizontal middle, 10 pixels above its top edge.
    QStyleOptionSlider opt;
    opt.initFrom(FBar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = FBar->minimum();
    opt.maximum = FBar->maximum();
    opt.sliderPosition = aPosition;
    opt.sliderValue = aPosition;
    opt.tickPosition = FBar->tickPosition();
    const QRect thumb = FBar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, FBar);
    const QPoint at = FBar->mapToGlobal(QPoint(thumb.center().x(), thumb.top() - 10));
    QToolTip::showText(at, QStringLiteral("<b>%1</b><br>%2").arg(FHintTitle.toHtmlEscaped(), FHintText.toHtmlEscaped()),
                       FBar);
}

void TScenarioTrackBar::HideHint()
{
    if (FHintTitle.isEmpty() && FHintText.isEmpty())
        return;
    FHintTitle.clear();
    FHintText.clear();
    QToolTip::hideText();
}

void TScenarioStepKeys::Attach(QDoubleSpinBox* aEditor)
{
    aEditor->installEventFilter(this);
}

bool TScenarioStepKeys::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() != QEvent::KeyPress)
        return QObject::eventFilter(aWatched, aEvent);
    auto* key = static_cast<QKeyEvent*>(aEvent);
    auto* editor = qobject_cast<QDoubleSpinBox*>(aWatched);
    if (!editor || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
        return QObject::eventFilter(aWatched, aEvent);
    // With a modifier held the arrows do nothing.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return true;
    const double old = editor->value();
    const double next = std::clamp(old + (key->key() == Qt::Key_Up ? 1.0 : -1.0), editor->minimum(), editor->maximum());
    if (std::fabs(next - old) > 0.99)
        editor->setValue(next);
    return true;
}
