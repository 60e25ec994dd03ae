#pragma once

// A number editor with a drop-down arrow beside it; the owner shows its menu
// of choices when the arrow is clicked.

#include <QWidget>

class QDoubleSpinBox;
class QKeyEvent;
class QToolButton;

class TSpinEditMaxValue : public QWidget
{
    Q_OBJECT
public:
    explicit TSpinEditMaxValue(QWidget* aOwner = nullptr);

    double Value() const;
    void SetValue(double aValue);
    QString Text() const;
    void SetMinValue(double aValue);
    void SetMaxValue(double aValue);
    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    // Whether each limit applies (setting a limit assigns it); without it the
    // editor takes any value on that side.
    bool MinValueAssigned() const { return FMinValueAssigned; }
    bool MaxValueAssigned() const { return FMaxValueAssigned; }
    void SetMinValueAssigned(bool aValue);
    void SetMaxValueAssigned(bool aValue);
    int ButtonWidth() const;
    QDoubleSpinBox* SpinEdit() const { return FSpinEdit; }
    QToolButton* ButtonEdit() const { return FBtnEdit; }

signals:
    void Change();
    void Exited();
    void DropDownMenu();
    void KeyDown(QKeyEvent* aEvent);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QDoubleSpinBox* FSpinEdit;
    QToolButton* FBtnEdit;
    void ApplyLimits();
    double FMinValue = 0;
    double FMaxValue = 0;
    bool FMinValueAssigned = false;
    bool FMaxValueAssigned = false;
};
