#pragma once

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

// Data types of columns and fields, as the engine describes them.
enum class TFieldType {
    ftUnknown,
    ftString,    // CHAR, VARCHAR
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftFloat,     // FLOAT, DOUBLE PRECISION (and NUMERIC over 9 digits in dialect 1)
    ftBCD,       // scaled NUMERIC/DECIMAL kept as an integer
    ftDate,      // dialect 3 DATE
    ftTime,
    ftDateTime,  // TIMESTAMP, and DATE in dialect 1
    ftBoolean,
    ftMemo,      // text blob
    ftBlob,      // binary blob
};

bool IsNumericType(TFieldType aType);
bool IsStringType(TFieldType aType);

// One value of a column, parameter or field. Readers convert between types as
// the stored data expects: null reads as 0, empty text or false; text that is
// not a number raises EConvertError.
class TFBValue
{
public:
    enum class Kind { Null, Integer, Scaled, Double, Text, Bytes, DateTime, Boolean };

    TFBValue() = default;
    static TFBValue Null() { return {}; }
    static TFBValue FromInteger(int64_t aValue);
    // aUnscaled * 10^aScale, aScale <= 0 (NUMERIC(18,4) 1.5 is 15000 with scale -4).
    static TFBValue FromScaled(int64_t aUnscaled, int aScale);
    static TFBValue FromCurrency(Currency aValue);
    static TFBValue FromDouble(double aValue);
    static TFBValue FromString(const QString& aValue);
    static TFBValue FromBytes(const QByteArray& aValue);
    static TFBValue FromDateTime(TDateTime aValue);
    static TFBValue FromBoolean(bool aValue);
    // QVariant of a plain type (null, bool, integers, double, text, bytes, QDate, QDateTime).
    static TFBValue FromVariant(const QVariant& aValue);

    Kind GetKind() const { return FKind; }
    bool IsNull() const { return FKind == Kind::Null; }
    int Scale() const { return FScale; }
    // The digits of a scaled or integer value without its scale.
    int64_t Unscaled() const;

    int AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    QString AsString() const;
    QByteArray AsBytes() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QVariant AsVariant() const;

    // Same kind of value and same content (1 and 1.0 are equal, null equals null).
    bool SameAs(const TFBValue& aOther) const;

private:
    Kind FKind = Kind::Null;
    int FScale = 0;
    std::variant<std::monostate, int64_t, double, QString, QByteArray, bool> FData;
};
