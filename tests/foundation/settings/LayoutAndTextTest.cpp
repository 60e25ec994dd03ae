#include "SettingsFixture.h"

#include "foundation/settings/LayoutLAF.h"
#include "foundation/settings/SettingsText.h"

TEST(LayoutLAFTest, SizeLadderOverTheBaseSize)
{
    TdmLayoutLAF laf(8);
    EXPECT_EQ(laf.Skin.ItemFontSize, 8);
    EXPECT_EQ(laf.Skin.GroupFontSize, 8);
    EXPECT_EQ(laf.SkinHeader.ItemFontSize, 11);
    EXPECT_EQ(laf.SkinHeader.GroupFontSize, 8);
    EXPECT_EQ(laf.SkinExtraLargeFont.ItemFontSize, 28);
    EXPECT_EQ(laf.WebSmallText.ItemFontSize, 7);
    EXPECT_EQ(laf.SkinHyperLinkPlus1.ItemFontSize, 9);
    EXPECT_EQ(laf.SkinErrorLarge.ItemFontSize, 13);
    EXPECT_EQ(laf.SkinErrorLarge.ItemTextColor, 0xFF0000);
    EXPECT_TRUE(laf.SkinErrorLarge.ItemBold);
    EXPECT_TRUE(laf.SkinMediumBoldFont.GroupBold);
    EXPECT_FALSE(laf.SkinHeader.GroupBold);
    EXPECT_EQ(laf.SkinHeaderError.ItemFontName, QStringLiteral("Segoe UI Light"));
    EXPECT_TRUE(laf.SkinHyperLinkPlus1.ItemHotTrack);
    laf.UpdateFontSizes(10);
    EXPECT_EQ(laf.SkinHeader.ItemFontSize, 13);
}

TEST(LayoutLAFTest, NearestValueText)
{
    const std::pair<int, const char*> cases[] = {{20, "HELP_16"}, {36, "HELP_32"}, {100, "HELP_128"}, {0, "HELP_16"},
        {24, "HELP_24"}, {1000, "HELP_128"}};
    for (const auto& [value, want] : cases)
        EXPECT_EQ(NearestValueText(value, HelpIconSizes, HelpIconNames), QLatin1String(want)) << value;
    EXPECT_EQ(NearestValueText(20, HelpIconSizes, HelpIconNames.mid(0, 4)), QString());
}

TEST(SettingsTextTest, CommaTextRoundTripsAndBlanksSplitUnquoted)
{
    const QStringList lists[] = {{}, {"RMD"}, {"Gap Analysis", "RMD"}, {"a,b", "say \"x\"", ""}, {"tab\there"}};
    for (const QStringList& list : lists)
        EXPECT_EQ(SettingsText::FromCommaText(SettingsText::ToCommaText(list)), list) << SettingsText::ToCommaText(list).toStdString();
    EXPECT_EQ(SettingsText::ToCommaText({"Gap Analysis", "RMD"}), QStringLiteral("\"Gap Analysis\",RMD"));
    EXPECT_EQ(SettingsText::FromCommaText(QStringLiteral("Gap Analysis,RMD")), (QStringList{"Gap", "Analysis", "RMD"}));
}
