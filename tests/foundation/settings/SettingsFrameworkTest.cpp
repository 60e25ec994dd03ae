#include "SettingsFixture.h"

#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BackupRestoreSetup.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/settings/ToolsSetup.h"

#include <QStringList>

namespace {

const QStringList RegisteredNames{"System", "IntCalc", "Tools", "ShowDialogs", "QualifedPlans", "GapAllocations",
    "TSPHistoricalData", "TSPAnnuity", "RetireTaxTables", "AssetAlloc", "Agents", "Social Security Timing", "Employer",
    "Paycheck", "PENSION_CONFIG", "PensionSeriesClrs", "PensionMax", "GapRetirePaycheck", "DBAnalysisConfig", "Callouts",
    "IncomeModels", "PensionBudget", "SpecialExpenses", "Default", "Reports", "ReportArchives", "MRU", "Updates",
    "Capture", "Ribbonbar", "BackupRestore", "BP_PRINTING", "BP_LAYOUT", "College", "CustomFields", "DebtMinimizer",
    "MEASetup", "NTierAnnuity", "RMD", "RothConversion", "72t", "TaxDeferral"};

// Fails its load; records how often it was asked.
class TFailingSetup : public TBaseConfig
{
public:
    explicit TFailingSetup(TMemIniFile* aIF) : TBaseConfig(aIF) {}
    static QString ClassName() { return QStringLiteral("TFailingSetup"); }
    void LoadSettings(TMemIniFile&) override { throw EConvertError(QStringLiteral("bad value")); }
};

class TCountingSetup : public TBaseConfig
{
public:
    explicit TCountingSetup(TMemIniFile* aIF) : TBaseConfig(aIF) {}
    static QString ClassName() { return QStringLiteral("TCountingSetup"); }
    void LoadSettings(TMemIniFile& aIF) override { Value = aIF.ReadInteger(QStringLiteral("Counting"), QStringLiteral("Value"), 1); }
    void SaveSettings(TMemIniFile& aIF) override { aIF.WriteInteger(QStringLiteral("Counting"), QStringLiteral("Value"), Value); }
    int Value = 0;
};

class SettingsFrameworkTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterSettingsClasses();
    }
};

} // namespace

TEST_F(SettingsFrameworkTest, RegistersEveryClassOnceInTheFixedOrder)
{
    RegisterSettingsClasses(); // a second call adds nothing
    const TConfigClasses& list = RegisteredConfigClasses();
    ASSERT_GE(list.Count(), RegisteredNames.size());
    for (int i = 0; i < RegisteredNames.size(); ++i)
        EXPECT_EQ(list.Items(i).Name(), RegisteredNames[i]) << i;
    if (list.Count() > RegisteredNames.size()) { // only registrations made by tests follow
        EXPECT_EQ(list.Items(static_cast<int>(RegisteredNames.size())).Name(), QStringLiteral("LateOne"));
    }
}

TEST_F(SettingsFrameworkTest, LooksUpNamesIgnoringCaseAndSharesOneObject)
{
    TConfig config;
    EXPECT_EQ(&config.GetBaseConfig(QStringLiteral("72T")), &config.GetBaseConfig(QStringLiteral("72t")));
    EXPECT_NE(dynamic_cast<T72tSetupSlot*>(&config.GetBaseConfig(QStringLiteral("72T"))), nullptr);
    EXPECT_EQ(&config.GetBaseConfig(QStringLiteral("system")), &config.Get<TSystemSetup>());
    EXPECT_EQ(&config.Get<TDefaultSetup>(QStringLiteral("DEFAULT")), &config.Get<TDefaultSetup>());
    EXPECT_THROW(config.GetBaseConfig(QStringLiteral("NoSuchSettings")), EConfigError);
    EXPECT_TRUE(config.Configs().FindByName(QStringLiteral("Tools"))->Initialized() == false);
}

