// Workbooks locked with a password, told from their container before a reader
// parses them: compound files made here, stream by stream.

#include "XlsxFixture.h"

#include "clients/import/WorkbookEncryption.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TWorkbookCase
{
    const char* What;
    QList<QPair<QString, QByteArray>> Streams;
    bool Encrypted;
};

} // namespace

TEST(WorkbookEncryptionTest, CompoundFilesAreEncryptedByTheirStreams)
{
    const QByteArray package(5000, 'x');
    const QList<TWorkbookCase> cases{
        {"an encrypted .xlsx", {{"EncryptionInfo", QByteArray(200, '\4')}, {"EncryptedPackage", package}}, true},
        {"the stream names in another case", {{"ENCRYPTIONINFO", QByteArray(200, '\4')}}, true},
        {"an .xls with a password record", {{"Workbook", XlsWorkbookStream(true, 6000)}}, true},
        {"a small .xls in the mini stream", {{"Workbook", XlsWorkbookStream(true, 300)}}, true},
        {"a BIFF5 book with a password record", {{"Book", XlsWorkbookStream(true, 300)}}, true},
        {"a plain .xls", {{"Workbook", XlsWorkbookStream(false, 6000)}}, false},
        {"a plain small .xls", {{"Workbook", XlsWorkbookStream(false, 300)}}, false},
        {"a compound file of something else", {{"WordDocument", QByteArray(5000, '\0')}}, false},
    };
    QTemporaryDir dir;
    for (const TWorkbookCase& c : cases) {
        const QString file = dir.filePath(QStringLiteral("book.xls"));
        WriteCompoundFile(file, c.Streams);
        EXPECT_EQ(IsEncryptedWorkbook(file), c.Encrypted) << c.What;
    }
}

TEST(WorkbookEncryptionTest, WorkbooksAndDamagedFilesAreLeftToTheReaders)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("census.xlsx"));
    WriteXlsx(book, {{"Sheet1", ""}}, QByteArray());
    EXPECT_FALSE(IsEncryptedWorkbook(book));
    EXPECT_NO_THROW(CheckWorkbookNotEncrypted(book));
    EXPECT_FALSE(IsEncryptedWorkbook(dir.filePath(QStringLiteral("missing.xlsx"))));

    // Cut after the header or with a directory sector beyond the end: nothing found, nothing read past the file.
    const QString cut = dir.filePath(QStringLiteral("cut.xlsx"));
    WriteCompoundFile(cut, {{"EncryptionInfo", QByteArray(200, '\4')}});
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    f.resize(512);
    f.close();
    EXPECT_FALSE(IsEncryptedWorkbook(cut));
    bytes[0x30] = '\x7F'; // the first directory sector far past the end
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    EXPECT_FALSE(IsEncryptedWorkbook(cut));
    // A chain that loops back on itself ends.
    bytes[0x30] = 1;
    bytes[512 + 4] = 1; // FAT: the directory sector's next is itself
    bytes[512 + 5] = bytes[512 + 6] = bytes[512 + 7] = 0;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    EXPECT_TRUE(IsEncryptedWorkbook(cut));

    const QString locked = dir.filePath(QStringLiteral("locked.xlsx"));
    WriteCompoundFile(locked, {{"EncryptionInfo", QByteArray(200, '\4')}});
    try {
        CheckWorkbookNotEncrypted(locked);
        ADD_FAILURE() << "no error for an encrypted workbook";
    } catch (const EWorkbookEncrypted& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The workbook \"locked.xlsx\" is encrypted with a password"));
    }
}
