#pragma once

// The page on which a client's other accounts are entered: one navigation
// group per registered account kind with that kind's account list, and on
// the right the editor page of the kind being worked on. Lists are built on
// the first activation and editor pages when first needed. The Quick Gap
// host (basic mode) also shows the side fund as the first entry.

#include "gap/accounts/OtherActsSideFund.h"
#include "gap/accounts/RetireCFEBase.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QMenu;
class QToolButton;
class QWidget;
class TMemIniFile;
class TZARQNavBar;
class TZARQNavBarGroup;
class TframeRetireActList;

struct TActTypeControls
{
    TCFEClassInfo EditorClass;
    QPointer<TframeBaseCFE> Editor;
    QPointer<TframeRetireActList> List;
    std::unique_ptr<TOtherActsListView> Acts;
    TZARQNavBarGroup* Group = nullptr;
};

class TActTypeControlsList
{
public:
    TActTypeControls& Add(const TCFEClassInfo& aEditorClass, TZARQNavBarGroup* aGroup);
    int Count() const { return static_cast<int>(FItems.size()); }
    TActTypeControls& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TActTypeControls* ByEditor(const TframeBaseCFE* aEditor) const;
    TActTypeControls* ByList(const TframeRetireActList* aList) const;
    TActTypeControls* ByEditorClass(const QString& aClassName) const;
    TActTypeControls* ByNavBarGroup(const TZARQNavBarGroup* aGroup) const;
    int IndexOfEditorClass(const QString& aClassName) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TActTypeControls>> FItems;
};

class TframeOtherActs : public TZARQBaseFrame
{
    Q_OBJECT
public:
    static QString OrderSection() { return QStringLiteral("OtherAccountsOrder"); }
    // The account kinds' context menu command that puts them back in page order.
    static QString RestoreOrderCaption() { return QStringLiteral("Restore Page Order"); }

    // aPenData may be null in a host that stores nothing; aClasses defaults to
    // the program's registry, aSettings to the adviser's settings text. The
    // basic page shows the side fund aSideFund makes, when given one.
    TframeOtherActs(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData, bool aAdvanced,
                    TframeBaseCFEClasses* aClasses = nullptr, TMemIniFile* aSettings = nullptr,
                    const TSideFundFactory& aSideFund = {});
    ~TframeOtherActs() override;

    std::function<void(TframeOtherActs*)> OnRetireActChanged;
    std::function<void(QObject*, const QString&, const QString&)> OnEditSetup;
    std::function<void(TframeOtherActs*)> OnActListChanged;
    // A savings account stored in a new row took aNewID in place of aOldID.
    std::function<void(TframeOtherActs*, int aOldID, int aNewID)> OnSavingsActIDChanged;

    void LoadAccounts();
    void ActivatePage();
    void UpdateControls();
    bool AllowUpdating() const { return FAllowUpdating; }
    void SetAllowUpdating(bool aValue);
    TCFEInputMode InputMode() const { return FInputMode; }
    void SetInputMode(TCFEInputMode aValue);
    void SetupDataChanged(quint64 aData);
    void SkinChanged();
    void RetirePlanChanged();
    void SaveConfig();
    void BeginUpdate();
    void EndUpdate();
    void AssignFromEditors();
    void AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName);
    void UpdateGlidePaths();
    void LoadActiveAct();
    bool DataChanged() const { return false; }
    // Puts the kinds back in their page order.
    void RestorePageOrder();
    // Writes the kinds' order when it is not the page order (also at destruction).
    void StoreOrder();

    bool Advanced() const { return FAdvanced; }
    bool ActListsCreated() const { return FActListsCreated; }
    TframeBaseCFE* ActiveEditor() const { return FActiveEditor; }
    TOtherActsSideFund* SideFund() const { return FSideFund; }
    bool SideFundShown() const;
    TZARQNavBar* NavBar() const { return FNavBar; }
    // The navigator-style menu of the settings button: explorer or pane view.
    QMenu* NavPaneMenu() const { return dxpumConfigNavPane; }
    QToolButton* ConfigButton() const { return btnConfig; }
    const TActTypeControlsList& ActCtrls() const { return FActCtrls; }
    TActTypeControls* ControlsOf(const QString& aClassName) const { return FActCtrls.ByEditorClass(aClassName); }
    void ShowSideFund();

private:
    void InitControls();
    void CreateActLists();
    TframeBaseCFE* CreateEditor(const TCFEClassInfo& aClass);
    TframeBaseCFE* GetEditor(TActTypeControls& aCtrls);
    void CheckActiveEditor(TframeBaseCFE* aEditor);
    void LoadFirstActIfNone(TframeBaseCFE& aEditor);
    TActTypeControls* SelectedControls();
    void ActListFocusChanged(TframeRetireActList* aList);
    void ActListActivate(TframeRetireActList* aList);
    void ActListAddAccount(TframeRetireActList* aList);
    void ActListDeleteAccount(TframeRetireActList* aList);
    void EditorChanged(TframeBaseCFE* aEditor);
    void EditorAccountListChanged(TframeBaseCFE* aEditor, int aActID);
    void EditorActRenamed(TframeBaseCFE* aEditor);
    void EditorActClicked(TframeBaseCFE* aEditor);
    void ActiveGroupChanged(TZARQNavBarGroup* aGroup);
    QStringList ShownOrder() const;
    TMemIniFile* Settings() const;

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FPenData;
    bool FAdvanced;
    // The window's own copy: a window's order never shows in another window.
    TframeBaseCFEClasses FClasses;
    TMemIniFile* FSettings;
    QPointer<TframeBaseCFE> FActiveEditor;
    int FLoading = 0;
    bool FAllowUpdating = false;
    TCFEInputMode FInputMode = cfeimStandard;
    TOtherActsSideFund* FSideFund = nullptr;
    TZARQNavBarGroup* FSideFundGroup = nullptr;
    TActTypeControlsList FActCtrls;
    bool FActListsCreated = false;
    TZARQNavBar* FNavBar;
    QToolButton* btnConfig = nullptr;
    QMenu* dxpumConfigNavPane = nullptr;
    void BuildNavPaneMenu();
    QWidget* FEditorArea;
};
