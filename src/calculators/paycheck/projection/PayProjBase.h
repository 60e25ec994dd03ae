#pragma once

// The base of the paycheck projection frames: the paycheck data module, the
// shown scenario and person, and the class-level operations the window and
// the report data share: which plan accounts an employer offers, and the
// copy of one paycheck's pay and contributions into the analysis client.

#include "foundation/model/EmployerTypes.h"
#include "foundation/model/PensionTypes.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QString>

class TdmPayCalc;
class TDCAccount;
class TEmployer;
class TERRetSysContrib;
class TPayActContribChange;
class TPaycheck;
class TRetirePerson;

class TERRothActVisible
{
public:
    // A custom plan decides by its own Roth flag; a hidden Roth stays hidden.
    static bool IsRothVisible(bool aHidden, const TERRetSysContrib& aRetSys);
};

// How much of a maximum contribution goes to the pre-tax account, in percent.
struct TPreTaxShareInput
{
    bool HasRoth = false;
    TPaycheckQuickMaxIncContrb Option = pqmiccPreTax;
    TPaycheckQuickMaxPropIncOption PropOption = pqmpicPreTax;
    double PreTaxPercent = 0;
    double RothPercent = 0;
    double MaxPercent = 0;  // the plan's maximum with the Roth reduction
};
double PayProjPreTaxShareOfMax(const TPreTaxShareInput& aInput);

class TframePayProjBase : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframePayProjBase(QWidget* aOwner, TdmPayCalc* aDMPayCalc);

    TPaycheckIllustrationType ActiveScenario() const { return FActiveScenario; }
    void SetActiveScenario(TPaycheckIllustrationType aValue);
    TClientSpouse ActivePerson() const { return FActivePerson; }
    void SetActivePerson(TClientSpouse aValue) { FActivePerson = aValue; }
    TdmPayCalc* PayCalcs() const { return FdmPayCalcs; }

    static QString GetTSAName(const TEmployer& aER);
    static QString Get457Name(const TEmployer& aER);
    static QString GetTSARothName(const TEmployer& aER);
    static QString Get457RothName(const TEmployer& aER);
    static bool GetHas457(const TEmployer& aEmployer);
    static bool GetHasTSARoth(const TEmployer& aEmployer);
    static bool GetHas457Roth(const TEmployer& aEmployer);
    // The analysis client's 457 account: its only pension account when that is a DC account.
    static TDCAccount* Get457Account(const TRetirePerson& aClient);
    // Copies the paycheck's pay and contributions into aClient; with aAssignToEvents the
    // contributions become the accounts' first change events, so they can be moved in time.
    static void AssignPaycheckToClient(TPaycheckIllustrationType aScenario, bool aAssignToEvents,
                                       TPaycheck& aPaycheck, TRetirePerson& aClient);
    // The pre-tax share of the maximum of the TSA (aFor457 off) or of the 457 plan,
    // each by its own options.
    static double PreTaxShareOfMax(TPaycheck& aPaycheck, bool aFor457);
    static TRetireActDepMethod AccountDepMethod(TEEContribMethod aMethod, bool aMax);

protected:
    virtual void ActiveScenarioChanged() {}
    virtual void ActiveScenarioInitialized() {}

    TPaycheck& GetActivePaycheck() const;
    TEmployer* GetActiveEmployer() const;
    bool GetActiveHas457() const;
    bool GetActiveHasTSARoth() const;
    bool GetActiveHas457Roth() const;
    // The current and the maximum paycheck are not edited here.
    bool GetScenarioEditable() const { return FActiveScenario > pitMaximum; }
    bool GetAllowTSAContrib(const TEmployer& aEmployer) const;
    bool GetAllow457Contrib(const TEmployer& aEmployer) const;
    QString GetActiveTSAName() const;
    QString GetActive457Name() const;
    QString GetActiveTSARothName() const;
    QString GetActive457RothName() const;
    void AssignActivePaycheckToClient(TPaycheckIllustrationType aScenario, TPaycheck& aPaycheck);

    TdmPayCalc* FdmPayCalcs;
    TPaycheckIllustrationType FActiveScenario = pitCurrent;
    TClientSpouse FActivePerson = csClient;
    bool FActiveScenarioSet = false;
};
