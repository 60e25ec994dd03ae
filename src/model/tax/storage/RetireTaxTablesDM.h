#pragma once

// The user's own rate schedules of the retirement analyses, one row of table
// RetireTaxTableInfo each: name, type (1 state, else federal) and the tiers
// as INI text. Both lists are read together and written together, each in
// one transaction.

class TCustomTaxTableModels;
class TDBAccess;

class TRetireTaxTablesDM
{
public:
    explicit TRetireTaxTablesDM(TDBAccess& aDB) : FDB(aDB) {}

    // Empties both lists and refills them from the table.
    void Load(TCustomTaxTableModels& aFedTables, TCustomTaxTableModels& aStateTables);
    // Deletes the rows of models no longer listed, inserts unstored models
    // (negative ID; each takes its new key) and updates the others.
    void SaveToDB(TCustomTaxTableModels& aFedTables, TCustomTaxTableModels& aStateTables);

private:
    TDBAccess& FDB;
};
