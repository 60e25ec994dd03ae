#pragma once

// The life insurance needs inputs of a client: one INI text per client in
// table LifeInsNeedInfo.

#include <QString>

class TDBAccess;

class TLifeInsNeedDM
{
public:
    explicit TLifeInsNeedDM(TDBAccess& aDB) : FDB(aDB) {}
    // Empty when the client has no row.
    QString LoadData(int aClientID);
    // Replaces the client's row by one holding aText.
    void SaveData(int aClientID, const QString& aText);

private:
    TDBAccess& FDB;
};
