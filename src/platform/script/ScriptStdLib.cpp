// The engine's own routines: the parts of System, SysUtils, Math, StrUtils and
// DateUtils that scripts use. Nothing here reaches files, processes, the
// network or the operating system; "today" comes from the program's clock.

#include "platform/script/ScriptInternal.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"

#include <QVariant>

#include <QRegularExpression>
#include <cmath>

namespace ScriptEngine {

namespace {

using TFn = TScriptValue (*)(TScriptMachine&);

const TScriptValue& A(TScriptMachine& m, int i) { return m.GetInputArg(i); }
int64_t I(TScriptMachine& m, int i) { return A(m, i).ToInteger(); }
double D(TScriptMachine& m, int i) { return A(m, i).ToDouble(); }
QString S(TScriptMachine& m, int i) { return A(m, i).ToString(); }
bool B(TScriptMachine& m, int i) { return A(m, i).ToBool(); }
bool Has(TScriptMachine& m, int i) { return m.InputArgCount() > i; }
TScriptValue Int(int64_t v) { return TScriptValue(v); }
TScriptValue Str(QString v) { return TScriptValue(std::move(v)); }
TScriptValue Date(double v) { return TScriptValue::Date(v); }

// A date argument; numbers outside the years 1 to 9999 are refused, not decoded.
double DateArg(TScriptMachine& m, int i) { return ScriptValues::CheckDate(D(m, i)); }

// Longest text a routine may build.
void CheckLength(qint64 aLength) { ScriptValues::CheckStringLength(aLength); }

int CheckedInt(int64_t v, const char* what)
{
    if (v < INT32_MIN || v > INT32_MAX) throw EConvertError(QStringLiteral("%1 out of range").arg(QLatin1String(what)));
    return static_cast<int>(v);
}

struct TDef
{
    const char* Name;
    int Args;
    int Optional;
    TFn Fn;
    const char* Params;
    uint64_t VarArgs;
};

// ---- System

TScriptValue fnOrd(TScriptMachine& m)
{
    const TScriptValue& v = A(m, 0);
    if (v.IsString()) {
        if (v.RawString().size() != 1) throw EConvertError(QStringLiteral("Ord needs a single character"));
        return Int(v.RawString().at(0).unicode());
    }
    return Int(v.ToInteger());
}
TScriptValue fnChr(TScriptMachine& m)
{
    const int64_t c = I(m, 0);
    if (c < 0 || c > 0xFFFF) throw ERangeError(QStringLiteral("Character code %1 out of range").arg(c));
    return Str(QString(QChar(static_cast<char16_t>(c))));
}
TScriptValue fnCopy(TScriptMachine& m)
{
    const QString s = S(m, 0);
    int64_t from = I(m, 1), count = Has(m, 2) ? I(m, 2) : INT32_MAX;
    if (from < 1) from = 1;
    if (count <= 0 || from > s.size()) return Str(QString());
    return Str(s.mid(static_cast<int>(from - 1), static_cast<int>(std::min<int64_t>(count, s.size()))));
}
TScriptValue fnPos(TScriptMachine& m)
{
    return Int(S(m, 1).indexOf(S(m, 0)) + 1);
}
TScriptValue fnDelete(TScriptMachine& m)
{
    QString s = S(m, 0);
    const int64_t from = I(m, 1), count = I(m, 2);
    if (from >= 1 && from <= s.size() && count > 0) s.remove(static_cast<int>(from - 1), static_cast<int>(std::min<int64_t>(count, s.size())));
    m.SetInputArg(0, TScriptValue(std::move(s)));
    return {};
}
TScriptValue fnInsert(TScriptMachine& m)
{
    QString s = S(m, 1);
    const QString source = S(m, 0);
    CheckLength(static_cast<qint64>(s.size()) + source.size());
    int64_t at = I(m, 2);
    at = std::clamp<int64_t>(at, 1, s.size() + 1);
    s.insert(static_cast<int>(at - 1), source);
    m.SetInputArg(1, TScriptValue(std::move(s)));
    return {};
}
TScriptValue fnAbs(TScriptMachine& m)
{
    const TScriptValue& v = A(m, 0);
    switch (v.Kind()) {
    case TScriptKind::Integer:
        // The lowest integer has no positive counterpart.
        if (v.RawInt() == INT64_MIN) throw EOverflow(QStringLiteral("Integer overflow"));
        return Int(v.RawInt() < 0 ? -v.RawInt() : v.RawInt());
    case TScriptKind::Currency:
        if (v.RawInt() == INT64_MIN) throw EOverflow(QStringLiteral("Currency value out of range"));
        return TScriptValue(v.ToCurrency().Abs());
    default: return TScriptValue(std::fabs(v.ToDouble()));
    }
}
TScriptValue fnSqr(TScriptMachine& m)
{
    const TScriptValue& v = A(m, 0);
    if (v.IsInteger()) return ScriptValues::Binary(ScriptValues::TBinaryOp::Mul, v, v);
    const double d = v.ToDouble();
    return TScriptValue(d * d);
}
TScriptValue fnSqrt(TScriptMachine& m)
{
    const double d = D(m, 0);
    if (d < 0) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(std::sqrt(d));
}
TScriptValue fnRound(TScriptMachine& m) { return Int(A(m, 0).Kind() == TScriptKind::Currency ? A(m, 0).ToInteger() : ScriptValues::RoundHalfEven(D(m, 0))); }
TScriptValue fnTrunc(TScriptMachine& m)
{
    const double d = std::trunc(D(m, 0));
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return Int(static_cast<int64_t>(d));
}
TScriptValue fnInt(TScriptMachine& m) { return TScriptValue(std::trunc(D(m, 0))); }
TScriptValue fnFrac(TScriptMachine& m) { const double d = D(m, 0); return TScriptValue(d - std::trunc(d)); }
TScriptValue fnExp(TScriptMachine& m) { return TScriptValue(std::exp(D(m, 0))); }
TScriptValue fnLn(TScriptMachine& m)
{
    const double d = D(m, 0);
    if (d <= 0) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(std::log(d));
}
TScriptValue fnSin(TScriptMachine& m) { return TScriptValue(std::sin(D(m, 0))); }
TScriptValue fnCos(TScriptMachine& m) { return TScriptValue(std::cos(D(m, 0))); }
TScriptValue fnArcTan(TScriptMachine& m) { return TScriptValue(std::atan(D(m, 0))); }
TScriptValue fnPi(TScriptMachine&) { return TScriptValue(M_PI); }
TScriptValue fnOdd(TScriptMachine& m) { return TScriptValue((I(m, 0) & 1) != 0); }
// Integers wrap as "+" and "-" do.
TScriptValue fnSucc(TScriptMachine& m) { return Int(static_cast<int64_t>(static_cast<uint64_t>(I(m, 0)) + 1u)); }
TScriptValue fnPred(TScriptMachine& m) { return Int(static_cast<int64_t>(static_cast<uint64_t>(I(m, 0)) - 1u)); }
TScriptValue fnVarIsNull(TScriptMachine& m) { return TScriptValue(A(m, 0).IsNull()); }
TScriptValue fnVarIsEmpty(TScriptMachine& m) { return TScriptValue(A(m, 0).IsUnassigned()); }
TScriptValue fnNull(TScriptMachine&) { return TScriptValue::Null(); }
TScriptValue fnUnassigned(TScriptMachine&) { return TScriptValue(); }
TScriptValue fnVarToStr(TScriptMachine& m) { return Str(A(m, 0).ToString()); }
TScriptValue fnVarType(TScriptMachine& m)
{
    // The variant type codes scripts test against (varEmpty, varNull, varInteger ...).
    switch (A(m, 0).Kind()) {
    case TScriptKind::Unassigned: return Int(0);
    case TScriptKind::Null: return Int(1);
    case TScriptKind::Integer: return Int(20);
    case TScriptKind::Double: return Int(5);
    case TScriptKind::Currency: return Int(6);
    case TScriptKind::Date: return Int(7);
    case TScriptKind::String: return Int(0x102);
    case TScriptKind::Boolean: return Int(11);
    case TScriptKind::Object: return Int(9);
    case TScriptKind::Array: return Int(0x200C);
    }
    return Int(0);
}

// ---- SysUtils

TScriptValue fnIntToStr(TScriptMachine& m) { return Str(QString::number(I(m, 0))); }
TScriptValue fnIntToHex(TScriptMachine& m)
{
    return Str(QString::number(static_cast<qulonglong>(I(m, 0)), 16).toUpper().rightJustified(static_cast<int>(std::clamp<int64_t>(I(m, 1), 0, 32)), QLatin1Char('0')));
}
TScriptValue fnStrToInt(TScriptMachine& m)
{
    int64_t v;
    if (!ScriptValues::TryStrToInt(S(m, 0), v)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S(m, 0)));
    return Int(v);
}
TScriptValue fnStrToIntDef(TScriptMachine& m)
{
    int64_t v;
    return Int(ScriptValues::TryStrToInt(S(m, 0), v) ? v : I(m, 1));
}
TScriptValue fnStrToFloat(TScriptMachine& m)
{
    double v;
    if (!ScriptValues::TryStrToFloat(S(m, 0), v)) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S(m, 0)));
    return TScriptValue(v);
}
TScriptValue fnStrToFloatDef(TScriptMachine& m)
{
    double v;
    return TScriptValue(ScriptValues::TryStrToFloat(S(m, 0), v) ? v : D(m, 1));
}
TScriptValue fnFloatToStr(TScriptMachine& m) { return Str(::FloatToStr(D(m, 0))); }
TScriptValue fnCurrToStr(TScriptMachine& m) { return Str(::CurrToStr(A(m, 0).ToCurrency())); }
QVariant FormatArg(const TScriptValue& v)
{
    switch (v.Kind()) {
    case TScriptKind::Integer: return QVariant::fromValue<qlonglong>(v.RawInt());
    case TScriptKind::Double: case TScriptKind::Date: return QVariant(v.RawDouble());
    case TScriptKind::Currency: return QVariant::fromValue(v.ToCurrency());
    case TScriptKind::String: return QVariant(v.RawString());
    case TScriptKind::Boolean: return QVariant(v.RawBool());
    default: return v.ToVariant();
    }
}
TScriptValue fnFormat(TScriptMachine& m)
{
    QVariantList args;
    const TScriptValue& a = A(m, 1);
    if (a.IsArray()) {
        for (const auto& item : a.RawArray()->Items) args.append(FormatArg(item));
    } else if (!a.IsEmpty()) {
        args.append(FormatArg(a));
    }
    return Str(::FormatLimited(S(m, 0), args, ScriptValues::MaxStringLength));
}
TScriptValue fnFormatFloat(TScriptMachine& m) { return Str(::FormatFloat(S(m, 0), D(m, 1))); }
TScriptValue fnFormatCurr(TScriptMachine& m) { return Str(::FormatCurr(S(m, 0), A(m, 1).ToCurrency())); }
TScriptValue fnFloatToStrF(TScriptMachine& m)
{
    const int64_t format = I(m, 1);
    if (format < static_cast<int>(TFloatFormat::ffGeneral) || format > static_cast<int>(TFloatFormat::ffCurrency))
        throw ERangeError(QStringLiteral("Invalid float format %1").arg(format));
    const int precision = static_cast<int>(std::clamp<int64_t>(I(m, 2), 0, 99));
    const int digits = static_cast<int>(std::clamp<int64_t>(I(m, 3), 0, 99));
    return Str(::FloatToStrF(D(m, 0), static_cast<TFloatFormat>(format), precision, digits));
}
TScriptValue fnStringOfChar(TScriptMachine& m)
{
    // The character as a one-character text or as its code.
    const TScriptValue& c = A(m, 0);
    QChar ch;
    if (c.IsString()) {
        if (c.RawString().size() != 1) throw EConvertError(QStringLiteral("StringOfChar needs a single character"));
        ch = c.RawString().at(0);
    } else {
        const int64_t code = c.ToInteger();
        if (code < 0 || code > 0xFFFF) throw ERangeError(QStringLiteral("Character code %1 out of range").arg(code));
        ch = QChar(static_cast<char16_t>(code));
    }
    const int64_t count = I(m, 1);
    if (count <= 0) return Str(QString());
    CheckLength(count);
    return Str(QString(static_cast<qsizetype>(count), ch));
}
TScriptValue fnStrToCurr(TScriptMachine& m)
{
    Currency c;
    if (!Currency::TryParse(S(m, 0), c)) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S(m, 0)));
    return TScriptValue(c);
}
TScriptValue fnUpperCase(TScriptMachine& m) { return Str(S(m, 0).toUpper()); }
TScriptValue fnLowerCase(TScriptMachine& m) { return Str(S(m, 0).toLower()); }
TScriptValue fnTrim(TScriptMachine& m) { return Str(S(m, 0).trimmed()); }
TScriptValue fnTrimLeft(TScriptMachine& m)
{
    QString s = S(m, 0);
    int i = 0;
    while (i < s.size() && s.at(i).unicode() <= 32) ++i;
    return Str(s.mid(i));
}
TScriptValue fnTrimRight(TScriptMachine& m)
{
    QString s = S(m, 0);
    int i = s.size();
    while (i > 0 && s.at(i - 1).unicode() <= 32) --i;
    return Str(s.left(i));
}
TScriptValue fnCompareStr(TScriptMachine& m) { return Int(QString::compare(S(m, 0), S(m, 1), Qt::CaseSensitive)); }
TScriptValue fnCompareText(TScriptMachine& m) { return Int(QString::compare(S(m, 0), S(m, 1), Qt::CaseInsensitive)); }
TScriptValue fnSameText(TScriptMachine& m) { return TScriptValue(QString::compare(S(m, 0), S(m, 1), Qt::CaseInsensitive) == 0); }
TScriptValue fnQuotedStr(TScriptMachine& m)
{
    QString s = S(m, 0);
    CheckLength(static_cast<qint64>(s.size()) + s.count(QLatin1Char('\'')) + 2);
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return Str(QLatin1Char('\'') + s + QLatin1Char('\''));
}
// Refuses a replacement whose result would pass the length limit before making it.
void CheckReplacedLength(const QString& aText, const QString& aFrom, const QString& aTo, Qt::CaseSensitivity aCase)
{
    if (aTo.size() <= aFrom.size()) return;
    const qint64 count = aText.count(aFrom, aCase);
    CheckLength(static_cast<qint64>(aText.size()) + count * (aTo.size() - aFrom.size()));
}
TScriptValue fnStringReplace(TScriptMachine& m)
{
    // Flags: bit 0 rfReplaceAll, bit 1 rfIgnoreCase.
    QString s = S(m, 0);
    const QString from = S(m, 1), to = S(m, 2);
    const int64_t flags = Has(m, 3) ? I(m, 3) : 0;
    if (from.isEmpty()) return Str(s);
    const Qt::CaseSensitivity cs = (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & 1) {
        CheckReplacedLength(s, from, to, cs);
        s.replace(from, to, cs);
        return Str(std::move(s));
    }
    CheckLength(static_cast<qint64>(s.size()) + to.size());
    const int at = s.indexOf(from, 0, cs);
    if (at >= 0) s.replace(at, from.size(), to);
    return Str(std::move(s));
}
TScriptValue fnBoolToStr(TScriptMachine& m)
{
    const bool v = B(m, 0);
    if (Has(m, 1) && B(m, 1)) return Str(v ? QStringLiteral("True") : QStringLiteral("False"));
    return Str(v ? QStringLiteral("-1") : QStringLiteral("0"));
}
TScriptValue fnStrToBool(TScriptMachine& m)
{
    const QString s = S(m, 0).trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return TScriptValue(true);
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return TScriptValue(false);
    double d;
    if (ScriptValues::TryStrToFloat(s, d)) return TScriptValue(d != 0);
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
}
TScriptValue fnDate(TScriptMachine&) { return Date(Clock::Today()); }
TScriptValue fnNow(TScriptMachine&) { return Date(Clock::Now()); }
TScriptValue fnTime(TScriptMachine&) { return Date(DateTime::TimeOf(Clock::Now())); }
TScriptValue fnEncodeDate(TScriptMachine& m)
{
    return Date(DateTime::EncodeDate(CheckedInt(I(m, 0), "Year"), CheckedInt(I(m, 1), "Month"), CheckedInt(I(m, 2), "Day")));
}
TScriptValue fnEncodeTime(TScriptMachine& m)
{
    return Date(DateTime::EncodeTime(CheckedInt(I(m, 0), "Hour"), CheckedInt(I(m, 1), "Minute"), CheckedInt(I(m, 2), "Second"),
                                     Has(m, 3) ? CheckedInt(I(m, 3), "Millisecond") : 0));
}
TScriptValue fnDecodeDate(TScriptMachine& m)
{
    int y, mo, d;
    DateTime::DecodeDate(DateArg(m, 0), y, mo, d);
    m.SetInputArg(1, Int(y));
    m.SetInputArg(2, Int(mo));
    m.SetInputArg(3, Int(d));
    return {};
}
TScriptValue fnDecodeTime(TScriptMachine& m)
{
    int h, n, s, ms;
    DateTime::DecodeTime(DateArg(m, 0), h, n, s, ms);
    m.SetInputArg(1, Int(h));
    m.SetInputArg(2, Int(n));
    m.SetInputArg(3, Int(s));
    m.SetInputArg(4, Int(ms));
    return {};
}
TScriptValue fnDateToStr(TScriptMachine& m) { return Str(ScriptValues::DateToStr(D(m, 0))); }
TScriptValue fnTimeToStr(TScriptMachine& m) { return Str(ScriptValues::TimeToStr(D(m, 0))); }
TScriptValue fnDateTimeToStr(TScriptMachine& m) { return Str(ScriptValues::DateTimeToStr(D(m, 0))); }
TScriptValue fnStrToDate(TScriptMachine& m)
{
    // M/d/yyyy, as DateToStr writes it, or yyyy-mm-dd.
    static const QRegularExpression us(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})\\s*$"));
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const QString s = S(m, 0);
    TDateTime out;
    auto mu = us.match(s);
    if (mu.hasMatch()) {
        int y = mu.captured(3).toInt();
        if (mu.captured(3).size() <= 2) y += y < 50 ? 2000 : 1900;
        if (DateTime::TryEncodeDate(y, mu.captured(1).toInt(), mu.captured(2).toInt(), out)) return Date(out);
    }
    auto mi = iso.match(s);
    if (mi.hasMatch() && DateTime::TryEncodeDate(mi.captured(1).toInt(), mi.captured(2).toInt(), mi.captured(3).toInt(), out))
        return Date(out);
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
}
// Picture codes: yyyy yy m mm mmm mmmm d dd ddd dddd h hh n nn s ss z zzz
// am/pm a/p; text in quotes is kept; m right after h means minutes.
QString FormatDateTimeText(const QString& f, TDateTime v)
{
    static const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August",
                                   "September", "October", "November", "December"};
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    int y, mo, d, h, n, sec, ms;
    DateTime::DecodeDate(v, y, mo, d);
    DateTime::DecodeTime(v, h, n, sec, ms);
    const int dow = DateTime::DayOfTheWeek(v) % 7;  // 0 Sunday
    const bool twelve = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) || f.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    int i = 0;
    auto run = [&](QChar c) { int k = i; while (k < f.size() && f.at(k).toLower() == c) ++k; return k - i; };
    auto two = [](int x) { return QString::number(x).rightJustified(2, QLatin1Char('0')); };
    while (i < f.size()) {
        CheckLength(out.size());
        const QChar c = f.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int e = f.indexOf(c, i + 1);
            out += f.mid(i + 1, (e < 0 ? f.size() : e) - i - 1);
            i = e < 0 ? f.size() : e + 1;
            continue;
        }
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) { out += h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); i += 5; continue; }
        if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) { out += h < 12 ? QStringLiteral("A") : QStringLiteral("P"); i += 3; continue; }
        const int len = run(lc);
        if (lc == QLatin1Char('y')) { out += len <= 2 ? two(y % 100) : QString::number(y).rightJustified(4, QLatin1Char('0')); afterHour = false; }
        else if (lc == QLatin1Char('m')) {
            if (afterHour && len <= 2) out += len == 2 ? two(n) : QString::number(n);
            else if (len >= 4) out += QLatin1String(months[mo - 1]);
            else if (len == 3) out += QLatin1String(months[mo - 1]).left(3);
            else out += len == 2 ? two(mo) : QString::number(mo);
            afterHour = false;
        } else if (lc == QLatin1Char('d')) {
            if (len >= 4) out += QLatin1String(days[dow]);
            else if (len == 3) out += QLatin1String(days[dow]).left(3);
            else out += len == 2 ? two(d) : QString::number(d);
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            const int hh = twelve ? (h % 12 == 0 ? 12 : h % 12) : h;
            out += len >= 2 ? two(hh) : QString::number(hh);
            afterHour = true;
        } else if (lc == QLatin1Char('n')) { out += len >= 2 ? two(n) : QString::number(n); afterHour = false; }
        else if (lc == QLatin1Char('s')) { out += len >= 2 ? two(sec) : QString::number(sec); afterHour = false; }
        else if (lc == QLatin1Char('z')) { out += len >= 3 ? QString::number(ms).rightJustified(3, QLatin1Char('0')) : QString::number(ms); afterHour = false; }
        else { out += c; i += 1; continue; }
        i += len;
    }
    return out;
}
TScriptValue fnFormatDateTime(TScriptMachine& m) { return Str(FormatDateTimeText(S(m, 0), DateArg(m, 1))); }