TEST_F(SettingsFrameworkTest, ObjectsHoldConstructorDefaultsUntilTheFirstLoadThenReadDefaults)
{
    TConfig config;
    auto& system = config.Get<TSystemSetup>();
    auto& mru = config.Get<TMRUClientsSetup>();
    EXPECT_EQ(system.DBINIFile(), nullptr);
    EXPECT_FALSE(system.StatusVisible);
    EXPECT_EQ(system.FileNumber, 0);
    EXPECT_FALSE(mru.Enabled);
    EXPECT_EQ(mru.SaveCount(), 5);
    // The automatic backup is on, daily, before any load as after one.
    auto& backup = config.Get<TBackupRestoreSetup>();
    EXPECT_TRUE(backup.AutoBackup);
    EXPECT_EQ(backup.BackUpFrequency, 1);

    config.LoadFromStream(nullptr);
    EXPECT_TRUE(config.Loaded());
    EXPECT_EQ(system.DBINIFile(), &config.INIFile());
    EXPECT_TRUE(system.StatusVisible);
    EXPECT_EQ(system.FileNumber, -1);
    EXPECT_TRUE(mru.Enabled);
    EXPECT_TRUE(backup.AutoBackup);
    EXPECT_EQ(backup.BackUpFrequency, 1);
    for (int i = 0; i < config.Configs().Count(); ++i)
        EXPECT_TRUE(config.Configs().Items(i).Initialized()) << i;
}

TEST_F(SettingsFrameworkTest, FullTextWrittenReadBackAndCompared)
{
    QByteArray written;
    {
        TConfig config;
        config.LoadFromStream(nullptr);
        auto& system = config.Get<TSystemSetup>();
        system.FileNumber = 4711;
        system.BackupFile = QStringLiteral("/home/adviser/Backups/Zarq Backup.zip");
        system.StartupCalculatorCustomOrder() = {QStringLiteral("Gap Analysis"), QStringLiteral("RMD"), QStringLiteral("Say \"hi\", world")};
        system.Compliance().SetCompany(ccRZT);
        auto& defaults = config.Get<TDefaultSetup>();
        defaults.Inflation = 2.75;
        defaults.DOB = DateTime::EncodeDate(1961, 7, 14);
        defaults.Fed1040Deduct = Currency(1234.5678);
        defaults.SlushFundThreshhold = 3.5;
        defaults.FedStatus = QStringLiteral("Single");
        config.Get<TMRUClientsSetup>().AddMRUID(12);
        config.Get<TMRUClientsSetup>().AddMRUID(34);
        config.Get<TQualifiedPlansSetup>().AddHiddenPlanID(7);
        config.Get<TToolsSetup>().Tools().AddSysDir(QStringLiteral("Shared"), QStringLiteral("/srv/Shared Files"));
        config.Get<TRetireAllocConfig>().BandTransparency = 80;
        // A window keeps a section of its own.
        config.INIFile().WriteString(QStringLiteral("GridLayout.Clients"), QStringLiteral("Columns"), QStringLiteral("Name,SSN,DOB"));
        written = Save(config);
    }
    TConfig config;
    Load(config, written);
    EXPECT_EQ(config.Get<TSystemSetup>().FileNumber, 4711);
    EXPECT_EQ(config.Get<TSystemSetup>().BackupFile, QStringLiteral("/home/adviser/Backups/Zarq Backup.zip"));
    EXPECT_EQ(config.Get<TSystemSetup>().StartupCalculatorCustomOrder(),
        (QStringList{"Gap Analysis", "RMD", "Say \"hi\", world"}));
    EXPECT_EQ(config.Get<TSystemSetup>().Compliance().Company(), ccRZT);
    EXPECT_DOUBLE_EQ(config.Get<TDefaultSetup>().Inflation, 2.75);
    EXPECT_EQ(config.Get<TDefaultSetup>().DOB, DateTime::EncodeDate(1961, 7, 14));
    EXPECT_EQ(config.Get<TDefaultSetup>().Fed1040Deduct.Raw(), Currency(1234.5678).Raw());
    EXPECT_DOUBLE_EQ(config.Get<TDefaultSetup>().SlushFundThreshhold, 3.5);
    EXPECT_EQ(config.Get<TDefaultSetup>().FedStatus, QStringLiteral("Single"));
    EXPECT_EQ(config.Get<TMRUClientsSetup>().GetClientID(0), 34);
    EXPECT_TRUE(config.Get<TQualifiedPlansSetup>().IsHidden(7));
    EXPECT_EQ(config.Get<TToolsSetup>().Tools().Count(), 1);
    EXPECT_EQ(config.Get<TRetireAllocConfig>().BandTransparency, 80);
    EXPECT_EQ(config.INIFile().ReadString(QStringLiteral("GridLayout.Clients"), QStringLiteral("Columns"), QString()),
        QStringLiteral("Name,SSN,DOB"));
    // Sections that objects rewrite move towards the end at a save; from then
    // on a load and a save give the same text, byte for byte.
    const QByteArray again = Save(config);
    EXPECT_EQ(again.size(), written.size());
    EXPECT_TRUE(again.contains("[ZARQ_Tool1]\r\nTitle=Shared\r\nType=2\r\nSysDir=/srv/Shared Files\r\n\r\n"));
    TConfig third;
    Load(third, again);
    EXPECT_EQ(Save(third), again);
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(written.contains("\r\n\r\n[")) << "an empty line after each section";
}

