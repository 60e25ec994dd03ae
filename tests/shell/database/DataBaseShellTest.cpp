// The "Database" tool as the adviser reaches it: its ribbon button and Ctrl+D
// (closing the other calculators), a client group made and filled on its
// first tab, the employer files on its second, and the group still there
// after the window is closed and opened again.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "clients/ChildDataBase.h"
#include "clients/EmployerEditor.h"
#include "clients/GroupEditor.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

TEST(DataBaseShellTest, RibbonOpensTheToolAloneAndAGroupMadeThereIsKept)
{
    ShellForgetLogin();
    RegisterRateOfReturnCalculator();
    RegisterDataBaseWindow();
    ShellClientDBWithAdministrator(QStringLiteral("database/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    const int client = dmMaster().ClientID();
    ASSERT_GT(client, 0);

    const TCalculateFormClassInfo& info = TfrmChildDataBase::ClassInfo();
    EXPECT_EQ(info.Description, QStringLiteral("Lite database tool for working with client files"));
    EXPECT_EQ(info.ShortCut, QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(info.CalcGroup, tcgGroup);
    EXPECT_TRUE(info.Exclusive);
    EXPECT_FALSE(info.UsesClientID);
    EXPECT_EQ(info.CalcType, tctDatabase);
    QAction* open = master->Action(QStringLiteral("calc_TfrmChildDataBase"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));

    ASSERT_NE(ShellOpenFromRibbon(*master, "TfrmRateOfReturn"), nullptr);
    auto* w = ShellOpenFromRibbon<TfrmChildDataBase>(*master, "TfrmChildDataBase");
    ASSERT_NE(w, nullptr) << "the tool opens alone: the other calculator closed";
    auto* header = w->findChild<QFrame*>(QStringLiteral("lctrlBaseFormHeader"));
    EXPECT_TRUE(!header || header->isHidden()) << "no client header";
    ASSERT_EQ(w->Pages()->count(), 2);
    EXPECT_EQ(w->Pages()->tabText(0), QStringLiteral("Client Groups"));
    EXPECT_EQ(w->Pages()->tabText(1), QStringLiteral("Employer Files"));
    for (QPushButton* b : w->findChildren<QPushButton*>())
        EXPECT_FALSE(b->text() == QLatin1String("&Close") && !b->isHidden()) << "the window closes as a calculator does";

    TfrmGroupEditor& groups = w->Groups();
    groups.OnError = [](const QString& aText) { ADD_FAILURE() << aText.toStdString(); };
    ASSERT_TRUE(groups.NewGroup(QStringLiteral("Plan Sponsor A")));
    ASSERT_TRUE(groups.AddClients({client}));
    EXPECT_EQ(groups.MemberIDs(), QList<int>{client});
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(QDir(dir).filePath(QStringLiteral("shell-database-groups.png")));
        w->Pages()->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(QDir(dir).filePath(QStringLiteral("shell-database-employers.png")));
    }

    master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildDataBase>(*master, "TfrmChildDataBase");
    ASSERT_NE(again, nullptr);
    QStringList names;
    for (int i = 0; i < again->Groups().GroupList()->count(); ++i)
        names << again->Groups().GroupList()->item(i)->text();
    EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("^Plan Sponsor A\\b"))).size(), 1) << names.join(u',').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
