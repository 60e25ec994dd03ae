#pragma once

#include <QString>
#include <QStringList>

class TFBConnection;
class TFBTransaction;

// Questions to the database's own catalogue. Names are compared upper-cased and
// trimmed; results come back trimmed. Each runs in aTx, or in a short read-only
// transaction of its own when aTx is null.
class TFBMetadata
{
public:
    explicit TFBMetadata(TFBConnection& aConnection, TFBTransaction* aTx = nullptr)
        : FConn(aConnection), FTx(aTx) {}

    QStringList Tables() const;          // user tables and views
    bool TableExists(const QString& aTable) const;
    QStringList TableFields(const QString& aTable) const;  // in position order
    bool FieldExists(const QString& aTable, const QString& aField) const;
    // The domain (RDB$FIELD_SOURCE) of a user column; false when there is no such column.
    bool FieldSource(const QString& aTable, const QString& aField, QString* aSource) const;
    QStringList PrimaryKeyFields(const QString& aTable) const;  // in key order
    QStringList PrimaryKeyConstraints(const QString& aTable) const;
    // The type text ("PRIMARY KEY", "FOREIGN KEY", "UNIQUE", "CHECK", "NOT NULL").
    bool ConstraintExists(const QString& aTable, const QString& aConstraint, QString* aType = nullptr) const;
    bool ForeignKeyExists(const QString& aTable, const QString& aForeignKey) const;
    // The domain's check text (empty without one).
    bool DomainExists(const QString& aDomain, QString* aCheckSource = nullptr) const;
    QStringList Generators() const;
    bool GeneratorExists(const QString& aGenerator) const;
    QStringList Triggers(const QString& aTable = {}) const;
    bool TriggerExists(const QString& aTrigger, QString* aTable = nullptr, QString* aSource = nullptr) const;
    QStringList Procedures() const;
    bool ProcedureExists(const QString& aProcedure) const;
    bool IndexExists(const QString& aIndex) const;
    // Columns that are computed by an expression, which cannot be written.
    QStringList ComputedFields(const QString& aTable) const;

private:
    // Runs aSql with the parameters in order; every row's columns, as text.
    QList<QStringList> Query(const QString& aSql, const QStringList& aParams) const;

    TFBConnection& FConn;
    TFBTransaction* FTx;
};
