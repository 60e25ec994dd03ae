#include "ShellTestEnvironment.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "shell/ShellAppearance.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class AppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSaved = UISettings();
        UISettings().SkinName = TZARQUISettings::DefaultSkinName();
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

} // namespace
