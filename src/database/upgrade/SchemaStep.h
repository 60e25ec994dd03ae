#pragma once

// Helpers of the steps that reshape tables and move data.

#include "database/upgrade/BaseZARQDBUpgrade.h"

#include <QVariant>
#include <vector>

class TSchemaStep : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;

protected:
    using TRow = std::vector<QVariant>;

    // "ALTER TABLE <table> ADD <columns>".
    void AddColumns(const QString& aTable, const QString& aColumns);
    // The same, only when aTestColumn is missing; true when it ran.
    bool AddColumnsIfMissing(const QString& aTable, const QString& aTestColumn, const QString& aColumns);
    void CreateDomainIfMissing(const QString& aName, const QString& aCreateSQL);
    // Generator and key trigger, each only when missing, so a step that
    // stopped half-way can run again.
    void KeyGenerator(const QString& aTable, const QString& aKeyField, const QString& aExtra = {});
    // Gives existing columns another domain. The engine cannot narrow a
    // column, so one whose text is longer than the domain keeps its type and
    // its values; stored values are never shortened.
    void ChangeFieldSource(const QString& aTable, const QStringList& aFields, const QString& aDomain);
    // Every row of a select, read before anything is changed.
    std::vector<TRow> ReadRows(const QString& aSQL);
    bool HasRow(const QString& aSQL);
    // Runs one statement with parameters (":P0", ":P1", ... in order) in the
    // default transaction without committing it.
    void ExecParams(const QString& aSQL, const TRow& aParams);
    void Commit();
    QString FieldSourceOf(const QString& aTable, const QString& aField);
};
