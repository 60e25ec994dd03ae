#include "calculators/common/CalcClientRow.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Exceptions.h"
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
    QStringList names;
    for (const auto& column : q.Columns())
        names << column.Name.toUpper();
    FColumns = QSet<QString>(names.begin(), names.end());
    FGuard.emplace(FTable, FKey, names);
    if (!q.Eof()) {
        std::vector<TFBValue> values;
        for (int i = 0; i < q.FieldCount(); ++i) {
            FRow.insert(names[i], q.Field(i).AsVariant());
            values.push_back(q.Field(i));
        }
        FRowID = FRow.value(FKey).toInt();
        FGuard->Take(FRowID, std::move(values));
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
    // change another session saved meanwhile is never overwritten unseen. The
    // times of writing are last-write-wins; the key, always as read, is
    // checked too, so a save of those alone still locks the row and finds it.
    const QStringList written(FChanged.begin(), FChanged.end());
    QStringList checked{FKey};
    QStringList sets;
    for (const QString& name : written) {
        sets << QStringLiteral("%1 = :%1").arg(name);
        if (!FDB.IBConn().IsLastWriteWinsColumn(name))
            checked << name;
    }
    auto tx = FDB.CreateTransaction(false);
    FGuard->Check(*tx, FRowID, checked);
    TFBStatement upd(*tx, QStringLiteral("update %1 set %2 where %3 = :ROWID")
                              .arg(FTable, sets.join(QStringLiteral(", ")), FKey));
    for (const QString& name : written)
        upd.ParamByName(name).Set(TFBValue::FromVariant(FRow.value(name)));
    upd.ParamByName(QStringLiteral("ROWID")).SetInteger(FRowID);
    upd.Execute();
    // What this save wrote, as the row holds it, is what the next one checks.
    FGuard->Reread(*tx, FRowID, written);
    tx->Commit();
    FChanged.clear();
}
