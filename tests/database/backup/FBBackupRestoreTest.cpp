#include "database/backup/FBBackupRestoreData.h"
#include "database/backup/ZipArchive.h"

#include "../access/ClientDBFixture.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Readable and writable by its owner, by nobody else.
bool IsOwnerOnly(const QString& aPath)
{
    struct stat st;
    return ::stat(QFile::encodeName(aPath).constData(), &st) == 0 && (st.st_mode & 0777) == 0600;
}

void WriteFile(const QString& aPath, const QByteArray& aData)
{
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << aPath.toStdString();
    f.write(aData);
}

QByteArray ReadFile(const QString& aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray HashOf(const QString& aPath)
{
    return QCryptographicHash::hash(ReadFile(aPath), QCryptographicHash::Sha256);
}

// Every entry of the folder, hidden ones included.
std::set<QString> FilesIn(const QString& aFolder)
{
    std::set<QString> names;
    for (const QString& n : QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        names.insert(n);
    return names;
}

QStringList ClientNames(const QString& aDatabase)
{
    TDBAccess db;
    db.SetConnectParams(TestDBParams(aDatabase));
    db.Connect();
    EXPECT_TRUE(db.Connected()) << db.Error().toStdString();
    QStringList names;
    if (!db.Connected())
        return names;
    auto tx = db.CreateTransaction(true);
    TFBStatement q(*tx, "select LASTNAME from CLIENTINFO order by CLIENT_ID");
    q.Open();
    for (; !q.Eof(); q.Next())
        names << q.FieldByName("LASTNAME").AsString();
    q.Close();
    tx->Commit();
    return names;
}

void AddClient(const QString& aDatabase, const QString& aLastName)
{
    TDBAccess db;
    db.SetConnectParams(TestDBParams(aDatabase));
    db.Connect();
    ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
    auto tx = db.CreateTransaction(false);
    TFBStatement c(*tx, "insert into CLIENTINFO (LASTNAME) values (:LastName)");
    c.ParamByName("LastName").SetString(aLastName);
    c.Execute();
    tx->Commit();
}

// An archive of the given members (name, data) and comment.
void MakeZip(const QString& aPath, const std::vector<std::pair<QString, QByteArray>>& aMembers,
             const QString& aComment = {})
{
    QTemporaryDir scratch;
    TZipArchive zip(aPath, TZipArchive::TMode::Create);
    int n = 0;
    for (const auto& [name, data] : aMembers) {
        const QString file = scratch.filePath(QString::number(n++));
        WriteFile(file, data);
        zip.AddFile(file, name);
    }
    if (!aComment.isEmpty())
        zip.SetComment(aComment);
    ASSERT_TRUE(zip.Close());
}

// Rewrites the uncompressed size the archive states for its only member, in
// its local header and in the central directory alike.
void SetStatedSize(const QString& aZip, quint32 aSize)
{
    QByteArray bytes = ReadFile(aZip);
    const auto put = [&](qsizetype aAt) {
        for (int i = 0; i < 4; ++i)
            bytes[aAt + i] = char((aSize >> (8 * i)) & 0xFF);
    };
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
    put(22);
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    put(central + 24);
    WriteFile(aZip, bytes);
}

class BackupRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FDB = Path("ZARQClientData.FDB");
        ASSERT_TRUE(QFile::copy(SharedClientDBPath(), FDB));
        QFile::setPermissions(FDB, OwnerOnly);
        AddClient(FDB, "Before");
        // Other tests of the run may have left clients in the shared database.
        FNames = ClientNames(FDB);
        ASSERT_FALSE(FNames.isEmpty());
        ASSERT_EQ(FNames.back(), QStringLiteral("Before"));
    }

    QString Path(const QString& aName) const { return FDir.filePath(aName); }

    // A backup of the test database; answers the produced file.
    QString Backup(const QString& aDest, TFBBackupData& aBackup)
    {
        QString error;
        aBackup.BackupData(FDB, aDest, error, {});
        EXPECT_EQ(error, QString());
        EXPECT_EQ(aBackup.Errors(), QStringList());
        return aBackup.DestFileName();
    }
    QString Backup(const QString& aDest)
    {
        TFBBackupData backup;
        return Backup(aDest, backup);
    }
    // The test database's backup file, made once per test that asks.
    QByteArray BackupFileBytes()
    {
        TFBBackupData backup;
        backup.SetCompressBackup(false);
        QDir().mkpath(Path("raw"));
        const QString file = Backup(Path("raw/Raw.fbk"), backup);
        return ReadFile(file);
    }

    void SeedCopies(const QString& aPattern, int aCount)
    {
        for (int i = 1; i <= aCount; ++i)
            WriteFile(aPattern.arg(i), "copy " + QByteArray::number(i));
    }

    QTemporaryDir FDir;
    QString FDB;
    QStringList FNames;  // the clients of the test database at the start
};

} // namespace

