#pragma once

// Editors of the scenario window beyond the plain spin boxes: the track bar
// of the tax factor with the hint it shows while dragged, and the arrow keys
// of the numeric editors.

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QDoubleSpinBox;
class QLabel;
class QSlider;

class TScenarioTrackBar : public QWidget
{
    Q_OBJECT

public:
    // aHint fills the title and text of the hint for a position.
    using THintFunc = std::function<void(int aPosition, QString& aTitle, QString& aText)>;
    // aPositionText: the caption beside the bar for a position.
    TScenarioTrackBar(int aMin, int aMax, THintFunc aHint, std::function<QString(int)> aPositionText, QWidget* aParent);

    int value() const;
    void setValue(int aValue);
    int minimum() const;
    int maximum() const;
    QSlider* Bar() const { return FBar; }
    QLabel* PositionLabel() const { return FPosition; }
    // The hint shown now; empty while none is.
    const QString& HintTitle() const { return FHintTitle; }
    const QString& HintText() const { return FHintText; }

signals:
    void valueChanged(int aValue);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void ShowHint(int aPosition);
    void HideHint();
    void UpdatePositionText();

    QSlider* FBar;
    QLabel* FPosition;
    THintFunc FHint;
    std::function<QString(int)> FPositionText;
    QString FHintTitle, FHintText;
    // The hint follows a drag with the left button only.
    bool FLeftDown = false;
};

// Up and Down step a numeric editor by one within its range when no modifier
// is held (with one they do nothing); a step a bound cuts to less than one is
// not taken.
class TScenarioStepKeys : public QObject
{
    Q_OBJECT

public:
    explicit TScenarioStepKeys(QObject* aParent) : QObject(aParent) {}
    void Attach(QDoubleSpinBox* aEditor);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};
