#include "../access/ClientDBFixture.h"

#include "database/upgrade/UpdateFBDatabase.h"
#include "platform/firebird/FBService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file whose header page says on-disk structure 10 (the engine's flag set).
QByteArray OldHeader()
{
    QByteArray page(4096, '\0');
    page[0] = 1;
    page[16] = 0x00;
    page[17] = 0x10;
    page[18] = 0x0A;
    page[19] = char(0x80);
    return page;
}

void UpdateFBDatabaseWriteFile(const QString& aPath, const QByteArray& aData)
{
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(aData);
}

QByteArray UpdateFBDatabaseReadFile(const QString& aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(UpdateFBDatabase, DetectsAndExplainsOldFilesWithoutTouchingThem)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("Old.FDB");
    const QString junk = dir.filePath("Junk.FDB");
    UpdateFBDatabaseWriteFile(old, OldHeader());
    UpdateFBDatabaseWriteFile(junk, "not a database");
    struct Case
    {
        QString File;
        int Major;
        bool NeedsUpdate;
        const char* ResultHas;  // empty: no error
    };
    const Case cases[] = {
        {SharedClientDBPath(), 12, false, ""},
        {old, 10, true, "cannot open or convert"},
        {junk, 0, false, "is not a client database"},
    };
    for (const Case& c : cases) {
        const QByteArray before = UpdateFBDatabaseReadFile(c.File);
        TUpdateFBDatabase u;
        u.DBName = c.File;
        EXPECT_EQ(TUpdateFBDatabase::FileODSMajor(c.File), c.Major) << c.File.toStdString();
        EXPECT_EQ(u.NeedsUpdate(), c.NeedsUpdate);
        const QString result = u.UpdateDB({});
        if (*c.ResultHas)
            EXPECT_TRUE(result.contains(c.ResultHas)) << result.toStdString();
        else
            EXPECT_TRUE(result.isEmpty()) << result.toStdString();
        EXPECT_EQ(UpdateFBDatabaseReadFile(c.File), before);
    }
}

TEST(UpdateFBDatabase, PreconditionsAndNumberedNames)
{
    QTemporaryDir dir;
    TUpdateFBDatabase u;
    u.DBName = dir.filePath("Client.FDB");
    QString title, msg;
    EXPECT_TRUE(u.HasErrors(title, msg));
    EXPECT_EQ(title, QStringLiteral("Client Database not Found"));
    EXPECT_TRUE(msg.contains(u.DBName));
    UpdateFBDatabaseWriteFile(u.DBName, OldHeader());
    EXPECT_FALSE(u.HasErrors(title, msg)) << msg.toStdString();
    EXPECT_EQ(u.NumberedName(), dir.filePath("Client_1.FDB"));
    UpdateFBDatabaseWriteFile(dir.filePath("Client_1.FDB"), "x");
    EXPECT_EQ(u.NumberedName(), dir.filePath("Client_2.FDB"));
}

TEST(UpdateFBDatabase, RestoreKeepsTheOldFileUnderANumberedName)
{
    QTemporaryDir dir;
    const QString backup = dir.filePath("client.fbk");
    TFBService(ClientDB::DefaultParams()).Backup(SharedClientDBPath(), backup);
    TUpdateFBDatabase u;
    u.DBName = dir.filePath("Client.FDB");
    UpdateFBDatabaseWriteFile(u.DBName, OldHeader());
    EXPECT_EQ(u.RestoreFromBackup(dir.filePath("missing.fbk"), {}).contains("was not found"), true);
    EXPECT_EQ(UpdateFBDatabaseReadFile(u.DBName), OldHeader());
    EXPECT_EQ(u.RestoreFromBackup(backup, {}), QString());
    EXPECT_EQ(UpdateFBDatabaseReadFile(dir.filePath("Client_1.FDB")), OldHeader());
    EXPECT_EQ(TUpdateFBDatabase::FileODSMajor(u.DBName), 12);
    TDBAccess db;
    db.SetConnectParams(TestDBParams(u.DBName));
    db.Connect();
    EXPECT_TRUE(db.Connected()) << db.Error().toStdString();
    EXPECT_TRUE(db.TableExists("VERSIONINFO"));
}
