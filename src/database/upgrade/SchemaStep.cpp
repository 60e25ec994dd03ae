#include "database/upgrade/SchemaStep.h"

#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

void TSchemaStep::AddColumns(const QString& aTable, const QString& aColumns)
{
    ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(aTable, aColumns));
}

bool TSchemaStep::AddColumnsIfMissing(const QString& aTable, const QString& aTestColumn, const QString& aColumns)
{
    if (FieldExists(aTable, aTestColumn))
        return false;
    AddColumns(aTable, aColumns);
    return true;
}

void TSchemaStep::CreateDomainIfMissing(const QString& aName, const QString& aCreateSQL)
{
    if (!GetDomainExists(aName))
        ExecSQL(aCreateSQL);
}

void TSchemaStep::KeyGenerator(const QString& aTable, const QString& aKeyField, const QString& aExtra)
{
    const QString gen = QStringLiteral("GEN_") + aKeyField;
    if (!GeneratorExists(gen))
        ExecSQL(QStringLiteral("Create Generator %1").arg(gen));
    if (!TriggerExists(QStringLiteral("TRIG_%1_BI").arg(aTable)))
        ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_%1_BI FOR %1 BEFORE INSERT\rAS BEGIN\r"
                               "  IF(NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(%3, 1);%4END;")
                    .arg(aTable, aKeyField, gen, aExtra));
}

QString TSchemaStep::FieldSourceOf(const QString& aTable, const QString& aField)
{
    QString source;
    if (!GetFieldSource(aTable, aField, source))
        return {};
    return source.trimmed().toUpper();
}

void TSchemaStep::ChangeFieldSource(const QString& aTable, const QStringList& aFields, const QString& aDomain)
{
    const QString domain = aDomain.toUpper();
    for (const QString& field : aFields) {
        if (!FieldExists(aTable, field) || FieldSourceOf(aTable, field) == domain)
            continue;
        auto q = CreateDSQL(QStringLiteral(
            "select coalesce(f.RDB$CHARACTER_LENGTH, 0), coalesce(d.RDB$CHARACTER_LENGTH, 0), f.RDB$FIELD_TYPE "
            "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE, RDB$FIELDS d "
            "where r.RDB$RELATION_NAME = :T and r.RDB$FIELD_NAME = :F and d.RDB$FIELD_NAME = :D"));
        q->ParamByName(QStringLiteral("T")).SetString(aTable.toUpper());
        q->ParamByName(QStringLiteral("F")).SetString(field.toUpper());
        q->ParamByName(QStringLiteral("D")).SetString(domain);
        q->Open();
        const bool known = !q->Eof();
        const int have = known ? q->Field(0).AsInteger() : 0;
        const int room = known ? q->Field(1).AsInteger() : 0;
        q->Close();
        if (!known || (room > 0 && have > room))
            continue;
        ExecSQL(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(aTable, field, domain));
    }
}

std::vector<TSchemaStep::TRow> TSchemaStep::ReadRows(const QString& aSQL)
{
    std::vector<TRow> rows;
    auto q = CreateCursor(aSQL);
    for (q->Open(); !q->Eof(); q->Next()) {
        TRow row;
        for (int i = 0; i < q->FieldCount(); ++i)
            row.push_back(q->Field(i).IsNull() ? QVariant() : q->Field(i).AsVariant());
        rows.push_back(std::move(row));
    }
    q->Close();
    return rows;
}

bool TSchemaStep::HasRow(const QString& aSQL)
{
    auto q = CreateCursor(aSQL);
    q->Open();
    const bool found = !q->Eof();
    q->Close();
    return found;
}

void TSchemaStep::ExecParams(const QString& aSQL, const TRow& aParams)
{
    TFBTransaction& tx = DB().IBConn().DefaultTransaction();
    const bool wasAutoCommit = tx.AutoCommit();
    tx.SetAutoCommit(false);
    try {
        TFBStatement q(tx, aSQL);
        for (size_t i = 0; i < aParams.size(); ++i) {
            TFBParam& p = q.ParamByName(QStringLiteral("P%1").arg(i));
            if (!aParams[i].isValid() || aParams[i].isNull())
                p.SetNull();
            else
                p.SetVariant(aParams[i]);
        }
        q.Execute();
    } catch (...) {
        tx.SetAutoCommit(wasAutoCommit);
        throw;
    }
    tx.SetAutoCommit(wasAutoCommit);
}

void TSchemaStep::Commit()
{
    TFBTransaction& tx = DB().IBConn().DefaultTransaction();
    if (tx.Active())
        tx.Commit();
}
