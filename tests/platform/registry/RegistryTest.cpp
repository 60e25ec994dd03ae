#include "platform/registry/RegRoutines.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(FDir.path());
    }
    void TearDown() override { TRegistry::SetStorageFolder(QString()); }

    QTemporaryDir FDir;
};

const QString ProgramKey = QString::fromLatin1(ProgramRegKey);

} // namespace

TEST_F(RegistryTest, ValuesSurviveANewObjectAndMatchNamesIgnoringCase)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Database\\Local DB"), true));
        reg.WriteString(QStringLiteral("Server"), QStringLiteral("localhost"));
        reg.WriteInteger(QStringLiteral("Port"), 3050);
        reg.WriteBool(QStringLiteral("Enabled"), true);
        reg.WriteDateTime(QStringLiteral("LastBackupDate"), 46000.75);
        reg.WriteBinaryData(QStringLiteral("Blob"), QByteArray("\x00\x01\xff", 3));
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\software\\MARROWIND, INC.\\database\\local db")));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Marrowind, Inc.\\Database\\Local DB"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("SERVER")), QStringLiteral("localhost"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("port")), 3050);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Enabled")));
    EXPECT_DOUBLE_EQ(reg.ReadDateTime(QStringLiteral("LastBackupDate")), 46000.75);
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Blob")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Blob")), TRegDataType::rdBinary);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Server")), TRegDataType::rdString);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Missing")), TRegDataType::rdUnknown);
    EXPECT_TRUE(QFile::exists(TRegistry::StorageFileName(TRegRootKey::HKEY_CURRENT_USER)));
    EXPECT_TRUE(TRegistry::StorageFileName(TRegRootKey::HKEY_CURRENT_USER).startsWith(FDir.path()));
}

TEST_F(RegistryTest, RewritingAValueUnderOtherCaseKeepsOneValue)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Agent"), true));
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("A"));
    reg.WriteString(QStringLiteral("NAME"), QStringLiteral("B"));
    EXPECT_EQ(reg.GetValueNames(), QStringList{QStringLiteral("Name")});
    EXPECT_EQ(reg.ReadString(QStringLiteral("name")), QStringLiteral("B"));
}

TEST_F(RegistryTest, MissingAndMalformedValues)
{
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(ProgramKey + QStringLiteral("\\Nowhere"), false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(ProgramKey + QStringLiteral("\\Nowhere")));
    EXPECT_FALSE(reg.KeyExists(ProgramKey + QStringLiteral("\\Nowhere")));
    ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Database"), true));
    reg.WriteString(QStringLiteral("Text"), QStringLiteral("abc"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Missing")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Text")), ERegistryException);
    int value = 42;
    EXPECT_FALSE(reg.TryReadInteger(QStringLiteral("Text"), value));
    EXPECT_EQ(value, 42);
    EXPECT_THROW(reg.ReadFloat(QStringLiteral("Text")), ERegistryException);
}

TEST_F(RegistryTest, DeletingKeysAndValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Database\\BackupFiles"), true));
    reg.WriteString(QStringLiteral("Item0"), QStringLiteral("x"));
    reg.WriteString(QStringLiteral("Item1"), QStringLiteral("y"));
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("item0")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("item0")));
    EXPECT_EQ(reg.GetValueNames(), QStringList{QStringLiteral("Item1")});
    ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Database"), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("BackupFiles")});
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("backupfiles")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("BackupFiles")));
    EXPECT_FALSE(reg.HasSubKeys());
}

TEST_F(RegistryTest, ReadOnlyAccessNeverWrites)
{
    {
        TRegistry writer;
        ASSERT_TRUE(writer.OpenKey(ProgramKey + QStringLiteral("\\Database"), true));
        writer.WriteString(QStringLiteral("LastConnection"), QStringLiteral("1"));
    }
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(ProgramKey + QStringLiteral("\\Database")));
    EXPECT_THROW(reader.WriteString(QStringLiteral("LastConnection"), QStringLiteral("0")), ERegistryException);
    EXPECT_FALSE(reader.DeleteValue(QStringLiteral("LastConnection")));
    EXPECT_EQ(reader.ReadString(QStringLiteral("LastConnection")), QStringLiteral("1"));

    // The machine's settings are read only whatever the caller asks.
    TRegistry machine(TRegRootKey::HKEY_LOCAL_MACHINE, false);
    EXPECT_TRUE(machine.ReadOnly());
    EXPECT_FALSE(machine.OpenKey(ProgramKey + QStringLiteral("\\Database"), true));
    EXPECT_THROW(machine.WriteString(QStringLiteral("X"), QStringLiteral("1")), ERegistryException);
    EXPECT_FALSE(QFile::exists(TRegistry::StorageFileName(TRegRootKey::HKEY_LOCAL_MACHINE)));
}

