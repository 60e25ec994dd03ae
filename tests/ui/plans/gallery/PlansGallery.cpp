// Opens the custom prompts of a shipped plan in a host window, the
// visible-plans menu and the two plan settings pages, and saves a screenshot
// of each, to look at them:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/dev/tests/ui/plans/gallery/zarq_ui_plans_gallery <folder> [dark]

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/plans/library/PensionManager.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/Skins.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "ui/plans/PlanWindowsRegistration.h"
#include "ui/plans/RetirePlanMenuMgr.h"
#include "ui/plans/SetupPensionPlans.h"

#include <QTabWidget>
#include <QCheckBox>
#include <QAction>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {
void PlansGallerySave(QWidget& aWidget, const QString& aFile)
{
    aWidget.show();
    aWidget.raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    aWidget.grab().save(aFile);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool dark = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("dark");
    QDir().mkpath(folder);
    RegisterSettingsClasses();
    RegisterPlanLibrary();
    RegisterPlanWindows();
    GetSkinColorMgr().SetSkinName(dark ? QStringLiteral("Office2013DarkGray") : QStringLiteral("Office2013White"));
    GetSkinColorMgr().ApplyToApplication();
    const QString suffix = dark ? QStringLiteral("-dark") : QString();
    TPensionConfig& config = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    {
        TMemIniFile settings;
        settings.LoadFromBytes("[Pension]\nShowAllPlans=0\nShowStateIDs=0,100\nShowPlanIDS=630\n"
                               "[RenamedPlans]\nCount=2\nPlan_ID0=630\nName0=District 403(b)\nPlan_ID1=156\nName1=Teachers (TRS)\n");
        config.LoadSettings(settings);
    }

    {
        // A host page holding the prompts of the state teachers' plan.
        std::unique_ptr<TPensionPlan> plan = LoadLibraryPlan(156);
        QDialog host;
        host.setWindowTitle(plan->PlanName);
        auto* layout = new QVBoxLayout(&host);
        auto* group = new TPromptLayoutGroup(&host);
        layout->addWidget(group);
        layout->addStretch(1);
        TCustomPromptDataMgr values;
        values.LoadPrompts(plan->Custom->PromptDefs);
        TfrmCustomGUIPrompts frame(&host, group);
        frame.ProductName = plan->PlanName;
        frame.ProductID = plan->PlanID;
        frame.OnSetControlVisible = [&frame](QObject*, QWidget* aControl, bool aVisible) {
            if (TPromptLayoutItem* item = frame.FindLayoutItem(aControl))
                item->setVisible(aVisible);
        };
        ConfigureCustomPrompts(plan->Custom.get(), frame, values.Prompts);
        TMemIniFile stored;
        stored.LoadFromBytes("[P]\nTier=Tier 2\nMembershipDate=41136\nSickLeaveDays=120\nPurchasedYears=2.5\n"
                             "ServicePurchases=<MIL><LEAVE>\nDROP=1\nVoluntaryContrib_Method=1\nVoluntaryContrib_Dollar=2400\n"
                             "RefundBalance=48250\n");
        frame.LoadData(stored, QStringLiteral("P"));
        frame.UpdateControls();
        host.resize(520, 10);
        PlansGallerySave(host, folder + QStringLiteral("/prompts-156%1.png").arg(suffix));
        stored.WriteBool(QStringLiteral("P"), QStringLiteral("SickLeaveDays_Max"), true);
        frame.LoadData(stored, QStringLiteral("P"));
        frame.UpdateControls();
        PlansGallerySave(host, folder + QStringLiteral("/prompts-156-max%1.png").arg(suffix));
    }

    {
        // The visible-plans menu with its "Other Plans" open.
        QWidget owner;
        QMenu popup(&owner);
        popup.addAction(QStringLiteral("Edit Plan..."));
        TRetirePlanMenuMgr menu(&owner, config, true);
        TPensionPlanAbstracts plans;
        GetPensionManager().GetPensionPlans(plans, TPensionPlanCountrySet{ppcUS}, true, true, false, {}, {});
        menu.InitMenu(&popup, plans);
        menu.PrepareForPopup();
        popup.popup(QPoint(40, 40));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        popup.grab().save(folder + QStringLiteral("/menu-visible-plans%1.png").arg(suffix));
        menu.OtherPlans()->popup(QPoint(40, 40));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        menu.OtherPlans()->grab().save(folder + QStringLiteral("/menu-other-plans%1.png").arg(suffix));
        menu.OtherPlans()->hide();
        popup.hide();
    }

    TfrmSetup setup;
    setup.resize(900, 640);
    setup.InitialSetup = QStringLiteral("Gap Analysis:Retirement Plans");
    PlansGallerySave(setup, folder + QStringLiteral("/setup-retirement-plans%1.png").arg(suffix));
    if (auto* page = qobject_cast<TfrmSetupPensionPlans*>(setup.ActivePage())) {
        page->tabGrids->setCurrentIndex(1);
        page->actShowCategoryColumn->setChecked(true);
        page->chkAppendPlanID->setChecked(true);
        PlansGallerySave(setup, folder + QStringLiteral("/setup-retirement-plans-grid%1.png").arg(suffix));
    }
    setup.SelectSetup(QStringLiteral("Gap Analysis:Rename Plans"));
    PlansGallerySave(setup, folder + QStringLiteral("/setup-rename-plans%1.png").arg(suffix));
    return 0;
}
