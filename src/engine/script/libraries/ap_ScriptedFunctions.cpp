#include "engine/script/libraries/ap_ScriptedFunctions.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/socialsecurity/SocialSecurityConsts.h"
#include "model/tax/limits/ContribLimits.h"
#include "platform/script/ScriptBinder.h"
#include "platform/script/ScriptLog.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

constexpr TTraceColor ScriptedFunctionsTaxColor = 13619417;

// Dates cross as day counts; the routines that give dates return date values.
TScriptValue ScriptedFunctionsDate(TDateTime aDate) { return TScriptValue::Date(aDate); }

} // namespace

namespace ScriptedFunctions {

double Ceil(double aValue)
{
    // The ceiling is a 32-bit integer; beyond that range there is none to give.
    const double whole = std::trunc(aValue);
    if (!std::isfinite(aValue) || whole > std::numeric_limits<int32_t>::max() || whole < std::numeric_limits<int32_t>::min())
        throw EScriptError(QStringLiteral("Ceil: %1 is outside the integer range").arg(aValue), 0, 0, false);
    int64_t n = static_cast<int64_t>(whole);
    if (aValue - whole > 0) ++n;
    if (n > std::numeric_limits<int32_t>::max())
        throw EScriptError(QStringLiteral("Ceil: %1 is outside the integer range").arg(aValue), 0, 0, false);
    return static_cast<double>(n);
}

double StrToFloatDef(const QString& aStr, double aDefault)
{
    // The user's decimal separator, as a script reading typed-in text expects.
    const QString sep = CurrentFormatSettings()->DecimalSeparator;
    QString t = aStr.trimmed();
    if (sep != QLatin1String(".")) {
        if (t.contains(QLatin1Char('.'))) return aDefault;
        t.replace(sep, QStringLiteral("."));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : aDefault;
}

QString GetNumberName(int aNumber)
{
    static const char* const units[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                        "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                        "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninty"};
    if (aNumber >= 1 && aNumber < 20) return QLatin1String(units[aNumber]);
    if (aNumber >= 20 && aNumber < 100) {
        QString s = QLatin1String(tens[aNumber / 10]);
        if (aNumber % 10) s += QLatin1Char(' ') + QLatin1String(units[aNumber % 10]);
        return s;
    }
    if (aNumber == 100) return QStringLiteral("one hundred");
    return Format(QStringLiteral("%.0n"), {static_cast<double>(aNumber)});
}

void DebugMessage(const QString& aMsg)
{
    ScriptLog::PensionScriptMessage(aMsg);
}

void DebugMsgObj(const QString& aMsg, const QString& aClassName)
{
    DebugMessage(aMsg + QStringLiteral(": Class Name: ") +
                 (aClassName.isEmpty() ? QStringLiteral("<object not assigned>") : aClassName));
}

void TaxDebugMessage(const QString& aMsg, const QString& aText)
{
    ScriptLog::TaxScriptMessage(aMsg, aText);
}

void InsDebugMessage(const QString& aMsg)
{
    if (Trace::TraceLoggingOn())
        Trace::LogCategoryMsg(QStringLiteral("InsIncome Script"), ScriptedFunctionsTaxColor,
                              QStringLiteral("InsIncome Script: ") + aMsg);
}

} // namespace ScriptedFunctions

namespace {

double ScriptedFunctionsPower(double aBase, double aExponent) { return std::pow(aBase, aExponent); }

// A routine with a fixed wrapper: arguments by position, result as given.
TScriptMethod& ScriptedFunctionsDefine(TScriptClass& g, const QString& aName, int aArgs, TScriptKind aKind,
                                       const QString& aParams, TScriptWrapper aProc, int aOptional = 0)
{
    return g.DefineMethod(aName, aArgs, aKind, nullptr, std::move(aProc), false, aOptional, aParams);
}

double ScriptedFunctionsArgD(TScriptMachine& m, int i) { return m.GetInputArg(i).ToDouble(); }
int ScriptedFunctionsArgI(TScriptMachine& m, int i) { return static_cast<int>(m.GetInputArg(i).ToInteger()); }
uint16_t ScriptedFunctionsArgW(TScriptMachine& m, int i) { return static_cast<uint16_t>(m.GetInputArg(i).ToInteger()); }

} // namespace

void TatScriptedFunctionsLibrary::Init(TScripter& aScripter, TScriptClass& g)
{
    using K = TScriptKind;
    using M = TScriptMachine;
    auto D = [](M& m, int i) { return ScriptedFunctionsArgD(m, i); };
    auto I = [](M& m, int i) { return ScriptedFunctionsArgI(m, i); };
    auto W = [](M& m, int i) { return ScriptedFunctionsArgW(m, i); };
    auto S = [](M& m, int i) { return m.GetInputArg(i).ToString(); };
    auto B = [](M& m, int i) { return m.GetInputArg(i).ToBool(); };

    // Rounding and arithmetic
    ScriptedFunctionsDefine(g, "MoneyRound", 1, K::Double, "aValue: double", [D](M& m) { m.ReturnOutputArg(MoneyRound(D(m, 0))); });
    ScriptedFunctionsDefine(g, "Ceil", 1, K::Double, "aValue: double", [D](M& m) { m.ReturnOutputArg(ScriptedFunctions::Ceil(D(m, 0))); });
    ScriptedFunctionsDefine(g, "MinFloat", 2, K::Double, "aValue1: double; aValue2: double",
                            [D](M& m) { m.ReturnOutputArg(MinFloat(D(m, 0), D(m, 1))); });
    ScriptedFunctionsDefine(g, "MaxFloat", 2, K::Double, "aValue1: double; aValue2: double",
                            [D](M& m) { m.ReturnOutputArg(MaxFloat(D(m, 0), D(m, 1))); });
    ScriptedFunctionsDefine(g, "MinInteger", 2, K::Integer, "aValue1: integer; aValue2: integer",
                            [I](M& m) { m.ReturnOutputArg(MinInteger(I(m, 0), I(m, 1))); });
    ScriptedFunctionsDefine(g, "MaxInteger", 2, K::Integer, "aValue1: integer; aValue2: integer",
                            [I](M& m) { m.ReturnOutputArg(MaxInteger(I(m, 0), I(m, 1))); });
    // The first argument is the base whatever the declared names say; stored scripts rely on it.
    ScriptedFunctionsDefine(g, "Power", 2, K::Double, "aExponent: double; aBase: double",
                            [D](M& m) { m.ReturnOutputArg(ScriptedFunctionsPower(D(m, 0), D(m, 1))); });
    ScriptedFunctionsDefine(g, "DeAnnualizeReturn", 2, K::Double, "aAnnualRate: double; aPayPerYear: integer",
                            [D, I](M& m) { m.ReturnOutputArg(DeAnnualizeReturn(D(m, 0), I(m, 1))); });
    ScriptedFunctionsDefine(g, "StrToFloatDef", 2, K::Double, "aStr: String; aDefault: double",
                            [S, D](M& m) { m.ReturnOutputArg(ScriptedFunctions::StrToFloatDef(S(m, 0), D(m, 1))); });

    // Years, ages and dates
    const QString span = QStringLiteral("aStartDate: TDateTime; aEndDate: TDateTime");
    for (const char* name : {"CalculateYears", "CalculateYOSYears"})
        ScriptedFunctionsDefine(g, QLatin1String(name), 2, K::Double, span,
                                [D](M& m) { m.ReturnOutputArg(CalculateYears(D(m, 0), D(m, 1))); });
    for (const char* name : {"CalculateAge", "CalculateAgeYears"})
        ScriptedFunctionsDefine(g, QLatin1String(name), 2, K::Double, span,
                                [D](M& m) { m.ReturnOutputArg(CalculateAge(D(m, 0), D(m, 1))); });
    ScriptedFunctionsDefine(g, "CalculateDate", 2, K::Date, "aStartDate: TDateTime; aYears: double",
                            [D](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(CalculateDate(D(m, 0), D(m, 1)))); });
    ScriptedFunctionsDefine(g, "CalculateDateOfRetire", 3, K::Date, "aDOB: TDateTime; aAge: integer; aMonth: integer",
                            [D, I](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(CalculateDateOfRetire(D(m, 0), I(m, 1), I(m, 2)))); });
    ScriptedFunctionsDefine(g, "GetRetireAgeFromDates", 4, K::Unassigned,
                            "aDOB: TDate; aRetireDate: TDate; aRetireAge: integer; aRetireMonth: integer",
                            [D](M& m) {
                                int age = 0, month = 0;
                                GetRetireAgeFromDates(D(m, 0), D(m, 1), age, month);
                                m.SetInputArg(2, TScriptValue(age));
                                m.SetInputArg(3, TScriptValue(month));
                            }).SetVarArgs({2, 3});
    ScriptedFunctionsDefine(g, "IncYear", 2, K::Date, "aDate: TDateTime; aYears: integer",
                            [D, I](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(DateTime::IncYear(D(m, 0), I(m, 1)))); });
    ScriptedFunctionsDefine(g, "MonthOf", 1, K::Integer, "aDate: TDateTime",
                            [D](M& m) { m.ReturnOutputArg(DateTime::MonthOf(D(m, 0))); });
    ScriptedFunctionsDefine(g, "LastDayOfMonth", 1, K::Date, "aDate: TDateTime",
                            [D](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(LastDayOfMonth(D(m, 0)))); });
    ScriptedFunctionsDefine(g, "PrevMonthLastDay", 1, K::Date, "aDate: TDateTime",
                            [D](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(PrevMonthLastDay(D(m, 0)))); });
    ScriptedFunctionsDefine(g, "NextMonthLastDay", 1, K::Date, "aDate: TDateTime",
                            [D](M& m) { m.ReturnOutputArg(ScriptedFunctionsDate(LastDayOfMonthAfter(1, D(m, 0)))); });
    ScriptedFunctionsDefine(g, "CountDOYBetween", 4, K::Integer,
                            "aStartDate: TDateTime; aEndDate: TDateTime; aMonth: word; aDay: word",
                            [D, W](M& m) { m.ReturnOutputArg(CountDOYBetween(D(m, 0), D(m, 1), W(m, 2), W(m, 3))); });
    ScriptedFunctionsDefine(g, "CountMonthsBetween", 2, K::Integer, span,
                            [D](M& m) { m.ReturnOutputArg(CountMonthsBetween(D(m, 0), D(m, 1))); });

    // Texts
    ScriptedFunctionsDefine(g, "TrimmedPercent", 2, K::String, "aValue: double; aDecimals: integer = 4",
                            [D, I](M& m) { m.ReturnOutputArg(TrimmedPercent(D(m, 0), m.InputArgCount() > 1 ? I(m, 1) : 4)); }, 1);
    ScriptedFunctionsDefine(g, "TrimmedValue", 2, K::String, "aValue: double; aDecimals: integer = 4",
                            [D, I](M& m) { m.ReturnOutputArg(TrimmedValue(D(m, 0), m.InputArgCount() > 1 ? I(m, 1) : 4)); }, 1);
    ScriptedFunctionsDefine(g, "TrimmedDollar", 1, K::String, "aValue: double",
                            [D](M& m) { m.ReturnOutputArg(TrimmedDollar(D(m, 0))); });
    ScriptedFunctionsDefine(g, "GetYearsDescription", 4, K::String,
                            "aYears: double; aShortYMFormat: boolean = True; aShowFracMonths: boolean = false; "
                            "aShowZeroYears: boolean = True",
                            [D, B](M& m) {
                                const int n = m.InputArgCount();
                                m.ReturnOutputArg(GetYearsDescription(D(m, 0), n > 1 ? B(m, 1) : true, n > 2 ? B(m, 2) : false,
                                                                      n > 3 ? B(m, 3) : true));
                            }, 3);
    ScriptedFunctionsDefine(g, "GetNumberName", 1, K::String, "aNumber: integer",
                            [I](M& m) { m.ReturnOutputArg(ScriptedFunctions::GetNumberName(I(m, 0))); });

    // Messages and logging
    ScriptedFunctionsDefine(g, "DebugMessage", 1, K::Unassigned, "aMsg: String",
                            [S](M& m) { ScriptedFunctions::DebugMessage(S(m, 0)); });
    ScriptedFunctionsDefine(g, "DebugMsgObj", 2, K::Unassigned, "aMsg: String; aObj: TObject", [S](M& m) {
        TScriptClass* cls = nullptr;
        void* obj = m.Scripter().ValueToObject(m.GetInputArg(1), nullptr, &cls);
        ScriptedFunctions::DebugMsgObj(S(m, 0), obj && cls ? cls->Name() : QString());
    });
    ScriptedFunctionsDefine(g, "TaxDebugMessage", 2, K::Unassigned, "aMsg: String; aText: String",
                            [S](M& m) { ScriptedFunctions::TaxDebugMessage(S(m, 0), S(m, 1)); });
    ScriptedFunctionsDefine(g, "InsDebugMessage", 1, K::Unassigned, "aMsg: string",
                            [S](M& m) { ScriptedFunctions::InsDebugMessage(S(m, 0)); });
    ScriptedFunctionsDefine(g, "LogData", 0, K::Boolean, QString(), [](M& m) { m.ReturnOutputArg(CmdLine::LogData()); });

    // Social Security wage base and compensation limits
    ScriptedFunctionsDefine(g, "GetSSILForYear", 1, K::Currency, "aYear: word",
                            [W](M& m) { m.ReturnOutputArg(TScriptValue(SocialSecurityConsts::SSWageBaseForYear(W(m, 0)))); });
    ScriptedFunctionsDefine(g, "GetAvgSSIL", 2, K::Currency, "aNumYears: word; aEndYear: word",
                            [W](M& m) { m.ReturnOutputArg(TScriptValue(SocialSecurityConsts::SSWageBaseTotal(W(m, 0), W(m, 1)))); });
    ScriptedFunctionsDefine(g, "GetSSILInlfation", 0, K::Double, QString(),
                            [](M& m) { m.ReturnOutputArg(SocialSecurityConsts::SSProjectedGrowthPercent); });
    ScriptedFunctionsDefine(g, "GetSSILHighYear", 0, K::Integer, QString(), [](M& m) { m.ReturnOutputArg(SocialSecurityConsts::SSLastTableYear()); });
    ScriptedFunctionsDefine(g, "AnnualCompensationLimit", 1, K::Currency, "aYear: word",
                            [W](M& m) { m.ReturnOutputArg(TScriptValue(TContribLimits::AnnualCompensationLimit(W(m, 0)))); });
    ScriptedFunctionsDefine(g, "AnnualCompensationCOLA", 0, K::Double, QString(),
                            [](M& m) { m.ReturnOutputArg(TContribLimits::AnnualCompensationCOLA()); });
    ScriptedFunctionsDefine(g, "AnnualCompensationLastYear", 0, K::Integer, QString(), [](M& m) { m.ReturnOutputArg(2024); });
    ScriptedFunctionsDefine(g, "AnnualCompensationAvgCOLANumYears", 0, K::Integer, QString(),
                            [](M& m) { m.ReturnOutputArg(16); });
    Q_UNUSED(aScripter);
}
