#include "ui/foundation/SpinEditMaxValue.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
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
}

double TSpinEditMaxValue::Value() const { return FSpinEdit->value(); }
void TSpinEditMaxValue::SetValue(double aValue) { FSpinEdit->setValue(aValue); }
QString TSpinEditMaxValue::Text() const { return FSpinEdit->text(); }
void TSpinEditMaxValue::SetMinValue(double aValue) { FSpinEdit->setMinimum(aValue); }
void TSpinEditMaxValue::SetMaxValue(double aValue) { FSpinEdit->setMaximum(aValue); }
double TSpinEditMaxValue::MinValue() const { return FSpinEdit->minimum(); }
double TSpinEditMaxValue::MaxValue() const { return FSpinEdit->maximum(); }
int TSpinEditMaxValue::ButtonWidth() const { return FBtnEdit->width(); }

void TSpinEditMaxValue::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    FBtnEdit->setFixedWidth(FSpinEdit->height());
}