TEST_F(SettingsFrameworkTest, UnownedSectionsSurviveUntouchedAndObjectsNeverCreatedKeepTheirText)
{
    const QByteArray text = "[RibbonBar]\r\nAutoHideMode=1\r\nShowTabGroups=0\r\n\r\n"
                            "[Chart.Gap Analysis:Income]\r\nSeries 1=Blue;3D\r\nweird key =value; with = sign\r\n\r\n"
                            "[Default]\r\nInflation=4.5\r\nObsoleteKey=1\r\n\r\n";
    TConfig config;
    Load(config, text);
    const QByteArray saved = Save(config);
    EXPECT_TRUE(saved.startsWith("[RibbonBar]\r\nAutoHideMode=1\r\nShowTabGroups=0\r\n\r\n"
                                 "[Chart.Gap Analysis:Income]\r\nSeries 1=Blue;3D\r\nweird key =value; with = sign\r\n\r\n"))
        << saved.left(300).constData();
    EXPECT_FALSE(saved.contains("ObsoleteKey")) << "the defaults object rewrites its section";
    EXPECT_TRUE(saved.contains("Inflation=4.5\r\n"));

    // A holder whose objects were never loaded saves none of them.
    TConfig fresh;
    EXPECT_EQ(Save(fresh), QByteArray());
}

TEST_F(SettingsFrameworkTest, ALoadErrorStopsAtThatObjectAndIsRaised)
{
    TConfig config;
    config.RegisterConfigClass(QStringLiteral("Counting"), ConfigClassOf<TCountingSetup>());
    config.LoadFromStream(nullptr);
    ASSERT_EQ(config.Get<TCountingSetup>().Value, 1);

    TConfig failing;
    failing.RegisterConfigClass(QStringLiteral("Failing"), ConfigClassOf<TFailingSetup>());
    failing.RegisterConfigClass(QStringLiteral("Counting"), ConfigClassOf<TCountingSetup>());
    failing.Get<TCountingSetup>().Value = 99;
    EXPECT_THROW(Load(failing, "[Counting]\r\nValue=5\r\n"), EConvertError);
    EXPECT_FALSE(failing.Loaded());
    EXPECT_EQ(failing.Get<TCountingSetup>().Value, 99) << "objects after the failing one keep their values";
}

