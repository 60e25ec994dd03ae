#pragma once

// A fresh client database of a test's own, brought back to an older schema
// by the test, on which single upgrade steps run through the runner.

#include "../access/ClientDBFixture.h"

#include "database/upgrade/RegisteredDBUpdates.h"
#include "database/upgrade/UpdateZARQDB.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QVariant>
#include <map>
#include <vector>

class OldSchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPath = QDir(TestRunFolder()).filePath(QStringLiteral("oldschema-%1.fdb").arg(++GCounter));
        QFile::remove(FPath);
        ASSERT_TRUE(QFile::copy(PristinePath(), FPath));
        QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(EmbeddedParams(FPath));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
    }
    void TearDown() override
    {
        FDB.reset();
        QFile::remove(FPath);
    }
    TDBAccess& DB() { return *FDB; }

    // One statement in a transaction of its own, committed.
    void Run(const QString& aSql, const std::vector<QVariant>& aParams = {})
    {
        auto tx = FDB->CreateTransaction(false);
        TFBStatement q(*tx, aSql);
        for (size_t i = 0; i < aParams.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i)).SetVariant(aParams[i]);
        q.Execute();
        tx->Commit();
    }
    void Reconnect()
    {
        FDB->Disconnect();
        FDB->Connect();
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
    // Constraint names and kinds of a table.
    std::map<QString, QString> Constraints(const QString& aTable)
    {
        std::map<QString, QString> result;
        auto tx = FDB->CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select trim(RDB$CONSTRAINT_NAME), trim(RDB$CONSTRAINT_TYPE) "
                                           "from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :T "
                                           "and RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'FOREIGN KEY', 'UNIQUE')"));
        q.ParamByName(QStringLiteral("T")).SetString(aTable.toUpper());
        for (q.Open(); !q.Eof(); q.Next())
            result[q.Field(0).AsString()] = q.Field(1).AsString();
        tx->Commit();
        return result;
    }
    QString TriggerSource(const QString& aName)
    {
        return Value(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = '%1'")
                         .arg(aName.toUpper()))
            .toString();
    }
    bool IndexExists(const QString& aName)
    {
        return Value(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = '%1'").arg(aName.toUpper()))
                   .toInt() == 1;
    }

    // Runs the registered steps given through the runner, as a start of the
    // program would after their VersionInfo rows went missing. Answers the
    // status texts the steps sent.
    std::vector<QString> RunSteps(const std::vector<int>& aNumbers)
    {
        for (int n : aNumbers)
            Run(QStringLiteral("delete from VERSIONINFO where VERSION_ID = %1").arg(n));
        Reconnect();
        TBaseZARQDBUpgradeClasses all;
        TRegisteredDBUpdates::GetDBUpdates(all);
        FChosen.clear();
        for (int n : aNumbers)
            FChosen.push_back(all.Item(all.IndexByUpdateNumber(n)));
        TBaseZARQDBUpgradeClasses list;
        std::vector<const TBaseZARQDBUpgradeClass*> ptrs;
        for (const auto& c : FChosen)
            ptrs.push_back(&c);
        list.AddUpdates(ptrs);
        std::vector<QString> status;
        TUpdateZARQDB runner(*FDB, list);
        runner.Execute(false, [&](const QString& aMsg) { status.push_back(aMsg); });
        for (int n : aNumbers)
            EXPECT_EQ(Value(QStringLiteral("select count(*) from VERSIONINFO where VERSION_ID = %1").arg(n)).toInt(), 1) << n;
        return status;
    }
    // Whether the step of that number thinks it is due now.
    bool Due(int aNumber)
    {
        TBaseZARQDBUpgradeClasses all;
        TRegisteredDBUpdates::GetDBUpdates(all);
        const auto& c = all.Item(all.IndexByUpdateNumber(aNumber));
        auto step = c.Create(*FDB, false);
        step->SetUpgradeClass(&c);
        return step->RequiresUpdate();
    }

private:
    // A new database, untouched by other tests (the shared one holds the rows
    // they wrote). Test processes of one script share a finished copy in the
    // temporary folder, published whole or not at all.
    static QString PristinePath()
    {
        static const QString path = [] {
            const QByteArray hash =
                QCryptographicHash::hash(ClientDB::CreationScript().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
            const QString templ =
                QDir(QDir::tempPath()).filePath(QStringLiteral("zarq-test-oldschema-%1.fdb").arg(QString::fromLatin1(hash)));
            if (QFileInfo::exists(templ))
                return templ;
            const QString p = QDir(TestRunFolder()).filePath(QStringLiteral("oldschema-pristine.fdb"));
            QFile::remove(p);
            TDBAccess db;
            db.SetConnectParams(EmbeddedParams(p));
            if (!db.OpenClientDatabase())
                throw Exception(QStringLiteral("pristine client database: ") + db.Error());
            db.Disconnect();
            const QString mine = templ + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
            if (QFile::copy(p, mine) && !QFile::rename(mine, templ))
                QFile::remove(mine);
            return p;
        }();
        return path;
    }
    static inline int GCounter = 0;
    QString FPath;
    std::unique_ptr<TDBAccess> FDB;
    std::vector<TBaseZARQDBUpgradeClass> FChosen;
};