TScriptValue fnIsLeapYear(TScriptMachine& m) { return TScriptValue(DateTime::IsLeapYear(CheckedInt(I(m, 0), "Year"))); }
TScriptValue fnDayOfWeek(TScriptMachine& m) { return Int(DateTime::DayOfTheWeek(DateArg(m, 0)) % 7 + 1); }
// Months and years to move by: no date moves further than the whole date range.
int MonthsArg(TScriptMachine& m, int i, int64_t aScale)
{
    const int64_t n = Has(m, i) ? I(m, i) : 1;
    if (n > 120000 / aScale || n < -120000 / aScale) throw ERangeError(QStringLiteral("%1 out of range").arg(n));
    return static_cast<int>(n * aScale);
}
TScriptValue fnIncMonth(TScriptMachine& m) { return Date(DateTime::IncMonth(DateArg(m, 0), MonthsArg(m, 1, 1))); }

// ---- Math

TScriptValue MinMax(TScriptMachine& m, bool aMax)
{
    const TScriptValue &a = A(m, 0), &b = A(m, 1);
    const bool pickA = aMax ? ScriptValues::Compare(a, b) >= 0 : ScriptValues::Compare(a, b) <= 0;
    const TScriptValue& r = pickA ? a : b;
    if (a.Kind() == b.Kind() || (a.IsInteger() && b.IsInteger())) return r;
    return TScriptValue(r.ToDouble());
}
TScriptValue fnMin(TScriptMachine& m) { return MinMax(m, false); }
TScriptValue fnMax(TScriptMachine& m) { return MinMax(m, true); }
TScriptValue fnPower(TScriptMachine& m)
{
    const double b = D(m, 0), e = D(m, 1);
    const double r = std::pow(b, e);
    if (std::isnan(r)) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(r);
}
TScriptValue fnIntPower(TScriptMachine& m) { return TScriptValue(std::pow(D(m, 0), static_cast<double>(I(m, 1)))); }
TScriptValue fnCeil(TScriptMachine& m) { return Int(ScriptValues::RoundHalfEven(std::ceil(D(m, 0)))); }
TScriptValue fnFloor(TScriptMachine& m) { return Int(ScriptValues::RoundHalfEven(std::floor(D(m, 0)))); }
TScriptValue fnLog10(TScriptMachine& m)
{
    const double d = D(m, 0);
    if (d <= 0) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(std::log10(d));
}
TScriptValue fnLog2(TScriptMachine& m)
{
    const double d = D(m, 0);
    if (d <= 0) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(std::log2(d));
}
TScriptValue fnLogN(TScriptMachine& m)
{
    const double b = D(m, 0), d = D(m, 1);
    if (d <= 0 || b <= 0 || b == 1) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return TScriptValue(std::log(d) / std::log(b));
}
TScriptValue fnRoundTo(TScriptMachine& m)
{
    // RoundTo(x, -2) rounds to cents, halves to even as the processor does.
    const double v = D(m, 0);
    const int64_t digit = I(m, 1);
    if (digit < -20 || digit > 20) throw ERangeError(QStringLiteral("Digit out of range"));
    const double f = std::pow(10.0, static_cast<double>(-digit));
    return TScriptValue(std::nearbyint(v * f) / f);
}
TScriptValue fnSimpleRoundTo(TScriptMachine& m)
{
    // Halves away from zero.
    const double v = D(m, 0);
    const int64_t digit = Has(m, 1) ? I(m, 1) : -2;
    if (digit < -20 || digit > 20) throw ERangeError(QStringLiteral("Digit out of range"));
    const double f = std::pow(10.0, static_cast<double>(-digit));
    return TScriptValue(v < 0 ? -std::floor(-v * f + 0.5) / f : std::floor(v * f + 0.5) / f);
}
TScriptValue fnSign(TScriptMachine& m) { const double d = D(m, 0); return Int(d > 0 ? 1 : (d < 0 ? -1 : 0)); }
TScriptValue fnInRange(TScriptMachine& m)
{
    return TScriptValue(ScriptValues::Compare(A(m, 0), A(m, 1)) >= 0 && ScriptValues::Compare(A(m, 0), A(m, 2)) <= 0);
}
TScriptValue fnEnsureRange(TScriptMachine& m)
{
    if (ScriptValues::Compare(A(m, 0), A(m, 1)) < 0) return A(m, 1);
    if (ScriptValues::Compare(A(m, 0), A(m, 2)) > 0) return A(m, 2);
    return A(m, 0);
}
TScriptValue fnIsZero(TScriptMachine& m) { return TScriptValue(std::fabs(D(m, 0)) <= (Has(m, 1) ? D(m, 1) : 1e-12)); }
TScriptValue fnSameValue(TScriptMachine& m)
{
    const double a = D(m, 0), b = D(m, 1);
    const double eps = Has(m, 2) && D(m, 2) > 0 ? D(m, 2) : std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return TScriptValue(std::fabs(a - b) <= eps);
}