TEST_F(SettingsFrameworkTest, DamagedValuesInTheTextGiveTheirDefaultsAndTheRestLoads)
{
    // Settings texts come from the shared database: an out-of-range amount
    // or an absurd count must cost only that value, not the login.
    TConfig config;
    Load(config, "[Default]\r\nFed1040Deduct=1e300\r\nInflation=2.5\r\n\r\n"
                 "[ZARQ_Tools]\r\nCount=2000000000\r\n\r\n[ZARQ_Tool1]\r\nTitle=Data\r\nType=2\r\nSysDir=/srv\r\n\r\n"
                 "[QualifedPlans]\r\nHIDDEN_COUNT=2000000000\r\nITEM1=10\r\n\r\n"
                 "[Main]\r\nFileNumber=42\r\n");
    EXPECT_TRUE(config.Loaded());
    EXPECT_EQ(config.Get<TDefaultSetup>().Fed1040Deduct, Currency());
    EXPECT_DOUBLE_EQ(config.Get<TDefaultSetup>().Inflation, 2.5);
    EXPECT_EQ(config.Get<TToolsSetup>().Tools().Count(), 1);
    EXPECT_EQ(config.Get<TQualifiedPlansSetup>().HiddenPlanIDs(), QList<int>{10});
    EXPECT_EQ(config.Get<TSystemSetup>().FileNumber, 42);
}

TEST_F(SettingsFrameworkTest, ARegistrationAfterTheHolderExistsIsFoundAndLoaded)
{
    TConfig& holder = Config();
    RegisterConfigClass(QStringLiteral("LateOne"), ConfigClassOf<TCountingSetup>());
    Load(holder, "[Counting]\r\nValue=7\r\n");
    EXPECT_EQ(holder.Get<TCountingSetup>(QStringLiteral("lateone")).Value, 7);
}

TEST_F(SettingsFrameworkTest, AReplacedClassKeepsTheNamesPlaceAndItsNextObjectIsOfTheNewClass)
{
    TConfig config;
    config.RegisterConfigClass(QStringLiteral("Swapped"), ConfigClassOf<TCountingSetup>());
    config.RegisterConfigClass(QStringLiteral("After"), ConfigClassOf<TCountingSetup>());
    TBaseConfig* before = &config.GetBaseConfig(QStringLiteral("Swapped"));
    EXPECT_NE(dynamic_cast<TCountingSetup*>(before), nullptr);
    EXPECT_TRUE(config.ReplaceConfigClass(QStringLiteral("swapped"), ConfigClassOf<TFailingSetup>()));
    EXPECT_NE(dynamic_cast<TFailingSetup*>(&config.GetBaseConfig(QStringLiteral("Swapped"))), nullptr);
    const TConfigClasses& list = config.Configs();
    EXPECT_EQ(list.Items(list.Count() - 2).Name(), QStringLiteral("Swapped"));
    EXPECT_EQ(list.Items(list.Count() - 1).Name(), QStringLiteral("After"));
    EXPECT_FALSE(config.ReplaceConfigClass(QStringLiteral("Never registered"), ConfigClassOf<TFailingSetup>()));
    EXPECT_THROW(ReplaceConfigClass(QStringLiteral("Never registered"), ConfigClassOf<TFailingSetup>()), EConfigError);
}

TEST_F(SettingsFrameworkTest, FirstTimeLoadingChoosesFirstRunDefaults)
{
    TConfig config;
    config.SetFirstTimeLoadingConfig(true);
    config.LoadFromStream(nullptr);
    EXPECT_FALSE(config.Get<TSystemSetup>().ShowTSPAllocMethodChange);
    config.SetFirstTimeLoadingConfig(false);
    config.LoadFromStream(nullptr);
    EXPECT_TRUE(config.Get<TSystemSetup>().ShowTSPAllocMethodChange);
}

TEST_F(SettingsFrameworkTest, ImagesAreBinaryValuesAndAnEmptyValueLeavesTheImage)
{
    TMemIniFile ini;
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 picture", 12);
    TBaseConfig::WriteJPEG(ini, jpeg, QStringLiteral("HeaderImage"), QStringLiteral("Reports"));
    QByteArray image("old");
    TBaseConfig::ReadJPEG(ini, image, QStringLiteral("HeaderImage"), QStringLiteral("Reports"));
    EXPECT_EQ(image, jpeg);
    ini.WriteString(QStringLiteral("Reports"), QStringLiteral("WaterMarkImage"), QString());
    for (const char* key : {"WaterMarkImage", "Missing"}) {
        QByteArray kept("old");
        TBaseConfig::ReadJPEG(ini, kept, QLatin1String(key), QStringLiteral("Reports"));
        EXPECT_EQ(kept, QByteArray("old")) << key;
    }
}
