#pragma once

// Small helpers the calculator windows and their report data share.

#include "database/master/dmMaster.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QVariant>

class TFBField;

// Report field names compare without regard to letter case.
bool SameField(const QString& aField, const char* aName);
// A column of the open client's own record, put into edit; nullptr without one.
TFBField* EditableClientField(const char* aName);
// A date or number of the open client's own record as it stands, pending
// edits included; aDefault without a record or with a null value.
double ClientFieldValue(const char* aName, double aDefault);

// A person's date of birth as the calculators read the client's records:
// NoBirthDate when the person or the date is missing (foundation/model/BirthDates.h).
// A window may calculate with a default of its own but stores only a date the
// adviser entered.
// A stored value: null, no date or a day of 0 or less is no date.
TDateTime BirthDateOf(const QVariant& aValue);
// The open client's person, pending edits included.
TDateTime ClientBirthDate(TClientSpouse aCS);
// The open client's date of birth, or the fallback day without one (never stored).
inline TDateTime ClientBirthDateOrFallback(TClientSpouse aCS) { return BirthDateOrFallback(ClientBirthDate(aCS)); }
// Into the open client's own record; no date empties the field.
void SetClientBirthDate(TDateTime aDOB);
