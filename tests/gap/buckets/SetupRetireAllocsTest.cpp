#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/SetupPensionSeriesColors.h"
#include "gap/buckets/SetupRetireAllocs.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Each test loads the settings from its own file and puts the program's back.
class SetupRetireAllocsTest : public ::testing::Test
{
protected:
    void SetUp() override { Cfg().SaveSettings(Saved); }
    void TearDown() override { Cfg().LoadSettings(Saved); }
    static TRetireAllocConfig& Cfg() { return Config().Get<TRetireAllocConfig>(); }
    static void LoadFrom(TMemIniFile& aFile) { Cfg().LoadSettings(aFile); }
    TMemIniFile Saved;
};

} // namespace

TEST_F(SetupRetireAllocsTest, TheDefaultsShow)
{
    TMemIniFile fresh;
    LoadFrom(fresh);
    TfrmSetupRetireAllocs page;
    page.LoadSettings();
    EXPECT_EQ(page.Transparency()->value(), 50);
    EXPECT_EQ(page.Transparency()->maximum(), 90);
    // Stored as 0x00BBGGRR: silver, yellow, dark red and blue.
    EXPECT_EQ(page.BandNormalColor()->ColorValue(), 0xC0C0C0);
    EXPECT_EQ(page.BandHighlightColor()->ColorValue(), 0x00FFFF);
    EXPECT_EQ(page.HighlightSeriesColor()->ColorValue(), 170);
    EXPECT_EQ(page.IncomeSeriesColor()->ColorValue(), 0xFF0000);
    EXPECT_TRUE(page.HighlightSeries()->isChecked());
    EXPECT_TRUE(page.HighlightSeriesColor()->isEnabled());
    EXPECT_TRUE(page.TwelveMonths()->isChecked());
}

TEST_F(SetupRetireAllocsTest, OnlyAStoredTwoSelectsCalendarYears)
{
    for (const int stored : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(stored);
        TMemIniFile file;
        file.WriteInteger(QStringLiteral("GapAllocations"), QStringLiteral("AllocYearsMethod"), stored);
        LoadFrom(file);
        TfrmSetupRetireAllocs page;
        page.LoadSettings();
        EXPECT_EQ(page.CalendarYears()->isChecked(), stored == 2);
        EXPECT_EQ(page.TwelveMonths()->isChecked(), stored != 2);
    }
}

TEST_F(SetupRetireAllocsTest, EditsAreSavedUnderTheirKeys)
{
    TMemIniFile fresh;
    LoadFrom(fresh);
    TfrmSetupRetireAllocs page;
    page.LoadSettings();
    page.Transparency()->setValue(95); // beyond the limit
    page.BandNormalColor()->SetColorValue(0x123456);
    page.HighlightSeries()->setChecked(false);
    EXPECT_FALSE(page.HighlightSeriesColor()->isEnabled());
    page.CalendarYears()->setChecked(true);
    page.SaveSettings();

    TMemIniFile out;
    Cfg().SaveSettings(out);
    const QString s = QStringLiteral("GapAllocations");
    EXPECT_EQ(out.ReadInteger(s, QStringLiteral("BandTransparency"), -1), 90);
    EXPECT_EQ(out.ReadInteger(s, QStringLiteral("BandNormalColor"), -1), 0x123456);
    EXPECT_FALSE(out.ReadBool(s, QStringLiteral("UseShortfallSrsHighlighColor"), true));
    EXPECT_EQ(out.ReadInteger(s, QStringLiteral("AllocYearsMethod"), -1), 2);

    page.TwelveMonths()->setChecked(true);
    page.SaveSettings();
    TMemIniFile again;
    Cfg().SaveSettings(again);
    EXPECT_EQ(again.ReadInteger(s, QStringLiteral("AllocYearsMethod"), -1), 1);
}