TEST(BackupFileNames, BaseNameDropsFolderExtensionAndTrailingDigits)
{
    const struct
    {
        const char* Path;
        const char* Base;
    } cases[] = {
        {"/b/Backup12.ZIP", "Backup"},
        {"/b/2024.ZIP", ""},
        {"C:\\B\\MyBackup7.zip", "MyBackup"},
        {"/b/ZARQ Backup1.zip", "ZARQ Backup"},
        {"/b/client.data1.FDB", "client.data"},
        {"/b/v2name", "v2name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFBBackupRestore::GetFileBaseName(QString::fromUtf8(c.Path)), QString::fromUtf8(c.Base)) << c.Path;
    // Digits of any script count.
    EXPECT_EQ(TFBBackupRestore::GetFileBaseName(QString::fromUtf8("/b/Backup\u0663\u0664.zip")), QStringLiteral("Backup"));
}

TEST_F(BackupRestoreTest, BackupWritesOnePrivateArchiveNumberedOneWithItsComment)
{
    Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 3, 5, 14, 7, 0));
    QDir().mkpath(Path("out"));
    std::set<TBackupRestoreStepType> steps;
    TFBBackupData backup;
    QString error;
    backup.BackupData(FDB, Path("out/MyBackup7.ZIP"), error,
                      [&](TFBBackupRestore*, TBackupRestoreStepType aStep, const QString&, double, bool&) {
                          steps.insert(aStep);
                      });
    ASSERT_EQ(error, QString());
    ASSERT_EQ(backup.Errors(), QStringList());

    EXPECT_EQ(backup.DestFileName(), Path("out/MyBackup1.ZIP"));
    EXPECT_EQ(FilesIn(Path("out")), std::set<QString>{"MyBackup1.ZIP"});
    EXPECT_TRUE(IsOwnerOnly(backup.DestFileName()));
    EXPECT_EQ(steps, (std::set<TBackupRestoreStepType>{bratBackupDB, bratCompressing}));

    TZipArchive zip(backup.DestFileName(), TZipArchive::TMode::Read);
    ASSERT_EQ(zip.Count(), 1);
    EXPECT_EQ(zip.MemberName(0), QStringLiteral("MyBackup1.fbk"));
    EXPECT_FALSE(zip.IsEncrypted(0));
    const QString comment = zip.Comment();
    EXPECT_THAT(comment.toStdString(), StartsWith("ZARQ backup data.\r\nDate: Mar 05, 2026 14:07.\r\nAgent: "));
    EXPECT_THAT(comment.toStdString(), HasSubstr(("\r\nDB_NAME:" + FDB + "\r\n").toStdString()));
    EXPECT_THAT(comment.toStdString(), HasSubstr("\r\nBACKUP_FILE=MyBackup1.fbk\r\n"));
}

TEST_F(BackupRestoreTest, RestoreOverTheDatabaseKeepsTheOldFileAsCopyOne)
{
    const QString archive = Backup(Path("Backup.ZIP"));
    AddClient(FDB, "After");

    TFBRestoreData restore;
    restore.SetSourceFileName(archive);
    restore.SetDestFileName(FDB);
    std::set<TBackupRestoreStepType> steps;
    restore.SetOnProgress([&](TFBBackupRestore*, TBackupRestoreStepType aStep, const QString&, double, bool&) {
        steps.insert(aStep);
    });
    QString error;
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    EXPECT_TRUE(restore.Success());
    EXPECT_EQ(steps, (std::set<TBackupRestoreStepType>{bratDecompressing, bratRestoringDB}));

    EXPECT_EQ(ClientNames(FDB), FNames);
    EXPECT_EQ(ClientNames(Path("ZARQClientData1.FDB")), FNames + QStringList{"After"});
    EXPECT_TRUE(IsOwnerOnly(FDB));
    EXPECT_EQ(FilesIn(FDir.path()), (std::set<QString>{"Backup1.ZIP", "ZARQClientData.FDB", "ZARQClientData1.FDB"}));
}

