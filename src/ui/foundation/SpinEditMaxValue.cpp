#include "ui/foundation/SpinEditMaxValue.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include <algorithm>
#include <QToolButton>

TSpinEditMaxValue::TSpinEditMaxValue(QWidget* aOwner) : QWidget(aOwner)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSpinEdit = new QDoubleSpinBox(this);
    FSpinEdit->setKeyboardTracking(true);
    FBtnEdit = new QToolButton(this);
    FBtnEdit->setArrowType(Qt::DownArrow);
    FBtnEdit->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FSpinEdit, 1);
    layout->addWidget(FBtnEdit);
    setFocusProxy(FSpinEdit);
    connect(FSpinEdit, &QDoubleSpinBox::valueChanged, this, [this] { emit Change(); });
    connect(FSpinEdit, &QDoubleSpinBox::editingFinished, this, [this] { emit Exited(); });
    connect(FBtnEdit, &QToolButton::clicked, this, [this] { emit DropDownMenu(); });
    setSizePolicy(FSpinEdit->sizePolicy());
    FSpinEdit->installEventFilter(this);
    ApplyLimits();
}

double TSpinEditMaxValue::Value() const { return FSpinEdit->value(); }
void TSpinEditMaxValue::SetValue(double aValue) { FSpinEdit->setValue(aValue); }
QString TSpinEditMaxValue::Text() const { return FSpinEdit->text(); }
void TSpinEditMaxValue::SetMinValue(double aValue)
{
    FMinValue = aValue;
    FMinValueAssigned = true;
    ApplyLimits();
}

void TSpinEditMaxValue::SetMaxValue(double aValue)
{
    FMaxValue = aValue;
    FMaxValueAssigned = true;
    ApplyLimits();
}

void TSpinEditMaxValue::SetMinValueAssigned(bool aValue)
{
    FMinValueAssigned = aValue;
    ApplyLimits();
}

void TSpinEditMaxValue::SetMaxValueAssigned(bool aValue)
{
    FMaxValueAssigned = aValue;
    ApplyLimits();
}

void TSpinEditMaxValue::ApplyLimits()
{
    // An unassigned limit leaves the editor open on that side.
    constexpr double open = 1e15;
    const double low = FMinValueAssigned ? FMinValue : -open;
    const double high = FMaxValueAssigned ? std::max(FMaxValue, low) : open;
    FSpinEdit->setRange(low, high);
}

bool TSpinEditMaxValue::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FSpinEdit && aEvent->type() == QEvent::KeyPress)
        emit KeyDown(static_cast<QKeyEvent*>(aEvent));
    return QWidget::eventFilter(aWatched, aEvent);
}
int TSpinEditMaxValue::ButtonWidth() const { return FBtnEdit->width(); }

void TSpinEditMaxValue::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    FBtnEdit->setFixedWidth(FSpinEdit->height());
}
