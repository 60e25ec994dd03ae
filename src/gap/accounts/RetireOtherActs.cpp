#include "gap/accounts/RetireOtherActs.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/OtherActsSideFund.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/ZARQNavBar.h"
#include "ui/framework/dxFunctions.h"

#include <QAction>
#include <QScreen>
#include <QMenu>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QSplitter>
#include <QVBoxLayout>

TActTypeControls& TActTypeControlsList::Add(const TCFEClassInfo& aEditorClass, TZARQNavBarGroup* aGroup)
{
    auto ctrls = std::make_unique<TActTypeControls>();
    ctrls->EditorClass = aEditorClass;
    ctrls->Group = aGroup;
    FItems.push_back(std::move(ctrls));
    return *FItems.back();
}

TActTypeControls* TActTypeControlsList::ByEditor(const TframeBaseCFE* aEditor) const
{
    for (const auto& c : FItems)
        if (aEditor && c->Editor == aEditor)
            return c.get();
    return nullptr;
}

TActTypeControls* TActTypeControlsList::ByList(const TframeRetireActList* aList) const
{
    for (const auto& c : FItems)
        if (aList && c->List == aList)
            return c.get();
    return nullptr;
}

TActTypeControls* TActTypeControlsList::ByEditorClass(const QString& aClassName) const
{
    const int i = IndexOfEditorClass(aClassName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TActTypeControls* TActTypeControlsList::ByNavBarGroup(const TZARQNavBarGroup* aGroup) const
{
    for (const auto& c : FItems)
        if (aGroup && c->Group == aGroup)
            return c.get();
    return nullptr;
}

int TActTypeControlsList::IndexOfEditorClass(const QString& aClassName) const
{
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(Items(i).EditorClass.ClassName, aClassName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TframeOtherActs::TframeOtherActs(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                                 bool aAdvanced, TframeBaseCFEClasses* aClasses, TMemIniFile* aSettings,
                                 const TSideFundFactory& aSideFund)
    : TZARQBaseFrame(aOwner), FRetireCalcs(aRetireCalcs), FPenData(aPenData), FAdvanced(aAdvanced),
      FClasses(aClasses ? *aClasses : CFEClasses()), FSettings(aSettings)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    auto* header = new QLabel(QStringLiteral("Account Types"), left);
    QFont f = header->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    header->setFont(f);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(header, 1);
    btnConfig = new QToolButton(left);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnConfig->setAutoRaise(true);
    btnConfig->setFocusPolicy(Qt::NoFocus);
    btnConfig->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    if (btnConfig->icon().isNull())
        btnConfig->setText(QStringLiteral("..."));
    headerRow->addWidget(btnConfig);
    leftLayout->addLayout(headerRow);
    FNavBar = new TZARQNavBar;
    // The pane is as wide as its names and totals: they show whole.
    auto* scroll = new TScrollDownOnlyArea(FNavBar, left);
    leftLayout->addWidget(scroll, 1);
    FEditorArea = new QWidget(splitter);
    auto* editorLayout = new QVBoxLayout(FEditorArea);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(left);
    splitter->addWidget(FEditorArea);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ScaleByPPI(300), ScaleByPPI(700)});
    layout->addWidget(splitter);

    if (!FAdvanced && aSideFund) {
        FSideFund = aSideFund(FEditorArea, FRetireCalcs);
        editorLayout->addWidget(FSideFund);
        FSideFund->hide();
        FSideFund->OnEditSetup = [this](const QString& aName, const QString& aDetails) {
            if (OnEditSetup)
                OnEditSetup(FSideFund, aName, aDetails);
        };
        FSideFund->OnDataChanged = [this] {
            if (OnRetireActChanged)
                OnRetireActChanged(this);
        };
    }
    BuildNavPaneMenu();
    FNavBar->OnActiveGroupChanged = [this](TZARQNavBarGroup* g) { ActiveGroupChanged(g); };
    auto* restore = new QAction(RestoreOrderCaption(), FNavBar);
    connect(restore, &QAction::triggered, this, [this] { RestorePageOrder(); });
    FNavBar->addAction(restore);
    FNavBar->setContextMenuPolicy(Qt::ActionsContextMenu);
    InitControls();
}

TframeOtherActs::~TframeOtherActs()
{
    if (FActListsCreated)
        StoreOrder();
    FNavBar->OnActiveGroupChanged = nullptr;
}

TMemIniFile* TframeOtherActs::Settings() const
{
    return FSettings ? FSettings : &Config().INIFile();
}

void TframeOtherActs::BuildNavPaneMenu()
{
    dxpumConfigNavPane = new QMenu(this);
    dxpumConfigNavPane->setObjectName(QStringLiteral("dxpumConfigNavPane"));
    dxpumConfigNavPane->addSection(QStringLiteral("Navigator Style"));
    auto* styles = new QActionGroup(dxpumConfigNavPane);
    const auto style = [this, styles](const char* aCaption, TNavBarView aView) {
        QAction* a = dxpumConfigNavPane->addAction(QString::fromLatin1(aCaption));
        a->setCheckable(true);
        a->setData(int(aView));
        styles->addAction(a);
        connect(a, &QAction::triggered, this, [this, aView] { FNavBar->SetView(aView); });
        return a;
    };
    style("Explorer View", nbvExplorerBar);
    style("Pane View", nbvNavigationPane);
    // The choice lasts as long as the page: it is not stored.
    connect(dxpumConfigNavPane, &QMenu::aboutToShow, this, [this, styles] {
        for (QAction* a : styles->actions())
            a->setChecked(a->data().toInt() == int(FNavBar->View()));
    });
    connect(btnConfig, &QToolButton::clicked, this, [this] {
        // Below the button, right edges aligned while the menu's left edge stays on the screen.
        const QSize size = dxpumConfigNavPane->sizeHint();
        QPoint at = btnConfig->mapToGlobal(QPoint(btnConfig->width() - size.width(), btnConfig->height()));
        if (const QScreen* screen = btnConfig->screen(); screen && at.x() < screen->availableGeometry().left())
            at = btnConfig->mapToGlobal(QPoint(0, btnConfig->height()));
        dxpumConfigNavPane->popup(at);
    });
}

void TframeOtherActs::InitControls()
{
    ++FLoading;
    FNavBar->Clear();
    FActCtrls.Clear();
    FActiveEditor = nullptr;
    FSideFundGroup = nullptr;
    if (FSideFund) {
        auto* item = new QToolButton;
        item->setText(QStringLiteral("Side Fund"));
        item->setIcon(LoadPngResource(QStringLiteral("PIGGY_BANK_32")));
        item->setIconSize(QSize(32, 32));
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        item->setAutoRaise(true);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(item, &QToolButton::clicked, this, [this] {
            FNavBar->SetActiveGroup(FSideFundGroup);
            ShowSideFund();
        });
        FSideFundGroup = FNavBar->AddGroup(QStringLiteral("Side Fund"), item, false);
        FSideFundGroup->SetShowCaption(false);
        FSideFundGroup->SetExpanded(true);
        FSideFundGroup->Tag = FSideFund;
    }
    --FLoading;
}

void TframeOtherActs::LoadAccounts()
{
    if (FSideFund)
        FSideFund->LoadData();
    for (int i = 0; i < FClasses.Count(); ++i) {
        const TCFEClassInfo& c = FClasses.Items(i);
        if (FPenData && c.LoadAccounts)
            c.LoadAccounts(*FPenData, FRetireCalcs);
    }
}

void TframeOtherActs::CreateActLists()
{
    TWaitCursor wait;
    ++FLoading;
    QStringList stored;
    Settings()->ReadSectionValues(OrderSection(), stored);
    QStringList names;
    for (const QString& line : stored)
        names << line.section(QLatin1Char('='), 1);
    FClasses.DefaultSort();
    FClasses.CustomSort(names);
    bool expanded = false;
    for (int i = 0; i < FClasses.Count(); ++i) {
        const TCFEClassInfo& c = FClasses.Items(i);
        if (c.Active && !c.Active())
            continue;
        TActTypeControls* ctrls = nullptr;
        if (c.ListType == altLayoutCtrl) {
            ctrls = &FActCtrls.Add(c, nullptr);
            TframeBaseCFE* editor = CreateEditor(c);
            ctrls->Editor = editor;
            ctrls->Group = FNavBar->AddGroup(c.Caption, editor->LayoutList());
            editor->OnActClicked = [this](TframeBaseCFE* e) { EditorActClicked(e); };
            const bool has = c.HasActs && c.HasActs(FRetireCalcs);
            ctrls->Group->SetExpanded(has);
            expanded = expanded || has;
        } else {
            ctrls = &FActCtrls.Add(c, nullptr);
            ctrls->Acts = c.GetEditorActs(FRetireCalcs);
            auto* list = new TframeRetireActList(nullptr, *ctrls->Acts);
            ctrls->List = list;
            ctrls->Group = FNavBar->AddGroup(c.Caption, list);
            list->OnAddAccount = [this](TframeRetireActList* l) { ActListAddAccount(l); };
            list->OnDeleteAccount = [this](TframeRetireActList* l) { ActListDeleteAccount(l); };
            list->OnActivate = [this](TframeRetireActList* l) { ActListActivate(l); };
            list->LoadConfig(*Settings());
            list->LoadAccounts(-1);
            list->OnFocusedAccountChanged = [this](TframeRetireActList* l) { ActListFocusChanged(l); };
            if (ctrls->Acts->HasFooter())
                list->UpdateFooter();
            const bool has = ctrls->Acts->Count() > 0;
            ctrls->Group->SetExpanded(has);
            expanded = expanded || has;
        }
        if (!expanded && FActCtrls.Count() > 0 && FActCtrls.Items(0).Editor) {
            FActCtrls.Items(0).Group->SetExpanded(true);
            expanded = true;
        }
    }
    FActListsCreated = true;
    --FLoading;
}

TframeBaseCFE* TframeOtherActs::CreateEditor(const TCFEClassInfo& aClass)
{
    TframeBaseCFE* editor = aClass.Create(FEditorArea, FRetireCalcs, FPenData, FAdvanced ? aemAdvanced : aemBasic);
    editor->OnAccountListChanged = [this](TframeBaseCFE* e, int id) { EditorAccountListChanged(e, id); };
    editor->OnActRenamed = [this](TframeBaseCFE* e) { EditorActRenamed(e); };
    editor->OnSavingsActIDChanged = [this](TframeBaseCFE*, int aOldID, int aNewID) {
        if (OnSavingsActIDChanged)
            OnSavingsActIDChanged(this, aOldID, aNewID);
    };
    editor->OnChanged = [this](TframeBaseCFE* e) { EditorChanged(e); };
    editor->OnEditSetup = [this](TframeBaseCFE* e, const QString& aName, const QString& aDetails) {
        if (OnEditSetup)
            OnEditSetup(e, aName, aDetails);
    };
    FEditorArea->layout()->addWidget(editor);
    editor->hide();
    editor->SetAllowUpdating(FAllowUpdating);
    editor->SetInputMode(FInputMode);
    return editor;
}

TframeBaseCFE* TframeOtherActs::GetEditor(TActTypeControls& aCtrls)
{
    if (!aCtrls.Editor)
        aCtrls.Editor = CreateEditor(aCtrls.EditorClass);
    return aCtrls.Editor;
}

void TframeOtherActs::ActivatePage()
{
    if (!FActListsCreated) {
        CreateActLists();
        if (FSideFund && !FActiveEditor)
            ShowSideFund();
    }
    if (FActiveEditor && FActiveEditor->ClassName() == QLatin1String("TframePenCashFlowSavings"))
        if (TActTypeControls* c = FActCtrls.ByEditor(FActiveEditor); c && c->List)
            FActiveEditor->LoadAccount(c->List->FocusedActID());
}

void TframeOtherActs::CheckActiveEditor(TframeBaseCFE* aEditor)
{
    TWaitCursor wait;
    setUpdatesEnabled(false);
    if (FSideFund && FSideFund->isVisible())
        FSideFund->hide();
    if (aEditor != FActiveEditor && FActListsCreated) {
        if (FActiveEditor)
            FActiveEditor->hide();
        FActiveEditor = aEditor;
    }
    if (FActiveEditor) {
        FActiveEditor->show();
        TActTypeControls* c = FActCtrls.ByEditor(FActiveEditor);
        if (c && c->List && c->List->FocusedActID() != FActiveEditor->AccountID())
            FActiveEditor->LoadAccount(c->List->FocusedActID());
        LoadFirstActIfNone(*FActiveEditor);
        FActiveEditor->UpdateControls();
    }
    setUpdatesEnabled(true);
}

void TframeOtherActs::LoadFirstActIfNone(TframeBaseCFE& aEditor)
{
    // A kind that lists its accounts itself has no list to say which one is
    // shown: without one loaded its editors hold no account, and edits made
    // in them would be stored nowhere.
    if (aEditor.ActListType() == altLayoutCtrl && aEditor.AccountID() == 0)
        aEditor.FocusFirstAct();
}

bool TframeOtherActs::SideFundShown() const
{
    return FSideFund && !FSideFund->isHidden();
}

void TframeOtherActs::ShowSideFund()
{
    if (FActiveEditor && !FActiveEditor->isHidden())
        FActiveEditor->hide();
    FActiveEditor = nullptr;
    if (FSideFund)
        FSideFund->show();
}

void TframeOtherActs::UpdateControls()
{
    if (!FAllowUpdating)
        return;
    TWaitCursor wait;
    if (FSideFund)
        FSideFund->UpdateControls();
    TActTypeControls* remembered = nullptr;
    for (int i = 0; i < FActCtrls.Count(); ++i) {
        TActTypeControls& c = FActCtrls.Items(i);
        const int count = c.Acts ? c.Acts->Count() : 0;
        bool hidden = false;
        if (c.Editor) {
            c.Editor->setVisible(c.Editor == FActiveEditor);
            if (c.Editor == FActiveEditor) {
                // Shown before its kind had an account (a plan chosen since).
                LoadFirstActIfNone(*c.Editor);
                c.Editor->UpdateControls();
            }
            c.Group->setVisible(c.Editor->ActsVisible());
            hidden = !c.Editor->ActsVisible();
            if (!hidden) {
                if (c.EditorClass.ListType == altLayoutCtrl)
                    c.Editor->UpdateLayoutList();
                else if (c.List)
                    c.List->UpdateFooter();
            }
        } else if (!FActiveEditor && !remembered && count > 0) {
            remembered = &c;
        }
        if (c.EditorClass.ListType == altStandard && !hidden)
            c.Group->SetCaption(QStringLiteral("%1 (%2)").arg(c.EditorClass.Caption,
                                                              count < 1 ? QStringLiteral("None") : QString::number(count)));
    }
    if (!FActiveEditor && !FSideFund && FActCtrls.Count() > 0) {
        TActTypeControls& c = remembered ? *remembered : FActCtrls.Items(0);
        CheckActiveEditor(GetEditor(c));
    }
}

TActTypeControls* TframeOtherActs::SelectedControls()
{
    // The first kind in the shown order that holds accounts: its list shows
    // one selected, so its editor is the one to show beside it.
    for (int i = 0; i < FActCtrls.Count(); ++i) {
        TActTypeControls& c = FActCtrls.Items(i);
        const bool has = c.List ? c.List->HasActs() : (c.EditorClass.HasActs && c.EditorClass.HasActs(FRetireCalcs));
        if (has)
            return &c;
    }
    return FActCtrls.Count() > 0 ? &FActCtrls.Items(0) : nullptr;
}

void TframeOtherActs::SetAllowUpdating(bool aValue)
{
    TWaitCursor wait;
    FAllowUpdating = aValue;
    TframeBaseCFE* pick = nullptr;
    if (aValue && !FActiveEditor && FSideFund)
        ShowSideFund();
    else if (aValue && !FActiveEditor)
        if (TActTypeControls* selected = SelectedControls())
            pick = GetEditor(*selected);
    FAllowUpdating = false;
    for (int i = 0; i < FActCtrls.Count(); ++i) {
        TActTypeControls& c = FActCtrls.Items(i);
        if (!c.Editor)
            continue;
        c.Editor->SetAllowUpdating(pick == nullptr);
        c.Editor->setVisible(c.Editor == pick || c.Editor == FActiveEditor);
        if (c.Editor == pick) {
            FAllowUpdating = aValue;
            CheckActiveEditor(pick);
            FAllowUpdating = false;
            pick = nullptr;
        }
        if (aValue && c.EditorClass.ListType == altStandard && c.List &&
            c.List->FocusedActID() != c.Editor->AccountID())
            c.List->LoadAccounts(c.List->FocusedActID());
        c.Editor->SetAllowUpdating(true);
    }
    FAllowUpdating = aValue;
}

void TframeOtherActs::SetInputMode(TCFEInputMode aValue)
{
    if (aValue == FInputMode)
        return;
    FInputMode = aValue;
    if (FSideFund)
        FSideFund->UpdateControls();
    for (int i = 0; i < FActCtrls.Count(); ++i)
        if (TframeBaseCFE* e = FActCtrls.Items(i).Editor)
            e->SetInputMode(aValue);
}

void TframeOtherActs::SetupDataChanged(quint64 aData)
{
    for (int i = 0; i < FActCtrls.Count(); ++i)
        if (TframeBaseCFE* e = FActCtrls.Items(i).Editor)
            e->SetupDataChanged(aData);
}

void TframeOtherActs::SkinChanged()
{
    for (int i = 0; i < FActCtrls.Count(); ++i)
        if (TframeBaseCFE* e = FActCtrls.Items(i).Editor)
            e->SkinChanged();
}

void TframeOtherActs::RetirePlanChanged()
{
    for (int i = 0; i < FActCtrls.Count(); ++i)
        if (TframeBaseCFE* e = FActCtrls.Items(i).Editor)
            e->RetirePlanChanged();
}

void TframeOtherActs::SaveConfig()
{
    for (int i = 0; i < FActCtrls.Count(); ++i)
        if (TframeRetireActList* l = FActCtrls.Items(i).List)
            l->SaveConfig(*Settings());
}

void TframeOtherActs::BeginUpdate()
{
    ++FLoading;
    if (FSideFund)
        FSideFund->BeginUpdate();
}

void TframeOtherActs::EndUpdate()
{
    --FLoading;
    if (FSideFund)
        FSideFund->EndUpdate();
}

void TframeOtherActs::AssignFromEditors()
{
    if (FSideFund)
        FSideFund->AssignFromEditors();
}

void TframeOtherActs::AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName)
{
    for (int i = 0; i < FActCtrls.Count(); ++i) {
        TframeBaseCFE* e = FActCtrls.Items(i).Editor;
        if (e && aActUniqueName.startsWith(e->BaseUniqueName())) {
            e->AssignToEditors(aAssignAll, aDataTypes, aActUniqueName);
            return;
        }
    }
}

