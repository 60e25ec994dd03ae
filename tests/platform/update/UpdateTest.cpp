#include "foundation/settings/SetupUpdates.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/registry/Registry.h"
#include "platform/update/ZARQUpdate.h"
#include "../../support/LoopbackHttpsServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class TUpdateTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zarq_update_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QCoreApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const GUpdateEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUpdateTestEnvironment);

TMemIniFile UpdateIni(const QStringList& aLines)
{
    TMemIniFile ini;
    ini.SetStrings(aLines);
    return ini;
}

} // namespace

TEST(SetupUpdatesTest, ReadsOlderSectionAndSkipsBadStates)
{
    TSetupUpdates setup;
    TMemIniFile old = UpdateIni({"[Main]", "CheckForUpdates=0", "CheckForUpdateFreq=7", "[Other]"});
    setup.LoadSettings(old);
    EXPECT_FALSE(setup.Active());
    EXPECT_EQ(setup.Frequency(), TSetupUpdates::ufDaily); // above 2 reads as daily

    TMemIniFile now = UpdateIni({"[AppUpdates]", "CheckForUpdateFreq=1", "StateIDs=22, x, -4, 0, 35"});
    setup.LoadSettings(now);
    EXPECT_TRUE(setup.Active());
    EXPECT_EQ(setup.Frequency(), TSetupUpdates::ufWeekly);
    EXPECT_EQ(setup.StateIds().CommaText(), "22, 35");
    EXPECT_EQ(setup.StateAbbrs(), "MI,OH");

    TMemIniFile saved;
    setup.SaveSettings(saved);
    EXPECT_EQ(saved.ReadString("AppUpdates", "StateIDs", ""), "22, 35");
    EXPECT_EQ(saved.ReadInteger("AppUpdates", "CheckForUpdateFreq", -1), 1);
}

TEST(SetupUpdatesTest, CheckRunsWhenTheFrequencysDaysHavePassed)
{
    const TDateTime today = DateTime::EncodeDateTime(2026, 12, 16, 15, 0, 0);
    const Clock::TFixedClock clock(today);
    const int day = static_cast<int>(today);
    struct Case
    {
        int Frequency;
        int DaysAgo;
        bool Active;
        bool Expected;
    };
    const Case cases[] = {{TSetupUpdates::ufWeekly, 7, true, true},  {TSetupUpdates::ufWeekly, 6, true, false},
                          {TSetupUpdates::ufDaily, 1, true, true},   {TSetupUpdates::ufDaily, 0, true, false},
                          {TSetupUpdates::ufMonthly, 29, true, false}, {TSetupUpdates::ufMonthly, 30, false, false}};
    for (const Case& c : cases) {
        TSetupUpdates setup;
        setup.SetFrequency(c.Frequency);
        setup.SetActive(c.Active);
        setup.SetLastChecked(day - c.DaysAgo);
        EXPECT_EQ(setup.CheckForUpdate(), c.Expected) << c.Frequency << " " << c.DaysAgo;
    }
}

TEST(SetupUpdatesTest, LastCheckDayLivesInTheRegistryNotTheText)
{
    ClearMemoryConfigRegistry();
    TMemIniFile text;
    TSetupUpdates saved;
    saved.SetLastChecked(46010);
    saved.SaveSettings(text);
    QStringList lines;
    text.GetStrings(lines);
    EXPECT_FALSE(lines.join("\n").contains("LastCheck", Qt::CaseInsensitive));
    EXPECT_EQ(TBaseConfig::OpenRegistry()->ReadInteger(QString(), "LastCheckUpdate", 0), 46010);

    TSetupUpdates loaded;
    loaded.LoadSettings(text);
    EXPECT_EQ(loaded.LastChecked(), 46010);
    ClearMemoryConfigRegistry();
    loaded.LoadSettings(text);
    EXPECT_EQ(loaded.LastChecked(), 0);
}

TEST(UpdateInfoTest, StatesNotices)
{
    struct Case
    {
        QString Line;
        int Day;
        QStringList States;
    };
    const Case cases[] = {
        {"46010 MI;OH / spring release", 46010, {"MI", "OH"}},
        {"46010  ALL", 46010, {"ALL"}},
        {"46010 TX CA;NY", 46010, {"TX", "CA", "NY"}},
        {"46010=ALL", 0, {}},
        {"46010", 0, {}},
    };
    for (const Case& c : cases) {
        const TUpdateStatesNotice n = TUpdateInfo::ParseStatesLine(c.Line);
        EXPECT_EQ(n.Day, c.Day) << c.Line.toStdString();
        EXPECT_EQ(n.States, c.States) << c.Line.toStdString();
    }

    TUpdateInfo info;
    info.StatesLines = {"46010 MI", "46009 ALL"};
    EXPECT_FALSE(info.StatesAllow(46010, {"MI"}));  // same day as the program: not newer
    info.StatesLines = {"46011 mi"};
    EXPECT_TRUE(info.StatesAllow(46010, {"MI"}));
    EXPECT_FALSE(info.StatesAllow(46010, {"OH"}));
    EXPECT_FALSE(info.StatesAllow(46010, {}));
    info.StatesLines = {"46011 All"};
    EXPECT_TRUE(info.StatesAllow(46010, {}));
}

