#include "SettingsFixture.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/settings/ToolsSetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

class ToolsSetupTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        TToolsSetup::SetMacroFileName(FDir.filePath(QStringLiteral("ToolsMacro.INI")));
        FProgram = MakeProgram(QStringLiteral("Calc Tool"), "#!/bin/sh\ntouch started\n");
    }
    void TearDown() override
    {
        TToolsSetup::SetMacroFileName(QString());
        SettingsTest::TearDown();
    }

    QString MakeProgram(const QString& aName, const char* aScript)
    {
        const QString path = FDir.filePath(aName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aScript);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    void WriteMacroFile(const QByteArray& aText, QFileDevice::Permissions aPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        QFile f(TToolsSetup::MacroFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
        f.close();
        f.setPermissions(aPermissions);
    }
    static QStringList Sections(const TMemIniFile& aIni)
    {
        QStringList s;
        aIni.ReadSections(s);
        return s;
    }

    QTemporaryDir FDir;
    QString FProgram;
};

} // namespace

TEST_F(ToolsSetupTest, SavesTheTreeAsNumberedSectionsAndDropsLeftovers)
{
    TToolsSetup tools;
    tools.Tools().AddProgram(QStringLiteral("Calculator"), FProgram, FDir.path());
    TToolFolder& folder = tools.Tools().AddFolder(QStringLiteral("Links"));
    folder.AddSysDir(QStringLiteral("Shared"), QStringLiteral("/srv/Shared"));
    folder.AddProgram(QStringLiteral("Calc 2"), FProgram, QString());
    folder.AddFolder(QStringLiteral("Empty"));
    TMemIniFile ini = Ini("[Main]\r\nX=1\r\n\r\n[ZARQ_Tool3]\r\nTitle=Old\r\n\r\n[zarq_tool2.4]\r\nTitle=Old\r\n");
    tools.SaveSettings(ini);
    EXPECT_EQ(Sections(ini), (QStringList{"Main", "ZARQ_Tools", "ZARQ_Tool1", "ZARQ_Tool2", "ZARQ_Tool2.1", "ZARQ_Tool2.2", "ZARQ_Tool2.3"}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ZARQ_Tool2"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ZARQ_Tool2.1"), QStringLiteral("Type"), -1), titSysDir);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ZARQ_Tool1"), QStringLiteral("Program"), QString()), FProgram);

    TToolsSetup loaded;
    loaded.LoadSettings(ini);
    loaded.LoadSettings(ini); // loading again merges, it does not duplicate
    ASSERT_EQ(loaded.Tools().Count(), 2);
    const auto& links = static_cast<const TToolFolder&>(loaded.Tools().Items(1));
    ASSERT_EQ(links.Count(), 3);
    EXPECT_EQ(links.Items(0).Title(), QStringLiteral("Shared"));
    EXPECT_EQ(static_cast<const TToolSysDir&>(links.Items(0)).SysDir, QStringLiteral("/srv/Shared"));
    EXPECT_EQ(links.Items(2).ItemType(), titToolsDir);
}

TEST_F(ToolsSetupTest, LoadExpandsMacrosSkipsBadSectionsAndKeepsMissingPrograms)
{
    const QString appProgram = QFileInfo(GetAppFileName()).fileName();
    TMemIniFile ini;
    auto item = [&](int n, const QString& aTitle, int aType, const QString& aProgram) {
        const QString s = QStringLiteral("ZARQ_Tool%1").arg(n);
        ini.WriteString(s, QStringLiteral("Title"), aTitle);
        ini.WriteInteger(s, QStringLiteral("Type"), aType);
        ini.WriteString(s, QStringLiteral("Program"), aProgram);
    };
    ini.WriteInteger(QStringLiteral("ZARQ_Tools"), QStringLiteral("Count"), 5);
    item(1, QStringLiteral("Self"), titProgram, QStringLiteral("%appdir%/") + appProgram);
    item(2, QStringLiteral("   "), titProgram, FProgram);
    item(3, QStringLiteral("Odd"), 7, FProgram);
    item(4, QStringLiteral("On Network Drive"), titProgram, QStringLiteral("/mnt/Offline Share/Tool"));
    item(5, QStringLiteral("Case Matters"), titProgram, FDir.filePath(QStringLiteral("CALC TOOL")));

    TToolsSetup tools;
    tools.LoadSettings(ini);
    ASSERT_EQ(tools.Tools().Count(), 3);
    const auto& self = static_cast<const TToolProgram&>(tools.Tools().Items(0));
    EXPECT_EQ(self.ProgramName, QFileInfo(GetAppFileName()).absoluteFilePath());
    EXPECT_TRUE(self.Available());
    // A program that is away now stays in the menu, disabled, and is saved again.
    const auto& offline = static_cast<const TToolProgram&>(tools.Tools().Items(1));
    EXPECT_EQ(offline.Title(), QStringLiteral("On Network Drive"));
    EXPECT_FALSE(offline.Available());
    EXPECT_FALSE(static_cast<const TToolProgram&>(tools.Tools().Items(2)).Available()) << "file names keep their case";
    TMemIniFile saved;
    tools.SaveSettings(saved);
    EXPECT_EQ(saved.ReadString(QStringLiteral("ZARQ_Tool2"), QStringLiteral("Program"), QString()),
        QStringLiteral("/mnt/Offline Share/Tool"));
}

