#include "OtherActsTestHost.h"

#include "foundation/types/MemIniFile.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/ZARQNavBar.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void RegisterSixKinds(TframeBaseCFEClasses& aClasses)
{
    // Registered out of order on purpose: the registry orders by page order.
    aClasses.Register(MetaKind("TframeESOPs", "Employee Stock Ownership Plan (ESOP)", 700, altLayoutCtrl));
    aClasses.Register(MetaKind("TframeRetireLumpSum", "Lump Sum", 300));
    aClasses.Register(MetaKind("TframeCFEIncomeAnnuity", "Income Annuity", 500));
    aClasses.Register(MetaKind("TframePenCashFlowSavings", "Retirement Investments", 100));
    aClasses.Register(MetaKind("TframeRetireLifeIns", "Life Insurance", 600));
    aClasses.Register(MetaKind("TframeRetireKnownCashFlows", "Known Income", 200));
}

const QStringList PageOrder = {"TframePenCashFlowSavings", "TframeRetireKnownCashFlows", "TframeRetireLumpSum",
                               "TframeCFEIncomeAnnuity",   "TframeRetireLifeIns",        "TframeESOPs"};

TEST(CFERegistry, KeepsPageOrderAndAppliesOnlyAnExactStoredOrder)
{
    TframeBaseCFEClasses classes;
    RegisterSixKinds(classes);
    EXPECT_EQ(classes.ClassNames(), PageOrder);
    EXPECT_EQ(classes.GetVisibleCount(), 6);
    EXPECT_EQ(classes.GetClassByVisibleIndex(2)->Caption, QStringLiteral("Lump Sum"));
    EXPECT_EQ(classes.GetClassByVisibleIndex(6), nullptr);

    const QStringList lumpFirst = {"tframeretirelumpsum",    "TframePenCashFlowSavings", "TframeRetireKnownCashFlows",
                                   "TframeCFEIncomeAnnuity", "TframeRetireLifeIns",      "TframeESOPs"};
    struct Case
    {
        const char* What;
        QStringList Stored;
        bool Applied;
    };
    const Case cases[] = {
        {"one class fewer", lumpFirst.mid(0, 5), false},
        {"an unknown name", QStringList(lumpFirst).replaceInStrings("TframeESOPs", "TframeGone"), false},
        {"a name twice", QStringList(lumpFirst.mid(0, 5)) << "TframeRetireLifeIns", false},
        {"every class, another order, other case", lumpFirst, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        classes.DefaultSort();
        classes.CustomSort(c.Stored);
        EXPECT_EQ(classes.Items(0).ClassName, c.Applied ? "TframeRetireLumpSum" : "TframePenCashFlowSavings");
        EXPECT_EQ(classes.Count(), 6);
    }
    EXPECT_EQ(classes.ItemNames().split(QChar(13)).at(1), "TframePenCashFlowSavings");
    EXPECT_FALSE(classes.SetClassIndex("TframeESOPs", 6));
    EXPECT_FALSE(classes.SetClassIndex("TframeGone", 0));
}

class OtherActsPage : public ::testing::Test
{
protected:
    OtherActsPage()
    {
        RegisterIncomeNeedModels();
        Calcs = std::make_unique<TRetireCalcs>(true);
        Classes.Register(LumpSumKind());
        Classes.Register(KnownIncomeKind());
    }
    std::unique_ptr<TframeOtherActs> MakePage(bool aAdvanced = true)
    {
        auto page = std::make_unique<TframeOtherActs>(nullptr, *Calcs, nullptr, aAdvanced, &Classes, &Ini);
        page->resize(900, 600);
        QApplication::processEvents(); // the queued AfterCreate of the frames
        return page;
    }
    static void Settle() { QApplication::processEvents(); }
    TframeTestLumpSum* LumpPage(TframeOtherActs& aPage)
    {
        return dynamic_cast<TframeTestLumpSum*>(aPage.ControlsOf("TframeRetireLumpSum")->Editor.data());
    }
    TframeRetireActList* List(TframeOtherActs& aPage, const char* aClass)
    {
        return aPage.ControlsOf(QString::fromLatin1(aClass))->List;
    }
    QStringList GroupCaptions(TframeOtherActs& aPage)
    {
        QStringList captions;
        for (int i = 0; i < aPage.NavBar()->GroupCount(); ++i)
            captions << aPage.NavBar()->Group(i)->Caption();
        return captions;
    }

    std::unique_ptr<TRetireCalcs> Calcs;
    TframeBaseCFEClasses Classes;
    TMemIniFile Ini;
};

TEST_F(OtherActsPage, ListsAndPagesAreBuiltOnlyWhenNeeded)
{
    Calcs->LumpSumActs().AddDefaultAct(7)->SetName("Home sale");
    auto page = MakePage();
    EXPECT_EQ(page->NavBar()->GroupCount(), 0);
    page->ActivatePage();
    ASSERT_TRUE(page->ActListsCreated());
    EXPECT_EQ(page->ActCtrls().Count(), 2);
    // No page exists until one is shown.
    EXPECT_EQ(page->ControlsOf("TframeRetireLumpSum")->Editor, nullptr);
    EXPECT_EQ(page->ControlsOf("TframeRetireKnownCashFlows")->Editor, nullptr);
    // Inactive: a focus change shows nothing.
    List(*page, "TframeRetireLumpSum")->SetFocusedActID(0);
    List(*page, "TframeRetireLumpSum")->SetFocusedActID(7);
    EXPECT_EQ(page->ControlsOf("TframeRetireLumpSum")->Editor, nullptr);

    page->SetAllowUpdating(true);
    page->UpdateControls();
    // The first kind with accounts is shown; the other kind still has no page.
    ASSERT_NE(LumpPage(*page), nullptr);
    EXPECT_EQ(page->ActiveEditor(), LumpPage(*page));
    EXPECT_EQ(LumpPage(*page)->AccountID(), 7);
    EXPECT_EQ(page->ControlsOf("TframeRetireKnownCashFlows")->Editor, nullptr);
    EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income (None)", "Lump Sum (1)"}));
    EXPECT_FALSE(page->NavBar()->Group(0)->Expanded());
    EXPECT_TRUE(page->NavBar()->Group(1)->Expanded());
}

// The settings button's menu switches the bar between the explorer view
// (any groups open) and the pane view (only the group worked on open), shows
// the view in force as pressed, and stores nothing.
TEST_F(OtherActsPage, TheNavigatorStyleMenuSwitchesBetweenExplorerAndPaneView)
{
    Calcs->LumpSumActs().AddDefaultAct(7)->SetName("Home sale");
    auto page = MakePage();
    page->ActivatePage();
    TZARQNavBar& bar = *page->NavBar();
    ASSERT_EQ(bar.GroupCount(), 2);
    QMenu* menu = page->NavPaneMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(page->ConfigButton(), nullptr);
    EXPECT_FALSE(page->ConfigButton()->isHidden());
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << (a->isSeparator() ? QStringLiteral("[") + a->text() + QStringLiteral("]") : a->text());
    EXPECT_EQ(entries, (QStringList{"[Navigator Style]", "Explorer View", "Pane View"}));
    const auto action = [menu](const char* aText) {
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(aText))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    const auto pressed = [&] {
        emit menu->aboutToShow();
        return QStringList{action("Explorer View")->isChecked() ? "Explorer" : "", action("Pane View")->isChecked() ? "Pane" : ""}
            .join(QString());
    };
    EXPECT_EQ(pressed(), QStringLiteral("Explorer"));

    // Explorer: both groups may stand open.
    bar.Group(0)->Header()->click();
    bar.Group(1)->SetExpanded(true);
    EXPECT_TRUE(bar.Group(0)->Expanded() && bar.Group(1)->Expanded());

    action("Pane View")->trigger();
    EXPECT_EQ(bar.View(), nbvNavigationPane);
    EXPECT_EQ(pressed(), QStringLiteral("Pane"));
    EXPECT_NE(bar.Group(0)->Expanded(), bar.Group(1)->Expanded()) << "one group open";
    // Opening the other closes the first; clicking the open one keeps it open.
    bar.Group(1)->Header()->click();
    EXPECT_TRUE(bar.Group(1)->Expanded());
    EXPECT_FALSE(bar.Group(0)->Expanded());
    bar.Group(0)->Header()->click();
    bar.Group(0)->Header()->click();
    EXPECT_TRUE(bar.Group(0)->Expanded());
    EXPECT_FALSE(bar.Group(1)->Expanded());

    action("Explorer View")->trigger();
    EXPECT_EQ(bar.View(), nbvExplorerBar);
    bar.Group(1)->Header()->click();
    EXPECT_TRUE(bar.Group(0)->Expanded() && bar.Group(1)->Expanded());
}

TEST_F(OtherActsPage, WithoutAccountsTheFirstKindShowsItsNoAccountState)
{
    auto page = MakePage();
    page->ActivatePage();
    page->SetAllowUpdating(true);
    page->UpdateControls();
    auto* known = dynamic_cast<TframeTestKnownIncome*>(page->ActiveEditor());
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->AccountID(), 0);
    EXPECT_FALSE(known->FNone->isHidden());
    EXPECT_TRUE(known->FGroup->isHidden());
    EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income (None)", "Lump Sum (None)"}));
}

