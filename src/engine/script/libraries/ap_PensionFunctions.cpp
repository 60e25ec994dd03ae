#include "engine/script/libraries/ap_PensionFunctions.h"

#include "engine/script/libraries/ScriptLibBind.h"

#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/plans/definitions/PlanScriptSupport.h"

namespace {

using ScriptLib::ClassFn;
using ScriptLib::Fn;
using ScriptLib::Indexed;
using K = TScriptKind;
using D = TPensionPlanData;

QString PensionFnS(const char* a) { return QString::fromLatin1(a); }

// The INI text and the table must be given; nothing is read or written otherwise.
template <class Ini, class Tab>
void PensionFnTableIO(TScriptClass& c, const char* aName, void (*aFn)(Ini&, const QString&, Tab&), const char* aParams)
{
    c.DefineMethod(PensionFnS(aName), 3, K::Unassigned, nullptr, [aFn](TScriptMachine& m) {
        auto& s = m.Scripter();
        auto* ini = ScriptBind::TConv<TMemIniFile*>::From(s, m.GetInputArg(0));
        const QString section = m.GetInputArg(1).ToString();
        auto* tab = ScriptBind::TConv<ScriptBind::TPlain<Tab>*>::From(s, m.GetInputArg(2));
        if (!ini || !tab) throw EScriptError(PensionFnS("An INI text and a table are needed"), 0, 0, false);
        aFn(*ini, section, *tab);
    }, true, 0, PensionFnS(aParams));
}

} // namespace

void TatPensionFunctionsLibrary::Init(TScripter& s, TScriptClass& aGlobals)
{
    ScriptLib::IniFileClass<TMemIniFile>(s);
    ScriptLib::EnsureModelClass<TCustomCalcLookupTable>(s, PensionFnS("TCustomCalcLookupTable"));
    ScriptLib::EnsureModelClass<TCustomCalcLookupTables>(s, PensionFnS("TCustomCalcLookupTables"));
    ScriptLib::EnsureModelClass<TPensionPlan>(s, PensionFnS("TPensionPlan"));

    TScriptBinder<D>(s, PensionFnS("TPensionPlanData")).Constructor<>();
    TScriptClass& c = *s.FindClass(PensionFnS("TPensionPlanData"));
    ClassFn(c, PensionFnS("GetStateName"), +[](int aID) { return D::GetStateName(aID); }, PensionFnS("aID: integer"));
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
    c.DefineMethod(PensionFnS("GetEmployeePercent"), 5, K::Null, nullptr, [](TScriptMachine&) {}, false, 0,
                   PensionFnS("aPlanID: integer; aSalary: double; aDOE: TDate; aCurrDate: TDate; aEmploymentAge: double"));
    // The new plan belongs to the script until it hands it on.
    c.DefineMethod(PensionFnS("CreatePlanWithData"), 2, K::Object, s.FindClass(PensionFnS("TPensionPlan")), [](TScriptMachine& m) {
        D& o = ScriptLib::SelfOf<D>(m);
        auto& sc = m.Scripter();
        const int id = static_cast<int>(m.GetInputArg(0).ToInteger());
        auto* ini = ScriptBind::TConv<TMemIniFile*>::From(sc, m.GetInputArg(1));
        if (!ini) throw EScriptError(PensionFnS("CreatePlanWithData needs the plan's INI text"), 0, 0, false);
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
    }, false, 0, PensionFnS("aPlanID: integer; aSourceIF: TMemINIFile"));
    c.DefineProp(PensionFnS("EmployeeContrib"), K::Null, [](TScriptMachine&) {}, {}, nullptr, false, 6);
    Indexed(c, PensionFnS("PlanType"), +[](D& o, int aID) { return static_cast<int>(o.GetPensionPlanType(aID)); });

    ScriptBind::Routine(aGlobals, PensionFnS("GetLifeExpectMethodDescrip"), +[](int aMethod, double aOffset) {
        if (aMethod < 0 || aMethod >= TEnumTraits<TLifeExpectMethod>::Count)
            throw EScriptError(PensionFnS("GetLifeExpectMethodDescrip: Unknown life expectancy method: %1").arg(aMethod), 0, 0, false);
        return GetLifeExpectMethodDescrip(static_cast<TLifeExpectMethod>(aMethod), aOffset);
    }, PensionFnS("aLifeExpectMethod: TLifeExpectMethod; aOffset: double"));
    // The process-wide cache: scripts use it but cannot free it.
    ScriptBind::Routine(aGlobals, PensionFnS("PensionPlanData"), +[] { return &PensionPlanData(); });
    ScriptBind::Routine(aGlobals, PensionFnS("GetIsFederalPlan"), +[](int aID) { return GetIsFederalPlan(aID); }, PensionFnS("aPlanID: integer"));
    ScriptBind::Routine(aGlobals, PensionFnS("GetIsCSRSOffset"), +[](int aID) { return GetIsCSRSOffset(aID); }, PensionFnS("aPlanID: integer"));
    ScriptBind::Routine(aGlobals, PensionFnS("GetFERTransferDateValid"), +[](double aDate) { return GetFERTransferDateValid(aDate); },
                        PensionFnS("aDate: TDateTime"));
    ScriptBind::Routine(aGlobals, PensionFnS("GetPensionPlanDOEWarningMsg"), +[](TPensionPlan* aPlan, double aDOE) {
        return GetPensionPlanDOEWarningMsg(aPlan, aDOE);
    }, PensionFnS("aPlan: TPensionPlan; aDOE: TDate"));
    aGlobals.AddConstant(PensionFnS("ritNeed"), TScriptValue(static_cast<int>(ritNeed)));
    aGlobals.AddConstant(PensionFnS("ritSource"), TScriptValue(static_cast<int>(ritSource)));
}