// ---- StrUtils

TScriptValue fnLeftStr(TScriptMachine& m) { return Str(S(m, 0).left(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(I(m, 1), INT32_MAX))))); }
TScriptValue fnRightStr(TScriptMachine& m) { return Str(S(m, 0).right(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(I(m, 1), INT32_MAX))))); }
TScriptValue fnMidStr(TScriptMachine& m) { return fnCopy(m); }
TScriptValue fnContainsText(TScriptMachine& m) { return TScriptValue(S(m, 0).contains(S(m, 1), Qt::CaseInsensitive)); }
TScriptValue fnContainsStr(TScriptMachine& m) { return TScriptValue(S(m, 0).contains(S(m, 1), Qt::CaseSensitive)); }
TScriptValue fnStartsText(TScriptMachine& m) { return TScriptValue(S(m, 1).startsWith(S(m, 0), Qt::CaseInsensitive)); }
TScriptValue fnEndsText(TScriptMachine& m) { return TScriptValue(S(m, 1).endsWith(S(m, 0), Qt::CaseInsensitive)); }
TScriptValue fnStartsStr(TScriptMachine& m) { return TScriptValue(S(m, 1).startsWith(S(m, 0), Qt::CaseSensitive)); }
TScriptValue fnEndsStr(TScriptMachine& m) { return TScriptValue(S(m, 1).endsWith(S(m, 0), Qt::CaseSensitive)); }
TScriptValue ReplaceAll(TScriptMachine& m, Qt::CaseSensitivity aCase)
{
    QString s = S(m, 0);
    const QString from = S(m, 1), to = S(m, 2);
    if (from.isEmpty()) return Str(std::move(s));
    CheckReplacedLength(s, from, to, aCase);
    s.replace(from, to, aCase);
    return Str(std::move(s));
}
TScriptValue fnReplaceStr(TScriptMachine& m) { return ReplaceAll(m, Qt::CaseSensitive); }
TScriptValue fnReplaceText(TScriptMachine& m) { return ReplaceAll(m, Qt::CaseInsensitive); }
TScriptValue fnDupeString(TScriptMachine& m)
{
    const int64_t n = I(m, 1);
    const QString s = S(m, 0);
    if (n <= 0 || s.isEmpty()) return Str(QString());
    if (n > 10'000'000 / s.size()) throw ERangeError(QStringLiteral("Result too long"));
    return Str(s.repeated(static_cast<int>(n)));
}
TScriptValue fnReverseString(TScriptMachine& m) { QString s = S(m, 0); std::reverse(s.begin(), s.end()); return Str(std::move(s)); }
TScriptValue fnPosEx(TScriptMachine& m)
{
    const int64_t from = Has(m, 2) ? I(m, 2) : 1;
    if (from < 1) return Int(0);
    return Int(S(m, 1).indexOf(S(m, 0), static_cast<int>(from - 1)) + 1);
}
TScriptValue fnIfThen(TScriptMachine& m) { return B(m, 0) ? A(m, 1) : (Has(m, 2) ? A(m, 2) : TScriptValue(QString())); }