TEST_F(OtherActsPage, AddFocusesTheNewAccountAndDeleteOfTheLastLeavesNone)
{
    Calcs->LumpSumActs().AddDefaultAct(1)->SetName("Zebra");
    Calcs->LumpSumActs().AddDefaultAct(2)->SetName("Apple");
    auto page = MakePage();
    page->ActivatePage();
    page->SetAllowUpdating(true);
    page->UpdateControls();
    TframeRetireActList* list = List(*page, "TframeRetireLumpSum");
    EXPECT_EQ(list->ShownNames(), QStringList({"Apple", "Zebra"}));

    list->AddButton()->click();
    Settle();
    EXPECT_EQ(list->ShownNames(), QStringList({"Apple", "New Lump Sum Account #3", "Zebra"}));
    EXPECT_EQ(list->FocusedActID(), 3);
    EXPECT_EQ(LumpPage(*page)->AccountID(), 3);
    EXPECT_EQ(LumpPage(*page)->FName->text(), "New Lump Sum Account #3");
    EXPECT_EQ(GroupCaptions(*page).at(1), "Lump Sum (3)");

    list->OnConfirm = [](const QString& aTitle, const QString& aText) {
        EXPECT_EQ(aTitle, "Delete Account?");
        EXPECT_EQ(aText, "Do you want to delete \"New Lump Sum Account #3\"?");
        return true;
    };
    list->DeleteClicked();
    EXPECT_EQ(Calcs->LumpSumActs().Count(), 2);
    list->OnConfirm = [](const QString&, const QString&) { return true; };
    for (int id : {1, 2}) {
        list->SetFocusedActID(id);
        list->DeleteClicked();
    }
    EXPECT_EQ(Calcs->LumpSumActs().Count(), 0);
    EXPECT_EQ(list->FocusedActID(), 0);
    EXPECT_FALSE(list->DeleteButton()->isEnabled());
    EXPECT_EQ(LumpPage(*page)->AccountID(), 0);
    EXPECT_FALSE(LumpPage(*page)->FNone->isHidden());
    EXPECT_EQ(GroupCaptions(*page).at(1), "Lump Sum (None)");
}