TEST(UpdateInfoTest, RefusesFilesItCannotTrust)
{
    const QByteArray hash(64, 'a');
    EXPECT_NO_THROW(TUpdateInfo::Parse("[update]\nVersion=2.0\nFile=ZARQSetup.EXE\nSHA256=" + hash));
    for (const QByteArray& text : {QByteArray("[update]\nVersion=2.0\nFile=../evil.exe\nSHA256=") + hash,
                                   QByteArray("[update]\nVersion=2.0\nFile=/tmp/x.exe\nSHA256=") + hash,
                                   QByteArray("[update]\nVersion=2.0\nFile=ZARQSetup.EXE\n"),
                                   QByteArray("[update]\nFile=ZARQSetup.EXE\nSHA256=") + hash})
        EXPECT_THROW(TUpdateInfo::Parse(text), EConvertError) << text.toStdString();
    EXPECT_GT(CompareUpdateVersions("1.10", "1.9"), 0);
    EXPECT_EQ(CompareUpdateVersions("2.0.0", "2.0"), 0);
}

// ---------------------------------------------------------------- network

namespace {

class UpdateServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FServer = std::make_unique<TLoopbackHttpsServer>([this](const TLoopbackHttpsServer::TRequest& aRequest) {
            FAsked << aRequest.Path;
            const auto it = FFiles.find(aRequest.Path);
            return it == FFiles.end() ? TLoopbackHttpsServer::TResponse{404, "missing"} : TLoopbackHttpsServer::TResponse{200, it->second};
        });
        ASSERT_TRUE(FServer->IsListening());
        UpdateSettings::SetBaseURL(FServer->BaseUrl() + "/updates/");
        UpdateSettings::SetPublicKey({});
        TBaseZARQUpdate::SetSslConfiguration(FServer->ClientConfiguration());
        SetRelease("2.0.0.0", "46011 MI / Michigan plans");
    }
    void TearDown() override
    {
        TBaseZARQUpdate::SetSslConfiguration(std::nullopt);
        UpdateSettings::SetBaseURL(QString());
    }
    void SetRelease(const QString& aVersion, const QString& aStates, const QByteArray& aInstaller = QByteArray(20000, 'i'),
                    QByteArray aHash = {})
    {
        if (aHash.isEmpty())
            aHash = QCryptographicHash::hash(aInstaller, QCryptographicHash::Sha256).toHex();
        FFiles["/updates/" + UpdateSettings::InfoFileName().toUtf8()] =
            ("[update]\nVersion=" + aVersion + "\nFile=ZARQSetup.EXE\nSHA256=" + QString::fromLatin1(aHash) + "\n[states]\n" + aStates + "\n")
                .toUtf8();
        FFiles["/updates/ZARQSetup.EXE"] = aInstaller;
    }
    struct TCheck
    {
        bool Done = false;
        bool NewVersion = false;
        bool Error = false;
        TUpdateInfo Info;
    };
    TCheck Check(bool aForce, const QStringList& aStates)
    {
        TCheck out;
        TCheckForZARQUpdate check(aForce, aStates);
        check.AppDay = 46010;
        check.AppVersion = "1.5.0.0";
        QObject::connect(&check, &TCheckForZARQUpdate::AfterCheckForUpdate, [&] {
            out = {true, check.NewVersionAvailable(), check.ErrorOccurred(), check.Info()};
        });
        check.Start();
        TLoopbackHttpsServer::WaitFor([&] { return out.Done; });
        return out;
    }
    struct TDownload
    {
        bool Done = false;
        QString File;
        QStringList Errors;
        qint64 LastSize = 0;
        bool FileExisted = false;
        QFileDevice::Permissions FolderRights;
    };
    TDownload Download(const TUpdateInfo& aInfo, const QByteArray& aTrustedSHA256 = {})
    {
        TDownload out;
        TDownlaodZARQUpdate download(aInfo);
        download.SetTrustedSHA256(aTrustedSHA256);
        QObject::connect(&download, &TDownlaodZARQUpdate::DownloadProgress, [&](qint64, qint64 aSize) { out.LastSize = aSize; });
        QObject::connect(&download, &TDownlaodZARQUpdate::FileDownloaded, [&](const QString& aName) {
            out.Done = true;
            out.File = aName;
            out.FileExisted = QFile::exists(aName);
            out.FolderRights = QFileInfo(QFileInfo(aName).absolutePath()).permissions();
        });
        QObject::connect(&download, &TDownlaodZARQUpdate::DownloadFailure, [&] {
            out.Done = true;
            out.Errors = download.ErrorMsgs();
        });
        download.Start();
        TLoopbackHttpsServer::WaitFor([&] { return out.Done; });
        // The private folder goes with the download object.
        return out;
    }
    static QByteArray Openssl(const QStringList& aArgs, const QByteArray& aInput = {})
    {
        QProcess p;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start("openssl", aArgs);
        p.write(aInput);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    }

    static QByteArray Sha(const QByteArray& aBytes) { return QCryptographicHash::hash(aBytes, QCryptographicHash::Sha256).toHex(); }

    std::unique_ptr<TLoopbackHttpsServer> FServer;
    std::map<QByteArray, QByteArray> FFiles;
    QList<QByteArray> FAsked;
};

} // namespace

