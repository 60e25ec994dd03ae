// The conversions values take when they cross to the host.

#include "platform/script/ScriptValue.h"

#include "foundation/types/Exceptions.h"

#include <QVariant>
#include <gtest/gtest.h>

TEST(ScriptValue, IntegerConversionRoundsHalvesToEven)
{
    struct TCase { const char* Name; TScriptValue Value; int64_t Expect; };
    const TCase cases[] = {
        {"integer unchanged", TScriptValue(int64_t(4284967297)), 4284967297},
        {"double half down to even", TScriptValue(2.5), 2},
        {"double half up to even", TScriptValue(3.5), 4},
        {"negative half", TScriptValue(-2.5), -2},
        {"currency half", TScriptValue(Currency::FromRaw(25000)), 2},
        {"currency above half", TScriptValue(Currency::FromRaw(25001)), 3},
        {"negative currency half", TScriptValue(Currency::FromRaw(-35000)), -4},
        {"date", TScriptValue::Date(45000.5), 45000},
        {"text of a number", TScriptValue(QStringLiteral(" 12.5 ")), 12},
        {"text of an integer", TScriptValue(QStringLiteral("-7")), -7},
        {"true", TScriptValue(true), 1},
        {"false", TScriptValue(false), 0},
        {"null", TScriptValue::Null(), 0},
        {"unassigned", TScriptValue(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value.ToInteger(), c.Expect);
    }
    EXPECT_THROW(TScriptValue(QStringLiteral("12a")).ToInteger(), EConvertError);
    EXPECT_THROW(TScriptValue(1e300).ToInteger(), EInvalidOp);
}

TEST(ScriptValue, VariantsRoundTripWithTheirKinds)
{
    const TScriptValue values[] = {TScriptValue(), TScriptValue::Null(), TScriptValue(int64_t(5)), TScriptValue(1.25),
                                   TScriptValue(Currency::FromRaw(12345)), TScriptValue(QStringLiteral("x")), TScriptValue(true),
                                   TScriptValue::Date(45000)};
    for (const auto& v : values) {
        SCOPED_TRACE(v.KindName().toStdString());
        const TScriptValue back = TScriptValue::FromVariant(v.ToVariant());
        EXPECT_EQ(back.Kind(), v.Kind());
        EXPECT_EQ(back.ToString(), v.ToString());
    }
}

TEST(ScriptValue, CopiesOfTextsAndArraysStayIndependentOrShared)
{
    TScriptValue a(QStringLiteral("abc"));
    TScriptValue b = a;
    b.RawString()[0] = QLatin1Char('x');
    EXPECT_EQ(a.ToString(), QStringLiteral("abc"));
    a = TScriptValue(int64_t(1));
    EXPECT_EQ(b.ToString(), QStringLiteral("xbc"));
    auto arr = std::make_shared<TScriptArray>();
    arr->Items.push_back(TScriptValue(QStringLiteral("p")));
    TScriptValue d = TScriptValue::Array(arr);
    TScriptValue e = std::move(d);
    e = e;
    EXPECT_EQ(e.RawArray()->Items[0].ToString(), QStringLiteral("p"));
    EXPECT_EQ(e.RawArray().get(), arr.get());
}