void TframeOtherActs::UpdateGlidePaths()
{
    if (FSideFund)
        FSideFund->UpdateGlidePaths();
}

void TframeOtherActs::LoadActiveAct()
{
    if (FActiveEditor && FActiveEditor->AccountID() > 0)
        FActiveEditor->LoadAccount(FActiveEditor->AccountID());
}

void TframeOtherActs::ActListFocusChanged(TframeRetireActList* aList)
{
    if (!FAllowUpdating)
        return;
    TWaitCursor wait;
    TActTypeControls* c = FActCtrls.ByList(aList);
    if (!c)
        return;
    TframeBaseCFE* editor = GetEditor(*c);
    if (aList->HasActs())
        CheckActiveEditor(editor);
    else
        editor->LoadAccount(0);
}

void TframeOtherActs::ActListActivate(TframeRetireActList* aList)
{
    if (!FAllowUpdating)
        return;
    if (TActTypeControls* c = FActCtrls.ByList(aList))
        CheckActiveEditor(GetEditor(*c));
}

void TframeOtherActs::ActListAddAccount(TframeRetireActList* aList)
{
    TWaitCursor wait;
    TActTypeControls* c = FActCtrls.ByList(aList);
    if (!c)
        return;
    TframeBaseCFE* editor = GetEditor(*c);
    CheckActiveEditor(editor);
    editor->AddAccount();
    UpdateControls();
}

