#pragma once

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/tax/storage/DBInit.h"
#include "platform/firebird/FBValue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The columns of one row to write, in order, each with its value; a column
// set twice keeps its place and takes the last value. Collects the defaults
// of the row initializers too, so a new row is one insert of every column.
class TImportColumns final : public IParamSet
{
public:
    void Prepare() override {}
    void SetParam(const QString& aName, const QString& aValue) override { Set(aName, TFBValue::FromString(aValue)); }
    void SetParam(const QString& aName, int aValue) override { Set(aName, TFBValue::FromInteger(aValue)); }
    void SetParam(const QString& aName, double aValue) override { Set(aName, TFBValue::FromDouble(aValue)); }
    void SetParamDate(const QString& aName, TDateTime aValue) override { Set(aName, TFBValue::FromDateTime(aValue)); }
    void SetParamDateTime(const QString& aName, TDateTime aValue) override
    {
        Set(aName, TFBValue::FromDateTime(aValue));
    }

    void Set(const QString& aName, const TFBValue& aValue);
    void Text(const QString& aName, const QString& aValue) { Set(aName, TFBValue::FromString(aValue)); }
    void Int(const QString& aName, int aValue) { Set(aName, TFBValue::FromInteger(aValue)); }
    void Float(const QString& aName, double aValue) { Set(aName, TFBValue::FromDouble(aValue)); }
    void Money(const QString& aName, Currency aValue) { Set(aName, TFBValue::FromCurrency(aValue)); }
    void Date(const QString& aName, TDateTime aValue) { Set(aName, TFBValue::FromDateTime(aValue)); }
    void Flag(const QString& aName, bool aValue) { Text(aName, aValue ? QStringLiteral("T") : QStringLiteral("F")); }
    void Null(const QString& aName) { Set(aName, TFBValue()); }
    // Values of a QVariant list as the initializers give them; DOB is a day number.
    void SetVariant(const QString& aName, const QVariant& aValue);

    bool IsEmpty() const { return FItems.isEmpty(); }
    bool Has(const QString& aName) const { return IndexOf(aName) >= 0; }
    const TFBValue* Find(const QString& aName) const;
    QStringList Names() const;
    const QList<QPair<QString, TFBValue>>& Items() const { return FItems; }

private:
    int IndexOf(const QString& aName) const;
    QList<QPair<QString, TFBValue>> FItems;
};
