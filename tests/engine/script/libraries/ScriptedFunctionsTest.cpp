#include "GoldenMembers.h"
#include "ScriptLibraryTestSupport.h"

#include "engine/script/libraries/ap_ScriptedFunctions.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QDate>
#include <QLocale>
#include "platform/script/ScriptLog.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedFunctionsLibrary, GoldenMembers)
{
    const QString L = QStringLiteral("ScriptedFunctions");
    const QString span = QStringLiteral("aStartDate: TDateTime; aEndDate: TDateTime");
    auto m = [&](const char* n, int c, const QString& p) { return TGoldenMember{L, n, "method", c, p}; };
    ExpectLibraryMembers(L, {
        m("MoneyRound", 1, "aValue: double"), m("Ceil", 1, "aValue: double"),
        m("MinFloat", 2, "aValue1: double; aValue2: double"), m("MaxFloat", 2, "aValue1: double; aValue2: double"),
        m("MinInteger", 2, "aValue1: integer; aValue2: integer"), m("MaxInteger", 2, "aValue1: integer; aValue2: integer"),
        m("Power", 2, "aExponent: double; aBase: double"),
        m("DeAnnualizeReturn", 2, "aAnnualRate: double; aPayPerYear: integer"),
        m("StrToFloatDef", 2, "aStr: String; aDefault: double"),
        m("CalculateYears", 2, span), m("CalculateYOSYears", 2, span), m("CalculateAge", 2, span),
        m("CalculateAgeYears", 2, span), m("CalculateDate", 2, "aStartDate: TDateTime; aYears: double"),
        m("CalculateDateOfRetire", 3, "aDOB: TDateTime; aAge: integer; aMonth: integer"),
        m("GetRetireAgeFromDates", 4, "aDOB: TDate; aRetireDate: TDate; aRetireAge: integer; aRetireMonth: integer"),
        m("IncYear", 2, "aDate: TDateTime; aYears: integer"), m("MonthOf", 1, "aDate: TDateTime"),
        m("LastDayOfMonth", 1, "aDate: TDateTime"), m("PrevMonthLastDay", 1, "aDate: TDateTime"),
        m("NextMonthLastDay", 1, "aDate: TDateTime"),
        m("CountDOYBetween", 4, "aStartDate: TDateTime; aEndDate: TDateTime; aMonth: word; aDay: word"),
        m("CountMonthsBetween", 2, span),
        m("TrimmedPercent", 2, "aValue: double; aDecimals: integer = 4"),
        m("TrimmedValue", 2, "aValue: double; aDecimals: integer = 4"), m("TrimmedDollar", 1, "aValue: double"),
        m("GetYearsDescription", 4, "aYears: double; aShortYMFormat: boolean = True; aShowFracMonths: boolean = false; "
                                    "aShowZeroYears: boolean = True"),
        m("GetNumberName", 1, "aNumber: integer"),
        m("DebugMessage", 1, "aMsg: String"), m("DebugMsgObj", 2, "aMsg: String; aObj: TObject"),
        m("TaxDebugMessage", 2, "aMsg: String; aText: String"), m("InsDebugMessage", 1, "aMsg: string"),
        m("LogData", 0, ""), m("GetSSILForYear", 1, "aYear: word"), m("GetAvgSSIL", 2, "aNumYears: word; aEndYear: word"),
        m("GetSSILInlfation", 0, ""), m("GetSSILHighYear", 0, ""), m("AnnualCompensationLimit", 1, "aYear: word"),
        m("AnnualCompensationCOLA", 0, ""), m("AnnualCompensationLastYear", 0, ""),
        m("AnnualCompensationAvgCOLANumYears", 0, ""),
    });
}

struct TFnCase
{
    const char* Expr;
    double Expected;
};

TEST(ScriptedFunctionsLibrary, NumbersAndYears)
{
    const TFnCase cases[] = {
        {"CalculateYears(EncodeDate(2020, 1, 1), EncodeDate(2020, 12, 31))", 1.0},
        {"CalculateAge(EncodeDate(2020, 1, 1), EncodeDate(2020, 12, 31))", 359.0 / 360.0},
        {"CalculateAge(EncodeDate(2020, 12, 31), EncodeDate(2020, 1, 1))", 359.0 / 360.0},
        {"Power(2, 3)", 8},            // the first argument is the base
        {"MoneyRound(0.125)", 0.12},   // halves to the even cent
        {"Ceil(-1.5)", -1},
        {"Ceil(2)", 2},
        {"Ceil(2.0001)", 3},
        {"DeAnnualizeReturn(5, 0)", 0.05},
        {"MinFloat(1.5, -2)", -2},
        {"MaxInteger(3, 9)", 9},
        {"CountMonthsBetween(EncodeDate(2020, 1, 31), EncodeDate(2021, 3, 1))", 14},
        {"CountDOYBetween(EncodeDate(2020, 1, 1), EncodeDate(2022, 6, 30), 6, 30)", 3},
        {"MonthOf(EncodeDate(2021, 7, 4))", 7},
        {"GetSSILHighYear", double(SocialSecurityConsts::SSLastTableYear())},  // the shipped table's last year
        {"AnnualCompensationLastYear", 2024},
        {"AnnualCompensationAvgCOLANumYears", 16},
        {"GetSSILInlfation", 3.310255},
        {"AnnualCompensationCOLA", 2.566539647523},
        {"GetSSILForYear(2024)", 168600},
        {"AnnualCompensationLimit(2024)", 345000},
        {"AnnualCompensationLimit(2009)", 245000},
        {"GetSSILForYear(65536 + 2024)", 168600},  // word arguments keep 16 bits
        {"StrToFloatDef('2.5', 7)", 2.5},
        {"StrToFloatDef('abc', 7)", 7},
    };
    for (const auto& c : cases) EXPECT_NEAR(EvalScript(QLatin1String(c.Expr)).ToDouble(), c.Expected, 1e-9) << c.Expr;
}

