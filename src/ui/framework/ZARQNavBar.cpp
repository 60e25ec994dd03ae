#include "ui/framework/ZARQNavBar.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char* const GroupMime = "application/x-zarq-navbar-group";
}

TZARQNavBarGroup::TZARQNavBarGroup(const QString& aCaption, QWidget* aContent, bool aDraggable, QWidget* aParent)
    : QFrame(aParent), FCaption(aCaption), FContent(aContent), FDraggable(aDraggable)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader = new QToolButton(this);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHeader->setAutoRaise(true);
    FHeader->setText(aCaption);
    QFont f = FHeader->font();
    f.setBold(true);
    FHeader->setFont(f);
    layout->addWidget(FHeader);
    if (FContent) {
        FContent->setParent(this);
        layout->addWidget(FContent, 1);
    }
    connect(FHeader, &QToolButton::clicked, this, [this] { SetExpanded(!FExpanded); });
    SetExpanded(false);
}

void TZARQNavBarGroup::SetCaption(const QString& aCaption)
{
    FCaption = aCaption;
    FHeader->setText(aCaption);
}

void TZARQNavBarGroup::SetExpanded(bool aValue)
{
    FExpanded = aValue;
    FHeader->setArrowType(aValue ? Qt::DownArrow : Qt::RightArrow);
    if (FContent)
        FContent->setVisible(aValue);
    // A closed group takes only its caption's height, leaving the room to the open ones.
    setSizePolicy(QSizePolicy::Preferred, aValue ? QSizePolicy::Preferred : QSizePolicy::Maximum);
}

void TZARQNavBarGroup::SetShowCaption(bool aValue)
{
    FHeader->setVisible(aValue);
}

TZARQNavBar::TZARQNavBar(QWidget* aParent) : QFrame(aParent)
{
    setAcceptDrops(true);
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(2);
    FLayout->addStretch(1);
}

TZARQNavBarGroup* TZARQNavBar::AddGroup(const QString& aCaption, QWidget* aContent, bool aDraggable)
{
    auto* group = new TZARQNavBarGroup(aCaption, aContent, aDraggable, this);
    group->Header()->installEventFilter(this);
    // After the group's own toggle: in the pane view a click always leaves it open.
    connect(group->Header(), &QToolButton::clicked, this, [this, group] {
        if (FView == nbvNavigationPane)
            OpenOnly(group);
    });
    FGroups.push_back(group);
    Relayout();
    return group;
}

void TZARQNavBar::Clear()
{
    for (TZARQNavBarGroup* g : FGroups)
        delete g;
    FGroups.clear();
    FActiveGroup = nullptr;
}

int TZARQNavBar::IndexOfGroup(const TZARQNavBarGroup* aGroup) const
{
    for (int i = 0; i < GroupCount(); ++i)
        if (Group(i) == aGroup)
            return i;
    return -1;
}

bool TZARQNavBar::MoveGroup(int aFrom, int aTo)
{
    if (aFrom < 0 || aFrom >= GroupCount() || aTo < 0 || aTo >= GroupCount() || !Group(aFrom)->Draggable())
        return false;
    if (aFrom == aTo)
        return true;
    TZARQNavBarGroup* g = Group(aFrom);
    FGroups.erase(FGroups.begin() + aFrom);
    FGroups.insert(FGroups.begin() + aTo, g);
    Relayout();
    if (OnOrderChanged)
        OnOrderChanged();
    return true;
}

void TZARQNavBar::SetView(TNavBarView aValue)
{
    FView = aValue;
    if (FView != nbvNavigationPane)
        return;
    TZARQNavBarGroup* open = FActiveGroup && FActiveGroup->Expanded() ? FActiveGroup.data() : nullptr;
    for (std::size_t i = 0; !open && i < FGroups.size(); ++i)
        if (FGroups[i]->Expanded())
            open = FGroups[i];
    OpenOnly(open);
}

void TZARQNavBar::OpenOnly(TZARQNavBarGroup* aGroup)
{
    for (TZARQNavBarGroup* g : FGroups)
        if (g->Expanded() != (g == aGroup))
            g->SetExpanded(g == aGroup);
}

void TZARQNavBar::SetActiveGroup(TZARQNavBarGroup* aGroup)
{
    if (FView == nbvNavigationPane && aGroup)
        OpenOnly(aGroup);
    if (FActiveGroup == aGroup)
        return;
    FActiveGroup = aGroup;
    if (OnActiveGroupChanged)
        OnActiveGroupChanged(aGroup);
}

void TZARQNavBar::Relayout()
{
    for (TZARQNavBarGroup* g : FGroups)
        FLayout->removeWidget(g);
    for (int i = 0; i < GroupCount(); ++i)
        FLayout->insertWidget(i, Group(i));
}

bool TZARQNavBar::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    auto* header = qobject_cast<QToolButton*>(aWatched);
    TZARQNavBarGroup* group = header ? qobject_cast<TZARQNavBarGroup*>(header->parentWidget()) : nullptr;
    if (group) {
        if (aEvent->type() == QEvent::MouseButtonPress) {
            FPressPos = static_cast<QMouseEvent*>(aEvent)->pos();
            FDragged = group->Draggable() ? group : nullptr;
            SetActiveGroup(group);
        } else if (aEvent->type() == QEvent::MouseMove && FDragged == group) {
            auto* me = static_cast<QMouseEvent*>(aEvent);
            if ((me->buttons() & Qt::LeftButton) &&
                (me->pos() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
                auto* drag = new QDrag(header);
                auto* mime = new QMimeData;
                mime->setData(QString::fromLatin1(GroupMime), QByteArray::number(IndexOfGroup(group)));
                drag->setMimeData(mime);
                drag->setPixmap(header->grab());
                drag->exec(Qt::MoveAction);
                FDragged = nullptr;
                return true;
            }
        }
    }
    return QFrame::eventFilter(aWatched, aEvent);
}

void TZARQNavBar::dragEnterEvent(QDragEnterEvent* aEvent)
{
    if (aEvent->mimeData()->hasFormat(QString::fromLatin1(GroupMime)) && FDragged)
        aEvent->acceptProposedAction();
}

void TZARQNavBar::dragMoveEvent(QDragMoveEvent* aEvent)
{
    const int to = DropIndexAt(aEvent->position().toPoint().y());
    if (FDragged && to >= 0 && Group(to)->Draggable())
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TZARQNavBar::dropEvent(QDropEvent* aEvent)
{
    if (!FDragged)
        return;
    const int to = DropIndexAt(aEvent->position().toPoint().y());
    if (to >= 0 && Group(to)->Draggable() && MoveGroup(IndexOfGroup(FDragged), to))
        aEvent->acceptProposedAction();
}

int TZARQNavBar::DropIndexAt(int aY) const
{
    for (int i = 0; i < GroupCount(); ++i)
        if (aY < Group(i)->geometry().bottom())
            return i;
    return GroupCount() - 1;
}
