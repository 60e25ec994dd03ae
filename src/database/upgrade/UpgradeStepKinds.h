#pragma once

// The shapes the upgrade steps share. The shapes and the Ensure/IfMissing/
// Existing helpers test the catalogue before they create, change or drop
// something, so a run which stopped half-way is finished by the next one and
// a current database is left alone.

#include "database/upgrade/BaseZARQDBUpgrade.h"

#include <QVariant>
#include <initializer_list>
#include <vector>

// Columns added to one table while its test column is missing, then given
// their starting values (statements separated by line feeds).
struct TColumnGroup
{
    const char* Table;
    const char* TestColumn;
    const char* Columns;  // the text after "ALTER TABLE <table> ADD "
    const char* SetSQL;   // may be empty
};

class TGuardedStep : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;

protected:
    using TRow = std::vector<QVariant>;

    // The statement finds at least one row.
    bool RowExists(const QString& aSQL);
    bool HasPrimaryKey(const QString& aTable);
    // The column exists and its domain is aDomain (names compared upper-cased).
    bool FieldDomainIs(const QString& aTable, const QString& aField, const QString& aDomain);
    // The field source of a column, trimmed and upper-cased; empty without it.
    QString FieldSourceOf(const QString& aTable, const QString& aField);

    // Runs the statements of aSQL, separated by line feeds, each committed.
    void ExecEach(const char* aSQL);
    // Runs one statement with parameters (":P0", ":P1", ... in order) in the
    // default transaction without committing it.
    void ExecParams(const QString& aSQL, const TRow& aParams);
    void Commit();
    // Every row of a select, read before anything is changed.
    std::vector<TRow> ReadRows(const QString& aSQL);

    // "ALTER TABLE <table> ADD <columns>".
    void AddColumns(const QString& aTable, const QString& aColumns);
    // The same, only when aTestColumn is missing; true when it ran.
    bool AddColumnsIfMissing(const QString& aTable, const QString& aTestColumn, const QString& aColumns);
    // One ALTER that drops those of the columns that exist; false when none does.
    bool DropExisting(const QString& aTable, std::initializer_list<const char*> aColumns);
    // Some group lacks its test column.
    bool AnyMissing(std::initializer_list<TColumnGroup> aGroups);
    // Adds each group that lacks its test column; true when something was added.
    bool AddMissing(std::initializer_list<TColumnGroup> aGroups);

    // Generator GEN_<key> and trigger TRIG_<table>_BI, each only when missing;
    // the trigger text is the one CreateKeyGenerator writes.
    void EnsureKeyGenerator(const QString& aTable, const QString& aKeyField, const QString& aExtra = {});
    // Runs aSQL when the trigger is missing.
    void EnsureTrigger(const QString& aName, const QString& aSQL);
    void EnsurePrimaryKey(const QString& aTable, const QString& aSQL);
    void EnsureConstraint(const QString& aTable, const QString& aConstraint, const QString& aSQL);
    void EnsureDomain(const QString& aName, const QString& aCreateSQL);
    // Gives existing columns another domain. The engine cannot narrow a
    // column, so one whose text is longer than the domain keeps its type and
    // its values; stored values are never shortened.
    void ChangeFieldSource(const QString& aTable, const QStringList& aFields, const QString& aDomain);
};

// A step that adds columns to one table and gives the existing rows their
// starting values. It is due while the table (when it must exist) lacks the
// test column.
struct TColumnStepDef
{
    int Number;
    const char* Table;
    const char* TestColumn;
    const char* Columns;  // the text after "ALTER TABLE <table> ADD "
    const char* SetSQL;   // statements separated by line feeds; may be empty
    bool TableMustExist = false;
};

class TColumnStep : public TGuardedStep
{
public:
    TColumnStep(TDBAccess& aDB, bool aEncrypted, const TColumnStepDef& aDef) : TGuardedStep(aDB, aEncrypted), FDef(aDef) {}
    bool RequiresUpdate() override;
    void UpdateDB(const TDBUpdateStatusMsg& aStatus) override;

private:
    const TColumnStepDef& FDef;
};

TUpgradeFactory ColumnStepFactory(const TColumnStepDef& aDef);

// The factory of the table entry with aNumber; empty when none has it.
template <size_t N>
TUpgradeFactory ColumnStepFactory(const TColumnStepDef (&aDefs)[N], int aNumber)
{
    for (const TColumnStepDef& def : aDefs)
        if (def.Number == aNumber)
            return ColumnStepFactory(def);
    return {};
}

// A column step whose column a later step removes again: it is due only
// while the database has not reached that later step, or a current database
// would get the column back.
class TColumnStepUntil : public TColumnStep
{
public:
    TColumnStepUntil(TDBAccess& aDB, bool aEncrypted, const TColumnStepDef& aDef, const char* aLaterTable,
                     const char* aLaterColumn)
        : TColumnStep(aDB, aEncrypted, aDef), FLaterTable(aLaterTable), FLaterColumn(aLaterColumn)
    {
    }
    bool RequiresUpdate() override
    {
        return TColumnStep::RequiresUpdate()
               && !FieldExists(QString::fromLatin1(FLaterTable), QString::fromLatin1(FLaterColumn));
    }

private:
    const char* FLaterTable;
    const char* FLaterColumn;
};

template <const TColumnStepDef& Def>
TUpgradeFactory UntilFactory(const char* aLaterTable, const char* aLaterColumn)
{
    return [aLaterTable, aLaterColumn](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TColumnStepUntil>(aDB, aEncrypted, Def, aLaterTable, aLaterColumn);
    };
}

// A step made only of column groups, each added only while it is missing.
template <const std::initializer_list<TColumnGroup>& G>
class TColumnGroupsStep : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return AnyMissing(G); }
    void UpdateDB(const TDBUpdateStatusMsg&) override { AddMissing(G); }
};

// A table of its own, with its key generator and another trigger. Each part
// is made only when missing.
struct TNewTableDef
{
    const char* Table;
    const char* Create;    // the whole CREATE TABLE, constraints included
    const char* KeyField;  // empty: no generator
    const char* Extra;     // text after the key assignment of the insert trigger
    bool KeyCommit;
    const char* Trigger;   // another trigger, or empty
    const char* TriggerSQL;
};

class TNewTableStep : public TGuardedStep
{
public:
    TNewTableStep(TDBAccess& aDB, bool aEncrypted, const TNewTableDef& aDef) : TGuardedStep(aDB, aEncrypted), FDef(aDef) {}
    bool RequiresUpdate() override;
    void UpdateDB(const TDBUpdateStatusMsg& aStatus) override;

private:
    QString Generator() const;
    const TNewTableDef& FDef;
};

TUpgradeFactory NewTableFactory(const TNewTableDef& aDef);

// A client's data text in a table of its own, with its key generator and
// change trigger.
struct TClientDataTableDef
{
    const char* Table;
    const char* Key;
    const char* PK;
    const char* FK;
    const char* KeyExtra;
    const char* UpdateTrigger;
};

class TClientDataTableStep : public TGuardedStep
{
public:
    TClientDataTableStep(TDBAccess& aDB, bool aEncrypted, const TClientDataTableDef& aDef)
        : TGuardedStep(aDB, aEncrypted), FDef(aDef)
    {
    }
    bool RequiresUpdate() override { return !TableExists(QString::fromLatin1(FDef.Table)); }
    void UpdateDB(const TDBUpdateStatusMsg& aStatus) override;

private:
    const TClientDataTableDef& FDef;
};

TUpgradeFactory ClientDataTableFactory(const TClientDataTableDef& aDef);
