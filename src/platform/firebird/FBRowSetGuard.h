#pragma once

#include "platform/firebird/FBValue.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class TFBRowGuard;
class TFBStatement;
class TFBTransaction;

// The rows a save replaces as a set (a person's periods, a client's rows of
// one kind), with the columns it writes as its session last read them. Before
// the save writes, it locks the rows the set now holds and checks them against
// what was read: a row another session created, changed or deleted meanwhile
// is never overwritten unseen. The set is the rows of aTable that aWhere picks,
// its parameters bound by the caller; names are the program's own.
class TFBRowSetGuard
{
public:
    using TBind = std::function<void(TFBStatement&)>;
    // What Check raises for a set that only lost rows, the rest as read: a
    // change like any other, or the EDatabaseError of a row gone, for a save
    // that tells the adviser so.
    enum class TRemoved { Changed, NotFound };

    TFBRowSetGuard(QString aTable, QString aKeyColumn, QStringList aColumns, QString aWhere,
                   TRemoved aRemoved = TRemoved::Changed);

    // Takes the rows as they now stand in aTx; aScope names the set read (a
    // person, a client), so that a check of another set finds nothing read.
    void Read(TFBTransaction& aTx, int64_t aScope, const TBind& aBind);
    // Takes rows read by the caller's own select: key and values in the order
    // of the guard's columns.
    void Take(int64_t aScope, std::map<int64_t, std::vector<TFBValue>> aRows);
    // Locks the set's rows in aTx. Raises ERecordChanged when the set is not
    // the one read (a row added, removed or changed in a guarded column) or
    // another session holds one of its rows (see TRemoved for rows only
    // removed). With nothing read of aScope, the set must be empty, as it was
    // when this session found nothing to read.
    void Check(TFBTransaction& aTx, int64_t aScope, const TBind& aBind) const;
    // One account of a list whose save makes the set hold the list's rows:
    // its key (none yet: 0 or less), and its row as this session wrote it on
    // its own since the set was read, when it did (null otherwise).
    struct TListed
    {
        int64_t Key = 0;
        const TFBRowGuard* Written = nullptr;
    };
    // Check for such a save: the set must be the one read, with the rows of
    // aList's accounts written since as written (an account added so is in
    // it too), and less the rows the list no longer has that are gone
    // already: this session's own delete is no change of another's.
    void CheckList(TFBTransaction& aTx, int64_t aScope, const TBind& aBind, const std::vector<TListed>& aList) const;
    void Forget();
    bool HasRead(int64_t aScope) const { return FRead && FScope == aScope; }
    // The keys read, in order; none when nothing was read.
    std::vector<int64_t> Keys() const;
    // The rows read, by key; none when nothing was read.
    const std::map<int64_t, std::vector<TFBValue>>& Rows() const { return FRows; }

private:
    std::map<int64_t, std::vector<TFBValue>> Select(TFBTransaction& aTx, const TBind& aBind, bool aLock) const;
    // Raises as Check when aNow is not aExpected.
    void Compare(const std::map<int64_t, std::vector<TFBValue>>& aNow,
                 const std::map<int64_t, std::vector<TFBValue>>& aExpected) const;

    QString FTable;
    QString FKeyColumn;
    QStringList FColumns;
    QString FWhere;
    TRemoved FRemoved;
    std::map<int64_t, std::vector<TFBValue>> FRows;
    int64_t FScope = 0;
    bool FRead = false;
};