TEST_F(ToolsSetupTest, MacroFileRemovesAndAddsEntriesAndIsConsumed)
{
    TToolsSetup tools;
    TToolFolder& reports = tools.Tools().AddFolder(QStringLiteral("Reports"));
    reports.AddProgram(QStringLiteral("Report Writer"), FProgram, QString());
    TToolFolder& misc = tools.Tools().AddFolder(QStringLiteral("Misc"));
    misc.AddSysDir(QStringLiteral("Old UPDATE folder"), QStringLiteral("/srv/old"));
    misc.AddFolder(QStringLiteral("Deeper")).AddSysDir(QStringLiteral("another update"), QStringLiteral("/srv/x"));
    misc.AddSysDir(QStringLiteral("Keep"), QStringLiteral("/srv/keep"));
    WriteMacroFile("[RemoveTools]\r\nCount=3\r\n\r\n[RemoveTools0]\r\nType=1\r\nValue= reports \r\n\r\n"
                   "[RemoveTools1]\r\nType=0\r\nValue=update\r\n\r\n[RemoveTools2]\r\nType=5\r\nValue=Keep\r\n\r\n"
                   "[ZARQ_Tools]\r\nCount=1\r\n\r\n[ZARQ_Tool1]\r\nTitle=Samples\r\nType=2\r\nSysDir=%SAMPLEDIR%\r\n");
    TMemIniFile ini;
    tools.LoadSettings(ini);
    ASSERT_EQ(tools.Tools().Count(), 2);
    EXPECT_EQ(tools.Tools().Items(0).Title(), QStringLiteral("Misc"));
    const auto& m = static_cast<const TToolFolder&>(tools.Tools().Items(0));
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Items(1).Title(), QStringLiteral("Keep"));
    EXPECT_EQ(static_cast<const TToolFolder&>(m.Items(0)).Count(), 0);
    EXPECT_EQ(static_cast<const TToolSysDir&>(tools.Tools().Items(1)).SysDir,
        RemoveTrailingBackslash(GetSampleImportDataDir()));
    EXPECT_FALSE(QFileInfo::exists(TToolsSetup::MacroFileName()));
}

TEST_F(ToolsSetupTest, CountsFromTheTextAreBoundByTheSectionsPresent)
{
    // Counts of two billion would keep the load (and the login) busy for most
    // of an hour looking up sections that are not there.
    TMemIniFile ini = Ini("[ZARQ_Tools]\r\nCount=2000000000\r\n\r\n"
                          "[ZARQ_Tool1]\r\nTitle=Links\r\nType=1\r\nCount=2000000000\r\n\r\n"
                          "[ZARQ_Tool1.1]\r\nTitle=Shared\r\nType=2\r\nSysDir=/srv/Shared\r\n\r\n"
                          "[ZARQ_Tool3]\r\nTitle=Data\r\nType=2\r\nSysDir=/srv/Data\r\n\r\n"
                          "[ZARQ_Tool99999999999]\r\nTitle=Never\r\nType=2\r\nSysDir=/srv/Never\r\n");
    WriteMacroFile("[RemoveTools]\r\nCount=2000000000\r\n\r\n[RemoveTools0]\r\nType=1\r\nValue=Data\r\n\r\n"
                   "[ZARQ_Tools]\r\nCount=2000000000\r\n\r\n[ZARQ_Tool1]\r\nTitle=Added\r\nType=2\r\nSysDir=/srv/Added\r\n");
    TToolsSetup tools;
    tools.LoadSettings(ini);
    ASSERT_EQ(tools.Tools().Count(), 2);
    const auto& links = static_cast<const TToolFolder&>(tools.Tools().Items(0));
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Items(0).Title(), QStringLiteral("Shared"));
    EXPECT_EQ(tools.Tools().Items(1).Title(), QStringLiteral("Added")) << "the macro file's rule removed Data";
}

TEST_F(ToolsSetupTest, MacroFileOthersCanWriteIsIgnored)
{
    WriteMacroFile("[ZARQ_Tools]\r\nCount=1\r\n\r\n[ZARQ_Tool1]\r\nTitle=Planted\r\nType=0\r\nProgram=/tmp/evil\r\n",
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther | QFileDevice::ReadOther);
    TToolsSetup tools;
    TMemIniFile ini;
    tools.LoadSettings(ini);
    EXPECT_EQ(tools.Tools().Count(), 0);
    EXPECT_TRUE(QFileInfo::exists(TToolsSetup::MacroFileName()));
}

TEST_F(ToolsSetupTest, MenuSwitchNotifiesOnlyOnChange)
{
    TToolsSetup tools;
    int calls = 0;
    tools.OnShowToolsMenuChanged = [&](TToolsSetup&) { ++calls; };
    TMemIniFile ini;
    tools.LoadSettings(ini);
    EXPECT_TRUE(tools.ShowToolsMenu());
    tools.SetShowToolsMenu(true);
    EXPECT_EQ(calls, 0);
    tools.SetShowToolsMenu(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(ToolsSetupTest, StartsAProgramDirectlyInItsWorkingFolder)
{
    TToolFolder root(nullptr, QStringLiteral("Root"));
    QString error;
    TToolProgram& missing = root.AddProgram(QStringLiteral("Gone"), FDir.filePath(QStringLiteral("gone")), FDir.path());
    EXPECT_FALSE(TToolsSetup::StartProgram(missing, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be found")));

    // The program's name holds a blank and a quote: no shell may split it.
    const QString odd = MakeProgram(QStringLiteral("it's a tool"), "#!/bin/sh\ntouch started\n");
    QDir(FDir.path()).mkdir(QStringLiteral("work"));
    TToolProgram& tool = root.AddProgram(QStringLiteral("Odd"), odd, FDir.filePath(QStringLiteral("work")));
    ASSERT_TRUE(TToolsSetup::StartProgram(tool, &error)) << error.toStdString();
    const QString marker = FDir.filePath(QStringLiteral("work/started"));
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(marker) && timer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
}