TEST_F(OtherActsPage, CancelledDeleteKeepsTheAccount)
{
    Calcs->LumpSumActs().AddDefaultAct(1)->SetName("Keep");
    auto page = MakePage();
    page->ActivatePage();
    page->SetAllowUpdating(true);
    page->UpdateControls();
    TframeRetireActList* list = List(*page, "TframeRetireLumpSum");
    list->OnConfirm = [](const QString&, const QString&) { return false; };
    list->DeleteClicked();
    EXPECT_EQ(Calcs->LumpSumActs().Count(), 1);
}

TEST_F(OtherActsPage, RenameRulesAndMessages)
{
    Calcs->LumpSumActs().AddDefaultAct(1)->SetName("Home sale");
    Calcs->KnownIncomeActs().AddDefaultAct(2)->SetName("Rental");
    auto page = MakePage();
    page->ActivatePage();
    page->SetAllowUpdating(true);
    page->UpdateControls();
    // Known income comes first; picking the lump sum shows its page.
    List(*page, "TframeRetireLumpSum")->SetFocusedActID(0);
    List(*page, "TframeRetireLumpSum")->SetFocusedActID(1);
    Settle();
    TframeTestLumpSum* lump = LumpPage(*page);
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(page->ActiveEditor(), lump);
    ASSERT_EQ(lump->AccountID(), 1);
    QStringList errors;
    lump->OnShowError = [&](const QString& aText) { errors << aText; };

    struct Case
    {
        const char* Typed;
        const char* Stored;
        const char* Error;
    };
    const Case cases[] = {
        {"Home sale", "Home sale", nullptr},          // left as it was: nothing
        {"  HOME SALE  ", "HOME SALE", nullptr},      // own name, other case and blanks: no check
        {"   ", "HOME SALE", "Unable to rename account: Account name must have at least one character"},
        {"rental", "HOME SALE", "Unable to rename account: Account name already in use."},
        {"shortfall", "HOME SALE", "Unable to rename account: Account name already in use."},
        {" Cottage ", "Cottage", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        errors.clear();
        const int saves = lump->Saves;
        lump->NameEditorEntered();
        lump->FName->setText(QString::fromLatin1(c.Typed));
        lump->NameEditorExited();
        EXPECT_EQ(Calcs->LumpSumActs().ByID(1)->Name(), QString::fromLatin1(c.Stored));
        EXPECT_EQ(lump->FName->text(), QString::fromLatin1(c.Stored));
        EXPECT_EQ(List(*page, "TframeRetireLumpSum")->ShownNames().at(0), QString::fromLatin1(c.Stored));
        if (c.Error) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors.at(0), QString::fromLatin1(c.Error));
            EXPECT_EQ(lump->Saves, saves);
        } else {
            EXPECT_TRUE(errors.isEmpty());
        }
    }
}