// ---- DateUtils

TScriptValue fnYearOf(TScriptMachine& m) { return Int(DateTime::YearOf(DateArg(m, 0))); }
TScriptValue fnMonthOf(TScriptMachine& m) { return Int(DateTime::MonthOf(DateArg(m, 0))); }
TScriptValue fnDayOf(TScriptMachine& m) { return Int(DateTime::DayOf(DateArg(m, 0))); }
TScriptValue fnHourOf(TScriptMachine& m) { int h, n, s, ms; DateTime::DecodeTime(DateArg(m, 0), h, n, s, ms); return Int(h); }
TScriptValue fnMinuteOf(TScriptMachine& m) { int h, n, s, ms; DateTime::DecodeTime(DateArg(m, 0), h, n, s, ms); return Int(n); }
TScriptValue fnSecondOf(TScriptMachine& m) { int h, n, s, ms; DateTime::DecodeTime(DateArg(m, 0), h, n, s, ms); return Int(s); }
TScriptValue fnEncodeDateTime(TScriptMachine& m)
{
    return Date(DateTime::EncodeDateTime(CheckedInt(I(m, 0), "Year"), CheckedInt(I(m, 1), "Month"), CheckedInt(I(m, 2), "Day"),
                                         CheckedInt(I(m, 3), "Hour"), CheckedInt(I(m, 4), "Minute"), CheckedInt(I(m, 5), "Second"),
                                         CheckedInt(I(m, 6), "Millisecond")));
}
TScriptValue fnIncYear(TScriptMachine& m) { return Date(DateTime::IncMonth(DateArg(m, 0), MonthsArg(m, 1, 12))); }
TScriptValue fnIncDay(TScriptMachine& m) { return Date(D(m, 0) + static_cast<double>(Has(m, 1) ? I(m, 1) : 1)); }
TScriptValue fnIncWeek(TScriptMachine& m) { return Date(D(m, 0) + 7.0 * static_cast<double>(Has(m, 1) ? I(m, 1) : 1)); }
TScriptValue fnDaysBetween(TScriptMachine& m) { return Int(static_cast<int64_t>(std::trunc(std::fabs(DateArg(m, 0) - DateArg(m, 1)) + 1e-9))); }
int WholeMonths(TDateTime a, TDateTime b)
{
    if (a > b) std::swap(a, b);
    int y1, m1, d1, y2, m2, d2;
    DateTime::DecodeDate(a, y1, m1, d1);
    DateTime::DecodeDate(b, y2, m2, d2);
    int months = (y2 - y1) * 12 + (m2 - m1);
    if (DateTime::IncMonth(a, months) > b + 1e-9) --months;
    return months;
}
TScriptValue fnMonthsBetween(TScriptMachine& m) { return Int(WholeMonths(DateArg(m, 0), DateArg(m, 1))); }
TScriptValue fnYearsBetween(TScriptMachine& m) { return Int(WholeMonths(DateArg(m, 0), DateArg(m, 1)) / 12); }
TScriptValue fnDaysInMonth(TScriptMachine& m) { const double d = DateArg(m, 0); return Int(DateTime::DaysInAMonth(DateTime::YearOf(d), DateTime::MonthOf(d))); }
TScriptValue fnDaysInYear(TScriptMachine& m) { return Int(DateTime::DaysInAYear(DateTime::YearOf(DateArg(m, 0)))); }
TScriptValue fnDaysInAMonth(TScriptMachine& m) { return Int(DateTime::DaysInAMonth(CheckedInt(I(m, 0), "Year"), CheckedInt(I(m, 1), "Month"))); }
TScriptValue fnStartOfTheMonth(TScriptMachine& m) { return Date(DateTime::StartOfTheMonth(DateArg(m, 0))); }
TScriptValue fnEndOfTheMonth(TScriptMachine& m) { return Date(DateTime::EndOfTheMonth(DateArg(m, 0))); }
TScriptValue fnStartOfTheYear(TScriptMachine& m) { return Date(DateTime::StartOfTheYear(DateArg(m, 0))); }
TScriptValue fnEndOfTheYear(TScriptMachine& m) { return Date(DateTime::EndOfTheYear(DateArg(m, 0))); }
TScriptValue fnDayOfTheYear(TScriptMachine& m) { return Int(DateTime::DayOfTheYear(DateArg(m, 0))); }
TScriptValue fnDayOfTheWeek(TScriptMachine& m) { return Int(DateTime::DayOfTheWeek(DateArg(m, 0))); }
TScriptValue fnDateOf(TScriptMachine& m) { return Date(DateTime::DateOf(D(m, 0))); }
TScriptValue fnTimeOf(TScriptMachine& m) { return Date(DateTime::TimeOf(D(m, 0))); }
TScriptValue fnToday(TScriptMachine&) { return Date(Clock::Today()); }
TScriptValue fnYesterday(TScriptMachine&) { return Date(Clock::Today() - 1); }
TScriptValue fnTomorrow(TScriptMachine&) { return Date(Clock::Today() + 1); }
TScriptValue fnIsSameDay(TScriptMachine& m) { return TScriptValue(std::floor(D(m, 0)) == std::floor(D(m, 1))); }
TScriptValue fnCompareDate(TScriptMachine& m)
{
    const double a = std::floor(D(m, 0)), b = std::floor(D(m, 1));
    return Int(a < b ? -1 : (a > b ? 1 : 0));
}

