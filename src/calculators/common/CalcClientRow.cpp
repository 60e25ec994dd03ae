#include "calculators/common/CalcClientRow.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QStringList>

#include <cmath>

TCalcClientSource TCalcClientSource::OpenClient()
{
    TCalcClientSource s;
    s.DB = &DBAccess();
    s.ClientID = [] { return dmMaster().ClientID(); };
    return s;
}

TCalcClientRow::TCalcClientRow(TDBAccess& aDB, QString aTable, QString aKey)
    : FDB(aDB), FTable(std::move(aTable).toUpper()), FKey(std::move(aKey).toUpper())
{
}

void TCalcClientRow::ReadRow()
{
    FRow.clear();
    FColumns.clear();
    FChanged.clear();
    FRowID = -1;
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select * from %1 where CLIENT_ID = :CID").arg(FTable));
    q.ParamByName(QStringLiteral("CID")).SetInteger(FClientID);
    q.Open();
    for (const auto& column : q.Columns())
        FColumns.insert(column.Name.toUpper());
    FRead.clear();
    if (!q.Eof()) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QString name = q.Columns()[static_cast<std::size_t>(i)].Name.toUpper();
            FRow.insert(name, q.Field(i).AsVariant());
            FRead.insert(name, q.Field(i));
        }
        FRowID = FRow.value(FKey).toInt();
    }
    q.Close();
    tx->Commit();
}

void TCalcClientRow::LoadClient(int aClientID, const QVariantMap& aDefaults)
{
    FClientID = aClientID;
    ReadRow();
    if (FRowID >= 0)
        return;
    QStringList names{QStringLiteral("CLIENT_ID")};
    QStringList params{QStringLiteral(":CLIENT_ID")};
    for (auto it = aDefaults.begin(); it != aDefaults.end(); ++it) {
        if (!FColumns.contains(it.key().toUpper()))
            throw Exception(QStringLiteral("%1 has no column %2").arg(FTable, it.key()));
        names << it.key().toUpper();
        params << QLatin1Char(':') + it.key().toUpper();
    }
    {
        auto tx = FDB.CreateTransaction(false);
        TFBStatement ins(*tx, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(FTable, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        ins.ParamByName(QStringLiteral("CLIENT_ID")).SetInteger(aClientID);
        for (auto it = aDefaults.begin(); it != aDefaults.end(); ++it)
            ins.ParamByName(it.key().toUpper()).Set(TFBValue::FromVariant(it.value()));
        ins.Execute();
        tx->Commit();
    }
    ReadRow();
}

void TCalcClientRow::CancelChanges()
{
    if (FClientID >= 0)
        ReadRow();
}

QVariant TCalcClientRow::Value(const QString& aColumn) const { return FRow.value(aColumn.toUpper()); }

bool TCalcClientRow::Flag(const QString& aColumn) const
{
    return Value(aColumn).toString().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

bool TCalcClientRow::SetValue(const QString& aColumn, const QVariant& aValue)
{
    const QString name = aColumn.toUpper();
    if (!FColumns.contains(name))
        throw Exception(QStringLiteral("%1 has no column %2").arg(FTable, aColumn));
    const QVariant old = FRow.value(name);
    bool differs = old.isNull() != aValue.isNull();
    if (!differs && !aValue.isNull()) {
        const bool numeric = aValue.typeId() == QMetaType::Double || aValue.typeId() == QMetaType::Float;
        differs = numeric ? std::abs(old.toDouble() - aValue.toDouble()) > 0.0001 : old != aValue;
        if (!numeric && old.toString() == aValue.toString())
            differs = false;
    }
    if (!differs)
        return false;
    FRow.insert(name, aValue);
    FChanged.insert(name);
    return true;
}

void TCalcClientRow::SaveClient()
{
    if (FChanged.isEmpty() || FRowID < 0)
        return;
    // A column this save changes must still hold what was read, so that a
    // change another session saved meanwhile is never overwritten unseen.
    const QStringList written(FChanged.begin(), FChanged.end());
    QStringList sets;
    QStringList where{QStringLiteral("%1 = :ROWID").arg(FKey)};
    for (const QString& name : written) {
        sets << QStringLiteral("%1 = :%1").arg(name);
        if (!FDB.IBConn().IsLastWriteWinsColumn(name))
            where << QStringLiteral("%1 is not distinct from :O_%1").arg(name);
    }
    auto tx = FDB.CreateTransaction(false);
    TFBStatement upd(*tx, QStringLiteral("update %1 set %2 where %3 returning %4")
                              .arg(FTable, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")),
                                   written.join(QLatin1Char(','))));
    for (const QString& name : written) {
        upd.ParamByName(name).Set(TFBValue::FromVariant(FRow.value(name)));
        if (!FDB.IBConn().IsLastWriteWinsColumn(name))
            upd.ParamByName(QStringLiteral("O_") + name).Set(FRead.value(name));
    }
    upd.ParamByName(QStringLiteral("ROWID")).SetInteger(FRowID);
    try {
        upd.Execute();
    } catch (const EFBLockError& e) {
        if (e.Kind() != TFBErrorKind::LockConflict)
            throw;
        throw ERecordChanged(RecordChangedText(FTable));
    }
    if (upd.RowsAffected() == 0) {
        TFBStatement exists(*tx, QStringLiteral("select count(*) from %1 where %2 = :ROWID").arg(FTable, FKey));
        exists.ParamByName(QStringLiteral("ROWID")).SetInteger(FRowID);
        exists.Open();
        const bool rowThere = exists.Field(0).AsInteger() > 0;
        exists.Close();
        if (rowThere)
            throw ERecordChanged(RecordChangedText(FTable));
        throw EDatabaseError(
            QStringLiteral("The row of %1 was not found; another user may have deleted it").arg(FTable));
    }
    // What this save wrote, as the row holds it, is what the next one checks.
    for (int i = 0; i < written.size(); ++i)
        FRead.insert(written[i], upd.Field(i));
    upd.Close();
    tx->Commit();
    FChanged.clear();
}
