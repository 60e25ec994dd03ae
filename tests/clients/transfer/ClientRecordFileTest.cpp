#include "clients/transfer/ClientRecordFile.h"

#include "database/backup/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

int EncryptionMethod(const QString& aFile)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(aFile).constData(), ZIP_RDONLY, &err);
    if (!z)
        return -1;
    zip_stat_t st;
    zip_stat_init(&st);
    const int method = zip_stat_index(z, 0, 0, &st) == 0 ? int(st.encryption_method) : -1;
    zip_close(z);
    return method;
}

} // namespace

TEST(ClientRecordFile, SavedWithAPasswordIsAnAes256EntryAndReadsBack)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("client.zip");
    const QByteArray stream("ZARQCLNT\x01\x00 and the rest", 24);
    ClientRecordFile::Save(file, QString::fromUtf8("pässword"), stream, 1231);
    EXPECT_EQ(EncryptionMethod(file), ZIP_EM_AES_256);

    TZipArchive zip(file, TZipArchive::TMode::Read);
    EXPECT_EQ(zip.MemberName(0), QString::fromLatin1(ClientRecordFile::EntryName));
    // The comment ends with the version and names no one.
    EXPECT_TRUE(zip.Comment().endsWith("DB Version: 1231"));
    EXPECT_EQ(zip.Comment(), ClientRecordFile::Comment(1231));

    const auto content = ClientRecordFile::Load(file, QString::fromUtf8("pässword"));
    EXPECT_EQ(content.Stream, stream);
    EXPECT_EQ(content.DBVersion, 1231);
    EXPECT_EQ(ClientRecordFile::ReadDBVersion(file), 1231);
}

TEST(ClientRecordFile, WithoutPasswordIsStoredPlain)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("client.zip");
    ClientRecordFile::Save(file, QString(), "abc", 7);
    EXPECT_EQ(EncryptionMethod(file), ZIP_EM_NONE);
    EXPECT_EQ(ClientRecordFile::Load(file, QString()).Stream, QByteArray("abc"));
}

TEST(ClientRecordFile, WrongPasswordMissingEntryAndDamagedFileGiveTheirBoxes)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("client.zip");
    ClientRecordFile::Save(file, "right", "abc", 7);
    try {
        ClientRecordFile::Load(file, "wrong");
        FAIL();
    } catch (const EClientRecordFile& e) {
        EXPECT_EQ(e.Caption(), "Exception Restoring Client Record");
        EXPECT_TRUE(e.Message().startsWith("An exception occurred reading the client record. Unable to restore client data."));
    }

    const QString other = QDir(dir.path()).filePath("other.zip");
    const QString member = QDir(dir.path()).filePath("notes.txt");
    QFile f(member);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    {
        TZipArchive zip(other, TZipArchive::TMode::Create);
        zip.AddFile(member, "notes.txt");
        zip.Close();
    }
    try {
        ClientRecordFile::Load(other, {});
        FAIL();
    } catch (const EClientRecordFile& e) {
        EXPECT_EQ(e.Caption(), "Client Record File Not Found");
        EXPECT_EQ(e.Message(), "Unable to locate client record file in ZIP file [ZARQ Client Record.Dat].\r\rClient record cannot be restored.");
    }

    const QString junk = QDir(dir.path()).filePath("junk.zip");
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("not a zip file at all");
    j.close();
    EXPECT_THROW(ClientRecordFile::Load(junk, {}), EClientRecordFile);
}

TEST(ClientRecordFile, VersionFromTheCommentAndTheQuestion)
{
    struct Case { const char* Comment; int Version; };
    const Case cases[] = {
        {"ZARQ Client Record\rDB Version: 1231", 1231},
        {"DB Version: 42 and more text", 42},
        {"no version here", 0},
        {"DB Version: ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientRecordFile::DBVersionFromComment(c.Comment), c.Version) << c.Comment;
    EXPECT_EQ(ClientRecordFile::VersionQuestion(1231, 1231), QString());
    EXPECT_EQ(ClientRecordFile::VersionQuestion(0, 1231), "Unable to located datagbase version in ZIP file.");
    EXPECT_EQ(ClientRecordFile::VersionQuestion(1200, 1231),
              "DB Version in ZIP file (1200) does not match active database version (1231). Do you wish to continue?");
}