const TDef kSystem[] = {
    {"Ord", 1, 0, fnOrd, "X", 0},
    {"Chr", 1, 0, fnChr, "X: integer", 0},
    {"Copy", 3, 1, fnCopy, "S: string; Index: integer; Count: integer", 0},
    {"Pos", 2, 0, fnPos, "SubStr: string; S: string", 0},
    {"Delete", 3, 0, fnDelete, "var S: string; Index: integer; Count: integer", 1},
    {"Insert", 3, 0, fnInsert, "Source: string; var S: string; Index: integer", 2},
    {"Abs", 1, 0, fnAbs, "X", 0},
    {"Sqr", 1, 0, fnSqr, "X", 0},
    {"Sqrt", 1, 0, fnSqrt, "X: double", 0},
    {"Round", 1, 0, fnRound, "X: double", 0},
    {"Trunc", 1, 0, fnTrunc, "X: double", 0},
    {"Int", 1, 0, fnInt, "X: double", 0},
    {"Frac", 1, 0, fnFrac, "X: double", 0},
    {"Exp", 1, 0, fnExp, "X: double", 0},
    {"Ln", 1, 0, fnLn, "X: double", 0},
    {"Sin", 1, 0, fnSin, "X: double", 0},
    {"Cos", 1, 0, fnCos, "X: double", 0},
    {"ArcTan", 1, 0, fnArcTan, "X: double", 0},
    {"Pi", 0, 0, fnPi, "", 0},
    {"Odd", 1, 0, fnOdd, "X: integer", 0},
    {"Succ", 1, 0, fnSucc, "X", 0},
    {"Pred", 1, 0, fnPred, "X", 0},
    {"VarIsNull", 1, 0, fnVarIsNull, "V: variant", 0},
    {"VarIsEmpty", 1, 0, fnVarIsEmpty, "V: variant", 0},
    {"VarToStr", 1, 0, fnVarToStr, "V: variant", 0},
    {"VarType", 1, 0, fnVarType, "V: variant", 0},
    {"Null", 0, 0, fnNull, "", 0},
    {"Unassigned", 0, 0, fnUnassigned, "", 0},
};

