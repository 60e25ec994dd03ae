#pragma once

#include "platform/firebird/FBValue.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TFBTransaction;

// The columns a save writes, as its session last read them from one row.
// Before the save writes the row it locks it and checks that the columns it
// writes still hold what was read, so a change another session saved
// meanwhile is never overwritten unseen. Table and column names are the
// program's own, in the letter case the guard was given.
class TFBRowGuard
{
public:
    TFBRowGuard(QString aTable, QString aKeyColumn, QStringList aColumns);

    // Takes the columns of row aKey as they now stand in aTx; false, and
    // nothing held, when there is no such row.
    bool Read(TFBTransaction& aTx, int64_t aKey);
    // Takes anew only aColumns, as after writing them; the others keep what
    // was read. Without a read of row aKey, reads all.
    void Reread(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns);
    // Locks row aKey in aTx. Raises ERecordChanged when one of aColumns (all
    // when empty) no longer holds what was read, or another session holds the
    // row, and EDatabaseError when the row is gone. With nothing read of row
    // aKey, only the row's existence is checked.
    void Check(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns = {}) const;
    // As Check, for a save to which a row gone is no error: false then.
    bool CheckIfPresent(TFBTransaction& aTx, int64_t aKey, const QStringList& aColumns = {}) const;
    // Takes aValues, in the order of the guard's columns, as row aKey's,
    // read by the caller's own select.
    void Take(int64_t aKey, std::vector<TFBValue> aValues);
    void Forget();
    bool HasRead(int64_t aKey) const { return FRead && FKey == aKey; }
    // The value read of a column; null when nothing was read.
    const TFBValue& Value(const QString& aColumn) const;

private:
    QString Select(const QStringList& aColumns) const;

    QString FTable;
    QString FKeyColumn;
    QStringList FColumns;
    std::vector<TFBValue> FValues;
    int64_t FKey = 0;
    bool FRead = false;
};

// What a save changes of the rows the session remembers (an account's
// StoredRow), and of anything else given, put back when the save fails, its
// commit included: the next save then checks against the rows as they are
// still stored, never against a row that was never stored. Stored() keeps
// the changes.
class TFBRowsUntilStored
{
public:
    TFBRowsUntilStored() = default;
    ~TFBRowsUntilStored();
    TFBRowsUntilStored(const TFBRowsUntilStored&) = delete;
    TFBRowsUntilStored& operator=(const TFBRowsUntilStored&) = delete;

    // Keeps aHolder's remembered row as it is now. A copy: a save may read
    // columns anew into the guard it holds.
    template <class THolder>
    void Keep(const THolder& aHolder)
    {
        const std::shared_ptr<TFBRowGuard>& now = aHolder.StoredRow();
        OnFailure([&aHolder, row = now ? std::make_shared<TFBRowGuard>(*now) : nullptr]() mutable {
            aHolder.SetStoredRow(std::move(row));
        });
    }
    void OnFailure(std::function<void()> aPutBack) { FPutBack.push_back(std::move(aPutBack)); }
    void Stored() { FPutBack.clear(); }

private:
    std::vector<std::function<void()>> FPutBack;
};
