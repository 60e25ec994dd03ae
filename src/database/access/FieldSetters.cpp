#include "database/access/FieldSetters.h"

#include "foundation/routines/NumberRoutines.h"
#include "platform/firebird/FBDataSet.h"

#include <cmath>

namespace {

bool FieldSettersIsEditing(const TFBDataSet& aDataSet)
{
    const TDataSetState s = aDataSet.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

void EditFirst(TFBField& aField)
{
    if (!FieldSettersIsEditing(aField.DataSet()))
        aField.DataSet().Edit();
}

} // namespace

void SetFieldString(TFBField& aField, const QString& aValue)
{
    if (!aField.IsNull() && aField.AsString() == aValue)
        return;
    EditFirst(aField);
    aField.SetAsString(aValue);
}

void SetFieldInteger(TFBField& aField, int aValue)
{
    if (!aField.IsNull() && aField.AsInteger() == aValue)
        return;
    EditFirst(aField);
    aField.SetAsInteger(aValue);
}

void SetFieldBoolean(TFBField& aField, bool aValue)
{
    if (!aField.IsNull() && aField.AsBoolean() == aValue)
        return;
    EditFirst(aField);
    aField.SetAsBoolean(aValue);
}

void SetFieldFloat(TFBField& aField, double aValue)
{
    if (!aField.IsNull() && std::fabs(aField.AsFloat() - aValue) <= FloatTolerance)
        return;
    EditFirst(aField);
    aField.SetAsFloat(aValue);
}

void SetFieldDate(TFBField& aField, TDateTime aValue)
{
    const TDateTime day = std::trunc(aValue);
    if (!aField.IsNull() && std::trunc(aField.AsDateTime()) == day)
        return;
    EditFirst(aField);
    aField.SetAsDateTime(day);
}

void ClearFieldValue(TFBField& aField)
{
    if (aField.IsNull())
        return;
    EditFirst(aField);
    aField.Clear();
}

void ClearFieldValueAlt(TFBField& aField)
{
    ClearFieldValue(aField);
}

void PostIfEditing(TFBDataSet& aDataSet)
{
    if (FieldSettersIsEditing(aDataSet))
        aDataSet.Post();
}

void ClearNumericDisplayFormats(TFBDataSet& aDataSet)
{
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        TFBField& f = aDataSet.Field(i);
        if (IsNumericType(f.DataType()))
            f.SetDisplayFormat(QString());
    }
}