const TDef kSysUtils[] = {
    {"IntToStr", 1, 0, fnIntToStr, "Value: integer", 0},
    {"IntToHex", 2, 0, fnIntToHex, "Value: integer; Digits: integer", 0},
    {"StrToInt", 1, 0, fnStrToInt, "S: string", 0},
    {"StrToIntDef", 2, 0, fnStrToIntDef, "S: string; Default: integer", 0},
    {"StrToFloat", 1, 0, fnStrToFloat, "S: string", 0},
    {"StrToFloatDef", 2, 0, fnStrToFloatDef, "S: string; Default: double", 0},
    {"FloatToStr", 1, 0, fnFloatToStr, "Value: double", 0},
    {"CurrToStr", 1, 0, fnCurrToStr, "Value: currency", 0},
    {"Format", 2, 0, fnFormat, "Format: string; Args: array of const", 0},
    {"FormatFloat", 2, 0, fnFormatFloat, "Format: string; Value: double", 0},
    {"FormatCurr", 2, 0, fnFormatCurr, "Format: string; Value: currency", 0},
    {"FloatToStrF", 4, 0, fnFloatToStrF, "Value: double; Format: TFloatFormat; Precision, Digits: integer", 0},
    {"StringOfChar", 2, 0, fnStringOfChar, "Ch: char; Count: integer", 0},
    {"StrToCurr", 1, 0, fnStrToCurr, "S: string", 0},
    {"UpperCase", 1, 0, fnUpperCase, "S: string", 0},
    {"LowerCase", 1, 0, fnLowerCase, "S: string", 0},
    {"AnsiUpperCase", 1, 0, fnUpperCase, "S: string", 0},
    {"AnsiLowerCase", 1, 0, fnLowerCase, "S: string", 0},
    {"Trim", 1, 0, fnTrim, "S: string", 0},
    {"TrimLeft", 1, 0, fnTrimLeft, "S: string", 0},
    {"TrimRight", 1, 0, fnTrimRight, "S: string", 0},
    {"CompareStr", 2, 0, fnCompareStr, "S1, S2: string", 0},
    {"CompareText", 2, 0, fnCompareText, "S1, S2: string", 0},
    {"SameText", 2, 0, fnSameText, "S1, S2: string", 0},
    {"AnsiSameText", 2, 0, fnSameText, "S1, S2: string", 0},
    {"AnsiCompareText", 2, 0, fnCompareText, "S1, S2: string", 0},
    {"QuotedStr", 1, 0, fnQuotedStr, "S: string", 0},
    {"StringReplace", 4, 1, fnStringReplace, "S, OldPattern, NewPattern: string; Flags: TReplaceFlags", 0},
    {"BoolToStr", 2, 1, fnBoolToStr, "B: boolean; UseBoolStrs: boolean = False", 0},
    {"StrToBool", 1, 0, fnStrToBool, "S: string", 0},
    {"Date", 0, 0, fnDate, "", 0},
    {"Now", 0, 0, fnNow, "", 0},
    {"Time", 0, 0, fnTime, "", 0},
    {"EncodeDate", 3, 0, fnEncodeDate, "Year, Month, Day: word", 0},
    {"EncodeTime", 4, 1, fnEncodeTime, "Hour, Min, Sec, MSec: word", 0},
    {"DecodeDate", 4, 0, fnDecodeDate, "Date: TDateTime; var Year, Month, Day: word", 0b1110},
    {"DecodeTime", 5, 0, fnDecodeTime, "Time: TDateTime; var Hour, Min, Sec, MSec: word", 0b11110},
    {"DateToStr", 1, 0, fnDateToStr, "Date: TDateTime", 0},
    {"TimeToStr", 1, 0, fnTimeToStr, "Time: TDateTime", 0},
    {"DateTimeToStr", 1, 0, fnDateTimeToStr, "DateTime: TDateTime", 0},
    {"StrToDate", 1, 0, fnStrToDate, "S: string", 0},
    {"FormatDateTime", 2, 0, fnFormatDateTime, "Format: string; DateTime: TDateTime", 0},
    {"IsLeapYear", 1, 0, fnIsLeapYear, "Year: word", 0},
    {"DayOfWeek", 1, 0, fnDayOfWeek, "Date: TDateTime", 0},
    {"IncMonth", 2, 1, fnIncMonth, "Date: TDateTime; NumberOfMonths: integer = 1", 0},
};

