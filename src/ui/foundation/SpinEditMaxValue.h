#pragma once

// A number editor with a drop-down arrow beside it; the owner shows its menu
// of choices when the arrow is clicked.

#include <QWidget>

class QDoubleSpinBox;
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
    double MinValue() const;
    double MaxValue() const;
    int ButtonWidth() const;
    QDoubleSpinBox* SpinEdit() const { return FSpinEdit; }
    QToolButton* ButtonEdit() const { return FBtnEdit; }

signals:
    void Change();
    void Exited();
    void DropDownMenu();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QDoubleSpinBox* FSpinEdit;
    QToolButton* FBtnEdit;
};
