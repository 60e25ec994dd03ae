#pragma once

// The items of a host's popup menu with which the adviser chooses, on the
// spot, which library plans the plan choosers offer: all plans, whole states,
// single plans of a state, and the private, federal and generic groups.

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class TPensionConfig;
class TPensionPlanAbstracts;

class TRetirePlanMenuMgr : public QObject
{
    Q_OBJECT
public:
    // aOwner owns every item the manager creates.
    TRetirePlanMenuMgr(QObject* aOwner, TPensionConfig& aConfig, bool aFedPlans);

    // Builds the items once; later calls do nothing.
    void InitMenu(QMenu* aPopupMenu, const TPensionPlanAbstracts& aPlans);
    // Checks from the settings, then the enabled states; before each popup.
    void PrepareForPopup();
    bool DataChanged() const { return FDataChanged; }
    bool Initialized() const { return FInitialized; }

    QAction* VisiblePlansSeparator() const { return FdxbsiVisiblePlans; }
    QAction* AllVisible() const { return FdxbbAllVisible; }
    QMenu* States() const { return FdxbsiStates; }
    QMenu* PlansByState() const { return FdxbsiPlansByState; }
    QMenu* OtherPlans() const { return FdxsbiOtherPlans; }
    QAction* ShowPrivatePlans() const { return FdxbbShowPrivatePlans; }
    QAction* ShowFedPlans() const { return FdxbbShowFedPlans; }
    QAction* ShowGenericPlans() const { return FdxbbShowGenericPlans; }
    QAction* StateButton(int aStateID) const;
    QMenu* StateMenu(int aStateID) const;
    QAction* PlanButton(int aPlanID) const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QAction* AddCheckButton(QMenu* aMenu, const QString& aCaption, int aTag);
    QMenu* AddSubMenu(QMenu* aMenu, const QString& aCaption, int aTag);
    void ButtonClick();
    void UpdateEnabledStates();

    QObject* FOwner;
    TPensionConfig& FConfig;
    bool FFedPlans;
    bool FInitialized = false;
    QAction* FdxbsiVisiblePlans = nullptr;
    QAction* FdxbbAllVisible = nullptr;
    QMenu* FdxbsiStates = nullptr;
    QMenu* FdxbsiPlansByState = nullptr;
    QMenu* FdxsbiOtherPlans = nullptr;
    QAction* FdxbbShowPrivatePlans = nullptr;
    QAction* FdxbbShowFedPlans = nullptr;
    QAction* FdxbbShowGenericPlans = nullptr;
    bool FDataChanged = false;
    QList<QAction*> FStateButtons;
    QList<QMenu*> FStateMenus;
};