void TframeOtherActs::ActListDeleteAccount(TframeRetireActList* aList)
{
    TActTypeControls* c = FActCtrls.ByList(aList);
    if (!c)
        return;
    GetEditor(*c)->DeleteAccount(aList->FocusedActID());
    UpdateControls();
}

void TframeOtherActs::EditorChanged(TframeBaseCFE* aEditor)
{
    TActTypeControls* c = FActCtrls.ByEditor(aEditor);
    if (c && c->List)
        c->List->UpdateFooter();
}

void TframeOtherActs::EditorAccountListChanged(TframeBaseCFE* aEditor, int aActID)
{
    TActTypeControls* c = FActCtrls.ByEditor(aEditor);
    if (c && c->List) {
        c->List->LoadAccounts(aActID);
        c->Group->SetExpanded(c->List->HasActs() || c->Group->Expanded());
    }
    if (OnActListChanged)
        OnActListChanged(this);
}

void TframeOtherActs::EditorActRenamed(TframeBaseCFE* aEditor)
{
    TActTypeControls* c = FActCtrls.ByEditor(aEditor);
    if (c && c->List)
        c->List->RenameAccount(aEditor->AccountID(), aEditor->AccountName());
}

void TframeOtherActs::EditorActClicked(TframeBaseCFE* aEditor)
{
    if (FAllowUpdating)
        CheckActiveEditor(aEditor);
}

