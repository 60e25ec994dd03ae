#include "engine/script/libraries/ap_CustomCalcVariables.h"

#include "model/tax/prompts/VariantValues.h"
#include "engine/script/libraries/ScriptLibBind.h"

void TatCustomCalcVariablesLibrary::Init(TScripter& s, TScriptClass&)
{
    using K = TScriptKind;
    using M = TScriptMachine;
    TScriptBinder<TVariantValue> var(s, QStringLiteral("TVariantValue"));
    var.Constructor<QString, QVariant>(QStringLiteral("aName: String; aValue: Variant"))
        .Field(QStringLiteral("Name"), &TVariantValue::Name, true)
        .Field(QStringLiteral("Value"), &TVariantValue::Value);
    TScriptClass& varClass = var.Class();

    TScriptBinder<TVariantValues> vars(s, QStringLiteral("TVariantValues"));
    ScriptLib::DefineAssign<TVariantValues>(vars.Class(), QStringLiteral("aItem: TVariantValues"));
    // The list keeps the variable it returns.
    for (const char* name : {"AddVariable", "Add"})
        vars.Class().DefineMethod(QLatin1String(name), 2, K::Object, &varClass, [&varClass](M& m) {
            TVariantValue& v = ScriptLib::SelfOf<TVariantValues>(m).AddVariable(m.GetInputArg(0).ToString(),
                                                                                      m.GetInputArg(1).ToVariant());
            m.ReturnOutputArg(m.ObjectValue(&v, &varClass));
        }, false, 0, QStringLiteral("aName: String; aValue: variant"));
    vars.Class().DefineProp(QStringLiteral("ByName"), K::Object, [&varClass](M& m) {
        TVariantValue* v = ScriptLib::SelfOf<TVariantValues>(m).GetByName(m.GetArrayIndex(0).ToString());
        m.ReturnOutputArg(m.ObjectValue(v, &varClass));
    }, {}, nullptr, false, 1);
    vars.IndexedProp(QStringLiteral("Exists"), &TVariantValues::GetExists);
    // An absent name reads as Null, which scripts test with VarIsNull.
    vars.Class().DefineProp(QStringLiteral("Variable"), K::Unassigned,
        [](M& m) {
            const QVariant v = ScriptLib::SelfOf<TVariantValues>(m).GetVariable(m.GetArrayIndex(0).ToString());
            m.ReturnOutputArg(v.isValid() ? TScriptValue::FromVariant(v) : TScriptValue::Null());
        },
        [](M& m) {
            ScriptLib::SelfOf<TVariantValues>(m).SetVariable(m.GetArrayIndex(0).ToString(), m.GetInputArg(0).ToVariant());
        },
        nullptr, false, 1);
}
