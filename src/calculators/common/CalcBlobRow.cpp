#include "calculators/common/CalcBlobRow.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <algorithm>

namespace {
const QString Data = QStringLiteral("Data");
}

TCalcBlobRow::TCalcBlobRow(TDBAccess& aDB, const TCalcBlobTable& aTable) : FDB(aDB), FTable(aTable) {}

TFBRowGuard TCalcBlobRow::Guard() const
{
    return TFBRowGuard(QLatin1String(FTable.Table), QLatin1String(FTable.KeyField), {Data});
}

QString TCalcBlobRow::Load(int aClientID)
{
    FRows.clear();
    FClientID = -1;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select %1, Data from %2 where Client_Id=:Client_Id order by %1")
                            .arg(QLatin1String(FTable.KeyField), QLatin1String(FTable.Table)));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    q.Open();
    QString text;
    std::vector<TFBRowGuard> rows;
    for (; !q.Eof(); q.Next()) {
        if (rows.empty())
            text = q.Field(1).AsString();
        rows.push_back(Guard());
        rows.back().Take(q.Field(0).AsInt64(), {q.Field(1)});
    }
    q.Close();
    tx->Commit();
    FRows = std::move(rows);
    FClientID = aClientID;
    return text;
}

std::vector<int64_t> TCalcBlobRow::CheckRows(TFBTransaction& aTx, int aClientID) const
{
    // Without a row of the client, two first saves could each find none and
    // each insert one. The client's own row, locked before the rows are
    // looked for, lets one first save at a time in: the other finds the row
    // the first stored and is refused.
    if (FClientID != aClientID || FRows.empty()) {
        TFBStatement lock(aTx, QStringLiteral("select Client_Id from ClientInfo where Client_Id=:Client_Id with lock"));
        lock.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        try {
            lock.Open();
        } catch (const EFBLockError& e) {
            if (e.Kind() != TFBErrorKind::LockConflict)
                throw;
            throw ERecordChanged(RecordChangedText(QLatin1String(FTable.Table)));
        }
        lock.Close();
    }
    std::vector<int64_t> keys;
    {
        TFBStatement q(aTx, QStringLiteral("select %1 from %2 where Client_Id=:Client_Id order by %1")
                                .arg(QLatin1String(FTable.KeyField), QLatin1String(FTable.Table)));
        q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        q.Open();
        for (; !q.Eof(); q.Next())
            keys.push_back(q.Field(0).AsInt64());
        q.Close();
    }
    const bool ours = FClientID == aClientID;
    // A row this window never saw: another session saved the client's text
    // first (or replaced it under a new key).
    for (int64_t key : keys)
        if (!ours || std::none_of(FRows.begin(), FRows.end(), [key](const TFBRowGuard& r) { return r.HasRead(key); }))
            throw ERecordChanged(RecordChangedText(QLatin1String(FTable.Table)));
    if (ours)
        for (const TFBRowGuard& r : FRows)
            for (int64_t key : keys)
                if (r.HasRead(key))
                    r.Check(aTx, key);
    // A row read and now missing.
    if (ours && keys.size() != FRows.size())
        throw EDatabaseError(QStringLiteral("The row of %1 was not found; another user may have deleted it")
                                 .arg(QLatin1String(FTable.Table)));
    return keys;
}

void TCalcBlobRow::Save(int aClientID, const QString& aText, bool aReplace)
{
    const QString table = QLatin1String(FTable.Table);
    const QString key = QLatin1String(FTable.KeyField);
    auto tx = FDB.CreateTransaction(false);
    std::vector<int64_t> keys = CheckRows(*tx, aClientID);
    if (aReplace && !keys.empty()) {
        TFBStatement del(*tx, QStringLiteral("delete from %1 where Client_Id=:Client_Id").arg(table));
        del.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        del.Execute();
        keys.clear();
    }
    const bool insert = keys.empty();
    TFBStatement st(*tx, insert ? TDBAccess::BuildInsert(table, QStringLiteral("Data,Client_Id,") + key)
                                : TDBAccess::BuildUpdate(table, Data, QStringLiteral("Client_Id=:Client_Id")));
    if (insert) {
        keys.push_back(FDB.GeneratorValue(QLatin1String(FTable.Generator), 1));
        st.ParamByName(key).SetInteger(keys.back());
    }
    st.ParamByName(Data).SetString(aText);
    st.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    st.Execute();
    // What the rows hold now, as the database gives it back, is what the next
    // save checks: this window's own saves are no conflict.
    std::vector<TFBRowGuard> written;
    for (int64_t k : keys) {
        written.push_back(Guard());
        written.back().Read(*tx, k);
    }
    tx->Commit();
    FRows = std::move(written);
    FClientID = aClientID;
}

void TCalcBlobRow::Replace(int aClientID, const QString& aText) { Save(aClientID, aText, true); }

void TCalcBlobRow::Update(int aClientID, const QString& aText) { Save(aClientID, aText, false); }
