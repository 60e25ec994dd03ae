#pragma once

// The paycheck calculator's configuration menu for the active paycheck: the
// federal and state withholding years, the pay-period override, how FICA and
// Medicare show and the banding of the editors. Built afresh each time it
// opens, so it always shows the paycheck as it is.

#include <QObject>

#include <functional>

class QMenu;
class QWidget;
class TPaycheck;
class TPaySetup;

class TPayConfigMenu : public QObject
{
    Q_OBJECT
public:
    struct THandlers
    {
        std::function<void()> FederalYearChanged;
        std::function<void()> StateYearChanged;
        std::function<void()> PayPerYearChanged;
        std::function<void()> FICADisplayChanged;
        std::function<void()> BandingChanged;
    };
    TPayConfigMenu(QWidget* aParent, TPaySetup& aSetup, THandlers aHandlers);

    // Fills the menu for aPaycheck (which must have an employer).
    void Build(QMenu& aMenu, TPaycheck& aPaycheck);

private:
    TPaySetup& FSetup;
    THandlers FHandlers;
};
