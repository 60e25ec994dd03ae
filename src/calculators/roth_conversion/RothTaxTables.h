#pragma once

// The federal rate schedules the Roth conversion calculator taxes a
// conversion with: the built-in retirement schedules, then the 1040
// schedules of the later years the tax library ships (single and joint), so
// this year's brackets are on offer.

#include "model/tax/tables/TaxTableTiers.h"

#include <QString>

#include <vector>

struct TRothFedTaxTable
{
    int ID = 0;
    int Year = 0;
    bool Joint = false;
    QString Descrip;
    TTaxTableTiers Tiers;
    // The year's basic standard deduction of the table's filing status (Form
    // 1040); 0 for a year the shipped 1040 data does not reach.
    Currency StdDeduction;
};

class TRothFedTaxTables
{
public:
    // Built-in classes plus the 1040 years after them; raises ETaxDataError
    // when the shipped 1040 table is damaged.
    static TRothFedTaxTables Load();

    const std::vector<TRothFedTaxTable>& Items() const { return FItems; }
    // nullptr when no table has the ID.
    const TRothFedTaxTable* ByID(int aID) const;
    // The joint table of the newest year not after aYear (else the oldest).
    const TRothFedTaxTable* DefaultTable(int aYear) const;
    // Newest first, as the calculator lists them.
    std::vector<const TRothFedTaxTable*> SortedNewestFirst() const;

private:
    std::vector<TRothFedTaxTable> FItems;
};

// The program's list, read on first use.
const TRothFedTaxTables& RothFedTaxTables();
