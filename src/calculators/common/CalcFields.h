#pragma once

// Small helpers the calculator windows and their report data share.

#include <QString>

class TFBField;

// Report field names compare without regard to letter case.
bool SameField(const QString& aField, const char* aName);
// A column of the open client's own record, put into edit; nullptr without one.
TFBField* EditableClientField(const char* aName);
