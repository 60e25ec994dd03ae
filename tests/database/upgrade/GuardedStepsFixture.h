#pragma once

// A fresh client database of its own for one test, brought back by the test
// to the state before a step; the step then runs through the runner.

#include "../access/ClientDBFixture.h"

#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <map>
#include <vector>

class StepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPath = QDir(TestRunFolder()).filePath(QStringLiteral("steps-%1.fdb").arg(++GCounter));
        QFile::remove(FPath);
        ASSERT_TRUE(QFile::copy(SharedClientDBPath(), FPath));
        QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(EmbeddedParams(FPath));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
        // Other tests leave rows in the shared database; each test here
        // starts from empty tables.
        Run("delete from CLIENTINFO\ndelete from EMPLOYERINFO\ndelete from COLLEGETYPES\ndelete from PRINTEVENTLOG\n"
            "delete from CALCULATORUSELOG\ndelete from CONFIGINFO\ndelete from APPVERSIONLOG");
    }
    void TearDown() override
    {
        FDB.reset();
        QFile::remove(FPath);
    }
    TDBAccess& DB() { return *FDB; }

    // Statements separated by line feeds, each committed on its own.
    void Run(const QString& aSql)
    {
        for (const QString& s : aSql.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            auto tx = FDB->CreateTransaction(false);
            TFBStatement q(*tx, s);
            q.Execute();
            tx->Commit();
        }
    }
    // The first column of every row, as text without the padding of CHAR
    // columns (null as "<null>").
    QStringList Values(const QString& aSql)
    {
        QStringList out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        for (q.Open(); !q.Eof(); q.Next())
            out << (q.Field(0).IsNull() ? QStringLiteral("<null>") : q.Field(0).AsString().trimmed());
        tx->Commit();
        return out;
    }
    QString Value(const QString& aSql)
    {
        const QStringList v = Values(aSql);
        return v.isEmpty() ? QStringLiteral("<no row>") : v.first();
    }
    int Count(const QString& aSql) { return Value(aSql).toInt(); }
    // Every row, its columns joined by "/" (null as "null").
    QStringList Rows(const QString& aSql)
    {
        QStringList out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << (q.Field(i).IsNull() ? QStringLiteral("null") : q.Field(i).AsString().trimmed());
            out << cells.join(QLatin1Char('/'));
        }
        tx->Commit();
        return out;
    }
    QString Row(const QString& aSql)
    {
        const QStringList r = Rows(aSql);
        return r.isEmpty() ? QStringLiteral("<no row>") : r.first();
    }
    // The user triggers of a table: name, type and inactive flag.
    QStringList Triggers(const QString& aTable)
    {
        return Values(QStringLiteral("select trim(RDB$TRIGGER_NAME) || ' ' || RDB$TRIGGER_TYPE || ' ' || "
                                     "coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$RELATION_NAME = '%1' "
                                     "and coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")
                          .arg(aTable.toUpper()));
    }

    // Column -> "domain null-flag default" of a table, as the catalogue holds it.
    std::map<QString, QString> Columns(const QString& aTable)
    {
        std::map<QString, QString> out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select trim(RDB$FIELD_NAME), trim(RDB$FIELD_SOURCE), coalesce(RDB$NULL_FLAG, 0), "
                            "cast(RDB$DEFAULT_SOURCE as varchar(100)) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T");
        q.ParamByName("T").SetString(aTable.toUpper());
        for (q.Open(); !q.Eof(); q.Next()) {
            QString domain = q.Field(1).AsString();
            // A column of a type of its own has a generated source name.
            if (domain.startsWith(QStringLiteral("RDB$")))
                domain = QStringLiteral("RDB$");
            out[q.Field(0).AsString()] = QStringLiteral("%1 %2 %3").arg(domain, q.Field(2).AsString(),
                                                                       q.Field(3).IsNull() ? QString() : q.Field(3).AsString().trimmed());
        }
        tx->Commit();
        return out;
    }
    // How the columns of a table differ from an earlier snapshot; empty when
    // they are the same.
    QString ColumnChanges(const QString& aTable, const std::map<QString, QString>& aBefore)
    {
        const auto now = Columns(aTable);
        QStringList changes;
        for (const auto& [name, def] : aBefore) {
            const auto it = now.find(name);
            if (it == now.end())
                changes << name + QStringLiteral(" missing");
            else if (it->second != def)
                changes << QStringLiteral("%1 is %2, was %3").arg(name, it->second, def);
        }
        for (const auto& [name, def] : now)
            if (!aBefore.count(name))
                changes << QStringLiteral("%1 %2 added").arg(name, def);
        return changes.join(QStringLiteral("; "));
    }
    // Constraint name -> type, for a table.
    std::map<QString, QString> Constraints(const QString& aTable)
    {
        std::map<QString, QString> out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select trim(RDB$CONSTRAINT_NAME), trim(RDB$CONSTRAINT_TYPE) from RDB$RELATION_CONSTRAINTS "
                            "where RDB$RELATION_NAME = :T and RDB$CONSTRAINT_TYPE <> 'NOT NULL'");
        q.ParamByName("T").SetString(aTable.toUpper());
        for (q.Open(); !q.Eof(); q.Next())
            out[q.Field(0).AsString()] = q.Field(1).AsString();
        tx->Commit();
        return out;
    }

    // Forgets that the steps ran, reconnects (so the changed schema is seen)
    // and runs them through the runner; the steps must have been due.
    void RunSteps(const std::vector<int>& aNumbers)
    {
        for (int n : aNumbers)
            Run(QStringLiteral("delete from VERSIONINFO where VERSION_ID = %1").arg(n));
        FDB->Disconnect();
        FDB->Connect();
        TBaseZARQDBUpgradeClasses all;
        TRegisteredDBUpdates::GetDBUpdates(all);
        std::vector<TBaseZARQDBUpgradeClass> chosen;
        for (int n : aNumbers) {
            const int i = all.IndexByUpdateNumber(n);
            ASSERT_GE(i, 0) << n;
            ASSERT_TRUE(all.Item(i).Create) << n;
            chosen.push_back(all.Item(i));
            auto step = all.Item(i).Create(DB(), false);
            step->SetUpgradeClass(&all.Item(i));
            ASSERT_TRUE(step->RequiresUpdate()) << "step " << n << " is not due before it ran";
        }
        TBaseZARQDBUpgradeClasses list;
        std::vector<const TBaseZARQDBUpgradeClass*> ptrs;
        for (const auto& c : chosen)
            ptrs.push_back(&c);
        list.AddUpdates(ptrs);
        TUpdateZARQDB runner(DB(), list);
        ASSERT_TRUE(runner.Execute(false, {}));
        for (int n : aNumbers)
            EXPECT_EQ(Count(QStringLiteral("select count(*) from VERSIONINFO where VERSION_ID = %1").arg(n)), 1) << n;
        // Done means no longer due.
        for (int i = 0; i < list.Count(); ++i) {
            auto step = list.Item(i).Create(DB(), false);
            step->SetUpgradeClass(&list.Item(i));
            EXPECT_FALSE(step->RequiresUpdate()) << "step " << list.Item(i).UpdateNumber << " still due after it ran";
        }
    }
    void RunStep(int aNumber) { RunSteps({aNumber}); }

    int AddClient()
    {
        Run("insert into CLIENTINFO (LASTNAME) values ('A')");
        return Value("select max(CLIENT_ID) from CLIENTINFO").toInt();
    }
    int AddPerson(int aClient, int aType, const QString& aDOB = {})
    {
        Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, DOB) values (%1, %2, %3)")
                .arg(aClient)
                .arg(aType)
                .arg(aDOB.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(aDOB)));
        return Value("select max(PERSON_ID) from PERSONINFO").toInt();
    }

private:
    static inline int GCounter = 0;
    QString FPath;
    std::unique_ptr<TDBAccess> FDB;
};
