#include "engine/script/libraries/ap_PensionFunctions.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/plans/definitions/PlanScriptSupport.h"

namespace {

using namespace ScriptLib;
using D = TPensionPlanData;

// The INI text and the table must be given; nothing is read or written otherwise.
template <class Ini, class Tab>
void PensionFnTableIO(TScriptClass& c, const char* aName, void (*aFn)(Ini&, const QString&, Tab&), const char* aParams)
{
    c.DefineMethod(Txt(aName), 3, K::Unassigned, nullptr, [aFn](TScriptMachine& m) {
        auto& s = m.Scripter();
        auto* ini = ScriptBind::TConv<TMemIniFile*>::From(s, m.GetInputArg(0));
        const QString section = m.GetInputArg(1).ToString();
        auto* tab = ScriptBind::TConv<ScriptBind::TPlain<Tab>*>::From(s, m.GetInputArg(2));
        if (!ini || !tab) throw EScriptError(Txt("An INI text and a table are needed"), 0, 0, false);
        aFn(*ini, section, *tab);
    }, true, 0, Txt(aParams));
}

} // namespace

void TatPensionFunctionsLibrary::Init(TScripter& s, TScriptClass& aGlobals)
{
    IniFileClass<TMemIniFile>(s);
    EnsureModelClass<TCustomCalcLookupTable>(s, Txt("TCustomCalcLookupTable"));
    EnsureModelClass<TCustomCalcLookupTables>(s, Txt("TCustomCalcLookupTables"));
    EnsureModelClass<TPensionPlan>(s, Txt("TPensionPlan"));

    TScriptBinder<D>(s, Txt("TPensionPlanData")).Constructor<>();
    TScriptClass& c = *s.FindClass(Txt("TPensionPlanData"));
    ClassFn(c, Txt("GetStateName"), +[](int aID) { return D::GetStateName(aID); }, Txt("aID: integer"));
    PensionFnTableIO(c, "LoadLookupTable", +[](TMemIniFile& i, const QString& sec, TCustomCalcLookupTable& t) { D::LoadLookupTable(i, sec, t); },
                     "aIF: TMemINIFile; aSection: string; aTable: TCustomCalcLookupTable");
    PensionFnTableIO(c, "LoadLookupTables", +[](TMemIniFile& i, const QString& sec, TCustomCalcLookupTables& t) {
        // The list frees its tables: their handles turn stale by themselves.
        D::LoadLookupTables(i, sec, t);
    }, "aIF: TMemINIFile; aSection: string; aTables: TCustomCalcLookupTables");
    PensionFnTableIO(c, "SaveLookupTable", +[](TMemIniFile& i, const QString& sec, TCustomCalcLookupTable& t) { D::SaveLookupTable(i, sec, t); },
                     "aIF: TMemINIFile; aSection: string; aTable: TCustomCalcLookupTable");
    PensionFnTableIO(c, "SaveLookupTables", +[](TMemIniFile& i, const QString& sec, TCustomCalcLookupTables& t) { D::SaveLookupTables(i, sec, t); },
                     "aIF: TMemINIFile; aSection: string; aTables: TCustomCalcLookupTables");
    // Declared for scripts but answering nothing: no argument is read.
    c.DefineMethod(Txt("GetEmployeePercent"), 5, K::Null, nullptr, [](TScriptMachine&) {}, false, 0,
                   Txt("aPlanID: integer; aSalary: double; aDOE: TDate; aCurrDate: TDate; aEmploymentAge: double"));
    // The new plan belongs to the script until it hands it on.
    c.DefineMethod(Txt("CreatePlanWithData"), 2, K::Object, s.FindClass(Txt("TPensionPlan")), [](TScriptMachine& m) {
        D& o = SelfOf<D>(m);
        auto& sc = m.Scripter();
        const int id = static_cast<int>(m.GetInputArg(0).ToInteger());
        auto* ini = ScriptBind::TConv<TMemIniFile*>::From(sc, m.GetInputArg(1));
        if (!ini) throw EScriptError(Txt("CreatePlanWithData needs the plan's INI text"), 0, 0, false);
        std::unique_ptr<TPensionPlan> plan = o.CreatePlanWithData(id, *ini);
        if (!plan) {
            m.ReturnOutputArg(TScriptValue::Object(0));
            return;
        }
        TScriptClass* cls = sc.ClassOfType(typeid(*plan));
        if (!cls) cls = &ScriptBind::ClassOf<TPensionPlan>(sc);
        if (!cls->FindDestructor()) cls->SetDestructor([](void* p) { delete static_cast<TPensionPlan*>(p); });
        TPensionPlan* raw = plan.release();
        m.ReturnOutputArg(sc.ObjectToValue(raw, cls, true, raw->AliveFlag()));
    }, false, 0, Txt("aPlanID: integer; aSourceIF: TMemINIFile"));
    c.DefineProp(Txt("EmployeeContrib"), K::Null, [](TScriptMachine&) {}, {}, nullptr, false, 6);
    Indexed(c, Txt("PlanType"), +[](D& o, int aID) { return static_cast<int>(o.GetPensionPlanType(aID)); });

    ScriptBind::Routine(aGlobals, Txt("GetLifeExpectMethodDescrip"), +[](int aMethod, double aOffset) {
        if (aMethod < 0 || aMethod >= TEnumTraits<TLifeExpectMethod>::Count)
            throw EScriptError(Txt("GetLifeExpectMethodDescrip: Unknown life expectancy method: %1").arg(aMethod), 0, 0, false);
        return GetLifeExpectMethodDescrip(static_cast<TLifeExpectMethod>(aMethod), aOffset);
    }, Txt("aLifeExpectMethod: TLifeExpectMethod; aOffset: double"));
    // The process-wide cache: scripts use it but cannot free it.
    ScriptBind::Routine(aGlobals, Txt("PensionPlanData"), +[] { return &PensionPlanData(); });
    ScriptBind::Routine(aGlobals, Txt("GetIsFederalPlan"), +[](int aID) { return GetIsFederalPlan(aID); }, Txt("aPlanID: integer"));
    ScriptBind::Routine(aGlobals, Txt("GetIsCSRSOffset"), +[](int aID) { return GetIsCSRSOffset(aID); }, Txt("aPlanID: integer"));
    ScriptBind::Routine(aGlobals, Txt("GetFERTransferDateValid"), +[](double aDate) { return GetFERTransferDateValid(aDate); },
                        Txt("aDate: TDateTime"));
    ScriptBind::Routine(aGlobals, Txt("GetPensionPlanDOEWarningMsg"), +[](TPensionPlan* aPlan, double aDOE) {
        return GetPensionPlanDOEWarningMsg(aPlan, aDOE);
    }, Txt("aPlan: TPensionPlan; aDOE: TDate"));
    aGlobals.AddConstant(Txt("ritNeed"), TScriptValue(static_cast<int>(ritNeed)));
    aGlobals.AddConstant(Txt("ritSource"), TScriptValue(static_cast<int>(ritSource)));
}
