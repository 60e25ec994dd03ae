#include "engine/script/libraries/ap_TaxCalcClass.h"

#include "engine/script/TaxScriptEngine.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "engine/script/libraries/ScriptLibBind.h"
#include "model/tax/tables/TaxScriptHost.h"

#include <QStringList>

namespace {

// Tables, years and statuses stay where they are while any tax calculation
// runs: the calculation holds them, and a script runs only inside one.
void RefuseWhileCalculating(const char* aWhat)
{
    if (TTaxedPaycheck::CalculationsRunning() > 0)
        throw EScriptError(QStringLiteral("%1 while a tax calculation runs").arg(QLatin1String(aWhat)), 0, 0, false);
}

// The names of a selection list, one a line (the list is emptied first).
void FillNames(QStringList* aStrs, const std::vector<TNamedID>& aNames, const char* aWhat)
{
    if (!aStrs) throw EScriptError(QStringLiteral("%1 needs a string list").arg(QLatin1String(aWhat)), 0, 0, false);
    aStrs->clear();
    for (const TNamedID& n : aNames) aStrs->append(n.Name);
}

// A script's own copy of a script text.
TScriptValue ScriptTextCopy(TScriptMachine& m, const QStringList& aLines)
{
    return m.Scripter().ObjectToValue(new QStringList(aLines), &ScriptBind::ClassOf<QStringList>(m.Scripter()), true);
}

// Makes argument 1 known under the name in argument 0 to the script of a
// year or status. Only an object whose end the engines can see crosses.
void AddObjectToTaxScript(TScriptMachine& m, TTaxScriptState& aState)
{
    const QString name = m.GetInputArg(0).ToString();
    TScriptClass* cls = nullptr;
    void* object = m.Scripter().ValueToObject(m.GetInputArg(1), nullptr, &cls);
    const std::shared_ptr<bool> alive = m.Scripter().AliveFlagOf(m.GetInputArg(1));
    if (object && !alive)
        throw EScriptError(QStringLiteral("AddObject takes only a tax table, year, status, paycheck or prompt object"), 0, 0, false);
    // A status or year without script text gets one later: the source keeps the name for it.
    if (!aState.Source) aState.Source = std::make_shared<TTaxScriptSource>();
    aState.Source->AddObject(name, object, cls ? cls->Name() : QStringLiteral("TObject"), alive ? alive : std::make_shared<bool>(true));
}

} // namespace

