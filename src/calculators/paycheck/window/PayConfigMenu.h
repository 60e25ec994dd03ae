#pragma once

// The paycheck calculator's configuration menu for the active paycheck: the
// federal and state withholding years, the state table (the employer's, for
// every client of that employer file, or this paycheck's own), the
// employer's fund types and visible prompts, the pay-period override, how
// FICA and Medicare show and the banding of the editors. Built afresh each time it
// opens, so it always shows the paycheck as it is.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TPaycheck;
class TPaySetup;
class TEmployer;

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
        // The state table of the paycheck or of its employer changed.
        std::function<void()> StateTableChanged;
        // The employer record changed and must be saved (fund types, state table).
        std::function<void(TEmployer& aEmployer)> SaveEmployer;
        std::function<void()> FundTypeChanged;
        // The employer's hidden fields changed and must be saved.
        std::function<void(TEmployer& aEmployer)> HiddenFieldsChanged;
    };
    TPayConfigMenu(QWidget* aParent, TPaySetup& aSetup, THandlers aHandlers);

    // Fills the menu for aPaycheck (which must have an employer).
    void Build(QMenu& aMenu, TPaycheck& aPaycheck);

    // The state table list: visible state tables with "&" before each name,
    // sorted by text; the index of aTableID's usable table, else of
    // "California", else 0.
    static int FillStateTableList(QList<QPair<QString, int>>& aItems, int aTableID);
    void SetStateWithholding(TPaycheck& aPaycheck, int aMethod, int aTableID);

private:
    void BuildStateTables(QMenu& aMenu, TPaycheck& aPaycheck, bool aHideState);
    void BuildFundTypes(QMenu& aMenu, TEmployer& aEmployer);
    void BuildVisiblePrompts(QMenu& aMenu, TEmployer& aEmployer);

    TPaySetup& FSetup;
    THandlers FHandlers;
};
