#include "shell/QuickAccessToolbar.h"

#include "foundation/types/MemIniFile.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString QuickAccessSection = QStringLiteral("QuickAccessToolbar");

QString QuickAccessKey(int aIndex, const char* aSuffix)
{
    return QStringLiteral("QATComponent%1%2").arg(aIndex).arg(QLatin1String(aSuffix));
}

} // namespace

TMasterQuickAccess::TMasterQuickAccess(QWidget* aParent, QWidget* aRibbon, std::function<QAction*(const QString&)> aFindItem)
    : QObject(aParent), FRibbon(aRibbon), FFindItem(std::move(aFindItem))
{
    FBar = new QToolBar(QStringLiteral("Quick Access Toolbar"), aParent);
    FBar->setObjectName(QStringLiteral("dxRibbonQuickAccessToolbar"));
    FBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FBar->setIconSize(QSize(16, 16));
    FBar->setMovable(false);
    FCustomizeMenu = new QMenu(FBar);
    FCustomize = new QToolButton(FBar);
    FCustomize->setObjectName(QStringLiteral("btnCustomizeQuickAccess"));
    FCustomize->setToolTip(QStringLiteral("Customize Quick Access Toolbar"));
    FCustomize->setArrowType(Qt::DownArrow);
    FCustomize->setPopupMode(QToolButton::InstantPopup);
    FCustomize->setMenu(FCustomizeMenu);
    connect(FCustomizeMenu, &QMenu::aboutToShow, this, &TMasterQuickAccess::FillCustomizeMenu);
    FCustomizeAction = FBar->addWidget(FCustomize);
    FBar->setVisible(false);
    if (FRibbon)
        FRibbon->installEventFilter(this);
    RebuildBar();
}

void TMasterQuickAccess::AddLink(QAction* aItem, bool aVisible)
{
    if (!aItem || HasLink(aItem))
        return;
    FLinks.push_back({aItem, aVisible});
    RebuildBar();
}

void TMasterQuickAccess::RemoveLink(int aIndex)
{
    if (aIndex < 0 || aIndex >= LinkCount())
        return;
    FLinks.erase(FLinks.begin() + aIndex);
    RebuildBar();
}

void TMasterQuickAccess::ClearLinks()
{
    FLinks.clear();
    RebuildBar();
}

QAction* TMasterQuickAccess::LinkItem(int aIndex) const
{
    return aIndex >= 0 && aIndex < LinkCount() ? FLinks[static_cast<std::size_t>(aIndex)].Item.data() : nullptr;
}

bool TMasterQuickAccess::LinkVisible(int aIndex) const
{
    return aIndex >= 0 && aIndex < LinkCount() && FLinks[static_cast<std::size_t>(aIndex)].Visible;
}

void TMasterQuickAccess::SetLinkVisible(int aIndex, bool aVisible)
{
    if (aIndex < 0 || aIndex >= LinkCount())
        return;
    FLinks[static_cast<std::size_t>(aIndex)].Visible = aVisible;
    RebuildBar();
}

bool TMasterQuickAccess::HasLink(const QAction* aItem) const
{
    for (const TLink& l : FLinks)
        if (l.Item == aItem)
            return true;
    return false;
}

void TMasterQuickAccess::SetShown(bool aShown)
{
    FShown = aShown;
    FBar->setVisible(aShown);
}

void TMasterQuickAccess::SaveQuickAccessToolbar(TMemIniFile& aINIFile) const
{
    if (!FShown)
        return;
    aINIFile.EraseSection(QuickAccessSection);
    int n = 0;
    for (const TLink& l : FLinks) {
        if (!l.Item)
            continue;
        aINIFile.WriteString(QuickAccessSection, QuickAccessKey(n, "_NAME"), l.Item->objectName());
        aINIFile.WriteBool(QuickAccessSection, QuickAccessKey(n, "_VISIBLE"), l.Visible);
        ++n;
    }
    aINIFile.WriteInteger(QuickAccessSection, QStringLiteral("Count"), n);
}

void TMasterQuickAccess::LoadQuickAccessToolbar(const TMemIniFile& aINIFile, bool aShown)
{
    SetShown(aShown);
    if (!aShown)
        return;
    FLinks.clear();
    const int count = aINIFile.ReadInteger(QuickAccessSection, QStringLiteral("Count"), 0);
    for (int n = 0; n < count; ++n) {
        const QString name = aINIFile.ReadString(QuickAccessSection, QuickAccessKey(n, "_NAME"), QString()).trimmed();
        QAction* item = name.isEmpty() ? nullptr : FFindItem(name);
        if (item && !HasLink(item))
            FLinks.push_back({item, aINIFile.ReadBool(QuickAccessSection, QuickAccessKey(n, "_VISIBLE"), true)});
    }
    RebuildBar();
}

void TMasterQuickAccess::RebuildBar()
{
    // The customize button keeps its one widget action: a widget added again
    // after a clear was released hidden, and each added action would own it.
    for (QAction* a : FBar->actions())
        if (a != FCustomizeAction)
            FBar->removeAction(a);
    // The ribbon's own commands: enabling, checking and shortcuts stay one.
    for (const TLink& l : FLinks)
        if (l.Item && l.Visible)
            FBar->insertAction(FCustomizeAction, l.Item);
}

void TMasterQuickAccess::FillCustomizeMenu()
{
    FCustomizeMenu->clear();
    FCustomizeMenu->addSection(QStringLiteral("Customize Quick Access Toolbar"));
    for (int i = 0; i < LinkCount(); ++i) {
        QAction* item = LinkItem(i);
        if (!item)
            continue;
        QAction* toggle = FCustomizeMenu->addAction(item->text().remove(QLatin1Char('&')));
        toggle->setCheckable(true);
        toggle->setChecked(LinkVisible(i));
        connect(toggle, &QAction::toggled, this, [this, item](bool aOn) {
            for (int j = 0; j < LinkCount(); ++j)
                if (LinkItem(j) == item)
                    SetLinkVisible(j, aOn);
        });
    }
    if (LinkCount() == 0)
        FCustomizeMenu->addAction(QStringLiteral("Right-click a ribbon command to add it here."))->setEnabled(false);
}

QMenu* TMasterQuickAccess::ItemMenu(QAction* aItem, QWidget* aParent)
{
    auto* menu = new QMenu(aParent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (HasLink(aItem)) {
        QAction* remove = menu->addAction(QStringLiteral("Remove from Quick Access Toolbar"));
        remove->setObjectName(QStringLiteral("actRemoveFromQAT"));
        connect(remove, &QAction::triggered, this, [this, item = QPointer<QAction>(aItem)] {
            for (int j = 0; j < LinkCount(); ++j)
                if (LinkItem(j) == item) {
                    RemoveLink(j);
                    return;
                }
        });
    } else {
        QAction* add = menu->addAction(QStringLiteral("Add to Quick Access Toolbar"));
        add->setObjectName(QStringLiteral("actAddToQAT"));
        add->setEnabled(FShown);
        connect(add, &QAction::triggered, this, [this, item = QPointer<QAction>(aItem)] { AddLink(item); });
    }
    return menu;
}

bool TMasterQuickAccess::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A ribbon button leaves its context menu to the ribbon, which gets it here.
    if (aWatched == FRibbon && aEvent->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(aEvent);
        auto* button = qobject_cast<QToolButton*>(FRibbon->childAt(e->pos()));
        if (button && button->defaultAction() && !button->defaultAction()->objectName().isEmpty()) {
            ItemMenu(button->defaultAction(), FRibbon)->popup(e->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
