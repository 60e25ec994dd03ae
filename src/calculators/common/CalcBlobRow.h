#pragma once

// The calculators that keep a client's inputs as one INI text: the table's
// Data column of the client's row, replaced as a whole on save.

#include <QString>

class TDBAccess;

struct TCalcBlobTable
{
    // The program's own names, never outside input.
    const char* Table;
    const char* KeyField;
    const char* Generator;
};

// Empty when the client has no row.
QString LoadCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID);
// Replaces the client's rows by one holding aText, in one transaction.
void SaveCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID, const QString& aText);
// Writes aText into the client's row, which keeps its key; inserts the row
// when the client has none.
void UpdateCalcBlob(TDBAccess& aDB, const TCalcBlobTable& aTable, int aClientID, const QString& aText);
