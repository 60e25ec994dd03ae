#include "platform/script/ScriptValue.h"

#include "foundation/types/Exceptions.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <limits>

namespace ScriptValues {

thread_local constinit TMemoryMeter* CurrentMeter = nullptr;

void TMemoryMeter::Charge(int64_t aBytes)
{
    if (aBytes <= 0)
        return;
    if (Steps)
        *Steps -= aBytes >> 10;
    if (Limit > 0 && aBytes > Limit - Held)
        throw EScriptMemoryLimit(QStringLiteral("Script stopped: memory limit of %1 bytes exceeded").arg(Limit));
    Held += aBytes;
}

void CheckStringLength(qint64 aLength)
{
    if (aLength > MaxStringLength)
        throw ERangeError(QStringLiteral("String longer than %1 characters").arg(MaxStringLength));
}

} // namespace ScriptValues

TScriptArray::TScriptArray() = default;

TScriptArray::TScriptArray(const TScriptArray& aOther) : Items(aOther.Items), Low(aOther.Low), IsStatic(aOther.IsStatic) {}

TScriptArray& TScriptArray::operator=(const TScriptArray& aOther)
{
    Items = aOther.Items;
    Low = aOther.Low;
    IsStatic = aOther.IsStatic;
    return *this;
}

TScriptArray::~TScriptArray()
{
    if (Charged > 0 && ScriptValues::CurrentMeter)
        ScriptValues::CurrentMeter->Refund(Charged);
}

void TScriptArray::Account()
{
    ScriptValues::TMemoryMeter* meter = ScriptValues::CurrentMeter;
    if (!meter)
        return;
    const int64_t bytes = static_cast<int64_t>(Items.capacity()) * static_cast<int64_t>(sizeof(TScriptValue)) + 64;
    if (bytes > Charged)
        meter->Charge(bytes - Charged);
    else if (bytes < Charged)
        meter->Refund(Charged - bytes);
    Charged = bytes;
}

TScriptValue TScriptValue::Array(std::shared_ptr<TScriptArray> aArray)
{
    aArray->Account();
    TScriptValue v;
    v.FKind = TScriptKind::Array;
    new (&v.FA) std::shared_ptr<TScriptArray>(std::move(aArray));
    return v;
}

bool TScriptValue::IsNumeric() const
{
    switch (FKind) {
    case TScriptKind::Integer: case TScriptKind::Double: case TScriptKind::Currency: case TScriptKind::Date:
        return true;
    default:
        return false;
    }
}

QString TScriptValue::KindName() const
{
    switch (FKind) {
    case TScriptKind::Unassigned: return QStringLiteral("Unassigned");
    case TScriptKind::Null: return QStringLiteral("Null");
    case TScriptKind::Integer: return QStringLiteral("Integer");
    case TScriptKind::Double: return QStringLiteral("Double");
    case TScriptKind::Currency: return QStringLiteral("Currency");
    case TScriptKind::Date: return QStringLiteral("TDateTime");
    case TScriptKind::String: return QStringLiteral("String");
    case TScriptKind::Boolean: return QStringLiteral("Boolean");
    case TScriptKind::Object: return QStringLiteral("Object");
    case TScriptKind::Array: return QStringLiteral("Array");
    }
    return QString();
}

static EConvertError CannotConvert(const TScriptValue& v, const char* aTarget)
{
    return EConvertError(QStringLiteral("Could not convert %1 to %2").arg(v.KindName(), QLatin1String(aTarget)));
}

int64_t TScriptValue::ToInteger() const
{
    switch (FKind) {
    case TScriptKind::Integer: case TScriptKind::Object: return FI;
    case TScriptKind::Double: case TScriptKind::Date: return ScriptValues::RoundHalfEven(FD);
    case TScriptKind::Currency: {
        // Whole units of the raw count, halves to even.
        int64_t q = FI / Currency::Scale, r = FI % Currency::Scale;
        const int64_t half = Currency::Scale / 2;
        if (r > half || (r == half && (q & 1))) ++q;
        else if (r < -half || (r == -half && (q & 1))) --q;
        return q;
    }
    case TScriptKind::String: {
        int64_t i;
        if (ScriptValues::TryStrToInt(FS, i)) return i;
        double d;
        if (ScriptValues::TryStrToFloat(FS, d)) return ScriptValues::RoundHalfEven(d);
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(FS));
    }
    case TScriptKind::Boolean: return FB ? 1 : 0;
    case TScriptKind::Unassigned: case TScriptKind::Null: return 0;
    case TScriptKind::Array: {
        // A set literal reaches the host as a bit mask: bit n for element n.
        uint64_t mask = 0;
        for (const auto& item : FA->Items) {
            if (!item.IsInteger() || item.RawInt() < 0 || item.RawInt() > 63) throw CannotConvert(*this, "a set");
            mask |= uint64_t(1) << item.RawInt();
        }
        return static_cast<int64_t>(mask);
    }
    }
    throw CannotConvert(*this, "Integer");
}

