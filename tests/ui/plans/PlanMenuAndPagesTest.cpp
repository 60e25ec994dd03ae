// The visible-plans menu and the two plan settings pages, on the shipped
// plan library and the "PENSION_CONFIG" settings.

#include "PlanWindowsTestSupport.h"

#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/library/PensionManager.h"
#include "ui/framework/SetupForm.h"
#include "ui/plans/PlanWindowsRegistration.h"
#include "ui/plans/RetirePlanMenuMgr.h"
#include "ui/plans/SetupPensionPlans.h"
#include "ui/plans/SetupPensionPlansRename.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

namespace {

TPensionConfig& PensionSettings(const QString& aText = QString())
{
    auto& config = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    TMemIniFile ini;
    ini.LoadFromBytes(aText.toUtf8());
    config.LoadSettings(ini);
    return config;
}

QList<int> SortedIDs(QList<int> aIDs)
{
    std::sort(aIDs.begin(), aIDs.end());
    return aIDs;
}

int PlanRowOf(const TfrmSetupPensionPlans& aPage, int aPlanID)
{
    for (int r = 0; r < aPage.FPlanModel->rowCount(); ++r)
        if (aPage.FPlanModel->item(r, 0)->data(Qt::UserRole + 1).toInt() == aPlanID)
            return r;
    return -1;
}

int StateRowOf(const TfrmSetupPensionPlans& aPage, int aStateID)
{
    for (int r = 0; r < aPage.FStateModel->rowCount(); ++r)
        if (aPage.FStateModel->item(r, 0)->data(Qt::UserRole + 1).toInt() == aStateID)
            return r;
    return -1;
}

void SetPlanChecked(TfrmSetupPensionPlans& aPage, int aPlanID, bool aChecked)
{
    aPage.FPlanModel->item(PlanRowOf(aPage, aPlanID), 0)->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
}

bool PlanChecked(const TfrmSetupPensionPlans& aPage, int aPlanID)
{
    return aPage.FPlanModel->item(PlanRowOf(aPage, aPlanID), 0)->checkState() == Qt::Checked;
}

QList<int> DefaultListIDs(const TfrmSetupPensionPlans& aPage)
{
    QList<int> ids;
    for (int i = 0; i < aPage.cbDefaultPlan->count(); ++i)
        ids << aPage.cbDefaultPlan->itemData(i).toInt();
    return ids;
}

// Plans of two states, one named with an ampersand; the menu takes them as given.
void MenuFixturePlans(TPensionPlanAbstracts& aPlans)
{
    aPlans.Add(11, QStringLiteral("Alabama Teachers"), true, ppcUS, ppcState, 1, pptDB, 0, 0, 0, QString());
    aPlans.Add(12, QStringLiteral("Police & Fire"), true, ppcUS, ppcState, 1, pptDB, 0, 0, 0, QString());
    aPlans.Add(21, QStringLiteral("Alaska Employees"), true, ppcUS, ppcState, 2, pptDC, 0, 0, 0, QString());
}

using PlanMenuTest = PlanWindowsTest;

TEST_F(PlanMenuTest, ShowAllDisablesTheChoicesAndClicksStoreTheSettings)
{
    TPensionConfig& config = PensionSettings();
    ASSERT_TRUE(config.ShowAllPlans);
    QMenu popup;
    TPensionPlanAbstracts plans;
    MenuFixturePlans(plans);
    TRetirePlanMenuMgr menu(&popup, config, true);
    menu.InitMenu(&popup, plans);
    ASSERT_TRUE(menu.Initialized());
    EXPECT_EQ(popup.actions().size(), 5);
    EXPECT_EQ(menu.States()->actions().size(), 51);
    // An empty state is disabled as built; Alabama's plans are listed with the ampersand doubled.
    EXPECT_FALSE(menu.StateMenu(3)->menuAction()->isEnabled());
    EXPECT_EQ(menu.PlanButton(12)->text(), QStringLiteral("Police && Fire"));

    menu.PrepareForPopup();
    EXPECT_TRUE(menu.AllVisible()->isChecked());
    for (QMenu* m : {menu.States(), menu.PlansByState(), menu.OtherPlans()})
        EXPECT_FALSE(m->menuAction()->isEnabled());

    menu.AllVisible()->trigger();
    EXPECT_FALSE(config.ShowAllPlans);
    EXPECT_TRUE(menu.DataChanged());
    EXPECT_TRUE(menu.StateMenu(3)->menuAction()->isEnabled());
    menu.PlanButton(12)->trigger();
    menu.StateButton(1)->trigger();
    // A state shown whole has no single plans to choose; its chosen plans stay chosen.
    EXPECT_FALSE(menu.StateMenu(1)->menuAction()->isEnabled());
    EXPECT_EQ(config.ShowPlanIDS, QList<int>{12});
    EXPECT_EQ(SortedIDs(config.ShowStateIDs), (QList<int>{0, 1, 100}));
    menu.ShowGenericPlans()->trigger();
    EXPECT_EQ(SortedIDs(config.ShowStateIDs), (QList<int>{0, 1, 100, 101}));
}

TEST_F(PlanMenuTest, SameSetInAnotherOrderStoresNothingAndNoFederalItemDropsFederal)
{
    TPensionConfig& config = PensionSettings(QStringLiteral("[Pension]\nShowAllPlans=0\nShowStateIDs=2,1,100\nShowPlanIDS=21\n"));
    QMenu popup;
    TPensionPlanAbstracts plans;
    MenuFixturePlans(plans);
    TRetirePlanMenuMgr withFed(&popup, config, true);
    withFed.InitMenu(&popup, plans);
    withFed.PrepareForPopup();
    EXPECT_TRUE(withFed.StateButton(1)->isChecked());
    EXPECT_TRUE(withFed.PlanButton(21)->isChecked());
    // The states the click reads are the stored ones in another order: they stay as stored.
    withFed.PlanButton(11)->trigger();
    EXPECT_TRUE(withFed.DataChanged());
    EXPECT_EQ(config.ShowStateIDs, (QList<int>{2, 1, 100}));
    EXPECT_EQ(SortedIDs(config.ShowPlanIDS), (QList<int>{11, 21}));

    QMenu quickGap;
    TRetirePlanMenuMgr noFed(&quickGap, config, false);
    noFed.InitMenu(&quickGap, plans);
    EXPECT_EQ(noFed.ShowFedPlans(), nullptr);
    noFed.PrepareForPopup();
    noFed.ShowPrivatePlans()->trigger();
    EXPECT_TRUE(noFed.DataChanged());
    EXPECT_EQ(SortedIDs(config.ShowStateIDs), (QList<int>{0, 1, 2}));
}

TEST_F(PlanMenuTest, ShippedLibraryPlansAreOfferedByState)
{
    TPensionConfig& config = PensionSettings();
    TPensionPlanAbstracts plans;
    GetPensionManager().GetPensionPlans(plans, TPensionPlanCountrySet{ppcUS}, true, true, false, {}, {});
    ASSERT_GT(plans.Count(), 5);
    QMenu popup;
    TRetirePlanMenuMgr menu(&popup, config, true);
    menu.InitMenu(&popup, plans);
    menu.InitMenu(&popup, plans); // once only
    EXPECT_EQ(popup.actions().size(), 5);
    menu.PrepareForPopup();
    menu.AllVisible()->trigger();
    menu.ShowFedPlans()->trigger();
    EXPECT_EQ(SortedIDs(config.ShowStateIDs), (QList<int>{0}));
    // What the menu stored is what the library manager filters by.
    TPensionPlanAbstracts visible;
    GetPensionManager().GetPensionPlans(visible, TPensionPlanCountrySet{ppcUS}, config.ShowAllPlans, false, false,
                                        config.ShowStateIDs, config.ShowPlanIDS);
    for (int i = 0; i < visible.Count(); ++i)
        EXPECT_EQ(visible.Items(i).StateID, 0) << visible.Items(i).PlanName.toStdString();
}

using PlanPagesTest = PlanWindowsTest;

TEST_F(PlanPagesTest, RetirementPlansPageLoadsTheSettingsAndTheDefaultPlanList)
{
    PensionSettings(QStringLiteral("[Pension]\nShowAllPlans=0\n"));
    TfrmSetupPensionPlans page;
    page.LoadSettings();
    // Without "ShowStateIDs": private and federal shown, generic not.
    EXPECT_TRUE(page.chkShowPrivate->isChecked());
    EXPECT_TRUE(page.chkShowFederal->isChecked());
    EXPECT_FALSE(page.chkShowGeneric->isChecked());
    EXPECT_TRUE(page.grpSelectPlans->isEnabled());
    // Plan 156 is generic, so the default falls back to plan 212, a private plan.
    ASSERT_GT(page.cbDefaultPlan->count(), 0);
    EXPECT_FALSE(DefaultListIDs(page).contains(156));
    EXPECT_EQ(page.cbDefaultPlan->currentData().toInt(), 212);
    page.chkShowPrivate->setChecked(false);
    EXPECT_FALSE(DefaultListIDs(page).contains(212));
    EXPECT_EQ(page.cbDefaultPlan->currentIndex(), 0);
    page.chkShowPrivate->setChecked(true);

    page.chkShowGeneric->setChecked(true);
    EXPECT_TRUE(DefaultListIDs(page).contains(156));
    EXPECT_TRUE(DefaultListIDs(page).contains(212));
    EXPECT_EQ(page.cbDefaultPlan->currentData().toInt(), 156);

    // A single plan checked is offered although its group is not shown.
    page.chkShowGeneric->setChecked(false);
    SetPlanChecked(page, 630, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(DefaultListIDs(page).contains(630));
    EXPECT_EQ(page.VisibleFooterCount(), 1);
    page.SetStateFilter(100);
    EXPECT_EQ(page.VisibleFooterCount(), 0);
    page.SetStateFilter(-1);

    // Ids joined to the names keep every check.
    page.chkAppendPlanID->setChecked(true);
    const int row = PlanRowOf(page, 630);
    EXPECT_TRUE(page.FPlanModel->item(row, TfrmSetupPensionPlans::colPlanName)->text().endsWith(QStringLiteral(" [630]")));
    EXPECT_TRUE(PlanChecked(page, 630));
}

TEST_F(PlanPagesTest, RetirementPlansPageSavesWhatItShows)
{
    TPensionConfig& config = PensionSettings(QStringLiteral("[Pension]\nShowAllPlans=1\nShowStateIDs=0\nShowPlanIDS=630\n"));
    {
        TfrmSetupPensionPlans page;
        TSetupChangedDataSet changes;
        page.OnSetupDataChanged = [&changes](TfrmSetupBase*, TSetupChangedData aData) { changes.Include(aData); };
        page.LoadSettings();
        EXPECT_FALSE(page.grpSelectPlans->isEnabled());
        // Showing all plans, every plan is offered under its plain name; the lists stay as stored.
        EXPECT_EQ(page.cbDefaultPlan->count(), page.FPlanModel->rowCount());
        SetPlanChecked(page, 630, false);
        page.SaveSettings();
        EXPECT_EQ(config.ShowPlanIDS, QList<int>{630});
        EXPECT_EQ(config.ShowStateIDs, QList<int>{0});
        EXPECT_EQ(config.DefaultPlanID, 156);
        // A "Visible" check reports at once.
        EXPECT_TRUE(changes.Contains(scdPensionPlanList));
    }
    {
        TfrmSetupPensionPlans page;
        TSetupChangedDataSet changes;
        page.OnSetupDataChanged = [&changes](TfrmSetupBase*, TSetupChangedData aData) { changes.Include(aData); };
        page.LoadSettings();
        page.chkShowAll->setChecked(false);
        page.FStateModel->item(StateRowOf(page, 5), 0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(changes.Contains(scdPensionPlanList));
        page.SelectSpecificPlanIDs(QStringLiteral("632, x, 0, 440"));
        EXPECT_TRUE(PlanChecked(page, 632));
        EXPECT_TRUE(PlanChecked(page, 440));
        EXPECT_FALSE(PlanChecked(page, 630));
        page.chkShowGeneric->setChecked(true);
        page.cbDefaultPlan->setCurrentIndex(-1);
        page.chkAppendPlanID->setChecked(true);
        page.actShowCategoryColumn->setChecked(true);
        page.SaveSettings();
    }
    EXPECT_FALSE(config.ShowAllPlans);
    EXPECT_EQ(SortedIDs(config.ShowPlanIDS), (QList<int>{440, 632}));
    EXPECT_EQ(SortedIDs(config.ShowStateIDs), (QList<int>{0, 5, 101}));
    EXPECT_EQ(config.DefaultPlanID, -1);
    EXPECT_TRUE(config.AppendPlanNameWithID);
    EXPECT_TRUE(config.ShowPlanCateogryColumn);

    // Through the settings text and back.
    TMemIniFile ini;
    config.SaveSettings(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Pension"), QStringLiteral("howPlanCateogryColumn"), {}), QStringLiteral("1"));
    TfrmSetupPensionPlans again;
    config.LoadSettings(ini);
    again.LoadSettings();
    EXPECT_TRUE(PlanChecked(again, 632));
    EXPECT_TRUE(again.chkShowGeneric->isChecked());
    EXPECT_FALSE(again.chkShowFederal->isChecked());
}

TEST_F(PlanPagesTest, RenamePlansPageKeepsOneNamePerPlan)
{
    TPensionConfig& config = PensionSettings(QStringLiteral("[RenamedPlans]\nCount=1\nPlan_ID0=630\nName0=Our 403(b)\n"));
    TfrmSetupPensionPlansRename page;
    TSetupChangedDataSet changes;
    page.OnSetupDataChanged = [&changes](TfrmSetupBase*, TSetupChangedData aData) { changes.Include(aData); };
    page.LoadSettings();
    ASSERT_EQ(page.grdPlans->rowCount(), 1);
    EXPECT_EQ(page.RowPlanID(0), 630);
    EXPECT_FALSE(page.grdPlans->item(0, 0)->text().isEmpty());
    EXPECT_EQ(page.grdPlans->item(0, 1)->text(), QStringLiteral("Our 403(b)"));
    // Opening and closing without a change reports nothing.
    page.SaveSettings();
    EXPECT_FALSE(changes.Contains(scdPensionPlanList));

    // Rows for the plans A, A and B, then one left as inserted and one without a name.
    const int a2 = page.InsertRow();
    page.grdPlans->setItem(a2, 1, new QTableWidgetItem(QStringLiteral("Second name")));
    const int b = page.InsertRow();
    page.SetRowPlanID(b, 632);
    page.grdPlans->setItem(b, 1, new QTableWidgetItem(QStringLiteral("Our 401(k)")));
    page.SetRowPlanID(a2, 630);
    const int fresh = page.InsertRow();
    EXPECT_EQ(page.RowPlanID(fresh), TfrmSetupPensionPlansRename::NewRowPlanID);
    page.SaveSettings();
    EXPECT_TRUE(changes.Contains(scdPensionPlanList));
    EXPECT_EQ(config.RenamedPlans().Count(), 3);

    TMemIniFile ini;
    config.SaveSettings(ini);
    const QString s = QStringLiteral("RenamedPlans");
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Plan_ID0"), 0), 630);
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Name0"), {}), QStringLiteral("Our 403(b)"));
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Plan_ID1"), 0), 632);
    EXPECT_FALSE(ini.ValueExists(s, QStringLiteral("Plan_ID2")));
    // The names reach the library's lists.
    config.LoadSettings(ini);
    page.DeleteRow(0);
    EXPECT_EQ(page.grdPlans->rowCount(), 3);
}

TEST_F(PlanPagesTest, SettingsWindowShowsAndSavesBothPages)
{
    ClearRegisteredSetupForms();
    RegisterPlanWindows();
    TPensionConfig& config = PensionSettings();
    TfrmSetup window;
    window.OnShowProblem = [this](const QString& aText) { Messages << aText; };
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.SelectSetup(QStringLiteral("Gap Analysis:Retirement Plans")));
    auto* plans = qobject_cast<TfrmSetupPensionPlans*>(window.ActivePage());
    ASSERT_NE(plans, nullptr);
    plans->chkShowAll->setChecked(false);
    plans->chkAppendPlanID->setChecked(true);
    ASSERT_TRUE(window.SelectSetup(QStringLiteral("Gap Analysis:Rename Plans")));
    auto* rename = qobject_cast<TfrmSetupPensionPlansRename*>(window.ActivePage());
    ASSERT_NE(rename, nullptr);
    const int row = rename->InsertRow();
    rename->SetRowPlanID(row, 426);
    rename->grdPlans->setItem(row, 1, new QTableWidgetItem(QStringLiteral("House DC plan")));
    ASSERT_TRUE(window.SaveSettings());
    EXPECT_FALSE(config.ShowAllPlans);
    EXPECT_TRUE(config.AppendPlanNameWithID);
    ASSERT_EQ(config.RenamedPlans().Count(), 1);
    EXPECT_EQ(config.RenamedPlans()[0].NickName, QStringLiteral("House DC plan"));
    EXPECT_TRUE(window.SetupChangedDataSet().Contains(scdPensionPlanList));
    ClearRegisteredSetupForms();
}

} // namespace
