#include "engine/script/libraries/DBCashActScriptRun.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "model/accounts/accumulation/ActAccumulator.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "model/plans/definitions/DBPlan.h"

void RunDBCashActAdjContribScript(TDBCashAccount& aAccount, TBaseActAccumulator& aAccumulator, TAccumDate& aDate)
{
    TDBPlan* plan = aAccount.DBPlan();
    if (!plan || !plan->CustomPensionCalcs)
        return;
    TCustomPensionCalc* calc = plan->CustomPensionCalcs->ByType(cpcDBCashActAdjContrib, true);
    if (!calc)
        return;
    TScripter& s = calc->Scripter();
    // The script sees a copy of the period: what it assigns there does not reach the record.
    TAccumDate period = aDate;
    TScriptClass* dateClass = s.ClassOfType(typeid(TAccumDate));
    TScriptClass* accumClass = s.ClassOfType(typeid(aAccumulator));
    if (!accumClass)
        accumClass = s.ClassOfType(typeid(TBaseActAccumulator));
    s.AddObject(QStringLiteral("AccumDate"), dateClass ? static_cast<void*>(&period) : nullptr, dateClass);
    s.AddObject(QStringLiteral("Accumulator"), accumClass ? static_cast<void*>(&aAccumulator) : nullptr, accumClass);
    struct TUnbind
    {
        TScripter& S;
        TAccumDate* Period;
        TScriptClass* DateClass;
        TScriptClass* AccumClass;
        ~TUnbind()
        {
            S.AddObject(QStringLiteral("AccumDate"), nullptr, DateClass);
            S.AddObject(QStringLiteral("Accumulator"), nullptr, AccumClass);
            S.ForgetObject(Period);
        }
    } unbind{s, &period, dateClass, accumClass};
    if (TDBAccount* db = aAccount.DBAct())
        db->RunPlanHook(cpcDBCashActAdjContrib);
    else
        plan->CustomPensionCalcs->RunCalc(cpcDBCashActAdjContrib, {}, nullptr);
}

void InstallDBCashActScriptRunner()
{
    TDBCashAccount::DefaultRunAdjContribScript() = &RunDBCashActAdjContribScript;
}
