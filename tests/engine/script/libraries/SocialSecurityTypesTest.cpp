#include "GoldenMembers.h"

#include "model/socialsecurity/SocialSecurityTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(SocialSecurityTypesLibrary, GoldenMembers)
{
    std::vector<TGoldenMember> golden;
    const QString lib = QStringLiteral("SocialSecurityTypes");
    AppendConstants(golden, lib, {"sssmNone", "sssmRetireAge", "sssmNoPenalty", "sssmManualAge", "ssvmCalculate",
                                  "ssvmManualRetirement", "ssvmManualToday", "ssniy35OrMore"});
    for (int y = 20; y <= 30; ++y) AppendConstants(golden, lib, {QStringLiteral("sswep%1").arg(y)});
    for (int y = 10; y <= 34; ++y) AppendConstants(golden, lib, {QStringLiteral("ssniy%1").arg(y)});
    ASSERT_EQ(golden.size(), 44u);
    ExpectLibraryMembers(lib, golden);
}

TEST(SocialSecurityTypesLibrary, ConstantsAreTheModelsOrdinals)
{
    TScripter s;
    s.AddLibrary("SocialSecurityTypes");
    s.SetSourceCode("function F(i: integer): integer; begin case i of 0: result := sssmManualAge; "
                    "1: result := ssvmManualToday; else result := sssmNone; end; end;");
    std::vector<TScriptValue> a{TScriptValue(0)};
    EXPECT_EQ(s.ExecuteSubroutine("F", a).ToInteger(), int(sssmManualAge));
    std::vector<TScriptValue> b{TScriptValue(1)};
    EXPECT_EQ(s.ExecuteSubroutine("F", b).ToInteger(), int(ssvmManualToday));
}

} // namespace
