#pragma once

#include <QString>
#include <memory>

class TDBAccess;
class TFBDataSet;
class TFBField;

// The Interest Calculator's inputs of the open client: one row of
// InterestCalcInfo, appended with the calculator's defaults for a new client.
class TdmInterestCalc
{
public:
    explicit TdmInterestCalc(TDBAccess& aDB);
    ~TdmInterestCalc();

    // Opens the client's row; appends and posts one when the client has none.
    void LoadClient(int aClientID);
    int ClientID() const { return FClientID; }
    TFBDataSet& Data() const { return *FData; }
    TFBField& Field(const QString& aName) const;
    double Float(const QString& aName) const;
    int Integer(const QString& aName) const;
    void SetFloat(const QString& aName, double aValue);
    void SetInteger(const QString& aName, int aValue);

    bool DataChanged() const;
    // Posts a pending edit.
    void Save();

private:
    void NewRecord(TFBDataSet& aDataSet);
    void RepairStoredCodes();

    TDBAccess& FDB;
    std::unique_ptr<TFBDataSet> FData;
    int FClientID = -1;
};