TEST(ScriptedFunctionsLibrary, DatesComeBackAsDates)
{
    const TScriptValue d = EvalScript("LastDayOfMonth(EncodeDate(2024, 2, 10))");
    EXPECT_EQ(d.Kind(), TScriptKind::Date);
    EXPECT_EQ(EvalScript("FormatDateTime('yyyy-mm-dd', NextMonthLastDay(EncodeDate(2024, 1, 31)))").ToString(), "2024-02-29");
    EXPECT_EQ(EvalScript("FormatDateTime('yyyy-mm-dd', PrevMonthLastDay(EncodeDate(2024, 3, 15)))").ToString(), "2024-02-29");
    EXPECT_EQ(EvalScript("FormatDateTime('yyyy-mm-dd', IncYear(EncodeDate(2024, 2, 29), 1))").ToString(), "2025-02-28");
    EXPECT_EQ(EvalScript("FormatDateTime('yyyy-mm-dd', CalculateDateOfRetire(EncodeDate(1960, 5, 15), 65, 3))").ToString(),
              "2026-03-31");
}

TEST(ScriptedFunctionsLibrary, GetRetireAgeFromDatesWritesItsVarArguments)
{
    auto s = LibraryScripter();
    const TScriptValue v = RunScript(*s,
        "function Run: integer; var a, m: integer;\n"
        "begin a := -1; m := -1; GetRetireAgeFromDates(EncodeDate(1960, 5, 15), EncodeDate(2026, 3, 31), a, m);\n"
        "result := a * 100 + m; end;");
    EXPECT_EQ(v.ToInteger(), 65 * 100 + 3);
    // A plain value where a variable is declared is a run-time error.
    auto t = LibraryScripter();
    t->SetSourceCode("procedure Run; begin GetRetireAgeFromDates(1, 2, 3, 4); end;");
    EXPECT_THROW(t->ExecuteSubroutine("Run"), EScriptError);
}

TEST(ScriptedFunctionsLibrary, TextsWithOptionalArguments)
{
    TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::pair<const char*, const char*> cases[] = {
        {"TrimmedValue(2.5)", "2.5"},
        {"TrimmedValue(3, 2)", "3"},
        {"TrimmedValue(1.23456)", "1.2346"},
        {"TrimmedPercent(7.25)", "7.25%"},
        {"GetYearsDescription(2.5)", "2y 6m"},
        {"GetNumberName(95)", "ninty five"},
        {"GetNumberName(20)", "twenty"},
        {"GetNumberName(13)", "thirteen"},
        {"GetNumberName(100)", "one hundred"},
        {"GetNumberName(0)", "0"},
        {"GetNumberName(101)", "101"},
        {"GetNumberName(1000)", "1,000"},
    };
    for (const auto& [expr, expected] : cases) EXPECT_EQ(EvalScript(QLatin1String(expr)).ToString(), QLatin1String(expected)) << expr;
}

TEST(ScriptedFunctionsLibrary, StrToFloatDefReadsTheUsersSeparator)
{
    TFormatLocaleScope de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(ScriptedFunctions::StrToFloatDef("2,5", 0), 2.5);
    EXPECT_DOUBLE_EQ(ScriptedFunctions::StrToFloatDef("2.5", -1), -1);
}

TEST(ScriptedFunctionsLibrary, CeilOutsideTheIntegerRangeIsAnError)
{
    EXPECT_THROW(ScriptedFunctions::Ceil(3e9), EScriptError);
    EXPECT_THROW(ScriptedFunctions::Ceil(-3e9), EScriptError);
    EXPECT_DOUBLE_EQ(ScriptedFunctions::Ceil(2147483646.5), 2147483647.0);
}

TEST(ScriptedFunctionsLibrary, MessagesReachTheListenersAndAFailingOneIsDropped)
{
    // The script log window's receivers get the messages of every script.
    QStringList pension, tax;
    ScriptLog::SetPensionScriptLogProc([&](const QString& m) { pension << m; });
    ScriptLog::SetTaxScriptLogProc([&](const QString& m) { tax << m; });
    auto s = LibraryScripter();
    RunScript(*s, "procedure Run; begin DebugMessage('a'); DebugMsgObj('b', nil); TaxDebugMessage('c', 'detail');"
                  " InsDebugMessage('d'); end;");
    EXPECT_EQ(pension, QStringList({"a", "b: Class Name: <object not assigned>"}));
    EXPECT_EQ(tax, QStringList({"c"}));

    ScriptLog::SetPensionScriptLogProc([](const QString&) { throw std::runtime_error("window gone"); });
    EXPECT_NO_THROW(ScriptedFunctions::DebugMessage("x"));
    EXPECT_FALSE(ScriptLog::HasPensionScriptLogProc());
    ScriptLog::SetTaxScriptLogProc(nullptr);
    EXPECT_FALSE(ScriptLog::HasTaxScriptLogProc());
}

TEST(ScriptedFunctionsLibrary, EveryKindGetsIt)
{
    for (uint8_t kind : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3)})
        EXPECT_EQ(EvalScript("MaxInteger(2, 5)", kind).ToInteger(), 5) << int(kind);
}

} // namespace