TEST_F(UpdateServerTest, CheckFiltersByFollowedStatesUnlessForced)
{
    TCheck c = Check(false, {"MI"});
    ASSERT_TRUE(c.Done);
    EXPECT_FALSE(c.Error);
    EXPECT_TRUE(c.NewVersion);
    EXPECT_EQ(c.Info.Version, "2.0.0.0");

    EXPECT_FALSE(Check(false, {"OH"}).NewVersion);
    EXPECT_FALSE(Check(false, {}).NewVersion);
    EXPECT_TRUE(Check(true, {}).NewVersion);

    SetRelease("2.0.0.0", "46011 ALL");
    EXPECT_TRUE(Check(false, {}).NewVersion);
    SetRelease("1.5.0.0", "46011 ALL");
    EXPECT_FALSE(Check(true, {}).NewVersion);
}

TEST_F(UpdateServerTest, CheckErrorsAreReported)
{
    FFiles.clear();
    TCheck c = Check(true, {});
    EXPECT_TRUE(c.Error);
    EXPECT_FALSE(c.NewVersion);

    UpdateSettings::SetBaseURL(FServer->BaseUrl().replace("https:", "http:"));
    EXPECT_TRUE(Check(true, {}).Error);

    // No server named by the installation: an error, never a guessed address.
    UpdateSettings::SetBaseURL(QString());
    EXPECT_FALSE(UpdateSettings::ServerConfigured());
    TCheckForZARQUpdate check(true, {});
    check.Start();
    ASSERT_FALSE(check.ErrorMsgs().isEmpty());
    EXPECT_EQ(check.ErrorMsgs().first(), "No update server is set for this installation.");
}