void TframeOtherActs::ActiveGroupChanged(TZARQNavBarGroup* aGroup)
{
    if (FLoading > 0)
        return;
    if (aGroup && aGroup == FSideFundGroup)
        ShowSideFund();
}

QStringList TframeOtherActs::ShownOrder() const
{
    QStringList names;
    for (int i = 0; i < FNavBar->GroupCount(); ++i)
        if (TActTypeControls* c = FActCtrls.ByNavBarGroup(FNavBar->Group(i)))
            names << c->EditorClass.ClassName;
    return names;
}

void TframeOtherActs::StoreOrder()
{
    TMemIniFile* ini = Settings();
    ini->EraseSection(OrderSection());
    const QStringList shown = ShownOrder();
    TframeBaseCFEClasses defaults = FClasses;
    defaults.DefaultSort();
    QStringList byPageOrder;
    for (const QString& name : defaults.ClassNames())
        if (FActCtrls.ByEditorClass(name))
            byPageOrder << name;
    if (shown == byPageOrder)
        return;
    for (int i = 0; i < shown.size(); ++i)
        ini->WriteString(OrderSection(), QStringLiteral("Item%1").arg(i), shown[i]);
}

void TframeOtherActs::RestorePageOrder()
{
    FClasses.DefaultSort();
    const QStringList order = FClasses.ClassNames();
    int to = FSideFundGroup ? 1 : 0;
    for (const QString& name : order)
        if (TActTypeControls* c = FActCtrls.ByEditorClass(name))
            FNavBar->MoveGroup(FNavBar->IndexOfGroup(c->Group), to++);
}
