#pragma once

// The base of the program's embedded frames: AfterCreate runs once after
// construction, queued to the event loop; a frame destroyed before the loop
// runs again never receives it.

#include <QPointer>
#include <QWidget>

class QFormLayout;
class QLabel;
class QWidget;

class TZARQBaseFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TZARQBaseFrame(QWidget* aOwner = nullptr);
    double GetScaleFactor() const;
    int ScaleByPPI(int aSize) const;

protected:
    virtual void AfterCreate() {}
};

// One "caption: value" row of balances inside a group (the Quick Gap pages).
class TQGRetireBalances
{
public:
    // Creates the row in aGroup's layout (a QVBoxLayout or QFormLayout parent); returns the row.
    QWidget* CreateGroup(QWidget* aGroup);
    void UpdateValues(const QString& aCaption, const QString& aValue);
    void Remove();
    QLabel* Caption() const { return FCaption; }
    QLabel* Value() const { return FValue; }

private:
    QWidget* FRow = nullptr;
    QLabel* FCaption = nullptr;
    QLabel* FValue = nullptr;
};

// A 2-pixel rounded border in a colour of its own, laid over another control
// to draw attention to it. It does not follow the control by itself: the
// owner calls UpdateFrameControlPos when the control moves.
class TcxFrameControl : public QWidget
{
    Q_OBJECT
public:
    TcxFrameControl(QWidget* aParent, const QColor& aColor);
    void FrameControl(QWidget* aControl);
    void UpdateFrameControlPos();
    QWidget* FramedControl() const { return FFramedControl; }
    QColor Color() const { return FColor; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QWidget* FFramedControl = nullptr;
    QColor FColor;
};

// Owns the borders it creates.
class TcxFrameControlList
{
public:
    explicit TcxFrameControlList(QWidget* aOwner) : FOwner(aOwner) {}
    TcxFrameControl* Add(const QColor& aColor);
    int Count() const { return static_cast<int>(FItems.size()); }
    TcxFrameControl* Items(int aIndex) const { return FItems.at(aIndex).data(); }
    void Clear();
    ~TcxFrameControlList() { Clear(); }

private:
    QWidget* FOwner;
    QList<QPointer<TcxFrameControl>> FItems;
};
