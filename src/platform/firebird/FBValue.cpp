#include "platform/firebird/FBValue.h"

#include "foundation/types/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

bool IsNumericType(TFieldType aType)
{
    switch (aType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return true;
    default:
        return false;
    }
}

bool IsStringType(TFieldType aType)
{
    return aType == TFieldType::ftString || aType == TFieldType::ftMemo;
}

namespace {

int64_t Pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString ScaledText(int64_t aUnscaled, int aScale)
{
    if (aScale >= 0)
        return QString::number(aUnscaled);
    const bool negative = aUnscaled < 0;
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(aUnscaled) : uint64_t(aUnscaled);
    const uint64_t p = uint64_t(Pow10(-aScale));
    QString frac = QString::number(mag % p).rightJustified(-aScale, u'0');
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString text = QString::number(mag / p);
    if (!frac.isEmpty())
        text += u'.' + frac;
    return negative ? u'-' + text : text;
}

QString DoubleText(double d)
{
    return QString::number(d, 'g', 15);
}

double TextToDouble(const QString& aText)
{
    bool ok = false;
    const double d = aText.trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(aText));
    return d;
}

} // namespace

TFBValue TFBValue::FromInteger(int64_t aValue)
{
    TFBValue v;
    v.FKind = Kind::Integer;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromScaled(int64_t aUnscaled, int aScale)
{
    if (aScale >= 0)
        return FromInteger(aUnscaled * Pow10(aScale));
    TFBValue v;
    v.FKind = Kind::Scaled;
    v.FScale = aScale;
    v.FData = aUnscaled;
    return v;
}

TFBValue TFBValue::FromCurrency(Currency aValue)
{
    return FromScaled(aValue.Raw(), -4);
}

TFBValue TFBValue::FromDouble(double aValue)
{
    TFBValue v;
    v.FKind = Kind::Double;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromString(const QString& aValue)
{
    TFBValue v;
    v.FKind = Kind::Text;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromBytes(const QByteArray& aValue)
{
    TFBValue v;
    v.FKind = Kind::Bytes;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromDateTime(TDateTime aValue)
{
    TFBValue v;
    v.FKind = Kind::DateTime;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromBoolean(bool aValue)
{
    TFBValue v;
    v.FKind = Kind::Boolean;
    v.FData = aValue;
    return v;
}

TFBValue TFBValue::FromVariant(const QVariant& aValue)
{
    if (!aValue.isValid() || aValue.isNull())
        return Null();
    switch (aValue.typeId()) {
    case QMetaType::Bool:
        return FromBoolean(aValue.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return FromInteger(aValue.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(aValue.toDouble());
    case QMetaType::QByteArray:
        return FromBytes(aValue.toByteArray());
    case QMetaType::QDate:
        return FromDateTime(DateTime::FromQDate(aValue.toDate()));
    case QMetaType::QDateTime:
        return FromDateTime(DateTime::FromQDateTime(aValue.toDateTime()));
    default:
        return FromString(aValue.toString());
    }
}

int64_t TFBValue::Unscaled() const
{
    if (FKind == Kind::Integer || FKind == Kind::Scaled)
        return std::get<int64_t>(FData);
    return AsInt64();
}

int TFBValue::AsInteger() const
{
    const int64_t v = AsInt64();
    if (v < INT32_MIN || v > INT32_MAX)
        throw ERangeError(QStringLiteral("%1 is not a valid integer value").arg(v));
    return static_cast<int>(v);
}

int64_t TFBValue::AsInt64() const
{
    switch (FKind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return std::get<int64_t>(FData);
    case Kind::Scaled:
    case Kind::Double:
    case Kind::DateTime: {
        const double d = AsDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw ERangeError(QStringLiteral("%1 is not a valid integer value").arg(d));
        return std::llround(d);
    }
    case Kind::Boolean:
        return std::get<bool>(FData) ? 1 : 0;
    case Kind::Text: {
        const QString t = std::get<QString>(FData).trimmed();
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
        return v;
    }
    case Kind::Bytes:
        break;
    }
    throw EConvertError(QStringLiteral("A binary value cannot be read as a number"));
}

double TFBValue::AsDouble() const
{
    switch (FKind) {
    case Kind::Null:
        return 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<int64_t>(FData));
    case Kind::Scaled:
        return static_cast<double>(static_cast<long double>(std::get<int64_t>(FData)) / Pow10(-FScale));
    case Kind::Double:
    case Kind::DateTime:
        return std::get<double>(FData);
    case Kind::Boolean:
        return std::get<bool>(FData) ? 1.0 : 0.0;
    case Kind::Text:
        return TextToDouble(std::get<QString>(FData));
    case Kind::Bytes:
        break;
    }
    throw EConvertError(QStringLiteral("A binary value cannot be read as a number"));
}

Currency TFBValue::AsCurrency() const
{
    switch (FKind) {
    case Kind::Integer:
        return Currency::FromRaw(std::get<int64_t>(FData) * Currency::Scale);
    case Kind::Scaled: {
        const int64_t u = std::get<int64_t>(FData);
        if (FScale >= -4)
            return Currency::FromRaw(u * Pow10(4 + FScale));
        return Currency::FromExtended(static_cast<long double>(u) / Pow10(-FScale));
    }
    case Kind::Text: {
        Currency c;
        if (!Currency::TryParse(std::get<QString>(FData).trimmed(), c))
            throw EConvertError(QStringLiteral("'%1' is not a valid amount").arg(std::get<QString>(FData)));
        return c;
    }
    default:
        return Currency::FromDouble(AsDouble());
    }
}

QString TFBValue::AsString() const
{
    switch (FKind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QString::number(std::get<int64_t>(FData));
    case Kind::Scaled:
        return ScaledText(std::get<int64_t>(FData), FScale);
    case Kind::Double:
        return DoubleText(std::get<double>(FData));
    case Kind::Text:
        return std::get<QString>(FData);
    case Kind::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(FData));
    case Kind::DateTime: {
        const TDateTime t = std::get<double>(FData);
        const QDateTime dt = DateTime::ToQDateTime(t);
        if (DateTime::TimeOf(t) == 0.0)
            return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case Kind::Boolean:
        return std::get<bool>(FData) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QByteArray TFBValue::AsBytes() const
{
    switch (FKind) {
    case Kind::Null:
        return {};
    case Kind::Bytes:
        return std::get<QByteArray>(FData);
    default:
        return AsString().toUtf8();
    }
}

TDateTime TFBValue::AsDateTime() const
{
    switch (FKind) {
    case Kind::Null:
        return 0.0;
    case Kind::DateTime:
    case Kind::Double:
        return std::get<double>(FData);
    case Kind::Text: {
        const QString t = std::get<QString>(FData).trimmed();
        QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t, Qt::ISODate);
            if (d.isValid())
                return DateTime::FromQDate(d);
            throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(t));
        }
        return DateTime::FromQDateTime(dt);
    }
    case Kind::Bytes:
        throw EConvertError(QStringLiteral("A binary value cannot be read as a date"));
    default:
        return AsDouble();
    }
}

bool TFBValue::AsBoolean() const
{
    switch (FKind) {
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return std::get<bool>(FData);
    case Kind::Text: {
        // Flags stored as text: "T", "Y" or "1" first means true.
        const QString t = std::get<QString>(FData).trimmed();
        return !t.isEmpty() && QStringLiteral("TtYy1").contains(t[0]);
    }
    default:
        return AsDouble() != 0.0;
    }
}

QVariant TFBValue::AsVariant() const
{
    switch (FKind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant::fromValue<qlonglong>(std::get<int64_t>(FData));
    case Kind::Scaled:
    case Kind::Double:
        return AsDouble();
    case Kind::Text:
        return std::get<QString>(FData);
    case Kind::Bytes:
        return std::get<QByteArray>(FData);
    case Kind::DateTime:
        return DateTime::ToQDateTime(std::get<double>(FData));
    case Kind::Boolean:
        return std::get<bool>(FData);
    }
    return {};
}

bool TFBValue::SameAs(const TFBValue& aOther) const
{
    if (IsNull() || aOther.IsNull())
        return IsNull() && aOther.IsNull();
    auto numeric = [](Kind k) {
        return k == Kind::Integer || k == Kind::Scaled || k == Kind::Double || k == Kind::Boolean
            || k == Kind::DateTime;
    };
    if (FKind == Kind::Integer && aOther.FKind == Kind::Integer)
        return std::get<int64_t>(FData) == std::get<int64_t>(aOther.FData);
    if ((FKind == Kind::Scaled || FKind == Kind::Integer) && (aOther.FKind == Kind::Scaled || aOther.FKind == Kind::Integer))
        return AsCurrency() == aOther.AsCurrency() && AsDouble() == aOther.AsDouble();
    if (numeric(FKind) && numeric(aOther.FKind))
        return AsDouble() == aOther.AsDouble();
    if (FKind == Kind::Bytes || aOther.FKind == Kind::Bytes)
        return AsBytes() == aOther.AsBytes();
    if (FKind == Kind::Text && aOther.FKind == Kind::Text)
        return std::get<QString>(FData) == std::get<QString>(aOther.FData);
    // Text against a number: compare as text of the number.
    return AsString() == aOther.AsString();
}
