#pragma once

#include "foundation/types/Exceptions.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBAccess;

// A refused account operation (name in use, no such row, unexpected row count).
ZARQ_DECLARE_EXCEPTION(EActInfoError, Exception)

// One named definition of table ActInfo: a life-insurance account, glide
// path, income-allocation strategy or annuity product, of a client or shared.
class TAct
{
public:
    TAct(int aActID, int aClientID, int aActTypeID, const QString& aActName)
        : FActTypeID(aActTypeID), FClientID(aClientID), FActName(aActName), FActID(aActID)
    {
    }

    int ActTypeID() const { return FActTypeID; }
    void SetActTypeID(int aValue) { FActTypeID = aValue; }
    int ClientID() const { return FClientID; }
    void SetClientID(int aValue) { FClientID = aValue; }
    const QString& ActName() const { return FActName; }
    void SetActName(const QString& aValue) { FActName = aValue; }
    int ActID() const { return FActID; }
    void SetActID(int aValue) { FActID = aValue; }
    // The definition's settings, one line each.
    QStringList& Data() { return FData; }
    const QStringList& Data() const { return FData; }

private:
    int FActTypeID;
    int FClientID;
    QString FActName;
    QStringList FData;
    int FActID;
};

class TActs
{
public:
    TAct& Add(int aActID, int aClientID, int aActTypeID, const QString& aActName);
    int Count() const { return int(FItems.size()); }
    TAct& Items(int aIndex) const;
    TAct& operator[](int aIndex) const { return Items(aIndex); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TAct>> FItems;
};

// A name with its Act_ID, as LoadActList gives them.
struct TActListItem
{
    QString Name;
    int ActID = 0;
};

// The store of ActInfo rows. A client id below 1 means the shared definitions
// (Client_ID null); the forms without a client id work on those. Names are
// unique per type and client without regard to letter case. Every operation
// runs in a transaction of its own; a refused or failed one changes nothing.
class TdmActs
{
public:
    // Over the process-wide data-access object, looked up at each call.
    TdmActs();
    explicit TdmActs(TDBAccess& aDB);

    int CreateNewAct(int aClientID, int aActTypeID, const QString& aName, const QStringList* aData);
    int CreateNewAct(int aActTypeID, const QString& aName, const QStringList* aData) { return CreateNewAct(-1, aActTypeID, aName, aData); }
    // Ordered by name.
    void LoadActList(int aClientID, int aActTypeID, std::vector<TActListItem>& aActs);
    void LoadActList(int aActTypeID, std::vector<TActListItem>& aActs) { LoadActList(-1, aActTypeID, aActs); }
    // Whole rows ordered by name; a type below 1 loads every type of the client.
    void LoadActs(int aClientID, int aActTypeID, TActs& aActs);
    void LoadActs(int aActTypeID, TActs& aActs) { LoadActs(-1, aActTypeID, aActs); }
    // Empty when there is no such row or it holds no data.
    void LoadActData(int aClientID, int aActTypeID, int aActID, QStringList& aData);
    void LoadActData(int aActTypeID, int aActID, QStringList& aData) { LoadActData(-1, aActTypeID, aActID, aData); }
    void SaveActData(int aClientID, int aActTypeID, int aActID, const QStringList& aData);
    void SaveActData(int aActTypeID, int aActID, const QStringList& aData) { SaveActData(-1, aActTypeID, aActID, aData); }
    QString ActName(int aClientID, int aActTypeID, int aActID);
    QString ActName(int aActTypeID, int aActID) { return ActName(-1, aActTypeID, aActID); }
    // -1 when none.
    int ActIDByName(int aClientID, int aActTypeID, const QString& aName);
    int ActIDByName(int aActTypeID, const QString& aName) { return ActIDByName(-1, aActTypeID, aName); }
    bool ActNameExists(int aClientID, int aActTypeID, const QString& aName);
    bool ActNameExists(int aActTypeID, const QString& aName) { return ActNameExists(-1, aActTypeID, aName); }
    bool ActTypeExists(int aClientID, int aActTypeID);
    bool ActTypeExists(int aActTypeID) { return ActTypeExists(-1, aActTypeID); }
    void RenameAct(int aClientID, int aActTypeID, int aActID, const QString& aNewName);
    void RenameAct(int aActTypeID, int aActID, const QString& aNewName) { RenameAct(-1, aActTypeID, aActID, aNewName); }
    // True when exactly one row was deleted; none is no error.
    bool DeleteAct(int aClientID, int aActTypeID, int aActID);
    bool DeleteAct(int aActTypeID, int aActID) { return DeleteAct(-1, aActTypeID, aActID); }

    // The stored form of a list of lines and back: each line ends with CR LF.
    static QString LinesToText(const QStringList& aLines);
    static QStringList TextToLines(const QString& aText);

private:
    TDBAccess& DB() const;

    TDBAccess* FDB = nullptr;
};

// The process-wide store.
TdmActs& dmActs();
