#pragma once

#include "foundation/types/DateTime.h"

#include <QString>

class TFBDataSet;
class TFBField;

// Writes into a field only when the stored value really changes, so a browsed
// row is not put into edit mode, nor marked modified, by an editor writing
// back what is already there. When a write is due and the data set is not in
// the edit, insert or set-key state, it is put into edit mode first.
// A null field always counts as different.

void SetFieldString(TFBField& aField, const QString& aValue);   // exact, letter case counts
void SetFieldInteger(TFBField& aField, int aValue);
void SetFieldBoolean(TFBField& aField, bool aValue);
void SetFieldFloat(TFBField& aField, double aValue);            // equal within FloatTolerance
// Whole days only: the time of day is dropped on both sides and on the way in.
void SetFieldDate(TFBField& aField, TDateTime aValue);
// Sets the field null unless it is null already.
void ClearFieldValue(TFBField& aField);
void ClearFieldValueAlt(TFBField& aField);

// Posts when the data set is in the edit, insert or set-key state.
void PostIfEditing(TFBDataSet& aDataSet);
// Empties the display format of every numeric field.
void ClearNumericDisplayFormats(TFBDataSet& aDataSet);
