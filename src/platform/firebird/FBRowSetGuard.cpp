#include "platform/firebird/FBRowSetGuard.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowGuard.h"
#include "platform/firebird/FBStatement.h"

#include <set>

namespace {

using TRows = std::map<int64_t, std::vector<TFBValue>>;

bool SameValues(const std::vector<TFBValue>& aNow, const std::vector<TFBValue>& aRead)
{
    if (aNow.size() != aRead.size())
        return false;
    for (std::size_t i = 0; i < aNow.size(); ++i)
        if (!aNow[i].SameAs(aRead[i]))
            return false;
    return true;
}

// Every row of aNow is in aRead as read.
bool AmongRead(const TRows& aNow, const TRows& aRead)
{
    for (const auto& [key, values] : aNow) {
        const auto r = aRead.find(key);
        if (r == aRead.end() || !SameValues(values, r->second))
            return false;
    }
    return true;
}

} // namespace

TFBRowSetGuard::TFBRowSetGuard(QString aTable, QString aKeyColumn, QStringList aColumns, QString aWhere, TRemoved aRemoved)
    : FTable(std::move(aTable)),
      FKeyColumn(std::move(aKeyColumn)),
      FColumns(std::move(aColumns)),
      FWhere(std::move(aWhere)),
      FRemoved(aRemoved)
{
}

std::map<int64_t, std::vector<TFBValue>> TFBRowSetGuard::Select(TFBTransaction& aTx, const TBind& aBind, bool aLock) const
{
    QStringList columns{FKeyColumn};
    columns += FColumns;
    TFBStatement q(aTx, QStringLiteral("select %1 from %2 where %3%4")
                            .arg(columns.join(u','), FTable, FWhere, aLock ? QStringLiteral(" with lock") : QString()));
    if (aBind)
        aBind(q);
    std::map<int64_t, std::vector<TFBValue>> rows;
    try {
        // A lock conflict comes with the fetch of the row another session holds.
        for (q.Open(); !q.Eof(); q.Next()) {
            std::vector<TFBValue>& values = rows[q.Field(0).AsInt64()];
            for (int i = 1; i < columns.size(); ++i)
                values.push_back(q.Field(i));
        }
    } catch (const EFBLockError& e) {
        if (!aLock || e.Kind() != TFBErrorKind::LockConflict)
            throw;
        throw ERecordChanged(RecordChangedText(FTable));
    }
    q.Close();
    return rows;
}

void TFBRowSetGuard::Read(TFBTransaction& aTx, int64_t aScope, const TBind& aBind)
{
    Take(aScope, Select(aTx, aBind, false));
}

void TFBRowSetGuard::Take(int64_t aScope, std::map<int64_t, std::vector<TFBValue>> aRows)
{
    FRows = std::move(aRows);
    FScope = aScope;
    FRead = true;
}

void TFBRowSetGuard::Check(TFBTransaction& aTx, int64_t aScope, const TBind& aBind) const
{
    static const TRows none;
    Compare(Select(aTx, aBind, true), HasRead(aScope) ? FRows : none);
}

void TFBRowSetGuard::CheckList(TFBTransaction& aTx, int64_t aScope, const TBind& aBind, const std::vector<TListed>& aList) const
{
    TRows expected;
    std::set<int64_t> listed;
    if (HasRead(aScope)) {
        expected = FRows;
        for (const TListed& a : aList) {
            if (a.Key <= 0)
                continue;
            listed.insert(a.Key);
            if (!a.Written || !a.Written->HasRead(a.Key))
                continue;
            std::vector<TFBValue>& values = expected[a.Key];
            values.clear();
            for (const QString& column : FColumns)
                values.push_back(a.Written->Value(column));
        }
    }
    const TRows now = Select(aTx, aBind, true);
    std::erase_if(expected, [&](const auto& aRow) { return !listed.count(aRow.first) && !now.count(aRow.first); });
    Compare(now, expected);
}

void TFBRowSetGuard::Compare(const TRows& aNow, const TRows& aExpected) const
{
    if (!AmongRead(aNow, aExpected))
        throw ERecordChanged(RecordChangedText(FTable));
    if (aNow.size() == aExpected.size())
        return;
    if (FRemoved == TRemoved::NotFound)
        throw EDatabaseError(RowNotFoundText(FTable));
    throw ERecordChanged(RecordChangedText(FTable));
}

void TFBRowSetGuard::Forget()
{
    FRows.clear();
    FScope = 0;
    FRead = false;
}

std::vector<int64_t> TFBRowSetGuard::Keys() const
{
    std::vector<int64_t> keys;
    for (const auto& [key, values] : FRows)
        keys.push_back(key);
    return keys;
}
