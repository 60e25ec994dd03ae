#pragma once

// The common base of a person's employer plan accounts: the plan it belongs
// to, its display names, numbered notations that reports print, comparison
// texts that plan scripts fill, and the account-level plan script hooks with
// their error reporting. The defined-benefit and defined-contribution
// accounts derive from it.

#include "model/accountbase/RetireAccount.h"
#include "foundation/model/PensionPlanTypes.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/tax/prompts/CustomPromptData.h"

#include <functional>
#include <memory>
#include <vector>

class TPensionPlan;

class TPensionComparison
{
public:
    TPensionComparison(int aID, QString aCategory, QString aTitle, QString aValue)
        : ID(aID), Category(std::move(aCategory)), Title(std::move(aTitle)), Value(std::move(aValue))
    {
    }
    void UpdateValues(const QString& aCategory, const QString& aTitle, const QString& aValue);

    int ID;
    QString Category;
    QString Title;
    QString Value;
};

class TPensionComparisons
{
public:
    // Replaces the texts of an item with the same ID, else appends one.
    TPensionComparison& Add(int aID, const QString& aCategory, const QString& aTitle, const QString& aValue);
    TPensionComparison* ByID(int aID) const;
    void Assign(const TPensionComparisons& aItems);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPensionComparison& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Groups of neighbouring items with the same category (case ignored).
    int CategoryCount() const;
    QString CategoryName(int aIndex) const;
    int CategoryIndex(const TPensionComparison* aItem) const;

private:
    std::vector<std::unique_ptr<TPensionComparison>> FItems;
};

// A plan script error: the account, the plan, whether to go on, the message and the plan's name.
using TPensionScriptErrorNotify =
    std::function<void(void* aSender, int aPlanID, bool& aContinue, const QString& aMessage, const QString& aPlanName)>;

class TPensionAccount : public TRetireAccount
{
public:
    TPensionAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson);
    ~TPensionAccount() override;

    static QString ClassName() { return QStringLiteral("TPensionAccount"); }
    QString GetClassName() const override { return ClassName(); }

    QString ActName(bool aWithOwner) const override;
    QString ActShortName(bool aWithOwner) const override;
    QString Name() const override;
    QString ShortName() const override;
    int ActID() const override;
    QString UniqueName() const override;
    TRetireAccountType RetireAccountType() const override { return ratPension; }
    void Calculate() override;
    void Assign(const TRetireBaseAct& aSource) override;

    // What the plan accounts add.
    TPensionPlan* Plan() const { return FPlan.get(); }
    // The account holds the plan from now on.
    virtual void SetPlan(std::unique_ptr<TPensionPlan> aPlan);
    virtual TPensionPlanType PlanType() const { return pptNone; }
    virtual double CurrYOSAdjust() const { return 0; }
    virtual double RetireYOSAdjust() const { return 0; }
    bool RunningScript() const;
    virtual void BeforeCalculate();
    virtual bool HasSeparateQualifyingYOS() const { return false; }
    virtual void ClearCustomization() {}
    // Runs the plan's account set-up script once, then takes the plan's prompts and
    // questions; answers already given to questions the plan still asks are kept.
    virtual void Initialize();
    // The notations of the answered custom questions, numbered from 4000.
    virtual void UpdateNotations();
    void Update() { Calculate(); }

    int PlanID() const;
    bool IsCustomPlan() const;
    const QString& CustomPlanName() const { return FCustomPlanName; }
    void SetCustomPlanName(const QString& aValue) { FCustomPlanName = aValue; }
    double ElectivePercent() const { return FElectivePercent; }
    double ElectiveFraction() const { return FElectiveFraction; }
    void SetElectivePercent(double aValue);
    TDateTime ScriptedYOSEndDate() const { return FScriptedYOSEndDate; }
    void SetScriptedYOSEndDate(TDateTime aValue);

    // Notation lines with their IDs; a negative ID only in debug mode.
    void AddCustomNotation(int aID, const QString& aText);
    void DeleteNotation(int aID);
    void DeleteAllNotations(int aID);
    // Every notation with an ID from aFirstID to aLastID, in one pass.
    void DeleteNotationsBetween(int aFirstID, int aLastID);
    const QStringList& Notations() const { return FNotations; }
    int NotationID(int aIndex) const { return FNotationIDs.at(static_cast<std::size_t>(aIndex)); }
    QString NotationText(int aID) const;
    const QStringList& ScriptErrors() const { return FScriptErrors; }
    TPensionComparisons& Comparisons() { return FComparisons; }
    // The account's values for the plan's custom prompts and its answers to the plan's questions.
    TCustomPromptDataMgr& Custom() { return FCustom; }
    const TCustomPromptDataMgr& Custom() const { return FCustom; }
    bool HasCustomPrompts() const { return FCustom.Prompts.Count() > 0; }
    // Every script of the plan reaches the owner as "Person".
    void BindPersonToScripts();
    // The plan's script that follows the answers to its questions, when it has one.
    void RunConfigPromptsCalc() { RunPlanCalc(cpcConfigPrompts); }

    std::function<void(TPensionAccount& aSender)> OnBeforeCalculate;
    TPensionScriptErrorNotify OnScriptError;

protected:
    // Called whenever the account's plan object is replaced (set or copied in).
    virtual void PlanReplaced() {}
    void AssignTo(TRetireBaseAct& aDest) const override;
    // Runs one plan hook when the plan defines it; errors go to ScriptErrors and OnScriptError.
    void RunPlanCalc(TCustomPensionCalcTypes aCalcType);
    bool PlanCalcActive(TCustomPensionCalcTypes aCalcType) const;
    // With named values in and out; false when the plan has no active script of the kind.
    bool RunPlanCalc(TCustomPensionCalcTypes aCalcType, TScriptedVariables& aVariables);

private:
    QString DisplayName(bool aShort) const;
    // The answers follow the plan's questions, keeping those already given.
    void RebindAnswers();
    QString OwnerPrefix(bool aWithOwner) const;

    bool FInitialized = false;
    std::unique_ptr<TPensionPlan> FPlan;
    double FElectivePercent = 0;
    double FElectiveFraction = 0;
    QStringList FNotations;
    std::vector<int> FNotationIDs;
    QString FCustomPlanName;
    QStringList FScriptErrors;
    TCustomPromptDataMgr FCustom;
    TDateTime FScriptedYOSEndDate = 0;
    TPensionComparisons FComparisons;
};
