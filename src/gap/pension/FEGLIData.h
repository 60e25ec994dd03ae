#pragma once

// A federal employee's FEGLI elections, one row per person (FEGLIInfo) with
// the option C dependents of that row (FEGLIDependentInfo). Loading reads;
// edits stay here until the client is saved (SaveData) or dropped with it
// (CancelData), so loading a person never writes a row.

#include "foundation/types/DateTime.h"
#include "platform/firebird/FBRowSetGuard.h"

#include <QString>

#include <map>
#include <vector>

class TDBAccess;
class TFBTransaction;

struct TFEGLIDependentRow
{
    QString Name = QStringLiteral("Dependent");
    TDateTime DOB = DateTime::EncodeDate(1980, 1, 1);
    bool Continue22 = false;
    bool operator==(const TFEGLIDependentRow&) const = default;
};

// The columns of a person's row, with the values a new row starts from.
struct TFEGLIElection
{
    int Years = 30;
    bool BasicCoverage = false;
    bool PostalEE = false;
    int BasicReduction = 0;
    bool OptionA = false;
    bool OptionB = false;
    int OptionBMultiplier = 1;
    int OptionBAge65ReduceMethod = 0;
    int OptionBAge65MultiReduce = 1;
    bool OptionC = false;
    bool OptionCSpouse = true;
    int OptionCMultiplier = 1;
    int OptionCAge65ReduceMethod = 0;
    int OptionCAge65MultiReduce = 1;
    std::vector<TFEGLIDependentRow> Dependents;
    bool operator==(const TFEGLIElection&) const = default;
};

class TdmFEGLIData
{
public:
    explicit TdmFEGLIData(TDBAccess& aDB);

    // Makes the person's elections current, read from the database the first
    // time (the defaults when the person has no row); edits of the person
    // loaded before are kept for the save.
    void LoadData(int aPersonID);
    int LastPersonID() const { return FLastPersonID; }
    // The current person's elections, to edit.
    TFEGLIElection& Election();
    bool HasStoredRow(int aPersonID) const;
    // A new dependent with the defaults, at the end.
    TFEGLIDependentRow& AddDependent();
    // Keeps the first aCount dependents (new ones with the defaults past the end).
    void SetDependentCount(int aCount);

    bool DataChanged() const;
    // Writes the changed persons within the client's save transaction;
    // SaveCommitted once that transaction is committed.
    void SaveData(TFBTransaction& aTx);
    void SaveCommitted();
    // The same in a transaction of its own, rolled back on failure.
    void SaveData();
    // Drops every edit since the last load or save.
    void CancelData();

private:
    // The person's rows as read or last written: a save writes over them only
    // while they still hold that.
    struct TRows
    {
        int FEGLIID = 0;   // 0: no stored row
        TFBRowSetGuard Elections = ElectionsGuard();
        TFBRowSetGuard Dependents = DependentsGuard();
    };
    struct TPerson
    {
        TFEGLIElection Stored;
        TFEGLIElection Current;
        TRows Rows;
    };
    static TFBRowSetGuard ElectionsGuard();
    static TFBRowSetGuard DependentsGuard();
    void Read(int aPersonID, TPerson& aPerson);
    void WriteChanged(TFBTransaction& aTx);

    TDBAccess& FDB;
    std::map<int, TPerson> FPersons;
    std::map<int, TRows> FPending;   // the rows of a save not yet committed
    int FLastPersonID = -1;
};
