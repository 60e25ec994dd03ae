#include "foundation/settings/ReportsSetup.h"
#include "foundation/routines/ColorValues.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportDefsTest, BuiltInSchemesAndTheirTexts)
{
    TReportDefs defs;
    EXPECT_EQ(defs.ActiveReportType(), rdtGreen);
    EXPECT_EQ(defs.ActiveDef(), TReportDefs::DefaultDef());
    EXPECT_EQ(TReportDefs::GetReportDef(rdtGreen).TitleFontColor, 0x46BB5F);
    EXPECT_EQ(TReportDefs::GetReportDef(rdtOrange).ShadePrimaryColor, 0xD7E0FD);
    EXPECT_EQ(TReportDefs::GetReportDef(rdtBlue).TitleLineColor, 0x800000);
    EXPECT_EQ(TReportDefs::GetReportDef(rdbDeepBlue).ContrastColorArray.size(), 8);
    EXPECT_EQ(TReportDefs::GetReportDef(rdbDeepBlue).FooterFontColor, 0x714E2F);
    EXPECT_FLOAT_EQ(TReportDefs::GetReportDef(rdtBlue).TitleBottomOffset, 0.075);
    EXPECT_EQ(TReportDefs::GetReportDef(rdtCustom1).PrimaryColorOrder, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(ReportDefTypeText(rdtGreen), "Green (Default)");
    EXPECT_EQ(ReportDefTypeText(rdbDeepBlue), "Deep Blue");
    EXPECT_EQ(defs.ActiveDef().ColorByName("gridheaderfontcolor"), 0x787878);
    EXPECT_EQ(defs.ActiveDef().ColorByName("NoSuchColor"), -1);
}

TEST(ReportDefsTest, ChartColoursArePickedByPriorityOrBlended)
{
    TReportDefs defs;
    EXPECT_EQ(defs.GetPrimaryColorArray(3), (QList<int>{0xDBC173, 0xCCAF5A, 0x9A780A}));
    EXPECT_EQ(defs.GetPrimaryColorArray(7).size(), 7);
    EXPECT_TRUE(defs.GetPrimaryColorArray(0).isEmpty());
    const QList<int> ten = defs.GetPrimaryColorArray(10);
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.first(), 0xF9E5A5);
    EXPECT_FALSE(ten.contains(0x9A780A));
    // 0.6 of the way from the first stored colour to the second.
    EXPECT_EQ(ten.at(1), BlendColor(0xF9E5A5, 0xEAD38C, 0.6));
    EXPECT_EQ(defs.GetSecondaryColorArray(1), QList<int>{0x89B487});
}

TEST(ReportDefsTest, BlendColorWorksPerChannel)
{
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 0.5), 0x808080);
    EXPECT_EQ(BlendColor(0x0000FF, 0xFF0000, 0.0), 0x0000FF);
    EXPECT_EQ(BlendColor(0x0000FF, 0xFF0000, 1.0), 0xFF0000);
    EXPECT_EQ(BlendColor(0x000080, 0x0000FF, 2.0), 0x0000FF);
}

TEST(ReportDefsTest, CustomSchemeSavesAndLoads)
{
    TReportDefs defs;
    defs.CustomReportDef.TitleFontColor = 0x010203;
    defs.CustomReportDef.ContentBtmOffset = 0.5;
    defs.CustomReportDef.PrimaryColorArray = {1, 2, 3};
    defs.CustomReportDef.PrimaryColorOrder = {0, 1, 2};
    defs.CustomReportDefActive = true;
    defs.SetActiveReportType(rdtCustom1);
    TMemIniFile ini;
    defs.SaveSettings(ini);

    TReportDefs back;
    back.LoadSettings(ini);
    EXPECT_EQ(back.ActiveReportType(), rdtCustom1);
    EXPECT_TRUE(back.CustomReportDefActive);
    EXPECT_EQ(back.ActiveDef(), back.CustomReportDef);
    EXPECT_EQ(back.ActiveDef().TitleFontColor, 0x010203);
    EXPECT_DOUBLE_EQ(back.ActiveDef().ContentBtmOffset, 0.5);
    EXPECT_EQ(back.ActiveDef().PrimaryColorArray, (QList<int>{1, 2, 3}));
    EXPECT_EQ(back.GetPrimaryColorArray(2), (QList<int>{1, 2}));
}

TEST(ReportDefsTest, LoadingFillsGapsFromTheStoredTypeAndGreen)
{
    struct TCase
    {
        const char* Text;
        TReportDefType Type;
        int TitleFontColor;
    };
    const TCase cases[] = {
        {"[ReportDef]\nActiveReportDef=9\n", rdtGreen, 0x46BB5F},
        {"[ReportDef]\nActiveReportDef=-1\n", rdtGreen, 0x46BB5F},
        {"[ReportDef]\nActiveReportDef=3\n", rdtBlue, 0xAE5700},
        // Custom with nothing stored: Green's values and seven colours, order 0..6.
        {"[ReportDef]\nActiveReportDef=2\nCustomReportDefActive=1\n", rdtCustom1, 0x46BB5F},
    };
    for (const TCase& c : cases) {
        TMemIniFile ini;
        ini.SetStrings(QString::fromLatin1(c.Text).split(QLatin1Char('\n')));
        TReportDefs defs;
        defs.LoadSettings(ini);
        EXPECT_EQ(defs.ActiveReportType(), c.Type) << c.Text;
        EXPECT_EQ(defs.ActiveDef().TitleFontColor, c.TitleFontColor) << c.Text;
    }
    TMemIniFile ini;
    ini.SetStrings({"[ReportDef]", "ActiveReportDef=2", "PrimaryArrayCount=0"});
    TReportDefs defs;
    defs.LoadSettings(ini);
    EXPECT_EQ(defs.ActiveDef().PrimaryColorArray, TReportDefs::DefaultDef().PrimaryColorArray);
    EXPECT_EQ(defs.ActiveDef().PrimaryColorOrder, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(defs.ActiveDef().SecondaryColorArray.size(), 7);
}

} // namespace
