#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "model/tax/prompts/VariantValues.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomCalcVariablesLibrary, GoldenMembers)
{
    ExpectLibraryMembers("CustomCalcVariables",
                         {
                             {"TVariantValue", "Create", "class method", 2, "aName: String; aValue: Variant"},
                             {"TVariantValue", "Name", "read-only property", 0, ""},
                             {"TVariantValue", "Value", "property", 0, ""},
                             {"TVariantValues", "Assign", "method", 1, "aItem: TVariantValues"},
                             {"TVariantValues", "AddVariable", "method", 2, "aName: String; aValue: variant"},
                             {"TVariantValues", "Add", "method", 2, "aName: String; aValue: variant"},
                             {"TVariantValues", "ByName", "read-only property", 1, ""},
                             {"TVariantValues", "Exists", "read-only property", 1, ""},
                             {"TVariantValues", "Variable", "property", 1, ""},
                         });
}

TEST(CustomCalcVariablesLibrary, VariablesKeepTheKindTheScriptGave)
{
    auto s = LibraryScripter();
    TVariantValues vars;
    s->AddObject("Vars", &vars, s->FindClass("TVariantValues"));
    const TScriptValue v = RunScript(*s,
        "function Run: string;\n"
        "begin\n"
        "  if VarIsNull(Vars.Variable['gv_Rate']) then result := 'null;' else result := 'set;';\n"
        "  Vars.Variable['gv_Rate'] := 'text';\n"
        "  Vars.Variable['GV_RATE'] := 2.5;\n"
        "  if Vars.Exists['gv_rate'] then result := result + 'exists;';\n"
        "  Vars.Add('Count', 3);\n"
        "  result := result + FloatToStr(Vars.Variable['gv_Rate'] * 2) + ';' + IntToStr(Vars.ByName['count'].Value);\n"
        "  if Vars.ByName['none'] = nil then result := result + ';nil';\n"
        "end;");
    EXPECT_EQ(v.ToString(), "null;exists;5;3;nil");
    ASSERT_EQ(vars.Count(), 2);
    EXPECT_EQ(vars.GetVariable("gv_rate").typeId(), QMetaType::Double);
    EXPECT_EQ(vars.GetVariable("count").toInt(), 3);
}

} // namespace