TEST_F(BackupRestoreTest, RestoreUnderANewNameLeavesTheDatabaseAlone)
{
    const QString archive = Backup(Path("Backup.ZIP"));
    AddClient(FDB, "After");
    const QByteArray before = HashOf(FDB);

    TFBRestoreData restore;
    restore.SetSourceFileName(archive);
    restore.SetDestFileName(Path("NewName.FDB"));
    restore.SetDatabaseAction(draRename);
    QString error;
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    EXPECT_TRUE(restore.Success());
    EXPECT_EQ(ClientNames(Path("NewName.FDB")), FNames);
    EXPECT_EQ(HashOf(FDB), before);
    EXPECT_FALSE(QFileInfo::exists(Path("ZARQClientData1.FDB")));

    // A name already taken is refused before anything is touched.
    const QByteArray restored = HashOf(Path("NewName.FDB"));
    try {
        restore.Execute(false, error);
        FAIL() << "an existing target was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Target database already exists. Unable to restore database"));
    }
    EXPECT_EQ(HashOf(Path("NewName.FDB")), restored);
}

TEST_F(BackupRestoreTest, RotationKeepsTenCopiesAndDropsOnlyTheOldest)
{
    SeedCopies(Path("Backup%1.ZIP"), 10);
    EXPECT_EQ(Backup(Path("Backup5.ZIP")), Path("Backup1.ZIP"));

    TZipArchive zip(Path("Backup1.ZIP"), TZipArchive::TMode::Read);
    EXPECT_EQ(zip.MemberName(0), QStringLiteral("Backup1.fbk"));
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(ReadFile(Path("Backup%1.ZIP").arg(i)), "copy " + QByteArray::number(i - 1)) << i;
    EXPECT_EQ(FilesIn(FDir.path()).size(), 11u);  // ten copies and the database
}

TEST_F(BackupRestoreTest, SmallerKeptCountOverManyBackups)
{
    TFBBackupData backup;
    backup.SetBackupCount(3);
    for (int run = 0; run < 5; ++run)
        Backup(Path("Keep.zip"), backup);
    EXPECT_EQ(FilesIn(FDir.path()),
              (std::set<QString>{"Keep1.zip", "Keep2.zip", "Keep3.zip", "ZARQClientData.FDB"}));
}

TEST_F(BackupRestoreTest, AFailedOrCancelledBackupLeavesEveryCopyInPlace)
{
    SeedCopies(Path("Backup%1.ZIP"), 10);
    const std::set<QString> files = FilesIn(FDir.path());

    struct Case
    {
        const char* Name;
        std::function<void(TFBBackupData&)> Setup;
        const char* Source;
        const char* Expected;
    };
    const Case cases[] = {
        {"missing database", [](TFBBackupData&) {}, "NoSuch.FDB", nullptr},
        {"cancel during the service",
         [](TFBBackupData& b) { b.SetOnBackupProcess([](TFBBackupRestore*, bool& aCancel) { aCancel = true; }); },
         nullptr, "User cancelled backup."},
        {"cancel during compression",
         [](TFBBackupData& b) {
             b.SetOnProgress([](TFBBackupRestore*, TBackupRestoreStepType aStep, const QString&, double aPercent,
                                bool& aCancel) { aCancel = aStep == bratCompressing && aPercent > 0; });
         },
         nullptr, "User cancelled backup."},
    };
    for (const Case& c : cases) {
        TFBBackupData backup;
        c.Setup(backup);
        QString error;
        backup.SetSourceFileName(c.Source ? Path(c.Source) : FDB);
        backup.SetDestFileName(Path("Backup1.ZIP"));
        const TProgressEvent progress = backup.OnProgress();
        backup.BackupData({}, {}, error, progress);
        EXPECT_FALSE(error.isEmpty() && backup.Errors().isEmpty()) << c.Name;
        if (c.Expected) {
            EXPECT_TRUE(backup.Errors().contains(QString::fromUtf8(c.Expected))) << c.Name;
        }
        EXPECT_EQ(FilesIn(FDir.path()), files) << c.Name;
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(ReadFile(Path("Backup%1.ZIP").arg(i)), "copy " + QByteArray::number(i)) << c.Name << " " << i;
    }
}

TEST_F(BackupRestoreTest, UncompressedBackupIsTheBackupFileAndRestoresAsOne)
{
    TFBBackupData backup;
    backup.SetCompressBackup(false);
    EXPECT_EQ(Backup(Path("Plain.zip"), backup), Path("Plain1.fbk"));
    TFBBackupData again;
    again.SetCompressBackup(false);
    Backup(Path("Plain.zip"), again);
    EXPECT_EQ(FilesIn(FDir.path()), (std::set<QString>{"Plain1.fbk", "Plain2.fbk", "ZARQClientData.FDB"}));
    EXPECT_TRUE(IsOwnerOnly(Path("Plain1.fbk")));

    TFBRestoreData restore;
    restore.SetSourceFileName(Path("Plain1.fbk"));
    restore.SetDestFileName(Path("FromPlain.FDB"));
    restore.SetDatabaseAction(draRename);
    QString error;
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    EXPECT_TRUE(restore.Success());
    EXPECT_EQ(ClientNames(Path("FromPlain.FDB")), FNames);
}

