#include "platform/firebird/FBMetadata.h"

#include "platform/firebird/FBStatement.h"

#include <memory>

namespace {

QString Norm(const QString& aName)
{
    return aName.trimmed().toUpper();
}

QStringList Column(const QList<QStringList>& aRows, int aIndex = 0)
{
    QStringList list;
    for (const QStringList& r : aRows)
        list << r.value(aIndex);
    return list;
}

} // namespace

QList<QStringList> TFBMetadata::Query(const QString& aSql, const QStringList& aParams) const
{
    std::unique_ptr<TFBTransaction> own;
    TFBTransaction* tx = FTx;
    if (!tx) {
        own = std::make_unique<TFBTransaction>(FConn, true);
        tx = own.get();
    }
    TFBStatement q(*tx, aSql);
    for (int i = 0; i < aParams.size() && i < q.ParamCount(); ++i)
        q.Param(i).SetString(aParams[i]);
    QList<QStringList> rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int c = 0; c < q.FieldCount(); ++c)
            row << q.Field(c).AsString().trimmed();
        rows << row;
    }
    q.Close();
    if (own)
        own->Commit();
    return rows;
}

QStringList TFBMetadata::Tables() const
{
    return Column(Query("select RDB$RELATION_NAME from RDB$RELATIONS "
                        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$RELATION_NAME",
                        {}));
}

bool TFBMetadata::TableExists(const QString& aTable) const
{
    return !Query("select RDB$RELATION_NAME from RDB$RELATIONS where upper(RDB$RELATION_NAME) = :Name",
                  {Norm(aTable)})
                .isEmpty();
}

QStringList TFBMetadata::TableFields(const QString& aTable) const
{
    return Column(Query("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :TableName "
                        "order by RDB$FIELD_POSITION",
                        {Norm(aTable)}));
}

bool TFBMetadata::FieldSource(const QString& aTable, const QString& aField, QString* aSource) const
{
    const auto rows = Query("select RF.RDB$FIELD_SOURCE from RDB$RELATION_FIELDS RF "
                            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "where RF.RDB$BASE_FIELD is null and coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                            "and upper(RF.RDB$RELATION_NAME) = :TableName and upper(RF.RDB$FIELD_NAME) = :FieldName",
                            {Norm(aTable), Norm(aField)});
    if (rows.isEmpty())
        return false;
    if (aSource)
        *aSource = rows.front().value(0);
    return true;
}

bool TFBMetadata::FieldExists(const QString& aTable, const QString& aField) const
{
    return FieldSource(aTable, aField, nullptr);
}

QStringList TFBMetadata::PrimaryKeyFields(const QString& aTable) const
{
    return Column(Query("select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C "
                        "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                        "where C.RDB$RELATION_NAME = :TableName and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                        "order by S.RDB$FIELD_POSITION",
                        {Norm(aTable)}));
}

QStringList TFBMetadata::PrimaryKeyConstraints(const QString& aTable) const
{
    return Column(Query("select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS "
                        "where RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and RDB$RELATION_NAME = :TableName",
                        {Norm(aTable)}));
}

bool TFBMetadata::ConstraintExists(const QString& aTable, const QString& aConstraint, QString* aType) const
{
    const auto rows = Query("select RDB$CONSTRAINT_TYPE from RDB$RELATION_CONSTRAINTS "
                            "where RDB$RELATION_NAME = :TableName and RDB$CONSTRAINT_NAME = :ConstraintName",
                            {Norm(aTable), Norm(aConstraint)});
    if (rows.isEmpty())
        return false;
    if (aType)
        *aType = rows.front().value(0);
    return true;
}

bool TFBMetadata::ForeignKeyExists(const QString& aTable, const QString& aForeignKey) const
{
    return !Query("select first 1 C.RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS C "
                  "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                  "where C.RDB$RELATION_NAME = :TableName and C.RDB$CONSTRAINT_NAME = :ConstraintName "
                  "and C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'",
                  {Norm(aTable), Norm(aForeignKey)})
                .isEmpty();
}

bool TFBMetadata::DomainExists(const QString& aDomain, QString* aCheckSource) const
{
    const auto rows = Query("select first 1 RDB$VALIDATION_SOURCE from RDB$FIELDS where RDB$FIELD_NAME = :Name",
                            {Norm(aDomain)});
    if (rows.isEmpty())
        return false;
    if (aCheckSource)
        *aCheckSource = rows.front().value(0);
    return true;
}

QStringList TFBMetadata::Generators() const
{
    return Column(Query("select RDB$GENERATOR_NAME from RDB$GENERATORS "
                        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$GENERATOR_NAME",
                        {}));
}

bool TFBMetadata::GeneratorExists(const QString& aGenerator) const
{
    return !Query("select RDB$GENERATOR_NAME from RDB$GENERATORS where upper(RDB$GENERATOR_NAME) = :Name",
                  {Norm(aGenerator)})
                .isEmpty();
}

QStringList TFBMetadata::Triggers(const QString& aTable) const
{
    if (aTable.trimmed().isEmpty())
        return Column(Query("select RDB$TRIGGER_NAME from RDB$TRIGGERS "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$TRIGGER_NAME",
                            {}));
    return Column(Query("select RDB$TRIGGER_NAME from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                        "and RDB$RELATION_NAME = :TableName order by RDB$TRIGGER_NAME",
                        {Norm(aTable)}));
}

bool TFBMetadata::TriggerExists(const QString& aTrigger, QString* aTable, QString* aSource) const
{
    const auto rows = Query("select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                            "where upper(RDB$TRIGGER_NAME) = :TriggerName",
                            {Norm(aTrigger)});
    if (rows.isEmpty())
        return false;
    if (aTable)
        *aTable = rows.front().value(1);
    if (aSource)
        *aSource = rows.front().value(2);
    return true;
}

QStringList TFBMetadata::Procedures() const
{
    return Column(Query("select RDB$PROCEDURE_NAME from RDB$PROCEDURES "
                        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$PROCEDURE_NAME",
                        {}));
}

bool TFBMetadata::ProcedureExists(const QString& aProcedure) const
{
    return !Query("select RDB$PROCEDURE_NAME from RDB$PROCEDURES where upper(RDB$PROCEDURE_NAME) = :Name",
                  {Norm(aProcedure)})
                .isEmpty();
}

bool TFBMetadata::IndexExists(const QString& aIndex) const
{
    return !Query("select RDB$INDEX_NAME from RDB$INDICES where upper(RDB$INDEX_NAME) = :Name", {Norm(aIndex)})
                .isEmpty();
}

QStringList TFBMetadata::ComputedFields(const QString& aTable) const
{
    return Column(Query("select RF.RDB$FIELD_NAME from RDB$RELATION_FIELDS RF "
                        "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                        "where RF.RDB$RELATION_NAME = :TableName and F.RDB$COMPUTED_BLR is not null",
                        {Norm(aTable)}));
}
