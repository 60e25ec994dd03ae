#pragma once

// The life insurance needs inputs of a client: one INI text per client in
// table LifeInsNeedInfo.

#include "calculators/common/CalcBlobRow.h"

#include <QString>

class TDBAccess;

class TLifeInsNeedDM
{
public:
    explicit TLifeInsNeedDM(TDBAccess& aDB);
    // Empty when the client has no row.
    QString LoadData(int aClientID);
    // Replaces the client's row by one holding aText; refused (ERecordChanged)
    // when another session saved the client's inputs since they were read.
    void SaveData(int aClientID, const QString& aText);

private:
    TCalcBlobRow FRow;
};
