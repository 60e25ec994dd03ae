#include "ui/plans/RetirePlanMenuMgr.h"

#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/PensionConfig.h"
#include "model/plans/library/PensionPlanAbstract.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

TIntegerArray PlanMenuArray(const QList<int>& aList)
{
    return TIntegerArray(aList.begin(), aList.end());
}

} // namespace

TRetirePlanMenuMgr::TRetirePlanMenuMgr(QObject* aOwner, TPensionConfig& aConfig, bool aFedPlans)
    : QObject(aOwner), FOwner(aOwner ? aOwner : this), FConfig(aConfig), FFedPlans(aFedPlans)
{
}

QAction* TRetirePlanMenuMgr::AddCheckButton(QMenu* aMenu, const QString& aCaption, int aTag)
{
    auto* a = new QAction(aCaption, FOwner);
    a->setCheckable(true);
    a->setData(aTag);
    aMenu->addAction(a);
    connect(a, &QAction::triggered, this, &TRetirePlanMenuMgr::ButtonClick);
    return a;
}

QMenu* TRetirePlanMenuMgr::AddSubMenu(QMenu* aMenu, const QString& aCaption, int aTag)
{
    auto* m = new QMenu(aCaption, aMenu);
    m->menuAction()->setData(aTag);
    aMenu->addMenu(m);
    // A check button leaves its menu open when clicked.
    m->installEventFilter(this);
    return m;
}

void TRetirePlanMenuMgr::InitMenu(QMenu* aPopupMenu, const TPensionPlanAbstracts& aPlans)
{
    if (FInitialized || !aPopupMenu)
        return;
    FdxbsiVisiblePlans = aPopupMenu->addSection(QStringLiteral("Visible Retirement Plans"));
    // The menu sizes itself by its items only; the section caption must fit too.
    const int captionWidth = aPopupMenu->fontMetrics().horizontalAdvance(FdxbsiVisiblePlans->text()) * 5 / 4 + 24;
    aPopupMenu->setMinimumWidth(std::max(aPopupMenu->minimumWidth(), captionWidth));
    aPopupMenu->installEventFilter(this);
    FdxbbAllVisible = AddCheckButton(aPopupMenu, QStringLiteral("Show All Plans"), 0);
    FdxbsiStates = AddSubMenu(aPopupMenu, QStringLiteral("States"), 0);
    FdxbsiPlansByState = AddSubMenu(aPopupMenu, QStringLiteral("Plans by State"), 0);
    FdxsbiOtherPlans = AddSubMenu(aPopupMenu, QStringLiteral("Other Plans"), 0);
    FdxbbShowPrivatePlans = AddCheckButton(FdxsbiOtherPlans, QStringLiteral("Private Plans"), 0);
    if (FFedPlans)
        FdxbbShowFedPlans = AddCheckButton(FdxsbiOtherPlans, QStringLiteral("Federal Plans"), 100);
    FdxbbShowGenericPlans = AddCheckButton(FdxsbiOtherPlans, QStringLiteral("Generic Plans"), 101);

    for (const TZARQStates& row : StateTable) {
        if (!row.IsState)
            continue;
        const QString name = QString::fromUtf8(row.Name);
        FStateButtons.append(AddCheckButton(FdxbsiStates, name, row.StateID));
        QMenu* sub = AddSubMenu(FdxbsiPlansByState, name, row.StateID);
        FStateMenus.append(sub);
        TPlanNameItems plans;
        aPlans.PlansByStateID(row.StateID, plans);
        for (const TPlanNameItem& p : plans) {
            QString caption = p.Name;
            caption.replace(QLatin1Char('&'), QLatin1String("&&"));
            AddCheckButton(sub, caption, p.PlanID);
        }
        sub->menuAction()->setEnabled(!plans.isEmpty());
    }
    FInitialized = true;
}

QAction* TRetirePlanMenuMgr::StateButton(int aStateID) const
{
    for (QAction* a : FStateButtons)
        if (a->data().toInt() == aStateID)
            return a;
    return nullptr;
}

QMenu* TRetirePlanMenuMgr::StateMenu(int aStateID) const
{
    for (QMenu* m : FStateMenus)
        if (m->menuAction()->data().toInt() == aStateID)
            return m;
    return nullptr;
}

QAction* TRetirePlanMenuMgr::PlanButton(int aPlanID) const
{
    for (QMenu* m : FStateMenus)
        for (QAction* a : m->actions())
            if (a->data().toInt() == aPlanID)
                return a;
    return nullptr;
}

void TRetirePlanMenuMgr::PrepareForPopup()
{
    if (!FInitialized)
        return;
    FdxbbAllVisible->setChecked(FConfig.ShowAllPlans);
    for (QAction* a : FStateButtons)
        a->setChecked(FConfig.ShowStateIDs.contains(a->data().toInt()));
    FdxbbShowPrivatePlans->setChecked(FConfig.ShowStateIDs.contains(0));
    if (FdxbbShowFedPlans)
        FdxbbShowFedPlans->setChecked(FConfig.ShowStateIDs.contains(100));
    FdxbbShowGenericPlans->setChecked(FConfig.ShowStateIDs.contains(101));
    for (QMenu* m : FStateMenus)
        for (QAction* a : m->actions())
            a->setChecked(FConfig.ShowPlanIDS.contains(a->data().toInt()));
    UpdateEnabledStates();
}

void TRetirePlanMenuMgr::UpdateEnabledStates()
{
    const bool pick = !FdxbbAllVisible->isChecked();
    for (QMenu* m : {FdxbsiStates, FdxbsiPlansByState, FdxsbiOtherPlans})
        m->menuAction()->setEnabled(pick);
    if (!pick)
        return;
    for (int i = 0; i < FStateMenus.size(); ++i)
        FStateMenus.at(i)->menuAction()->setEnabled(!FStateButtons.at(i)->isChecked());
}

void TRetirePlanMenuMgr::ButtonClick()
{
    bool changed = FConfig.ShowAllPlans != FdxbbAllVisible->isChecked();
    FConfig.ShowAllPlans = FdxbbAllVisible->isChecked();

    QList<int> states;
    for (QAction* a : FStateButtons)
        if (a->isChecked())
            states.append(a->data().toInt());
    if (FdxbbShowPrivatePlans->isChecked())
        states.append(0);
    if (FdxbbShowFedPlans && FdxbbShowFedPlans->isChecked())
        states.append(100);
    if (FdxbbShowGenericPlans->isChecked())
        states.append(101);
    if (IntArraysDiffer(PlanMenuArray(states), PlanMenuArray(FConfig.ShowStateIDs))) {
        FConfig.ShowStateIDs = states;
        changed = true;
    }

    QList<int> plans;
    for (QMenu* m : FStateMenus)
        for (QAction* a : m->actions())
            if (a->isChecked())
                plans.append(a->data().toInt());
    if (IntArraysDiffer(PlanMenuArray(plans), PlanMenuArray(FConfig.ShowPlanIDS))) {
        FConfig.ShowPlanIDS = plans;
        changed = true;
    }
    if (changed)
        FDataChanged = true;
    UpdateEnabledStates();
}

bool TRetirePlanMenuMgr::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease) {
        auto* menu = qobject_cast<QMenu*>(aWatched);
        QAction* a = menu ? menu->actionAt(static_cast<QMouseEvent*>(aEvent)->position().toPoint()) : nullptr;
        if (a && a->isCheckable() && a->isEnabled()) {
            a->trigger();
            return true;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
