#pragma once

// The college funding inputs of a client (table CollegeInfo, one INI text per
// client) and the advisers' own college types (table CollegeTypes).

#include "calculators/college/SetupCollege.h"
#include "calculators/common/CalcBlobRow.h"

#include <QString>

class TCollegeFundingCalc;
class TDBAccess;

class TdmCollegeFunding : public TCollegeTypeStore
{
public:
    explicit TdmCollegeFunding(TDBAccess& aDB);

    void LoadData(TCollegeFundingCalc& aCalc, int aClientID);
    // Refused (ERecordChanged) when another session saved the client's inputs
    // since they were read.
    void SaveData(const TCollegeFundingCalc& aCalc, int aClientID);

    // The stored INI text of the inputs, and its reading into a calculation.
    static QString DataText(const TCollegeFundingCalc& aCalc);
    static void ReadDataText(TCollegeFundingCalc& aCalc, const QString& aText);

    void LoadCollegeTypes(TCollegeTypes& aList) override;
    void SaveCollegeTypes(TCollegeTypes& aList, const std::vector<int>& aRemovedIDs) override;

private:
    TDBAccess& FDB;
    TCalcBlobRow FRow;
};