const TDef kMath[] = {
    {"Min", 2, 0, fnMin, "A, B", 0},
    {"Max", 2, 0, fnMax, "A, B", 0},
    {"Power", 2, 0, fnPower, "Base, Exponent: double", 0},
    {"IntPower", 2, 0, fnIntPower, "Base: double; Exponent: integer", 0},
    {"Ceil", 1, 0, fnCeil, "X: double", 0},
    {"Floor", 1, 0, fnFloor, "X: double", 0},
    {"Log10", 1, 0, fnLog10, "X: double", 0},
    {"Log2", 1, 0, fnLog2, "X: double", 0},
    {"LogN", 2, 0, fnLogN, "Base, X: double", 0},
    {"RoundTo", 2, 0, fnRoundTo, "Value: double; Digit: integer", 0},
    {"SimpleRoundTo", 2, 1, fnSimpleRoundTo, "Value: double; Digit: integer = -2", 0},
    {"Sign", 1, 0, fnSign, "Value: double", 0},
    {"InRange", 3, 0, fnInRange, "Value, Min, Max", 0},
    {"EnsureRange", 3, 0, fnEnsureRange, "Value, Min, Max", 0},
    {"IsZero", 2, 1, fnIsZero, "A: double; Epsilon: double = 0", 0},
    {"SameValue", 3, 1, fnSameValue, "A, B: double; Epsilon: double = 0", 0},
};

const TDef kStrUtils[] = {
    {"LeftStr", 2, 0, fnLeftStr, "AText: string; ACount: integer", 0},
    {"RightStr", 2, 0, fnRightStr, "AText: string; ACount: integer", 0},
    {"MidStr", 3, 0, fnMidStr, "AText: string; AStart, ACount: integer", 0},
    {"ContainsText", 2, 0, fnContainsText, "AText, ASubText: string", 0},
    {"ContainsStr", 2, 0, fnContainsStr, "AText, ASubText: string", 0},
    {"AnsiContainsText", 2, 0, fnContainsText, "AText, ASubText: string", 0},
    {"AnsiContainsStr", 2, 0, fnContainsStr, "AText, ASubText: string", 0},
    {"StartsText", 2, 0, fnStartsText, "ASubText, AText: string", 0},
    {"EndsText", 2, 0, fnEndsText, "ASubText, AText: string", 0},
    {"StartsStr", 2, 0, fnStartsStr, "ASubText, AText: string", 0},
    {"EndsStr", 2, 0, fnEndsStr, "ASubText, AText: string", 0},
    {"AnsiStartsText", 2, 0, fnStartsText, "ASubText, AText: string", 0},
    {"AnsiEndsText", 2, 0, fnEndsText, "ASubText, AText: string", 0},
    {"AnsiStartsStr", 2, 0, fnStartsStr, "ASubText, AText: string", 0},
    {"AnsiEndsStr", 2, 0, fnEndsStr, "ASubText, AText: string", 0},
    {"ReplaceStr", 3, 0, fnReplaceStr, "AText, AFromText, AToText: string", 0},
    {"ReplaceText", 3, 0, fnReplaceText, "AText, AFromText, AToText: string", 0},
    {"AnsiReplaceStr", 3, 0, fnReplaceStr, "AText, AFromText, AToText: string", 0},
    {"AnsiReplaceText", 3, 0, fnReplaceText, "AText, AFromText, AToText: string", 0},
    {"DupeString", 2, 0, fnDupeString, "AText: string; ACount: integer", 0},
    {"ReverseString", 1, 0, fnReverseString, "AText: string", 0},
    {"PosEx", 3, 1, fnPosEx, "SubStr, S: string; Offset: integer = 1", 0},
    {"IfThen", 3, 1, fnIfThen, "AValue: boolean; ATrue: string; AFalse: string = ''", 0},
};