double TScriptValue::ToDouble() const
{
    switch (FKind) {
    case TScriptKind::Integer: return static_cast<double>(FI);
    case TScriptKind::Double: case TScriptKind::Date: return FD;
    case TScriptKind::Currency: return Currency::FromRaw(FI).ToDouble();
    case TScriptKind::String: {
        double d;
        if (ScriptValues::TryStrToFloat(FS, d)) return d;
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(FS));
    }
    case TScriptKind::Boolean: return FB ? 1.0 : 0.0;
    case TScriptKind::Unassigned: case TScriptKind::Null: return 0.0;
    default: break;
    }
    throw CannotConvert(*this, "Double");
}

Currency TScriptValue::ToCurrency() const
{
    switch (FKind) {
    case TScriptKind::Currency: return Currency::FromRaw(FI);
    case TScriptKind::Integer:
        // Whole units times the scale must stay inside the 64-bit raw count.
        if (FI > INT64_MAX / Currency::Scale || FI < INT64_MIN / Currency::Scale)
            throw EOverflow(QStringLiteral("Currency value out of range"));
        return Currency(static_cast<long long>(FI));
    case TScriptKind::Unassigned: case TScriptKind::Null: return Currency();
    default: return Currency(ToDouble());
    }
}

TDateTime TScriptValue::ToDate() const
{
    return ToDouble();
}

bool TScriptValue::ToBool() const
{
    switch (FKind) {
    case TScriptKind::Boolean: return FB;
    case TScriptKind::Integer: case TScriptKind::Currency: case TScriptKind::Object: return FI != 0;
    case TScriptKind::Double: case TScriptKind::Date: return FD != 0.0;
    case TScriptKind::String:
        if (FS.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (FS.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        return ToDouble() != 0.0;
    case TScriptKind::Unassigned: case TScriptKind::Null: return false;
    case TScriptKind::Array: break;
    }
    throw CannotConvert(*this, "Boolean");
}

QString TScriptValue::ToString() const
{
    switch (FKind) {
    case TScriptKind::String: return FS;
    case TScriptKind::Integer: return QString::number(FI);
    case TScriptKind::Double: return ScriptValues::FloatToStr(FD);
    case TScriptKind::Currency: return Currency::FromRaw(FI).ToString();
    case TScriptKind::Date: return ScriptValues::DateTimeToStr(FD);
    case TScriptKind::Boolean: return FB ? QStringLiteral("True") : QStringLiteral("False");
    case TScriptKind::Unassigned: case TScriptKind::Null: return QString();
    case TScriptKind::Object: return QString::number(FI);
    case TScriptKind::Array: break;
    }
    throw CannotConvert(*this, "String");
}

QVariant TScriptValue::ToVariant() const
{
    switch (FKind) {
    case TScriptKind::Unassigned: return QVariant();
    case TScriptKind::Null: return QVariant::fromValue(nullptr);
    case TScriptKind::Integer: case TScriptKind::Object: return QVariant::fromValue<qlonglong>(FI);
    case TScriptKind::Double: return QVariant(FD);
    case TScriptKind::Currency: return QVariant::fromValue(Currency::FromRaw(FI));
    case TScriptKind::Date:
        if (!ScriptValues::IsValidDate(FD)) return QVariant(FD);
        return QVariant(DateTime::ToQDateTime(FD));
    case TScriptKind::String: return QVariant(FS);
    case TScriptKind::Boolean: return QVariant(FB);
    case TScriptKind::Array: {
        // A script can put an array inside itself; nesting stops at a fixed depth.
        static thread_local int depth = 0;
        if (depth > ScriptValues::MaxArrayNesting) return QVariant();
        ++depth;
        QVariantList list;
        for (const auto& item : FA->Items) list.append(item.ToVariant());
        --depth;
        return list;
    }
    }
    return QVariant();
}

TScriptValue TScriptValue::FromVariant(const QVariant& v)
{
    if (!v.isValid()) return TScriptValue();
    if (v.metaType() == QMetaType::fromType<Currency>()) return TScriptValue(v.value<Currency>());
    switch (v.typeId()) {
    case QMetaType::Nullptr: return Null();
    case QMetaType::Bool: return TScriptValue(v.toBool());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::Long: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
        return TScriptValue(static_cast<int64_t>(v.toLongLong()));
    case QMetaType::ULongLong: case QMetaType::ULong:
        return TScriptValue(static_cast<int64_t>(v.toULongLong()));
    case QMetaType::Double: case QMetaType::Float: return TScriptValue(v.toDouble());
    case QMetaType::QString: return TScriptValue(v.toString());
    case QMetaType::QDate: return Date(DateTime::FromQDate(v.toDate()));
    case QMetaType::QDateTime: return Date(DateTime::FromQDateTime(v.toDateTime()));
    case QMetaType::QVariantList: case QMetaType::QStringList: {
        auto arr = std::make_shared<TScriptArray>();
        for (const auto& item : v.toList()) arr->Items.push_back(FromVariant(item));
        return Array(std::move(arr));
    }
    default:
        if (v.isNull()) return Null();
        return TScriptValue(v.toString());
    }
}

namespace ScriptValues {

int64_t RoundHalfEven(double aValue)
{
    if (!std::isfinite(aValue) || aValue >= 9.2233720368547758e18 || aValue < -9.2233720368547758e18)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<int64_t>(std::nearbyint(aValue));
}

QString FloatToStr(double v)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e < 0) return s;
    // "1.5e-05" -> "1.5E-5", "1e+20" -> "1E20".
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    bool neg = exp.startsWith(QLatin1Char('-'));
    if (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) exp.remove(0, 1);
    while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
    return mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
}

bool TryStrToInt(const QString& aText, int64_t& aOut)
{
    const QString t = aText.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1Char('$'))) {
        const qulonglong u = t.mid(1).toULongLong(&ok, 16);
        if (ok) aOut = static_cast<int64_t>(u);
        return ok;
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    if (ok) aOut = v;
    return ok;
}

