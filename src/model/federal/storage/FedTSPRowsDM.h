#pragma once

// The TSP fund rows of a person in the client database: the five single-fund
// rows (TSPAllocInfo, one per G, F, C, S and I with its rate of return) and
// the lifecycle-fund rows of a mixed allocation (TSPCustomAllocInfo). These are
// the TSP operations of the federal pension data module; each runs in one
// transaction of its own.

#include <functional>

class TDBAccess;
class TDefaultSetup;
class TTSPHistoricalData;

class TdmFedTSPRows
{
public:
    explicit TdmFedTSPRows(TDBAccess& aDB) : FDB(aDB) {}

    // Adds the single-fund rows the person lacks, each with the default rate of its fund.
    void CheckTSPGFCSIAlloc(int aPersonID, const TDefaultSetup& aDefaults);
    // Adds a row for every lifecycle fund on offer today that the person lacks.
    void CheckTSPCustomAlloc(int aPersonID);
    // Moves the balances and allocations of expired lifecycle funds into the
    // L Income row (made when missing, so nothing is lost) and deletes their rows.
    // Answers whether any row moved.
    bool MoveExpiredLCF(int aPersonID);
    // Sets each single fund's rate to its default, or to its historical average of aYears years.
    void AssignDefaultTSPROR(int aPersonID, const TDefaultSetup& aDefaults);
    void AssignHistoricalAverageROR(int aPersonID, const TTSPHistoricalData& aData, int aYears);

private:
    // aRate answers the wanted rate of a fund type.
    void AssignRates(int aPersonID, const std::function<double(int aType)>& aRate);

    TDBAccess& FDB;
};
