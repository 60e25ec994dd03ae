#pragma once

// One defined-contribution account's editors of a Quick Gap person column,
// the pre-tax account or its Roth twin: the balance, today's elective
// contribution (percent of pay, dollars per paycheck or the maximum), an
// optional change after some years, a yearly increase with its limit and an
// optional cap. The choices live in plain fields the contribution menu sets;
// the editors shown always follow them.

#include "foundation/model/PensionTypes.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class TQGItem;
class TZARQNumberEdit;
class TDCAccount;
class TDCRothAccount;

enum TDCContribTime { dcctToday, dcctFuture };
enum TDCActType { dcatPreTax, dcatRoth };

// What the column decides for the rules of both accounts.
struct TQGDCContribRuleInputs
{
    bool ElectiveAllowed = false;
    // The Roth account shows and a change or an increase is entered: each account gets its border.
    bool SeparateAccounts = false;
    // Pre-tax only: the account takes its maximum as a share for the pre-tax side.
    bool PercentOfMax = false;
};

class TQGDCContribEditors : public QObject
{
    Q_OBJECT
public:
    using TScale = std::function<int(int)>;
    // aOpenMenu opens the contribution menu for (time, account) under an editor.
    using TOpenMenu = std::function<void(TDCContribTime, TDCActType, QWidget* aUnder)>;

    TQGDCContribEditors(QWidget* aParent, TDCActType aAct, const QString& aSuffix, TScale aScale, TOpenMenu aOpenMenu);

    TDCActType Act() const { return FAct; }
    QGroupBox* Group() const { return FGroup; }

    // The choices (the fields the contribution menu edits).
    TRetireActDepMethod ContribMethod = radmPercentOfPay;
    TRetireActDepMethod NewContribMethod = radmPercentOfPay;
    bool ChangeFutureContrib = false;
    TSavingsActDepIncMethod IncMethod = sadimNone;
    TSavingsActIncLimiitMethod IncLimitMethod = saditYears;
    bool IncHasMaxContrib = false;
    // The future method once a change is entered, else today's.
    TRetireActDepMethod EffectiveMethod() const { return ChangeFutureContrib ? NewContribMethod : ContribMethod; }
    TRetireActDepMethod& MethodOf(TDCContribTime aTime) { return aTime == dcctFuture ? NewContribMethod : ContribMethod; }
    // An increase is entered (by value or by percentage).
    bool HasIncrease() const { return IncMethod == sadimIncContribValue || IncMethod == sadimIncContribPercent; }

    // The stored columns of this account: number editors, then the choices.
    struct TNumberColumn { const char* Column; TZARQNumberEdit* Editor; };
    struct TChoiceColumn { const char* Column; int Max; std::function<int()> Get; std::function<void(int)> Set; };
    struct TFlagColumn { const char* Column; std::function<bool()> Get; std::function<void(bool)> Set; };
    const std::vector<TNumberColumn>& NumberColumns() const { return FNumbers; }
    const std::vector<TChoiceColumn>& ChoiceColumns() const { return FChoices; }
    const std::vector<TFlagColumn>& FlagColumns() const { return FFlags; }

    // Shows, captions and flags the editors for the current choices.
    void UpdateRules(const TQGDCContribRuleInputs& aIn);
    // The editors into the account (both kinds share the contribution model).
    void AssignTo(TDCAccount& aAct, bool aElectiveAllowed) const;
    void AssignTo(TDCRothAccount& aAct, bool aElectiveAllowed) const;
    // The account's contribution settings back into the fields and editors.
    void AssignFrom(const TDCAccount& aAct);
    void AssignFrom(const TDCRothAccount& aAct);
    // Which of this account's editors has the focus: today's, the future's, or none (-1).
    int FocusedTime() const;
    // Focuses the editor of the method in force for aTime.
    void FocusMethodEditor(TDCContribTime aTime) const;

    // Every editor raises this after an edit.
    std::function<void()> OnChanged;

    TZARQNumberEdit* curActBalance;
    TQGItem* liActBalance;
    TQGItem* lliMandatoryContrib = nullptr;
    TZARQNumberEdit* curElectivePercent;
    TQGItem* liElectivePercent;
    TZARQNumberEdit* curElectiveDollar;
    TQGItem* liElectiveDollar;
    TQGItem* lgMaxContrib;
    QToolButton* btnMaxContrib;
    TZARQNumberEdit* spnPercentOfMax = nullptr;
    TQGItem* liPercentOfMax = nullptr;
    TZARQNumberEdit* curYearsBeforeChange;
    TQGItem* liYearsBeforeChange;
    TZARQNumberEdit* curNewElectivePercent;
    TQGItem* liNewElectivePercent;
    TZARQNumberEdit* curNewElectiveDollar;
    TQGItem* liNewElectiveDollar;
    TQGItem* lgNewMaxContrib;
    QToolButton* btnNewMaxContrib;
    QWidget* lgContribIncrease;
    TZARQNumberEdit* curContribIncPercentage;
    TQGItem* liContribIncPercentage;
    TZARQNumberEdit* curContribIncDollar;
    TQGItem* liContribIncDollar;
    TZARQNumberEdit* curContribIncPercent;
    TQGItem* liContribIncPercent;
    TZARQNumberEdit* spnContribIncYears;
    TQGItem* liContribIncYears;
    TZARQNumberEdit* curContribIncMaxIncPercent;
    TQGItem* liContribIncMaxIncPercent;
    TZARQNumberEdit* curContribIncMaxIncDollar;
    TQGItem* liContribIncMaxIncDollar;
    TZARQNumberEdit* curContribIncMaxPercent;
    TQGItem* liContribIncMaxPercent;
    TZARQNumberEdit* curContribIncMaxDollar;
    TQGItem* liContribIncMaxDollar;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    template <class TAccount> void AssignContribs(TAccount& aAct, bool aElectiveAllowed) const;
    template <class TAccount> void AssignContribsFrom(const TAccount& aAct);
    TZARQNumberEdit* Number(const QString& aName, double aMin, double aMax, int aDecimals, int aWidth);
    TQGItem* Item(QWidget* aParent, const QString& aName, const QString& aCaption, int aCaptionWidth);
    // A contribution editor opens the menu from its button and on Down or Enter.
    TQGItem* ContribItem(QWidget* aParent, const QString& aName, const QString& aCaption, TZARQNumberEdit* aEditor,
                         TDCContribTime aTime);
    TQGItem* MaxContribItem(QWidget* aParent, const QString& aName, QToolButton*& aButton, TDCContribTime aTime);

    TDCActType FAct;
    QString FSuffix;
    TScale FScale;
    TOpenMenu FOpenMenu;
    QGroupBox* FGroup;
    std::vector<TNumberColumn> FNumbers;
    std::vector<TChoiceColumn> FChoices;
    std::vector<TFlagColumn> FFlags;
    std::vector<std::pair<TZARQNumberEdit*, TDCContribTime>> FContribEditors;
};