bool TryStrToFloat(const QString& aText, double& aOut)
{
    const QString t = aText.trimmed();
    if (t.isEmpty()) return false;
    int64_t i;
    if (t.startsWith(QLatin1Char('$'))) {
        if (!TryStrToInt(t, i)) return false;
        aOut = static_cast<double>(i);
        return true;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) return false;
    aOut = d;
    return true;
}

bool IsValidDate(double aValue)
{
    // 1/1/0001 to 12/31/9999, the range the date routines can decode.
    static const double first = DateTime::EncodeDate(DateTime::MinYear, 1, 1);
    static const double last = DateTime::EncodeDate(DateTime::MaxYear, 12, 31) + 1;
    return std::isfinite(aValue) && aValue >= first && aValue < last;
}

double CheckDate(double aValue)
{
    if (!IsValidDate(aValue))
        throw EConvertError(QStringLiteral("%1 is not a valid date").arg(FloatToStr(aValue)));
    return aValue;
}

QString DateToStr(TDateTime aValue)
{
    CheckDate(aValue);
    int y, m, d;
    DateTime::DecodeDate(aValue, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y, 4, 10, QLatin1Char('0'));
}

QString TimeToStr(TDateTime aValue)
{
    CheckDate(aValue);
    int h, n, s, ms;
    DateTime::DecodeTime(aValue, h, n, s, ms);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2:%3 %4").arg(h12).arg(n, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString DateTimeToStr(TDateTime aValue)
{
    CheckDate(aValue);
    const double frac = aValue - std::floor(aValue);
    if (frac == 0.0) return DateToStr(aValue);
    return DateToStr(aValue) + QLatin1Char(' ') + TimeToStr(aValue);
}

static inline int64_t WrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
static inline int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
static inline int64_t WrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// The rank decides the kind of a mixed arithmetic result.
enum class TNumClass { Int, Curr, Dbl, Date };

static TNumClass ClassOf(const TScriptValue& v)
{
    switch (v.Kind()) {
    case TScriptKind::Integer: case TScriptKind::Boolean: case TScriptKind::Unassigned: return TNumClass::Int;
    case TScriptKind::Currency: return TNumClass::Curr;
    case TScriptKind::Date: return TNumClass::Date;
    case TScriptKind::String: {
        int64_t i;
        return TryStrToInt(v.RawString(), i) ? TNumClass::Int : TNumClass::Dbl;
    }
    default: return TNumClass::Dbl;
    }
}

int Compare(const TScriptValue& a, const TScriptValue& b)
{
    const TScriptKind ka = a.Kind(), kb = b.Kind();
    if (ka == TScriptKind::Integer && kb == TScriptKind::Integer)
        return a.RawInt() < b.RawInt() ? -1 : (a.RawInt() > b.RawInt() ? 1 : 0);
    if (ka == TScriptKind::Null || kb == TScriptKind::Null) {
        if (ka == kb) return 0;
        return ka == TScriptKind::Null ? -1 : 1;
    }
    if ((ka == TScriptKind::String || ka == TScriptKind::Unassigned) && (kb == TScriptKind::String || kb == TScriptKind::Unassigned)) {
        const int c = QString::compare(a.ToString(), b.ToString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (ka == TScriptKind::Boolean && kb == TScriptKind::Boolean)
        return int(a.RawBool()) - int(b.RawBool());
    if (ka == TScriptKind::Currency && kb == TScriptKind::Currency)
        return a.RawInt() < b.RawInt() ? -1 : (a.RawInt() > b.RawInt() ? 1 : 0);
    if (ka == TScriptKind::Object || kb == TScriptKind::Object) {
        const int64_t x = a.ToInteger(), y = b.ToInteger();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ka == TScriptKind::Array || kb == TScriptKind::Array)
        throw EConvertError(QStringLiteral("Arrays cannot be compared"));
    if ((ka == TScriptKind::Integer || ka == TScriptKind::Boolean) && (kb == TScriptKind::Integer || kb == TScriptKind::Boolean)) {
        const int64_t x = a.ToInteger(), y = b.ToInteger();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool Equal(const TScriptValue& a, const TScriptValue& b)
{
    if (a.Kind() == TScriptKind::Integer && b.Kind() == TScriptKind::Integer) return a.RawInt() == b.RawInt();
    if (a.Kind() == TScriptKind::Null || b.Kind() == TScriptKind::Null) return a.Kind() == b.Kind();
    if (a.Kind() == TScriptKind::Array || b.Kind() == TScriptKind::Array)
        return a.Kind() == b.Kind() && a.RawArray() == b.RawArray();
    return Compare(a, b) == 0;
}

static TScriptValue Arith(TBinaryOp op, const TScriptValue& a, const TScriptValue& b)
{
    if (a.IsNull() || b.IsNull()) return TScriptValue::Null();
    if (a.IsArray() || b.IsArray() || a.IsObject() || b.IsObject())
        throw EConvertError(QStringLiteral("Invalid operands for arithmetic: %1 and %2").arg(a.KindName(), b.KindName()));
    const TNumClass ca = ClassOf(a), cb = ClassOf(b);
    if (op == TBinaryOp::Divide) {
        const double y = b.ToDouble();
        if (y == 0.0) throw EZeroDivide(QStringLiteral("Division by zero"));
        return TScriptValue(a.ToDouble() / y);
    }
    if (ca == TNumClass::Int && cb == TNumClass::Int) {
        const int64_t x = a.ToInteger(), y = b.ToInteger();
        switch (op) {
        case TBinaryOp::Add: return TScriptValue(WrapAdd(x, y));
        case TBinaryOp::Sub: return TScriptValue(WrapSub(x, y));
        default: return TScriptValue(WrapMul(x, y));
        }
    }
    if (ca == TNumClass::Date || cb == TNumClass::Date) {
        // A date moved by a number of days stays a date; the distance of two dates is a number.
        const double x = a.ToDouble(), y = b.ToDouble();
        const bool da = ca == TNumClass::Date, db = cb == TNumClass::Date;
        if (op == TBinaryOp::Mul) return TScriptValue(x * y);
        const double r = op == TBinaryOp::Add ? x + y : x - y;
        if (da != db && (da || op == TBinaryOp::Add)) return TScriptValue::Date(r);
        return TScriptValue(r);
    }
    if (ca == TNumClass::Dbl || cb == TNumClass::Dbl) {
        const double x = a.ToDouble(), y = b.ToDouble();
        return TScriptValue(op == TBinaryOp::Add ? x + y : op == TBinaryOp::Sub ? x - y : x * y);
    }
    // Money with money or integers keeps its fixed point; a sum past its range is an error.
    const Currency x = a.ToCurrency(), y = b.ToCurrency();
    int64_t raw = 0;
    switch (op) {
    case TBinaryOp::Add:
        if (__builtin_add_overflow(x.Raw(), y.Raw(), &raw)) throw EOverflow(QStringLiteral("Currency value out of range"));
        return TScriptValue(Currency::FromRaw(raw));
    case TBinaryOp::Sub:
        if (__builtin_sub_overflow(x.Raw(), y.Raw(), &raw)) throw EOverflow(QStringLiteral("Currency value out of range"));
        return TScriptValue(Currency::FromRaw(raw));
    default: return TScriptValue(x * y);
    }
}

TScriptValue Binary(TBinaryOp op, const TScriptValue& a, const TScriptValue& b)
{
    switch (op) {
    case TBinaryOp::Add:
        if (a.IsInteger() && b.IsInteger()) return TScriptValue(WrapAdd(a.RawInt(), b.RawInt()));
        if (a.Kind() == TScriptKind::Double && b.Kind() == TScriptKind::Double) return TScriptValue(a.RawDouble() + b.RawDouble());
        if (a.IsString() || b.IsString()) {
            if (a.IsNull() || b.IsNull()) return TScriptValue::Null();
            QString x = a.ToString();
            const QString y = b.ToString();
            CheckStringLength(static_cast<qint64>(x.size()) + y.size());
            // Appended in place (QString's operator+ gives a const copy, which a value could only share).
            x += y;
            return TScriptValue(std::move(x));
        }
        return Arith(op, a, b);
    case TBinaryOp::Sub:
        if (a.IsInteger() && b.IsInteger()) return TScriptValue(WrapSub(a.RawInt(), b.RawInt()));
        return Arith(op, a, b);
    case TBinaryOp::Mul:
        if (a.IsInteger() && b.IsInteger()) return TScriptValue(WrapMul(a.RawInt(), b.RawInt()));
        return Arith(op, a, b);
    case TBinaryOp::Divide:
        return Arith(op, a, b);
    case TBinaryOp::IntDiv: case TBinaryOp::Mod: {
        if (a.IsNull() || b.IsNull()) return TScriptValue::Null();
        const int64_t x = a.ToInteger(), y = b.ToInteger();
        if (y == 0) throw EZeroDivide(QStringLiteral("Division by zero"));
        if (y == -1) return TScriptValue(op == TBinaryOp::IntDiv ? WrapSub(0, x) : int64_t(0));
        return TScriptValue(op == TBinaryOp::IntDiv ? x / y : x % y);
    }
    case TBinaryOp::Shl: {
        const int64_t s = b.ToInteger();
        return TScriptValue(s >= 64 || s < 0 ? int64_t(0) : static_cast<int64_t>(static_cast<uint64_t>(a.ToInteger()) << s));
    }
    case TBinaryOp::Shr: {
        const int64_t s = b.ToInteger();
        return TScriptValue(s >= 64 || s < 0 ? int64_t(0) : static_cast<int64_t>(static_cast<uint64_t>(a.ToInteger()) >> s));
    }
    case TBinaryOp::And: case TBinaryOp::Or: case TBinaryOp::Xor:
        if (a.Kind() == TScriptKind::Boolean || b.Kind() == TScriptKind::Boolean) {
            const bool x = a.ToBool(), y = b.ToBool();
            return TScriptValue(op == TBinaryOp::And ? (x && y) : op == TBinaryOp::Or ? (x || y) : (x != y));
        } else {
            const int64_t x = a.ToInteger(), y = b.ToInteger();
            return TScriptValue(op == TBinaryOp::And ? (x & y) : op == TBinaryOp::Or ? (x | y) : (x ^ y));
        }
    case TBinaryOp::Eq: return TScriptValue(Equal(a, b));
    case TBinaryOp::Ne: return TScriptValue(!Equal(a, b));
    case TBinaryOp::Lt: return TScriptValue(Compare(a, b) < 0);
    case TBinaryOp::Le: return TScriptValue(Compare(a, b) <= 0);
    case TBinaryOp::Gt: return TScriptValue(Compare(a, b) > 0);
    case TBinaryOp::Ge: return TScriptValue(Compare(a, b) >= 0);
    }
    return TScriptValue();
}

TScriptValue Negate(const TScriptValue& a)
{
    switch (a.Kind()) {
    case TScriptKind::Integer: return TScriptValue(WrapSub(0, a.RawInt()));
    case TScriptKind::Double: return TScriptValue(-a.RawDouble());
    case TScriptKind::Date: return TScriptValue::Date(-a.RawDouble());
    case TScriptKind::Currency:
        if (a.RawInt() == INT64_MIN) throw EOverflow(QStringLiteral("Currency value out of range"));
        return TScriptValue(-Currency::FromRaw(a.RawInt()));
    case TScriptKind::Null: return a;
    case TScriptKind::String: {
        int64_t i;
        if (TryStrToInt(a.RawString(), i)) return TScriptValue(WrapSub(0, i));
        return TScriptValue(-a.ToDouble());
    }
    default: return TScriptValue(WrapSub(0, a.ToInteger()));
    }
}

TScriptValue Not(const TScriptValue& a)
{
    if (a.Kind() == TScriptKind::Boolean) return TScriptValue(!a.RawBool());
    if (a.IsNull()) return a;
    return TScriptValue(~a.ToInteger());
}

} // namespace ScriptValues