TEST_F(BackupRestoreTest, AFailedOrCancelledRestoreLeavesTheOldDatabaseWhereItWas)
{
    MakeZip(Path("Broken.zip"), {{"Broken1.fbk", QByteArray(4096, 'x')}}, "BACKUP_FILE=Broken1.fbk\r\n");
    const QString good = Backup(Path("Good.ZIP"));
    const QByteArray before = HashOf(FDB);
    const std::set<QString> files = FilesIn(FDir.path());

    const struct
    {
        QString Source;
        bool Cancel;
        const char* Error;
        int Retries;  // a cancel asks for no other password
    } cases[] = {
        {Path("Broken.zip"), false, "Exception restoring data: ", 1},
        {good, true, "User cancelled restore.", 0},
    };
    for (const auto& c : cases) {
        TFBRestoreData restore;
        restore.SetSourceFileName(c.Source);
        restore.SetDestFileName(FDB);
        restore.SetOnProgress([&](TFBBackupRestore*, TBackupRestoreStepType aStep, const QString&, double aPercent,
                                  bool& aCancel) { aCancel = c.Cancel && aStep == bratDecompressing && aPercent > 0; });
        QStringList asked;
        restore.OnPasswordRetry = [&](const QString& aError, QString&) {
            asked << aError;
            return false;
        };
        QString error;
        restore.Execute(false, error);
        EXPECT_FALSE(restore.Success()) << c.Error;
        EXPECT_THAT(error.toStdString(), StartsWith(c.Error));
        EXPECT_EQ(asked.size(), c.Retries) << c.Error;
        EXPECT_EQ(HashOf(FDB), before) << c.Error;
        EXPECT_EQ(FilesIn(FDir.path()), files) << c.Error;
    }
    EXPECT_EQ(ClientNames(FDB), FNames);
}

TEST_F(BackupRestoreTest, ATemporaryArchiveLeavesTheDestinationAlone)
{
    SeedCopies(Path("Backup%1.ZIP"), 2);
    const std::set<QString> files = FilesIn(FDir.path());
    TFBBackupData backup;
    backup.SetUseTempFile(true);
    const QString archive = Backup(Path("Backup.ZIP"), backup);
    const auto removeArchive = qScopeGuard([&] { QFile::remove(archive); });

    EXPECT_EQ(QFileInfo(archive).absolutePath(), QFileInfo(QDir::tempPath() + "/").absolutePath());
    EXPECT_TRUE(IsOwnerOnly(archive));
    EXPECT_EQ(FilesIn(FDir.path()), files);
    EXPECT_EQ(ReadFile(Path("Backup1.ZIP")), "copy 1");
    TZipArchive zip(archive, TZipArchive::TMode::Read);
    ASSERT_EQ(zip.Count(), 1);
    EXPECT_EQ(zip.MemberName(0), QStringLiteral("Backup1.fbk"));
}

TEST_F(BackupRestoreTest, PasswordIsCheckedAndTheRetryRunsWithTheNewOne)
{
    TFBBackupData backup;
    backup.SetEncrypt(true);
    backup.SetPassword(QStringLiteral("s3cret"));
    const QString archive = Backup(Path("Locked.zip"), backup);
    {
        TZipArchive zip(archive, TZipArchive::TMode::Read);
        EXPECT_TRUE(zip.IsEncrypted(0));
    }

    const struct
    {
        const char* Password;
        const char* Error;
    } checks[] = {
        {"", "Password is invalid. Unable to continue."},
        {"wrong", "Password is invalid. Unable to continue."},
        {"s3cret", ""},
    };
    for (const auto& c : checks) {
        TFBRestoreData check;
        check.SetSourceFileName(archive);
        check.SetPassword(QString::fromUtf8(c.Password));
        QString error;
        check.Execute(true, error);
        EXPECT_EQ(error, QString::fromUtf8(c.Error)) << c.Password;
    }

    TFBRestoreData restore;
    restore.SetSourceFileName(archive);
    restore.SetDestFileName(Path("Unlocked.FDB"));
    restore.SetDatabaseAction(draRename);
    restore.SetPassword(QStringLiteral("wrong"));
    QStringList asked;
    restore.OnPasswordRetry = [&](const QString& aError, QString& aPassword) {
        asked << aError;
        aPassword = QStringLiteral("s3cret");
        return true;
    };
    QString error;
    restore.Execute(false, error);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(restore.Success());
    EXPECT_EQ(asked, QStringList{"Password is invalid. Unable to continue."});
    EXPECT_EQ(ClientNames(Path("Unlocked.FDB")), FNames);
}