TEST_F(OtherActsPage, ChangesBeforeAfterCreateOrWhileLoadingAreNotCommitted)
{
    Calcs->LumpSumActs().AddDefaultAct(1)->SetName("A");
    TframeTestLumpSum page(nullptr, *Calcs, aemAdvanced, "TframeRetireLumpSum", "Lump Sum", &TRetireCalcs::LumpSumActs);
    int changed = 0;
    page.OnChanged = [&](TframeBaseCFE*) { ++changed; };
    page.Changed();
    EXPECT_EQ(page.Saves, 0);
    EXPECT_FALSE(page.DataChanged());
    Settle();
    page.LoadAccount(1);
    EXPECT_EQ(page.Saves, 0);
    page.Changed();
    EXPECT_EQ(page.Saves, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(page.DataChanged());
    // Pages that take nothing back from the analysis ignore it.
    EXPECT_NO_THROW(page.AssignToEditors(true, 0, "TframeRetireLumpSum1"));
}

TEST_F(OtherActsPage, KindOrderIsStoredRestoredAndClearedByThePageOrder)
{
    {
        auto page = MakePage();
        page->ActivatePage();
        EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income", "Lump Sum"}));
        ASSERT_TRUE(page->NavBar()->MoveGroup(1, 0)); // the user drags lump sums to the top
    }
    QStringList stored;
    Ini.ReadSectionValues(TframeOtherActs::OrderSection(), stored);
    EXPECT_EQ(stored, QStringList({"Item0=TframeRetireLumpSum", "Item1=TframeRetireKnownCashFlows"}));
    {
        auto page = MakePage();
        page->ActivatePage();
        page->SetAllowUpdating(true);
        page->UpdateControls();
        EXPECT_EQ(GroupCaptions(*page), QStringList({"Lump Sum (None)", "Known Income (None)"}));
        page->RestorePageOrder();
    }
    EXPECT_FALSE(Ini.SectionExists(TframeOtherActs::OrderSection()));
    auto page = MakePage();
    page->ActivatePage();
    EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income", "Lump Sum"}));
}

// A window's order of kinds is its own: the next window of the same run starts
// from the page order before it applies what is stored, and the page's context
// menu puts a dragged order back.
TEST_F(OtherActsPage, EachWindowSortsTheKindsByPageOrderBeforeTheStoredOrder)
{
    Ini.WriteString(TframeOtherActs::OrderSection(), "Item0", "TframeRetireLumpSum");
    Ini.WriteString(TframeOtherActs::OrderSection(), "Item1", "TframeRetireKnownCashFlows");
    {
        auto page = MakePage();
        page->ActivatePage();
        EXPECT_EQ(GroupCaptions(*page), QStringList({"Lump Sum", "Known Income"}));
    }
    Ini.EraseSection(TframeOtherActs::OrderSection()); // another adviser's settings: no stored order
    {
        auto page = MakePage();
        page->ActivatePage();
        EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income", "Lump Sum"}));
        ASSERT_TRUE(page->NavBar()->MoveGroup(1, 0));
        QAction* restore = nullptr;
        for (QAction* a : page->NavBar()->actions())
            if (a->text() == TframeOtherActs::RestoreOrderCaption())
                restore = a;
        ASSERT_NE(restore, nullptr);
        EXPECT_EQ(page->NavBar()->contextMenuPolicy(), Qt::ActionsContextMenu);
        restore->trigger();
        EXPECT_EQ(GroupCaptions(*page), QStringList({"Known Income", "Lump Sum"}));
    }
    EXPECT_FALSE(Ini.SectionExists(TframeOtherActs::OrderSection()));
}

TEST_F(OtherActsPage, BasicModeWithoutASideFundShowsTheKindsOnly)
{
    auto page = MakePage(false);
    page->ActivatePage();
    EXPECT_EQ(page->SideFund(), nullptr);
    EXPECT_EQ(page->NavBar()->GroupCount(), 2);
}

// A list over fixed accounts, footer and menu of its own.
class TFixedActs : public TOtherActsListView
{
public:
    int Count() const override { return static_cast<int>(Names.size()); }
    int ActID(int aIndex) const override { return aIndex + 1; }
    QString Name(int aIndex) const override { return Names.at(aIndex); }
    int IndexOfName(const QString& aName) const override { return static_cast<int>(Names.indexOf(aName)); }
    QString NextFreeName() const override { return QString(); }
    bool HasFooter() const override { return !Footer.isEmpty(); }
    QString GetFooter() const override { return Footer; }
    void AddPopupMenuItems(TActsPopupMenuItems& aMenu) override
    {
        if (!WithMenu)
            return;
        aMenu.Add(0, 1, false, 0, "Footer Display");
        aMenu.Add(1, 3, Footer.startsWith("Current Total"), 1, "Current and Retirement Balances");
        aMenu.Add(2, 3, Footer.startsWith("Current Balances"), 1, "Current Taxable and Non-Taxable Balances");
    }
    void PopupMenuItemClicked(int aItem, int aValue) override
    {
        Clicks << QStringLiteral("%1:%2").arg(aItem).arg(aValue);
        if (aItem == 2)
            Footer = "Current Balances\rTaxable:\t$1\rNon-Taxable:\t$2";
    }
    void LoadListSettings(TMemIniFile&) override {}
    void SaveListSettings(TMemIniFile&) override {}

    QStringList Names;
    QString Footer;
    bool WithMenu = false;
    QStringList Clicks;
};

TEST(RetireActList, EmptyListShowsItsTextAndAnswersZero)
{
    TFixedActs acts;
    TframeRetireActList list(nullptr, acts);
    EXPECT_EQ(list.LoadAccounts(-1), 0);
    EXPECT_FALSE(list.EmptyLabel()->isHidden());
    EXPECT_FALSE(list.DeleteButton()->isEnabled());
    EXPECT_FALSE(list.ConfigVisible());
    list.UpdateFooter();
    EXPECT_FALSE(list.FooterVisible());
    EXPECT_EQ(TframeRetireActList::EmptyText(),
              QStringLiteral("There are no accounts.\r\rTo add an account,\rclick the \"Add\" button."));
}

TEST(RetireActList, FocusFallsBackToThePreviousThenTheFirstByName)
{
    TFixedActs acts;
    acts.Names = {"Charlie", "alpha", "Bravo"};
    TframeRetireActList list(nullptr, acts);
    QList<int> announced;
    list.OnFocusedAccountChanged = [&](TframeRetireActList* l) { announced << l->FocusedActID(); };
    EXPECT_EQ(list.LoadAccounts(-1), 2); // "alpha" sorts first
    EXPECT_EQ(list.ShownNames(), QStringList({"alpha", "Bravo", "Charlie"}));
    list.SetFocusedActID(3);
    EXPECT_EQ(list.LoadAccounts(-1), 3); // the previous focus is kept
    EXPECT_EQ(list.LoadAccounts(99), 3); // an absent id falls back to it
    EXPECT_EQ(list.LoadAccounts(1), 1);
    EXPECT_EQ(announced.last(), 1);
    list.FocusFirstAct(); // in load order, not name order
    EXPECT_EQ(list.FocusedActID(), 1);
    list.RenameAccount(1, "Aaron");
    EXPECT_EQ(list.ShownNames().at(0), "Aaron");
}

TEST(RetireActList, FooterHeadingsAreBoldAndIndentTheRows)
{
    struct Case
    {
        const char* Footer;
        QStringList Rows;
    };
    const Case cases[] = {
        {"Current Total Balance:\t$50,000\rTotal Est. Retire Balance:\t$80,000",
         {"Current Total Balance:|$50,000", "Total Est. Retire Balance:|$80,000"}},
        {"Estimated Retirement Balances\rTaxable:\t$10\rNon-Taxable:\t$20",
         {"Estimated Retirement Balances", "  Taxable:|$10", "  Non-Taxable:|$20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Footer);
        TFixedActs acts;
        acts.Footer = QString::fromLatin1(c.Footer);
        TframeRetireActList list(nullptr, acts);
        list.LoadAccounts(-1);
        list.UpdateFooter();
        EXPECT_TRUE(list.FooterVisible());
        EXPECT_EQ(list.FooterRows(), c.Rows);
    }
}

TEST(RetireActList, MenuEntriesBecomeRadioButtonsAndAClickUpdatesTheFooter)
{
    TFixedActs acts;
    acts.Names = {"IRA"};
    acts.Footer = "Current Total Balance:\t$1\rTotal Est. Retire Balance:\t$2";
    acts.WithMenu = true;
    TframeRetireActList list(nullptr, acts);
    list.LoadAccounts(-1);
    list.UpdateFooter();
    ASSERT_TRUE(list.ConfigVisible());
    QList<QAction*> buttons;
    for (QAction* a : list.ConfigMenu()->actions())
        if (!a->isSeparator())
            buttons << a;
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(buttons[1]->objectName(), "dxbbButton2");
    buttons[1]->trigger();
    EXPECT_EQ(acts.Clicks, QStringList({"2:1"}));
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_EQ(list.FooterRows().at(0), "Current Balances");
}

} // namespace
