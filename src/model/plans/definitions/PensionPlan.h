#pragma once

// The definition of one retirement plan as the plan library or the adviser's
// custom-plan store provides it: identity, grouping, the employment window,
// the employee contribution rule, custom prompts, variables and scripts. The
// two concrete kinds add the defined-benefit or defined-contribution rules.

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "model/accounts/EEContrib.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/PlanScriptSupport.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TPensionPlan : public TScriptTracked
{
public:
    TPensionPlan();
    ~TPensionPlan() override;
    TPensionPlan(const TPensionPlan&) = delete;
    TPensionPlan& operator=(const TPensionPlan&) = delete;

    virtual void Clear();
    virtual TPensionPlanType PlanType() const { return pptNone; }
    virtual bool HasCustomCalcs() const { return CustomPensionCalcs->HasCustomCalcs(); }
    virtual bool RequiresDOE() const { return false; }
    // A new plan of the same class holding a deep copy of this one,
    // scripts and every option field included.
    std::unique_ptr<TPensionPlan> CreateClone() const;
    virtual void Assign(const TPensionPlan& aPlan);
    virtual void InitializePlan();
    void ResetCustomPension();

    static bool IsCustomPlan(int aPlanID) { return aPlanID >= 10000000 && aPlanID < 100000000; }
    bool IsFederalPlan() const;
    bool HasCustomPensionInput() const { return Custom->Count() > 0; }
    bool HasPlanWarning() const { return !PlanWarning.isEmpty(); }
    QString PlanShortName() const { return FPlanShortName.isEmpty() ? PlanName : FPlanShortName; }
    void SetPlanShortName(const QString& aValue) { FPlanShortName = aValue; }
    int CreateID() const { return FCreateID; }
    QVariant GetVariable(const QString& aName) const { return Variables->GetVariable(aName); }
    void SetVariable(const QString& aName, const QVariant& aValue) { Variables->SetVariable(aName, aValue); }

    int PlanID = 0;
    TPensionPlanCountry PlanCountry = ppcUS;
    TPensionPlanCategory PlanCategory = ppcState;
    int StateID = 0;
    std::unique_ptr<TEEContrib> EEContrib;
    QString PlanName = QStringLiteral("(None)");
    std::unique_ptr<TCustomPensionCalcMgr> CustomPensionCalcs;
    bool HasRetireActBalance = false;
    bool AllowCustomNaming = false;
    std::unique_ptr<TCustomPromptDefMgr> Custom;
    int RedirectedID = 0;
    int DOEStarting = 0;
    int DOEEnding = 0;
    std::unique_ptr<TVariantValues> Variables;
    QString PlanWarning;
    bool ScriptsYOSEndDate = false;
    int PrimaryGroupID = 0;
    int SecondaryGroupID = 0;
    int TertiaryGroupID = 0;
    QString GroupName;
    int YOSMethod = 0;

protected:
    virtual std::unique_ptr<TPensionPlan> NewOfSameClass() const { return std::make_unique<TPensionPlan>(); }

private:
    QString FPlanShortName;
    int FCreateID;
};

class TPensionPlans
{
public:
    TPensionPlan& Add(std::unique_ptr<TPensionPlan> aPlan);
    int Count() const { return static_cast<int>(FItems.size()); }
    TPensionPlan& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TPensionPlan* ByID(int aPlanID) const;
    // Appends the plans of a state (every plan for 0) to a list that does not own them.
    void GetPensionPlans(int aStateID, std::vector<TPensionPlan*>& aPlans) const;

private:
    std::vector<std::unique_ptr<TPensionPlan>> FItems;
};

// A plan id with a text.
struct TPensionPlanDataItem
{
    int ID = 0;
    QString Data;
};
using TPensionPlanDataList = std::vector<TPensionPlanDataItem>;

struct TStateDefaultPensonPlan
{
    int StateID = 0;
    int PlanID = 0;
};

class TDefaultPensionPlansByState
{
public:
    TStateDefaultPensonPlan& Add(int aStateID, int aPlanID);
    const TStateDefaultPensonPlan* GetByStateID(int aStateID) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TStateDefaultPensonPlan& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // CR LF before every "StateID:PlanID".
    QString CommaText() const;

private:
    std::vector<TStateDefaultPensonPlan> FItems;
};