TEST_F(BackupRestoreTest, MemberNamesFromAnArchiveNeverChooseWhereFilesGo)
{
    const QByteArray fbk = BackupFileBytes();
    const QByteArray fdb = ReadFile(FDB);
    QDir().mkpath(Path("deep/inside"));
    const QString target = Path("deep/inside");
    const struct
    {
        const char* Member;
        bool Database;
    } cases[] = {
        {"../../escape.fbk", false},
        {"/tmp/zarq-absolute.fbk", false},
        {"..\\..\\windows.fbk", false},
        {"some/folder/nested.fbk", false},
        {"../../escape.fdb", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString member = QString::fromUtf8(c.Member);
        const QString archive = Path("hostile%1.zip").arg(++n);
        MakeZip(archive, {{member, c.Database ? fdb : fbk}}, "BACKUP_FILE=" + member + "\r\n");
        const std::set<QString> around = FilesIn(FDir.path());

        TFBRestoreData restore;
        restore.SetSourceFileName(archive);
        restore.SetDestFileName(QDir(target).filePath(QStringLiteral("Restored%1.FDB").arg(n)));
        restore.SetDatabaseAction(draRename);
        QString error;
        restore.Execute(false, error);
        EXPECT_EQ(error, QString()) << c.Member;
        EXPECT_TRUE(restore.Success()) << c.Member;
        EXPECT_EQ(ClientNames(restore.DestFileName()), FNames) << c.Member;
        EXPECT_EQ(FilesIn(target).size(), size_t(n)) << c.Member;
        EXPECT_EQ(FilesIn(FDir.path()), around) << c.Member;
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/zarq-absolute.fbk"));
}

TEST_F(BackupRestoreTest, ArchiveWithoutCommentRestoresItsDatabaseMember)
{
    // Older archives hold the database file itself; it comes before a backup file.
    MakeZip(Path("Old.zip"), {{"db.fbk", QByteArray(512, 'x')}, {"db.fdb", ReadFile(FDB)}});
    TFBRestoreData restore;
    restore.SetSourceFileName(Path("Old.zip"));
    restore.SetDestFileName(Path("FromOld.FDB"));
    restore.SetDatabaseAction(draRename);
    QString error;
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    EXPECT_TRUE(restore.Success());
    EXPECT_EQ(ClientNames(Path("FromOld.FDB")), FNames);
    EXPECT_TRUE(IsOwnerOnly(Path("FromOld.FDB")));
}

TEST_F(BackupRestoreTest, CheckModeReportsTheFirstProblemOfTheSource)
{
    MakeZip(Path("Text.zip"), {{"readme.txt", "hello"}});
    MakeZip(Path("Dots.zip"), {{"..", "x"}});
    MakeZip(Path("Named.zip"), {{"Backup1.fbk", "x"}}, "BACKUP_FILE=Other1.fbk\r\n");
    MakeZip(Path("ByDbName.zip"), {{"ZARQClientData.FDB", "x"}}, "DB_NAME:C:\\Data\\ZARQClientData.FDB\r\n");
    MakeZip(Path("Good.zip"), {{"Good1.fbk", "x"}}, "BACKUP_FILE=Good1.fbk\r\n");
    WriteFile(Path("NotZip.zip"), "this is no archive");

    const struct
    {
        const char* Source;
        const char* Error;  // the start of the text
    } cases[] = {
        {"Missing.zip", "File \""},
        {"Text.zip", "Database not found in comprssed file."},
        {"Dots.zip", "Database not found in comprssed file."},
        {"Named.zip", "Backup file not found in ZIP file.  Unable to proceed."},
        {"NotZip.zip", "Unable to process archive file: "},
        {"ByDbName.zip", ""},
        {"Good.zip", ""},
    };
    for (const auto& c : cases) {
        TFBRestoreData check;
        check.SetSourceFileName(Path(c.Source));
        QString error;
        check.Execute(true, error);
        if (*c.Error)
            EXPECT_THAT(error.toStdString(), StartsWith(c.Error)) << c.Source;
        else
            EXPECT_EQ(error, QString()) << c.Source;
    }
    TFBRestoreData missing;
    missing.SetSourceFileName(Path("Missing.zip"));
    QString error;
    missing.Execute(true, error);
    EXPECT_EQ(error, "File \"" + Path("Missing.zip") + "\" does not exist\r\nRestore failed.");
}

TEST_F(BackupRestoreTest, ASourceOfAnotherKindIsRefused)
{
    WriteFile(Path("notes.txt"), "x");
    TFBRestoreData restore;
    restore.SetSourceFileName(Path("notes.txt"));
    restore.SetDestFileName(Path("Other.FDB"));
    restore.SetDatabaseAction(draRename);
    QString error;
    restore.Execute(false, error);
    EXPECT_EQ(error, QStringLiteral("Source file is not a ZIP or FBK file."));
    EXPECT_FALSE(restore.Success());
    EXPECT_FALSE(QFileInfo::exists(Path("Other.FDB")));
}

TEST_F(BackupRestoreTest, OlderArchivesWithTheTraditionalCipherAndAnEightBitPassword)
{
    if (!zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1))
        GTEST_SKIP() << "the archive library cannot write the traditional cipher";
    const QString password = QString::fromUtf8("p\u00e4sswort");
    const QByteArray latin = password.toLatin1();
    const QString archive = Path("Legacy.zip");
    {
        QDir().mkpath(Path("raw"));
        TFBBackupData backup;
        backup.SetCompressBackup(false);
        const QString fbk = Backup(Path("raw/Raw.fbk"), backup);
        int code = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(za, nullptr);
        zip_source_t* src = zip_source_file(za, QFile::encodeName(fbk).constData(), 0, 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t index = zip_file_add(za, "Legacy1.fbk", src, 0);
        ASSERT_GE(index, 0);
        ASSERT_EQ(zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, latin.constData()), 0);
        ASSERT_EQ(zip_close(za), 0);
    }

    for (const QString& typed : {QStringLiteral("passwort"), password}) {
        TFBRestoreData check;
        check.SetSourceFileName(archive);
        check.SetPassword(typed);
        QString error;
        check.Execute(true, error);
        EXPECT_EQ(error, typed == password ? QString() : QStringLiteral("Password is invalid. Unable to continue."))
            << typed.toStdString();
    }
    TFBRestoreData restore;
    restore.SetSourceFileName(archive);
    restore.SetDestFileName(Path("FromLegacy.FDB"));
    restore.SetDatabaseAction(draRename);
    restore.SetPassword(password);
    QString error;
    restore.Execute(false, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(ClientNames(Path("FromLegacy.FDB")), FNames);
}

TEST_F(BackupRestoreTest, ADamagedOrForeignDatabaseNeverReplacesTheLiveOne)
{
    // Each of these used to be put in place of the client database and the
    // restore reported success.
    const QByteArray fdb = ReadFile(FDB);
    const QByteArray fbk = BackupFileBytes();
    QByteArray garbage(256 * 1024, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) >> 3);
    const QString foreign = Path("raw/Foreign.FDB");
    {
        TFBConnectParams params = TestDBParams(foreign);
        TFBConnection db(params);
        db.CreateDatabase(4096, 1);
    }
    WriteFile(Path("raw/Cut.FDB"), fdb.left(fdb.size() / 2));
    const QString fdbComment = QStringLiteral("BACKUP_FILE=ZARQClientData.FDB\r\n");
    const QString fbkComment = QStringLiteral("BACKUP_FILE=Cut1.fbk\r\n");
    MakeZip(Path("raw/Garbage.zip"), {{"ZARQClientData.FDB", garbage}}, fdbComment);
    MakeZip(Path("raw/Truncated.zip"), {{"ZARQClientData.FDB", fdb.left(fdb.size() / 2)}}, fdbComment);
    MakeZip(Path("raw/Foreign.zip"), {{"ZARQClientData.FDB", ReadFile(foreign)}}, fdbComment);
    MakeZip(Path("raw/CutBackup.zip"), {{"Cut1.fbk", fbk.left(fbk.size() * 9 / 10)}}, fbkComment);

    const QByteArray before = HashOf(FDB);
    const std::set<QString> files = FilesIn(FDir.path());
    const struct
    {
        const char* Source;
        const char* Reason;  // a part of the error text; empty: any
    } cases[] = {
        {"raw/Garbage.zip", "cannot be read"},
        {"raw/Truncated.zip", ""},
        {"raw/Foreign.zip", "it is not a client database"},
        {"raw/CutBackup.zip", ""},
        {"raw/Cut.FDB", ""},
    };
    for (const auto& c : cases) {
        TFBRestoreData restore;
        restore.SetSourceFileName(Path(c.Source));
        restore.SetDestFileName(FDB);
        QStringList shown;
        restore.OnShowError = [&](const QString&, const QString& aMessage) { shown << aMessage; };
        QString error;
        restore.Execute(false, error);
        EXPECT_FALSE(restore.Success()) << c.Source;
        EXPECT_FALSE(error.isEmpty()) << c.Source;
        EXPECT_THAT(error.toStdString(), HasSubstr(c.Reason)) << c.Source;
        EXPECT_EQ(HashOf(FDB), before) << c.Source;
        EXPECT_EQ(FilesIn(FDir.path()), files) << c.Source << ": nothing is left behind";
    }
    EXPECT_EQ(ClientNames(FDB), FNames);

    // A sound database member passes the same check.
    MakeZip(Path("raw/Sound.zip"), {{"ZARQClientData.FDB", fdb}}, fdbComment);
    TFBRestoreData sound;
    sound.SetSourceFileName(Path("raw/Sound.zip"));
    sound.SetDestFileName(Path("Sound.FDB"));
    sound.SetDatabaseAction(draRename);
    QString error;
    sound.Execute(false, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(ClientNames(Path("Sound.FDB")), FNames);
}

TEST_F(BackupRestoreTest, AnArchiveMemberIsBoundInSizeAndNeedsRoomBeforeItIsTakenOut)
{
    const QByteArray fbk = BackupFileBytes();
    MakeZip(Path("Big.zip"), {{"Big1.fbk", fbk}}, "BACKUP_FILE=Big1.fbk\r\n");
    // A member whose data runs past the size it states.
    MakeZip(Path("Lying.zip"), {{"Lying1.fbk", QByteArray(1024 * 1024, '\0')}}, "BACKUP_FILE=Lying1.fbk\r\n");
    SetStatedSize(Path("Lying.zip"), 1000);
    // A member that states far more than its stored bytes could ever hold.
    MakeZip(Path("Bomb.zip"), {{"Bomb1.fbk", QByteArray(4096, '\0')}}, "BACKUP_FILE=Bomb1.fbk\r\n");
    SetStatedSize(Path("Bomb.zip"), 2000000000u);

    const struct
    {
        const char* Source;
        int64_t MaxSize;
        int64_t FreeSpace;  // -1: the disk's own figure
        const char* Error;
    } cases[] = {
        {"Big.zip", 1000, -1, "too large to restore"},
        {"Big.zip", TFBRestoreData::DefaultMaxExtractSize, 1024 * 1024, "Not enough free disk space in"},
        {"Lying.zip", TFBRestoreData::DefaultMaxExtractSize, -1, "holds more data than its stated size"},
        {"Bomb.zip", TFBRestoreData::DefaultMaxExtractSize, -1, "more than 200 times as many"},
    };
    const QByteArray before = HashOf(FDB);
    const std::set<QString> files = FilesIn(FDir.path());
    // A temporary folder of this test's own, to see that nothing stays there.
    const QString temp = Path("temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    const auto restoreTemp = qScopeGuard([&] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
        TFBBackupRestore::SetFreeSpaceProbe({});
    });
    for (const auto& c : cases) {
        TFBBackupRestore::SetFreeSpaceProbe(
            c.FreeSpace < 0 ? TFBBackupRestore::TFreeSpaceProbe() : [&](const QString&) { return c.FreeSpace; });
        TFBRestoreData restore;
        restore.SetSourceFileName(Path(c.Source));
        restore.SetDestFileName(FDB);
        restore.SetMaxExtractSize(c.MaxSize);
        int asked = 0;
        restore.OnPasswordRetry = [&](const QString&, QString&) { return ++asked < 3; };
        QString error;
        restore.Execute(false, error);
        EXPECT_FALSE(restore.Success()) << c.Source;
        EXPECT_THAT(error.toStdString(), HasSubstr(c.Error)) << c.Source;
        EXPECT_EQ(asked, 0) << c.Source << ": no password mends an archive that is not encrypted";
        EXPECT_EQ(HashOf(FDB), before) << c.Source;
        EXPECT_EQ(FilesIn(FDir.path()), files) << c.Source;
        EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList())
            << c.Source;
    }
}

