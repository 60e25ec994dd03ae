#include "engine/script/libraries/ap_PromptCustomDefine.h"

#include "model/tax/prompts/CustomPromptDefs.h"
#include "engine/script/libraries/LibrarySupport.h"
#include "platform/script/ScriptBinder.h"

namespace {

template <class T>
T& PromptDefineSelf(TScriptMachine& m)
{
    if (!m.CurrentObject()) throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
    return *static_cast<T*>(m.CurrentObject());
}

template <class E>
int64_t PromptDefineMask(std::initializer_list<E> aValues)
{
    int64_t mask = 0;
    for (E e : aValues) mask |= int64_t(1) << static_cast<int>(e);
    return mask;
}

} // namespace

void TatPromptCustomDefineLibrary::Init(TScripter& s, TScriptClass& g)
{
    using K = TScriptKind;
    using M = TScriptMachine;
    using D = TCustomPromptDef;

    TScriptClass& mgrClass = s.DefineClass(QStringLiteral("TCustomPromptDefMgr"), QStringLiteral("TObject"));
    TScriptClass& defsClass = s.DefineClass(QStringLiteral("TCustomPromptDefs"), QStringLiteral("TObject"));

    TScriptBinder<D> def(s, QStringLiteral("TCustomPromptDef"));
    TScriptClass& defClass = def.Class();
    // A definition made by a script refers to the list without being in it.
    defClass.SetFactory([&defsClass](M& m) -> void* {
        return new D(static_cast<TCustomPromptDefs*>(m.GetInputObject(0, &defsClass)));
    });
    defClass.DefineMethod(QStringLiteral("Create"), 1, K::Object, &defClass, [&defClass](M& m) {
        void* obj = defClass.Factory()(m);
        m.ReturnOutputArg(m.Scripter().ObjectToValue(obj, &defClass, true));
    }, true, 0, QStringLiteral("aOwner: TCustomPromptDefs"));
    LibrarySupport::DefineAssign<D>(defClass, QStringLiteral("aItem: TCustomPromptDef"));
    def.Method(QStringLiteral("CheckDefaultValue"), &D::CheckDefaultValue)
        .Field(QStringLiteral("PromptType"), &D::PromptType, true)
        .Prop(QStringLiteral("HasData"), &D::HasData)
        .Prop(QStringLiteral("IsNumeric"), &D::IsNumeric)
        .Prop(QStringLiteral("IsNotation"), &D::IsNotation)
        .Prop(QStringLiteral("PrintOnly"), &D::PrintOnly)
        .Prop(QStringLiteral("DefaultVarValue"), &D::DefaultVarValue)
        .Prop(QStringLiteral("CustomizableWidth"), &D::CustomizableWidth)
        .Field(QStringLiteral("Name"), &D::Name)
        .Field(QStringLiteral("Caption"), &D::Caption)
        .Prop(QStringLiteral("DefaultValue"), &D::DefaultValue, &D::SetDefaultValue)
        .Field(QStringLiteral("CaptionHeight"), &D::CaptionHeight)
        .Field(QStringLiteral("DetailsHeight"), &D::DetailsHeight)
        .Field(QStringLiteral("HintHeight"), &D::HintHeight)
        .Field(QStringLiteral("DecimalPlaces"), &D::DecimalPlaces)
        .Field(QStringLiteral("DisplayFormat"), &D::DisplayFormat)
        .Field(QStringLiteral("EditorWidth"), &D::EditorWidth)
        .Field(QStringLiteral("GroupID"), &D::GroupID)
        .Field(QStringLiteral("Details"), &D::Details)
        .Field(QStringLiteral("HasMinValue"), &D::HasMinValue)
        .Field(QStringLiteral("MinValue"), &D::MinValue)
        .Field(QStringLiteral("HasMaxValue"), &D::HasMaxValue)
        .Field(QStringLiteral("MaxValue"), &D::MaxValue)
        .Field(QStringLiteral("LoadFromAltDataField"), &D::LoadFromAltDataField)
        .Field(QStringLiteral("AllowMaxValueSelection"), &D::AllowMaxValueSelection)
        .Field(QStringLiteral("MaxValueText"), &D::MaxValueText)
        .Field(QStringLiteral("DefaultContribMethod"), &D::DefaultContribMethod)
        .Field(QStringLiteral("DefaultContribDollar"), &D::DefaultContribDollar)
        .Field(QStringLiteral("DefaultContribPercent"), &D::DefaultContribPercent)
        .Field(QStringLiteral("Hint"), &D::Hint)
        .Field(QStringLiteral("ShowInScenarioEditor"), &D::ShowInScenarioEditor)
        .Field(QStringLiteral("HasCustomScenarioPrompt"), &D::HasCustomScenarioPrompt)
        .Field(QStringLiteral("AnalysisActive"), &D::AnalysisActive)
        .Field(QStringLiteral("AnalysisName"), &D::AnalysisName)
        .Field(QStringLiteral("CustomScenarioPrompt"), &D::CustomScenarioPrompt)
        .Field(QStringLiteral("AnalysisActMethod"), &D::AnalysisActMethod)
        .Field(QStringLiteral("Visible"), &D::Visible);

    TScriptBinder<TCustomPromptDefs> defs(s, QStringLiteral("TCustomPromptDefs"));
    // The list keeps the definitions it hands out.
    defsClass.DefineMethod(QStringLiteral("Add"), 0, K::Object, &defClass, [&defClass](M& m) {
        m.ReturnOutputArg(m.ObjectValue(&PromptDefineSelf<TCustomPromptDefs>(m).Add(), &defClass));
    });
    defs.Method(QStringLiteral("NameExists"), &TCustomPromptDefs::NameExists, QStringLiteral("aName: string"))
        .Method(QStringLiteral("AllPromptsHaveGroups"), &TCustomPromptDefs::AllPromptsHaveGroups);
    LibrarySupport::DefineAssign<TCustomPromptDefs>(defsClass, QStringLiteral("aItems: TCustomPromptDefs"));
    defsClass.DefineProp(QStringLiteral("ByName"), K::Object, [&defClass](M& m) {
        m.ReturnOutputArg(m.ObjectValue(PromptDefineSelf<TCustomPromptDefs>(m).GetByName(m.GetArrayIndex(0).ToString()), &defClass));
    }, {}, nullptr, false, 1);
    defs.Prop(QStringLiteral("HasAnalysisPrompts"), &TCustomPromptDefs::HasAnalysisPrompts)
        .Prop(QStringLiteral("HasScenarioPrompts"), &TCustomPromptDefs::HasScenarioPrompts)
        .Prop(QStringLiteral("DataCount"), &TCustomPromptDefs::DataCount);

    TScriptBinder<TCustomPromptDefMgr> mgr(s, QStringLiteral("TCustomPromptDefMgr"));
    mgr.Constructor<>()
        .Method(QStringLiteral("Clear"), &TCustomPromptDefMgr::Clear)
        .Method(QStringLiteral("ScriptContains"), &TCustomPromptDefMgr::ScriptContains, QStringLiteral("aSearchStr: string"))
        .Prop(QStringLiteral("HasCustomInput"), &TCustomPromptDefMgr::HasCustomInput)
        .Prop(QStringLiteral("HasScript"), &TCustomPromptDefMgr::HasScript)
        .Field(QStringLiteral("GroupCaption"), &TCustomPromptDefMgr::GroupCaption)
        .Field(QStringLiteral("ShowGroupCaption"), &TCustomPromptDefMgr::ShowGroupCaption)
        .Field(QStringLiteral("StorageSection"), &TCustomPromptDefMgr::StorageSection);
    LibrarySupport::DefineAssign<TCustomPromptDefMgr>(mgrClass, QStringLiteral("aConfig: TCustomPromptDefMgr"));
    mgrClass.DefineProp(QStringLiteral("PromptDefs"), K::Object, [&defsClass](M& m) {
        m.ReturnOutputArg(m.ObjectValue(&PromptDefineSelf<TCustomPromptDefMgr>(m).PromptDefs, &defsClass));
    });

    // Library level
    g.DefineMethod(QStringLiteral("GetContribMethod"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(GetContribMethod(m.GetInputArg(0).ToVariant()))));
    }, false, 0, QStringLiteral("aVar: variant"));
    g.DefineMethod(QStringLiteral("GetCashAssumKind"), 1, K::Integer, nullptr, [](M& m) {
        m.ReturnOutputArg(TScriptValue(static_cast<int>(GetCashAssumKind(m.GetInputArg(0).ToVariant()))));
    }, false, 0, QStringLiteral("aVar: variant"));
    const std::pair<const char*, double> limits[] = {
        {"CUSTOM_FIELD_BALANCE_MIN", CUSTOM_FIELD_BALANCE_MIN}, {"CUSTOM_FIELD_BALANCE_MAX", CUSTOM_FIELD_BALANCE_MAX},
        {"CUSTOM_FIELD_SS_INCOME_MIN", CUSTOM_FIELD_SS_INCOME_MIN}, {"CUSTOM_FIELD_SS_INCOME_MAX", CUSTOM_FIELD_SS_INCOME_MAX}};
    for (const auto& [name, value] : limits) {
        const double v = value;
        g.DefineProp(QLatin1String(name), K::Double, [v](M& m) { m.ReturnOutputArg(TScriptValue(v)); });
    }
    const char* const editors[] = {"cetComboBox", "cetCheckbox", "cetInteger", "cetFloat", "cetLabel", "cetNotation",
                                   "cetDateEdit", "cetPrintNotation", "cetRateOfReturn", "cetActBalance", "cetContrib",
                                   "cetSSIncome"};
    for (int i = 0; i < 12; ++i) g.AddConstant(QLatin1String(editors[i]), TScriptValue(i));
    g.AddConstant(QStringLiteral("ccmPercent"), TScriptValue(static_cast<int>(ccmPercent)));
    g.AddConstant(QStringLiteral("ccmDollar"), TScriptValue(static_cast<int>(ccmDollar)));
    const char* const kinds[] = {"cakNote", "cakBullet", "cakNumbered", "cakFootnote"};
    for (int i = 0; i < 4; ++i) g.AddConstant(QLatin1String(kinds[i]), TScriptValue(i));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_BALANCE_NUM_DECIMALS"), TScriptValue(CUSTOM_FIELD_BALANCE_NUM_DECIMALS));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT"), TScriptValue(QString::fromLatin1(CUSTOM_FIELD_BALANCE_DISPLAY_FORMAT)));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_BALANCE_WIDTH"), TScriptValue(CUSTOM_FIELD_BALANCE_WIDTH));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS"), TScriptValue(CUSTOM_FIELD_SS_INCOME_NUM_DECIMALS));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT"),
                  TScriptValue(QString::fromLatin1(CUSTOM_FIELD_SS_INCOME_DISPLAY_FORMAT)));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_SS_INCOME_WIDTH"), TScriptValue(CUSTOM_FIELD_SS_INCOME_WIDTH));
    g.AddConstant(QStringLiteral("CUSTOM_FIELD_MEMO_HEIGHT"), TScriptValue(CUSTOM_FIELD_MEMO_HEIGHT));
    g.AddConstant(QStringLiteral("PROMPT_TYPE_WIDTH_EDITOR"),
                  TScriptValue(PromptDefineMask({cetComboBox, cetInteger, cetFloat, cetNotation, cetDateEdit, cetRateOfReturn})));
    g.AddConstant(QStringLiteral("PROMPT_TYPE_ALLOW_MAX_VALUE_SELECTION"),
                  TScriptValue(PromptDefineMask({cetInteger, cetFloat, cetActBalance})));
}
