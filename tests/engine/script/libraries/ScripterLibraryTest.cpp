#include "GoldenMembers.h"

#include "platform/script/ScripterLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(ScripterLibraryKinds, EachKindGetsItsLibrariesInOrder)
{
    const QStringList common = {"ScriptedFunctions", "PromptCustomValues"};
    EXPECT_EQ(ScripterLibraryNames(slkTaxTable), common + QStringList{"TaxCalcClass"});
    for (uint8_t kind : {uint8_t(slkCustomCalc), uint8_t(slkCustomPrompt)}) {
        const QStringList names = ScripterLibraryNames(kind);
        ASSERT_EQ(names.size(), 20) << int(kind);
        EXPECT_EQ(names.mid(0, 2), common);
        EXPECT_FALSE(names.contains("TaxCalcClass"));
        EXPECT_EQ(names.at(2), "CustomCalcTableClass");
        EXPECT_EQ(names.last(), "RetireSettingsClass");
    }
    for (uint8_t kind : {uint8_t(3), uint8_t(200)}) EXPECT_EQ(ScripterLibraryNames(kind), common) << int(kind);
}

TEST(ScripterLibraryKinds, AddingTwiceRunsNoInitTwice)
{
    struct TCounting : TatScripterLibrary
    {
        int Inits = 0;
        void Init(TScripter&, TScriptClass&) override { ++Inits; }
    };
    TScripter s;
    TCounting lib;
    // A library the kind already added is not added again under its name.
    AddScripterLibraries(s, slkCustomCalc);
    ASSERT_TRUE(s.HasLibrary("SocialSecurityTypes"));
    s.AddLibrary("SocialSecurityTypes", lib, true);
    AddScripterLibraries(s, slkCustomCalc);
    EXPECT_EQ(lib.Inits, 0);
}

TEST(ScripterLibraryKinds, TaxScriptersGetNoModelLibraryButCanUseOne)
{
    TScripter s;
    AddScripterLibraries(s, slkTaxTable);
    EXPECT_FALSE(s.HasLibrary("SocialSecurityTypes"));
    s.SetSourceCode("function F: integer; begin result := ssniy35OrMore; end;");
    EXPECT_THROW(s.Compile(), EScriptError);

    TScripter u;
    AddScripterLibraries(u, slkTaxTable);
    u.SetSourceCode("uses SocialSecurityTypes;\nfunction F: integer; begin result := ssniy35OrMore; end;");
    EXPECT_EQ(u.ExecuteSubroutine("F").ToInteger(), 35);

    TScripter c;
    AddScripterLibraries(c, slkCustomCalc);
    c.SetSourceCode("function F: integer; begin result := sswep25 + sssmManualAge; end;");
    EXPECT_EQ(c.ExecuteSubroutine("F").ToInteger(), 28);
}

} // namespace