TEST_F(BackupRestoreTest, WorkingFilesArePrivateAndThoseOfAKilledRunAreCleared)
{
    // What a backup and a restore killed part way leave behind, readable by all.
    const auto everyone = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QStringList staleBackup = {".Backup1_Ab12Cd.fbk", ".Backup1_Ef34Gh.zip", ".Backup1_Ef34Gh.zip.Ij56Kl"};
    const QString staleRestore = QStringLiteral(".ZARQClientData_Mn78Op.FDB");
    const QStringList unrelated = {".Backup1_notes.txt", "Backup1_Qr90St.fbk", ".Other1_Uv12Wx.fbk"};
    for (const QString& name : staleBackup + QStringList{staleRestore} + unrelated) {
        WriteFile(Path(name), "client rows");
        QFile::setPermissions(Path(name), everyone);
    }
    const std::set<QString> stale(staleBackup.begin(), staleBackup.end());

    // Every working file seen while the engine and the packer work is private,
    // and so is every working folder.
    std::map<QString, bool> seen;  // name, is a folder
    QStringList open;
    const auto look = [&] {
        const auto entries = QDir(FDir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& e : entries) {
            const QString n = e.fileName();
            if (!n.startsWith(u'.') || stale.count(n) || n == staleRestore || unrelated.contains(n) ||
                n == QStringLiteral(".Backup1_Live12"))
                continue;
            seen[n] = e.isDir();
            struct stat st;
            const bool statted = ::stat(QFile::encodeName(e.filePath()).constData(), &st) == 0;
            if (!statted || (st.st_mode & 0777) != (e.isDir() ? 0700 : 0600))
                open << n;
        }
    };
    // The names a run worked under, left as a kill would leave them.
    const auto leaveBehind = [&] {
        for (const auto& [name, folder] : seen) {
            if (folder) {
                QDir().mkpath(Path(name));
                WriteFile(Path(name + "/ZARQClientData.FDB"), "client rows");
            } else {
                WriteFile(Path(name), "client rows");
                QFile::setPermissions(Path(name), everyone);
            }
        }
    };
    const auto noneLeft = [&](const char* aStep) {
        for (const auto& [name, folder] : seen)
            EXPECT_FALSE(QFileInfo::exists(Path(name))) << aStep << ": " << name.toStdString();
    };

    // A working folder that a live run holds is never taken from it.
    const QString live = Path(".Backup1_Live12");
    ASSERT_TRUE(QDir().mkpath(live));
    WriteFile(live + "/Backup1.fbk", "being written");
    const int liveLock = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(liveLock, 0);
    ASSERT_EQ(::flock(liveLock, LOCK_EX), 0);

    TFBBackupData backup;
    backup.SetOnBackupProcess([&](TFBBackupRestore*, bool&) { look(); });
    QString error;
    backup.BackupData(FDB, Path("Backup.ZIP"), error,
                      [&](TFBBackupRestore*, TBackupRestoreStepType, const QString&, double, bool&) { look(); });
    ASSERT_EQ(error, QString());
    EXPECT_FALSE(seen.empty()) << "no working file was seen";
    EXPECT_EQ(open, QStringList());
    for (const QString& name : staleBackup)
        EXPECT_FALSE(QFileInfo::exists(Path(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(staleRestore))) << "a backup leaves the restore's names alone";
    EXPECT_TRUE(QFileInfo::exists(live + "/Backup1.fbk")) << "a live run's folder was removed";
    ::close(liveLock);
    seen[QStringLiteral(".Backup1_Live12")] = true;  // once let go, it is one of a killed run
    leaveBehind();
    TFBBackupData next;
    next.BackupData(FDB, Path("Backup.ZIP"), error, {});
    ASSERT_EQ(error, QString());
    noneLeft("backup");

    seen.clear();
    TFBRestoreData restore;
    restore.SetSourceFileName(Path("Backup1.ZIP"));
    restore.SetDestFileName(FDB);
    restore.SetOnProgress([&](TFBBackupRestore*, TBackupRestoreStepType aStep, const QString&, double, bool&) {
        if (aStep == bratRestoringDB)
            look();
    });
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    EXPECT_FALSE(seen.empty()) << "no working database was seen";
    EXPECT_EQ(open, QStringList());
    EXPECT_TRUE(IsOwnerOnly(FDB));
    EXPECT_FALSE(QFileInfo::exists(Path(staleRestore)));
    leaveBehind();
    restore.SetOnProgress({});
    restore.Execute(false, error);
    ASSERT_EQ(error, QString());
    noneLeft("restore");
    for (const QString& name : unrelated)
        EXPECT_TRUE(QFileInfo::exists(Path(name))) << name.toStdString();
}