void TatTaxCalcClassLibrary::Init(TScripter& s, TScriptClass& g)
{
    using K = TScriptKind;
    using M = TScriptMachine;
    // The classes and members the tax scripts have always had.
    BindTaxScriptClasses(s);

    TScriptBinder<TTaxBracket>(s, QStringLiteral("TTaxBracket"))
        .Constructor<int, Currency, Currency, Currency, double, Currency>(
            QStringLiteral("aID: integer; aLow: currency; aHigh: currency; aSubtract: currency; aPercent: double; aAdd: currency"));
    TScriptClass& bracket = *s.FindClass(QStringLiteral("TTaxBracket"));

    TScriptBinder<TTaxBrackets> brackets(s, QStringLiteral("TTaxBrackets"));
    brackets.Prop(QStringLiteral("HighCommaText"), &TTaxBrackets::HighCommaText);
    // The list takes over a bracket the script built; the script may no longer free it.
    brackets.Class().DefineMethod(QStringLiteral("Add"), 1, K::Integer, nullptr, [&bracket](M& m) {
        auto* item = static_cast<TTaxBracket*>(m.GetInputObject(0, &bracket));
        if (!item) throw EScriptError(QStringLiteral("TTaxBrackets.Add needs a bracket"), 0, 0, false);
        // Only a bracket the script made changes hands; another list's bracket stays where it is.
        if (!m.Scripter().OwnsObject(item))
            throw EScriptError(QStringLiteral("The bracket belongs to another list"), 0, 0, false);
        TTaxBrackets& list = ScriptLib::SelfOf<TTaxBrackets>(m);
        const int at = list.Count();
        m.Scripter().DisownObject(item);
        list.Add(std::unique_ptr<TTaxBracket>(item));
        m.ReturnOutputArg(TScriptValue(at));
    }, false, 0, QStringLiteral("AItem: TTaxBracket"));

    using namespace ScriptLib;
    TScriptClass& tiers = *s.FindClass(Txt("TTaxedPaycheckTiers"));
    TScriptClass& tier = *s.FindClass(Txt("TTaxedPaycheckTier"));
    Creator<TTaxedPaycheckTier>(tier, 1, [&tiers](M& m) {
        return new TTaxedPaycheckTier(static_cast<TTaxedPaycheckTiers*>(m.GetInputObject(0, &tiers)));
    }, Txt("aTiers: TTaxedPaycheckTiers"));
    // The tiers are tracked: handles to the ones the copy frees turn stale by themselves.
    DefineAssign<TTaxedPaycheckTiers>(tiers, Txt("aTiers: TTaxedPaycheckTiers"));

    TScriptBinder<TTaxStatus> status(s, QStringLiteral("TTaxStatus"));
    status.Constructor<int>(Txt("aStatusID: integer")).Prop(QStringLiteral("HasScripting"), &TTaxStatus::HasScripting);
    Fn(status.Class(), Txt("GetTaxDue"), +[](TTaxStatus& o, TTaxedPaycheckTiers* aBrackets, bool aIs1040, Currency aIncome, int aAllow,
                                             int aAddAllow, QStringList* aNotations) {
        if (!aBrackets) throw EScriptError(Txt("GetTaxDue needs a tier list"), 0, 0, false);
        return o.GetTaxDue(*aBrackets, aIs1040, aIncome, aAllow, aAddAllow, aNotations);
    }, Txt("aBrackets: TTaxedPaycheckTiers; aIs1040: boolean; aIncome: currency; aAllow: integer; aAddAllow: integer; aNotations: TStrings"));
    status.Class().DefineMethod(Txt("AddObject"), 2, K::Unassigned, nullptr, [](M& m) {
        AddObjectToTaxScript(m, SelfOf<TTaxStatus>(m).ScriptState());
    }, false, 0, Txt("aName: string; aObject: TObject"));
    // A copy of the text: the compiled script stays the one the text was compiled from.
    status.Class().DefineProp(Txt("TMSScript"), K::Object, [](M& m) { m.ReturnOutputArg(ScriptTextCopy(m, SelfOf<TTaxStatus>(m).TMSScript())); });

    TScriptBinder<TTaxStatuses> statuses(s, QStringLiteral("TTaxStatuses"));
    TScriptClass& yearClass = *s.FindClass(Txt("TTaxYear"));
    Creator<TTaxStatuses>(statuses.Class(), 1, [&yearClass](M& m) {
        return new TTaxStatuses(static_cast<TTaxYear*>(m.GetInputObject(0, &yearClass)));
    }, Txt("aTaxYear: TTaxYear"));
    Fn(statuses.Class(), Txt("Add"), +[](TTaxStatuses& o, int aID) { return &o.Add(aID); }, Txt("aID: integer"));
    Fn(statuses.Class(), Txt("GetStatusList"), +[](TTaxStatuses& o, QStringList* aStrs, bool aAll) {
        std::vector<TNamedID> names;
        o.GetStatusList(names, aAll);
        FillNames(aStrs, names, "GetStatusList");
    }, Txt("aStrs: TStrings; aIncludeNonVisible: boolean = false"), 1);
    Fn(statuses.Class(), Txt("GetStatusAbbrList"), +[](TTaxStatuses& o, QStringList* aStrs, bool aAll) {
        std::vector<TNamedID> names;
        o.GetStatusAbbrList(names, aAll);
        FillNames(aStrs, names, "GetStatusAbbrList");
    }, Txt("aStrs: TStrings; aIncludeNonVisible: boolean = false"), 1);

    TScriptBinder<TTaxYear> year(s, QStringLiteral("TTaxYear"));
    year.Constructor<int, QString>(Txt("aTaxYearID: integer; aDescription: String"));
    year.Prop(QStringLiteral("HasScripting"), &TTaxYear::HasScripting);
    year.Class().DefineMethod(Txt("AddObject"), 2, K::Unassigned, nullptr, [](M& m) {
        TTaxYear& y = SelfOf<TTaxYear>(m);
        AddObjectToTaxScript(m, y.ScriptState());
        for (int i = 0; i < y.Statuses().Count(); ++i) AddObjectToTaxScript(m, y.Statuses()[i].ScriptState());
    }, false, 0, Txt("aName: string; aObject: TObject"));
    year.Class().DefineProp(Txt("TMSScript"), K::Object, [](M& m) { m.ReturnOutputArg(ScriptTextCopy(m, SelfOf<TTaxYear>(m).TMSScript())); });
    TScriptClass& prompts = s.DefineClass(QStringLiteral("TCustomPromptDefMgr"), QStringLiteral("TObject"));
    year.Class().DefineProp(QStringLiteral("CustomPrompts"), K::Object, [&prompts](M& m) {
        const TCustomPromptDefMgr& mgr = ScriptLib::SelfOf<TTaxYear>(m).CustomPrompts();
        m.ReturnOutputArg(m.ObjectValue(const_cast<TCustomPromptDefMgr*>(&mgr), &prompts));
    });
    TScriptBinder<TTaxYears> years(s, QStringLiteral("TTaxYears"));
    years.Method(QStringLiteral("SortByYear"), &TTaxYears::SortByYear);
    TScriptClass& table = *s.FindClass(QStringLiteral("TTaxTable"));
    Creator<TTaxYears>(years.Class(), 1, [&table](M& m) {
        return new TTaxYears(static_cast<TTaxTable*>(m.GetInputObject(0, &table)));
    }, Txt("aTaxTable: TTaxTable"));
    // The list takes over a year the script built, as the brackets do.
    years.Class().DefineMethod(Txt("Add"), 1, K::Integer, nullptr, [&yearClass](M& m) {
        auto* item = static_cast<TTaxYear*>(m.GetInputObject(0, &yearClass));
        if (!item) throw EScriptError(Txt("TTaxYears.Add needs a year"), 0, 0, false);
        if (!m.Scripter().OwnsObject(item)) throw EScriptError(Txt("The year belongs to another list"), 0, 0, false);
        TTaxYears& list = SelfOf<TTaxYears>(m);
        m.Scripter().DisownObject(item);
        list.Add(std::unique_ptr<TTaxYear>(item));
        m.ReturnOutputArg(TScriptValue(list.Count() - 1));
    }, false, 0, Txt("AItem: TTaxYear"));

    TScriptBinder<TTaxTable> tableBinder(s, QStringLiteral("TTaxTable"));
    tableBinder.Constructor<int>(Txt("aTaxTableID: integer"));
    Fn(table, Txt("Clear"), +[](TTaxTable& o) {
        RefuseWhileCalculating("A tax table's years cannot be cleared");
        o.Clear();
    });

    TScriptBinder<TTaxTables> tables(s, QStringLiteral("TTaxTables"));
    Fn(tables.Class(), Txt("RemoveByID"), +[](TTaxTables& o, int aID) {
        RefuseWhileCalculating("A tax table cannot be removed");
        return o.RemoveByID(aID);
    }, Txt("aID: integer"));
    Fn(tables.Class(), Txt("GetTaxTableNames"), +[](TTaxTables& o, bool aStates, bool aVisible, QStringList* aStrs) {
        std::vector<TNamedID> names;
        o.GetTaxTableNames(aStates, aVisible, names);
        FillNames(aStrs, names, "GetTaxTableNames");
    }, Txt("aOnlyStates: boolean; aOnlyVisible: boolean; aStrs: TStrings"));

    TScriptBinder<TTaxedPaycheck> paycheck(s, QStringLiteral("TTaxedPaycheck"));
    TScriptClass& tablesCls = tables.Class();
    Creator<TTaxedPaycheck>(paycheck.Class(), 1, [&tablesCls](M& m) {
        return new TTaxedPaycheck(ObjectArg<TTaxTables>(m, 0, tablesCls));
    }, Txt("aTaxTables: TTaxTables"));
    TScriptClass& promptsCls = *s.FindClass(Txt("TCustomPromptDatas"));
    paycheck.Class().DefineMethod(Txt("SetValues"), 12, K::Unassigned, nullptr, [&promptsCls](M& m) {
        SelfOf<TTaxedPaycheck>(m).SetValues(Arg<int>(m, 0), Arg<Currency>(m, 1), Arg<QString>(m, 2), Arg<bool>(m, 3), Arg<bool>(m, 4),
                                            Arg<Currency>(m, 5), Arg<Currency>(m, 6), Arg<Currency>(m, 7), Arg<int>(m, 8),
                                            Arg<int>(m, 9), Arg<int>(m, 10),
                                            static_cast<TCustomPromptDatas*>(m.GetInputObject(11, &promptsCls)));
    }, false, 0, Txt("aTaxTableID: integer; aIncome: currency; aStatusAbbr: String; aFedUsePre2020W4: boolean; aFedMultipleJobs: boolean; aFedTax: currency; aFedBracket: currency; aFICAMedicare: currency; aAllow: integer; aAddAllow: integer; aNumPay: integer; aPrompts: TCustomPromptDatas"));
    Get(paycheck.Class(), Txt("Notations"), +[](TTaxedPaycheck& o) { return &o.Notations(); });
    // A missing id gives nil rather than an error, as scripts test for it.
    tables.Class().DefineProp(QStringLiteral("TaxTableByID"), K::Object, [&table](M& m) {
        TTaxTables& list = ScriptLib::SelfOf<TTaxTables>(m);
        const int id = static_cast<int>(m.GetArrayIndex(0).ToInteger());
        for (int i = 0; i < list.Count(); ++i)
            if (list[i].TaxTableID() == id) return m.ReturnOutputArg(m.ObjectValue(&list[i], &table));
        m.ReturnOutputArg(TScriptValue::Object(0));
    }, {}, nullptr, false, 1);
    tables.Class().DefineProp(QStringLiteral("FederalTable"), K::Object, [&table](M& m) {
        TTaxTables& list = ScriptLib::SelfOf<TTaxTables>(m);
        for (int i = 0; i < list.Count(); ++i)
            if (list[i].TaxTableID() == 88) return m.ReturnOutputArg(m.ObjectValue(&list[i], &table));
        m.ReturnOutputArg(TScriptValue::Object(0));
    });

    // The one process-wide list of loaded tables.
    TScriptClass& tablesClass = tables.Class();
    g.DefineMethod(QStringLiteral("TaxTables"), 0, K::Object, &tablesClass, [&tablesClass](M& m) {
        TTaxTables& list = TaxTables();
        m.ReturnOutputArg(m.Scripter().ObjectToValue(&list, &tablesClass, false, list.AliveFlag()));
    });
    g.AddConstant(QStringLiteral("clState"), TScriptValue(static_cast<int>(clState)));
    g.AddConstant(QStringLiteral("clStatus"), TScriptValue(static_cast<int>(clStatus)));
}
