#include "foundation/types/MemIniFile.h"
#include "platform/registry/Registry.h"
#include "reports/ReportPrinterSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReportPrinterSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(FDir.path());
    }
    void TearDown() override { TRegistry::SetStorageFolder(QString()); }

    static void Store(const QString& aName, const QString& aText)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TReportPrinterSettingsList::RegistryKey(), true));
        reg.WriteString(aName, aText);
        reg.Flush();
    }
    static QStringList StoredNames()
    {
        TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
        if (!reg.OpenKeyReadOnly(TReportPrinterSettingsList::RegistryKey()))
            return {};
        QStringList names = reg.GetValueNames();
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    QTemporaryDir FDir;
};

TEST_F(ReportPrinterSettingsTest, StoredValuesReadWithTheirFlags)
{
    struct Case
    {
        const char* Stored;
        bool Active;
        const char* Settings;
    };
    const Case cases[] = {
        {"0,abc%2Bd", false, "abc+d"},
        {"7,x", true, "x"},
        {"abc", true, "abc"},
        {"1,Paper%3DLetter%2C+Tray+2", true, "Paper=Letter, Tray 2"},
        {"x,raw", false, "x,raw"}, // no digit before the comma: not decoded
        {"0,bad%zz", false, "bad%zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Store("1001", c.Stored);
        TReportPrinterSettingsList list;
        list.LoadSettings(false, true);
        ASSERT_EQ(list.Count(), 1);
        const TReportPrinterSettings* entry = list.ByID("1001");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Active, c.Active);
        EXPECT_EQ(entry->PrinterSettings1, c.Settings);
    }
}

TEST_F(ReportPrinterSettingsTest, DefaultCoverAndEmptyValues)
{
    TReportPrinterSettingsList list;
    list.LoadSettings(true, true); // no key yet: nothing, no error
    EXPECT_EQ(list.Count(), 0);

    Store("Default", "Office+Laser,Duplex%3D1");
    Store("Cover", "1,old");
    Store("2002", "");
    Store("3003", "1,x");
    list.LoadSettings(true, false);
    EXPECT_EQ(list.DefaultPrinterName, "Office Laser");
    EXPECT_EQ(list.DefaultPrinterSettings, "Duplex=1");
    EXPECT_EQ(list.Count(), 0);
    list.LoadSettings(false, true);
    EXPECT_TRUE(list.DefaultPrinterName.isEmpty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).ReportID(), "3003");
    EXPECT_EQ(list.IndexByID("cover"), -1);

    Store("Default", "NoComma");
    list.LoadSettings(true, false);
    EXPECT_TRUE(list.DefaultPrinterName.isEmpty());
    EXPECT_TRUE(list.DefaultPrinterSettings.isEmpty());
    // A one-letter printer name stays whole.
    Store("Default", "P,s");
    list.LoadSettings(true, false);
    EXPECT_EQ(list.DefaultPrinterName, "P");
    EXPECT_EQ(list.DefaultPrinterSettings, "s");
}

TEST_F(ReportPrinterSettingsTest, SavingReplacesTheKindsAskedFor)
{
    Store("Cover", "1,old");
    TReportPrinterSettingsList list;
    list.DefaultPrinterName = "Front, Desk";
    list.DefaultPrinterSettings = "Copies=2";
    list.Add("1001", true, "a+b");
    list.Add("2002", false, "");
    EXPECT_EQ(&list.Add("1001", false, "c"), list.ByID("1001"));
    list.SaveSettings(true, true);
    EXPECT_EQ(StoredNames(), (QStringList{"1001", "2002", "Default"}));

    TReportPrinterSettingsList back;
    back.LoadSettings(true, true);
    EXPECT_EQ(back.DefaultPrinterName, "Front, Desk");
    EXPECT_EQ(back.DefaultPrinterSettings, "Copies=2");
    ASSERT_EQ(back.Count(), 2);
    EXPECT_FALSE(back.ByID("1001")->Active);
    EXPECT_EQ(back.ByID("1001")->PrinterSettings1, "c");

    list.SaveSettings(true, false);
    EXPECT_EQ(StoredNames(), QStringList{"Default"});
    list.SaveSettings(false, false);
    EXPECT_TRUE(StoredNames().isEmpty());
}

TEST_F(ReportPrinterSettingsTest, ReportFontKeepsOnlyWhatDiffersFromItsDefault)
{
    const TZARQReportFontInfo info{"Body", "DejaVu Sans", 10, 0x000000, false};
    TZARQReportFont font("ReportFonts", info);
    EXPECT_TRUE(font.Name.isEmpty());
    TMemIniFile ini;
    font.LoadFromINIFile(ini);
    EXPECT_EQ(font.Name, "DejaVu Sans");
    EXPECT_EQ(font.Size, 10);

    font.Size = 12;
    font.Bold = true;
    font.SaveToINIFile(ini);
    EXPECT_FALSE(ini.ValueExists("ReportFonts", "Body_Name"));
    EXPECT_FALSE(ini.ValueExists("ReportFonts", "Body_Color"));
    EXPECT_EQ(ini.ReadInteger("ReportFonts", "Body_Size", 0), 12);

    TZARQReportFont back("ReportFonts", info);
    back.LoadFromINIFile(ini);
    EXPECT_EQ(back.Size, 12);
    EXPECT_TRUE(back.Bold);
    EXPECT_EQ(back.Color, 0);

    // Back to its default, a value loses its key and loads as the default.
    back.Size = 10;
    back.SaveToINIFile(ini);
    EXPECT_FALSE(ini.ValueExists("ReportFonts", "Body_Size"));
    EXPECT_TRUE(ini.ValueExists("ReportFonts", "Body_Bold"));
    TZARQReportFont again("ReportFonts", info);
    again.LoadFromINIFile(ini);
    EXPECT_EQ(again.Size, 10);
}

} // namespace
