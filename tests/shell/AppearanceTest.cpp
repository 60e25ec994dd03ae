#include "ShellTestEnvironment.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "shell/ShellAppearance.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class AppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSaved = UISettings();
        UISettings().SkinName = TZARQUISettings::DefaultSkinName();
        UISettings().PaletteName.clear();
        UISettings().Save();
        ShellAppearance::ApplyUISettings();
    }
    void TearDown() override
    {
        CmdLine::SetCommandLine({QStringLiteral("zarq_shell_tests")});
        UISettings() = FSaved;
        UISettings().Save();
        ShellAppearance::ApplyUISettings();
    }
    TZARQUISettings FSaved;
};

TEST_F(AppearanceTest, AChosenSkinColoursTheProgramAndIsRemembered)
{
    TZARQRibbon ribbon;
    QActionGroup* skins = ShellAppearance::AddSkinGroup(ribbon);
    ASSERT_EQ(skins->actions().size(), TSkinColorMgr::InstalledSkins().size());
    QAction* dark = ribbon.findChild<QAction*>(QStringLiteral("dxbgSkin_Office2013DarkGray"));
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->text(), QStringLiteral("Office 2013 Dark Gray"));
    EXPECT_TRUE(ribbon.findChild<QAction*>(QStringLiteral("dxbgSkin_Office2013White"))->isChecked());

    dark->trigger();
    const TZARQSkin wanted = TSkinColorMgr::SkinByName(QStringLiteral("Office2013DarkGray"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), wanted.Palette.color(QPalette::Window));
    EXPECT_EQ(qApp->styleSheet(), wanted.StyleSheet);
    EXPECT_EQ(GetSkinColorMgr().SkinName(), QStringLiteral("Office2013DarkGray"));

    // Stored: the next start reads the same skin.
    TZARQUISettings stored;
    stored.Load();
    EXPECT_EQ(stored.SkinName, QStringLiteral("Office2013DarkGray"));

    // The same skin in another letter case and an unknown one change nothing.
    EXPECT_FALSE(ShellAppearance::ChooseSkin(QStringLiteral("office2013darkgray")));
    EXPECT_FALSE(ShellAppearance::ChooseSkin(QStringLiteral("NoSuchSkin")));
    stored.Load();
    EXPECT_EQ(stored.SkinName, QStringLiteral("Office2013DarkGray"));
}

TEST_F(AppearanceTest, AnUnknownStoredSkinFallsBackAndNoSkinLeavesTheDesktopLook)
{
    UISettings().SkinName = QStringLiteral("Removed Skin");
    ShellAppearance::ApplyUISettings();
    EXPECT_EQ(GetSkinColorMgr().SkinName(), TZARQUISettings::DefaultSkinName());

    CmdLine::SetCommandLine({QStringLiteral("zarq_shell_tests"), QStringLiteral("/NoSkin")});
    qApp->setStyleSheet(QString());
    TZARQRibbon ribbon;
    QActionGroup* skins = ShellAppearance::AddSkinGroup(ribbon);
    EXPECT_FALSE(skins->isEnabled());
    UISettings().SkinName = QStringLiteral("Office2013DarkGray");
    ShellAppearance::ApplyUISettings();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(AppearanceTest, APaletteRecoloursTheSkinAndOnlyASkinWithSeveralOffersTheChoice)
{
    TZARQRibbon ribbon;
    ShellAppearance::AddSkinGroup(ribbon);
    QAction* palette = ribbon.findChild<QAction*>(QStringLiteral("dxbbColorPalette"));
    ASSERT_TRUE(palette);
    ASSERT_TRUE(palette->menu());
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(ShellAppearance::ActivePalette(), QStringLiteral("Default"));
    const QColor skinHighlight = QApplication::palette().color(QPalette::Highlight);

    // The list offers the skin's palettes with the one in use checked.
    emit palette->menu()->aboutToShow();
    QStringList names;
    QString checked;
    for (QAction* a : palette->menu()->actions()) {
        names << a->text();
        if (a->isChecked())
            checked = a->text();
    }
    EXPECT_EQ(names, ShellAppearance::SkinPalettes(QStringLiteral("Office2013White")));
    EXPECT_EQ(names.first(), QStringLiteral("Default"));
    EXPECT_EQ(checked, QStringLiteral("Default"));

    palette->menu()->actions().at(names.indexOf(QStringLiteral("Purple")))->trigger();
    EXPECT_EQ(ShellAppearance::ActivePalette(), QStringLiteral("Purple"));
    EXPECT_NE(QApplication::palette().color(QPalette::Highlight), skinHighlight);
    TZARQUISettings stored;
    stored.Load();
    EXPECT_EQ(stored.PaletteName, QStringLiteral("Purple"));
    EXPECT_FALSE(ShellAppearance::ChoosePalette(QStringLiteral("No Such Palette")));

    // The dark skin has no "Purple": it falls back to "Default", which is stored.
    ASSERT_TRUE(ShellAppearance::ChooseSkin(QStringLiteral("Office2013DarkGray")));
    EXPECT_EQ(ShellAppearance::ActivePalette(), QStringLiteral("Default"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
              TSkinColorMgr::SkinByName(QStringLiteral("Office2013DarkGray")).Palette.color(QPalette::Highlight));
    stored.Load();
    EXPECT_EQ(stored.PaletteName, QStringLiteral("Default"));
    EXPECT_TRUE(palette->isVisible());

    // A skin with a single palette hides the choice.
    ASSERT_TRUE(ShellAppearance::ChooseSkin(QStringLiteral("Desktop")));
    EXPECT_EQ(ShellAppearance::SkinPalettes(QStringLiteral("Desktop")), QStringList({"Default"}));
    EXPECT_FALSE(palette->isVisible());
}

} // namespace
