#include "platform/script/Scripter.h"
#include <gtest/gtest.h>
TEST(Smoke, Runs)
{
    TScripter s;
    s.SetSourceCode("function F(a: integer): integer; begin Result := a * 2 + 1; end;");
    std::vector<TScriptValue> args{TScriptValue(int64_t(20))};
    EXPECT_EQ(s.ExecuteSubroutine("f", args).ToInteger(), 41);
}