TEST_F(UpdateServerTest, DownloadKeepsAVerifiedInstallerInAPrivateFolder)
{
    const TCheck c = Check(true, {});
    const TDownload d = Download(c.Info, Sha(QByteArray(20000, 'i')).toUpper());
    ASSERT_TRUE(d.Done);
    EXPECT_TRUE(d.Errors.isEmpty()) << d.Errors.join("; ").toStdString();
    EXPECT_TRUE(d.FileExisted);
    EXPECT_EQ(QFileInfo(d.File).fileName(), "ZARQSetup.EXE");
    EXPECT_EQ(d.FolderRights & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    EXPECT_EQ(d.LastSize, 20000);
}

TEST_F(UpdateServerTest, InstallerWithAnotherHashIsRefusedAndDeleted)
{
    // With a key, the information file's hash; without one, only the hash from another channel.
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem");
    Openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", key});
    UpdateSettings::SetPublicKey(Openssl({"pkey", "-in", key, "-pubout"}));
    SetRelease("2.0.0.0", "46011 ALL", QByteArray(20000, 'i'), Sha("other"));
    const QString installerFile = dir.filePath("installer");
    QFile f(installerFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(20000, 'i'));
    f.close();
    FFiles["/updates/ZARQSetup.EXE.sig"] = Openssl({"dgst", "-sha256", "-sign", key, installerFile});
    TDownload d = Download(Check(true, {}).Info);
    ASSERT_TRUE(d.Done);
    EXPECT_TRUE(d.File.isEmpty());
    ASSERT_FALSE(d.Errors.isEmpty());
    EXPECT_TRUE(d.Errors.last().contains("SHA-256"));

    // A server that replaced its installer and the hash beside it.
    UpdateSettings::SetPublicKey({});
    SetRelease("2.0.0.0", "46011 ALL", QByteArray(20000, 'x'));
    d = Download(Check(true, {}).Info, Sha(QByteArray(20000, 'i')));
    ASSERT_TRUE(d.Done);
    EXPECT_TRUE(d.File.isEmpty());
    ASSERT_FALSE(d.Errors.isEmpty());
    EXPECT_TRUE(d.Errors.last().contains("SHA-256"));
}

TEST_F(UpdateServerTest, WithoutASigningKeyNoInstallerIsFetchedOnTheServersWordAlone)
{
    const TUpdateInfo info = Check(true, {}).Info;
    for (const QByteArray& trusted : {QByteArray(), QByteArray("not a hash"), QByteArray(63, 'a')}) {
        SCOPED_TRACE(trusted.toStdString());
        EXPECT_FALSE(TDownlaodZARQUpdate::CanVerify(trusted));
        FAsked.clear();
        const TDownload d = Download(info, trusted);
        ASSERT_TRUE(d.Done);
        EXPECT_TRUE(d.File.isEmpty());
        ASSERT_EQ(d.Errors.size(), 1);
        EXPECT_EQ(d.Errors[0], UpdateSettings::ManualUpdateNote("2.0.0.0", FServer->BaseUrl() + "/updates/ZARQSetup.EXE"));
        EXPECT_TRUE(FAsked.isEmpty()) << "nothing is downloaded";
    }
    EXPECT_TRUE(TDownlaodZARQUpdate::CanVerify(" " + Sha("x").toUpper() + " "));
}

TEST_F(UpdateServerTest, SignatureIsCheckedWhenAKeyIsSet)
{
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem");
    Openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", key});
    const QByteArray publicKey = Openssl({"pkey", "-in", key, "-pubout"});
    ASSERT_TRUE(publicKey.contains("PUBLIC KEY"));
    UpdateSettings::SetPublicKey(publicKey);
    const QByteArray installer(20000, 'i');
    const QString installerFile = dir.filePath("installer");
    QFile f(installerFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(installer);
    f.close();
    const QByteArray signature = Openssl({"dgst", "-sha256", "-sign", key, installerFile});
    ASSERT_FALSE(signature.isEmpty());

    FFiles["/updates/ZARQSetup.EXE.sig"] = signature;
    TDownload d = Download(Check(true, {}).Info);
    EXPECT_FALSE(d.File.isEmpty()) << d.Errors.join("; ").toStdString();

    // Same hash in the information file, but signed by someone else.
    const QString otherKey = dir.filePath("other.pem");
    Openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", otherKey});
    FFiles["/updates/ZARQSetup.EXE.sig"] = Openssl({"dgst", "-sha256", "-sign", otherKey, installerFile});
    d = Download(Check(true, {}).Info);
    EXPECT_TRUE(d.File.isEmpty());
    EXPECT_TRUE(d.Errors.join(" ").contains("signature"));

    FFiles.erase("/updates/ZARQSetup.EXE.sig");
    d = Download(Check(true, {}).Info);
    EXPECT_TRUE(d.File.isEmpty());
}

// Without a key the check says what it does not check; the installation's key
// is set from the program when the machine names none, and only a public key
// is taken.
TEST_F(UpdateServerTest, AnInstallationSetsItsSigningKey)
{
    QTemporaryDir dir;
    TRegistry::SetStorageFolder(dir.filePath("registry"));
    UpdateSettings::StorePublicKey({});
    EXPECT_FALSE(UpdateSettings::SigningKeySet());
    EXPECT_TRUE(UpdateSettings::UnsignedUpdatesNote().contains("does not install them itself"));

    for (const QByteArray& bad : {QByteArray("not a key"), QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n")}) {
        EXPECT_THROW(UpdateSettings::StorePublicKey(bad), EConvertError) << bad.constData();
        EXPECT_FALSE(UpdateSettings::SigningKeySet());
    }
    const QString key = dir.filePath("key.pem");
    Openssl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out", key});
    const QByteArray publicKey = Openssl({"pkey", "-in", key, "-pubout"});
    ASSERT_TRUE(publicKey.contains("PUBLIC KEY"));
    // The private key is refused too: the setting holds only what verifies.
    QFile privateFile(key);
    ASSERT_TRUE(privateFile.open(QIODevice::ReadOnly));
    EXPECT_THROW(UpdateSettings::StorePublicKey(privateFile.readAll()), EConvertError);

    UpdateSettings::StorePublicKey(publicKey);
    EXPECT_TRUE(UpdateSettings::SigningKeySet());
    EXPECT_EQ(UpdateSettings::PublicKey(), publicKey.trimmed());
    UpdateSettings::StorePublicKey({});
    EXPECT_FALSE(UpdateSettings::SigningKeySet());
    TRegistry::SetStorageFolder(QString());
}
