#include "ShellTestEnvironment.h"

#include "foundation/types/MemIniFile.h"
#include "shell/QuickAccessToolbar.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QScrollArea>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A window with three ribbon commands that the bar can link to.
class QuickAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = std::make_unique<QWidget>();
        FRibbon = new TZARQRibbon(FWindow.get());
        TZARQRibbonGroup* group = FRibbon->AddGroup(QStringLiteral("Home"), QStringLiteral("Client"));
        for (const char* name : {"atSaveClient", "dxbbConfig", "dxbbCloseAll"}) {
            auto* a = new QAction(QString::fromLatin1(name), FWindow.get());
            a->setObjectName(QString::fromLatin1(name));
            group->AddAction(a);
            FItems[QString::fromLatin1(name)] = a;
        }
    }
    std::unique_ptr<TMasterQuickAccess> MakeBar()
    {
        return std::make_unique<TMasterQuickAccess>(FWindow.get(), FRibbon, [this](const QString& aName) -> QAction* {
            auto it = FItems.find(aName);
            return it == FItems.end() ? nullptr : it->second;
        });
    }
    std::unique_ptr<QWidget> FWindow;
    TZARQRibbon* FRibbon = nullptr;
    std::map<QString, QAction*> FItems;
};

} // namespace

TEST_F(QuickAccessTest, LinksRoundTripThroughTheAdvisersSettings)
{
    auto bar = MakeBar();
    bar->SetShown(true);
    bar->AddLink(FItems["atSaveClient"]);
    bar->AddLink(FItems["dxbbConfig"], false);
    bar->AddLink(FItems["dxbbCloseAll"]);
    bar->AddLink(FItems["atSaveClient"]);  // once only
    ASSERT_EQ(bar->LinkCount(), 3);

    TMemIniFile ini;
    ini.WriteString("QuickAccessToolbar", "QATComponent7_NAME", "stale");
    bar->SaveQuickAccessToolbar(ini);
    EXPECT_EQ(ini.ReadInteger("QuickAccessToolbar", "Count", -1), 3);
    EXPECT_EQ(ini.ReadString("QuickAccessToolbar", "QATComponent1_NAME", ""), "dxbbConfig");
    EXPECT_FALSE(ini.ReadBool("QuickAccessToolbar", "QATComponent1_VISIBLE", true));
    EXPECT_TRUE(ini.ReadString("QuickAccessToolbar", "QATComponent7_NAME", "").isEmpty());

    // A command that no longer exists is skipped; the others keep their visibility.
    ini.WriteString("QuickAccessToolbar", "QATComponent0_NAME", "dxbbRemovedLongAgo");
    auto loaded = MakeBar();
    loaded->LoadQuickAccessToolbar(ini, true);
    ASSERT_EQ(loaded->LinkCount(), 2);
    EXPECT_EQ(loaded->LinkItem(0), FItems["dxbbConfig"]);
    EXPECT_FALSE(loaded->LinkVisible(0));
    EXPECT_TRUE(loaded->LinkVisible(1));
    // Only the visible link is on the bar (besides its customize button).
    EXPECT_TRUE(loaded->Bar()->actions().contains(FItems["dxbbCloseAll"]));
    EXPECT_FALSE(loaded->Bar()->actions().contains(FItems["dxbbConfig"]));
    loaded->SetLinkVisible(0, true);
    EXPECT_TRUE(loaded->Bar()->actions().contains(FItems["dxbbConfig"]));
}

TEST_F(QuickAccessTest, AHiddenBarNeitherLoadsNorOverwritesItsSection)
{
    TMemIniFile ini;
    ini.WriteInteger("QuickAccessToolbar", "Count", 1);
    ini.WriteString("QuickAccessToolbar", "QATComponent0_NAME", "dxbbConfig");
    auto bar = MakeBar();
    bar->LoadQuickAccessToolbar(ini, false);
    EXPECT_FALSE(bar->Shown());
    EXPECT_EQ(bar->LinkCount(), 0);
    bar->SaveQuickAccessToolbar(ini);
    EXPECT_EQ(ini.ReadString("QuickAccessToolbar", "QATComponent0_NAME", ""), "dxbbConfig");
}

TEST_F(QuickAccessTest, RibbonButtonsAddAndRemoveThemselves)
{
    auto bar = MakeBar();
    QAction* config = FItems["dxbbConfig"];
    std::unique_ptr<QMenu> hidden(bar->ItemMenu(config, nullptr));
    EXPECT_FALSE(hidden->findChild<QAction*>("actAddToQAT")->isEnabled());

    bar->SetShown(true);
    std::unique_ptr<QMenu> add(bar->ItemMenu(config, nullptr));
    add->findChild<QAction*>("actAddToQAT")->trigger();
    ASSERT_EQ(bar->LinkCount(), 1);
    std::unique_ptr<QMenu> remove(bar->ItemMenu(config, nullptr));
    ASSERT_EQ(remove->findChild<QAction*>("actAddToQAT"), nullptr);
    remove->findChild<QAction*>("actRemoveFromQAT")->trigger();
    EXPECT_EQ(bar->LinkCount(), 0);

    // The ribbon's context menu event reaches the bar through the ribbon.
    FWindow->resize(600, 200);
    FWindow->show();
    QToolButton* button = nullptr;
    for (QToolButton* b : FRibbon->findChildren<QToolButton*>())
        if (b->defaultAction() == config)
            button = b;
    ASSERT_NE(button, nullptr);
    // In a narrow window the ribbon's groups scroll: the button is brought into view.
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scroll->ensureWidgetVisible(button);
    const QPoint at = button->mapTo(FRibbon, button->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, FRibbon->mapToGlobal(at));
    EXPECT_TRUE(QCoreApplication::sendEvent(FRibbon, &event));
    bool offered = false;
    for (QMenu* m : FRibbon->findChildren<QMenu*>()) {
        offered = offered || m->findChild<QAction*>("actAddToQAT") != nullptr;
        m->close();
    }
    EXPECT_TRUE(offered);
}

TEST_F(QuickAccessTest, TheCustomizeButtonStaysLastAndShownThroughRebuilds)
{
    auto bar = MakeBar();
    bar->SetShown(true);
    FWindow->resize(600, 200);
    FWindow->show();
    bar->AddLink(FItems["atSaveClient"]);
    bar->AddLink(FItems["dxbbConfig"], false);
    bar->AddLink(FItems["dxbbCloseAll"]);
    bar->RemoveLink(0);
    bar->AddLink(FItems["atSaveClient"]);
    bar->Bar()->resize(400, 30);
    QCoreApplication::processEvents();

    auto* customize = bar->Bar()->findChild<QToolButton*>("btnCustomizeQuickAccess");
    ASSERT_NE(customize, nullptr);
    EXPECT_TRUE(customize->isVisible());
    const QList<QAction*> actions = bar->Bar()->actions();
    ASSERT_EQ(actions.size(), 3);  // the two shown links, then the button's one action
    EXPECT_EQ(actions[0], FItems["dxbbCloseAll"]);
    EXPECT_EQ(actions[1], FItems["atSaveClient"]);
    EXPECT_EQ(bar->Bar()->widgetForAction(actions[2]), customize);
}
