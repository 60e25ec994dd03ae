#pragma once

// The sample households as stored clients: each household's rows written
// into a client database, so a window or a batch run loads them as an
// adviser would. The figures come from the engine households themselves.
//
// Written: the person rows (birth, hire, pay, retirement, life expectancy,
// plan, a 401(k)'s balance, rate, deposits and payout, Social Security), the client's pension row (spouse choice, income
// model, average tax rate, the income need's method, cost-of-living
// adjustments and monthly amounts), the savings accounts (the teacher's 403(b) as a
// retirement savings account of the same balance, since the Gap Analysis
// enters one plan per person), the annuity and lump sum, the adviser's
// distribution order (in the pension row's CustomValues, naming the stored
// accounts by their new rows' ids), and the federal couple's bracket schedule
// as the adviser's own schedule (a RetireTaxTableInfo row, which the pension
// row's FedTaxMethod_ID and FedTaxCustomTable_ID choose).

class TDBAccess;

// aClientID: a client row with its client person row (the spouse row is added).
void StoreSingleTeacher(TDBAccess& aDB, int aClientID);
void StoreFederalCouple(TDBAccess& aDB, int aClientID);
void StorePrivateCouple(TDBAccess& aDB, int aClientID);
void StoreBucketRetiree(TDBAccess& aDB, int aClientID);
