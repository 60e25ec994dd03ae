#pragma once

// Step shapes that many upgrade steps share.

#include "database/upgrade/BaseZARQDBUpgrade.h"

#include <initializer_list>

// A step that adds columns to one table and gives the existing rows their
// starting values. It is due while the table (when it must exist) lacks the
// first column; a half-done run is picked up again because the test is the
// database itself.
struct TColumnStepDef
{
    int Number;
    const char* Table;
    const char* TestColumn;
    bool TableMustExist;
    const char* Columns;  // the text after "ALTER TABLE <table> ADD "
    const char* SetSQL;   // may be empty
};

class TColumnStep : public TBaseZARQDBUpgrade
{
public:
    TColumnStep(TDBAccess& aDB, bool aEncrypted, const TColumnStepDef& aDef)
        : TBaseZARQDBUpgrade(aDB, aEncrypted), FDef(aDef)
    {
    }
    bool RequiresUpdate() override
    {
        const QString table = QString::fromLatin1(FDef.Table);
        if (FDef.TableMustExist && !TableExists(table))
            return false;
        return !FieldExists(table, QString::fromLatin1(FDef.TestColumn));
    }
    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(QString::fromLatin1(FDef.Table), QString::fromLatin1(FDef.Columns)));
        ReConnect();
        if (*FDef.SetSQL)
            ExecSQL(QString::fromLatin1(FDef.SetSQL));
    }

private:
    const TColumnStepDef& FDef;
};

TUpgradeFactory ColumnStepFactory(const TColumnStepDef& aDef);

// Adds the columns a group lacks; each group is tested on its own so a run
// that stopped half-way is finished.
class TGroupedColumnsStep : public TBaseZARQDBUpgrade
{
public:
    using TBaseZARQDBUpgrade::TBaseZARQDBUpgrade;

protected:
    struct Group
    {
        const char* Table;
        const char* TestColumn;
        const char* Columns;
        const char* SetSQL;
    };
    bool AnyMissing(std::initializer_list<Group> aGroups)
    {
        for (const Group& g : aGroups)
            if (!FieldExists(QString::fromLatin1(g.Table), QString::fromLatin1(g.TestColumn)))
                return true;
        return false;
    }
    void AddMissing(std::initializer_list<Group> aGroups)
    {
        for (const Group& g : aGroups) {
            if (FieldExists(QString::fromLatin1(g.Table), QString::fromLatin1(g.TestColumn)))
                continue;
            ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(QString::fromLatin1(g.Table), QString::fromLatin1(g.Columns)));
            ReConnect();
            if (*g.SetSQL)
                ExecSQL(QString::fromLatin1(g.SetSQL));
        }
    }
};
