#include "platform/registry/FBConnLibConfig.h"
#include "platform/registry/ProgFeatures.h"
#include "platform/registry/RegRoutines.h"

#include "foundation/routines/FileRoutines.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString DatabaseKey = QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Database");

class FBConnLibConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(FDir.path());
    }
    void TearDown() override { TRegistry::SetStorageFolder(QString()); }

    static void Write(const QString& aKey, const std::function<void(TRegistry&)>& aWrite)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(aKey, true));
        aWrite(reg);
    }
    static bool StoredClientValue()
    {
        TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
        return reg.OpenKeyReadOnly(DatabaseKey) && reg.ValueExists(QStringLiteral("ClientDBLibType"));
    }

    QTemporaryDir FDir;
};

QString SystemLib() { return QString::fromLatin1(SystemFBClientLibrary); }
QString OldLib() { return GetAppFolder() + QStringLiteral("FB 1.56/libgds.so.0"); }

} // namespace

TEST_F(FBConnLibConfigTest, StoredValuesChooseTheLibraries)
{
    struct Case
    {
        const char* Name;
        QString Client, Support; // empty: not stored
        TFBLibFileType WantClient, WantSupport;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, flft12, flft12},
        {"client 0", QStringLiteral("0"), {}, flft10, flft12},
        {"client 1", QStringLiteral("1"), {}, flft12, flft12},
        {"client out of range", QStringLiteral("7"), {}, flft12, flft12},
        {"client negative", QStringLiteral("-1"), {}, flft12, flft12},
        {"client not a number", QStringLiteral("abc"), {}, flft12, flft12},
        {"support 0", {}, QStringLiteral("0"), flft12, flft10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TRegistry reg;
            reg.DeleteKey(DatabaseKey);
        }
        Write(DatabaseKey, [&](TRegistry& reg) {
            reg.WriteString(QStringLiteral("Other"), QStringLiteral("x"));
            if (!c.Client.isEmpty())
                reg.WriteString(QStringLiteral("ClientDBLibType"), c.Client);
            if (!c.Support.isEmpty())
                reg.WriteString(QStringLiteral("SupportDBLibType"), c.Support);
        });
        TFBConnLibConfig config;
        EXPECT_EQ(config.ClientDBLibFileType(), c.WantClient);
        EXPECT_EQ(config.SupportDBLibFileType(), c.WantSupport);
        EXPECT_EQ(config.ClientDBLibFileName(), c.WantClient == flft10 ? OldLib() : SystemLib());
        EXPECT_EQ(config.SupportDLibBFileName(), c.WantSupport == flft10 ? OldLib() : SystemLib());
    }
}

TEST_F(FBConnLibConfigTest, OnlyTheOldLibraryIsStoredAndSwitchingBackDeletesIt)
{
    {
        TFBConnLibConfig config;
        EXPECT_FALSE(StoredClientValue());
        config.SwitchClientDBLibFileType();
        EXPECT_EQ(config.ClientDBLibFileType(), flft10);
        EXPECT_TRUE(StoredClientValue());
    }
    {
        TFBConnLibConfig config;
        EXPECT_EQ(config.ClientDBLibFileType(), flft10);
        EXPECT_EQ(config.ClientDBLibFileName(), OldLib());
        config.SwitchClientDBLibFileType();
        EXPECT_FALSE(StoredClientValue());
    }
    TFBConnLibConfig config;
    EXPECT_EQ(config.ClientDBLibFileType(), flft12);
}

TEST_F(FBConnLibConfigTest, ATestWithSavingOffLeavesTheStoredChoice)
{
    TFBConnLibConfig config;
    config.SetAllowSave(false);
    config.SwitchClientDBLibFileType();
    EXPECT_EQ(config.ClientDBLibFileName(), OldLib());
    config.SetClientDBLibFileType(flft12);
    config.SwitchClientDBLibFileType();
    EXPECT_FALSE(StoredClientValue());
    config.SetClientDBLibFileType(flft12);
    config.SetAllowSave(true);
    EXPECT_EQ(TFBConnLibConfig().ClientDBLibFileType(), flft12);
}

TEST(FBConnLibConfig, LibraryFilesAndVersions)
{
    EXPECT_EQ(TFBConnLibConfig::LibFileName(flft10), QStringLiteral("FB 1.56/libgds.so.0"));
    EXPECT_EQ(TFBConnLibConfig::LibFileName(flft12), QStringLiteral("FB 3/libfbclient.so.2"));
    EXPECT_EQ(TFBConnLibConfig::LatestODSVersion(), QStringLiteral("12.0"));
    const std::pair<const char*, bool> versions[] = {
        {"10.1", true}, {"12.0", true}, {"12.0 ", false}, {"11.2", false}, {"12", false}, {"", false}, {"13.0", false},
    };
    for (const auto& [text, valid] : versions)
        EXPECT_EQ(TFBConnLibConfig::ValidODSVersion(QString::fromLatin1(text)), valid) << text;
}

TEST_F(FBConnLibConfigTest, FederalImportIsOnWhenTheValueExistsAtAll)
{
    const QString features = QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Features");
    EXPECT_FALSE(TProgFeatures().FederalImport());
    Write(features, [](TRegistry& reg) { reg.WriteString(QStringLiteral("Other"), QStringLiteral("1")); });
    EXPECT_FALSE(TProgFeatures().FederalImport());
    Write(features, [](TRegistry& reg) { reg.WriteString(QStringLiteral("FederalImport"), QString()); });
    EXPECT_TRUE(TProgFeatures().FederalImport());
    Write(features, [](TRegistry& reg) { reg.WriteString(QStringLiteral("FederalImport"), QStringLiteral("0")); });
    EXPECT_TRUE(TProgFeatures().FederalImport());
}
