#pragma once

// The scripts of a plan, each bound to one of the calculation hooks of the
// pension accounts, with the named values passed in and out of a run, the
// "gv_" variables shared by every script of the plan, and the error reports.

#include "foundation/model/PensionTypes.h"
#include "model/plans/definitions/PlanScriptSupport.h"
#include "platform/script/Scripter.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TPensionPlan;
class TCustomPensionCalcMgr;

// One value passed into a hook's script and, when Output, read back after it.
struct TScriptedVariable
{
    QString Name;
    QVariant Value;
    bool Output = false;
    bool Optional = false;
};
using TScriptedVariables = std::vector<TScriptedVariable>;

// The account's handler of a script error; it may clear aRaise to go on.
using TPensionScriptErrorEvent = std::function<void(void* aSender, const QString& aMessage, bool& aRaise)>;

// The routine a hook's script must define.
QString CustomPensionCalcRoutine(TCustomPensionCalcTypes aType);
QString CustomPensionCalcName(TCustomPensionCalcTypes aType);
// The script globals a hook's script must declare.
QStringList CustomPensionCalcRequiredGlobals(TCustomPensionCalcTypes aType);

// The classes a plan script reaches: the plan, the calculation it runs in.
void DefinePlanScriptClasses(TScripter& aScripter);

// The script variables whose values every script of a plan shares.
bool IsSharedScriptVariable(const QString& aName);

class TCustomPensionCalc : public TScriptTracked
{
public:
    TCustomPensionCalc(TCustomPensionCalcMgr* aMgr, TCustomPensionCalcTypes aCalcType, bool aActive, QString aSource);
    virtual ~TCustomPensionCalc();

    virtual void Assign(const TCustomPensionCalc& aCalc);
    void PrepareScript() {}

    QString Name() const { return CustomPensionCalcName(CalcType); }
    const QString& Source() const { return FSource; }
    bool ScriptContains(const QString& aSearchStr) const { return FSource.contains(aSearchStr, Qt::CaseInsensitive); }
    void AddObjectToScript(const QString& aName, void* aObject, TScriptClass* aClass);
    TScripter& Scripter();
    // Compiles on first use and collects the "gv_" names.
    void EnsureCompiled();
    const QStringList& GVNames() const { return FGVNames; }
    // A cell of one of the plan's lookup tables; -1 when there is no answer.
    double LookupValue(const QString& aTable, double aX, double aY) const;

    bool Active = false;
    TCustomPensionCalcTypes CalcType = cpcOverrideCrediting;
    TScriptLineAdjs ScriptLineAdjs;

private:
    TCustomPensionCalcMgr* FMgr;
    QString FSource;
    std::unique_ptr<TScripter> FScripter;
    QStringList FGVNames;
    bool FGVCollected = false;
};

// The hook that overrides the COLA: the account fills the values, the script sets Value.
class TCustomPensionInflationCalc : public TCustomPensionCalc
{
public:
    using TCustomPensionCalc::TCustomPensionCalc;
    void Assign(const TCustomPensionCalc& aCalc) override;

    double Years = 0;
    double InitialValue = 0;
    double COLARate = 0;
    double Value = 0;
    double PreviousValue = 0;
    int CalendarYear = 0;
    int COLAEventCount = 0;
    TDateTime Date = 0;
    double Age = 0;
};

class TCustomPensionCalcMgr
{
public:
    explicit TCustomPensionCalcMgr(TPensionPlan* aPlan);
    ~TCustomPensionCalcMgr();
    TCustomPensionCalcMgr(const TCustomPensionCalcMgr&) = delete;
    TCustomPensionCalcMgr& operator=(const TCustomPensionCalcMgr&) = delete;

    void Clear();
    // Copies the run state and the lookup tables; the target keeps its own calculations.
    void Assign(const TCustomPensionCalcMgr& aCalcMgr);
    // Deep copies of the calculations of another manager, with their sources.
    void AssignCalcs(const TCustomPensionCalcMgr& aCalcMgr);

    // Null for a kind outside the hooks.
    TCustomPensionCalc* AddCalc(int aCalcType, bool aActive, const QString& aScript);
    // Inline: a pension asks for its hooks in every month it pays.
    TCustomPensionCalc* ByType(TCustomPensionCalcTypes aCalcType, bool aMustBeActive) const
    {
        for (const auto& c : FItems)
            if (c->CalcType == aCalcType)
                return (!aMustBeActive || c->Active) ? c.get() : nullptr;
        return nullptr;
    }
    bool Active(TCustomPensionCalcTypes aCalcType) const { return ByType(aCalcType, true) != nullptr; }
    TCustomPensionCalc* Items(TCustomPensionCalcTypes aCalcType) const { return ByType(aCalcType, false); }
    TCustomPensionCalc* ByIndex(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).get(); }
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    // Active calculations.
    int Count() const;
    bool HasCustomCalcs() const { return Count() > 0; }
    bool HasRetirementScripting() const;
    void EnableAll();
    void AddObjectToScript(const QString& aName, void* aObject, TScriptClass* aClass);
    // The kinds whose scripts contain the text (ignoring case).
    TEnumSet<TCustomPensionCalcTypes> ScriptContains(const QString& aText) const;

    void RunScript(TCustomPensionCalc& aCalc);
    void RunCalc(TCustomPensionCalcTypes aCalcType, const TPensionScriptErrorEvent& aOnError, void* aAccount);
    void RunCalc(TCustomPensionCalcTypes aCalcType, TScriptedVariables& aScriptedVariables,
                 const TPensionScriptErrorEvent& aOnError, void* aAccount);
    // Runs the plan initialisation script with the plan as the object "Plan".
    void RunInitializePlan();

    bool Calculating() const { return FRunCount > 0; }
    bool RunningScript(TCustomPensionCalcTypes aCalcType) const { return FRunningKinds.count(aCalcType) > 0; }
    bool Failed() const { return FFailed; }
    TCustomCalcLookupTables& LookupTables() { return FLookupTables; }
    const TCustomCalcLookupTables& LookupTables() const { return FLookupTables; }
    TGlobalScriptVars& GlobalScriptVars() { return FGlobals; }
    const TGlobalScriptVars& GlobalScriptVars() const { return FGlobals; }
    TPensionPlan* Plan() const { return FPlan; }

    // Called by a calculation's engine: builds the report and asks the error event.
    void ReportError(TCustomPensionCalc& aCalc, TScriptErrorInfo& aInfo, bool aCompile);

private:
    void LoadGlobals(TCustomPensionCalc& aCalc);
    void StoreGlobals(TCustomPensionCalc& aCalc);

    int FRunCount = 0;
    // Tracked: a manager a script made over a plan outlives it safely.
    TTrackedPtr<TPensionPlan> FPlan;
    bool FFailed = false;
    TCustomPensionCalc* FCurrent = nullptr;
    std::vector<std::unique_ptr<TCustomPensionCalc>> FItems;
    TCustomCalcLookupTables FLookupTables;
    std::multiset<int> FRunningKinds;
    TPensionScriptErrorEvent FOnError;
    void* FErrorAccount = nullptr;
    std::array<bool, 24> FGlobalsChecked{};
    TGlobalScriptVars FGlobals;
};
