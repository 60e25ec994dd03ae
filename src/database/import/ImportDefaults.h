#pragma once

#include "platform/firebird/FBValue.h"

#include <QString>
#include <functional>

// A destination column that older source databases lack, with the value an
// imported row gets for it.
struct TFieldItem
{
    int Id;              // index of the table in the table list
    const char* Field;   // destination column
    const char* Source;  // empty, an older source column to take first, or "*" for a computed value
    const char* Value;   // type letter and text: "s" text, "i" integer, "f" number, "dN" now; empty: none
};

namespace ImportDefaults {

// Reads a column of the source row; null when the source has no such column.
using TSourceValue = std::function<TFBValue(const QString& aField)>;

// The default item of a destination column, or null.
const TFieldItem* Find(const QString& aTable, const QString& aField);
// The value an imported row gets for a column its source lacks; null when
// there is none.
TFBValue DefaultFieldValue(const QString& aTable, const QString& aField, const TSourceValue& aSource);
// The value of a type-lettered text.
TFBValue ParseValue(const QString& aValue);

} // namespace ImportDefaults
