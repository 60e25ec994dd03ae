#pragma once

// The Quick Gap's hints: a hint "Caption|Text" shows its caption in bold
// above its text, a long text wraps at 250 pixels of the window's scale; the
// plan box of the person columns shows its plan's name as a hint only when
// the name is cut off. Hints stay 25 seconds (ConfigureHintStyle).

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

struct TQGHint
{
    QString Caption;
    QString Text;
};

// The caption is what comes before the first "|" after the first character;
// without one the whole hint is the text.
TQGHint QGSplitHint(const QString& aHint);
// The hint as the tool tip shows it; aScale is the window's scale factor,
// aTextWidth the text's width in pixels with the hint font.
QString QGHintHtml(const TQGHint& aHint, double aScale, int aTextWidth);

class TQGHintController : public QObject
{
public:
    // aWindow's hints, aPlanBoxes the frame whose combo boxes hint their cut-off text.
    TQGHintController(QWidget& aWindow, std::function<QWidget*()> aPlanBoxes, std::function<double()> aScale);
    ~TQGHintController() override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QPointer<QWidget> FWindow;
    std::function<QWidget*()> FPlanBoxes;
    std::function<double()> FScale;
};
