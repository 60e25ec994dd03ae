#pragma once

// Helpers for steps that test each object before they create, change or drop
// it, so that a run which stopped half-way is finished by the next one and a
// current database is left alone.

#include "database/upgrade/BaseZARQDBUpgrade.h"

#include <initializer_list>

class TGuardedStep : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;

protected:
    // The statement finds at least one row.
    bool RowExists(const QString& aSQL);
    bool HasPrimaryKey(const QString& aTable);
    // The column exists and its domain is aDomain (names compared upper-cased).
    bool FieldDomainIs(const QString& aTable, const QString& aField, const QString& aDomain);
    // Runs the statements of aSQL, separated by line feeds, each committed.
    void ExecEach(const char* aSQL);
    // One ALTER that drops those of the columns that exist; false when none does.
    bool DropExisting(const QString& aTable, std::initializer_list<const char*> aColumns);
    // Generator GEN_<key> and trigger TRIG_<table>_BI, each only when missing;
    // the trigger text is the one CreateKeyGenerator writes.
    void EnsureKeyGenerator(const QString& aTable, const QString& aKeyField, const QString& aExtra = {});
    // Runs aSQL when the trigger is missing.
    void EnsureTrigger(const QString& aName, const QString& aSQL);
    void EnsurePrimaryKey(const QString& aTable, const QString& aSQL);
    void EnsureConstraint(const QString& aTable, const QString& aConstraint, const QString& aSQL);
};

// Adds columns to one table while the test column is missing, then gives the
// existing rows their starting values (statements separated by line feeds).
struct TAddColumnsDef
{
    int Number;
    const char* Table;
    const char* TestColumn;
    const char* Columns;  // the text after "ALTER TABLE <table> ADD "
    const char* SetSQL;   // may be empty
};

class TAddColumnsStep : public TGuardedStep
{
public:
    TAddColumnsStep(TDBAccess& aDB, bool aEncrypted, const TAddColumnsDef& aDef)
        : TGuardedStep(aDB, aEncrypted), FDef(aDef)
    {
    }
    bool RequiresUpdate() override;
    void UpdateDB(const TDBUpdateStatusMsg& aStatus) override;

private:
    const TAddColumnsDef& FDef;
};

// The factory of the table entry with aNumber; empty when none has it.
template <size_t N>
TUpgradeFactory AddColumnsFactory(const TAddColumnsDef (&aDefs)[N], int aNumber)
{
    for (const TAddColumnsDef& def : aDefs)
        if (def.Number == aNumber) {
            const TAddColumnsDef* p = &def;
            return [p](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
                return std::make_unique<TAddColumnsStep>(aDB, aEncrypted, *p);
            };
        }
    return {};
}

// Groups of columns in several tables, each added only while its test column
// is missing and given its starting values right after.
struct TColumnGroup
{
    const char* Table;
    const char* TestColumn;
    const char* Columns;
    const char* SetSQL;  // statements separated by line feeds; may be empty
};

class TColumnGroupsStep : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

protected:
    bool AnyMissing(std::initializer_list<TColumnGroup> aGroups);
    // True when something was added.
    bool AddMissing(std::initializer_list<TColumnGroup> aGroups);
};
