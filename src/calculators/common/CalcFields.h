#pragma once

// Small helpers the calculator windows and their report data share.

#include <QString>

class TFBField;

// Report field names compare without regard to letter case.
bool SameField(const QString& aField, const char* aName);
// A column of the open client's own record, put into edit; nullptr without one.
TFBField* EditableClientField(const char* aName);
// A date or number of the open client's own record as it stands, pending
// edits included; aDefault without a record or with a null value.
double ClientFieldValue(const char* aName, double aDefault);
