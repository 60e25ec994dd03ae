#include "engine/script/libraries/ap_TaxCalcClass.h"

#include "engine/script/TaxScriptEngine.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "engine/script/libraries/ScriptLibBind.h"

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

    TScriptBinder<TTaxStatus>(s, QStringLiteral("TTaxStatus")).Prop(QStringLiteral("HasScripting"), &TTaxStatus::HasScripting);
    TScriptBinder<TTaxYear> year(s, QStringLiteral("TTaxYear"));
    year.Prop(QStringLiteral("HasScripting"), &TTaxYear::HasScripting);
    TScriptClass& prompts = s.DefineClass(QStringLiteral("TCustomPromptDefMgr"), QStringLiteral("TObject"));
    year.Class().DefineProp(QStringLiteral("CustomPrompts"), K::Object, [&prompts](M& m) {
        const TCustomPromptDefMgr& mgr = ScriptLib::SelfOf<TTaxYear>(m).CustomPrompts();
        m.ReturnOutputArg(m.ObjectValue(const_cast<TCustomPromptDefMgr*>(&mgr), &prompts));
    });
    TScriptBinder<TTaxYears>(s, QStringLiteral("TTaxYears")).Method(QStringLiteral("SortByYear"), &TTaxYears::SortByYear);

    TScriptClass& table = *s.FindClass(QStringLiteral("TTaxTable"));
    TScriptBinder<TTaxTables> tables(s, QStringLiteral("TTaxTables"));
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