TEST_F(RegistryTest, IniFileSectionsAreKeysBelowTheProgramKey)
{
    auto ini = OpenRegIniFile(TRegRootKey::HKEY_CURRENT_USER, false);
    ini->WriteString(QStringLiteral("MainForm"), QStringLiteral("Left"), QStringLiteral("10"));
    ini->WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), -5);
    ini->WriteBool(QStringLiteral("Database"), QStringLiteral("PersistLogin"), true);
    ini->WriteString(QStringLiteral("Database\\AppServer"), QStringLiteral("Port"), QStringLiteral("211"));

    auto read = OpenRegIniFile(TRegRootKey::HKEY_CURRENT_USER, true);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("mainform"), QStringLiteral("left"), 0), 10);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), 0), -5);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Width"), 400), 400);
    EXPECT_TRUE(read->ReadBool(QStringLiteral("Database"), QStringLiteral("PersistLogin"), false));
    EXPECT_EQ(read->ReadString(QStringLiteral("Database\\AppServer"), QStringLiteral("Port"), QString()), QStringLiteral("211"));
    EXPECT_EQ(read->ReadString(QStringLiteral("Nowhere"), QStringLiteral("Port"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(read->ReadSection(QStringLiteral("MainForm")), (QStringList{QStringLiteral("Left"), QStringLiteral("Top")}));
    EXPECT_EQ(read->ReadSectionValues(QStringLiteral("MainForm")), (QStringList{QStringLiteral("Left=10"), QStringLiteral("Top=-5")}));
    EXPECT_TRUE(read->SectionExists(QStringLiteral("Database\\AppServer")));
    EXPECT_THROW(read->WriteString(QStringLiteral("MainForm"), QStringLiteral("Left"), QStringLiteral("1")), ERegistryException);

    ini->EraseSection(QStringLiteral("MainForm"));
    EXPECT_FALSE(ini->SectionExists(QStringLiteral("MainForm")));
    EXPECT_TRUE(ini->ValueExists(QStringLiteral("Database"), QStringLiteral("persistlogin")));
    ini->DeleteKey(QStringLiteral("Database"), QStringLiteral("PersistLogin"));
    EXPECT_FALSE(ini->ValueExists(QStringLiteral("Database"), QStringLiteral("PersistLogin")));
}

TEST_F(RegistryTest, StringListsDropEmptyItemsAndReplaceTheOldList)
{
    auto ini = OpenRegIniFile(TRegRootKey::HKEY_CURRENT_USER, false);
    const QString section = QStringLiteral("Database\\BackupFiles");
    WriteRegStrings(*ini, section, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    WriteRegStrings(*ini, section, {QStringLiteral("/x/one.zip"), QString(), QStringLiteral("/x/two.zip")});
    EXPECT_EQ(ini->ReadInteger(section, QStringLiteral("Count"), 0), 3);
    EXPECT_FALSE(ini->ValueExists(section, QStringLiteral("Item3")));
    QStringList back{QStringLiteral("stale")};
    ReadRegStrings(*ini, section, back);
    EXPECT_EQ(back, (QStringList{QStringLiteral("/x/one.zip"), QStringLiteral("/x/two.zip")}));
    ReadRegStrings(*ini, QStringLiteral("Nowhere"), back);
    EXPECT_TRUE(back.isEmpty());
}

TEST_F(RegistryTest, RegReadStringGivesTextOfAnyValue)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ProgramKey + QStringLiteral("\\Support"), true));
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("value"));
        reg.WriteBinaryData(QStringLiteral("Raw"), QByteArray("AB"));
    }
    const auto root = TRegRootKey::HKEY_CURRENT_USER;
    EXPECT_EQ(RegReadString(root, ProgramKey + QStringLiteral("\\Support"), QStringLiteral("Name")), QStringLiteral("value"));
    EXPECT_EQ(RegReadString(root, ProgramKey + QStringLiteral("\\Support"), QStringLiteral("Raw")), QStringLiteral("AB"));
    EXPECT_EQ(RegReadString(root, ProgramKey + QStringLiteral("\\Support"), QStringLiteral("None")), QString());
    EXPECT_EQ(RegReadString(root, ProgramKey + QStringLiteral("\\Nowhere"), QStringLiteral("Name")), QString());
}