const TDef kDateUtils[] = {
    {"YearOf", 1, 0, fnYearOf, "AValue: TDateTime", 0},
    {"MonthOf", 1, 0, fnMonthOf, "AValue: TDateTime", 0},
    {"DayOf", 1, 0, fnDayOf, "AValue: TDateTime", 0},
    {"HourOf", 1, 0, fnHourOf, "AValue: TDateTime", 0},
    {"MinuteOf", 1, 0, fnMinuteOf, "AValue: TDateTime", 0},
    {"SecondOf", 1, 0, fnSecondOf, "AValue: TDateTime", 0},
    {"EncodeDateTime", 7, 0, fnEncodeDateTime, "AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond: word", 0},
    {"IncYear", 2, 1, fnIncYear, "AValue: TDateTime; ANumberOfYears: integer = 1", 0},
    {"IncDay", 2, 1, fnIncDay, "AValue: TDateTime; ANumberOfDays: integer = 1", 0},
    {"IncWeek", 2, 1, fnIncWeek, "AValue: TDateTime; ANumberOfWeeks: integer = 1", 0},
    {"DaysBetween", 2, 0, fnDaysBetween, "ANow, AThen: TDateTime", 0},
    {"MonthsBetween", 2, 0, fnMonthsBetween, "ANow, AThen: TDateTime", 0},
    {"YearsBetween", 2, 0, fnYearsBetween, "ANow, AThen: TDateTime", 0},
    {"DaysInMonth", 1, 0, fnDaysInMonth, "AValue: TDateTime", 0},
    {"DaysInYear", 1, 0, fnDaysInYear, "AValue: TDateTime", 0},
    {"DaysInAMonth", 2, 0, fnDaysInAMonth, "AYear, AMonth: word", 0},
    {"StartOfTheMonth", 1, 0, fnStartOfTheMonth, "AValue: TDateTime", 0},
    {"EndOfTheMonth", 1, 0, fnEndOfTheMonth, "AValue: TDateTime", 0},
    {"StartOfTheYear", 1, 0, fnStartOfTheYear, "AValue: TDateTime", 0},
    {"EndOfTheYear", 1, 0, fnEndOfTheYear, "AValue: TDateTime", 0},
    {"DayOfTheYear", 1, 0, fnDayOfTheYear, "AValue: TDateTime", 0},
    {"DayOfTheWeek", 1, 0, fnDayOfTheWeek, "AValue: TDateTime", 0},
    {"DateOf", 1, 0, fnDateOf, "AValue: TDateTime", 0},
    {"TimeOf", 1, 0, fnTimeOf, "AValue: TDateTime", 0},
    {"Today", 0, 0, fnToday, "", 0},
    {"Yesterday", 0, 0, fnYesterday, "", 0},
    {"Tomorrow", 0, 0, fnTomorrow, "", 0},
    {"IsSameDay", 2, 0, fnIsSameDay, "AValue, ABasis: TDateTime", 0},
    {"CompareDate", 2, 0, fnCompareDate, "A, B: TDateTime", 0},
};

template <size_t N>
void DefineAll(TScriptClass& g, const TDef (&defs)[N])
{
    for (const TDef& d : defs) {
        const TFn fn = d.Fn;
        TScriptMethod& m = g.DefineMethod(QString::fromLatin1(d.Name), d.Args, TScriptKind::Unassigned, nullptr,
                                          [fn](TScriptMachine& mc) {
                                              TScriptValue r = fn(mc);
                                              if (r.IsString()) CheckLength(r.RawString().size());
                                              mc.ReturnOutputArg(std::move(r));
                                          }, false, d.Optional, QString::fromLatin1(d.Params));
        m.VarArgMask = d.VarArgs;
    }
}

} // namespace

const QStringList& StandardLibraryNames()
{
    static const QStringList names = {QStringLiteral("System"), QStringLiteral("SysUtils"), QStringLiteral("Math"),
                                      QStringLiteral("StrUtils"), QStringLiteral("DateUtils"), QStringLiteral("Classes"),
                                      QStringLiteral("Variants")};
    return names;
}

void InitStandardLibrary(TScripter& aScripter, TScriptClass& g, const QString& aLibraryName)
{
    Q_UNUSED(aScripter);
    const QString n = aLibraryName.toLower();
    if (n == QLatin1String("system")) {
        DefineAll(g, kSystem);
        g.AddConstant(QStringLiteral("MaxInt"), TScriptValue(int64_t(2147483647)));
        g.AddConstant(QStringLiteral("varEmpty"), TScriptValue(int64_t(0)));
        g.AddConstant(QStringLiteral("varNull"), TScriptValue(int64_t(1)));
    } else if (n == QLatin1String("sysutils")) {
        DefineAll(g, kSysUtils);
        g.AddConstant(QStringLiteral("rfReplaceAll"), TScriptValue(int64_t(0)));
        g.AddConstant(QStringLiteral("rfIgnoreCase"), TScriptValue(int64_t(1)));
        // TFloatFormat, in its ordinal order.
        const char* floatFormats[] = {"ffGeneral", "ffExponent", "ffFixed", "ffNumber", "ffCurrency"};
        for (int64_t i = 0; i < 5; ++i) g.AddConstant(QString::fromLatin1(floatFormats[i]), TScriptValue(i));
    } else if (n == QLatin1String("math")) {
        DefineAll(g, kMath);
    } else if (n == QLatin1String("strutils")) {
        DefineAll(g, kStrUtils);
    } else if (n == QLatin1String("dateutils")) {
        DefineAll(g, kDateUtils);
    }
}

} // namespace ScriptEngine
