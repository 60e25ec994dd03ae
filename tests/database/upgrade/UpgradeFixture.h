#pragma once

// A fresh client database of its own for one test, brought back by the test
// to the state before the steps it runs; the steps then run through the
// runner, as a start of the program would run them.

#include "../access/ClientDBFixture.h"

#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QFile>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

class UpgradeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPath = CopyPristineClientDB(QStringLiteral("upgrade-%1.fdb").arg(++GCounter));
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(TestDBParams(FPath));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
        TRegisteredDBUpdates::GetDBUpdates(FAll);
    }
    void TearDown() override
    {
        CmdLine::SetCommandLine({QStringLiteral("zarq_database_tests")});
        FDB.reset();
        QFile::remove(FPath);
    }
    TDBAccess& DB() { return *FDB; }
    void Reconnect()
    {
        FDB->Disconnect();
        FDB->Connect();
    }

    // Statements separated by line feeds (a line feed inside a quoted text
    // belongs to it), each committed on its own. With parameters (":P0",
    // ":P1", ... in order) aSql is one statement.
    void Run(const QString& aSql, const std::vector<QVariant>& aParams = {})
    {
        for (const QString& s : aParams.empty() ? Statements(aSql) : QStringList{aSql}) {
            auto tx = FDB->CreateTransaction(false);
            TFBStatement q(*tx, s);
            for (size_t i = 0; i < aParams.size(); ++i)
                q.ParamByName(QStringLiteral("P%1").arg(i)).SetVariant(aParams[i]);
            q.Execute();
            tx->Commit();
        }
    }

    // The first column of every row.
    std::vector<QVariant> Column(const QString& aSql)
    {
        std::vector<QVariant> values;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        for (q.Open(); !q.Eof(); q.Next())
            values.push_back(q.Field(0).IsNull() ? QVariant() : q.Field(0).AsVariant());
        tx->Commit();
        return values;
    }
    QVariant Value(const QString& aSql)
    {
        const auto values = Column(aSql);
        return values.empty() ? QVariant() : values.front();
    }
    int Int(const QString& aSql) { return Value(aSql).toInt(); }
    // The first column of every row, as text without the padding of CHAR
    // columns (null as "<null>").
    QStringList Texts(const QString& aSql)
    {
        QStringList out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        for (q.Open(); !q.Eof(); q.Next())
            out << (q.Field(0).IsNull() ? QStringLiteral("<null>") : q.Field(0).AsString().trimmed());
        tx->Commit();
        return out;
    }
    QString Text(const QString& aSql)
    {
        const QStringList v = Texts(aSql);
        return v.isEmpty() ? QStringLiteral("<no row>") : v.first();
    }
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

    // Each column of a table: its domain (or its own type for a column
    // without a named domain), NOT NULL flag and default.
    std::map<QString, QString> Columns(const QString& aTable)
    {
        std::map<QString, QString> columns;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral(
            "select trim(r.RDB$FIELD_NAME), trim(r.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, "
            "coalesce(f.RDB$CHARACTER_LENGTH, 0), coalesce(f.RDB$FIELD_SUB_TYPE, 0), coalesce(r.RDB$NULL_FLAG, 0), "
            "r.RDB$DEFAULT_SOURCE from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
            "where r.RDB$RELATION_NAME = :T"));
        q.ParamByName(QStringLiteral("T")).SetString(aTable.toUpper());
        for (q.Open(); !q.Eof(); q.Next()) {
            QString source = q.Field(1).AsString();
            if (source.startsWith(QStringLiteral("RDB$")))
                source = QStringLiteral("type %1(%2) sub %3").arg(q.Field(2).AsInteger()).arg(q.Field(3).AsInteger())
                             .arg(q.Field(4).AsInteger());
            const QString dflt = q.Field(6).IsNull() ? QString() : q.Field(6).AsString().simplified().toUpper();
            columns[q.Field(0).AsString()] =
                source + (q.Field(5).AsInteger() ? QStringLiteral(" not null") : QString()) + QStringLiteral(" ") + dflt;
        }
        tx->Commit();
        return columns;
    }
    // The same, less columns that later steps add.
    std::map<QString, QString> Columns(const QString& aTable, const QStringList& aLater)
    {
        auto columns = Columns(aTable);
        for (const QString& c : aLater)
            columns.erase(c.toUpper());
        return columns;
    }
    // Column -> "domain null-flag default" of a table, as the catalogue holds
    // it; a column of a type of its own shows as "RDB$".
    std::map<QString, QString> ColumnDefs(const QString& aTable)
    {
        std::map<QString, QString> out;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select trim(RDB$FIELD_NAME), trim(RDB$FIELD_SOURCE), coalesce(RDB$NULL_FLAG, 0), "
                            "cast(RDB$DEFAULT_SOURCE as varchar(100)) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T");
        q.ParamByName("T").SetString(aTable.toUpper());
        for (q.Open(); !q.Eof(); q.Next()) {
            QString domain = q.Field(1).AsString();
            if (domain.startsWith(QStringLiteral("RDB$")))
                domain = QStringLiteral("RDB$");
            out[q.Field(0).AsString()] = QStringLiteral("%1 %2 %3").arg(domain, q.Field(2).AsString(),
                                                                       q.Field(3).IsNull() ? QString() : q.Field(3).AsString().trimmed());
        }
        tx->Commit();
        return out;
    }
    // How the columns of a table differ from an earlier ColumnDefs; empty
    // when they are the same.
    QString ColumnChanges(const QString& aTable, const std::map<QString, QString>& aBefore)
    {
        const auto now = ColumnDefs(aTable);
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
    // The domain of a column; empty without it.
    QString Domain(const QString& aTable, const QString& aField)
    {
        QString domain;
        return FDB->FieldDomain(aTable, aField, domain) ? domain : QString();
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
    // The user triggers of a table: name, type and inactive flag.
    QStringList Triggers(const QString& aTable)
    {
        return Texts(QStringLiteral("select trim(RDB$TRIGGER_NAME) || ' ' || RDB$TRIGGER_TYPE || ' ' || "
                                    "coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$RELATION_NAME = '%1' "
                                    "and coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")
                         .arg(aTable.toUpper()));
    }
    QString TriggerSource(const QString& aName)
    {
        return Value(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = '%1'")
                         .arg(aName.toUpper()))
            .toString();
    }
    bool TriggerActive(const QString& aName)
    {
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N");
        q.ParamByName("N").SetString(aName);
        q.Open();
        const bool active = !q.Eof() && q.Field(0).AsInteger() == 0;
        tx->Commit();
        return active;
    }
    bool IndexExists(const QString& aName)
    {
        return Value(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = '%1'").arg(aName.toUpper()))
                   .toInt() == 1;
    }
    QString ProcedureSource()
    {
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'CLIENTINFOCHANGED'");
        q.Open();
        const QString s = q.Eof() ? QString() : q.Field(0).AsString();
        tx->Commit();
        return s;
    }
    // VersionInfo from 1000 on: number -> class name.
    std::map<int, QString> Recorded()
    {
        std::map<int, QString> rows;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, "select VERSION_ID, DESCRIPTION from VERSIONINFO where VERSION_ID >= 1000");
        for (q.Open(); !q.Eof(); q.Next())
            rows[q.Field(0).AsInteger()] = q.Field(1).AsString();
        tx->Commit();
        return rows;
    }

    // Forgets that the registered steps ran, reconnects (so the changed schema
    // is seen) and runs them through the runner; each must be recorded after.
    // Answers the status texts the steps sent.
    std::vector<QString> RunSteps(const std::vector<int>& aNumbers)
    {
        std::vector<QString> status;
        std::vector<TBaseZARQDBUpgradeClass> chosen;
        for (int n : aNumbers) {
            Run(QStringLiteral("delete from VERSIONINFO where VERSION_ID = %1").arg(n));
            const int i = FAll.IndexByUpdateNumber(n);
            EXPECT_GE(i, 0) << n;
            if (i < 0)
                return status;
            chosen.push_back(FAll.Item(i));
        }
        Reconnect();
        TBaseZARQDBUpgradeClasses list;
        std::vector<const TBaseZARQDBUpgradeClass*> ptrs;
        for (const auto& c : chosen)
            ptrs.push_back(&c);
        list.AddUpdates(ptrs);
        TUpdateZARQDB runner(*FDB, list);
        EXPECT_TRUE(runner.Execute(false, [&](const QString& aMsg) { status.push_back(aMsg); }));
        for (int n : aNumbers)
            EXPECT_EQ(Int(QStringLiteral("select count(*) from VERSIONINFO where VERSION_ID = %1").arg(n)), 1) << n;
        Reconnect();
        return status;
    }
    // The same for steps that must be due before and done after.
    void RunDueSteps(const std::vector<int>& aNumbers)
    {
        Reconnect();
        for (int n : aNumbers) {
            const int i = FAll.IndexByUpdateNumber(n);
            ASSERT_GE(i, 0) << n;
            ASSERT_TRUE(FAll.Item(i).Create) << n;
            ASSERT_TRUE(Due(n)) << "step " << n << " is not due before it ran";
        }
        RunSteps(aNumbers);
        for (int n : aNumbers)
            EXPECT_FALSE(Due(n)) << "step " << n << " still due after it ran";
    }
    void RunStep(int aNumber) { RunDueSteps({aNumber}); }
    // Whether the step of that number thinks it is due now.
    bool Due(int aNumber)
    {
        const auto& c = FAll.Item(FAll.IndexByUpdateNumber(aNumber));
        auto step = c.Create(*FDB, false);
        step->SetUpgradeClass(&c);
        return step->RequiresUpdate();
    }

    int AddClient()
    {
        Run("insert into CLIENTINFO (LASTNAME) values ('Client')");
        return Int("select max(CLIENT_ID) from CLIENTINFO");
    }
    int AddPerson(int aClient, int aType, const QString& aDOB = {})
    {
        Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, DOB) values (%1, %2, %3)")
                .arg(aClient)
                .arg(aType)
                .arg(aDOB.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(aDOB)));
        return Int("select max(PERSON_ID) from PERSONINFO");
    }
    // A person of type 0 with more columns given.
    int AddPerson(int aClient, const QString& aExtraColumns = {}, const QString& aExtraValues = {})
    {
        Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID%1) values (%2, 0%3)")
                .arg(aExtraColumns.isEmpty() ? QString() : QStringLiteral(", ") + aExtraColumns)
                .arg(aClient)
                .arg(aExtraValues.isEmpty() ? QString() : QStringLiteral(", ") + aExtraValues));
        return Int("select max(PERSON_ID) from PERSONINFO");
    }

    TBaseZARQDBUpgradeClasses FAll;

private:
    static QStringList Statements(const QString& aSql)
    {
        QStringList out;
        QString current;
        QChar quote;
        for (const QChar c : aSql) {
            if (quote.isNull() && c == QLatin1Char('\n')) {
                if (!current.isEmpty())
                    out << current;
                current.clear();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                if (quote.isNull())
                    quote = c;
                else if (quote == c)
                    quote = QChar();
            }
            current += c;
        }
        if (!current.isEmpty())
            out << current;
        return out;
    }

    static inline int GCounter = 0;
    QString FPath;
    std::unique_ptr<TDBAccess> FDB;
};
